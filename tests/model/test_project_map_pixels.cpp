// Backgrounds whose stored form is a 24-bit bitmap of their pixels (an
// uncompressed TIFF, a plain 24-bit BMP) are held as those pixels alone and
// written from them when the project is saved. The project's bytes stay
// those of the bitmap made whole at load (the TIFF's pixels written into
// one buffer, the BMP's own bytes cut after its pixels), the project
// reopens pixel for pixel, saves alike every time, and a load that fails
// leaves the background that was there. Run-length bitmaps that are not
// kept as their bytes are stored as palette bitmaps of what they show.
#include "model/project.h"

#include "model/map_dialogs.h"
#include "maps/mapfiles/geo_tiff.h"
#include "maps/mapfiles/map_image_file.h"
#include "foundation/units.h"

#include "project_samples.h"
#include "support/map_image_samples.h"
#include "support/scripted_ui_service.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <tuple>

namespace brv {
namespace {

using test::ProjectBytes;
using test::ReadProject;

class ProjectMapPixels : public test::ProjectTest {
protected:
    ProjectMapPixels()
    {
        dialogs->geoRefDialog = [this](TGeoRefDialogState &) { return georefOk; };
    }
    ScriptedUiService ui;
    ScopedUiService uiGuard{ui};
    ScopedMapDialogs dialogs;
    bool georefOk = true;
    QTemporaryDir dir;
};

// A 24-bit bitmap of width x height pixels of a pattern: rows from the
// bottom unless topDown, gap bytes between the headers and the pixels,
// padding filled with pad, tail bytes behind the pixels and a size field
// of sizeField (0: the real length).
QByteArray rgbBmp(int width, int height, bool topDown = false, int gap = 0, char pad = 0, int tail = 0,
                  std::uint32_t sizeField = 0)
{
    const std::uint32_t stride = std::uint32_t(width * 3 + 3) / 4 * 4;
    const std::uint32_t offset = 54 + std::uint32_t(gap);
    const std::uint32_t length = offset + stride * std::uint32_t(height);
    QByteArray b("BM");
    test::putU32s(b, {sizeField ? sizeField : length, 0, offset, 40, std::uint32_t(width),
                      std::uint32_t(topDown ? -height : height)});
    test::putU16(b, 1);
    test::putU16(b, 24);
    // A resolution that is no number of pixels a metre when it is rows
    // from the top (some writers leave any number there).
    test::putU32s(b, {0, stride * std::uint32_t(height), topDown ? std::uint32_t(-7) : 3780,
                      topDown ? 0 : 2834, 0, 0});
    for (int i = 0; i < gap; ++i)
        b += char(0x5A + i);
    for (int r = 0; r < height; ++r) {
        for (int x = 0; x < width; ++x) {
            b += char((x * 11 + r) & 0xFF);
            b += char((x + r * 7) & 0xFF);
            b += char((x * r + 3) & 0xFF);
        }
        b += QByteArray(int(stride) - width * 3, pad);
    }
    return b + QByteArray(tail, '\x77');
}

// The project holding the background loaded from file, its extents those
// of the load.
std::unique_ptr<TProject> withBackground(const QString &file, TMapImageLoad &load)
{
    QString error;
    if (LoadMapImageFile(file, load, error) != TMapImageLoadResult::Loaded) {
        ADD_FAILURE() << error.toStdString();
        return nullptr;
    }
    auto p = std::make_unique<TProject>(Bare);
    p->SetMapImageExtents(load.Extent.XMin, load.Extent.XMax, load.Extent.YMin, load.Extent.YMax);
    p->MapBMP() = load.Bitmap;
    p->SetMapImage(std::move(load.Graphic));
    return p;
}

TEST_F(ProjectMapPixels, SavedAsTheBitmapMadeWholeReopenedPixelForPixel)
{
    struct Case {
        const char *name;
        QString file;
        // The stored form as it was made whole at load: the bitmap of the
        // decoded TIFF, or the BMP cut after its pixels with its size
        // field set.
        bool tiff = false;
    };
    const auto bmpFile = [&](const char *name, const QByteArray &bytes) {
        const QString file = dir.filePath(QString::fromLatin1(name) + QStringLiteral(".bmp"));
        test::WriteFileBytes(file, bytes);
        return file;
    };
    const QString tiff = dir.filePath(QStringLiteral("plain.tif"));
    ASSERT_TRUE(test::WriteTiff(tiff, 37, 23, false));
    const QString tiffOneStrip = dir.filePath(QStringLiteral("strip.tif"));
    ASSERT_TRUE(test::WriteRgbTiff(tiffOneStrip, 40, 9, COMPRESSION_NONE, false,
                                   [](int x, int y, unsigned char *p) {
                                       p[0] = char(x * 5 + y);
                                       p[1] = char(y * 29);
                                       p[2] = char(x ^ y);
                                   }));
    const Case cases[] = {
        {"uncompressed TIFF, odd width", tiff, true},
        {"uncompressed TIFF, whole words", tiffOneStrip, true},
        {"BMP from the bottom", bmpFile("bottom", rgbBmp(37, 23))},
        {"BMP from the top", bmpFile("top", rgbBmp(38, 5, true))},
        {"BMP with bytes before its pixels", bmpFile("gap", rgbBmp(9, 4, false, 6))},
        {"BMP with a wrong size field", bmpFile("badsize", rgbBmp(9, 4, false, 0, 0, 0, 1))},
        {"BMP with bytes behind its pixels", bmpFile("tail", rgbBmp(9, 4, false, 0, 0, 13))},
        // Kept as its bytes: its rows could not be written again from the
        // pixels.
        {"BMP with bits in its padding", bmpFile("pad", rgbBmp(9, 4, false, 0, '\x01'))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray file = test::ReadFileBytes(c.file);
        QByteArray whole;
        QImage shown;
        if (c.tiff) {
            QSize declared;
            QString error;
            ASSERT_TRUE(TGeoTIFF::Decode(file, shown, declared, error)) << error.toStdString();
            whole = test::ReferenceRgbBitmap(shown);
        } else {
            whole = BitmapOfLength(file, CompleteBitmapLength(file));
            shown = QImage::fromData(file, "BMP").convertToFormat(QImage::Format_RGB32);
        }
        ASSERT_FALSE(shown.isNull());
        TMapImageLoad load;
        const std::unique_ptr<TProject> p = withBackground(c.file, load);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->MapBMP(), shown);
        EXPECT_EQ(p->MapBMP().dotsPerMeterX(), shown.dotsPerMeterX());
        EXPECT_EQ(p->MapBMP().dotsPerMeterY(), shown.dotsPerMeterY());
        const QByteArray saved = ProjectBytes(*p);

        // The same project with the stored form as the bitmap made whole.
        TProject reference(Bare);
        reference.SetMapImageExtents(p->MapImgXMin(), p->MapImgXMax(), p->MapImgYMin(), p->MapImgYMax());
        auto bytes = std::make_unique<TMyBitmap>(mfBitmap);
        bytes->SetBytes(whole);
        reference.SetMapImage(std::move(bytes));
        EXPECT_TRUE(saved == ProjectBytes(reference));
        EXPECT_TRUE(ProjectBytes(*p) == saved);

        const std::unique_ptr<TProject> back = ReadProject(saved);
        ASSERT_NE(back, nullptr);
        EXPECT_TRUE(back->MapImageProblem().isEmpty());
        EXPECT_EQ(back->MapBMP().convertToFormat(QImage::Format_RGB32), shown);
        EXPECT_TRUE(ProjectBytes(*back) == saved);
    }
}

// A run-length bitmap of Bits (8 or 4) of Width x |Height| pixels with a
// table of red, green and blue: in each of its first CodedRows rows (as
// stored) runs of 50 pixels of index (x / 50 + row) % 3, then its end
// code; an image size of ImageSize (0: that of the codes).
QByteArray rleStripes(int Bits, int Width, int Height, int CodedRows, std::uint32_t ImageSize = 0)
{
    QByteArray codes;
    for (int row = 0; row < CodedRows; ++row) {
        for (int x = 0; x < Width; x += 50) {
            const int index = (x / 50 + row) % 3;
            codes += char(std::min(50, Width - x));
            codes += char(Bits == 8 ? index : index << 4 | index);
        }
        codes += QByteArray("\0\0", 2);
    }
    codes += QByteArray("\0\x01", 2);
    QByteArray b("BM");
    test::putU32s(b, {std::uint32_t(66 + codes.size()), 0, 66, 40, std::uint32_t(Width), std::uint32_t(Height)});
    test::putU16(b, 1);
    test::putU16(b, std::uint16_t(Bits));
    test::putU32s(b, {Bits == 8 ? 1u : 2u, ImageSize ? ImageSize : std::uint32_t(codes.size()), 2835, 2835, 3, 0});
    test::putU32s(b, {0xFF0000, 0x00FF00, 0x0000FF});
    return b + codes;
}

TEST_F(ProjectMapPixels, RunLengthBitmapsNotKeptAsTheirCodesAreStoredAsPaletteBitmaps)
{
    // Headers that disagree with the codes (an image size too small, rows
    // from the top, which run-length bitmaps cannot have), codes that end
    // before the last row: such a bitmap is stored as the palette bitmap
    // of what it shows, no larger than one of its own depth, and shows
    // the same picture after a save and a reopen.
    constexpr int Width = 300;
    constexpr int Rows = 40;
    const struct {
        const char *what;
        int bits;
        int height;
        int codedRows;
        std::uint32_t imageSize;
    } cases[] = {
        {"RLE8, image size too small", 8, Rows, Rows, 4},
        {"RLE8, negative height", 8, -Rows, Rows, 0},
        {"RLE8, codes ending after 10 rows, image size too small", 8, Rows, 10, 4},
        {"RLE8, codes ending after 10 rows, negative height", 8, -Rows, 10, 0},
        {"RLE4, image size too small", 4, Rows, Rows, 4},
        {"RLE4, negative height", 4, -Rows, Rows, 0},
        {"RLE4, codes ending after 10 rows, negative height", 4, -Rows, 10, 0},
    };
    const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray file = rleStripes(c.bits, Width, c.height, c.codedRows, c.imageSize);
        ASSERT_LT(CompleteBitmapLength(file), 0) << "kept as its codes";
        const QString name = dir.filePath(QStringLiteral("rle.bmp"));
        ASSERT_TRUE(test::WriteFileBytes(name, file));
        QImage want(Width, Rows, QImage::Format_RGB32);
        want.fill(Qt::white);
        for (int row = 0; row < c.codedRows; ++row)
            for (int x = 0; x < Width; ++x)
                want.setPixel(x, c.height < 0 ? row : Rows - 1 - row, colours[(x / 50 + row) % 3]);

        TMapImageLoad load;
        const std::unique_ptr<TProject> p = withBackground(name, load);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->MapBMP(), want);
        const QByteArray stored = test::WrittenStoredForm(*p->MapImage());
        TBmpLayout layout;
        ASSERT_TRUE(ReadBmpLayout(stored, layout));
        EXPECT_LE(layout.BitCount, c.bits);
        const qint64 paletteBitmap = 54 + 4 * (qint64(1) << c.bits) + (qint64(Width) * c.bits + 31) / 32 * 4 * Rows;
        EXPECT_LE(stored.size(), paletteBitmap);

