// The three Lugeon diagrams: axis scaling, labels that keep clear of each
// other at the sizes the diagrams get, and what each draws.
#include "views/charts/lugeon_charts.h"

#include "charts/cm_chart.h"
#include "charts/recorded_ops.h"
#include "model/lugeon_test.h"
#include "platform/format.h"
#include "support/recording_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace brv {
namespace {

using brv::testing::axisLabels;
using brv::testing::overlap;

// S empty steps in bar on a 5 m interval, one flux reading (l/s) each.
void fluxSteps(TLugeonTest &t, int S)
{
    t.SetIntervalTop(10);
    t.SetIntervalBottom(15);
    t.SetUnit_P(units::bar);
    t.SetUnit_Dis(units::l_s);
    t.SetFluxMeasurement(fmFlux);
    t.SetNumPressureSteps(S);
    t.SetNumFlowReading(1);
}

// Three steps of 5, 10 and 5 bar.
void threeSteps(TLugeonTest &t, double q2)
{
    fluxSteps(t, 3);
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

// S steps of 3, 6, 9, 12 and 15 bar over and over, 1/60 l/s per bar.
void steps(TLugeonTest &t, int S)
{
    fluxSteps(t, S);
    for (int i = 0; i < S; ++i) {
        const double p = 3.0 * (i % 5 + 1);
        t.PressureStep(i)->SetPressure(p);
        t.PressureStep(i)->SetFlowMeterValue(0, p / 60);
    }
}

// The sizes the diagrams get (chart units): on the page in a window of
// 1024 x 700 and of 1600 x 1000, on the report's page of one test and in a
// row of the bore summary, with about the metrics of their label fonts (8
// point, 9 on the summary). Where the scaled labels have no room, an axis
// keeps fewer, clear of each other and on round values; where they have,
// every one of them, as before.
TEST(LugeonCharts, AxesLabelOnlyWhatHasRoom)
{
    const struct {
        const char *where;
        int width, height;
        bool pageMargins; // else the chart's own, as on the reports
        int charWidth, lineHeight;
        int steps;
        bool everyLabel;
    } cases[] = {
        {"page 1024 x 700", 360, 273, true, 16, 32, 5, false},  {"page 1024 x 700", 360, 273, true, 16, 32, 30, false},
        {"page 1600 x 1000", 869, 1068, true, 16, 32, 5, true}, {"report test page", 600, 400, false, 16, 32, 5, true},
        {"report summary", 433, 450, false, 17, 36, 5, true},   {"report summary", 433, 450, false, 17, 36, 30, false}};
    enum Kind { Pattern, FlowPressure, PressureSteps };
    for (const auto &c : cases)
        for (Kind kind : {Pattern, FlowPressure, PressureSteps}) {
            SCOPED_TRACE(::testing::Message() << c.where << ", " << c.steps << " steps, diagram " << kind);
            TLugeonTest t;
            steps(t, c.steps);
            const auto shown = [&t]() -> const TLugeonTest * { return &t; };
            TCmChart chart;
            chart.SetChartWidth(c.width);
            chart.SetChartHeight(c.height);
            if (c.pageMargins) {
                chart.SetMarginLeft(140);
                chart.SetMarginRight(60);
                chart.SetMarginTop(50);
                chart.SetMarginBottom(130);
            }
            RecordingCanvas rc(c.charWidth, c.lineHeight);
            if (kind == FlowPressure) {
                SetupFlowPressureChart(chart);
                ScaleFlowPressureChart(chart, t, &rc);
            } else {
                SetupLugeonBarChart(chart, shown);
                (kind == Pattern ? ScaleLugeonPatternChart : ScalePressureStepChart)(chart, t, &rc);
            }
            chart.Draw(rc);
            const brv::testing::DrawnAxisLabels drawn = axisLabels(chart, rc);
            EXPECT_EQ(overlap(drawn.left, rc, true), "");
            EXPECT_EQ(overlap(drawn.bottom, rc, false), "");

            // Round values, 0 among them: a round step or a whole number of
            // the scaled steps apart.
            const int bottomSegments = 4, flowSegments = 5;
            const auto expectRound = [&](const std::map<int, const CanvasOp *> &labels, const TCmAxis &axis, int full) {
                std::vector<double> values;
                for (const auto &[at, op] : labels)
                    values.push_back(StrToFloat(op->text));
                std::sort(values.begin(), values.end());
                ASSERT_GE(values.size(), 2u);
                EXPECT_EQ(values.front(), 0);
                const double scaled = (axis.Max() - axis.Min()) / full;
                for (size_t i = 1; i < values.size(); ++i) {
                    const double d = values[i] - values[i - 1];
                    EXPECT_NEAR(d, values[1] - values[0], 1e-9);
                    EXPECT_TRUE(IsRoundStep(d) || std::abs(d / scaled - std::round(d / scaled)) < 1e-9) << d;
                }
            };
            TCmAxis &bottom = *chart.BottomAxis(), &left = *chart.LeftAxis();
            expectRound(drawn.bottom, bottom, bottomSegments);
            if (kind == FlowPressure) {
                expectRound(drawn.left, left, flowSegments);
            } else {
                // Step numbers: every n-th step, n round, and one at least.
                ASSERT_FALSE(drawn.left.empty());
                std::vector<int> numbers;
                for (const auto &[at, op] : drawn.left)
                    numbers.push_back(op->text.toInt());
                std::sort(numbers.begin(), numbers.end());
                const int every = left.LabelEvery();
                EXPECT_TRUE(IsRoundStep(every)) << every;
                for (size_t i = 0; i < numbers.size(); ++i)
                    EXPECT_EQ(numbers[i], int(i + 1) * every);
                EXPECT_EQ(left.SegmentCount(), c.steps + 1); // a tick for every bar
            }
            if (c.everyLabel) {
                EXPECT_EQ(bottom.SegmentCount(), bottomSegments);
                EXPECT_EQ(drawn.bottom.size(), size_t(bottomSegments + 1));
                EXPECT_EQ(left.SegmentCount(), kind == FlowPressure ? flowSegments : c.steps + 1);
                EXPECT_EQ(drawn.left.size(), size_t(kind == FlowPressure ? flowSegments + 1 : c.steps));
            }
        }
}

// Below a negative pressure the axis keeps 0 on a tick while it thins out
// its labels, or else labels only its ends.
TEST(LugeonCharts, ThinnedPressureLabelsKeepZero)
{
    TLugeonTest t;
    steps(t, 5); // up to 15 bar
    // At the surface, with 60 m of water above the gauge reading -5 bar:
    // the axis from -8 to 16 in steps of 4.
    t.SetMeasurementPosition(mpSurface);
    t.SetGaugePosition(1);
    t.SetDepthToGW(59);
    t.PressureStep(0)->SetPressure(-5);
    const struct {
        int width; // the plot is 200 narrower
        QStringList labels;
    } cases[] = {{900, {"-8", "-4", "0", "4", "8", "12", "16"}}, {400, {"-8", "0", "8", "16"}}, {260, {"-8", "16"}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.width);
        TCmChart chart;
        SetupLugeonBarChart(chart, [&t] { return &t; });
        chart.SetChartWidth(c.width);
        RecordingCanvas rc(16, 32);
        ScalePressureStepChart(chart, t, &rc);
        chart.Draw(rc);
        QStringList shown;
        for (const auto &[at, op] : axisLabels(chart, rc).bottom)
            shown << op->text;
        EXPECT_EQ(shown, c.labels);
    }
}

// Each value label reads its tick's value, with the room to show every
// label: a quarter of 15 Lugeon is "3.75", not "3.8", and a small flow
// gets the decimals it needs. One step of 10 bar with the case's flow
// (l/s), or a step of the case's pressure.
TEST(LugeonCharts, EachValueLabelReadsItsTick)
{
    enum Kind { Pattern, FlowPressure, PressureSteps };
    const struct {
        Kind kind;
        double lugeonOrFlow; // the step's Lugeon value (pattern) or flow (flow axis)
        double pressure;
        QStringList labels; // bottom axis, or left for the flow
    } cases[] = {
        {Pattern, 14.9, 10, {"0", "3.75", "7.5", "11.25", "15"}},
        {Pattern, 1.45, 10, {"0", "0.375", "0.75", "1.125", "1.5"}},
        {Pattern, 8.2, 10, {"0", "2.5", "5", "7.5", "10"}},
        {PressureSteps, 2, 2.9, {"0", "0.75", "1.5", "2.25", "3"}},
        {PressureSteps, 2, 0.29, {"0", "0.075", "0.15", "0.225", "0.3"}},
        {FlowPressure, 1.4e-4, 10, {"0", "0.00003", "0.00006", "0.00009", "0.00012", "0.00015"}},
        {FlowPressure, 7e-3, 10, {"0", "0.0015", "0.003", "0.0045", "0.006", "0.0075"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << "diagram " << c.kind << ", " << c.lugeonOrFlow << ", " << c.pressure);
        TLugeonTest t;
        fluxSteps(t, 1);
        t.PressureStep(0)->SetPressure(c.pressure);
        // 1/6 l/s at 10 bar on 5 m is 2 Lugeon.
        t.PressureStep(0)->SetFlowMeterValue(0, c.kind == Pattern ? c.lugeonOrFlow / 12 : c.lugeonOrFlow);
        TCmChart chart;
        chart.SetChartWidth(2400);
        chart.SetChartHeight(1600);
        RecordingCanvas rc(16, 32);
        if (c.kind == FlowPressure) {
            SetupFlowPressureChart(chart);
            ScaleFlowPressureChart(chart, t, &rc);
        } else {
            SetupLugeonBarChart(chart, [&t] { return &t; });
            (c.kind == Pattern ? ScaleLugeonPatternChart : ScalePressureStepChart)(chart, t, &rc);
        }
        chart.Draw(rc);
        const brv::testing::DrawnAxisLabels drawn = axisLabels(chart, rc);
        QStringList shown;
        for (const auto &[at, op] : c.kind == FlowPressure ? drawn.left : drawn.bottom)
            shown << op->text;
        if (c.kind == FlowPressure)
            std::reverse(shown.begin(), shown.end()); // drawn from the top down
        EXPECT_EQ(shown.join(' ').toStdString(), c.labels.join(' ').toStdString());
        // So also without a canvas to measure room on, as the charts are
        // first scaled.
        TCmChart unfitted;
        if (c.kind == FlowPressure) {
            ScaleFlowPressureChart(unfitted, t);
            EXPECT_EQ(FormatFloat(unfitted.LeftAxis()->LabelFormat(), unfitted.LeftAxis()->Max() / 5).toStdString(),
                      c.labels[1].toStdString());
        } else {
            (c.kind == Pattern ? ScaleLugeonPatternChart : ScalePressureStepChart)(unfitted, t, nullptr);
            EXPECT_EQ(FormatFloat(unfitted.BottomAxis()->LabelFormat(), unfitted.BottomAxis()->Max() / 4).toStdString(),
                      c.labels[1].toStdString());
        }
    }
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
        SCOPED_TRACE(::testing::Message() << (c.position == mpSurface ? "surface " : "borehole ") << c.pressure);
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
