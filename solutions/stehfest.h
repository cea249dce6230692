#pragma once
// Numerical inversion of Laplace transforms by Stehfest's algorithm with eight
// terms, and the Theis solution inverted that way; and the same inversion
// with sixteen terms, which measures how far the eight-term one is off.
//
// Also compiled into the horizontal-well shared library (which carries its
// own copy of the table), so it depends on nothing but bessel_k and the C++
// standard library.
#include <array>

namespace brv {

inline constexpr int StehfestTerms = 8;
// The order of the second inversion. Its error is of another size and
// sign pattern than that of eight terms, and where eight terms are good to a
// percent, sixteen are good to about a thousandth (in double precision the
// larger coefficients, up to about 4e9, still leave six digits of a sum of
// order one), so the difference of the two is the eight-term error.
inline constexpr int StehfestCheckTerms = 16;
// Bessel K is never evaluated beyond this argument: K0(708) is already
// subnormal, and larger arguments would only underflow to 0.
inline constexpr double BesselArgCap = 708.0;
inline constexpr double Ln2 = 0.6931471805599453;

// Entries 1..N hold V1..VN, the others are 0.
using TStehfestTable = std::array<double, 21>;

// Refills the table. It is already filled before main() runs (constant
// initialisation), so calling this at start-up is harmless and only
// documents the initialisation order.
void ComputeStehfestCoefficients();
// Terms: StehfestTerms or StehfestCheckTerms.
const TStehfestTable &StehfestCoefficients(int Terms = StehfestTerms);
// V_i / i, for transforms of the form G(p) / p (see StehfestInvertOverP).
const TStehfestTable &StehfestCoefficientsOverI(int Terms = StehfestTerms);

inline double CapBesselArg(double x) { return x > BesselArgCap ? BesselArgCap : x; }
// The same cap for the square of the argument (708^2 is exact).
inline double CapBesselArgSquare(double q)
{
    return q > BesselArgCap * BesselArgCap ? BesselArgCap * BesselArgCap : q;
}

// Sum over i = 1..N of V_i F(p_i) with p_i = i ln2 / tD, times ln2 / tD.
// Solutions multiply by their own factor (2 for the well-function form).
template <int N = StehfestTerms, class F> double StehfestInvert(double tD, F &&transform)
{
    static_assert(N == StehfestTerms || N == StehfestCheckTerms);
    const TStehfestTable &v = StehfestCoefficients(N);
    const double a = Ln2 / tD;
    double sum = 0.0;
    for (int i = 1; i <= N; ++i)
        sum += v[i] * transform(i * a);
    return sum * a;
}

// The same for a transform F(p) = G(p) / p, which most drawdowns are: since
// p_i = i ln2 / tD, the sum V_i G(p_i) / p_i times ln2 / tD is simply the sum
// of V_i / i G(p_i), which saves eight divisions per drawdown.
template <int N = StehfestTerms, class G> double StehfestInvertOverP(double tD, G &&transformTimesP)
{
    static_assert(N == StehfestTerms || N == StehfestCheckTerms);
    const TStehfestTable &w = StehfestCoefficientsOverI(N);
    const double a = Ln2 / tD;
    double sum = 0.0;
    for (int i = 1; i <= N; ++i)
        sum += w[i] * transformTimesP(i * a);
    return sum;
}

// Theis well function W(u) for tD = 1/(4u), from K0(sqrt p)/p.
double StehfestTheis(double tD);

} // namespace brv
