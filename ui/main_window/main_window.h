#pragma once
// The main window: the one open project of this running copy and the state
// every page shares, the welcome page shown while no project is open, the
// pages of an open project, the navigation and analysis panels, menus, tool
// bar, status bar, the project commands and automatic saving. It is the
// host of the test, wells, discharge and water-level pages (PageHost), which
// see nothing else of it.
//
// One class with several topics, one source file per topic:
//   main_window_frame.cpp     creation, states, caption, messages of other copies
//   main_window_project.cpp   new, open, save, save as, close, automatic saving
//   main_window_commands.cpp  actions, menus, tool bar, command states, docking, hints
//   main_window_welcome.cpp   welcome page, recent and example projects
//   main_window_tests.cpp     test page, wells grid, test list, navigator, test commands
//   main_window_data.cpp      discharge and water-level pages, clipboard, import, delete, refresh
//   main_window_analysis.cpp  analysis page: active analysis, charts, data lists, method, axes
//   main_window_fit.cpp       the Fit command, its thread, progress window and no-fit dialog
//   main_window_property_panel.cpp the analysis inspector: method, assumptions, results, axes, diagram
//   main_window_drag.cpp      curve matching: type-curve drag and fit-line moves
//   main_window_status.cpp    status messages, statistics, scatter diagram, parameter window
//   main_window_templates.cpp chart templates and user type curves
//   main_window_well_capacity.cpp specific-capacity and well-loss analyses
//   main_window_site_map.cpp  the site map page: inspector, zoom, images, contour dialogs, export
//   main_window_analysis_commands.cpp  new, duplicated, described, copied and deleted analyses,
//                                      the properties strip, the page's tool bar and chart menu
#include "ui/services/recent_files.h"
#include "ui/pages/page_host.h"

#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QPointF>
#include <QSizeF>
#include <QStringList>

#include "drawing/chart_tools.h"
#include "charts/cm_chart.h"

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QDate;
class QToolButton;
class QDockWidget;
class QLabel;
class QMenu;
class QPrinter;
class QTabWidget;
class QTimer;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class QStackedWidget;

namespace brv {

class TAnalysis;
class TAnalysisChartRenderer;
class TReportPage;
class TAnalysisInspector;
class TAnalysisDatalist;
class TAnalysisPage;
class TDatalist;
class TFitThread;
class TMethod;
class TStatus;
class TDlgNoFit;
class TFormAnalysisParams;
class TFrameParam;
class TMethodParam;
class TCmAxis;
class TTypecurve;
class TFormFitData;
class TFormScatterPlot;
class THistoryList;
class TInstanceBus;
class TOptControl;
class TProject;
class TTest;
class TWelcomePage;
class TLugeonPage;
class TDataCorrection;
class TTestPage;
class TWellsGrid;
class TDischargePage;
class TWaterlevelPage;
class TWell;
class TObject;
class TStatusAlert;
class TAnalysisAppearance;
class TPumptest;
class TSpecCap;
class TSiteMapPage;
class Canvas;
class TCmChart;
struct TStatisticsInput;
class TObjectList;
class TDlgOptions;
class TDesktopSharingSession;

/// Whether the analysis is a slug test's straight-line evaluation (Hvorslev
/// or Bouwer & Rice), whose chart and inspector differ from a type curve's.
bool IsSlugLineMethod(const TAnalysis *A);

class TFormMain : public QMainWindow, public PageHost {
    Q_OBJECT
public:
    // Creates the window in the welcome state. The settings are read here;
    // the modules must have been initialised. bus: how this copy talks to
    // the others (null: a bus in the user's runtime folder).
    explicit TFormMain(QWidget *parent = nullptr, TInstanceBus *bus = nullptr);
    ~TFormMain() override;

    // ---- state every page shares ----
    std::unique_ptr<TProject> Project; // null while the welcome page shows
    bool IsChanged = false;
    QString Filename; // empty for a project never saved
    std::unique_ptr<TOptControl> OptControl;
    bool FitRunning = false;
    int fTimerDelay = 0; // minutes counted since the last automatic save
    double fZoomRatio = 0.2;
    int CurrentPage = 1;
    int PagesCount = 1;
    TFileInfolist &FileInfolist() { return FFileInfolist; }
    TExampleFilelist &ExampleFileList() { return FExampleFileList; }

