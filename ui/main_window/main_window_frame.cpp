// The main window's frame: creation in the welcome state, the pages and
// panels, the caption, the command line, and the messages of other copies.
#include "ui/main_window/main_window.h"

#include "views/charts/analysis_appearance.h"
#include "model/project.h"
#include "model/well_capacity.h"
#include "views/charts/analysis_appearance.h"
#include "views/charts/analysis_chart.h"
#include "foundation/persist/status.h"
#include "foundation/settings/settings.h"
#include "model/field_test.h"
#include "solutions/fit/opt_control.h"
#include "ui/services/history_list.h"
#include "ui/services/instance_bus.h"
#include "ui/pages/report_page.h"
#include "ui/services/version_info.h"
#include "ui/pages/welcome_page.h"
#include "charts/gui/scatter_plot_window.h"

#include <QCloseEvent>
#include <QCommandLinkButton>
#include <QCoreApplication>
#include <QDockWidget>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace brv {

void TFormMain::placeOnScreen()
{
    QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect area = s->availableGeometry();
    // The title bar and borders are known only once the window is shown;
    // this much of the area is kept for them.
    const QSize frame(16, 40);
    const QSize room = (area.size() - frame).expandedTo(QSize(1, 1));
    resize(size().boundedTo(room));
    // Centred, so that a further copy of the program, whose window the
    // system would place below and to the right of this one, opens on the
    // screen too.
    const QSize outer = size() + frame;
    move(area.left() + std::max(0, (area.width() - outer.width()) / 2),
         area.top() + std::max(0, (area.height() - outer.height()) / 2));
}

TFormMain::TFormMain(QWidget *parent, TInstanceBus *bus) : QMainWindow(parent), m_bus(bus)
{
    setObjectName(QStringLiteral("FormMain"));
    resize(1024, 720);
    if (!m_bus)
        m_bus = new TInstanceBus(this);
    installDefaultHooks();

    // Everything the window shows exists before any state is applied to it.
    CentralStack = new QStackedWidget(this);
    PanelWelcome = new TWelcomePage(CentralStack);
    CentralStack->addWidget(PanelWelcome);
    createPages();
    setCentralWidget(CentralStack);
    createActions();
    createMenus();
    createToolbar();
    createStatusBar();
    createDocks();
    createTestPages();
    createDataPages();
    createAnalysisPage();
    createLugeonPage();
    createReportPage();
    createSiteMapPage();
    createCorrectionCommands();
    createStatusCommands();
    createTemplateCommands();
    createAnalysisCommands();
    createWellAnalysisCommands();
    createOptionsCommands();
    createHelpCommands();
    createLanguageCommands();
    TranslateUI();

    OptControl = std::make_unique<TOptControl>();
    OptControl->Cancel = false;

    // The entries of the previous version come first; the current ones are
    // loaded on top of them and are the only ones written.
    HistoryList1 = new THistoryList(this);
    HistoryList1->SetRegPath(QStringLiteral("Castemir\\Brivanto\\5.7"));
    HistoryList1->SetRegKey(QStringLiteral("MRUList"));
    HistoryList1->SetBaseMenu(File1);
    HistoryList1->SetMaxItems(6);
    HistoryList1->SetRegPath(SettingsKey.mid(QStringLiteral("Software\\").size()));
    connect(HistoryList1, &THistoryList::OnClick, this,
            [this](QObject *, const QString &fileName) { HistoryList1Click(fileName); });

    fTimerDelay = 0;
    fZoomRatio = 0.2;
    PagesCount = 1;
    CurrentPage = 1;

    connect(m_bus, &TInstanceBus::SettingsChanged, this, &TFormMain::OnSettingsChanged);
    connect(m_bus, &TInstanceBus::FilesChanged, this, &TFormMain::OnFilesChanged);

    LoadPreferences();
    const int scaling = Preferences().Scaling;
    if (scaling != 100 && scaling >= 50 && scaling <= 400) {
        QFont scaled = font();
        scaled.setPointSizeF(scaled.pointSizeF() * scaling / 100.0);
        setFont(scaled);
        resize(size() * (scaling / 100.0));
    }
    placeOnScreen();
    setWindowState(Preferences().FullScreen ? Qt::WindowMaximized : Qt::WindowNoState);

    AutoSaveTimer = new QTimer(this);
    AutoSaveTimer->setInterval(60000);
    connect(AutoSaveTimer, &QTimer::timeout, this, &TFormMain::AutoSaveTimerTimer);

    RestoreToolbarLayout();
    ApplyPreferences();

    FExampleFileList.MaxFilesInList = 20;
    FExampleFileList.RegPath = SettingsKey + QStringLiteral("\\Examples");
    FillExampleProjectsList();
    FFileInfolist.MaxFilesInList = 20;
    FFileInfolist.RegPath = SettingsKey + QStringLiteral("\\MRU");
    FillRecentProjectsList();
    PanelWelcome->ArrangeWelcomePanel(Preferences().ShowExamples);
    connect(PanelWelcome, &TWelcomePage::FileItemDblClick, this, &TFormMain::FileItemDblClick);
    connect(PanelWelcome, &TWelcomePage::ExamplesToggleClicked, this, &TFormMain::LblExampleslistClick);
    connect(PanelWelcome->BtnCreateNewProject, &QAbstractButton::clicked, this, &TFormMain::FileNewExecute);
    connect(PanelWelcome->BtnOpenOtherProject, &QAbstractButton::clicked, this, &TFormMain::FileOpenExecute);
    connect(PanelWelcome->BtnVisitWebsite, &QAbstractButton::clicked, this, &TFormMain::BtnVisitWebsiteClick);

    // "V. major.minor.release.build" from the version record.
    PanelWelcome->LblVersion->setText(VersionInfo().WelcomeVersionText());

    // Start in the welcome state.
    FileCloseExecute();
}

