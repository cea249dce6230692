// The drawing tools: pen, brush and text tools over the graph's canvas.
#include "maps/engine/wgraph.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace brv {

namespace {

Qt::PenStyle qtPenStyle(TPenStyle s)
{
    switch (s) {
    case psDash: return Qt::DashLine;
    case psDot: return Qt::DotLine;
    case psDashDot: return Qt::DashDotLine;
    case psDashDotDot: return Qt::DashDotDotLine;
    case psClear: return Qt::NoPen;
    case psSolid: break;
    }
    return Qt::SolidLine;
}

Qt::BrushStyle qtBrushStyle(TBrushStyle s)
{
    switch (s) {
    case bsClear: return Qt::NoBrush;
    case bsHorizontal: return Qt::HorPattern;
    case bsVertical: return Qt::VerPattern;
    case bsFDiagonal: return Qt::FDiagPattern;
    case bsBDiagonal: return Qt::BDiagPattern;
    case bsCross: return Qt::CrossPattern;
    case bsDiagCross: return Qt::DiagCrossPattern;
    case bsSolid: break;
    }
    return Qt::SolidPattern;
}

// A positive PixelSize wins over the point size. Otherwise 9 points become 9 * 96 / 72 = 12 pixels
// and 10 points 13.33, rounded to 13; the floor of 1 keeps out a zero or negative size, which
// QFont does not accept.
QFont qtFont(const TWFont &f)
{
    QFont font(f.Name);
    // Points at the screen's usual 96 pixels per inch, whatever the image's
    // resolution, so that a drawing comes out the same on every machine.
    font.setPixelSize(f.PixelSize > 0 ? f.PixelSize : std::max(1, static_cast<int>(std::lround(f.Size * 96.0 / 72.0))));
    font.setBold(f.Style & fsBold);
    font.setItalic(f.Style & fsItalic);
    font.setUnderline(f.Style & fsUnderline);
    font.setStrikeOut(f.Style & fsStrikeOut);
    return font;
}

} // namespace

// ---- canvas ---------------------------------------------------------------

TWCanvas::~TWCanvas() { End(); }

// Opens one QPainter at the first need and hands out the same one until End, because an image
// takes a single active painter at a time. Without an image, or when Qt cannot paint on it, the
// result is null, so callers test it first.
QPainter *TWCanvas::Painter()
{
    if (FPainter)
        return FPainter.get();
    if (!Graph->Plot || Graph->Plot->isNull())
        return nullptr;
    FPainter = std::make_unique<QPainter>(Graph->Plot);
    if (!FPainter->isActive()) {
        FPainter.reset();
        return nullptr;
    }
    FPainter->setRenderHint(QPainter::Antialiasing, false);
    return FPainter.get();
}

// Must run before the image is replaced or freed, since the QPainter paints straight into it. The
// clip goes with the painter, so the flag is cleared too; left set, TWPen::SetClip would return
// early and the next painter would stay unclipped.
void TWCanvas::End()
{
    if (FPainter) {
        FPainter->end();
        FPainter.reset();
    }
    ClipActive = false;
}

// Carries the stored pen, brush and mode over to the painter; the setters only change the canvas,
// so the outlined shapes call this right before they draw. False means there is nothing to draw
// on.
bool TWCanvas::Prepare(bool withBrush)
{
    QPainter *p = Painter();
    if (!p)
        return false;
    QPen pen(toQColor(PenColor));
    pen.setStyle(qtPenStyle(PenStyle));
    pen.setWidth(std::max(0, PenWidth));
    pen.setCapStyle(Qt::FlatCap);
    // A cosmetic line with a flat cap would leave out its end pixel; the square cap includes it.
    // Wider pens stay flat so that they do not reach past their end points.
    if (PenWidth <= 1) {
        pen.setWidth(0); // cosmetic: one pixel
        pen.setCapStyle(Qt::SquareCap);
    }
    p->setPen(pen);
    if (withBrush) {
        if (BrushPattern && BrushStyle == bsSolid)
            p->setBrush(QBrush(*BrushPattern));
        else
            p->setBrush(QBrush(toQColor(BrushColor), qtBrushStyle(BrushStyle)));
    } else {
        p->setBrush(Qt::NoBrush);
    }
    // Inverted XOR undoes itself: the same shape drawn twice in pmNotXor gives back the old
    // pixels. The mode stays on the painter afterwards, which is why the fill and text routines
    // set their own.
    p->setCompositionMode(PenMode == pmNotXor ? QPainter::RasterOp_NotSourceXorDestination
                                              : QPainter::CompositionMode_SourceOver);
    return true;
}

