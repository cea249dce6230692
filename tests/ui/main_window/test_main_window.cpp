/*
 * Runs the main window against temporary settings, with scripted answers in place of message boxes
 * and file dialogs. make() stands for a program start: it replaces the window, gives it a message
 * bus in the test's folder and redirects the starting of further copies and the notice on older
 * files into the fixture. A test queues its answers first, then calls the window's commands, and
 * compares title, widgets, files, stored settings and recorded questions. State that a command
 * leaves to the event loop needs processEvents() or a wait before it is checked.
 */
#include "ui/main_window/main_window.h"

#include "charts/gui/scatter_plot_window.h"
#include "model/gui/model_dialogs_qt.h"
#include "model/lugeon_test.h"
#include "model/model_dialogs.h"
#include "model/project.h"
#include "platform/settings_store.h"
#include "platform/ui_service.h"
#include "model/gui/form_analysis_params.h"
#include "support/scripted_ui_service.h"
#include "ui/services/history_list.h"
#include "ui/services/instance_bus.h"
#include "ui/app/program.h"
#include "ui/app/startup.h"
#include "ui/app/startup_fixture.h"
#include "ui/pages/welcome_page.h"
#include "ui/pages/wells_grid.h"

#include <QAction>
#include <QApplication>
#include <QCommandLinkButton>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

using namespace brv;

namespace {

class MainWindowTest : public StartedModulesTest {
protected:
    void SetUp() override
    {
        TempSettingsTest::SetUp();
        runDir = dir.filePath(QStringLiteral("run"));
        QDir().mkpath(runDir);
    }
    void TearDown() override
    {
        // The window goes before the temporary settings do, because its end still writes settings,
        // such as the size of the scatter window.
        window.reset();
        TempSettingsTest::TearDown();
    }

    TFormMain &make()
    {
        // The old window and its bus go before a new bus takes the same name in the same folder.
        // References and action pointers from an earlier make() are dead after this.
        window.reset();
        auto *bus = new TInstanceBus(nullptr, runDir, QStringLiteral("main"));
        window = std::make_unique<TFormMain>(nullptr, bus);
        // The window needs the bus at construction, so the bus starts without a parent; from here
        // on the window owns and deletes it.
        bus->setParent(window.get());
        window->StartNewInstance = [this](const QString &argument) { started << argument; };
        window->RunFileConvertDlg = [this](bool &dontShowAgain) {
            ++convertNotices;
            dontShowAgain = convertDontShow;
            return convertOk;
        };
        return *window;
    }
    // A project file on disk with the given name inside.
    QString projectFile(const QString &fileName, const QString &projectName = QString())
    {
        TProject project;
        project.SetName(projectName);
        const QString path = dir.filePath(fileName);
        project.SaveToFile(path);
        return path;
    }
    // A project file of version 6.1 (without wells, whose last field came
    // with 6.2, so that the rest reads the same).
    QString olderFile(const QString &fileName)
    {
        TProject project;
        while (project.Wells->Count() > 0)
            project.DeleteWell(project.Wells->Items(0));
        const QString path = dir.filePath(fileName);
        project.SaveToFile(path);
        QFile f(path);
        // ReadWrite keeps the file's contents, where WriteOnly would empty it. EXPECT is used
        // because ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(f.open(QIODevice::ReadWrite));
        // Signature: a length byte and "Fontavel"; then major and minor.
        f.seek(1 + 8 + 4);
        // Offset 13 skips the length byte, the eight letters and the four bytes of the major
        // number. The minor number 1 is written low byte first, which turns 6.2 into 6.1.
        const char minor[4] = {1, 0, 0, 0};
        f.write(minor, 4);
        return path;
    }
    // A file that cannot be read gives an empty array, the same as an empty file, so a comparison
    // of two missing files would succeed.
    QByteArray contents(const QString &path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // isHidden() reports a widget's own state and so works while the window itself has not been
    // shown, where isVisible() would be false for every child.
    bool inWelcomeState() const
    {
        return !window->Project && window->CentralStack->currentWidget() == window->PanelWelcome
               && window->windowTitle() == QStringLiteral("Brivanto 6.2") && window->menuBar()->isHidden()
               && window->MainToolbar->isHidden() && window->PanelNav->isHidden();
    }
    QStringList messages() const
    {
        // Message boxes and file dialogs share one list of requests; only the texts of the message
        // boxes are taken, in the order asked.
        QStringList texts;
        for (const auto &r : ui.requests())
            if (r.kind == ScriptedUiService::Kind::Message)
                texts << r.text;
        return texts;
    }
    int fileDialogs(ScriptedUiService::Kind kind) const
    {
        // The comparison adds 1 or 0. The count runs over the whole test until ui.clear(), so a
        // test compares it before and after a command.
        int count = 0;
        for (const auto &r : ui.requests())
            count += r.kind == kind;
        return count;
    }

    QString runDir;
    ScriptedUiService ui;
    // Members are destroyed in reverse order, so the window goes before the guard and the guard
    // before the service it refers to.
    ScopedUiService guard{ui};
    std::unique_ptr<TFormMain> window;
    QStringList started;
    // How often the notice on older files was shown; the two fields below are the answer it gives.
    int convertNotices = 0;
    bool convertOk = true;
    bool convertDontShow = false;
};

} // namespace

TEST_F(MainWindowTest, StartsInTheWelcomeStateWithOnlyNewAndOpenEnabled)
{
    TFormMain &w = make();
    EXPECT_TRUE(inWelcomeState());
    for (QAction *a : {w.FileNew, w.FileOpen})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    // The Import, Edit, Test and Analysis menus are checked through the action that stands for
    // each in the menu bar.
    for (QAction *a : {w.FileSave, w.FileSaveAs, w.FileClose, w.EditCopy, w.EditPaste, w.CreatePumptest,
                       w.Import1->menuAction(), w.Edit1->menuAction(), w.Test1->menuAction(),
                       w.Analysis1->menuAction()})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    // The pages exist with their names, in their order.
    ASSERT_EQ(w.PageControlMain->count(), 7);
    EXPECT_EQ(w.PageControlMain->tabText(0), QStringLiteral("Pumping Test"));
    EXPECT_EQ(w.PageControlMain->tabText(6), QStringLiteral("Report"));
    EXPECT_EQ(TWellsGrid::WellKindTexts(true), (QStringList{"Pumping Well", "Observation Well", "Piezometer", "Not Used"}));
}

// The starting window is as large as the screen's available area allows
// (with room for the frame), at a larger scaling too, and every window of
// the program opens on the screen, the second one as well.
TEST_F(MainWindowTest, EveryWindowFitsTheScreenAndOpensOnIt)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The copy started below sees a height of at most 700, which is under 720, so it takes the
    // part after this block and starts no further copy.
    if (area.height() >= 720) {
        // The screen is larger than the window asks for: the test runs again
        // in a copy of this program on a screen of 1024 x 700, with frames.
        QFile config(dir.filePath(QStringLiteral("screen.json")));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write(R"({"windowFrameMargins": true, "screens": [{"name": "small", "x": 0, "y": 0,
            "width": 1024, "height": 700, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        config.close();
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The offscreen platform reads the screen from the file, and with windowFrameMargins the
        // windows get a frame that counts in frameGeometry().
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config.fileName());
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=MainWindowTest.EveryWindowFitsTheScreenAndOpensOnIt")});
        ASSERT_TRUE(child.waitForFinished(120000));
        const QByteArray output = child.readAll();
        EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
        // A filter that matches no test can also end with code 0, so the line that one test passed
        // is looked for as well.
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
        return;
    }
    for (int scaling : {100, 125}) {
        SCOPED_TRACE(scaling);
        Preferences().Scaling = scaling;
        SavePreferences(); // the window reads its preferences when it is made
        TFormMain &first = make();
        first.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&first));
        auto *bus = new TInstanceBus(nullptr, runDir, QStringLiteral("second"));
        TFormMain second(nullptr, bus);
        bus->setParent(&second);
        second.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
        for (const TFormMain *w : {static_cast<const TFormMain *>(&first), static_cast<const TFormMain *>(&second)}) {
            EXPECT_TRUE(area.contains(w->frameGeometry()))
                << w->frameGeometry().x() << "," << w->frameGeometry().y() << " " << w->frameGeometry().width() << "x"
                << w->frameGeometry().height();
            // On the small screen three quarters of 1024 is 768; a window that fitted by shrinking
            // too far would fail here.
            EXPECT_GE(w->width(), area.width() * 3 / 4);
        }
        if (scaling == 100)
            first.grab().save(QStringLiteral("/tmp/main_window_on_1024x700.png"));
    }
}

