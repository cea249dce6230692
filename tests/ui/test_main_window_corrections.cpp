// The correction and filter commands of the main window, with the model's
// dialogs scripted.
#include "ui/main_window.h"

#include "model/data_correction.h"
#include "model/model_dialogs.h"
#include "model/project.h"
#include "model/pumptest.h"
#include "model/temp_settings_fixture.h"
#include "support/scripted_ui_service.h"
#include "ui/instance_bus.h"
#include "ui/startup.h"
#include "ui/data_grid.h"
#include "ui/test_page.h"
#include "ui/waterlevel_page.h"
#include "ui/wells_grid.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QMenu>

#include <gtest/gtest.h>

namespace brv {
namespace {

class CorrectionCommands : public TempSettingsTest {
protected:
    static void SetUpTestSuite() { InitializeModules(); }
    static void TearDownTestSuite() { FinalizeModules(); }
    void SetUp() override
    {
        TempSettingsTest::SetUp();
        const QString runDir = dir.filePath(QStringLiteral("run"));
        QDir().mkpath(runDir);
        auto *bus = new TInstanceBus(nullptr, runDir, QStringLiteral("main"));
        window = std::make_unique<TFormMain>(nullptr, bus);
        bus->setParent(window.get());
        window->ResetToNewProject();
        window->IsChanged = false;
    }
    void TearDown() override
    {
        window.reset();
        TempSettingsTest::TearDown();
    }
    std::unique_ptr<TFormMain> window;
    ScopedModelDialogs dialogs;
    ScriptedUiService script;
    ScopedUiService scope{script};
};

TEST_F(CorrectionCommands, TrendAndBarometricCorrectionsOfTheActiveTest)
{
    TFormMain &w = *window;
    TTest *test = w.ActiveTest();
    ASSERT_NE(test, nullptr);
    for (QAction *a : {w.AddDataCorrection, w.AddTrendCorrection, w.AddBarometricCorrection, w.DataWLFilter,
                       w.DataWLEditfilter})
        EXPECT_TRUE(w.Test1->actions().contains(a)) << a->objectName().toStdString();

    // Cancel changes nothing.
    w.AddTrendCorrectionExecute();
    EXPECT_FALSE(w.IsChanged);
    dialogs->trendDialog = [](TTrendDialogState &s) {
        s.Rows = {{"0", "1"}, {"1", "1.1"}, {"2", "1.2"}};
        return true;
    };
    w.AddTrendCorrectionExecute();
    EXPECT_TRUE(w.IsChanged);
    ASSERT_NE(test->TrendCorrection(), nullptr);
    EXPECT_EQ(test->TrendCorrection()->TrendData().Count(), 3);

    w.IsChanged = false;
    test->SetBE(0.4);
    dialogs->atmDialog = [](TAtmDialogState &s) {
        s.Rows = {{"0", "1000"}, {"60", "1004"}};
        return true;
    };
    w.AddBarometricCorrectionExecute();
    EXPECT_TRUE(w.IsChanged);
    ASSERT_NE(test->BarometricCorrection(), nullptr);
    EXPECT_EQ(w.TestPage->EditBtnBE->text(), QStringLiteral("0.40"));

    // Without a shown water-level list the filter commands do nothing.
    w.IsChanged = false;
    w.DataWLFilterExecute();
    w.DataWLEditfilterExecute();
    EXPECT_FALSE(w.IsChanged);
}

TEST_F(CorrectionCommands, FormulaCorrectionAddedForTheShownListAndDeletedFromItsColumn)
{
    TFormMain &w = *window;
    w.TestPage->GridWells->CreateWell();
    TPumptest *pt = w.Project->ActivePT();
    ASSERT_NE(pt, nullptr);
    ASSERT_GT(pt->WaterlevelList->Count(), 0);
    TTimeWaterlevel *list = pt->WaterlevelList->Items(pt->WaterlevelList->Count() - 1);
    w.ShowPage(w.TabSheetWL);
    w.WaterlevelPage->SelectList(list);
    ASSERT_EQ(w.WaterlevelPage->ActiveWaterlevelList(), list);
    dialogs->correctionDialog = [](TCorrectionDialogState &s) {
        s.Name = QStringLiteral("drift");
        s.AText = QStringLiteral("0.5");
        s.AllWells = true;
        return true;
    };
    w.AddDataCorrectionExecute();
    EXPECT_TRUE(w.IsChanged);
    ASSERT_EQ(pt->GlobalCorrections->Count(), 1);
    TDataGrid *g = w.WaterlevelPage->GridWaterlevels;
    int col = -1;
    for (int c = 0; c < g->columnCount(); ++c)
        if (g->Objects(c, 0) == static_cast<void *>(pt->GlobalCorrections->Items(0)))
            col = c;
    ASSERT_GE(col, 0);
    g->setCurrentCell(1, col);
    script.answerMessage(mrNo);
    w.DeleteCorrectionExecute();
    EXPECT_EQ(pt->GlobalCorrections->Count(), 1);
    ASSERT_EQ(script.requests().size(), 1u);
    EXPECT_EQ(script.requests()[0].text, QStringLiteral("Delete the Data Correction drift?"));
    w.IsChanged = false;
    script.answerMessage(mrYes);
    w.DeleteCorrectionExecute();
    EXPECT_EQ(pt->GlobalCorrections->Count(), 0);
    EXPECT_TRUE(w.IsChanged);
    // A column without a correction asks nothing.
    g->setCurrentCell(1, 1);
    w.DeleteCorrectionExecute();
    EXPECT_EQ(script.requests().size(), 2u);
}

} // namespace
} // namespace brv