    // The windows that live for the whole run (created by the entry routine;
    // null in tests that do without them).
    TFormScatterPlot *FormScatterPlot = nullptr;
    TFormFitData *FormFitData = nullptr;
    TDlgNoFit *DlgNoFit = nullptr;
    TFormAnalysisParams *FormAnalysisParams = nullptr;

    // The active test and its active analysis, or null.
    TTest *ActiveTest() const;
    TAnalysis *ActiveAnalysis() const;

    // ---- project commands (main_window_project.cpp) ----
    void ResetToNewProject();
    void Open(const QString &fileName);
    void FileNewExecute();
    // Runs the open dialog; on OK FileOpenAccept.
    void FileOpenExecute();
    void FileOpenAccept(const QString &fileName);
    void HistoryList1Click(const QString &fileName);
    void FileSaveExecute();
    // Runs the save dialog; on OK FileSaveAsAccept.
    void FileSaveAsExecute();
    void FileSaveAsAccept(const QString &fileName);
    void FileCloseExecute();
    // False when the user cancelled: the caller must not go on.
    bool QuerySaveChanges();
    void AutoSaveTimerTimer();
    // Takes what is typed into an open cell editor of any grid into its
    // cell (and so into the project), as if the user had pressed Enter.
    void CommitCellEditors();
    // The zoom that fits a site plan of the map size into the client area;
    // current when the plan has no extent.
    static double FitZoomRatio(const QSizeF &client, const QSizeF &map, double current);

    // Starts another copy of the program with the argument ("-New" or a
    // file name); tests replace it.
    std::function<void(const QString &argument)> StartNewInstance;
    // The older-format notice: true for OK; dontShowAgain receives the check
    // box. Tests replace it; by default it runs TFileConvertDlg.
    std::function<bool(bool &dontShowAgain)> RunFileConvertDlg;

    // ---- command states, navigation, docking (main_window_commands.cpp) ----
    void UpdateCommandStates();
    void PageControlMainChange();
    void View1Click();
    void Navigator1Click();
    void ApplyPreferences();
    // Puts the long part of a hint ("short|long", or the whole text) into
    // the hint pane.
    void ApplicationHint(const QString &hint);
    // Lays the main tool bar out again from the settings store.
    void RestoreToolbarLayout();
    void StoreToolbarLayout() const;
    void ViewSymboltitlesExecute();
    void ViewSymboltitlesAnalysisExecute();

    // ---- analysis page (main_window_analysis.cpp) ----
    TAnalysisPage *AnalysisPage = nullptr;
    /// Makes A (may be null) the active test's analysis and fills the page.
    void SetGUIAnalysis(TAnalysis *A);
    /// Puts the analysis onto the chart and the side panels; RefreshMethods
    /// also refreshes the method choice.
    void ShowAnalysis(TAnalysis *A, bool RefreshMethods);
    /// The automatic axis limits (only those whose automatic flag is on).
    void AutoscaleAnalysisChart(TAnalysis *A);
    void AutoscaleAnalysisChart(TAnalysis *A, TCmChart &Chart);
    /// Lays Chart out for A as the analysis chart is laid out while its page
    /// is not shown (stored or default layout, captions, discharge diagram,
    /// automatic limits); the report's analysis pages are drawn this way.
    void LayoutAnalysisChart(TAnalysis *A, TCmChart &Chart);
    void ChangeAnalysisMethod(TMethod *M);
    void SetActiveAnalysisList(TDatalist *L);
    void CLBAnaData2Click();
    void CLBAnaDataChange(int row, bool checked);
    void CBoxRecoveryOnlyClick();
    void AnalysisChartRefresh();
    /// The Dimensionless command; checked is the view asked for.
    void AnalysisDimlessExecute(bool checked);
    void ApplyDimlessTemplate();
    void AnalysisApplyPanZoomExecute();
    void SetAnalysisMouseMode(TChartState state);
    /// One of TAnalysisPage::AxesScale: logarithmic or linear time and
    /// drawdown axes, stored with the analysis's chart.
    void SetAnalysisAxesScale(int index);
    /// The lin-log / log-log choice of the diagnostic tab: the drawdown
    /// axis of the diagnostic chart and the pattern pictures follow it.
    void SetDiagnosticScale(bool logLog);
    void CmChartAnalysisAfterDrawChart(TCmChart &Chart, Canvas &ACanvas);
    void StatusListChange(TStatus &S);
    TStatus *Status() const { return m_statusList.get(); }
    /// Puts into the status list what the model misses for A's lists (and
    /// takes back what an earlier call put there and no longer holds).
    void ShowModelInputProblems(TAnalysis *A);

