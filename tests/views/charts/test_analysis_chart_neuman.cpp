// The Neuman curves of the dimensionless view against an independent
// solution: every row the chart draws agrees with it within a few per cent,
// and every row it leaves out is off by more. The program computes the
// curves in the Laplace domain (eigenvalue series, Stehfest inversion, or
// the table built from them); the reference here is Neuman's own time-domain
// integral, evaluated by quadrature.
#include "views/charts/analysis_chart_fixture.h"

#include "platform/format.h"
#include "solutions/pumptest_methods.h"
#include "solutions/typecurve.h"

#include <QDir>

#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <boost/math/special_functions/bessel.hpp>
#include <boost/math/special_functions/expint.hpp>

#include <set>

namespace brv::test {
namespace {

constexpr double Pi = std::numbers::pi;

// Neuman, S. P. (1974): Effect of partial penetration on flow in unconfined
// aquifers considering delayed gravity response. Water Resources Research
// 10(2), 303-312; the drawdown averaged over the saturated thickness around
// fully penetrating wells (the form behind the type curves of Neuman 1975,
// WRR 11(2), 329-342):
//   sD = 4 pi T s / Q = int_0^inf 4 y J0(y sqrt(beta)) [u0(y) + sum_n un(y)] dy
//   u0 = (1 - exp(-ts beta (y^2 - g0^2))) tanh(g0)
//        / ([y^2 + (1 + sigma) g0^2 - (y^2 - g0^2)^2 / sigma] g0)
//   un = (1 - exp(-ts beta (y^2 + gn^2))) tan(gn)
//        / ([y^2 - (1 + sigma) gn^2 - (y^2 + gn^2)^2 / sigma] gn)
// with sigma g0 sinh g0 = (y^2 - g0^2) cosh g0 (g0 < y) and
// sigma gn sin gn + (y^2 + gn^2) cos gn = 0 ((2n - 1) pi / 2 < gn < n pi);
// ts = T t / (S r^2), sigma = S / Sy, beta = KV r^2 / (KH b^2).
//
// Evaluated here with the root equations put into u0 and un, which leaves
// no tangent to blow up; with the Theis part (1 - exp(-ts beta y^2)) / (2 y^2)
// of the bracket taken out, whose integral is E1(1 / (4 ts)); and with the
// series beyond the point where its exponentials have died away summed as an
// integral. Over the grid of the tests it agrees with a far more thorough
// evaluation (upper limits ten times as far) to about 1e-7 of 1 and
// 1e-4 of the value, down to values of 1e-3.
class NeumanIntegral {
public:
    NeumanIntegral(double ts, double beta, double sigma) : m_ts(ts), m_beta(beta), m_sigma(sigma) {}

