// Saving from the main window: every save takes what is still in a cell's
// editor, and an automatic save put off by a dialog comes when it closes.
#include "ui/main_window/main_window.h"

#include "model/project.h"
#include "model/pumptest.h"
#include "foundation/settings/settings.h"
#include "ui/main_window/open_project_fixture.h"
#include "ui/pages/data_grid.h"
#include "ui/pages/waterlevel_page.h"
#include "ui/pages/wells_grid.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QTabWidget>
#include <QTest>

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

} // namespace
