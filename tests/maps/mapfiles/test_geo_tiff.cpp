#include "maps/mapfiles/geo_tiff.h"

#include "support/map_image_samples.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <utility>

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

// How a TIFF of the plan picture (40 x 20: white, a red 4 x 4 square in
// the upper-left and a blue one in the lower-right corner) is laid out.
struct TiffLayout {
    const char *what;
    std::uint16_t photometric = PHOTOMETRIC_RGB;
    std::uint16_t samples = 3; // a fourth is an unassociated alpha of 255
    std::uint16_t bits = 8;
    std::uint16_t planar = PLANARCONFIG_CONTIG;
    std::uint16_t orientation = ORIENTATION_TOPLEFT;
    std::uint16_t compression = COMPRESSION_NONE;
    std::uint32_t rowsPerStrip = 16; // 0: tiles of 16 x 16
};

bool writePlan(const QString &name, const TiffLayout &l)
{
    constexpr int W = 40, H = 20;
    const auto colour = [](int x, int y) -> std::array<std::uint16_t, 3> {
        if (x < 4 && y < 4)
            return {255, 0, 0};
        if (x >= W - 4 && y >= H - 4)
            return {0, 0, 255};
        return {255, 255, 255};
    };
    TIFF *tif = TIFFOpen(QFile::encodeName(name).constData(), "w");
    if (!tif)
        return false;
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, W);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, H);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, l.samples);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, l.bits);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, l.photometric);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, l.planar);
    TIFFSetField(tif, TIFFTAG_ORIENTATION, l.orientation);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, l.compression);
    if (l.samples == 4) {
        const std::uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
        TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, extra);
    }
    std::vector<std::uint16_t> map[3];
    if (l.photometric == PHOTOMETRIC_PALETTE) {
        for (auto &m : map)
            m.assign(256, 0);
        for (int i : {0, 1, 2}) // white, red, blue
            for (int c = 0; c < 3; ++c)
                map[c][i] = std::uint16_t((i == 0 || (i == 1 && c == 0) || (i == 2 && c == 2)) ? 65535 : 0);
        TIFFSetField(tif, TIFFTAG_COLORMAP, map[0].data(), map[1].data(), map[2].data());
    }
    // One sample as stored: the picture's row y counted from the top of
    // the picture, whatever the orientation.
    const auto sample = [&](int x, int y, int s) -> std::uint16_t {
        const auto c = colour(x, l.orientation == ORIENTATION_BOTLEFT ? H - 1 - y : y);
        if (l.photometric == PHOTOMETRIC_PALETTE)
            return c[0] == 255 && c[2] == 255 ? 0 : c[0] == 255 ? 1 : 2;
        const std::uint16_t v = s < 3 ? c[size_t(s)] : 255;
        return l.bits == 16 ? std::uint16_t(v * 257) : v;
    };
    const int bytesPerSample = l.bits / 8;
    const int planes = l.planar == PLANARCONFIG_SEPARATE ? l.samples : 1;
    const int perPixel = l.planar == PLANARCONFIG_SEPARATE ? 1 : l.samples;
    const auto put = [&](unsigned char *p, std::uint16_t v) {
        if (bytesPerSample == 2)
            std::memcpy(p, &v, 2); // the writer's own byte order
        else
            *p = static_cast<unsigned char>(v);
    };
    bool ok = true;
    if (l.rowsPerStrip == 0) {
        TIFFSetField(tif, TIFFTAG_TILEWIDTH, 16);
        TIFFSetField(tif, TIFFTAG_TILELENGTH, 16);
        std::vector<unsigned char> tile(size_t(TIFFTileSize(tif)));
        for (int ty = 0; ty < H && ok; ty += 16)
            for (int tx = 0; tx < W && ok; tx += 16) {
                std::fill(tile.begin(), tile.end(), 0);
                for (int y = 0; y < 16; ++y)
                    for (int x = 0; x < 16; ++x)
                        for (int s = 0; s < l.samples; ++s)
                            if (tx + x < W && ty + y < H)
                                put(tile.data() + (size_t(y) * 16 + x) * l.samples * bytesPerSample +
                                        size_t(s) * bytesPerSample,
                                    sample(tx + x, ty + y, s));
                ok = TIFFWriteTile(tif, tile.data(), std::uint32_t(tx), std::uint32_t(ty), 0, 0) > 0;
            }
    } else {
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, l.rowsPerStrip);
        std::vector<unsigned char> row(size_t(TIFFScanlineSize(tif)));
        for (int plane = 0; plane < planes && ok; ++plane)
            for (int y = 0; y < H && ok; ++y) {
                for (int x = 0; x < W; ++x)
                    for (int s = 0; s < perPixel; ++s)
                        put(row.data() + (size_t(x) * perPixel + s) * bytesPerSample,
                            sample(x, y, planes > 1 ? plane : s));
                ok = TIFFWriteScanline(tif, row.data(), std::uint32_t(y), std::uint16_t(plane)) == 1;
            }
    }
    TIFFClose(tif);
    return ok;
}

