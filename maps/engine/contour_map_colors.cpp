// Colour shading of the contour map: the cell colours on a two-colour ramp
// with threshold colours outside the range, the overlay of those colours on
// the background image, and the colour legend.
#include "maps/engine/contour_map.h"

#include "platform/canvas.h"
#include "platform/format.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace brv {

namespace {

int rounded(double v) { return static_cast<int>(std::nearbyint(std::clamp(v, -1e9, 1e9))); }

int rampByte(int lo, int hi, double t) { return static_cast<int>(std::nearbyint(lo + t * (hi - lo))); }

TColor ramp(TColor from, TColor to, double t)
{
    const TColor a = ColorToRGB(from), b = ColorToRGB(to);
    return RGB(rampByte(GetRValue(a), GetRValue(b), t), rampByte(GetGValue(a), GetGValue(b), t),
               rampByte(GetBValue(a), GetBValue(b), t));
}

double lastOf(const TVec &v) { return v.IsEmpty() ? 0 : v[v.Length() - 1]; }

} // namespace

TColor TCmColorShadedContourMap::ValueToColor(double x) const
{
    if (!(x >= ZColorMin))
        return MinThresColor;
    if (x > ZColorMax)
        return MaxThresColor;
    const double range = ZColorMax - ZColorMin;
    // An empty range (all values equal) paints the lower end's colour.
    const double t = range > 0 ? (x - ZColorMin) / range : 0;
    return ramp(MinColor, MaxColor, t);
}

void TCmColorShadedContourMap::CalculateCellColors()
{
    Colors.clear();
    const int rows = Data.Rows(), cols = Data.Cols();
    if (rows <= 1 || cols <= 1)
        return;
    double lo = 0, hi = 0;
    FiniteDataRange(lo, hi);
    if (ZColorMinAuto)
        ZColorMin = lo;
    if (ZColorMaxAuto)
        ZColorMax = hi;
    Colors.assign(std::size_t(rows - 1), std::vector<TColor>(std::size_t(cols - 1)));
    for (int r = 0; r < rows - 1; ++r)
        for (int c = 0; c < cols - 1; ++c) {
            const double mean = (Data(r, c) + Data(r, c + 1) + Data(r + 1, c) + Data(r + 1, c + 1)) / 4;
            Colors[std::size_t(r)][std::size_t(c)] = ValueToColor(mean);
        }
}

void TCmColorShadedContourMap::CalculateContours()
{
    TCmContourMap::CalculateContours();
    CalculateCellColors();
}

int TCmColorShadedContourMap::OverlayAlpha() const
{
    return std::clamp(static_cast<int>(std::nearbyint((100 - Transparency) * 2.55)), 0, 255);
}

void TCmColorShadedContourMap::PrepareMap(const QImage *AMapBMP, QRect Dest)
{
    // The base class's CalculateContours is virtual: this runs the lines and
    // then the colours.
    CalculateContours();
    mapbmp = QImage();
    if (!AMapBMP || AMapBMP->isNull())
        return;
    buildOverlay(*AMapBMP, Dest);
}

void TCmColorShadedContourMap::ClearMap()
{
    TheLines.clear();
    Colors.clear();
    mapbmp = QImage();
}

void TCmColorShadedContourMap::buildOverlay(const QImage &AMapBMP, QRect Dest)
{
    MapRect = Dest;
    mapbmp = AMapBMP.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const double left = Dest.x(), bottom = Dest.y(), width = Dest.width(), height = Dest.height();
    if (!(width > 0 && height > 0) || Colors.empty())
        return;
    const double W = mapbmp.width(), H = mapbmp.height();
    const double fx = W / width, fy = H / height;
    const int a = OverlayAlpha();
    QPainter painter(&mapbmp);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Image rows run from the top; map y runs up from Dest's bottom edge.
    for (std::size_t i = 0; i < Colors.size(); ++i) {
        const double top = H - fy * (Y[int(i) + 1] - bottom);
        const double bot = H - fy * (Y[int(i)] - bottom);
        for (std::size_t j = 0; j < Colors[i].size(); ++j) {
            const double x0 = fx * (X[int(j)] - left), x1 = fx * (X[int(j) + 1] - left);
            QColor c = toQColor(ColorToRGB(Colors[i][j]));
            c.setAlpha(a);
            painter.fillRect(QRectF(QPointF(x0, top), QPointF(x1, bot)).normalized(), c);
        }
    }
}