    // ---- fit (main_window_fit.cpp) ----
    /// Starts the fit of the active list and returns once it has ended.
    void AnalysisFitDataExecute();
    /// The fit thread's end, on the user-interface thread.
    void FitThreadTerminated(TFitThread *Thread);
    /// Offers the no-fit dialog after a fit that did not converge.
    void WMFitNotConverged();
    /// "Fit settings...": the analysis's fit settings, then the fit on OK.
    QAction *AnalysisFitExtended = nullptr;
    void AnalysisFitExtendedExecute();
    void RefreshParamValues();

    // ---- analysis inspector (main_window_property_panel.cpp) ----
    TAnalysisInspector *Inspector = nullptr;
    /// Fills the method, assumption, axis, diagram and display panels.
    void FillChartInspector(TAnalysis *A);
    /// One result panel per analysis data list (or one for a capacity kind).
    void BuildResultPanels(TAnalysis *A);
    void IBarAnalysisEditUpdate(int PanelTag, int Tag, void *Object, const QString &Text);
    void IBarAnalysisButtonClick(int PanelTag, int Tag, void *Object);
    /// A right click on Item: remembers its parameter (TheMethParam) and
    /// returns the menu to show, the parameter menu on a result panel.
    QMenu *IBarAnalysisMouseDown(QTreeWidgetItem *Item);
    /// The parameter window's change callback (Frame null when only the
    /// parameter is known), also run after a new display format.
    void OnParamChanged(TFrameParam *Frame, TMethodParam *Param);
    /// Tells a shown parameter window the parameter's new value.
    void NotifyParamsForm(TMethodParam *Param);
    void AnalysisShowMoreParamsExecute();
    void Range1Click();
    void Displayformat2Click();
    QMenu *PopupMenuParams = nullptr; // the result panels' context menu
    QAction *Range1 = nullptr;
    QAction *Displayformat2 = nullptr;
    // The parameter of the item last right-clicked in the inspector, or null.
    TMethodParam *TheMethParam = nullptr;

    // ---- curve matching (main_window_drag.cpp) ----
    bool Dragging = false;
    TDblPoint SourcePos; // last point of a drag, in the axes' values
    TDblPoint DestPos;
    void CmChartAnalysisSubPaintBoxMouseDown(int button, int shift, int x, int y);
    void CmChartAnalysisSubPaintBoxMouseMove(int shift, int x, int y);
    void CmChartAnalysisSubPaintBoxMouseUp(int button, int shift, int x, int y);
    /// The active analysis's line onto the chart's fit line.
    void UpdateFitLine();
    /// The moved fit line into the parameters.
    void FitLineMoved();

    // ---- welcome page (main_window_welcome.cpp) ----
    void FillRecentProjectsList();
    void FillExampleProjectsList();
    void AddRecentFile(const QString &fileName);
    void FileItemDblClick(const QString &fileName);
    void LblExampleslistClick();
    void BtnVisitWebsiteClick();
    // The product's web page.
    static QString ProductWebPage();