    double operator()() const
    {
        using GK31 = boost::math::quadrature::gauss_kronrod<double, 31>;
        using GK15 = boost::math::quadrature::gauss_kronrod<double, 15>;
        const double a = std::sqrt(m_beta);
        auto f = [&](double y) {
            return y > 0 ? 4 * y * boost::math::cyl_bessel_j(0, a * y) * (bracket(y) - theisPart(y)) : 0.0;
        };
        double total = boost::math::expint(1, 1 / (4 * m_ts));
        // Up to y sqrt(beta) = 1 in ln y, a decade (e) at a time ...
        const double lowest = 1e-6 / std::sqrt(m_ts * m_beta * m_sigma);
        const double lnMid = std::log(1 / a);
        auto inLn = [&](double x) {
            const double y = std::exp(x);
            return f(y) * y;
        };
        for (double x = std::log(lowest); x < lnMid; x += 1)
            total += GK31::integrate(inLn, x, std::min(x + 1, lnMid), 4, 1e-6);
        // ... then half a period of J0 at a time, ...
        double y = 1 / a;
        for (; y < 40 / a; y += Pi / a)
            total += GK31::integrate(f, y, y + Pi / a, 5, 1e-6);
        // ... and beyond, where the rest of the bracket is
        // -exp(-ts beta sigma y) / (2 y^3) to within terms of order y^-4.
        auto far = [&](double y) {
            return -2 * boost::math::cyl_bessel_j(0, a * y) * std::exp(-m_ts * m_beta * m_sigma * y) / (y * y);
        };
        for (; y < 2000 / a; y += Pi / a)
            total += GK15::integrate(far, y, y + Pi / a, 0);
        return total;
    }

private:
    double bracket(double y) const
    {
        const double y2 = y * y;
        const double c = m_ts * m_beta;
        // g0 by bisection of sigma g tanh g + g^2 - y^2, which rises on (0, y)
        double lo = 0, hi = y;
        for (int k = 0; k < 200 && hi - lo > 1e-15 * hi; ++k) {
            const double g = 0.5 * (lo + hi);
            (m_sigma * g * std::tanh(g) + g * g - y2 > 0 ? hi : lo) = g;
        }
        const double g0 = 0.5 * (lo + hi);
        // y^2 - g0^2 = sigma g0 tanh g0, without the cancellation
        const double d = m_sigma * g0 * std::tanh(g0);
        const double sech = 1 / std::cosh(g0);
        double sum = g0 > 0
                         ? -std::expm1(-c * d) * std::tanh(g0) / (g0 * (y2 + g0 * g0 + m_sigma * g0 * g0 * sech * sech))
                         : 0.0;
        // gn = (2n - 1) pi / 2 + atan(sigma gn / (gn^2 + y^2)), a contraction
        const int terms = 40 + int(std::sqrt(30 / c) / Pi);
        for (int n = 1; n <= terms; ++n) {
            const double base = (2 * n - 1) * Pi / 2;
            double g = base;
            for (int k = 0; k < 60; ++k) {
                const double next = base + std::atan(m_sigma * g / (g * g + y2));
                const bool done = std::fabs(next - g) <= 1e-13 * next;
                g = next;
                if (done)
                    break;
            }
            const double e = y2 + g * g;
            sum += -std::expm1(-c * e) * e / (g * g * (e * e + m_sigma * ((1 + m_sigma) * g * g - y2)));
        }
        // the terms beyond: 1 / (g^2 (y^2 + g^2)) at g = (n - 1/2) pi, as the
        // integral over g from terms x pi
        const double G = terms * Pi;
        sum += (1 / G - (Pi / 2 - std::atan(G / y)) / y) / (Pi * y2);
        return sum;
    }
    double theisPart(double y) const { return -std::expm1(-m_ts * m_beta * y * y) / (2 * y * y); }

    double m_ts, m_beta, m_sigma;
};

// The top axis from tD = 0.01 to 1E7 over the plot's 1300 units, the left
// axis from 1E-12 to 100 so that no sample, however wrong, falls outside it
// and could go undrawn for that reason.
class NeumanDimless : public FetterChart {
protected:
    static constexpr double kTopMin = 0.01;
    static constexpr double kDecades = 9;

    void SetUp() override
    {
        FetterChart::SetUp();
        neuman = nullptr;
        for (int i = 0; i < PumptestMethods->Count(); ++i)
            if (auto *m = dynamic_cast<TNeuman *>(PumptestMethods->Items(i)))
                neuman = m;
        ASSERT_TRUE(neuman);
        analysis->ChangeMethod(neuman);
        analysis->SetDimless(true);
        analysis->SetViewData(false);
        analysis->SetViewTypecurve(true);
        setAxis(*chart.TopAxis(), kTopMin, kTopMin * std::pow(10.0, kDecades));
        setAxis(*chart.LeftAxis(), 1e-12, 100);
    }

    static double abscissa(int row) { return kTopMin * std::pow(10.0, kDecades * row / 200); }
    static int rowOfX(int x) { return int(std::lround((x - 200) / (1300 / 200.0))); }

    // The rows that the lines of this colour and width join.
    static std::set<int> drawnRows(const RecordingCanvas &c, int width, TColor color)
    {
        std::set<int> rows;
        for (const CanvasOp &op : c.ops(CanvasOp::Line))
            if (op.pen.width == width && op.pen.color == color) {
                rows.insert(rowOfX(op.points[0].x()));
                rows.insert(rowOfX(op.points[1].x()));
            }
        return rows;
    }

