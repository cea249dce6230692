/*
 * Checks TCmChart mainly through a RecordingCanvas, which keeps a list of the drawing operations
 * so that a test can compare exact points, pens, brushes and fonts. Most tests share a fixture
 * with round numbers: 1000 units of chart with 100 of margin leave 800 units for values 0 to 10,
 * so one value is 80 units and value v falls on 100 + 80 v. The gesture tests feed mouse events
 * straight to the chart at one pixel per unit and read back the axes, the lines and the cursors
 * reported. The stream tests write a layout to bytes, compare or patch these at fixed offsets, and
 * load them into another chart. Changing a default, a margin or the order of the stored fields
 * therefore shifts many expected numbers at once.
 */
#include "charts/cm_chart.h"
#include "platform/binary_stream.h"
#include "platform/canvas.h"
#include "charts/recorded_ops.h"
#include "platform/matrix.h"
#include "support/recording_canvas.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <tuple>

using namespace brv;

namespace {

using brv::testing::hasLine;

// Joins the recorded line segments into one list of corners. A segment that starts where the
// previous one ended adds only its end point, so (a,b),(b,c) gives a,b,c. A segment starting
// elsewhere adds both of its points, and the list does not mark the jump: a break in a line reads
// like one more corner.
QVector<QPoint> path(const RecordingCanvas &c)
{
    QVector<QPoint> pts;
    for (const CanvasOp &op : c.ops(CanvasOp::Line)) {
        if (pts.isEmpty() || pts.back() != op.points[0])
            pts << op.points[0];
        pts << op.points[1];
    }
    return pts;
}

// Chart of 1000 x 1000 units with 100 margins: plot 100..900 both ways, and
// every axis from 0 to 10.
class ChartFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The element type is spelled out so that the loop variable is a plain TCmAxis pointer.
        // The Q axis gets the same 0 to 10 although it is hidden until a test turns the Q diagram
        // on.
        for (TCmAxis *a : std::initializer_list<TCmAxis *>{chart.TopAxis(), chart.LeftAxis(), chart.BottomAxis(),
                                                           chart.QAxis()}) {
            a->SetMin(0);
            a->SetMax(10);
        }
    }
    TCmChart chart;
    RecordingCanvas c;
};

// Serialises the chart into a fresh array. The stream writes through the pointer to b, so the
// bytes are in place when b is returned. Two charts count as equal in the tests below when these
// arrays match.
QByteArray layoutBytes(const TCmChart &chart)
{
    QByteArray b;
    BinaryStream s(&b);
    chart.WriteToStream(s);
    return b;
}

} // namespace

TEST_F(ChartFixture, PropertySettersRefuseOutOfRangeValues)
{
    // Both values lie outside 0 to 1 and are ignored rather than clamped: the ratio read
    // afterwards is the default 0.7, not 1 or 0.
    chart.SetSplitRatio(1.5);
    chart.SetSplitRatio(-0.1);
    chart.SetQDiagram(true);
    EXPECT_DOUBLE_EQ(chart.SplitRatio(), 0.7);
    EXPECT_TRUE(chart.QAxis()->Visible());
    chart.SetSplitRatio(0.4);
    chart.SetQDiagram(false);
    // With the Q diagram off the getter reports 1, meaning that the left axis has the whole plot
    // height, whatever ratio was set before.
    EXPECT_DOUBLE_EQ(chart.SplitRatio(), 1);
    EXPECT_FALSE(chart.QAxis()->Visible());
    // Zero and negative cell counts are refused by the setters, so the defaults of 4 columns and
    // 10 rows remain. Other tests rely on these defaults for their legend positions.
    chart.SetLegendCols(0);
    chart.SetLegendRows(-1);
    EXPECT_EQ(chart.LegendCols(), 4);
    EXPECT_EQ(chart.LegendRows(), 10);
    EXPECT_TRUE(chart.QAxis()->Invert());
    EXPECT_FALSE(chart.QAxis()->Leftside());
    EXPECT_EQ(chart.FitLine()->XAxis(), chart.TopAxis());
    EXPECT_EQ(chart.VertLine()->YAxis(), chart.LeftAxis());
}

TEST_F(ChartFixture, ScreenPointsByAxisScaleAndSplit)
{
    // x = 100 + 5 x 80 = 500 and y = 100 + 2.5 x 80 = 300. Values on the left axis grow downwards
    // unless it is inverted, and then the same value is measured from the lower end: 900 - 200 =
    // 700.
    EXPECT_EQ(chart.GetScreenPoint(5, 2.5, *chart.TopAxis(), *chart.LeftAxis()), QPoint(500, 300));
    chart.LeftAxis()->SetInvert(true);
    EXPECT_EQ(chart.GetScreenPoint(5, 2.5, *chart.TopAxis(), *chart.LeftAxis()), QPoint(500, 700));
    chart.LeftAxis()->SetInvert(false);
    chart.TopAxis()->SetMin(1);
    chart.TopAxis()->SetMax(10000);
    chart.TopAxis()->SetLog(true);
    bool valid = true;
    // On a log axis from 1 to 10000 the value 100 is two decades of four, hence half of the 800
    // units: x = 500.
    EXPECT_EQ(chart.GetScreenPoint(100, 0, *chart.TopAxis(), *chart.LeftAxis(), valid), QPoint(500, 100));
    EXPECT_TRUE(valid);
    // Zero has no logarithm, so the call reports the point as invalid through the last argument.
    // The returned point is deliberately not looked at.
    chart.GetScreenPoint(0, 1, *chart.TopAxis(), *chart.LeftAxis(), valid);
    EXPECT_FALSE(valid);

    chart.SetQDiagram(true); // split = round(0.7 x 800) = 560
    // The left axis now ends at 100 + 560 = 660, where its maximum 10 lands. The Q axis takes the
    // remaining 240 units down to 900.
    EXPECT_EQ(chart.GetScreenPoint(1, 10, *chart.TopAxis(), *chart.LeftAxis()).y(), 660);
    EXPECT_EQ(chart.GetScreenPoint(1, 0, *chart.TopAxis(), *chart.QAxis()).y(), 900); // inverted
    QPoint tl, br;
    // The plot rectangle depends on the axis asked about: the Q axis gets the strip below the
    // split and the left axis the part above it. Both share the edge at 660.
    chart.GetPlotRect(chart.QAxis(), tl, br);
    EXPECT_EQ(tl, QPoint(100, 660));
    EXPECT_EQ(br, QPoint(900, 900));
    chart.GetPlotRect(chart.LeftAxis(), tl, br);
    EXPECT_EQ(br, QPoint(900, 660));
}

TEST_F(ChartFixture, QDiagramSplitsThePlot)
{
    chart.SetQDiagram(true);
    chart.QAxis()->SetCaption("Q");
    chart.LeftAxis()->CaptionFont().SetFontName("Tahoma");
    chart.Draw(c);
    // The divider between the two diagrams runs across the full plot width at the split, with a
    // pen 4 wide.
    EXPECT_TRUE(hasLine(c, {100, 660}, {900, 660}, 4));
    // Left axis 560 long: last tick at 660; Q axis 240 from 660 on the right.
    EXPECT_TRUE(hasLine(c, {85, 660}, {100, 660}));
    // Ticks of the Q axis are 15 units long and start outside the right frame, because this axis
    // is not on the left side. Its two ends are 660 and 900.
    EXPECT_TRUE(hasLine(c, {915, 660}, {900, 660}));
    EXPECT_TRUE(hasLine(c, {915, 900}, {900, 900}));
    EXPECT_EQ(c.findText("Q")->font.name, "Tahoma"); // the Q axis takes the left axis's fonts
}

