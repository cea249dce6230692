#include "solutions/derivative.h"

#include <cmath>
#include <stdexcept>
#include <vector>

namespace brv {

namespace {

// Least-squares slope of s against x over the rows first .. last. Centred
// sums keep the slope accurate when ln t is large compared with its spread.
double windowSlope(const std::vector<double> &x, const std::vector<double> &s, int first, int last)
{
    const int count = last - first + 1;
    double mx = 0, ms = 0;
    for (int r = first; r <= last; ++r) {
        mx += x[r];
        ms += s[r];
    }
    mx /= count;
    ms /= count;
    double sxy = 0, sxx = 0;
    for (int r = first; r <= last; ++r) {
        const double dx = x[r] - mx;
        sxy += dx * (s[r] - ms);
        sxx += dx * dx;
    }
    return sxy / sxx;
}

} // namespace

void ComputeDerivative(TMtx &Mtx, bool AbsValues, TDerivMethod Method, double L)
{
    const int n = Mtx.Rows();
    if (n < 3)
        return;
    if (Method != dmStandard && Method != dmBourdet && Method != dmRegressive)
        return;
    if (Mtx.Cols() < 3)
        throw std::invalid_argument("ComputeDerivative: the matrix needs three columns");

    std::vector<double> x(n), s(n);
    for (int r = 0; r < n; ++r) {
        x[r] = std::log(Mtx(r, 0));
        s[r] = Mtx(r, 1);
    }

    for (int i = 1; i <= n - 2; ++i) {
        double value;
        if (Method == dmStandard) {
            const double d1 = x[i] - x[i - 1];
            const double d2 = x[i + 1] - x[i];
            const double d = d1 + d2;
            value = s[i + 1] * d1 / (d * d2) + s[i] * (d2 - d1) / (d1 * d2) - s[i - 1] * d2 / (d * d1);
            if (AbsValues)
                value = std::fabs(value);
        } else {
            int k = i - 1;
            int j = i + 1;
            if (L != 0) {
                // A NaN distance satisfies no search, so the end rows serve.
                k = 0;
                for (int r = i - 1; r >= 0; --r)
                    if (std::fabs(x[i] - x[r]) >= L) {
                        k = r;
                        break;
                    }
                j = n - 1;
                for (int r = i + 1; r <= n - 1; ++r)
                    if (std::fabs(x[r] - x[i]) >= L) {
                        j = r;
                        break;
                    }
            }
            const double db = x[i] - x[k];
            const double df = x[j] - x[i];
            double mb, mf;
            if (Method == dmRegressive && L != 0) {
                mb = windowSlope(x, s, k, i);
                mf = windowSlope(x, s, i, j);
            } else {
                // Two-point windows: the chord is the least-squares slope too.
                mb = (s[i] - s[k]) / db;
                mf = (s[j] - s[i]) / df;
            }
            value = (mb * df + mf * db) / (db + df);
        }
        Mtx(i, 2) = value;
    }
}

} // namespace brv
