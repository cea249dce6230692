#pragma once
// A GDI-like drawing surface. Everything that draws charts, report pages and
// the site plan talks to this interface in *logical* units and leaves the
// mapping to device pixels to the canvas, exactly as the drawing code expects
// of a Windows device context:
//
//   device = (logical - windowOrg) * viewportExt / windowExt + viewportOrg
//
// The chart and report code uses anisotropic mappings whose logical unit is
// 0.1 mm; a negative viewport extent gives a y-up mapping.
//
// Behaviour every implementation keeps:
//  - Text is anchored at its top-left corner (in device terms) and always
//    drawn upright, whatever the mapping; a font escapement turns it
//    counter-clockwise about that corner.
//  - TextOut paints a background box in the brush colour when the brush is
//    solid and none when the brush is clear.
//  - Pens are at least one device pixel wide; width 0 means one pixel.
//  - Rectangle and Ellipse outline with the pen and fill with the brush;
//    FillRect fills with the brush only. Right and bottom edges belong to the
//    shape as given (no GDI "exclusive" pixel games at the logical level).
//  - Colours are 0x00BBGGRR values (red in the low byte); system colours
//    resolve as ColorToRGB says and clNone draws nothing.
//  - Clipping takes a logical rectangle, converted to a device rectangle
//    with the mapping in force when it is set.
//
// QPainterCanvas draws with a QPainter whose own transform stays identity;
// MappingCanvas only maps. The tests' RecordingCanvas (tests/support/) logs
// primitives in logical coordinates and answers text metrics with fixed
// numbers.
#include "platform/color.h"

#include <QImage>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>

#include <cstdint>

class QPainter;
class QPaintDevice;

namespace brv {

// Colour as the stored files and settings hold it: 0x00BBGGRR.
using CanvasColor = TColor;

// GDI's MulDiv: a * b / c with a 64-bit intermediate, rounded to the nearest
// integer with halves away from zero; c = 0 gives -1 as on Windows.
int MulDiv(int a, int b, int c);

enum class PenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Clear };
// NotXor inverts what lies below twice-drawn shapes; only raster devices
// support it, elsewhere it behaves like Copy.
enum class PenMode { Copy, NotXor };
enum class BrushStyle { Solid, Clear };

struct CanvasPen {
    CanvasColor color = 0x000000;
    int width = 1; // logical units; at least one device pixel is drawn
    PenStyle style = PenStyle::Solid;
    PenMode mode = PenMode::Copy;
};

struct CanvasBrush {
    CanvasColor color = 0xFFFFFF;
    BrushStyle style = BrushStyle::Solid;
};

struct CanvasFont {
    QString name = QStringLiteral("Arial");
    // Logical units, GDI convention: negative = character (em) height,
    // positive = cell height (ascent + descent), 0 = a default height.
    int height = -35;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    CanvasColor color = 0x000000;
    // Counter-clockwise turn of the text in tenths of a degree.
    int escapement = 0;
};

// What GetDeviceCaps answers: pixel counts, physical size in mm, pixels per
// inch, and for printers the paper in pixels with the unprintable offsets.
struct DeviceCaps {
    int horzRes = 0;       // HORZRES
    int vertRes = 0;       // VERTRES
    int horzSize = 0;      // HORZSIZE, mm
    int vertSize = 0;      // VERTSIZE, mm
    int logPixelsX = 96;   // LOGPIXELSX
    int logPixelsY = 96;   // LOGPIXELSY
    int physicalWidth = 0; // PHYSICALWIDTH, pixels
    int physicalHeight = 0;
    int physicalOffsetX = 0;
    int physicalOffsetY = 0;

    // A device of widthPx x heightPx pixels at the given resolution, its
    // physical size in whole millimetres as a screen reports it.
    static DeviceCaps forResolution(int widthPx, int heightPx, int dpiX, int dpiY);
    // What a paint device says about itself (QImage, QWidget, QPrinter...).
    static DeviceCaps fromDevice(const QPaintDevice *device);
};

class Canvas {
public:
    virtual ~Canvas();

    // --- drawing state, read when a primitive is drawn -------------------
    CanvasPen &pen() { return m_pen; }
    CanvasBrush &brush() { return m_brush; }
    CanvasFont &font() { return m_font; }
    const CanvasPen &pen() const { return m_pen; }
    const CanvasBrush &brush() const { return m_brush; }
    const CanvasFont &font() const { return m_font; }
    void setPen(const CanvasPen &p) { m_pen = p; }
    void setBrush(const CanvasBrush &b) { m_brush = b; }
    void setFont(const CanvasFont &f) { m_font = f; }