void TWCanvas::ApplyFont()
{
    if (QPainter *p = Painter())
        p->setFont(qtFont(Font));
}

// The far edges are left out: (0, 0, 10, 10) lets pixels 0 to 9 through. A second rectangle cuts
// the first, so adding (5, 5, 20, 20) leaves 5 to 9.
void TWCanvas::SetClipRect(const TPixelRect &r)
{
    if (QPainter *p = Painter())
        p->setClipRect(QRect(r.Left, r.Top, r.Width(), r.Height()),
                       p->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
}

void TWCanvas::RemoveClip()
{
    if (FPainter)
        FPainter->setClipping(false);
}

// ---- pen ------------------------------------------------------------------

TWPen::TWPen(TWGraph *painter) : FCanvas(&painter->Canvas()), FPainter(painter) { TWPen::DefSet(); }

// The attributes are stored in the canvas, so building a tool resets the pen for every tool on
// that canvas. Brush, font and pen position stay as they were.
void TWPen::DefSet()
{
    FCanvas->PenColor = clBlack;
    FCanvas->PenStyle = psSolid;
    FCanvas->PenMode = pmCopy;
    FCanvas->PenWidth = 1;
}

// There is no printer output, so the rule that keeps a monochrome printer's
// colours never applies: every colour setter stores its colour.
void TWPen::SetColor(TColor value) { FCanvas->PenColor = value; }

void TWPen::SetBkColor(TColor value)
{
    FCanvas->BrushColor = value;
    FCanvas->BrushStyle = bsSolid;
}

void TWPen::SetStyle(TPenStyle value) { FCanvas->PenStyle = value; }
void TWPen::SetWidth(int value) { FCanvas->PenWidth = value; }
void TWPen::SetMode(TPenMode value) { FCanvas->PenMode = value; }

// While the flag is up, a further clip is ignored and the first one stays in force; call ReSetClip
// in between to change it. The flag is global, so a clip set through another tool counts as well.
void TWPen::SetClip(const TPixelRect &r)
{
    if (ClipActive)
        return;
    ClipActive = true;
    FCanvas->SetClipRect(r);
}

void TWPen::ReSetClip()
{
    if (!ClipActive)
        return;
    ClipActive = false;
    FCanvas->RemoveClip();
}

void TWPen::MoveTo(int x, int y) { FCanvas->PenPos = {x, y}; }

void TWPen::LineTo(int x, int y)
{
    // The start is copied and the position moved before Prepare can fail, so a chain of LineTo
    // calls keeps its place even without an image.
    const TPixelPoint from = FCanvas->PenPos;
    FCanvas->PenPos = {x, y};
    if (!FCanvas->Prepare(false))
        return;
    QPainter *p = FCanvas->Painter();
    // A line to its own start is a dot: a drawing's points stay visible.
    if (from.X == x && from.Y == y)
        p->drawPoint(x, y);
    else
        p->drawLine(from.X, from.Y, x, y);
}

void TWPen::Line(int x1, int y1, int x2, int y2)
{
    MoveTo(x1, y1);
    LineTo(x2, y2);
}

void TWPen::Rectangle(const TPixelRect &r)
{
    if (!FCanvas->Prepare())
        return;
    // The far edges belong to the rectangle's outside, as on the original
    // canvas: a rectangle (0, 0, 10, 10) covers pixels 0..9.
    FCanvas->Painter()->drawRect(QRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1));
}

void TWPen::WinEllipse(const TPixelRect &r)
{
    if (!FCanvas->Prepare())
        return;
    if (r.Width() <= 1 && r.Height() <= 1) { // a circle of radius 0 is one pixel
        FCanvas->Painter()->drawPoint(r.Left, r.Top);
        return;
    }
    FCanvas->Painter()->drawEllipse(QRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1));
}

void TWPen::Ellipse(const TPixelPoint &p, int radius1, int radius2)
{
    WinEllipse({p.X - radius1, p.Y - radius2, p.X + radius1, p.Y + radius2});
}

