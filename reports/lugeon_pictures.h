#pragma once
// The two pictures of a Lugeon test's geometry on its report page: the
// pressure gauge at the surface and the transducer in the borehole. Each is
// 400 x 600 pixels; the page draws one pixel as 0.05 mm.
#include <QImage>

namespace brv {

const QImage &LugeonGaugePicture();
const QImage &LugeonTransducerPicture();

} // namespace brv
