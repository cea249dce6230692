/*
 * Holds the engine's pixel and world geometry helpers, its fixed palette and the number texts of
 * its axes. Both formatters take the absolute value, write it as fixed or scientific text, trim
 * blanks and zeros and put the sign in front last. For scientific text the value is first written
 * with fixed decimals and read back, which rounds it. The count of trimmed blanks is one variable
 * for the process: each TrimNumberText starts it anew, so FormatFixedWidth must use it before
 * trimming again, and the formatters must not run in several threads at once.
 */
#include "maps/engine/wtools.h"

#include "platform/format.h"

#include <cmath>

namespace brv {

bool ClipActive = false;

namespace {

int gTrimmedBlanks = 0;

// Black stands at index 0, which is also what an unknown colour or index falls back to.
constexpr TColor kPalette[16] = {
    RGB(0, 0, 0),     RGB(0, 0, 128),     RGB(0, 128, 0),     RGB(0, 128, 128),   RGB(128, 0, 0), RGB(128, 0, 128),
    RGB(128, 128, 0), RGB(192, 192, 192), RGB(128, 128, 128), RGB(0, 0, 255),     RGB(0, 255, 0), RGB(0, 255, 255),
    RGB(255, 0, 0),   RGB(255, 0, 255),   RGB(255, 255, 0),   RGB(255, 255, 255),
};

// Deletes up to three leading zeros of the exponent after "E+" / "E-";
// returns how many went.
int dropExponentZeros(QString &s)
{
    const int e = s.indexOf(QLatin1Char('E'));
    if (e < 0)
        return 0;
    int n = 0;
    // e + 2 skips the E and its sign; the limit of three leaves one digit of a four-digit
    // exponent, so E+0000 becomes E+0.
    while (n < 3 && e + 2 < s.size() && s[e + 2] == QLatin1Char('0')) {
        s.remove(e + 2, 1);
        ++n;
    }
    return n;
}

} // namespace

TFRect FRect(double x1, double y1, double x2, double y2) { return {x1, y1, y2, x2}; }
TFPoint FPoint(double x, double y) { return {x, y}; }

void SwapInt(int &a, int &b) { std::swap(a, b); }

void GrowRect(TPixelRect &r, int dx, int dy)
{
    r.Left -= dx;
    r.Right += dx;
    r.Top -= dy;
    r.Bottom += dy;
}

void FitRectToWorld(TPixelRect &r, const TFRect &w, double exaggerate)
{
    if (exaggerate == 0)
        return;
    const double worldW = w.Right - w.Left;
    const double worldH = (w.Top - w.Bottom) * exaggerate;
    const double pixW = r.Right - r.Left;
    const double pixH = r.Bottom - r.Top;
    // A world or a rectangle without extent has no aspect to fit to.
    if (!(std::isfinite(worldW) && std::isfinite(worldH)) || worldW == 0 || worldH == 0 || pixW <= 0 || pixH <= 0)
        return;
    // The axis with more world units per pixel keeps its full length. A world of 100 by 100 in 200
    // by 100 pixels compares 1 with 0.5, so the width shrinks to 100.
    if (worldH / pixH >= worldW / pixW)
        r.Right = r.Left + static_cast<int>(std::trunc(pixH * worldW / worldH));
    else
        r.Bottom = r.Top + static_cast<int>(std::trunc(pixW * worldH / worldW));
}

TColor ColorFromIndex(int index) { return index >= 0 && index < 16 ? kPalette[index] : clBlack; }

int IndexFromColor(TColor color)
{
    for (int i = 0; i < 16; ++i)
        if (kPalette[i] == color)
            return i;
    return 0;
}

TFPoint RotatePoint(const TFPoint &p, const TFPoint &centre, double angle)
{
    const double dx = p.X - centre.X;
    const double dy = p.Y - centre.Y;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return {centre.X + dx * c + dy * s, centre.Y - dx * s + dy * c};
}

void TrimNumberText(QString &s, int mode)
{
    gTrimmedBlanks = 0;
    while (!s.isEmpty() && s[0] == QLatin1Char(' ')) {
        s.remove(0, 1);
        ++gTrimmedBlanks;
    }
    const int e = s.indexOf(QLatin1Char('E'));
    if (e < 0) {
        // One digit stays behind the point and whole numbers are left alone: 2.500 becomes 2.5,
        // 3.000 becomes 3.0, 100 stays.
        while (!s.isEmpty() && s.back() == QLatin1Char('0')) {
            if (s.size() < 2 || s[s.size() - 2] == QLatin1Char('.') || !s.contains(QLatin1Char('.')))
                break;
            s.chop(1);
        }
        return;
    }
    int pos = e;
    while (pos >= 2 && s[pos - 1] == QLatin1Char('0') && s[pos - 2] != QLatin1Char('.')) {
        s.remove(pos - 1, 1);
        --pos;
    }
    if (mode == 1) {
        // Looks for four zeros, so it has to come before dropExponentZeros.
        const int z = s.indexOf(QLatin1String("E+0000"));
        if (z >= 0)
            s.remove(z, 6);
    }
}

int TrimmedBlankCount() { return gTrimmedBlanks; }

bool EngineTextToFloat(const QString &text, double &value)
{
    // The fixed settings ('.'), not the default ones, which the program may
    // set from the user's locale.
    static const TFormatSettings engineFormat;
    return TryStrToFloat(text, value, engineFormat);
}

QString FormatSignificant(int digits, int mode, double x)
{
    const double ax = std::fabs(x);
    int intDigits = 0;
    double a = ax;
    // Bounded: a finite double has at most 309 integer digits.
    while (a > 1 && intDigits < 400) {
        a /= 10;
        ++intDigits;
    }
    int leadZeros = 0;
    if (ax > 0 && ax < 1) {
        a = ax;
        // Small values get extra decimals: 0.0123 takes two steps to reach 1, so digits = 3 gives
        // five decimals, 0.01230 before trimming.
        while (a < 1 && leadZeros < 400) {
            a *= 10;
            ++leadZeros;
        }
    }
    const int decimals = std::min(digits + leadZeros, 64);
    const int width = intDigits + decimals + (decimals > 0 ? 1 : 0);
    QString s;
    if (mode == 1 && (ax == 0 || (ax > 0.001 && ax < 1e6))) {
        s = FixedWidthText(ax, width, decimals);
    } else {
        double v = ax;
        EngineTextToFloat(FixedWidthText(ax, width, decimals), v);
        s = ScientificWidthText(v, 20);
    }
    TrimNumberText(s, mode);
    dropExponentZeros(s);
    return (x < 0 ? QStringLiteral("-") : QString()) + s;
}

QString FormatFixedWidth(int width, int mode, double x)
{
    // Places that are not decimals. With width 10, 0.5 reserves 2 and gets eight decimals, -12.5
    // reserves 4 and gets six.
    int reserve = 3;
    const QString sign = x < 0 ? QStringLiteral("-") : QString();
    const double a = std::fabs(x);
    QString s;
    if (mode == 1 && a > 1e-6 && a < 1e9) {
        if (x >= 0 && a > 0 && a < 1)
            reserve = 2;
        if (x < 0 && a > 1)
            reserve = 4;
        s = FixedWidthText(a, width, std::max(0, width - reserve));
    } else {
        reserve = x < 0 ? 1 : 0;
        double v = a;
        EngineTextToFloat(FixedWidthText(a, width, 7), v);
        s = ScientificWidthText(v, width);
        // The first pass only measures: the blanks and exponent zeros that trimming removes are
        // given to the second pass as extra width, less one place for a minus sign.
        TrimNumberText(s, mode);
        gTrimmedBlanks += dropExponentZeros(s);
        s = ScientificWidthText(v, width + gTrimmedBlanks - reserve);
    }
    TrimNumberText(s, mode);
    dropExponentZeros(s);
    return sign + s;
}

} // namespace brv
