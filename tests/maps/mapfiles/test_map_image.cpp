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

// A bitmap of 6 x 2 pixels of 4 or 8 bits whose pixel data is the given
// run-length codes, with a table of three colours; imageSize -1 gives the
// codes' length in the image-size field.
QByteArray rleBitmap(int bits, const QByteArray &codes, qint64 imageSize = -1, int height = 2)
{
    QByteArray b("BM");
    putU32s(b, {0, 0, 66, 40, 6, std::uint32_t(height)});
    putU16(b, 1);
    putU16(b, std::uint16_t(bits));
    putU32s(b, {bits == 8 ? 1u : 2u, std::uint32_t(imageSize < 0 ? codes.size() : imageSize), 0, 0, 3, 0});
    putU32s(b, {0xFFFFFF, 0xFF0000, 0x0000FF});
    return b + codes;
}

// A bitmap of 4 x 2 pixels of the given depth, compression, colour count
// and pixel offset, with rows of zeros behind the headers.
QByteArray plainBitmap(int bits, std::uint32_t compression, std::uint32_t colours, std::uint32_t offset)
{
    const int stride = (4 * bits + 31) / 32 * 4;
    QByteArray b("BM");
    putU32s(b, {0, 0, offset, 40, 4, 2});
    putU16(b, 1);
    putU16(b, std::uint16_t(bits));
    putU32s(b, {compression, 0, 0, 0, colours, 0});
    b.append(QByteArray(offset - b.size() + 2 * stride, '\0'));
    return b;
}

// A 24-bit bitmap of 4 x 2 pixels with a version 5 header that names a
// colour profile of 16 bytes behind the pixels, and holds profileBytes of
// it.
QByteArray withProfile(int profileBytes)
{
    QByteArray b("BM");
    putU32s(b, {0, 0, 14 + 124, 124, 4, 2});
    putU16(b, 1);
    putU16(b, 24);
    putU32s(b, {0, 0, 0, 0, 0, 0});
    b.append(QByteArray(16, '\0'));          // masks
    putU32(b, 0x4D424544);                   // an embedded profile
    b.append(QByteArray(36 + 12 + 4, '\0')); // end points, gamma, intent
    putU32s(b, {124 + 2 * 12, 16, 0});       // profile offset and size, reserved
    b.append(QByteArray(2 * 12, '\x40'));    // pixels
    b.append(QByteArray(profileBytes, 'p'));
    return b;
}