TEST_F(ChartFixture, DrawFillsFramesAndShadesTimeRanges)
{
    chart.SetDrawTimeMarkings(true);
    // The three ranges cover the cases of clipping to the axis 0 to 10. The first overlaps both
    // ends and is cut to the whole plot, the second lies entirely before the axis and must give no
    // rectangle, and the third runs from 100 + 160 = 260 to 100 + 320 = 420.
    chart.TimeRanges = {{-5, 20}, {-9, -1}, {2, 4}};
    chart.Draw(c);
    const auto rects = c.ops(CanvasOp::Rectangle);
    // One background and two shaded ranges. The assertion stops the test here if the count
    // differs, since the indices below would otherwise run past the list.
    ASSERT_EQ(rects.size(), 3);
    EXPECT_EQ(rects[0].points, (QVector<QPoint>{{100, 100}, {900, 900}}));
    EXPECT_EQ(rects[0].brush.color, clWhite);
    EXPECT_EQ(rects[1].points, (QVector<QPoint>{{100, 100}, {900, 900}}));
    EXPECT_EQ(rects[1].brush.color, clMoneyGreen);
    EXPECT_EQ(rects[2].points, (QVector<QPoint>{{260, 100}, {420, 900}}));
    const auto frames = c.ops(CanvasOp::Polygon);
    ASSERT_EQ(frames.size(), 2);
    // The frame comes last and with a clear brush; a filled one would paint over the background
    // and the shading drawn before it.
    EXPECT_EQ(frames.back().brush.style, BrushStyle::Clear);
    EXPECT_EQ(frames.back().points, (QVector<QPoint>{{100, 100}, {900, 100}, {900, 900}, {100, 900}}));
}

TEST_F(ChartFixture, LinesAreDrawnBetweenTheAxisEnds)
{
    chart.FitLine()->SetVisible(true);
    chart.FitLine()->SetA(0.5);
    chart.FitLine()->SetB(1);
    chart.FitLine()->SetColor(clRed);
    chart.VertLine()->SetVisible(true);
    chart.VertLine()->SetXValue(5);
    chart.Draw(c);
    // The line is y = 0.5 x + 1. At x = 0 it gives 1, hence 180 on the screen, and at x = 10 it
    // gives 6, hence 580.
    EXPECT_TRUE(hasLine(c, {100, 180}, {900, 580}, 2));
    EXPECT_TRUE(hasLine(c, {500, 100}, {500, 180}, 2)); // y from 0 to 1
    const auto clips = c.ops(CanvasOp::Clip);
    ASSERT_FALSE(clips.isEmpty());
    // The first clip is the plot rectangle, which keeps lines out of the margins.
    EXPECT_EQ(clips[0].points, (QVector<QPoint>{{100, 100}, {900, 900}}));
    // The lines are 2 wide, so the pen has to be set back to 1 or later drawing would inherit the
    // width.
    EXPECT_EQ(c.pen().width, 1);
}

TEST_F(ChartFixture, LinesOnLogarithmicAxesAreStraightOnTheDrawnScale)
{
    chart.TopAxis()->SetMin(1);
    chart.TopAxis()->SetMax(1000);
    chart.TopAxis()->SetLog(true);
    chart.LeftAxis()->SetMax(3);
    // A and B apply to the logarithm on a log axis. With the line's initial values the ends are
    // log10 1 = 0 and log10 1000 = 3, which on the left axis 0 to 3 are the two opposite corners
    // of the plot.
    chart.FitLine()->SetVisible(true); // v = log10 x
    chart.DrawLine(c, chart.FitLine());
    EXPECT_TRUE(hasLine(c, {100, 100}, {900, 900}));
    c.clear();
    chart.LeftAxis()->SetMin(1);
    chart.LeftAxis()->SetMax(1000);
    chart.LeftAxis()->SetLog(true);
    // With both axes logarithmic the equation is log y = -1 x log x + 3. At x = 1 this gives y =
    // 1000, the lower end at 900, and at x = 1000 it gives y = 1, the upper end at 100.
    chart.DrawStraightLine(c, -1, 3, *chart.TopAxis(), *chart.LeftAxis(), clBlue, 3); // y = 1000 / x
    EXPECT_TRUE(hasLine(c, {100, 900}, {900, 100}, 3));
    EXPECT_EQ(c.pen().width, 1);
    c.clear();
    chart.DrawVerticalLine(c, 10, *chart.TopAxis(), *chart.LeftAxis(), clBlue, 2, PenStyle::Dash);
    ASSERT_EQ(c.ops(CanvasOp::Line).size(), 1);
    EXPECT_EQ(c.ops(CanvasOp::Line)[0].pen.style, PenStyle::Dash);
    // The dash style must not leak into what is drawn next, so the pen is solid again after the
    // call.
    EXPECT_EQ(c.pen().style, PenStyle::Solid);
}

TEST_F(ChartFixture, MarkersByShapeAndSize)
{
    // Size 0 means no marker at all; not even an empty ellipse is recorded.
    chart.DrawMarker(c, 50, 50, 0, clRed, msCircle);
    EXPECT_TRUE(c.ops().isEmpty());
    // One marker drawn at (50, 50): its shape and size, and the pen width and points expected of
    // its first operation. Lines of crosses and stars end one unit beyond the arm, so size 4 runs
    // from 46 to 55 while the circle runs from 46 to 54. In the table the pen of crosses and stars
    // grows with the size: 1 at 4, 2 at 5 and 7, 3 at 8. The last row needs the size limited
    // before it is added to a coordinate, as 50 + INT_MAX overflows an int.
    struct Case { TMarkerShape shape; int size; int penWidth; QVector<QPoint> first; };
    const Case cases[] = {
        {msCircle, 4, 1, {{46, 46}, {54, 54}}},
        {msRectangle, 4, 1, {{46, 46}, {54, 54}}},
        {msTriangle, 4, 1, {{50, 46}, {54, 54}, {46, 54}}},
        {msInvertTriangle, 4, 1, {{50, 54}, {54, 46}, {46, 46}}},
        {msCross, 4, 1, {{46, 50}, {55, 50}}},
        {msCross, 5, 2, {{45, 50}, {56, 50}}},
        {msDiagCross, 8, 3, {{43, 43}, {58, 58}}},
        {msStar, 7, 2, {{43, 50}, {58, 50}}},
        {msLineOnly, 3, 3, {{30, 50}, {70, 50}}},
        {msCross, INT_MAX, 3, {{50 - kMaxMarkerSize, 50}, {51 + kMaxMarkerSize, 50}}}, // a wild setting
    };
    for (const Case &k : cases) {
        c.clear();
        chart.DrawMarker(c, 50, 50, k.size, clRed, k.shape);
        ASSERT_FALSE(c.ops().isEmpty()) << k.shape;
        EXPECT_EQ(c.ops()[0].points, k.first) << k.shape;
        EXPECT_EQ(c.ops()[0].pen.width, k.penWidth) << k.shape;
    }
    c.clear();
    // A number outside the enumeration must fall through without drawing anything.
    chart.DrawMarker(c, 50, 50, 5, clRed, static_cast<TMarkerShape>(42));
    EXPECT_TRUE(c.ops().isEmpty());
}

