// The analysis chart of a Theis analysis of the Fetter data on the
// recording canvas: where the points, the model line, the derivative and
// the legend land, the order of the series, the time bands, the print
// variant of a straight-line analysis and an empty chart for ranges that
// cannot be mapped.
#include "views/charts/analysis_chart_fixture.h"
#include "charts/recorded_ops.h"

#include "model/exclude_rule.h"
#include "model/well_capacity.h"
#include "support/recording_canvas.h"

#include <algorithm>

namespace brv::test {
namespace {

// OW1 is the project's second well: style 1 (red circles); its derivative
// takes style 1 + 2 x 2 wells = 5 (olive squares).
constexpr int kMarker = 7; // the analysis's marker size

TEST_F(FetterChart, ObservedPointsLandWhereTheAxesPutThem)
{
    RecordingCanvas c;
    renderer.DrawAnalysis(analysis, chart, c, false);
    const std::vector<QPoint> points = markerCentres(c, CanvasOp::Ellipse, kMarker);
    // 22 readings and the legend's marker.
    ASSERT_EQ(points.size(), readings.size() + 1);
    for (size_t i = 0; i < readings.size(); ++i)
        EXPECT_EQ(points[i], QPoint(xOf(readings[i].t), yOf(readings[i].s))) << "reading " << i;
    const CanvasOp first = c.ops(CanvasOp::Ellipse).front(); // a copy: ops() gives a temporary list
    EXPECT_EQ(first.brush.color, clRed);
    // The first reading: 180 s, 0.09144 m.
    EXPECT_EQ(points[0], QPoint(311, 694));
}

TEST_F(FetterChart, ModelLineFollowsTheisThroughTheDataRange)
{
    RecordingCanvas c;
    renderer.DrawAnalysis(analysis, chart, c, false);
    // One abscissa per millimetre of chart width (161 from 100 s to 1e5 s),
    // kept from the first to the last reading, and the curve ends at those
    // two readings exactly.
    const double first = readings.front().t, last = readings.back().t;
    ASSERT_EQ(first, 180);
    ASSERT_EQ(last, 30000);
    std::vector<double> times{first};
    for (int i = 0; i <= 160; ++i) {
        const double t = std::pow(10.0, 2 + 3.0 * i / 160);
        if (t > first && t < last)
            times.push_back(t);
    }
    times.push_back(last);
    std::vector<QPoint> expected;
    for (double t : times)
        expected.emplace_back(xOf(t), yOf(TheisDrawdown(kFetterQ, kFetterT, kFetterS, kFetterR, t)));
    ASSERT_GT(expected.size(), 50u);
    std::vector<CanvasOp> lines;
    for (const CanvasOp &op : c.ops(CanvasOp::Line))
        if (op.pen.width == analysis->LineWidth() && op.pen.color == clBlack)
            lines.push_back(op);
    ASSERT_EQ(lines.size(), expected.size() - 1);
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].points[0], expected[i]) << "segment " << i;
        EXPECT_EQ(lines[i].points[1], expected[i + 1]) << "segment " << i;
    }
    // The fitted line runs through the data: every reading after the first
    // few minutes lies within 25 units (2.5 mm) of it.
    for (const Reading &r : readings) {
        if (r.t < 600)
            continue;
        const double model = TheisDrawdown(kFetterQ, kFetterT, kFetterS, kFetterR, r.t);
        EXPECT_LE(std::abs(yOf(model) - yOf(r.s)), 25) << r.t;
    }
}

