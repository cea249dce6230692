// Commands that create, copy, describe and delete analyses: new analysis,
// duplicate, delete dialog, time range, excluded data, comments, derivative
// settings and the chart copied to the clipboard; the properties strip of
// the analysis page, its tool bar and the analysis chart's context menu.
#include "ui/main_window/main_window.h"

#include "views/charts/analysis_chart.h"
#include "charts/gui/cm_chart_window.h"
#include "model/analysis.h"
#include "model/datalist.h"
#include "model/project.h"
#include "model/pumptest.h"
#include "foundation/settings/settings.h"
#include "foundation/settings/user_field.h"
#include "model/well.h"
#include "solutions/method.h"
#include "solutions/method_catalogues.h"
#include "platform/dates.h"
#include "platform/ui_service.h"
#include "ui/pages/analysis_page.h"
#include "ui/dialogs/delete_dlg.h"
#include "ui/pages/page_chart.h"
#include "ui/pages/user_field_edit.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>

namespace brv {

namespace {

// The analysis page's tool bar: the fit with its settings, the analysis's
// editors and windows, the mouse modes, the chart's layout and view.
void layoutAnalysisToolbar(TFormMain &w, TAnalysisPage &pg)
{
    QToolBar *bar = pg.RzToolbar2;
    // The icon text is the short form a tool bar shows. The action's own text stays as it is, so
    // menus holding the same action keep their full caption.
    w.ViewScatterPlot->setIconText(TFormMain::tr("Scatter"));
    w.ViewParameters->setIconText(TFormMain::tr("Parameters"));
    // One button serves two commands: a click on its face runs AnalysisFitData as the default
    // action, and its arrow opens a menu with AnalysisFitExtended. The default action also gives
    // the button its text and enabled state.
    auto *fit = new QToolButton(bar);
    fit->setObjectName(QStringLiteral("ToolBtnFit"));
    fit->setDefaultAction(w.AnalysisFitData);
    // The menu is parented to the button because QToolButton::setMenu takes no ownership.
    auto *fitMenu = new QMenu(fit);
    fitMenu->setObjectName(QStringLiteral("PopupMenuFit"));
    fitMenu->addAction(w.AnalysisFitExtended);
    fit->setMenu(fitMenu);
    fit->setPopupMode(QToolButton::MenuButtonPopup);
    fit->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addWidget(fit);
    for (QAction *a : {w.AnalysisExcludeData, w.AnalysisEditComment, w.AnalysisSaveSettings, w.AnalysisShowTypecurves,
                       w.AnalysisDerivative, w.ViewScatterPlot, w.ViewParameters})
        bar->addAction(a);
    bar->addSeparator();
    bar->addAction(w.ToolBtnGraphSettings);
    // The tool bar makes its own button for an added action, so it can be fetched only after
    // addAction. With InstantPopup a press opens the action's menu at once instead of triggering
    // the action.
    if (auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(w.ToolBtnGraphSettings)))
        button->setPopupMode(QToolButton::InstantPopup);
    // What acts on the analysis chart's view sits on its tab, above it:
    // one row would not hold it all.
    bar = pg.ToolbarChartView;
    bar->addActions(pg.MouseModes->actions());
    pg.AnalysisApplyPanZoom->setIconText(TFormMain::tr("Apply zoom"));
    bar->addAction(pg.AnalysisApplyPanZoom);
    bar->addSeparator();
    // The dimensionless view as a check box that follows its command.
    pg.CBoxDimless = new QCheckBox(w.AnalysisDimless->text(), bar);
    pg.CBoxDimless->setObjectName(QStringLiteral("CBoxDimless"));
    QAction *box = bar->addWidget(pg.CBoxDimless);
    // The connection uses clicked, not toggled: clicked comes from the user's click and not from
    // setChecked. The handler below can therefore set the box from the action without triggering
    // the command again, which would flip the view back.
    QObject::connect(pg.CBoxDimless, &QCheckBox::clicked, w.AnalysisDimless, &QAction::trigger);
    QAction *dimless = w.AnalysisDimless;
    QCheckBox *check = pg.CBoxDimless;
    // The action is the master and the box its mirror, so a change made from a menu shows here
    // too. With the check box as context object the connection ends when the box is destroyed.
    QObject::connect(dimless, &QAction::changed, check, [dimless, check, box] {
        check->setChecked(dimless->isChecked());
        check->setEnabled(dimless->isEnabled());
        // A widget in a tool bar is shown or hidden through the action that addWidget returned.
        // Calling setVisible on the check box itself would not work, since the tool bar's layout
        // goes by the action.
        box->setVisible(dimless->isVisible());
    });
    pg.ComboAxes->setToolTip(TFormMain::tr("Scale of the time and drawdown axes"));
    bar->addWidget(pg.ComboAxes);
}

} // namespace

