#pragma once
// What report-block tests read back from a recording canvas: the lines as
// plain tuples and where a text was drawn.
#include "foundation/settings/settings.h"
#include "platform/canvas.h"
#include "support/recording_canvas.h"

#include <gtest/gtest.h>

#include <tuple>

namespace brv {

// The recording canvas measures 10 units a character and 20 a line; the
// settings start from their defaults for every test.
class ReportCanvasTest : public ::testing::Test {
protected:
    void SetUp() override { InitializeSettings(); }
    void TearDown() override { InitializeSettings(); }

    using Line = std::tuple<int, int, int, int>;
    QVector<Line> lines() const
    {
        QVector<Line> out;
        for (const CanvasOp &op : canvas.ops(CanvasOp::Line))
            out.append({op.points[0].x(), op.points[0].y(), op.points[1].x(), op.points[1].y()});
        return out;
    }
    // Where the first text of exactly this content was drawn; (-1, -1) when none.
    QPoint textPos(const QString &text) const
    {
        const CanvasOp *op = canvas.findText(text);
        return op ? op->points[0] : QPoint(-1, -1);
    }

    RecordingCanvas canvas;
};

} // namespace brv
