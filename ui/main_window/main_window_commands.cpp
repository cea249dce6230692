// The main window's commands: actions, menus, the main tool bar with its
// stored layout, the status bar and its hints, the command states, page
// changes and the docking of the navigation panel.
#include "ui/main_window/main_window.h"

#include "charts/gui/scatter_plot_window.h"
#include "model/analysis.h"
#include "model/field_test.h"
#include "model/lugeon_test.h"
#include "model/project.h"
#include "foundation/settings/settings.h"
#include "model/well_capacity.h"
#include "platform/settings_store.h"
#include "model/gui/form_analysis_params.h"
#include "ui/pages/analysis_page.h"
#include "ui/pages/discharge_page.h"
#include "ui/pages/lugeon_page.h"
#include "ui/pages/test_page.h"
#include "ui/dialogs/toolbar_customize_dlg.h"
#include "ui/pages/user_field_edit.h"
#include "ui/pages/waterlevel_page.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>

namespace brv {

namespace {

// Section and key of the stored tool bar layout, and the name that stands for a separator in it.
// The stored text is a comma-separated list of action object names, so a tool bar action's name
// must hold no comma and must not be "-" itself.
const QString kToolbarSection = QStringLiteral("MainToolbar");
const QString kToolbarButtons = QStringLiteral("Buttons");
const QString kSpacerName = QStringLiteral("-");

} // namespace

// Has to run before createMenus and createToolbar, which both add the actions made here. An action
// is one object shared by its menu item, tool button and shortcut, so enabling, hiding or ticking
// it once changes it in all those places.
void TFormMain::createActions()
{
    // Fills the member passed by reference. SP_CustomBase serves as the mark for "no icon": an
    // action created without the last argument shows its text alone.
    auto action = [this](QAction *&target, const char *name, const QString &text, const QString &hint,
                         QStyle::StandardPixmap icon = QStyle::SP_CustomBase) {
        target = new QAction(text, this);
        // The object name is more than a label: StoreToolbarLayout writes it and
        // RestoreToolbarLayout looks it up, so renaming a tool bar action drops its button from
        // layouts stored earlier.
        target->setObjectName(QString::fromLatin1(name));
        target->setStatusTip(hint);
        if (icon != QStyle::SP_CustomBase)
            target->setIcon(style()->standardIcon(icon));
    };
    action(FileNew, "FileNew", tr("New"), tr("Create a new project"), QStyle::SP_FileIcon);
    action(FileOpen, "FileOpen", tr("Open..."), tr("Open an existing project"), QStyle::SP_DialogOpenButton);
    action(FileSave, "FileSave", tr("Save"), tr("Save the project"), QStyle::SP_DialogSaveButton);
    action(FileSaveAs, "FileSaveAs", tr("Save as..."), tr("Save the project under a new name"));
    action(FileClose, "FileClose", tr("Close"), tr("Close the project"));
    action(FilePrint, "FilePrint", tr("Print..."), tr("Print the report"));
    action(CreatePDF, "CreatePDF", tr("PDF"), tr("Print the report into a PDF file"));
    action(FileExit, "FileExit", tr("Exit"), tr("Quit the program"));
    action(FileImportMapImage, "FileImportMapImage", tr("Map Image..."), tr("Import a background map"));
    action(FileDataImport, "FileDataImport", tr("Data..."), tr("Import data from a file"));
    action(FileDataLoggerImport, "FileDataLoggerImport", tr("Logger Data..."), tr("Import the file of a data logger"));
    action(ImportWells, "ImportWells", tr("Import Wells..."), tr("Import wells from a file"));
    action(EditCopy, "EditCopy", tr("Copy"), tr("Copy to the clipboard"));
    action(EditPaste, "EditPaste", tr("Paste"), tr("Paste from the clipboard"));
    action(EditDelete, "EditDelete", tr("Delete"), tr("Delete the selection"));
    action(BtnRefresh, "BtnRefresh", tr("Refresh"), tr("Redraw the page"), QStyle::SP_BrowserReload);
    action(CreatePumptest, "CreatePumptest", tr("New Pumping Test"), tr("Add a pumping test to the project"));
    action(CreateSlugtest, "CreateSlugtest", tr("New Slug Test"), tr("Add a slug test to the project"));
    action(CreateLugeonTest, "CreateLugeonTest", tr("New Lugeon Test"), tr("Add a Lugeon test to the project"));
    action(CreateAnalysis, "CreateAnalysis", tr("New Analysis"), tr("Add an analysis to the active test"));
    action(AnalysisShowStats, "AnalysisShowStats", tr("Statistics..."), tr("Show the statistics of the fit"));
    action(AnalysisFitData, "AnalysisFitData", tr("Fit"), tr("Fit the parameters automatically"));
    action(AnalysisDerivative, "AnalysisDerivative", tr("Derivative..."), tr("Settings of the derivative"));
    action(AnalysisShowTypecurves, "AnalysisShowTypecurves", tr("Type Curves"), tr("Show the standard type curves"));
    action(AnalysisDuplicate, "AnalysisDuplicate", tr("Duplicate"), tr("Duplicate the analysis"));
    action(AnalysisDimless, "AnalysisDimless", tr("Dimensionless"), tr("Show the analysis dimensionless"));
    action(ViewParameters, "ViewParameters", tr("Analysis Parameter"), tr("Show the parameters of the analysis"));
    action(ViewScatterPlot, "ViewScatterPlot", tr("Scatter diagram"), tr("Show the scatter diagram of the fit"));
    action(ViewSymboltitles, "ViewSymboltitles", tr("Customize Toolbar..."), tr("Choose and order the buttons of the tool bar"));
    action(ViewSymboltitlesAnalysis, "ViewSymboltitlesAnalysis", tr("Button labels"), tr("Show the labels of the analysis buttons"));
    action(ContactTechSupport, "ContactTechSupport", tr("Contact Technical Support..."),
           tr("How to reach the technical support"));
    for (QAction *checkable : {AnalysisShowTypecurves, AnalysisDimless, ViewParameters, ViewScatterPlot,
                               ViewSymboltitles, ViewSymboltitlesAnalysis})
        checkable->setCheckable(true);
    // Standard keys resolve to the platform's own bindings, and setShortcut takes the first one
    // where a platform has several.
    FileNew->setShortcut(QKeySequence::New);
    FileOpen->setShortcut(QKeySequence::Open);
    FileSave->setShortcut(QKeySequence::Save);
    EditCopy->setShortcut(QKeySequence::Copy);
    EditPaste->setShortcut(QKeySequence::Paste);
    BtnRefresh->setShortcut(QKeySequence::Refresh);

    // The connections use triggered, which a user's click or shortcut emits but setChecked does
    // not. UpdateCommandStates and ApplyPreferences can therefore set ticks without starting a
    // command or calling themselves again.
    connect(FileNew, &QAction::triggered, this, &TFormMain::FileNewExecute);
    connect(FileOpen, &QAction::triggered, this, &TFormMain::FileOpenExecute);
    connect(FileSave, &QAction::triggered, this, &TFormMain::FileSaveExecute);
    connect(FileSaveAs, &QAction::triggered, this, &TFormMain::FileSaveAsExecute);
    connect(FileClose, &QAction::triggered, this, &TFormMain::FileCloseExecute);
    // Exit closes the window instead of quitting the application directly, so the window's close
    // event still runs and can refuse.
    connect(FileExit, &QAction::triggered, this, &QWidget::close);
    connect(ImportWells, &QAction::triggered, this, &TFormMain::ImportWellsExecute);
    connect(ViewSymboltitles, &QAction::triggered, this, &TFormMain::ViewSymboltitlesExecute);
    // Ticking or unticking a window's item shows or hides it at once.
    connect(ViewParameters, &QAction::triggered, this, &TFormMain::UpdateCommandStates);
    connect(ViewScatterPlot, &QAction::triggered, this, &TFormMain::UpdateCommandStates);
    connect(ViewSymboltitlesAnalysis, &QAction::triggered, this, &TFormMain::ViewSymboltitlesAnalysisExecute);
}

void TFormMain::createMenus()
{
    // Adds a top-level menu to the menu bar, so the order of these calls is the order of the
    // titles from left to right.
    auto menu = [this](QMenu *&target, const char *name, const QString &title) {
        target = menuBar()->addMenu(title);
        target->setObjectName(QString::fromLatin1(name));
    };
    // Makes an action for use in a menu only. It is owned by the window and appears nowhere until
    // it is added to a menu.
    auto item = [this](QAction *&target, const char *name, const QString &text, bool checkable) {
        target = new QAction(text, this);
        target->setObjectName(QString::fromLatin1(name));
        target->setCheckable(checkable);
    };

    menu(File1, "File1", tr("&File"));
    File1->addAction(FileNew);
    File1->addAction(FileOpen);
    File1->addAction(FileSave);
    File1->addAction(FileSaveAs);
    File1->addAction(FileClose);
    File1->addSeparator();
    // The import commands sit in a submenu of their own, which lets UpdateCommandStates disable
    // the whole group through Import1 when no project is open.
    Import1 = File1->addMenu(tr("Import"));
    Import1->setObjectName(QStringLiteral("Import1"));
    Import1->addAction(FileDataImport);
    Import1->addAction(FileDataLoggerImport);
    Import1->addAction(ImportWells);
    Import1->addAction(FileImportMapImage);
    File1->addSeparator();
    File1->addAction(FilePrint);
    File1->addAction(CreatePDF);
    File1->addSeparator();
    File1->addAction(FileExit);

    menu(Edit1, "Edit1", tr("&Edit"));
    Edit1->addAction(EditCopy);
    Edit1->addAction(EditPaste);
    Edit1->addAction(EditDelete);

    // The View menu holds the items for both kinds of test at once. UpdateCommandStates hides the
    // Lugeon diagrams or the analysis items, depending on the active test.
    menu(View1, "View1", tr("&View"));
    item(Navigator1, "Navigator1", tr("Navigation Panel"), true);
    item(AnalysisPanel1, "AnalysisPanel1", tr("Analysis Panel"), true);
    item(Status1, "Status1", tr("Analysis Status"), true);
    item(ScatterPlot1, "ScatterPlot1", tr("Scatter diagram"), true);
    item(Lugeondiagram1, "Lugeondiagram1", tr("Lugeon diagram"), true);
    item(FlowvsPressurediagram1, "FlowvsPressurediagram1", tr("Flow vs. Pressure diagram"), true);
    item(Pressurediagram1, "Pressurediagram1", tr("Pressure diagram"), true);
    View1->addAction(Navigator1);
    View1->addAction(AnalysisPanel1);
    View1->addAction(Status1);
    View1->addAction(ViewParameters);
    View1->addAction(ViewScatterPlot);
    View1->addAction(Lugeondiagram1);
    View1->addAction(FlowvsPressurediagram1);
    View1->addAction(Pressurediagram1);
    View1->addSeparator();
    View1->addAction(ViewSymboltitles);
    View1->addAction(BtnRefresh);
    // The ticks are refreshed just before the menu opens, because a panel can be shown or hidden
    // by other ways than its menu item.
    connect(View1, &QMenu::aboutToShow, this, &TFormMain::View1Click);
    connect(Navigator1, &QAction::triggered, this, &TFormMain::Navigator1Click);
    connect(AnalysisPanel1, &QAction::triggered, this, &TFormMain::AnalysisPanel1Click);
    // The scatter diagram's menu item and its action are one choice.
    ScatterPlot1 = ViewScatterPlot;

    menu(Test1, "Test1", tr("&Test"));
    Test1->addAction(CreatePumptest);
    Test1->addAction(CreateSlugtest);
    Test1->addAction(CreateLugeonTest);

    menu(Analysis1, "Analysis1", tr("&Analysis"));
    Analysis1->addAction(CreateAnalysis);
    Analysis1->addAction(AnalysisDuplicate);
    Analysis1->addSeparator();
    Analysis1->addAction(AnalysisFitData);
    Analysis1->addAction(AnalysisShowStats);
    Analysis1->addSeparator();
    Analysis1->addAction(AnalysisDerivative);
    Analysis1->addAction(AnalysisShowTypecurves);
    Analysis1->addAction(AnalysisDimless);

    menu(Tools1, "Tools1", tr("T&ools"));
    Language1 = Tools1->addMenu(tr("Language"));
    Language1->setObjectName(QStringLiteral("Language1"));

    menu(Help1, "Help1", tr("&Help"));
    Help1->addAction(ContactTechSupport);
}

// A null entry stands for a separator, here and in the other layout methods. The list is also the
// set of actions RestoreToolbarLayout accepts, and it is handed to the customize dialog, so a new
// button must be added here before a stored layout can bring it back. The actions must already
// exist, or their null pointers would read as separators.
QList<QAction *> TFormMain::DefaultToolbarLayout() const
{
    return {FileNew, FileOpen, FileSave, FilePrint, CreatePDF, nullptr, EditCopy, EditPaste, nullptr, BtnRefresh};
}

void TFormMain::createToolbar()
{
    MainToolbar = new QToolBar(tr("Main tool bar"), this);
    MainToolbar->setObjectName(QStringLiteral("MainToolbar"));
    MainToolbar->setMovable(false);
    // The tool bar's own pop-up menu customises it.
    MainToolbar->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in the tool bar's own coordinates, hence the mapping to the screen. The
    // menu lives only until exec returns; the action in it belongs to the window and survives.
    connect(MainToolbar, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        QMenu menu(MainToolbar);
        menu.addAction(ViewSymboltitles);
        menu.exec(MainToolbar->mapToGlobal(pos));
    });
    addToolBar(Qt::TopToolBarArea, MainToolbar);
    // Starts with the default buttons, which RestoreToolbarLayout may replace later.
    SetToolbarLayout(DefaultToolbarLayout());
}

