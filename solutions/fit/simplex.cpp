/*
 * Minimises a function without derivatives. BoundedSimplex turns limited parameters into unlimited
 * coordinates, leaves out the fixed ones and hands BoundedObjective to NelderMeadSimplex, which
 * knows nothing of limits. Each evaluation maps the coordinates back before the caller's function
 * sees them, and the final point takes the same way. The TSimplexParams of the run travels as the
 * last entry of the object array, so that position is reserved for it.
 */
#include "solutions/fit/simplex.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace brv {

namespace {

constexpr double Pi = 3.141592653589793;
constexpr double TwoPi = 2.0 * Pi;

// A value that cannot be compared (NaN) or is not a real result (+-inf)
// must never win: it ranks behind every finite value.
double Rank(double y) { return std::isfinite(y) ? y : std::numeric_limits<double>::infinity(); }

} // namespace

// The classes add up as flags: a finite lower limit gives 1, a finite upper one 2, both 3. Equal
// finite limits turn 3 into 4, a fixed parameter.
int BoundClassOf(double lb, double ub)
{
    int cls = (std::isinf(lb) ? 0 : bcLower) + (std::isinf(ub) ? 0 : bcUpper);
    if (cls == bcBoth && lb == ub)
        cls = bcFixed;
    return cls;
}

void UnboundedToBounded(const TVec &z, const TSimplexParams &params, TVec &x)
{
    const int n = static_cast<int>(params.BoundClass.size());
    x.Size(n);
    // Index into z, which has no entry for fixed parameters: their case continues the loop and so
    // skips the increment at the end. BoundedToUnbounded leaves them out in the same way, which
    // keeps both sides aligned.
    int k = 0;
    for (int i = 0; i < n; ++i) {
        const double lb = params.LB[i];
        const double ub = params.UB[i];
        switch (params.BoundClass[i]) {
        case bcFixed: x[i] = lb; continue;
        case bcFree: x[i] = z[k]; break;
        case bcLower: x[i] = lb + z[k] * z[k]; break;
        case bcUpper: x[i] = ub - z[k] * z[k]; break;
        default: {
            // Takes off whole turns, leaving an angle between about -Pi and Pi with the same sine.
            // The sine then spans the range: for limits 0 and 10, z = 0 gives 5 and z = Pi/2 gives
            // 10.
            const double zr = z[k] - TwoPi * std::nearbyint(z[k] / TwoPi);
            // Not std::clamp: limits the user typed in the wrong order must
            // give a defined value, not undefined behaviour.
            const double v = lb + (ub - lb) * (std::sin(zr) + 1.0) / 2.0;
            x[i] = v < lb ? lb : (v > ub ? ub : v);
            break;
        }
        }
        ++k;
    }
}

// Inverse of UnboundedToBounded for the start point; a start value outside a limit is moved onto
// it. With a lower limit of 1, x = 10 becomes sqrt(9) = 3, which maps back to 1 + 9 = 10.
void BoundedToUnbounded(const TSimplexParams &params, TVec &z)
{
    const int n = static_cast<int>(params.BoundClass.size());
    std::vector<double> out;
    for (int i = 0; i < n; ++i) {
        const double x = params.Pars[i];
        const double lb = params.LB[i];
        const double ub = params.UB[i];
        switch (params.BoundClass[i]) {
        case bcFixed: continue;
        case bcFree: out.push_back(x); break;
        case bcLower: out.push_back(x > lb ? std::sqrt(x - lb) : 0.0); break;
        case bcUpper: out.push_back(x < ub ? std::sqrt(ub - x) : 0.0); break;
        default:
            if (x <= lb)
                out.push_back(-Pi / 2.0);
            else if (x >= ub)
                out.push_back(Pi / 2.0);
            else {
                // The extra turn keeps the relative start step of the simplex
                // from vanishing for a value near the middle of its range.
                double u = 2.0 * (x - lb) / (ub - lb) - 1.0;
                // Rounding could carry u slightly past 1 or -1, where asin returns NaN.
                u = std::max(-1.0, std::min(1.0, u));
                // For x = 5 in 0..10 this gives z = 6.283. The 5 % start step then moves z by
                // 0.314 and x to about 6.55; from z = 0 the step would be a mere 0.0025.
                out.push_back(std::asin(u) + TwoPi);
            }
            break;
        }
    }
    z = TVec(std::move(out));
}