    // --- mapping -----------------------------------------------------------
    const DeviceCaps &caps() const { return m_caps; }
    void setCaps(const DeviceCaps &caps) { m_caps = caps; }
    // Back to one logical unit per device pixel, origins at 0 (MM_TEXT).
    void resetMapping();
    void setWindowOrg(int x, int y) { m_winOrg = QPoint(x, y); }
    void setWindowExt(int cx, int cy);
    void setViewportOrg(int x, int y) { m_vpOrg = QPoint(x, y); }
    void setViewportExt(int cx, int cy);
    QPoint windowOrg() const { return m_winOrg; }
    QSize windowExt() const { return m_winExt; }
    QPoint viewportOrg() const { return m_vpOrg; }
    QSize viewportExt() const { return m_vpExt; }
    QPoint lpToDp(QPoint p) const;
    QPoint dpToLp(QPoint p) const;
    QPointF lpToDpF(double x, double y) const;
    // Device pixels per logical unit (signed: negative for a flipped axis).
    double scaleX() const;
    double scaleY() const;

    // --- primitives, logical coordinates ------------------------------------
    void moveTo(int x, int y) { m_penPos = QPoint(x, y); }
    void lineTo(int x, int y);
    QPoint penPos() const { return m_penPos; }
    void line(int x1, int y1, int x2, int y2);
    virtual void rectangle(int left, int top, int right, int bottom) = 0;
    virtual void fillRect(int left, int top, int right, int bottom) = 0;
    virtual void ellipse(int left, int top, int right, int bottom) = 0;
    virtual void polygon(const QVector<QPoint> &points) = 0;
    virtual void polyline(const QVector<QPoint> &points) = 0;
    virtual void textOut(int x, int y, const QString &text) = 0;
    virtual void stretchDraw(const QRect &logicalRect, const QImage &image) = 0;

    // --- text metrics, logical units, current font --------------------------
    virtual QSize textExtent(const QString &text) = 0;
    int textWidth(const QString &text) { return textExtent(text).width(); }
    int textHeight(const QString &text) { return textExtent(text).height(); }

    // --- clipping -------------------------------------------------------------
    virtual void setClipRect(int left, int top, int right, int bottom) = 0;
    virtual void clearClip() = 0;

protected:
    virtual void drawLine(int x1, int y1, int x2, int y2) = 0;

    CanvasPen m_pen;
    CanvasBrush m_brush;
    CanvasFont m_font;
    DeviceCaps m_caps;

private:
    QPoint m_penPos;
    QPoint m_winOrg{0, 0};
    QSize m_winExt{1, 1};
    QPoint m_vpOrg{0, 0};
    QSize m_vpExt{1, 1};
};

// Draws on a QPainter that stays owned by the caller (and must be active).
// The painter's own transform is left at identity; all mapping is ours.
class QPainterCanvas : public Canvas {
public:
    // Device capabilities are taken from the painter's device unless given.
    explicit QPainterCanvas(QPainter *painter);
    QPainterCanvas(QPainter *painter, const DeviceCaps &caps);

    void rectangle(int left, int top, int right, int bottom) override;
    void fillRect(int left, int top, int right, int bottom) override;
    void ellipse(int left, int top, int right, int bottom) override;
    void polygon(const QVector<QPoint> &points) override;
    void polyline(const QVector<QPoint> &points) override;
    void textOut(int x, int y, const QString &text) override;
    void stretchDraw(const QRect &logicalRect, const QImage &image) override;
    QSize textExtent(const QString &text) override;
    void setClipRect(int left, int top, int right, int bottom) override;
    void clearClip() override;

    QPainter *painter() const { return m_painter; }

protected:
    void drawLine(int x1, int y1, int x2, int y2) override;

private:
    void applyPen(bool outline);
    void applyBrush();
    void applyMode();
    QRectF deviceRect(int left, int top, int right, int bottom) const;
    QPolygon devicePolygon(const QVector<QPoint> &points) const;

    QPainter *m_painter;
};

/// A canvas that keeps only the mapping state and draws nothing: for turning
/// device positions and sizes into logical ones (mouse positions, the size a
/// control allows) with the same mapping code that drawing uses.
class MappingCanvas : public Canvas {
public:
    void rectangle(int, int, int, int) override {}
    void fillRect(int, int, int, int) override {}
    void ellipse(int, int, int, int) override {}
    void polygon(const QVector<QPoint> &) override {}
    void polyline(const QVector<QPoint> &) override {}
    void textOut(int, int, const QString &) override {}
    void stretchDraw(const QRect &, const QImage &) override {}
    QSize textExtent(const QString &) override { return QSize(); }
    void setClipRect(int, int, int, int) override {}
    void clearClip() override {}

protected:
    void drawLine(int, int, int, int) override {}
};

} // namespace brv