        const QByteArray saved = ProjectBytes(*p);
        const std::unique_ptr<TProject> back = ReadProject(saved);
        ASSERT_NE(back, nullptr);
        EXPECT_TRUE(back->MapImageProblem().isEmpty());
        EXPECT_EQ(back->MapBMP().convertToFormat(QImage::Format_RGB32), want);
        EXPECT_TRUE(ProjectBytes(*back) == saved);
    }
}

TEST_F(ProjectMapPixels, AFailedOrCancelledLoadKeepsTheBackgroundHeldAsPixels)
{
    const QString tiff = dir.filePath(QStringLiteral("plain.tif"));
    ASSERT_TRUE(test::WriteTiff(tiff, 37, 23, false));
    TProject p;
    ASSERT_TRUE(p.OpenMapImage(tiff, units::m));
    const QByteArray before = ProjectBytes(p);
    const QImage shown = p.MapBMP();

    const QString cut = dir.filePath(QStringLiteral("cut.bmp"));
    const QByteArray bmp = rgbBmp(37, 23);
    test::WriteFileBytes(cut, bmp.left(bmp.size() - 40));
    const QString other = dir.filePath(QStringLiteral("other.bmp"));
    test::WriteFileBytes(other, rgbBmp(12, 7));
    for (const auto &[name, file, cancel] :
         {std::tuple{"cut bitmap", cut, false}, std::tuple{"georeference cancelled", other, true},
          std::tuple{"no such file", dir.filePath(QStringLiteral("none.bmp")), false}}) {
        SCOPED_TRACE(name);
        georefOk = !cancel;
        EXPECT_FALSE(p.OpenMapImage(file, units::m));
        EXPECT_EQ(p.MapBMP(), shown);
        EXPECT_TRUE(ProjectBytes(p) == before);
    }
}

} // namespace
} // namespace brv