TEST_F(ChartFixture, MatrixHistogramStartsAtTheScreenXOfZero)
{
    TMtx m(2, 2);
    m(0, 0) = 2;
    m(0, 1) = 5;
    m(1, 0) = 4;
    m(1, 1) = 8;
    // Column 0 holds x, column 1 holds y, and rows 0 to 1 are drawn. The points (2, 5) and (4, 8)
    // land on (260, 500) and (420, 740).
    chart.DrawData(c, &m, 0, 1, 0, 1, *chart.TopAxis(), *chart.LeftAxis(), true, dlHistogram, 3, msCircle, 4,
                   clRed, clBlue, true, clYellow, false);
    // Each value holds for the interval that ends at its x. The outline therefore begins at the
    // screen x of zero, rises to the first value, steps at 260 to the second one and drops back to
    // the base line at 420.
    EXPECT_EQ(path(c), (QVector<QPoint>{{100, 100}, {100, 500}, {260, 500}, {260, 740}, {420, 740}, {420, 100}}));
    const auto fills = c.ops(CanvasOp::FillRect);
    ASSERT_EQ(fills.size(), 2);
    // The filled blocks match the two steps. Their base side is 99, one unit past the axis at 100.
    EXPECT_EQ(fills[0].points, (QVector<QPoint>{{100, 500}, {260, 99}}));
    EXPECT_EQ(fills[1].points, (QVector<QPoint>{{260, 740}, {420, 99}}));
    EXPECT_EQ(fills[0].brush.color, clYellow);
    const auto marks = c.ops(CanvasOp::Ellipse);
    ASSERT_EQ(marks.size(), 2);
    EXPECT_EQ(marks[1].points, (QVector<QPoint>{{416, 736}, {424, 744}}));
    // The clip set for the plot has to be removed at the end, otherwise later drawing in the
    // margins would be cut off.
    EXPECT_EQ(c.ops().back().kind, CanvasOp::ClearClip);
}

TEST_F(ChartFixture, MatrixLineSkipsValuesALogAxisCannotShow)
{
    chart.TopAxis()->SetMin(1);
    chart.TopAxis()->SetMax(100);
    chart.TopAxis()->SetLog(true);
    TMtx m(3, 2);
    // The middle row has x = 0, which a log axis cannot place. It is left out and the neighbours
    // are joined directly, from (1, 0) at one corner to (100, 10) at the other.
    const double rows[3][2] = {{1, 0}, {0, 4}, {100, 10}};
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 2; ++k)
            m(r, k) = rows[r][k];
    chart.DrawData(c, &m, 0, 1, 0, 2, *chart.TopAxis(), *chart.LeftAxis(), false, dlLine, 2, msCircle, 4, clRed,
                   clBlue, false, clYellow, false);
    EXPECT_EQ(path(c), (QVector<QPoint>{{100, 100}, {900, 900}}));
    // Column 2 does not exist in a matrix of two columns, so the access throws instead of reading
    // beyond the data.
    EXPECT_THROW(chart.DrawData(c, &m, 0, 2, 0, 2, *chart.TopAxis(), *chart.LeftAxis(), false, dlLine, 2, msCircle,
                                4, clRed, clBlue, false, clYellow, false),
                 std::out_of_range);
}

TEST_F(ChartFixture, LineFromTheOriginOnlyWhereTheAxesCanShowIt)
{
    // Each case: which axes are logarithmic (from 1 to 100), two points that
    // land on the screen at (500, 500) and (900, 900), and the line drawn.
    struct Case {
        bool logX;
        bool logY;
        double x0, y0, x1, y1;
        QVector<QPoint> line;
    };
    // Only the first case, with both axes linear, begins at the origin (100, 100). As soon as
    // either axis is logarithmic the value 0 has no position, and the line begins at the first
    // data point. On a log axis from 1 to 100 the value 10 is in the middle, just as 5 is on a
    // linear axis from 0 to 10.
    const Case cases[] = {
        {false, false, 5, 5, 10, 10, {{100, 100}, {500, 500}, {900, 900}}},
        {true, true, 10, 10, 100, 100, {{500, 500}, {900, 900}}},
        {true, false, 10, 5, 100, 10, {{500, 500}, {900, 900}}},
        {false, true, 5, 10, 10, 100, {{500, 500}, {900, 900}}},
    };
    for (const Case &k : cases) {
        // The same chart serves all cases, so scale and limits of both axes are set anew each
        // time; nothing of the previous case may carry over.
        chart.TopAxis()->SetLog(k.logX);
        chart.LeftAxis()->SetLog(k.logY);
        chart.TopAxis()->SetMin(k.logX ? 1 : 0);
        chart.TopAxis()->SetMax(k.logX ? 100 : 10);
        chart.LeftAxis()->SetMin(k.logY ? 1 : 0);
        chart.LeftAxis()->SetMax(k.logY ? 100 : 10);
        TMtx m(2, 2);
        m(0, 0) = k.x0;
        m(0, 1) = k.y0;
        m(1, 0) = k.x1;
        m(1, 1) = k.y1;
        c.clear();
        chart.DrawData(c, &m, 0, 1, 0, 1, *chart.TopAxis(), *chart.LeftAxis(), false, dlLine, 1, msCircle, 3, clRed,
                       clBlue, false, clYellow, true);
        EXPECT_EQ(path(c), k.line) << "log x " << k.logX << ", log y " << k.logY;
    }
}

TEST_F(ChartFixture, PointListWithArrowsAndHistogram)
{
    const std::vector<TDblPoint> pts = {{0, 0}, {5, 0}, {5, 5}};
    chart.DrawData(c, pts, *chart.TopAxis(), *chart.LeftAxis(), false, dlLine, 1, msCircle, 3, clRed, clBlue, true,
                   10);
    EXPECT_EQ(path(c), (QVector<QPoint>{{100, 100}, {500, 100}, {500, 500}}));
    ASSERT_EQ(c.ops(CanvasOp::Polygon).size(), 1); // only segment 0-1 gets an arrow
    // Segment 0-1 runs from x = 100 to 500 with its middle at 300. The first point of the arrow
    // lies 10 units further on in the direction of the line.
    EXPECT_EQ(c.ops(CanvasOp::Polygon)[0].points[0], QPoint(310, 100));
    c.clear();
    chart.DrawData(c, {{2, 5}, {4, 8}}, *chart.TopAxis(), *chart.LeftAxis(), false, dlHistogram, 1, msCircle, 3,
                   clRed, clBlue, false, 10);
    // The same two points as in the matrix histogram test must give the same outline here, so the
    // two forms of DrawData have to be kept in step.
    EXPECT_EQ(path(c), (QVector<QPoint>{{100, 100}, {100, 500}, {260, 500}, {260, 740}, {420, 740}, {420, 100}}));
}

TEST_F(ChartFixture, PaintBoxSeriesDrawOnlyDuringThePaint)
{
    const std::vector<TDblPoint> pts = {{0, 0}, {10, 10}};
    // This form of DrawData takes no canvas. Called outside a paint there is nothing to draw on,
    // and the call must simply return.
    chart.DrawData(pts, *chart.TopAxis(), *chart.LeftAxis(), false, dlLine, 1, msCircle, 3, clRed, clBlue);
    // The callback runs inside PaintBoxPaint while the chart has a canvas, so here the same call
    // does produce the line. It captures pts by reference, which holds because the paint happens
    // within this test.
    chart.AfterDrawChart = [&](TCmChart &ch, Canvas &) {
        ch.DrawData(pts, *ch.TopAxis(), *ch.LeftAxis(), false, dlLine, 1, msCircle, 3, clRed, clBlue);
    };
    chart.PaintBoxPaint(c);
    EXPECT_TRUE(hasLine(c, {100, 100}, {900, 900}));
    EXPECT_EQ(c.viewportExt(), QSize(400, 400)); // the screen mapping
}

TEST_F(ChartFixture, VerticalProfileFilledAsSteps)
{
    TMtx m(3, 2);
    const double rows[3][2] = {{2, 1}, {6, 3}, {4, 7}};
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 2; ++k)
            m(r, k) = rows[r][k];
    chart.DrawDataVert(c, &m, 0, 1, 0, 2, *chart.TopAxis(), *chart.LeftAxis(), false, dlHistogram, 1, msCircle, 3,
                       clRed, clBlue, true, clAqua);
    const auto polys = c.ops(CanvasOp::Polygon);
    ASSERT_EQ(polys.size(), 1);
    // Bands 0..2, 2..5, 5..9 (the first starts at max(Min, 1 - 1) = 0).
    EXPECT_EQ(polys[0].points, (QVector<QPoint>{{100, 100}, {260, 100}, {260, 260}, {580, 260}, {580, 500},
                                                {420, 500}, {420, 820}, {100, 820}}));
    EXPECT_EQ(polys[0].brush.color, clAqua);
}

