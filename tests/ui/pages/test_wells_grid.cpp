// The wells grid's keyboard: Delete removes wells (asking for a used one)
// and never leaves a well with blanked fields. Its link row when projects
// are opened one after the other. Its tick boxes, worked with the mouse and
// the keyboard: the test bore of a Lugeon test, the flags of a pumping or
// slug test's wells.
#include "ui/pages/wells_grid.h"

#include "model/lugeon_test.h"
#include "model/project.h"
#include "model/pumptest.h"
#include "support/gui/tick_box.h"
#include "ui/main_window/open_project_fixture.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <QTreeWidgetItem>

#include <cmath>

using namespace brv;

namespace {

class WellsGridKeys : public OpenProjectFixture {
protected:
    TWellsGrid &wells() { return *w().GridWells; }
};

TEST_F(WellsGridKeys, DeleteRemovesTheSelectedWellsAndAsksForAUsedOne)
{
    // 0 pumping, 1 slug, 2 Lugeon test; the second well is used by the
    // pumping test only (as an observation well).
    const struct {
        int testKind;
        bool used;
        TModalResult answer;
        int wellsLeft;
    } cases[] = {
        {0, true, mrNo, 2}, {0, true, mrYes, 1}, {0, false, mrNone, 1}, {1, false, mrNone, 1}, {2, false, mrNone, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << "test kind " << c.testKind << ", answer " << c.answer);
        w().ResetToNewProject();
        ui.clear();
        wells().CreateWell();
        TWell *second = w().Project->Wells->Items(1);
        second->SetX(30);
        second->SetScreenRadius(0.1);
        if (!c.used)
            pt().SetWellType(second, wtNotUsed);
        if (c.testKind != 0)
            w().CreateTestExecute(c.testKind);
        w().ShowActiveTestData();
        if (c.answer != mrNone)
            ui.answerMessage(c.answer);
        w().IsChanged = false;

        wells().setFocus();
        wells().setCurrentCell(2, TWellsGrid::colX);
        wells().selectRow(2);
        QTest::keyClick(&wells(), Qt::Key_Delete);

        EXPECT_EQ(w().Project->Wells->Count(), c.wellsLeft);
        EXPECT_EQ(messages().size(), c.answer != mrNone ? 1 : 0);
        EXPECT_EQ(w().IsChanged, c.wellsLeft == 1);
        if (c.wellsLeft == 2) {
            // Kept whole, not blanked.
            EXPECT_EQ(second->Name(), "Well 2");
            EXPECT_EQ(second->X(), 30);
            EXPECT_EQ(second->ScreenRadius(), 0.1);
            EXPECT_EQ(wells().Cells(TWellsGrid::colName, 2), "Well 2");
        } else {
            EXPECT_EQ(wells().RowOfWell(second), -1);
            EXPECT_EQ(wells().rowCount(), 4);
        }
        EXPECT_EQ(w().Project->Wells->Items(0)->Name(), "Well 1");
    }
}

// The one link of the grid, where it must stand: on the row below the last
// well, spanning the grid, never over a well's row.
void expectOneLinkBelowTheWells(TWellsGrid &grid, int wells)
{
    QCoreApplication::processEvents();
    const int linkRow = grid.rowCount() - 2;
    ASSERT_EQ(linkRow, wells + 1);
    const QRect wellRows = grid.visualRect(grid.model()->index(1, TWellsGrid::colName))
                               .united(grid.visualRect(grid.model()->index(wells, TWellsGrid::colName)));
    int shown = 0;
    for (const QLabel *link : grid.findChildren<QLabel *>(QStringLiteral("LinkCreateWell"))) {
        if (!link->isVisible())
            continue;
        ++shown;
        EXPECT_EQ(link, grid.cellWidget(linkRow, 0));
        EXPECT_EQ(link->geometry(), grid.visualRect(grid.model()->index(linkRow, 0)));
        EXPECT_LT(wellRows.bottom(), link->geometry().top()) << link->text().toStdString();
    }
    EXPECT_EQ(shown, 1);
}

TEST_F(WellsGridKeys, ExamplesOpenedOneAfterTheOtherShowOnlyTheirOwnLink)
{
    const QDir examples(QStringLiteral(BRIVANTO_TEST_DATA_DIR "/../../examples"));
    w().resize(1024, 700);
    // Each with a different number of wells, Lugeon and the other kinds
    // taking turns, so that an earlier link would cover a well's row.
    for (const char *file :
         {"lugeon.brv", "fetter-theis.brv", "lugeon.brv", "lincoln-county-slug.brv", "fetter-theis.brv"}) {
        SCOPED_TRACE(file);
        w().FileItemDblClick(examples.filePath(QString::fromLatin1(file)));
        ASSERT_TRUE(w().Project);
        w().ShowPage(w().TabSheetPT);
        expectOneLinkBelowTheWells(wells(), w().Project->Wells->Count());
    }
    // A new Lugeon test's grid, from the menu.
    w().CreateLugeonTest->trigger();
    ASSERT_TRUE(dynamic_cast<TLugeonTest *>(w().ActiveTest()));
    w().ShowPage(w().TabSheetPT);
    expectOneLinkBelowTheWells(wells(), w().Project->Wells->Count());
    EXPECT_TRUE(wells().cellWidget(wells().rowCount() - 2, 0)->property("text").toString().contains("add a bore"));
}

Qt::CheckState tick(QTableWidget &grid, int row, int col) { return grid.item(row, col)->checkState(); }

class WellsGridTickBoxes : public OpenProjectFixture, public ::testing::WithParamInterface<TickGesture> {
protected:
    TWellsGrid &wells() { return *w().GridWells; }
};

TEST_P(WellsGridTickBoxes, TheTestBoreOfALugeonTestIsChosenLikeARadioButton)
{
    wells().CreateWell();
    wells().CreateWell();
    w().CreateTestExecute(2);
    auto *lugeon = dynamic_cast<TLugeonTest *>(w().Project->ActiveTest());
    ASSERT_TRUE(lugeon);
    auto groupHeader = [&] { return w().FindTestListItem(lugeon)->parent()->text(0).toStdString(); };
    ASSERT_EQ(groupHeader(), "Lugeon Test - No Testwell assigned");
    ASSERT_EQ(wells().Cells(0, 0).toStdString(), "Test bore");

    // Each choice moves the one ticked box; choosing the bore again keeps it
    // and changes nothing, so that closing does not ask to save.
    int chosen = 0;
    for (const int row : {3, 1, 1, 2}) {
        SCOPED_TRACE(::testing::Message() << "row " << row);
        w().IsChanged = false;
        const bool again = row == chosen;
        chosen = row;
        WorkTickBox(wells(), wells().model()->index(row, TWellsGrid::colNumber), GetParam());
        TWell *bore = w().Project->Wells->Items(row - 1);
        EXPECT_EQ(lugeon->Testwell(), bore);
        EXPECT_EQ(groupHeader(), "Lugeon Test - " + bore->Name().toStdString());
        for (int r = 1; r <= 3; ++r)
            EXPECT_EQ(tick(wells(), r, TWellsGrid::colNumber), r == row ? Qt::Checked : Qt::Unchecked) << "row " << r;
        EXPECT_EQ(wells().Cells(TWellsGrid::colType, row).toStdString(), "Test Well");
        EXPECT_EQ(w().IsChanged, !again);
    }
    // The box is worked, never typed into.
    EXPECT_FALSE(wells().indexWidget(wells().currentIndex()));
    // Each refill put its link below the wells; the earlier ones, gone only
    // once the event loop runs, no longer cover the rows of wells.
    int links = 0;
    for (const QLabel *link : wells().findChildren<QLabel *>(QStringLiteral("LinkCreateWell")))
        links += link->isVisible();
    EXPECT_EQ(links, 1);
}

TEST_P(WellsGridTickBoxes, TheFlagsOfAWellFollowTheirBoxesInPumpingAndSlugTests)
{
    struct Flag {
        int col;
        bool (TWell::*get)() const;
    };
    const Flag flags[] = {{TWellsGrid::colUseRW, &TWell::UseRW}, {TWellsGrid::colHorizontal, &TWell::Trivadel}};
    for (const int kind : {0, 1}) {
        w().ResetToNewProject();
        if (kind == 1)
            w().CreateTestExecute(1);
        w().ShowActiveTestData();
        TWell *well = w().Project->Wells->Items(0);
        for (const Flag &flag : flags) {
            SCOPED_TRACE(::testing::Message() << "test kind " << kind << ", column " << flag.col);
            ASSERT_FALSE(wells().isColumnHidden(flag.col));
            ASSERT_FALSE((well->*flag.get)());
            for (const bool on : {true, false}) {
                w().IsChanged = false;
                WorkTickBox(wells(), wells().model()->index(1, flag.col), GetParam());
                EXPECT_EQ((well->*flag.get)(), on);
                EXPECT_EQ(tick(wells(), 1, flag.col), on ? Qt::Checked : Qt::Unchecked);
                EXPECT_TRUE(w().IsChanged);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Gestures, WellsGridTickBoxes,
                         ::testing::Values(TickGesture::click, TickGesture::space, TickGesture::doubleClick),
                         [](const ::testing::TestParamInfo<TickGesture> &info) {
                             switch (info.param) {
                             case TickGesture::click: return "Click";
                             case TickGesture::space: return "Space";
                             default: return "DoubleClick";
                             }
                         });

} // namespace
