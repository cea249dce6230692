#include "metafile/scan_fill_device.h"

#include <QLineF>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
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
    std::vector<Crossing> merged;
    // Insertion costs one move per pair of edges that crossed since the
    // sub-row before, and a move costs a fraction of what a comparison in a
    // sort does. Edges that cross each other many times over (the dashes of
    // a long outline squeezed into a few rows) would make that the square
    // of the edges at every sub-row; past the moves that sorting the edges
    // would cost, the part not yet sorted is sorted outright and merged
    // with the part that is, so the moves made are not lost and no sub-row
    // costs much more than sorting its edges.
    const auto sortCrossings = [&merged](std::vector<Crossing> &list) {
        const auto byX = [](const Crossing &a, const Crossing &b) { return a.x < b.x; };
        const size_t limit = 4 * list.size() * std::bit_width(list.size()) + 64;
        size_t moves = 0;
        for (size_t i = 1; i < list.size(); ++i) {
            const Crossing c = list[i];
            size_t j = i;
            for (; j > 0 && list[j - 1].x > c.x; --j)
                list[j] = list[j - 1];
            list[j] = c;
            moves += i - j;
            if (moves > limit) {
                const auto rest = list.begin() + std::ptrdiff_t(i) + 1;
                std::sort(rest, list.end(), byX);
                merged.resize(list.size());
                std::merge(list.begin(), rest, rest, list.end(), merged.begin(), byX);
                list.swap(merged);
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

// The length of a path's control polygon in its own units: no shorter than
// the path, and cheaper to have than its length (which measures curves by
// dividing them).
double controlLength(const QPainterPath &path)
{
    double length = 0;
    QPointF last;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const QPointF p(e.x, e.y);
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
// many), on the device or off it, the sub-rows of a device of the given
// height that they cross, four to a pixel row, and their length on the
// device: one pass over the path, whose points are mapped as the
// transform is (most often no more than a scale and a shift).
struct PathEdges {
    double edges = 0;
    double subRows = 0;
    double length = 0;
};

PathEdges edgesOf(const QPainterPath &path, const QTransform &t, double height)
{
    PathEdges e;
    const bool affine = t.type() <= QTransform::TxShear;
    QPointF last;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element el = path.elementAt(i);
        const QPointF p = affine ? QPointF(t.m11() * el.x + t.m21() * el.y + t.dx(), t.m12() * el.x + t.m22() * el.y + t.dy())
                                 : t.map(QPointF(el.x, el.y));
        if (!el.isMoveTo()) {
            e.edges += 1;
            const double dx = p.x() - last.x();
            const double dy = p.y() - last.y();
            e.length += std::sqrt(dx * dx + dy * dy);
            const double top = std::max(std::min(last.y(), p.y()), 0.0);
            const double bottom = std::min(std::max(last.y(), p.y()), height);
            if (std::isfinite(top) && std::isfinite(bottom) && bottom > top)
                e.subRows += 4 * (bottom - top);
        }
        last = p;
    }
    return e;
}

// Whether a pen's dashes run on the device (a cosmetic pen's, and one of
// width 0, which draws one pixel wide) or in the path's own units.
bool dashesOnDevice(const QPen &pen) { return pen.isCosmetic() || !(pen.widthF() > 0); }

// The unit that a pen's dash pattern counts in: the pen's width where its
// dashes run.
double dashUnit(const QPen &pen) { return dashesOnDevice(pen) ? std::max(1.0, pen.widthF()) : pen.widthF(); }

// The dashes that a pen makes of a path whose control polygon is
// deviceLength long on the device: its length over the length of the
// pen's pattern.
double dashesOf(const QPainterPath &path, double deviceLength, const QPen &pen)
{
    if (pen.style() == Qt::SolidLine || pen.style() == Qt::NoPen)
        return 0;
    double pattern = 0;
    for (const qreal d : pen.dashPattern())
        pattern += d;
    const double dashes = (dashesOnDevice(pen) ? deviceLength : controlLength(path)) / (pattern * dashUnit(pen));
    // A pattern of no length draws the outline whole.
    return std::isfinite(dashes) ? dashes : 0.0;
}

// A path whose control points reach farther off the device than its own
// size again on any side is cut to the device before it is drawn: the
// raster engine flattens and follows a curve wherever it runs, and an
// ellipse a thousand times the size of the picture keeps it busy for
// seconds, where a rectangle of that size costs no more than the picture.
bool reachesFarOff(const QRectF &bounds, const QSize &device)
{
    const double w = device.width();
    const double h = device.height();
    return !(bounds.left() >= -w && bounds.top() >= -h && bounds.right() <= 2 * w && bounds.bottom() <= 2 * h);
}

// A subpath on the device: its curves flattened where they may reach the
// region that matters, the bounds of its control points, and the elements
// of the path it comes from.
struct DeviceSubpath {
    QPolygonF points;
    std::vector<double> along; // of each segment to a point, in the units that dashes run in
    double left, top, right, bottom;
    int first, end;
    bool within(const QRectF &r) const
    {
        return left >= r.left() && right <= r.right() && top >= r.top() && bottom <= r.bottom();
    }
    // A point that is no number has no place on the device.
    bool finite() const { return std::isfinite(left) && std::isfinite(right) && std::isfinite(top) && std::isfinite(bottom); }
};

// How long a step is: straight, or along the axis it runs most along, as
// the raster engine's hairlines measure their dashes.
double stepLength(QPointF d, bool majorAxis)
{
    return majorAxis ? std::max(std::abs(d.x()), std::abs(d.y())) : std::sqrt(d.x() * d.x() + d.y() * d.y());
}

// The length of a cubic: Gauss-Legendre quadrature of its speed over parts
// of it, far closer than a pixel for the curves of a path (more parts for
// the major axis, whose speed has a kink where the curve turns through the
// diagonal).
double cubicLength(QPointF p0, QPointF p1, QPointF p2, QPointF p3, bool majorAxis)
{
    static const double nodes[] = {0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                                   0.9061798459386640};
    static const double weights[] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665, 0.2369268850561891,
                                     0.2369268850561891};
    const int parts = majorAxis ? 64 : 4;
    double length = 0;
    for (int part = 0; part < parts; ++part)
        for (int k = 0; k < 5; ++k) {
            const double t = (part + (nodes[k] + 1) / 2) / parts;
            const double u = 1 - t;
            const QPointF d = 3 * (u * u * (p1 - p0) + 2 * u * t * (p2 - p1) + t * t * (p3 - p2));
            length += weights[k] / (2 * parts) * stepLength(d, majorAxis);
        }
    return length;
}

class Flattener {
public:
    /// Lengths along the path are taken where dashes run: on the device
    /// mapped by toDashes, along the major axis for a hairline's.
    explicit Flattener(const QRectF &region, const QTransform &toDashes = QTransform(), bool majorAxis = false)
        : m_region(region), m_toDashes(toDashes), m_majorAxis(majorAxis)
    {}

    std::vector<DeviceSubpath> subpaths(const QPainterPath &path, const QTransform &t)
    {
        std::vector<DeviceSubpath> out;
        QPointF last;
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            const QPointF p = t.map(QPointF(e.x, e.y));
            if (e.isMoveTo() || out.empty()) {
                out.push_back({QPolygonF{p}, {0.0}, p.x(), p.y(), p.x(), p.y(), i, i + 1});
                ++m_made;
                last = p;
                continue;
            }
            DeviceSubpath &s = out.back();
            const auto extend = [&s](QPointF q) {
                s.left = std::min(s.left, q.x());
                s.right = std::max(s.right, q.x());
                s.top = std::min(s.top, q.y());
                s.bottom = std::max(s.bottom, q.y());
            };
            if (e.isCurveTo() && i + 2 < path.elementCount()) {
                const QPainterPath::Element c2 = path.elementAt(i + 1);
                const QPainterPath::Element to = path.elementAt(i + 2);
                const QPointF q2 = t.map(QPointF(c2.x, c2.y));
                const QPointF end = t.map(QPointF(to.x, to.y));
                cubic(last, p, q2, end, s, 0);
                extend(p);
                extend(q2);
                last = end;
                i += 2;
            } else {
                s.points << p;
                s.along.push_back(stepLength(m_toDashes.map(p) - m_toDashes.map(last), m_majorAxis));
                ++m_made;
                last = p;
            }
            extend(last);
            s.end = i + 1;
        }
        return out;
    }

    /// The device points made, kept or not: the work of flattening and
    /// cutting, which every edge of the path costs wherever it lies.
    double pointsMade() const { return m_made; }

private:
    // The curve as lines within a tenth of a pixel of it where it may reach
    // the region, and as its chord where it cannot: a curve lies within the
    // hull of its control points, and so does its chord, so where their
    // bounds miss the region neither reaches it, and the winding of every
    // point of the region stays as it was.
    void cubic(QPointF p0, QPointF p1, QPointF p2, QPointF p3, DeviceSubpath &out, int depth)
    {
        const double left = std::min({p0.x(), p1.x(), p2.x(), p3.x()});
        const double right = std::max({p0.x(), p1.x(), p2.x(), p3.x()});
        const double top = std::min({p0.y(), p1.y(), p2.y(), p3.y()});
        const double bottom = std::max({p0.y(), p1.y(), p2.y(), p3.y()});
        const bool misses =
            right < m_region.left() || left > m_region.right() || bottom < m_region.top() || top > m_region.bottom();
        // Control points within the tolerance of the thirds of the chord:
        // the curve is as near the chord.
        const QPointF d1 = p1 - (2 * p0 + p3) / 3;
        const QPointF d2 = p2 - (p0 + 2 * p3) / 3;
        const bool flat = std::max(std::abs(d1.x()) + std::abs(d1.y()), std::abs(d2.x()) + std::abs(d2.y())) <= 0.1;
        if (misses || flat || depth >= 40 || m_made > double(1 << 22) || !std::isfinite(left + right + top + bottom)) {
            out.points << p3;
            // A chord in place of a curve keeps the curve's length, so that
            // the dashes after it fall where they did.
            out.along.push_back(misses ? cubicLength(m_toDashes.map(p0), m_toDashes.map(p1), m_toDashes.map(p2),
                                                     m_toDashes.map(p3), m_majorAxis)
                                       : stepLength(m_toDashes.map(p3) - m_toDashes.map(p0), m_majorAxis));
            ++m_made;
            return;
        }
        const QPointF a = (p0 + p1) / 2, b = (p1 + p2) / 2, c = (p2 + p3) / 2;
        const QPointF ab = (a + b) / 2, bc = (b + c) / 2;
        const QPointF mid = (ab + bc) / 2;
        cubic(p0, a, ab, mid, out, depth + 1);
        cubic(mid, bc, c, p3, out, depth + 1);
    }

    QRectF m_region;
    QTransform m_toDashes;
    bool m_majorAxis;
    double m_made = 0;
};

// The part of a closed polygon within a rectangle (each side of it in turn
// cuts the polygon): within the rectangle it fills as the polygon did,
// under either rule.
QPolygonF clippedPolygon(QPolygonF poly, const QRectF &r)
{
    const auto cut = [&poly](auto inside, auto crossing) {
        QPolygonF out;
        for (qsizetype i = 0; i < poly.size(); ++i) {
            const QPointF a = poly[i];
            const QPointF b = poly[(i + 1) % poly.size()];
            if (inside(a))
                out << a;
            if (inside(a) != inside(b))
                out << crossing(a, b);
        }
        poly = out;
    };
    const auto atX = [](double x) {
        return
            [x](QPointF a, QPointF b) { return QPointF(x, a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x())); };
    };
    const auto atY = [](double y) {
        return
            [y](QPointF a, QPointF b) { return QPointF(a.x() + (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y()), y); };
    };
    cut([&r](QPointF p) { return p.x() >= r.left(); }, atX(r.left()));
    cut([&r](QPointF p) { return p.x() <= r.right(); }, atX(r.right()));
    cut([&r](QPointF p) { return p.y() >= r.top(); }, atY(r.top()));
    cut([&r](QPointF p) { return p.y() <= r.bottom(); }, atY(r.bottom()));
    return poly;
}

