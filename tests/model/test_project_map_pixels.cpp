// Backgrounds whose stored form is a 24-bit bitmap of their pixels (an
// uncompressed TIFF, a plain 24-bit BMP) are held as those pixels alone and
// written from them when the project is saved. The project's bytes stay
// those of the bitmap made whole at load (the TIFF's pixels written into
// one buffer, the BMP's own bytes cut after its pixels), the project
// reopens pixel for pixel, saves alike every time, and a load that fails
// leaves the background that was there.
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