TEST(GeoTiff, EachLayoutOfTheSamePictureDecodesAlike)
{
    // Rows of 8-bit RGB in strips are read row by row, everything else
    // through the library's RGBA reader: both give the same upright
    // picture, from the file and from its bytes.
    const TiffLayout layouts[] = {
        {"RGB in strips of 16 rows"},
        {"RGB in one strip", PHOTOMETRIC_RGB, 3, 8, PLANARCONFIG_CONTIG, ORIENTATION_TOPLEFT, COMPRESSION_NONE, 20},
        {"RGB, LZW", PHOTOMETRIC_RGB, 3, 8, PLANARCONFIG_CONTIG, ORIENTATION_TOPLEFT, COMPRESSION_LZW},
        {"RGB in planes", PHOTOMETRIC_RGB, 3, 8, PLANARCONFIG_SEPARATE},
        {"RGB, bottom row first", PHOTOMETRIC_RGB, 3, 8, PLANARCONFIG_CONTIG, ORIENTATION_BOTLEFT},
        {"RGB of 16 bits", PHOTOMETRIC_RGB, 3, 16},
        {"RGB with alpha", PHOTOMETRIC_RGB, 4},
        {"RGB in tiles", PHOTOMETRIC_RGB, 3, 8, PLANARCONFIG_CONTIG, ORIENTATION_TOPLEFT, COMPRESSION_NONE, 0},
        {"palette", PHOTOMETRIC_PALETTE, 1},
    };
    QTemporaryDir dir;
    for (const TiffLayout &l : layouts) {
        SCOPED_TRACE(l.what);
        const QString name = dir.filePath(QStringLiteral("plan.tif"));
        ASSERT_TRUE(writePlan(name, l));
        QImage image;
        QSize declared;
        QString error;
        ASSERT_TRUE(TGeoTIFF::Decode(name, image, declared, error)) << error.toStdString();
        ASSERT_EQ(image.size(), QSize(40, 20));
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x) {
                const QRgb want = x < 4 && y < 4       ? qRgb(255, 0, 0)
                                  : x >= 36 && y >= 16 ? qRgb(0, 0, 255)
                                                       : qRgb(255, 255, 255);
                ASSERT_EQ(image.pixel(x, y), want) << x << "," << y;
            }
        QImage fromBytes;
        ASSERT_TRUE(TGeoTIFF::Decode(test::ReadFileBytes(name), fromBytes, declared, error)) << error.toStdString();
        EXPECT_EQ(fromBytes, image);
        QSize header;
        ASSERT_TRUE(TGeoTIFF::ReadDeclaredSize(name, header, error));
        EXPECT_EQ(header, QSize(40, 20));
    }
}

TEST(GeoTiff, LargeRgbTiffIsReadDownSampled)
{
    // 8200 x 8200 pixels, above the 64 MP cap: every second row and column.
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("big.tif"));
    ASSERT_TRUE(test::WriteTiff(name, 8200, 8200));
    QImage image;
    QSize declared;
    QString error;
    ASSERT_TRUE(TGeoTIFF::Decode(name, image, declared, error)) << error.toStdString();
    EXPECT_EQ(declared, QSize(8200, 8200));
    ASSERT_EQ(image.size(), QSize(4100, 4100));
    // The squares are 410 pixels a side: 205 pixels of the copy.
    for (const auto &[at, want] :
         {std::pair{QPoint(0, 0), qRgb(255, 0, 0)}, std::pair{QPoint(204, 204), qRgb(255, 0, 0)},
          std::pair{QPoint(205, 0), qRgb(255, 255, 255)}, std::pair{QPoint(4099, 4099), qRgb(0, 0, 255)},
          std::pair{QPoint(3895, 3895), qRgb(0, 0, 255)}, std::pair{QPoint(3894, 4099), qRgb(255, 255, 255)}})
        EXPECT_EQ(image.pixel(at), want) << at.x() << "," << at.y();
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
        EXPECT_TRUE(test::IsOwnTiffMessage(error)) << error.toStdString();
        EXPECT_TRUE(image.isNull());
    }
}

