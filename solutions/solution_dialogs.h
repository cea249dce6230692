#pragma once
// The dialogs that the solutions and the fit open, as one registry of
// runners. Core calls solutionDialogs().<member>; the user interface fills
// the struct once at start-up (QtSolutionDialogs in
// solutions/gui/solution_dialogs_qt.cpp, installed with InstallDialogs by
// InstallDialogRunners in ui/app/startup.cpp); tests use a ScopedSolutionDialogs.
// An empty member means no dialog is installed and the caller behaves as if
// the user had cancelled.
//
// To add a dialog:
//  1. declare its state struct and runner type beside the class that opens
//     it (e.g. TParamRangeDialogState and TParamRangeDialogRunner in
//     method_param.h) and include that header here;
//  2. add a member below, named after the dialog in lowerCamelCase;
//  3. call it from core through solutionDialogs(), checking it for empty;
//  4. build the dialog in solutions/gui/ (solutions/fit/gui/ for the fit) and
//     set the member in QtSolutionDialogs;
//  5. in tests, set it on a ScopedSolutionDialogs.
#include "platform/dialog_registry.h"
#include "solutions/fit_settings_runner.h"
#include "solutions/method_param.h"
#include "solutions/typecurve.h"

namespace brv {

struct SolutionDialogs {
    TParamRangeDialogRunner paramRangeDialog;
    TValueFormatDialogRunner valueFormatDialog;
    TTypecurveDialogRunner typecurveDialog;
    TFitSettingsDialogRunner fitSettingsDialog;
};

/// The installed runners.
inline const SolutionDialogs &solutionDialogs() { return InstalledDialogs<SolutionDialogs>(); }
/// Installs runners for a test and restores the previous ones afterwards.
using ScopedSolutionDialogs = DialogsGuard<SolutionDialogs>;

} // namespace brv
