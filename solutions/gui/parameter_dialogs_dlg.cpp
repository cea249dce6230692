/*
 * Registers four lambdas, each passing its dialog state by reference to the function that shows
 * the matching Qt dialog and returning that function's result.
 */
#include "solutions/gui/parameter_dialogs_dlg.h"

#include "solutions/gui/display_mask_dlg.h"
#include "solutions/fit/gui/fit_settings_dlg.h"
#include "solutions/gui/param_range_dlg.h"
#include "solutions/gui/type_curve_properties_dlg.h"

#include <QApplication>

namespace brv {

void InstallParameterDialogs()
{
    // The parent is looked up inside each lambda, so it is the window active when the dialog
    // opens, not at installation; with no active window it is null.
    SetParamRangeDialogRunner(
        [](TParamRangeDialogState &state) { return RunParamRangeDialog(state, QApplication::activeWindow()); });
    SetValueFormatDialogRunner(
        [](TValueFormatDialogState &state) { return RunValueFormatDialog(state, QApplication::activeWindow()); });
    SetTypecurveDialogRunner(
        [](TTypecurveDialogState &state, const std::function<void(const TTypecurveDialogState &)> &apply) {
            return RunTypecurveDialog(state, apply, QApplication::activeWindow());
        });
    SetFitSettingsDialogRunner(
        [](TFitSettingsDialogState &state) { return ShowFitSettingsDialog(state, QApplication::activeWindow()); });
}

} // namespace brv
