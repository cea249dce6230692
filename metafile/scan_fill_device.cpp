#include "metafile/scan_fill_device.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>
#include <vector>

namespace brv {

namespace {

struct Edge {
    double top, bottom; // top < bottom, the edge covers [top, bottom)
    double x, dxdy;     // x at top
    int dir;
};

// Fills a path given in device pixels into target with colour, four
// sub-rows per pixel row and exact coverage along each sub-row. The cost is
// the sum over sub-rows of the edges crossing it, plus the crossings of
// edges with each other, plus the pixels of the path's bounds.
void scanFill(QPainter &target, const QSize &device, const QPainterPath &path, Qt::FillRule rule, const QColor &colour)
{
    std::vector<Edge> edges;
    const QList<QPolygonF> polygons = path.toSubpathPolygons();
    QRectF bounds;
    for (const QPolygonF &poly : polygons) {
        bounds |= poly.boundingRect();
        for (qsizetype i = 0; i < poly.size(); ++i) {
            const QPointF p = poly[i];
            const QPointF q = poly[(i + 1) % poly.size()];
            if (!std::isfinite(p.x()) || !std::isfinite(p.y()) || !std::isfinite(q.x()) || !std::isfinite(q.y()))
                return;
            if (p.y() == q.y())
                continue;
            const bool down = p.y() < q.y();
            const QPointF a = down ? p : q;
            const QPointF b = down ? q : p;
            edges.push_back({a.y(), b.y(), a.x(), (b.x() - a.x()) / (b.y() - a.y()), down ? 1 : -1});
        }
    }
    const int x0 = std::max(0, int(std::floor(std::max(bounds.left(), -1.0))));
    const int x1 = std::min(device.width(), int(std::ceil(std::min(bounds.right(), double(device.width())))));
    const int y0 = std::max(0, int(std::floor(std::max(bounds.top(), -1.0))));
    const int y1 = std::min(device.height(), int(std::ceil(std::min(bounds.bottom(), double(device.height())))));
    if (edges.empty() || x1 <= x0 || y1 <= y0)
        return;
    std::sort(edges.begin(), edges.end(), [](const Edge &a, const Edge &b) { return a.top < b.top; });

    const int width = x1 - x0;
    QImage layer(width, y1 - y0, QImage::Format_ARGB32_Premultiplied);
    if (layer.isNull())
        return;
    constexpr int SubRows = 4;
    constexpr double Weight = 1.0 / SubRows;
    std::vector<double> partial(size_t(width) + 1);
    std::vector<double> full(size_t(width) + 1);
    // The edges crossing the current sub-row, in the order of their
    // crossings. From one sub-row to the next that order changes only where
    // two edges cross, and two segments cross at most once: sorting by
    // insertion costs the edges plus the crossings between them.
    struct Crossing {
        double x;
        size_t edge;
    };
    std::vector<Crossing> active;
    // Insertion costs one move per pair of edges that crossed since the
    // sub-row before. Edges that cross each other many times over (a star,
    // the dashes of a long outline squeezed into a few rows) would make
    // that the square of the edges at every sub-row; past a few moves per
    // edge the rest is sorted outright, so no sub-row costs more than
    // sorting its edges.
    const auto sortCrossings = [](std::vector<Crossing> &list) {
        const size_t limit = 8 * list.size() + 64;
        size_t moves = 0;
        for (size_t i = 1; i < list.size(); ++i) {
            const Crossing c = list[i];
            size_t j = i;
            for (; j > 0 && list[j - 1].x > c.x; --j)
                list[j] = list[j - 1];
            list[j] = c;
            moves += i - j;
            if (moves > limit) {
                std::sort(list.begin(), list.end(), [](const Crossing &a, const Crossing &b) { return a.x < b.x; });
                return;
            }
        }
    };
    size_t next = 0;
    const auto span = [&](double a, double b) {
        a = std::clamp(a - x0, 0.0, double(width));
        b = std::clamp(b - x0, 0.0, double(width));
        if (b <= a)
            return;
        const int ia = int(a);
        const int ib = int(b);
        if (ia == ib) {
            partial[size_t(ia)] += (b - a) * Weight;
            return;
        }
        partial[size_t(ia)] += (ia + 1 - a) * Weight;
        full[size_t(ia) + 1] += Weight;
        full[size_t(ib)] -= Weight;
        partial[size_t(ib)] += (b - ib) * Weight;
    };
    for (int row = y0; row < y1; ++row) {
        std::fill(partial.begin(), partial.end(), 0.0);
        std::fill(full.begin(), full.end(), 0.0);
        for (int s = 0; s < SubRows; ++s) {
            const double y = row + (s + 0.5) * Weight;
            std::erase_if(active, [&](const Crossing &c) { return edges[c.edge].bottom <= y; });
            for (; next < edges.size() && edges[next].top <= y; ++next)
                if (edges[next].bottom > y)
                    active.push_back({0, next});
            for (Crossing &c : active)
                c.x = edges[c.edge].x + (y - edges[c.edge].top) * edges[c.edge].dxdy;
            sortCrossings(active);
            int winding = 0;
            double start = 0;
            for (const Crossing &c : active) {
                const double x = c.x;
                const bool was = rule == Qt::OddEvenFill ? (winding & 1) != 0 : winding != 0;
                winding += edges[c.edge].dir;
                const bool is = rule == Qt::OddEvenFill ? (winding & 1) != 0 : winding != 0;
                if (!was && is)
                    start = x;
                else if (was && !is)
                    span(start, x);
            }
        }
        auto *line = reinterpret_cast<QRgb *>(layer.scanLine(row - y0));
        double running = 0;
        for (int x = 0; x < width; ++x) {
            running += full[size_t(x)];
            const double c = std::clamp(partial[size_t(x)] + running, 0.0, 1.0);
            line[x] = qPremultiply(qRgba(colour.red(), colour.green(), colour.blue(), int(colour.alpha() * c + 0.5)));
        }
    }
    target.save();
    target.resetTransform();
    target.drawImage(x0, y0, layer);
    target.restore();
}

// The length of a path's control polygon on the device: no shorter than
// the path, and cheaper to have than its length (which measures curves by
// dividing them).
double controlLength(const QPainterPath &path, const QTransform &t)
{
    double length = 0;
    QPointF last;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const QPointF p = t.map(QPointF(e.x, e.y));
        if (!e.isMoveTo()) {
            const double dx = p.x() - last.x();
            const double dy = p.y() - last.y();
            length += std::sqrt(dx * dx + dy * dy);
        }
        last = p;
    }
    return length;
}

// The part of a device rectangle that lies on the device, in pixels.
double areaOnDevice(const QRectF &r, const QSize &device)
{
    const QRectF on = r.intersected(QRectF(QPointF(0, 0), QSizeF(device)));
    return on.isValid() ? on.width() * on.height() : 0.0;
}

// The edges of a path's control polygon (curves flatten into at least as
// many), on the device or off it, and the sub-rows of a device of the
// given height that they cross, four to a pixel row.
struct PathEdges {
    double edges = 0;
    double subRows = 0;
};

PathEdges edgesOf(const QPainterPath &path, const QTransform &t, double height)
{
    PathEdges e;
    QPointF last;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element el = path.elementAt(i);
        const QPointF p = t.map(QPointF(el.x, el.y));
        if (!el.isMoveTo()) {
            e.edges += 1;
            const double top = std::max(std::min(last.y(), p.y()), 0.0);
            const double bottom = std::min(std::max(last.y(), p.y()), height);
            if (std::isfinite(top) && std::isfinite(bottom) && bottom > top)
                e.subRows += 4 * (bottom - top);
        }
        last = p;
    }
    return e;
}

