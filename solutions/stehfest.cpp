#include "solutions/stehfest.h"

#include "solutions/bessel_k.h"

#include <algorithm>
#include <cmath>

namespace brv {

namespace {

constexpr TStehfestTable MakeStehfestTable(int N)
{
    const int NH = N / 2;
    TStehfestTable v{};
    double G[2 * StehfestCheckTerms + 1] = {};
    double H[StehfestCheckTerms / 2 + 1] = {};
    G[0] = 1.0;
    G[1] = 1.0;
    for (int i = 2; i <= N; ++i)
        G[i] = i * G[i - 1];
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
    int sn = 2 * (NH - (NH / 2) * 2) - 1;
    for (int i = 1; i <= N; ++i) {
        double vi = 0.0;
        for (int k = (i + 1) / 2; k <= std::min(i, NH); ++k) {
            if (2 * k == i)
                vi += H[k] / G[i - k];
            else if (k == i)
                vi += H[k] / G[2 * k - i];
            else
                vi += H[k] / (G[i - k] * G[2 * k - i]);
        }
        v[i] = sn * vi;
        sn = -sn;
    }
    return v;
}

// Constant-initialised, so that no static constructor elsewhere can see an
// empty table, in the program and in the shared library alike.
constexpr TStehfestTable OverI(const TStehfestTable &v)
{
    TStehfestTable w{};
    for (int i = 1; i < static_cast<int>(v.size()); ++i)
        w[i] = v[i] / i;
    return w;
}

constinit TStehfestTable gStehfest = MakeStehfestTable(StehfestTerms);
constinit TStehfestTable gStehfestOverI = OverI(MakeStehfestTable(StehfestTerms));
constinit TStehfestTable gCheck = MakeStehfestTable(StehfestCheckTerms);
constinit TStehfestTable gCheckOverI = OverI(MakeStehfestTable(StehfestCheckTerms));

} // namespace

void ComputeStehfestCoefficients()
{
    gStehfest = MakeStehfestTable(StehfestTerms);
    gStehfestOverI = OverI(gStehfest);
    gCheck = MakeStehfestTable(StehfestCheckTerms);
    gCheckOverI = OverI(gCheck);
}

const TStehfestTable &StehfestCoefficients(int Terms) { return Terms == StehfestCheckTerms ? gCheck : gStehfest; }
const TStehfestTable &StehfestCoefficientsOverI(int Terms)
{
    return Terms == StehfestCheckTerms ? gCheckOverI : gStehfestOverI;
}

double StehfestTheis(double tD)
{
    return 2.0 * StehfestInvertOverP(tD, [](double p) { return BesselK0OfSquare(CapBesselArgSquare(p)); });
}

} // namespace brv
