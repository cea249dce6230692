#include "solutions/laplace_solutions.h"

#include "solutions/bessel_k.h"
#include "solutions/stehfest.h"
#include "solutions/well_functions.h"

#include <array>
#include <cmath>
#include <type_traits>

namespace brv {

namespace {

constexpr double Pi = 3.141592653589793;

double K0c(double x) { return BesselK0(CapBesselArg(x)); }
// K0 of the (capped) square root of q.
double K0s(double q) { return BesselK0OfSquare(CapBesselArgSquare(q)); }
double K1c(double x) { return BesselK1(CapBesselArg(x)); }

// tanh and coth are exactly +-1 far out; std::tanh already saturates there.
double Coth(double x) { return 1.0 / std::tanh(x); }

// x coth(x) - 1 without the cancellation of the direct form: for small x it
// is about x^2 / 3, and at late time (small p) x is small enough that
// 1 / tanh(x) carries no digit of it in double precision (x = 1e-6 leaves a
// relative error of about 1). Below 0.25 the Taylor series of x coth x
// (coefficients 2^2n B_2n / (2n)!) is exact to double precision; above, the
// direct form loses less than two digits.
double XCothXMinus1(double x)
{
    if (std::fabs(x) < 0.25) {
        const double y = x * x;
        constexpr double c[] = {1.0 / 3.0,         -1.0 / 45.0,           2.0 / 945.0,
                                -1.0 / 4725.0,     2.0 / 93555.0,         -1382.0 / 638512875.0,
                                4.0 / 18243225.0, -3617.0 * 65536.0 / 510.0 / 20922789888000.0};
        double sum = c[7];
        for (int k = 6; k >= 0; --k)
            sum = sum * y + c[k];
        return sum * y;
    }
    return x * Coth(x) - 1.0;
}

// Eigenvalue n of x sin x = w cos x by Newton from (n - 0.75) pi; false when
// it takes more than 100 steps (also for a NaN w, which never settles).
bool Eigenvalue(int n, double w, double &x)
{
    x = (n - 0.75) * Pi;
    for (int step = 1;; ++step) {
        if (step > 100)
            return false;
        const double s = std::sin(x);
        const double c = std::cos(x);
        const double xNew = x - (x * s - w * c) / (s + x * c + w * s);
        const bool done = 1e-10 * xNew >= std::fabs(xNew - x);
        x = xNew;
        if (done)
            return true;
    }
}

// An eigenvalue with its sine and cosine, which the terms of the series
// need again.
struct Root {
    double x, sin, cos;
};

// sin and cos of the series' arguments (a few thousand at most), for the
// eigenvalue search and the screen factors: the fit spends most of its time
// on them, and the library's sine and cosine do more than these arguments
// need. The argument is reduced by pi/2 in three parts (the first two short
// enough that k times them is exact), and Taylor polynomials to the 17th
// and 16th power are exact to rounding on [-pi/4, pi/4]. Beyond
// 1e6, and for a NaN, the library's functions answer.
struct SinCosValue {
    double sin, cos;
};

constexpr double InvFactorial(int n) { return n <= 1 ? 1.0 : InvFactorial(n - 1) / n; }

inline SinCosValue SinCos(double a)
{
    if (!(std::fabs(a) < 1e6))
        return {std::sin(a), std::cos(a)};
    constexpr double TwoOverPi = 0.6366197723675814;
    constexpr double HalfPi1 = 1.570796325802803;
    constexpr double HalfPi2 = 9.920935739593517e-10;
    constexpr double HalfPi3 = 5.721188726109832e-18;
    // round to the nearest whole number without a library call
    constexpr double Shift = 6755399441055744.0; // 1.5 * 2^52
    const double k = (a * TwoOverPi + Shift) - Shift;
    const double r = ((a - k * HalfPi1) - k * HalfPi2) - k * HalfPi3;
    const double z = r * r;
    constexpr double s3 = -InvFactorial(3), s5 = InvFactorial(5), s7 = -InvFactorial(7), s9 = InvFactorial(9),
                     s11 = -InvFactorial(11), s13 = InvFactorial(13), s15 = -InvFactorial(15),
                     s17 = InvFactorial(17);
    constexpr double c2 = -InvFactorial(2), c4 = InvFactorial(4), c6 = -InvFactorial(6), c8 = InvFactorial(8),
                     c10 = -InvFactorial(10), c12 = InvFactorial(12), c14 = -InvFactorial(14),
                     c16 = InvFactorial(16);
    const double z2 = z * z, z4 = z2 * z2;
    const double ps = ((s3 + s5 * z) + (s7 + s9 * z) * z2) + ((s11 + s13 * z) + (s15 + s17 * z) * z2) * z4;
    const double pc = ((c2 + c4 * z) + (c6 + c8 * z) * z2) + ((c10 + c12 * z) + (c14 + c16 * z) * z2) * z4;
    const double sr = r + r * z * ps;
    const double cr = 1.0 + z * pc;
    // the quadrant picks and signs by table, not by branches that the
    // arbitrary arguments of the screen factors would mispredict
    const auto q = static_cast<unsigned>(static_cast<long>(k) & 3);
    const double pair[2] = {sr, cr};
    static constexpr double SinSign[4] = {1.0, 1.0, -1.0, -1.0};
    static constexpr double CosSign[4] = {1.0, -1.0, -1.0, 1.0};
    return {SinSign[q] * pair[q & 1], CosSign[q] * pair[(q & 1) ^ 1]};
}

double FastSin(double a) { return SinCos(a).sin; }
double FastCos(double a) { return SinCos(a).cos; }

// The eigenvalues of one series in turn. Root n lies in ((n-1) pi,
// (n-1/2) pi) and moves smoothly with n: the root before and the slope
// dx/dn there (from its sine and cosine: pi (1 - sin / (sin + x cos +
// w sin)) with the signs of its interval), and from the fifth root on the
// one before that as well (x_n = x_(n-2) + 2 dx/dn at n-1, exact to second
// order), land so close to the next root that Newton's method needs a step
// or two instead of four or five from (n - 0.75) pi. The steps and the
// stopping rule are those of Eigenvalue, except that the search also stops
// when the next step would change x by less than a ten-thousandth of its
// last bit (Newton's error after a step h is about h^2 g''/(2 g')), which
// leaves the root as it was. A root that does not settle within 100 steps,
// or settles outside its interval, is searched again by Eigenvalue itself,
// whose verdict stands; so is every root of a w that is not a positive
// number.
class EigenvalueSequence {
public:
    enum class Step { Again, Settled, Lost };