// Runs once while the window is built. CreateAnalysis, AnalysisDuplicate, AnalysisDerivative and
// the menu Analysis1 are used without a check and must exist by then, while the analysis page and
// the menu DeleteObject1 may be missing. The order inside counts as well: the menus and the tool
// bar take the action pointers as they are, so each action has to be created before it is added.
void TFormMain::createAnalysisCommands()
{
    // Takes the member pointer by reference and fills it. The window becomes the parent and so
    // frees the action. The object name is what findChild looks for, so it should stay stable.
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
    // textEdited fires for the user's typing only, so filling the edits from code does not mark
    // the project changed. The date edit has no such signal: dateChanged also follows a setDate
    // from code, which reaches DTAnaChange unless the signals are blocked.
    if (TAnalysisPage *pg = AnalysisPage) {
        connect(pg->EditAnaName, &QLineEdit::textEdited, this, &TFormMain::EditAnaNameChange);
        connect(pg->EditAnaEvalBy, &QLineEdit::textEdited, this, &TFormMain::EditAnaEvalByChange);
        connect(pg->EditAnaEnc, &QLineEdit::textEdited, this, &TFormMain::EditAnaEncChange);
        connect(pg->LabeledEditAnalysisUser, &QLineEdit::textEdited, this, &TFormMain::LabeledEditAnalysisUserChange);
        connect(pg->DTAna, &QDateEdit::dateChanged, this, &TFormMain::DTAnaChange);
        connect(pg->LabelMethod, &QLabel::linkActivated, this, &TFormMain::AdvPanelMethodAnchorClick);
        connect(pg, &TAnalysisPage::PropertiesFolded, this, &TFormMain::PanelAnaTopEndCollapsExpand);
        // Called once by hand so that the caption and the user field match the present fold state
        // before the first PropertiesFolded signal arrives.
        PanelAnaTopEndCollapsExpand(pg->PropertiesCollapsed());
    }
    // A picker set before this call is kept. Its contract is to take the method names and return
    // the row chosen, or -1 for none. Row numbers are indexes into the names passed, so the list
    // must not be sorted or filtered.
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
            // OK without a selected row also gives -1, because currentRow is -1 then. The list is
            // a child of the dialog on the stack, so the row has to be read before the lambda
            // returns.
            return dlg.exec() == QDialog::Accepted ? list->currentRow() : -1;
        };
    // These act on the active analysis only; the menu opening sets them.
    connect(Analysis1, &QMenu::aboutToShow, this, [this] {
        updateAnalysisMenuStates();
        auto *pt = dynamic_cast<TPumptest *>(ActiveTest());
        // Tests for exactly one discharge list, the same condition AnalysisWellEffectsExecute
        // checks again. With no active test, or one that is no pumping test, the cast gives null
        // and the command is disabled.
        AnalysisWellEffects->setEnabled(pt && pt->DischargeList->Count() == 1);
    });

    action(Analysis2, "Analysis2", tr("Analysis..."), tr("Delete analyses of the active test"));
    connect(Analysis2, &QAction::triggered, this, &TFormMain::Analysis2Click);
    if (DeleteObject1)
        DeleteObject1->insertAction(Charttemplate1, Analysis2);
    // Like the method picker, this can be set beforehand. It takes the analysis names and returns
    // the chosen positions in that list, which Analysis2Click maps back to analyses.
    if (!RunDeleteAnalysisDlg)
        RunDeleteAnalysisDlg = [this](const QStringList &names) {
            return RunDeleteDlg(tr("Delete Analysis"), names, this);
        };

    action(AnalysisFitExtended, "AnalysisFitExtended", tr("Fit settings..."),
           tr("Settings of the automatic fit, then fit"));
    connect(AnalysisFitExtended, &QAction::triggered, this, &TFormMain::AnalysisFitExtendedExecute);
    auto *deleteAnalysis = new QAction(tr("Delete"), this);
    deleteAnalysis->setObjectName(QStringLiteral("AnalysisDelete"));
    connect(deleteAnalysis, &QAction::triggered, this, &TFormMain::deleteActiveAnalysis);
    // The context menu shares its actions with the Analysis menu and the tool bar. Enabling or
    // disabling one here therefore changes it in each place it appears.
    PopupMenuChart = new QMenu(this);
    PopupMenuChart->setObjectName(QStringLiteral("PopupMenuChart"));
    PopupMenuChart->addAction(CreateAnalysis);
    PopupMenuChart->addSeparator();
    for (QAction *a : {AnalysisFitData, AnalysisExcludeData, AnalysisEditComment, AnalysisTimeRange,
                       AnalysisShowStats, AnalysisShowTypecurves})
        PopupMenuChart->addAction(a);
    PopupMenuChart->addSeparator();
    for (QAction *a : {AnalysisCopy, AnalysisDuplicate, deleteAnalysis})
        PopupMenuChart->addAction(a);
    if (TAnalysisPage *pg = AnalysisPage) {
        TCmPaintBox *box = pg->CmChartAnalysis->PaintBox();
        box->setContextMenuPolicy(Qt::CustomContextMenu);
        // The states are refreshed before the menu opens, since nothing else is tied to its
        // opening. The position arrives in the paint box's coordinates, while popup expects screen
        // coordinates.
        connect(box, &QWidget::customContextMenuRequested, this, [this, box](const QPoint &pos) {
            PopupMenuChartPopup();
            PopupMenuChart->popup(box->mapToGlobal(pos));
        });
        connect(pg->BtnDerivSettings, &QPushButton::clicked, this, &TFormMain::AnalysisDerivativeExecute);
        // Comes last because the tool bar takes AnalysisFitExtended, AnalysisExcludeData and
        // AnalysisEditComment, which are null until created above.
        layoutAnalysisToolbar(*this, *pg);
    }
}

