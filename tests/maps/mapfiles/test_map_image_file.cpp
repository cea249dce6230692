#include "maps/mapfiles/map_image_file.h"

#include "maps/mapfiles/map_image_decode.h"
#include "maps/mapfiles/metafile_convert.h"

#include "support/map_image_samples.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstring>
#include <gtest/gtest.h>

namespace brv {
namespace {

const QString Data = QStringLiteral(BRIVANTO_TEST_DATA_DIR "/maps/");

TEST(MapImageFile, FormatByExtensionWhateverItsCase)
{
    struct Case {
        const char *name;
        int format;
    } cases[] = {
        {"a.jpg", mfJPEG},      {"MAP.JPG", mfJPEG},  {"a.jpeg", mfNone}, {"a.bmp", mfBitmap},
        {"a.TIF", mfBitmap},    {"a.tiff", mfBitmap}, {"a.wmf", mfWMF},   {"a.Emf", mfEMF},
        {"a.dxf", mfDXFBitmap}, {"a.png", mfNone},    {"noext", mfNone},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MapImageFormatForFile(QString::fromLatin1(c.name)), c.format) << c.name;
}

TEST(MapImageFile, EachKindLoadsWithItsExtentsAndStoredForm)
{
    QTemporaryDir dir;
    const QString wmf = dir.filePath(QStringLiteral("plan.wmf"));
    const QString emf = dir.filePath(QStringLiteral("plan.emf"));
    const QString bmp = dir.filePath(QStringLiteral("plan.bmp"));
    ASSERT_TRUE(test::WriteFileBytes(wmf, test::SampleWmf()));
    ASSERT_TRUE(test::WriteFileBytes(emf, test::SampleEmf()));
    {
        QImage img(30, 10, QImage::Format_RGB32);
        img.fill(Qt::white);
        img.setPixel(0, 0, qRgb(255, 0, 0));
        ASSERT_TRUE(img.save(bmp, "BMP"));
    }
    struct Case {
        QString file;
        int format;
        QSize pixels;
        TWorldExtent extent;
        QPoint red; // a pixel that must be red
    } cases[] = {
        {Data + QStringLiteral("plan.jpg"), mfJPEG, QSize(40, 20), {0, 40, 0, 20}, QPoint(1, 1)},
        {Data + QStringLiteral("georef.tif"), mfBitmap, QSize(40, 20), {1000, 1020, 1990, 2000}, QPoint(1, 1)},
        {bmp, mfBitmap, QSize(30, 10), {0, 30, 0, 10}, QPoint(0, 0)},
        {wmf, mfWMF, QSize(100, 50), {0, 100, 0, 50}, QPoint(10, 25)},
        {emf, mfEMF, QSize(100, 50), {0, 100, 0, 50}, QPoint(10, 25)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        TMapImageLoad load;
        QString error;
        ASSERT_EQ(LoadMapImageFile(c.file, load, error), TMapImageLoadResult::Loaded) << error.toStdString();
        EXPECT_EQ(load.FormatCode, c.format);
        ASSERT_NE(load.Graphic, nullptr);
        EXPECT_EQ(load.Graphic->Format(), c.format);
        EXPECT_TRUE(load.HasExtents);
        EXPECT_NEAR(load.Extent.XMin, c.extent.XMin, 1e-9);
        EXPECT_NEAR(load.Extent.XMax, c.extent.XMax, 1.01);
        EXPECT_NEAR(load.Extent.YMin, c.extent.YMin, 1e-9);
        EXPECT_NEAR(load.Extent.YMax, c.extent.YMax, 1.01);
        EXPECT_NEAR(load.Bitmap.width(), c.pixels.width(), 1);
        EXPECT_NEAR(load.Bitmap.height(), c.pixels.height(), 1);
        const QRgb red = load.Bitmap.pixel(c.red);
        EXPECT_GT(qRed(red), 200);
        EXPECT_LT(qGreen(red), 60);
        EXPECT_LT(qBlue(red), 60);
        // JPEG, BMP and metafiles keep the file's bytes; a TIFF this small
        // is kept as a bitmap of its pixels.
        if (c.file.endsWith(QLatin1String(".tif")))
            EXPECT_TRUE(load.Graphic->Bytes().startsWith("BM"));
        else
            EXPECT_EQ(load.Graphic->Bytes(), test::ReadFileBytes(c.file));
        // What is stored decodes to the same pixels again.
        TDecodedMapImage again;
        ASSERT_TRUE(DecodeMapImage(*load.Graphic, again, error)) << error.toStdString();
        EXPECT_EQ(again.Pixels, load.Bitmap);
    }
}

TEST(MapImageFile, WorldFileThatOverflowsAtTheImageSizeIsNotUsed)
{
    // Each number is finite, but 1e308 metres a pixel times 40 pixels is
    // not; 1e-320 a pixel leaves no width at all. The TIFF still loads, with
    // the extents it had before.
    for (const char *text : {"1e308\n0\n0\n-1e308\n0\n0\n", "1e-320\n0\n0\n-1e-320\n1000\n2000\n"}) {
        SCOPED_TRACE(text);
        QTemporaryDir dir;
        const QString tif = dir.filePath(QStringLiteral("map.tif"));
        ASSERT_TRUE(QFile::copy(Data + QStringLiteral("georef.tif"), tif));
        ASSERT_TRUE(test::WriteFileBytes(dir.filePath(QStringLiteral("map.tfw")), text));
        TMapImageLoad load;
        QString error;
        ASSERT_EQ(LoadMapImageFile(tif, load, error), TMapImageLoadResult::Loaded) << error.toStdString();
        EXPECT_FALSE(load.HasExtents);
        EXPECT_FALSE(load.NotPerpendicular);
    }
}

TEST(MapImageFile, RefusalsSayWhyAndDeliverNothing)
{
    QTemporaryDir dir;
    const QByteArray jpeg = test::ReadFileBytes(Data + QStringLiteral("plan.jpg"));
    struct Case {
        const char *name;
        QByteArray bytes; // null: the file is not written
        TMapImageLoadResult result;
    } cases[] = {
        {"missing.jpg", QByteArray(), TMapImageLoadResult::NotFound},
        {"plan.jpeg", jpeg, TMapImageLoadResult::Unsupported},
        {"huge.jpg", test::WithJpegSize(jpeg, 65535, 65535), TMapImageLoadResult::Failed},
        {"cut.jpg", jpeg.left(jpeg.size() / 2), TMapImageLoadResult::Failed},
        {"empty.jpg", QByteArray(""), TMapImageLoadResult::Failed},
        {"huge.tif", test::TiffHeaderOnly(65535, 65535), TMapImageLoadResult::Failed},
        {"huge.wmf", test::SampleWmf(0x20000000), TMapImageLoadResult::Failed}, // declares 1 GB
        {"cut.wmf", test::SampleWmf().left(60), TMapImageLoadResult::Failed},
        {"noise.emf", QByteArray(200, '\x01'), TMapImageLoadResult::Failed},
        {"noise.bmp", QByteArray("BM") + QByteArray(100, '\xFF'), TMapImageLoadResult::Failed},
        {"truncated.bmp", test::ReadFileBytes(Data + QStringLiteral("bmp/truncated.bmp")), TMapImageLoadResult::Failed},
        {"huge.bmp", test::ReadFileBytes(Data + QStringLiteral("bmp/huge.bmp")), TMapImageLoadResult::Failed},
        {"plan.dxf", QByteArray("0\nEOF\n"), TMapImageLoadResult::Failed},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = dir.filePath(QString::fromLatin1(c.name));
        if (!c.bytes.isNull()) {
            ASSERT_TRUE(test::WriteFileBytes(name, c.bytes));
        }
        TMapImageLoad load;
        load.FormatCode = 42;
        QString error;
        EXPECT_EQ(LoadMapImageFile(name, load, error), c.result);
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(load.FormatCode, 42);
        EXPECT_EQ(load.Graphic, nullptr);
    }
}

// The picture of the fixtures: red in the upper-left, blue in the
// lower-right corner, white between.
void expectPlanColours(const QImage &image)
{
    ASSERT_FALSE(image.isNull());
    const auto near = [](QRgb p, int r, int g, int b) {
        return std::abs(qRed(p) - r) < 40 && std::abs(qGreen(p) - g) < 40 && std::abs(qBlue(p) - b) < 40;
    };
    EXPECT_TRUE(near(image.pixel(1, 1), 255, 0, 0)) << std::hex << image.pixel(1, 1);
    EXPECT_TRUE(near(image.pixel(image.width() - 2, image.height() - 2), 0, 0, 255))
        << std::hex << image.pixel(image.width() - 2, image.height() - 2);
    EXPECT_TRUE(near(image.pixel(image.width() / 2, 1), 255, 255, 255));
}

// The picture of the fixtures as palette indices: 0 white, 1 red, 2 blue.
std::uint8_t planIndex(int x, int y, int width, int height)
{
    const int side = std::max(4, width / 20);
    if (x < side && y < side)
        return 1;
    return x >= width - side && y >= height - side ? 2 : 0;
}

const std::vector<QRgb> PlanPalette = {qRgb(255, 255, 255), qRgb(255, 0, 0), qRgb(0, 0, 255)};

QByteArray rlePlan(int width, int height, bool endCode = true)
{
    return test::Rle8Bitmap(
        width, height, PlanPalette, [=](int x, int y) { return planIndex(x, y, width, height); }, endCode);
}

// The bitmap with its file-size field (offset 2) and image-size field
// (offset 34) set.
QByteArray withFields(QByteArray bmp, std::uint32_t fileSize, std::uint32_t imageSize)
{
    qToLittleEndian<quint32>(fileSize, bmp.data() + 2);
    qToLittleEndian<quint32>(imageSize, bmp.data() + 34);
    return bmp;
}

TEST(MapImageFile, BitmapsAreStoredAsTheirOwnBytesWithTheirTrueLength)
{
    // A bitmap whose headers agree and whose pixels are all there is kept as
    // it was loaded, compressed or not, cut after its pixels and with its
    // size field set to that length; rows stored from the top show upright.
    QTemporaryDir dir;
    const QByteArray trailing = test::ReadFileBytes(Data + QStringLiteral("bmp/trailing.bmp"));
    const QByteArray zeroSize = test::ReadFileBytes(Data + QStringLiteral("bmp/zero_size.bmp"));
    QByteArray palette;
    {
        QImage indexed(40, 20, QImage::Format_Indexed8);
        indexed.setColorTable(QList<QRgb>(PlanPalette.begin(), PlanPalette.end()));
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x)
                indexed.setPixel(x, y, planIndex(x, y, 40, 20));
        QBuffer buffer(&palette);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(indexed.save(&buffer, "BMP"));
    }
    const QByteArray rle = rlePlan(40, 20);
    const QByteArray rleOpen = rlePlan(40, 20, false);
    struct Case {
        const char *what;
        QByteArray file;
        QByteArray stored; // what the project keeps
    } cases[] = {
        {"size field 0", zeroSize, withFields(zeroSize, zeroSize.size(), 40 * 3 * 20)},
        {"bytes behind the pixels", trailing, trailing.left(trailing.size() - 100)},
        {"rows from the top", test::ReadFileBytes(Data + QStringLiteral("bmp/top_down.bmp")),
         test::ReadFileBytes(Data + QStringLiteral("bmp/top_down.bmp"))},
        {"palette", palette, palette},
        {"RLE8", rle, rle},
        {"RLE8 without its end code", rleOpen, rleOpen},
        {"RLE8 of no given length", withFields(rle, 0, 0), withFields(rle, rle.size(), 0)},
        {"RLE8 with padding counted by its image size", withFields(rle + QByteArray(6, '\0'), 0, rle.size() - 66 + 6),
         withFields(rle + QByteArray(6, '\0'), rle.size() + 6, rle.size() - 66 + 6)},
        // Kept up to the end of its codes, with an image size to match.
        {"RLE8 whose image size reaches beyond the file", withFields(rle, 0, rle.size() - 66 + 1000),
         withFields(rle, rle.size(), rle.size() - 66)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = dir.filePath(QStringLiteral("plan.bmp"));
        TMapImageLoad load;
        QString error;
        ASSERT_EQ(test::LoadWrittenMapImage(name, c.file, load, error), TMapImageLoadResult::Loaded)
            << error.toStdString();
        EXPECT_EQ(load.Bitmap.size(), QSize(40, 20));
        expectPlanColours(load.Bitmap);
        EXPECT_EQ(load.Graphic->Bytes(), c.stored);
        TDecodedMapImage again;
        ASSERT_TRUE(DecodeMapImage(*load.Graphic, again, error)) << error.toStdString();
        EXPECT_EQ(again.Pixels, load.Bitmap);
    }
}

// A bitmap of 8 x 48 pixels of 8 or 4 bits whose pixel data is the given
// run-length codes, with a table of red, green and blue: no white.
QByteArray rleOfCodes(int bits, const QByteArray &codes)
{
    QByteArray b("BM");
    test::putU32s(b, {std::uint32_t(66 + codes.size()), 0, 66, 40, 8, 48});
    test::putU16(b, 1);
    test::putU16(b, std::uint16_t(bits));
    test::putU32s(b, {bits == 8 ? 1u : 2u, std::uint32_t(codes.size()), 2835, 2835, 3, 0});
    test::putU32s(b, {0xFF0000, 0x00FF00, 0x0000FF});
    return b + codes;
}

TEST(MapImageFile, PixelsThatRunLengthCodesSkipAreWhiteOnEveryLoad)
{
    // Codes may leave pixels out: the end of the bitmap after 10 of 48
    // rows, a delta, the end of a line before its last pixel. Those pixels
    // are white (the paper of the site plan), the same when the file is
    // loaded again and when its stored form is decoded.
    const QByteArray eol("\0\0", 2);
    const QByteArray eob("\0\x01", 2);
    // Colour runs of the picture, rows counted from the bottom as stored;
    // every other pixel is white.
    struct Run {
        int row, x0, x1;
        QRgb colour;
    };
    const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0), blue = qRgb(0, 0, 255);
    QByteArray tenRows8, tenRows4;
    std::vector<Run> tenRuns;
    for (int row = 0; row < 10; ++row) {
        tenRows8 += QByteArray("\x08\x01", 2) + eol;
        tenRows4 += QByteArray("\x08\x11", 2) + eol;
        tenRuns.push_back({row, 0, 8, green});
    }
    // Two red pixels, a delta of 3 right and 1 up, three blue ones.
    const QByteArray delta = QByteArray("\x02\x00\x00\x02\x03\x01", 6);
    struct Case {
        const char *what;
        QByteArray bmp;
        std::vector<Run> runs;
    } cases[] = {
        {"RLE8 ending after 10 rows", rleOfCodes(8, tenRows8 + eob), tenRuns},
        {"RLE4 ending after 10 rows", rleOfCodes(4, tenRows4 + eob), tenRuns},
        {"RLE8 delta", rleOfCodes(8, delta + "\x03\x02" + eob), {{0, 0, 2, red}, {1, 5, 8, blue}}},
        {"RLE4 delta", rleOfCodes(4, delta + "\x03\x22" + eob), {{0, 0, 2, red}, {1, 5, 8, blue}}},
        {"RLE8 lines ended early, absolute run",
         rleOfCodes(8, QByteArray("\x03\x02", 2) + eol + QByteArray("\x00\x03\x00\x01\x02\x00", 6) + eol + eob),
         {{0, 0, 3, blue}, {1, 0, 1, red}, {1, 1, 2, green}, {1, 2, 3, blue}}},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = dir.filePath(QStringLiteral("plan.bmp"));
        ASSERT_TRUE(test::WriteFileBytes(name, c.bmp));
        QImage want(8, 48, QImage::Format_RGB32);
        want.fill(Qt::white);
        for (const Run &r : c.runs)
            for (int x = r.x0; x < r.x1; ++x)
                want.setPixel(x, 47 - r.row, r.colour);
        for (int load = 0; load < 3; ++load) {
            TMapImageLoad loaded;
            QString error;
            ASSERT_EQ(LoadMapImageFile(name, loaded, error), TMapImageLoadResult::Loaded) << error.toStdString();
            EXPECT_EQ(loaded.Bitmap, want) << "load " << load;
            EXPECT_EQ(loaded.Graphic->Bytes(), c.bmp);
            TDecodedMapImage again;
            ASSERT_TRUE(DecodeMapImage(*loaded.Graphic, again, error)) << error.toStdString();
            EXPECT_EQ(again.Pixels, want);
        }
    }
}

// A run-length bitmap of width x height pixels (rows stored from the top
// when topDown, which makes its codes not be kept as they are) whose codes
// set a red pixel at the start of every stride-th row and end the picture
// after that of row last, leaving every other pixel white; palette black,
// red.
QByteArray sparseRle(int bits, int width, int height, bool topDown, int stride, int last)
{
    QByteArray codes;
    for (int row = 0; row <= last; ++row) {
        if (row % stride == 0)
            codes += QByteArray(1, char(1)) + char(bits == 8 ? 1 : 0x11);
        if (row < last)
            codes += QByteArray("\0\0", 2);
    }
    codes += QByteArray("\0\x01", 2);
    QByteArray b("BM");
    test::putU32s(b, {std::uint32_t(62 + codes.size()), 0, 62, 40, std::uint32_t(width),
                      std::uint32_t(topDown ? -height : height)});
    test::putU16(b, 1);
    test::putU16(b, std::uint16_t(bits));
    test::putU32s(b, {bits == 8 ? 1u : 2u, std::uint32_t(codes.size()), 2835, 2835, 2, 0});
    test::putU32s(b, {0x000000, 0xFF0000});
    return b + codes;
}

TEST(MapImageFile, NarrowRunLengthBitmapsAreHeldOnceAsTheirPixels)
{
    // A run-length picture one pixel wide: its palette bitmap (a word a row
    // and a table) is no smaller than the 24-bit bitmap of its pixels, which
    // is held as the pixels shown, so the picture is held once; it was held
    // three times more while it loaded (the indices in rows of a word, a
    // copy of them, their bitmap). Where the palette bitmap is smaller (two
    // pixels a row) it is stored, as Qt's writer makes it of the palette
    // picture.
    constexpr int Rows = 200000;
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("narrow.bmp"));
    for (const int bits : {8, 4}) {
        SCOPED_TRACE(bits);
        for (const int width : {1, 2}) {
            SCOPED_TRACE(width);
            const QByteArray file = sparseRle(bits, width, Rows, true, 1000, Rows / 2);
            ASSERT_LT(CompleteBitmapLength(file), 0) << "kept as its codes";
            TMapImageLoad load;
            QString error;
            ASSERT_EQ(test::LoadWrittenMapImage(name, file, load, error), TMapImageLoadResult::Loaded)
                << error.toStdString();
            ASSERT_EQ(load.Bitmap.size(), QSize(width, Rows));
            for (const int y : {0, 1, 999, 1000, Rows / 2, Rows / 2 + 1000, Rows - 1})
                EXPECT_EQ(load.Bitmap.pixel(0, y), y % 1000 == 0 && y <= Rows / 2 ? qRgb(255, 0, 0) : qRgb(255, 255, 255))
                    << y;
            auto *bitmap = dynamic_cast<TMyBitmap *>(load.Graphic.get());
            ASSERT_NE(bitmap, nullptr);
            QImage native;
            ASSERT_TRUE(ReadBmpImage(file, native, error)) << error.toStdString();
            EXPECT_EQ(native.convertToFormat(QImage::Format_RGB32), load.Bitmap);
            if (width == 1) {
                // No palette picture is made of it at all.
                EXPECT_EQ(native.format(), QImage::Format_RGB32);
                EXPECT_EQ(bitmap->Pixels().constBits(), load.Bitmap.constBits());
                EXPECT_EQ(bitmap->Length(), 54 + 4 * qint64(Rows));
            } else {
                EXPECT_EQ(native.format(), QImage::Format_Indexed8);
                EXPECT_TRUE(bitmap->Pixels().isNull());
                QByteArray qt;
                ASSERT_TRUE(BitmapFile(native, qt, error));
                EXPECT_TRUE(load.Graphic->Bytes() == qt);
                TBmpLayout layout;
                ASSERT_TRUE(ReadBmpLayout(load.Graphic->Bytes(), layout));
                EXPECT_EQ(layout.BitCount, 4);
                EXPECT_LT(load.Graphic->Bytes().size(), 54 + 8 * qint64(Rows));
            }
            TDecodedMapImage again;
            ASSERT_TRUE(DecodeMapImage(*load.Graphic, again, error)) << error.toStdString();
            EXPECT_EQ(again.Pixels, load.Bitmap);
        }
    }
}

TEST(MapImageFile, PaletteBitmapOfRunLengthCodesIsWhatQtsWriterMakesOfTheirPicture)
{
    // The palette bitmap of a run-length picture is written beside its
    // pixels as the codes are decoded, without the palette picture: it is
    // the bitmap Qt's writer makes of that picture, byte for byte, in 4 and
    // in 8 bits, of even and odd widths, with pixels the codes skip.
    const QByteArray eol("\0\0", 2);
    const QByteArray eob("\0\x01", 2);
    QByteArray manyColours;
    for (int i = 0; i < 40; ++i)
        manyColours += QByteArray(1, char(1 + i % 3)) + char(i);
    const struct {
        const char *what;
        QByteArray bmp;
    } cases[] = {
        {"RLE8 plan of 3 colours, 4 bits", withFields(rlePlan(41, 20), 0, 4)},
        {"RLE8 plan, even width", withFields(rlePlan(40, 20), 0, 4)},
        {"RLE8 of 40 indices, 8 bits, skipping", withFields(rleOfCodes(8, manyColours + eol + eob), 0, 2)},
        {"RLE4 alternating, skipping",
         withFields(rleOfCodes(4, QByteArray("\x05\x12", 2) + eol + QByteArray("\0\x03\x21\x20", 4) + eob), 0, 2)},
        {"RLE4 with a delta", withFields(rleOfCodes(4, QByteArray("\x03\x21\0\x02\x02\x03\x03\x11", 8) + eob), 0, 2)},
        {"RLE8 from the top", sparseRle(8, 7, 30, true, 2, 25)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QImage native, pixels;
        QByteArray palette, qt;
        QString error;
        ASSERT_TRUE(ReadBmpImage(c.bmp, native, error)) << error.toStdString();
        ASSERT_EQ(native.format(), QImage::Format_Indexed8);
        ASSERT_TRUE(ReadBmpImage(c.bmp, pixels, error, TBmpPixels::Native, &palette)) << error.toStdString();
        EXPECT_EQ(pixels.format(), QImage::Format_RGB32);
        EXPECT_EQ(pixels, native.convertToFormat(QImage::Format_RGB32));
        ASSERT_TRUE(BitmapFile(native, qt, error));
        EXPECT_TRUE(palette == qt) << palette.toHex().toStdString() << "\n" << qt.toHex().toStdString();
        QImage rgb;
        ASSERT_TRUE(ReadBmpImage(c.bmp, rgb, error, TBmpPixels::Rgb32)) << error.toStdString();
        EXPECT_EQ(rgb, pixels);
    }
}

TEST(MapImageFile, BitmapWhoseHeadersDisagreeIsStoredAsABitmapOfItsPixels)
{
    // A run of 50 pixels in rows of 40: the reader clips it, but such codes
    // are not kept. An image size that ends before the codes do, which
    // writers get wrong, while the file holds them all: the reader reads
    // them, but the bytes cannot be cut to that size. Either way what is
    // stored is a sound bitmap of what was shown.
    const QByteArray plan = rlePlan(40, 20);
    QByteArray wideRun = plan;
    const qsizetype firstRun = 14 + 40 + 3 * 4; // 36 white pixels of the bottom row
    ASSERT_EQ(wideRun[firstRun], char(36));
    wideRun[firstRun] = char(50);
    // Index 17 lies beyond the table of three colours and is shown black;
    // in 4 bits a pixel it would read back as 1, red.
    QByteArray beyondTable = wideRun;
    beyondTable[firstRun + 1] = char(17);
    const struct {
        const char *what;
        QByteArray file;
    } cases[] = {
        {"a run past the row", wideRun},
        {"a run past the row of an index beyond the table", beyondTable},
        {"an image size short of the codes", withFields(plan, 0, plan.size() - 66 - 40)},
    };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = dir.filePath(QStringLiteral("plan.bmp"));
        TMapImageLoad load;
        QString error;
        ASSERT_EQ(test::LoadWrittenMapImage(name, c.file, load, error), TMapImageLoadResult::Loaded)
            << error.toStdString();
        EXPECT_EQ(load.Bitmap.size(), QSize(40, 20));
        const QByteArray &stored = load.Graphic->Bytes();
        EXPECT_NE(stored, c.file);
        TBmpLayout layout;
        ASSERT_TRUE(ReadBmpLayout(stored, layout));
        EXPECT_EQ(layout.Compression, 0u);
        EXPECT_EQ(layout.FileSize, quint32(stored.size()));
        EXPECT_EQ(layout.DescribedLength(), stored.size());
        TDecodedMapImage again;
        ASSERT_TRUE(DecodeMapImage(*load.Graphic, again, error)) << error.toStdString();
        EXPECT_EQ(again.Pixels, load.Bitmap);
    }
}

TEST(MapImageFile, IncompleteAndHugeBitmapsAreRefusedWithTheReason)
{
    QTemporaryDir dir;
    const QByteArray rle = withFields(rlePlan(40, 20), 0, 0);
    struct Refusal {
        const char *what;
        QByteArray bytes;
        QString says;
    } refusals[] = {
        {"rows cut off", test::ReadFileBytes(Data + QStringLiteral("bmp/truncated.bmp")), QStringLiteral("incomplete")},
        {"RLE8 cut off", rle.left(rle.size() - 40), QStringLiteral("incomplete")},
        // 7 x 5 at 8 bits whose 40 colours reach past its pixel offset: read
        // from behind the table, the rows would run past the end of the file.
        {"pixels under the colour table",
         QByteArray::fromBase64("Qk1UAAAAAAAAAEIAAAAoAAAABwAAAAUAAAABAAgAAAAAAAAAAAAAAAAANgAAACgAAAAIAAAAMAAAAAEAGAAAAAAA"
                                "gAQAAMQOAAAAAAAAAAAAAMQOAAAAAAAAAAD7AAD/AAAAAAD/AAAAAAD/AAAAAAAAAAAAAAAAAAAAAAAAAAAAAPr/"
                                "AAAAKAAAAAcAAAAAAAABAAAAEgAAAAAAAAUAAAABAAgAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
                                "AAAAAAEAAAASAAAAABMLAAATCwEAAQ=="),
         QStringLiteral("incomplete")},
        {"huge", test::ReadFileBytes(Data + QStringLiteral("bmp/huge.bmp")),
         MapImageTooLargeText(20000, 20000, MaxMapImagePixels)},
    };
    for (const Refusal &r : refusals) {
        const QString name = dir.filePath(QStringLiteral("plan.bmp"));
        TMapImageLoad load;
        QString error;
        EXPECT_EQ(test::LoadWrittenMapImage(name, r.bytes, load, error), TMapImageLoadResult::Failed) << r.what;
        EXPECT_TRUE(error.contains(r.says)) << r.what << ": " << error.toStdString();
    }
}

// Pixel (x, y) of a 5 x 3 picture of eight colours, each channel off or
// full, y counted from the top.
QRgb eightColours(int x, int y)
{
    const int i = (x + 3 * y) % 8;
    return qRgb(i & 1 ? 255 : 0, i & 2 ? 255 : 0, i & 4 ? 255 : 0);
}

// That picture as a bitmap of the given depth and compression whose colour
// count is Colours but which has no colour table: its pixels start right
// behind the plain info header and the masks (when given) behind it. Put
// appends one pixel as stored; rows from the bottom.
QByteArray bitmapWithoutTable(int bits, std::uint32_t compression, std::uint32_t colours,
                              const std::vector<std::uint32_t> &masks,
                              const std::function<void(QByteArray &, QRgb)> &put)
{
    constexpr int W = 5, H = 3;
    const int rowBytes = (W * bits + 31) / 32 * 4;
    QByteArray pixels;
    for (int y = H - 1; y >= 0; --y) {
        QByteArray row;
        for (int x = 0; x < W; ++x)
            put(row, eightColours(x, y));
        pixels += row + QByteArray(rowBytes - row.size(), '\0');
    }
    const std::uint32_t offset = 14 + 40 + 4 * std::uint32_t(masks.size());
    QByteArray b("BM");
    test::putU32s(b, {offset + std::uint32_t(pixels.size()), 0, offset, 40, W, H});
    test::putU16(b, 1);
    test::putU16(b, std::uint16_t(bits));
    test::putU32s(b, {compression, std::uint32_t(pixels.size()), 2835, 2835, colours, 0});
    for (const std::uint32_t m : masks)
        test::putU32(b, m);
    return b + pixels;
}

TEST(MapImageFile, BitmapAboveEightBitsWithAColourCountButNoTableLoadsWhole)
{
    // Writers may give a colour count to a bitmap of 16, 24 or 32 bits and
    // leave the table out; no table is read at those depths, so the pixels
    // are all there. A palette bitmap whose table would run into its pixels
    // is still cut short.
    const auto bytesOf = [](QByteArray &row, std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            row.append(char((v >> (8 * i)) & 0xFF));
    };
    const auto on = [](QRgb c, int channel) { return channel == 0 ? qRed(c) : channel == 1 ? qGreen(c) : qBlue(c); };
    const auto rgb555 = [&](QByteArray &row, QRgb c) {
        bytesOf(row, (on(c, 0) ? 0x7C00u : 0) | (on(c, 1) ? 0x03E0u : 0) | (on(c, 2) ? 0x001Fu : 0), 2);
    };
    const auto rgb565 = [&](QByteArray &row, QRgb c) {
        bytesOf(row, (on(c, 0) ? 0xF800u : 0) | (on(c, 1) ? 0x07E0u : 0) | (on(c, 2) ? 0x001Fu : 0), 2);
    };
    const auto bgr = [&](QByteArray &row, QRgb c) { bytesOf(row, c & 0xFFFFFFu, 3); };
    const auto bgrx = [&](QByteArray &row, QRgb c) { bytesOf(row, c & 0xFFFFFFu, 4); };
    // Red in the low byte, as the masks below say.
    const auto rgbx = [&](QByteArray &row, QRgb c) {
        bytesOf(row, std::uint32_t(qRed(c)) | std::uint32_t(qGreen(c)) << 8 | std::uint32_t(qBlue(c)) << 16, 4);
    };
    const auto index = [](QByteArray &row, QRgb c) { row.append(char(c & 7)); };
    // A channel of 5 or 6 bits is shown with its bits at the top of 8.
    const QRgb full = qRgb(255, 255, 255);
    struct Case {
        const char *what;
        QByteArray bmp;
        bool loads;
        QRgb full; // the colour of every channel on
    } cases[] = {
        {"16 bits, 5-5-5", bitmapWithoutTable(16, BiRgb, 3, {}, rgb555), true, qRgb(0xF8, 0xF8, 0xF8)},
        {"16 bits, masks 5-6-5", bitmapWithoutTable(16, BiBitfields, 256, {0xF800, 0x07E0, 0x001F}, rgb565), true,
         qRgb(0xF8, 0xFC, 0xF8)},
        {"24 bits", bitmapWithoutTable(24, BiRgb, 1, {}, bgr), true, full},
        {"24 bits, a count beyond any palette", bitmapWithoutTable(24, BiRgb, 100000, {}, bgr), true, full},
        {"32 bits", bitmapWithoutTable(32, BiRgb, 16, {}, bgrx), true, full},
        {"32 bits, masks of red in the low byte",
         bitmapWithoutTable(32, BiBitfields, 2, {0x0000FF, 0x00FF00, 0xFF0000}, rgbx), true, full},
        {"8 bits, its three colours where its pixels start", bitmapWithoutTable(8, BiRgb, 3, {}, index), false, full},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QImage want(5, 3, QImage::Format_RGB32);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                want.setPixel(x, y, eightColours(x, y) & c.full);
        const QString name = dir.filePath(QStringLiteral("plan.bmp"));
        TMapImageLoad load;
        QString error;
        const TMapImageLoadResult result = test::LoadWrittenMapImage(name, c.bmp, load, error);
        if (!c.loads) {
            EXPECT_EQ(result, TMapImageLoadResult::Failed);
            EXPECT_EQ(error, QStringLiteral("The bitmap is incomplete: the file ends before its last row of pixels."));
            continue;
        }
        EXPECT_EQ(result, TMapImageLoadResult::Loaded) << error.toStdString();
        if (result != TMapImageLoadResult::Loaded)
            continue;
        EXPECT_EQ(load.Bitmap, want);
        TDecodedMapImage again;
        ASSERT_TRUE(DecodeMapImage(*load.Graphic, again, error)) << error.toStdString();
        EXPECT_EQ(again.Pixels, want);
        // The file's own bytes, as a project kept them, read alike.
        TDecodedMapImage fromFile;
        EXPECT_TRUE(DecodeBmpBytes(c.bmp, fromFile, error)) << error.toStdString();
        EXPECT_EQ(fromFile.Pixels, want);
    }
}

TEST(MapImageFile, CmykJpegIsShownInItsColours)
{
    // Written by Pillow, inverted CMYK with an Adobe segment; Pillow reads
    // back (255, 1, 1) and (0, 0, 255) at the two squares.
    TMapImageLoad load;
    QString error;
    ASSERT_EQ(LoadMapImageFile(Data + QStringLiteral("plan_cmyk.jpg"), load, error), TMapImageLoadResult::Loaded)
        << error.toStdString();
    EXPECT_EQ(load.Bitmap.size(), QSize(40, 20));
    expectPlanColours(load.Bitmap);
}

TEST(MapImageFile, CompressedTiffKeepsItsOwnBytesBehindASmallPreview)
{
    // The stored form is the TIFF file and a palette preview of at most
    // 512 pixels a side that any bitmap reader shows; together far less
    // than a bitmap of the pixels (4.5 MB), and no more than the file and
    // 128 KiB.
    for (const std::uint16_t scheme : {std::uint16_t(COMPRESSION_ADOBE_DEFLATE), std::uint16_t(COMPRESSION_LZW)}) {
        SCOPED_TRACE(scheme);
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("large.tif"));
        ASSERT_TRUE(test::WriteTiff(name, 1500, 1000, true, scheme));
        TMapImageLoad load;
        QString error;
        ASSERT_EQ(LoadMapImageFile(name, load, error), TMapImageLoadResult::Loaded) << error.toStdString();
        EXPECT_EQ(load.FormatCode, mfBitmap);
        EXPECT_EQ(load.Bitmap.size(), QSize(1500, 1000));
        expectPlanColours(load.Bitmap);
        const QByteArray &stored = load.Graphic->Bytes();
        const QByteArray file = test::ReadFileBytes(name);
        EXPECT_LE(stored.size(), file.size() + 128 * 1024);
        EXPECT_EQ(TiffInBitmap(stored), QByteArrayView(file));
        const QImage preview = QImage::fromData(stored, "BMP");
        ASSERT_FALSE(preview.isNull());
        EXPECT_EQ(preview.format(), QImage::Format_Indexed8);
        EXPECT_LE(std::max(preview.width(), preview.height()), 512);
        EXPECT_NEAR(double(preview.width()) / preview.height(), 1.5, 0.02);
        expectPlanColours(preview);
        // Decoded from the stored form, the pixels are those loaded.
        TDecodedMapImage again;
        ASSERT_TRUE(DecodeMapImage(*load.Graphic, again, error)) << error.toStdString();
        EXPECT_EQ(again.Pixels, load.Bitmap);
        EXPECT_EQ(again.Declared, QSize(1500, 1000));
    }
}