TEST_F(MainWindowTest, OnlyTheFirstArgumentCountsComparedExactly)
{
    const QString file = projectFile(QStringLiteral("Site A.brv"));
    // A file after -Splash or -New is ignored: the first stays in the welcome state, the second
    // opens a new project titled NoName. Alone, the file is opened.
    struct Case {
        QStringList arguments;
        QString caption;
    } cases[] = {
        {{}, "Brivanto 6.2"},
        {{"-Embedding"}, "Brivanto 6.2"},
        {{"-Splash", file}, "Brivanto 6.2"},
        {{"-New", file}, "NoName - Brivanto"},
        {{file}, "Site A - Brivanto"},
    };
    for (const Case &c : cases) {
        TFormMain &w = make();
        w.HandleCommandLine(c.arguments);
        EXPECT_EQ(w.windowTitle(), c.caption) << c.arguments.join(' ').toStdString();
    }
    // "-new" is a file name; one that cannot be read leaves the welcome state.
    ui.clear();
    // The switch differs from -New in case alone, so it is taken as a file to open; the read fails
    // with one error message.
    make().HandleCommandLine({QStringLiteral("-new")});
    EXPECT_TRUE(inWelcomeState());
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(ui.requests().front().type, mtError);
}

TEST_F(MainWindowTest, OpeningAFileShowsItsNameThePumpingTestPageAndTheProjectCommands)
{
    const QString file = projectFile(QStringLiteral("pumping.brv"));
    TFormMain &w = make();
    w.HandleCommandLine({file});
    EXPECT_EQ(w.windowTitle(), QStringLiteral("pumping - Brivanto"));
    EXPECT_EQ(w.Filename, QFileInfo(file).absoluteFilePath());
    EXPECT_FALSE(w.IsChanged);
    EXPECT_EQ(w.CentralStack->currentWidget(), w.PageControlMain);
    EXPECT_EQ(w.PageControlMain->currentWidget(), w.TabSheetPT);
    // The menu and tool bar come with the window's next turn.
    EXPECT_TRUE(w.menuBar()->isHidden());
    // The project is open at once, but the menu bar and tool bar appear through the event loop, so
    // the menu bar is checked before and after this call.
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.menuBar()->isHidden());
    EXPECT_FALSE(w.MainToolbar->isHidden());
    for (QAction *a : {w.FileSave, w.FileSaveAs, w.FileClose, w.EditCopy, w.EditPaste, w.Import1->menuAction()})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    // Data import is off on the pumping test page; the action comes on further down, on the
    // water-level and discharge pages.
    EXPECT_FALSE(w.FileDataImport->isEnabled());

    // Copy is off on the report page, Paste stays; data import only on the data pages.
    w.PageControlMain->setCurrentWidget(w.TabSheetReport);
    EXPECT_FALSE(w.EditCopy->isEnabled());
    EXPECT_TRUE(w.EditPaste->isEnabled());
    w.PageControlMain->setCurrentWidget(w.TabSheetWL);
    EXPECT_TRUE(w.FileDataImport->isEnabled());
    // The logger import only on the water-level page.
    EXPECT_TRUE(w.FileDataLoggerImport->isEnabled());
    w.PageControlMain->setCurrentWidget(w.TabSheetDischarge);
    EXPECT_TRUE(w.FileDataImport->isEnabled());
    EXPECT_FALSE(w.FileDataLoggerImport->isEnabled());

    // Opened from the command line: in the recent projects, not in the history.
    EXPECT_EQ(w.FileInfolist().Count(), 1);
    EXPECT_EQ(w.HistoryList1->Count(), 0);
}