// The dashes that a pen makes of a path: its length over the length of the
// pen's pattern, which counts in widths of the pen. A cosmetic pen dashes
// on the device, any other in the path's own units.
double dashesOf(const QPainterPath &path, const QTransform &t, const QPen &pen)
{
    if (pen.style() == Qt::SolidLine || pen.style() == Qt::NoPen)
        return 0;
    double pattern = 0;
    for (const qreal d : pen.dashPattern())
        pattern += d;
    const bool cosmetic = pen.isCosmetic() || !(pen.widthF() > 0);
    const double width = cosmetic ? std::max(1.0, pen.widthF()) : pen.widthF();
    const double dashes = controlLength(path, cosmetic ? t : QTransform()) / (pattern * width);
    // A pattern of no length draws the outline whole.
    return std::isfinite(dashes) ? dashes : 0.0;
}

} // namespace

class ScanFillEngine : public QPaintEngine {
public:
    ScanFillEngine(QImage *target, double budget)
        : QPaintEngine(AllFeatures), m_target(target), m_device(target->size()), m_budget(budget)
    {}

    const PaintWork &work() const { return m_work; }
    void countGlyphs(double emSquares)
    {
        m_work.glyphs += emSquares;
        afterSpending();
    }
    double drawn() const { return m_drawn; }
    bool exceeded() const { return m_exceeded; }

