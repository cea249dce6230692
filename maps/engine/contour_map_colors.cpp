// Colour shading of the contour map: the cell colours on a two-colour ramp
// with threshold colours outside the range, the overlay of those colours on
// the background image, and the colour legend.
#include "maps/engine/contour_map.h"

#include "platform/canvas.h"
#include "platform/format.h"
#include "platform/parallel.h"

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

// The largest cell image: 16 MP (64 MB). A map too large for one pixel per
// map unit within it gets fewer.
constexpr double MaxCellImagePixels = 16.0 * 1024 * 1024;

/// For each pixel from the lowest of the bounds (cell k spans bounds[k] to
/// bounds[k + 1], either way round), the cell it lies in. A pixel belongs to
/// the cell whose span holds it as a filled rectangle with those corners
/// would cover it: from the lower bound up to, not including, the upper.
std::vector<int> cellOfPixel(const std::vector<int> &bounds)
{
    const auto [lo, hi] = std::minmax_element(bounds.begin(), bounds.end());
    std::vector<int> cell(std::size_t(*hi - *lo), -1);
    for (std::size_t k = 0; k + 1 < bounds.size(); ++k) {
        const int a = std::min(bounds[k], bounds[k + 1]) - *lo, b = std::max(bounds[k], bounds[k + 1]) - *lo;
        std::fill(cell.begin() + a, cell.begin() + b, int(k));
    }
    return cell;
}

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
    ++m_colorsSerial;
    const int rows = Data.Rows(), cols = Data.Cols();
    if (rows <= 1 || cols <= 1)
        return;
    double lo = 0, hi = 0;
    FiniteDataRange(lo, hi);
    if (ZColorMinAuto)
        ZColorMin = lo;
    if (ZColorMaxAuto)
        ZColorMax = hi;
    // Each band of rows fills rows of its own.
    Colors.assign(std::size_t(rows - 1), {});
    RunBlocks(rows - 1, ContourThreads(rows - 1, cols - 1), [&](int, int from, int to) {
        for (int r = from; r < to; ++r) {
            std::vector<TColor> &row = Colors[std::size_t(r)];
            row.resize(std::size_t(cols - 1));
            for (int c = 0; c < cols - 1; ++c) {
                const double mean = (Data(r, c) + Data(r, c + 1) + Data(r + 1, c) + Data(r + 1, c + 1)) / 4;
                row[std::size_t(c)] = ValueToColor(mean);
            }
        }
    });
}

void TCmColorShadedContourMap::CalculateContours()
{
    // Lines and colours read the same grid and write apart from each other:
    // on a grid worth splitting they are made side by side, so that the
    // threads of the one fill the cores while the other waits for its last
    // part.
    const bool split = ContourThreads(Y.Length() - 1, X.Length() - 1) > 1;
    RunTasks(2, split ? 2 : 1, [this](int t) {
        if (t == 0)
            TCmContourMap::CalculateContours();
        else
            CalculateCellColors();
    });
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
    ++m_colorsSerial;
    mapbmp = QImage();
}

const QImage &TCmColorShadedContourMap::CellImage(const Canvas &ACanvas, QRect &Logical)
{
    const int rows = std::min(int(Colors.size()), Y.Length() - 1);
    const int cols = rows > 0 ? std::min(int(Colors[0].size()), X.Length() - 1) : 0;
    if (rows <= 0 || cols <= 0) {
        m_cellImage = QImage();
        m_cellRect = Logical = QRect();
        return m_cellImage;
    }
    std::vector<int> xs(std::size_t(cols) + 1), ys(std::size_t(rows) + 1);
    for (int j = 0; j <= cols; ++j)
        xs[std::size_t(j)] = rounded(X[j]);
    for (int i = 0; i <= rows; ++i)
        ys[std::size_t(i)] = rounded(Y[i]);
    const double unitsWide = std::abs(double(xs.back()) - xs.front());
    const double unitsHigh = std::abs(double(ys.back()) - ys.front());
    const double sx = std::abs(ACanvas.scaleX()), sy = std::abs(ACanvas.scaleY());
    CellImageKey key;
    key.colors = m_colorsSerial;
    std::vector<int> bx(xs.size()), by(ys.size());
    if (sx <= 1 && sy <= 1 && sx * unitsWide * sy * unitsHigh <= MaxCellImagePixels) {
        // The corners where the canvas would put them: the image is what
        // filling every cell on this device would give.
        key.windowOrg = ACanvas.windowOrg();
        key.windowExt = ACanvas.windowExt();
        key.viewportExt = ACanvas.viewportExt();
        for (std::size_t j = 0; j < xs.size(); ++j)
            bx[j] = ACanvas.lpToDp(QPoint(xs[j], 0)).x();
        for (std::size_t i = 0; i < ys.size(); ++i)
            by[i] = ACanvas.lpToDp(QPoint(0, ys[i])).y();
    } else {
        key.unitPixels = std::min(1.0, std::sqrt(MaxCellImagePixels / std::max(1.0, unitsWide * unitsHigh)));
        // Image rows run from the top of the map down.
        for (std::size_t j = 0; j < xs.size(); ++j)
            bx[j] = int(std::lround(key.unitPixels * (xs[j] - xs.front())));
        for (std::size_t i = 0; i < ys.size(); ++i)
            by[i] = int(std::lround(key.unitPixels * (ys.back() - ys[i])));
    }
    Logical = QRect(xs.front(), ys.front(), xs.back() - xs.front(), ys.back() - ys.front());
    if (key == m_cellKey && Logical == m_cellRect && !m_cellImage.isNull())
        return m_cellImage;
    const std::vector<int> col = cellOfPixel(bx), row = cellOfPixel(by);
    m_cellImage = QImage(int(col.size()), int(row.size()), QImage::Format_ARGB32_Premultiplied);
    m_cellKey = key;
    m_cellRect = Logical;
    if (m_cellImage.isNull())
        return m_cellImage;
    uchar *bits = m_cellImage.bits();
    const qsizetype stride = m_cellImage.bytesPerLine();
    const int width = m_cellImage.width();
    const int threads = WorkerThreads(double(width) * m_cellImage.height() >= 1 << 18);
    RunBlocks(m_cellImage.height(), threads, [&](int, int from, int to) {
        TColor last = clNone;
        QRgb lastRgb = 0; // clNone: nothing drawn, as a fill in it draws nothing
        for (int y = from; y < to; ++y) {
            auto *line = reinterpret_cast<QRgb *>(bits + stride * y);
            const int r = row[std::size_t(y)];
            if (r < 0) {
                std::fill(line, line + width, QRgb(0));
                continue;
            }
            const std::vector<TColor> &cells = Colors[std::size_t(r)];
            for (int x = 0; x < width; ++x) {
                const int c = col[std::size_t(x)];
                const TColor color = c < int(cells.size()) ? cells[std::size_t(c)] : clNone;
                if (color != last) {
                    last = color;
                    lastRgb = toQColor(color).rgba();
                }
                line[x] = lastRgb;
            }
        }
    });
    return m_cellImage;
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
            // Filling a million cells one by one at every repaint would take
            // half a second; the image of them is drawn instead.
            QRect at;
            const QImage &cells = CellImage(ACanvas, at);
            if (!cells.isNull())
                ACanvas.stretchDraw(at, cells);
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
