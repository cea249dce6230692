// Saving from the main window: every save takes what is still in a cell's
// editor, and an automatic save put off by a dialog comes when it closes.
// Opening a project whose background is slow to draw, or cannot be drawn.
#include "ui/main_window/main_window.h"

#include "model/map_dialogs.h"
#include "maps/mapfiles/map_image.h"
#include "maps/mapfiles/metafile_convert.h"
#include "model/project.h"
#include "model/pumptest.h"
#include "foundation/settings/settings.h"
#include "foundation/units.h"
#include "platform/gui/ui_service_qt.h"
#include "support/map_image_samples.h"
#include "support/temp_files.h"
#include "ui/main_window/open_project_fixture.h"
#include "ui/pages/data_grid.h"
#include "ui/pages/waterlevel_page.h"
#include "ui/pages/wells_grid.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <cmath>

using namespace brv;

namespace {

class ProjectSaving : public OpenProjectFixture {
protected:
    QString file(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    static std::unique_ptr<TProject> read(const QString &path)
    {
        QString error;
        auto p = TProject::OpenFile(path, error);
        EXPECT_TRUE(p) << error.toStdString();
        return p;
    }
};

TEST_F(ProjectSaving, EverySaveTakesTheValueStillInACellEditor)
{
    enum Route { Save, SaveAs, AutoSave, SaveBeforeClosing };
    const struct {
        Route route;
        const char *name;
    } cases[] = {{Save, "save"}, {SaveAs, "save as"}, {AutoSave, "automatic save"}, {SaveBeforeClosing, "close"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        w().ResetToNewProject();
        ui.clear();
        const QString path = file("typed.brv");
        QFile::remove(path);
        if (c.route != SaveAs)
            w().FileSaveAsAccept(path);
        ASSERT_FALSE(w().IsChanged);

        QLineEdit *editor = typeIntoEditor(*w().GridWells, 1, TWellsGrid::colX, QStringLiteral("123"));
        ASSERT_TRUE(editor);
        switch (c.route) {
        case Save: w().FileSave->trigger(); break;
        case SaveAs:
            ui.answerFile(FileChoice{path});
            w().FileSaveAs->trigger();
            break;
        case AutoSave:
            Preferences().AutoSave = true;
            Preferences().AutoSaveTimer = 1;
            w().AutoSaveTimerTimer();
            Preferences().AutoSave = false;
            break;
        case SaveBeforeClosing:
            ui.answerMessage(mrYes);
            w().FileClose->trigger();
            EXPECT_EQ(messages().size(), 1);
            break;
        }
        EXPECT_FALSE(w().IsChanged);
        if (c.route != SaveBeforeClosing)
            EXPECT_EQ(w().Project->Wells->Items(0)->X(), 123);
        const auto saved = read(path);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->Wells->Items(0)->X(), 123);
    }
}

TEST_F(ProjectSaving, AnAutomaticSavePutOffByADialogComesWhenTheDialogCloses)
{
    Preferences().AutoSave = true;
    Preferences().AutoSaveTimer = 2;
    const QString path = file("auto.brv");
    const struct {
        bool fitRunning; // the fit's progress window is such a dialog
        bool savedOnClose;
    } cases[] = {{false, true}, {true, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fitRunning ? "fit running" : "dialog");
        w().FileSaveAsAccept(path);
        QFile::remove(path);
        w().IsChanged = true;
        w().fTimerDelay = 1;
        w().FitRunning = c.fitRunning;
        QDialog dialog;
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 2000));
        w().AutoSaveTimerTimer();
        EXPECT_FALSE(QFile::exists(path));
        dialog.hide();
        if (c.fitRunning)
            w().FitRunning = false;
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 2000));
        QTest::qWait(50);
        EXPECT_EQ(QFile::exists(path), c.savedOnClose);
        QFile::remove(path);
        if (!c.savedOnClose) {
            w().IsChanged = true;
            w().AutoSaveTimerTimer(); // the first tick after the fit
            EXPECT_TRUE(QFile::exists(path));
        }
        EXPECT_EQ(w().fTimerDelay, 0);
    }
    Preferences().AutoSave = false;
}

