#include "solutions/fit/fit_settings_runner.h"

namespace brv {

namespace {
TFitSettingsDialogRunner &runnerSlot()
{
    static TFitSettingsDialogRunner runner;
    return runner;
}
} // namespace

void SetFitSettingsDialogRunner(TFitSettingsDialogRunner runner) { runnerSlot() = std::move(runner); }

bool RunFitSettingsDialog(TFitSettingsDialogState &state)
{
    const TFitSettingsDialogRunner &runner = runnerSlot();
    return runner && runner(state);
}

} // namespace brv
