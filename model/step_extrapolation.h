#pragma once
// The extrapolation of a step test: the drawdown at the pumping well
// carried to the end of each rate step from straight lines through the
// last readings of each step on logarithmic time, and the state of the
// dialog in which the user tunes it.
#include "model/datalist.h"
#include "platform/matrix.h"
#include "platform/ui_service.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace brv {

/// One row of the extrapolation: Δs of the step and the extrapolated
/// drawdown s(w) at its end (the running sum); Valid is false for a step
/// without readings after the previous step.
struct TStepExtrapolation {
    bool Valid = false;
    double DeltaS = 0;
    double Drawdown = 0;
    /// The step's line s = Slope log10(t) + Intercept (when LineValid) and
    /// the time at which Δs is taken.
    bool LineValid = false;
    double Slope = 0;
    double Intercept = 0;
    double Time = 0;
};

/// Steps: rows (end of step, rate) of the discharge list's cache; Levels:
/// rows (time, ..., drawdown in the last column) of the water-level list's
/// cache. For each of the first NumberOfSteps steps a line s = a log10(t)
/// + b through the last NumberOfPoints readings of the step; Δs of step 1
/// is its line at TimeInterval, of step k the difference of its line and
/// the line of step k - 1 at the end of step k - 1 plus TimeInterval. A NaN
/// interval stands for half the end of the first step.
std::vector<TStepExtrapolation> ExtrapolateSteps(const TMtx &Steps, const TMtx &Levels, int NumberOfSteps,
                                                 int NumberOfPoints, double TimeInterval);

/// What the extrapolation dialog shows and what it hands back.
struct TQWLDialogState {
    TTimeDischarge *TimeQ = nullptr;   // the pumping well's discharges
    TTimeWaterlevel *TimeWL = nullptr; // its water levels
    QString TopAxisCaption;            // "Time [<unit>]"
    QString LeftAxisCaption;           // "Drawdown [<unit>]"
    QStringList ColumnHeaders;         // "Step", "Δs [<unit>]", "s(w) [<unit>]"
    int Column0Width = 45;
    QString TimeLabel;    // "Time interval [<unit>]"
    int Steps = 0;        // number of steps
    int MaxSteps = 0;     // its maximum, the rows of the discharge cache
    int GridRows = 0;     // the grid's rows, captions included
    int Datapoints = 0;   // readings per step
    QString TimeText;     // the time interval as text
    /// Column 2 (s(w)) of grid rows 1, 2, ... as the dialog leaves them.
    QStringList DrawdownTexts;
};

/// Runs the dialog modally on state; the result is mrOk or mrCancel.
using TQWLDialogRunner = std::function<TModalResult(TQWLDialogState &state)>;

} // namespace brv