class BackgroundOnOpening : public OpenProjectFixture {
protected:
    // A project saved with a metafile background that the renderer drew.
    QString savedWithBackground()
    {
        const QString wmf = dir.filePath(QStringLiteral("plan.wmf"));
        EXPECT_TRUE(test::WriteFileBytes(wmf, test::SampleWmf()));
        ScopedMapDialogs dialogs;
        dialogs->geoRefDialog = [](TGeoRefDialogState &) { return true; };
        TProject p;
        EXPECT_TRUE(p.OpenMapImage(wmf, units::m));
        EXPECT_FALSE(p.MapBMP().isNull());
        stored = p.MapImage()->Bytes();
        const QString name = dir.filePath(QStringLiteral("site plan.brv"));
        p.SaveToFile(name);
        return name;
    }
    // The background bytes of the window's project as a save writes them.
    QByteArray savedAgain()
    {
        const QString again = dir.filePath(QStringLiteral("again.brv"));
        w().FileSaveAsAccept(again);
        // Only the bytes are wanted: no renderer.
        ScopedMetafileProgram none(dir.filePath(QStringLiteral("no renderer")));
        QString error;
        const auto back = TProject::OpenFile(again, error);
        return back && back->MapImage() ? back->MapImage()->Bytes() : QByteArray();
    }

    QByteArray stored;
};

// Notes, at each message, what the window's caption read.
class CaptionWatchingUi : public ScriptedUiService {
public:
    explicit CaptionWatchingUi(const QWidget &window) : m_window(window) {}
    TModalResult MessageBox(const QString &text, const QString &caption, TMsgDlgType type,
                            TMsgDlgButtons buttons) override
    {
        captions << m_window.windowTitle();
        return ScriptedUiService::MessageBox(text, caption, type, buttons);
    }
    QStringList captions;

private:
    const QWidget &m_window;
};

// Without its renderer, a project opens without its background: one
// warning, over the window that shows the project, naming both places the
// renderer was looked for; a save keeps the background's bytes.
TEST_F(BackgroundOnOpening, AMissingRendererIsSaidOverTheOpenedProjectWithThePlacesLookedAt)
{
    const QString path = savedWithBackground();
    const QString bin = dir.filePath(QStringLiteral("prefix/bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    ScopedMetafileProgram missing(ScopedMetafileProgram::ProgramFolder{bin});
    CaptionWatchingUi watching(w());
    ScopedUiService guard(watching);
    w().Open(path);
    ASSERT_EQ(watching.messages().size(), 1) << watching.messages().join('\n').toStdString();
    const QString message = watching.messages().first();
    EXPECT_EQ(watching.requests().front().type, mtWarning);
    EXPECT_TRUE(watching.captions.first().contains(QLatin1String("site plan")))
        << watching.captions.first().toStdString();
    EXPECT_FALSE(watching.captions.first().contains(TFormMain::NoNameText()));
    for (const char *place : {"prefix/bin/brivanto-metafile", "prefix/lib/brivanto/brivanto-metafile"})
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(dir.filePath(QLatin1String(place)))))
            << message.toStdString();
    ASSERT_NE(w().Project, nullptr);
    EXPECT_TRUE(w().Project->MapBMP().isNull());
    EXPECT_EQ(savedAgain(), stored);
}

// Keeps the scripted answers but waits through the program's own progress
// box, and notes of each question whether a wait was going on when it was
// asked.
class QtWaitingUi : public ScriptedUiService {
public:
    explicit QtWaitingUi(QWidget *window) : m_qt(window) {}
    std::unique_ptr<WaitProgress> StartWait(const QString &text) override
    {
        ScriptedUiService::StartWait(text);
        return std::make_unique<Noted>(m_qt.StartWait(text), m_waiting);
    }
    TModalResult MessageBox(const QString &text, const QString &caption, TMsgDlgType type,
                            TMsgDlgButtons buttons) override
    {
        if (m_waiting)
            askedWhileWaiting << text;
        return ScriptedUiService::MessageBox(text, caption, type, buttons);
    }
    std::optional<FileChoice> SaveFileName(const FileDialogOptions &options) override
    {
        if (m_waiting)
            askedWhileWaiting << QStringLiteral("(save dialog)");
        return ScriptedUiService::SaveFileName(options);
    }
    QStringList askedWhileWaiting;

private:
    class Noted : public WaitProgress {
    public:
        Noted(std::unique_ptr<WaitProgress> wait, bool &waiting) : m_wait(std::move(wait)), m_waiting(waiting)
        {
            m_waiting = true;
        }
        ~Noted() override
        {
            m_wait.reset();
            m_waiting = false;
        }
        bool StillWanted() override { return m_wait->StillWanted(); }
        bool ClosingWindow() const override { return m_wait->ClosingWindow(); }

