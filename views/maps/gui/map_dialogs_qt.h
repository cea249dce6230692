#pragma once
// The Qt dialogs behind the runners of MapDialogs, installed once at start-up
// by InstallDialogRunners (ui/app/startup.cpp).
#include "model/map_dialogs.h"

namespace brv {

MapDialogs QtMapDialogs();

} // namespace brv
