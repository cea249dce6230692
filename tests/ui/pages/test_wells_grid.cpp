// The wells grid's keyboard: Delete removes wells (asking for a used one)
// and never leaves a well with blanked fields.
#include "ui/pages/wells_grid.h"

#include "model/project.h"
#include "model/pumptest.h"
#include "ui/main_window/open_project_fixture.h"

#include <QTest>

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

} // namespace
