#pragma once
// A paint device over an image that draws as a QPainter on the image does,
// except for paths and polygons with many edges: those it fills (and their
// outlines) by a scan conversion of its own. The raster engine's
// antialiased fill keeps the cells of each pixel row in a list that it
// searches for every edge crossing; a polygon whose thousands of edges all
// cross the picture (nothing rare in a hostile or a generated metafile)
// takes it minutes, ours a fraction of a second.
#include <QImage>
#include <QPaintDevice>

#include <memory>

namespace brv {

class ScanFillEngine;

class ScanFillDevice : public QPaintDevice {
public:
    explicit ScanFillDevice(QImage *target);
    ~ScanFillDevice() override;
    QPaintEngine *paintEngine() const override;

    /// Paths and polygons with more elements than this are ours to fill.
    static constexpr int HeavyElements = 256;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QImage *m_target;
    std::unique_ptr<ScanFillEngine> m_engine;
};

} // namespace brv
