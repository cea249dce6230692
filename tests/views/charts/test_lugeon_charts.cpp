// The three Lugeon diagrams: axis scaling and what each draws.
#include "views/charts/lugeon_charts.h"

#include "charts/cm_chart.h"
#include "model/lugeon_test.h"
#include "support/recording_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace brv {
namespace {

// Three steps of 5, 10 and 5 bar on a 5 m interval, one flux reading each.
void threeSteps(TLugeonTest &t, double q2)
{
    t.SetIntervalTop(10);
    t.SetIntervalBottom(15);
    t.SetUnit_P(units::bar);
    t.SetUnit_Dis(units::l_s);
    t.SetFluxMeasurement(fmFlux);
    t.SetNumPressureSteps(3);
    t.SetNumFlowReading(1);
    const double p[] = {5, 10, 5};
    const double q[] = {1.0 / 12, q2, 1.0 / 12};
    for (int i = 0; i < 3; ++i) {
        t.PressureStep(i)->SetPressure(p[i]);
        t.PressureStep(i)->SetFlowMeterValue(0, q[i]);
    }
}

TEST(LugeonCharts, AxesFollowTheLargestValues)
{
    const struct {
        double maxLugeon; // of step 2
        double lugeonAxis;
    } cases[] = {{8.2, 10}, {5.1, 7.5}, {2.0, 2}};
    for (const auto &c : cases) {
        TLugeonTest t;
        // 1/6 l/s at 10 bar on 5 m is 2 Lugeon.
        threeSteps(t, c.maxLugeon / 2 / 6);
        TCmChart pattern, pq, step;
        ScaleLugeonPatternChart(pattern, t);
        EXPECT_NEAR(pattern.BottomAxis()->Max(), c.lugeonAxis, 1e-12) << c.maxLugeon;
        EXPECT_EQ(pattern.LeftAxis()->Max(), 4);
        EXPECT_EQ(pattern.LeftAxis()->SegmentCount(), 4);
        ScaleFlowPressureChart(pq, t);
        EXPECT_DOUBLE_EQ(pq.BottomAxis()->Max(), 12); // 10 x 1.01 up to 12
        EXPECT_EQ(pq.BottomAxis()->Caption(), QStringLiteral("Pressure [bar]"));
        EXPECT_EQ(pq.LeftAxis()->Caption(), QStringLiteral("Flow [l/s]"));
        EXPECT_EQ(pq.LeftAxis()->Min(), 0);
        ScalePressureStepChart(step, t);
        EXPECT_DOUBLE_EQ(step.BottomAxis()->Max(), 12);
        EXPECT_EQ(step.LeftAxis()->Max(), 4);
    }
    TLugeonTest t;
    threeSteps(t, 1.0 / 6);
    t.PressureStep(1)->SetPressure(3.0);
    t.PressureStep(0)->SetPressure(1);
    t.PressureStep(2)->SetPressure(1);
    TCmChart step;
    ScalePressureStepChart(step, t);
    EXPECT_DOUBLE_EQ(step.BottomAxis()->Max(), 4); // 3.0 x 1.01 rounded up
    t.SetFluxMeasurement(fmVolume);
    t.SetUnit_Vol(units::l);
    TCmChart pq;
    ScaleFlowPressureChart(pq, t);
    EXPECT_EQ(pq.LeftAxis()->Caption(), QStringLiteral("Flow [l/min]"));
    // Pressures too large for a round axis above them still give a drawable
    // axis of a few segments.
    for (double huge : {1.7e308, -1.7e308}) {
        t.PressureStep(1)->SetPressure(huge);
        TCmChart edge;
        ScalePressureStepChart(edge, t);
        const TCmHorzAxis &axis = *edge.BottomAxis();
        EXPECT_TRUE(std::isfinite(axis.Min()) && std::isfinite(axis.Max())) << huge;
        EXPECT_LT(axis.Min(), axis.Max()) << huge;
        EXPECT_GE(axis.SegmentCount(), 1) << huge;
        EXPECT_LE(axis.SegmentCount(), 16) << huge;
    }
    // A test without values still has a drawable range.
    TLugeonTest empty;
    TCmChart pattern;
    ScaleLugeonPatternChart(pattern, empty);
    EXPECT_EQ(pattern.BottomAxis()->Max(), 1);
}

TEST(LugeonCharts, StepLabelsNameTheSteps)
{
    TLugeonTest t;
    threeSteps(t, 1.0 / 6);
    EXPECT_EQ(GetStepLabel(&t, 0), QString());
    EXPECT_EQ(GetStepLabel(&t, 1), QStringLiteral("1"));
    EXPECT_EQ(GetStepLabel(&t, 3), QStringLiteral("3"));
    EXPECT_EQ(GetStepLabel(&t, 4), QString());
    EXPECT_EQ(GetStepLabel(nullptr, 2), QString());
}

TEST(LugeonCharts, BarsAndTheFlowPathOnTheCanvas)
{
    TLugeonTest t;
    threeSteps(t, 1.0 / 6);
    t.PressureStep(2)->SetFlowMeterValue(0, std::numeric_limits<double>::quiet_NaN());
    const auto shown = [&t]() -> const TLugeonTest * { return &t; };

    TCmChart pattern;
    SetupLugeonBarChart(pattern, shown);
    ScaleLugeonPatternChart(pattern, t);
    RecordingCanvas rc;
    pattern.AfterDrawChart = [&](TCmChart &c, Canvas &canvas) { DrawLugeonPattern(c, t, canvas); };
    pattern.PaintBoxPaint(rc);
    const TColor blue = RGB(70, 130, 180);
    int bars = 0;
    for (const CanvasOp &op : rc.ops(CanvasOp::Rectangle))
        if (op.brush.color == blue) {
            ++bars;
            EXPECT_EQ(op.pen.width, 2);
        }
    EXPECT_EQ(bars, 2); // the step without a reading has no Lugeon value
    EXPECT_NE(rc.findText(QStringLiteral("3")), nullptr); // step labels on the left axis

    TCmChart step;
    SetupLugeonBarChart(step, shown);
    ScalePressureStepChart(step, t);
    RecordingCanvas steps;
    DrawPressureStepBars(step, t, steps);
    int khaki = 0;
    for (const CanvasOp &op : steps.ops(CanvasOp::Rectangle))
        khaki += op.brush.color == RGB(189, 183, 107);
    EXPECT_EQ(khaki, 3);

    TCmChart pq;
    SetupFlowPressureChart(pq);
    ScaleFlowPressureChart(pq, t);
    RecordingCanvas path;
    pq.AfterDrawChart = [&](TCmChart &c, Canvas &canvas) { DrawLugeonFlowPressure(c, t, canvas, 30, 13, 7); };
    pq.PaintBoxPaint(path);
    int markers = 0;
    for (const CanvasOp &op : path.ops(CanvasOp::Ellipse))
        markers += op.brush.color == RGB(255, 140, 0);
    EXPECT_GE(markers, 3);
    int segments = 0;
    for (const CanvasOp &op : path.ops())
        if ((op.kind == CanvasOp::Line || op.kind == CanvasOp::Polyline) && op.pen.color == RGB(112, 128, 144)) {
            ++segments;
            EXPECT_EQ(op.pen.width, 7);
        }
    EXPECT_GE(segments, 1);
}

// A step without a pressure above zero at the test section has no value:
// no bar, no point of the flow path, and nothing that is drawn leaves the
// plot (a negative gauge reading at the surface widens the pressure axis
// instead). Three steps of 5, x and 5 bar, x the case.
TEST(LugeonCharts, StepsWithoutUsablePressureAreLeftOut)
{
    const struct {
        TMeasurementPosition position;
        double pressure;
        int shown; // steps with a value
    } cases[] = {{mpBorehole, 0, 2}, {mpBorehole, -2, 2}, {mpBorehole, 2, 3}, {mpSurface, -0.5, 3}, {mpSurface, -3, 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.position == mpSurface ? "surface " : "borehole ") << c.pressure);
        TLugeonTest t;
        threeSteps(t, 1.0 / 12);
        t.SetMeasurementPosition(c.position);
        t.SetGaugePosition(1); // 10 m of water above the section at the surface
        t.SetDepthToGW(9);
        t.PressureStep(1)->SetPressure(c.pressure);
        const auto shown = [&t]() -> const TLugeonTest * { return &t; };
        TCmChart pattern, step, pq;
        SetupLugeonBarChart(pattern, shown);
        SetupLugeonBarChart(step, shown);
        SetupFlowPressureChart(pq);
        ScaleLugeonPatternChart(pattern, t);
        ScalePressureStepChart(step, t);
        ScaleFlowPressureChart(pq, t);
        EXPECT_TRUE(std::isfinite(pattern.BottomAxis()->Max()));
        // Below 0 by whole segments: 0 stays a label.
        const TCmHorzAxis &p = *step.BottomAxis();
        EXPECT_LE(p.Min(), std::min(0.0, c.shown == 3 ? c.pressure : 0.0));
        EXPECT_NEAR(std::remainder(p.Min(), (p.Max() - p.Min()) / p.SegmentCount()), 0, 1e-9);
        EXPECT_EQ(pq.BottomAxis()->Min(), p.Min());

        // Drawn inside the plot: x between the margins, y between top and bottom.
        const auto inside = [](const TCmChart &chart, const QPoint &p) {
            return p.x() >= chart.MarginLeft() && p.x() <= chart.ChartWidth() - chart.MarginRight() &&
                   p.y() >= chart.MarginTop() && p.y() <= chart.ChartHeight() - chart.MarginBottom();
        };
        const struct {
            TCmChart *chart;
            TColor fill;
            void (*draw)(TCmChart &, const TLugeonTest &, Canvas &);
        } bars[] = {{&pattern, RGB(70, 130, 180), DrawLugeonPattern},
                    {&step, RGB(189, 183, 107), DrawPressureStepBars}};
        for (const auto &b : bars) {
            RecordingCanvas rc;
            b.draw(*b.chart, t, rc);
            int count = 0;
            for (const CanvasOp &op : rc.ops(CanvasOp::Rectangle))
                if (op.brush.color == b.fill) {
                    ++count;
                    for (const QPoint &p : op.points)
                        EXPECT_TRUE(inside(*b.chart, p)) << p.x() << ", " << p.y();
                }
            EXPECT_EQ(count, c.shown);
        }
        RecordingCanvas path;
        DrawLugeonFlowPressure(pq, t, path, 30, 13, 7);
        int markers = 0;
        for (const CanvasOp &op : path.ops(CanvasOp::Ellipse))
            if (op.brush.color == RGB(255, 140, 0)) {
                ++markers;
                const QPoint centre = (op.points[0] + op.points[1]) / 2;
                EXPECT_TRUE(inside(pq, centre)) << centre.x() << ", " << centre.y();
            }
        EXPECT_EQ(markers, c.shown + 2); // the steps, from and back to the origin
    }
    // Without the depth to groundwater a gauge at the surface gives no
    // Lugeon value yet, but its pressures are shown.
    TLugeonTest t;
    threeSteps(t, 1.0 / 12);
    t.SetMeasurementPosition(mpSurface);
    t.SetGaugePosition(1);
    RecordingCanvas pattern, step;
    TCmChart chart;
    ScalePressureStepChart(chart, t);
    DrawLugeonPattern(chart, t, pattern);
    DrawPressureStepBars(chart, t, step);
    EXPECT_EQ(pattern.ops(CanvasOp::Rectangle).size(), 0);
    EXPECT_EQ(step.ops(CanvasOp::Rectangle).size(), 3);
}

} // namespace
} // namespace brv
