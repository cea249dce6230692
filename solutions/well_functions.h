#pragma once
// The Theis well function W(u), i.e. the exponential integral E1(u), by the
// classical polynomial (u <= 1) and rational (1 < u <= 10) approximations.
// Their accuracy is about 2e-7 absolute; the fit never needs more.
#include <cmath>

namespace brv {

// u <= 0 and NaN give 1, u > 10 gives 1e-8 (the tail is deliberately cut off,
// so W jumps down from about 4.16e-6 at u = 10). Never throws, never allocates.
// In line: the Theis fit evaluates it for every time of every evaluation.
inline double WellFunctionW(double u)
{
    if (u > 10.0)
        return 1e-8;
    if (!(u > 0.0))
        return 1.0;
    // The powers are rounded to double one by one, as the coefficients were
    // tabulated for; Horner's scheme would round differently.
    const double u2 = u * u;
    const double u3 = u2 * u;
    const double u4 = u3 * u;
    if (u <= 1.0) {
        const double u5 = u4 * u;
        // The polynomial is summed as a tree and the logarithm added last, so
        // that the two overlap instead of waiting for each other.
        const double poly = ((-0.57721566 + 0.99999193 * u) + (-0.24991055 * u2 + 0.0551997 * u3)) +
                            (-0.00976004 * u4 + 0.00107857 * u5);
        return poly - std::log(u);
    }
    const double num = u4 + 8.5733287401 * u3 + 18.0590169730 * u2 + 8.6347608925 * u + 0.2677737343;
    const double den = u4 + 9.5733223454 * u3 + 25.6329561486 * u2 + 21.0996530827 * u + 3.9584969228;
    return num / (den * (u * std::exp(u)));
}

} // namespace brv
