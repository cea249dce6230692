#pragma once
// The least-squares fit of the unlocked parameters of one analysis data list
// to its observed drawdowns, by the bounded Simplex over the test's forward
// model. It runs on the fit thread: it reads the test, the analysis and the
// data list throughout, works on copies of the parameters and writes the
// data list's own parameters once, after convergence.
#include "solutions/fit/simplex.h"

namespace brv {

class TTest;
class TAnalysis;
class TAnalysisDatalist;
class TOptControl;
class TDrawdownModel;

/// What one fit prepares once for all its evaluations: the test's prepared
/// forward model and the vector that receives the modelled drawdowns.
struct TFitWorkspace {
    TDrawdownModel *Model = nullptr;
    TVec Modelled;
};

class TMethodParam;

/// Whether the fit varies the parameter: unlocked and visible. A hidden
/// parameter takes no part in the chosen model, so it is held as if locked.
bool IsFitted(const TMethodParam &P);

/// The common automatic fit of every test kind. True only when the optimiser
/// converged and the unlocked parameters of AL took the optimum. OptControl
/// may be null (then no messages are produced); messages go only there.
/// Exceptions of the model or the optimiser pass through with AL unchanged.
bool FitData(TTest *ATest, TAnalysis *A, TAnalysisDatalist *AL, TOptControl *OptControl);

/// Sum of squared drawdown residuals in square metres. Objects: 0 TTest*,
/// 1 const TVec* times (s), 2 const TVec* observed drawdowns (m),
/// 3 TAnalysis*, 4 TAnalysisDatalist*, 5 TMethodParamList* working copies,
/// 6 TOptControl* (optional), 7 TFitWorkspace* (optional: then its model
/// computes instead of the test's ComputeDrawdowns, into its vector);
/// anything behind them is ignored. A model that
/// fails or gives fewer values than times yields +inf, which the Simplex
/// ranks below every finite value.
double FitObjective(const TVec &pars, const TVec &consts, const TObjectArray &objects);

} // namespace brv