TFormMain::~TFormMain()
{
    if (StatusList() == m_statusList.get())
        SetStatusList(nullptr);
    if (FormScatterPlot) {
        Preferences().ScatterFormWidth = FormScatterPlot->width();
        Preferences().ScatterFormHeight = FormScatterPlot->height();
        try {
            SaveScatterFormSize();
        } catch (const std::exception &) {
            // The size is only a convenience; the next run uses the old one.
        }
    }
    freeProject();
    // Hidden while it is still whole: hiding takes the focus out of the
    // pages' edit fields, whose handlers then ask this window (their host)
    // for the project, which they could not once the widget base tears the
    // window down. The panel hides then too; its handler must not reach
    // this window after this point.
    hide();
    if (IBarAnalysis)
        IBarAnalysis->disconnect(this);
}

void TFormMain::createPages()
{
    PageControlMain = new QTabWidget(CentralStack);
    PageControlMain->setObjectName(QStringLiteral("PageControlMain"));
    // Each page's contents are built by the page itself; the frame only
    // provides the named sheets.
    auto page = [this](const char *name, const QString &caption) {
        auto *sheet = new QWidget(PageControlMain);
        sheet->setObjectName(QString::fromLatin1(name));
        new QVBoxLayout(sheet);
        PageControlMain->addTab(sheet, caption);
        return sheet;
    };
    TabSheetPT = page("TabSheetPT", tr("Pumping Test"));
    TabSheetWDTest = page("TabSheetWDTest", tr("Lugeon Test"));
    TabSheetDischarge = page("TabSheetDischarge", tr("Discharge"));
    TabSheetWL = page("TabSheetWL", tr("Water levels"));
    TabSheetAna = page("TabSheetAna", tr("Analysis"));
    TabSheetSiteplan = page("TabSheetSiteplan", tr("Site Map"));
    TabSheetReport = page("TabSheetReport", tr("Report"));
    CentralStack->addWidget(PageControlMain);
    // The pages area needs only the room of the page shown: a page left
    // behind (the discharge page is the widest) must not squeeze the
    // navigation and analysis panels beside another one.
    auto shownPageSetsMinimum = [this] {
        for (int i = 0; i < PageControlMain->count(); ++i) {
            QWidget *sheet = PageControlMain->widget(i);
            const auto policy =
                sheet == PageControlMain->currentWidget() ? QSizePolicy::Preferred : QSizePolicy::Ignored;
            sheet->setSizePolicy(policy, policy);
        }
        // The layouts between the pages and the window keep the minimum of
        // the page left behind until their next pass, which comes after the
        // analysis panel of the page just shown has taken its room: against
        // that old minimum the navigation panel would be squeezed, and it
        // does not grow again by itself.
        for (QWidget *w = PageControlMain; w && w != this; w = w->parentWidget())
            w->updateGeometry();
    };
    shownPageSetsMinimum();
    connect(PageControlMain, &QTabWidget::currentChanged, this, shownPageSetsMinimum);
    connect(PageControlMain, &QTabWidget::currentChanged, this, [this] { PageControlMainChange(); });
}

