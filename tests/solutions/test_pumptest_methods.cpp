// Pumping-test methods against references computed independently of the
// Stehfest inversion, with the accuracy an eight-term Stehfest sum reaches
// (about three significant digits).
#include "solutions/method_test_support.h"

#include "foundation/settings/settings.h"
#include "solutions/pumptest_methods.h"
#include "solutions/stehfest.h"

#include <boost/math/quadrature/exp_sinh.hpp>
#include <boost/math/special_functions/expint.hpp>
#include <gtest/gtest.h>

#include <cmath>

using namespace brv;
using namespace brv::test;

namespace {

constexpr double Pi = 3.141592653589793;

enum Index { iTheis, iHantush, iJacob, iNeuman, iPapadopulos, iDoublePorosity, iBoulton, iMoench, iHantushStorage,
             iAgarwal, iClontsRamey };

class PumptestMethod : public ::testing::Test {
protected:
    void SetUp() override { EnsureMethods(); }
    static const TMethod &method(int i) { return *(*PumptestMethods)[i]; }
    static double drawdown(int i, std::initializer_list<double> values, double t, const TMtx &w, double Q,
                           const TMethAssumption &a = {}, const TMethodContext &ctx = {}, double b = 20)
    {
        const auto p = ParamsOf(method(i), values);
        const auto q = Discharges({Steps({{Forever, Q}})});
        return method(i).Drawdown(t, b, w, q.get(), *p, a, ctx);
    }
};

// Hantush's leaky well function by quadrature of its integral.
double hantushW(double u, double rB)
{
    boost::math::quadrature::exp_sinh<double> integrator;
    return integrator.integrate([&](double x) {
        const double y = u + x;
        return std::exp(-y - rB * rB / (4 * y)) / y;
    });
}

} // namespace

TEST_F(PumptestMethod, HantushAgainstQuadrature)
{
    const double T = 1e-3, S = 1e-4, C = 1e7, r = 10, Q = 0.01; // r/B = 0.1
    const TMtx w = WellMatrix({{0.1}, {r}});
    for (double t : {10.0, 100.0, 1000.0, 1e4, 1e5}) {
        const double u = r * r * S / (4 * T * t);
        const double expected = Q / (4 * Pi * T) * hantushW(u, r / std::sqrt(T * C));
        EXPECT_NEAR(drawdown(iHantush, {T, S, 0.1, 100, C}, t, w, Q), expected, 2e-3 * expected) << t;
    }
    // its type curve at β = r/B
    EXPECT_NEAR(method(iHantush).DimLessDrawdown({0.5}, 10), hantushW(1 / 40.0, 0.5), 2e-3 * hantushW(1 / 40.0, 0.5));
    EXPECT_EQ(method(iHantush).DimLessDrawdown({}, 10), 0);
}

TEST_F(PumptestMethod, TheisTypeCurveIgnoresValues)
{
    const double w = boost::math::expint(1, 0.25);
    EXPECT_NEAR(method(iTheis).DimLessDrawdown({}, 1), w, 2e-3 * w);
    EXPECT_EQ(method(iTheis).DimLessDrawdown({1, 2, 3}, 1), method(iTheis).DimLessDrawdown({}, 1));
}

TEST_F(PumptestMethod, TheisTypeCurveIsTheWellFunctionAtEveryTime)
{
    // W(u) = E1(u) with u = 1/(4 tD), against Boost's exponential integral;
    // the early times, where u is large, are where an inversion falls short.
    // The program's W(u) is the polynomial (u <= 1, 2e-7 absolute) and the
    // rational approximation (1 < u <= 10, 5e-5 relative).
    for (int method : {iTheis, iJacob})
        for (double tD : {0.026, 0.048, 0.1, 0.25, 1.0, 10.0, 1e3, 1e6}) {
            const double e1 = boost::math::expint(1, 1 / (4 * tD));
            EXPECT_NEAR(this->method(method).DimLessDrawdown({}, tD), e1, std::max(5e-5 * e1, 2e-7)) << tD;
        }
}

// Well-function values 2 s_D of the Papadopulos-Cooper and Agarwal models at
// CD = 500, inverted from their Laplace transforms with mpmath 1.3
// (invertlaplace, Talbot's method, 30 digits).
struct InvertedValue {
    double tD, w;
};
constexpr InvertedValue PapadopulosCD500[] = {
    {100, 0.381406739059902}, {1000, 2.98093313276113}, {1e4, 9.27340785679483}, {1e5, 12.2579528502304}};
constexpr InvertedValue AgarwalCD500SF2[] = {
    {100, 0.390303252746116}, {1000, 3.31893012927585}, {1e4, 12.5638009255072}, {1e5, 16.2356693463314}};

