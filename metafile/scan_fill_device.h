#pragma once
// A paint device over an image that draws as a QPainter on the image does,
// except for paths and polygons with many edges: those it fills (and their
// outlines) by a scan conversion of its own. The raster engine's
// antialiased fill keeps the cells of each pixel row in a list that it
// searches for every edge crossing; a polygon whose thousands of edges all
// cross the picture (nothing rare in a hostile or a generated metafile)
// takes it minutes, ours a fraction of a second.
//
// The device also counts the pixels that drawing writes, and stops writing
// them when a budget is spent, so that a drawing which paints its picture
// over thousands of times (ten thousand rectangles the size of the picture)
// can be drawn smaller, or given up on, instead of keeping the renderer
// busy until its time runs out.
#include <QImage>
#include <QPaintDevice>

#include <limits>
#include <memory>

namespace brv {

class ScanFillEngine;

/// Pixels that drawing writes: the area of each fill's bounds on the
/// device, and for each outline its length times the pen's width (at
/// least one pixel), no more than its bounds. Drawn at a smaller scale s,
/// fills cost at most s^2 of this, outlines at most s.
struct PaintWork {
    double filled = 0;
    double stroked = 0;
    double total() const { return filled + stroked; }
};

class ScanFillDevice : public QPaintDevice {
public:
    /// Draws on target until the work counted passes budget; what comes
    /// after that is not drawn (exceeded()), but still counted, so that
    /// work() says in the end what the whole drawing would have cost.
    explicit ScanFillDevice(QImage *target, double budget = std::numeric_limits<double>::infinity());
    ~ScanFillDevice() override;
    QPaintEngine *paintEngine() const override;

    /// Paths and polygons with more elements than this are ours to fill.
    static constexpr int HeavyElements = 256;

    /// Of everything drawn or left out.
    const PaintWork &work() const;
    /// Of what was drawn: never more than the budget.
    double drawn() const;
    /// Something was left out because the budget was spent.
    bool exceeded() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QImage *m_target;
    std::unique_ptr<ScanFillEngine> m_engine;
};

} // namespace brv
