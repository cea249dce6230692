#include "model/project.h"

#include "model/map_dialogs.h"
#include "model/pumptest.h"
#include "foundation/units.h"
#include "model/well.h"

#include "project_samples.h"
#include "support/pixel_blob.h"
#include "support/recording_canvas.h"
#include "support/scripted_ui_service.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace brv {
namespace {

const QString Data = QStringLiteral(BRIVANTO_TEST_DATA_DIR "/maps/");

using ProjectMapDraw = test::ProjectTest;

// A 1000 x 800 map at 1:1000 from (0, 0): one map unit is 0.1 m; the new
// project's one test shows its one well.
struct Plan {
    TProject p;
    TWell *well;
    Plan()
    {
        p.SetMapWidth(1000);
        p.SetMapHeight(800);
        p.SetMapScale(1000);
        p.SetMapWidthAuto(false);
        p.SetMapHeightAuto(false);
        p.Items(0)->SetShowInMap(true);
        well = p.Wells->Items(0);
        well->SetName(QStringLiteral("W1"));
    }
    QVector<CanvasOp> draw()
    {
        RecordingCanvas c;
        p.DrawMap(c);
        return c.ops();
    }
};

QVector<CanvasOp> ofKind(const QVector<CanvasOp> &ops, CanvasOp::Kind k)
{
    QVector<CanvasOp> out;
    for (const CanvasOp &op : ops)
        if (op.kind == k)
            out << op;
    return out;
}

TEST_F(ProjectMapDraw, PlainWellOnTheEdgeIsDrawnOneUnitOutsideIsNot)
{
    const struct {
        double x, y;
        bool drawn;
    } cases[] = {
        {100, 40, true},    // q = 1000 = MapWidth
        {100.1, 40, false}, // one unit beyond
        {0, 0, true},
        {-0.1, 10, false},
        {50, 80, true}, // r = MapHeight
        {50, 80.1, false},
        {5e6, 10, false}, // far off: no overflow on the way
        {50, std::nan(""), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.x);
        Plan plan;
        plan.well->SetX(c.x);
        plan.well->SetY(c.y);
        const QVector<CanvasOp> ellipses = ofKind(plan.draw(), CanvasOp::Ellipse);
        ASSERT_EQ(ellipses.size(), c.drawn ? 1 : 0);
        if (!c.drawn)
            continue;
        const int q = int(std::lround(c.x * 10)), r = int(std::lround(c.y * 10));
        EXPECT_EQ(ellipses[0].points[0], QPoint(q - 15, r - 15));
        EXPECT_EQ(ellipses[0].points[1], QPoint(q + 15, r + 15));
        EXPECT_EQ(ellipses[0].brush.color, clRed);
    }
}

TEST_F(ProjectMapDraw, HorizontalWellBandFollowsItsDirection)
{
    const struct {
        double direction;
        QVector<QPoint> band;
        QPoint name;
    } cases[] = {
        // North-south band of 2 x 10 m, name below the head.
        {0, {{485, 500}, {515, 500}, {515, 300}, {485, 300}}, {520, 380}},
        // a = round(15 cos 120) = -7 (cos 120 in doubles lies a hair above
        // -0.5), b = round(15 sin 120) = 13; the name goes above the head.
        {120, {{594, 363}, {580, 337}, {406, 437}, {420, 463}}, {520, 440}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.direction);
        Plan plan;
        plan.well->SetX(50);
        plan.well->SetY(40);
        plan.well->SetTrivadel(true);
        plan.well->SetDirection(c.direction);
        plan.well->SetScreenLength(10);
        RecordingCanvas canvas;
        plan.p.DrawMap(canvas);
        const QVector<CanvasOp> polygons = canvas.ops(CanvasOp::Polygon);
        ASSERT_EQ(polygons.size(), 1);
        EXPECT_EQ(polygons[0].points, c.band);
        EXPECT_EQ(polygons[0].pen.width, 2);
        const CanvasOp *name = canvas.findText(QStringLiteral("W1"));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->points[0], c.name);
    }
    // A horizontal well is drawn with its head off the map; one without a
    // y never.
    Plan off;
    off.well->SetX(-50);
    off.well->SetY(40);
    off.well->SetTrivadel(true);
    off.well->SetDirection(90);
    off.well->SetScreenLength(10);
    EXPECT_EQ(ofKind(off.draw(), CanvasOp::Polygon).size(), 1);
    off.well->SetY(std::nan(""));
    EXPECT_TRUE(off.draw().isEmpty());
}

