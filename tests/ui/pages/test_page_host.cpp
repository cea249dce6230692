// The test page with its wells grid and the discharge and water-level pages
// in a window of their own: they fill from the host's project in the host's
// texts and tell the host of every edit, with no main window behind them.
#include "ui/pages/page_host.h"

#include "model/project.h"
#include "model/pumptest.h"
#include "support/scripted_ui_service.h"
#include "ui/app/startup_fixture.h"
#include "ui/pages/data_grid.h"
#include "ui/pages/discharge_page.h"
#include "ui/pages/test_page.h"
#include "ui/pages/waterlevel_page.h"
#include "ui/pages/wells_grid.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

using namespace brv;

namespace {

// A host that holds a project and writes down what the pages tell it. Its
// texts differ from the main window's, so that a page showing them took
// them from its host.
class RecordingHost : public PageHost {
public:
    std::unique_ptr<TProject> owned;
    bool changed = false;
    int testDataShown = 0;
    QList<const TTest *> renamedTests;
    QList<const TWell *> renamedWells;
    QStringList pumpingKinds{"kind P", "kind O", "kind Z", "kind N"};
    QStringList slugKinds{"kind T", "kind N"};
    QStringList penetration{"full", "part"};

    TProject *project() const override { return owned.get(); }
    void markChanged() override { changed = true; }
    const QStringList &wellKindTexts(bool pumpingTest) const override { return pumpingTest ? pumpingKinds : slugKinds; }
    const QStringList &penetrationTexts() const override { return penetration; }
    void showPagesForTest() override {}
    void showActiveTestData() override { ++testDataShown; }
    void selectNavigatorItem() override {}
    void testRenamed(TTest *test) override { renamedTests << test; }
    void wellRenamed(TWell *well) override { renamedWells << well; }
    void rebuildTestGroups() override {}
    void updateLugeonGroupHeaders() override {}
    void updateActiveTestGroup() override {}
    void deleteCurrentCorrection() override {}
    void editCorrectionColumn(int) override {}
    void updateCorrectionControls() override {}
};

class PagesOnTheirOwn : public StartedModulesTest {
protected:
    void SetUp() override
    {
        TempSettingsTest::SetUp();
        QString error;
        host.owned =
            TProject::OpenFile(QStringLiteral(BRIVANTO_TEST_DATA_DIR "/../../examples/fetter-theis.brv"), error);
        ASSERT_TRUE(host.owned) << error.toStdString();
        auto *layout = new QVBoxLayout(&frame);
        testPage = new TTestPage(host, &frame);
        dischargePage = new TDischargePage(host, &frame);
        waterlevelPage = new TWaterlevelPage(host, &frame);
        for (QWidget *page : std::initializer_list<QWidget *>{testPage, dischargePage, waterlevelPage})
            layout->addWidget(page);
        frame.resize(1280, 1600);
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        testPage->SetProjectControls();
        testPage->FillWells();
        dischargePage->RefreshDischargePage();
        waterlevelPage->RefreshWaterlevelPage();
    }

    TPumptest &pt() { return *host.owned->ActivePT(); }
    TWellsGrid &wells() { return *testPage->GridWells; }
    // The cell takes the text as from its editor.
    static void type(TDataGrid &grid, int col, int row, const QString &text)
    {
        if (!grid.item(row, col))
            grid.setItem(row, col, new QTableWidgetItem);
        grid.item(row, col)->setText(text);
    }

    ScriptedUiService ui;
    ScopedUiService guard{ui};
    RecordingHost host;
    QWidget frame;
    TTestPage *testPage = nullptr;
    TDischargePage *dischargePage = nullptr;
    TWaterlevelPage *waterlevelPage = nullptr;
};

TEST_F(PagesOnTheirOwn, FillFromTheHostsProjectInItsTextsAndLeaveItUnchanged)
{
    EXPECT_EQ(testPage->EditProjectname->text(), host.owned->Name());
    EXPECT_EQ(testPage->EditPTName->text(), pt().Name());
    EXPECT_GT(host.testDataShown, 0);
    ASSERT_EQ(wells().WellRows(), host.owned->Wells->Count());
    EXPECT_EQ(wells().Cells(TWellsGrid::colType, 1), "kind P");
    EXPECT_EQ(wells().Cells(TWellsGrid::colType, 2), "kind O");
    EXPECT_EQ(wells().Cells(TWellsGrid::colPenetration, 1), "full");
    EXPECT_EQ(dischargePage->LBDischargeWells->count(), pt().DischargeList->Count());
    ASSERT_NE(waterlevelPage->ActiveWaterlevelList(), nullptr);
    EXPECT_EQ(waterlevelPage->GridWaterlevels->Cells(1, 1),
              QString::number(waterlevelPage->ActiveWaterlevelList()->Items(0)->X()));
    EXPECT_FALSE(host.changed);
}

TEST_F(PagesOnTheirOwn, EditsReachTheProjectAndTheHost)
{
    TWell *observation = host.owned->Wells->Items(1);
    struct Case {
        const char *what;
        std::function<void()> edit;
        std::function<bool()> done;
    };
    // In this order: the last takes the observation well's list out of the test.
    const std::vector<Case> cases = {
        {"water level typed", [&] { type(*waterlevelPage->GridWaterlevels, 2, 1, QStringLiteral("7.25")); },
         [&] { return waterlevelPage->ActiveWaterlevelList()->Items(0)->Y() == 7.25; }},
        {"well renamed in the grid", [&] { type(wells(), TWellsGrid::colName, 2, QStringLiteral("OW renamed")); },
         [&] { return observation->Name() == "OW renamed" && host.renamedWells == QList<const TWell *>{observation}; }},
        {"test renamed on the test page",
         [&] {
             testPage->EditPTName->end(false);
             QTest::keyClicks(testPage->EditPTName, QStringLiteral("b"));
         },
         [&] { return pt().Name().endsWith('b') && host.renamedTests == QList<const TTest *>{&pt()}; }},
        {"constant rate typed",
         [&] {
             dischargePage->EditConstantRate->clear();
             QTest::keyClicks(dischargePage->EditConstantRate, QStringLiteral("0.5"));
         },
         [&] { return dischargePage->ActiveDischargeList()->ConstantRate() == 0.5; }},
        {"kind chosen from the host's texts", [&] { type(wells(), TWellsGrid::colType, 2, QStringLiteral("kind N")); },
         [&] { return pt().GetWellType(observation) == wtNotUsed; }},
    };
    for (const Case &c : cases) {
        host.changed = false;
        c.edit();
        EXPECT_TRUE(c.done()) << c.what;
        EXPECT_TRUE(host.changed) << c.what;
    }
}

} // namespace
