#include "maps/mapfiles/geo_tiff.h"

#include "support/map_image_samples.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace brv {
namespace {

const QString Data = QStringLiteral(BRIVANTO_TEST_DATA_DIR "/maps/");

TEST(GeoTiff, GdalMadeImageLandsOnTheCornersGdalReports)
{
    // gdalinfo: Upper Left (1000, 2000), Lower Right (1020, 1990); the
    // world file holds the centre of the upper-left pixel, (1000.25, 1999.75).
    TWorldFile w;
    ASSERT_TRUE(ReadWorldFile(Data + QStringLiteral("georef.tfw"), w));
    EXPECT_EQ(w.C, 1000.25);
    EXPECT_EQ(w.F, 1999.75);
    QImage image;
    QSize declared;
    QString error;
    ASSERT_TRUE(TGeoTIFF::Decode(Data + QStringLiteral("georef.tif"), image, declared, error)) << error.toStdString();
    EXPECT_EQ(declared, QSize(40, 20));
    const TWorldExtent e = WorldFileExtent(w, declared.width(), declared.height());
    EXPECT_DOUBLE_EQ(e.XMin, 1000);
    EXPECT_DOUBLE_EQ(e.XMax, 1020);
    EXPECT_DOUBLE_EQ(e.YMin, 1990);
    EXPECT_DOUBLE_EQ(e.YMax, 2000);
    // Row 0 is the top: red in the upper-left, blue in the lower-right.
    EXPECT_EQ(image.pixel(1, 1), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(38, 18), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(20, 10), qRgb(255, 255, 255));
}

TEST(GeoTiff, WorldFileIsFoundWhateverTheCaseAndTifwWins)
{
    QTemporaryDir dir;
    const QString tif = dir.filePath(QStringLiteral("MAP.TIF"));
    ASSERT_TRUE(QFile::copy(Data + QStringLiteral("georef.tif"), tif));
    EXPECT_TRUE(TGeoTIFF::WorldFileName(tif).isEmpty());
    ASSERT_TRUE(QFile::copy(Data + QStringLiteral("georef.tfw"), dir.filePath(QStringLiteral("map.tfw"))));
    EXPECT_EQ(TGeoTIFF::WorldFileName(tif), dir.filePath(QStringLiteral("map.tfw")));
    ASSERT_TRUE(test::WriteFileBytes(dir.filePath(QStringLiteral("Map.TIFW")), "1\n0\n0\n-1\n0\n0\n"));
    EXPECT_EQ(TGeoTIFF::WorldFileName(tif), dir.filePath(QStringLiteral("Map.TIFW")));
    // .tiff looks for .tiffw, then .tfw.
    const QString tiff = dir.filePath(QStringLiteral("other.tiff"));
    ASSERT_TRUE(test::WriteFileBytes(dir.filePath(QStringLiteral("OTHER.TFW")), "1\n0\n0\n-1\n0\n0\n"));
    EXPECT_EQ(TGeoTIFF::WorldFileName(tiff), dir.filePath(QStringLiteral("OTHER.TFW")));
}

TEST(GeoTiff, WorldFilesThatAreNotUsable)
{
    QTemporaryDir dir;
    struct Case {
        const char *text;
        bool ok;
    } cases[] = {
        {"0.5\n0\n0\n-0.5\n1000\n2000\n", true},
        {" 0.5 \r\n0\r\n0.001\r\n-0.5\r\n1000\r\n2000\r\n", true}, // CR LF, blanks, a rotation term
        {"0.5\n0\n0\n-0.5\n1000\n", false},                        // five lines
        {"0.5\n0\n0\n-0.5\nnan\n2000\n", false},
        {"0.5\n0\n0\n-0.5\ninf\n2000\n", false},
        {"0,5\n0\n0\n-0,5\n1000\n2000\n", false}, // the decimal point is always "."
        {"0\n0\n0\n-0.5\n1000\n2000\n", false},   // no pixel width
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const QString name = dir.filePath(QStringLiteral("w.tfw"));
        ASSERT_TRUE(test::WriteFileBytes(name, c.text));
        TWorldFile w;
        EXPECT_EQ(ReadWorldFile(name, w), c.ok);
    }
}

TEST(GeoTiff, DamagedAndHugeTiffsAreRefused)
{
    QTemporaryDir dir;
    const QString huge = dir.filePath(QStringLiteral("huge.tif"));
    ASSERT_TRUE(test::WriteFileBytes(huge, test::TiffHeaderOnly(65535, 65535)));
    const QString truncated = dir.filePath(QStringLiteral("cut.tif"));
    const QByteArray whole = test::ReadFileBytes(Data + QStringLiteral("georef.tif"));
    ASSERT_TRUE(test::WriteFileBytes(truncated, whole.left(whole.size() / 2)));
    const QString garbage = dir.filePath(QStringLiteral("garbage.tif"));
    ASSERT_TRUE(test::WriteFileBytes(garbage, QByteArray(300, 'x')));
    for (const QString &name : {huge, truncated, garbage}) {
        SCOPED_TRACE(name.toStdString());
        QImage image;
        QSize declared;
        QString error;
        EXPECT_FALSE(TGeoTIFF::Decode(name, image, declared, error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_TRUE(image.isNull());
    }
}

} // namespace
} // namespace brv
