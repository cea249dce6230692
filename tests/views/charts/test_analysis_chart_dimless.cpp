// The dimensionless view of the Fetter analysis: data at tD = T t / (r² S),
// sD = 4 pi T s / Q, the Theis type curve through them, the standard
// Hantush family with its labels, and user type curves of which one cannot
// be computed.
#include "views/charts/analysis_chart_fixture.h"

#include "drawing/chart_tools.h"
#include "solutions/pumptest_methods.h"
#include "solutions/slugtest_methods.h"
#include "solutions/typecurve.h"
#include "support/recording_canvas.h"

namespace brv::test {
namespace {

template <class M> TMethod *catalogueMethod(TObjectListOf<TMethod> *catalogue)
{
    for (int i = 0; i < catalogue->Count(); ++i)
        if (dynamic_cast<M *>(catalogue->Items(i)))
            return catalogue->Items(i);
    return nullptr;
}

// Top axis tD from 0.1 to 100, left axis sD from 0.01 to 10, both decades
// spread as in the fixture.
class FetterDimless : public FetterChart {
protected:
    void SetUp() override
    {
        FetterChart::SetUp();
        analysis->SetDimless(true);
        chart.TopAxis()->SetMin(0.1);
        chart.TopAxis()->SetMax(100);
    }
    static int xOfTD(double td) { return 200 + int(std::nearbyint(1300 * (std::log10(td) + 1) / 3)); }
    static double tdOf(double t) { return kFetterT * t / (kFetterR * kFetterR * kFetterS); }
    static double sdOf(double s) { return 4 * std::numbers::pi * kFetterT * s / kFetterQ; }
    static double abscissa(int i) { return std::pow(10.0, -1 + 3.0 * i / 200); }
    // A vertex of a dimensionless Theis curve: the program inverts the
    // Laplace solution numerically, which may land one unit (0.1 mm) off
    // the closed form.
    static bool onTheisCurve(QPoint p, double td)
    {
        return p.x() == xOfTD(td) && std::abs(p.y() - yOf(WellFunctionW(1 / (4 * td)))) <= 1;
    }
    std::vector<CanvasOp> linesOfWidth(const RecordingCanvas &c, int width, TColor color) const
    {
        std::vector<CanvasOp> lines;
        for (const CanvasOp &op : c.ops(CanvasOp::Line))
            if (op.pen.width == width && op.pen.color == color)
                lines.push_back(op);
        return lines;
    }
};

TEST_F(FetterDimless, DataAndTheisCurveInDimensionlessUnits)
{
    RecordingCanvas c;
    renderer.DrawAnalysis(analysis, chart, c, false);
    const std::vector<QPoint> points = markerCentres(c, CanvasOp::Ellipse, 7);
    ASSERT_EQ(points.size(), readings.size() + 1); // the legend's marker last
    for (size_t i = 0; i < readings.size(); ++i)
        EXPECT_EQ(points[i], QPoint(xOfTD(tdOf(readings[i].t)), yOf(sdOf(readings[i].s)))) << "reading " << i;
    // 180 s is tD = 0.194, 0.09144 m is sD = 0.1179.
    EXPECT_EQ(points[0], QPoint(xOfTD(0.19402), yOf(0.11790)));

    // The model curve: 200 samples from tD = 0.1 up to one step below 100,
    // sD = W(1 / (4 tD)), black, the analysis's line width.
    const std::vector<CanvasOp> curve = linesOfWidth(c, analysis->LineWidth(), clBlack);
    ASSERT_EQ(curve.size(), 199u);
    for (int i = 0; i < 199; ++i) {
        const double td = abscissa(i);
        EXPECT_TRUE(onTheisCurve(curve[i].points[0], td)) << "sample " << i;
    }
    EXPECT_EQ(c.texts(), QStringList({QStringLiteral("OW1")}));
}

TEST_F(FetterDimless, SymbolsBehindDrawsTheDataFirst)
{
    for (bool behind : {false, true}) {
        Preferences().SymbolsBehind = behind;
        RecordingCanvas c;
        renderer.DrawAnalysis(analysis, chart, c, false);
        int firstMarker = -1;
        int firstLine = -1;
        for (int i = 0; i < c.ops().size(); ++i) {
            if (firstMarker < 0 && c.ops()[i].kind == CanvasOp::Ellipse)
                firstMarker = i;
            if (firstLine < 0 && c.ops()[i].kind == CanvasOp::Line)
                firstLine = i;
        }
        EXPECT_EQ(firstMarker < firstLine, behind);
    }
}

TEST_F(FetterDimless, StandardHantushFamilyIsLabelledAndOtherMethodsHaveNone)
{
    analysis->SetViewData(false);
    analysis->SetViewTypecurve(true);
    analysis->SetShowDefaultTypecurves(true);
    RecordingCanvas theis;
    renderer.DrawAnalysis(analysis, chart, theis, false);
    EXPECT_TRUE(linesOfWidth(theis, 4, clNavy).empty()) << "Theis has no standard family";

    TMethod *hantush = catalogueMethod<THantush>(PumptestMethods);
    ASSERT_TRUE(hantush);
    analysis->ChangeMethod(hantush);
    RecordingCanvas c;
    renderer.DrawAnalysis(analysis, chart, c, false);
    // The curves for 5 and 6 lie below the plot at the label's abscissa and
    // are not labelled.
    EXPECT_EQ(c.texts(), QStringList({QStringLiteral("β=0.01"), QStringLiteral("0.05"), QStringLiteral("0.5"),
                                      QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                      QStringLiteral("4")}));
    const std::vector<CanvasOp> family = linesOfWidth(c, 4, clNavy);
    EXPECT_GE(family.size(), 9u * 150);
    // Labels sit above their curve at tD = Max / 10 = 10: x at the decade.
    const CanvasOp *label = c.findText(QStringLiteral("β=0.01"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->points[0].x(), xOfTD(10));
    const int onCurve = yOf(hantush->DimLessDrawdown({0.01}, 10));
    EXPECT_EQ(label->points[0].y(), onCurve - 20 - 4 / 2);
    // The curve for 0.05 runs just below it there: its label goes below its
    // curve rather than over the first one (texts 20 high, 10 per character).
    const CanvasOp *next = c.findText(QStringLiteral("0.05"));
    ASSERT_TRUE(next);
    EXPECT_EQ(next->points[0].y(), yOf(hantush->DimLessDrawdown({0.05}, 10)) + 4 / 2);
    EXPECT_FALSE(QRect(label->points[0], QSize(60, 20)).intersects(QRect(next->points[0], QSize(40, 20))));
}

TEST_F(FetterDimless, UncomputableCooperCurveIsLeftOutAlone)
{
    analysis->SetViewData(false);
    TMethod *cooper = catalogueMethod<TCooperSlug>(SlugtestMethods);
    ASSERT_TRUE(cooper);
    for (double h : {0.0, std::nan(""), 1e-3}) {
        auto *broken = new TTypecurve;
        broken->Method = cooper;
        broken->DimLessParams->Add(new TDimLessParam(QStringLiteral("α"), QString(), h));
        broken->SetColor(clRed);
        analysis->TypecurveList->Add(broken);
    }
    auto *theis = new TTypecurve;
    theis->Method = catalogueMethod<TTheis>(PumptestMethods);
    theis->SetColor(clBlue);
    theis->SetLineWidth(2);
    theis->SetLineStyle(PenStyle::Dash);
    analysis->TypecurveList->Add(theis);

    RecordingCanvas c;
    renderer.DrawAnalysis(analysis, chart, c, false);
    // Only the computable slug curve (h = 0.001) is drawn in red.
    EXPECT_GE(linesOfWidth(c, 3, clRed).size(), 100u);
    EXPECT_LE(linesOfWidth(c, 3, clRed).size(), 199u);
    // The curve after the broken ones still has its abscissas.
    const std::vector<CanvasOp> after = linesOfWidth(c, 2, clBlue);
    ASSERT_EQ(after.size(), 199u);
    for (int i = 0; i < 199; i += 33)
        EXPECT_TRUE(onTheisCurve(after[i].points[0], abscissa(i))) << i;
    // It keeps its own pen style; the slug curve and the model are solid.
    EXPECT_EQ(after.front().pen.style, PenStyle::Dash);
    EXPECT_EQ(linesOfWidth(c, 3, clRed).front().pen.style, PenStyle::Solid);
    EXPECT_EQ(linesOfWidth(c, analysis->LineWidth(), clBlack).front().pen.style, PenStyle::Solid);
}

// Every pumping-test method with the dimensionless view, on axes set from
// the analysis's own dimensionless extremes and its model curves as the
// Analysis page sets them: every reading is drawn inside the plot and so is
// the list's model curve, also where the start values put it far from the
// data (Papadopulos, Agarwal with the Theis storage coefficient).
// A method whose fifth parameter is no time (Neuman, Boulton, Moench) once
// stopped the whole drawing at its model curve and left the chart empty.
TEST_F(FetterDimless, EveryMethodDrawsItsDataAndModelCurveInsideTheAxesOfItsData)
{
    pw->SetCasingRadius(0.1);
    test->SetThickness(20);
    const QRect plot(QPoint(200, 150), QPoint(1500, 950));
    for (int m = 0; m < PumptestMethods->Count(); ++m) {
        TMethod *method = PumptestMethods->Items(m);
        SCOPED_TRACE(method->Name().toStdString());
        analysis->ChangeMethod(method);
        ASSERT_TRUE(analysis->HasDerivation());
        setParams(AL, kFetterT, kFetterS);
        prepare(AL);
        double xmin = 0, xmax = 0;
        analysis->MinMaxXAxis(xmin, xmax);
        chart.TopAxis()->SetMin(LowerDecade(xmin));
        chart.TopAxis()->SetMax(UpperDecade(xmax));
        double curveLo = 0, curveHi = 0;
        const bool curves = renderer.DimlessModelCurveRange(analysis, chart, curveLo, curveHi);
        EXPECT_EQ(curves, !dynamic_cast<TClontsRamey *>(method));
        chart.LeftAxis()->SetMin(
            LowerDecade(curves ? std::min(curveLo, analysis->MinDrawdown(true)) : analysis->MinDrawdown(true)));
        chart.LeftAxis()->SetMax(
            UpperDecade(curves ? std::max(curveHi, analysis->MaxDrawdown()) : analysis->MaxDrawdown()));

        RecordingCanvas c;
        renderer.DrawAnalysis(analysis, chart, c, false);
        std::vector<QPoint> points = markerCentres(c, CanvasOp::Ellipse, 7);
        ASSERT_EQ(points.size(), readings.size() + 1); // the legend's marker last
        points.pop_back();
        for (const QPoint &p : points)
            EXPECT_TRUE(plot.contains(p)) << p.x() << ", " << p.y();
        // Clonts & Ramey draws no model curve without a horizontal well.
        if (dynamic_cast<TClontsRamey *>(method))
            continue;
        const std::vector<CanvasOp> curve = linesOfWidth(c, analysis->LineWidth(), clBlack);
        const auto inside = std::count_if(curve.begin(), curve.end(), [&](const CanvasOp &op) {
            return plot.contains(op.points[0]) && plot.contains(op.points[1]);
        });
        EXPECT_GT(inside, 50) << "of " << curve.size() << " segments";
    }
}


// Where a drawdown is a tiny fraction of its scale, the numerical Laplace
// inversion behind the Neuman and Boulton curves returns its own error:
// values that fall and rise again or turn negative, which once showed as a
// wiggle of the model curve (Fetter's data fitted with Neuman, sD about
// 1E-4 at tD 500-800) and pulled the drawdown axis down to 1E-6. The curve
// the chart draws rises all the way, over axes set as the Analysis page
// sets them, and still reaches into the data's range.
TEST_F(FetterDimless, ModelCurveRisesWhereTheInversionIsUnsure)
{
    struct Case {
        const char *name;
        bool boulton;
        double T, Sy, third, ratio; // KV/KH (Neuman) or PHI (Boulton), SY/S
        double tdMin, tdMax;
    };
    const Case cases[] = {
        {"Neuman, Fetter fit", false, 1.4251e-3, 2.1155e-5, 1, 21484.1, 100, 1e6},
        {"Neuman, start values", false, 1.43e-3, 2.12e-5, 0.01, 100, 0.01, 1e5},
        {"Boulton, early", true, 1.43e-3, 2.12e-5, 0.01, 100, 0.01, 1e4},
    };
    test->SetThickness(5.4864);
    const QRect plot(QPoint(200, 150), QPoint(1500, 950));
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        TMethod *method = k.boulton ? catalogueMethod<TBoulton>(PumptestMethods)
                                    : catalogueMethod<TNeuman>(PumptestMethods);
        ASSERT_TRUE(method);
        analysis->ChangeMethod(method);
        TMethodParamList &params = *AL->MethodParams();
        setParams(AL, k.T, k.Sy);
        params[2]->SetValue(k.third);
        params[3]->SetValue(k.ratio);
        prepare(AL);
        chart.TopAxis()->SetMin(k.tdMin);
        chart.TopAxis()->SetMax(k.tdMax);
        double lo = 0, hi = 0;
        ASSERT_TRUE(renderer.DimlessModelCurveRange(analysis, chart, lo, hi));
        // The axis reaches no lower than the believed part of the curve.
        EXPECT_GE(lo, 1e-5);
        chart.LeftAxis()->SetMin(LowerDecade(std::min(lo, analysis->MinDrawdown(true))));
        chart.LeftAxis()->SetMax(UpperDecade(std::max(hi, analysis->MaxDrawdown())));

        RecordingCanvas c;
        renderer.DrawAnalysis(analysis, chart, c, false);
        const std::vector<CanvasOp> curve = linesOfWidth(c, analysis->LineWidth(), clBlack);
        ASSERT_GT(curve.size(), 50u);
        // Drawdowns grow upwards: along the curve y never grows.
        for (size_t i = 0; i < curve.size(); ++i) {
            EXPECT_LE(curve[i].points[1].y(), curve[i].points[0].y()) << "segment " << i;
            if (i > 0)
                EXPECT_EQ(curve[i].points[0], curve[i - 1].points[1]) << "segment " << i;
        }
        EXPECT_TRUE(plot.contains(curve.back().points[1]));
    }
}

} // namespace
} // namespace brv::test
