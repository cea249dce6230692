#pragma once
// The registry of runners of the dialogs that the charts open (none yet),
// filled at start-up by QtChartDialogs (charts/gui/chart_dialogs_qt.cpp).
// It works like ModelDialogs; model/model_dialogs.h says how to add a dialog.
#include "platform/dialog_registry.h"

namespace brv {

struct ChartDialogs {
};

inline const ChartDialogs &chartDialogs() { return InstalledDialogs<ChartDialogs>(); }
using ScopedChartDialogs = DialogsGuard<ChartDialogs>;

} // namespace brv
