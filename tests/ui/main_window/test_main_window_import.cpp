// The logger import of the water-level page and "Import Wells..." on the
// real main window, with the model's logger runner and the file dialogs
// scripted.
#include "ui/main_window/main_window_fixture.h"

#include "model/datalist.h"
#include "model/model_dialogs.h"
#include "model/project.h"
#include "support/gui/dlg_test_support.h"
#include "support/scripted_ui_service.h"
#include "ui/dialogs/import_wells_dlg.h"
#include "ui/pages/waterlevel_page.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace brv {
namespace {

// Runs both imports through the real menu actions, with scripted answers in place of the logger
// dialog, the file choice and the messages. Each answer has to be in place before its action is
// triggered. The tests then compare the project's contents and the window's changed flag, which
// starts out false on a new project.
class MainWindowImport : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        window->ResetToNewProject();
        window->IsChanged = false;
    }
    ScopedModelDialogs dialogs;
    ScriptedUiService script;
    // Comes after script, so it is destroyed while script still exists.
    ScopedUiService scope{script};
};

TEST_F(MainWindowImport, LoggerImportFillsTheShownListAndItsReferenceSystem)
{
    TFormMain &w = *window;
    w.PageControlMain->setCurrentWidget(w.TabSheetWL);
    // Brings the commands in line with the page just selected, before the import command is
    // checked.
    w.UpdateCommandStates();
    ASSERT_TRUE(w.FileDataLoggerImport->isEnabled());
    TTimeWaterlevel *list = w.WaterlevelPage->ActiveWaterlevelList();
    ASSERT_NE(list, nullptr);

    // Cancelled: nothing changes.
    w.FileDataLoggerImport->trigger();
    EXPECT_FALSE(w.IsChanged);

    // Plays a finished import: it sizes the table before filling it, sets the reference system
    // through cs and returns true to accept. The second index 1 holds the levels 98 and 97, so two
    // rows become two readings.
    dialogs->loggerImport = [](const TLoggerImportRequest &r, TMtx &data, TCoordinateSystem &cs) {
        EXPECT_EQ(r.DataLabel, QStringLiteral("Water Level"));
        data.Size(2, 2);
        data(1, 0) = 1;
        data(0, 1) = 98;
        data(1, 1) = 97;
        cs = csSeaLevel;
        return true;
    };
    w.FileDataLoggerImport->trigger();
    EXPECT_TRUE(w.IsChanged);
    EXPECT_EQ(list->Count(), 2);
    EXPECT_EQ(w.ActiveTest()->CoordinateSystem(), TTestCoordinateSystem::csSealevel);
}

TEST_F(MainWindowImport, ImportWellsAppendsTheTickedRows)
{
    TFormMain &w = *window;
    const QString file = dir.filePath(QStringLiteral("wells.csv"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Name;X;Y\nPB 1;10;20\nPB 2;30;40\n");
    }
    const int before = w.Project->Wells->Count();
    script.answerFile(FileChoice{file, 1});
    test::WhenModal<TDlgImportWells>([](TDlgImportWells *dlg) {
        // With the box ticked the heading line is not taken as a well, so three lines give two
        // wells.
        dlg->CBoxFirstRow->setChecked(true);
        dlg->BtnOK->click();
    });
    w.ImportWells->trigger();
    ASSERT_EQ(w.Project->Wells->Count(), before + 2);
    // The new wells follow the old ones: with one well before, they sit at 1 and 2, and before + 1
    // is the last.
    EXPECT_EQ(w.Project->Wells->Items(before + 1)->Name(), QStringLiteral("PB 2"));
    EXPECT_TRUE(w.IsChanged);

    // A file that cannot be read is named with the reason; nothing changes.
    w.IsChanged = false;
    // Drops the requests of the first import, so the two counted below belong to the failed one:
    // the file choice, then the message.
    script.clear();
    script.answerFile(FileChoice{dir.filePath(QStringLiteral("gone.csv")), 1});
    w.ImportWells->trigger();
    EXPECT_EQ(w.Project->Wells->Count(), before + 2);
    EXPECT_FALSE(w.IsChanged);
    ASSERT_EQ(script.requests().size(), 2u);
    EXPECT_TRUE(script.requests()[1].text.contains(QStringLiteral("gone.csv")));
}

} // namespace
} // namespace brv
