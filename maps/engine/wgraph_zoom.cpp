// Zoom state and the mouse handling of a graph.
#include "maps/engine/wgraph.h"

#include <cmath>

namespace brv {

namespace {

// Top ends up as the greater y, the reverse of a pixel rectangle on screen: a drag from (50, 80)
// to (20, 30) gives Left 20, Right 50, Top 80, Bottom 30.
TPixelRect normalizeRectUp(TPixelRect r)
{
    if (r.Left > r.Right)
        std::swap(r.Left, r.Right);
    if (r.Bottom > r.Top)
        std::swap(r.Bottom, r.Top);
    return r;
}

bool pointInRect(const TPixelRect &r, int x, int y)
{
    return x >= r.Left && x <= r.Right && y >= r.Top && y <= r.Bottom;
}

} // namespace

TWZoom::TWZoom(TWGraph *painter) : Painter(painter) {}

void TWZoom::Start(int x, int y)
{
    R.Left = x;
    R.Top = y;
    // zsStart replaces zsEnabled, so MouseDown starts no second drag until zsEnabled is put back,
    // as Finish does.
    if (State & zsEnabled)
        State = zsStart;
}

void TWZoom::Draw(int x, int y)
{
    // The rubber band is drawn twice by inversion, which leaves the image
    // as it was; the widget that shows the graph draws its own feedback.
    TPixelRect r = normalizeRectUp({R.Left, R.Top, x, y});
    TWPen pen(Painter);
    // GumBox needs the smaller y as Top, so the two are swapped back.
    const TPixelRect box{r.Left, r.Bottom, r.Right, r.Top};
    pen.GumBox(box);
    pen.GumBox(box);
}

void TWZoom::Finish(int x, int y, double, double)
{
    R.Right = x;
    R.Bottom = y;
    R = normalizeRectUp(R);
    const TPixelRect g = Painter->GrRect;
    const TFRect gw = Painter->GW;
    // The world before the change goes on the list; Prev takes it off again, and the first entry
    // is the base for X and Y.
    List.push_back(gw);
    if (!(State & zsStart)) {
        Painter->GWZoom = gw;
        Painter->ZRect = Painter->GrRect;
    }
    State = zsEnabled;
    TFRect n;
    const double w = g.Right - g.Left;
    const double h = g.Top - g.Bottom;
    if (w == 0 || h == 0)
        return;
    // The frame is mapped linearly to the world: with a frame from 100 to 300, a world from 0 to
    // 50 and a drag from 150 to 200, the new world runs from 12.5 to 25.
    n.Left = gw.Left + (gw.Right - gw.Left) / w * (R.Left - g.Left);
    n.Right = gw.Left + (gw.Right - gw.Left) / w * (R.Right - g.Left);
    n.Top = gw.Bottom + (gw.Top - gw.Bottom) / h * (g.Top - R.Top);
    n.Bottom = gw.Bottom + (gw.Top - gw.Bottom) / h * (g.Top - R.Bottom);
    Painter->AssignWorld(n);
}

// Pans by shifting the frame in pixels, converting it to world values and pushing it back inside
// the limits at unchanged size: a window of -5 to 5 with a lower limit of 0 becomes 0 to 10. With
// an empty list the limit is the current world itself, so the window stays where it is.
void TWZoom::MoveZoom(int dx, int dy)
{
    TPixelRect shifted = Painter->GrRect;
    shifted.Left += dx;
    shifted.Right += dx;
    shifted.Top += dy;
    shifted.Bottom += dy;
    TFRect fr = Painter->L2WR(shifted);
    const TFRect l = List.empty() ? Painter->GW : Painter->GWZoom;
    const double w = fr.Right - fr.Left;
    const double h = fr.Top - fr.Bottom;
    if (fr.Left < l.Left) {
        fr.Left = l.Left;
        fr.Right = l.Left + w;
    }
    if (fr.Right > l.Right) {
        fr.Right = l.Right;
        fr.Left = l.Right - w;
    }
    if (fr.Bottom < l.Bottom) {
        fr.Bottom = l.Bottom;
        fr.Top = l.Bottom + h;
    }
    if (fr.Top > l.Top) {
        fr.Top = l.Top;
        fr.Bottom = l.Top - h;
    }
    Painter->AssignWorld(fr);
}

void TWZoom::First()
{
    State = zsEnabled;
    Painter->AssignWorld(Painter->GWZoom);
}

// False means the list was empty and the world stayed as it was.
bool TWZoom::Prev()
{
    bool result = false;
    if (!List.empty()) {
        const TFRect last = List.back();
        List.pop_back();
        Painter->AssignWorld(last);
        result = true;
    }
    if (List.empty())
        State = zsEnabled;
    return result;
}

void TWZoom::Clear() { List.clear(); }

// Magnification against the first world on the list: 100 wide then and 25 now gives 4. An empty
// list, or a world of no width, gives 1.
double TWZoom::X() const
{
    if (List.empty())
        return 1;
    const double d = std::fabs(Painter->GW.Left - Painter->GW.Right);
    return d == 0 ? 1 : std::fabs(List.front().Left - List.front().Right) / d;
}

double TWZoom::Y() const
{
    if (List.empty())
        return 1;
    const double d = std::fabs(Painter->GW.Bottom - Painter->GW.Top);
    return d == 0 ? 1 : std::fabs(List.front().Bottom - List.front().Top) / d;
}

TFPoint TWGraph::worldPoint(int x, int y) const
{
    double px = L2WX(x), py = L2WY(y);
    // On a logarithmic axis the converted value is a decimal exponent, so 2 stands for 100.
    if (XAxis->Log)
        px = std::pow(10.0, px);
    if (YAxis->Log)
        py = std::pow(10.0, py);
    return {px, py};
}

void TWGraph::MouseDown(int x, int y)
{
    if (Drawing)
        return;
    if (pointInRect(GrRect, x, y) && (Zoom->State & zsEnabled))
        Zoom->Start(x, y);
}

void TWGraph::MouseMove(int x, int y)
{
    if (Drawing)
        return;
    const TFPoint w = worldPoint(x, y);
    const double px = w.X, py = w.Y;
    if (pointInRect(GrRect, x, y)) {
        if (Zoom->State & zsStart)
            Zoom->Draw(x, y);
        if (HasStatus) {
            StatusPanels[0] = QStringLiteral("X=") + FormatSignificant(XAxis->Decimal, 1, px);
            StatusPanels[1] = QStringLiteral("Y=") + FormatSignificant(YAxis->Decimal, 1, py);
        }
    } else if (HasStatus) {
        StatusPanels[0] = QStringLiteral("X=n/a");
        StatusPanels[1] = QStringLiteral("Y=n/a");
    }
}

void TWGraph::MouseUp(int x, int y)
{
    if (Drawing)
        return;
    const TFPoint w = worldPoint(x, y);
    const double px = w.X, py = w.Y;
    if (pointInRect(GrRect, x, y) && (Zoom->State & zsStart)) {
        Zoom->Finish(x, y, px, py);
        Draw();
    }
}

} // namespace brv
