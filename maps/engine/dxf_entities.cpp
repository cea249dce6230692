/*
 * Draws map entities in world units, and measures, shifts and turns them. Paint sets the colour on
 * the pen and hands the geometry to the graph's world primitives; saving to DXF runs the same
 * Paint with a temporary pen, except for the polyline, which writes its vertices itself. The
 * single DXF writer is shared state: while its DXFing flag is on, texts go straight to it and
 * region patterns are left out. Kinds with several points replace the base extents, move and
 * rotate methods, which know just A.
 */
#include "maps/engine/dxf_entities.h"

#include "maps/engine/dxf_writer.h"

#include <QPainter>

#include <cmath>

namespace brv {

namespace {

// The map file draws through a text pen, whose own colour is the font's; the
// canvas pen takes the entity's colour too, so that every kind is drawn in
// its own colour and not in that of the entity drawn before it.
void entityColour(TWPen *pen, TColor c)
{
    pen->SetColor(c);
    pen->Canvas().PenColor = c;
}

void moveSegment(TFPoint &a, TFPoint &b, double dx, double dy)
{
    a.X += dx;
    a.Y += dy;
    b.X += dx;
    b.Y += dy;
}

void rotateSegment(TFPoint &a, TFPoint &b, const TFPoint &pr, double angle)
{
    a = RotatePoint(a, pr, angle);
    b = RotatePoint(b, pr, angle);
}

// The ends may come in either order: a = (5, 1) and b = (2, 7) give x from 2 to 5 and y from 1 to
// 7.
void segmentExtent(const TFPoint &a, const TFPoint &b, double &x1, double &x2, double &y1, double &y2)
{
    x1 = std::min(a.X, b.X);
    x2 = std::max(a.X, b.X);
    y1 = std::min(a.Y, b.Y);
    y2 = std::max(a.Y, b.Y);
}

} // namespace

// Red sits in the low byte and blue in the third, so 1 gives red as 0x0000FF and 5 gives blue as
// 0xFF0000; TDXF::ColorToDXF turns these two back into 1 and 5.
TColor AciToColor(int n)
{
    switch (n) {
    case 0: return 0x000000;
    case 1: return 0x0000FF;
    case 2: return 0x00FFFF;
    case 3: return 0x00FF00;
    case 4: return 0x808000;
    case 5: return 0xFF0000;
    case 6: return 0xFF00FF;
    case 7: return 0xC0C0C0;
    case 8: return 0x808080;
    default: return DXFDefaultColor;
    }
}

// ---- base -----------------------------------------------------------------

TDXFAbstract::TDXFAbstract(TXYDXF *owner, const TFPoint &a, int color, const QString &layer) : A(a), Owner(owner)
{
    SetLay(layer);
    FVisible = true;
    // -1 is "no colour given"; 0..8 are the DXF colours; any other number
    // leaves the entity black.
    if (color == -1)
        SetColor(DXFDefaultColor);
    else if (color >= 0 && color <= 8)
        SetColor(AciToColor(color));
}

// A name of 25 characters keeps its first 20. ShareLay stores its argument without this cut, so it
// needs a name already cut here.
void TDXFAbstract::SetLay(const QString &layer) { FLay = layer.left(20); }

void TDXFAbstract::Paint(TWGraph *gr, TWPen *pen, const QString &)
{
    if (!FVisible)
        return;
    entityColour(pen, GetColor());
    gr->MoveTo(A.X, A.Y, pen);
}

// Texts and wells inherit this, so they report their anchor alone, without the size of what they
// draw.
void TDXFAbstract::GetMinMax(double &x1, double &x2, double &y1, double &y2) const
{
    x1 = x2 = A.X;
    y1 = y2 = A.Y;
}

void TDXFAbstract::Move(double dx, double dy)
{
    A.X += dx;
    A.Y += dy;
}

// Works through Paint, so what Paint skips, such as a hidden entity or a circle outside the world
// rectangle, doesn't reach the file.
void TDXFAbstract::SaveToDXFFile(TWGraph *gr, const QString &layer)
{
    TWPen pen(gr);
    Paint(gr, &pen, layer);
}

void TDXFAbstract::Rotate(const TFPoint &pr, double angle) { A = RotatePoint(A, pr, angle); }

// ---- point, line, polyline ------------------------------------------------

void TDXFPoint::Paint(TWGraph *gr, TWPen *pen, const QString &layer)
{
    if (!FVisible)
        return;
    entityColour(pen, GetColor());
    gr->Line(A.X, A.Y, A.X, A.Y, pen, layer);
}

TDXFLine::TDXFLine(TXYDXF *owner, const TFPoint &a, const TFPoint &b, int color, const QString &layer)
    : TDXFAbstract(owner, a, color, layer), B(b)
{}

void TDXFLine::Paint(TWGraph *gr, TWPen *pen, const QString &layer)
{
    if (!FVisible)
        return;
    entityColour(pen, GetColor());
    gr->Line(A.X, A.Y, B.X, B.Y, pen, layer);
}

void TDXFLine::GetMinMax(double &x1, double &x2, double &y1, double &y2) const { segmentExtent(A, B, x1, x2, y1, y2); }

void TDXFLine::Move(double dx, double dy) { moveSegment(A, B, dx, dy); }

void TDXFLine::Rotate(const TFPoint &pr, double angle) { rotateSegment(A, B, pr, angle); }

TDXFPolyLine::TDXFPolyLine(TXYDXF *owner, int color, const QString &layer) : TDXFAbstract(owner, {0, 0}, color, layer)
{}

void TDXFPolyLine::Paint(TWGraph *gr, TWPen *pen, const QString &layer)
{
    if (!FVisible)
        return;
    entityColour(pen, GetColor());
    // Starting at 1 pairs a vertex with the one before it: four vertices give three lines, none or
    // one give nothing.
    for (std::size_t i = 1; i < Lines.size(); ++i)
        gr->Line(Lines[i - 1].X, Lines[i - 1].Y, Lines[i].X, Lines[i].Y, pen, layer);
}

void TDXFPolyLine::GetMinMax(double &x1, double &x2, double &y1, double &y2) const
{
    // Without vertices the range stays inverted (x1 = 1e38, x2 = -1e38), which changes nothing
    // when it is merged into other extents by min and max.
    x1 = y1 = 1e38;
    x2 = y2 = -1e38;
    for (const TFPoint &p : Lines) {
        x1 = std::min(x1, p.X);
        x2 = std::max(x2, p.X);
        y1 = std::min(y1, p.Y);
        y2 = std::max(y2, p.Y);
    }
}

void TDXFPolyLine::Move(double dx, double dy)
{
    for (TFPoint &p : Lines) {
        p.X += dx;
        p.Y += dy;
    }
}

void TDXFPolyLine::Rotate(const TFPoint &pr, double angle)
{
    for (TFPoint &p : Lines)
        p = RotatePoint(p, pr, angle);
}

// Bypasses Paint and the graph. DXFv9 and DXFv10 keep the polyline as one entity; for DXFv2 and
// GISv0 it is split into separate segments, so three vertices give two.
void TDXFPolyLine::SaveToDXFFile(TWGraph *, const QString &layer)
{
    TDXF &w = DXFWriter();
    const QString f0 = TDXF::F14(0);
    switch (w.DXFVersion) {
    case DXFv9:
    case DXFv10: {
        // The vertices carry a DXF colour number, as every other entity the
        // writer writes, so that other readers see the polyline's colour.
        const QString colour = QStringLiteral("     ") + QString::number(TDXF::ColorToDXF(GetColor()));
        w.Group(QStringLiteral("0"), QStringLiteral("POLYLINE"));
        w.Group(QStringLiteral("  8"), layer);
        // Group 66 with value 1 announces that vertices follow; the SEQEND after the loop ends
        // them, so the two belong together.
        w.Group(QStringLiteral(" 66"), QStringLiteral("1"));
        for (const TFPoint &p : Lines) {
            w.Group(QStringLiteral("0"), QStringLiteral("VERTEX"));
            w.Group(QStringLiteral("8"), layer);
            w.Group(QStringLiteral(" 62"), colour);
            w.Group(QStringLiteral("10"), TDXF::F14(p.X));
            w.Group(QStringLiteral("20"), TDXF::F14(p.Y));
            if (w.DXFVersion == DXFv10)
                w.Group(QStringLiteral("30"), f0);
        }
        w.Group(QStringLiteral("0"), QStringLiteral("SEQEND"));
        break;
    }
    case DXFv2:
        // The size is unsigned: comparing i with size() - 1 would wrap to a huge number for an
        // empty list, while i + 1 < size() ends at once.
        for (std::size_t i = 0; i + 1 < Lines.size(); ++i) {
            w.WriteLine(QStringLiteral("LINE,1"));
            w.WriteLine(TDXF::F14(Lines[i].X) + ',' + TDXF::F14(Lines[i].Y) + ',' + TDXF::F14(Lines[i + 1].X) + ',' +
                        TDXF::F14(Lines[i + 1].Y));
        }
        break;
    case GISv0:
        for (std::size_t i = 0; i + 1 < Lines.size(); ++i) {
            w.WriteLine(QStringLiteral("10"));
            w.WriteLine(TDXF::F14(Lines[i].X) + ',' + TDXF::F14(Lines[i].Y));
            w.WriteLine(TDXF::F14(Lines[i + 1].X) + ',' + TDXF::F14(Lines[i + 1].Y));
            w.WriteLine(QStringLiteral("END"));
        }
        break;
    }
}

// ---- circle, arc ----------------------------------------------------------

TDXFCircle::TDXFCircle(TXYDXF *owner, const TFPoint &a, double r, int color, const QString &layer)
    : TDXFAbstract(owner, a, color, layer), R(r)
{}

// Decides whether the outline can show in the world rectangle. The bounding square is tested
// first; then, if all four corners lie closer to the centre than R, the rectangle is inside the
// disc and the outline passes around it. With centre (0, 0) and R = 10, a world from -5 to 5 has
// corners at 7.07 and gives false; from -8 to 8 they are at 11.3 and give true. A circle just off
// a corner may still give true.
bool TDXFCircle::meetsWorld(const TWGraph *gr) const
{
    const TFRect &w = gr->GW;
    if (A.X + R < w.Left || A.X - R > w.Right || A.Y + R < w.Bottom || A.Y - R > w.Top)
        return false;
    const TFPoint corners[4] = {{w.Left, w.Bottom}, {w.Right, w.Bottom}, {w.Right, w.Top}, {w.Left, w.Top}};
    for (const TFPoint &c : corners)
        if (std::hypot(c.X - A.X, c.Y - A.Y) >= R)
            return true;
    return false;
}

void TDXFCircle::Paint(TWGraph *gr, TWPen *pen, const QString &layer)
{
    if (!FVisible || !meetsWorld(gr))
        return;
    entityColour(pen, GetColor());
    gr->Circle(A.X, A.Y, R, pen, layer);
}

// TDXFArc inherits this, so an arc reports the extents of its full circle, which can be larger
// than the arc.
void TDXFCircle::GetMinMax(double &x1, double &x2, double &y1, double &y2) const
{
    x1 = A.X - R;
    x2 = A.X + R;
    y1 = A.Y - R;
    y2 = A.Y + R;
}

TDXFArc::TDXFArc(TXYDXF *owner, const TFPoint &a, double st, double en, double r, int color, const QString &layer)
    : TDXFCircle(owner, a, r, color, layer), St(st), En(en)
{
    // Puts the end angle after the start: 350 to 10 becomes 350 to 370, a sweep of 20 degrees. One
    // turn is added, so En must not lie more than 360 below St.
    if (En < St)
        En += 360;
}

void TDXFArc::Paint(TWGraph *gr, TWPen *pen, const QString &layer)
{
    if (!FVisible || !meetsWorld(gr))
        return;
    entityColour(pen, GetColor());
    gr->Arc(A.X, A.Y, St, En, R, pen, layer);
}

// ---- text, well -----------------------------------------------------------

TDXFText::TDXFText(TXYDXF *owner, const TFPoint &a, double size, double angle, const QString &text, int color,
                   const QString &layer)
    : TDXFAbstract(owner, a, color, layer), Text(text), Angle(angle), TextSize(size)
{}

void TDXFText::Paint(TWGraph *gr, TWPen *pen, const QString &layer)
{
    if (!FVisible)
        return;
    entityColour(pen, GetColor());
    const double rx = A.X + TextSize, ry = A.Y + TextSize;
    // The writer takes world units, so it is served before the pixel conversion; a text too small
    // for the screen still reaches the file.
    if (DXFWriter().DXFing) {
        DXFWriter().DrawText(rx, ry, TextSize, Angle, Text, layer, pen->Canvas().Font.Color);
        return;
    }
    const int x0 = gr->W2LX(rx), y0 = gr->W2LY(ry);
    // Takes the root mean square of the text size in pixels along x and y, so the sign of dy drops
    // out: dx = 6 and dy = -8 give about 7.07 before rounding.
    const double dx = gr->W2LX(rx + TextSize) - x0, dy = gr->W2LY(ry + TextSize) - y0;
    const int h = RoundToPixel(std::sqrt((dx * dx + dy * dy) / 2));
    if (h == 0)
        return;
    // A text pen from the caller is reused; otherwise own holds a local one until the method ends,
    // and text merely points to it.
    TWRText *text = dynamic_cast<TWRText *>(pen);
    std::unique_ptr<TWRText> own;
    if (!text) {
        own = std::make_unique<TWRText>(gr, QStringLiteral("Arial"));
        text = own.get();
    }
    // The text takes the pen's colour, as the shared canvas does.
    text->Canvas().Font.Color = GetColor();
    text->Justify(taLeftTop);
    text->SetAngle(gr->W2LA(Angle));
    // The drawing gives the text's height, so the font is that many pixels
    // high (a size in points would make it a third larger on the screen).
    text->SetSize(h);
    text->Canvas().Font.PixelSize = h;
    text->TextOut(x0, y0, Text);
}

// Three pixels are converted to world units, so the symbol keeps its screen size at different
// scales. If a pixel is 2 units wide, rx is 6 and the cross reaches 12 units to each side. ry may
// be negative; the vertical line extends both ways from A, so its sign doesn't matter.
void TDXFWell::Paint(TWGraph *gr, TWPen *pen, const QString &layer)
{
    if (!FVisible)
        return;
    entityColour(pen, GetColor());
    const TPixelRect g = gr->LGRect();
    const double rx = gr->L2WX(g.Left + 3) - gr->L2WX(g.Left);
    const double ry = gr->L2WY(g.Top + 3) - gr->L2WY(g.Top);
    gr->Circle(A.X, A.Y, rx, pen, layer);
    gr->Line(A.X, A.Y - 2 * ry, A.X, A.Y + 2 * ry, pen, layer);
    gr->Line(A.X - 2 * rx, A.Y, A.X + 2 * rx, A.Y, pen, layer);
}

// ---- MIF ------------------------------------------------------------------

void TMIFPoint::Paint(TWGraph *gr, TWPen *pen, const QString &layer)
{
    entityColour(pen, GetColor());
    pen->SetBkColor(GetColor());
    gr->Symbol(A, Shape, ShapeSize, pen, layer);
}

void TMIFLine::Paint(TWGraph *gr, TWPen *pen, const QString &layer)
{
    entityColour(pen, PenColor);
    pen->SetStyle(PenStyle);
    pen->SetWidth(PenWidth);
    gr->Line(A.X, A.Y, B.X, B.Y, pen, layer);
}

void TMIFLine::GetMinMax(double &x1, double &x2, double &y1, double &y2) const { segmentExtent(A, B, x1, x2, y1, y2); }

void TMIFLine::Move(double dx, double dy) { moveSegment(A, B, dx, dy); }

void TMIFLine::Rotate(const TFPoint &pr, double angle) { rotateSegment(A, B, pr, angle); }

// Paints each node list in the order fill, pattern, outline, so that the outline lies on top. The
// fill colours are set again in every round because the previous outline left PenColor on the pen.
void TMIFRegion::Paint(TWGraph *gr, TWPen *pen, const QString &layer)
{
    entityColour(pen, GetColor());
    for (const TNodeList &nodes : RegionList) {
        pen->SetBkColor(BrushBColor);
        entityColour(pen, BrushFColor);
        gr->Polygon(nodes, BrushStyle, pen, layer);
        if (BMP && !DXFWriter().DXFing) {
            // The pattern fills the polygon itself: the same area that the
            // flood fill from the centre up to the border colour reaches in
            // a polygon that holds its centre.
            std::vector<TPixelPoint> pts;
            for (int i = 1; i <= nodes.NumNodes(); ++i)
                pts.push_back({gr->W2LX(nodes.GetX(i)), gr->W2LY(nodes.GetY(i))});
            TWCanvas &c = pen->Canvas();
            // The canvas borrows an image that BMP still owns. The pointer is taken off after the
            // fill, or later fills could use the pattern or outlive the image.
            c.BrushPattern = BMP.get();
            c.BrushStyle = bsSolid;
            const TColor keep = c.PenColor;
            c.PenStyle = psClear;
            pen->Polygon(static_cast<int>(pts.size()), pts.data());
            c.BrushPattern = nullptr;
            c.PenColor = keep;
        }
        entityColour(pen, PenColor);
        pen->SetStyle(PenStyle);
        pen->SetWidth(PenWidth);
        if (PenWidth > 0)
            gr->PolyLine(nodes, pen, layer);
    }
}

// The first node list sets the outputs and the others widen them. With an empty RegionList nothing
// is written, so the caller must have set the values before.
void TMIFRegion::GetMinMax(double &x1, double &x2, double &y1, double &y2) const
{
    bool first = true;
    for (const TNodeList &n : RegionList) {
        if (first) {
            x1 = n.GetXMin();
            x2 = n.GetXMax();
            y1 = n.GetYMin();
            y2 = n.GetYMax();
            first = false;
        } else {
            x1 = std::min(x1, n.GetXMin());
            x2 = std::max(x2, n.GetXMax());
            y1 = std::min(y1, n.GetYMin());
            y2 = std::max(y2, n.GetYMax());
        }
    }
}

void TMIFRegion::Move(double dx, double dy)
{
    for (TNodeList &n : RegionList)
        for (int i = 1; i <= n.NumNodes(); ++i)
            n.SetXY(n.GetX(i) + dx, n.GetY(i) + dy, i);
    // Center is stored apart from the nodes, so it has to move with them.
    Center.X += dx;
    Center.Y += dy;
}

void TMIFRegion::Rotate(const TFPoint &pr, double angle)
{
    for (TNodeList &n : RegionList)
        for (int i = 1; i <= n.NumNodes(); ++i) {
            // Both new coordinates depend on the old x and y, so they are worked out before SetXY
            // overwrites the node.
            const TFPoint p = RotatePoint({n.GetX(i), n.GetY(i)}, pr, angle);
            n.SetXY(p.X, p.Y, i);
        }
    Center = RotatePoint(Center, pr, angle);
}

// Uses the region's node lists and pen fields but no brush. Each list is drawn by itself, so
// separate parts aren't joined.
void TMIFPLine::Paint(TWGraph *gr, TWPen *pen, const QString &layer)
{
    entityColour(pen, PenColor);
    pen->SetStyle(PenStyle);
    pen->SetWidth(PenWidth);
    for (const TNodeList &n : RegionList)
        gr->PolyLine(n, pen, layer);
}

} // namespace brv
