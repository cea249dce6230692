#pragma once
// Small queries over what a RecordingCanvas logged, shared by the chart tests.
#include "charts/cm_chart.h"
#include "platform/canvas.h"
#include "support/recording_canvas.h"

#include <iterator>
#include <map>
#include <string>

namespace brv::testing {

// A line from a to b (in that direction), of the given pen width unless -1.
inline bool hasLine(const RecordingCanvas &c, QPoint a, QPoint b, int width = -1)
{
    for (const CanvasOp &op : c.ops(CanvasOp::Line))
        if (op.points[0] == a && op.points[1] == b && (width < 0 || op.pen.width == width))
            return true;
    return false;
}

// The labels a chart drew along its left and its bottom axis, by their place
// along the axis (the top of a left label, the left end of a bottom one):
// right-aligned before the left axis's ticks, below the bottom axis's.
// Empty texts are left out.
struct DrawnAxisLabels {
    std::map<int, const CanvasOp *> left, bottom;
};

inline DrawnAxisLabels axisLabels(TCmChart &chart, RecordingCanvas &rc)
{
    DrawnAxisLabels drawn;
    const int leftEnd = chart.MarginLeft() - chart.LeftAxis()->TickLen() - 5;
    const int bottomTop = chart.ChartHeight() - chart.MarginBottom() + chart.BottomAxis()->TickLen() + 5;
    for (const CanvasOp &op : rc.ops()) {
        if (op.kind != CanvasOp::Text || op.text.isEmpty())
            continue;
        const QPoint at = op.points[0];
        if (at.y() == bottomTop)
            drawn.bottom[at.x()] = &op;
        else if (op.font.escapement == 0 && at.x() + rc.textWidth(op.text) == leftEnd)
            drawn.left[at.y()] = &op;
    }
    return drawn;
}

// The first label that runs into the next one, with the next, as the canvas
// measures them (up an axis a text height, along one a text width); empty
// when all are clear of each other.
inline std::string overlap(const std::map<int, const CanvasOp *> &labels, RecordingCanvas &rc, bool vertical)
{
    for (auto a = labels.begin(); a != labels.end() && std::next(a) != labels.end(); ++a) {
        const auto b = std::next(a);
        const int extent = vertical ? rc.textHeight(a->second->text) : rc.textWidth(a->second->text);
        if (b->first < a->first + extent)
            return (a->second->text + QStringLiteral(" / ") + b->second->text).toStdString();
    }
    return std::string();
}

} // namespace brv::testing