TEST_F(FetterChart, DerivativeLeavesOutTheEndsAndGetsItsOwnStyleAndLegend)
{
    analysis->SetViewDataDerivation(true);
    RecordingCanvas c;
    renderer.DrawAnalysis(analysis, chart, c, false);
    const TMtx &m = AL->Mtx();
    std::vector<QPoint> expected;
    for (int r = 1; r + 1 < m.Rows(); ++r)
        if (m(r, 2) > 0)
            expected.emplace_back(xOf(m(r, 0)), yOf(m(r, 2)));
    std::vector<QPoint> squares = markerCentres(c, CanvasOp::Rectangle, kMarker);
    ASSERT_EQ(squares.size(), expected.size() + 1); // and the legend's
    squares.pop_back();
    EXPECT_EQ(squares, expected);
    // Late-time Theis derivative: Q / (4 pi T) = 0.7755 m, within the
    // scatter of the readings.
    EXPECT_NEAR(m(m.Rows() - 3, 2), kFetterQ / (4 * std::numbers::pi * kFetterT), 0.15);
    EXPECT_EQ(c.texts(), QStringList({QStringLiteral("OW1"), QStringLiteral("OW1 (Derivative)")}));
    EXPECT_EQ(c.ops(CanvasOp::Rectangle).front().brush.color, clOlive);
}

TEST_F(FetterChart, LegendSitsBelowThePlotInColumns)
{
    analysis->SetViewDataDerivation(true);
    RecordingCanvas c; // texts 20 high, 10 per character
    renderer.DrawAnalysis(analysis, chart, c, false);
    // One row at the bottom: top = 1200 - (20 + 10) - 10; columns 1300 / 4 wide.
    const CanvasOp *data = c.findText(QStringLiteral("OW1"));
    const CanvasOp *deriv = c.findText(QStringLiteral("OW1 (Derivative)"));
    ASSERT_TRUE(data && deriv);
    EXPECT_EQ(data->points[0], QPoint(200 + kMarker + 20, 1160));
    EXPECT_EQ(deriv->points[0], QPoint(200 + 325 + kMarker + 20, 1160));
    // Their markers sit at the left of each cell, halfway down the text.
    EXPECT_EQ(markerCentres(c, CanvasOp::Ellipse, kMarker).back(), QPoint(200, 1170));
    EXPECT_EQ(markerCentres(c, CanvasOp::Rectangle, kMarker).back(), QPoint(525, 1170));
}

TEST_F(FetterChart, SymbolsBehindPutsTheCurvesOnTop)
{
    auto firstKinds = [&] {
        RecordingCanvas c;
        renderer.DrawAnalysis(analysis, chart, c, false);
        const auto &ops = c.ops();
        const auto marker = std::find_if(ops.begin(), ops.end(), [](const CanvasOp &o) {
            return o.kind == CanvasOp::Ellipse;
        });
        const auto line = std::find_if(ops.begin(), ops.end(), [&](const CanvasOp &o) {
            return o.kind == CanvasOp::Line && o.pen.width == analysis->LineWidth();
        });
        return marker < line;
    };
    Preferences().SymbolsBehind = false;
    EXPECT_FALSE(firstKinds()) << "curves first, the symbols over them";
    Preferences().SymbolsBehind = true;
    EXPECT_TRUE(firstKinds()) << "symbols first, the curves over them";
}

TEST_F(FetterChart, TypecurveColorSettingColoursTheModelLikeItsData)
{
    Preferences().TypecurveColor = true;
    RecordingCanvas c;
    renderer.DrawAnalysis(analysis, chart, c, false);
    int red = 0;
    for (const CanvasOp &op : c.ops(CanvasOp::Line))
        red += op.pen.width == analysis->LineWidth() && op.pen.color == clRed;
    EXPECT_GT(red, 50);
}

TEST_F(FetterChart, ProjectStylesKeepTheirSize)
{
    RecordingCanvas c;
    renderer.DrawAnalysis(analysis, chart, c, false);
    for (int i = 0; i < styles->Count(); ++i)
        EXPECT_EQ(styles->Items(i)->Size(), 5);
}

TEST_F(FetterChart, RangesThatCannotBeMappedLeaveTheChartEmpty)
{
    for (double bad : {std::nan(""), double(INFINITY)}) {
        chart.LeftAxis()->SetMax(bad);
        RecordingCanvas c;
        int invalidations = 0;
        chart.OnInvalidate = [&] { ++invalidations; };
        renderer.DrawAnalysis(analysis, chart, c, false);
        EXPECT_TRUE(c.ops().isEmpty());
        EXPECT_EQ(invalidations, 0);
    }
    RecordingCanvas c;
    renderer.DrawAnalysis(nullptr, chart, c, false);
    EXPECT_TRUE(c.ops().isEmpty());
}