TEST_F(MainWindowTest, NewAndOpenWhileAProjectIsOpenStartAnotherCopy)
{
    const QString file = projectFile(QStringLiteral("other.brv"));
    TFormMain &w = make();
    // With no project open, New works in this window and starts nothing.
    w.FileNewExecute();
    TProject *first = w.Project.get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(started.isEmpty());

    w.FileNewExecute();
    // The scripted answer must be queued before the command, since the Open dialog asks for it
    // inside the call.
    ui.answerFile(FileChoice{file, 1});
    w.FileOpenExecute();
    w.HistoryList1Click(file);
    // With a project open, New passes -New, the Open dialog passes the chosen file and the history
    // click passes the same file; the open project stays untouched.
    EXPECT_EQ(started, (QStringList{"-New", file, file}));
    EXPECT_EQ(w.Project.get(), first);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("NoName - Brivanto"));
    // The Open dialog's file enters the history all the same.
    ASSERT_EQ(w.HistoryList1->Count(), 1);
    EXPECT_EQ(TDynamicMenuBase::EntryPath(w.HistoryList1->GetMenuItem(0)), file);
    const auto &dialog = ui.requests().back().file;
    EXPECT_EQ(dialog.filter, QStringLiteral("Brivanto File|*.BRV"));
    EXPECT_EQ(dialog.defaultExt, QStringLiteral("BRV"));
}

TEST_F(MainWindowTest, TheFirstSaveAsksForANameAndEntersHistoryAndRecentProjects)
{
    TFormMain &w = make();
    w.ResetToNewProject();
    w.IsChanged = true;
    const QString target = dir.filePath(QStringLiteral("saved.brv"));
    // The project has no file name yet, so Save turns into Save as and takes this answer.
    ui.answerFile(FileChoice{target, 1});
    w.FileSaveExecute();
    EXPECT_EQ(fileDialogs(ScriptedUiService::Kind::SaveFile), 1);
    EXPECT_TRUE(QFile::exists(target));
    EXPECT_FALSE(w.IsChanged);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("saved - Brivanto"));
    ASSERT_EQ(w.HistoryList1->Count(), 1);
    EXPECT_EQ(TDynamicMenuBase::EntryPath(w.HistoryList1->GetMenuItem(0)), target);
    ASSERT_EQ(w.FileInfolist().Count(), 1);
    EXPECT_EQ(w.FileInfolist().Items(0)->Filename, target);
    EXPECT_EQ(w.PanelWelcome->FilesPolyList->count(), 2); // header and the file

    // The next save writes under the name without asking.
    w.FileSaveExecute();
    EXPECT_EQ(fileDialogs(ScriptedUiService::Kind::SaveFile), 1);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(MainWindowTest, UnsavedChangesAreAskedForBeforeTheProjectCloses)
{
    const QString target = dir.filePath(QStringLiteral("asked.brv"));
    // Each Yes leads to a save dialog, chosen or cancelled by saveAsChosen. {mrYes, mrNo} with a
    // cancelled dialog runs as Yes, no file, the question again, No: closed, nothing written, two
    // questions.
    struct Case {
        const char *name;
        std::vector<TModalResult> answers;
        bool saveAsChosen;
        bool closed;
        int questions;
    } cases[] = {
        {"no discards", {mrNo}, false, true, 1},
        {"cancel keeps", {mrCancel}, false, false, 1},
        {"yes saves", {mrYes}, true, true, 1},
        {"cancelled save as asks again", {mrYes, mrNo}, false, true, 2},
        {"cancelled save as, then cancel", {mrYes, mrCancel}, false, false, 2},
    };
    for (const Case &c : cases) {
        ui.clear();
        // The file of an earlier case must go, or the existence check below would see it.
        QFile::remove(target);
        TFormMain &w = make();
        w.ResetToNewProject();
        w.IsChanged = true;
        for (TModalResult answer : c.answers) {
            ui.answerMessage(answer);
            if (answer == mrYes)
                ui.answerFile(c.saveAsChosen ? std::optional<FileChoice>(FileChoice{target, 1}) : std::nullopt);
        }
        w.FileCloseExecute();
        EXPECT_EQ(w.Project == nullptr, c.closed) << c.name;
        EXPECT_EQ(QFile::exists(target), c.saveAsChosen) << c.name;
        const QStringList asked = messages();
        ASSERT_EQ(asked.size(), c.questions) << c.name;
        EXPECT_EQ(asked.first(), QStringLiteral("The file <NoName> has been modified. Save changes?"));
        // An answer left over would mean that a question or dialog expected by the case was not
        // asked.
        EXPECT_EQ(ui.pendingAnswers(), 0u) << c.name;
    }

    // Closing the window asks the same.
    ui.clear();
    TFormMain &w = make();
    w.show();
    w.ResetToNewProject();
    w.IsChanged = true;
    ui.answerMessage(mrCancel);
    EXPECT_FALSE(w.close());
    EXPECT_NE(w.Project, nullptr);
    // After the cancelled close the window and its project live on, so the same window can be
    // asked again.
    ui.answerMessage(mrNo);
    EXPECT_TRUE(w.close());
}

