#pragma once
// The Qt dialogs behind the runners of ReportDialogs. InstallDialogRunners
// (ui/app/startup.h) installs them once at start-up; the dialogs open over the
// active window.
#include "reports/report_dialogs.h"

namespace brv {

ReportDialogs QtReportDialogs();

} // namespace brv