// The part of the segment a-b within a rectangle; false when none is.
bool clippedSegment(QPointF &a, QPointF &b, const QRectF &r)
{
    double t0 = 0;
    double t1 = 1;
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0)
                return false;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    if (!(t0 <= t1))
        return false;
    const QPointF from = a;
    a = from + t0 * QPointF(dx, dy);
    b = from + t1 * QPointF(dx, dy);
    return true;
}

// The elements first to end of a path, as a subpath of another.
void appendElements(QPainterPath &to, const QPainterPath &from, int first, int end)
{
    for (int i = first; i < end; ++i) {
        const QPainterPath::Element e = from.elementAt(i);
        if (e.isCurveTo() && i + 2 < end) {
            const QPainterPath::Element c2 = from.elementAt(i + 1);
            const QPainterPath::Element p = from.elementAt(i + 2);
            to.cubicTo(QPointF(e.x, e.y), QPointF(c2.x, c2.y), QPointF(p.x, p.y));
            i += 2;
        } else if (i == first) {
            to.moveTo(e.x, e.y);
        } else {
            to.lineTo(e.x, e.y);
        }
    }
}

// An outline cut to the region: a piece of it, and how far along its
// subpath the piece starts, in the units of the pen's dashes.
struct OutlinePiece {
    QPainterPath path;
    double start = 0;
};

} // namespace