TEST_F(ProjectMapDraw, AxesLegendAndTheirAbsence)
{
    Plan plan;
    plan.well->SetX(50);
    plan.well->SetY(40);
    RecordingCanvas plain;
    plan.p.DrawMap(plain);
    EXPECT_EQ(plain.ops(CanvasOp::Text).size(), 1); // the well's name only
    plan.p.ContourMap()->AxisLabels = true;
    plan.p.SetMapXOrigin(1000);
    RecordingCanvas axes;
    plan.p.DrawMap(axes);
    // x ticks at 0, 250, 500 and 750 of a 1000-unit map, none at 1000.
    for (const char *label : {"1000", "1025", "1050", "1075"})
        EXPECT_NE(axes.findText(QString::fromLatin1(label)), nullptr) << label;
    EXPECT_EQ(axes.findText(QStringLiteral("1100")), nullptr);
    EXPECT_NE(axes.findText(QStringLiteral("[m]")), nullptr);
    const CanvasOp *label = axes.findText(QStringLiteral("1025"));
    EXPECT_EQ(label->points[0], QPoint(250 - 20, -10)); // centred below its tick

    // Without drawdowns to shade (no data series chosen) there is no legend
    // of zeros; the map says why, in red, inside the map (the legend with
    // drawdowns: ProjectContour.MapsWithoutDrawdownsSayWhyAndExportNothing).
    plan.p.ContourMap()->ShowColors = true;
    plan.p.ContourMap()->LegendPos = lpBottom;
    plan.p.PrepareContourMap();
    RecordingCanvas legend;
    plan.p.DrawMap(legend);
    EXPECT_EQ(legend.findText(QStringLiteral("Drawdown [m]")), nullptr);
    const QString said = legend.texts().join(QLatin1Char(' '));
    EXPECT_TRUE(said.contains(QStringLiteral("No data series is chosen for the contour map"))) << said.toStdString();
    for (const CanvasOp &t : legend.ops(CanvasOp::Text))
        if (t.text.startsWith(QLatin1String("No data series"))) {
            EXPECT_EQ(t.font.color, clRed);
            EXPECT_GT(t.points[0].x(), 0);
            EXPECT_LT(t.points[0].y(), 800);
        }
    plan.p.SetActiveTest(nullptr);
    RecordingCanvas noTest;
    plan.p.DrawMap(noTest);
    EXPECT_EQ(noTest.findText(QStringLiteral("Drawdown [m]")), nullptr);
    EXPECT_EQ(noTest.findText(QStringLiteral("[m]")), nullptr);
}

TEST_F(ProjectMapDraw, BitmapHasTheMapSizeAndTheSymbolWhereTheWellIs)
{
    Plan plan;
    plan.well->SetX(31.4);
    plan.well->SetY(27.1);
    const QImage map = plan.p.MapToBitmap();
    ASSERT_EQ(map.size(), QSize(1000, 800));
    const int q = plan.p.WorldToMapX(31.4), r = plan.p.WorldToMapY(27.1);
    // Inside the circle, off the cross lines: the symbol colour (y up on
    // the map, down in the bitmap).
    EXPECT_EQ(map.pixel(q + 7, 800 - (r + 7)), qRgb(255, 0, 0));
    EXPECT_EQ(map.pixel(q - 7, 800 - (r - 7)), qRgb(255, 0, 0));
    EXPECT_EQ(map.pixel(q + 40, 800 - (r - 40)), qRgb(255, 255, 255));
}

