#include "drawing/chart_tools.h"

#include "platform/format.h"
#include "platform/matrix.h"

#include <algorithm>
#include <cmath>

namespace brv {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kUnitLimit = 268435456.0; // 2^28
const double kRoundMantissas[] = {1, 2, 2.5, 5, 10};

struct Vec2 {
    double x, y;
};

Vec2 diff(TPoint a, TPoint b) { return {double(a.x() - b.x()), double(a.y() - b.y())}; }
double dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
double lengthSquared(Vec2 a) { return dot(a, a); }
double length(Vec2 a) { return std::sqrt(lengthSquared(a)); }

// k is a whole number kept as a double: the exponent of an infinite value
// has no int.
double powerOfTen(double k) { return std::pow(10.0, k); }

} // namespace

int RoundUnits(double v)
{
    if (std::isnan(v))
        return 0;
    return static_cast<int>(std::clamp(std::nearbyint(v), -kUnitLimit, kUnitLimit));
}

double NiceNumber(bool Ceiling, double X)
{
    if (X == 0)
        return 1;
    double sign = 1;
    if (X < 0) {
        X = -X;
        Ceiling = !Ceiling;
        sign = -1;
    }
    const double k = std::floor(std::log10(X));
    const double f = X / powerOfTen(k);
    double nice;
    if (!Ceiling)
        nice = f < 1.5 ? 1 : f < 3 ? 2 : f < 7 ? 5 : 10;
    else
        nice = f <= 1 ? 1 : f <= 2 ? 2 : f <= 5 ? 5 : 10;
    return sign * nice * powerOfTen(k);
}

void LooseAxisRange(int NTicks, double &AxisMin, double &AxisMax, double DataMin, double DataMax)
{
    const double range = NiceNumber(false, DataMax - DataMin);
    const double step = NiceNumber(true, range / (NTicks - 1));
    AxisMin = step * std::floor(DataMin / step);
    AxisMax = step * std::ceil(DataMax / step);
}

double RoundUpToNiceValue(const std::vector<double> &Mantissas, double X)
{
    if (X == 0 || Mantissas.empty())
        return 0;
    const double sign = X < 0 ? -1 : 1;
    const double lx = std::log10(std::fabs(X));
    double k = std::floor(lx);
    const double r = lx - k;
    double m = Mantissas.front();
    bool found = false;
    for (double candidate : Mantissas) {
        if (r <= std::log10(candidate)) {
            m = candidate;
            found = true;
            break;
        }
    }
    if (!found)
        k += 1;
    return sign * std::pow(10.0, k + std::log10(m));
}

bool IsRoundStep(double Step)
{
    if (!(Step > 0) || !std::isfinite(Step))
        return false;
    // 10 catches a mantissa that the division left just below it.
    const double m = Step / powerOfTen(std::floor(std::log10(Step)));
    return std::any_of(std::begin(kRoundMantissas), std::end(kRoundMantissas),
                       [m](double k) { return std::abs(m - k) < 1e-9 * k; });
}

double LowerDecade(double X) { return X > 0 ? powerOfTen(std::floor(std::log10(X))) : 0.00001; }

double UpperDecade(double X) { return X > 0 ? powerOfTen(std::ceil(std::log10(X))) : 1; }

double AxisStepWidth(int Steps, double AMin, double AMax)
{
    if (Steps == 0)
        throw EDivByZero("Number of steps must be greater then 0!");
    return (AMax - AMin) / Steps;
}

void ChartToScreen(const TRect &Rect, TPoint &P, double Y, double X, double YMax, double XMax, double YMin, double XMin)
{
    P.setX(Rect.left + RoundUnits((Rect.right - Rect.left) * (X - XMin) / (XMax - XMin)));
    P.setY(Rect.top + RoundUnits((Rect.bottom - Rect.top) * (Y - YMin) / (YMax - YMin)));
}

bool ScreenToChart(const TRect &Rect, TPoint P, double &X, double &Y, double YMax, double XMax, double YMin, double XMin)
{
    X = XMin + (XMax - XMin) / (Rect.right - Rect.left) * (P.x() - Rect.left);
    Y = YMin + (YMax - YMin) / (Rect.bottom - Rect.top) * (P.y() - Rect.top);
    return P.x() >= Rect.left && P.x() < Rect.right && P.y() >= Rect.top && P.y() < Rect.bottom;
}

void TextOutAligned(Canvas &ACanvas, const QString &Text, int X, int Alignment, int Y)
{
    switch (Alignment) {
    case 0: ACanvas.textOut(X, Y, Text); break;
    case 1: ACanvas.textOut(X - ACanvas.textWidth(Text), Y, Text); break;
    case 2: ACanvas.textOut(X - ACanvas.textWidth(Text) / 2, Y, Text); break;
    default: break;
    }
}

void TextOutWithMarker(Canvas &ACanvas, const QString &Text, int X, int Y)
{
    const QChar separator = DefaultFormatSettings().DecimalSeparator;
    const int pos = Text.indexOf(separator);
    if (pos < 0) {
        TextOutAligned(ACanvas, Text, X, 1, Y);
        return;
    }
    TextOutAligned(ACanvas, Text.left(pos), X, 1, Y);
    ACanvas.textOut(X, Y, Text.mid(pos));
}

