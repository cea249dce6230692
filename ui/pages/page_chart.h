#pragma once
// The charts of the data pages: a chart control that sizes its chart to
// itself, and the copy of a chart to the clipboard.
#include "charts/gui/cm_chart_window.h"

#include <functional>

namespace brv {

// A chart control with automatic size, white, with the margins the data
// pages use; its chart follows the control's size.
// Top axis hidden; bottom axis "0.####"; left axis inverted, with leftFormat.
TCmChartWindow *CreatePageChart(QWidget *parent, const char *name, const QString &leftFormat);

// The chart (frame, axes, then drawData on the same canvas) on the clipboard
// as SVG and as a bitmap, at its size in 0.1 mm drawn at 96 pixels per inch.
void CopyChartToClipboard(TCmChart &chart, const std::function<void(TCmChart &, Canvas &)> &drawData);

} // namespace brv
