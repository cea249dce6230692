#include "maps/mapfiles/map_image_file.h"

#include "maps/mapfiles/map_image_decode.h"
#include "maps/mapfiles/metafile_convert.h"

#include "support/map_image_samples.h"

#include <QFile>
#include <QTemporaryDir>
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
        // JPEG and metafiles keep the file's bytes; a BMP and a TIFF this
        // small are kept as a bitmap of their pixels.
        if (c.format == mfBitmap)
            EXPECT_TRUE(load.Graphic->Bytes().startsWith("BM"));
        else
            EXPECT_EQ(load.Graphic->Bytes(), test::ReadFileBytes(c.file));
        // What is stored decodes to the same pixels again.
        TDecodedMapImage again;
        ASSERT_TRUE(DecodeMapImage(*load.Graphic, again, error)) << error.toStdString();
        EXPECT_EQ(again.Pixels.size(), load.Bitmap.size());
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
        if (!c.bytes.isNull())
            ASSERT_TRUE(test::WriteFileBytes(name, c.bytes));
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

TEST(MapImageFile, BitmapsAreStoredAsSoundBitmapsOfTheirPixels)
{
    // Whatever the file's size field says and whatever follows its pixels,
    // the stored form is a bitmap whose size field is its length and whose
    // pixels are those shown; rows stored from the top show upright.
    for (const char *name : {"zero_size.bmp", "trailing.bmp", "top_down.bmp"}) {
        SCOPED_TRACE(name);
        TMapImageLoad load;
        QString error;
        ASSERT_EQ(LoadMapImageFile(Data + QStringLiteral("bmp/") + QLatin1String(name), load, error),
                  TMapImageLoadResult::Loaded)
            << error.toStdString();
        EXPECT_EQ(load.Bitmap.size(), QSize(40, 20));
        expectPlanColours(load.Bitmap);
        const QByteArray &stored = load.Graphic->Bytes();
        TBmpLayout layout;
        ASSERT_TRUE(ReadBmpLayout(stored, layout));
        EXPECT_EQ(layout.FileSize, quint32(stored.size()));
        EXPECT_EQ(layout.DescribedLength(), stored.size());
        TDecodedMapImage again;
        ASSERT_TRUE(DecodeMapImage(*load.Graphic, again, error)) << error.toStdString();
        EXPECT_EQ(again.Pixels, load.Bitmap);
    }
    // Refused with the reason.
    struct Refusal {
        const char *name;
        QString says;
    } refusals[] = {
        {"truncated.bmp", QStringLiteral("incomplete")},
        {"huge.bmp", MapImageTooLargeText(20000, 20000, MaxMapImagePixels)},
    };
    for (const Refusal &r : refusals) {
        TMapImageLoad load;
        QString error;
        EXPECT_EQ(LoadMapImageFile(Data + QStringLiteral("bmp/") + QLatin1String(r.name), load, error),
                  TMapImageLoadResult::Failed);
        EXPECT_TRUE(error.contains(r.says)) << r.name << ": " << error.toStdString();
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

TEST(MapImageFile, LargeTiffKeepsItsOwnBytesBehindAPreview)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("large.tif"));
    ASSERT_TRUE(test::WriteTiff(name, 1500, 1000));
    TMapImageLoad load;
    QString error;
    ASSERT_EQ(LoadMapImageFile(name, load, error), TMapImageLoadResult::Loaded) << error.toStdString();
    EXPECT_EQ(load.FormatCode, mfBitmap);
    EXPECT_EQ(load.Bitmap.size(), QSize(1500, 1000));
    expectPlanColours(load.Bitmap);
    // Far smaller than a bitmap of its pixels (4.5 MB); the preview takes
    // most of it.
    const QByteArray &stored = load.Graphic->Bytes();
    EXPECT_LT(stored.size(), 1500 * 1000 * 3 / 4);
    EXPECT_EQ(TiffInBitmap(stored), QByteArrayView(test::ReadFileBytes(name)));
    // A reader of bitmaps alone sees the preview.
    const QImage preview = QImage::fromData(stored, "BMP");
    EXPECT_EQ(preview.size(), QSize(512, 341));
    expectPlanColours(preview);
    // Decoded from the stored form, the pixels are those loaded.
    TDecodedMapImage again;
    ASSERT_TRUE(DecodeMapImage(*load.Graphic, again, error)) << error.toStdString();
    EXPECT_EQ(again.Pixels, load.Bitmap);
    EXPECT_EQ(again.Declared, QSize(1500, 1000));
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
    QByteArray svg;
    QString error;
    EXPECT_FALSE(ConvertMetafileToSvg(test::SampleWmf(), false, svg, error, limits));
    EXPECT_FALSE(error.isEmpty());
    limits = MetafileLimits{};
    limits.maxSvgBytes = 10;
    EXPECT_FALSE(ConvertMetafileToSvg(test::SampleEmf(), true, svg, error, limits));
    EXPECT_TRUE(svg.isEmpty());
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
