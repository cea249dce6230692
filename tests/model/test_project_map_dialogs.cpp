/*
 * Drives two project dialogs, map appearance and contour lines, through lambdas that read the
 * offered state, edit it and accept or cancel. Each dialog works in two steps: the call that opens
 * it, then the matching apply call, after which the project is checked. Values are stored in
 * metres and seconds but shown and typed in the units of the active test, so the expected numbers
 * differ by those factors. Where a message is expected, a scripted service records it so that the
 * test can count it.
 */
#include "model/project.h"

#include "maps/map_dialogs.h"
#include "model/analysis.h"
#include "model/pumptest.h"
#include "model/units.h"
#include "platform/binary_stream.h"

#include "project_samples.h"
#include "support/scripted_ui_service.h"

#include <gtest/gtest.h>

namespace brv {
namespace {

using ProjectMapDialogs = test::ProjectTest;

// Gives a snapshot of everything WriteData stores. Two equal snapshots mean that no stored field
// changed, including those that the test does not name.
QByteArray contourBytes(const TProject &p)
{
    QByteArray bytes;
    BinaryStream s(&bytes);
    p.ContourMap()->WriteData(s);
    return bytes;
}

TEST_F(ProjectMapDialogs, AppearanceOkWithoutEditsKeepsEveryStoredValueExactly)
{
    // Shown in the label format "##0." the interval 0.3 reads "0"; taking
    // that text back would store an interval of 0.
    TProject p;
    TCmColorShadedContourMap &c = *p.ContourMap();
    c.LineLabelFormat = QStringLiteral("##0.");
    c.Z = TVec(3);
    c.ZAutoDist = false;
    c.ZDist = 0.3;
    c.ZAutoMin = false;
    c.ZMin = 0.0049;
    c.ZColorMinAuto = false;
    c.ZColorMin = 1 / 3.0;
    // Shown as 50, this value would lose its final 5 if the dialog's number were written back,
    // just as 0.3 would become 0.
    c.LineLabelDist = 505;
    const QByteArray before = contourBytes(p);
    ScopedMapDialogs dialogs;
    TMapAppearanceDialogState seen;
    dialogs->mapAppearanceDialog = [&](TMapAppearanceDialogState &s) {
        seen = s;
        return true;
    };
    // The counter is in place before the dialog opens, so the single redraw expected at the end
    // covers opening and applying together.
    int redraws = 0;
    p.SetDoDrawMap([&] { ++redraws; });
    ASSERT_EQ(p.EditMapAppearance(), mrOk);
    EXPECT_EQ(seen.ZDist, QStringLiteral("0"));
    EXPECT_EQ(seen.ZMax, QStringLiteral("Auto"));
    EXPECT_EQ(seen.LabelDistanceMm, 50);
    p.OnClickApplyInMapAppearance();
    EXPECT_EQ(contourBytes(p), before);
    EXPECT_EQ(redraws, 1);
}

TEST_F(ProjectMapDialogs, AppearanceEditsAreReadInTheTestsLengthUnit)
{
    TProject p;
    p.ActiveTest()->SetUnit_L(units::ft);
    TCmColorShadedContourMap &c = *p.ContourMap();
    c.Z = TVec(3);
    c.ZAutoMin = false;
    c.ZMin = 0.3048;
    ScopedMapDialogs dialogs;
    // Each row starts from what the row before left in the map. A rejected interval therefore
    // shows as 0.1524, the 0.5 ft of row one, with its automatic flag on, while a valid "1" still
    // sets the minimum to 0.3048.
    struct Case {
        const char *min, *dist;
        bool autoMin, autoDist;
        double zMin, zDist;
    } cases[] = {
        {"2", "0.5", false, false, 0.6096, 0.1524},
        {"Auto", "letters", true, true, 0.6096, 0.1524}, // the values stay, the flags go on
        {"1", "0", false, true, 0.3048, 0.1524},         // an interval must be above 0
        {"1", "-2", false, true, 0.3048, 0.1524},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.min);
        // The lambda holds k by reference, which lasts for one pass only; a new lambda is set
        // before each later opening of the dialog.
        dialogs->mapAppearanceDialog = [&](TMapAppearanceDialogState &s) {
            s.ZMin = QString::fromLatin1(k.min);
            s.ZDist = QString::fromLatin1(k.dist);
            s.LabelDistanceMm = 50;
            s.LegendPos = 2;
            return true;
        };
        ASSERT_EQ(p.EditMapAppearance(), mrOk);
        p.OnClickApplyInMapAppearance();
        EXPECT_EQ(c.ZAutoMin, k.autoMin);
        EXPECT_EQ(c.ZAutoDist, k.autoDist);
        EXPECT_NEAR(c.ZMin, k.zMin, 1e-12);
        EXPECT_NEAR(c.ZDist, k.zDist, 1e-12);
        EXPECT_EQ(c.LegendPos, lpTop);
    }
    // A stored 0.3048 m is shown as 1.0 ft in the format "##0.0#".
    c.ZMin = 0.3048;
    c.ZAutoMin = false;
    c.LineLabelFormat = QStringLiteral("##0.0#");
    TMapAppearanceDialogState seen;
    dialogs->mapAppearanceDialog = [&](TMapAppearanceDialogState &s) {
        seen = s;
        return false;
    };
    EXPECT_EQ(p.EditMapAppearance(), mrCancel);
    EXPECT_EQ(seen.ZMin, QStringLiteral("1.0"));
}

TEST_F(ProjectMapDialogs, ContourLinesDialogOffersTheTestsAndTakesTheChoice)
{
    TProject p;
    test::FillProject(p);
    TPumptest *pt = p.ActivePT();
    pt->SetUnit_T(units::min);
    // 10000 s is 166.666... min, which the dialog is expected to show with 15 significant digits.
    p.SetContourTime(10000);
    // The grid vectors hold nodes while the dialog counts cells, so 100 nodes are offered as 99
    // rows. The same step of one makes the limit MaxContourGridNodes - 1, and turns the 149
    // columns chosen below into 150 nodes.
    p.ContourMap()->X = TVec(100);
    p.ContourMap()->Y = TVec(100);
    ScopedMapDialogs dialogs;
    TContourLinesDialogState seen;
    dialogs->contourLinesDialog = [&](TContourLinesDialogState &s) {
        // The copy is taken before the edits, so seen holds what the project offered and not what
        // the user chose.
        seen = s;
        s.Rows = 99;
        s.Cols = 149;
        s.TimeText = QStringLiteral("60");
        return true;
    };
    ASSERT_TRUE(p.ExecContourLineDlg());
    ASSERT_EQ(seen.Tests.size(), 1);
    EXPECT_EQ(seen.TestIndex, 0);
    EXPECT_EQ(seen.AnalysisIndex, 0);
    EXPECT_EQ(seen.DatalistIndex, 0);
    EXPECT_EQ(seen.TimeText, QStringLiteral("166.666666666667"));
    EXPECT_EQ(seen.Rows, 99);
    EXPECT_EQ(seen.MaxCells, MaxContourGridNodes - 1);
    // Nothing is stored before the view applies the choice.
    EXPECT_EQ(p.ContourTime(), 10000);
    p.OnClickApplyInMap();
    // The typed 60 is read in minutes, the test's time unit: 60 * 60 = 3600 s.
    EXPECT_DOUBLE_EQ(p.ContourTime(), 3600);
    const double applied = p.ContourTime();
    EXPECT_EQ(p.ContourMap()->Y.Length(), 100);
    EXPECT_EQ(p.ContourMap()->X.Length(), 150);
    EXPECT_EQ(p.ContourAnalysisDatalist(), pt->AnalysisList()->Items(0)->Items(0));

    // No data list chosen: it stays unset; a time that is not a positive
    // number is refused with a message and keeps the old time.
    ScriptedUiService ui;
    ScopedUiService uiGuard(ui);
    // Zero and infinity are refused along with text and negative numbers, so a time must be finite
    // as well as above 0.
    for (const char *time : {"abc", "0", "-5", "inf"}) {
        SCOPED_TRACE(time);
        dialogs->contourLinesDialog = [&](TContourLinesDialogState &s) {
            // An index of -1 means no choice. It clears the data list stored by the first part of
            // the test even though the time beside it is refused.
            s.DatalistIndex = -1;
            s.TimeText = QString::fromLatin1(time);
            return true;
        };
        // Emptying the record in each pass makes the count below mean one message per refused
        // time, not a running total.
        ui.clear();
        ASSERT_TRUE(p.ExecContourLineDlg());
        p.OnClickApplyInMap();
        EXPECT_EQ(p.ContourAnalysisDatalist(), nullptr);
        EXPECT_EQ(p.ContourTime(), applied);
        EXPECT_EQ(ui.requests().size(), 1u);
    }
}

TEST_F(ProjectMapDialogs, ContourLinesNeedAPumpingTest)
{
    TProject p;
    // A new project already holds one test, which has to go before the project has none.
    p.FreeObject(p.Items(0));
    ScriptedUiService ui;
    ScopedUiService uiGuard(ui);
    ScopedMapDialogs dialogs;
    bool opened = false;
    // The assignment notes that the dialog was opened and also returns true, so a dialog opened by
    // mistake would be accepted and caught by the check of opened.
    dialogs->contourLinesDialog = [&](TContourLinesDialogState &) { return opened = true; };
    EXPECT_FALSE(p.ExecContourLineDlg());
    EXPECT_FALSE(opened);
    // Stops here unless there is exactly one message, since the next check reads the first entry.
    ASSERT_EQ(ui.requests().size(), 1u);
    EXPECT_EQ(ui.requests()[0].text,
              QStringLiteral("There are no pumping tests in the project to display as countour map."));
}

} // namespace
} // namespace brv