    // ---- test page, wells grid, test list, navigator (main_window_tests.cpp) ----
    // Fills the pages, the test list and the navigator for a project just
    // created or opened.
    void ShowOpenedProject();
    void SetProjectControls();
    void ShowTestProperties();
    // Wells grid, navigator panels 0 to 3 and the thickness label.
    void ShowActiveTestData();
    /// The Lugeon data page from the active test (main_window_lugeon.cpp).
    void ShowLugeonData();
    // Corrections and the data filter of the shown water-level list
    // (main_window_corrections.cpp).
    void AddDataCorrectionExecute();
    void AddTrendCorrectionExecute();
    void AddBarometricCorrectionExecute();
    void DeleteCorrectionExecute();
    void DataWLEditfilterExecute();
    void DataWLFilterExecute();
    // The filter switch and the correction buttons follow the shown list.
    void UpdateCorrectionControls();
    // The correction of a grid column (of the current one), checked against
    // the lists it can belong to; owner receives that list.
    TDataCorrection *currentCorrectionColumn(TObjectList **owner = nullptr) const;
    TDataCorrection *correctionColumn(int col, TObjectList **owner = nullptr) const;
    // Shows the pages of the active test's kind with their numbered captions.
    void ShowPagesForTest();
    // Shows a page by the program's choice: no page-leave checks.
    void ShowPage(QWidget *page);
    // The page-leave checks of the shown page; false refuses the change.
    bool PageControlMainChanging();
    // The page that the tab bar shows next to from, going by step (1 or
    // -1) and wrapping around; -1 when none.
    int NextShownPage(int from, int step) const;
    void FillTestList();
    void AddTestListItem(TTest *test);
    QTreeWidgetItem *FindTestListItem(const TObject *object) const;
    void SelectActiveTestItem();
    void RemoveTestListItem(TTest *test);
    // Takes a test out of the list and the project and frees it.
    void FreeTest(TTest *test);
    void BuildTestListGroups();
    void UpdateLugeonGroupHeaders();
    // The selected test item moves to its test's group.
    void UpdateActiveTestGroup();
    void ListViewTestsSelectItem(QTreeWidgetItem *item);
    void TestRenamed(TTest *test);
    void WellRenamed(TWell *well);
    void SelectNavigatorItem();
    void InspectorBarPumptestItemClick(QTreeWidgetItem *item);
    void CreateTestExecute(int kind); // 0 pumping, 1 slug, 2 Lugeon
    void DuplicateLugeonTestExecute();
    // "Delete..." of the test list's pop-up menu: the selected test, no question.
    void DeleteSelectedTest();
    // The delete dialog of tests: the indices of the tests chosen, empty for
    // Cancel. Tests replace it; by default it runs TDeleteDlg.
    std::function<QList<int>(const QStringList &names)> RunDeleteTestDlg;
    void DeleteTestsExecute();
    TTestPage *TestPage = nullptr;
    TWellsGrid *GridWells = nullptr;
    QTreeWidget *NavigatorTree = nullptr; // the navigator's five panels as top-level items
    QAction *DuplicateLugeonTest = nullptr;
    QAction *DeleteTest = nullptr;

    // ---- discharge and water-level pages, clipboard, import (main_window_data.cpp) ----
    TDischargePage *DischargePage = nullptr;
    TWaterlevelPage *WaterlevelPage = nullptr;
    void RefreshDischargePage();
    void RefreshWaterlevelPage();
    void EditCopyExecute();
    void EditPasteExecute();
    void EditDeleteExecute();
    void DeleteAll1Click();
    void FileDataImportExecute();
    void FileDataLoggerImportExecute();
    void ImportWellsExecute();
    // Imports the file into the list the shown data page offers.
    void ImportDataFile(const QString &fileName);
    void BtnRefreshClick();
    // The redraw callback of the data-filter dialog: the water-level page
    // shows the filtered list again.
    void OnRedrawFilterData();

    // ---- status messages, statistics, scatter and parameter windows (main_window_status.cpp) ----
    TStatusAlert *AdvAlertWindow1 = nullptr;
    // The status list changed: its lines pop up when the user wants them to.
    void StatusListChanged();
    void ShowStatusMessages();
    // View > "Analysis Status": the wells' messages and the status lines.
    void Status1Click();
    bool CanShowStatistics() const;
    // What the statistics window shows of the active analysis's active list.
    TStatisticsInput StatisticsInput() const;
    void AnalysisShowStatsExecute();
    void ViewScatterPlotExecute();
    void ScatterChartDrawn(Canvas &ACanvas);
    void DrawScatterPoints(Canvas &ACanvas);
    void ScatterFormClosed();
    void ViewParametersExecute();
    void ParamsFormClosed();

    // ---- chart templates and type curves (main_window_templates.cpp) ----
    std::unique_ptr<TAnalysisAppearance> AnaAppearance; // the template store
    QAction *AnalysisSaveSettings = nullptr;
    QAction *ToolBtnGraphSettings = nullptr; // drops PopupMenuAppearance down
    QMenu *PopupMenuAppearance = nullptr;    // one item per template name
    QMenu *DeleteObject1 = nullptr;          // Edit > Delete Object
    QAction *Charttemplate1 = nullptr;
    QAction *AnalysisAddTypecurve = nullptr;
    QMenu *PopupMenuAnalysisBar = nullptr;   // the inspector's context menu
    QAction *Delete4 = nullptr;
    // The type curve a right click in the inspector chose, or null.
    void *ItemToDelete = nullptr;
    /// The name dialog: false for Cancel. Tests replace it; by default it
    /// runs TDlgSaveSettings on the names offered.
    std::function<bool(const QStringList &names, QString &name)> RunSaveSettingsDlg;
    /// The delete dialog of templates: the chosen indices, empty for Cancel.
    std::function<QList<int>(const QStringList &names)> RunDeleteTemplateDlg;
    void AnalysisSaveSettingsExecute();
    /// False, changing nothing, without an active analysis or such a template.
    bool ApplyGraphSettings(const QString &Name);
    void AppearanceMenuClick(const QString &Name);
    void Charttemplate1Click();
    void AnalysisAddTypecurveExecute();
    /// Called after a type curve was added or edited.
    void TypeCurveUpdateAdd(TObject *Sender);
    void AnalysisShowTypecurvesExecute();
    void IBarAnalysisItemRightClick(QTreeWidgetItem *Item);
    void Delete4Click();