TEST_F(FetterChart, TimeBandsFollowTheActiveListsRules)
{
    AL->Rules()->Add(new TExcludeRule(100, 200));
    AL->Rules()->Add(new TExcludeRule(5000, 9000));
    Preferences().ShowTimeMarker = true;
    Preferences().TimeMarkerColor = clYellow;
    renderer.SetTimeMarkings(analysis, chart);
    EXPECT_TRUE(chart.DrawTimeMarkings());
    EXPECT_EQ(chart.MarkingColor(), clYellow);
    ASSERT_EQ(chart.TimeRanges.size(), 2u);
    EXPECT_EQ(chart.TimeRanges[1].Starttime, 5000);
    EXPECT_EQ(chart.TimeRanges[1].Endtime, 9000);

    // No bands in the dimensionless view, for recovery, or without an analysis.
    analysis->SetDimless(true);
    renderer.SetTimeMarkings(analysis, chart);
    EXPECT_FALSE(chart.DrawTimeMarkings());
    EXPECT_TRUE(chart.TimeRanges.empty());
    analysis->SetDimless(false);
    analysis->SetRecoveryOnly(true);
    renderer.SetTimeMarkings(analysis, chart);
    EXPECT_FALSE(chart.DrawTimeMarkings());
    analysis->SetRecoveryOnly(false);
    renderer.SetTimeMarkings(analysis, chart);
    EXPECT_EQ(chart.TimeRanges.size(), 2u);
    renderer.SetTimeMarkings(nullptr, chart);
    EXPECT_FALSE(chart.DrawTimeMarkings());
    EXPECT_TRUE(chart.TimeRanges.empty());

    // The composite plot runs over t / r², r = 250 m in the map unit (m);
    // the distance-drawdown plot has no time axis and no bands.
    analysis->SetLegayMethodID(lmCooperJacobComposite);
    renderer.SetTimeMarkings(analysis, chart);
    ASSERT_EQ(chart.TimeRanges.size(), 2u);
    EXPECT_DOUBLE_EQ(chart.TimeRanges[0].Starttime, 100 / 62500.0);
    EXPECT_DOUBLE_EQ(chart.TimeRanges[1].Endtime, 9000 / 62500.0);
    analysis->SetLegayMethodID(lmCooperJacobDistance);
    renderer.SetTimeMarkings(analysis, chart);
    EXPECT_FALSE(chart.DrawTimeMarkings());
}

TEST_F(FetterChart, TimeDrawdownViewDrawsTheWaterLevelLineFromTheOriginAndTheDischarge)
{
    showTimeDrawdownWithDischarge();
    chart.TopAxis()->SetLog(false);
    chart.TopAxis()->SetMin(0);
    chart.TopAxis()->SetMax(30000);
    chart.LeftAxis()->SetLog(false);
    chart.LeftAxis()->SetMin(0);
    chart.LeftAxis()->SetMax(4);
    RecordingCanvas c;
    renderer.DrawAnalysis(analysis, chart, c, false);
    // Data line from (0, 0) to the first reading; no model curve in this view.
    const QPoint origin = chart.GetScreenPoint(0, 0, *chart.TopAxis(), *chart.LeftAxis());
    const QPoint first = chart.GetScreenPoint(180, 0.09144, *chart.TopAxis(), *chart.LeftAxis());
    EXPECT_TRUE(brv::testing::hasLine(c, origin, first, analysis->LineWidth()));
    // The pumping well's histogram on the Q axis, PW in the legend after OW1.
    const QPoint q = chart.GetScreenPoint(30000, kFetterQ, *chart.TopAxis(), *chart.QAxis());
    const QPoint q0 = chart.GetScreenPoint(0, kFetterQ, *chart.TopAxis(), *chart.QAxis());
    EXPECT_TRUE(brv::testing::hasLine(c, q0, q));
    EXPECT_EQ(c.texts(), QStringList({QStringLiteral("OW1"), QStringLiteral("PW")}));
}