    bool begin(QPaintDevice *) override { return m_painter.begin(m_target); }
    bool end() override { return m_painter.end(); }
    Type type() const override { return User; }

    void updateState(const QPaintEngineState &s) override
    {
        const DirtyFlags f = s.state();
        if (f & DirtyPen)
            m_painter.setPen(s.pen());
        if (f & DirtyBrush)
            m_painter.setBrush(s.brush());
        if (f & DirtyBrushOrigin)
            m_painter.setBrushOrigin(s.brushOrigin());
        if (f & DirtyFont)
            m_painter.setFont(s.font());
        if (f & DirtyBackground)
            m_painter.setBackground(s.backgroundBrush());
        if (f & DirtyBackgroundMode)
            m_painter.setBackgroundMode(s.backgroundMode());
        if (f & DirtyTransform)
            m_painter.setTransform(s.transform());
        if (f & DirtyClipRegion)
            m_painter.setClipRegion(s.clipRegion(), s.clipOperation());
        if (f & DirtyClipPath)
            m_painter.setClipPath(s.clipPath(), s.clipOperation());
        if (f & DirtyClipEnabled)
            m_painter.setClipping(s.isClipEnabled());
        if (f & DirtyHints)
            m_painter.setRenderHints(s.renderHints());
        if (f & DirtyCompositionMode)
            m_painter.setCompositionMode(s.compositionMode());
        if (f & DirtyOpacity)
            m_painter.setOpacity(s.opacity());
    }

    void drawPath(const QPainterPath &path) override
    {
        if (!spend(path, m_painter.brush().style() != Qt::NoBrush))
            return;
        if (path.elementCount() > ScanFillDevice::HeavyElements)
            drawHeavy(path, true);
        else
            m_painter.drawPath(path);
    }

    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override
    {
        QPainterPath path;
        path.addPolygon(QPolygonF(QList<QPointF>(points, points + count)));
        if (mode != PolylineMode)
            path.closeSubpath();
        path.setFillRule(mode == OddEvenMode ? Qt::OddEvenFill : Qt::WindingFill);
        if (!spend(path, mode != PolylineMode && m_painter.brush().style() != Qt::NoBrush))
            return;
        if (count > ScanFillDevice::HeavyElements) {
            drawHeavy(path, mode != PolylineMode);
            return;
        }
        switch (mode) {
        case OddEvenMode: m_painter.drawPolygon(points, count, Qt::OddEvenFill); break;
        case WindingMode: m_painter.drawPolygon(points, count, Qt::WindingFill); break;
        case ConvexMode: m_painter.drawConvexPolygon(points, count); break;
        case PolylineMode: m_painter.drawPolyline(points, count); break;
        }
    }

    void drawPixmap(const QRectF &r, const QPixmap &pm, const QRectF &sr) override
    {
        if (spendArea(r))
            m_painter.drawPixmap(r, pm, sr);
    }
    void drawImage(const QRectF &r, const QImage &image, const QRectF &sr, Qt::ImageConversionFlags flags) override
    {
        if (spendArea(r))
            m_painter.drawImage(r, image, sr, flags);
    }
    void drawTiledPixmap(const QRectF &r, const QPixmap &pm, const QPointF &p) override
    {
        if (spendArea(r))
            m_painter.drawTiledPixmap(r, pm, p);
    }

private:
    // Counts the pixels that drawing path (filled or not, outlined by the
    // pen) writes; true when it is to be drawn. Texts, rectangles, lines
    // and ellipses reach here too, as paths or polygons (QPaintEngine's
    // own drawing of them).
    bool spend(const QPainterPath &path, bool filled)
    {
        const QTransform t = m_painter.transform();
        const QRectF bounds = t.mapRect(path.controlPointRect());
        const PathEdges e = edgesOf(path, t, m_device.height());
        if (filled) {
            m_work.filled += areaOnDevice(bounds, m_device);
            m_work.edges += EdgeCost * e.edges;
            m_work.edgeRows += EdgeRowCost * e.subRows;
        }
        const QPen pen = m_painter.pen();
        if (pen.style() != Qt::NoPen) {
            // An outline has two sides to each edge of the path, and each
            // dash edges of its own.
            m_work.edges += EdgeCost * (2 * e.edges + EdgesPerDash * dashesOf(path, t, pen));
            m_work.edgeRows += EdgeRowCost * 2 * e.subRows;
            // The width on the device: a cosmetic pen's is its own, the
            // others' grow with the transform; a pen of width 0 draws one
            // pixel wide.
            const double scale = std::sqrt(std::abs(t.determinant()));
            const double width = std::max(1.0, pen.isCosmetic() ? pen.widthF() : pen.widthF() * scale);
            const double grow = width / 2 + 1;
            const double along = controlLength(path, t) * width;
            const double around = areaOnDevice(bounds.adjusted(-grow, -grow, grow, grow), m_device);
            m_work.stroked += std::isfinite(along) ? std::min(along, around) : around;
        }
        return afterSpending();
    }