TEST_F(MainWindowTest, AnOlderFileIsOnlyOverwrittenAfterTheNotice)
{
    const QString file = olderFile(QStringLiteral("old.brv"));
    TFormMain &w = make();
    w.Open(file);
    ASSERT_TRUE(w.Project->WasOldFileFormat());

    // OK saves in the current format; the second save shows no notice.
    w.FileSaveExecute();
    EXPECT_EQ(convertNotices, 1);
    EXPECT_FALSE(w.Project->WasOldFileFormat());
    w.FileSaveExecute();
    EXPECT_EQ(convertNotices, 1);
    EXPECT_EQ(fileDialogs(ScriptedUiService::Kind::SaveFile), 0);

    // Cancel asks for another name instead; "Do not show again" holds even then.
    w.Open(olderFile(QStringLiteral("old.brv")));
    ASSERT_NE(w.Project, nullptr) << messages().join('\n').toStdString();
    // olderFile() wrote the same name again in the old format, over the copy converted above.
    ASSERT_TRUE(w.Project->WasOldFileFormat());
    convertOk = false;
    convertDontShow = true;
    // The notice answers Cancel, so Save goes on to the Save as dialog. No file answer is queued,
    // which counts as cancelled: the project keeps its old format.
    w.FileSaveExecute();
    EXPECT_EQ(convertNotices, 2);
    EXPECT_EQ(fileDialogs(ScriptedUiService::Kind::SaveFile), 1);
    EXPECT_FALSE(Preferences().MsgOnOldFiles);
    // The default is 1, so reading 0 shows that the choice was stored and not merely kept in
    // memory.
    EXPECT_EQ(SettingsIni(SettingsKey).ReadInteger(QStringLiteral("Environment"), QStringLiteral("MsgOnOldFiles"), 1), 0);
    ASSERT_TRUE(w.Project->WasOldFileFormat());
    w.FileSaveExecute(); // an older file still, but the notice is off now
    EXPECT_EQ(convertNotices, 2);
    EXPECT_FALSE(w.Project->WasOldFileFormat());
}

TEST_F(MainWindowTest, WithBackupsTwoSavesLeaveOneBackupWithThePreviousVersion)
{
    Preferences().CreateBackup = true;
    const QString file = projectFile(QStringLiteral("backup.brv"));
    const QByteArray original = contents(file);
    TFormMain &w = make();
    w.Open(file);
    w.Project->SetName(QStringLiteral("first save"));
    w.FileSaveExecute();
    const QString backup = dir.filePath(QStringLiteral("backup.BAK"));
    EXPECT_EQ(TProject::BackupFileName(file), backup);
    EXPECT_EQ(contents(backup), original);
    // The first save left the original in the backup; this is what the first save wrote, which the
    // second save must leave there in turn.
    const QByteArray previous = contents(file);
    w.Project->SetName(QStringLiteral("second save"));
    w.FileSaveExecute();
    EXPECT_EQ(contents(backup), previous);
    EXPECT_NE(contents(file), previous);
    EXPECT_EQ(QDir(dir.path()).entryList({"*.BAK", "*.bak"}, QDir::Files).size(), 1);
    EXPECT_TRUE(QFile::exists(file));
}