// Whether every bit of the bitmap's rows behind their last pixel is 0.
::testing::AssertionResult rowPaddingIsZero(const QByteArray &bmp)
{
    TBmpLayout l;
    if (!ReadBmpLayout(bmp, l) || l.Compression != 0)
        return ::testing::AssertionFailure() << "not a bitmap of plain rows";
    const qint64 used = qint64(l.Width) * l.BitCount;
    const qint64 stride = (used + 31) / 32 * 4;
    for (qint64 r = 0; r < std::abs(l.Height); ++r) {
        const auto *row = reinterpret_cast<const uchar *>(bmp.constData() + l.PixelOffset + r * stride);
        for (qint64 bit = used; bit < stride * 8; ++bit)
            if (row[bit / 8] & (0x80 >> (bit % 8)))
                return ::testing::AssertionFailure()
                       << "row " << r << " bit " << bit << " of " << l.BitCount << "-bit rows";
    }
    return ::testing::AssertionSuccess();
}

TEST(MapImageFile, BitmapFilesHaveTheirRowsPaddedWithZeros)
{
    // Images whose memory behind each row's pixels holds 0xA5: palette
    // images of many and of few colours, one-bit images of either bit
    // order, RGB; widths that leave every amount of padding.
    const QImage::Format formats[] = {QImage::Format_Indexed8, QImage::Format_Indexed8, QImage::Format_Mono,
                                      QImage::Format_MonoLSB, QImage::Format_RGB32};
    for (int f = 0; f < 5; ++f) {
        const int colours = f == 0 ? 40 : f == 1 ? 3 : 2;
        for (int width = 1; width <= 9; ++width) {
            SCOPED_TRACE(testing::Message() << "format " << f << ", width " << width);
            QImage image(width, 3, formats[f]);
            std::memset(image.bits(), 0xA5, size_t(image.sizeInBytes()));
            if (formats[f] != QImage::Format_RGB32)
                for (int c = 0; c < colours; ++c)
                    image.setColor(c, qRgb(c * 6, 255 - c * 6, c % 2 * 255));
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < width; ++x)
                    if (formats[f] == QImage::Format_RGB32)
                        image.setPixel(x, y, qRgb(x * 20, y * 50, 7));
                    else
                        image.setPixel(x, y, uint((x + y) % colours));
            QByteArray bytes;
            QString error;
            ASSERT_TRUE(BitmapFile(image, bytes, error)) << error.toStdString();
            EXPECT_TRUE(rowPaddingIsZero(bytes));
            EXPECT_EQ(QImage::fromData(bytes, "BMP").convertToFormat(QImage::Format_RGB32),
                      image.convertToFormat(QImage::Format_RGB32));
        }
    }
}

