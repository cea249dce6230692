#pragma once
// The Qt dialogs behind the runners of ChartDialogs. InstallDialogRunners
// (ui/app/startup.h) installs them once at start-up; the dialogs open over the
// active window.
#include "charts/chart_dialogs.h"

namespace brv {

ChartDialogs QtChartDialogs();

} // namespace brv
