// Commands of the Analysis menu that create, copy and describe analyses:
// new analysis, duplicate, time range, excluded data, comments, derivative
// settings and the chart copied to the clipboard.
#include "ui/main_window.h"

#include "charts/gui/cm_chart_window.h"
#include "model/analysis.h"
#include "model/datalist.h"
#include "model/pumptest.h"
#include "model/settings.h"
#include "model/well.h"
#include "solutions/method.h"
#include "solutions/method_catalogues.h"
#include "ui/analysis_page.h"
#include "ui/page_chart.h"

#include <QAction>
#include <QLineEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <QTreeWidget>

namespace brv {

void TFormMain::createAnalysisCommands()
{
    auto action = [this](QAction *&a, const char *name, const QString &caption, const QString &tip) {
        a = new QAction(caption, this);
        a->setObjectName(QLatin1String(name));
        a->setStatusTip(tip);
    };
    action(AnalysisTimeRange, "AnalysisTimeRange", tr("Define analysis time range..."),
           tr("Limit the analysis to a time range"));
    action(AnalysisExcludeData, "AnalysisExcludeData", tr("Exclude..."),
           tr("Exclude data points from the analysis by rules"));
    action(AnalysisEditComment, "AnalysisEditComment", tr("Comments..."), tr("Add comments to the analysis"));
    action(AnalysisCopy, "AnalysisCopy", tr("Copy analysis"), tr("Copy the analysis chart to the clipboard"));
    action(AnalysisWellEffects, "AnalysisWellEffects", tr("Create analysis considering well effects"),
           tr("Analyse the pumping well's own water levels with Papadopulos & Cooper"));
    CreateAnalysis->setText(tr("Create a New Analysis"));
    connect(CreateAnalysis, &QAction::triggered, this, &TFormMain::CreateAnalysisExecute);
    connect(AnalysisWellEffects, &QAction::triggered, this, &TFormMain::AnalysisWellEffectsExecute);
    connect(AnalysisDuplicate, &QAction::triggered, this, &TFormMain::AnalysisDuplicateExecute);
    connect(AnalysisDerivative, &QAction::triggered, this, &TFormMain::AnalysisDerivativeExecute);
    connect(AnalysisTimeRange, &QAction::triggered, this, &TFormMain::AnalysisTimeRangeExecute);
    connect(AnalysisExcludeData, &QAction::triggered, this, &TFormMain::AnalysisExcludeDataExecute);
    connect(AnalysisEditComment, &QAction::triggered, this, &TFormMain::AnalysisEditCommentExecute);
    connect(AnalysisCopy, &QAction::triggered, this, &TFormMain::AnalysisCopyExecute);
    Analysis1->insertAction(AnalysisDuplicate, AnalysisWellEffects);
    Analysis1->addSeparator();
    Analysis1->addAction(AnalysisTimeRange);
    Analysis1->addAction(AnalysisExcludeData);
    Analysis1->addAction(AnalysisEditComment);
    Analysis1->addAction(AnalysisCopy);
    if (AnalysisPage) {
        connect(AnalysisPage->EditAnaName, &QLineEdit::textEdited, this, &TFormMain::EditAnaNameChange);
        connect(AnalysisPage->LabelMethod, &QLabel::linkActivated, this, &TFormMain::AdvPanelMethodAnchorClick);
    }
    if (!RunSelectMethodDlg)
        RunSelectMethodDlg = [this](const QStringList &names) {
            QDialog dlg(this);
            dlg.setWindowTitle(tr("Select method"));
            auto *layout = new QVBoxLayout(&dlg);
            auto *group = new QGroupBox(tr("Select the Analysis Method"), &dlg);
            auto *groupLayout = new QVBoxLayout(group);
            auto *list = new QListWidget(group);
            list->setObjectName(QStringLiteral("LBMethod"));
            list->addItems(names);
            groupLayout->addWidget(list);
            groupLayout->addWidget(new QLabel(tr("The program will adjust the model assumptions."), group));
            layout->addWidget(group);
            auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
            buttons->button(QDialogButtonBox::Ok)->setText(tr("OK"));
            connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
            connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
            connect(list, &QListWidget::itemDoubleClicked, &dlg, &QDialog::accept);
            layout->addWidget(buttons);
            return dlg.exec() == QDialog::Accepted ? list->currentRow() : -1;
        };
    // These act on the active analysis only; the menu opening sets them.
    connect(Analysis1, &QMenu::aboutToShow, this, [this] {
        const bool A = ActiveAnalysis() != nullptr;
        for (QAction *a : {AnalysisTimeRange, AnalysisExcludeData, AnalysisEditComment, AnalysisCopy})
            a->setEnabled(A);
        auto *pt = dynamic_cast<TPumptest *>(ActiveTest());
        AnalysisWellEffects->setEnabled(pt && pt->DischargeList->Count() == 1);
    });
}

void TFormMain::AddAnalysisToBar(TAnalysis *A, bool UpdateGUI)
{
    if (!A)
        return;
    // The navigator is rebuilt from the test's analysis list, which holds A.
    ShowActiveTestData();
    if (UpdateGUI) {
        SetGUIAnalysis(A);
        IsChanged = true;
    }
}

bool TFormMain::showAnalysisPageForNewAnalysis()
{
    if (PageControlMain->currentWidget() == TabSheetAna)
        return true;
    if (!PageControlMainChanging())
        return false;
    PageControlMain->setCurrentWidget(TabSheetAna);
    return true;
}

void TFormMain::EditAnaNameChange()
{
    TAnalysis *A = ActiveAnalysis();
    if (!A)
        return;
    A->SetName(AnalysisPage->EditAnaName->text());
    IsChanged = true;
    // The navigator item of A follows the name.
    QTreeWidgetItem *panel = NavigatorTree->topLevelItem(3);
    for (int i = 0; panel && i < panel->childCount(); ++i)
        if (panel->child(i)->data(0, Qt::UserRole).value<void *>() == A)
            panel->child(i)->setText(0, A->Name());
}

void TFormMain::AdvPanelMethodAnchorClick(const QString &link)
{
    TAnalysis *A = ActiveAnalysis();
    if (!A || link != QLatin1String("method"))
        return;
    TObjectListOf<TMethod> *methods = A->Test()->IsPumptest() ? PumptestMethods : SlugtestMethods;
    if (!methods)
        return;
    QStringList names;
    for (int i = 0; i < methods->Count(); ++i)
        names << methods->Items(i)->Name();
    const int row = RunSelectMethodDlg(names);
    if (row < 0 || row >= methods->Count())
        return;
    TMethod *M = methods->Items(row);
    ChangeAnalysisMethod(M);
    A->SetTimeDrawdown(false);
    A->UpdateDataForTimeLimits();
    ShowAnalysis(A, true);
    // The slug-test straight-line methods are fitted at once.
    if (SlugtestMethods && (M == SlugtestMethods->Items(1) || M == SlugtestMethods->Items(2)))
        AnalysisFitDataExecute();
    UpdateCommandStates();
}

void TFormMain::CreateAnalysisExecute()
{
    TTest *T = ActiveTest();
    if (!T || !showAnalysisPageForNewAnalysis())
        return;
    auto owned = std::make_unique<TAnalysis>(T);
    TAnalysis *A = owned.get();
    // Numbered by the count of analyses, not by a running number, so after a
    // delete two analyses may share a name.
    A->SetName(A->Name() + QLatin1Char(' ') + QString::number(T->AnalysisList()->Count() + 1));
    T->AnalysisList()->Add(owned.release());
    if (auto *pt = dynamic_cast<TPumptest *>(T)) {
        for (int i = 0; i < pt->WaterlevelList->Count(); ++i)
            if (pt->WaterlevelList->Items(i)->Count() > 0)
                A->AddData(pt->WaterlevelList->Items(i));
    } else if (TDatalist *single = T->SingleWaterlevel()) {
        A->AddData(single);
    }
    AddAnalysisToBar(A, true);
    if (Preferences().CreateDimless && T->IsPumptest()) {
        A->SetDimless(true);
        ApplyDimlessTemplate();
        ShowAnalysis(A, false);
    }
}

void TFormMain::AnalysisWellEffectsExecute()
{
    auto *pt = dynamic_cast<TPumptest *>(ActiveTest());
    if (!pt || pt->DischargeList->Count() != 1 || !showAnalysisPageForNewAnalysis())
        return;
    const TWell *W = pt->DischargeList->Items(0)->Well();
    auto owned = std::make_unique<TAnalysis>(pt);
    TAnalysis *A = owned.get();
    pt->AnalysisList()->Add(owned.release());
    for (int i = 0; i < pt->WaterlevelList->Count(); ++i)
        if (pt->WaterlevelList->Items(i)->Well() == W)
            A->AddData(pt->WaterlevelList->Items(i));
    A->SetName(tr("%1 - with Well Effects").arg(W ? W->Name() : QString()));
    // Papadopulos & Cooper: the pumping well's storage is part of the model.
    if (PumptestMethods && PumptestMethods->Count() > 4)
        A->ChangeMethod(PumptestMethods->Items(4));
    AddAnalysisToBar(A, true);
}

void TFormMain::AnalysisDuplicateExecute()
{
    TTest *T = ActiveTest();
    if (T && T->DuplicateAnalysis())
        AddAnalysisToBar(T->ActivAnalysis(), true);
}

namespace {

// Runs one of the active analysis's editors: the project is changed when it
// returns true, and the page shows what it changed (an editor's Apply may have
// changed the analysis even when it was cancelled).
template <class Edit>
void editAnalysis(TFormMain &w, Edit edit, bool redrawOnCancel, bool refreshMethods)
{
    TAnalysis *A = w.ActiveAnalysis();
    if (!A)
        return;
    const bool changed = edit(A);
    if (changed)
        w.IsChanged = true;
    if (changed || redrawOnCancel)
        w.ShowAnalysis(A, refreshMethods);
}

} // namespace

void TFormMain::AnalysisTimeRangeExecute()
{
    editAnalysis(*this, [this](TAnalysis *A) {
        return A->DlgTimeRangeExecute(A->Test()->StrTime(), [this, A](TObject *) { ShowAnalysis(A, false); });
    }, true, false);
}

void TFormMain::AnalysisExcludeDataExecute()
{
    editAnalysis(*this, [this](TAnalysis *A) {
        return A->EditRules([this, A](TObject *) { ShowAnalysis(A, false); });
    }, true, false);
}

void TFormMain::AnalysisEditCommentExecute()
{
    editAnalysis(*this, [](TAnalysis *A) { return A->EditComment(); }, false, false);
}

void TFormMain::AnalysisDerivativeExecute()
{
    editAnalysis(*this, [](TAnalysis *A) { return A->EditDerivative(); }, true, true);
}

void TFormMain::AnalysisCopyExecute()
{
    if (ActiveAnalysis() && AnalysisPage)
        CopyChartToClipboard(AnalysisPage->CmChartAnalysis->Chart(),
                             [this](TCmChart &chart, Canvas &canvas) { CmChartAnalysisAfterDrawChart(chart, canvas); });
}

} // namespace brv
