// The scatter diagram: chart set-up, the 1:1 line, the copied picture and
// the statistics variant, through the recording canvas.
#include "charts/scatter_plot.h"

#include "charts/recorded_ops.h"
#include "support/recording_canvas.h"

#include <gtest/gtest.h>

namespace brv {
namespace {

using testing::hasLine;

// A 1000 x 1000 chart with the window's margins: plot area x 150..960,
// y 40..900; the inverted left axis puts its Min at the bottom.
struct ScatterChart : TCmChart {
    ScatterChart(double xmax, double ymax)
    {
        SetupScatterChart(*this);
        SetChartWidth(1000);
        SetChartHeight(1000);
        BottomAxis()->SetMin(0);
        BottomAxis()->SetMax(xmax);
        LeftAxis()->SetMin(0);
        LeftAxis()->SetMax(ymax);
    }
};

TEST(ScatterPlot, SetupOfTheWindowChart)
{
    TCmChart c;
    SetupScatterChart(c);
    EXPECT_FALSE(c.TopAxis()->Visible());
    EXPECT_EQ(c.BottomAxis()->Caption(), QStringLiteral("s (observed)"));
    EXPECT_EQ(c.LeftAxis()->Caption(), QStringLiteral("s (calculated)"));
    EXPECT_TRUE(c.BottomAxis()->ShowCaption() && c.LeftAxis()->ShowCaption());
    EXPECT_TRUE(c.LeftAxis()->Invert());
    EXPECT_TRUE(c.ChartWidthAuto() && c.ChartHeightAuto());
    EXPECT_EQ(c.MarginTop(), 40);
    EXPECT_EQ(c.MarginRight(), 40);
    EXPECT_EQ(c.MarginLeft(), 150);
    EXPECT_EQ(c.MarginBottom(), 100);
}

TEST(ScatterPlot, OneToOneLineClippedToThePlot)
{
    struct Case {
        double xmax, ymax;
        QPoint to;
    } cases[] = {
        {10, 10, QPoint(960, 40)},  // equal ranges: the diagonal
        {10, 5, QPoint(960, -820)}, // y = 10 lies twice the plot height up, clipped away
    };
    for (const Case &k : cases) {
        ScatterChart c(k.xmax, k.ymax);
        RecordingCanvas rc;
        DrawTheLine(c, rc);
        EXPECT_TRUE(hasLine(rc, QPoint(150, 900), k.to, 4)) << k.ymax;
        const auto lines = rc.ops(CanvasOp::Line);
        ASSERT_EQ(lines.size(), 1);
        EXPECT_EQ(lines[0].pen.color, clBlue);
        const auto clips = rc.ops(CanvasOp::Clip);
        ASSERT_FALSE(clips.isEmpty());
        EXPECT_EQ(clips[0].points[0], QPoint(150, 40));
        EXPECT_EQ(clips[0].points[1], QPoint(960, 900));
    }
}

TEST(ScatterPlot, PictureWithAndWithoutPoints)
{
    ScatterChart c(10, 10);
    RecordingCanvas bare;
    DrawScatterPicture(c, bare, nullptr);
    EXPECT_TRUE(hasLine(bare, QPoint(150, 900), QPoint(960, 40), 4));
    EXPECT_TRUE(bare.ops(CanvasOp::Ellipse).isEmpty());
    // The 0.1 mm mapping of the reference device.
    EXPECT_EQ(bare.windowExt(), QSize(bare.caps().horzSize * 10, bare.caps().vertSize * 10));

    RecordingCanvas withPoints;
    int calls = 0;
    DrawScatterPicture(c, withPoints, [&](Canvas &cv) {
        ++calls;
        EXPECT_EQ(&cv, &withPoints);
        c.DrawMarker(cv, 555, 444, 10, clRed, msCircle);
    });
    EXPECT_EQ(calls, 1);
    // The points come last, over the line: the bare picture is a prefix.
    ASSERT_GT(withPoints.ops().size(), bare.ops().size());
    for (int i = 0; i < bare.ops().size(); ++i)
        EXPECT_EQ(withPoints.ops()[i].kind, bare.ops()[i].kind) << i;
    EXPECT_NE(withPoints.ops().back().kind, CanvasOp::Line);
}

TEST(ScatterPlot, StatisticsPictureLimitsAndCaptions)
{
    struct Case {
        TConvType unit;
        const char *text;
        double top;
    } cases[] = {
        {units::m, "m", 2},  // 1.4 m up to 2
        {units::ft, "ft", 5}, // 4.59 ft up to 5
        {units::cm, "cm", 200},
    };
    for (const Case &k : cases) {
        TCmChart c;
        SetupScatterChart(c);
        PrepareStatisticsScatter(c, 1.4, k.unit, QString::fromUtf8(k.text));
        EXPECT_EQ(c.ChartWidth(), 1500);
        EXPECT_EQ(c.ChartHeight(), 1500);
        EXPECT_NEAR(c.BottomAxis()->Max(), k.top, 1e-9 * k.top);
        EXPECT_NEAR(c.LeftAxis()->Max(), k.top, 1e-9 * k.top);
        EXPECT_EQ(c.MarginBottom(), 150);
        EXPECT_EQ(c.BottomAxis()->Caption(), QStringLiteral("s (observed)[%1]").arg(k.text));
        EXPECT_EQ(c.LeftAxis()->Caption(), QStringLiteral("s (calculated)[%1]").arg(k.text));
    }
}

TEST(ScatterPlot, StatisticsPictureImage)
{
    TCmChart c;
    SetupScatterChart(c);
    PrepareStatisticsScatter(c, 1.4, units::m, QStringLiteral("m"));
    int calls = 0;
    const QImage img = RenderStatisticsScatter(c, [&](Canvas &) { ++calls; }, 96);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(img.width(), 567); // 150 mm at 96 dpi
    EXPECT_EQ(img.height(), 567);
}

} // namespace
} // namespace brv