TEST_F(ChartFixture, BarsSitAtTheirIndexOnTheLeftAxis)
{
    // With a maximum of 4 one index is 200 units, and the bars are counted from 1, so their
    // centres are 300, 500 and 700.
    chart.LeftAxis()->SetMax(4);
    // The NaN draws no bar but keeps its place: the third value still sits at 700 and does not
    // move up to 500.
    chart.DrawBarData(c, {2, std::nan(""), 5}, *chart.BottomAxis(), 2, clGreen);
    const auto bars = c.ops(CanvasOp::Rectangle);
    ASSERT_EQ(bars.size(), 2);
    // Bar height 800 div 6 = 133.
    EXPECT_EQ(bars[0].points, (QVector<QPoint>{{100, 300 - 66}, {260, 300 + 66}}));
    EXPECT_EQ(bars[1].points, (QVector<QPoint>{{100, 700 - 66}, {500, 700 + 66}}));
    EXPECT_EQ(bars[0].pen.width, 2);
}

TEST_F(ChartFixture, BottomLegendInRowsOfColumns)
{
    chart.SetLegendVisible(true);
    TPointerStyleList styles;
    std::vector<TLegendItem> items;
    for (int i = 0; i < 9; ++i)
        items.push_back({QString("S%1").arg(i), styles[i]});
    // Nine items in the default 4 columns need 3 rows, filled row by row. S5 is row 1, column 1,
    // and S8 is row 2, column 0.
    chart.DrawLegend(c, items, true, 3);
    ASSERT_EQ(c.texts().size(), 9);
    // 3 rows of 30 units from 1000 - 90 - 10 = 900; columns 200 wide.
    EXPECT_EQ(c.findText("S5")->points[0], QPoint(360, 930));
    EXPECT_EQ(c.findText("S8")->points[0], QPoint(160, 960));
    EXPECT_TRUE(hasLine(c, {300, 940}, {340, 940}, 3));
    // A clear brush keeps the text from painting a background box over what lies beneath it.
    EXPECT_EQ(c.findText("S5")->brush.style, BrushStyle::Clear);
    bool marker = false;
    for (const CanvasOp &op : c.ops(CanvasOp::Rectangle)) // style 5 is an olive square
        marker |= op.points[0] == QPoint(315, 935) && op.brush.color == clOlive;
    EXPECT_TRUE(marker);
}

TEST_F(ChartFixture, SideLegendInColumnsOfRows)
{
    chart.SetLegendVisible(true);
    chart.SetLegendPosition(akRight);
    TPointerStyleList styles;
    std::vector<TLegendItem> items;
    for (int i = 0; i < 12; ++i)
        items.push_back({QString("S%1").arg(i), styles[i]});
    // At the side the items fill a column first. The default 10 rows leave items 10 and 11 for a
    // second column.
    chart.DrawLegend(c, items, false, 1);
    // Two columns from 930, 100 div 2 = 50 apart; item 11 is row 1 of column 1.
    EXPECT_EQ(c.findText("S11")->points[0], QPoint(980 + 5 + 10, 130));
    EXPECT_EQ(c.findText("S0")->points[0], QPoint(930 + 5 + 10, 100));
    c.clear();
    chart.SetLegendVisible(false);
    chart.DrawLegend(c, items, false, 1);
    EXPECT_TRUE(c.texts().isEmpty());
    EXPECT_EQ(c.font().name, "Verdana"); // the font is set even when hidden
}

TEST_F(ChartFixture, MappingModes)
{
    int boxW = 0, boxH = 0;
    chart.OnPaintBoxSize = [&](int w, int h) {
        boxW = w;
        boxH = h;
    };
    chart.MapModeScreen(c); // 4 pixels per mm
    // A chart unit is a tenth of a millimetre: 1000 units are 100 mm, and at 4 pixels per mm that
    // is 400 pixels. Zoom multiplies the result, so 150 percent gives 600, and the callback
    // reports the same size for the control to adopt.
    EXPECT_EQ(c.viewportExt(), QSize(400, 400));
    EXPECT_EQ(boxW, 400);
    chart.SetZoom(150);
    chart.MapModeScreen(c);
    EXPECT_EQ(boxH, 600);

    DeviceCaps printer;
    printer.horzRes = 2480;
    printer.vertRes = 3508;
    printer.horzSize = 210;
    printer.vertSize = 297;
    c.setCaps(printer);
    chart.MapModePrint(c);
    EXPECT_EQ(c.windowExt(), QSize(1000, 1000));
    // 2480 / 210 x 100 mm = 1180.95 and 3508 / 297 x 100 mm = 1181.1, so the fraction is cut off
    // and not rounded. The zoom of 150 set above has no effect on the printed size.
    EXPECT_EQ(c.viewportExt(), QSize(1180, 1181));
    chart.MapModeMM10(c);
    // Here the window is the whole page in tenths of a millimetre and the viewport is the page in
    // pixels, independent of the chart's own size.
    EXPECT_EQ(c.windowExt(), QSize(2100, 2970));
    EXPECT_EQ(c.viewportExt(), QSize(2480, 3508));
}

TEST_F(ChartFixture, MousePositionsMapToChartUnitsAndValues)
{
    chart.SetScreenCaps(RecordingCanvas().caps()); // 4 pixels per mm
    // 40 pixels at 4 per mm are 10 mm, hence 100 units; 200 pixels give 500.
    EXPECT_EQ(chart.MapMousePos(40, 200), QPoint(100, 500));
    TDblPoint v;
    EXPECT_TRUE(chart.MapMousePosReal(200, 200, *chart.TopAxis(), *chart.LeftAxis(), v));
    EXPECT_DOUBLE_EQ(v.x, 5);
    EXPECT_DOUBLE_EQ(v.y, 5);
    // 10 pixels are 25 units, which is in the margin. The result is false when the position lies
    // outside the plot.
    EXPECT_FALSE(chart.MapMousePosReal(10, 10, *chart.TopAxis(), *chart.LeftAxis(), v));
    chart.LeftAxis()->SetMin(1);
    chart.LeftAxis()->SetMax(10000);
    chart.LeftAxis()->SetLog(true);
    chart.LeftAxis()->SetInvert(true);
    // 280 pixels are 700 units, that is 600 of 800 down the axis. Inverted, this leaves a quarter
    // of four decades above the minimum: 10 to the power 1 = 10.
    chart.MapMousePosReal(200, 280, *chart.TopAxis(), *chart.LeftAxis(), v);
    EXPECT_NEAR(v.y, 10, 1e-12); // three quarters down an inverted log axis
    chart.SetChartWidthAuto(true);
    // The width comes out as (409 - 9) / 4 x 10 = 1000. The height would be 500 by the same rule
    // but stays at 1000, because only the width is automatic.
    chart.AutoSize(409, 209);
    EXPECT_EQ(chart.ChartWidth(), 1000);
    EXPECT_EQ(chart.ChartHeight(), 1000); // not automatic
}

TEST_F(ChartFixture, AutoSizeDependsOnTheScreenAndZoomNotOnThePreviousSize)
{
    chart.SetScreenCaps(RecordingCanvas().caps()); // 4 pixels per mm
    chart.SetChartWidthAuto(true);
    chart.SetChartHeightAuto(true);
    struct Case {
        int zoom, width, height, chartWidth, chartHeight;
    };
    // The loop variable c is a Case here and hides the canvas of the fixture. 359 - 9 = 350 pixels
    // are 875 units, and at zoom 150 this is divided by 1.5 to give 583. The height goes from 500
    // to 333 likewise.
    for (const Case &c : {Case{100, 359, 209, 875, 500}, Case{150, 359, 209, 583, 333}}) {
        chart.SetZoom(c.zoom);
        chart.AutoSize(c.width, c.height);
        EXPECT_EQ(chart.ChartWidth(), c.chartWidth) << c.zoom;
        EXPECT_EQ(chart.ChartHeight(), c.chartHeight) << c.zoom;
        // A pane collapsed and opened again gives the same size.
        chart.AutoSize(12, 10);
        chart.AutoSize(c.width, c.height);
        EXPECT_EQ(chart.ChartWidth(), c.chartWidth) << c.zoom;
        EXPECT_EQ(chart.ChartHeight(), c.chartHeight) << c.zoom;
    }
}

