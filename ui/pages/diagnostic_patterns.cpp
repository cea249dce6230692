#include "ui/pages/diagnostic_patterns.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <optional>

namespace brv {

namespace {

constexpr double kFirstLogTime = -1.0, kLastLogTime = 4.0;
constexpr int kSteps = 120;

// The derivative ds/d ln t of each regime at the dimensionless time t; the
// drawdown is its integral over ln t. The forms are the textbook ones: the
// Theis well (exp(-1/4t)), an image well at ten times the distance that
// takes away (recharge) or adds (barrier) the same again, a dip between two
// equal plateaus while the blocks start to drain into the fissures, and
// storage in the well casing that makes drawdown and derivative rise with
// unit slope and overshoot before the aquifer takes over.
double derivativeAt(TDiagnosticPattern pattern, double t)
{
    const double theis = std::exp(-1 / (4 * t));
    switch (pattern) {
    case dpConfined: return theis;
    case dpLeakyOrRecharge: return theis - std::exp(-100 / (4 * t));
    case dpBarrier: return theis + std::exp(-100 / (4 * t));
    case dpDoublePorosity: {
        const double x = std::log10(t) - 1.5;
        return theis * (1 - 0.85 * std::exp(-x * x / 0.3));
    }
    case dpWellEffects: {
        const double r = t / 10;
        return 8 * r * std::exp(-r) + (1 - std::exp(-r));
    }
    }
    return theis;
}

} // namespace

TDiagnosticCurve DiagnosticPatternCurve(TDiagnosticPattern pattern)
{
    TDiagnosticCurve c;
    const double dx = (kLastLogTime - kFirstLogTime) / kSteps;
    // The integration starts well before the first time shown, where the
    // derivative is either negligible or grows with unit slope (and the
    // drawdown then equals it), so that the first drawdowns shown are right.
    constexpr int kLeadSteps = 36;
    double previous = derivativeAt(pattern, std::pow(10.0, kFirstLogTime - kLeadSteps * dx));
    double s = previous;
    for (int i = 1 - kLeadSteps; i <= kSteps; ++i) {
        const double lt = kFirstLogTime + i * dx;
        const double d = derivativeAt(pattern, std::pow(10.0, lt));
        s += 0.5 * (d + previous) * dx * std::log(10.0);
        previous = d;
        if (i < 0)
            continue;
        c.LogTime.push_back(lt);
        c.Drawdown.push_back(s);
        c.Derivative.push_back(d);
    }
    return c;
}

QPixmap DiagnosticPatternPicture(TDiagnosticPattern pattern, bool logLog, QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF plot(8, 5, size.width() - 13, size.height() - 13);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(plot.bottomLeft(), plot.topLeft());
    p.drawLine(plot.bottomLeft(), plot.bottomRight());

    const TDiagnosticCurve c = DiagnosticPatternCurve(pattern);
    // On a logarithmic axis two and a half decades below the largest value,
    // so that a doubled derivative still shows; on a linear one from zero.
    const double top = *std::max_element(c.Drawdown.begin(), c.Drawdown.end());
    const double high = logLog ? std::log10(top) + 0.15 : top * 1.08;
    const double low = logLog ? high - 2.4 : 0;
    auto point = [&](double lt, double v) -> std::optional<QPointF> {
        if (logLog && !(v > 0))
            return std::nullopt;
        const double y = logLog ? std::log10(v) : v;
        if (y < low)
            return std::nullopt;
        return QPointF(plot.left() + plot.width() * (lt - kFirstLogTime) / (kLastLogTime - kFirstLogTime),
                       plot.bottom() - plot.height() * (y - low) / (high - low));
    };
    auto curve = [&](const std::vector<double> &values, const QPen &pen) {
        QPainterPath path;
        bool open = false;
        for (size_t i = 0; i < values.size(); ++i) {
            const std::optional<QPointF> q = point(c.LogTime[i], values[i]);
            if (!q) {
                open = false;
                continue;
            }
            if (open)
                path.lineTo(*q);
            else
                path.moveTo(*q);
            open = true;
        }
        p.setPen(pen);
        p.drawPath(path);
    };
    p.setClipRect(plot.adjusted(0, -2, 2, 0));
    curve(c.Drawdown, QPen(QColor(0, 0, 160), 2));
    if (logLog)
        curve(c.Derivative, QPen(QColor(200, 0, 0), 2, Qt::DashLine));
    return pixmap;
}

} // namespace brv