void TFormMain::updateAnalysisMenuStates()
{
    // The general update runs first so that the rules below have the last word on these four
    // actions.
    UpdateCommandStates(); // the fit's and the statistics' rules among them
    TAnalysis *A = ActiveAnalysis();
    for (QAction *a : {AnalysisExcludeData, AnalysisEditComment, AnalysisCopy})
        a->setEnabled(A);
    // A time range needs more than an active analysis: the analysis must also report that it
    // supports one.
    AnalysisTimeRange->setEnabled(A && A->HasTimeRange());
}

void TFormMain::PopupMenuChartPopup()
{
    updateAnalysisMenuStates();
    AnalysisDuplicate->setEnabled(ActiveAnalysis() != nullptr);
}

// A must already be in its test's list; this method neither adds nor owns it. Without UpdateGUI it
// only rebuilds the navigator, and the page, the focus and the changed mark stay as they are.
void TFormMain::AddAnalysisToBar(TAnalysis *A, bool UpdateGUI)
{
    if (!A)
        return;
    // The navigator is rebuilt from the test's analysis list, which holds A.
    ShowActiveTestData();
    if (UpdateGUI) {
        SetGUIAnalysis(A);
        // A new analysis is usually named first.
        AnalysisPage->EditAnaName->setFocus();
        IsChanged = true;
        SelectNavigatorItem();
    }
}

// Returns false when PageControlMainChanging refuses to leave the current page. Callers ask before
// they create an analysis, so a refusal leaves no half-made one in the test. The question is
// skipped when the analysis page is already showing.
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
    // Items are matched by the pointer stored in their user data, not by text, because two
    // analyses may have the same name. If the navigator has no fourth top-level item, the loop
    // does not run.
    for (int i = 0; panel && i < panel->childCount(); ++i)
        if (panel->child(i)->data(0, Qt::UserRole).value<void *>() == A)
            panel->child(i)->setText(0, A->Name());
}