// --- gestures on the chart itself (the widget only forwards them) ------------

class ChartGestures : public ChartFixture {
protected:
    // Runs the base set-up first for the axis limits, then makes pixels and chart units the same,
    // so the mouse positions in these tests can be read directly as chart coordinates. The cursors
    // the chart asks for are collected in order.
    void SetUp() override
    {
        ChartFixture::SetUp();
        DeviceCaps oneToOne = RecordingCanvas().caps();
        oneToOne.horzSize = 100; // 10 pixels per mm: one pixel per chart unit
        oneToOne.vertSize = 100;
        chart.SetScreenCaps(oneToOne);
        chart.OnCursor = [this](TChartCursor k) { cursors.push_back(k); };
        chart.FitLine()->SetVisible(true);
        chart.FitLine()->SetA(0);
        chart.FitLine()->SetB(5); // y = 500 on the screen
    }
    std::vector<TChartCursor> cursors;
};

TEST_F(ChartGestures, FitLineIsGrabbedWithinSevenUnits)
{
    EXPECT_TRUE(chart.HitTestLine(300, 507, chart.FitLine()));
    EXPECT_TRUE(chart.HitTestLine(300, 493, chart.FitLine()));
    // The line is at 500, so 493 and 507 are the last positions that hit and 508 misses. A hidden
    // line or a null pointer is never hit.
    EXPECT_FALSE(chart.HitTestLine(300, 508, chart.FitLine()));
    chart.FitLine()->SetVisible(false);
    EXPECT_FALSE(chart.HitTestLine(300, 500, chart.FitLine()));
    EXPECT_FALSE(chart.HitTestLine(300, 500, nullptr));
}

TEST_F(ChartGestures, DragMovesTheLineParallel)
{
    chart.FitLine()->SetA(0.5);
    chart.FitLine()->SetB(2.5); // through (5, 5)
    // The press is 5 units beside the line but within the grab band. What counts afterwards is the
    // distance moved, so the line does not jump to the mouse: 505 to 585 is 80 units, one value,
    // and B goes from 2.5 to 3.5.
    chart.ChartMouseDown(mbLeft, 0, 500, 505);
    ASSERT_TRUE(chart.FitLine()->Dragging());
    EXPECT_FALSE(chart.FitLine()->Rotating());
    EXPECT_EQ(cursors.back(), crDrag);
    chart.ChartMouseMove(0, 500, 585); // one value down
    EXPECT_DOUBLE_EQ(chart.FitLine()->A(), 0.5);
    EXPECT_NEAR(chart.FitLine()->B(), 3.5, 1e-12);
    chart.ChartMouseMove(0, 500, 585); // the same position again changes nothing
    EXPECT_NEAR(chart.FitLine()->B(), 3.5, 1e-12);
    chart.ChartMouseUp(mbLeft, 0, 500, 585);
    EXPECT_FALSE(chart.FitLine()->Dragging());
    EXPECT_EQ(cursors.back(), crDefault);
}

TEST_F(ChartGestures, LineWhoseAxisIsTakenAwayMidDragStaysPut)
{
    chart.ChartMouseDown(mbLeft, 0, 500, 500);
    ASSERT_TRUE(chart.FitLine()->Dragging());
    // Without an axis the mouse movement cannot be turned into a value. The move must be ignored
    // and not reach through the null pointer.
    chart.FitLine()->SetYAxis(nullptr);
    chart.ChartMouseMove(0, 500, 600);
    EXPECT_DOUBLE_EQ(chart.FitLine()->B(), 5);
}

TEST_F(ChartGestures, MiddleButtonTurnsTheLineAboutItsLeftEnd)
{
    chart.ChartMouseDown(mbMiddle, 0, 500, 500);
    ASSERT_TRUE(chart.FitLine()->Rotating());
    EXPECT_EQ(cursors.back(), crRotate);
    // The pivot is the left end (0, 5). Turning the line through (10, 10) gives the slope (10 - 5)
    // / (10 - 0) = 0.5 and leaves B at 5.
    chart.ChartMouseMove(0, 900, 900); // to (10, 10)
    EXPECT_DOUBLE_EQ(chart.FitLine()->A(), 0.5);
    EXPECT_DOUBLE_EQ(chart.FitLine()->B(), 5);
    // At the x of the pivot the run is zero and the slope would be a division by zero, so A keeps
    // its value.
    chart.ChartMouseMove(0, 100, 300); // at the x of the left end: unchanged
    EXPECT_DOUBLE_EQ(chart.FitLine()->A(), 0.5);
    chart.FitLine()->SetLineSlope(lsPositive);
    // The point is (10, 1.25) and the slope to it from the pivot is negative. A line limited to
    // positive slopes does not accept it and keeps 0.5.
    chart.ChartMouseMove(0, 900, 200); // would fall: slope refused, B still follows
    EXPECT_DOUBLE_EQ(chart.FitLine()->A(), 0.5);
    chart.ChartMouseUp(mbMiddle, 0, 900, 200);
    EXPECT_FALSE(chart.FitLine()->Rotating());
}

TEST_F(ChartGestures, SameButtonForBothGesturesDrags)
{
    chart.SetRotateButton(mbLeft);
    chart.ChartMouseDown(mbLeft, 0, 500, 500);
    EXPECT_TRUE(chart.FitLine()->Dragging());
    EXPECT_TRUE(chart.FitLine()->Rotating());
    // Both flags are set, but dragging takes precedence. The mouse goes 400 units down, which is 5
    // values, so B becomes 10 while A stays 0.
    chart.ChartMouseMove(0, 900, 900);
    EXPECT_DOUBLE_EQ(chart.FitLine()->A(), 0);
    EXPECT_DOUBLE_EQ(chart.FitLine()->B(), 10);
}

TEST_F(ChartGestures, MouseThresholdWidensTheGrabBand)
{
    // The band is the threshold wide: 30 grabs within 15 units.
    chart.SetMouseThreshold(30);
    EXPECT_TRUE(chart.HitTestLine(300, 515, chart.FitLine()));
    EXPECT_TRUE(chart.HitTestLine(300, 485, chart.FitLine()));
    EXPECT_FALSE(chart.HitTestLine(300, 516, chart.FitLine()));
    chart.ChartMouseDown(mbLeft, 0, 300, 512);
    EXPECT_TRUE(chart.FitLine()->Dragging());
}

TEST_F(ChartGestures, RightButtonDoesNothingAndHoverSetsTheCursor)
{
    chart.ChartMouseDown(mbRight, 0, 500, 500);
    EXPECT_FALSE(chart.FitLine()->Dragging());
    chart.ChartMouseMove(0, 500, 502);
    chart.ChartMouseMove(0, 500, 700);
    // The whole list is compared: the right button must not have asked for any cursor, and
    // hovering asks for one on the line and for the default away from it.
    EXPECT_EQ(cursors, (std::vector<TChartCursor>{crDrag, crDefault}));
}

TEST_F(ChartGestures, VerticalLineFollowsTheMouseSideways)
{
    chart.FitLine()->SetVisible(false);
    chart.VertLine()->SetVisible(true);
    chart.VertLine()->SetXValue(5);
    chart.ChartMouseDown(mbLeft, 0, 503, 150);
    ASSERT_TRUE(chart.VertLine()->Dragging());
    // The line takes the x of the mouse itself: (700 - 100) / 80 = 7.5. The 3 units between press
    // and line are not kept, in contrast to the parallel drag of the fit line.
    chart.ChartMouseMove(0, 700, 400);
    EXPECT_DOUBLE_EQ(chart.VertLine()->XValue(), 7.5);
    chart.ChartMouseUp(mbLeft, 0, 700, 400);
    EXPECT_FALSE(chart.VertLine()->Dragging());
}

