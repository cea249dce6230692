#pragma once
// Precomputed Neuman type curves A (early, elastic response) and B (late,
// drainage response) for a fully penetrating well in a water-table aquifer,
// on a fixed grid of 1/u and beta, with interpolation in them. A look-up is
// far cheaper than the eigenvalue series of the water-table model.
#include "platform/brivanto_error.h"
#include "platform/matrix.h"

#include <QString>

#include <array>
#include <stdexcept>

namespace brv {

// A value outside the range that a table covers.
class ERangeError : public EBrivantoError {
public:
    using EBrivantoError::EBrivantoError;
};

class TNeumanTable {
public:
    static constexpr int URows = 33;
    static constexpr int BetaCols = 19;

    // Fills both curves: up to 2 x 33 x 19 water-table evaluations, so it
    // takes a noticeable moment. Use GlobalNeumanTable() instead of making
    // another one.
    TNeumanTable();
    virtual ~TNeumanTable() = default;

    // Row i of the 1/u grid, column c of the beta grid.
    static double UGrid(int i);
    static double BetaGrid(int c);

    const TMtx &UAMtx() const { return FUAMtx; }
    const TMtx &UBMtx() const { return FUBMtx; }

    // Linear interpolation in curve A or B at 1/u = uvalue and beta =
    // betavalue (0.001 <= beta <= 7). Throws ERangeError for a 1/u outside the
    // grid, except that curve B below the grid takes its first row.
    virtual double InterpolateCurve(bool IsCurveA, double uvalue, double betavalue) const;
    // Neuman well function at 1/u_A = uvalue, beta and Sy/S = ssy: the Theis
    // value where the table does not apply (beta < 0.001, 1/u_A below the
    // grid, Sy/S < 10), otherwise whichever curve governs at that time.
    // Throws ERangeError for beta > 7 and (near the end of the grid) for a
    // 1/u beyond it; callers fall back to the full model on any error.
    virtual double Interpolate(double uvalue, double betavalue, double ssy) const;

private:
    TMtx FUAMtx;
    TMtx FUBMtx;
};

// The one table of the program, built once and kept until the program ends.
// Whoever asks first builds it; a caller that comes while it is being built,
// on any thread, waits until it is complete (thread-safe one-time init).
const TNeumanTable &GlobalNeumanTable();
// Starts building the table on a thread of its own and returns at once, so
// that neither the first window nor, usually, the first Neuman computation
// waits for it. Calls after the first do nothing.
void StartNeumanTable();
// Waits until a build that StartNeumanTable began has ended; the clean-up
// step calls it so that no build outlives the modules.
void WaitForNeumanTable();

} // namespace brv