void TextOutRotated(Canvas &ACanvas, const CanvasFont &Font, int X, const QString &Text, int Angle, int Y)
{
    if (Text.isEmpty())
        return;
    const CanvasFont previous = ACanvas.font();
    CanvasFont rotated = Font;
    rotated.escapement = Angle * 10;
    rotated.color = previous.color; // the device context's text colour stays
    ACanvas.setFont(rotated);
    ACanvas.textOut(X, Y, Text);
    ACanvas.setFont(previous);
}

void TextAlongSegment(Canvas &ACanvas, TPoint P1, TPoint P2, const QString &Text, const CanvasFont &Font)
{
    // The canvas turns a text on the device and anchors it at its device
    // top-left corner, so the turn and the corner are worked out there:
    // under a y-up mapping (the site plan) a turn taken from logical
    // coordinates would run the mirrored way, and offsets in logical units
    // would move the text off its line.
    ACanvas.setFont(Font);
    const QSize extent = ACanvas.textExtent(Text);
    const double sx = ACanvas.scaleX(), sy = ACanvas.scaleY();
    const double dx = (P2.x() - P1.x()) * sx, dy = (P2.y() - P1.y()) * sy;
    const double m = std::atan2(dy, dx); // clockwise on the device (y down)
    const double w = extent.width() * std::fabs(sx), h = extent.height() * std::fabs(sy);
    // The corner in the text's own axes, along the segment and across it
    // (downwards of the text): centred both ways.
    const double along = std::hypot(dx, dy) / 2 - w / 2;
    const double across = -h / 2;
    const double ox = along * std::cos(m) - across * std::sin(m);
    const double oy = along * std::sin(m) + across * std::cos(m);
    TextOutRotated(ACanvas, Font, P1.x() + RoundUnits(ox / sx), Text, RoundUnits(-m * 180 / kPi),
                   P1.y() + RoundUnits(oy / sy));
}

void RotatePoints(TMtx &Points, double CY, double CX, double Angle)
{
    const double c = std::cos(Angle);
    const double s = std::sin(Angle);
    // Row vector (x, y, 1) times the affine matrix of the turn about (CX, CY).
    const double tx = (1 - c) * CX + s * CY;
    const double ty = (1 - c) * CY - s * CX;
    for (int r = 0; r < Points.Rows(); ++r) {
        const double x = Points(r, 0), y = Points(r, 1);
        Points(r, 0) = x * c - y * s + tx;
        Points(r, 1) = x * s + y * c + ty;
    }
}

void DrawArrowHead(Canvas &ACanvas, TPoint P1, TPoint P2, int Size)
{
    if (P1 == P2)
        return;
    const double mx = (P1.x() + P2.x()) / 2.0;
    const double my = (P1.y() + P2.y()) / 2.0;
    const double half = std::nearbyint(Size / 2.0);
    TMtx corners(3, 2);
    const double start[3][2] = {{mx + Size, my}, {mx - Size, my - half}, {mx - Size, my + half}};
    for (int r = 0; r < 3; ++r) {
        corners(r, 0) = start[r][0];
        corners(r, 1) = start[r][1];
    }
    const double dx = P2.x() - P1.x();
    const double dy = P2.y() - P1.y();
    double angle;
    if (dy == 0)
        angle = dx > 0 ? 0 : kPi;
    else if (dx == 0)
        angle = dy > 0 ? kPi / 2 : 3 * kPi / 2;
    else
        angle = std::atan(dy / dx) + (dx < 0 ? kPi : 0);
    RotatePoints(corners, my, mx, angle);
    QVector<QPoint> poly;
    for (int r = 0; r < 3; ++r)
        poly << QPoint(RoundUnits(corners(r, 0)), RoundUnits(corners(r, 1)));
    ACanvas.pen().color = 0x000000;
    ACanvas.pen().style = PenStyle::Solid;
    ACanvas.pen().width = 1;
    ACanvas.polygon(poly);
}

bool PointNearSegment(TPoint P1, TPoint P2, TPoint P, int Tolerance)
{
    const int b = std::max(1, Tolerance / 2);
    const int left = std::min(P1.x(), P2.x()) - b;
    const int right = std::max(P1.x(), P2.x()) + b;
    const int top = std::min(P1.y(), P2.y()) - b;
    const int bottom = std::max(P1.y(), P2.y()) + b;
    if (P.x() < left || P.x() > right || P.y() < top || P.y() > bottom)
        return false;
    return DistanceToLine(P1, P2, P) <= b;
}

double DistanceToLine(TPoint P1, TPoint P2, TPoint P)
{
    const Vec2 u = diff(P2, P1);
    const Vec2 v = diff(P, P1);
    const double uu = lengthSquared(u);
    if (uu == 0)
        return length(v);
    const double t = dot(v, u) / uu;
    return length(Vec2{v.x - t * u.x, v.y - t * u.y});
}

} // namespace brv
