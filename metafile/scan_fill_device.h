#pragma once
// A paint device over an image that draws as a QPainter on the image does,
// except for paths and polygons with many edges: those it fills (and their
// outlines) by a scan conversion of its own. The raster engine's
// antialiased fill keeps the cells of each pixel row in a list that it
// searches for every edge crossing; a polygon whose thousands of edges all
// cross the picture (nothing rare in a hostile or a generated metafile)
// takes it minutes, ours a fraction of a second.
//
// The device also counts the work of drawing (PaintWork: the pixels it
// writes, the edges it builds, the glyphs it is told of), and stops drawing
// when a budget is spent, so that a drawing which paints its picture over
// thousands of times (ten thousand rectangles the size of the picture), or
// builds millions of edges where it writes few pixels, can be drawn
// smaller, or given up on, instead of keeping the renderer busy until its
// time runs out.
#include <QImage>
#include <QPaintDevice>

#include <limits>
#include <memory>

namespace brv {

class ScanFillEngine;

/// The work of a drawing, in pixel writes (about a quarter of a nanosecond
/// each): what the budget of a picture is counted in. Writing pixels is
/// not all a drawing costs. Laying out a text costs by its glyphs and their
/// size, and building and sorting the edges of a path costs by its edges,
/// wherever they lie: a text placed off the picture, or the dashes of a
/// long outline squeezed into three rows of pixels, write next to nothing
/// and can still keep the renderer busy for minutes. So each kind of work
/// is charged where it arises, by how it grows when the picture is drawn
/// at a smaller scale s:
///  - filled: the area of each fill's bounds on the device (s^2);
///  - stroked: each outline's length times the pen's width (at least one
///    pixel), no more than its bounds on the device (s);
///  - glyphs: the em square of every glyph laid out, on the device or off
///    it (s^2), what filling the glyph would write at most;
///  - edgeRows: for every edge of a fill or an outline, the sub-rows of
///    the device that it crosses, EdgeRowCost each (s): what the scan
///    conversion does with the edge row by row;
///  - edges: every edge that a fill, an outline or its dashes have, on the
///    device or off it, EdgeCost each (not s: a smaller picture has the same
///    edges, and dashes as many as the pen's pattern makes of the length).
struct PaintWork {
    double filled = 0;
    double stroked = 0;
    double glyphs = 0;
    double edgeRows = 0;
    double edges = 0;
    /// Of what shrinks with the square of the scale, with the scale, and not.
    double quadratic() const { return filled + glyphs; }
    double linear() const { return stroked + edgeRows; }
    double fixed() const { return edges; }
    double total() const { return quadratic() + linear() + fixed(); }
};

/// Building one edge (a path's element, its flattened curve, a side or
/// cap of a dash) into the lists that draw it: measured with the dashes of
/// long outlines, whose millions of edges cost some 250 ns each.
inline constexpr double EdgeCost = 1024;
/// One edge in one sub-row of the scan conversion (four to a pixel row):
/// its crossing computed and sorted in.
inline constexpr double EdgeRowCost = 16;
/// The edges that one dash of a dashed outline has: its two sides and its
/// two caps, a round cap flattened into a few of them.
inline constexpr double EdgesPerDash = 12;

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
    /// Counts the glyphs of the texts about to be drawn, by the sum of their
    /// em squares on the device: the texts reach the device as the paths of
    /// their outlines, which no longer say that they are glyphs.
    void countGlyphs(double emSquares);
    /// Of what was drawn: never more than the budget.
    double drawn() const;
    /// Something was left out because the budget was spent.
    bool exceeded() const;

    /// Stops drawing, as the budget does, once the work that a smaller
    /// picture saves (PaintWork::quadratic() and linear()) passes this.
    void setScalableBudget(double budget);
    /// Leaves out the first `operations` drawing operations (nothing drawn,
    /// nothing counted): a picture that another device drew that far into
    /// the same image is drawn on from there. The glyphs told of count as
    /// the first operation.
    void resumeAfter(qsizetype operations);
    /// The drawing operations that were drawn: they come first, since once
    /// one is left out so is every one after it.
    qsizetype drawnOperations() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QImage *m_target;
    std::unique_ptr<ScanFillEngine> m_engine;
};

} // namespace brv