TEST_F(ChartGestures, ZoomRectangleZoomsInAndReversedRestores)
{
    chart.SetState(csZooming);
    chart.ChartMouseDown(mbLeft, 0, 260, 260);
    chart.ChartMouseMove(0, 580, 420);
    EXPECT_EQ(chart.PtZoomDest, QPoint(580, 420));
    // The corners (260, 260) and (580, 420) become the new limits, 2 to 6 across and 2 to 4 down.
    // The top and bottom axes are zoomed together, and the end point of the rectangle is reset to
    // (0, 0).
    chart.ChartMouseUp(mbLeft, 0, 580, 420);
    EXPECT_DOUBLE_EQ(chart.TopAxis()->Min(), 2);
    EXPECT_DOUBLE_EQ(chart.TopAxis()->Max(), 6);
    EXPECT_DOUBLE_EQ(chart.LeftAxis()->Min(), 2);
    EXPECT_DOUBLE_EQ(chart.LeftAxis()->Max(), 4);
    EXPECT_DOUBLE_EQ(chart.BottomAxis()->Max(), 6);
    EXPECT_EQ(chart.PtZoomDest, QPoint(0, 0));

    // An axis zoomed to a rectangle without height would have equal minimum and maximum, so such a
    // rectangle is ignored.
    chart.ChartMouseDown(mbLeft, 0, 300, 300); // zero height: nothing
    chart.ChartMouseUp(mbLeft, 0, 500, 300);
    EXPECT_DOUBLE_EQ(chart.TopAxis()->Max(), 6);

    // A rectangle drawn backwards is the command to undo the zoom; its size does not matter. The
    // limits from before the zoom, 0 to 10, come back on all of the axes checked.
    chart.ChartMouseDown(mbLeft, 0, 800, 800); // towards the upper left
    chart.ChartMouseUp(mbLeft, 0, 200, 200);
    EXPECT_DOUBLE_EQ(chart.TopAxis()->Min(), 0);
    EXPECT_DOUBLE_EQ(chart.TopAxis()->Max(), 10);
    EXPECT_DOUBLE_EQ(chart.LeftAxis()->Max(), 10);
    EXPECT_DOUBLE_EQ(chart.BottomAxis()->Min(), 0);
}

TEST_F(ChartGestures, PanKeepsThePressedPointUnderTheMouse)
{
    chart.TopAxis()->SetMin(1);
    chart.TopAxis()->SetMax(1000);
    chart.TopAxis()->SetLog(true);
    chart.SetState(csPanning);
    chart.ChartMouseDown(mbLeft, 0, 500, 500);
    // The values under the mouse at the press. Each move must bring them under the mouse again,
    // which is what the comparison with MapMousePosReal checks, to a relative tolerance for the
    // log axis.
    const TDblPoint origin = chart.PanOrigin;
    chart.ChartMouseMove(0, 580, 420);
    TDblPoint v;
    chart.MapMousePosReal(580, 420, *chart.TopAxis(), *chart.LeftAxis(), v);
    EXPECT_NEAR(v.x, origin.x, 1e-9 * origin.x);
    EXPECT_NEAR(v.y, origin.y, 1e-12);
    // On linear axes 80 units are one value. Moving right takes the bottom axis from 0 to -1, and
    // moving up takes the left axis from 0 to 1. The log axis shifts by a factor instead.
    EXPECT_NEAR(chart.BottomAxis()->Min(), -1, 1e-12);
    EXPECT_NEAR(chart.LeftAxis()->Min(), 1, 1e-12);
    EXPECT_DOUBLE_EQ(chart.QAxis()->Min(), 0); // not panned
    chart.ChartMouseUp(mbLeft, 0, 580, 420);
    EXPECT_FALSE(chart.Panning);
}

// --- layout stream -------------------------------------------------------------

namespace {

// Gives the chart a mix of sizes, flags, texts and axis settings, so that a field lost or swapped
// on its way through the stream shows up in the comparison.
void customise(TCmChart &chart)
{
    chart.SetChartWidth(1500);
    chart.SetChartWidthAuto(true);
    chart.SetChartHeight(800);
    chart.SetMarginLeft(150);
    chart.SetMarginBottom(220);
    chart.SetChartColor(clCream);
    chart.SetLegendVisible(true);
    chart.SetLegendCols(3);
    chart.SetLegendRows(7);
    chart.SetLegendPosition(akRight);
    chart.LegendFont().SetSize(11);
    chart.TopAxis()->SetCaption("Time [min]");
    chart.LeftAxis()->SetLog(true);
    chart.BottomAxis()->SetMax(123.5);
    chart.QAxis()->SetCaption("Q [l/s]");
    chart.SetQDiagram(true);
    chart.SetSplitRatio(0.55);
}

} // namespace

TEST(ChartLayoutStream, RoundTripStartsWithTheMarker)
{
    TCmChart a;
    customise(a);
    const QByteArray bytes = layoutBytes(a);
    EXPECT_EQ(bytes.left(4), QByteArray("\xFE\xFF\xFF\xFF", 4));
    EXPECT_EQ(layoutBytes(TCmChart()).left(4), QByteArray("\xFE\xFF\xFF\xFF", 4));

    TCmChart b;
    // The stream needs an array it may write to, while bytes stays untouched for the comparison
    // after loading.
    QByteArray copy = bytes;
    BinaryStream s(&copy);
    b.LoadFromStream(s);
    // Reading must use up the stream exactly; bytes left over would mean that writer and reader
    // disagree about the fields.
    EXPECT_TRUE(s.atEnd());
    EXPECT_EQ(layoutBytes(b), bytes);
    EXPECT_TRUE(b.QDiagram());
    EXPECT_DOUBLE_EQ(b.SplitRatio(), 0.55);
    EXPECT_EQ(b.QAxis()->Caption(), "Q [l/s]");
    EXPECT_EQ(b.LegendPosition(), akRight);
}

