#pragma once
// The scatter diagram of observed against calculated drawdowns: the chart
// set-up of the scatter window, its 1:1 line, the picture it copies, and the
// variant the statistics table embeds. The points themselves come from the
// test (a callback), the chart only draws frame, axes and the line.
#include "charts/cm_chart.h"
#include "foundation/units.h"

#include <QImage>

#include <functional>

namespace brv {

// Draws the points of the current analysis on a chart's canvas.
using TDrawCanvasEvent = std::function<void(Canvas &)>;

/// The layout the scatter window gives its chart: top axis hidden, captions
/// "s (observed)" and "s (calculated)", values growing upwards, size
/// following the window, margins 40 / 40 / 150 / 100 (top, right, left, bottom).
void SetupScatterChart(TCmChart &Chart);

/// The 1:1 line across the bottom axis's range, blue, width 4, clipped to
/// the plot area.
void DrawTheLine(TCmChart &Chart, Canvas &ACanvas);

/// The copied picture on a canvas of the reference device: the 0.1 mm
/// mapping, the chart, the 1:1 line and the points when there is a callback.
void DrawScatterPicture(TCmChart &Chart, Canvas &ACanvas, const TDrawCanvasEvent &DrawthePoint);

/// Prepares the chart for the statistics table: 1500 x 1500, both axes up to
/// the next nice value above the largest observed drawdown (metres, shown in
/// LengthUnit), bottom margin 150, captions with the unit text.
void PrepareStatisticsScatter(TCmChart &Chart, double MaxObservedMetres, TConvType LengthUnit,
                              const QString &UnitText);

/// The statistics picture: the chart and the test's scatter points, drawn in
/// the 0.1 mm mapping on an image of the chart's size at Dpi.
QImage RenderStatisticsScatter(TCmChart &Chart, const TDrawCanvasEvent &DrawScatterData, int Dpi = 96);

} // namespace brv