TEST_F(PumptestMethod, PapadopulosAndAgarwalAgainstInversion)
{
    // T t / (rw² SD) = 100 t and rc² / (2 SD rw²) = 500
    const double T = 1e-3, SD = 1e-3, Q = 0.01;
    const TMtx w = WellMatrix({{0.1, 0, 0, 0, 0.1, 0.1}, {0.1}});
    const double f = Q / (4 * Pi * T);
    for (const InvertedValue &v : PapadopulosCD500) {
        EXPECT_NEAR(drawdown(iPapadopulos, {T, SD}, v.tD / 100, w, Q), f * v.w, 3e-3 * f * v.w) << v.tD;
        EXPECT_NEAR(method(iPapadopulos).DimLessDrawdown({500}, v.tD), v.w, 3e-3 * v.w);
    }
    for (const InvertedValue &v : AgarwalCD500SF2) {
        EXPECT_NEAR(drawdown(iAgarwal, {T, SD, 2}, v.tD / 100, w, Q), f * v.w, 3e-3 * f * v.w) << v.tD;
        EXPECT_NEAR(method(iAgarwal).DimLessDrawdown({500, 2}, v.tD), v.w, 3e-3 * v.w);
    }
    // without skin Agarwal is Papadopulos-Cooper
    EXPECT_NEAR(method(iAgarwal).DimLessDrawdown({500, 0}, 1000), PapadopulosCD500[1].w, 3e-3 * PapadopulosCD500[1].w);
}

TEST_F(PumptestMethod, PapadopulosEvaluatesAtTheObservationRowsRadii)
{
    const TMtx near = WellMatrix({{0.1, 0, 0, 0, 0.1, 0.1}, {0.1}});
    const TMtx far = WellMatrix({{0.1, 0, 0, 0, 0.1, 0.1}, {25}});
    EXPECT_EQ(drawdown(iPapadopulos, {1e-3, 1e-3}, 10, near, 0.01), drawdown(iPapadopulos, {1e-3, 1e-3}, 10, far, 0.01));
}

TEST_F(PumptestMethod, UnsupportedPartialPenetrationGivesZero)
{
    TMethAssumption partial;
    partial.SetWellPenetrating(wpPartial);
    const TMtx w = WellMatrix({{0.1, 5, 5, 0, 0.1, 0.1}, {10, 0, 10, 0, 0.1, 0.1}});
    EXPECT_EQ(drawdown(iAgarwal, {1e-3, 1e-3, 1}, 100, w, 0.01, partial), 0);
    EXPECT_EQ(drawdown(iDoublePorosity, {1e-3, 1e-4, 100, 0.1}, 100, w, 0.01, partial), 0);
    EXPECT_EQ(drawdown(iMoench, {1e-3, 1e-4, 100, 0.1, 1}, 100, w, 0.01, partial), 0);
    // zero thickness leaves the double-porosity kernel undefined: 0, not NaN
    EXPECT_EQ(drawdown(iDoublePorosity, {1e-3, 1e-4, 100, 0.1}, 100, w, 0.01, {}, {}, 0), 0);
}

TEST_F(PumptestMethod, HantushStorageWithoutAquitardStorageIsHantush)
{
    const double T = 1e-3, S = 1e-4, C = 1e7, Q = 0.01;
    const TMtx w = WellMatrix({{0.1}, {10}});
    for (double t : {100.0, 1e4}) {
        const double h = drawdown(iHantush, {T, S, 0.1, 100, C}, t, w, Q);
        EXPECT_NEAR(drawdown(iHantushStorage, {T, S, 0.1, 100, C, 1e-26}, t, w, Q), h, 1e-6 * h) << t;
    }
    // the type curve takes (R/B, β) and the kernel's dimensionless groups
    const double tD = 50, rB = 0.1, beta = 0.01;
    const double r = 10, Ck = r * r / (rB * rB * T);                  // r / √(T C) = 0.1
    const double S2 = beta * beta * 16 / (r * r) * Ck * T * S;        // (r/4) √(S'/(C T S)) = 0.01
    const double t = tD * S * r * r / T;                              // T t / (S r²) = tD
    EXPECT_NEAR(method(iHantushStorage).DimLessDrawdown({rB, beta}, tD),
                HantushStorageStepDrawdown(T, S, r, Q, t, Ck, S2) / (Q / (4 * Pi * T)), 1e-9);
}