TEST(MapImageFile, TiffIsStoredAlikeOnEveryLoad)
{
    // The preview in front of a kept TIFF has hundreds of colours and rows
    // of a width that needs padding; loaded twice, with other leftovers in
    // memory each time, the file is stored as the same bytes.
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("gradient.tif"));
    ASSERT_TRUE(test::WriteGradientTiff(name, 3000, 2000));
    QByteArray stored[2];
    for (int load = 0; load < 2; ++load) {
        test::DirtyHeap(96 * 1024, load == 0 ? 0xA5 : 0x5A);
        TMapImageLoad loaded;
        QString error;
        ASSERT_EQ(LoadMapImageFile(name, loaded, error), TMapImageLoadResult::Loaded) << error.toStdString();
        stored[load] = loaded.Graphic->Bytes();
    }
    ASSERT_FALSE(TiffInBitmap(stored[0]).isEmpty());
    EXPECT_TRUE(stored[0] == stored[1]);
    TBmpLayout preview;
    ASSERT_TRUE(ReadBmpLayout(stored[0], preview));
    EXPECT_EQ(preview.BitCount, 8);
    EXPECT_NE(preview.Width % 4, 0);
    EXPECT_TRUE(rowPaddingIsZero(stored[0].left(preview.DescribedLength())));
}