void TCmColorShadedContourMap::Draw(Canvas &ACanvas)
{
    if (ShowColors) {
        const bool covers = !mapbmp.isNull() && MapRect.x() <= 0 && MapRect.width() >= lastOf(X) && MapRect.y() <= 0 &&
                            MapRect.height() >= lastOf(Y);
        if (!covers) {
            ACanvas.brush().style = BrushStyle::Solid;
            for (std::size_t i = 0; i < Colors.size() && int(i) + 1 < Y.Length(); ++i)
                for (std::size_t j = 0; j < Colors[i].size() && int(j) + 1 < X.Length(); ++j) {
                    ACanvas.brush().color = Colors[i][j];
                    ACanvas.fillRect(rounded(X[int(j)]), rounded(Y[int(i)]), rounded(X[int(j) + 1]),
                                     rounded(Y[int(i) + 1]));
                }
        }
        if (!mapbmp.isNull())
            ACanvas.stretchDraw(MapRect, mapbmp);
    }
    TCmContourMap::Draw(ACanvas);
}

void TCmColorShadedContourMap::FillGradientBar(Canvas &ACanvas, TColor AMinColor, TColor AMaxColor, QRect Rect)
{
    const int Wb = Rect.width();
    ACanvas.brush().style = BrushStyle::Solid;
    for (int c = 0; c < Wb; ++c) {
        ACanvas.brush().color = ramp(AMinColor, AMaxColor, double(c) / Wb);
        ACanvas.fillRect(Rect.x() + c, Rect.y(), Rect.x() + c + 1, Rect.y() + Rect.height());
    }
}

TContourLegendGeometry TCmColorShadedContourMap::LegendGeometry(Canvas &ACanvas, const QString &AText, double AFactor)
{
    TContourLegendGeometry g;
    const int y0 = LegendPos == lpTop ? rounded(lastOf(Y)) - 150 : 150;
    LineLabelFont.SetCanvasFont(&ACanvas);
    const int Wb = rounded(0.6 * lastOf(X));
    const int xb = rounded(lastOf(X) - Wb) / 2;
    g.bar = QRect(xb, y0, Wb, 50);
    const int th = ACanvas.textHeight(AText);
    const int E = ACanvas.textWidth(FormatFloat(LineLabelFormat, ZColorMin)) / 2 + 30 +
                  ACanvas.textWidth(FormatFloat(LineLabelFormat, ZColorMax)) / 2;
    const int minExtra = ZColorMinAuto ? 0 : Wb / 6, maxExtra = ZColorMaxAuto ? 0 : Wb / 6;
    g.frame = QRect(xb - minExtra - E / 2, y0 - th - 20, Wb + minExtra + maxExtra + E, 50 + 2 * th + 40);
    g.ticks[0] = xb;
    g.ticks[1] = xb + Wb / 2;
    g.ticks[2] = xb + Wb;
    const double values[3] = {ZColorMin, ZColorMin + (ZColorMax - ZColorMin) / 2, ZColorMax};
    for (int i = 0; i < 3; ++i)
        g.texts.push_back({FormatFloat(LineLabelFormat, AFactor * values[i]), g.ticks[i], y0 - 10});
    if (!ZColorMinAuto) {
        g.minBox = true;
        g.minBoxRect = QRect(xb - Wb / 6, y0, Wb / 6, 50);
        g.texts.push_back({QStringLiteral("<"), xb - Wb / 12, y0 - 10});
    }
    if (!ZColorMaxAuto) {
        g.maxBox = true;
        g.maxBoxRect = QRect(xb + Wb, y0, Wb / 6, 50);
        g.texts.push_back({QStringLiteral(">"), xb + Wb + Wb / 12, y0 - 10});
    }
    g.texts.push_back({AText, xb + Wb / 2, y0 + 50 + 10 + th});
    return g;
}

void TCmColorShadedContourMap::DrawLegend(Canvas &ACanvas, const QString &AText, double AFactor)
{
    if (!ShowColors || LegendPos == lpNone)
        return;
    const TContourLegendGeometry g = LegendGeometry(ACanvas, AText, AFactor);
    auto box = [&](const QRect &r) { ACanvas.rectangle(r.x(), r.y() + r.height(), r.x() + r.width(), r.y()); };
    ACanvas.brush() = CanvasBrush{clWhite, BrushStyle::Solid};
    ACanvas.pen() = CanvasPen{clBlack, 3, PenStyle::Solid, PenMode::Copy};
    box(g.frame);
    FillGradientBar(ACanvas, MinColor, MaxColor, g.bar);
    ACanvas.brush().style = BrushStyle::Clear;
    box(g.bar);
    for (int x : g.ticks)
        ACanvas.line(x, g.bar.y(), x, g.bar.y() - 10);
    if (g.minBox) {
        ACanvas.brush() = CanvasBrush{MinThresColor, BrushStyle::Solid};
        box(g.minBoxRect);
    }
    if (g.maxBox) {
        ACanvas.brush() = CanvasBrush{MaxThresColor, BrushStyle::Solid};
        box(g.maxBoxRect);
    }
    ACanvas.brush().style = BrushStyle::Clear;
    for (const auto &t : g.texts)
        ACanvas.textOut(t.x - ACanvas.textWidth(t.text) / 2, t.top, t.text);
}

} // namespace brv