// A file that cannot be opened at all (here a folder, which even the
// super-user cannot read as a file) is refused with its name and the
// system's reason, by the size check and by the decoder alike.
TEST(GeoTiff, AFileThatCannotBeOpenedIsNamedWithTheSystemsReason)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("folder.tif"));
    ASSERT_TRUE(QDir().mkpath(name));
    QFile probe(name);
    ASSERT_FALSE(probe.open(QIODevice::ReadOnly));
    const QString reason = probe.errorString();
    ASSERT_FALSE(reason.isEmpty());
    QImage image;
    QSize declared;
    QString fromDecode, fromSize;
    EXPECT_FALSE(TGeoTIFF::Decode(name, image, declared, fromDecode));
    EXPECT_FALSE(TGeoTIFF::ReadDeclaredSize(name, declared, fromSize));
    for (const QString &error : {fromDecode, fromSize}) {
        EXPECT_TRUE(error.contains(name)) << error.toStdString();
        EXPECT_TRUE(error.contains(reason)) << error.toStdString();
    }
}

// A TIFF of side x side pixels (side a multiple of 16), grey or RGB, in
// tiles of 16 x 16 or strips of 16 rows, the samples of a pixel together
// or (planar) in one plane per sample, written as georeferencing tools
// write one: the directory in front, the pixels behind it, so that a file
// cut short keeps its header and loses pixels. Each tile or strip is of
// one grey, the t-th (from 0, in file order) of 0x40 t.
QByteArray directoryFirstTiff(bool tiled, std::uint16_t samples, bool planar = false, std::uint32_t side = 32)
{
    const std::uint32_t planes = planar ? samples : 1;
    const std::uint32_t pieces = (tiled ? (side / 16) * (side / 16) : side / 16) * planes;
    const std::uint32_t pieceBytes = (tiled ? 16 * 16 : side * 16) * (planar ? 1 : samples);
    const std::uint16_t entries = 10;
    const std::uint32_t bits = 8 + 2 + entries * 12 + 4;
    const std::uint32_t offsets = bits + 8;
    const std::uint32_t counts = offsets + 4 * pieces;
    const std::uint32_t data = counts + 4 * pieces;
    QByteArray b("II*\0", 4);
    test::putU32(b, 8);
    test::putU16(b, entries);
    test::putTiffEntry(b, 256, 3, 1, side);                          // width
    test::putTiffEntry(b, 257, 3, 1, side);                          // length
    test::putTiffEntry(b, 258, 3, samples, samples == 1 ? 8 : bits); // bits per sample
    test::putTiffEntry(b, 259, 3, 1, 1);                             // no compression
    test::putTiffEntry(b, 262, 3, 1, samples == 1 ? 1 : 2);          // black is zero, or RGB
    if (tiled) {
        test::putTiffEntry(b, 277, 3, 1, samples);      // samples per pixel
        test::putTiffEntry(b, 322, 3, 1, 16);           // tile width
        test::putTiffEntry(b, 323, 3, 1, 16);           // tile length
        test::putTiffEntry(b, 324, 4, pieces, offsets); // tile offsets
        test::putTiffEntry(b, 325, 4, pieces, counts);  // tile byte counts
    } else {
        test::putTiffEntry(b, 273, 4, pieces, offsets);   // strip offsets
        test::putTiffEntry(b, 277, 3, 1, samples);        // samples per pixel
        test::putTiffEntry(b, 278, 3, 1, 16);             // rows per strip
        test::putTiffEntry(b, 279, 4, pieces, counts);    // strip byte counts
        test::putTiffEntry(b, 284, 3, 1, planar ? 2 : 1); // samples of a pixel together, or in planes
    }
    test::putU32(b, 0);
    for (int i = 0; i < 4; ++i)
        test::putU16(b, 8);
    for (std::uint32_t t = 0; t < pieces; ++t)
        test::putU32(b, data + t * pieceBytes);
    for (std::uint32_t t = 0; t < pieces; ++t)
        test::putU32(b, pieceBytes);
    for (std::uint32_t t = 0; t < pieces; ++t)
        b.append(QByteArray(qsizetype(pieceBytes), char(0x40 * t)));
    return b;
}