TEST_F(MainWindowTest, AutomaticSavingCountsMinutesAndWaitsForTheFitAndModalDialogs)
{
    Preferences().AutoSave = true;
    Preferences().AutoSaveTimer = 2;
    const QString file = projectFile(QStringLiteral("auto.brv"));
    TFormMain &w = make();
    EXPECT_TRUE(w.AutoSaveTimer->isActive());
    // The timer ticks once a minute, and AutoSaveTimer = 2 asks for a save at the second tick. The
    // test calls the tick itself and so does not wait.
    EXPECT_EQ(w.AutoSaveTimer->interval(), 60000);
    w.Open(file);
    auto saved = [&] { return QFileInfo(file).lastModified(); };
    QFile::remove(file); // every save writes it anew

    // A project nobody has changed is left as it is on disk.
    w.AutoSaveTimerTimer();
    w.AutoSaveTimerTimer();
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(w.fTimerDelay, 0);

    w.IsChanged = true;
    w.AutoSaveTimerTimer();
    EXPECT_FALSE(QFile::exists(file));
    // The second tick after the change reaches the interval: the file is written, the counter
    // starts over and the change mark goes.
    w.AutoSaveTimerTimer();
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(w.fTimerDelay, 0);
    EXPECT_FALSE(w.IsChanged);
    (void)saved;

    // During the fit the count runs on but nothing is written ...
    QFile::remove(file);
    w.IsChanged = true;
    w.FitRunning = true;
    // The counter climbs past the interval to 3, so after the fit it has to be compared as at
    // least 2, not as equal to 2, for the next tick to save.
    for (int i = 0; i < 3; ++i)
        w.AutoSaveTimerTimer();
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(w.fTimerDelay, 3);
    // ... and the first tick after it saves.
    w.FitRunning = false;
    w.AutoSaveTimerTimer();
    EXPECT_TRUE(QFile::exists(file));

    // The same while a modal dialog is open.
    QFile::remove(file);
    w.IsChanged = true;
    // Set past the interval of 2, so that the next tick is due and only the open dialog can hold
    // the save back.
    w.fTimerDelay = 5;
    QDialog dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    // The dialog becomes the active modal widget through the event loop, so the tick waits for it.
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 2000));
    w.AutoSaveTimerTimer();
    EXPECT_FALSE(QFile::exists(file));
    dialog.hide();
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 2000));
    w.AutoSaveTimerTimer();
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(MainWindowTest, AutomaticSavingAsksForANameForAnUnnamedProject)
{
    Preferences().AutoSave = true;
    Preferences().AutoSaveTimer = 1;
    TFormMain &w = make();
    w.AutoSaveTimerTimer(); // no project: nothing counts
    EXPECT_EQ(w.fTimerDelay, 0);
    w.ResetToNewProject();
    ui.answerMessage(mrNo);
    // With an interval of 1 each tick is due. No leaves the project unnamed and unsaved, so the
    // next tick asks again.
    w.AutoSaveTimerTimer();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages().first(), QStringLiteral("It is time to save your work to a file. Do you want to do this now?"));
    EXPECT_EQ(ui.requests().front().buttons, mbYesNo);
    const QString target = dir.filePath(QStringLiteral("named.brv"));
    ui.answerMessage(mrYes);
    ui.answerFile(FileChoice{target, 1});
    w.AutoSaveTimerTimer();
    EXPECT_TRUE(QFile::exists(target));
    EXPECT_EQ(w.Filename, target);

    // Off: no counting at all.
    Preferences().AutoSave = false;
    w.AutoSaveTimerTimer();
    EXPECT_EQ(w.fTimerDelay, 0);
}

TEST_F(MainWindowTest, AMessageFromAnotherCopyRefreshesTheRecentProjects)
{
    TFormMain &w = make();
    // The one row is the header; a file listed later makes two.
    ASSERT_EQ(w.PanelWelcome->FilesPolyList->count(), 1);
    // The other copy saves a project and announces its recent list.
    TInstanceBus other(nullptr, runDir, QStringLiteral("other"));
    const QString file = projectFile(QStringLiteral("elsewhere.brv"));
    TFileInfolist list;
    list.RegPath = SettingsKey + QStringLiteral("\\MRU");
    list.AddFile(file, QStringLiteral("Elsewhere"));
    // The list must be stored before the message goes out, because the message carries no list and
    // the window reads the stored one.
    list.WriteToRegistry();
    other.Broadcast(TInstanceBus::Message::FilesChanged);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.PanelWelcome->FilesPolyList->count() == 2; }, 5000));
    EXPECT_TRUE(w.PanelWelcome->FilesPolyList->item(1)->text().startsWith(QStringLiteral("Elsewhere (modified ")));
    EXPECT_EQ(TWelcomePage::ItemFile(w.PanelWelcome->FilesPolyList->item(1)), file);

    // And this copy's own save is announced to the other.
    QSignalSpy heard(&other, &TInstanceBus::FilesChanged);
    w.ResetToNewProject();
    w.FileSaveAsAccept(dir.filePath(QStringLiteral("here.brv")));
    // The message crosses between two buses in the same folder, so it is waited for up to five
    // seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return heard.size() == 1; }, 5000));
}