TEST(MapImage, CompleteBitmapLengthTakesOnlyBitmapsWhoseHeadersAgreeAndWhosePixelsAreThere)
{
    const QByteArray eob("\0\x01", 2);
    const QByteArray eol("\0\0", 2);
    struct Case {
        const char *what;
        QByteArray bytes;
        qint64 length; // -1: not complete
        bool cut = false;
    } cases[] = {
        {"RLE8 runs", rleBitmap(8, "\x06\x01" + eol + "\x06\x02" + eob), 66 + 8},
        {"RLE8 absolute run of 3, padded",
         rleBitmap(8, QByteArray("\0\x03\x01\x02\x01\0\x03\x01", 8) + eol + "\x06\x02" + eob), 66 + 14},
        {"RLE8 delta to the row's end", rleBitmap(8, QByteArray("\x02\x01\0\x02\x04\0", 6) + eol + "\x06\x02" + eob),
         66 + 12},
        {"RLE4 absolute run of 5, padded",
         rleBitmap(4, QByteArray("\0\x05\x12\x12\x10\0\x01\x22", 8) + eol + "\x06\x11" + eob), 66 + 14},
        {"RLE8 ending after its last pixel", rleBitmap(8, "\x06\x01" + eol + "\x06\x02"), 66 + 6},
        {"RLE8 image size beyond its codes",
         rleBitmap(8, "\x06\x01" + eol + "\x06\x02" + eob + QByteArray(4, '\0'), 12), 66 + 12},
        {"RLE8 run past the row", rleBitmap(8, "\x07\x01" + eol + "\x06\x02" + eob), -1},
        {"RLE8 delta out of the picture", rleBitmap(8, QByteArray("\0\x02\0\x05", 4) + eob), -1},
        {"RLE8 stored from the top", rleBitmap(8, "\x06\x01" + eol + "\x06\x02" + eob, -1, -2), -1},
        {"RLE4 cut in an absolute run", rleBitmap(4, QByteArray("\x02\x11\0\x05\x12", 5)), -1, true},
        // An image size beyond the file: judged by the codes, as one within.
        {"RLE8 image size beyond the file", rleBitmap(8, "\x06\x01" + eol + "\x06\x02" + eob, 100), 66 + 8},
        {"RLE8 image size beyond the file, no end code", rleBitmap(8, "\x06\x01" + eol + "\x06\x02", 100), 66 + 6},
        {"RLE8 image size beyond the file, codes cut off", rleBitmap(8, "\x06\x01" + eol + "\x06", 100), -1, true},
        {"RLE8 image size beyond the file, a run past the row", rleBitmap(8, "\x07\x01" + eol + "\x06\x02" + eob, 100),
         -1},
        {"RLE8 image size short of its codes", rleBitmap(8, "\x06\x01" + eol + "\x06\x02" + eob, 4), -1},
        {"RLE8 image size short of codes cut off", rleBitmap(8, "\x06\x01" + eol + "\x06", 4), -1, true},
        {"24 bits", bitmap(10, 4), 54 + 128},
        {"24 bits cut", bitmap(10, 4).left(150), -1, true},
        {"8 bits, 300 colours", plainBitmap(8, 0, 300, 54 + 1200), -1},
        {"8 bits, the table reaching into the pixels", plainBitmap(8, 0, 0, 54 + 12), -1},
        {"16 bits, masks behind the header", plainBitmap(16, 3, 0, 54 + 12), 54 + 12 + 16},
        {"16 bits, masks reaching into the pixels", plainBitmap(16, 3, 0, 54), -1},
        {"24 bits with masks", plainBitmap(24, 3, 0, 54 + 12), -1},
        // Above 8 bits no table is read, so a colour count without one
        // leaves the bitmap whole (and it is kept as it is).
        {"16 bits, 256 colours and no table", plainBitmap(16, 0, 256, 54), 54 + 16},
        {"16 bits with masks, 100 colours and no table", plainBitmap(16, 3, 100, 54 + 12), 54 + 12 + 16},
        {"24 bits, 100000 colours and no table", plainBitmap(24, 0, 100000, 54), 54 + 24},
        {"32 bits, 1 colour and no table", plainBitmap(32, 0, 1, 54), 54 + 32},
        {"a colour profile behind the pixels", withProfile(16), 14 + 124 + 24 + 16},
        {"a colour profile cut off", withProfile(10), -1},
    };
    for (const Case &c : cases) {
        bool cut = !c.cut;
        EXPECT_EQ(CompleteBitmapLength(c.bytes, &cut), c.length) << c.what;
        EXPECT_EQ(cut, c.cut) << c.what;
        // Each complete one is a bitmap that others read too.
        if (c.length > 0)
            EXPECT_FALSE(QImage::fromData(c.bytes, "BMP").isNull()) << c.what;
    }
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

TEST(MapImage, OnlyAPreviewAsTheWritersMakeThemCarriesATiff)
{
    // The previews of this build (palette, made 4-bit by Qt's writer when
    // they have 16 colours or fewer) and of earlier ones (24-bit, 1-bit),
    // up to 512 pixels a side, carry the TIFF behind them.
    const QByteArray tiff = QByteArray("II*\0", 4) + QByteArray(300, '\x05');
    const auto written = [](QImage image) {
        QByteArray bmp;
        QBuffer buffer(&bmp);
        buffer.open(QIODevice::WriteOnly);
        image.fill(0);
        return image.save(&buffer, "BMP") ? bmp : QByteArray();
    };
    QImage grey(310, 300, QImage::Format_Indexed8);
    grey.setColorCount(256);
    QImage few(40, 20, QImage::Format_Indexed8);
    few.setColorCount(3);
    const struct {
        const char *what;
        QByteArray preview;
    } previews[] = {
        {"8-bit palette", written(grey)},
        {"4-bit palette", written(few)},
        {"24-bit", written(QImage(512, 512, QImage::Format_RGB32))},
        {"1-bit", written(QImage(100, 7, QImage::Format_Mono))},
    };
    for (const auto &p : previews) {
        SCOPED_TRACE(p.what);
        ASSERT_FALSE(p.preview.isEmpty());
        EXPECT_EQ(TiffInBitmap(BitmapWithTiff(p.preview, tiff)), QByteArrayView(tiff));
    }
    // The mark and a TIFF behind the pixels of other bitmaps carry nothing:
    // a bitmap kept as it was loaded ends behind its pixels unless a
    // version 5 header's colour profile lies there, which may hold anything.
    const QByteArray marked = QByteArray("BRIVTIFF") + tiff;
    const QByteArray large = written(QImage(513, 4, QImage::Format_RGB32));
    const struct {
        const char *what;
        QByteArray bitmap;
    } others[] = {
        {"version 5 header with the mark as its profile", test::V5BitmapWithProfile(64, 48, 8, {}, marked)},
        {"version 5 header, 24 bits", test::V5BitmapWithProfile(6, 4, 24, {}, marked)},
        {"wider than a preview", large + marked},
        {"run-length data", test::Rle8Bitmap(4, 2, {qRgb(0, 0, 0)}, [](int, int) { return 0; }) + marked},
    };
    for (const auto &o : others) {
        SCOPED_TRACE(o.what);
        EXPECT_TRUE(TiffInBitmap(o.bitmap).isEmpty());
        EXPECT_TRUE(BitmapWithTiff(o.bitmap, tiff).isEmpty());
    }
}

} // namespace
} // namespace brv
