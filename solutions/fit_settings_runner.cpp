/*
 * Forwards to the runner found in solutionDialogs() at each call; testing it first keeps an empty
 * std::function from throwing.
 */
#include "solutions/fit_settings_runner.h"

#include "solutions/solution_dialogs.h"

namespace brv {

bool RunFitSettingsDialog(TFitSettingsDialogState &state)
{
    const TFitSettingsDialogRunner &runner = solutionDialogs().fitSettingsDialog;
    return runner && runner(state);
}

} // namespace brv