// Reads the layout back from the tool bar itself, so no second copy has to be kept in step. The
// result has the form SetToolbarLayout takes: separators become null.
QList<QAction *> TFormMain::ToolbarLayout() const
{
    QList<QAction *> layout;
    for (QAction *a : MainToolbar->actions())
        layout << (a->isSeparator() ? nullptr : a);
    return layout;
}

void TFormMain::SetToolbarLayout(const QList<QAction *> &layout)
{
    // Clearing takes the actions off the bar but does not delete them, since the window owns them;
    // the same objects are added again below in the new order.
    MainToolbar->clear();
    for (QAction *a : layout) {
        if (a)
            MainToolbar->addAction(a);
        else
            MainToolbar->addSeparator();
    }
    // Buttons are 60 pixels wide, so that the labels line up.
    for (QAction *a : MainToolbar->actions())
        if (QWidget *button = MainToolbar->widgetForAction(a); button && !a->isSeparator())
            button->setMinimumWidth(60);
}

// Rebuilds the tool bar from the stored names. For example, "FileNew,-,FileSave,Other,FileNew"
// gives New, a separator and Save: "Other" matches no known action, and the second FileNew is
// already in the layout.
void TFormMain::RestoreToolbarLayout()
{
    // A missing entry and a failed read both leave this empty, and the method then returns without
    // touching the buttons already on the bar.
    QString stored;
    try {
        SettingsIni ini(SettingsKey);
        stored = ini.ReadString(kToolbarSection, kToolbarButtons, QString());
    } catch (const SettingsError &) {
        // An unreadable store keeps the default layout.
    }
    if (stored.isEmpty())
        return;
    const QList<QAction *> known = DefaultToolbarLayout();
    QList<QAction *> layout;
    for (const QString &name : stored.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // Separators are taken as often as they occur; the check for duplicates below applies to
        // actions only.
        if (name == kSpacerName) {
            layout << nullptr;
            continue;
        }
        for (QAction *a : known)
            if (a && a->objectName() == name && !layout.contains(a))
                layout << a;
    }
    SetToolbarLayout(layout);
}

