#pragma once
// Free helpers shared by the chart component, the report pages and the site
// plan: nice axis numbers and decade bounds, the linear value <-> unit
// mapping, aligned and rotated text, text laid along a segment, arrow heads
// and the "is the mouse near this segment" test. They keep no state and draw
// on whatever mapping the caller has set on the canvas ("units" below are its
// logical units, y growing downwards).
#include "platform/brivanto_error.h"
#include "platform/canvas.h"

#include <QPoint>
#include <QString>

#include <stdexcept>
#include <vector>

namespace brv {

class TMtx;

// A point in axis values.
struct TDblPoint {
    double x = 0.0;
    double y = 0.0;
};

// A rectangle by its four edges, right and bottom as coordinates.
struct TRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

using TPoint = QPoint;

// Raised by AxisStepWidth for zero steps.
class EDivByZero : public EBrivantoError {
public:
    explicit EDivByZero(const char *text) : EBrivantoError(text) {}
};

// Rounds to the nearest integer with halves to the even neighbour. Values
// far outside any drawing (and NaN, which maps to 0) are pinned to +-2^28
// units so that a degenerate range never turns into undefined behaviour.
int RoundUnits(double v);

// --- numbers -------------------------------------------------------------
double NiceNumber(bool Ceiling, double X);
void LooseAxisRange(int NTicks, double &AxisMin, double &AxisMax, double DataMin, double DataMax);
double RoundUpToNiceValue(const std::vector<double> &Mantissas, double X);
// True for a step of 1, 2, 2.5 or 5 times a power of ten: axis labels a
// whole number of such steps apart read as round values.
bool IsRoundStep(double Step);
double LowerDecade(double X);
double UpperDecade(double X);
// Throws EDivByZero "Number of steps must be greater then 0!" for Steps = 0.
double AxisStepWidth(int Steps, double AMin, double AMax);

// --- mapping ---------------------------------------------------------------
// YMin lands on Rect.top; callers that want values to grow upwards mirror.
void ChartToScreen(const TRect &Rect, TPoint &P, double Y, double X, double YMax, double XMax, double YMin, double XMin);
// True when P lies inside Rect, right and bottom edges excluded.
bool ScreenToChart(const TRect &Rect, TPoint P, double &X, double &Y, double YMax, double XMax, double YMin, double XMin);

// --- text ------------------------------------------------------------------
// Alignment 0: left end at X, 1: right end at X, 2: centred on X; others draw nothing.
void TextOutAligned(Canvas &ACanvas, const QString &Text, int X, int Alignment, int Y);
// Aligns a number on the decimal separator of the default format settings
// (the one FormatFloat writes) at X.
void TextOutWithMarker(Canvas &ACanvas, const QString &Text, int X, int Y);
// Text at (X, Y) turned Angle degrees counter-clockwise in Font (its height
// and style), in the canvas's current text colour and background; the
// canvas font is left as it was.
void TextOutRotated(Canvas &ACanvas, const CanvasFont &Font, int X, const QString &Text, int Angle, int Y);
// Text centred on the segment, along it and across it, and turned to its
// direction on the device, under any mapping of the canvas. The canvas
// font becomes Font.
void TextAlongSegment(Canvas &ACanvas, TPoint P1, TPoint P2, const QString &Text, const CanvasFont &Font);

// --- geometry ----------------------------------------------------------------
// Turns every row (x, y) of an n x 2 matrix by Angle radians about
// (CX, CY), in place; a positive angle turns clockwise on a y-down canvas.
void RotatePoints(TMtx &Points, double CY, double CX, double Angle);
// Closed triangle in the middle of P1-P2 pointing towards P2, filled with
// the canvas's current brush.
void DrawArrowHead(Canvas &ACanvas, TPoint P1, TPoint P2, int Size);
bool PointNearSegment(TPoint P1, TPoint P2, TPoint P, int Tolerance);
// Perpendicular distance of P from the line P1-P2 (from P1 when P1 = P2).
double DistanceToLine(TPoint P1, TPoint P2, TPoint P);

} // namespace brv
