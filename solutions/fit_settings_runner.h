#pragma once
// What the analysis hands the fit-settings dialog: the iteration limit, the
// tolerance, and per visible parameter the analysis's own parameter with a
// master copy of the method's prototype in the test's units. The dialog
// lives in the user interface, which installs the runner.
#include "solutions/method_param.h"

#include <functional>
#include <memory>
#include <vector>

namespace brv {

struct TFitSettingsDialogState {
    int MaxIterations = 0;
    double FitTolerance = 0;
    struct Row {
        TMethodParam *Param = nullptr;          // gets the new limits on OK
        std::unique_ptr<TMethodParam> Master;   // its scale; the dialog takes it
    };
    std::vector<Row> Rows;
};

/// Runs the dialog modally; on OK the limits are already in the rows'
/// parameters and the state holds the new iteration limit and tolerance.
using TFitSettingsDialogRunner = std::function<bool(TFitSettingsDialogState &)>;
/// False, changing nothing, when no dialog is installed.
bool RunFitSettingsDialog(TFitSettingsDialogState &state);

} // namespace brv
