// Commands of the water-level corrections and of the data filter: a formula
// correction for the shown list, the test's trend and barometric
// corrections, and switching and setting the shown list's filter. The
// dialogs themselves are opened by the model through its dialog registry.
#include "ui/main_window.h"

#include "model/data_correction.h"
#include "model/data_filter.h"
#include "model/datalist.h"
#include "model/project.h"
#include "model/pumptest.h"
#include "platform/format.h"
#include "platform/ui_service.h"
#include "ui/data_grid.h"
#include "ui/test_page.h"
#include "ui/waterlevel_page.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>

#include <cmath>

namespace brv {

void TFormMain::createCorrectionCommands()
{
    auto action = [this](QAction *&target, const char *name, const QString &text, const QString &hint) {
        target = new QAction(text, this);
        target->setObjectName(QString::fromLatin1(name));
        target->setStatusTip(hint);
    };
    action(AddDataCorrection, "AddDataCorrection", tr("Add Data Correction..."),
           tr("Add a correction to the water levels"));
    action(AddTrendCorrection, "AddTrendCorrection", tr("Trend Correction..."), tr("Correct a natural trend"));
    action(AddBarometricCorrection, "AddBarometricCorrection", tr("Barometric Correction..."),
           tr("Correct the effect of the atmospheric pressure"));
    action(DeleteCorrection, "DeleteCorrection", tr("Delete correction..."),
           tr("Delete the correction of the current column"));
    action(DataWLEditfilter, "DataWLEditfilter", tr("Settings..."), tr("Filter settings"));
    action(DataWLFilter, "DataWLFilter", tr("Filter"), tr("Toggle data filter"));
    DataWLFilter->setCheckable(true);
    connect(AddDataCorrection, &QAction::triggered, this, &TFormMain::AddDataCorrectionExecute);
    connect(AddTrendCorrection, &QAction::triggered, this, &TFormMain::AddTrendCorrectionExecute);
    connect(AddBarometricCorrection, &QAction::triggered, this, &TFormMain::AddBarometricCorrectionExecute);
    connect(DeleteCorrection, &QAction::triggered, this, &TFormMain::DeleteCorrectionExecute);
    connect(DataWLEditfilter, &QAction::triggered, this, &TFormMain::DataWLEditfilterExecute);
    connect(DataWLFilter, &QAction::triggered, this, &TFormMain::DataWLFilterExecute);
    if (Test1) {
        Test1->addSeparator();
        for (QAction *a : {AddDataCorrection, AddTrendCorrection, AddBarometricCorrection, DeleteCorrection})
            Test1->addAction(a);
        Test1->addSeparator();
        Test1->addAction(DataWLFilter);
        Test1->addAction(DataWLEditfilter);
        // The commands follow the active test and the shown list.
        connect(Test1, &QMenu::aboutToShow, this, [this] {
            TTest *test = ActiveTest();
            const bool pumping = dynamic_cast<TPumptest *>(test) != nullptr;
            const TTimeWaterlevel *list = WaterlevelPage ? WaterlevelPage->ActiveWaterlevelList() : nullptr;
            AddDataCorrection->setEnabled(pumping && list);
            AddTrendCorrection->setEnabled(test && test->GroupID() < 2);
            AddBarometricCorrection->setEnabled(pumping);
            DeleteCorrection->setEnabled(currentCorrectionColumn() != nullptr);
            DataWLFilter->setEnabled(list && list->Filter());
            DataWLEditfilter->setEnabled(list && list->Filter());
            DataWLFilter->setChecked(list && list->Filter() && list->Filter()->Enabled());
        });
    }
}

namespace {

// The correction of a column of the water-level grid, found in the list it
// belongs to (the test's global ones first), so that a stale grid cannot
// hand out anything else.
TDataCorrection *correctionOf(void *object, TObjectList *globals, TObjectList *locals, TObjectList *&owner)
{
    for (TObjectList *list : {globals, locals})
        for (int i = 0; list && i < list->Count(); ++i)
            if (static_cast<void *>(list->Items(i)) == object) {
                owner = list;
                return dynamic_cast<TDataCorrection *>(list->Items(i));
            }
    return nullptr;
}

} // namespace

TDataCorrection *TFormMain::currentCorrectionColumn() const
{
    TTest *test = ActiveTest();
    TTimeWaterlevel *list = WaterlevelPage ? WaterlevelPage->ActiveWaterlevelList() : nullptr;
    if (!test || !list || !WaterlevelPage->GridWaterlevels)
        return nullptr;
    const int col = WaterlevelPage->GridWaterlevels->currentColumn();
    if (col < 0)
        return nullptr;
    TObjectList *owner = nullptr;
    return correctionOf(WaterlevelPage->GridWaterlevels->Objects(col, 0), test->GlobalCorrections.get(),
                        &list->Corrections(), owner);
}

void TFormMain::DeleteCorrectionExecute()
{
    TDataCorrection *c = currentCorrectionColumn();
    if (!c)
        return;
    if (ui().MessageBox(Format(tr("Delete the Data Correction %s?"), {c->Name()}), QString(), mtConfirmation,
                        mbYesNo) != mrYes)
        return;
    TObjectList *owner = nullptr;
    correctionOf(c, ActiveTest()->GlobalCorrections.get(), &WaterlevelPage->ActiveWaterlevelList()->Corrections(),
                 owner);
    owner->FreeAt(owner->IndexOf(c));
    WaterlevelPage->FillWaterlevelGrid();
    IsChanged = true;
}

void TFormMain::AddDataCorrectionExecute()
{
    auto *pt = dynamic_cast<TPumptest *>(ActiveTest());
    if (!pt || !WaterlevelPage)
        return;
    if (pt->AddCorrection(WaterlevelPage->ActiveWaterlevelList())) {
        IsChanged = true;
        WaterlevelPage->FillWaterlevelGrid();
    }
}

void TFormMain::AddTrendCorrectionExecute()
{
    TTest *test = ActiveTest();
    if (!test || !Project)
        return;
    test->SetWellList(Project->Wells.get());
    if (test->AddTrendCorrection()) {
        IsChanged = true;
        if (WaterlevelPage)
            WaterlevelPage->FillWaterlevelGrid();
    }
}

void TFormMain::AddBarometricCorrectionExecute()
{
    TTest *test = ActiveTest();
    if (!test)
        return;
    if (test->AddBarometricCorrection()) {
        IsChanged = true;
        if (WaterlevelPage)
            WaterlevelPage->FillWaterlevelGrid();
        if (TestPage && TestPage->EditBtnBE) {
            const double be = test->BE();
            TestPage->EditBtnBE->setText(std::isnan(be) ? QString() : FloatToStrF(be, ffFixed, 15, 2));
        }
    }
}

void TFormMain::DataWLEditfilterExecute()
{
    TTimeWaterlevel *list = WaterlevelPage ? WaterlevelPage->ActiveWaterlevelList() : nullptr;
    if (!list || !list->Filter())
        return;
    list->Filter()->Edit([this](TObject *) {
        IsChanged = true;
        WaterlevelPage->FillWaterlevelGrid();
    });
    DataWLEditfilter->setToolTip(list->Filter()->Description());
}

void TFormMain::DataWLFilterExecute()
{
    TTimeWaterlevel *list = WaterlevelPage ? WaterlevelPage->ActiveWaterlevelList() : nullptr;
    if (!list || !list->Filter())
        return;
    TDataFilter *filter = list->Filter();
    filter->SetEnabled(!filter->Enabled());
    DataWLFilter->setChecked(filter->Enabled());
    DataWLEditfilter->setToolTip(filter->Description());
    IsChanged = true;
    WaterlevelPage->FillWaterlevelGrid();
    if (filter->Enabled() && !filter->IsValid())
        DataWLEditfilterExecute();
}

} // namespace brv