namespace {

// A text of the properties strip typed into the active analysis.
void typedIntoAnalysis(TFormMain &w, const QLineEdit *edit, void (TAnalysis::*set)(const QString &))
{
    // The setter comes in as a member pointer, so one body serves several edits. Without an active
    // analysis the text is dropped and the project stays unmarked.
    if (TAnalysis *A = w.ActiveAnalysis()) {
        (A->*set)(edit->text());
        w.IsChanged = true;
    }
}

// The strip's captions: a right-aligned italic line that folds the strip.
QString stripCaption(const QString &text)
{
    // The caption goes into rich text, so it is escaped: a translation with an ampersand or an
    // angle bracket would otherwise be read as markup.
    return QStringLiteral("<div align=\"right\"><i><font face=\"Tahoma\" color=\"#808040\">%1</font></i></div>")
        .arg(text.toHtmlEscaped());
}

} // namespace

void TFormMain::EditAnaEvalByChange() { typedIntoAnalysis(*this, AnalysisPage->EditAnaEvalBy, &TAnalysis::SetMadeBy); }

void TFormMain::EditAnaEncChange() { typedIntoAnalysis(*this, AnalysisPage->EditAnaEnc, &TAnalysis::SetEnclosure); }

void TFormMain::LabeledEditAnalysisUserChange()
{
    typedIntoAnalysis(*this, AnalysisPage->LabeledEditAnalysisUser, &TAnalysis::SetStrUser);
}

void TFormMain::DTAnaChange(const QDate &date)
{
    TAnalysis *A = ActiveAnalysis();
    TDateTime day = 0;
    if (!A || !TryEncodeDate(date.year(), date.month(), date.day(), day))
        return;
    // The time of day the analysis was stored with stays.
    const double old = A->Date();
    // Whole days count as integers and the time of day as the fraction. A stored 45000.75 with a
    // new day of 45010 becomes 45010.75. A stored value that is not finite counts as midnight,
    // since infinity minus its floor would give NaN and spoil the new date.
    A->SetDate(day + (std::isfinite(old) ? old - std::floor(old) : 0.0));
    IsChanged = true;
}

void TFormMain::PanelAnaTopEndCollapsExpand(bool collapsed)
{
    TAnalysisPage *pg = AnalysisPage;
    // Folding changes only the caption. The user field is set up on unfolding, so a change to its
    // settings shows at the next unfolding at the latest.
    if (collapsed) {
        pg->PanelAnaTopCaption->setText(stripCaption(tr("Click here to expand properties view")));
        return;
    }
    // The analysis user field as the settings describe it.
    ShowUserFieldEdit(AnalysisField, pg->LblAnalysisUser, pg->LabeledEditAnalysisUser);
    pg->PanelAnaTopCaption->setText(stripCaption(tr("Click here to hide properties view")));
}