TEST(GeoTiff, CutTiffIsRefusedWithTheReason)
{
    // The library refuses a tile or strip that runs past the end of the
    // file with a number of its own, or without a word, or goes on with the
    // pixels of the one before; the message says what is missing. From a
    // file cut before it is read, from its bytes, and from a file cut while
    // it is read (by a program still writing it, a sync client, a share),
    // after its directory has been read: that one must not end the
    // program. RGB strips are read row by row, the others through the
    // library's RGBA reader.
    const QByteArray tiled = directoryFirstTiff(true, 1);
    const QByteArray grey = directoryFirstTiff(false, 1);
    const QByteArray rgb = directoryFirstTiff(false, 3);
    const QByteArray planes = directoryFirstTiff(false, 3, true);
    // 256 x 256 in 16 strips of 12 KB: a cut takes whole pages of the file.
    const QByteArray large = directoryFirstTiff(false, 3, false, 256);
    // A byte count beyond the end of the file does not cut a strip whose
    // rows are all there.
    QByteArray overstated = grey;
    const qsizetype lastCount = 8 + 2 + 10 * 12 + 4 + 8 + 4 * 2 + 4;
    ASSERT_EQ(overstated[lastCount], char(0x00));
    ASSERT_EQ(overstated[lastCount + 1], char(0x02));
    overstated[lastCount + 1] = char(0x03); // 768 bytes instead of 512
    // The last tile is the fourth, of grey 0xC0; the last strip the second;
    // the planes' last strips are the second, fourth and sixth.
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("cut.tif"));
    for (const auto &[whole, last] :
         {std::pair{tiled, qRgb(0xC0, 0xC0, 0xC0)}, std::pair{grey, qRgb(0x40, 0x40, 0x40)},
          std::pair{overstated, qRgb(0x40, 0x40, 0x40)}, std::pair{rgb, qRgb(0x40, 0x40, 0x40)},
          std::pair{planes, qRgb(0x40, 0xC0, 0x40)}}) {
        ASSERT_TRUE(test::WriteFileBytes(name, whole));
        QImage image, fromFile;
        QSize declared;
        QString error;
        ASSERT_TRUE(TGeoTIFF::Decode(whole, image, declared, error)) << error.toStdString();
        EXPECT_EQ(image.pixel(31, 31), last);
        ASSERT_TRUE(TGeoTIFF::Decode(name, fromFile, declared, error)) << error.toStdString();
        EXPECT_EQ(fromFile, image);
    }
    struct Case {
        const char *what;
        QByteArray whole;
        qsizetype kept; // bytes left of it
        QString says;
    } cases[] = {
        {"tiled, cut in its first tile", tiled, tiled.size() - 3 * 256 - 100, QStringLiteral("tile 1 of 4")},
        {"tiled, cut in its last tile", tiled, tiled.size() - 100, QStringLiteral("tile 4 of 4")},
        {"grey strips, cut in the last", grey, grey.size() - 100, QStringLiteral("strip 2 of 2")},
        {"RGB strips, cut in the first", rgb, rgb.size() - 1536 - 100, QStringLiteral("strip 1 of 2")},
        {"RGB in planes, cut after the first", planes, planes.size() - 4 * 512, QStringLiteral("strip 3 of 6")},
        {"large RGB strips, cut in the first", large, large.size() - 16 * 12288 + 6000,
         QStringLiteral("strip 1 of 16")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray cut = c.whole.left(c.kept);
        enum Way { CutBefore, Bytes, CutWhileRead };
        for (const Way way : {CutBefore, Bytes, CutWhileRead}) {
            SCOPED_TRACE(way == CutBefore ? "file cut before" : way == Bytes ? "bytes" : "file cut while read");
            ASSERT_TRUE(test::WriteFileBytes(name, way == CutWhileRead ? c.whole : cut));
            QImage image;
            QSize declared;
            QString error;
            const bool read = way == Bytes       ? TGeoTIFF::Decode(cut, image, declared, error)
                              : way == CutBefore ? TGeoTIFF::Decode(name, image, declared, error)
                                                 : TGeoTIFF::Decode(name, image, declared, error,
                                                                    [&] { ASSERT_TRUE(QFile::resize(name, c.kept)); });
            EXPECT_FALSE(read);
            EXPECT_TRUE(image.isNull());
            EXPECT_EQ(error.toStdString(), "The TIFF image cannot be read: the file ends inside " +
                                               c.says.toStdString() + "; it is cut off");
        }
    }
}

