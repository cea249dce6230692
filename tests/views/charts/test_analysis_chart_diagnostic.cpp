// The diagnostic chart of a two-list analysis (the Fetter well and a second
// observation well at 100 m): its axis ranges and where data and
// derivative of both lists land, in list order, the derivative in the
// style the analysis graph gives it; a slug test and ranges that
// cannot be computed leave the chart empty.
#include "views/charts/analysis_chart_fixture.h"

#include "model/field_test.h"
#include "support/recording_canvas.h"

namespace brv::test {
namespace {

class TwoListDiagnostic : public FetterChart {
protected:
    void SetUp() override
    {
        FetterChart::SetUp();
        ow2 = addWell(QStringLiteral("OW2"), 100);
        test->SetWellType(ow2, wtObsWell);
        TTimeWaterlevel *wl = waterlevelOf(ow2);
        wl->SetStaticWaterlevel(0);
        for (double t : {60.0, 120.0, 300.0, 600.0, 1200.0, 3000.0, 6000.0})
            wl->AddDatapoint(t, TheisDrawdown(kFetterQ, kFetterT, kFetterS, 100, t));
        wl->RefreshMTX(nullptr, nullptr, false);
        analysis->AddData(wl);
        AL2 = analysis->Items(analysis->IndexOfDatalist(wl));
        setParams(AL2, kFetterT, kFetterS);
        prepare(AL2);

        // The diagnostic chart: bottom and left axes, both logarithmic.
        for (TCmAxis *a : std::initializer_list<TCmAxis *>{chart.BottomAxis(), chart.LeftAxis()}) {
            a->SetVisible(true);
            a->SetLog(true);
        }
        chart.TopAxis()->SetVisible(false);
    }
    // The three wells are PW, OW1, OW2: OW1 red circles, OW2 green triangles.
    static int xOf5(double t) // bottom axis 10 s .. 1e5 s
    {
        return 200 + int(std::nearbyint(1300 * (std::log10(t) - 1) / 4));
    }
    static int yOf3(double s) // left axis 0.01 .. 10 m, growing upwards
    {
        return 950 - int(std::nearbyint(800 * (std::log10(s) + 2) / 3));
    }

