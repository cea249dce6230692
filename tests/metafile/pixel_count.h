#pragma once
// Pixel probes of the metafile tests: how many pixels of a picture are of
// a kind (dark as text, red as what a hostile drawing would paint).
#include "support/pixel_blob.h"

#include <QImage>

namespace brv::test {

template <typename Predicate> int CountPixels(const QImage &image, Predicate is)
{
    return int(blobOf(image, is).count);
}

inline bool IsDark(QRgb p) { return qGray(p) < 128; }
inline bool IsRed(QRgb p) { return qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80; }

} // namespace brv::test
