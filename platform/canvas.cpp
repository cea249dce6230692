#include "platform/canvas.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace brv {

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const std::int64_t p = static_cast<std::int64_t>(a) * b;
    const std::int64_t ap = p < 0 ? -p : p;
    const std::int64_t ac = c < 0 ? -static_cast<std::int64_t>(c) : c;
    std::int64_t q = (2 * ap + ac) / (2 * ac);
    if ((p < 0) != (c < 0))
        q = -q;
    if (q > std::numeric_limits<int>::max() || q < std::numeric_limits<int>::min())
        return -1;
    return static_cast<int>(q);
}

DeviceCaps DeviceCaps::forResolution(int widthPx, int heightPx, int dpiX, int dpiY)
{
    DeviceCaps c;
    c.horzRes = widthPx;
    c.vertRes = heightPx;
    c.logPixelsX = dpiX > 0 ? dpiX : 96;
    c.logPixelsY = dpiY > 0 ? dpiY : 96;
    c.horzSize = static_cast<int>(std::lround(widthPx * 25.4 / c.logPixelsX));
    c.vertSize = static_cast<int>(std::lround(heightPx * 25.4 / c.logPixelsY));
    c.physicalWidth = widthPx;
    c.physicalHeight = heightPx;
    return c;
}

DeviceCaps DeviceCaps::fromDevice(const QPaintDevice *device)
{
    DeviceCaps c;
    if (!device)
        return c;
    c.horzRes = device->width();
    c.vertRes = device->height();
    c.horzSize = device->widthMM();
    c.vertSize = device->heightMM();
    c.logPixelsX = device->logicalDpiX();
    c.logPixelsY = device->logicalDpiY();
    c.physicalWidth = c.horzRes;
    c.physicalHeight = c.vertRes;
    return c;
}

// ---------------------------------------------------------------------------

Canvas::~Canvas() = default;

void Canvas::resetMapping()
{
    m_winOrg = QPoint(0, 0);
    m_vpOrg = QPoint(0, 0);
    m_winExt = QSize(1, 1);
    m_vpExt = QSize(1, 1);
}

// A zero extent would make the mapping singular; GDI refuses it too.
void Canvas::setWindowExt(int cx, int cy)
{
    if (cx != 0 && cy != 0)
        m_winExt = QSize(cx, cy);
}

void Canvas::setViewportExt(int cx, int cy)
{
    if (cx != 0 && cy != 0)
        m_vpExt = QSize(cx, cy);
}

double Canvas::scaleX() const { return double(m_vpExt.width()) / m_winExt.width(); }
double Canvas::scaleY() const { return double(m_vpExt.height()) / m_winExt.height(); }

QPointF Canvas::lpToDpF(double x, double y) const
{
    return QPointF((x - m_winOrg.x()) * scaleX() + m_vpOrg.x(), (y - m_winOrg.y()) * scaleY() + m_vpOrg.y());
}

QPoint Canvas::lpToDp(QPoint p) const
{
    const QPointF d = lpToDpF(p.x(), p.y());
    return QPoint(static_cast<int>(std::lround(d.x())), static_cast<int>(std::lround(d.y())));
}

QPoint Canvas::dpToLp(QPoint p) const
{
    const double x = (p.x() - m_vpOrg.x()) / scaleX() + m_winOrg.x();
    const double y = (p.y() - m_vpOrg.y()) / scaleY() + m_winOrg.y();
    return QPoint(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
}

void Canvas::lineTo(int x, int y)
{
    drawLine(m_penPos.x(), m_penPos.y(), x, y);
    m_penPos = QPoint(x, y);
}

void Canvas::line(int x1, int y1, int x2, int y2)
{
    moveTo(x1, y1);
    lineTo(x2, y2);
}

// ---------------------------------------------------------------------------

namespace {

Qt::PenStyle toQtStyle(PenStyle s)
{
    switch (s) {
    case PenStyle::Solid: return Qt::SolidLine;
    case PenStyle::Dash: return Qt::DashLine;
    case PenStyle::Dot: return Qt::DotLine;
    case PenStyle::DashDot: return Qt::DashDotLine;
    case PenStyle::DashDotDot: return Qt::DashDotDotLine;
    case PenStyle::Clear: return Qt::NoPen;
    }
    return Qt::SolidLine;
}

// Text taller than this (device pixels) is filled as outlines.
constexpr double kLargestCachedTextPx = 256;
// The largest em drawn (device pixels): 200 pt on a 3,600 dpi device. Font
// metrics overflow a little beyond 16,000 pixels, and nothing larger fits a
// page.
constexpr double kLargestTextPx = 10000;

// The platform font for a canvas font at the current mapping, sized in
// device pixels through the device's own resolution.
QFont deviceFont(const CanvasFont &f, double pixelsPerUnitY, const QPaintDevice *device)
{
    QFont font(f.name);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikeOut);
    const double dpi = device && device->logicalDpiY() > 0 ? device->logicalDpiY() : 96.0;
    double emPx;
    if (f.height < 0) {
        emPx = -double(f.height) * pixelsPerUnitY;
    } else if (f.height > 0) {
        // Cell height given: scale the em so that ascent + descent match.
        QFont probe = font;
        probe.setPointSizeF(100.0 * 72.0 / dpi);
        const QFontMetricsF fm(probe, const_cast<QPaintDevice *>(device));
        emPx = fm.height() > 0 ? f.height * pixelsPerUnitY * 100.0 / fm.height() : f.height * pixelsPerUnitY;
    } else {
        emPx = 12.0;
    }
    font.setPointSizeF(std::clamp(emPx, 0.5, kLargestTextPx) * 72.0 / dpi);
    return font;
}

} // namespace

