#include "model/step_extrapolation.h"

#include <cmath>

namespace brv {

namespace {

struct TLogLine {
    bool Valid = false;
    double Slope = 0, Intercept = 0;
    double At(double t) const { return Slope * std::log10(t) + Intercept; }
};

// The line through the last readings in (begin, end], at most points of them.
TLogLine stepLine(const TMtx &Levels, double begin, double end, int points)
{
    const int last = Levels.Cols() - 1;
    std::vector<double> x, y;
    for (int r = Levels.Rows() - 1; r >= 0 && static_cast<int>(x.size()) < points; --r) {
        const double t = Levels(r, 0);
        if (t > end)
            continue;
        if (!(t > begin))
            break;
        if (t > 0 && !std::isnan(Levels(r, last))) {
            x.push_back(std::log10(t));
            y.push_back(Levels(r, last));
        }
    }
    TLogLine line;
    if (x.size() < 2)
        return line;
    const LineFit fit = LinRegress(TVec(x), TVec(y));
    line.Valid = !std::isnan(fit.slope) && !std::isnan(fit.intercept);
    line.Slope = fit.slope;
    line.Intercept = fit.intercept;
    return line;
}

} // namespace

std::vector<TStepExtrapolation> ExtrapolateSteps(const TMtx &Steps, const TMtx &Levels, int NumberOfSteps,
                                                 int NumberOfPoints, double TimeInterval)
{
    const int n = std::min(NumberOfSteps, Steps.Rows());
    std::vector<TStepExtrapolation> rows(static_cast<std::size_t>(std::max(n, 0)));
    if (n <= 0 || Levels.Cols() < 2)
        return rows;
    const double dt = std::isnan(TimeInterval) ? Steps(0, 0) / 2 : TimeInterval;
    TLogLine previous;
    double sum = 0;
    for (int k = 0; k < n; ++k) {
        const double begin = k == 0 ? 0 : Steps(k - 1, 0);
        const TLogLine line = stepLine(Levels, begin, Steps(k, 0), NumberOfPoints);
        TStepExtrapolation &row = rows[static_cast<std::size_t>(k)];
        const double t = begin + dt;
        row.LineValid = line.Valid;
        row.Slope = line.Slope;
        row.Intercept = line.Intercept;
        row.Time = t;
        if (line.Valid && (k == 0 || previous.Valid)) {
            row.DeltaS = k == 0 ? line.At(t) : line.At(t) - previous.At(t);
            sum += row.DeltaS;
            row.Drawdown = sum;
            row.Valid = true;
        }
        previous = line;
    }
    return rows;
}

} // namespace brv