double BoundedObjective(const TVec &z, const TVec &consts, const TObjectArray &objects)
{
    if (objects.empty())
        throw std::bad_any_cast();
    auto *params = std::any_cast<TSimplexParams *>(objects.back());
    // dynarr is a buffer reused by every evaluation of the run, so one TSimplexParams must not
    // serve two evaluations at the same time.
    UnboundedToBounded(z, *params, params->dynarr);
    return params->Func(params->dynarr, consts, objects);
}

int BoundedSimplex(const TRealFunction &Func, TVec &Pars, const TVec &Consts,
                   const TObjectArray &Objects, const TVec &LB, const TVec &UB, double &FMin,
                   TOptStopReason &StopReason, int MaxIter, double Tol, TOptControl *Control)
{
    const int n = Pars.Length();
    if (LB.Length() != n || UB.Length() != n)
        throw EOptimizationError("Simplex: Lengths of n, LB and UB do not match!");

    TSimplexParams params(n);
    params.Func = Func;
    for (int i = 0; i < n; ++i) {
        params.LB[i] = LB[i];
        params.UB[i] = UB[i];
        params.Pars[i] = Pars[i];
        params.BoundClass[i] = BoundClassOf(LB[i], UB[i]);
    }
    TObjectArray objects = Objects;
    // Added to a copy, so the caller's array stays unchanged. The pointer refers to a local
    // variable and is valid only until this function returns.
    objects.emplace_back(&params);

    TVec z;
    BoundedToUnbounded(params, z);
    const int iterations =
        NelderMeadSimplex(BoundedObjective, z, Consts, objects, FMin, StopReason, MaxIter, Tol, Control);
    TVec x;
    UnboundedToBounded(z, params, x);
    // Pars is written only here, so it keeps its start values if the objective throws.
    for (int i = 0; i < n; ++i)
        Pars[i] = x[i];
    return iterations;
}

