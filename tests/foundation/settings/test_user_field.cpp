/*
 * Checks where a user field is drawn, in which font and with what selection frame, and how it is
 * kept in the settings. The drawing tests call the field on a canvas that records each operation,
 * then look at the recorded points, fonts and pens and at the state left behind. Draw receives the
 * finished text with the caption already in it, while GetDrawRect and DrawSelected receive the
 * bare text and put the caption in front themselves. Positions are held in millimetres and drawn
 * in tenths of a millimetre. The settings tests write one field and read it into a fresh one.
 */
#include "foundation/settings/user_field.h"

#include "platform/canvas.h"
#include "platform/settings_store.h"

#include <QTemporaryDir>

#include <climits>

#include "foundation/settings/temp_settings_fixture.h"
#include "support/recording_canvas.h"

#include <gtest/gtest.h>

namespace brv {
namespace {

// RecordingCanvas: every character 10 units wide, every text 20 high.
class UserFieldDraw : public ::testing::Test {
protected:
    // The field's own font differs from the page font in both name and size, so a recorded text
    // shows which was used. The page font is put on the canvas at the end, as the state that
    // drawing has to leave behind.
    UserFieldDraw() : field(QStringLiteral("TestField"))
    {
        field.SetVisible(true);
        field.SetCaption(QStringLiteral("Job"));
        field.Font().SetFontName(QStringLiteral("Courier New"));
        field.Font().SetSize(20);
        pageFont.SetSize(9);
        pageFont.SetCanvasFont(&canvas);
    }

