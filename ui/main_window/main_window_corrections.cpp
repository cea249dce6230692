// Commands of the water-level corrections and of the data filter: a formula
// correction for the shown list, the test's trend and barometric
// corrections, and switching and setting the shown list's filter. The
// dialogs themselves are opened by the model through its dialog registry.
#include "ui/main_window/main_window.h"

#include "model/data_correction.h"
#include "model/data_filter.h"
#include "model/datalist.h"
#include "model/project.h"
#include "model/pumptest.h"
#include "platform/format.h"
#include "platform/ui_service.h"
#include "ui/pages/data_grid.h"
#include "ui/pages/page_chart.h"
#include "ui/pages/test_page.h"
#include "ui/pages/waterlevel_page.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include <cmath>

namespace brv {

// Builds the actions for water-level corrections and the data filter, offers the same action
// objects in the test menu, the page's tool bar and the grid's pop-up menu, and carries the
// commands out. The handlers hand the work to the active test, the shown list's filter or the
// water-level page; where a handler sees a change itself, it sets IsChanged and refills the grid.
// UpdateCorrectionControls derives the enabled and checked states from test, list and filter.
// createDataPages has to run first, since the tool bar and grid parts are skipped while
// WaterlevelPage is null.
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
    // A checkable action flips its own mark before triggered is emitted. DataWLFilterExecute does
    // not read that mark: it flips the filter and then sets the mark from the filter.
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
        connect(Test1, &QMenu::aboutToShow, this, &TFormMain::UpdateCorrectionControls);
    }

    // The water-level page's tool bar: the correction button with the other
    // corrections in its drop-down menu, the filter settings and the switch.
    if (WaterlevelPage && WaterlevelPage->RzToolbar1) {
        QToolBar *bar = WaterlevelPage->RzToolbar1;
        MenuDataCorrection = new QMenu(bar);
        MenuDataCorrection->setObjectName(QStringLiteral("MenuDataCorrection"));
        MenuDataCorrection->addActions({AddTrendCorrection, AddBarometricCorrection});
        BtnDataCorrection = new QToolButton(bar);
        BtnDataCorrection->setObjectName(QStringLiteral("BtnDataCorrection"));
        BtnDataCorrection->setDefaultAction(AddDataCorrection);
        BtnDataCorrection->setMenu(MenuDataCorrection);
        // A click on the button's face runs AddDataCorrection, its default action; the arrow
        // beside it opens the menu.
        BtnDataCorrection->setPopupMode(QToolButton::MenuButtonPopup);
        bar->insertSeparator(WaterlevelPage->PlaceOfCorrections);
        bar->insertWidget(WaterlevelPage->PlaceOfCorrections, BtnDataCorrection);
        BtnFilterSettings = new QToolButton(bar);
        BtnFilterSettings->setObjectName(QStringLiteral("BtnFilterSettings"));
        BtnFilterSettings->setDefaultAction(DataWLEditfilter);
        bar->addSeparator();
        bar->addWidget(BtnFilterSettings);
        CheckBoxFilter = new QCheckBox(tr("Filter"), bar);
        CheckBoxFilter->setObjectName(QStringLiteral("CheckBoxFilter"));
        CheckBoxFilter->setToolTip(DataWLFilter->statusTip());
        bar->addWidget(CheckBoxFilter);
        // setChecked does not emit clicked, but it does emit toggled. With toggled, the copying
        // below could trigger the filter again.
        connect(CheckBoxFilter, &QCheckBox::clicked, this, [this] { DataWLFilter->trigger(); });
        connect(DataWLFilter, &QAction::changed, this, [this] {
            CheckBoxFilter->setChecked(DataWLFilter->isChecked());
            CheckBoxFilter->setEnabled(DataWLFilter->isEnabled());
        });
    }
    // The water-level grid's pop-up menu ends with deleting the current
    // column's correction, enabled on such a column only.
    if (WaterlevelPage && WaterlevelPage->GridWaterlevels) {
        TDataGrid *grid = WaterlevelPage->GridWaterlevels;
        auto *separator = new QAction(grid);
        separator->setSeparator(true);
        separator->setObjectName(QStringLiteral("N8"));
        // The grid shows its actions in the order they were added, so these two follow those from
        // createDataPages. DeleteCorrection is the test menu's action as well, and one enabled
        // state serves both places.
        grid->addActions({separator, DeleteCorrection});
        connect(grid, &QTableWidget::currentCellChanged, this,
                [this] { DeleteCorrection->setEnabled(currentCorrectionColumn() != nullptr); });
    }
    UpdateCorrectionControls();
}

