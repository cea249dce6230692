// The test page with its wells grid and the discharge and water-level pages
// in a window of their own: they fill from the host's project in the grid's
// own texts, tell the host of every edit and announce what the window around
// them must follow as signals, with no main window behind them.
#include "ui/pages/page_host.h"

#include "model/data_correction.h"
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
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

using namespace brv;

namespace {

// A host that holds a project and writes down what the pages tell it and
// what they announce (the fixture connects their signals to it).
class RecordingHost : public PageHost {
public:
    std::unique_ptr<TProject> owned;
    bool changed = false;
    int testDataShown = 0;
    QList<const TTest *> renamedTests;
    QList<const TWell *> renamedWells;

    TProject *project() const override { return owned.get(); }
    void markChanged() override { changed = true; }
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
        QObject::connect(testPage, &TTestPage::activeTestDataChanged, [this] { ++host.testDataShown; });
        QObject::connect(testPage, &TTestPage::testRenamed, [this](TTest *t) { host.renamedTests << t; });
        QObject::connect(testPage->GridWells, &TWellsGrid::wellRenamed, [this](TWell *w) { host.renamedWells << w; });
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
    EXPECT_EQ(wells().Cells(TWellsGrid::colType, 1), "Pumping Well");
    EXPECT_EQ(wells().Cells(TWellsGrid::colType, 2), "Observation Well");
    EXPECT_EQ(wells().Cells(TWellsGrid::colPenetration, 1), "Fully");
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
        {"kind chosen from the grid's texts", [&] { type(wells(), TWellsGrid::colType, 2, QStringLiteral("Not Used")); },
         [&] { return pt().GetWellType(observation) == wtNotUsed; }},
    };
    for (const Case &c : cases) {
        host.changed = false;
        c.edit();
        EXPECT_TRUE(c.done()) << c.what;
        EXPECT_TRUE(host.changed) << c.what;
    }
}

// The water-level page carries out its correction commands itself, asking
// the user and telling its host, and announces the list it shows, for the
// navigator and the window's correction commands to follow.
TEST_F(PagesOnTheirOwn, TheWaterLevelPageDeletesItsColumnsCorrectionAndAnnouncesTheListItShows)
{
    QSignalSpy shown(waterlevelPage, &TWaterlevelPage::listShown);
    auto *drift = new TDataCorrection;
    drift->SetName(QStringLiteral("drift"));
    drift->SetGlobal(true);
    pt().GlobalCorrections->Add(drift);
    waterlevelPage->RefreshWaterlevelPage();
    EXPECT_EQ(shown.count(), 1);
    TDataGrid &grid = *waterlevelPage->GridWaterlevels;
    int col = -1;
    for (int c = 0; c < grid.columnCount(); ++c)
        if (waterlevelPage->CorrectionOfColumn(c) == drift)
            col = c;
    ASSERT_GE(col, 0);
    grid.setCurrentCell(1, col);
    ui.answerMessage(mrNo);
    waterlevelPage->DeleteCurrentCorrection();
    EXPECT_EQ(pt().GlobalCorrections->Count(), 1);
    EXPECT_FALSE(host.changed);
    ui.answerMessage(mrYes);
    waterlevelPage->DeleteCurrentCorrection();
    EXPECT_EQ(pt().GlobalCorrections->Count(), 0);
    EXPECT_TRUE(host.changed);
    ASSERT_EQ(ui.requests().size(), 2u);
    EXPECT_EQ(ui.requests()[0].text, QStringLiteral("Delete the Data Correction drift?"));
    // The grid lost the correction's column.
    for (int c = 0; c < grid.columnCount(); ++c)
        EXPECT_EQ(waterlevelPage->CorrectionOfColumn(c), nullptr) << c;
}

} // namespace
