// The map file object: entities, extents, drawing, moving and rotating.
#include "maps/mapfiles/xy_dxf.h"

#include <algorithm>
#include <cmath>

namespace brv {

TXYDXF::TXYDXF(TWGraph *painter, const QString &fileName) : Painter(painter) { Layer = fileName; }

TXYDXF::~TXYDXF() = default;

void TXYDXF::Append(std::unique_ptr<TDXFAbstract> entity)
{
    FByLayer[entity->Lay()].push_back(static_cast<int>(CDXF.size()));
    CDXF.push_back(std::move(entity));
}

const std::vector<int> &TXYDXF::EntitiesOn(const QString &layer) const
{
    static const std::vector<int> none;
    const auto it = FByLayer.constFind(layer);
    return it == FByLayer.constEnd() ? none : it.value();
}

void TXYDXF::ReindexLayers()
{
    FByLayer.clear();
    for (std::size_t i = 0; i < CDXF.size(); ++i)
        FByLayer[CDXF[i]->Lay()].push_back(static_cast<int>(i));
}

void TXYDXF::Paint(TWGraph *gr)
{
    if (!GetVisible())
        return;
    TWRText pen(gr, QStringLiteral("Arial"));
    pen.SetColor(GetColor());
    pen.Canvas().PenColor = GetColor();
    pen.SetClip(gr->LGRect());
    pen.SetMode(FMode);
    if (FMode == pmNotXor)
        pen.SetColor(8);
    for (const auto &e : CDXF)
        e->Paint(gr, &pen, Layer);
    pen.ReSetClip();
}

namespace {

// Header extents beyond this are the CAD programs' "not set" markers (+-1e20)
// or damage, never a drawing.
constexpr double kMaxHeaderCoordinate = 1e15;
// A header rectangle this many times larger than the drawing itself was
// never updated for it.
constexpr double kMaxHeaderToDrawing = 1000;

bool finiteBox(double x1, double x2, double y1, double y2)
{
    return std::isfinite(x1) && std::isfinite(x2) && std::isfinite(y1) && std::isfinite(y2);
}

} // namespace

void TXYDXF::GetMinMax(double &xmin, double &xmax, double &ymin, double &ymax)
{
    xmin = ymin = 1e38;
    xmax = ymax = -1e38;
    for (const auto &e : CDXF) {
        double x1 = 1e38, x2 = -1e38, y1 = 1e38, y2 = -1e38;
        e->GetMinMax(x1, x2, y1, y2);
        xmin = std::min(xmin, x1);
        xmax = std::max(xmax, x2);
        ymin = std::min(ymin, y1);
        ymax = std::max(ymax, y2);
    }
    if (!MinSetted && !MaxSetted)
        return;
    double hx1 = xmin, hx2 = xmax, hy1 = ymin, hy2 = ymax;
    if (MinSetted) {
        hx1 = MinX;
        hy1 = MinY;
    }
    if (MaxSetted) {
        hx2 = MaxX;
        hy2 = MaxY;
    }
    // The header's rectangle is taken when it is finite, ordered, within the
    // coordinates a drawing can have and of the drawing's size.
    if (!finiteBox(hx1, hx2, hy1, hy2) || !(hx1 < hx2) || !(hy1 < hy2))
        return;
    for (double v : {hx1, hx2, hy1, hy2})
        if (std::fabs(v) > kMaxHeaderCoordinate)
            return;
    if (xmin <= xmax && ymin <= ymax) {
        if (hx2 < xmin || hx1 > xmax || hy2 < ymin || hy1 > ymax)
            return; // the header and the drawing do not meet
        const double drawing = std::max(xmax - xmin, ymax - ymin);
        const double header = std::max(hx2 - hx1, hy2 - hy1);
        if (drawing > 0 && header > kMaxHeaderToDrawing * drawing)
            return;
    }
    xmin = hx1;
    xmax = hx2;
    ymin = hy1;
    ymax = hy2;
}

void TXYDXF::SetUnit()
{
    for (const auto &e : CDXF)
        e->SetUnit();
}

void TXYDXF::Move(double dx, double dy)
{
    for (const auto &e : CDXF)
        e->Move(dx, dy);
}

void TXYDXF::RotateToAngle(double angle)
{
    for (const auto &e : CDXF)
        e->Rotate(RPoint, angle);
}

void TXYDXF::RotateToMousePoint(const TFPoint &pr)
{
    const double dx = RPoint.X - pr.X, dy = RPoint.Y - pr.Y;
    double a;
    if (dx == 0)
        a = dy >= 0 ? -M_PI / 4 : M_PI / 4;
    else
        a = std::atan2(dy, dx);
    for (const auto &e : CDXF)
        e->Rotate(RPoint, LAngle - a);
    LAngle = a;
}

void TXYDXF::SetMarker(TPointStyle marker)
{
    for (const auto &e : CDXF)
        e->Marker = marker;
    FMarker = marker;
}

} // namespace brv
