// The site plan's geometry: world metres, map units (0.1 mm on paper, y up)
// and pixels of the background image, and the automatic choice of scale and
// origin. Every conversion is guarded so that a map of no size or scale, an
// empty image extent or a coordinate far off the map gives a harmless number
// instead of a division by zero or a NaN turned into an integer.
#include "model/project.h"

#include "drawing/chart_tools.h"
#include "model/well.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace brv {

namespace {

/// Mantissas of the scales that autoscale chooses from.
const std::vector<double> &niceScales()
{
    static const std::vector<double> m{1, 2, 2.5, 5, 7.5};
    return m;
}

/// Nearest integer, halfway to even, of a map coordinate: NaN gives 0 and
/// far values stop at MaxMapCoordinate so that the canvas can still add to
/// them.
int roundMapCoordinate(double v)
{
    if (std::isnan(v))
        return 0;
    v = std::clamp(v, -double(MaxMapCoordinate), double(MaxMapCoordinate));
    return static_cast<int>(std::nearbyint(v));
}

/// The pixel of a world coordinate along one image axis: round(n / (hi - lo)
/// x (v - lo)); false when that cannot be computed or leaves the int range.
bool imagePixel(int n, double lo, double hi, double v, int &pixel)
{
    const double p = n / (hi - lo) * (v - lo);
    if (!std::isfinite(p) || std::fabs(p) > double(std::numeric_limits<int>::max() / 2))
        return false;
    pixel = static_cast<int>(std::nearbyint(p));
    return true;
}

/// The smallest m x 10^k not below s, m from niceScales(). Compared by value,
/// not by logarithm, so that a span giving exactly a nice scale keeps it.
double niceScaleAtLeast(double s)
{
    const double k = std::floor(std::log10(s));
    for (double e = k - 1; e <= k + 1; ++e) {
        const double decade = std::pow(10.0, e);
        for (double m : niceScales())
            if (m * decade >= s)
                return m * decade;
    }
    return RoundUpToNiceValue(niceScales(), s);
}

} // namespace

double TProject::GetMapExtentX() const { return double(FMapWidth) * FMapScale / 10000; }

double TProject::GetMapExtentY() const { return double(FMapHeight) * FMapScale / 10000; }

double TProject::WorldToMapXF(double x) const
{
    const double span = (FMapXOrigin + GetMapExtentX()) - FMapXOrigin;
    if (!(span > 0))
        return std::numeric_limits<double>::quiet_NaN();
    return FMapWidth / span * (x - FMapXOrigin);
}

double TProject::WorldToMapYF(double y) const
{
    const double span = (FMapYOrigin + GetMapExtentY()) - FMapYOrigin;
    if (!(span > 0))
        return std::numeric_limits<double>::quiet_NaN();
    return FMapHeight / span * (y - FMapYOrigin);
}

int TProject::WorldToMapX(double x) const { return roundMapCoordinate(WorldToMapXF(x)); }

int TProject::WorldToMapY(double y) const { return roundMapCoordinate(WorldToMapYF(y)); }

int TProject::WorldToImageX(double x) const
{
    int column = 0;
    return imagePixel(fMapBMP.width(), fMapImgXMin, fMapImgXMax, x, column) ? column : 0;
}

int TProject::WorldToImageY(double y) const
{
    const int H = fMapBMP.height();
    int up = 0;
    if (!imagePixel(H, fMapImgYMin, fMapImgYMax, y, up))
        return 0;
    return std::max(H - up, 0);
}

void TProject::GetMapCoordinates(QPoint APos, double &wx, double &wy) const
{
    wx = FMapWidth > 0 ? GetMapExtentX() * (double(APos.x()) / FMapWidth) + FMapXOrigin : FMapXOrigin;
    wy = FMapHeight > 0 ? GetMapExtentY() * (double(APos.y()) / FMapHeight) + FMapYOrigin : FMapYOrigin;
}

bool TProject::WellShownInMap(const TWell *AWell) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->ShowInMap() && Items(i)->WellIsUsed(AWell))
            return true;
    return false;
}

void TProject::AutoscaleMap()
{
    int n = 0;
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    for (int i = 0; i < Wells->Count(); ++i) {
        const TWell *w = Wells->Items(i);
        if (std::isnan(w->X()) || std::isnan(w->Y()) || !WellShownInMap(w))
            continue;
        if (n == 0) {
            xMin = xMax = w->X();
            yMin = yMax = w->Y();
        } else {
            xMin = std::min(xMin, w->X());
            xMax = std::max(xMax, w->X());
            yMin = std::min(yMin, w->Y());
            yMax = std::max(yMax, w->Y());
        }
        ++n;
    }
    if (n == 0)
        return;
    auto centre = [&](double x, double y) {
        FMapXOrigin = x - GetMapExtentX() / 2;
        FMapYOrigin = y - GetMapExtentY() / 2;
    };
    if (n == 1) {
        centre(xMin, yMin);
        return;
    }
    const double w = FMapWidth - 200 < 1 ? FMapWidth : FMapWidth - 200;
    const double h = FMapHeight - 100 < 1 ? FMapHeight : FMapHeight - 100;
    const double s = std::max((yMax - yMin) * 10000 / h, (xMax - xMin) * 10000 / w);
    const double nice = w > 0 && h > 0 && std::isfinite(s) && s > 0 ? std::nearbyint(niceScaleAtLeast(s)) : 0;
    // Wells on one spot, a map with no room or wells too far apart for any
    // scale: the scale stays and the wells' middle goes to the map's middle.
    if (!(nice >= 1 && nice <= double(std::numeric_limits<std::int32_t>::max()))) {
        centre((xMin + xMax) / 2, (yMin + yMax) / 2);
        return;
    }
    FMapScale = static_cast<int>(nice);
    FMapXOrigin = xMin - double(FMapScale) * 50 / 10000;
    FMapYOrigin = yMin - double(FMapScale) * 50 / 10000;
}

} // namespace brv