    void reset(double w)
    {
        m_w = w;
        m_fast = w > 0.0 && w < 1e300;
        m_before = m_last = 0.0;
    }
    bool fast() const { return m_fast; }

    // Where the search for root n starts.
    double start(int n) const
    {
        if (m_last > 0.0) {
            const double predicted = m_before > 0.0 && n >= 5 ? m_before + 2.0 * m_slope : m_last + m_slope;
            if (predicted > (n - 1) * Pi && predicted < (n - 0.5) * Pi)
                return predicted;
        }
        return (n - 0.75) * Pi;
    }

    // One Newton step for root n from x; on Settled root holds it.
    Step step(int n, double &x, Root &root)
    {
        constexpr double LastBits = 1.0 / 4503599627370496.0 / 10000.0; // 2^-52 / 1e4
        const SinCosValue sc = SinCos(x);
        const double derivative = sc.sin + x * sc.cos + m_w * sc.sin;
        const double xNew = x - (x * sc.sin - m_w * sc.cos) / derivative;
        const double h = xNew - x;
        bool done = 1e-10 * xNew >= std::fabs(h);
        if (!done && std::fabs(h) < 1e-6 * xNew) {
            const double second = 2.0 * sc.cos - x * sc.sin + m_w * sc.cos;
            done = std::fabs(second * h * h) <= LastBits * xNew * std::fabs(2.0 * derivative);
        }
        x = xNew;
        if (!done)
            return Step::Again;
        if (!(xNew > (n - 1) * Pi && xNew < (n - 0.5) * Pi))
            return Step::Lost;
        // sin and cos moved on by the last step, to third order where that
        // is exact (h^4 / 24 below 1e-18)
        if (std::fabs(h) < 2e-4) {
            const double h2 = 0.5 * h * h, h3 = h2 * h / 3.0;
            root = {xNew, sc.sin + h * sc.cos - h2 * sc.sin - h3 * sc.cos,
                    sc.cos - h * sc.sin - h2 * sc.cos + h3 * sc.sin};
        } else {
            const SinCosValue at = SinCos(xNew);
            root = {xNew, at.sin, at.cos};
        }
        // sine and cosine with the signs of the interval, both positive
        const double sign = (n & 1) ? 1.0 : -1.0;
        const double s = sign * root.sin, c = sign * root.cos;
        m_before = m_last;
        m_last = xNew;
        m_slope = Pi - Pi * s / (s + xNew * c + m_w * s);
        return Step::Settled;
    }