TEST(ChartLayoutStream, FieldsStandWhereTheFormatPutsThem)
{
    // Every field of the chart's own part with a value of its own, written
    // out by hand: two fields that traded places cannot pass.
    const unsigned char head[] = {
        0xFE, 0xFF, 0xFF, 0xFF, // marker -2
        0x01, 0x02, 0x00, 0x00, // width 513
        0x01,                   // width automatic
        0x03, 0x01, 0x00, 0x00, // height 259
        0x00,                   // height not automatic
        0x0B, 0x00, 0x00, 0x00, // margins: left 11
        0x0C, 0x00, 0x00, 0x00, //          top 12
        0x0D, 0x00, 0x00, 0x00, //          right 13
        0x0E, 0x00, 0x00, 0x00, //          bottom 14
        0x56, 0x34, 0x12, 0x00, // colour 0x123456
        0x01,                   // legend visible
        0x04, 0x00, 0x00, 0x00, // legend columns 4
        0x05, 0x00, 0x00, 0x00, // legend rows 5
        0x02,                   // legend position akRight
    };
    const unsigned char tail[] = {
        0x01,                                           // Q diagram on
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE8, 0x3F, // split ratio 0.75
    };
    TCmChart a;
    a.SetChartWidth(513);
    a.SetChartWidthAuto(true);
    a.SetChartHeight(259);
    a.SetChartHeightAuto(false);
    a.SetMarginLeft(11);
    a.SetMarginTop(12);
    a.SetMarginRight(13);
    a.SetMarginBottom(14);
    a.SetChartColor(0x123456);
    a.SetLegendVisible(true);
    a.SetLegendCols(4);
    a.SetLegendRows(5);
    a.SetLegendPosition(akRight);
    a.SetQDiagram(true);
    a.SetSplitRatio(0.75);
    const QByteArray bytes = layoutBytes(a);
    // The length is passed because the data contains zero bytes, at which a constructor for C
    // strings would stop.
    const QByteArray headBytes(reinterpret_cast<const char *>(head), sizeof head);
    const QByteArray tailBytes(reinterpret_cast<const char *>(tail), sizeof tail);
    EXPECT_EQ(bytes.left(headBytes.size()).toHex(' '), headBytes.toHex(' '));
    EXPECT_EQ(bytes.right(tailBytes.size()).toHex(' '), tailBytes.toHex(' '));

    // And read: the hand-written fields around a default chart's font and axes.
    const QByteArray plain = layoutBytes(TCmChart());
    // The stream is the chart's own 44 bytes, then legend font and axes, then 9 bytes for the Q
    // diagram flag and the ratio. The middle part is cut from a default chart, so the test depends
    // on the hand-written bytes only for the fields it checks.
    QByteArray handmade = headBytes + plain.mid(headBytes.size(), plain.size() - headBytes.size() - tailBytes.size()) +
                          tailBytes;
    TCmChart b;
    BinaryStream in(&handmade);
    b.LoadFromStream(in);
    EXPECT_EQ(b.ChartWidth(), 513);
    EXPECT_TRUE(b.ChartWidthAuto());
    EXPECT_EQ(b.ChartHeight(), 259);
    EXPECT_FALSE(b.ChartHeightAuto());
    EXPECT_EQ(std::tuple(b.MarginLeft(), b.MarginTop(), b.MarginRight(), b.MarginBottom()), std::tuple(11, 12, 13, 14));
    EXPECT_EQ(b.ChartColor(), TColor(0x123456));
    EXPECT_TRUE(b.LegendVisible());
    EXPECT_EQ(std::tuple(b.LegendCols(), b.LegendRows()), std::tuple(4, 5));
    EXPECT_EQ(b.LegendPosition(), akRight);
    EXPECT_TRUE(b.QDiagram());
    EXPECT_DOUBLE_EQ(b.SplitRatio(), 0.75);
}

TEST(ChartLayoutStream, OldLayoutWithoutMarkerKeepsTheQAxis)
{
    TCmChart a;
    customise(a);
    QByteArray full = layoutBytes(a);
    QByteArray q;
    {
        BinaryStream s(&q);
        a.QAxis()->WriteToStream(s);
    }
    // Builds the form without a marker from the current one: 4 bytes go at the front, and the Q
    // axis with the 9 bytes after it goes at the end. This works only while the Q axis is the last
    // axis written.
    QByteArray old = full.mid(4, full.size() - 4 - q.size() - 9);
    TCmChart b;
    b.QAxis()->SetCaption("mine");
    b.SetSplitRatio(0.3);
    BinaryStream s(&old);
    b.LoadFromStream(s);
    EXPECT_TRUE(s.atEnd());
    EXPECT_EQ(b.ChartWidth(), 1500);
    EXPECT_EQ(b.TopAxis()->Caption(), "Time [min]");
    // The old form says nothing about the Q axis, so the chart keeps its own caption and ratio.
    // The diagram itself is off after loading, and the ratio of 0.3 shows again once it is turned
    // on.
    EXPECT_EQ(b.QAxis()->Caption(), "mine");
    EXPECT_FALSE(b.QDiagram());
    b.SetQDiagram(true);
    EXPECT_DOUBLE_EQ(b.SplitRatio(), 0.3);
}

TEST(ChartLayoutStream, DamagedLayoutsAreRefusedAndLeaveTheChart)
{
    const QByteArray good = layoutBytes(TCmChart());
    // One way to spoil a good layout. A truncate of 0 or more cuts the array to that length;
    // otherwise value overwrites the field at offset, and an offset of -1 stands for the split
    // ratio in the last 8 bytes. The offsets count from the marker: width 4, height 9, margins 14,
    // legend columns 35, rows 39, position 43.
    struct Case { const char *what; int offset; qint32 value; int truncate; };
    const Case cases[] = {
        {"width huge", 4, 1 << 20, -1}, {"height very negative", 9, -(1 << 20), -1},   {"margin huge", 14, 1 << 30, -1},
        {"legend columns negative", 35, -1, -1}, {"legend rows negative", 39, -3, -1},  {"truncated", 0, 0, 120},
        {"legend position", 43, 4, -1}, {"split ratio", -1, 0, -1},
    };
    for (const Case &k : cases) {
        QByteArray bad = good;
        if (k.truncate >= 0) {
            bad.truncate(k.truncate);
        } else if (k.offset == 43) {
            // The position is a single byte. Writing four here would also damage the font that
            // follows, and the test could pass for the wrong reason.
            bad[43] = char(k.value);
        } else if (k.offset < 0) {
            const double two = 2.0;
            memcpy(bad.data() + bad.size() - 8, &two, 8);
        } else {
            // Copies the number as it lies in memory, which matches the stream's low byte first on
            // a little-endian machine.
            memcpy(bad.data() + k.offset, &k.value, 4);
        }
        TCmChart chart;
        chart.SetChartWidth(1234);
        chart.TopAxis()->SetCaption("kept");
        BinaryStream s(&bad);
        // Loading must be all or nothing. The truncated case fails only after the chart's own
        // fields have been read, and still width and caption have to be those from before, so
        // values may be taken over only once reading has succeeded.
        EXPECT_THROW(chart.LoadFromStream(s), StreamError) << k.what;
        EXPECT_EQ(chart.ChartWidth(), 1234) << k.what;
        EXPECT_EQ(chart.TopAxis()->Caption(), "kept") << k.what;
    }
}

TEST(ChartLayoutStream, WhatTheSettersTakeIsReadBack)
{
    TCmChart a; // values a user may type into the layout dialogs
    // The reader's limits must not be narrower than what the setters accept, or a user could save
    // a layout that cannot be opened again. When a limit changes on one side, the other has to
    // follow.
    a.SetMarginLeft(-50);
    a.SetLegendCols(5000);
    a.TopAxis()->SetSegmentCount(5000);
    a.LeftAxis()->SetTickLen(-20000);
    QByteArray bytes = layoutBytes(a);
    TCmChart b;
    BinaryStream s(&bytes);
    b.LoadFromStream(s);
    EXPECT_EQ(layoutBytes(b), layoutBytes(a));
}

TEST(ChartLayoutStream, SizeOfACollapsedControlIsSavedAndReadBack)
{
    TCmChart a;
    a.SetChartWidthAuto(true);
    // The 9 pixels taken off a width of 0 leave a negative chart width. Such small negative sizes
    // must load, although the test above expects a strongly negative height to be refused.
    a.AutoSize(0, 100); // a pane collapsed to nothing
    ASSERT_LT(a.ChartWidth(), 0);
    QByteArray bytes = layoutBytes(a);
    TCmChart b;
    BinaryStream s(&bytes);
    b.LoadFromStream(s);
    EXPECT_EQ(b.ChartWidth(), a.ChartWidth());
    RecordingCanvas c;
    b.PaintBoxPaint(c); // draws nothing sensible, but safely
}

