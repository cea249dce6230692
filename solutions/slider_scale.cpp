#include "solutions/slider_scale.h"

#include <algorithm>
#include <cmath>

namespace brv {

std::optional<TSliderScale> TSliderScale::Make(double Min, double Max, bool Log, int Steps)
{
    if (!std::isfinite(Min) || !std::isfinite(Max) || Max < Min || Steps < 1)
        return std::nullopt;
    return TSliderScale(Min, Max, Log && Min > 0, Steps);
}

TSliderScale::TSliderScale(double AMin, double AMax, bool ALog, int ASteps)
    : FMin(AMin), FMax(AMax), FLog(ALog), FSteps(ASteps)
{}

double TSliderScale::track(double value) const { return FLog ? std::log10(value) : value; }

double TSliderScale::ValueAt(int Pos) const
{
    const int pos = std::clamp(Pos, 0, FSteps);
    // The ends give the limits exactly, not what the logarithm makes of them.
    if (pos == 0)
        return FMin;
    if (pos == FSteps)
        return FMax;
    const double lo = track(FMin), hi = track(FMax);
    const double t = lo + (hi - lo) * pos / FSteps;
    return FLog ? std::pow(10.0, t) : t;
}

int TSliderScale::PositionOf(double Value) const
{
    if (std::isnan(Value) || (FLog && Value <= 0) || Value <= FMin)
        return 0;
    if (Value >= FMax)
        return FSteps;
    const double lo = track(FMin), hi = track(FMax);
    if (!(hi > lo))
        return 0;
    const double pos = std::nearbyint((track(Value) - lo) / (hi - lo) * FSteps);
    return static_cast<int>(std::clamp(pos, 0.0, static_cast<double>(FSteps)));
}

} // namespace brv
