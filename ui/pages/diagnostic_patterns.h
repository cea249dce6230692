#pragma once
// Pictures of the typical drawdown curves of the common flow regimes, shown
// beside the diagnostic chart so that the measured curve can be compared
// with them. They are drawn here rather than shipped as images, for either
// scale of the drawdown axis.
#include <QPixmap>
#include <QSize>

#include <vector>

namespace brv {

enum TDiagnosticPattern {
    dpConfined,
    dpLeakyOrRecharge,
    dpBarrier,
    dpDoublePorosity,
    dpWellEffects,
};
inline constexpr int DiagnosticPatternCount = 5;
inline constexpr QSize DiagnosticPatternSize(112, 80);

// The pattern's dimensionless drawdown and its derivative ds/d ln t at
// logarithmically spaced times.
struct TDiagnosticCurve {
    std::vector<double> LogTime; // log10 of the dimensionless time
    std::vector<double> Drawdown;
    std::vector<double> Derivative;
};
TDiagnosticCurve DiagnosticPatternCurve(TDiagnosticPattern pattern);

// Drawdown over logarithmic time; on a logarithmic drawdown axis (logLog)
// with the derivative as well, whose shape tells the regimes apart there.
QPixmap DiagnosticPatternPicture(TDiagnosticPattern pattern, bool logLog, QSize size);

} // namespace brv