// Writes the layout in the form RestoreToolbarLayout reads: New, a separator and Save become
// "FileNew,-,FileSave".
void TFormMain::StoreToolbarLayout() const
{
    QStringList names;
    for (QAction *a : ToolbarLayout())
        names << (a ? a->objectName() : kSpacerName);
    try {
        SettingsIni ini(SettingsKey);
        ini.WriteString(kToolbarSection, kToolbarButtons, names.join(QLatin1Char(',')));
        // Writing out the file stays inside the try block, so a SettingsError raised at this point
        // is caught as well.
        ini.UpdateFile();
    } catch (const SettingsError &) {
        // The layout on screen stays; it is stored again after the next change.
    }
}

// Lets the user choose the buttons. The dialog gets the default and the current layout, and the
// bar is rebuilt only when it is accepted.
void TFormMain::ViewSymboltitlesExecute()
{
    // The action is checked by the click; its tick follows the preference only.
    ViewSymboltitles->setChecked(Preferences().MainToolbarTitles);
    TToolbarCustomizeDlg dialog(DefaultToolbarLayout(), ToolbarLayout(), this);
    if (dialog.exec() == QDialog::Accepted) {
        SetToolbarLayout(dialog.Layout());
        UpdateCommandStates();
    }
    // Runs after a cancelled dialog too, and then writes the layout still on screen.
    StoreToolbarLayout();
}

