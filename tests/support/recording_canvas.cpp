#include "support/recording_canvas.h"

namespace brv {

RecordingCanvas::RecordingCanvas(int charWidth, int lineHeight) : m_charWidth(charWidth), m_lineHeight(lineHeight)
{
    m_caps.horzRes = 1000;
    m_caps.vertRes = 1000;
    m_caps.horzSize = 250;
    m_caps.vertSize = 250;
    m_caps.logPixelsX = 102;
    m_caps.logPixelsY = 102;
    m_caps.physicalWidth = 1000;
    m_caps.physicalHeight = 1000;
}

void RecordingCanvas::record(CanvasOp::Kind kind, const QVector<QPoint> &pts, const QString &text)
{
    CanvasOp op;
    op.kind = kind;
    op.points = pts;
    op.text = text;
    op.pen = m_pen;
    op.brush = m_brush;
    op.font = m_font;
    m_ops.push_back(op);
}

void RecordingCanvas::drawLine(int x1, int y1, int x2, int y2) { record(CanvasOp::Line, {QPoint(x1, y1), QPoint(x2, y2)}); }

void RecordingCanvas::rectangle(int left, int top, int right, int bottom)
{
    record(CanvasOp::Rectangle, {QPoint(left, top), QPoint(right, bottom)});
}

void RecordingCanvas::fillRect(int left, int top, int right, int bottom)
{
    record(CanvasOp::FillRect, {QPoint(left, top), QPoint(right, bottom)});
}

void RecordingCanvas::ellipse(int left, int top, int right, int bottom)
{
    record(CanvasOp::Ellipse, {QPoint(left, top), QPoint(right, bottom)});
}

void RecordingCanvas::polygon(const QVector<QPoint> &points) { record(CanvasOp::Polygon, points); }
void RecordingCanvas::polyline(const QVector<QPoint> &points) { record(CanvasOp::Polyline, points); }
void RecordingCanvas::textOut(int x, int y, const QString &text) { record(CanvasOp::Text, {QPoint(x, y)}, text); }

void RecordingCanvas::stretchDraw(const QRect &r, const QImage &image)
{
    record(CanvasOp::Image, {r.topLeft(), QPoint(r.left() + r.width(), r.top() + r.height())});
    m_ops.back().image = image;
}

QSize RecordingCanvas::textExtent(const QString &text) { return QSize(int(text.size()) * m_charWidth, m_lineHeight); }

void RecordingCanvas::setClipRect(int left, int top, int right, int bottom)
{
    record(CanvasOp::Clip, {QPoint(left, top), QPoint(right, bottom)});
}

void RecordingCanvas::clearClip() { record(CanvasOp::ClearClip, {}); }

QVector<CanvasOp> RecordingCanvas::ops(CanvasOp::Kind kind) const
{
    QVector<CanvasOp> out;
    for (const CanvasOp &op : m_ops)
        if (op.kind == kind)
            out.push_back(op);
    return out;
}

QStringList RecordingCanvas::texts() const
{
    QStringList out;
    for (const CanvasOp &op : m_ops)
        if (op.kind == CanvasOp::Text)
            out << op.text;
    return out;
}

const CanvasOp *RecordingCanvas::findText(const QString &text) const
{
    for (const CanvasOp &op : m_ops)
        if (op.kind == CanvasOp::Text && op.text == text)
            return &op;
    return nullptr;
}

} // namespace brv