TEST_F(MainWindowTest, WelcomeListsOpenTheirFilesAndReportOnesThatAreGone)
{
    const QString file = projectFile(QStringLiteral("listed.brv"));
    TFormMain &w = make();
    w.FileItemDblClick(dir.filePath(QStringLiteral("gone.brv")));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("The file %1 is not found").arg(dir.filePath("gone.brv"))});
    EXPECT_TRUE(inWelcomeState());
    w.FileItemDblClick(file);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("listed - Brivanto"));
    // Opened from a welcome list: not in the File-menu history.
    EXPECT_EQ(w.HistoryList1->Count(), 0);

    // The example list's visibility is a stored setting.
    EXPECT_FALSE(w.PanelWelcome->ExamplesPolyList->isHidden());
    w.LblExampleslistClick();
    EXPECT_TRUE(w.PanelWelcome->ExamplesPolyList->isHidden());
    EXPECT_TRUE(w.PanelWelcome->LblExampleslist->text().contains(QStringLiteral("Show example projects")));
    EXPECT_EQ(SettingsIni(SettingsKey).ReadInteger(QStringLiteral("Environment"), QStringLiteral("ShowExamples"), 1), 0);
    // The value in memory is set wrong on purpose: LoadPreferences() must bring back the stored
    // false.
    Preferences().ShowExamples = true;
    LoadPreferences();
    EXPECT_FALSE(Preferences().ShowExamples);
    EXPECT_TRUE(make().PanelWelcome->ExamplesPolyList->isHidden());
}