// Flips the preference and then sets the tick from it. The click has already toggled the tick, so
// normally nothing changes there; if the two were out of step, the preference wins.
void TFormMain::ViewSymboltitlesAnalysisExecute()
{
    Preferences().AnalysisToolbarTitles = !Preferences().AnalysisToolbarTitles;
    ViewSymboltitlesAnalysis->setChecked(Preferences().AnalysisToolbarTitles);
    try {
        SaveToolbarTitles();
    } catch (const SettingsError &) {
        // The choice lasts for this run.
    }
}

// With their width hints ignored, the two panes share the free width by their stretch factors, 3
// to 2, and the rule between them takes only what it needs. The minimum width keeps the first pane
// from shrinking away in a narrow window.
void TFormMain::createStatusBar()
{
    RzStatusPane = new QLabel(QStringLiteral("Brivanto"), this);
    RzStatusPane->setObjectName(QStringLiteral("RzStatusPane"));
    RzStatusPane->setMinimumWidth(120);
    RzStatusPane1 = new QLabel(this);
    RzStatusPane1->setObjectName(QStringLiteral("RzStatusPane1"));
    // A long status line or hint is cut at its pane rather than widening
    // the window, and a rule keeps the status line apart from the hint of
    // the control under the mouse.
    for (QLabel *pane : {RzStatusPane, RzStatusPane1})
        pane->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *rule = new QFrame(this);
    rule->setFrameShape(QFrame::VLine);
    rule->setFrameShadow(QFrame::Sunken);
    statusBar()->addWidget(RzStatusPane, 3);
    statusBar()->addWidget(rule);
    statusBar()->addWidget(RzStatusPane1, 2);
}