TEST(MapImageFile, TiffPreviewStaysWithinItsBoundsAndShowsThePicture)
{
    // Large images are reduced in two steps; whatever the shape, the
    // preview has at most 512 pixels a side and 96 KiB of palette pixels,
    // keeps the picture's proportions and colours, and is the same each time.
    const QSize sizes[] = {{6000, 4000}, {4000, 6000}, {2000, 2000}, {6000, 30}, {30, 6000},
                           {6000, 1},    {1, 6000},    {300, 200},   {1, 1}};
    for (const QSize &size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
        QImage pixels(size, QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                pixels.setPixel(x, y, PlanPalette[planIndex(x, y, size.width(), size.height())]);
        const QImage preview = TiffPreview(pixels);
        ASSERT_FALSE(preview.isNull());
        EXPECT_EQ(preview.format(), QImage::Format_Indexed8);
        EXPECT_LE(std::max(preview.width(), preview.height()), 512);
        EXPECT_LE(qint64(preview.width() + 3) / 4 * 4 * preview.height(), 96 * 1024);
        EXPECT_LE(preview.width(), size.width());
        EXPECT_LE(preview.height(), size.height());
        EXPECT_NEAR(double(preview.width()) / size.width(), double(preview.height()) / size.height(),
                    1.0 / std::min(preview.width(), preview.height()));
        if (std::min(size.width(), size.height()) >= 200)
            expectPlanColours(preview);
        EXPECT_EQ(TiffPreview(pixels), preview);
    }
}

TEST(MapImageFile, UncompressedTiffIsStoredAsABitmapOfItsPixels)
{
    // Its own bytes would be no smaller than a bitmap of its pixels.
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("plain.tif"));
    ASSERT_TRUE(test::WriteTiff(name, 301, 200, false));
    TMapImageLoad load;
    QString error;
    ASSERT_EQ(LoadMapImageFile(name, load, error), TMapImageLoadResult::Loaded) << error.toStdString();
    const QByteArray &stored = load.Graphic->Bytes();
    EXPECT_TRUE(TiffInBitmap(stored).isEmpty());
    TBmpLayout layout;
    ASSERT_TRUE(ReadBmpLayout(stored, layout));
    EXPECT_EQ(layout.BitCount, 24);
    EXPECT_EQ(layout.FileSize, quint32(stored.size()));
    EXPECT_EQ(layout.DescribedLength(), stored.size());
    EXPECT_EQ(QImage::fromData(stored, "BMP").convertToFormat(QImage::Format_RGB32), load.Bitmap);
    expectPlanColours(load.Bitmap);
}