    // Root n by Eigenvalue; false when it fails.
    bool search(int n, Root &root)
    {
        m_before = m_last = 0.0;
        if (!Eigenvalue(n, m_w, root.x))
            return false;
        root.sin = std::sin(root.x);
        root.cos = std::cos(root.x);
        return true;
    }

private:
    double m_w = 0.0;
    bool m_fast = false;
    double m_before = 0.0, m_last = 0.0; // roots n-2 and n-1, 0 when unknown
    double m_slope = 0.0;                // dx/dn at root n-1
};

// Inverts the water-table series; 0 when any eigenvalue fails. For each
// Laplace parameter p the series sums, over n, K0(sqrt(beta x^2 + p)) times
// the screen integrals of eigenvalue x_n, divided by (x + sin(2x)/2) / 2,
// until a term changes the sum by less than 1e-15 of it (or n reaches 2000,
// which is not computed).
//
// The eight series of one inversion advance side by side, root n of each
// in one pass and Newton's steps of all of them in turn: every root waits
// for the one before it in its own series, so that one series alone keeps
// the processor waiting on its divisions, and eight independent ones keep
// it busy. Every series sums its terms in the same order as alone, and the
// Stehfest sum adds them in the order of StehfestInvertOverP.
template <int N, class PumpFactor, class ObsFactor> double InvertWaterTable(double tD, double gamma, double beta,
                                                                            double sigma, const PumpFactor &pumpFactor,
                                                                            const ObsFactor &obsFactor)
{
    constexpr int Lanes = N;
    const double a = Ln2 / tD;
    std::array<double, Lanes> p, sum, x;
    std::array<bool, Lanes> open, searching;
    std::array<Root, Lanes> root;
    std::array<EigenvalueSequence, Lanes> roots;
    for (int i = 0; i < Lanes; ++i) {
        p[i] = (i + 1) * a;
        roots[i].reset(p[i] / (sigma * beta + p[i] / gamma));
        sum[i] = 0.0;
        open[i] = true;
    }
    int opened = Lanes;
    for (int n = 1; n < 2000 && opened > 0; ++n) {
        int pending = 0;
        for (int i = 0; i < Lanes; ++i) {
            searching[i] = open[i] && roots[i].fast();
            if (searching[i]) {
                x[i] = roots[i].start(n);
                ++pending;
            }
        }
        for (int step = 1; step <= 100 && pending > 0; ++step)
            for (int i = 0; i < Lanes; ++i)
                if (searching[i]) {
                    const auto state = roots[i].step(n, x[i], root[i]);
                    if (state != EigenvalueSequence::Step::Again) {
                        --pending;
                        searching[i] = state == EigenvalueSequence::Step::Lost;
                        if (!searching[i])
                            continue;
                        if (!roots[i].search(n, root[i]))
                            return 0.0;
                        searching[i] = false;
                    }
                }
        for (int i = 0; i < Lanes; ++i) {
            if (!open[i])
                continue;
            if (searching[i] || !roots[i].fast()) {
                if (!roots[i].search(n, root[i]))
                    return 0.0;
            }
            const double xn = root[i].x;
            const double term = K0s(beta * xn * xn + p[i]) * pumpFactor(root[i]) * obsFactor(root[i])
                                / ((xn + root[i].sin * root[i].cos) / 2.0);
            const double previous = sum[i];
            sum[i] += term;
            if (std::fabs((previous - sum[i]) / sum[i]) < 1e-15) {
                open[i] = false;
                --opened;
            }
        }
    }
    const TStehfestTable &v = StehfestCoefficientsOverI(N);
    double total = 0.0;
    for (int i = 0; i < Lanes; ++i)
        total += v[i + 1] * sum[i];
    return 2.0 * total;
}

template <int N, class Leakage> double Moench(double tD, double RD, double sigma, double gamma, Leakage leakage)
{
    return StehfestInvertOverP<N>(tD, [&](double p) {
        const double x = std::sqrt(sigma * p) / gamma;
        const double q = leakage(x);
        return 2.0 * K0s(RD * RD * (p + q));
    });
}

template <int N> double stehfestHantush(double tD, double rB)
{
    return 2.0 * StehfestInvertOverP<N>(tD, [&](double p) { return K0s(rB * rB + p); });
}

template <int N> double stehfestHantushStorage(double tD, double beta, double rB)
{
    return 2.0 * StehfestInvertOverP<N>(tD, [&](double p) {
               const double sp = std::sqrt(p);
               return K0s(p + 4.0 * beta * sp * Coth(4.0 * beta * sp / (rB * rB)));
           });
}

template <int N> double stehfestNeumanPartial(double tD, double gamma, double beta, double sigma, double ZD1,
                                              double ZD2, double DD, double LD)
{
    auto pump = [&](const Root &r) { return FastSin(r.x * (1.0 - DD)) - FastSin(r.x * (1.0 - LD)); };
    auto obs = [&](const Root &r) {
        if (ZD1 == ZD2)
            return FastCos(r.x * ZD1);
        if (std::fabs(ZD1 - ZD2) == 1.0)
            return r.sin / r.x;
        return (FastSin(r.x * ZD2) - FastSin(r.x * ZD1)) / ((ZD2 - ZD1) * r.x);
    };
    return InvertWaterTable<N>(tD, gamma, beta, sigma, pump, obs) / (LD - DD);
}

template <int N> double stehfestBoulton(double tD, double sigma, double phi)
{
    return 2.0 * StehfestInvertOverP<N>(tD, [&](double p) { return K0s(p + phi * p / ((p + phi) * sigma)); });
}

template <int N> double stehfestCooperSlug(double tD, double alpha)
{
    return StehfestInvert<N>(tD, [&](double p) {
        const double sp = std::sqrt(p);
        const double a = alpha * K0c(sp);
        return a / (p * a + sp * K1c(sp));
    });
}

template <int N> double stehfestDoublePorosity(double tD, double sigma, double lambda)
{
    return 2.0 *
           StehfestInvertOverP<N>(tD, [&](double p) { return K0s(p + lambda * sigma * p / (sigma * p + lambda)); });
}

template <int N> double stehfestMoenchSlabTransient(double tD, double RD, double sigma, double gamma, double SF)
{
    return Moench<N>(tD, RD, sigma, gamma, [&](double x) {
        const double xt = x * std::tanh(x);
        return gamma * gamma * xt / (SF * xt + 1.0);
    });
}

template <int N> double stehfestMoenchSphereTransient(double tD, double RD, double sigma, double gamma, double SF)
{
    return Moench<N>(tD, RD, sigma, gamma, [&](double x) {
        const double xc = XCothXMinus1(x);
        return 3.0 * gamma * gamma * xc / (xc * SF + 1.0);
    });
}

template <int N> double stehfestMoenchSlabSteady(double tD, double RD, double sigma, double gamma, double SF)
{
    return Moench<N>(tD, RD, sigma, gamma, [&](double x) { return gamma * gamma * x * x / (x * x * SF + 1.0); });
}

template <int N> double stehfestMoenchSphereSteady(double tD, double RD, double sigma, double gamma, double SF)
{
    return Moench<N>(tD, RD, sigma, gamma, [&](double x) { return 3.0 * gamma * gamma * x * x / (x * x * SF + 3.0); });
}

template <int N> double stehfestPapadopulos(double tD, double CD)
{
    return 2.0 * StehfestInvertOverP<N>(tD, [&](double p) {
               const double sp = std::sqrt(p);
               const double k0 = K0c(sp);
               return k0 / (sp * K1c(sp) + CD * p * k0);
           });
}

template <int N> double stehfestAgarwal(double tD, double CD, double SF)
{
    // A negative skin is an effective well radius: scale time and storage
    // instead of putting a negative resistance into the transform.
    if (!(SF >= 0.0)) {
        const double f = std::exp(2.0 * SF);
        tD *= f;
        CD *= f;
        SF = 0.0;
    }
    return 2.0 * StehfestInvertOverP<N>(tD, [&](double p) {
               const double sp = std::sqrt(p);
               const double k0 = K0c(sp);
               const double spk1 = sp * K1c(sp);
               return (k0 + SF * spk1) / (spk1 * (SF * p * CD + 1.0) + p * CD * k0);
           });
}

// The inversion with Terms terms (StehfestTerms unless it is
// StehfestCheckTerms): invert is called with the number as a type, for the
// solutions' templates.
template <class F> double withTerms(int Terms, F &&invert)
{
    return Terms == StehfestCheckTerms ? invert(std::integral_constant<int, StehfestCheckTerms>{})
                                       : invert(std::integral_constant<int, StehfestTerms>{});
}

} // namespace

double StehfestHantush(double tD, double rB, int Terms)
{
    return withTerms(Terms, [&](auto n) { return stehfestHantush<decltype(n)::value>(tD, rB); });
}

double StehfestHantushStorage(double tD, double beta, double rB, int Terms)
{
    return withTerms(Terms, [&](auto n) { return stehfestHantushStorage<decltype(n)::value>(tD, beta, rB); });
}

double StehfestNeumanPartial(double tD, double gamma, double beta, double sigma, double ZD1, double ZD2, double DD,
                             double LD, int Terms)
{
    return withTerms(Terms, [&](auto n) {
        return stehfestNeumanPartial<decltype(n)::value>(tD, gamma, beta, sigma, ZD1, ZD2, DD, LD);
    });
}

double StehfestBoulton(double tD, double sigma, double phi, int Terms)
{
    return withTerms(Terms, [&](auto n) { return stehfestBoulton<decltype(n)::value>(tD, sigma, phi); });
}

double StehfestCooperSlug(double tD, double alpha, int Terms)
{
    return withTerms(Terms, [&](auto n) { return stehfestCooperSlug<decltype(n)::value>(tD, alpha); });
}

double StehfestDoublePorosity(double tD, double sigma, double lambda, int Terms)
{
    return withTerms(Terms, [&](auto n) { return stehfestDoublePorosity<decltype(n)::value>(tD, sigma, lambda); });
}

double StehfestMoenchSlabTransient(double tD, double RD, double sigma, double gamma, double SF, int Terms)
{
    return withTerms(Terms,
                     [&](auto n) { return stehfestMoenchSlabTransient<decltype(n)::value>(tD, RD, sigma, gamma, SF); });
}

double StehfestMoenchSphereTransient(double tD, double RD, double sigma, double gamma, double SF, int Terms)
{
    return withTerms(
        Terms, [&](auto n) { return stehfestMoenchSphereTransient<decltype(n)::value>(tD, RD, sigma, gamma, SF); });
}

double StehfestMoenchSlabSteady(double tD, double RD, double sigma, double gamma, double SF, int Terms)
{
    return withTerms(Terms,
                     [&](auto n) { return stehfestMoenchSlabSteady<decltype(n)::value>(tD, RD, sigma, gamma, SF); });
}

double StehfestMoenchSphereSteady(double tD, double RD, double sigma, double gamma, double SF, int Terms)
{
    return withTerms(Terms,
                     [&](auto n) { return stehfestMoenchSphereSteady<decltype(n)::value>(tD, RD, sigma, gamma, SF); });
}

double StehfestPapadopulos(double tD, double CD, int Terms)
{
    return withTerms(Terms, [&](auto n) { return stehfestPapadopulos<decltype(n)::value>(tD, CD); });
}

double StehfestAgarwal(double tD, double CD, double SF, int Terms)
{
    return withTerms(Terms, [&](auto n) { return stehfestAgarwal<decltype(n)::value>(tD, CD, SF); });
}

double WtaqDrawdown(std::uint8_t model, std::uint8_t pumpPartial, std::uint8_t obsKind, double q1,
                    double q2, double q3, double q4, double q5, double q6, double q7, double q8,
                    double q9, double q10)
{
    if ((model != 1 && model != 2) || q3 <= 0.0)
        return 0.0;
    const double ts = q1 / q3;
    const double zD1 = (q7 - q6) / q7;
    const double zD2 = (q7 - q6 + q8) / q7;
    const double lD = q9 / q7;
    const double dD = (q9 - q10) / q7;
    const double beta = (q5 / q7) * (q5 / q7) * q4;
    const bool partial = pumpPartial == 1;

    double result;
    if (model == 2) {
        auto pump = [&](const Root &r) {
            return partial ? FastSin(r.x * (1.0 - dD)) - FastSin(r.x * (1.0 - lD)) : r.sin;
        };
        auto obs = [&](const Root &r) {
            switch (obsKind) {
            case 0: return r.sin / r.x;
            case 1: return (FastSin(r.x * zD2) - FastSin(r.x * zD1)) / ((zD2 - zD1) * r.x);
            default: return FastCos(r.x * zD1);
            }
        };
        result = InvertWaterTable<StehfestTerms>(ts, q2, beta, q3, pump, obs);
        if (partial)
            result /= lD - dD;
    } else {
        result = StehfestTheis(ts);
        if (partial && obsKind != 0) {
            const bool point = obsKind == 2;
            double total = 0.0;
            double previous = 0.0;
            for (int n = 1; n <= 20; ++n) {
                const double npi = n * Pi;
                const double pumpScreen = std::sin(npi * lD) - std::sin(npi * dD);
                const double geometry =
                    point ? std::cos(npi * (1.0 - zD1)) / n * pumpScreen
                          : (std::sin(npi * (1.0 - zD2)) - std::sin(npi * (1.0 - zD1))) / (n * n)
                                * pumpScreen;
                const double nb = npi * npi * beta;
                // Stehfest sum of K0(sqrt(p + n^2 pi^2 beta)) / p, still to be
                // multiplied by ln2 / ts like the total below.
                const double laplace =
                    StehfestInvertOverP(ts, [&](double p) { return K0s(p + nb); }) * ts / Ln2;
                const double term = geometry * laplace;
                total += term;
                if (std::fabs(term + previous) <= 1e-6 * std::fabs(total))
                    break;
                previous = term;
            }
            double pp = total * Ln2 / ts;
            if (!point)
                pp *= -1.0 / ((zD2 - zD1) * Pi);
            pp *= 4.0 / ((lD - dD) * Pi);
            result += pp;
        }
    }
    return result > 0.0 ? result : 0.0;
}

} // namespace brv
