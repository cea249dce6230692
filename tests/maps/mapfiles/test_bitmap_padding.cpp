/*
 * Checks which total lengths PaddedBitmapLengths allows for a bitmap that may be followed by
 * padding. Each case gives the bytes and the possible ends of the bitmap's own data; the ranges
 * must come back in order, merged where they overlap and cut at the end of the stream. Without a
 * given end, the function works one out from the data.
 */
#include "maps/mapfiles/bitmap_padding.h"

#include "maps/mapfiles/map_image.h"
#include "platform/binary_stream.h"

#include "support/map_image_samples.h"

#include <gtest/gtest.h>

namespace brv {

// Lets a failed comparison print as 100..1000; it must stand in the type's own namespace for
// GoogleTest to find it.
void PrintTo(const TLengthRange &r, std::ostream *os) { *os << r.First << ".." << r.Last; }

namespace {

TEST(BitmapPadding, EachEndOfTheBitmapsOwnDataOpensARangeOfPaddedLengthsWithinTheStream)
{
    // An RLE8 bitmap with its image size cleared, so that only its codes tell where it ends.
    QByteArray rle =
        test::Rle8Bitmap(4, 2, {qRgb(0, 0, 0), qRgb(255, 255, 255)}, [](int x, int) { return std::uint8_t(x % 2); });
    const qint64 codesEnd = rle.size();
    // The image size field follows the 14 byte file header at offset 20 of the info header.
    rle.replace(34, 4, QByteArray(4, '\0'));
    const qint64 far = 2 * MaxBitmapPadding;
    const struct Case {
        const char *what;
        QByteArray bytes;
        QList<qint64> ends;
        QList<TLengthRange> ranges;
    } cases[] = {
        {"one end, the stream far behind", QByteArray(far, 'x'), {100}, {{100, 100 + MaxBitmapPadding}}},
        {"ends close together: one range", QByteArray(far, 'x'), {300, 100}, {{100, 300 + MaxBitmapPadding}}},
        {"ends far apart: two ranges",
         QByteArray(3 * far, 'x'),
         {100, 100 + far},
         {{100, 100 + MaxBitmapPadding}, {100 + far, 100 + far + MaxBitmapPadding}}},
        {"the stream ends within the padding", QByteArray(1000, 'x'), {100}, {{100, 1000}}},
        {"an end beyond the stream", QByteArray(1000, 'x'), {2000}, {}},
        {"nothing known: from the smallest bitmap on", QByteArray(100, 'x'), {}, {{26, 100}}},
        {"run-length data of no given size: where its codes end",
         rle + QByteArray(50, '\0'),
         {},
         {{codesEnd, codesEnd + 50}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The four leading bytes show that lengths count from the current position, not from the
        // start of the stream.
        QByteArray bytes = QByteArray("head") + c.bytes;
        BinaryStream s(&bytes);
        s.seek(4);
        EXPECT_EQ(PaddedBitmapLengths(s, c.ends), c.ranges);
        EXPECT_EQ(s.position(), 4);
    }
}

} // namespace
} // namespace brv
