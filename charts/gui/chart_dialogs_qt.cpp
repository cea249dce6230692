#include "charts/gui/chart_dialogs_qt.h"

namespace brv {

// Each dialog of charts/gui/ sets its member here as it is built.
ChartDialogs QtChartDialogs()
{
    ChartDialogs d;
    return d;
}

} // namespace brv
