#include "reports/gui/report_dialogs_qt.h"

namespace brv {

// Each dialog of reports/gui/ sets its member here as it is built.
ReportDialogs QtReportDialogs()
{
    ReportDialogs d;
    return d;
}

} // namespace brv
