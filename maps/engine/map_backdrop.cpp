/*
 * Cuts a piece out of an image, shrinks it to the device size when that has fewer pixels, and
 * keeps the last result for repeated calls with the same input.
 */
#include "maps/engine/map_backdrop.h"

#include <cstdlib>

namespace brv {

const QImage &TMapBackdropCache::Cutout(const QImage &source, const QRect &sourceRect, const QSize &deviceSize)
{
    const QSize device(std::abs(deviceSize.width()), std::abs(deviceSize.height()));
    if (!m_image.isNull() && m_key == source.cacheKey() && m_source == sourceRect && m_device == device)
        return m_image;
    QImage cut = source.copy(sourceRect);
    // The products are 64-bit so that large sizes don't overflow; enlarging is left to the caller.
    if (!cut.isNull() && device.width() > 0 && device.height() > 0 &&
        qint64(device.width()) * device.height() < qint64(cut.width()) * cut.height())
        cut = cut.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_image = cut;
    m_key = source.cacheKey();
    m_source = sourceRect;
    m_device = device;
    return m_image;
}

} // namespace brv