QPainterCanvas::QPainterCanvas(QPainter *painter) : m_painter(painter)
{
    m_caps = DeviceCaps::fromDevice(painter ? painter->device() : nullptr);
}

QPainterCanvas::QPainterCanvas(QPainter *painter, const DeviceCaps &caps) : m_painter(painter)
{
    m_caps = caps;
}

void QPainterCanvas::applyMode()
{
    const bool raster = m_painter->paintEngine() && m_painter->paintEngine()->type() == QPaintEngine::Raster;
    if (m_pen.mode == PenMode::NotXor && raster)
        m_painter->setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    else
        m_painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void QPainterCanvas::applyPen(bool outline)
{
    if (!outline || m_pen.style == PenStyle::Clear) {
        m_painter->setPen(Qt::NoPen);
        return;
    }
    const int w = std::max(1, static_cast<int>(std::lround(m_pen.width * std::fabs(scaleX()))));
    QPen p(toQColor(m_pen.color), w, toQtStyle(m_pen.style));
    p.setCapStyle(w > 1 ? Qt::RoundCap : Qt::FlatCap);
    p.setJoinStyle(w > 1 ? Qt::RoundJoin : Qt::MiterJoin);
    m_painter->setPen(p);
    applyMode();
}

void QPainterCanvas::applyBrush()
{
    if (m_brush.style == BrushStyle::Clear)
        m_painter->setBrush(Qt::NoBrush);
    else
        m_painter->setBrush(toQColor(m_brush.color));
}

QRectF QPainterCanvas::deviceRect(int left, int top, int right, int bottom) const
{
    const QPointF a = lpToDp(QPoint(left, top));
    const QPointF b = lpToDp(QPoint(right, bottom));
    return QRectF(a, b).normalized();
}

QPolygon QPainterCanvas::devicePolygon(const QVector<QPoint> &points) const
{
    QPolygon poly;
    poly.reserve(points.size());
    for (const QPoint &p : points)
        poly << lpToDp(p);
    return poly;
}

void QPainterCanvas::drawLine(int x1, int y1, int x2, int y2)
{
    if (m_pen.style == PenStyle::Clear)
        return;
    applyPen(true);
    m_painter->drawLine(lpToDp(QPoint(x1, y1)), lpToDp(QPoint(x2, y2)));
}

void QPainterCanvas::rectangle(int left, int top, int right, int bottom)
{
    applyPen(true);
    applyBrush();
    m_painter->drawRect(deviceRect(left, top, right, bottom));
}

void QPainterCanvas::fillRect(int left, int top, int right, int bottom)
{
    if (m_brush.style == BrushStyle::Clear)
        return;
    m_painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_painter->fillRect(deviceRect(left, top, right, bottom), toQColor(m_brush.color));
}

void QPainterCanvas::ellipse(int left, int top, int right, int bottom)
{
    applyPen(true);
    applyBrush();
    m_painter->drawEllipse(deviceRect(left, top, right, bottom));
}

void QPainterCanvas::polygon(const QVector<QPoint> &points)
{
    if (points.isEmpty())
        return;
    applyPen(true);
    applyBrush();
    m_painter->drawPolygon(devicePolygon(points));
}

void QPainterCanvas::polyline(const QVector<QPoint> &points)
{
    if (points.size() < 2 || m_pen.style == PenStyle::Clear)
        return;
    applyPen(true);
    m_painter->drawPolyline(devicePolygon(points));
}

void QPainterCanvas::textOut(int x, int y, const QString &text)
{
    if (text.isEmpty())
        return;
    const QFont font = deviceFont(m_font, std::fabs(scaleY()), m_painter->device());
    const QFontMetricsF fm(font, m_painter->device());
    const QPointF anchor = lpToDp(QPoint(x, y));
    const QRectF box(0, 0, fm.horizontalAdvance(text), fm.height());
    m_painter->save();
    m_painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_painter->translate(anchor);
    if (m_font.escapement != 0)
        m_painter->rotate(-m_font.escapement / 10.0); // device y grows downwards
    if (m_brush.style == BrushStyle::Solid)
        m_painter->fillRect(box, toQColor(m_brush.color));
    if (fm.height() > kLargestCachedTextPx) {
        // Glyphs are normally rendered as images and cached; at this size an
        // image per glyph (and the box drawn for a character no installed font
        // has) would take memory with the square of the size. Outlines cost
        // only what they cover on the device.
        QPainterPath path;
        path.addText(QPointF(0, fm.ascent()), font, text);
        m_painter->setRenderHint(QPainter::Antialiasing);
        m_painter->fillPath(path, toQColor(m_font.color));
    } else {
        m_painter->setFont(font);
        m_painter->setPen(toQColor(m_font.color));
        m_painter->drawText(QPointF(0, fm.ascent()), text);
    }
    m_painter->restore();
}

void QPainterCanvas::stretchDraw(const QRect &logicalRect, const QImage &image)
{
    if (image.isNull())
        return;
    m_painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_painter->drawImage(deviceRect(logicalRect.left(), logicalRect.top(), logicalRect.left() + logicalRect.width(),
                                    logicalRect.top() + logicalRect.height()),
                         image);
}

QSize QPainterCanvas::textExtent(const QString &text)
{
    const QFont font = deviceFont(m_font, std::fabs(scaleY()), m_painter->device());
    const QFontMetricsF fm(font, m_painter->device());
    const double w = fm.horizontalAdvance(text) / std::fabs(scaleX());
    const double h = fm.height() / std::fabs(scaleY());
    return QSize(static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h)));
}

void QPainterCanvas::setClipRect(int left, int top, int right, int bottom)
{
    m_painter->setClipRect(deviceRect(left, top, right, bottom).toAlignedRect());
}

void QPainterCanvas::clearClip() { m_painter->setClipping(false); }

} // namespace brv