TEST_F(PumptestMethod, LateTimeLimits)
{
    // Boulton and Neuman approach Theis with the specific yield, the double-
    // porosity models Theis with the storage of fissures and matrix.
    const double T = 1e-3, Q = 0.01, r = 10;
    const TMtx w = WellMatrix({{0.1}, {r, 0, 20, 0, 0.1}});
    auto theis = [&](double S, double t) { return Q / (4 * Pi * T) * boost::math::expint(1, r * r * S / (4 * T * t)); };
    const double late = 1e8;
    EXPECT_NEAR(drawdown(iBoulton, {T, 0.1, 0.01, 100}, late, w, Q), theis(0.1, late), 1e-2 * theis(0.1, late));
    Preferences().NeumanTable = false;
    EXPECT_NEAR(drawdown(iNeuman, {T, 0.1, 0.1, 100}, late, w, Q), theis(0.1, late), 1e-2 * theis(0.1, late));
    Preferences().NeumanTable = true;
    EXPECT_NEAR(drawdown(iNeuman, {T, 0.1, 0.1, 100}, late, w, Q), theis(0.1, late), 1e-2 * theis(0.1, late));
    EXPECT_NEAR(drawdown(iDoublePorosity, {T, 1e-4, 100, 1}, late, w, Q), theis(1e-4 * 101, late),
                1e-2 * theis(1e-4 * 101, late));
}

TEST_F(PumptestMethod, NeumanWithALargeBetaIsTheisWithTheWholeStorage)
{
    // A thin aquifer seen from afar (r = 250 m, b = 5.49 m, KV/KH = 0.198:
    // β = 411): the vertical flow evens out long before the drawdown
    // arrives, so the aquifer answers as Theis with S + Sy, from the
    // first reading on, with and without the table. Taken from an early
    // Theis value with S alone, the table made a curve a fit could sit on
    // far from the data.
    const double T = 1e-3, Q = 0.013888, r = 250, b = 5.4864, Sy = 0.1, ratio = 2530, S = Sy / ratio;
    const TMtx w = WellMatrix({{0.1}, {r, 0, b, 1, 0.1}});
    TMethAssumption anisotropic;
    anisotropic.SetAquiferIsotropy(aiAnisotropicVertical);
    auto theis = [&](double storage, double t) {
        return Q / (4 * Pi * T) * boost::math::expint(1, r * r * storage / (4 * T * t));
    };
    for (double inverseU : {0.2, 0.39, 0.41, 1.0, 1e4, 1e5, 1e6}) { // 1/u on the elastic scale
        const double t = inverseU * r * r * S / (4 * T);
        SCOPED_TRACE(inverseU);
        Preferences().NeumanTable = true;
        const double withTable = drawdown(iNeuman, {T, Sy, 0.198, ratio}, t, w, Q, anisotropic, {}, b);
        Preferences().NeumanTable = false;
        const double model = drawdown(iNeuman, {T, Sy, 0.198, ratio}, t, w, Q, anisotropic, {}, b);
        Preferences().NeumanTable = true;
        EXPECT_EQ(withTable, model);
        const double expected = theis(S + Sy, t);
        EXPECT_NEAR(model, expected, 1e-3 * expected + 1e-6);
        if (inverseU < 10) // early: nowhere near the elastic response
            EXPECT_LT(model, 1e-3 * theis(S, t));
    }
}

TEST_F(PumptestMethod, NeumanTableBeyondBetaFallsBack)
{
    // β = (r/b)² KV/KH = 8 lies above the table
    const double T = 1e-3, Q = 0.01;
    const TMtx w = WellMatrix({{0.1}, {80}});
    TMethAssumption anisotropic;
    anisotropic.SetAquiferIsotropy(aiAnisotropicVertical);
    Preferences().NeumanTable = true;
    const double withTable = drawdown(iNeuman, {T, 0.1, 0.5, 100}, 1e4, w, Q, anisotropic);
    Preferences().NeumanTable = false;
    const double without = drawdown(iNeuman, {T, 0.1, 0.5, 100}, 1e4, w, Q, anisotropic);
    Preferences().NeumanTable = true;
    EXPECT_TRUE(std::isfinite(withTable));
    EXPECT_EQ(withTable, without);
}

TEST_F(PumptestMethod, MoenchGeometryComesWithTheComputation)
{
    const double T = 1e-3, Q = 0.01;
    const TMtx w = WellMatrix({{0.1}, {10, 0, 0, 0, 0.1}});
    TMethodContext slab, sphere;
    sphere.BlockGeometry = bgSphere;
    const double a = drawdown(iMoench, {T, 1e-4, 100, 0.1, 1}, 100, w, Q, {}, slab);
    const double b = drawdown(iMoench, {T, 1e-4, 100, 0.1, 1}, 100, w, Q, {}, sphere);
    EXPECT_NE(a, b);
    // a second computation with another geometry does not change the first
    EXPECT_EQ(drawdown(iMoench, {T, 1e-4, 100, 0.1, 1}, 100, w, Q, {}, slab), a);
    EXPECT_EQ(method(iMoench).DimLessDrawdown({100, 0.1, 1}, 10), 0);
}