    // ---- creating, copying and describing analyses (main_window_analysis_commands.cpp) ----
    QAction *AnalysisTimeRange = nullptr;
    QAction *AnalysisExcludeData = nullptr;
    QAction *AnalysisEditComment = nullptr;
    QAction *AnalysisCopy = nullptr;
    QAction *AnalysisWellEffects = nullptr;
    void AnalysisWellEffectsExecute();
    /// The name typed on the analysis page: the analysis and its navigator item take it.
    void EditAnaNameChange();
    /// The description's link "method": the method chosen in the method list.
    void AdvPanelMethodAnchorClick(const QString &link);
    /// The method list ("Select method"): the chosen row or -1. Tests replace it.
    std::function<int(const QStringList &names)> RunSelectMethodDlg;
    /// Lists A in the navigator; UpdateGUI also shows it and marks the project changed.
    void AddAnalysisToBar(TAnalysis *A, bool UpdateGUI);
    void CreateAnalysisExecute();
    void AnalysisDuplicateExecute();
    void AnalysisTimeRangeExecute();
    void AnalysisExcludeDataExecute();
    void AnalysisEditCommentExecute();
    void AnalysisDerivativeExecute();
    void AnalysisCopyExecute();
    // The chart of the analysis page's shown tab (analysis or diagnostic)
    // on the clipboard.
    void CopyAnalysisChart();
    // The apply callbacks of the time-range and exclusion dialogs.
    void AnalysisTimeRangeChanged();
    void AnalysisParamsChanged();
    // The properties strip: each edit sets the active analysis's text.
    void EditAnaEvalByChange();
    void EditAnaEncChange();
    void LabeledEditAnalysisUserChange();
    void DTAnaChange(const QDate &date);
    void PanelAnaTopEndCollapsExpand(bool collapsed);
    // Edit > Delete Object > "Analysis...": the delete dialog of the test's
    // analyses; tests replace the dialog (the chosen indices, empty for Cancel).
    QAction *Analysis2 = nullptr;
    void Analysis2Click();
    std::function<QList<int>(const QStringList &names)> RunDeleteAnalysisDlg;
    // The analysis chart's context menu (while no fit line takes the right button).
    QMenu *PopupMenuChart = nullptr;
    void PopupMenuChartPopup();
    // The analysis panel's dock: only these clients, 185 pixels wide when docked.
    static bool SizePanelAnalysisDockOver(const QWidget *client);
    void SizePanelAnalysisDockDrop();
    void AnalysisPanel1Click(bool checked);

    // ---- analyses of the pumping well (main_window_well_capacity.cpp) ----
    QAction *AnalysisSpecificCapacity = nullptr;
    QAction *AnalysisWellLosses = nullptr;
    void AnalysisSpecificCapacityExecute();
    void AnalysisWellLossesExecute();
    /// The no-data dialog: 0 for Cancel, 1 to enter the data, 2 to
    /// extrapolate them. Tests replace it; by default it runs TNoDataDlg.
    std::function<int()> RunNoDataDlg;

    // ---- site map page (main_window_site_map.cpp) ----
    TSiteMapPage *SiteMapPage = nullptr;
    QMenu *PopupMenuMap = nullptr;
    QAction *ExportGrid = nullptr;
    void FillMapInspector();
    void CLBTestsInMapClickCheck(int row);
    void InspectorBarMapEditStop(int Tag, const QString &Text);
    void InspectorBarMapButtonClick(int Tag);
    void BtnMapZoomOutClick();
    void BtnMapRescaleClick();
    void FileImportMapImageExecute();
    void ActionDeleteMapImageExecute();
    void ActionSaveMapExecute();
    void ExportGridExecute();
    /// The redraw callback of the contour dialogs: IsChanged, the contour
    /// map prepared again, the map repainted.
    void DoDrawMap();
    /// Edit > Copy on the site map page: the map as a bitmap.
    void CopySiteMapToClipboard();
    /// The automatic map size from the report page, then (when the size
    /// changed or prepare is set) the contour map prepared, then a repaint.
    void RefreshSiteMap(bool prepare);
    /// Refresh on the site map: the whole map fits the view again.
    void SiteMapRefreshExecute();
    /// The map as a bitmap for saving and copying; null (after a message)
    /// when it would be too large.
    QImage SiteMapBitmap();
    /// The map view lets go of the project before it is freed.
    void DetachSiteMap();

