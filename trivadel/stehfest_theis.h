#pragma once
// The Theis solution by Stehfest inversion as the horizontal-well integrals
// need it: the library's own copy of the eight-term coefficient table and of
// K0, because libtrivadel.so shares no code with the program (it is
// delivered and loaded on its own). The arithmetic is the program's
// (solutions/stehfest.cpp, solutions/bessel_k.cpp) step for step, so that
// both give the same doubles; the library's tests compare the two.
// Header-only, like special_functions.h, so that the library and the tests
// compile the same code.
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

namespace brv::trivadel {

inline constexpr int StehfestTerms = 8;
inline constexpr double Ln2 = 0.6931471805599453;
// K0 is never evaluated beyond this argument (K0(708) is already subnormal).
inline constexpr double BesselArgCap = 708.0;

// Entries 1..8 hold V_i / i (the transform is of the form G(p) / p).
using TCoefficients = std::array<double, 21>;

constexpr TCoefficients StehfestOverI()
{
    constexpr int N = StehfestTerms;
    constexpr int NH = N / 2;
    double G[2 * N + 1] = {};
    G[0] = 1.0;
    G[1] = 1.0;
    for (int i = 2; i <= N; ++i)
        G[i] = i * G[i - 1];
    double H[NH + 1] = {};
    H[1] = 2.0 / G[NH - 1];
    for (int i = 2; i <= NH; ++i) {
        double ipow = 1.0;
        for (int k = 0; k < NH; ++k)
            ipow *= i;
        if (i != NH)
            H[i] = ipow * G[2 * i] / (G[NH - i] * G[i] * G[i - 1]);
        else
            H[i] = ipow * G[2 * i] / (G[i] * G[i - 1]);
    }
    TCoefficients w{};
    int sn = 2 * (NH - (NH / 2) * 2) - 1;
    for (int i = 1; i <= N; ++i) {
        double vi = 0.0;
        for (int k = (i + 1) / 2; k <= (i < NH ? i : NH); ++k) {
            if (2 * k == i)
                vi += H[k] / G[i - k];
            else if (k == i)
                vi += H[k] / G[2 * k - i];
            else
                vi += H[k] / (G[i - k] * G[2 * k - i]);
        }
        w[i] = (sn * vi) / i;
        sn = -sn;
    }
    return w;
}

inline constexpr TCoefficients StehfestCoefficientsOverI = StehfestOverI();

namespace k0 {

// Near-minimax fits (see solutions/bessel_k.cpp): for x <= 2, with y = x^2,
// K0(x) = A0(y) - ln(x) B0(y); beyond, K0(x) = e^-x / sqrt(x) P(1/x) / Q(1/x),
// evaluated as the reversed polynomials in x.
inline constexpr double A0[] = {0.11593151565841262755, 0.27898287891459587367, 0.025248929932210935872,
                                0.00084603509058447956191, 0.000014914719458200851098,
                                1.6271044643631966703e-7, 1.2084746671245990713e-9,
                                6.4967573397788216874e-12, 2.8175842232678634712e-14};
inline constexpr double B0[] = {1.0, 0.24999999999999754574, 0.015625000000016356624,
                                0.00043402777773582072588, 6.781684081670632888e-6,
                                6.7816801413710952361e-8, 4.7096672776376803735e-10,
                                2.398757713630865882e-12, 9.9213273261737089496e-15};
inline constexpr double P0[] = {1.253314137315500242, 17.593939089067563122, 88.454564025987630857,
                                199.82243373360427453, 208.6250967065393063, 92.826661350024090806,
                                13.863517723263694545, 0.32553669821842984607};
inline constexpr double Q0[] = {1.0, 14.162932362873025147, 72.27658501424661646, 167.54721891024399489,
                                183.24537070735234912, 89.122367265554307531, 16.126929165583706434,
                                0.67338343911394238242};
inline constexpr double SmallLimit = 2.0;
inline constexpr double UnderflowLimit = 746.0;

// Estrin's scheme, in the same tree as the program's, so the roundings agree.
template <std::size_t N>
inline double Poly(const double (&c)[N], double y)
{
    const double y2 = y * y;
    const double y4 = y2 * y2;
    const double p03 = (c[0] + c[1] * y) + (c[2] + c[3] * y) * y2;
    const double p47 = (c[4] + c[5] * y) + (c[6] + c[7] * y) * y2;
    const double p07 = p03 + p47 * y4;
    if constexpr (N == 9)
        return p07 + c[8] * (y4 * y4);
    else
        return p07;
}

template <std::size_t N>
inline double PolyReversed(const double (&c)[N], double x)
{
    double r[N];
    for (std::size_t i = 0; i < N; ++i)
        r[i] = c[N - 1 - i];
    return Poly(r, x);
}

} // namespace k0

// K0(sqrt(q)); +inf at 0, NaN for a negative or NaN q.
inline double BesselK0OfSquare(double q)
{
    if (std::isnan(q))
        return q;
    if (!(q > 0.0))
        return q == 0.0 ? std::numeric_limits<double>::infinity() : std::numeric_limits<double>::quiet_NaN();
    if (q <= k0::SmallLimit * k0::SmallLimit)
        return k0::Poly(k0::A0, q) - 0.5 * std::log(q) * k0::Poly(k0::B0, q);
    const double x = std::sqrt(q);
    if (x > k0::UnderflowLimit)
        return 0.0;
    return std::exp(-x) * k0::PolyReversed(k0::P0, x) / (k0::PolyReversed(k0::Q0, x) * std::sqrt(x));
}

// Theis well function W(u) for tD = 1/(4u), from 2 K0(sqrt p)/p.
inline double StehfestTheis(double tD)
{
    const double a = Ln2 / tD;
    double sum = 0.0;
    for (int i = 1; i <= StehfestTerms; ++i) {
        const double q = i * a;
        sum += StehfestCoefficientsOverI[i] *
               BesselK0OfSquare(q > BesselArgCap * BesselArgCap ? BesselArgCap * BesselArgCap : q);
    }
    return 2.0 * sum;
}

} // namespace brv::trivadel
