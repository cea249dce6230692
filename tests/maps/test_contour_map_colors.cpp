// Colour shading of the contour map: the ramp and its thresholds, the cell
// colours, the overlay blended over the background image (orientation and
// alpha), the opaque cells and the legend's geometry.
#include "maps/engine/contour_map.h"

#include "support/recording_canvas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace brv {
namespace {

TEST(ContourColors, RampAndThresholds)
{
    TCmColorShadedContourMap m;
    m.ZColorMin = 0;
    m.ZColorMax = 2;
    const struct {
        double x;
        TColor expected;
    } cases[] = {
        {1, RGB(128, 128, 255)}, // 255 - 127.5 rounds to the even 128
        {0, clWhite},            // the ends take the ramp's end colours
        {2, clBlue},
        {-0.001, clWhite}, // MinThresColor
        {2.001, clNavy},   // MaxThresColor
        {0.5, RGB(191, 191, 255)},
        {std::numeric_limits<double>::quiet_NaN(), clWhite},
    };
    for (const auto &c : cases)
        EXPECT_EQ(m.ValueToColor(c.x), c.expected) << c.x;
    m.MinThresColor = clRed;
    EXPECT_EQ(m.ValueToColor(std::numeric_limits<double>::quiet_NaN()), clRed);
    // An empty range paints MinColor.
    m.ZColorMax = 0;
    EXPECT_EQ(m.ValueToColor(0), clWhite);
}

TEST(ContourColors, CellsFromTheMeanOfTheirCorners)
{
    TCmColorShadedContourMap m;
    m.X = TVec{0, 10, 20};
    m.Y = TVec{0, 10};
    m.Data = TMtx(2, 3);
    m.Data(0, 0) = 0;
    m.Data(0, 1) = 2;
    m.Data(1, 0) = 0;
    m.Data(1, 1) = 2;
    m.Data(0, 2) = m.Data(1, 2) = 2;
    m.Data(1, 2) = std::numeric_limits<double>::quiet_NaN(); // not in the range
    m.CalculateCellColors();
    EXPECT_EQ(m.ZColorMin, 0);
    EXPECT_EQ(m.ZColorMax, 2);
    ASSERT_EQ(m.Colors.size(), 1u);
    ASSERT_EQ(m.Colors[0].size(), 2u);
    EXPECT_EQ(m.Colors[0][0], RGB(128, 128, 255));
    EXPECT_EQ(m.Colors[0][1], clWhite); // a NaN mean is below the range
    // One row: no cells.
    m.Data = TMtx(1, 3);
    m.CalculateCellColors();
    EXPECT_TRUE(m.Colors.empty());
    EXPECT_EQ(m.OverlayAlpha(), 102);
    m.Transparency = 100;
    EXPECT_EQ(m.OverlayAlpha(), 0);
    m.Transparency = 0;
    EXPECT_EQ(m.OverlayAlpha(), 255);
}

TEST(ContourColors, OverlayBlendsEachCellOverItsPartOfTheImageUpright)
{
    // Two cells on top of each other: the lower one at the low end of the
    // ramp (white), the upper one at the high end (blue). The image is grey.
    TCmColorShadedContourMap m;
    m.ShowColors = true;
    m.X = TVec{0, 100};
    m.Y = TVec{0, 50, 100};
    m.Data = TMtx(3, 2);
    m.Data(0, 0) = m.Data(0, 1) = 0;
    m.Data(1, 0) = m.Data(1, 1) = 0;
    m.Data(2, 0) = m.Data(2, 1) = 10;
    m.ZColorMinAuto = m.ZColorMaxAuto = false;
    m.ZColorMin = 0;
    m.ZColorMax = 5;
    m.Z = TVec{1};
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(QColor(100, 100, 100));
    m.PrepareMap(&image, QRect(0, 0, 100, 100));
    const QImage &o = m.Overlay();
    ASSERT_EQ(o.size(), QSize(20, 20));
    auto blend = [](int c, int bg) { return (102 * c + (255 - 102) * bg) / 255.0; };
    // Image row 0 is the top of the map: the upper cell, blue (upper mean 5 = max).
    const QColor top = o.pixelColor(10, 2), bottom = o.pixelColor(10, 17);
    EXPECT_NEAR(top.red(), blend(0, 100), 1.5);
    EXPECT_NEAR(top.blue(), blend(255, 100), 1.5);
    EXPECT_NEAR(bottom.red(), blend(255, 100), 1.5);
    EXPECT_NEAR(bottom.blue(), blend(255, 100), 1.5);
    EXPECT_EQ(m.MapRect, QRect(0, 0, 100, 100));

    // The overlay covers the grid: it is drawn alone, stretched into MapRect.
    RecordingCanvas canvas;
    m.Draw(canvas);
    EXPECT_TRUE(canvas.ops(CanvasOp::FillRect).isEmpty());
    ASSERT_EQ(canvas.ops(CanvasOp::Image).size(), 1);
    // An image over part of the map: the cells are filled opaquely first.
    m.PrepareMap(&image, QRect(10, 0, 90, 100));
    canvas.clear();
    m.Draw(canvas);
    const auto cells = canvas.ops(CanvasOp::FillRect);
    ASSERT_EQ(cells.size(), 2);
    EXPECT_EQ(cells[1].brush.color, clBlue);
    EXPECT_EQ(canvas.ops(CanvasOp::Image).size(), 1);
    // Without an image: no overlay.
    m.PrepareMap(nullptr, QRect(0, 0, 2, 2));
    EXPECT_TRUE(m.Overlay().isNull());
    m.ShowColors = false;
    canvas.clear();
    m.Draw(canvas);
    EXPECT_TRUE(canvas.ops().isEmpty());
}

TEST(ContourColors, LegendGeometry)
{
    TCmColorShadedContourMap m;
    m.ShowColors = true;
    m.X = TVec{0, 900, 1800};
    m.Y = TVec{0, 600, 1200};
    m.ZColorMin = 0;
    m.ZColorMax = 2;
    RecordingCanvas canvas(10, 20); // every character 10 wide, every text 20 high
    TContourLegendGeometry g = m.LegendGeometry(canvas, QStringLiteral("Drawdown [m]"), 1);
    EXPECT_EQ(g.bar, QRect(360, 150, 1080, 50));
    // E = width("0.0") / 2 + 30 + width("2.0") / 2 = 15 + 30 + 15; no threshold boxes.
    EXPECT_EQ(g.frame, QRect(360 - 30, 150 - 20 - 20, 1080 + 60, 50 + 2 * 20 + 40));
    EXPECT_FALSE(g.minBox || g.maxBox);
    ASSERT_EQ(g.texts.size(), 4u);
    EXPECT_EQ(g.texts[1].text, QStringLiteral("1.0"));
    EXPECT_EQ(g.texts[1].x, 900);
    EXPECT_EQ(g.texts[3].top, 150 + 50 + 10 + 20);

    m.ZColorMinAuto = m.ZColorMaxAuto = false;
    m.LegendPos = lpTop;
    g = m.LegendGeometry(canvas, QStringLiteral("Drawdown [cm]"), 100);
    EXPECT_EQ(g.bar.y(), 1200 - 150);
    ASSERT_TRUE(g.minBox && g.maxBox);
    EXPECT_EQ(g.minBoxRect, QRect(360 - 180, 1050, 180, 50));
    EXPECT_EQ(g.frame.width(), 1080 + 360 + 60);
    EXPECT_EQ(g.texts[2].text, QStringLiteral("200.0"));

    m.DrawLegend(canvas, QStringLiteral("Drawdown [cm]"), 100);
    EXPECT_EQ(canvas.texts(), (QStringList{"0.0", "100.0", "200.0", "<", ">", "Drawdown [cm]"}));
    canvas.clear();
    m.LegendPos = lpNone;
    m.DrawLegend(canvas, QStringLiteral("x"), 1);
    EXPECT_TRUE(canvas.ops().isEmpty());
}

} // namespace
} // namespace brv
