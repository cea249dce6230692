#pragma once
// Derivative-free minimisation: a Nelder-Mead downhill simplex on unbounded
// coordinates and a driver that maps parameters with lower and/or upper
// limits (or fixed ones) onto such coordinates.
#include "platform/brivanto_error.h"
#include "platform/matrix.h"
#include "solutions/fit/opt_control.h"

#include <any>
#include <functional>
#include <stdexcept>
#include <vector>

namespace brv {

// Objects handed through to the objective unchanged.
using TObjectArray = std::vector<std::any>;
// The objective: parameter values, the caller's constants and objects.
using TRealFunction =
    std::function<double(const TVec &pars, const TVec &consts, const TObjectArray &objects)>;

// A call of the optimiser with inconsistent arguments.
class EOptimizationError : public EBrivantoError {
public:
    using EBrivantoError::EBrivantoError;
};

// How a parameter is mapped onto its coordinate.
enum TBoundClass { bcFree = 0, bcLower = 1, bcUpper = 2, bcBoth = 3, bcFixed = 4 };

struct TSimplexParams {
    explicit TSimplexParams(int n) : Pars(n), LB(n, 0.0), UB(n, 0.0), BoundClass(n, bcFree), dynarr(n) {}
    TVec Pars;
    TRealFunction Func;
    std::vector<double> LB;
    std::vector<double> UB;
    std::vector<int> BoundClass;
    TVec dynarr;
};

// Bound class from the limits; a NaN limit counts as finite.
int BoundClassOf(double lb, double ub);

// Parameter values x from the coordinates z (one per non-fixed parameter).
void UnboundedToBounded(const TVec &z, const TSimplexParams &params, TVec &x);
// Coordinates z from the start values params.Pars.
void BoundedToUnbounded(const TSimplexParams &params, TVec &z);
// The objective seen by the simplex: the last object must be the driver's
// TSimplexParams* (std::bad_any_cast otherwise).
double BoundedObjective(const TVec &z, const TVec &consts, const TObjectArray &objects);

// Minimises Func from the start values Pars (replaced by the optimum) within
// LB..UB (-inf / +inf for no limit, LB = UB for a fixed parameter). MaxIter
// bounds the iterations (at most MaxIter + 1 run), Tol is the convergence
// tolerance in coordinate space. Control may be null; when present its
// Cancel is read once per iteration, its IterationCount is written at the
// start of each iteration unless Cancel is set, and its StopReason at the
// end. Returns the iterations performed. Throws EOptimizationError when the
// limit arrays do not match the parameters; exceptions of Func pass through
// (StopReason is then not written).
int BoundedSimplex(const TRealFunction &Func, TVec &Pars, const TVec &Consts,
                   const TObjectArray &Objects, const TVec &LB, const TVec &UB, double &FMin,
                   TOptStopReason &StopReason, int MaxIter, double Tol, TOptControl *Control);

// The simplex itself on the coordinates Pars (start point in, best vertex
// out). A non-finite objective value counts as worse than any finite one
// (and is reported as +inf in FMin).
// When all start vertices have the same value the objective gives no
// direction: the run stops at once, returns the start point and reports
// OptResNotFound (not converged).
int NelderMeadSimplex(const TRealFunction &Func, TVec &Pars, const TVec &Consts,
                      const TObjectArray &Objects, double &FMin, TOptStopReason &StopReason,
                      int MaxIter, double Tol, TOptControl *Control);

} // namespace brv