    // ---- frame (main_window_frame.cpp) ----
    // Handles the command line (arguments after the program's name).
    void HandleCommandLine(const QStringList &arguments);
    // Leaves the welcome page once a project is open (the message that
    // ResetToNewProject posts).
    void WMLeaveWelcomePage();
    void OnSettingsChanged();
    void OnFilesChanged();
    TInstanceBus &Bus() const { return *m_bus; }
    // "Brivanto 6.2", the caption of the welcome state.
    static QString WelcomeCaption();
    // "<name> - Brivanto".
    static QString ProjectCaption(const QString &name);
    static QString NoNameText();

    // ---- options (main_window_options.cpp) ----
    QAction *ToolsOptions = nullptr;
    void ToolsOptionsExecute();
    /// The options dialog filled from the preferences; on OK they are read
    /// back, stored, applied and announced to the other copies.
    bool ExecuteOptionsDialog();
    void FillOptionsDialog(TDlgOptions &D);
    void ReadOptionsDialog(TDlgOptions &D);
    /// Runs the filled dialog; true for OK. Tests replace it; by default exec().
    std::function<bool(TDlgOptions &D)> RunOptionsDlg;
    /// The entry of the PDF driver box that stands for Qt's own PDF writer.
    static QString BuiltInPdfWriterName();
    /// Margins, title block and the project's marker styles from the preferences.
    void ApplyReportPreferences();

    // ---- help, manual, About box, update check, desktop sharing (main_window_help.cpp) ----
    QAction *Content1 = nullptr;
    QAction *Tutorial1 = nullptr;
    QAction *ShowManual = nullptr;
    QAction *Webupdate = nullptr;
    QAction *DesktopSharing = nullptr;
    QAction *About1 = nullptr;
    TDesktopSharingSession *DesktopSharingSession1 = nullptr;
    /// The manual in use (found at creation); empty when none was found.
    QString ManualPath;
    void Content1Click();
    void Tutorial1Click();
    void ShowManualExecute();
    void About1Click();
    void ContactTechSupportExecute();
    void WebupdateExecute();
    void DesktopSharingExecute();
    /// Looks for the manual and enables its command.
    void FindManual();
    /// Opens the help window at a topic (1020 contents, 1520 tutorial).
    void ShowHelpTopic(int context);

    // ---- interface language (main_window_language.cpp) ----
    /// Sets the texts composed in code in the interface language.
    void TranslateUI();
    /// After a language switch: TranslateUI, and the report preview repainted.
    void LanguageSwitched();
    /// Tools > Language: switches to the language and keeps the choice.
    void SelectLanguage(const QString &code);

    // ---- components ----
    QStackedWidget *CentralStack = nullptr;
    TWelcomePage *PanelWelcome = nullptr;
    TLugeonPage *LugeonPage = nullptr;
    QTabWidget *PageControlMain = nullptr;
    QWidget *TabSheetPT = nullptr;
    QWidget *TabSheetWDTest = nullptr;
    QWidget *TabSheetDischarge = nullptr;
    QWidget *TabSheetWL = nullptr;
    QWidget *TabSheetAna = nullptr;
    QWidget *TabSheetSiteplan = nullptr;
    QWidget *TabSheetReport = nullptr;
    TReportPage *ReportPage = nullptr;
    // OK of the printer setup: the report takes the printer's sheet again.
    void FilePrintSetupAccept();
    QDockWidget *PanelNav = nullptr;     // dock of the navigation panel
    QWidget *PanelDockNav = nullptr;     // the navigation panel itself
    QTreeWidget *ListViewTests = nullptr;
    QWidget *InspectorBarPumptest = nullptr;
    QDockWidget *IBarAnalysis = nullptr; // the analysis panel
    QToolBar *MainToolbar = nullptr;
    QLabel *RzStatusPane = nullptr;
    QLabel *RzStatusPane1 = nullptr;     // hints
    THistoryList *HistoryList1 = nullptr;
    QTimer *AutoSaveTimer = nullptr;

