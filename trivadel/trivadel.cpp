// The two exports of libtrivadel.so: the horizontal-well integrals evaluated
// by Gauss-Legendre quadrature with node doubling.
#include "trivadel/trivadel.h"

#include "trivadel/gauss_legendre.h"
#include "trivadel/special_functions.h"
#include "trivadel/stehfest_theis.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace brv {

namespace {

constexpr double Pi = 3.141592653589793;
constexpr double SqrtPi = 1.772453850905516;
constexpr double StartTime = 1e-8;
constexpr double QuadTolerance = 1e-4;
constexpr int MaxSeriesTerms = 10000;
constexpr double SeriesTolerance = 1e-8;
// Doublings of the node count: the piece that starts at 1e-8 stops at 512
// nodes, the others at 2^(MaxGaussLevel+1). Both limits are finite so that
// no argument (an infinite tD, LD = 0) can keep a fit busy for ever.
constexpr int EarlyDoublings = 8;
constexpr int LaterDoublings = MaxGaussLevel;

// 1 + 2 sum_{i>=1} exp(-pi^2 i^2 a tau) c1_i c2_i with c1_i = cos(i theta1),
// c2_i = cos(i theta2) (theta2 may be absent: c2_i = c1_i).
//
// The sum stops when the remaining terms together can no longer change it by
// more than 1e-8 of its value (or by 1e-10 absolutely, where the sum itself
// is vanishingly small), judged by the exponential envelope: comparing two
// successive terms, as one might, stops after a few nearly equal terms at
// small tau and when a cosine happens to vanish.
double CosineSeries(double a, double tau, double theta1, double theta2, int minTerms)
{
    const double q = std::exp(-Pi * Pi * a * tau);
    const double q2 = q * q;
    const double cs1 = std::cos(theta1), sn1 = std::sin(theta1);
    const double cs2 = std::cos(theta2), sn2 = std::sin(theta2);
    double c1 = 1.0, s1 = 0.0, c2 = 1.0, s2 = 0.0;
    double envelope = 1.0; // exp(-pi^2 i^2 a tau)
    double ratio = q;      // envelope(i) / envelope(i-1) = q^(2i-1)
    double sum = 0.0;
    for (int i = 1; i <= MaxSeriesTerms; ++i) {
        envelope *= ratio;
        ratio *= q2;
        // Rotations instead of cos(i theta): no trigonometric call per term,
        // and the error grows only linearly with i.
        const double c1n = c1 * cs1 - s1 * sn1;
        s1 = s1 * cs1 + c1 * sn1;
        c1 = c1n;
        const double c2n = c2 * cs2 - s2 * sn2;
        s2 = s2 * cs2 + c2 * sn2;
        c2 = c2n;
        sum += envelope * c1 * c2;
        if (i < minTerms)
            continue;
        // Terms beyond i are at most envelope * ratio * (1 + r + r^2 + ...)
        // with r = ratio * q2 (the ratios decrease).
        const double next = envelope * ratio;
        const double r = ratio * q2;
        const double tail = 2.0 * next / (1.0 - r);
        if (!(tail > SeriesTolerance * std::fabs(1.0 + 2.0 * sum)) || !(tail > 1e-10))
            break;
    }
    return 1.0 + 2.0 * sum;
}

double ErfPair(double tau, double x)
{
    const double s = 2.0 * std::sqrt(tau);
    return ErrorFunction((1.0 + x) / s) + ErrorFunction((1.0 - x) / s);
}

// Node doubling from two nodes until two estimates agree; a non-finite
// estimate ends the doubling at once (it will not get better).
template <class F>
double DoublingQuadrature(F &&f, double a, double b, int maxDoublings)
{
    double previous = GaussLegendre(f, a, b, 0);
    if (!std::isfinite(previous))
        return previous;
    for (int level = 1; level <= maxDoublings; ++level) {
        const double estimate = GaussLegendre(f, a, b, level);
        if (!std::isfinite(estimate))
            return estimate;
        const double change = std::fabs(estimate - previous);
        if (change < QuadTolerance * std::fabs(estimate) || change < QuadTolerance * QuadTolerance)
            return estimate;
        previous = estimate;
    }
    return previous;
}

// The integral from 1e-8 to tD in the pieces at 0.1 and 100, times sqrt(pi)/4.
template <class F>
double PiecewiseIntegral(F &&f, double tD)
{
    double total;
    if (tD <= 0.1) {
        total = DoublingQuadrature(f, StartTime, tD, EarlyDoublings);
    } else if (tD <= 100.0) {
        total = DoublingQuadrature(f, StartTime, 0.1, EarlyDoublings)
                + DoublingQuadrature(f, 0.1, tD, LaterDoublings);
    } else {
        total = DoublingQuadrature(f, StartTime, 0.1, EarlyDoublings)
                + DoublingQuadrature(f, 0.1, 100.0, LaterDoublings)
                + DoublingQuadrature(f, 100.0, tD, LaterDoublings);
    }
    return total * SqrtPi / 4.0;
}

// No exception may leave the library: its callers see a C function. The
// only possible one is running out of memory while the quadrature rules are
// built on first use; the caller then gets NaN, a failed computation.
template <class F>
double Guarded(F &&compute) noexcept
{
    try {
        return compute();
    } catch (...) {
        return std::numeric_limits<double>::quiet_NaN();
    }
}

double ClontsRamey(double tD, double xD, double yD, double zD, double zwD, double LD)
{
    const double early = std::min({(1.0 - xD) * (1.0 - xD) / 20.0,
                                   (2.0 * (zwD - 1.0) / LD + zD) * (2.0 * (zwD - 1.0) / LD + zD) / 20.0,
                                   (zD + 2.0 * zwD / LD) * (zD + 2.0 * zwD / LD) / 20.0});
    if (tD <= early)
        return trivadel::StehfestTheis(tD / (yD * yD + zD * zD)) / (4.0 * LD);
    const double a = LD * LD;
    const double theta1 = Pi * zwD;
    const double theta2 = Pi * (zD * LD + zwD);
    auto f = [&](double tau) {
        return std::exp(-yD * yD / (4.0 * tau)) / std::sqrt(tau) * ErfPair(tau, xD)
               * CosineSeries(a, tau, theta1, theta2, 3);
    };
    return PiecewiseIntegral(f, tD);
}

double Daviau(double tD, double a2, double a3, double a4, double a5)
{
    if (a3 == 0.5 || std::isnan(a3))
        a3 = 0.5001;
    const double a = a2 * a2;
    const double theta = Pi * a3;
    auto g = [&](double tau) {
        return std::exp(-a4 * a4 / (4.0 * tau)) / std::sqrt(tau) * ErfPair(tau, a5)
               * CosineSeries(a, tau, theta, theta, 1);
    };
    return PiecewiseIntegral(g, tD);
}

} // namespace

} // namespace brv

extern "C" double ClontsRameyPD(double tD, double xD, double yD, double zD, double zwD, double LD)
{
    return brv::Guarded([&] { return brv::ClontsRamey(tD, xD, yD, zD, zwD, LD); });
}

extern "C" double DaviauPD(double tD, double a2, double a3, double a4, double a5)
{
    return brv::Guarded([&] { return brv::Daviau(tD, a2, a3, a4, a5); });
}