TEST(ChartLayoutStream, StoredZeroLegendCellsStayAndDrawNoLegend)
{
    QByteArray bytes = layoutBytes(TCmChart());
    const qint32 zero = 0;
    // The setters refuse 0, so the zeros are written into the stored bytes. Offsets 35 and 39 are
    // those of the damaged layout test.
    memcpy(bytes.data() + 35, &zero, 4); // legend columns
    memcpy(bytes.data() + 39, &zero, 4); // legend rows
    TCmChart chart;
    BinaryStream s(&bytes);
    chart.LoadFromStream(s);
    EXPECT_EQ(chart.LegendCols(), 0);
    EXPECT_EQ(chart.LegendRows(), 0);
    chart.SetLegendVisible(true);
    TPointerStyleList styles;
    const std::vector<TLegendItem> items{{"a", styles[0]}, {"b", styles[1]}};
    // A legend at the bottom is laid out by columns and one at the side by rows, so both counts of
    // zero are tried as the divisor. Neither may draw anything.
    for (TAnchorKind side : {akBottom, akLeft}) {
        chart.SetLegendPosition(side);
        RecordingCanvas c;
        chart.DrawLegend(c, items, true, 1);
        EXPECT_TRUE(c.ops().isEmpty()) << side;
    }
}

TEST(ChartLayoutStream, LegacyLayoutReadsOldFontAndAxisForms)
{
    QByteArray legacy;
    {
        BinaryStream s(&legacy);
        s.writeI32(1200); // no marker in front
        s.writeBool(false);
        s.writeI32(900);
        s.writeBool(true);
        for (int m : {110, 120, 130, 140})
            s.writeI32(m);
        s.writeI32(clYellow);
        s.writeBool(true);
        s.writeI32(2);
        s.writeI32(5);
        s.writeU8(akTop);
        // The old font form: a length byte and the name, a height, four style flags and a colour.
        // Only the second flag is set, and it is read back as italic.
        auto legacyFont = [&](const char *face) {
            s.writeU8(quint8(qstrlen(face)));
            s.writeBytes(face);
            s.writeI32(40);
            for (int i = 0; i < 4; ++i)
                s.writeBool(i == 1);
            s.writeI32(0);
        };
        legacyFont("Verdana");
        // The three axes come in the order top, left, bottom. Their limits and captions carry the
        // index, so axes that changed places would be noticed: the left caption is B and the
        // bottom maximum is 102.
        for (int axis = 0; axis < 3; ++axis) {
            s.writeBool(true);
            s.writeDouble(axis);
            s.writeDouble(100 + axis);
            s.writeBool(true);
            s.writeBool(true);
            s.writeI32(4);
            s.writeI32(15);
            for (int i = 0; i < 7; ++i)
                s.writeBool(false);
            legacyFont("Arial");
            legacyFont("Arial");
            s.writeI32(1);
            s.writeBytes(QByteArray(1, char('A' + axis)));
            s.writeI32(3);
            s.writeBytes("0.#");
            // The left axis, index 1, has no label position in this form. Writing a byte for it
            // would shift the axis that follows.
            if (axis != 1)
                s.writeU8(axis == 2 ? lpdown : lpUp);
        }
    }
    TCmChart chart;
    BinaryStream in(&legacy);
    chart.LoadLegacy(in);
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(chart.ChartWidth(), 1200);
    EXPECT_EQ(chart.MarginBottom(), 140);
    EXPECT_EQ(chart.LegendRows(), 5);
    EXPECT_EQ(chart.LegendPosition(), akTop);
    EXPECT_EQ(chart.LegendFont().Size(), 10);
    EXPECT_TRUE(chart.LegendFont().Italic());
    EXPECT_EQ(chart.LeftAxis()->Caption(), "B");
    EXPECT_DOUBLE_EQ(chart.BottomAxis()->Max(), 102);
    EXPECT_EQ(chart.BottomAxis()->LabelPos(), lpdown);
    // Written again it has the current form.
    const QByteArray current = layoutBytes(chart);
    TCmChart back;
    QByteArray copy = current;
    BinaryStream s2(&copy);
    back.LoadFromStream(s2);
    // Writing, reading and writing once more gives the same bytes, so nothing taken from the old
    // form is lost in the current one.
    EXPECT_EQ(layoutBytes(back), current);
}

TEST(ChartLayoutStream, AxesStoredWithoutSegmentsDrawOnEveryPath)
{
    TCmChart chart;
    chart.SetQDiagram(true);
    const std::vector<TCmAxis *> axes{chart.TopAxis(), chart.BottomAxis(), chart.LeftAxis(), chart.QAxis()};
    // Puts a segment count of 0 into each axis by way of its own stream. The axes are made visible
    // afterwards so that their tick drawing, which has to cope with dividing by this count, really
    // runs.
    for (TCmAxis *axis : axes) {
        QByteArray bytes;
        {
            BinaryStream w(&bytes);
            axis->WriteToStream(w);
        }
        memset(bytes.data() + 19, 0, 4); // the segment count, after 1 + 8 + 8 + 1 + 1 bytes
        BinaryStream s(&bytes);
        axis->LoadFromStream(s);
        ASSERT_EQ(axis->SegmentCount(), 0);
        axis->SetVisible(true);
    }
    // The screen, the printer and the pictures (clipboard, export, report
    // pages) all come here.
    RecordingCanvas screen, printer;
    EXPECT_NO_THROW(chart.PaintBoxPaint(screen));
    EXPECT_NO_THROW(chart.Print(printer));
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Declared after the image and so destroyed before it, as a QPainter must not outlive the
    // device it paints on.
    QPainter painter(&image);
    QPainterCanvas picture(&painter);
    chart.MapModeMM10(picture);
    EXPECT_NO_THROW(chart.Draw(picture));
}

namespace {

// Whether a clip is in force at op index i of the recording.
bool clippedAt(const RecordingCanvas &c, int i)
{
    bool clipped = false;
    for (int k = 0; k < i; ++k) {
        if (c.ops()[k].kind == CanvasOp::Clip)
            clipped = true;
        else if (c.ops()[k].kind == CanvasOp::ClearClip)
            clipped = false;
    }
    return clipped;
}

TEST_F(ChartFixture, MarkersOnTheFrameAreDrawnWholeWhenTheChartAsks)
{
    // Two points on corners of the plot, one inside, one beyond the right end.
    const std::vector<TDblPoint> pts = {{0, 0}, {10, 10}, {5, 5}, {11, 5}};
    TMtx m(4, 2);
    for (int r = 0; r < 4; ++r) {
        m(r, 0) = pts[r].x;
        m(r, 1) = pts[r].y;
    }
    // Each setting is tried with the matrix and with the point list. With the clip in force all 4
    // markers are drawn and the clip cuts them at the frame. Drawn whole they are outside the
    // clip, so the point at x = 11, which is 980 on the screen, has to be left out and 3 remain.
    const struct {
        bool whole, matrix;
        int markers;
    } cases[] = {{false, true, 4}, {false, false, 4}, {true, true, 3}, {true, false, 3}};
    for (const auto &k : cases) {
        SCOPED_TRACE(::testing::Message() << "whole " << k.whole << ", matrix " << k.matrix);
        c.clear();
        chart.SetWholeMarkersAtEdge(k.whole);
        if (k.matrix)
            chart.DrawData(c, &m, 0, 1, 0, 3, *chart.TopAxis(), *chart.LeftAxis(), true, dlLine, 2, msCircle, 4, clRed,
                           clBlue, false, clYellow, false);
        else
            chart.DrawData(c, pts, *chart.TopAxis(), *chart.LeftAxis(), true, dlLine, 2, msCircle, 4, clRed, clBlue,
                           false, 0);
        int markers = 0;
        for (int i = 0; i < c.ops().size(); ++i)
            if (c.ops()[i].kind == CanvasOp::Ellipse) {
                ++markers;
                // The markers at (100, 100) and (900, 900) reach 4 units into the margin. They are
                // whole only if no clip is in force at the moment they are drawn.
                EXPECT_EQ(clippedAt(c, i), !k.whole) << i;
            }
        EXPECT_EQ(markers, k.markers);
        // The line stays clipped to the plot either way.
        for (int i = 0; i < c.ops().size(); ++i)
            if (c.ops()[i].kind == CanvasOp::Line)
                EXPECT_TRUE(clippedAt(c, i)) << i;
        EXPECT_EQ(c.ops().back().kind, CanvasOp::ClearClip);
    }
}

} // namespace
