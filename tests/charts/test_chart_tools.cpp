#include "drawing/chart_tools.h"
#include "platform/matrix.h"
#include "support/recording_canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace brv;

namespace {
constexpr double kPi = 3.14159265358979323846;
}

TEST(ChartNumbers, NiceNumberRoundsOrCeilsInsideTheDecade)
{
    struct Case { bool ceiling; double x, expected; };
    const Case cases[] = {
        {false, 1.49, 1},  {false, 1.5, 2},  {false, 6.99, 5}, {false, 7, 10},   {true, 1.0, 1},
        {true, 1.01, 2},   {true, 5, 5},     {true, 5.01, 10}, {true, 0, 1},     {false, 0, 1},
        {true, -3, -5},    {false, -3, -5},  {false, 0.042, 0.05}, {true, 420, 500}, {false, 2.5e-7, 2e-7},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(NiceNumber(c.ceiling, c.x), c.expected, 1e-12 * std::fabs(c.expected))
            << (c.ceiling ? "ceiling " : "rounding ") << c.x;
}

TEST(ChartNumbers, NiceNumberOfANonFiniteValueIsNotANumberOfTheDecade)
{
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(NiceNumber(true, inf), inf);
    EXPECT_EQ(NiceNumber(false, -inf), -inf);
    EXPECT_TRUE(std::isnan(NiceNumber(false, std::nan(""))));
}

TEST(ChartNumbers, LooseAxisRangeRoundsTheRangeAndCeilsTheStep)
{
    struct Case { int ticks; double dmin, dmax, amin, amax; };
    const Case cases[] = {{5, 0.3, 9.2, 0, 10}, {5, -12, 37, -20, 40}, {3, 101, 104, 100, 105}};
    for (const Case &c : cases) {
        double amin = 99, amax = -99;
        LooseAxisRange(c.ticks, amin, amax, c.dmin, c.dmax);
        EXPECT_DOUBLE_EQ(amin, c.amin) << c.dmin << ".." << c.dmax;
        EXPECT_DOUBLE_EQ(amax, c.amax) << c.dmin << ".." << c.dmax;
    }
}

TEST(ChartNumbers, RoundUpToNiceValueAndDecades)
{
    EXPECT_NEAR(RoundUpToNiceValue({1, 2, 3, 5, 7}, 0.042), 0.05, 1e-15);
    EXPECT_NEAR(RoundUpToNiceValue({1, 2, 3, 5, 7}, 8.1), 10, 1e-12);
    EXPECT_NEAR(RoundUpToNiceValue({1, 2, 5}, -23), -50, 1e-12);
    EXPECT_EQ(RoundUpToNiceValue({1, 2, 5}, 0), 0);

    struct Case { double x, lower, upper; };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {{0.042, 0.01, 0.1}, {0, 0.00001, 1}, {-2, 0.00001, 1},
                          {100, 100, 100},    {3e5, 1e5, 1e6}, {inf, inf, inf}};
    for (const Case &c : cases) {
        EXPECT_DOUBLE_EQ(LowerDecade(c.x), c.lower) << c.x;
        EXPECT_DOUBLE_EQ(UpperDecade(c.x), c.upper) << c.x;
    }
}

TEST(ChartNumbers, RoundStepsAreOneTwoTwoAndAHalfOrFiveTimesAPowerOfTen)
{
    // Steps that arithmetic leaves a hair off their value count as round.
    for (double step : {1.0, 2.0, 2.5, 5.0, 10.0, 0.25, 200.0, 0.1 + 0.2 - 0.2, 1e-7 * 5, 7.5 / 3})
        EXPECT_TRUE(IsRoundStep(step)) << step;
    for (double step : {1.5, 3.0, 0.3, 7.5, 12.0, 0.0, -2.0, std::nan(""), HUGE_VAL})
        EXPECT_FALSE(IsRoundStep(step)) << step;
}

TEST(ChartNumbers, AxisStepWidthRefusesZeroSteps)
{
    EXPECT_DOUBLE_EQ(AxisStepWidth(4, 1, 3), 0.5);
    try {
        AxisStepWidth(0, 0, 10);
        FAIL() << "no error";
    } catch (const EDivByZero &e) {
        EXPECT_STREQ(e.what(), "Number of steps must be greater then 0!");
    }
}

TEST(ChartMapping, ChartToScreenAndBackPutYMinAtTheTop)
{
    const TRect r{100, 200, 1100, 700};
    TPoint p;
    ChartToScreen(r, p, 0.25, 5, 1, 10, 0, 0);
    EXPECT_EQ(p, TPoint(600, 325));
    double x = 0, y = 0;
    EXPECT_TRUE(ScreenToChart(r, p, x, y, 1, 10, 0, 0));
    EXPECT_DOUBLE_EQ(x, 5);
    EXPECT_DOUBLE_EQ(y, 0.25);
    EXPECT_FALSE(ScreenToChart(r, TPoint(1100, 300), x, y, 1, 10, 0, 0)); // right edge excluded
    EXPECT_TRUE(ScreenToChart(r, TPoint(100, 200), x, y, 1, 10, 0, 0));
    // A collapsed range does not crash: the point is pinned, not undefined.
    ChartToScreen(r, p, 1, 1, 1, 1, 1, 1);
    EXPECT_EQ(p.x(), 100);
}

TEST(ChartGeometry, PointNearSegmentUsesHalfTheTolerance)
{
    struct Case { TPoint p; int tol; bool near; };
    const Case cases[] = {
        {{50, 7}, 15, true},  {{50, 8}, 15, false}, {{50, -7}, 15, true}, {{-7, 0}, 15, true},
        {{-8, 0}, 15, false}, {{107, 0}, 15, true}, {{50, 1}, 1, true},   {{50, 2}, 1, false},
        {{50, 1}, 0, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PointNearSegment(TPoint(0, 0), TPoint(100, 0), c.p, c.tol), c.near)
            << c.p.x() << "," << c.p.y() << " tol " << c.tol;
    // A slanted segment: the box passes, the distance decides.
    EXPECT_TRUE(PointNearSegment(TPoint(0, 0), TPoint(100, 100), TPoint(54, 46), 15));
    EXPECT_FALSE(PointNearSegment(TPoint(0, 0), TPoint(100, 100), TPoint(60, 40), 15));
}

TEST(ChartGeometry, DistanceToLineOfZeroLengthIsDistanceToThePoint)
{
    EXPECT_DOUBLE_EQ(DistanceToLine(TPoint(3, 4), TPoint(3, 4), TPoint(6, 8)), 5);
    EXPECT_TRUE(PointNearSegment(TPoint(3, 4), TPoint(3, 4), TPoint(5, 4), 5));
    EXPECT_DOUBLE_EQ(DistanceToLine(TPoint(0, 0), TPoint(10, 0), TPoint(20, 3)), 3); // the line, not the segment
}

TEST(ChartGeometry, RotatePointsTurnsClockwiseOnScreen)
{
    TMtx pts(2, 2);
    pts(0, 0) = 20;
    pts(0, 1) = 10;
    pts(1, 0) = 10;
    pts(1, 1) = 10;
    RotatePoints(pts, 10, 10, kPi / 2);
    EXPECT_NEAR(pts(0, 0), 10, 1e-12);
    EXPECT_NEAR(pts(0, 1), 20, 1e-12); // right of the centre turns to below it
    EXPECT_NEAR(pts(1, 0), 10, 1e-12);
    EXPECT_NEAR(pts(1, 1), 10, 1e-12);
}

TEST(ChartGeometry, ArrowHeadPointsTowardsTheSecondPoint)
{
    RecordingCanvas c;
    DrawArrowHead(c, TPoint(0, 0), TPoint(0, 100), 10);
    DrawArrowHead(c, TPoint(0, 0), TPoint(0, 0), 10);
    const auto polys = c.ops(CanvasOp::Polygon);
    ASSERT_EQ(polys.size(), 1);
    EXPECT_EQ(polys[0].points, (QVector<QPoint>{{0, 60}, {5, 40}, {-5, 40}}));
    EXPECT_EQ(polys[0].pen.width, 1);
}

TEST(ChartText, AlignedAndMarkerText)
{
    RecordingCanvas c; // 10 units per character
    TextOutAligned(c, "abcd", 100, 0, 5);
    TextOutAligned(c, "abcd", 100, 1, 5);
    TextOutAligned(c, "abc", 100, 2, 5);
    TextOutAligned(c, "abcd", 100, 3, 5);
    TextOutWithMarker(c, "12.5", 100, 7);
    TextOutWithMarker(c, "125", 100, 7);
    const auto texts = c.ops(CanvasOp::Text);
    ASSERT_EQ(texts.size(), 6);
    EXPECT_EQ(texts[0].points[0], QPoint(100, 5));
    EXPECT_EQ(texts[1].points[0], QPoint(60, 5));
    EXPECT_EQ(texts[2].points[0], QPoint(85, 5));
    EXPECT_EQ(texts[3].text, "12");
    EXPECT_EQ(texts[3].points[0], QPoint(80, 7));
    EXPECT_EQ(texts[4].text, ".5");
    EXPECT_EQ(texts[4].points[0], QPoint(100, 7));
    EXPECT_EQ(texts[5].points[0], QPoint(70, 7));
}

TEST(ChartText, RotatedTextRestoresTheFont)
{
    RecordingCanvas c;
    c.font().color = 0x0000FF;
    CanvasFont f;
    f.name = "Verdana";
    f.height = -50;
    f.color = 0x00FF00;
    TextOutRotated(c, f, 10, "Q", 90, 20);
    TextOutRotated(c, f, 10, "", 90, 20);
    ASSERT_EQ(c.ops().size(), 1);
    EXPECT_EQ(c.ops()[0].font.escapement, 900);
    EXPECT_EQ(c.ops()[0].font.name, "Verdana");
    EXPECT_EQ(c.ops()[0].font.color, 0x0000FF);
    EXPECT_EQ(c.font().escapement, 0);
    EXPECT_EQ(c.font().name, "Arial");
}

TEST(ChartText, TextAlongSegmentSitsOnTheMiddle)
{
    RecordingCanvas c; // "abcd" is 40 x 20
    CanvasFont f;
    TextAlongSegment(c, TPoint(0, 0), TPoint(100, 0), "abcd", f);
    TextAlongSegment(c, TPoint(0, 0), TPoint(0, -100), "abcd", f);
    const auto t = c.ops(CanvasOp::Text);
    ASSERT_EQ(t.size(), 2);
    // g = 50 - 20 = 30, hh = 10: centred text starts 30 along, 10 above.
    EXPECT_EQ(t[0].points[0], QPoint(30, -10));
    EXPECT_EQ(t[0].font.escapement, 0);
    // Upwards segment: the text reads upwards (90 degrees), its middle on the line.
    EXPECT_EQ((t[1].font.escapement % 3600 + 3600) % 3600, 900);
    EXPECT_EQ(t[1].points[0], QPoint(-10, -30));
}
