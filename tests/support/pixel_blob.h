#pragma once
// Where a set of pixels of an offscreen image lies and which way it runs:
// the centre and the main axis from the pixels' first and second moments.
// Drawing tests use it to find a turned text (or its background box)
// without comparing whole images.
#include <QImage>
#include <QPointF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace brv::test {

struct PixelBlob {
    long count = 0;
    QPointF centre;     // device coordinates, y down: pixel (x, y) covers [x, x + 1) x [y, y + 1)
    double degrees = 0; // main axis, counter-clockwise on the screen, in (-90, 90]
};

/// The blob of every pixel for which take(QRgb) holds.
template <class Take> PixelBlob blobOf(const QImage &image, Take take)
{
    PixelBlob b;
    double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (take(image.pixel(x, y))) {
                ++b.count;
                sx += x;
                sy += y;
                sxx += double(x) * x;
                syy += double(y) * y;
                sxy += double(x) * y;
            }
    if (b.count == 0)
        return b;
    const double n = double(b.count);
    const double cx = sx / n, cy = sy / n;
    b.centre = QPointF(cx + 0.5, cy + 0.5);
    const double mxx = sxx / n - cx * cx, myy = syy / n - cy * cy, mxy = sxy / n - cx * cy;
    // The axis of the largest spread; y is negated to count counter-clockwise.
    double d = 0.5 * std::atan2(-2 * mxy, mxx - myy) * 180 / std::numbers::pi;
    if (d <= -90)
        d += 180;
    b.degrees = d;
    return b;
}

/// The difference of two directions taken modulo 180 degrees, in [0, 90].
inline double axisDifference(double a, double b)
{
    const double d = std::fmod(std::fabs(a - b), 180.0);
    return std::min(d, 180 - d);
}

} // namespace brv::test
