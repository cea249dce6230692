#include "maps/mapfiles/map_image.h"

#include "platform/binary_stream.h"

#include "support/map_image_samples.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QtEndian>
#include <gtest/gtest.h>

namespace brv {
namespace {

using test::putU16;
using test::putU32;
using test::putU32s;

// A 24-bit bitmap of width x height with the given file-size field (-1: the
// right one), compression and image-size fields, and extra bytes behind
// its pixels that the field does not count.
QByteArray bitmap(int width, int height, qint64 sizeField = -1, std::uint32_t compression = 0,
                  std::uint32_t sizeImage = 0, int extra = 0)
{
    const int stride = (width * 3 + 3) / 4 * 4;
    const int pixels = compression == 0 ? stride * std::abs(height) : int(sizeImage);
    QByteArray b("BM");
    putU32(b, std::uint32_t(sizeField >= 0 ? sizeField : 54 + pixels));
    putU32s(b, {0, 54, 40, std::uint32_t(width), std::uint32_t(height)});
    putU16(b, 1);
    putU16(b, 24);
    putU32s(b, {compression, sizeImage, 2835, 2835, 0, 0});
    b.append(QByteArray(pixels, '\x7f'));
    b.append(QByteArray(extra, '\x01'));
    return b;
}

QList<qint64> lengthsOf(QByteArray bytes)
{
    BinaryStream s(&bytes);
    const QList<qint64> lengths = TMyBitmap::StoredLengths(s);
    EXPECT_EQ(s.position(), 0);
    return lengths;
}

TEST(MapImage, StoredBitmapLengthsComeFromTheFileSizeFieldOrTheLayout)
{
    // 10 x 4 pixels of 24 bits: rows of 32 bytes, 128 bytes behind a 54
    // byte header.
    const qint64 n = 54 + 128;
    QByteArray core("BM");
    putU32s(core, {26 + 4, 0, 26, 12});
    putU16(core, 2);
    putU16(core, 1);
    putU16(core, 1);
    putU16(core, 8);
    core.append(QByteArray(4, '\0'));
    QByteArray fake("BM");
    putU32(fake, 30);
    fake.append(QByteArray(24, 'p')); // no info header that can be read
    struct Case {
        const char *what;
        QByteArray bytes;
        QList<qint64> lengths;
    } cases[] = {
        {"sound", bitmap(10, 4), {n}},
        {"top-down", bitmap(10, -4), {n}},
        {"size field 0", bitmap(10, 4, 0), {n}},
        {"size field short of the pixels", bitmap(10, 4, 100), {n}},
        {"size field beyond the stream", bitmap(10, 4, 5000), {n}},
        {"bytes behind the pixels, not counted", bitmap(10, 4, -1, 0, 0, 7), {n}},
        {"bytes behind the pixels, counted", bitmap(10, 4, n + 7, 0, 0, 7), {n + 7, n}},
        {"run-length data of a given size", bitmap(10, 4, 0, 1, 60), {54 + 60}},
        {"run-length data of no given size", bitmap(10, 4, 54 + 60, 1, 0, 60), {54 + 60}},
        {"core header", core, {30}},
        {"unreadable info header", fake, {30}},
        {"no bitmap", QByteArray("GIF89a") + QByteArray(40, '\0'), {}},
        {"cut header", bitmap(10, 4).left(20), {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(lengthsOf(c.bytes), c.lengths) << c.what;
}

TEST(MapImage, StoredBitmapReadsBackWhatWasWritten)
{
    // A bitmap with a wrong size field is written with the right one, so
    // that any reader takes it whole; one that holds less than its headers
    // describe is not written at all.
    for (const qint64 field : {qint64(0), qint64(100), qint64(999)}) {
        TMyBitmap image;
        image.SetBytes(bitmap(10, 4, field));
        QByteArray stored;
        BinaryStream s(&stored);
        image.WriteData(s);
        s.writeI32(0x12345678);
        EXPECT_EQ(stored.left(stored.size() - 4), bitmap(10, 4)) << field;
        s.seek(0);
        TMyBitmap back;
        back.ReadData(s);
        EXPECT_EQ(back.Bytes(), bitmap(10, 4));
        EXPECT_EQ(s.readI32(), 0x12345678);
    }
    TMyBitmap cut;
    cut.SetBytes(bitmap(10, 4).left(100));
    QByteArray stored;
    BinaryStream s(&stored);
    EXPECT_THROW(cut.WriteData(s), StreamError);
    EXPECT_TRUE(stored.isEmpty());
}

TEST(MapImage, BitmapHeadersNearTheLargestSizesDescribeMoreThanAnyFile)
{
    // 2^31 - 1 rows of 2^31 - 1 pixels of 32 bits: the pixel data's length
    // does not fit 64 bits, and must not come out unknown or small.
    QByteArray huge = bitmap(1, 1);
    qToLittleEndian<qint32>(0x7FFFFFFF, huge.data() + 18);
    qToLittleEndian<qint32>(0x7FFFFFFF, huge.data() + 22);
    qToLittleEndian<quint16>(32, huge.data() + 28);
    TBmpLayout layout;
    ASSERT_TRUE(ReadBmpLayout(huge, layout));
    EXPECT_GT(layout.DescribedLength(), MaxMapImageBytes);
    TMyBitmap image;
    image.SetBytes(huge);
    QByteArray stored;
    BinaryStream s(&stored);
    EXPECT_THROW(image.WriteData(s), StreamError);
    EXPECT_TRUE(lengthsOf(huge).isEmpty());
}

TEST(MapImage, TiffRidesBehindAPreviewThatBitmapReadersShow)
{
    QImage preview(6, 3, QImage::Format_RGB32);
    preview.fill(Qt::white);
    preview.setPixel(0, 0, qRgb(255, 0, 0));
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(preview.save(&buffer, "BMP"));
    const QByteArray tiff = QByteArray("II*\0", 4) + QByteArray(300, '\x05');
    const QByteArray both = BitmapWithTiff(bmp, tiff);
    EXPECT_EQ(TiffInBitmap(both), QByteArrayView(tiff));
    EXPECT_TRUE(TiffInBitmap(bmp).isEmpty());
    // A preview that ends before its pixels carries nothing.
    EXPECT_TRUE(BitmapWithTiff(bmp.left(bmp.size() - 1), tiff).isEmpty());
    // The file-size field covers the TIFF, so that a reader that takes the
    // field's length stays in step; bitmap readers see the preview.
    EXPECT_EQ(lengthsOf(both).front(), both.size());
    const QImage shown = QImage::fromData(both, "BMP");
    ASSERT_EQ(shown.size(), preview.size());
    EXPECT_EQ(shown.pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
    // Stored and read back whole.
    TMyBitmap image;
    image.SetBytes(both);
    QByteArray stored;
    BinaryStream s(&stored);
    image.WriteData(s);
    s.seek(0);
    TMyBitmap back;
    back.ReadData(s);
    EXPECT_EQ(back.Bytes(), both);
}

} // namespace
} // namespace brv