    // Menus and menu items.
    QMenu *File1 = nullptr;
    QMenu *Import1 = nullptr;
    QMenu *Edit1 = nullptr;
    QMenu *View1 = nullptr;
    QMenu *Test1 = nullptr;
    QMenu *Analysis1 = nullptr;
    QMenu *Tools1 = nullptr;
    QMenu *Help1 = nullptr;
    QMenu *Language1 = nullptr;
    QAction *Navigator1 = nullptr;
    QAction *AnalysisPanel1 = nullptr;
    QAction *Status1 = nullptr;
    QAction *ScatterPlot1 = nullptr;
    QAction *Lugeondiagram1 = nullptr;
    QAction *AddDataCorrection = nullptr;
    QAction *AddTrendCorrection = nullptr;
    QAction *AddBarometricCorrection = nullptr;
    QAction *DeleteCorrection = nullptr;
    QAction *DataWLEditfilter = nullptr;
    QAction *DataWLFilter = nullptr;
    QToolButton *BtnDataCorrection = nullptr;
    QMenu *MenuDataCorrection = nullptr;
    QToolButton *BtnFilterSettings = nullptr;
    QCheckBox *CheckBoxFilter = nullptr;
    QAction *FlowvsPressurediagram1 = nullptr;
    QAction *Pressurediagram1 = nullptr;

    // Actions.
    QAction *FileNew = nullptr;
    QAction *FileOpen = nullptr;
    QAction *FileSave = nullptr;
    QAction *FileSaveAs = nullptr;
    QAction *FileClose = nullptr;
    QAction *FilePrint = nullptr;
    QAction *CreatePDF = nullptr;
    QAction *FileExit = nullptr;
    QAction *FileImportMapImage = nullptr;
    QAction *FileDataImport = nullptr;
    QAction *FileDataLoggerImport = nullptr;
    QAction *ImportWells = nullptr;
    QAction *EditCopy = nullptr;
    QAction *EditPaste = nullptr;
    QAction *EditDelete = nullptr;
    QAction *BtnRefresh = nullptr;
    QAction *CreatePumptest = nullptr;
    QAction *CreateSlugtest = nullptr;
    QAction *CreateLugeonTest = nullptr;
    QAction *CreateAnalysis = nullptr;
    QAction *AnalysisShowStats = nullptr;
    QAction *AnalysisFitData = nullptr;
    QAction *AnalysisDerivative = nullptr;
    QAction *AnalysisShowTypecurves = nullptr;
    QAction *AnalysisDuplicate = nullptr;
    QAction *AnalysisDimless = nullptr;
    QAction *ViewParameters = nullptr;
    QAction *ViewScatterPlot = nullptr;
    QAction *ViewSymboltitles = nullptr;
    QAction *ViewSymboltitlesAnalysis = nullptr;
    QAction *ContactTechSupport = nullptr;

    // The actions the main tool bar can show, in their default order (null
    // stands for a spacer).
    QList<QAction *> DefaultToolbarLayout() const;
    // The tool bar's buttons in order (null: spacer).
    QList<QAction *> ToolbarLayout() const;
    void SetToolbarLayout(const QList<QAction *> &layout);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override; // main_window_language.cpp

private:
    // ---- what the test, wells, discharge and water-level pages ask of the window ----
    TProject *project() const override { return Project.get(); }
    void markChanged() override { IsChanged = true; }