    private:
        std::unique_ptr<WaitProgress> m_wait;
        bool &m_waiting;
    };
    QtUiService m_qt;
    bool m_waiting = false;
};

// The box of the wait, once it shows.
QProgressDialog *shownWaitBox()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QProgressDialog *>(top); box && box->isVisible())
            return box;
    return nullptr;
}

// While the renderer works, on opening a project or on loading a
// background into the site map, the window's event loop runs (a timer of
// the window ticks), a box offers to stop the wait, and stopping it opens
// the project without its background, saying why and keeping its bytes.
TEST_F(BackgroundOnOpening, TheWindowRunsOnWhileABackgroundIsDrawnAndTheWaitCanBeStopped)
{
    const QString path = savedWithBackground();
    const QString wmf = dir.filePath(QStringLiteral("plan.wmf"));
    const struct Case {
        const char *what;
        QByteArray body;
        bool stop;
        bool load; // into the site map rather than by opening the project
    } cases[] = {
        {"slow", "sleep 1; printf 'BRVMF 1\\nP 1 1 1 1\\nabcd'", false, false},
        {"stopped", "exec sleep 60", true, false},
        {"loaded", "sleep 1; printf 'BRVMF 1\\nP 1 1 1 1\\nabcd'", false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ScopedMetafileProgram slow(test::WriteTempScript(dir, c.what, c.body));
        QtWaitingUi waiting(&w());
        ScopedUiService guard(waiting);
        ScopedMapDialogs dialogs;
        dialogs->geoRefDialog = [](TGeoRefDialogState &) { return true; };
        int ticks = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
        ticker.start(20);
        bool boxShown = false;
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            if (QProgressDialog *box = shownWaitBox(); box && !boxShown) {
                boxShown = true;
                // What the user does in the window meanwhile does nothing.
                w().activateWindow();
                QTest::keyClick(&w(), Qt::Key_S, Qt::ControlModifier);
                QTest::mouseClick(w().MainToolbar->widgetForAction(w().FileSave), Qt::LeftButton);
                if (c.stop)
                    QTest::mouseClick(box->findChild<QPushButton *>(), Qt::LeftButton);
            }
        });
        watcher.start(20);
        if (c.load) {
            w().ResetToNewProject();
            waiting.answerFile(FileChoice{wmf});
            w().FileImportMapImageExecute();
        } else {
            w().Open(path);
        }
        ticker.stop();
        watcher.stop();
        EXPECT_GT(ticks, 0);
        EXPECT_TRUE(boxShown);
        ASSERT_NE(w().Project, nullptr);
        EXPECT_EQ(w().Project->MapBMP().isNull(), c.stop);
        if (!c.stop)
            EXPECT_EQ(w().Project->MapBMP().size(), QSize(1, 1));
        EXPECT_TRUE(waiting.askedWhileWaiting.isEmpty()) << waiting.askedWhileWaiting.join('\n').toStdString();
        EXPECT_EQ(waiting.messages().size(), c.stop ? 1 : 0);
        if (c.stop)
            EXPECT_TRUE(waiting.messages().first().contains(QLatin1String("cancelled")))
                << waiting.messages().first().toStdString();
        EXPECT_EQ(savedAgain(), stored);
        w().IsChanged = false;
        w().FileCloseExecute();
    }
}