int NelderMeadSimplex(const TRealFunction &Func, TVec &Pars, const TVec &Consts,
                      const TObjectArray &Objects, double &FMin, TOptStopReason &StopReason,
                      int MaxIter, double Tol, TOptControl *Control)
{
    // Can be 0 when every parameter is fixed. The single vertex then has no coordinates, d stays
    // 0, and with a positive Tol the run ends as converged after one iteration.
    const int m = Pars.Length();
    const int rows = m + 1;
    StopReason = OptResNotFound;
    int k = 0;

    // Row i has coordinate i displaced, and the last row remains the start point: {2, 0} gives
    // {2.1, 0}, {2, 0.0025} and {2, 0}. Zero needs the fixed step because a relative one would not
    // move it.
    std::vector<TVec> P(rows, Pars);
    for (int i = 0; i < m; ++i)
        P[i][i] = Pars[i] == 0.0 ? 0.0025 : 1.05 * Pars[i];
    std::vector<double> Y(rows);
    for (int i = 0; i < rows; ++i)
        Y[i] = Rank(Func(P[i], Consts, Objects));

    // Equal values at every vertex give the simplex no direction; the
    // measure below would be 0 and the run would claim convergence at a
    // point it never moved from.
    if (m > 0 && std::all_of(Y.begin(), Y.end(), [&](double y) { return y == Y[0]; })) {
        Pars = P[m];
        FMin = Y[m];
        if (Control)
            Control->SetStopReason(StopReason);
        return 0;
    }

    // c is the centroid, r the reflected point and t the expanded or contracted trial point.
    TVec c(m), r(m), t(m);
    int b = 0;
    auto put = [&](int row, const TVec &point, double y) {
        P[row] = point;
        Y[row] = y;
    };
    while (StopReason == OptResNotFound) {
        // Once a cancel is requested the progress display keeps the count of
        // the last iteration that was meant to run.
        if (Control && !Control->Cancel.load())
            Control->SetIterationCount(k);
        // Finds the lowest and highest vertex, b and w. Both start at row 0, so a value below Y[b]
        // cannot also exceed Y[w] and the else is sufficient.
        b = 0;
        int w = 0;
        for (int i = 1; i < rows; ++i) {
            if (Y[i] < Y[b])
                b = i;
            else if (Y[i] > Y[w])
                w = i;
        }
        // The centroid leaves out the worst vertex, so m of the m + 1 rows are summed.
        for (int j = 0; j < m; ++j) {
            double s = 0.0;
            for (int i = 0; i < rows; ++i)
                if (i != w)
                    s += P[i][j];
            c[j] = s / m;
        }
        for (int j = 0; j < m; ++j)
            r[j] = 2.0 * c[j] - P[w][j];
        const double yr = Rank(Func(r, Consts, Objects));
        if (yr < Y[b]) {
            // Expansion along the same line, to c + 3 * (c - w): with w = 4 and c = 2 the
            // reflection is 0 and the expansion -4. It is measured against the best vertex rather
            // than yr, so it may be kept even where the reflection was lower.
            for (int j = 0; j < m; ++j)
                t[j] = 3.0 * r[j] - 2.0 * c[j];
            const double ye = Rank(Func(t, Consts, Objects));
            if (ye < Y[b])
                put(w, t, ye);
            else
                put(w, r, yr);
        } else {
            // The reflection is accepted as it stands only if it would not become the new worst
            // vertex; otherwise the next step would tend to reflect it straight back.
            bool worseElsewhere = false;
            for (int i = 0; i < rows; ++i)
                if (i != w && Y[i] > yr)
                    worseElsewhere = true;
            if (worseElsewhere) {
                put(w, r, yr);
            } else {
                // A reflection no worse than w replaces it first, so the contraction below starts
                // from the better side of the centroid.
                if (yr <= Y[w])
                    put(w, r, yr);
                for (int j = 0; j < m; ++j)
                    t[j] = (P[w][j] + c[j]) / 2.0;
                const double yk = Rank(Func(t, Consts, Objects));
                if (yk <= Y[w]) {
                    put(w, t, yk);
                } else {
                    // Values are not re-evaluated after a shrink; later steps
                    // replace them.
                    for (int i = 0; i < rows; ++i)
                        for (int j = 0; j < m; ++j)
                            P[i][j] = (P[i][j] + P[b][j]) / 2.0;
                }
            }
        }
        // Largest coordinate difference between rows b and w, as chosen at the top of this
        // iteration; row w may hold its new point by now. NaN is tracked separately because
        // std::max(d, diff) would silently keep d.
        double d = 0.0;
        bool nanDiff = false;
        for (int j = 0; j < m; ++j) {
            const double diff = std::fabs(P[w][j] - P[b][j]);
            if (std::isnan(diff))
                nanDiff = true;
            else
                d = std::max(d, diff);
        }
        ++k;
        // Coordinates that cannot be compared end the run without convergence; the reason stays
        // OptResNotFound unless the limit has been exceeded as well.
        if (nanDiff)
            break;
        // Convergence is tested first and so wins over limit and cancel. With MaxIter = 10 the
        // limit takes effect at k = 11. A cancel also reports OptResMaxIter; only the Cancel flag
        // tells the two apart.
        if (d < Tol)
            StopReason = OptResConverged;
        else if (k > MaxIter)
            StopReason = OptResMaxIter;
        else if (Control && Control->Cancel.load())
            StopReason = OptResMaxIter;
    }
    Pars = P[b];
    FMin = Y[b];
    // A run that converged on the last allowed iteration has converged.
    if (k > MaxIter && StopReason != OptResConverged)
        StopReason = OptResMaxIter;
    if (Control)
        Control->SetStopReason(StopReason);
    return k;
}

} // namespace brv