// The picture of test::TiledRgbTiff as this program shows it.
QImage tiledPicture(int width, int height)
{
    QImage want(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            want.setPixel(x, y, test::TiledPictureColour(x, y, width, height));
    return want;
}

// The pixels Pillow (python3-pil) reads of a TIFF, or a null image when it
// is not installed or cannot read the file.
QImage pillowPixels(const QString &name, const QSize &size)
{
    for (const QString &python : {QStringLiteral("/usr/bin/python3"), QStandardPaths::findExecutable("python3")}) {
        if (python.isEmpty())
            continue;
        QProcess p;
        p.start(python, {"-c",
                         "import sys\n"
                         "from PIL import Image\n"
                         "sys.stdout.buffer.write(Image.open(sys.argv[1]).convert('RGB').tobytes())\n",
                         name});
        if (!p.waitForFinished(60000) || p.exitCode() != 0)
            continue;
        const QByteArray rgb = p.readAllStandardOutput();
        if (rgb.size() != qsizetype(size.width()) * size.height() * 3)
            continue;
        QImage image(size, QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                const auto *c = reinterpret_cast<const uchar *>(rgb.constData()) + (qsizetype(y) * size.width() + x) * 3;
                image.setPixel(x, y, qRgb(c[0], c[1], c[2]));
            }
        return image;
    }
    return QImage();
}

// The pixels GDAL (gdal-bin) reads of a TIFF, through gdal_translate into a
// binary PPM; a null image when it is not installed or refuses the file.
QImage gdalPixels(const QString &name, const QString &ppm)
{
    const QString translate = QStandardPaths::findExecutable(QStringLiteral("gdal_translate"));
    if (translate.isEmpty())
        return QImage();
    QProcess p;
    p.start(translate, {"-q", "-of", "PNM", name, ppm});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QImage();
    QImage image;
    if (!image.load(ppm, "PPM"))
        return QImage();
    return image.convertToFormat(QImage::Format_RGB32);
}

TEST(GeoTiff, TiledTiffWhoseByteCountsExceedItsTilesLoads)
{
    // Uncompressed RGB tiles whose byte counts are larger than the tiles
    // (writers count padding, or a tile of another size, in them): the
    // library's RGBA reader refused the first tile of each band with its own
    // words ("TIFFFillTile: Data buffer too small"). They load from the file
    // and from its bytes as GDAL and Pillow read them: the tile's own bytes
    // at its offset, whatever more its count gives. So do counts that reach
    // past the end of the file while the tile's pixels are there (GDAL
    // refuses those, Pillow reads them).
    struct Case {
        const char *what;
        int width, height, tile, extra, trailing;
        bool gdalReads;
    } cases[] = {
        {"counts of the tile size", 40, 20, 16, 0, 0, true},
        {"counts 100 bytes over, the bytes there", 40, 20, 16, 100, 100, true},
        {"counts 100 bytes over, the last one past the end", 40, 20, 16, 100, 0, false},
        {"counts a megabyte over", 40, 20, 16, 1 << 20, 0, false},
        {"several bands of tiles, counts over", 1200, 1100, 64, 4096, 4096, true},
    };
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("tiled.tif"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray bytes = test::TiledRgbTiff(c.width, c.height, c.tile, c.extra, c.trailing);
        ASSERT_TRUE(test::WriteFileBytes(name, bytes));
        const QImage want = tiledPicture(c.width, c.height);
        QImage image, fromBytes;
        QSize declared;
        QString error;
        ASSERT_TRUE(TGeoTIFF::Decode(name, image, declared, error)) << error.toStdString();
        EXPECT_EQ(image, want);
        ASSERT_TRUE(TGeoTIFF::Decode(bytes, fromBytes, declared, error)) << error.toStdString();
        EXPECT_EQ(fromBytes, want);
        // As a background (kept as a bitmap of its pixels: it is no smaller).
        TMapImageLoad load;
        ASSERT_EQ(LoadMapImageFile(name, load, error), TMapImageLoadResult::Loaded) << error.toStdString();
        EXPECT_EQ(load.Bitmap, want);

        const QImage pillow = pillowPixels(name, want.size());
        if (pillow.isNull())
            std::printf("python3 with PIL is not installed or refused the file: not compared\n");
        else
            EXPECT_EQ(pillow, want) << "Pillow";
        const QImage gdal = gdalPixels(name, dir.filePath(QStringLiteral("tiled.ppm")));
        if (c.gdalReads && QStandardPaths::findExecutable(QStringLiteral("gdal_translate")).isEmpty())
            std::printf("gdal_translate is not installed: not compared\n");
        else if (c.gdalReads)
            EXPECT_EQ(gdal, want) << "GDAL";
    }
}

TEST(GeoTiff, TileOrStripShorterThanItsPixelsIsRefusedInTheProgramsWords)
{
    // An uncompressed tile or strip whose byte count is smaller than its
    // pixels: what lies behind it is another's. Refused, in the program's
    // words, from the file and from its bytes.
    const QByteArray tiled = test::TiledRgbTiff(40, 20, 16, -100, 0);
    QByteArray strips = directoryFirstTiff(false, 1);
    const qsizetype firstCount = 8 + 2 + 10 * 12 + 4 + 8 + 4 * 2;
    ASSERT_EQ(strips[firstCount + 1], char(0x02)); // 512 bytes
    strips[firstCount + 1] = char(0x01);            // 256
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("short.tif"));
    for (const auto &[bytes, says] : {std::pair{tiled, QStringLiteral("tile 1 of 6")},
                                      std::pair{strips, QStringLiteral("strip 1 of 2")}}) {
        SCOPED_TRACE(says.toStdString());
        ASSERT_TRUE(test::WriteFileBytes(name, bytes));
        for (const bool fromFile : {true, false}) {
            QImage image;
            QSize declared;
            QString error;
            EXPECT_FALSE(fromFile ? TGeoTIFF::Decode(name, image, declared, error)
                                  : TGeoTIFF::Decode(bytes, image, declared, error));
            EXPECT_EQ(error, QStringLiteral("The TIFF image cannot be read: the byte count of %1 is smaller than its "
                                            "pixels")
                                 .arg(says));
            EXPECT_TRUE(test::IsOwnTiffMessage(error));
        }
    }
}

