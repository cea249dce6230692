/*
 * Runs a project's map appearance dialog with a lambda in place of the user. EditMapAppearance
 * fills a dialog state and passes it to the lambda, OnClickApplyInMapAppearance follows, and the
 * contour map is checked only after both calls. One test shows that accepting an untouched dialog
 * changes nothing that is stored; the other shows how typed text becomes metres or switches a
 * value to automatic.
 */
#include "model/project.h"

#include "model/map_dialogs.h"
#include "foundation/units.h"
#include "platform/binary_stream.h"

#include "project_samples.h"

#include <gtest/gtest.h>

namespace brv {
namespace {

using ProjectMapAppearance = test::ProjectTest;

// Comparing the written bytes covers every field that WriteData stores in one check and without a
// tolerance, so even a change in the last bit of a double shows.
QByteArray contourBytes(const TProject &p)
{
    QByteArray bytes;
    BinaryStream s(&bytes);
    p.ContourMap()->WriteData(s);
    return bytes;
}

TEST_F(ProjectMapAppearance, AppearanceOkWithoutEditsKeepsEveryStoredValueExactly)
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
    // The dialog shows 505 as 50, so the last digit is lost on display and the bytes below match
    // only if the shown number is not taken back.
    c.LineLabelDist = 505;
    const QByteArray before = contourBytes(p);
    ScopedMapDialogs dialogs;
    TMapAppearanceDialogState seen;
    dialogs->mapAppearanceDialog = [&](TMapAppearanceDialogState &s) {
        seen = s;
        return true;
    };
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

TEST_F(ProjectMapAppearance, AppearanceEditsAreReadInTheTestsLengthUnit)
{
    TProject p;
    p.ActiveTest()->SetUnit_L(units::ft);
    TCmColorShadedContourMap &c = *p.ContourMap();
    c.Z = TVec(3);
    c.ZAutoMin = false;
    c.ZMin = 0.3048;
    ScopedMapDialogs dialogs;
    // The rows share one contour map, so their order matters. Row one stores 2 ft as 2 * 0.3048 =
    // 0.6096 and 0.5 ft as 0.1524; row two expects both to be kept, and the last two rows expect
    // the 0.1524 again.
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
    // The state is filled before the user answers, so a cancelled dialog is enough to check the
    // shown text.
    EXPECT_EQ(p.EditMapAppearance(), mrCancel);
    EXPECT_EQ(seen.ZMin, QStringLiteral("1.0"));
}

} // namespace
} // namespace brv
