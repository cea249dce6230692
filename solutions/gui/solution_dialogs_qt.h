#pragma once
// The Qt dialogs behind the runners of SolutionDialogs. InstallDialogRunners
// (ui/app/startup.h) installs them once at start-up; the dialogs open over the
// active window.
#include "solutions/solution_dialogs.h"

namespace brv {

SolutionDialogs QtSolutionDialogs();

} // namespace brv
