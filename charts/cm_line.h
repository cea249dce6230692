#pragma once
// The two line objects a chart draws over its axes: the straight fit line
// v = A u + B of the straight-line evaluations, which the user drags and
// turns, and a vertical marker line. On a logarithmic axis u (or v) is the
// log10 of the axis value, so the line is straight on the drawn scale.
#include "drawing/chart_tools.h"
#include "platform/color.h"

#include <functional>

namespace brv {

class TCmHorzAxis;
class TCmVertAxis;

enum TLineSlope { lsDontCare, lsPositive, lsNegative };

class TCmLine {
public:
    TCmLine() = default;
    virtual ~TCmLine() = default;

    // A x AX + B, both in line space.
    virtual double LineValue(double AX) const;
    // Ends of the part of the line inside the axis ranges, in axis values;
    // False when the line does not cross the plot.
    virtual bool GetLeft(TDblPoint &P) const;
    virtual bool GetRight(TDblPoint &P) const;

    double A() const { return FA; }
    // Refused (the old slope stays) when it breaks the LineSlope constraint.
    void SetA(double v);
    double B() const { return FB; }
    void SetB(double v) { FB = v; }
    int Width() const { return FWidth; }
    void SetWidth(int v) { FWidth = v; }
    TColor Color() const { return FColor; }
    void SetColor(TColor v) { FColor = v; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool v) { FVisible = v; }
    TLineSlope LineSlope() const { return FLineSlope; }
    void SetLineSlope(TLineSlope v) { FLineSlope = v; }
    TCmHorzAxis *XAxis() const { return FXAxis; }
    void SetXAxis(TCmHorzAxis *v) { FXAxis = v; }
    TCmVertAxis *YAxis() const { return FYAxis; }
    void SetYAxis(TCmVertAxis *v) { FYAxis = v; }
    bool Dragging() const { return FDragging; }
    void SetDragging(bool v) { FDragging = v; }
    bool Rotating() const { return FRotating; }
    void SetRotating(bool v) { FRotating = v; }

    // Axis value <-> line space of the line's own axes.
    double XToLine(double x) const;
    double YToLine(double y) const;
    double XFromLine(double u) const;
    double YFromLine(double v) const;

private:
    bool end(TDblPoint &P, bool left) const;

    double FA = 1;
    double FB = 0;
    int FWidth = 2;
    TColor FColor = clBlack;
    bool FVisible = false;
    TCmHorzAxis *FXAxis = nullptr;
    TCmVertAxis *FYAxis = nullptr;
    bool FDragging = false;
    bool FRotating = false;
    TLineSlope FLineSlope = lsDontCare;
};

using TDblFunction = std::function<double()>;

class TVerticalLine : public TCmLine {
public:
    TVerticalLine() = default;

    double XValue() const { return FXValue; }
    void SetXValue(double v) { FXValue = v; }
    const TDblFunction &OnGetYMin() const { return FOnGetYMin; }
    void SetOnGetYMin(TDblFunction f) { FOnGetYMin = std::move(f); }
    const TDblFunction &OnGetYMax() const { return FOnGetYMax; }
    void SetOnGetYMax(TDblFunction f) { FOnGetYMax = std::move(f); }
    // 0 and 1 while no callback is installed.
    double YMin() const { return FOnGetYMin ? FOnGetYMin() : 0.0; }
    double YMax() const { return FOnGetYMax ? FOnGetYMax() : 1.0; }

private:
    double FXValue = 0;
    TDblFunction FOnGetYMin;
    TDblFunction FOnGetYMax;
};

} // namespace brv
