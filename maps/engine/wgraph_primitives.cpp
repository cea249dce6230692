// World drawing primitives of the graph: each maps its world coordinates to
// pixels and draws through a tool, or hands its geometry to the DXF writer
// while the writer has a file open.
#include "maps/engine/node_list.h"
#include "maps/engine/wgraph.h"
#include "maps/engine/dxf_writer.h"

#include <QPainter>

#include <cmath>
#include <stdexcept>

namespace brv {

namespace {
// Upper limit for the node lists that Polygon and PolyLine accept, enforced in polyPoints.
constexpr int kMaxPolyNodes = 4000;
}

bool TWGraph::dxfing() const { return DXFWriter().DXFing; }

// Neither this nor LineTo clips or asks the DXF writer; code that needs either goes through Line.
void TWGraph::MoveTo(double x, double y, TWPen *pen) { pen->MoveTo(W2LX(x), W2LY(y)); }

void TWGraph::LineTo(double x, double y, TWPen *pen) { pen->LineTo(W2LX(x), W2LY(y)); }

// Liang-Barsky against GW (edges included). Off the degenerate cases it gives
// the part that the edge intersections give; a segment through a corner
// keeps its inside part instead of collapsing to the corner.
bool TWGraph::clipSegment(double &x, double &y, double &x1, double &y1) const
{
    // Points on the segment are start + t * (dx, dy), and t0 to t1 is the part still inside. With
    // GW from 0 to 10, a level segment from x -5 to 15 has dx 20, enters at t 0.25 and leaves at
    // 0.75, which gives x 0 and 10.
    const double dx = x1 - x, dy = y1 - y;
    double t0 = 0, t1 = 1;
    auto edge = [&](double p, double q) {
        // The segment runs parallel to this edge, so no crossing exists and only the side it lies
        // on counts. A segment of zero length passes all four tests this way if its point is
        // inside.
        if (p == 0)
            return q >= 0;
        const double t = q / p;
        // A negative p means the segment enters across this edge, which can only raise t0; a
        // positive p means it leaves, which can only lower t1. Once the two would cross, nothing
        // inside is left.
        if (p < 0) {
            if (t > t1)
                return false;
            if (t > t0)
                t0 = t;
        } else {
            if (t < t0)
                return false;
            if (t < t1)
                t1 = t;
        }
        return true;
    };
    // The coordinates are written only after all four edges have passed, so a rejected segment
    // leaves the caller's values unchanged.
    if (!edge(-dx, x - GW.Left) || !edge(dx, GW.Right - x) || !edge(-dy, y - GW.Bottom) || !edge(dy, GW.Top - y))
        return false;
    const double sx = x, sy = y;
    // An end that was not cut keeps its exact input value instead of a recomputed one that might
    // differ in the last digits.
    if (t1 < 1) {
        x1 = sx + t1 * dx;
        y1 = sy + t1 * dy;
    }
    if (t0 > 0) {
        x = sx + t0 * dx;
        y = sy + t0 * dy;
    }
    return true;
}

void TWGraph::Line(double x, double y, double x1, double y1, TWPen *pen, const QString &layer)
{
    // Logs come before clipping because GW holds exponents on a log axis. The DXF writer therefore
    // receives log values too, and the whole line, since clipping happens after that branch.
    if (XAxis->Log) {
        x = SafeLog10(x);
        x1 = SafeLog10(x1);
    }
    if (YAxis->Log) {
        y = SafeLog10(y);
        y1 = SafeLog10(y1);
    }
    if (dxfing()) {
        DXFWriter().Line(x, y, x1, y1, layer, pen->Canvas().PenColor);
        return;
    }
    if (!clipSegment(x, y, x1, y1))
        return;
    // Uses the linear coefficients directly. W2LX is handed plain values even on a log axis, as
    // the axis drawing does, while the logs are already taken here.
    pen->MoveTo(RoundToPixel(ax + bx * x), RoundToPixel(ay + by * y));
    pen->LineTo(RoundToPixel(ax + bx * x1), RoundToPixel(ay + by * y1));
}

void TWGraph::Rectangle(const TFRect &f, TWPen *pen, const QString &)
{
    pen->Rectangle({W2LX(f.Left), W2LY(f.Top), W2LX(f.Right), W2LY(f.Bottom)});
}

void TWGraph::FillRect(const TFRect &f0, TWBrush *brush, const QString &layer)
{
    TFRect f = f0;
    // Cuts the rectangle to the window: with GW from 0 to 10, a rectangle from -3 to 4 becomes 0
    // to 4. std::clamp requires Left not above Right and Bottom not above Top in GW, the order
    // fitEdges leaves behind.
    f.Left = std::clamp(f.Left, GW.Left, GW.Right);
    f.Right = std::clamp(f.Right, GW.Left, GW.Right);
    f.Bottom = std::clamp(f.Bottom, GW.Bottom, GW.Top);
    f.Top = std::clamp(f.Top, GW.Bottom, GW.Top);
    if (f.Left == f.Right && f.Bottom == f.Top)
        return;
    if (dxfing()) {
        DXFWriter().SOLID(f, layer, brush->Canvas().BrushColor);
        return;
    }
    brush->FillRect({W2LX(f.Left), W2LY(f.Top), W2LX(f.Right), W2LY(f.Bottom)});
}

void TWGraph::polyPoints(const TNodeList &f, std::vector<TPixelPoint> &pts) const
{
    // Tested before anything is sized or drawn, so a list that is too long throws and leaves the
    // canvas untouched.
    if (f.NumNodes() > kMaxPolyNodes)
        throw std::out_of_range("Range check error");
    pts.resize(static_cast<std::size_t>(f.NumNodes()));
    // Nodes are numbered from 1 and the pixel array from 0, hence the shift.
    for (int i = 1; i <= f.NumNodes(); ++i)
        pts[i - 1] = {W2LX(f.GetX(i)), W2LY(f.GetY(i))};
}

void TWGraph::Polygon(const TNodeList &f, TBrushStyle style, TWPen *pen, const QString &)
{
    std::vector<TPixelPoint> pts;
    polyPoints(f, pts);
    // The style is set on the canvas for the fill and not put back here, so a later shape needs to
    // set its own.
    pen->Canvas().BrushStyle = style;
    pen->Polygon(static_cast<int>(pts.size()), pts.data());
}

void TWGraph::PolyLine(const TNodeList &f, TWPen *pen, const QString &)
{
    std::vector<TPixelPoint> pts;
    polyPoints(f, pts);
    pen->PolyLine(static_cast<int>(pts.size()), pts.data());
}

void TWGraph::Ellipse(const TFRect &f, TWPen *pen, const QString &layer)
{
    if (dxfing()) {
        // In the DXF file the ellipse becomes a circle whose radius is the mean of the two half
        // axes: a box 10 wide and 6 high gives (5 + 3) / 2 = 4. The absolute values let the box
        // have its edges in either order.
        const double cx = (f.Left + f.Right) / 2, cy = (f.Bottom + f.Top) / 2;
        DXFWriter().Circle(cx, cy, (std::fabs(cx - f.Left) + std::fabs(cy - f.Top)) / 2, layer, pen->Canvas().PenColor);
        return;
    }
    pen->WinEllipse(W2LR(f));
}

void TWGraph::Circle(double x, double y, double r, TWPen *pen, const QString &layer)
{
    if (dxfing()) {
        DXFWriter().Circle(x, y, r, layer, pen->Canvas().PenColor);
        return;
    }
    // Subtracting W2LX(0) removes the origin offset and leaves a pure length: with ax 50 and bx 2
    // a radius of 10 gives 70 - 50 = 20. The horizontal scale serves both directions, so the shape
    // stays round when the axes are scaled differently.
    const int d = W2LX(r) - W2LX(0);
    pen->Ellipse({W2LX(x), W2LY(y)}, d, d);
}

void TWGraph::Arc(double x, double y, double sa, double ba, double size, TWPen *pen, const QString &layer)
{
    // The radius in pixels, taken from the horizontal scale as in Circle. At one pixel or less
    // there is no visible curve and nothing is drawn.
    const int d = W2LX(size) - W2LX(0);
    if (d <= 1)
        return;
    // The angles arrive in degrees, and the cosine and sine below need radians.
    const double s = sa * M_PI / 180, e = ba * M_PI / 180;
    const TPixelPoint sp{W2LX(x + size * std::cos(s)), W2LY(y + size * std::sin(s))};
    const TPixelPoint ep{W2LX(x + size * std::cos(e)), W2LY(y + size * std::sin(e))};
    // Short sweeps are drawn as a chord. At 5 degrees it strays from the curve by about 0.001 of
    // the radius, half a pixel at radius 500. The test uses the plain difference of the angles, so
    // 358 and 2 count as 356 apart.
    if (std::fabs(sa - ba) > 5)
        pen->Arc({W2LX(x), W2LY(y)}, sp, ep, d);
    else
        Line(x + size * std::cos(s), y + size * std::sin(s), x + size * std::cos(e), y + size * std::sin(e), pen,
             layer);
}

void TWGraph::OutXY(const QString &text, double x, double y, double asize, double angle, TWRText *pen,
                    const QString &layer)
{
    if (dxfing()) {
        DXFWriter().DrawText(x, y, asize, angle, text, layer, pen->Canvas().Font.Color);
        return;
    }
    const int px = W2LX(x), py = W2LY(y);
    // Text height is given in world units and may scale differently along each axis, so the root
    // mean square of both is used: 30 and 40 pixels give about 35. Squaring also drops the sign of
    // dy. Text that rounds to size 0 is left out.
    const double dx = W2LX(x + asize) - px, dy = W2LY(y + asize) - py;
    const int size = RoundToPixel(std::sqrt((dx * dx + dy * dy) / 2));
    if (size == 0)
        return;
    pen->Justify(taBottom);
    pen->SetAngle(W2LA(angle));
    pen->SetSize(size);
    pen->TextOut(px, py, text);
}

void TWGraph::OutHXY(const QString &text, double x, double y, double asize, TWPen *pen, const QString &layer)
{
    if (dxfing()) {
        DXFWriter().DrawText(x, y, asize, 0, text, layer, pen->Canvas().Font.Color);
        return;
    }
    // On screen the text has the fixed size 8 and takes the pen's colour; asize counts only in the
    // DXF file.
    const TColor c = pen->Canvas().PenColor;
    TWText t(this, QStringLiteral("Arial"));
    t.SetColor(c);
    t.Justify(taBottom);
    t.SetSize(8);
    t.At(W2LX(x), W2LY(y), text);
}

void TWGraph::DrawBorder(TWPen *p, TPixelRect r)
{
    // r is a copy, so each pass can grow it by a pixel and draw the next ring outwards without
    // changing the caller's rectangle.
    for (int i = 1; i <= brWidth; ++i) {
        GrowRect(r, 1, 1);
        p->SetColor(ColorFromIndex(Style == gsLowered ? 7 : 8));
        // A clear brush keeps the rectangle from painting over what it surrounds. The bottom and
        // left sides are then redrawn in the second colour, which gives the raised or lowered
        // look, so they must come after the rectangle.
        p->Canvas().BrushStyle = bsClear;
        p->Rectangle(r);
        p->SetColor(ColorFromIndex(Style == gsLowered ? 8 : 7));
        p->Line(r.Left, r.Bottom, r.Right, r.Bottom);
        p->Line(r.Left, r.Bottom, r.Left, r.Top);
    }
}

// ---- markers --------------------------------------------------------------

namespace {

// Builds a marker outline around c and draws it. pts is shared state: points() fills it from
// radius and xScale, and filled() and outlined() draw whatever it holds, so changes to the scale
// or radius take effect only after points() runs again.
struct SymbolMaker {
    TWPen *pen;
    TPixelPoint c;
    int radius;
    double xScale = 1;
    std::vector<TPixelPoint> pts;

