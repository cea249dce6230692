// Axes: fitting the world edges to round tick values, and drawing.
#include "maps/engine/wgraph.h"

#include <cmath>

namespace brv {

namespace {

// x rounded to `decimals` decimals; left as it is where the scaled value
// would not be finite.
double roundTo(double x, int decimals)
{
    // Scales up, rounds to a whole number and scales back: 0.1234 at 2 decimals goes 12.34, 12,
    // 0.12. In the default rounding mode nearbyint takes halves to the even neighbour, so 0.25 at
    // 1 decimal gives 0.2.
    const double f = std::pow(10.0, decimals);
    const double r = std::nearbyint(x * f) / f;
    return std::isfinite(r) ? r : x;
}

} // namespace

TAxis::TAxis(TWGraph *g, double x1, double x2) : Graph(g)
{
    // The two values may come in either order; sorting them here keeps Min at or below Max from
    // the start.
    Min = std::min(x1, x2);
    Max = std::max(x1, x2);
    FColor = clWhite;
    Font = {QStringLiteral("Arial"), 8, clWhite, 0};
    NameFont = Font;
    FVisible = true;
}

// Rounds both edges in place, scales the span into 1 to 10 and picks the tick step from that. For
// 0 to 50 the span becomes u 5 with step 10, so Delta is 2 and nPoints is 26, with a major tick
// every fifth point: 0, 10, 20 up to 50. The caller's variables are changed, swapped too if they
// came in falling order.
void TAxis::DefineAxeStructure(double &x1, double &x2)
{
    Auto = Graph->Auto;
    if (x1 > x2)
        std::swap(x1, x2);
    double u = x2 - x1;
    // An empty or unbounded range has no tick grid: the edges stay, one tick.
    if (!(u > 0) || !std::isfinite(u)) {
        Decimal = 0;
        nPoints = 1;
        nDelta = 1;
        Delta = 0;
        First = x1;
        return;
    }
    // Sets how finely the edges are rounded, relative to the span. A span of 0.034 starts with 1
    // decimal and is multiplied by ten twice to reach 3.4, so the edges are rounded to 3 decimals.
    Decimal = u > 100 ? 0 : 1;
    // Each loop below ends: u is finite and above 0, and 330 steps of ten
    // cover the whole double range.
    for (int i = 0; u < 1 && i < 330; ++i) {
        u *= 10;
        ++Decimal;
    }
    x1 = roundTo(x1, Decimal);
    x2 = roundTo(x2, Decimal);
    // Rounding the edges can change the span, so the decimals and the step are worked out again
    // from the rounded values. Ticks based on the old span could miss the new edges.
    Decimal = u > 100 ? 0 : 1;
    u = x2 - x1;
    double step = 1;
    if (!(u > 0) || !std::isfinite(u)) {
        nPoints = 1;
        nDelta = 1;
        Delta = 0;
        First = x1;
        return;
    }
    // Through this loop and the next, u times step stays equal to the span. A span of 0.034 ends
    // as u 3.4 and step 0.01, a span of 250 as u 2.5 and step 100.
    for (int i = 0; u < 1 && i < 330; ++i) {
        u *= 10;
        step /= 10;
        ++Decimal;
    }
    for (int i = 0; u >= 10 && i < 330; ++i) {
        u /= 10;
        step *= 10;
    }
    // The smaller the scaled span, the finer the step, which keeps the tick count moderate. A span
    // of 1.5 gets 16 points 0.1 apart with a major one every 0.5.
    if (u < 2) {
        nPoints = RoundToPixel(10 * u) + 1;
        nDelta = 5;
        Delta = step / 10;
    } else if (u <= 5) {
        nPoints = RoundToPixel(5 * u) + 1;
        nDelta = 5;
        Delta = step / 5;
    } else {
        // Here u lies between 5 and 10. A span of 8 gets 17 points 0.5 apart, and nDelta 4 puts
        // the major ones 2 apart.
        nPoints = RoundToPixel(2 * u) + 1;
        nDelta = 4;
        Delta = step / 2;
    }
    // Ticks start at the lower edge itself, not at a multiple of the step: edges 3 and 10 give
    // major ticks at 3, 5, 7 and 9.
    First = roundTo(x1, Decimal);
}

// Works on Min and Max and then copies them back, so the caller's edges end up sorted and rounded,
// the same as the axis limits.
void TAxis::fitEdges(double &lo, double &hi)
{
    Min = lo;
    Max = hi;
    if (Max < Min)
        std::swap(Min, Max);
    DefineAxeStructure(Min, Max);
    lo = Min;
    hi = Max;
}

// The graph's own window edges go in by reference, so a reset moves the world window onto the
// rounded values as well as recounting the ticks.
void TXAxis::Reset() { fitEdges(Graph->GW.Left, Graph->GW.Right); }

void TYAxis::Reset() { fitEdges(Graph->GW.Bottom, Graph->GW.Top); }

// Widens the range by whole ticks at either end and keeps the grid. With First 0, Delta 2 and 26
// points, one tick before and two after give edges -2 and 54 and 29 points. With eTicks 0 the
// upper edge stays exactly as passed in, even if the last tick does not fall on it.
void TAxis::adjustEdges(double &lo, double &hi, int bTicks, int eTicks)
{
    lo = First - bTicks * Delta;
    if (eTicks != 0)
        hi = First + (nPoints - 1) * Delta + eTicks * Delta;
    // First and nPoints may change only now, because the upper edge above is computed from their
    // old values.
    First = lo;
    nPoints += bTicks + eTicks;
    Min = lo;
    Max = hi;
}

void TXAxis::AdjustRegion(int bTicks, int eTicks) { adjustEdges(Graph->GW.Left, Graph->GW.Right, bTicks, eTicks); }

void TYAxis::AdjustRegion(int bTicks, int eTicks) { adjustEdges(Graph->GW.Bottom, Graph->GW.Top, bTicks, eTicks); }

QString FormatAxisLabel(int decimals, double v)
{
    // Strips the padding on the left and then a lone zero decimal, so "  5.0" becomes "5" while
    // "2.5" stays. The size test in the loop keeps at least one character.
    QString s = FormatSignificant(decimals, 1, v);
    while (s.size() > 1 && s[0] == QLatin1Char(' '))
        s.remove(0, 1);
    if (s.size() >= 2 && s.endsWith(QLatin1String(".0")) && (s.size() < 3 || s[s.size() - 3] != QLatin1Char('.')))
        s.chop(2);
    return s;
}

namespace {

// The tick value as its fixed-width text reads back, which removes the
// drift of adding Delta many times.
double normalised(double v)
{
    double back = v;
    return EngineTextToFloat(FormatFixedWidth(21, 1, v), back) ? back : v;
}

// No more ticks than a plot can show; a damaged range cannot make the
// drawing loop run long.
constexpr int kMaxTicks = 10000;

} // namespace

void TXAxis::Draw()
{
    TWGraph *g = Graph;
    TWText text(g, Font.Name);
    text.Justify(taLeftTop);
    text.SetSize(8);
    text.SetColor(Font.Color);
    text.SetStyle(Font.Style);
    TWPen pen(g);
    pen.SetColor(GetColor());
    pen.SetStyle(psSolid);
    pen.SetWidth(Width);
    TPixelRect r = g->GrRect;
    // One pixel more than the brWidth steps that DrawBorder takes, so the axis line does not fall
    // on the border.
    GrowRect(r, g->brWidth + 1, g->brWidth + 1);
    if (FVisible)
        pen.Line(r.Left, r.Bottom, r.Right - 1, r.Bottom);
    // Measured while the text size is still 8, so tick lengths do not follow Font.Size. A minor
    // tick is a third of this height, a major one twice that.
    const int h = text.Height(QStringLiteral("Aj"));
    const int tick = RoundToPixel(h / 3.0);
    if (!Name.isEmpty() && FVisible) {
        text.SetColor(NameFont.Color);
        text.SetStyle(NameFont.Style);
        text.SetName(NameFont.Name);
        text.SetSize(NameFont.Size);
        text.Justify(taCentre);
        text.TextOut((r.Left + r.Right) / 2, r.Bottom + 2 * tick + h + 3, Name);
    }
    // The axis name may have switched this same tool to NameFont, so the label font is set again
    // before any label is measured or drawn.
    text.SetColor(Font.Color);
    text.SetStyle(Font.Style);
    text.SetName(Font.Name);
    text.SetSize(Font.Size);
    int n = std::min(nPoints, kMaxTicks);
    int major = std::max(1, nDelta);
    double v = First;
    // On a log axis First is an exponent and p carries the plain value: First 2 starts p at 100.
    // On a linear axis only v is used for positions.
    double p = std::pow(10.0, First);
    double decadeStep = 0;
    if (Log) {
        major = 10;
        // The window edges are exponents on a log axis, so ten steps per decade make 31 ticks for
        // a window of three decades.
        n = std::min(kMaxTicks, RoundToPixel((g->GW.Right - g->GW.Left) * 10) + 1);
    }
    const int controlRight = g->Plot ? g->Plot->width() : g->Brect.Right;
    for (int i = 1; i <= n; ++i) {
        if (Log && (i - 1) % 10 == 0) {
            const double l = SafeLog10(p);
            // Splits the decade into ten equal steps. From 100 the step is (1000 - 100) / 10 = 90,
            // and the tenth step lands on 1000, where the step is worked out for the next decade.
            decadeStep = (std::pow(10.0, l + 1) - std::pow(10.0, l)) / 10;
        }
        const int x = g->W2LX(Log ? p : v);
        // The tick count is rounded, so the last tick can lie past the edge: a span of 9.8 asks
        // for 19.6 half steps, and 20 of them would reach 10.
        if (x > g->GrRect.Right)
            break;
        pen.SetColor(GetColor());
        pen.MoveTo(x, r.Bottom);
        if ((i - 1) % major == 0) {
            if (FVisible)
                pen.LineTo(x, r.Bottom + 2 * tick);
            // The first label starts at its tick, so it does not hang over to the left. Later ones
            // are centred, unless the test further down finds that they would pass the right
            // limit.
            text.Justify(i == 1 ? taLeftTop : taCentre);
            if (Log) {
                const QString e = FormatAxisLabel(0, std::nearbyint(SafeLog10(p)));
                if (FVisible) {
                    // "10" ends at x and the exponent begins there in a smaller size, so the two
                    // read as one power. The size is put back for the next tick.
                    text.Justify(taRight);
                    text.TextOut(x, r.Bottom + 2 * tick, QStringLiteral("10"));
                    text.SetSize(Font.Size - 2);
                    text.Justify(taLeftTop);
                    text.TextOut(x, r.Bottom + 2 * tick, e);
                    text.SetSize(Font.Size);
                }
            } else {
                // The cleaned value goes back into v, so the minor ticks that follow also start
                // from it and drift cannot build up over several major ticks.
                v = normalised(v);
                const QString label = FormatAxisLabel(Decimal, v);
                if (x + text.Width(label) / 2 > controlRight)
                    text.Justify(taRight);
                if (FVisible)
                    text.TextOut(x, r.Bottom + 2 * tick, label);
            }
        } else if (FVisible) {
            pen.LineTo(x, r.Bottom + tick);
        }
        if (Grid) {
            // Grid lines share the pen with the ticks, so the axis colour is put back straight
            // after.
            pen.SetColor(clSilver);
            pen.Line(x, r.Top, x, r.Bottom);
            pen.SetColor(GetColor());
        }
        if (Log)
            p += decadeStep;
        else
            v += Delta;
    }
}

void TYAxis::Draw()
{
    TWGraph *g = Graph;
    TWPen pen(g);
    pen.SetColor(GetColor());
    pen.SetStyle(psSolid);
    pen.SetWidth(Width);
    TWRText text(g, Font.Name);
    text.SetSize(8);
    text.SetColor(Font.Color);
    text.SetStyle(Font.Style);
    const int h = text.Height(QStringLiteral("Aj"));
    const int tick = RoundToPixel(h / 3.0);
    TPixelRect r = g->GrRect;
    GrowRect(r, g->brWidth + 1, g->brWidth + 1);
    if (FVisible)
        pen.Line(r.Left, r.Bottom, r.Left, r.Top);
    if (!Name.isEmpty() && FVisible) {
        TWRText name(g, NameFont.Name);
        name.SetColor(NameFont.Color);
        name.SetStyle(NameFont.Style);
        name.SetSize(NameFont.Size);
        const int h2 = name.Height(QStringLiteral("()"));
        name.Justify(taCentre);
        name.SetAngle(90);
        // Clears the major ticks, the label height h and the name's own height h2, so the name
        // stands to the left of the labels.
        name.TextOut(r.Left - 2 * tick - h - h2, (r.Top + r.Bottom) / 2, Name);
        text.SetName(Font.Name);
        text.SetSize(Font.Size);
        text.SetColor(Font.Color);
        text.SetStyle(Font.Style);
    }
    const int n = std::min(nPoints, kMaxTicks);
    const int major = std::max(1, Log ? 10 : nDelta);
    double v = First;
    double p = std::pow(10.0, First);
    double decadeStep = 0;
    for (int i = 1; i <= n; ++i) {
        if (Log && (i - 1) % 10 == 0) {
            const double l = SafeLog10(p);
            decadeStep = (std::pow(10.0, l + 1) - std::pow(10.0, l)) / 10;
        }
        const int y = g->W2LY(Log ? p : v);
        pen.MoveTo(r.Left, y);
        if ((i - 1) % major == 0) {
            if (FVisible)
                pen.LineTo(r.Left - 2 * tick, y);
            text.Justify(i == 1 ? taLeftTop : taCentre);
            v = normalised(v);
            if (Log) {
                if (FVisible) {
                    text.Justify(taRight);
                    text.TextOut(r.Left - 2 * tick - h, y, QStringLiteral("10"));
                    text.SetSize(Font.Size - 2);
                    text.Justify(taLeftTop);
                    text.TextOut(r.Left - 2 * tick - h, y, FormatAxisLabel(0, std::nearbyint(SafeLog10(p))));
                    text.SetSize(Font.Size);
                }
            } else {
                const QString label = FormatAxisLabel(Decimal, v);
                // Label width counts along y on this axis. A label 40 pixels long centred at y 15
                // would begin at -5, above the canvas, so its alignment is changed.
                if (y - text.Width(label) / 2 < 0)
                    text.Justify(taRight);
                if (FVisible)
                    text.TextOut(r.Left - 2 * tick - h, y, label);
            }
        } else if (FVisible) {
            pen.LineTo(r.Left - tick, y);
        }
        if (Grid) {
            pen.SetColor(clSilver);
            pen.Line(r.Left, y, r.Right, y);
            pen.SetColor(GetColor());
        }
        if (Log)
            p += decadeStep;
        else
            v += Delta;
    }
}

} // namespace brv