// A hint may hold two parts, divided by a bar, and only the part after the first bar is shown.
// "Save|Save the project" shows "Save the project"; "Save" has no bar, so the index is -1 and the
// whole text appears; "Save|" clears the pane.
void TFormMain::ApplicationHint(const QString &hint)
{
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    RzStatusPane1->setText(bar >= 0 ? hint.mid(bar + 1) : hint);
}

// Brings the window in line with the preferences and can be called again after each change. The
// actions, the tool bar and the timer must exist by then; the pages may still be missing, which is
// why each is tested first.
void TFormMain::ApplyPreferences()
{
    const TPreferences &p = Preferences();
    // The pages' user-field edits follow the report fields' settings.
    if (TestPage)
        ShowUserFieldEdit(TestField, TestPage->LblTestUser, TestPage->EditTestUser);
    if (DischargePage)
        ShowUserFieldEdit(DischargeField, DischargePage->LblDischarge, DischargePage->EditDischarge);
    if (WaterlevelPage)
        ShowUserFieldEdit(WaterlevelField, WaterlevelPage->LblUserWL, WaterlevelPage->LabeledEditWL);
    // A folded properties strip shows its user field when it is unfolded.
    if (AnalysisPage && !AnalysisPage->PropertiesCollapsed())
        ShowUserFieldEdit(AnalysisField, AnalysisPage->LblAnalysisUser, AnalysisPage->LabeledEditAnalysisUser);
    // Hides the command in the File menu and on the tool bar together, as both show the same
    // action.
    CreatePDF->setVisible(p.PDFEnabled);
    // One minute, in milliseconds. Setting the interval of a running timer also restarts its wait,
    // so applying the preferences puts the next automatic save a full minute away.
    AutoSaveTimer->setInterval(60000);
    if (p.AutoSave) {
        if (!AutoSaveTimer->isActive())
            AutoSaveTimer->start();
    } else {
        AutoSaveTimer->stop();
    }
    MainToolbar->setToolButtonStyle(p.MainToolbarTitles ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
    ViewSymboltitles->setChecked(p.MainToolbarTitles);
    ViewSymboltitlesAnalysis->setChecked(p.AnalysisToolbarTitles);
    ApplyReportPreferences();
}

// Derives the command states and the visibility of the tool windows from the project, the active
// test, the active analysis and the current page. Some later steps read states set by earlier
// ones, so the order matters. It has to be called after a change to any of these sources.
void TFormMain::UpdateCommandStates()
{
    const bool P = Project != nullptr;
    TTest *test = ActiveTest();
    TAnalysis *analysis = ActiveAnalysis();
    const bool A = analysis != nullptr;
    const bool L = dynamic_cast<TLugeonTest *>(test) != nullptr;
    // Without a project the page is null, so the comparisons with the tab sheets below do not have
    // to test for a project again.
    QWidget *page = P ? PageControlMain->currentWidget() : nullptr;

    Import1->setEnabled(P);
    BtnRefresh->setEnabled(P);
    // The report page offers nothing to copy, while Paste and Delete depend on the project alone.
    EditCopy->setEnabled(P && page != TabSheetReport);
    for (QAction *a : {EditDelete, EditPaste, FileSave, FileSaveAs, FileClose, ImportWells, FileImportMapImage,
                       CreatePumptest, CreateSlugtest, CreateLugeonTest})
        a->setEnabled(P);

    // True only for an open project whose active test is a Lugeon test. It swaps two groups of
    // View items: the three diagrams appear and the four analysis items below go, or the other way
    // round. With no project the analysis items are the ones shown.
    const bool lugeonItems = P && L;
    const std::pair<QAction *, QWidget *> diagrams[] = {
        {Lugeondiagram1, LugeonPage ? LugeonPage->PanelLugeonDiagram : nullptr},
        {FlowvsPressurediagram1, LugeonPage ? LugeonPage->PanelPQdiagram : nullptr},
        {Pressurediagram1, LugeonPage ? LugeonPage->PanelStepPdiagram : nullptr}};
    for (const auto &[item, panel] : diagrams) {
        item->setVisible(lugeonItems);
        // Ticked while its panel shows.
        if (lugeonItems && panel)
            item->setChecked(!panel->isHidden());
    }
    AnalysisPanel1->setVisible(!lugeonItems);
    Status1->setVisible(!lugeonItems);
    ViewScatterPlot->setVisible(!lugeonItems);
    ViewParameters->setVisible(!lugeonItems);

    // A menu is disabled through its menu action, which greys its title in the menu bar.
    Edit1->menuAction()->setEnabled(P);
    Test1->menuAction()->setEnabled(P);
    Analysis1->menuAction()->setEnabled(P);
    CreateAnalysis->setEnabled(P && test);
    // Data can be imported on the water level and discharge pages, logger files on the water level
    // page only.
    FileDataImport->setEnabled(P && (page == TabSheetWL || page == TabSheetDischarge));
    FileDataLoggerImport->setEnabled(P && page == TabSheetWL);
    // Must come before the parameter window is handled, because the condition there reads this
    // enabled state.
    ViewParameters->setEnabled(P && !L);

    const bool plainTimeDrawdown = A && analysis->TimeDrawdown();
    const bool specCap = dynamic_cast<TSpecCap *>(analysis) != nullptr;
    const bool onAnalysisPage = page == TabSheetAna;
    // The parameter window has three cases: hidden when a condition fails; opened afresh when it
    // was hidden or still shows another analysis; otherwise only brought up to date. The test for
    // an analysis in the condition also guards the call to ShowParams.
    if (FormAnalysisParams) {
        const bool shown = ViewParameters->isEnabled() && onAnalysisPage && ViewParameters->isChecked() && A
                           && !plainTimeDrawdown;
        if (!shown)
            FormAnalysisParams->hide();
        else if (FormAnalysisParams->isHidden() || FormAnalysisParams->Analysis() != analysis)
            analysis->ShowParams();
        else
            FormAnalysisParams->FollowAnalysis(); // after a method, assumption or data-list change
    }
    // A fit needs an active data list, except for a specific capacity analysis, which can be
    // fitted without one. A plain time-drawdown analysis has no fit at all.
    AnalysisFitData->setEnabled(A && !plainTimeDrawdown && (analysis->ActiveList() || specCap));
    if (AnalysisFitExtended)
        AnalysisFitExtended->setEnabled(A && !analysis->IsLegacy());
    // The scatter diagram is offered exactly when the statistics are, so this state has to be set
    // first.
    AnalysisShowStats->setEnabled(CanShowStatistics());
    ViewScatterPlot->setEnabled(AnalysisShowStats->isEnabled());
    // The tick is the user's wish and survives a change of page: leaving the analysis page hides
    // the window, and coming back shows it again.
    if (FormScatterPlot)
        FormScatterPlot->setVisible(ViewScatterPlot->isEnabled() && onAnalysisPage && ScatterPlot1->isChecked());
    AnalysisDerivative->setEnabled(A && analysis->HasDerivation());
    // Being enabled implies that there is an analysis, so the tick below can ask it about its
    // curves without another null test.
    AnalysisShowTypecurves->setEnabled(A && analysis->HasDefaultTypecurves() && analysis->Dimless());
    // A disabled button shows no curves, so it does not stay pressed from
    // the analysis shown before.
    AnalysisShowTypecurves->setChecked(AnalysisShowTypecurves->isEnabled() && analysis->ShowDefaultTypecurves());
    AnalysisDuplicate->setEnabled(A && onAnalysisPage);
    // Hidden rather than disabled where a dimensionless view does not apply. Being visible implies
    // an analysis, which the next lines rely on.
    AnalysisDimless->setVisible(A && analysis->HasDerivation() && !plainTimeDrawdown && !analysis->IsLegacy() && !specCap);
    if (AnalysisDimless->isVisible())
        AnalysisDimless->setChecked(analysis->Dimless());

    // The analysis panel belongs to the analysis page.
    IBarAnalysis->setVisible(P && onAnalysisPage && m_analysisPanelWanted);
}

// Updates the commands for the new page and, on the analysis page, selects the analysis to show.
void TFormMain::PageControlMainChange()
{
    if (!Project)
        return;
    UpdateCommandStates();
    // The first page keeps its hint; on the others a hint left from the page before is cleared.
    if (PageControlMain->currentIndex() != 0)
        RzStatusPane1->clear();
    // The analysis page shows the active analysis, or the test's first one
    // when none is active yet.
    TTest *test = ActiveTest();
    if (PageControlMain->currentWidget() == TabSheetAna && test) {
        TAnalysis *A = test->ActivAnalysis();
        if (!A && test->AnalysisList() && test->AnalysisList()->Count() > 0)
            A = test->AnalysisList()->Items(0);
        // The pointer is null when the test has no analyses, and SetGUIAnalysis is called with it
        // all the same.
        SetGUIAnalysis(A);
    }
}

// isVisibleTo reports the panels' state relative to this window, so the ticks do not depend on
// whether the window itself is on screen at the moment.
void TFormMain::View1Click()
{
    Navigator1->setChecked(PanelNav->isVisibleTo(this));
    AnalysisPanel1->setChecked(IBarAnalysis->isVisibleTo(this));
    // The tick is only set here, not cleared: a hidden scatter window may just belong to another
    // page, and clearing the tick would lose the user's wish.
    if (FormScatterPlot && FormScatterPlot->isVisible())
        ScatterPlot1->setChecked(true);
    UpdateCommandStates();
}

// Goes by the panel and not by the tick, so it turns the right way even if the two disagree. A
// panel shown docked gets its standard width through navDockChanged.
void TFormMain::Navigator1Click()
{
    PanelNav->setVisible(!PanelNav->isVisibleTo(this));
    if (PanelNav->isVisibleTo(this) && !PanelNav->isFloating())
        navDockChanged(false);
}

// Recognises the analysis panel and the status list by their object names, which must therefore
// not be changed alone. A null widget gives false.
bool TFormMain::SizePanelAnalysisDockOver(const QWidget *client)
{
    return client
           && (client->objectName() == QLatin1String("IBarAnalysis")
               || client->objectName() == QLatin1String("ListBoxStatus"));
}

// Gives the docked analysis panel its standard width of 185 pixels.
void TFormMain::SizePanelAnalysisDockDrop() { resizeDocks({IBarAnalysis}, {185}, Qt::Horizontal); }

// Records the wish and leaves the showing to UpdateCommandStates, which also asks for a project
// and the analysis page. Asked for on another page, the panel stays hidden until the analysis page
// is shown. The width is set afterwards, because only then is it known whether the panel is
// visible.
void TFormMain::AnalysisPanel1Click(bool checked)
{
    m_analysisPanelWanted = checked;
    UpdateCommandStates();
    // Shown docked, the panel takes its standard width again; floating, it
    // keeps its own size.
    if (IBarAnalysis->isVisibleTo(this) && !IBarAnalysis->isFloating())
        SizePanelAnalysisDockDrop();
}

void TFormMain::navDockChanged(bool floating)
{
    // Docked back, the panel always gets its standard width; floating, the
    // dock area gives its room to the pages.
    if (!floating)
        resizeDocks({PanelNav}, {170}, Qt::Horizontal);
}

} // namespace brv