// A close of the window while a background is drawn stops the drawing, as
// Cancel does, and then closes the window as a close does at any other
// time: at once for an unchanged project, after the question for a changed
// one, whose Cancel keeps the window open. Nothing is asked while the wait
// runs, and nothing is said of a cancel that the user did not ask for.
TEST_F(BackgroundOnOpening, ClosingTheWindowDuringTheWaitStopsItAndThenCloses)
{
    const QString path = savedWithBackground();
    const QString wmf = dir.filePath(QStringLiteral("plan.wmf"));
    ScopedMetafileProgram endless(test::WriteTempScript(dir, "endless", "exec sleep 60"));
    const struct Case {
        const char *what;
        bool load;           // a background loaded into a changed project, not a project opened
        bool atTheBox;       // the close comes while the box shows, not before
        TModalResult answer; // to the question before a changed project is closed
        bool closes;
    } cases[] = {
        {"opening, closed before the box shows", false, false, mrNone, true},
        {"opening, closed at the box", false, true, mrNone, true},
        {"loading, closed and not saved", true, true, mrNo, true},
        {"loading, closed and then cancelled", true, true, mrCancel, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        w().ResetToNewProject();
        w().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w()));
        QtWaitingUi waiting(&w());
        ScopedUiService guard(waiting);
        ScopedMapDialogs dialogs;
        dialogs->geoRefDialog = [](TGeoRefDialogState &) { return true; };
        if (c.load)
            waiting.answerFile(FileChoice{wmf});
        if (c.answer != mrNone)
            waiting.answerMessage(c.answer);
        bool closed = false;
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            if (!closed && (!c.atTheBox || shownWaitBox())) {
                closed = true;
                w().close();
            }
        });
        watcher.start(c.atTheBox ? 20 : 100);
        if (c.load) {
            w().IsChanged = true;
            w().FileImportMapImageExecute();
        } else {
            w().Open(path);
        }
        watcher.stop();
        EXPECT_TRUE(closed);
        EXPECT_FALSE(shownWaitBox());
        EXPECT_TRUE(QTest::qWaitFor([&] { return w().isVisible() != c.closes; }, 5000));
        QTest::qWait(50);
        EXPECT_EQ(w().isVisible(), !c.closes);
        EXPECT_TRUE(waiting.askedWhileWaiting.isEmpty()) << waiting.askedWhileWaiting.join('\n').toStdString();
        // The question before a changed project is closed, and no other.
        const QStringList question{QStringLiteral("The file <NoName> has been modified. Save changes?")};
        EXPECT_EQ(waiting.messages(), c.answer != mrNone ? question : QStringList())
            << waiting.messages().join('\n').toStdString();
        EXPECT_EQ(waiting.pendingAnswers(), 0u);
        ASSERT_NE(w().Project, nullptr);
        EXPECT_TRUE(w().Project->MapBMP().isNull());
        w().IsChanged = false;
    }
}

// The automatic save's minute may strike while a background is drawn: on
// opening a project its question would be about the empty project that
// stands while the file is read, on loading a background about a project
// half changed. It waits for the wait, and the first minute after it asks.
TEST_F(BackgroundOnOpening, TheAutomaticSaveWaitsWhileABackgroundIsDrawn)
{
    const QString path = savedWithBackground();
    const QString wmf = dir.filePath(QStringLiteral("plan.wmf"));
    ScopedMetafileProgram slow(test::WriteTempScript(dir, "slow", "sleep 1; printf 'BRVMF 1\\nP 1 1 1 1\\nabcd'"));
    const QString question = QStringLiteral("It is time to save your work to a file. Do you want to do this now?");
    Preferences().AutoSave = true;
    Preferences().AutoSaveTimer = 1;
    for (const bool load : {false, true}) {
        SCOPED_TRACE(load ? "loading a background" : "opening a project");
        w().ResetToNewProject();
        QtWaitingUi waiting(&w());
        ScopedUiService guard(waiting);
        ScopedMapDialogs dialogs;
        dialogs->geoRefDialog = [](TGeoRefDialogState &) { return true; };
        w().AutoSaveTimer->start(20); // a minute that strikes every 20 ms
        if (load) {
            waiting.answerFile(FileChoice{wmf});
            w().FileImportMapImageExecute();
        } else {
            w().Open(path);
        }
        EXPECT_TRUE(waiting.askedWhileWaiting.isEmpty()) << waiting.askedWhileWaiting.join('\n').toStdString();
        ASSERT_NE(w().Project, nullptr);
        EXPECT_FALSE(w().Project->MapBMP().isNull());
        // The opened project is named and unchanged: nothing to save; the
        // changed unnamed one is asked about once the wait is over.
        QTest::qWait(200);
        w().AutoSaveTimer->stop();
        EXPECT_EQ(waiting.messages().contains(question), load) << waiting.messages().join('\n').toStdString();
        w().IsChanged = false;
    }
    Preferences().AutoSave = false;
    w().AutoSaveTimer->setInterval(60000);
}

} // namespace