    // main_window_frame.cpp
    void createPages();
    // ---- report page and printing (main_window_report.cpp) ----
    void createReportPage();
    void FilePrintExecute();
    void FilePrintUpdate();
    void CreatePDFExecute();
    // What the print command prints on the page shown.
    std::vector<const TObject *> printObjects() const;
    // Prints what the page shown offers on Printer and says why when it fails.
    void printJob(QPrinter &Printer);
    void createDocks();
    void createOptionsCommands(); // main_window_options.cpp
    void createHelpCommands();    // main_window_help.cpp
    void createLanguageCommands(); // main_window_language.cpp
    void translateProjectTexts();
    QString m_shownLanguage;    // the language the window's texts are in
    QString m_previousLanguage; // the one they were in before the last switch
    void setProjectCaption(const QString &fileName);
    // main_window_commands.cpp
    void createActions();
    void createMenus();
    void createToolbar();
    void createStatusBar();
    void navDockChanged(bool floating);
    // main_window_status.cpp
    void createStatusCommands();
    // main_window_templates.cpp
    void createTemplateCommands();
    void fillAppearanceMenu();
    // main_window_analysis_commands.cpp
    void createAnalysisCommands();
    // main_window_analysis.cpp: the stored layout of A's chart, or the
    // default one, with the captions of A.
    void loadAnalysisChartLayout(TAnalysis *A, TCmChart &chart);
    bool showAnalysisPageForNewAnalysis();
    void updateAnalysisMenuStates();
    // Takes the analysis out of the navigator, the site plan's contours and
    // its test, and frees it.
    void freeAnalysis(TAnalysis *A);
    // Shows or hides the navigator's analysis command of that tag (main_window_tests.cpp).
    void setNavigatorCommandVisible(int tag, bool visible);
    // main_window_site_map.cpp
    void createSiteMapPage();
    void showMapInspectorValues();
    bool applyAutoMapSize();
    void zoomMapTo(const QPointF &from, const QPointF &to);
    void updateSiteMapCommands();
    // Tells the user why the contour map that was asked for shows no
    // drawdowns (the map says it too); nothing when it has them.
    void reportContourProblem();
    // main_window_well_capacity.cpp
    void createWellAnalysisCommands();
    void addWellAnalysis(TPumptest *T, std::unique_ptr<TSpecCap> owned, const QString &nameFormat);
    bool m_scatterHooked = false;
    bool m_paramsHooked = false;
    // main_window_tests.cpp, main_window_data.cpp
    void createTestPages();
    void createDataPages();
    void createLugeonPage(); // main_window_lugeon.cpp
    void createCorrectionCommands(); // main_window_corrections.cpp
    void removeEmptyTestGroups();
    // The header of Lugeon group number (2: no test bore, 3 + i: well i).
    QString lugeonGroupHeader(int number) const;
    void deleteActiveAnalysis();
    bool m_switchingPage = false;
    // main_window_analysis.cpp
    void createAnalysisPage();
    void storeChartLayout(TAnalysis *A);
    // The label format of the value axes that the default "0.#" would write
    // wrongly, after their range was set automatically or by hand.
    static void showTickValues(const TAnalysis *A, TCmChart &chart);
    void syncAxesCombo();
    // Sets the scales that A's chart is drawn in whatever its layout says;
    // which axes those are.
    struct TFixedScales {
        bool time = false;
        bool drawdown = false;
    };
    static TFixedScales fixAxesScales(const TAnalysis *A, TCmChart &chart);
    // main_window_property_panel.cpp
    void createInspector();
    void createInspectorMenus();
    void refreshMethodPanel(TAnalysis *A);
    // After a language switch: the method items take the catalogues' names.
    void translateMethodPanel();
    void changeAssumptionFromInspector(TAnalysis *A, int tag);
    void fillAxisItems(int panel, const TCmAxis &axis);
    void showTypecurveItem(TTypecurve *curve);
    void showParamValue(TMethodParam *Param);
    /// The parameter of A's data lists that object is, or null.
    TMethodParam *paramOf(TAnalysis *A, const void *object) const;
    // main_window_drag.cpp
    void createDragging();
    bool mapToAxes(int x, int y, TDblPoint &P) const;
    void dragParamsTo(const TDblPoint &P);
    // main_window_fit.cpp
    TFormFitData *fitProgressWindow();
    TDlgNoFit *noFitDialog();
    // main_window_frame.cpp
    // Keeps the window inside the available area of its screen, placed on
    // it, whatever size the window asked for.
    void placeOnScreen();
    // main_window_project.cpp
    void installDefaultHooks();
    bool confirmOldFormatSave();
    void saveSteps();
    // The save of an automatic-save tick that has come due; a dialog that
    // is open puts it off until the dialog closes.
    void autoSaveIfDue();
    void freeProject();
    void openInNewInstance(const QString &argument);

    TInstanceBus *m_bus = nullptr;
    TFileInfolist FFileInfolist;
    TExampleFilelist FExampleFileList;
    bool m_autoSaving = false;
    QPointer<QObject> m_autoSaveWatch; // watches the dialog that put off a save
    bool m_analysisPanelWanted = true;
    std::unique_ptr<TAnalysisChartRenderer> m_analysisRenderer;
    std::unique_ptr<TStatus> m_statusList;
    QStringList m_modelInputLines; // put into the status list by ShowModelInputProblems
    // Adds line to the status list anew, so that it is announced again.
    void announceStatus(const QString &line);
    // The fitted list's values before the running fit (put back on cancel).
    std::vector<double> m_fitStartValues;
    TAnalysisDatalist *m_fitList = nullptr;
};

} // namespace brv