TEST_F(MainWindowTest, HintsToolbarLayoutAndTheNavigationPanel)
{
    TFormMain &w = make();
    QStatusTipEvent withLongPart(QStringLiteral("Save|Saves the project"));
    QApplication::sendEvent(&w, &withLongPart);
    // The text after the bar is the long hint, and it is the one shown; without a bar the whole
    // text is used.
    EXPECT_EQ(w.RzStatusPane1->text(), QStringLiteral("Saves the project"));
    QStatusTipEvent plain(QStringLiteral("Opens a project"));
    QApplication::sendEvent(&w, &plain);
    EXPECT_EQ(w.RzStatusPane1->text(), QStringLiteral("Opens a project"));

    // The tool bar starts in its default order and keeps a stored layout.
    EXPECT_EQ(w.ToolbarLayout(), w.DefaultToolbarLayout());
    // A null pointer in a layout is a spacer between buttons.
    const QList<QAction *> custom{w.FileSave, nullptr, w.FileNew};
    w.SetToolbarLayout(custom);
    w.StoreToolbarLayout();
    // This destroys the first window with its actions, so the restored layout is compared with the
    // new window's own ones.
    TFormMain &again = make();
    const QList<QAction *> restored = again.ToolbarLayout();
    ASSERT_EQ(restored.size(), 3);
    EXPECT_EQ(restored.at(0), again.FileSave);
    EXPECT_EQ(restored.at(1), nullptr);
    EXPECT_EQ(restored.at(2), again.FileNew);

    // The navigation panel toggles, and docked back it is 170 pixels wide.
    again.show();
    again.ResetToNewProject();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
    EXPECT_TRUE(again.PanelNav->isVisible());
    again.Navigator1Click();
    EXPECT_FALSE(again.PanelNav->isVisible());
    again.Navigator1Click();
    EXPECT_TRUE(again.PanelNav->isVisible());
    again.PanelNav->setFloating(true);
    // The size given while floating must not survive docking: 300 becomes 170 again.
    again.PanelNav->resize(300, 400);
    again.PanelNav->setFloating(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(again.PanelNav->width(), 170);
}

// At the program's 1024 x 700 pixels the Analysis page, opened from any
// other page and as often as the user likes, leaves the navigation panel the
// width it had: once the first visit from the discharge or report page
// squeezed it against the minimum width of the page left behind, and it
// never grew again. A width the user gives it by dragging stays as well.
TEST_F(MainWindowTest, TheNavigationPanelKeepsItsWidthWheneverTheAnalysisPageOpens)
{
    TFormMain &w = make();
    w.resize(1024, 700);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.Open(QStringLiteral(BRIVANTO_TEST_DATA_DIR "/../../examples/fetter-theis.brv"));
    QCoreApplication::processEvents();
    QDockWidget *nav = w.PanelNav;
    ASSERT_EQ(nav->width(), 170);
    QWidget *const from[] = {w.TabSheetPT, w.TabSheetDischarge, w.TabSheetWL, w.TabSheetSiteplan, w.TabSheetReport};
    // Three rounds over five pages make 15 visits to the Analysis page. The events are processed
    // after each switch, because the layout is brought up to date then and an earlier reading
    // could show the old width.
    auto visits = [&](int width) {
        for (int round = 0; round < 3; ++round)
            for (QWidget *page : from) {
                SCOPED_TRACE(page->objectName().toStdString() + " " + std::to_string(round));
                w.PageControlMain->setCurrentWidget(page);
                QCoreApplication::processEvents();
                w.PageControlMain->setCurrentWidget(w.TabSheetAna);
                QCoreApplication::processEvents();
                ASSERT_TRUE(w.IBarAnalysis->isVisible());
                EXPECT_EQ(nav->width(), width);
            }
    };
    visits(170);

    // The separator between the panel and the pages, dragged 30 pixels on.
    const QPoint grip(nav->geometry().right() + 3, nav->geometry().center().y());
    // The grip lies 3 pixels right of the panel, at half its height, on the separator. Moves are
    // measured from it, so the last one of 30 pixels makes 170 into 200.
    QTest::mousePress(&w, Qt::LeftButton, {}, grip);
    for (int dx : {15, 30}) {
        QTest::mouseMove(&w, grip + QPoint(dx, 0));
        QCoreApplication::processEvents();
    }
    QTest::mouseRelease(&w, Qt::LeftButton, {}, grip + QPoint(30, 0));
    QCoreApplication::processEvents();
    ASSERT_EQ(nav->width(), 200);
    visits(200);
    w.grab().save(QStringLiteral("/tmp/main_window_analysis_1024x700.png"));
}

TEST_F(MainWindowTest, TheSitePlanZoomIgnoresAPlanWithoutExtent)
{
    // The smaller of the two ratios wins so that the whole plan fits: 800 / 4000 = 0.2 against 600
    // / 2000 = 0.3, and in the second case 0.8 against 0.2. With a zero extent, or no client area,
    // the third argument, 0.5, comes back unchanged.
    struct Case {
        QSizeF client, map;
        double expected;
    } cases[] = {
        {{800, 600}, {4000, 2000}, 0.2},
        {{800, 600}, {1000, 3000}, 0.2},
        {{800, 600}, {0, 2000}, 0.5},
        {{800, 600}, {2000, 0}, 0.5},
        {{0, 0}, {2000, 1000}, 0.5},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(TFormMain::FitZoomRatio(c.client, c.map, 0.5), c.expected);
}

TEST_F(MainWindowTest, RefusedDamagedAndEmptyFiles)
{
    // A wrong signature: the reader's message, then a new project.
    const QString foreign = dir.filePath(QStringLiteral("foreign.brv"));
    {
        QFile f(foreign);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The bytes follow the layout of a project file: length 8, eight letters, then 6 and 2 as
        // four-byte numbers, so only the name is foreign. The length 17 (1 + 8 + 4 + 4) is given
        // because the text contains zero bytes.
        f.write("\x08OtherApp\x06\0\0\0\x02\0\0\0", 17);
        f.write(QByteArray(400, '\0'));
    }
    TFormMain &w = make();
    w.Open(foreign);
    ASSERT_NE(w.Project, nullptr);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("NoName - Brivanto"));
    EXPECT_EQ(w.Project->Count(), 1);
    EXPECT_EQ(messages().size(), 1);

    // A body cut short: the error, and back to the welcome state.
    ui.clear();
    const QString whole = projectFile(QStringLiteral("whole.brv"));
    QByteArray bytes = contents(whole);
    const QString cut = dir.filePath(QStringLiteral("cut.brv"));
    {
        QFile f(cut);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Half of the file keeps the signature and version at its start, so reading begins and
        // fails inside the body.
        f.write(bytes.left(bytes.size() / 2));
    }
    make().Open(cut);
    EXPECT_TRUE(inWelcomeState());
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(ui.requests().front().type, mtError);

    // No tests and a site plan without extent: no active test, the zoom stays.
    TProject empty;
    // The active test is cleared before the tests are freed, so the project does not keep pointing
    // at a freed one.
    empty.SetActiveTest(nullptr);
    empty.FreeAll();
    empty.SetName(QStringLiteral("Nothing yet"));
    empty.SetMapWidth(0);
    empty.SetMapHeight(0);
    const QString emptyFile = dir.filePath(QStringLiteral("empty.brv"));
    empty.SaveToFile(emptyFile);
    TFormMain &e = make();
    e.Open(emptyFile);
    ASSERT_NE(e.Project, nullptr);
    EXPECT_EQ(e.Project->Count(), 0);
    EXPECT_EQ(e.ActiveTest(), nullptr);
    EXPECT_FALSE(e.CreateAnalysis->isEnabled());
    // With zero extents there is no ratio to compute, so the window keeps the zoom it had.
    EXPECT_DOUBLE_EQ(e.fZoomRatio, 0.2);
    // The recent list shows the project's name.
    EXPECT_TRUE(e.PanelWelcome->FilesPolyList->item(1)->text().startsWith(QStringLiteral("Nothing yet (modified ")));
}

TEST_F(MainWindowTest, ParameterAndScatterWindowsFollowTheAnalysisPageAndTheTestKind)
{
    ScopedModelDialogs dialogs(QtModelDialogs());
    TFormMain &w = make();
    // The parameter and scatter windows are created by this call, apart from the main window, and
    // the lines below rely on them.
    CreateRunWindows(w);
    w.show();
    w.ResetToNewProject();
    w.ViewParameters->trigger(); // ticked
    w.ViewScatterPlot->setChecked(true);
    // Ticked is not enough: the window needs the Analysis page in front as well.
    EXPECT_FALSE(w.FormAnalysisParams->isVisible());
    // The analysis page makes the test's first analysis the active one.
    EXPECT_EQ(w.ActiveAnalysis(), nullptr);
    w.PageControlMain->setCurrentWidget(w.TabSheetAna);
    TAnalysis *analysis = w.ActiveAnalysis();
    ASSERT_NE(analysis, nullptr);
    EXPECT_TRUE(w.FormAnalysisParams->isVisible());
    EXPECT_EQ(w.FormAnalysisParams->Analysis(), analysis);
    // The scatter window follows its tick only while its action is enabled, so the two are
    // compared with each other instead of with a fixed value.
    EXPECT_EQ(w.FormScatterPlot->isVisible(), w.ViewScatterPlot->isEnabled());
    EXPECT_TRUE(w.IBarAnalysis->isVisible());
    EXPECT_TRUE(w.AnalysisDuplicate->isEnabled());
    // Leaving the page hides them; coming back shows them again.
    w.PageControlMain->setCurrentWidget(w.TabSheetPT);
    EXPECT_FALSE(w.FormAnalysisParams->isVisible());
    EXPECT_FALSE(w.FormScatterPlot->isVisible());
    EXPECT_FALSE(w.IBarAnalysis->isVisible());
    EXPECT_FALSE(w.AnalysisDuplicate->isEnabled());
    w.PageControlMain->setCurrentWidget(w.TabSheetAna);
    EXPECT_TRUE(w.FormAnalysisParams->isVisible());
    // Unticked: hidden at once.
    w.ViewParameters->trigger();
    EXPECT_FALSE(w.FormAnalysisParams->isVisible());

    // A Lugeon test shows its diagram items in place of the analysis ones.
    EXPECT_FALSE(w.Lugeondiagram1->isVisible());
    w.Project->SetActiveTest(w.Project->CreateLugeonTest());
    // The test was made active directly in the project, so the commands are brought up to date by
    // hand.
    w.UpdateCommandStates();
    for (QAction *a : {w.Lugeondiagram1, w.FlowvsPressurediagram1, w.Pressurediagram1})
        EXPECT_TRUE(a->isVisible());
    for (QAction *a : {w.AnalysisPanel1, w.Status1, w.ViewParameters, w.ViewScatterPlot})
        EXPECT_FALSE(a->isVisible());
    EXPECT_FALSE(w.ViewParameters->isEnabled());
    EXPECT_FALSE(w.FormAnalysisParams->isVisible());
}

TEST_F(MainWindowTest, TheExampleProjectsOpenWithTheirFirstTestActive)
{
    const QDir examples(QStringLiteral(BRIVANTO_TEST_DATA_DIR "/../../examples"));
    struct Case {
        const char *file;
        const char *caption;
        bool lugeon;
    } cases[] = {
        {"fetter-theis.brv", "fetter-theis - Brivanto", false},
        {"lincoln-county-slug.brv", "lincoln-county-slug - Brivanto", false},
        {"lugeon.brv", "lugeon - Brivanto", true},
    };
    for (const Case &c : cases) {
        TFormMain &w = make();
        w.HandleCommandLine({examples.filePath(QString::fromLatin1(c.file))});
        ASSERT_NE(w.Project, nullptr) << c.file << messages().join('\n').toStdString();
        EXPECT_EQ(w.windowTitle(), QString::fromLatin1(c.caption));
        ASSERT_GT(w.Project->Count(), 0);
        EXPECT_EQ(w.ActiveTest(), w.Project->Items(0));
        EXPECT_EQ(w.PageControlMain->currentWidget(), w.TabSheetPT);
        EXPECT_EQ(w.Lugeondiagram1->isVisible(), c.lugeon) << c.file;
        // Opening a file must not mark the project as changed, or closing it would ask to save.
        EXPECT_FALSE(w.IsChanged);
    }
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(MainWindowTest, FullScreenAndTheScatterWindowSizeComeFromTheSettings)
{
    EXPECT_FALSE(make().windowState() & Qt::WindowMaximized);
    Preferences().FullScreen = true;
    TFormMain &w = make();
    EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);

    // The scatter window's size is kept for the next run when the window goes.
    CreateRunWindows(w);
    EXPECT_EQ(w.FormScatterPlot->size(), QSize(Preferences().ScatterFormWidth, Preferences().ScatterFormHeight));
    w.FormScatterPlot->resize(410, 290);
    // Destroying the window is what stores the size; w must not be used after this.
    window.reset();
    SettingsIni ini(SettingsKey);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Environment"), QStringLiteral("ScatterFormWidth"), 0), 410);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Environment"), QStringLiteral("ScatterFormHeight"), 0), 290);
}