TEST_F(FetterChart, PrintedStraightLineAnalysisDrawsItsLineWithoutTheFitLine)
{
    // Cooper-Jacob time-drawdown with the Theis values: s = a log10 t + b,
    // a = ln 10 Q / (4 pi T), b = -a log10(r² S / (2.25 T)).
    analysis->SetLegayMethodID(lmCooperJacobTime);
    setParams(AL, kFetterT, kFetterS);
    const double a = std::log(10.0) * kFetterQ / (4 * std::numbers::pi * kFetterT);
    const double b = -a * std::log10(kFetterR * kFetterR * kFetterS / (2.25 * kFetterT));
    EXPECT_NEAR(a, 1.7857, 1e-4);
    chart.LeftAxis()->SetLog(false);
    chart.LeftAxis()->SetMin(0);
    chart.LeftAxis()->SetMax(4);
    chart.FitLine()->SetVisible(true);
    auto yLinear = [](double s) { return 950 - int(std::nearbyint(800 * s / 4)); };

    // On screen the active list's line is the chart's own fit line; the
    // renderer only marks, dotted blue, the time from which the straight
    // line holds.
    RecordingCanvas screen;
    renderer.DrawAnalysis(analysis, chart, screen, false);
    EXPECT_TRUE(chart.FitLineVisibleAtLines.empty());
    const double limit = test->GetCJCondition(analysis, AL);
    ASSERT_GT(limit, 0);
    const int x = xOf(limit);
    const QVector<CanvasOp> screenLines = screen.ops(CanvasOp::Line);
    const auto marker = std::find_if(screenLines.begin(), screenLines.end(), [&](const CanvasOp &op) {
        return op.points[0] == QPoint(x, 950) && op.points[1] == QPoint(x, 150);
    });
    ASSERT_NE(marker, screenLines.end());
    EXPECT_EQ(marker->pen.style, PenStyle::Dot);
    EXPECT_EQ(marker->pen.color, clBlue);
    // The readings at their own times (all rows of the time-drawdown matrix).
    EXPECT_EQ(markerCentres(screen, CanvasOp::Ellipse, 7).front(), QPoint(xOf(180), yLinear(0.09144)));

    // On paper the renderer draws the line itself, with the fit line hidden
    // meanwhile and shown again afterwards.
    RecordingCanvas paper;
    renderer.DrawAnalysis(analysis, chart, paper, true);
    EXPECT_EQ(chart.FitLineVisibleAtLines, std::vector<bool>({false}));
    EXPECT_TRUE(chart.FitLine()->Visible());
    // From the left edge (100 s) to the right edge (1e5 s) of the plot;
    // the canvas clips what lies beyond the plot.
    const QPoint from(200, yLinear(a * 2 + b));
    const QPoint to(1500, yLinear(a * 5 + b));
    // (within 0.1 mm: the test's mean discharge and distance go into it).
    bool found = false;
    for (const CanvasOp &op : paper.ops(CanvasOp::Line))
        found = found || (op.pen.width == analysis->LineWidth() && op.points[0].x() == from.x() &&
                          op.points[1].x() == to.x() && std::abs(op.points[0].y() - from.y()) <= 1 &&
                          std::abs(op.points[1].y() - to.y()) <= 1);
    EXPECT_TRUE(found);
    // No vertical marker and no model curve on paper: only that line is wide.
    int wide = 0;
    for (const CanvasOp &op : paper.ops(CanvasOp::Line))
        wide += op.pen.width == analysis->LineWidth();
    EXPECT_EQ(wide, 1);
    EXPECT_FALSE(brv::testing::hasLine(paper, QPoint(x, 950), QPoint(x, 150)));
}