void TFormMain::AdvPanelMethodAnchorClick(const QString &link)
{
    TAnalysis *A = ActiveAnalysis();
    if (!A || link != QLatin1String("method"))
        return;
    // The test type decides which catalogue is offered. The names are collected in catalogue
    // order, which lets the row from the picker serve directly as the index of the method.
    TObjectListOf<TMethod> *methods = A->Test()->IsPumptest() ? PumptestMethods : SlugtestMethods;
    if (!methods)
        return;
    QStringList names;
    for (int i = 0; i < methods->Count(); ++i)
        names << methods->Items(i)->Name();
    // The picker can be replaced, so its result is checked against both ends of the catalogue. A
    // cancel arrives as -1 and leaves the analysis untouched.
    const int row = RunSelectMethodDlg(names);
    if (row < 0 || row >= methods->Count())
        return;
    TMethod *M = methods->Items(row);
    ChangeAnalysisMethod(M);
    // The flag is cleared before the data are updated and the page is drawn, so both steps already
    // work with it off.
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
    // The pointer owns the new analysis until the test's list takes it over. The plain pointer A
    // stays usable afterwards, because the list keeps the same object.
    auto owned = std::make_unique<TAnalysis>(T);
    TAnalysis *A = owned.get();
    // Numbered by the count of analyses, not by a running number, so after a
    // delete two analyses may share a name.
    A->SetName(A->Name() + QLatin1Char(' ') + QString::number(T->AnalysisList()->Count() + 1));
    // The count in the name was read before this call, so the first analysis gets 1. With three
    // analyses and the first deleted, two remain and the next one is numbered 3 again.
    T->AnalysisList()->Add(owned.release());
    // A pumping test contributes each water level list that has readings, so lists still empty are
    // left out. Any other test has at most one list, which is taken even when empty.
    if (auto *pt = dynamic_cast<TPumptest *>(T)) {
        for (int i = 0; i < pt->WaterlevelList->Count(); ++i)
            if (pt->WaterlevelList->Items(i)->Count() > 0)
                A->AddData(pt->WaterlevelList->Items(i));
    } else if (TDatalist *single = T->SingleWaterlevel()) {
        A->AddData(single);
    }
    // The name and the data are set by now, so the navigator and the page are built from the
    // finished analysis. The dimensionless step below comes later and therefore draws the page
    // once more.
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
    if (!pt || pt->DischargeList->Count() != 1)
        return;
    const TWell *W = pt->DischargeList->Items(0)->Well();
    // Without readings of its own in the pumping well the analysis would be
    // empty: the page offers no list of one reading or none.
    bool readings = false;
    // At least one list of the pumping well must have two readings or more; a list with a single
    // reading does not count. Wells are compared by pointer, so the lists must refer to the same
    // well object.
    for (int i = 0; i < pt->WaterlevelList->Count(); ++i)
        readings |= pt->WaterlevelList->Items(i)->Well() == W && pt->WaterlevelList->Items(i)->Count() > 1;
    if (!readings) {
        ui().ShowMessage(tr("The pumping well \"%1\" has no water level measurements. Enter them on the Water "
                            "Levels page first.")
                             .arg(W ? W->Name() : QString()),
                         mtWarning);
        return;
    }
    // Asked only after the readings have been checked, so the warning appears while the user is
    // still on the page they came from.
    if (!showAnalysisPageForNewAnalysis())
        return;
    auto owned = std::make_unique<TAnalysis>(pt);
    TAnalysis *A = owned.get();
    pt->AnalysisList()->Add(owned.release());
    for (int i = 0; i < pt->WaterlevelList->Count(); ++i)
        if (pt->WaterlevelList->Items(i)->Well() == W)
            A->AddData(pt->WaterlevelList->Items(i));
    // Name, data and method are all settled before AddAnalysisToBar shows the analysis. The method
    // sits at index 4, so a catalogue of four or fewer leaves the analysis with the method it was
    // created with.
    A->SetName(tr("%1 - with Well Effects").arg(W ? W->Name() : QString()));
    // Papadopulos & Cooper: the pumping well's storage is part of the model.
    if (PumptestMethods && PumptestMethods->Count() > 4)
        A->ChangeMethod(PumptestMethods->Items(4));
    AddAnalysisToBar(A, true);
}

void TFormMain::AnalysisDuplicateExecute()
{
    // The copy is not returned directly: after a successful DuplicateAnalysis it is read back as
    // the test's active analysis. When the duplication reports failure, the window stays as it is.
    TTest *T = ActiveTest();
    if (T && T->DuplicateAnalysis())
        AddAnalysisToBar(T->ActivAnalysis(), true);
}

// Clears the references held by the navigator, the test and the project before the list destroys
// the analysis; freeing it first would leave them dangling. It neither asks the user nor selects a
// successor, which is up to the caller.
void TFormMain::freeAnalysis(TAnalysis *A)
{
    TTest *test = A ? A->Test() : nullptr;
    if (!test || !Project)
        return;
    QTreeWidgetItem *panel = NavigatorTree->topLevelItem(3);
    // Runs from the last child to the first, because deleting an item removes it from its parent
    // and moves the later ones down. Without a panel the index starts at -1 and nothing happens.
    for (int i = panel ? panel->childCount() - 1 : -1; i >= 0; --i)
        if (panel->child(i)->data(0, Qt::UserRole).value<void *>() == A)
            delete panel->child(i);
    if (test->ActivAnalysis() == A)
        test->SetActivAnalysis(nullptr);
    // The contour analysis and its data list are cleared together, so the project never keeps the
    // list of an analysis that is gone.
    if (Project->ContourAnalysis() == A) {
        Project->SetContourAnalysis(nullptr);
        Project->SetContourAnalysisDatalist(nullptr);
    }
    test->AnalysisList()->FreeObject(A);
    IsChanged = true;
}

