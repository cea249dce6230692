// Stehfest inversion and the Laplace-space solutions against independent
// references: E1 for Theis, direct quadrature of the Hantush integral and of
// the slug-test and large-diameter-well integrals, and the water-table
// series against its plain, term-by-term form.
#include "solutions/bessel_k.h"
#include "solutions/laplace_solutions.h"
#include "solutions/stehfest.h"
#include "solutions/well_functions.h"

#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <boost/math/special_functions/bessel.hpp>
#include <boost/math/special_functions/expint.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace brv {
namespace {

// Hantush's leaky well function W(u, r/B) = int_u^inf exp(-y - (r/B)^2/(4y)) / y dy,
// integrated in s = ln(y/u) so that the integrand is smooth and decays fast.
double HantushReference(double u, double rB)
{
    auto f = [&](double s) {
        const double y = u * std::exp(s);
        return std::exp(-y - rB * rB / (4.0 * y));
    };
    const double upper = std::log(std::max(800.0 / u, 2.0));
    double total = 0.0;
    // Pieces of one unit in s keep the adaptive rule on a smooth stretch.
    for (double a = 0.0; a < upper; a += 1.0)
        total += boost::math::quadrature::gauss_kronrod<double, 31>::integrate(
            f, a, std::min(a + 1.0, upper), 10, 1e-13);
    return total;
}

// Eight Stehfest terms reach about three digits once 1/u exceeds 10, two
// digits between 1 and 10.
double Tolerance(double invU) { return invU >= 10.0 ? 1e-3 : 1e-2; }

TEST(Stehfest, CoefficientTable)
{
    const TStehfestTable expected = {0,
                                     -0.3333333333333333,
                                     48.333333333333336,
                                     -906,
                                     5464.666666666666,
                                     -14376.666666666666,
                                     18730,
                                     -11946.666666666666,
                                     2986.6666666666665};
    ComputeStehfestCoefficients();
    EXPECT_EQ(StehfestCoefficients(), expected);
}

TEST(Stehfest, TheisMatchesE1)
{
    EXPECT_NEAR(StehfestTheis(1.0), WellFunctionW(0.25), 2e-3);
    for (double invU = 1.0; invU <= 1e6; invU *= 1.25) {
        const double ref = boost::math::expint(1, 1.0 / invU);
        EXPECT_NEAR(StehfestTheis(invU / 4.0) / ref, 1.0, Tolerance(invU)) << "1/u = " << invU;
    }
}

TEST(Stehfest, HantushMatchesDirectQuadrature)
{
    for (double rB : {0.01, 0.03, 0.1, 0.3, 1.0, 2.0}) {
        for (double invU = 1.0; invU <= 1e6; invU *= 1.6) {
            const double ref = HantushReference(1.0 / invU, rB);
            EXPECT_NEAR(StehfestHantush(invU / 4.0, rB) / ref, 1.0, Tolerance(invU))
                << "1/u = " << invU << ", r/B = " << rB;
        }
    }
    EXPECT_EQ(StehfestHantush(2.5, 0.0), StehfestTheis(2.5));
}

TEST(Stehfest, TinyTimeIsCappedAndFinite)
{
    // sqrt(p) far beyond 708: the capped Bessel argument keeps every term finite.
    for (double tD : {1e-7, 1e-12}) {
        EXPECT_TRUE(std::isfinite(StehfestTheis(tD))) << tD;
        EXPECT_TRUE(std::isfinite(StehfestHantush(tD, 0.5))) << tD;
        EXPECT_TRUE(std::isfinite(StehfestPapadopulos(tD, 10.0))) << tD;
    }
}

TEST(Stehfest, AgarwalNegativeSkinIsEffectiveRadius)
{
    EXPECT_DOUBLE_EQ(StehfestAgarwal(50.0, 100.0, -2.0),
                     StehfestAgarwal(50.0 * std::exp(-4.0), 100.0 * std::exp(-4.0), 0.0));
    // Without storage and skin the well-bore solution tends to Theis at late time.
    EXPECT_NEAR(StehfestAgarwal(1e4, 0.0, 0.0) / StehfestTheis(1e4), 1.0, 2e-3);
}

// Each solution against a simpler one in a limit where its extra term
// vanishes or becomes a plain extra storage; a swapped argument or a wrong
// group in a transform shows up as a gross mismatch. Stehfest inverts
// G(k p) at tD exactly as G(p) at tD / k, so the limits hold to the size of
// the neglected term.
TEST(Stehfest, SolutionsReduceToTheirLimits)
{
    const double tD = 7.0;
    struct Case {
        const char *what;
        double value, expected, tolerance;
    };
    const Case cases[] = {
        {"double porosity, no exchange", StehfestDoublePorosity(tD, 0.5, 1e-12), StehfestTheis(tD), 1e-9},
        {"double porosity, instant exchange", StehfestDoublePorosity(tD, 0.5, 1e12), StehfestTheis(tD / 1.5), 1e-9},
        {"Boulton, no delayed yield", StehfestBoulton(tD, 0.5, 1e-12), StehfestTheis(tD), 1e-9},
        {"Boulton, instant yield", StehfestBoulton(tD, 0.5, 1e12), StehfestTheis(tD / 3.0), 1e-9},
        {"Hantush storage, none", StehfestHantushStorage(tD, 1e-9, 0.3), StehfestHantush(tD, 0.3), 1e-7},
        {"Moench slab transient", StehfestMoenchSlabTransient(tD, 2.0, 0.5, 1e6, 0.3),
         StehfestTheis(tD / (4.0 * 1.5)), 1e-9},
        {"Moench sphere transient", StehfestMoenchSphereTransient(tD, 2.0, 0.5, 1e6, 0.3),
         StehfestTheis(tD / (4.0 * 1.5)), 1e-9},
        {"Moench slab steady", StehfestMoenchSlabSteady(tD, 2.0, 0.5, 1e6, 0.3), StehfestTheis(tD / (4.0 * 1.5)),
         1e-9},
        {"Moench sphere steady", StehfestMoenchSphereSteady(tD, 2.0, 0.5, 1e6, 0.3),
         StehfestTheis(tD / (4.0 * 1.5)), 1e-9},
        {"Agarwal without skin", StehfestAgarwal(tD, 30.0, 0.0), StehfestPapadopulos(tD, 30.0), 1e-12},
        // Without storage the skin adds its steady loss 2 SF.
        {"Agarwal without storage", StehfestAgarwal(tD, 0.0, 1.5), StehfestPapadopulos(tD, 0.0) + 3.0, 1e-6},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(c.value / c.expected, 1.0, c.tolerance) << c.what;
}

// The well-bore storage integrals below share the denominator
// f(x) = (x J0 - 2a J1)^2 + (x Y0 - 2a Y1)^2 with a = rw^2 S / rc^2.
double WellboreDenominator(double x, double a)
{
    using boost::math::cyl_bessel_j;
    using boost::math::cyl_neumann;
    const double j = x * cyl_bessel_j(0, x) - 2.0 * a * cyl_bessel_j(1, x);
    const double y = x * cyl_neumann(0, x) - 2.0 * a * cyl_neumann(1, x);
    return j * j + y * y;
}

// Integral over [lo, hi] in geometric pieces, for integrands that change on
// a logarithmic scale.
template <class F>
double GeometricPieces(F &&g, double lo, double hi, int pieces)
{
    const double ratio = std::pow(hi / lo, 1.0 / pieces);
    double total = 0.0;
    for (int i = 0; i < pieces; ++i) {
        const double x0 = lo * std::pow(ratio, i);
        total += boost::math::quadrature::gauss_kronrod<double, 31>::integrate(g, x0, x0 * ratio, 6, 1e-9);
    }
    return total;
}

// Slug test: the closed-form integral of Cooper, Bredehoeft and Papadopulos,
// H/H0 = 8a/pi^2 int_0^inf exp(-b u^2 / a) / (u f(u)) du with b = T t / rc^2.
// In the transform's terms tD = b / a and alpha = 1 / (2a). The integrand
// vanishes like u near 0; beyond sqrt(40 a / b) the exponential has died out.
double SlugReference(double a, double b)
{
    auto g = [&](double u) { return std::exp(-b * u * u / a) / (u * WellboreDenominator(u, a)); };
    return 8.0 * a / (M_PI * M_PI) * GeometricPieces(g, 1e-6, std::sqrt(40.0 * a / b), 30);
}

TEST(Stehfest, CooperSlugMatchesIntegralSolution)
{
    for (double a : {1e-3, 1e-1})
        for (double b : {1e-2, 1e-1, 1.0, 10.0})
            EXPECT_NEAR(StehfestCooperSlug(b / a, 1.0 / (2.0 * a)), SlugReference(a, b), 5e-4)
                << "alpha " << a << ", beta " << b;
}

// Large-diameter pumping well: the integral of Papadopulos and Cooper,
// F(u, a) = 32 a^2/pi^2 int_0^inf (1 - exp(-x^2 / (4u))) / (x^3 f(x)) dx with
// u = 1 / (4 tD); in the transform's terms CD = 1/(2a).
double LargeDiameterReference(double tD, double a)
{
    const double u = 1.0 / (4.0 * tD);
    auto g = [&](double x) { return -std::expm1(-x * x / (4.0 * u)) / (x * x * x * WellboreDenominator(x, a)); };
    return 32.0 * a * a / (M_PI * M_PI) * GeometricPieces(g, 1e-8, 1e4, 60);
}

TEST(Stehfest, PapadopulosMatchesIntegralSolution)
{
    for (double a : {1e-3, 1e-1})
        for (double tD : {10.0, 100.0, 1e3, 1e4, 1e5}) {
            const double ref = LargeDiameterReference(tD, a);
            EXPECT_NEAR(StehfestPapadopulos(tD, 1.0 / (2.0 * a)) / ref, 1.0, 2e-3) << "alpha " << a << ", tD " << tD;
        }
}

TEST(Stehfest, CooperSlugHeadDecays)
{
    double previous = 1.0;
    for (double tD = 1e-2; tD < 1e6; tD *= 10.0) {
        const double h = StehfestCooperSlug(tD, 1e-3);
        EXPECT_LT(h, previous) << tD;
        EXPECT_GT(h, -1e-3) << tD;
        previous = h;
    }
    EXPECT_LT(previous, 1e-2);
}

// The water-table model: a fully penetrating well seen by a fully screened
// observation well follows Theis with S early and Theis with Sy late.
TEST(Wtaq, WaterTableApproachesBothTheisCurves)
{
    const double sigma = 1e-4;
    auto wtaq = [&](double ty, double beta) {
        return WtaqDrawdown(2, 0, 0, ty, 1e9, sigma, beta, 1.0, 0.0, 1.0, 0.0, 0.0, 0.0);
    };
    // Late (once beta ty is well above 1): dimensionless time with respect to Sy.
    EXPECT_NEAR(wtaq(100.0, 0.01) / boost::math::expint(1, 1.0 / (4.0 * 100.0)), 1.0, 0.02);
    // Early: dimensionless time with respect to S is ty / sigma.
    const double ts = 0.1;
    EXPECT_NEAR(wtaq(ts * sigma, 0.001) / boost::math::expint(1, 1.0 / (4.0 * ts)), 1.0, 0.02);
}

TEST(Wtaq, GatesAndSpecialCases)
{
    EXPECT_EQ(WtaqDrawdown(2, 0, 0, 1.0, 1e9, 0.0, 0.1, 1, 0, 1, 0, 0, 0), 0.0);
    EXPECT_EQ(WtaqDrawdown(3, 0, 0, 1.0, 1e9, 1e-3, 0.1, 1, 0, 1, 0, 0, 0), 0.0);
    // Confined, fully penetrating: plain Theis at ts = q1 / q3.
    EXPECT_EQ(WtaqDrawdown(1, 0, 0, 2e-3, 1e9, 1e-3, 0.1, 1, 0, 1, 0, 0, 0), StehfestTheis(2.0));
    // A NaN time gives no eigenvalue and no NaN out.
    EXPECT_EQ(WtaqDrawdown(2, 0, 0, NAN, 1e9, 1e-3, 0.1, 1, 0, 1, 0, 0, 0), 0.0);
}

// Confined aquifer, partially penetrating pumping well screened from depth
// d to l (relative to b): the increment over Theis against Hantush's series
// 2/(pi (l-d)) sum 1/n s_n cos(n pi z) W(u, a_n) for a piezometer at depth z
// and 2/(pi^2 (l-d)(l'-d')) sum 1/n^2 s_n s'_n W(u, a_n) for a screen from
// d' to l', with s_n = sin(n pi l) - sin(n pi d), a_n = n pi (r/b) sqrt(Kv/Kh).
TEST(Wtaq, ConfinedPartialPenetrationMatchesHantushSeries)
{
    const double b = 10.0, r = 5.0, kvkh = 0.4, sigma = 1e-3, ts = 25.0;
    const double d = 0.2, l = 0.7, z = 0.6, dObs = 0.4, lObs = 0.8;
    const double u = 1.0 / (4.0 * ts);
    const double pi = 3.141592653589793;
    double piezo = 0.0, screen = 0.0;
    for (int n = 1; n <= 30; ++n) {
        const double w = HantushReference(u, n * pi * (r / b) * std::sqrt(kvkh));
        const double sn = std::sin(n * pi * l) - std::sin(n * pi * d);
        piezo += sn * std::cos(n * pi * z) * w / n;
        screen += sn * (std::sin(n * pi * lObs) - std::sin(n * pi * dObs)) * w / (n * n);
    }
    piezo *= 2.0 / (pi * (l - d));
    screen *= 2.0 / (pi * pi * (l - d) * (lObs - dObs));
    const double theis = StehfestTheis(ts);
    auto wtaq = [&](std::uint8_t obsKind, double obsBottom, double obsLength) {
        return WtaqDrawdown(1, 1, obsKind, ts * sigma, 1e9, sigma, kvkh, r, obsBottom * b, b, obsLength * b, l * b,
                            (l - d) * b);
    };
    EXPECT_NEAR((wtaq(2, z, 0.0) - theis) / piezo, 1.0, 1e-2);
    EXPECT_NEAR((wtaq(1, lObs, lObs - dObs) - theis) / screen, 1.0, 1e-2);
    // A fully screened observation well sees no partial-penetration effect.
    EXPECT_EQ(wtaq(0, 1.0, 1.0), theis);
}

// The water-table series as its formula reads: every eigenvalue by Newton
// from (n - 0.75) pi with the library's sine and cosine, every Laplace
// parameter on its own. pump and obs give the screen factors of x.
template <class Pump, class Obs>
double PlainWaterTable(double tD, double gamma, double beta, double sigma, Pump pump, Obs obs)
{
    const double pi = 3.141592653589793;
    const TStehfestTable &v = StehfestCoefficientsOverI();
    double total = 0.0;
    for (int i = 1; i <= StehfestTerms; ++i) {
        const double p = i * Ln2 / tD;
        const double w = p / (sigma * beta + p / gamma);
        double sum = 0.0;
        for (int n = 1; n < 2000; ++n) {
            double x = (n - 0.75) * pi;
            for (int step = 1;; ++step) {
                if (step > 100)
                    return 0.0;
                const double xNew =
                    x - (x * std::sin(x) - w * std::cos(x)) / (std::sin(x) + x * std::cos(x) + w * std::sin(x));
                const bool done = 1e-10 * xNew >= std::fabs(xNew - x);
                x = xNew;
                if (done)
                    break;
            }
            const double q = std::min(beta * x * x + p, 708.0 * 708.0);
            const double term = BesselK0(std::sqrt(q)) * pump(x) * obs(x) / ((x + std::sin(2 * x) / 2) / 2);
            const double previous = sum;
            sum += term;
            if (std::fabs((previous - sum) / sum) < 1e-15)
                break;
        }
        total += v[i] * sum;
    }
    return 2.0 * total;
}

// The series as the program sums it (its own eigenvalue search, sine and
// cosine, the Stehfest terms side by side) agrees with the plain form over
// piezometers, screens and whole-thickness wells, both pumping screens,
// early to late times and the range of beta, sigma and gamma that fits
// reach. The eigenvalues are exact to rounding either way; what is left is
// the rounding of the arguments of the sines, which grow with the number
// of terms.
TEST(Wtaq, WaterTableSeriesAgreesWithItsPlainForm)
{
    struct Geometry {
        double zd1, zd2, dd, ld; // observation heights, pumping-screen depths
    };
    const Geometry geometries[] = {
        {0.25, 0.25, 0.0, 1.0}, // piezometer, fully penetrating pumping well
        {0.6, 0.6, 0.3, 0.8},   // piezometer, pumping screen in the middle
        {0.1, 0.4, 0.5, 1.0},   // observation screen, pumping screen to the base
        {0.0, 1.0, 0.0, 0.4},   // fully screened observation well
        {0.0, 1.0, 0.0, 1.0},   // both fully penetrating
    };
    double worst = 0.0;
    for (const Geometry &g : geometries)
        for (double beta : {1e-3, 0.03, 0.5, 6.0})
            for (double sigma : {1e-4, 1e-2, 0.3})
                for (double gamma : {1e9, 5.0})
                    for (double tD : {1e-3, 0.05, 1.0, 30.0, 1e3, 1e5}) {
                        auto pump = [&](double x) { return std::sin(x * (1 - g.dd)) - std::sin(x * (1 - g.ld)); };
                        auto obs = [&](double x) {
                            if (g.zd1 == g.zd2)
                                return std::cos(x * g.zd1);
                            if (std::fabs(g.zd1 - g.zd2) == 1.0)
                                return std::sin(x) / x;
                            return (std::sin(x * g.zd2) - std::sin(x * g.zd1)) / ((g.zd2 - g.zd1) * x);
                        };
                        const double plain = PlainWaterTable(tD, gamma, beta, sigma, pump, obs) / (g.ld - g.dd);
                        const double fast = StehfestNeumanPartial(tD, gamma, beta, sigma, g.zd1, g.zd2, g.dd, g.ld);
                        // very early, far from the pumping screen, the drawdown
                        // is nothing but the inversion's noise about 0
                        const double error = std::fabs(fast - plain) / std::max(std::fabs(plain), 1e-9);
                        worst = std::max(worst, error);
                        EXPECT_LT(error, 1e-10) << g.zd1 << " " << g.zd2 << " " << g.dd << " " << g.ld << " tD "
                                                << tD << " beta " << beta << " sigma " << sigma << " gamma " << gamma;
                    }
    RecordProperty("worst", std::to_string(worst));
}

TEST(Wtaq, PartialPenetrationAgreesWithNeumanPartial)
{
    // Pumping screen from depth 0.2 to 0.7 of b = 10 m; observation point 3 m
    // above the base (depth 7 m); r = 5 m, Kv/Kh = 0.4.
    const double b = 10.0, r = 5.0, kvkh = 0.4, sigma = 1e-3, gamma = 1e9, ts = 30.0;
    const double beta = (r / b) * (r / b) * kvkh;
    const double wtaq = WtaqDrawdown(2, 1, 2, ts * sigma, gamma, sigma, kvkh, r, 7.0, b, 0.0, 7.0, 5.0);
    const double neuman = StehfestNeumanPartial(ts, gamma, beta, sigma, 0.3, 0.3, 0.2, 0.7);
    EXPECT_GT(neuman, 0.0);
    EXPECT_NEAR(wtaq, neuman, 1e-12 * neuman);
    // Full screens on both wells: the fully screened observation branch.
    const double full = StehfestNeumanPartial(ts, gamma, beta, sigma, 0.0, 1.0, 0.0, 1.0);
    EXPECT_NEAR(full, WtaqDrawdown(2, 0, 0, ts * sigma, gamma, sigma, kvkh, r, 0, b, 0, 0, 0), 1e-12 * full);
}

} // namespace
} // namespace brv