void TWPen::Circle(const TPixelPoint &p, int r) { Ellipse(p, r, r); }

void TWPen::Arc(const TPixelPoint &p, const TPixelPoint &sp, const TPixelPoint &ep, int r)
{
    if (r < 1 || !FCanvas->Prepare(false))
        return;
    // Screen angles of the two rays (y grows downwards), then counter-clockwise
    // from the first to the second; equal rays give the whole circle.
    const double a0 = std::atan2(-(sp.Y - p.Y), sp.X - p.X) * 180 / M_PI;
    const double a1 = std::atan2(-(ep.Y - p.Y), ep.X - p.X) * 180 / M_PI;
    // Adding 720 keeps the fmod argument positive. From 0 to 90 degrees the span is fmod(810, 360)
    // = 90; from 90 to 0 it is fmod(630, 360) = 270, the long way round.
    double span = std::fmod(a1 - a0 + 720.0, 360.0);
    if (span == 0)
        span = 360;
    // drawArc counts in sixteenths of a degree, so 90 degrees is passed as 1440.
    FCanvas->Painter()->drawArc(QRectF(p.X - r, p.Y - r, 2.0 * r, 2.0 * r), static_cast<int>(std::lround(a0 * 16)),
                                static_cast<int>(std::lround(span * 16)));
}

void TWPen::Polygon(int n, const TPixelPoint *points)
{
    if (n <= 0 || !FCanvas->Prepare())
        return;
    QPolygon poly;
    poly.reserve(n);
    for (int i = 0; i < n; ++i)
        poly << QPoint(points[i].X, points[i].Y);
    FCanvas->Painter()->drawPolygon(poly);
}

void TWPen::PolyLine(int n, const TPixelPoint *points)
{
    if (n <= 0 || !FCanvas->Prepare(false))
        return;
    QPolygon poly;
    poly.reserve(n);
    for (int i = 0; i < n; ++i)
        poly << QPoint(points[i].X, points[i].Y);
    FCanvas->Painter()->drawPolyline(poly);
}

// Inverts a dotted frame with white XOR, so a second call with the same rectangle erases it. It
// bypasses Prepare and restores the painter, leaving the canvas's pen and mode alone.
void TWPen::GumBox(const TPixelRect &r)
{
    QPainter *p = FCanvas->Painter();
    if (!p)
        return;
    p->save();
    p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    QPen pen(Qt::white);
    pen.setStyle(Qt::DotLine);
    pen.setWidth(0);
    p->setPen(pen);
    // A brush left over from an earlier shape would invert the whole inside.
    p->setBrush(Qt::NoBrush);
    p->drawRect(QRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1));
    p->restore();
}

void TWPen::BigPixels(int x, int y, int dx, int dy, TColor color)
{
    FCanvas->BrushColor = color;
    FCanvas->BrushStyle = bsSolid;
    if (QPainter *p = FCanvas->Painter())
        p->fillRect(QRect(x, y, dx, dy), toQColor(color));
}

// Lays a checkerboard: an even x + y takes color, an odd one bkColor. Right and Bottom are
// included here, unlike in Rectangle, so (0, 0, 1, 1) paints four pixels.
void TWPen::Fon(const TPixelRect &r, TColor color, TColor bkColor)
{
    if (r.Right < r.Left)
        return;
    QPainter *p = FCanvas->Painter();
    if (!p)
        return;
    p->save();
    p->setCompositionMode(QPainter::CompositionMode_Source);
    for (int y = r.Top; y <= r.Bottom; ++y)
        for (int x = r.Left; x <= r.Right; ++x) {
            p->setPen(toQColor(((x + y) & 1) ? bkColor : color));
            p->drawPoint(x, y);
        }
    p->restore();
}

// Chains LineTo calls from the first corner at p.Y + r. The last step has a = pi / 2 - 2 * pi,
// which is the start again and closes the figure. Four sides with r = 10 about (0, 0) give (0,
// 10), (10, 0), (0, -10) and (-10, 0).
void TWPen::RPolygon(const TPixelPoint &p, int r, int nSide)
{
    if (nSide <= 0)
        return;
    MoveTo(p.X, p.Y + r);
    for (int i = 0; i < nSide; ++i) {
        const double a = M_PI / 2 - (2.0 * i + 2) * M_PI / nSide;
        LineTo(RoundToPixel(p.X + r * std::cos(a)), RoundToPixel(p.Y + r * std::sin(a)));
    }
}

