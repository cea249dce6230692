#pragma once
// The two pictures of a Lugeon test's geometry on its report page: the
// pressure gauge at the surface and the transducer in the borehole. Each is
// 400 x 600 pixels; the page draws one pixel as 0.05 mm. A translation may
// name pictures of its own (a resource or file name per picture); where the
// name gives no picture, the drawn one serves.
#include <QImage>

namespace brv {

const QImage &LugeonGaugePicture();
const QImage &LugeonTransducerPicture();
/// Takes both pictures again under the names of the current language.
void ReloadLugeonPictures();

} // namespace brv