TEST(GeoTiff, WhatCannotBeReadIsSaidInTheProgramsWords)
{
    // No text of the library reaches the user: a file that is no TIFF, one
    // whose pixels are of a kind or a compression that cannot be decoded,
    // one whose pixels are damaged, one cut off.
    QByteArray unknownCompression = test::TiffHeaderOnly(16, 16);
    QByteArray unknownKind = unknownCompression;
    QByteArray damagedLzw;
    {
        QTemporaryDir dir;
        const QString lzw = dir.filePath(QStringLiteral("lzw.tif"));
        ASSERT_TRUE(test::WriteTiff(lzw, 64, 64, true, COMPRESSION_LZW));
        damagedLzw = test::ReadFileBytes(lzw);
    }
    // The header's entries: tag, type, count, value; patched by tag.
    const auto patch = [](QByteArray &b, std::uint16_t tag, std::uint16_t value) {
        const auto u16 = [&](qsizetype at) { return std::uint16_t(uchar(b[at]) | uchar(b[at + 1]) << 8); };
        const qsizetype ifd = qsizetype(uchar(b[4]) | uchar(b[5]) << 8 | uchar(b[6]) << 16 | uchar(b[7]) << 24);
        for (int e = 0; e < u16(ifd); ++e) {
            const qsizetype at = ifd + 2 + 12 * e;
            if (u16(at) == tag) {
                b[at + 8] = char(value & 0xFF);
                b[at + 9] = char(value >> 8);
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(patch(unknownCompression, 259, 60000));
    ASSERT_TRUE(patch(unknownKind, 262, 60000)); // photometric interpretation
    // Garbage in the middle of the LZW codes.
    for (qsizetype i = damagedLzw.size() / 2; i < damagedLzw.size() / 2 + 64; ++i)
        damagedLzw[i] = char(0xFF);
    const QByteArray garbage(300, 'x');
    const QByteArray cutTiles = test::TiledRgbTiff(40, 20, 16, 0, 0).chopped(500);
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("bad.tif"));
    for (const auto &[bytes, what] : {std::pair{unknownCompression, "unknown compression"},
                                      std::pair{unknownKind, "unknown kind of pixels"},
                                      std::pair{damagedLzw, "damaged LZW codes"}, std::pair{garbage, "no TIFF"},
                                      std::pair{cutTiles, "cut in a tile"}}) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(test::WriteFileBytes(name, bytes));
        QImage image;
        QSize declared;
        QString error;
        if (TGeoTIFF::Decode(name, image, declared, error))
            continue; // the library may read damaged codes as other pixels
        EXPECT_TRUE(test::IsOwnTiffMessage(error)) << error.toStdString();
        QString fromBytes;
        EXPECT_FALSE(TGeoTIFF::Decode(bytes, image, declared, fromBytes));
        EXPECT_EQ(fromBytes, error);
        TMapImageLoad load;
        QString loadError;
        EXPECT_NE(LoadMapImageFile(name, load, loadError), TMapImageLoadResult::Loaded);
        EXPECT_TRUE(test::IsOwnTiffMessage(loadError)) << loadError.toStdString();
    }
}

TEST(GeoTiff, BottomUpImagesTallerThanABandAreUpright)
{
    // The library's RGBA reader turns each band of rows it reads upside
    // down by itself; an image stored from its bottom row taller than one
    // band (a million pixels) showed its bands in the wrong order. In
    // strips and in tiles, and down-sampled.
    struct Case {
        const char *what;
        int width, height;
        bool tiled;
    } cases[] = {
        {"grey strips, 3 bands", 1100, 2000, false},
        {"grey tiles, 3 bands", 1104, 2000, true},
        {"grey strips, down-sampled", 9000, 8000, false},
    };
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("up.tif"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Stored row r (from the bottom of the picture) is of grey r % 251.
        TIFF *tif = TIFFOpen(QFile::encodeName(name).constData(), "w");
        ASSERT_NE(tif, nullptr);
        TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, c.width);
        TIFFSetField(tif, TIFFTAG_IMAGELENGTH, c.height);
        TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
        TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
        TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_BOTLEFT);
        bool ok = true;
        if (c.tiled) {
            TIFFSetField(tif, TIFFTAG_TILEWIDTH, 16);
            TIFFSetField(tif, TIFFTAG_TILELENGTH, 16);
            std::vector<unsigned char> tile(16 * 16);
            for (int ty = 0; ty < c.height && ok; ty += 16)
                for (int tx = 0; tx < c.width && ok; tx += 16) {
                    for (int y = 0; y < 16; ++y)
                        std::fill_n(tile.begin() + y * 16, 16, (unsigned char)((ty + y) % 251));
                    ok = TIFFWriteTile(tif, tile.data(), std::uint32_t(tx), std::uint32_t(ty), 0, 0) > 0;
                }
        } else {
            TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 16);
            std::vector<unsigned char> row(size_t(c.width));
            for (int y = 0; y < c.height && ok; ++y) {
                std::fill(row.begin(), row.end(), (unsigned char)(y % 251));
                ok = TIFFWriteScanline(tif, row.data(), std::uint32_t(y), 0) == 1;
            }
        }
        TIFFClose(tif);
        ASSERT_TRUE(ok);
        QImage image;
        QSize declared;
        QString error;
        ASSERT_TRUE(TGeoTIFF::Decode(name, image, declared, error)) << error.toStdString();
        const int k = c.width / image.width();
        for (int y = 0; y < image.height(); ++y) {
            const int stored = c.height - 1 - y * k;
            ASSERT_EQ(qGray(image.pixel(image.width() / 2, y)), stored % 251) << "row " << y;
        }
    }
}

} // namespace
} // namespace brv
