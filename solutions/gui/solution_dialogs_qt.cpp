/*
 * Builds a SolutionDialogs value whose four callbacks pass the caller's state by reference to the
 * matching dialog function and return its result.
 */
#include "solutions/gui/solution_dialogs_qt.h"

#include "solutions/gui/fit_settings_dlg.h"
#include "solutions/gui/display_mask_dlg.h"
#include "solutions/gui/param_range_dlg.h"
#include "solutions/gui/type_curve_properties_dlg.h"

#include <QApplication>

namespace brv {

SolutionDialogs QtSolutionDialogs()
{
    SolutionDialogs d;
    // The lambdas capture nothing, so they stay valid after this function returns and can be
    // copied freely. Each looks up the active window at the time of its call.
    d.paramRangeDialog = [](TParamRangeDialogState &state) {
        return RunParamRangeDialog(state, QApplication::activeWindow());
    };
    d.valueFormatDialog = [](TValueFormatDialogState &state) {
        return RunValueFormatDialog(state, QApplication::activeWindow());
    };
    d.typecurveDialog = [](TTypecurveDialogState &state,
                           const std::function<void(const TTypecurveDialogState &)> &apply) {
        return RunTypecurveDialog(state, apply, QApplication::activeWindow());
    };
    d.fitSettingsDialog = [](TFitSettingsDialogState &state) {
        return ShowFitSettingsDialog(state, QApplication::activeWindow());
    };
    return d;
}

} // namespace brv
