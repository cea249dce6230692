#pragma once
// The scale of a parameter slider: integer positions 0 .. Steps over the
// values Min .. Max, evenly in log10 of the value or in the value itself.
// A logarithmic scale needs a positive minimum; a range that reaches zero or
// below (a skin factor runs from -5 to 20) is scaled linearly instead, so
// that no position ever stands for NaN. Positions and values outside the
// range are clamped to its ends.
#include <optional>

namespace brv {

class TSliderScale {
public:
    /// The scale, or nothing for limits that are NaN or infinite, for
    /// Max < Min and for fewer than one step.
    static std::optional<TSliderScale> Make(double Min, double Max, bool Log, int Steps);

    double Min() const { return FMin; }
    double Max() const { return FMax; }
    int Steps() const { return FSteps; }
    /// Whether the scale is logarithmic (asked for, and the minimum is > 0).
    bool IsLog() const { return FLog; }

    /// The value at position Pos, which is clamped to 0 .. Steps first.
    double ValueAt(int Pos) const;
    /// The nearest position of Value, clamped to 0 .. Steps; NaN and, on a
    /// logarithmic scale, values <= 0 sit at position 0.
    int PositionOf(double Value) const;

private:
    TSliderScale(double AMin, double AMax, bool ALog, int ASteps);
    double track(double value) const;

    double FMin;
    double FMax;
    bool FLog;
    int FSteps;
};

} // namespace brv