class ScanFillEngine : public QPaintEngine {
public:
    ScanFillEngine(QImage *target, double budget)
        : QPaintEngine(AllFeatures), m_target(target), m_device(target->size()), m_budget(budget)
    {}

    const PaintWork &work() const { return m_work; }
    void countGlyphs(double emSquares)
    {
        if (!admitted())
            return;
        m_work.glyphs += emSquares;
        afterSpending();
    }
    double drawn() const { return m_drawn; }
    bool exceeded() const { return m_exceeded; }
    void setScalableBudget(double budget) { m_scalableBudget = budget; }
    void resumeAfter(qsizetype operations) { m_skipped = operations; }
    qsizetype drawnOperations() const { return m_drawnOperations; }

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
        const bool filled = m_painter.brush().style() != Qt::NoBrush;
        if (reachesFarOff(m_painter.transform().mapRect(path.controlPointRect()), m_device)) {
            drawCut(path, filled);
            return;
        }
        if (!spend(path, filled))
            return;
        drawAnyPath(path, true);
    }

    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override
    {
        QPainterPath path;
        path.addPolygon(QPolygonF(QList<QPointF>(points, points + count)));
        if (mode != PolylineMode)
            path.closeSubpath();
        path.setFillRule(mode == OddEvenMode ? Qt::OddEvenFill : Qt::WindingFill);
        const bool filled = mode != PolylineMode && m_painter.brush().style() != Qt::NoBrush;
        if (reachesFarOff(m_painter.transform().mapRect(path.controlPointRect()), m_device)) {
            drawCut(path, filled);
            return;
        }
        if (!spend(path, filled))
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
        if (!admitted())
            return false;
        const bool outlined = m_painter.pen().style() != Qt::NoPen;
        if (filled || outlined) {
            const PathEdges e = edgesOf(path, m_painter.transform(), m_device.height());
            if (filled)
                countFill(path, e);
            if (outlined)
                countOutline(path, e);
        }
        return afterSpending();
    }

    void countFill(const QPainterPath &path, const PathEdges &e)
    {
        m_work.filled += areaOnDevice(m_painter.transform().mapRect(path.controlPointRect()), m_device);
        m_work.edges += EdgeCost * e.edges;
        m_work.edgeRows += EdgeRowCost * e.subRows;
    }
    void countFill(const QPainterPath &path)
    {
        countFill(path, edgesOf(path, m_painter.transform(), m_device.height()));
    }

    void countOutline(const QPainterPath &path, const PathEdges &e)
    {
        const QTransform t = m_painter.transform();
        const QRectF bounds = t.mapRect(path.controlPointRect());
        const QPen pen = m_painter.pen();
        // An outline has two sides to each edge of the path, and each dash
        // edges of its own.
        m_work.edges += EdgeCost * (2 * e.edges + EdgesPerDash * dashesOf(path, e.length, pen));
        m_work.edgeRows += EdgeRowCost * 2 * e.subRows;
        // The width on the device: a cosmetic pen's is its own, the others'
        // grow with the transform; a pen of width 0 draws one pixel wide.
        const double scale = std::sqrt(std::abs(t.determinant()));
        const double width = std::max(1.0, pen.isCosmetic() ? pen.widthF() : pen.widthF() * scale);
        const double grow = width / 2 + 1;
        const double along = e.length * width;
        const double around = areaOnDevice(bounds.adjusted(-grow, -grow, grow, grow), m_device);
        m_work.stroked += std::isfinite(along) ? std::min(along, around) : around;
    }
    void countOutline(const QPainterPath &path)
    {
        countOutline(path, edgesOf(path, m_painter.transform(), m_device.height()));
    }

    // The width of the pen on the device at most, whatever the direction.
    double deviceWidth(const QPen &pen) const
    {
        const QTransform t = m_painter.transform();
        const double norm = std::sqrt(t.m11() * t.m11() + t.m12() * t.m12() + t.m21() * t.m21() + t.m22() * t.m22());
        return std::max(1.0, pen.isCosmetic() ? pen.widthF() : pen.widthF() * norm);
    }

    // A path that reaches far off the device, cut to it first: its fill to
    // the device and a margin for the antialiased edge, its outline to the
    // device and what the pen's width, joins and caps reach beyond it. What
    // is drawn, and counted, is what is left: a shape the size of the
    // picture costs as a rectangle of that size does, however far the path
    // ran. The flattening counts as edges of its own.
    void drawCut(const QPainterPath &path, bool filled)
    {
        if (!admitted())
            return;
        const QTransform t = m_painter.transform();
        bool invertible = false;
        const QTransform back = t.inverted(&invertible);
        const QPen pen = m_painter.pen();
        const bool outlined = pen.style() != Qt::NoPen;
        // Nothing of a shape squeezed flat shows but a hairline, and that
        // not far off.
        if (!invertible)
            return;
        const QRectF device(QPointF(0, 0), QSizeF(m_device));
        QPainterPath fill;
        if (filled) {
            const QRectF region = device.adjusted(-2, -2, 2, 2);
            Flattener flattener(region);
            fill.setFillRule(path.fillRule());
            for (const DeviceSubpath &s : flattener.subpaths(path, t)) {
                if (!s.finite())
                    continue;
                if (s.within(region)) {
                    appendElements(fill, path, s.first, s.end);
                    continue;
                }
                const QPolygonF cut = clippedPolygon(s.points, region);
                if (cut.size() >= 3) {
                    fill.addPolygon(back.map(cut));
                    fill.closeSubpath();
                }
            }
            m_work.edges += EdgeCost * flattener.pointsMade();
            countFill(fill);
        }
        std::vector<OutlinePiece> outline;
        if (outlined) {
            const double reach = deviceWidth(pen) * std::max(2.0, pen.miterLimit()) + 2;
            const QRectF region = device.adjusted(-reach, -reach, reach, reach);
            const bool cosmetic = dashesOnDevice(pen);
            const double unit = dashUnit(pen);
            Flattener flattener(region, cosmetic ? QTransform() : back, cosmetic);
            for (const DeviceSubpath &s : flattener.subpaths(path, t)) {
                if (!s.finite())
                    continue;
                if (s.within(region)) {
                    outline.emplace_back();
                    appendElements(outline.back().path, path, s.first, s.end);
                    continue;
                }
                double along = 0;
                bool open = false; // a piece goes on where the last segment ended
                for (qsizetype i = 1; i < s.points.size(); ++i) {
                    const QPointF from = s.points[i - 1];
                    QPointF a = from;
                    QPointF b = s.points[i];
                    if (clippedSegment(a, b, region)) {
                        if (!open || a != from) {
                            // Cut segments are straight: their lengths go as
                            // their parts on the device.
                            const double part = QLineF(from, a).length() / QLineF(from, s.points[i]).length();
                            outline.emplace_back();
                            outline.back().start =
                                (along + (std::isfinite(part) ? part : 0) * s.along[size_t(i)]) / unit;
                            outline.back().path.moveTo(back.map(a));
                        }
                        outline.back().path.lineTo(back.map(b));
                        open = b == s.points[i];
                    } else {
                        open = false;
                    }
                    along += s.along[size_t(i)];
                }
            }
            m_work.edges += EdgeCost * flattener.pointsMade();
            for (const OutlinePiece &piece : outline)
                countOutline(piece.path);
        }
        if (!afterSpending())
            return;
        if (!fill.isEmpty()) {
            m_painter.save();
            m_painter.setPen(Qt::NoPen);
            drawAnyPath(fill, true);
            m_painter.restore();
        }
        if (outline.empty())
            return;
        m_painter.save();
        m_painter.setBrush(Qt::NoBrush);
        if (pen.style() == Qt::SolidLine) {
            QPainterPath all;
            for (const OutlinePiece &piece : outline)
                all.addPath(piece.path);
            drawAnyPath(all, false);
        } else {
            for (const OutlinePiece &piece : outline) {
                QPen dashed = pen;
                dashed.setDashOffset(pen.dashOffset() + piece.start);
                m_painter.setPen(dashed);
                drawAnyPath(piece.path, false);
            }
        }
        m_painter.restore();
    }

    bool spendArea(const QRectF &r)
    {
        if (!admitted())
            return false;
        m_work.filled += areaOnDevice(m_painter.transform().mapRect(r), m_device);
        return afterSpending();
    }

    // Counts one drawing operation; false for one that a device before
    // this one drew already (resumeAfter).
    bool admitted() { return m_operations++ >= m_skipped; }

    bool afterSpending()
    {
        if (!(m_work.total() <= m_budget) || !(m_work.quadratic() + m_work.linear() <= m_scalableBudget))
            m_exceeded = true;
        if (!m_exceeded) {
            m_drawn = m_work.total();
            m_drawnOperations = m_operations;
        }
        return !m_exceeded;
    }

    // A path of many elements by drawHeavy (filled tells it whether to fill
    // with the brush), any other by the raster engine.
    void drawAnyPath(const QPainterPath &path, bool filled)
    {
        if (path.elementCount() > ScanFillDevice::HeavyElements)
            drawHeavy(path, filled);
        else
            m_painter.drawPath(path);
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
    double m_scalableBudget = std::numeric_limits<double>::infinity();
    qsizetype m_skipped = 0;    // operations that a device before drew
    qsizetype m_operations = 0; // counted so far, drawn or not
    qsizetype m_drawnOperations = 0;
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

void ScanFillDevice::setScalableBudget(double budget) { m_engine->setScalableBudget(budget); }

void ScanFillDevice::resumeAfter(qsizetype operations) { m_engine->resumeAfter(operations); }

qsizetype ScanFillDevice::drawnOperations() const { return m_engine->drawnOperations(); }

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