TEST_F(ProjectMapDraw, BitmapContourLabelsLieOnTheirLines)
{
    // The saved bitmap maps y up, as the map view and the printed page do
    // (all three draw the map the same way): a label's ink has its middle
    // on its segment and runs along it.
    for (double degrees : {30.0, 90.0, 135.0}) {
        SCOPED_TRACE(::testing::Message() << degrees << " degrees");
        Plan plan;
        plan.p.Items(0)->SetShowInMap(false);
        TCmColorShadedContourMap &cm = *plan.p.ContourMap();
        cm.ShowContours = true;
        const double a = degrees * std::numbers::pi / 180;
        const QPoint m(500, 400);
        const QPoint half(int(std::lround(200 * std::cos(a))), int(std::lround(200 * std::sin(a))));
        auto line = std::make_unique<TContourLine>();
        line->ZLevel = 88.88; // the same glyphs at both ends: the ink's middle is the text's
        line->PtArray = {m - half, m + half, m + half + QPoint(1, 1)};
        cm.TheLines.push_back(std::move(line));
        cm.ApplyLineSettings();
        const QImage map = plan.p.MapToBitmap();
        const test::PixelBlob ink =
            test::blobOf(map, [](QRgb px) { return qRed(px) < 96 && qGreen(px) < 96 && qBlue(px) < 96; });
        ASSERT_GT(ink.count, 100);
        // Map point (x, y) is bitmap pixel (x, 800 - y).
        const QPointF off = ink.centre - QPointF(m.x(), 800 - m.y());
        EXPECT_LE(std::hypot(off.x(), off.y()), 4.0) << off.x() << ", " << off.y();
        EXPECT_LE(test::axisDifference(ink.degrees, degrees), 3.0) << ink.degrees;
    }
}

// Loads a background with the georeference dialog setting the given corners
// (or leaving them as the file says).
void load(TProject &p, const QString &file, const QStringList &corners = {})
{
    ScopedMapDialogs dialogs;
    dialogs->geoRefDialog = [&](TGeoRefDialogState &s) {
        if (corners.size() == 4) {
            s.XMin = corners[0];
            s.YMin = corners[1];
            s.XMax = corners[2];
            s.YMax = corners[3];
        }
        return true;
    };
    ScriptedUiService ui;
    ScopedUiService guard(ui);
    ASSERT_TRUE(p.OpenMapImage(file, units::m));
}

TEST_F(ProjectMapDraw, GeoreferencedBackgroundsLandWhereTheirCornersSay)
{
    // The image spans (1000, 1990) to (1020, 2000); a map from (1000, 1990)
    // at 1:100 shows one metre in 100 map units, so the image covers the
    // map's 2000 x 1000 units: red upper-left, blue lower-right.
    for (const QString &file : {Data + QStringLiteral("georef.tif"), Data + QStringLiteral("plan.jpg")}) {
        SCOPED_TRACE(file.toStdString());
        TProject p;
        p.Items(0)->SetShowInMap(false);
        p.SetMapWidth(2000);
        p.SetMapHeight(1000);
        p.SetMapScale(100);
        p.SetMapXOrigin(1000);
        p.SetMapYOrigin(1990);
        load(p, file, {QStringLiteral("1000"), QStringLiteral("1990"), QStringLiteral("1020"), QStringLiteral("2000")});
        RecordingCanvas c;
        p.DrawMap(c);
        const QVector<CanvasOp> images = c.ops(CanvasOp::Image);
        ASSERT_EQ(images.size(), 1);
        const QImage map = p.MapToBitmap();
        const auto near = [](QRgb px, int r, int g, int b) {
            return std::abs(qRed(px) - r) < 60 && std::abs(qGreen(px) - g) < 60 && std::abs(qBlue(px) - b) < 60;
        };
        // Red square: pixels 0..3 of 40 = the first 200 map units.
        EXPECT_TRUE(near(map.pixel(100, 100), 255, 0, 0));
        EXPECT_TRUE(near(map.pixel(1900, 900), 0, 0, 255));
        EXPECT_TRUE(near(map.pixel(1000, 500), 255, 255, 255));
        EXPECT_TRUE(near(map.pixel(260, 100), 255, 255, 255));
        // Shading on, no image switched on, or an image beside the map:
        // nothing of the background is drawn.
        p.ContourMap()->ShowColors = true;
        RecordingCanvas shaded;
        p.DrawMap(shaded);
        EXPECT_TRUE(shaded.ops(CanvasOp::Image).isEmpty());
        p.ContourMap()->ShowColors = false;
        p.SetMapXOrigin(5000);
        RecordingCanvas beside;
        p.DrawMap(beside);
        EXPECT_TRUE(beside.ops(CanvasOp::Image).isEmpty());
    }
}

} // namespace
} // namespace brv