    TNeuman *neuman = nullptr;
};

// How far a drawn row may be off: the view's 5 %, plus what the
// measurement may be out by near that edge (its 16-term inversion agrees with
// the reference to 0.2 % at the earliest times of the grid and far better
// elsewhere) and the reference's own error.
constexpr double kDrawn = 0.05 + 0.003;
// How far a left-out row is off at least: the view's 5 % less the same.
constexpr double kLeftOut = 0.05 - 0.003;
// Below this the reference, a difference of terms of order one, has too
// few digits left to tell a few per cent.
constexpr double kReferenceFloor = 1e-3;

// One curve over the whole top axis at a time, as a user's type curve, with
// the Neuman table on (the default) and off: the grid of beta and Sy/S of
// the curves that early data of unconfined aquifers are matched to.
TEST_F(NeumanDimless, EveryDrawnRowAgreesWithNeumansIntegralAndNoOtherIs)
{
    struct Case {
        double beta, syS;
        int drawnFrom; // the row from which the inversion draws the curve without a gap
    };
    // The inversion can be believed from tD 0.12 (row 23) on for beta up to
    // 20; the drainage of a large beta starts so early that the curve is a
    // tiny fraction of itself until tD 1.2 (Sy/S 10) or 890 (Sy/S 1E4).
    const Case cases[] = {
        {0.001, 1e4, 23}, {0.01, 1e4, 23}, {0.1, 1e4, 23}, {0.4, 1e4, 23},  {1, 1e4, 23},
        {2, 1e4, 23},     {4, 1e4, 23},    {6, 1e4, 23},   {10, 1e4, 23},   {20, 1e4, 23},
        {0.001, 10, 23},  {1, 100, 23},    {4, 1000, 23},  {200, 1e4, 110}, {200, 10, 46},
    };
    const bool savedTable = Preferences().NeumanTable;
    for (const Case &k : cases) {
        // Every fourth row, and every row of the first decade and a half,
        // where the inversion is least sure.
        std::vector<std::pair<int, double>> references;
        for (int row = 0; row < 200; row += row < 34 ? 1 : 4)
            references.emplace_back(row, NeumanIntegral(abscissa(row), k.beta, 1 / k.syS)());
        for (bool table : {true, false}) {
            SCOPED_TRACE(testing::Message() << "beta " << k.beta << ", Sy/S " << k.syS << ", table " << table);
            Preferences().NeumanTable = table;
            // The test's curves are kept whatever the setting that made them.
            test->BufferDimless->Clear();
            analysis->TypecurveList->Clear();
            auto *curve = new TTypecurve;
            curve->Method = neuman;
            const std::vector<double> values = {1e9, k.beta, 1 / k.syS, 0, 1, 0, 1};
            for (double v : values)
                curve->DimLessParams->Add(new TDimLessParam(QString(), QString(), v));
            curve->SetColor(clRed);
            curve->SetLineWidth(3);
            analysis->TypecurveList->Add(curve);
            RecordingCanvas c;
            renderer.DrawAnalysis(analysis, chart, c, false);
            const std::set<int> drawn = drawnRows(c, 3, clRed);
            // The table joins its grid points (1/u = 0.4, 0.8, 1.4, 2.4, 4, ...)
            // linearly, which puts the early branch up to 10 % off between
            // them until tD 0.35 (row 34), and gives the Theis value below
            // 1/u = 0.4, 30 % to 280 % off: there the view draws the
            // inversion's value, and the curve has no gap either way.
            for (int row = k.drawnFrom; row < 200; ++row)
                EXPECT_TRUE(drawn.count(row)) << "row " << row << " (tD " << abscissa(row) << ") left out";

            // What a drawn row shows: the table's value where it holds, the
            // inversion's where the table is off.
            auto shown = [&](double tD) {
                const double v = neuman->DimLessDrawdown(values, tD);
                const double inverted = neuman->DimLessDrawdownUntabled(values, tD, TMethodContext{});
                const double check = neuman->DimLessDrawdownCheck(values, tD, TMethodContext{});
                return std::isnan(inverted) || std::fabs(v / check - 1) <= 0.05 ? v : inverted;
            };
            for (const auto &[row, reference] : references) {
                const double tD = abscissa(row);
                if (reference < kReferenceFloor)
                    continue;
                const double error = std::fabs(shown(tD) / reference - 1);
                if (drawn.count(row)) {
                    EXPECT_LE(error, kDrawn) << "drawn row " << row << " (tD " << tD << ")";
                } else if (drawn.count(row - 1) || drawn.count(row + 1)) { // a lone row makes no line
                    EXPECT_GE(error, kLeftOut) << "left-out row " << row << " (tD " << tD << ")";
                }
            }
        }
    }
    Preferences().NeumanTable = savedTable;
}

// The standard family (beta 0.001 ... 6, sigma 1E-4) is drawn whole from
// the first row the inversion can be believed, each curve labelled at
// tD = 100 beside itself; painted for a look by eye when
// BRIVANTO_PICTURE_DIR names a folder.
TEST_F(NeumanDimless, StandardFamilyIsDrawnWholeAndLabelledBesideItsCurves)
{
    analysis->SetShowDefaultTypecurves(true);
    setAxis(*chart.TopAxis(), 0.1, 1e6);
    setAxis(*chart.LeftAxis(), 0.001, 10);
    const bool savedTable = Preferences().NeumanTable;
    for (bool table : {false, true}) {
        SCOPED_TRACE(table ? "with the table" : "without the table");
        Preferences().NeumanTable = table;
        test->BufferDimless->Clear();
        RecordingCanvas c;
        renderer.DrawAnalysis(analysis, chart, c, false);
        // The curves one after the other: each starts left of where the one
        // before it ended.
        std::vector<std::vector<CanvasOp>> curves;
        for (const CanvasOp &op : c.ops(CanvasOp::Line)) {
            if (op.pen.width != 4 || op.pen.color != clNavy)
                continue;
            if (curves.empty() || op.points[0].x() < curves.back().back().points[1].x())
                curves.emplace_back();
            curves.back().push_back(op);
        }
        const std::vector<double> &betas = neuman->DefaultTypecurveParams;
        ASSERT_EQ(curves.size(), betas.size());
        const int x100 = 200 + int(std::lround(1300 * 3 / 7.0)); // tD = 100
        // From the first samples (tD 0.1 to 0.14), with the table or without.
        const double from = 0.14;
        for (size_t k = 0; k < betas.size(); ++k) {
            SCOPED_TRACE(testing::Message() << "beta " << betas[k]);
            const int xFrom = 200 + int(1300 * (std::log10(from) + 1) / 7);
            const auto first = std::find_if(curves[k].begin(), curves[k].end(),
                                            [&](const CanvasOp &op) { return op.points[1].x() > xFrom; });
            ASSERT_NE(first, curves[k].end());
            EXPECT_LE(first->points[0].x(), xFrom);
            EXPECT_GE(curves[k].back().points[1].x(), 1500 - 7);
            for (auto i = first + 1; i != curves[k].end(); ++i)
                EXPECT_EQ(i->points[0], (i - 1)->points[1]) << "gap at x " << i->points[0].x();
            // The label beside its curve at tD = 100: text 20 high, above it.
            const QString name = k == 0 ? QStringLiteral("β=0.001") : FloatToStr(betas[k]);
            const CanvasOp *label = c.findText(name);
            ASSERT_TRUE(label) << name.toStdString();
            EXPECT_EQ(label->points[0].x(), x100);
            const auto at = std::find_if(curves[k].begin(), curves[k].end(), [&](const CanvasOp &op) {
                return op.points[0].x() <= x100 && x100 <= op.points[1].x();
            });
            ASSERT_NE(at, curves[k].end());
            EXPECT_NEAR(label->points[0].y() + 10, at->points[0].y(), 25);
        }
    }
    Preferences().NeumanTable = savedTable;

    const QByteArray dir = qgetenv("BRIVANTO_PICTURE_DIR");
    if (dir.isEmpty())
        return;
    chart.TopAxis()->SetCaption(QStringLiteral("tD"));
    chart.LeftAxis()->SetCaption(QStringLiteral("sD"));
    chart.AfterDrawChart = [this](TCmChart &Chart, Canvas &C) { renderer.DrawAnalysis(analysis, Chart, C, false); };
    for (bool table : {false, true}) {
        Preferences().NeumanTable = table;
        test->BufferDimless->Clear();
        const QString name = table ? QStringLiteral("neuman-family-table.png") : QStringLiteral("neuman-family.png");
        PaintChartImage(chart, QSize(1024, 700), Qt::white).save(QDir(QString::fromLocal8Bit(dir)).filePath(name));
    }
    Preferences().NeumanTable = savedTable;
}

} // namespace
} // namespace brv::test