TEST_F(FetterChart, SpecificCapacityShowsTheStepsAndOnPaperItsLine)
{
    // Three steps of the pumping well: Q 1, 2, 3 against s 0.5, 1.1, 1.8.
    TDischargeWaterlevel *steps = test->DischargeWaterlevel();
    steps->SetStaticWaterlevel(0);
    for (auto [q, s] : {std::pair{1.0, 0.5}, {2.0, 1.1}, {3.0, 1.8}})
        steps->AddDatapoint(q, s);
    TSpecCap capacity(test.get());
    capacity.SetAX(0.65);
    capacity.SetBX(-0.166667);
    for (TCmAxis *a : std::initializer_list<TCmAxis *>{chart.TopAxis(), chart.LeftAxis()}) {
        a->SetLog(false);
        a->SetMin(0);
    }
    chart.TopAxis()->SetMax(4);  // x = 200 + 325 Q
    chart.LeftAxis()->SetMax(2); // y = 950 - 400 s
    chart.FitLine()->SetVisible(true);

    RecordingCanvas screen;
    renderer.DrawAnalysis(&capacity, chart, screen, false);
    // The pumping well's style 0: blue squares; no line of the renderer's.
    const std::vector<QPoint> squares = markerCentres(screen, CanvasOp::Rectangle, 7);
    ASSERT_EQ(squares.size(), 3u + 1);
    EXPECT_EQ(squares[0], QPoint(525, 750));
    EXPECT_EQ(squares[2], QPoint(1175, 230));
    EXPECT_EQ(screen.texts(), QStringList({QStringLiteral("PW")}));
    EXPECT_TRUE(chart.FitLineVisibleAtLines.empty());

    RecordingCanvas paper;
    renderer.DrawAnalysis(&capacity, chart, paper, true);
    // s = 0.65 Q - 0.166667 from Q = 0 to 4.
    EXPECT_EQ(chart.FitLineVisibleAtLines, std::vector<bool>({false}));
    EXPECT_TRUE(brv::testing::hasLine(paper, QPoint(200, 950 + 67), QPoint(1500, 950 - 973), capacity.LineWidth()));
    EXPECT_TRUE(chart.FitLine()->Visible());
}

TEST_F(FetterChart, ShortListsDrawTheDerivativeOnlyBetweenTheirEnds)
{
    analysis->SetViewDataDerivation(true);
    analysis->SetViewTypecurve(false);
    struct Case {
        int rows;
        int derivativeMarkers; // the legend's marker included
        bool legendEntry;
    };
    for (const Case k : {Case{3, 2, true}, Case{2, 0, false}}) {
        TTimeWaterlevel *wl = waterlevelOf(ow);
        while (wl->Count() > k.rows)
            wl->FreeObject(wl->Items(wl->Count() - 1));
        wl->RefreshMTX(nullptr, nullptr, false);
        prepare(AL);
        ASSERT_EQ(AL->Mtx().Rows(), k.rows);
        RecordingCanvas c;
        renderer.DrawAnalysis(analysis, chart, c, false);
        EXPECT_EQ(int(markerCentres(c, CanvasOp::Rectangle, kMarker).size()), k.derivativeMarkers) << k.rows;
        EXPECT_EQ(c.texts().contains(QStringLiteral("OW1 (Derivative)")), k.legendEntry) << k.rows;
        if (k.rows == 3) // only row 1
            EXPECT_EQ(markerCentres(c, CanvasOp::Rectangle, kMarker).front(),
                      QPoint(xOf(300), yOf(AL->Mtx()(1, 2))));
    }
}

TEST_F(FetterChart, PumpingWellWithWaterLevelsIsListedOnce)
{
    TTimeWaterlevel *own = waterlevelOf(pw);
    own->SetStaticWaterlevel(0);
    for (const Reading &r : readings)
        own->AddDatapoint(r.t, 4 * r.s);
    own->RefreshMTX(nullptr, nullptr, false);
    analysis->AddData(own);
    prepare(analysis->Items(analysis->IndexOfDatalist(own)));
    showTimeDrawdownWithDischarge();
    RecordingCanvas c;
    renderer.DrawAnalysis(analysis, chart, c, false);
    EXPECT_EQ(c.texts(), QStringList({QStringLiteral("OW1"), QStringLiteral("PW")}));
}

} // namespace
} // namespace brv::test