    void points(int n, bool star, double startDeg, double ratio)
    {
        // n includes the closing point, so 5 gives four corners. The lower limit of 2 keeps the
        // division by n - 1 valid.
        n = std::clamp(n, 2, 100);
        pts.assign(static_cast<std::size_t>(n), {});
        const double start = startDeg * M_PI / 180;
        for (int i = 1; i <= n - 1; ++i) {
            const double a = start + 2.0 * (i - 1) * M_PI / (n - 1);
            // For a star every second corner is pulled in, so n - 1 must be even for tips and
            // notches to alternate all the way round: n 11 gives five tips. Pixel y grows
            // downwards, so a start at -90 degrees puts the first tip on top.
            const double r = (star && i % 2 == 0) ? radius / ratio : radius;
            pts[i - 1] = {c.X + RoundToPixel(r * xScale * std::cos(a)), c.Y + RoundToPixel(r * std::sin(a))};
        }
        pts[n - 1] = pts[0];
    }
    void filled()
    {
        pen->Canvas().BrushStyle = bsSolid;
        pen->Polygon(static_cast<int>(pts.size()), pts.data());
    }
    void outlined()
    {
        // The polygon is first drawn wholly in white to hide what lies beneath, then its edge is
        // traced in the pen's own colour, which therefore has to be saved first.
        const TColor own = pen->Canvas().PenColor;
        pen->SetColor(clWhite);
        pen->Canvas().BrushStyle = bsSolid;
        pen->Polygon(static_cast<int>(pts.size()), pts.data());
        pen->SetColor(own);
        pen->PolyLine(static_cast<int>(pts.size()), pts.data());
    }
    void dot(int q)
    {
        // radius is borrowed and put back, but pts now holds the dot; the earlier outline has to
        // be rebuilt before it can be drawn again.
        const int keep = radius;
        radius = std::max(1, q);
        points(20, false, 0, 1);
        filled();
        radius = keep;
    }
    void line3(const TPixelPoint &a, const TPixelPoint &b, const TPixelPoint &d)
    {
        pen->SetWidth(3);
        pen->MoveTo(a.X, a.Y);
        pen->LineTo(b.X, b.Y);
        pen->LineTo(d.X, d.Y);
    }
};

} // namespace

void TWGraph::Symbol(const TFPoint &a, int shape, double sz, TWPen *pen, const QString &)
{
    int h = 0;
    {
        // The marker size comes from the pixel height of a letter, so markers scale like text. The
        // inner block ends the measuring tool before any drawing starts.
        TWRText measure(this, QStringLiteral("Arial"));
        measure.SetSize(RoundToPixel(sz / 1.6));
        h = measure.Height(QStringLiteral("H"));
    }
    const int r = h / 2;
    SymbolMaker m{pen, W2LP(a), r, 1, {}};
    // Centre to corner distance of a square with half side r: for r 10 it is 14, and a corner at
    // 45 degrees lies about 10 away along each axis, level with the circle of radius r.
    const int sq = RoundToPixel(r * std::sqrt(2.0));
    auto circle = [&](int rad) {
        m.radius = rad;
        m.points(21, false, 0, 1);
    };
    auto star5 = [&](bool secondFilled) {
        m.radius = r;
        m.points(11, true, -90, 2);
        m.filled();
        if (shape == 58) {
            m.radius = sq;
            m.points(11, true, -90, 2);
            const TColor own = pen->Canvas().PenColor;
            pen->SetColor(clWhite);
            pen->PolyLine(static_cast<int>(m.pts.size()), m.pts.data());
            pen->SetColor(own);
            pen->PolyLine(5, m.pts.data());
            // Goes back to the inner star, because the fill or outline that follows draws from
            // pts.
            m.radius = r;
            m.points(11, true, -90, 2);
        }
        if (secondFilled) {
            m.filled();
            pen->PolyLine(static_cast<int>(m.pts.size()), m.pts.data());
        } else {
            m.outlined();
        }
    };
    if (shape == 31) {
        // nothing but the clear brush below
    } else if (shape >= 32 && shape <= 36) {
        m.radius = sq;
        m.points(5, false, -45, 1);
        if (shape == 32) {
            m.filled();
        } else {
            m.outlined();
            if (shape == 34) {
                const auto &p = m.pts;
                // The corners run top right, bottom right, bottom left, top left, so this thickens
                // the right and bottom sides, shifted a little outwards like a shadow.
                m.line3({p[0].X + 1, p[0].Y + 2}, {p[1].X + 1, p[1].Y + 1}, {p[2].X + 2, p[2].Y + 1});
            } else if (shape == 35) {
                m.dot(sq / 10);
            } else if (shape == 36) {
                // Bottom left, top left and top right corners: the upper left half of the square
                // is filled.
                const TPixelPoint tri[3] = {m.pts[2], m.pts[3], m.pts[0]};
                pen->Canvas().BrushStyle = bsSolid;
                pen->Polygon(3, tri);
            }
        }
    } else if (shape == 37) {
        m.radius = sq;
        // Eight corners starting on a diagonal, with every second one at half radius, make a
        // four-pointed star.
        m.points(9, true, -45, 2);
        m.outlined();
    } else if (shape == 38 || shape == 39) {
        m.radius = r;
        // Four corners starting at 0 degrees lie on the axes, so the same call that made a square
        // now gives a diamond.
        m.points(5, false, 0, 1);
        shape == 38 ? m.filled() : m.outlined();
    } else if (shape >= 40 && shape <= 50) {
        if (shape == 50)
            m.xScale = 2;
        circle(r);
        if (shape == 40) {
            m.filled();
            pen->PolyLine(static_cast<int>(m.pts.size()), m.pts.data());
        } else {
            m.outlined();
        }
        m.xScale = 1;
        const int half = std::max(1, r / 2);
        if (shape == 43) {
            circle(std::max(1, r / 10));
            m.filled();
        } else if (shape == 44) {
            circle(half);
            pen->PolyLine(static_cast<int>(m.pts.size()), m.pts.data());
        } else if (shape == 45) {
            circle(half);
            m.filled();
        } else if (shape == 46) {
            m.radius = half;
            m.points(5, false, 0, 1);
            m.filled();
        } else if (shape == 47) {
            // The 21 points lie 18 degrees apart, so indices 5 to 15 run from 90 to 270 degrees,
            // the left half of the disc.
            std::vector<TPixelPoint> halfDisc(m.pts.begin() + 5, m.pts.begin() + 16);
            pen->Canvas().BrushStyle = bsSolid;
            pen->Polygon(static_cast<int>(halfDisc.size()), halfDisc.data());
        } else if (shape == 48) {
            m.filled();
            pen->SetColor(clWhite);
            pen->SetWidth(r / 2);
            const int arm = r / 2;
            pen->Line(m.c.X, m.c.Y, m.c.X + arm, m.c.Y);
            pen->Line(m.c.X, m.c.Y, m.c.X - arm, m.c.Y);
            pen->Line(m.c.X, m.c.Y, m.c.X, m.c.Y + arm);
            pen->Line(m.c.X, m.c.Y, m.c.X, m.c.Y - arm);
            pen->SetWidth(1);
            pen->SetColor(clBlack);
        } else if (shape == 49) {
            pen->SetWidth(3);
            const int arm = r / 2;
            pen->Line(m.c.X - arm, m.c.Y, m.c.X + arm, m.c.Y);
            pen->Line(m.c.X, m.c.Y - arm, m.c.X, m.c.Y + arm);
            pen->SetWidth(1);
        }
    } else if (shape >= 51 && shape <= 56) {
        int d = r;
        // The sign of d turns the triangle: negative puts the tip above the centre and the base
        // below. Shapes 52 and 54 keep it positive and point down.
        if (shape % 2 == 1 || shape == 55 || shape == 56)
            d = -d;
        m.pts = {{m.c.X, m.c.Y + d}, {m.c.X + d, m.c.Y - d}, {m.c.X - d, m.c.Y - d}, {m.c.X, m.c.Y + d}};
        if (shape <= 52) {
            m.filled();
        } else {
            m.outlined();
            const auto p = m.pts;
            if (shape == 55) {
                // With d negative, p[0] is the tip, p[2] the right and p[1] the left base corner,
                // so the thick line follows the right side and the base.
                m.line3({p[0].X + 2, p[0].Y - 2}, {p[2].X + 2, p[2].Y + 1}, {p[1].X + 2, p[1].Y + 1});
                pen->SetWidth(1);
            } else if (shape == 56) {
                m.dot(std::abs(d / 10));
            }
        }
    } else {
        // Codes below 31 also end up here and become plain stars, like 57 and 58. From 59 on, a
        // circle is drawn first and the star goes over it.
        if (shape >= 59) {
            circle(r);
            shape % 2 == 1 ? m.filled() : m.outlined();
        }
        star5(shape % 2 == 1);
    }
    // Reached from every branch, so a rectangle drawn next with this canvas is not filled by
    // accident.
    pen->Canvas().BrushStyle = bsClear;
}

} // namespace brv