void TFormMain::Analysis2Click()
{
    TTest *test = ActiveTest();
    if (!test || !RunDeleteAnalysisDlg)
        return;
    TAnalysisList *list = test->AnalysisList();
    QStringList names;
    for (int i = 0; i < list->Count(); ++i)
        names << list->Items(i)->Name();
    QList<int> chosen = RunDeleteAnalysisDlg(names);
    // Sorting brings equal indexes together so that unique can drop them: 2, 0, 2 becomes 0, 2. A
    // repeated index would otherwise free the same analysis twice.
    std::sort(chosen.begin(), chosen.end());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    // The indexes are turned into pointers before anything is freed. After deleting entry 0, index
    // 2 would mean the former entry 3. Indexes outside the list are ignored.
    QList<TAnalysis *> doomed;
    for (int index : chosen)
        if (index >= 0 && index < list->Count())
            doomed << list->Items(index);
    if (doomed.isEmpty())
        return;
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it)
        freeAnalysis(*it);
    // A test keeps at least one analysis.
    if (list->Count() > 0)
        PageControlMainChange();
    else
        CreateAnalysisExecute();
}

void TFormMain::AnalysisTimeRangeChanged()
{
    if (TAnalysis *A = ActiveAnalysis())
        ShowAnalysis(A, true);
    IsChanged = true;
}

void TFormMain::AnalysisParamsChanged()
{
    // Set even when there is no analysis to refresh. Unlike AnalysisTimeRangeChanged, this does
    // not call ShowAnalysis: it renews the time markings and, if they are switched on, asks the
    // paint box for a repaint.
    IsChanged = true;
    TAnalysis *A = ActiveAnalysis();
    if (!A || !AnalysisPage)
        return;
    m_analysisRenderer->SetTimeMarkings(A, AnalysisPage->CmChartAnalysis->Chart());
    if (Preferences().ShowTimeMarker)
        AnalysisPage->CmChartAnalysis->PaintBox()->update();
}

void TFormMain::AnalysisTimeRangeExecute()
{
    // Apply and OK both redraw through AnalysisTimeRangeChanged, so a range
    // applied and then cancelled still marks the project changed.
    TAnalysis *A = ActiveAnalysis();
    if (A && A->DlgTimeRangeExecute(A->Test()->StrTime(), [this](TObject *) { AnalysisTimeRangeChanged(); }))
        AnalysisTimeRangeChanged();
}

void TFormMain::AnalysisExcludeDataExecute()
{
    // The result of the rules editor is not used here. The project is marked changed only through
    // the callback, so an editor closed without calling it leaves no mark.
    if (TAnalysis *A = ActiveAnalysis())
        A->EditRules([this](TObject *) { AnalysisParamsChanged(); });
}

void TFormMain::AnalysisEditCommentExecute()
{
    TAnalysis *A = ActiveAnalysis();
    if (A && A->EditComment())
        IsChanged = true;
}

void TFormMain::AnalysisDerivativeExecute()
{
    TAnalysis *A = ActiveAnalysis();
    if (!A)
        return;
    // The dialog's Apply and OK recompute the derivatives and redraw the page.
    A->SetOnRedrawChart([this](TObject *) { BtnRefreshClick(); });
    // The redraw handler has to be set before this call, because the dialog uses it while still
    // open. The return value only decides whether the project is marked changed.
    if (A->EditDerivative())
        IsChanged = true;
}

void TFormMain::AnalysisCopyExecute()
{
    // The callback is the page's own after-draw step, so the copy also carries what that step
    // draws over the chart.
    if (ActiveAnalysis() && AnalysisPage)
        CopyChartToClipboard(AnalysisPage->CmChartAnalysis->Chart(),
                             [this](TCmChart &chart, Canvas &canvas) { CmChartAnalysisAfterDrawChart(chart, canvas); });
}

void TFormMain::CopyAnalysisChart()
{
    TAnalysisPage *pg = AnalysisPage;
    if (!pg || !ActiveAnalysis())
        return;
    // The visible tab decides which chart is copied: the analysis chart on its own tab, the
    // diagnostic chart on any other. Each has its own drawing step, so chart and callback must be
    // changed as a pair.
    if (pg->PageControlAnalysis->currentWidget() == pg->TabSheetAnalysis)
        AnalysisCopyExecute();
    else
        CopyChartToClipboard(pg->CmChartDiagnostic->Chart(), [this](TCmChart &chart, Canvas &canvas) {
            m_analysisRenderer->DrawDiagnostic(ActiveAnalysis(), chart, canvas);
        });
}

} // namespace brv
