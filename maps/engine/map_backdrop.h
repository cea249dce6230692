#pragma once
// The visible part of a site plan's background, scaled for the device it is
// drawn on. A screen repaint draws the same cut-out at the same zoom again
// and again; cutting and scaling a large image each time would cost far
// more than drawing it, so the result is kept until the image, the cut-out
// or the device size changes.
#include <QImage>
#include <QRect>
#include <QSize>

namespace brv {

class TMapBackdropCache {
public:
    /// The part sourceRect of source for a target of deviceSize pixels:
    /// scaled down to that size when that makes it smaller, else the cut-out
    /// itself (a printer's device size would make it huge; the canvas
    /// stretches it).
    const QImage &Cutout(const QImage &source, const QRect &sourceRect, const QSize &deviceSize);
    void Clear()
    {
        m_image = QImage();
        m_key = 0;
    }

private:
    qint64 m_key = 0;
    QRect m_source;
    QSize m_device;
    QImage m_image;
};

} // namespace brv