    TUserField field;
    TStreamFont pageFont;
    RecordingCanvas canvas;
};

TEST_F(UserFieldDraw, DrawsAtLayoutPlaceOrAtItsOwnMillimetres)
{
    // A new field follows the layout, so the position passed by the caller is used unchanged.
    field.Draw(&canvas, QStringLiteral("Job: 42"), pageFont, 100, 200);
    ASSERT_EQ(canvas.ops(CanvasOp::Text).size(), 1);
    EXPECT_EQ(canvas.ops(CanvasOp::Text)[0].points[0], QPoint(100, 200));

    canvas.clear();
    // From here on the field's own position counts and the caller's 100, 200 is ignored: 25 mm
    // gives 250 and 40 mm gives 400.
    field.SetDefaultPos(false);
    field.SetX(25);
    field.SetY(40);
    field.Draw(&canvas, QStringLiteral("Job: 42"), pageFont, 100, 200);
    ASSERT_EQ(canvas.ops(CanvasOp::Text).size(), 1);
    EXPECT_EQ(canvas.ops(CanvasOp::Text)[0].points[0], QPoint(250, 400));
    EXPECT_EQ(canvas.texts(), QStringList{QStringLiteral("Job: 42")});
}

TEST_F(UserFieldDraw, EmptyCaptionDropsTheSeparator)
{
    // An empty caption joined to its text leaves ": " at the front. Draw recognises this from the
    // text alone; the field's own caption is still "Job" here and makes no difference.
    field.Draw(&canvas, QStringLiteral(": only the text"), pageFont, 0, 0);
    EXPECT_EQ(canvas.texts(), QStringList{QStringLiteral("only the text")});
}

TEST_F(UserFieldDraw, InvisibleFieldDrawsNothing)
{
    // Selected and at its own position, the field would normally get a frame. Being invisible
    // outweighs both, and the rectangle is empty as well.
    field.SetVisible(false);
    field.SetSelected(true);
    field.SetDefaultPos(false);
    field.Draw(&canvas, QStringLiteral("Job: 42"), pageFont, 0, 0);
    field.DrawSelected(&canvas, QStringLiteral("42"), pageFont);
    EXPECT_TRUE(canvas.ops().isEmpty());
    EXPECT_EQ(field.GetDrawRect(&canvas, QStringLiteral("42"), pageFont), QRect(0, 0, 0, 0));
}

TEST_F(UserFieldDraw, OwnFontIsUsedForTheTextAndTheDefaultRestored)
{
    field.SetDefaultFont(false);
    field.Draw(&canvas, QStringLiteral("Job: 42"), pageFont, 0, 0);
    ASSERT_EQ(canvas.ops(CanvasOp::Text).size(), 1);
    EXPECT_EQ(canvas.ops(CanvasOp::Text)[0].font.name, QStringLiteral("Courier New"));
    // 20 points are 20/72 inch, or 7.06 mm, which is 70.6 tenths of a millimetre and rounds to 71.
    // The minus sign is the usual way to say that the height is that of the characters and not of
    // the whole line.
    EXPECT_EQ(canvas.ops(CanvasOp::Text)[0].font.height, -71);
    // Draw has to put the page font back, because the caller goes on drawing with the same canvas.
    EXPECT_EQ(canvas.font().height, pageFont.CanvasFontHeight());

    canvas.clear();
    field.SetDefaultFont(true);
    field.Draw(&canvas, QStringLiteral("Job: 42"), pageFont, 0, 0);
    EXPECT_EQ(canvas.ops(CanvasOp::Text)[0].font.height, pageFont.CanvasFontHeight());
}

TEST_F(UserFieldDraw, SelectionFrameCoversCaptionAndText)
{
    field.SetSelected(true);
    // At the layout's place there is no frame and no rectangle.
    field.DrawSelected(&canvas, QStringLiteral("42"), pageFont);
    EXPECT_TRUE(canvas.ops().isEmpty());
    EXPECT_EQ(field.GetDrawRect(&canvas, QStringLiteral("42"), pageFont), QRect(0, 0, 0, 0));

    field.SetDefaultPos(false);
    field.SetX(25);
    field.SetY(40);
    // A copy of the pen before the frame is drawn, for comparison with what DrawSelected leaves.
    const CanvasPen penBefore = canvas.pen();
    // "Job: 42" is 7 characters.
    EXPECT_EQ(field.GetDrawRect(&canvas, QStringLiteral("42"), pageFont), QRect(250, 400, 70, 20));
    field.DrawSelected(&canvas, QStringLiteral("42"), pageFont);
    const auto rects = canvas.ops(CanvasOp::Rectangle);
    ASSERT_EQ(rects.size(), 1);
    EXPECT_EQ(rects[0].points[0], QPoint(250, 400));
    // The second corner is position plus size, 250 + 70 and 400 + 20. QRect's own right() and
    // bottom() would be one less.
    EXPECT_EQ(rects[0].points[1], QPoint(320, 420));
    EXPECT_EQ(rects[0].pen.style, PenStyle::Dash);
    EXPECT_EQ(rects[0].pen.color, static_cast<CanvasColor>(clBlue));
    EXPECT_EQ(rects[0].pen.width, 0);
    // The frame lies over text that is already drawn, and a filled rectangle would cover it.
    EXPECT_EQ(rects[0].brush.style, BrushStyle::Clear);
    EXPECT_EQ(canvas.pen().style, penBefore.style);
    EXPECT_EQ(canvas.pen().color, penBefore.color);
    EXPECT_EQ(canvas.font().height, pageFont.CanvasFontHeight());
    EXPECT_EQ(canvas.brush().style, BrushStyle::Solid);
}

TEST_F(UserFieldDraw, PositionsFromDamagedSettingsStayOnTheirSide)
{
    // Ten times these does not fit an int; the field must still be drawn
    // far off on the side the position says, not wrapped onto the page.
    const struct {
        int mm;
        bool positive;
    } cases[] = {{INT_MAX, true}, {INT_MIN, false}, {INT_MAX / 9, true}, {INT_MIN / 9, false}};
    // In 32 bits, ten times INT_MAX wraps round to -10, right beside the page's corner. INT_MAX /
    // 9 is 238609294 and exceeds the range only just, at 2386092940, which would wrap to a
    // negative number.
    field.SetDefaultPos(false);
    field.SetSelected(true);
    for (const auto &c : cases) {
        canvas.clear();
        field.SetX(c.mm);
        field.SetY(c.mm);
        field.Draw(&canvas, QStringLiteral("Job: 42"), pageFont, 0, 0);
        ASSERT_EQ(canvas.ops(CanvasOp::Text).size(), 1);
        const QPoint at = canvas.ops(CanvasOp::Text)[0].points[0];
        const QRect r = field.GetDrawRect(&canvas, QStringLiteral("42"), pageFont);
        field.DrawSelected(&canvas, QStringLiteral("42"), pageFont);
        // x and y come from the same value, so one is tested for being far to the right and the
        // other for being far above. Each comparison must be true on its own side and false on the
        // other.
        EXPECT_EQ(at.x() > 100000000, c.positive) << c.mm;
        EXPECT_EQ(at.y() < -100000000, !c.positive) << c.mm;
        // The frame's rectangle has to use the same limited position as the text and still keep
        // its full size there.
        EXPECT_EQ(r.topLeft(), at) << c.mm;
        EXPECT_EQ(r.size(), QSize(70, 20)) << c.mm;
    }
}

class UserFieldSettings : public TempSettingsTest {};

TEST_F(UserFieldSettings, EmptySectionChangesNothingAndWrittenValuesComeBack)
{
    SettingsIni ini(QStringLiteral("Software\\Test"));
    TUserField f(QStringLiteral("AnalysisField"));
    f.SetVisible(true);
    f.SetCaption(QStringLiteral("Checked by"));
    f.SetDefaultFont(false);
    f.SetDefaultPos(false);
    f.SetX(-3);
    f.SetY(270);
    f.Font().SetBold(true);
    // The store is empty at this point. Reading must leave values without an entry as they are and
    // not reset the field to the state of a new one.
    f.ReadFromReg(ini);
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(f.Caption(), QStringLiteral("Checked by"));
    EXPECT_EQ(f.X(), -3);

    f.WriteToReg(ini);
    // The field's name is the prefix of its value names, which lets several fields share the User
    // section. Font values use the same prefix but go to a section of their own.
    EXPECT_EQ(ini.ReadSection(QStringLiteral("User")),
              QStringList({"AnalysisFieldVisible", "AnalysisFieldCaption", "AnalysisFieldDefFont",
                           "AnalysisFieldDefPos", "AnalysisFieldPosX", "AnalysisFieldPosY"}));
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("User\\Fonts"), QStringLiteral("AnalysisFieldBold")));

    // A new object, so the values checked below can have come only from the store.
    TUserField back(QStringLiteral("AnalysisField"));
    back.ReadFromReg(ini);
    EXPECT_TRUE(back.Visible());
    EXPECT_EQ(back.Caption(), QStringLiteral("Checked by"));
    EXPECT_FALSE(back.DefaultFont());
    EXPECT_FALSE(back.DefaultPos());
    EXPECT_EQ(back.X(), -3);
    EXPECT_EQ(back.Y(), 270);
    EXPECT_TRUE(back.Font().Bold());

    // Another field's values are not this one's.
    TUserField other(QStringLiteral("TestField"));
    // Nothing is stored under this field's prefix, so it keeps the state of a new field: invisible
    // and placed by the layout.
    other.ReadFromReg(ini);
    EXPECT_FALSE(other.Visible());
    EXPECT_TRUE(other.DefaultPos());
}

} // namespace
} // namespace brv
