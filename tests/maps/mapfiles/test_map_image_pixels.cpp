// A bitmap stored form held as the pixels it is made of: written into the
// project's stream, and made as bytes, it is the 24-bit bitmap the program
// wrote of those pixels into one buffer, whatever their format and across
// the bands of rows it is written in.
#include "maps/mapfiles/map_image.h"
#include "maps/mapfiles/map_image_file.h"

#include "support/map_image_samples.h"

#include <QtEndian>
#include <gtest/gtest.h>

namespace brv {
namespace {

// Pixels of every colour channel value somewhere, in a pattern that makes
// each row and column differ, in the given format.
QImage pattern(int width, int height, QImage::Format format)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = qRgba((x * 7 + y) & 0xFF, (x + y * 13) & 0xFF, (x * y) & 0xFF, (x * 3 + y * 5) & 0xFF);
    }
    image.setDotsPerMeterX(2835);
    image.setDotsPerMeterY(1181);
    return image.convertToFormat(format);
}

TEST(PixelHeldBitmap, WritesTheBitmapOfItsPixelsInEveryFormat)
{
    // 3001 pixels make rows of 9004 bytes (three of padding), so that the
    // 300 rows go out in several bands of about a megabyte.
    struct Case {
        const char *name;
        QImage image;
    };
    const Case cases[] = {
        {"RGB32, several bands", pattern(3001, 300, QImage::Format_RGB32)},
        {"ARGB32, alpha dropped", pattern(3001, 300, QImage::Format_ARGB32)},
        {"premultiplied ARGB32", pattern(3001, 300, QImage::Format_ARGB32_Premultiplied)},
        {"RGB16", pattern(1001, 130, QImage::Format_RGB16)},
        {"RGB888", pattern(1002, 130, QImage::Format_RGB888)},
        {"grey", pattern(1003, 130, QImage::Format_Grayscale8)},
        {"one pixel", pattern(1, 1, QImage::Format_RGB32)},
        {"one column", pattern(1, 200000, QImage::Format_RGB32)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray reference = test::ReferenceRgbBitmap(c.image);
        TMyBitmap held;
        ASSERT_TRUE(held.SetPixelRows(RgbBitmapHeader(c.image), c.image));
        EXPECT_FALSE(held.Empty());
        EXPECT_EQ(held.Length(), reference.size());
        // The stream first, before anything has made the bytes.
        EXPECT_TRUE(test::WrittenStoredForm(held) == reference);
        EXPECT_TRUE(held.Bytes() == reference);
        EXPECT_TRUE(test::WrittenStoredForm(held) == reference);
        QByteArray viaFile;
        QString error;
        ASSERT_TRUE(BitmapFile(c.image, viaFile, error)) << error.toStdString();
        EXPECT_TRUE(viaFile == reference);
    }
}

TEST(PixelHeldBitmap, KeepsTheHeadersItIsGivenAndTheirOrderOfRows)
{
    // Headers as a file had them: rows from the top (negative height), a
    // resolution, and bytes between the headers and the pixels.
    const QImage image = pattern(5, 3, QImage::Format_RGB32);
    QByteArray head("BM");
    test::putU32s(head, {0, 0xABCD, 60, 40, 5, std::uint32_t(-3)});
    test::putU16(head, 1);
    test::putU16(head, 24);
    test::putU32s(head, {0, 0, 100, 200, 0, 0});
    head += QByteArray("\x01\x02\x03\x04\x05\x06", 6);
    TMyBitmap held;
    ASSERT_TRUE(held.SetPixelRows(head, image));
    QByteArray expected = head;
    qToLittleEndian<quint32>(quint32(60 + 16 * 3), expected.data() + 2);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            const QRgb p = image.pixel(x, y);
            expected += char(qBlue(p));
            expected += char(qGreen(p));
            expected += char(qRed(p));
        }
        expected += QByteArray(1, '\0');
    }
    EXPECT_EQ(held.Bytes(), expected);
    // Set anew as bytes, it lets the pixels go and stores the bytes.
    held.SetBytes(QByteArray("BM"));
    EXPECT_EQ(held.Length(), 2);
}

TEST(PixelHeldBitmap, RefusesHeadersThatDoNotDescribeItsPixels)
{
    const QImage image = pattern(4, 4, QImage::Format_RGB32);
    const QByteArray head = RgbBitmapHeader(image);
    const auto with = [&](int at, quint32 v, int size = 4) {
        QByteArray b = head;
        if (size == 2)
            qToLittleEndian<quint16>(quint16(v), b.data() + at);
        else
            qToLittleEndian<quint32>(v, b.data() + at);
        return b;
    };
    struct Case {
        const char *name;
        QByteArray head;
        QImage image;
    };
    const Case cases[] = {
        {"another width", with(18, 5), image},
        {"another height", with(22, 3), image},
        {"8 bits", with(28, 8, 2), image},
        {"run-length", with(30, 1), image},
        {"pixels elsewhere", with(10, 60), image},
        {"a version 5 header", with(14, 124), image},
        {"no pixels", head, QImage()},
        {"no header", QByteArray(), image},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TMyBitmap held;
        held.SetBytes(QByteArray("kept"));
        EXPECT_FALSE(held.SetPixelRows(c.head, c.image));
        EXPECT_EQ(held.Bytes(), QByteArray("kept"));
    }
}

} // namespace
} // namespace brv
