// Colour shading of the contour map: the ramp and its thresholds, the cell
// colours, the overlay blended over the background image (orientation and
// alpha), the opaque cells, the image they are drawn from and the legend's
// geometry.
#include "maps/engine/contour_map.h"

#include "platform/canvas.h"
#include "support/recording_canvas.h"

#include <QPainter>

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
    // An image over part of the map: the cells are painted opaquely first
    // (as one image over the grid: white below, blue above), then the
    // overlay.
    m.PrepareMap(&image, QRect(10, 0, 90, 100));
    canvas.clear();
    canvas.setWindowExt(100, 100); // y up, one pixel per map unit
    canvas.setViewportExt(100, -100);
    canvas.setWindowOrg(0, 100);
    m.Draw(canvas);
    const auto images = canvas.ops(CanvasOp::Image);
    ASSERT_EQ(images.size(), 2);
    EXPECT_EQ(images[0].points, (QVector<QPoint>{QPoint(0, 0), QPoint(100, 100)}));
    const QImage &cells = images[0].image;
    ASSERT_EQ(cells.size(), QSize(100, 100));
    EXPECT_EQ(cells.pixel(50, 80), qRgb(255, 255, 255)); // image rows from the top
    EXPECT_EQ(cells.pixel(50, 20), qRgb(0, 0, 255));
    EXPECT_EQ(images[1].points, (QVector<QPoint>{QPoint(10, 0), QPoint(100, 100)}));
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

/// cols x rows cells over w x h map units with uneven widths and heights
/// (nodes at rounded fractions) and a colour of its own for nearly every
/// cell.
TCmColorShadedContourMap shadedGrid(int cols, int rows, int w, int h)
{
    TCmColorShadedContourMap m;
    m.ShowColors = true;
    m.X.Size(cols + 1);
    m.Y.Size(rows + 1);
    for (int j = 0; j <= cols; ++j)
        m.X[j] = std::nearbyint(double(w) * j / cols);
    for (int i = 0; i <= rows; ++i)
        m.Y[i] = std::nearbyint(double(h) * i / rows);
    m.Data = TMtx(rows + 1, cols + 1);
    for (int i = 0; i <= rows; ++i)
        for (int j = 0; j <= cols; ++j)
            m.Data(i, j) = std::sin(0.7 * i) + std::cos(1.3 * j) + 0.01 * i * j;
    m.CalculateCellColors();
    return m;
}

/// The view of the map page: w x h map units at zoom pixels per unit, y up,
/// scrolled by scroll pixels.
void mapView(Canvas &c, int w, int h, double zoom, QPoint scroll)
{
    c.setWindowExt(w, h);
    c.setViewportExt(int(std::lround(w * zoom)), -int(std::lround(h * zoom)));
    c.setWindowOrg(0, h);
    c.setViewportOrg(-scroll.x(), -scroll.y());
}

TEST(ContourColors, CellImageShowsWhatFillingEveryCellShows)
{
    // Zoomed out (device pixels), one pixel per unit, zoomed in (the image
    // stretched); the same kept image serves the scrolled views.
    TCmColorShadedContourMap m = shadedGrid(37, 23, 500, 400);
    const struct {
        double zoom;
        QPoint scroll;
    } views[] = {{0.37, {0, 0}}, {0.37, {15, 9}}, {1, {0, 0}}, {1, {100, 50}}, {3, {400, 300}}, {3, {401, 297}}};
    for (const auto &v : views) {
        SCOPED_TRACE(testing::Message() << v.zoom << " " << v.scroll.x() << "," << v.scroll.y());
        QImage drawn(300, 200, QImage::Format_RGB32), filled = drawn;
        drawn.fill(Qt::gray);
        filled.fill(Qt::gray);
        {
            QPainter painter(&drawn);
            QPainterCanvas canvas(&painter);
            mapView(canvas, 500, 400, v.zoom, v.scroll);
            m.Draw(canvas);
        }
        {
            // The cells one by one, as the map used to draw them.
            QPainter painter(&filled);
            QPainterCanvas canvas(&painter);
            mapView(canvas, 500, 400, v.zoom, v.scroll);
            canvas.brush().style = BrushStyle::Solid;
            for (int i = 0; i < 23; ++i)
                for (int j = 0; j < 37; ++j) {
                    canvas.brush().color = m.Colors[std::size_t(i)][std::size_t(j)];
                    canvas.fillRect(int(m.X[j]), int(m.Y[i]), int(m.X[j + 1]), int(m.Y[i + 1]));
                }
        }
        int differing = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                differing += drawn.pixel(x, y) != filled.pixel(x, y);
        EXPECT_EQ(differing, 0);
    }
}

TEST(ContourColors, CellImageIsKeptUntilColoursOrScaleChange)
{
    TCmColorShadedContourMap m = shadedGrid(40, 30, 800, 600);
    const auto image = [&](double zoom, QPoint scroll) {
        RecordingCanvas c;
        mapView(c, 800, 600, zoom, scroll);
        m.Draw(c);
        const auto images = c.ops(CanvasOp::Image);
        return images.isEmpty() ? QImage() : images[0].image;
    };
    const QImage fitted = image(0.5, {0, 0});
    ASSERT_EQ(fitted.size(), QSize(400, 300));
    EXPECT_EQ(image(0.5, {30, 20}).cacheKey(), fitted.cacheKey()); // a scroll draws it again
    const QImage zoomed = image(0.8, {0, 0});
    EXPECT_EQ(zoomed.size(), QSize(640, 480));
    // Finer than a map unit, on screen or on a printer: one image of one
    // pixel per unit serves all.
    const QImage fine = image(2, {0, 0});
    EXPECT_EQ(fine.size(), QSize(800, 600));
    EXPECT_EQ(image(600 / 25.4 / 10, {0, 0}).cacheKey(), fine.cacheKey());
    // New colours: a new image.
    m.Data(0, 0) += 5;
    m.CalculateCellColors();
    const QImage recoloured = image(2, {0, 0});
    EXPECT_NE(recoloured.cacheKey(), fine.cacheKey());
    EXPECT_NE(recoloured.pixel(0, 599), fine.pixel(0, 599)); // the lower-left cell
    m.ClearMap();
    EXPECT_TRUE(image(2, {0, 0}).isNull());
}

} // namespace
} // namespace brv