    bool spendArea(const QRectF &r)
    {
        m_work.filled += areaOnDevice(m_painter.transform().mapRect(r), m_device);
        return afterSpending();
    }

    bool afterSpending()
    {
        if (!(m_work.total() <= m_budget))
            m_exceeded = true;
        if (!m_exceeded)
            m_drawn = m_work.total();
        return !m_exceeded;
    }

    // Solid fills and solid outlines go through our scan conversion; other
    // brushes (gradients) to the raster engine without antialiasing, whose
    // plain fill does not have the quadratic cost.
    void drawHeavy(const QPainterPath &path, bool filled)
    {
        const QTransform t = m_painter.transform();
        const QBrush brush = m_painter.brush();
        const QPen pen = m_painter.pen();
        const QSize device = m_target->size();
        if (filled && brush.style() == Qt::SolidPattern) {
            scanFill(m_painter, device, t.map(path), path.fillRule(), brush.color());
        } else if (filled && brush.style() != Qt::NoBrush) {
            plain([&] { m_painter.fillPath(path, brush); });
        }
        if (pen.style() == Qt::NoPen)
            return;
        if (pen.brush().style() != Qt::SolidPattern) {
            plain([&] { m_painter.strokePath(path, pen); });
            return;
        }
        // A cosmetic pen is as wide on the device whatever the transform.
        QPainterPathStroker stroker(pen);
        QPainterPath outline;
        if (pen.isCosmetic()) {
            stroker.setWidth(std::max(1.0, pen.widthF()));
            outline = stroker.createStroke(t.map(path));
        } else {
            outline = t.map(stroker.createStroke(path));
        }
        scanFill(m_painter, device, outline, Qt::WindingFill, pen.color());
    }

    template <typename Draw> void plain(Draw draw)
    {
        m_painter.save();
        m_painter.setRenderHint(QPainter::Antialiasing, false);
        draw();
        m_painter.restore();
    }

    QImage *m_target;
    QSize m_device;
    double m_budget;
    PaintWork m_work;
    double m_drawn = 0;
    bool m_exceeded = false;
    QPainter m_painter;
};

ScanFillDevice::ScanFillDevice(QImage *target, double budget)
    : m_target(target), m_engine(std::make_unique<ScanFillEngine>(target, budget))
{}

ScanFillDevice::~ScanFillDevice() = default;

QPaintEngine *ScanFillDevice::paintEngine() const { return m_engine.get(); }

const PaintWork &ScanFillDevice::work() const { return m_engine->work(); }

void ScanFillDevice::countGlyphs(double emSquares) { m_engine->countGlyphs(emSquares); }

double ScanFillDevice::drawn() const { return m_engine->drawn(); }

bool ScanFillDevice::exceeded() const { return m_engine->exceeded(); }

int ScanFillDevice::metric(PaintDeviceMetric metric) const
{
    const double dpmX = m_target->dotsPerMeterX() > 0 ? m_target->dotsPerMeterX() : 3780;
    const double dpmY = m_target->dotsPerMeterY() > 0 ? m_target->dotsPerMeterY() : 3780;
    switch (metric) {
    case PdmWidth: return m_target->width();
    case PdmHeight: return m_target->height();
    case PdmWidthMM: return qRound(m_target->width() * 1000 / dpmX);
    case PdmHeightMM: return qRound(m_target->height() * 1000 / dpmY);
    case PdmNumColors: return 0;
    case PdmDepth: return m_target->depth();
    case PdmDpiX:
    case PdmPhysicalDpiX: return qRound(dpmX * 0.0254);
    case PdmDpiY:
    case PdmPhysicalDpiY: return qRound(dpmY * 0.0254);
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
    }
    return 0;
}

} // namespace brv
