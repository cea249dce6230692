#pragma once
// The canvas of the drawing tests: it records every primitive instead of
// painting it, so that tests check exact logical coordinates.
#include "platform/canvas.h"

#include <QStringList>

namespace brv {

// One primitive as the drawing code issued it.
struct CanvasOp {
    enum Kind { Line, Rectangle, FillRect, Ellipse, Polygon, Polyline, Text, Image, Clip, ClearClip };
    Kind kind = Line;
    QVector<QPoint> points; // Line: 2 ends; Rectangle/FillRect/Ellipse/Clip/Image: top-left, bottom-right; Text: anchor
    QString text;
    CanvasPen pen;
    CanvasBrush brush;
    CanvasFont font;
    QImage image; // Image: what was drawn
};

// Logs every primitive in logical coordinates together with the state it was
// drawn with. Text metrics are fixed so that layouts can be checked exactly:
// every character is charWidth wide and every text lineHeight high,
// whatever the font.
class RecordingCanvas : public Canvas {
public:
    // A 4-pixels-per-millimetre device of 1000 x 1000 pixels unless told.
    explicit RecordingCanvas(int charWidth = 10, int lineHeight = 20);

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

    const QVector<CanvasOp> &ops() const { return m_ops; }
    QVector<CanvasOp> ops(CanvasOp::Kind kind) const;
    // Texts in drawing order.
    QStringList texts() const;
    // The first text op with exactly this text; nullptr when none.
    const CanvasOp *findText(const QString &text) const;
    void clear() { m_ops.clear(); }

protected:
    void drawLine(int x1, int y1, int x2, int y2) override;

private:
    void record(CanvasOp::Kind kind, const QVector<QPoint> &pts, const QString &text = QString());

    int m_charWidth;
    int m_lineHeight;
    QVector<CanvasOp> m_ops;
};

} // namespace brv