// Opens the product's web page in place of a browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // setUrlHandler() finds this slot by its name, which needs Q_OBJECT and the moc file included
    // at the end.
    void open(const QUrl &url) { urls << url; }
};

TEST_F(MainWindowTest, ChangedSettingsOfAnotherCopyAreReadAndAppliedAndTheWebPageOpens)
{
    TFormMain &w = make();
    EXPECT_FALSE(w.AutoSaveTimer->isActive());
    EXPECT_FALSE(w.CreatePDF->isVisible());
    {
        // The other copy's options dialog wrote these.
        SettingsIni ini(SettingsKey);
        ini.WriteInteger(QStringLiteral("Environment"), QStringLiteral("AutoSave"), 1);
        ini.WriteInteger(QStringLiteral("Report"), QStringLiteral("PDFEnabled"), 1);
        // The values have to be in the file before the message goes out, since the window reads
        // them on receiving it.
        ini.UpdateFile();
    }
    TInstanceBus other(nullptr, runDir, QStringLiteral("other"));
    other.Broadcast(TInstanceBus::Message::SettingsChanged);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.AutoSaveTimer->isActive(); }, 5000));
    EXPECT_TRUE(Preferences().AutoSave);
    EXPECT_TRUE(w.CreatePDF->isVisible());

    UrlCatcher catcher;
    // Links with https go to the catcher instead of a browser. The handler is removed right after
    // the click, so later tests are not affected.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    w.PanelWelcome->BtnVisitWebsite->click();
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    ASSERT_EQ(catcher.urls.size(), 1);
    EXPECT_EQ(catcher.urls.first(), QUrl(TFormMain::ProductWebPage()));
}

#include "test_main_window.moc"