void TFormMain::UpdateCorrectionControls()
{
    // The six actions are created together, so testing one is enough. listShown is connected in
    // createDataPages and may arrive before they exist.
    if (!AddDataCorrection)
        return;
    TTest *test = ActiveTest();
    const bool pumping = dynamic_cast<TPumptest *>(test) != nullptr;
    const TTimeWaterlevel *list = WaterlevelPage ? WaterlevelPage->ActiveWaterlevelList() : nullptr;
    TDataFilter *filter = list ? list->Filter() : nullptr;
    AddDataCorrection->setEnabled(pumping && list);
    AddTrendCorrection->setEnabled(test && test->GroupID() < 2);
    AddBarometricCorrection->setEnabled(pumping);
    DeleteCorrection->setEnabled(currentCorrectionColumn() != nullptr);
    DataWLFilter->setEnabled(filter != nullptr);
    DataWLEditfilter->setEnabled(filter != nullptr);
    // setChecked emits no triggered signal, so showing the filter's state here does not run
    // DataWLFilterExecute and flip the filter.
    DataWLFilter->setChecked(filter && filter->Enabled());
    DataWLEditfilter->setToolTip(filter ? filter->Description() : DataWLEditfilter->statusTip());
    // The action's changed signal copies these states too, but it stays silent when the action
    // already had the right state; a box that a click has flipped would then keep a wrong mark.
    if (CheckBoxFilter) {
        CheckBoxFilter->setChecked(DataWLFilter->isChecked());
        CheckBoxFilter->setEnabled(DataWLFilter->isEnabled());
    }
}

// Without a page the result is null and owner is left unwritten, so callers must test the result
// before they use owner.
TDataCorrection *TFormMain::correctionColumn(int col, TObjectList **owner) const
{
    return WaterlevelPage ? WaterlevelPage->CorrectionOfColumn(col, owner) : nullptr;
}

TDataCorrection *TFormMain::currentCorrectionColumn(TObjectList **owner) const
{
    // With no current cell the grid reports column -1, and that value goes on to
    // CorrectionOfColumn.
    return WaterlevelPage ? correctionColumn(WaterlevelPage->GridWaterlevels->currentColumn(), owner) : nullptr;
}

void TFormMain::DeleteCorrectionExecute()
{
    if (WaterlevelPage)
        WaterlevelPage->DeleteCurrentCorrection();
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
    // The test gets the project's wells before the correction is added; get() hands over a bare
    // pointer, and the project keeps the list.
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
            // NaN stands for no value and empties the field; a number is shown with two decimals,
            // so 0.456 gives 0.46.
            TestPage->EditBtnBE->setText(std::isnan(be) ? QString() : FloatToStrF(be, ffFixed, 15, 2));
        }
    }
}

void TFormMain::DataWLEditfilterExecute()
{
    TTimeWaterlevel *list = WaterlevelPage ? WaterlevelPage->ActiveWaterlevelList() : nullptr;
    if (!list || !list->Filter())
        return;
    // A list was found, so the page exists and the callback can use WaterlevelPage without a test.
    list->Filter()->Edit([this](TObject *) {
        IsChanged = true;
        WaterlevelPage->FillWaterlevelGrid();
    });
    // The description may depend on the edited settings, so the tool tip is renewed here without a
    // full UpdateCorrectionControls.
    DataWLEditfilter->setToolTip(list->Filter()->Description());
}

void TFormMain::DataWLFilterExecute()
{
    TTimeWaterlevel *list = WaterlevelPage ? WaterlevelPage->ActiveWaterlevelList() : nullptr;
    if (!list || !list->Filter())
        return;
    TDataFilter *filter = list->Filter();
    // The new state is the opposite of the filter's own, whichever control gave the command.
    filter->SetEnabled(!filter->Enabled());
    UpdateCorrectionControls();
    IsChanged = true;
    WaterlevelPage->FillWaterlevelGrid();
    // A filter switched on without valid settings opens its settings at once. Switching off never
    // asks.
    if (filter->Enabled() && !filter->IsValid())
        DataWLEditfilterExecute();
}

} // namespace brv