void TFormMain::createDocks()
{
    PanelNav = new QDockWidget(tr("Navigation Panel"), this);
    PanelNav->setObjectName(QStringLiteral("PanelNav"));
    PanelNav->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    PanelDockNav = new QWidget(PanelNav);
    PanelDockNav->setObjectName(QStringLiteral("PanelDockNav"));
    auto *navLayout = new QVBoxLayout(PanelDockNav);
    navLayout->setContentsMargins(2, 2, 2, 2);
    ListViewTests = new QTreeWidget(PanelDockNav);
    ListViewTests->setObjectName(QStringLiteral("ListViewTests"));
    ListViewTests->setHeaderHidden(true);
    InspectorBarPumptest = new QWidget(PanelDockNav);
    InspectorBarPumptest->setObjectName(QStringLiteral("InspectorBarPumptest"));
    new QVBoxLayout(InspectorBarPumptest);
    navLayout->addWidget(ListViewTests, 2);
    navLayout->addWidget(InspectorBarPumptest, 1);
    PanelNav->setWidget(PanelDockNav);
    addDockWidget(Qt::LeftDockWidgetArea, PanelNav);
    resizeDocks({PanelNav}, {170}, Qt::Horizontal);
    connect(PanelNav, &QDockWidget::topLevelChanged, this, &TFormMain::navDockChanged);

    IBarAnalysis = new QDockWidget(tr("Analysis Panel"), this);
    IBarAnalysis->setObjectName(QStringLiteral("IBarAnalysis"));
    IBarAnalysis->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    auto *analysisPanel = new QWidget(IBarAnalysis);
    analysisPanel->setObjectName(QStringLiteral("IBarAnalysisPanels"));
    new QVBoxLayout(analysisPanel);
    IBarAnalysis->setWidget(analysisPanel);
    addDockWidget(Qt::RightDockWidgetArea, IBarAnalysis);
    IBarAnalysis->hide();
    // Docked, the analysis panel has its standard width; floating, the dock
    // area gives its room back to the pages (the dock layout does that).
    connect(IBarAnalysis, &QDockWidget::topLevelChanged, this, [this](bool floating) {
        if (!floating)
            SizePanelAnalysisDockDrop();
    });
    // The analysis panel shares its place with no other panel: one dropped
    // onto it as a tab is put beside it instead.
    for (QDockWidget *dock : {PanelNav, IBarAnalysis})
        connect(dock, &QDockWidget::dockLocationChanged, this, [this] {
            for (QDockWidget *other : tabifiedDockWidgets(IBarAnalysis))
                if (!SizePanelAnalysisDockOver(other))
                    addDockWidget(dockWidgetArea(other), other, Qt::Vertical);
        });
    // Closing the panel with its own button is the same as unticking it.
    // The first time it shows docked, the panel takes its standard width.
    // The navigation panel may give way to the analysis panel in a small
    // window; it gets its width back when the analysis panel goes.
    connect(IBarAnalysis, &QDockWidget::visibilityChanged, this,
            [this, sized = false, navWidth = 0](bool visible) mutable {
                const bool navDocked = PanelNav->isVisibleTo(this) && !PanelNav->isFloating();
                if (visible && navDocked)
                    navWidth = PanelNav->width();
                if (visible && !sized && !IBarAnalysis->isFloating()) {
                    sized = true;
                    SizePanelAnalysisDockDrop();
                }
                if (!visible && navDocked && PanelNav->width() < navWidth)
                    resizeDocks({PanelNav}, {navWidth}, Qt::Horizontal);
                if (!visible && PageControlMain->isVisibleTo(this) && PageControlMain->currentWidget() == TabSheetAna &&
                    !IBarAnalysis->isVisibleTo(this))
                    m_analysisPanelWanted = false;
            });
}

QString TFormMain::WelcomeCaption() { return QStringLiteral("Brivanto 6.2"); }

QString TFormMain::ProjectCaption(const QString &name)
{
    return QStringLiteral("%1 - %2").arg(name, QStringLiteral("Brivanto"));
}

QString TFormMain::NoNameText() { return tr("NoName"); }

void TFormMain::setProjectCaption(const QString &fileName)
{
    setWindowTitle(ProjectCaption(fileName.isEmpty() ? NoNameText() : QFileInfo(fileName).completeBaseName()));
}

TAnalysis *TFormMain::ActiveAnalysis() const
{
    TTest *test = ActiveTest();
    return test ? test->ActivAnalysis() : nullptr;
}

void TFormMain::HandleCommandLine(const QStringList &arguments)
{
    if (arguments.isEmpty())
        return;
    // Only the first argument counts, compared exactly.
    const QString &first = arguments.first();
    if (first == QLatin1String("-Embedding") || first == QLatin1String("-Automation")
        || first == QLatin1String("-Splash"))
        return;
    if (first == QLatin1String("-New"))
        ResetToNewProject();
    else
        Open(first);
}

void TFormMain::WMLeaveWelcomePage()
{
    if (!Project)
        return;
    CentralStack->setCurrentWidget(PageControlMain);
    menuBar()->show();
    MainToolbar->show();
}

void TFormMain::OnSettingsChanged()
{
    LoadPreferences();
    ApplyPreferences();
    if (ReportPage)
        ReportPage->ApplySettings();
}

void TFormMain::OnFilesChanged() { FillRecentProjectsList(); }

void TFormMain::closeEvent(QCloseEvent *event)
{
    if (QuerySaveChanges())
        event->accept();
    else
        event->ignore();
}

bool TFormMain::event(QEvent *event)
{
    if (event->type() == QEvent::StatusTip) {
        ApplicationHint(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

} // namespace brv
