#pragma once
// The Qt dialogs behind the runners of ModelDialogs. InstallDialogRunners
// (ui/app/startup.h) installs them once at start-up; the dialogs open over the
// active window.
#include "model/model_dialogs.h"

namespace brv {

ModelDialogs QtModelDialogs();

} // namespace brv
