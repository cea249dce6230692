#pragma once
// The diagnostic derivative of drawdown with respect to the natural logarithm
// of time, plotted with every analysis, data list and type curve.
#include "platform/matrix.h"

#include <cstdint>

namespace brv {

/// How the derivative is formed. Stored as a 4-byte ordinal by the
/// derivative settings of an analysis, so the values are fixed.
enum TDerivMethod : std::int32_t { dmStandard = 0, dmBourdet = 1, dmRegressive = 2 };

/// Writes ds/d(ln t) into column 2 of the rows 1 .. n-2 of Mtx (column 0
/// time, positive and ascending, in any unit; column 1 drawdown). Rows 0 and
/// n-1 keep what column 2 held; with fewer than three rows, or an ordinal
/// outside the three methods, nothing is written.
///
/// dmStandard: the slope of the parabola through the point and its two
/// neighbours; AbsValues stores its absolute value (the only method that
/// honours the flag).
/// dmBourdet, dmRegressive: the distance-weighted mean of a backward and a
/// forward slope. L is the smoothing distance in units of ln t: with L = 0
/// the neighbours are the adjacent rows; otherwise the nearest rows at least
/// L away (or the first and the last row when there is none). dmBourdet takes
/// the chord to those rows, dmRegressive the least-squares slope of every row
/// of the window (row i included).
///
/// A matrix with rows to fill but fewer than three columns raises
/// std::invalid_argument before anything is written.
void ComputeDerivative(TMtx &Mtx, bool AbsValues, TDerivMethod Method, double L);

} // namespace brv
