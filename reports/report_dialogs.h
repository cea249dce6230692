#pragma once
// The registry of runners of the dialogs that the report pages open (none yet),
// filled at start-up by QtReportDialogs (reports/gui/report_dialogs_qt.cpp).
// It works like ModelDialogs; model/model_dialogs.h says how to add a dialog.
#include "platform/dialog_registry.h"

namespace brv {

struct ReportDialogs {
};

inline const ReportDialogs &reportDialogs() { return InstalledDialogs<ReportDialogs>(); }
using ScopedReportDialogs = DialogsGuard<ReportDialogs>;

} // namespace brv
