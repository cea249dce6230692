#pragma once
// Small queries over what a RecordingCanvas logged, shared by the chart tests.
#include "platform/canvas.h"
#include "support/recording_canvas.h"

namespace brv::testing {

// A line from a to b (in that direction), of the given pen width unless -1.
inline bool hasLine(const RecordingCanvas &c, QPoint a, QPoint b, int width = -1)
{
    for (const CanvasOp &op : c.ops(CanvasOp::Line))
        if (op.points[0] == a && op.points[1] == b && (width < 0 || op.pen.width == width))
            return true;
    return false;
}

} // namespace brv::testing
