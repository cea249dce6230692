#pragma once
// The three diagrams of a Lugeon test, for the data page and for reports:
// the Lugeon value of each pressure step as a bar (the Lugeon pattern), the
// average flow over the pressure in the order of the steps, and the
// pressure of each step as a bar. Scaling sets the axes of a chart for the
// test; drawing adds the test's data on the chart's canvas after the chart
// has drawn its frame and axes.
#include <QString>

#include <functional>

namespace brv {

class Canvas;
class TCmChart;
class TLugeonTest;

/// Colours of the diagrams.
namespace lugeon_colors {
inline constexpr int PatternFill[3] = {70, 130, 180};
inline constexpr int StepFill[3] = {189, 183, 107};
inline constexpr int FlowLine[3] = {112, 128, 144};
inline constexpr int FlowMarker[3] = {255, 140, 0};
} // namespace lugeon_colors

/// The axes that do not depend on a test: top axis hidden, the step axis of
/// the two bar charts labelled by step number (Test gives the test whose
/// steps are shown when the axis is drawn; it may give null).
void SetupLugeonBarChart(TCmChart &Chart, std::function<const TLugeonTest *()> Test);
void SetupFlowPressureChart(TCmChart &Chart);

/// The label of a step axis at value v: the step number for 1 .. S, else empty.
QString GetStepLabel(const TLugeonTest *Test, double v);

/// Room: the canvas the chart is drawn on next, its size set and its mapping
/// in place. With it, where the labels would run into each other on that
/// canvas at the chart's size, a value axis gets fewer segments than its
/// full count (the most that have room, on round values: every n-th of the
/// full count, or steps of 1, 2, 2.5 or 5 times a power of ten, with 0 on a
/// tick wherever a count allows it), and a step axis keeps a tick per step
/// but numbers only every 2nd, 5th, 10th, ... step. Without it, or where
/// the labels have room, the axes are scaled in full.
void ScaleLugeonPatternChart(TCmChart &Chart, const TLugeonTest &Test, Canvas *Room = nullptr);
void ScaleFlowPressureChart(TCmChart &Chart, const TLugeonTest &Test, Canvas *Room = nullptr);
void ScalePressureStepChart(TCmChart &Chart, const TLugeonTest &Test, Canvas *Room = nullptr);

void DrawLugeonPattern(TCmChart &Chart, const TLugeonTest &Test, Canvas &ACanvas);
void DrawLugeonFlowPressure(TCmChart &Chart, const TLugeonTest &Test, Canvas &ACanvas, int ArrowSize,
                            int MarkerSize, int LineWidth);
void DrawPressureStepBars(TCmChart &Chart, const TLugeonTest &Test, Canvas &ACanvas);

} // namespace brv