// ---- brush ----------------------------------------------------------------

TWBrush::TWBrush(TWGraph *painter) : TWPen(painter) { TWBrush::DefSet(); }

// The solid style that DefSet put on the shared canvas must not outlive the brush, or a plain
// pen's later rectangles would be filled.
TWBrush::~TWBrush() { FCanvas->BrushStyle = bsClear; }

void TWBrush::DefSet() { FCanvas->BrushStyle = bsSolid; }
void TWBrush::SetColor(TColor value) { FCanvas->BrushColor = value; }
void TWBrush::SetBoundColor(TColor value) { FCanvas->PenColor = value; }
void TWBrush::SetStyle(TBrushStyle value) { FCanvas->BrushStyle = value; }

void TWBrush::FillRect(const TPixelRect &r)
{
    QPainter *p = FCanvas->Painter();
    if (!p || FCanvas->BrushStyle == bsClear)
        return;
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    p->fillRect(QRect(r.Left, r.Top, r.Width(), r.Height()),
                QBrush(toQColor(FCanvas->BrushColor), qtBrushStyle(FCanvas->BrushStyle)));
}

// ---- text -----------------------------------------------------------------

TWText::TWText(TWGraph *painter, const QString &fontName) : TWPen(painter)
{
    FCanvas->TextAlign = taBaseline;
    FCanvas->Font.Name = fontName;
}

void TWText::SetColor(TColor value) { FCanvas->Font.Color = value; }
void TWText::SetName(const QString &name) { FCanvas->Font.Name = name; }
void TWText::SetStyle(int style) { FCanvas->Font.Style = style; }
void TWText::SetSize(int points)
{
    FCanvas->Font.Size = points;
    // qtFont prefers a positive PixelSize, so without this the new point size would have no
    // effect.
    FCanvas->Font.PixelSize = 0;
}
void TWText::Justify(int flags) { FCanvas->TextAlign = flags; }

void TWText::At(int x0, int y0, const QString &t) { WriteText(x0, y0, t, 0); }

void TWText::TextOut(int x, int y, const QString &s) { WriteText(x, y, s, 0); }

int TWText::Height(const QString &t) const
{
    const QFontMetrics fm(qtFont(FCanvas->Font));
    return t.isEmpty() ? 0 : fm.height();
}

int TWText::Width(const QString &t) const
{
    const QFontMetrics fm(qtFont(FCanvas->Font));
    return fm.horizontalAdvance(t);
}

// (x, y) becomes the origin, so rotated text turns about its anchor and the alignment offsets turn
// with it. For a width of 40, ascent 12 and descent 3, taCentre gives dx = -20, taBottom dy = -3
// and top alignment dy = 12, as drawText takes the baseline.
void TWText::WriteText(int x, int y, const QString &s, int angle)
{
    QPainter *p = FCanvas->Painter();
    if (!p || s.isEmpty())
        return;
    const QFont font = qtFont(FCanvas->Font);
    const QFontMetrics fm(font);
    const int w = fm.horizontalAdvance(s);
    const int h = FCanvas->TextAlign & 0x06;
    const int v = FCanvas->TextAlign & 0x18;
    const int dx = h == taCentre ? -w / 2 : (h == taRight ? -w : 0);
    const int dy = v == taBaseline ? 0 : (v == taBottom ? -fm.descent() : fm.ascent());
    p->save();
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    p->setFont(font);
    p->translate(x, y);
    // QPainter turns clockwise for positive angles; the minus makes angle count counter-clockwise,
    // in degrees.
    if (angle != 0)
        p->rotate(-angle);
    if (Clear)
        p->fillRect(QRect(dx, dy - fm.ascent(), w, fm.height()), toQColor(FCanvas->BrushColor));
    p->setPen(toQColor(FCanvas->Font.Color));
    p->drawText(dx, dy, s);
    p->restore();
}

void TWRText::TextOut(int x, int y, const QString &s)
{
    if (s.isEmpty())
        return;
    WriteText(x, y, s, FAngle);
}

} // namespace brv