TEST(MapImageFile, LargeJpegIsReadDownSampled)
{
    // 9000 x 8000 = 72 MP, above the 64 MP cap: read at a reduced size, the
    // extents those of the whole image.
    QImage big(9000, 8000, QImage::Format_RGB32);
    big.fill(Qt::white);
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("big.jpg"));
    if (!big.save(name, "JPG"))
        GTEST_SKIP() << "no JPEG writer";
    TMapImageLoad load;
    QString error;
    ASSERT_EQ(LoadMapImageFile(name, load, error), TMapImageLoadResult::Loaded) << error.toStdString();
    EXPECT_LE(qint64(load.Bitmap.width()) * load.Bitmap.height(), MaxMapImagePixels);
    EXPECT_GT(load.Bitmap.width(), 1000);
    EXPECT_EQ(load.Extent.XMax, 9000);
    EXPECT_EQ(load.Extent.YMax, 8000);
}

TEST(MetafileConvert, ConverterIsBoundedInTime)
{
    // A deadline too short for any conversion: the child is stopped and the
    // caller gets a message, not a hang.
    MetafileLimits limits;
    limits.timeoutMs = 0;
    QImage pixels;
    QString error;
    EXPECT_FALSE(RenderMetafileInChild(test::SampleWmf(), false, pixels, error, limits));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(pixels.isNull());
    // A picture of more pixels than allowed comes back scaled down.
    limits = MetafileLimits{};
    limits.maxPixels = 10;
    ASSERT_TRUE(RenderMetafileInChild(test::SampleEmf(), true, pixels, error, limits)) << error.toStdString();
    EXPECT_LE(qint64(pixels.width()) * pixels.height(), 10);
}

TEST(MapImageReduction, FactorsAndRefusals)
{
    EXPECT_EQ(MapImageReduction(8192, 8192), 1); // exactly 64 MP
    EXPECT_EQ(MapImageReduction(8193, 8192), 2);
    EXPECT_EQ(MapImageReduction(16384, 16384), 2);
    EXPECT_EQ(MapImageReduction(65535, 65535), 0);
    EXPECT_EQ(MapImageReduction(0, 10), 0);
}

} // namespace
} // namespace brv