TEST_F(PumptestMethod, ClontsRameyNeedsOnePumpingWell)
{
    const TMtx w = WellMatrix({{0.1, 0, 0, 0, 0, 0, 0, 0.5, 0.1, 0.5, 0.5, 0.5}, {10, 0, 0, 0, 0.1, 0.1, 100},
                               {20, 0, 0, 0, 0.1, 0.1, 100}});
    const auto p = ParamsOf(method(iClontsRamey), {1e-3, 1e-4, 1});
    const auto two = Discharges({Steps({{Forever, 0.01}}), Steps({{Forever, 0.01}})});
    for (double t : {10.0, 1e3, 1e5})
        EXPECT_EQ(method(iClontsRamey).Drawdown(t, 20, w, two.get(), *p, {}, {}), 0);
}

TEST_F(PumptestMethod, VisibilityFollowsAssumptions)
{
    TMethAssumption bounded;
    bounded.SetAquiferExtent(aeBoundedBarrier);
    bounded.SetAquiferIsotropy(aiAnisotropicVertical);
    struct Case {
        int method;
        const char *shortName;
        bool infinite, bounded;
    };
    const Case cases[] = {
        {iTheis, "KV/KH", false, true},   {iTheis, "P", false, true},       {iHantush, "P", false, true},
        {iNeuman, "KV/KH", false, true},  {iNeuman, "P", false, true},      {iBoulton, "P", false, true},
        {iHantushStorage, "KV/KH", false, true}, {iPapadopulos, "SD", true, true}, {iClontsRamey, "KV/KH", true, true},
    };
    for (const Case &c : cases) {
        const TMethod &m = method(c.method);
        const auto p = ParamsOf(m, {});
        const int k = m.FindParamIndex(QString::fromUtf8(c.shortName));
        ASSERT_GE(k, 0);
        m.UpdateMethParams(*p, TMethAssumption{});
        EXPECT_EQ((*p)[k]->Visible(), c.infinite) << m.Name().toStdString() << " " << c.shortName;
        m.UpdateMethParams(*p, bounded);
        EXPECT_EQ((*p)[k]->Visible(), c.bounded) << m.Name().toStdString() << " " << c.shortName;
    }
}

TEST_F(PumptestMethod, ClontsRameyFarFieldIsTheis)
{
    // Far from a horizontal well (yD = 20 half-lengths), once the vertical
    // flow has evened out, the drawdown is that of a line source: 2 pD ->
    // E1(yD² / (4 tD)).
    for (double tD : {1e3, 1e4}) {
        const double e1 = boost::math::expint(1, 400 / (4 * tD));
        EXPECT_NEAR(method(iClontsRamey).DimLessDrawdown({0, 20, 0.5, 0.5, 0.5}, tD), e1, 5e-3 * e1) << tD;
    }
    EXPECT_EQ(method(iClontsRamey).DimLessDrawdown({0, 20, 0.5, 0.5}, 1e3), 0);

    // the same through the well matrix: L = 100 m, T t / (S L²) = tD, KV/KH = 1
    const double T = 1e-3, S = 1e-4, L = 100, Q = 0.01, tD = 1e3;
    const TMtx w = WellMatrix({{0.1, 0, 0, 0, 0, 0, 0, 0, 20, 0.5, 0.5, 0.5}, {2000, 0, 0, 0, 0.1, 0.1, L}});
    const double e1 = Q / (4 * Pi * T) * boost::math::expint(1, 400 / (4 * tD));
    EXPECT_NEAR(drawdown(iClontsRamey, {T, S, 1}, tD * S * L * L / T, w, Q), e1, 5e-3 * e1);
}

TEST_F(PumptestMethod, NeumanPartialPenetrationGeometry)
{
    const double T = 1e-3, Q = 0.01, b = 20, t = 1e3;
    TMethAssumption partial;
    partial.SetWellPenetrating(wpPartial);
    auto at = [&](const TMtx &w, const TMethAssumption &a) {
        return drawdown(iNeuman, {T, 0.1, 0.1, 100}, t, w, Q, a, {}, b);
    };
    Preferences().NeumanTable = false;
    // screens over the whole thickness are the fully penetrating case
    const TMtx full = WellMatrix({{0.1, 0, 20}, {10, 0, 20}});
    EXPECT_EQ(at(full, partial), at(full, TMethAssumption{}));
    // a screen near the base: a piezometer beside it sees more drawdown
    // than the fully penetrating case, one near the water table far less
    const TMtx deep = WellMatrix({{0.1, 18, 18}, {10, 15, 20}});
    const TMtx shallow = WellMatrix({{0.1, 2, 2}, {10, 15, 20}});
    EXPECT_GT(at(deep, partial), 2 * at(full, partial));
    EXPECT_LT(at(shallow, partial), 0.5 * at(full, partial));
    Preferences().NeumanTable = true;
}