    TWell *ow2 = nullptr;
    TAnalysisDatalist *AL2 = nullptr;
};

TEST_F(TwoListDiagnostic, AxesSpanTheDecadesOfAllLists)
{
    int invalidations = 0;
    chart.OnInvalidate = [&] { ++invalidations; };
    renderer.ScaleDiagnosticChart(analysis, chart);
    EXPECT_EQ(invalidations, 1);
    EXPECT_DOUBLE_EQ(chart.BottomAxis()->Min(), 10);   // first time 60 s
    EXPECT_DOUBLE_EQ(chart.BottomAxis()->Max(), 1e5);  // last time 30000 s
    EXPECT_DOUBLE_EQ(chart.LeftAxis()->Max(), 10);     // largest drawdown 3.32 m
    EXPECT_EQ(chart.LeftAxis()->LabelFormat(), QStringLiteral("0E-0"));
    const double smallest = std::min(AL->MinDiagnosticDrawdown(), AL2->MinDiagnosticDrawdown());
    EXPECT_DOUBLE_EQ(chart.LeftAxis()->Min(), std::pow(10.0, std::floor(std::log10(smallest))));

    chart.LeftAxis()->SetLog(false);
    renderer.ScaleDiagnosticChart(analysis, chart);
    EXPECT_DOUBLE_EQ(chart.LeftAxis()->Min(), 0);
    EXPECT_DOUBLE_EQ(chart.LeftAxis()->Max(), 5); // 3.32 up to the next of 1, 2, 3, 5, 7
    EXPECT_EQ(chart.LeftAxis()->LabelFormat(), QStringLiteral("###0.###"));

    // Without an analysis the axes stay, and the chart is still invalidated.
    chart.LeftAxis()->SetMax(42);
    renderer.ScaleDiagnosticChart(nullptr, chart);
    EXPECT_EQ(chart.LeftAxis()->Max(), 42);
    EXPECT_EQ(invalidations, 3);
}

TEST_F(TwoListDiagnostic, DataOfBothListsThenTheirDerivativesInTheDerivativeStyle)
{
    chart.BottomAxis()->SetMin(10);
    chart.BottomAxis()->SetMax(1e5);
    chart.LeftAxis()->SetMin(0.01);
    chart.LeftAxis()->SetMax(10);
    chart.LeftAxis()->SetInvert(true);
    RecordingCanvas c;
    renderer.DrawDiagnostic(analysis, chart, c);

    // OW1's 22 readings as red circles; its derivative does not share them.
    const QVector<CanvasOp> circles = c.ops(CanvasOp::Ellipse);
    ASSERT_EQ(circles.size(), 22);
    for (int i = 0; i < 22; ++i) {
        const QPoint centre = (circles[i].points[0] + circles[i].points[1]) / 2;
        EXPECT_EQ(centre, QPoint(xOf5(readings[i].t), yOf3(readings[i].s))) << i;
        EXPECT_EQ(circles[i].brush.color, clRed);
    }
    // OW2's 7 readings as green triangles, apex up; then the derivatives
    // in the style two on from their well's (style + 2 x the three wells),
    // as the analysis graph draws them: OW1's 20 values as maroon triangles,
    // OW2's 5 as blue triangles with the apex down.
    const QVector<CanvasOp> triangles = c.ops(CanvasOp::Polygon);
    ASSERT_EQ(triangles.size(), 7 + 20 + 5);
    const TMtx &m2 = AL2->Mtx();
    EXPECT_EQ(triangles[0].points[0], QPoint(xOf5(60), yOf3(m2(0, 1)) - 7));
    EXPECT_EQ(triangles[0].brush.color, clGreen);
    const TMtx &m = AL->Mtx();
    for (int r = 1; r + 1 < m.Rows(); ++r) {
        const CanvasOp &op = triangles[7 + r - 1];
        EXPECT_EQ(op.points[0], QPoint(xOf5(m(r, 0)), yOf3(m(r, 2)) - 7)) << r;
        EXPECT_EQ(op.brush.color, clMaroon);
    }
    for (int r = 1; r + 1 < m2.Rows(); ++r) {
        const CanvasOp &op = triangles[27 + r - 1];
        EXPECT_EQ(op.points[0], QPoint(xOf5(m2(r, 0)), yOf3(m2(r, 2)) + 7)) << r;
        EXPECT_EQ(op.brush.color, clBlue);
    }
    // No second marker is drawn over a derivative.
    EXPECT_TRUE(c.ops(CanvasOp::Line).isEmpty());
    EXPECT_TRUE(c.texts().isEmpty()) << "the diagnostic chart has no legend";
}

TEST_F(TwoListDiagnostic, ListOfTwoRowsShowsItsPointsAndNoDerivative)
{
    TTimeWaterlevel *wl = waterlevelOf(ow2);
    while (wl->Count() > 2)
        wl->FreeObject(wl->Items(wl->Count() - 1));
    wl->RefreshMTX(nullptr, nullptr, false);
    prepare(AL2);
    ASSERT_EQ(AL2->Mtx().Rows(), 2);
    chart.BottomAxis()->SetMin(10);
    chart.BottomAxis()->SetMax(1e5);
    chart.LeftAxis()->SetMin(0.01);
    chart.LeftAxis()->SetMax(10);
    RecordingCanvas c;
    renderer.DrawDiagnostic(analysis, chart, c);
    const QVector<CanvasOp> polygons = c.ops(CanvasOp::Polygon);
    EXPECT_EQ(std::count_if(polygons.begin(), polygons.end(),
                            [](const CanvasOp &op) { return op.brush.color == clGreen; }),
              2);
    EXPECT_EQ(polygons.size(), 2 + 20); // OW2's points and OW1's derivative
}

TEST_F(TwoListDiagnostic, UnusableDrawdownsOrAnotherTestKindLeaveItEmpty)
{
    // An infinite drawdown cannot be scaled: the axes keep their range and
    // the chart is invalidated once, not again on every paint.
    AL2->Mtx()(3, 1) = INFINITY;
    chart.LeftAxis()->SetMin(0.01);
    chart.LeftAxis()->SetMax(10);
    int invalidations = 0;
    chart.OnInvalidate = [&] { ++invalidations; };
    renderer.ScaleDiagnosticChart(analysis, chart);
    EXPECT_EQ(chart.LeftAxis()->Max(), 10);
    EXPECT_EQ(invalidations, 1);

    chart.LeftAxis()->SetMax(std::nan(""));
    RecordingCanvas c;
    renderer.DrawDiagnostic(analysis, chart, c);
    EXPECT_TRUE(c.ops().isEmpty());

    // A test that is not a pumping test has no diagnostic chart.
    class TOtherKind : public TTest {
    public:
        int GetGroupID() const override { return 1; }
    } other;
    TAnalysis slug(&other);
    chart.LeftAxis()->SetMax(10);
    renderer.DrawDiagnostic(&slug, chart, c);
    EXPECT_TRUE(c.ops().isEmpty());
}

} // namespace
} // namespace brv::test
