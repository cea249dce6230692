#include "model/project.h"

#include "model/map_dialogs.h"
#include "maps/mapfiles/metafile_convert.h"
#include "model/datalist.h"
#include "foundation/units.h"

#include "project_samples.h"
#include "support/counting_buffer.h"
#include "support/map_image_samples.h"
#include "support/scripted_ui_service.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace brv {
namespace {

using test::ProjectBytes;
using test::ReadProject;

const QString Data = QStringLiteral(BRIVANTO_TEST_DATA_DIR "/maps/");

// The georeference dialog answering with the corners it is shown, or
// refusing.
struct GeoRefAnswer {
    bool ok = true;
    TGeoRefDialogState seen;
    std::function<void(TGeoRefDialogState &)> edit;
};

// Every test answers the georeference dialog through `answer` and catches
// the messages in `ui`.
class ProjectMapImage : public test::ProjectTest {
protected:
    ProjectMapImage()
    {
        dialogs->geoRefDialog = [this](TGeoRefDialogState &s) {
            answer.seen = s;
            if (answer.edit)
                answer.edit(s);
            return answer.ok;
        };
    }
    ScriptedUiService ui;
    ScopedUiService uiGuard{ui};
    ScopedMapDialogs dialogs;
    GeoRefAnswer answer;
};

TEST_F(ProjectMapImage, JpegLoadsAndTheDialogSetsItsCornersInTheMapUnit)
{
    answer.edit = [](TGeoRefDialogState &s) {
        s.XMin = QStringLiteral("100");
        s.XMax = QStringLiteral("140");
    };
    TProject p;
    ASSERT_TRUE(p.OpenMapImage(Data + QStringLiteral("plan.jpg"), units::cm));
    EXPECT_EQ(answer.seen.ImageSize, QSize(40, 20));
    EXPECT_EQ(answer.seen.UnitText, ConvTypeToDescription(units::cm));
    EXPECT_EQ(answer.seen.XMax, QStringLiteral("4000")); // 40 m shown in cm
    EXPECT_EQ(p.MapFileFormat(), mfJPEG);
    EXPECT_EQ(p.MapImage()->Bytes(), test::ReadFileBytes(Data + QStringLiteral("plan.jpg")));
    EXPECT_EQ(p.MapBMP().size(), QSize(40, 20));
    EXPECT_DOUBLE_EQ(p.MapImgXMin(), 1);
    EXPECT_DOUBLE_EQ(p.MapImgXMax(), 1.4);
    // Corners not touched in the dialog keep their stored bits.
    EXPECT_EQ(p.MapImgYMin(), 0);
    EXPECT_EQ(p.MapImgYMax(), 20);
    EXPECT_TRUE(ui.requests().empty());
}

TEST_F(ProjectMapImage, UneditedCornersKeepTheirExactValue)
{
    TProject p;
    ASSERT_TRUE(p.OpenMapImage(Data + QStringLiteral("plan.jpg"), units::ft));
    const double odd = 1000.1234567890123;
    p.SetMapImageExtents(odd, odd + 0.1, -odd, 1 / 3.0);
    ASSERT_TRUE(p.GeoRefMapImage(units::ft));
    EXPECT_EQ(p.MapImgXMin(), odd);
    EXPECT_EQ(p.MapImgXMax(), odd + 0.1);
    EXPECT_EQ(p.MapImgYMin(), -odd);
    EXPECT_EQ(p.MapImgYMax(), 1 / 3.0);
    answer.ok = false;
    answer.edit = [](TGeoRefDialogState &s) { s.XMin = QStringLiteral("5"); };
    EXPECT_FALSE(p.GeoRefMapImage(units::ft));
    EXPECT_EQ(p.MapImgXMin(), odd);
}

TEST_F(ProjectMapImage, GeoreferencedTiffTakesTheWorldFileWithoutAsking)
{
    TProject p;
    ASSERT_TRUE(p.OpenMapImage(Data + QStringLiteral("georef.tif"), units::m));
    EXPECT_EQ(p.MapFileFormat(), mfBitmap);
    EXPECT_DOUBLE_EQ(p.MapImgXMin(), 1000);
    EXPECT_DOUBLE_EQ(p.MapImgXMax(), 1020);
    EXPECT_DOUBLE_EQ(p.MapImgYMin(), 1990);
    EXPECT_DOUBLE_EQ(p.MapImgYMax(), 2000);
    EXPECT_EQ(answer.seen.XMin, QStringLiteral("1000"));
}

TEST_F(ProjectMapImage, DxfDrawingBecomesABitmapWithTheDrawingsExtents)
{
    TProject p;
    ASSERT_TRUE(p.OpenMapImage(QStringLiteral(BRIVANTO_TEST_DATA_DIR "/dxf/rect100x50.dxf"), units::m));
    EXPECT_TRUE(ui.requests().empty());
    EXPECT_EQ(p.MapFileFormat(), mfDXFBitmap);
    // The bitmap shows exactly the drawing: its corners are inked, and the
    // georeference dialog offers the drawing's own extents.
    const QImage &bmp = p.MapBMP();
    ASSERT_FALSE(bmp.isNull());
    EXPECT_NEAR(double(bmp.width()) / bmp.height(), 2.0, 0.02);
    for (const QPoint corner : {QPoint(0, 0), QPoint(bmp.width() - 1, 0), QPoint(0, bmp.height() - 1),
                                QPoint(bmp.width() - 1, bmp.height() - 1)})
        EXPECT_NE(bmp.pixel(corner) & 0xFFFFFF, 0xFFFFFFu) << corner.x() << "," << corner.y();
    EXPECT_DOUBLE_EQ(p.MapImgXMin(), 0);
    EXPECT_DOUBLE_EQ(p.MapImgXMax(), 100);
    EXPECT_DOUBLE_EQ(p.MapImgYMin(), 0);
    EXPECT_DOUBLE_EQ(p.MapImgYMax(), 50);
    EXPECT_EQ(answer.seen.XMax, QStringLiteral("100"));
    // Stored as the rendered bitmap, it reopens without the drawing.
    std::unique_ptr<TProject> back = ReadProject(ProjectBytes(p));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->MapFileFormat(), mfDXFBitmap);
    EXPECT_EQ(back->MapImage()->Bytes(), p.MapImage()->Bytes());
    EXPECT_EQ(back->MapBMP().size(), bmp.size());
}

TEST_F(ProjectMapImage, AFailedLoadKeepsTheCurrentBackground)
{
    QTemporaryDir dir;
    const QByteArray jpeg = test::ReadFileBytes(Data + QStringLiteral("plan.jpg"));
    const struct {
        const char *name;
        QByteArray bytes;
    } files[] = {
        {"missing.jpg", QByteArray()},
        {"other.jpeg", jpeg},
        {"huge.jpg", test::WithJpegSize(jpeg, 65535, 65535)},
        {"cut.jpg", jpeg.left(jpeg.size() / 2)},
        {"huge.tif", test::TiffHeaderOnly(65535, 65535)},
        {"huge.wmf", test::SampleWmf(0x20000000)},
        {"drawing.dxf", QByteArray("0\nEOF\n")},
        {"truncated.bmp", test::ReadFileBytes(Data + QStringLiteral("bmp/truncated.bmp"))},
        {"huge.bmp", test::ReadFileBytes(Data + QStringLiteral("bmp/huge.bmp"))},
    };
    TProject p;
    ASSERT_TRUE(p.OpenMapImage(Data + QStringLiteral("georef.tif"), units::m));
    const QByteArray before = ProjectBytes(p);
    const qint64 pixels = p.MapBMP().cacheKey();
    for (const auto &f : files) {
        SCOPED_TRACE(f.name);
        const QString name = dir.filePath(QString::fromLatin1(f.name));
        if (!f.bytes.isNull())
            ASSERT_TRUE(test::WriteFileBytes(name, f.bytes));
        ui.clear();
        EXPECT_FALSE(p.OpenMapImage(name, units::m));
        ASSERT_EQ(ui.requests().size(), 1u);
        EXPECT_EQ(ui.requests()[0].type, mtError);
        EXPECT_EQ(ProjectBytes(p), before);
        EXPECT_EQ(p.MapBMP().cacheKey(), pixels);
    }
}

TEST_F(ProjectMapImage, EachKindOfBackgroundSavesAndReopensUnchanged)
{
    QTemporaryDir dir;
    const QString wmf = dir.filePath(QStringLiteral("plan.wmf"));
    const QString emf = dir.filePath(QStringLiteral("PLAN.EMF"));
    const QString bmp = dir.filePath(QStringLiteral("plan.bmp"));
    ASSERT_TRUE(test::WriteFileBytes(wmf, test::SampleWmf()));
    ASSERT_TRUE(test::WriteFileBytes(emf, test::SampleEmf()));
    ASSERT_TRUE(QImage(Data + QStringLiteral("plan.jpg")).save(bmp, "BMP"));
    const QString tif = dir.filePath(QStringLiteral("large.tif")); // kept as its own bytes
    ASSERT_TRUE(test::WriteTiff(tif, 1500, 1000));
    answer.edit = [](TGeoRefDialogState &s) {
        s.XMin = QStringLiteral("-12.5");
        s.YMax = QStringLiteral("333");
    };
    for (const QString &file :
         {Data + QStringLiteral("plan.jpg"), Data + QStringLiteral("georef.tif"), tif, bmp, wmf, emf}) {
        SCOPED_TRACE(file.toStdString());
        TProject p;
        ASSERT_TRUE(p.OpenMapImage(file, units::m));
        const QByteArray bytes = ProjectBytes(p);
        std::unique_ptr<TProject> back = ReadProject(bytes);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->MapFileFormat(), p.MapFileFormat());
        EXPECT_EQ(back->MapImage()->Bytes(), p.MapImage()->Bytes());
        EXPECT_EQ(back->MapImgXMin(), -12.5);
        EXPECT_EQ(back->MapImgXMax(), p.MapImgXMax());
        EXPECT_EQ(back->MapImgYMin(), p.MapImgYMin());
        EXPECT_EQ(back->MapImgYMax(), 333);
        // The pixels are there again after reading.
        EXPECT_EQ(back->MapBMP().size(), p.MapBMP().size());
        EXPECT_EQ(ProjectBytes(*back), bytes);
        back->ClearMapImage();
        EXPECT_TRUE(back->MapBMP().isNull());
        EXPECT_EQ(back->MapImgXMin(), -12.5);
    }
    EXPECT_TRUE(ui.requests().empty());
}

TEST_F(ProjectMapImage, ProjectsThatEarlierBuildsSavedWithDamagedBitmapsOpenWithTheirBackground)
{
    // Saved by the build that kept a bitmap file's bytes as they were
    // (tests/data/maps/bmp): a size field of 0, 100 bytes behind the pixels
    // that the size field leaves out, zeros behind the pixels up to a whole
    // 4096-byte block. Each opens with its background and is saved sound.
    for (const char *name : {"old_zero_size_bmp.brv", "old_trailing_bmp.brv", "old_padded_bmp.brv"}) {
        SCOPED_TRACE(name);
        QString error;
        std::unique_ptr<TProject> p = TProject::OpenFile(Data + QStringLiteral("bmp/") + QLatin1String(name), error);
        ASSERT_NE(p, nullptr) << error.toStdString();
        EXPECT_EQ(p->MapFileFormat(), mfBitmap);
        ASSERT_EQ(p->MapBMP().size(), QSize(40, 20));
        EXPECT_EQ(p->MapBMP().pixel(1, 1) & 0xFFFFFF, 0xFF0000u);
        EXPECT_EQ(p->MapBMP().pixel(38, 18) & 0xFFFFFF, 0x0000FFu);
        EXPECT_EQ(p->MapImgXMin(), 100);
        EXPECT_EQ(p->MapImgYMax(), 220);
        EXPECT_EQ(p->Count(), 1);
        TBmpLayout layout;
        ASSERT_TRUE(ReadBmpLayout(p->MapImage()->Bytes(), layout));
        EXPECT_EQ(layout.FileSize, quint32(p->MapImage()->Bytes().size()));
        const QByteArray bytes = ProjectBytes(*p);
        std::unique_ptr<TProject> back = ReadProject(bytes);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->MapImage()->Bytes(), p->MapImage()->Bytes());
        EXPECT_EQ(ProjectBytes(*back), bytes);
    }
    EXPECT_TRUE(ui.requests().empty());
}

TEST_F(ProjectMapImage, ADamagedBitmapBackgroundIsLeftOutOrRefusedButNeverMisread)
{
    // Variants of the padded project of the earlier build: the bitmap file
    // it stores as it was (4096 bytes, 2454 of them the bitmap) is padded
    // further, or damaged in itself, or what follows it is.
    const QByteArray project = test::ReadFileBytes(Data + QStringLiteral("bmp/old_padded_bmp.brv"));
    const QByteArray padded = test::ReadFileBytes(Data + QStringLiteral("bmp/padded.bmp"));
    const qsizetype at = project.indexOf(padded);
    ASSERT_GT(at, 0);
    const qsizetype behind = at + padded.size(); // the symbol colour
    const auto padMore = [&](qsizetype n) { return QByteArray(project).insert(behind, QByteArray(n, '\0')); };
    const auto damage = [&](qsizetype where, QByteArray with) {
        return QByteArray(project).replace(where, with.size(), with);
    };
    const qsizetype firstTest = project.indexOf(QByteArray("\x09TPumptest"), behind);
    ASSERT_GT(firstTest, behind);
    enum Outcome { WithBackground, WithoutPixels, WithoutBackground, Refused };
    struct Case {
        const char *what;
        QByteArray bytes;
        Outcome outcome;
    } cases[] = {
        {"60 KiB of padding", padMore(60 * 1024), WithBackground},
        {"padding beyond what is searched", padMore(64 * 1024), Refused},
        {"the bitmap's planes field 2", damage(at + 26, QByteArray("\x02", 1)), WithoutPixels},
        {"no \"BM\" at the start", damage(at, "XX"), WithoutBackground},
        {"no test class behind it", damage(firstTest + 1, "X"), Refused},
        {"cut behind the bitmap", project.left(behind + 20), Refused},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = dir.filePath(QStringLiteral("old.brv"));
        ASSERT_TRUE(test::WriteFileBytes(name, c.bytes));
        ui.clear();
        QString error;
        std::unique_ptr<TProject> p = TProject::OpenFile(name, error);
        if (c.outcome == Refused) {
            EXPECT_EQ(p, nullptr);
            EXPECT_TRUE(error.contains(QLatin1String("background image (a bitmap)"))) << error.toStdString();
            continue;
        }
        ASSERT_NE(p, nullptr) << error.toStdString();
        EXPECT_EQ(p->Count(), 1);
        EXPECT_EQ(p->MapImgYMax(), 220);
        // One word of what became of the background, unless it is shown,
        // for the window to say once the project shows.
        EXPECT_EQ(p->MapImageProblem().isEmpty(), c.outcome == WithBackground);
        EXPECT_TRUE(ui.requests().empty());
        EXPECT_EQ(p->MapBMP().isNull(), c.outcome != WithBackground);
        EXPECT_EQ(p->MapImage() == nullptr, c.outcome == WithoutBackground);
        EXPECT_EQ(p->MapFileFormat(), c.outcome == WithoutBackground ? mfNone : mfBitmap);
        // Whatever is kept is saved so that it opens again as it is.
        const QByteArray bytes = ProjectBytes(*p);
        std::unique_ptr<TProject> back = ReadProject(bytes);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(ProjectBytes(*back), bytes);
    }
}

TEST_F(ProjectMapImage, ABitmapWhoseColourProfileLooksLikeAStoredTiffReopensAsTheLoadedPicture)
{
    // Bitmaps with a version 5 header keep their colour profile, which lies
    // behind the pixels. A profile that starts like the TIFF that a stored
    // TIFF carries behind its preview was taken for one: a 64 x 48 bitmap
    // reopened as the 511 x 3 TIFF in its profile.
    QTemporaryDir dir;
    const QString tifName = dir.filePath(QStringLiteral("strip.tif"));
    ASSERT_TRUE(test::WriteTiff(tifName, 511, 3));
    const QByteArray tiff = test::ReadFileBytes(tifName);
    const QByteArray marked = QByteArray("BRIVTIFF") + tiff;
    const struct {
        const char *what;
        int width, height, bits;
        QByteArray between, profile;
    } cases[] = {
        {"8 bits, the marked TIFF as the profile", 64, 48, 8, {}, marked},
        {"24 bits, the marked TIFF as the profile", 64, 48, 24, {}, marked},
        {"8 bits, the TIFF alone as the profile", 64, 48, 8, {}, tiff},
        {"8 bits, the marked TIFF before the profile", 64, 48, 8, marked, QByteArray(16, 'p')},
        {"24 bits, 512 x 512 with the marked TIFF as the profile", 512, 512, 24, {}, marked},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = dir.filePath(QStringLiteral("profiled.bmp"));
        ASSERT_TRUE(
            test::WriteFileBytes(name, test::V5BitmapWithProfile(c.width, c.height, c.bits, c.between, c.profile)));
        TProject p;
        ASSERT_TRUE(p.OpenMapImage(name, units::m));
        ASSERT_EQ(p.MapBMP().size(), QSize(c.width, c.height));
        EXPECT_EQ(p.MapBMP().pixel(5, 7) & 0xFFFFFF, c.bits == 8 ? 0x292929u : 0x802314u);
        const QByteArray bytes = ProjectBytes(p);
        std::unique_ptr<TProject> back = ReadProject(bytes);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->MapImage()->Bytes(), p.MapImage()->Bytes());
        EXPECT_EQ(back->MapBMP().size(), p.MapBMP().size());
        EXPECT_EQ(back->MapBMP(), p.MapBMP());
        EXPECT_EQ(ProjectBytes(*back), bytes);
    }
    EXPECT_TRUE(ui.requests().empty());
}

TEST_F(ProjectMapImage, TheSearchForTheMapBlockBehindAPaddedBitmapReadsTheFileAFewTimesAtMost)
{
    // A project whose bitmap is followed by 8 KiB of the bytes 01 00 before
    // the rest of its map block, so that the bitmap's length is in doubt:
    // at every second position of the padding the contour block's label
    // format claims 65537 characters, which the rest of the file (270 KB,
    // most of it water levels) could hold. Looked for in full at each
    // position, the search read half a gigabyte. The same padding followed by zeros has
    // no map block behind it.
    TProject p;
    TTimeWaterlevel *wl = p.ActivePT()->AddObsWell(p.CreateWell());
    for (int i = 0; i < 10000; ++i)
        wl->AddDatapoint(10.0 * (i + 1), 0.001 * i);
    const QByteArray bmp = test::Rle8Bitmap(40, 20, {qRgb(255, 255, 255), qRgb(255, 0, 0)},
                                            [](int x, int) { return std::uint8_t(x < 10 ? 1 : 0); });
    auto graphic = std::make_unique<TMyBitmap>();
    graphic->SetBytes(bmp);
    p.SetMapImage(std::move(graphic));
    p.SetMapImageExtents(100, 140, 200, 220);
    const QByteArray project = ProjectBytes(p);
    const qsizetype behind = project.indexOf(bmp) + bmp.size();
    QByteArray pattern;
    for (int i = 0; i < 4096; ++i)
        pattern.append("\x01\x00", 2);
    const QByteArray padded = QByteArray(project).insert(behind, pattern);
    QByteArray withoutBlock = padded;
    withoutBlock.replace(behind + pattern.size(), padded.size() - behind - pattern.size(),
                         QByteArray(padded.size() - behind - pattern.size(), '\0'));
    for (const bool blockBehind : {true, false}) {
        SCOPED_TRACE(blockBehind ? "the map block behind the padding" : "zeros behind the padding");
        QByteArray bytes = blockBehind ? padded : withoutBlock;
        test::CountingBuffer device(&bytes);
        BinaryStream in(&device);
        TProject back(Bare);
        if (blockBehind) {
            ASSERT_TRUE(back.ReadFromStream(in));
            EXPECT_EQ(back.MapImage()->Bytes().size(), bmp.size() + pattern.size());
            EXPECT_EQ(back.MapBMP().size(), QSize(40, 20));
            EXPECT_EQ(back.MapImgYMax(), 220);
            ASSERT_EQ(back.Count(), 1);
        } else {
            try {
                back.ReadFromStream(in);
                ADD_FAILURE() << "opened without a map block";
            } catch (const StreamError &e) {
                EXPECT_TRUE(e.message().contains(QLatin1String("background image (a bitmap)")))
                    << e.message().toStdString();
            }
        }
        EXPECT_LE(device.bytesRead, 4 * bytes.size());
    }
}

// The search for the map block behind a padded bitmap takes the contour
// block's two texts, the label format and the label font's face name, as
// long as a searched block may hold them (1024 characters each, with the
// longest class name behind them): its window reaches as far as the
// readers read such a block. Texts far longer are not looked for.
TEST_F(ProjectMapImage, TheSearchFindsAMapBlockWithTheLongestTextsItTakes)
{
    const QByteArray bmp = test::Rle8Bitmap(40, 20, {qRgb(255, 255, 255), qRgb(255, 0, 0)},
                                            [](int x, int) { return std::uint8_t(x < 10 ? 1 : 0); });
    for (const int chars : {1024, 1100}) {
        SCOPED_TRACE(chars);
        TProject p;
        auto graphic = std::make_unique<TMyBitmap>();
        graphic->SetBytes(bmp);
        p.SetMapImage(std::move(graphic));
        p.SetMapImageExtents(100, 140, 200, 220);
        p.ContourMap()->LineLabelFormat = QString(chars, QLatin1Char('0'));
        p.ContourMap()->LineLabelFont.SetFontName(QString(chars, QLatin1Char('F')));
        QByteArray bytes = ProjectBytes(p);
        bytes.insert(bytes.indexOf(bmp) + bmp.size(), QByteArray(100, '\0'));
        if (chars == 1024) {
            std::unique_ptr<TProject> back = ReadProject(bytes);
            ASSERT_NE(back, nullptr);
            EXPECT_EQ(back->MapImage()->Bytes().size(), bmp.size() + 100);
            EXPECT_EQ(back->MapBMP().size(), QSize(40, 20));
            EXPECT_EQ(back->ContourMap()->LineLabelFont.FontName(), QString(chars, QLatin1Char('F')));
            EXPECT_EQ(back->MapImgYMax(), 220);
        } else {
            EXPECT_THROW(ReadProject(bytes), StreamError);
        }
    }
}

// A background that holds 50 times fewer bytes than its pixels: a site
// plan of 3000 x 2000 palette pixels, white with a red grid and a blue
// block, as an RLE8 bitmap; the plan of test::WriteTiff as an LZW TIFF.
QString writeCompressedPlan(const QTemporaryDir &dir, bool tiff)
{
    if (tiff) {
        const QString name = dir.filePath(QStringLiteral("plan.tif"));
        return test::WriteTiff(name, 1500, 1000, true, COMPRESSION_LZW) ? name : QString();
    }
    const QString name = dir.filePath(QStringLiteral("plan.bmp"));
    const std::vector<QRgb> palette = {qRgb(255, 255, 255), qRgb(255, 0, 0), qRgb(0, 0, 255)};
    const auto index = [](int x, int y) -> std::uint8_t {
        if (x >= 1000 && x < 1300 && y >= 800 && y < 1000)
            return 2;
        return x % 250 == 0 || y % 250 == 0 ? 1 : 0;
    };
    return test::WriteFileBytes(name, test::Rle8Bitmap(3000, 2000, palette, index)) ? name : QString();
}

TEST_F(ProjectMapImage, ACompressedBackgroundAddsLittleMoreThanItsFileAndReopensPixelForPixel)
{
    for (const bool tiff : {false, true}) {
        SCOPED_TRACE(tiff ? "LZW TIFF" : "RLE8 bitmap");
        QTemporaryDir dir;
        const QString file = writeCompressedPlan(dir, tiff);
        ASSERT_FALSE(file.isEmpty());
        TProject p;
        const qint64 without = ProjectBytes(p).size();
        ASSERT_TRUE(p.OpenMapImage(file, units::m));
        const QByteArray bytes = ProjectBytes(p);
        EXPECT_LE(bytes.size() - without, QFileInfo(file).size() + 128 * 1024);
        std::unique_ptr<TProject> back = ReadProject(bytes);
        ASSERT_NE(back, nullptr);
        ASSERT_FALSE(p.MapBMP().isNull());
        EXPECT_EQ(back->MapBMP(), p.MapBMP());
        EXPECT_EQ(ProjectBytes(*back), bytes);
    }
    EXPECT_TRUE(ui.requests().empty());
}

TEST_F(ProjectMapImage, TwoProjectsWithTheSameBackgroundAreSavedAsTheSameBytes)
{
    // A TIFF kept behind a preview of many colours, and one stored as a
    // bitmap of its pixels: opened into two projects, with other leftovers
    // in memory each time, both save the same bytes.
    QTemporaryDir dir;
    const QString lzw = dir.filePath(QStringLiteral("gradient.tif"));
    const QString plain = dir.filePath(QStringLiteral("plain.tif"));
    ASSERT_TRUE(test::WriteGradientTiff(lzw, 3000, 2000));
    ASSERT_TRUE(test::WriteTiff(plain, 301, 200, false));
    for (const QString &file : {lzw, plain}) {
        SCOPED_TRACE(file.toStdString());
        QByteArray saved[2];
        for (int i = 0; i < 2; ++i) {
            test::DirtyHeap(96 * 1024, i == 0 ? 0xA5 : 0x5A);
            TProject p;
            ASSERT_TRUE(p.OpenMapImage(file, units::m));
            saved[i] = ProjectBytes(p);
        }
        EXPECT_TRUE(saved[0] == saved[1]);
    }
    EXPECT_TRUE(ui.requests().empty());
}

TEST_F(ProjectMapImage, AMetafileBackgroundWithoutItsRendererSaysWhyAndKeepsItsBytes)
{
    // Saved while the renderer was there, opened where it is missing.
    QTemporaryDir dir;
    const QString wmf = dir.filePath(QStringLiteral("plan.wmf"));
    ASSERT_TRUE(test::WriteFileBytes(wmf, test::SampleWmf()));
    TProject p;
    ASSERT_TRUE(p.OpenMapImage(wmf, units::m));
    ASSERT_FALSE(p.MapBMP().isNull());
    const QString name = dir.filePath(QStringLiteral("plan.brv"));
    p.SaveToFile(name);
    const QString missing = dir.filePath(QStringLiteral("lib/brivanto-metafile"));
    ScopedMetafileProgram renderer(missing);
    ui.clear();
    QString error;
    std::unique_ptr<TProject> opened = TProject::OpenFile(name, error);
    ASSERT_NE(opened, nullptr) << error.toStdString();
    EXPECT_TRUE(ui.requests().empty());
    const QString problem = opened->MapImageProblem();
    EXPECT_TRUE(problem.contains(QLatin1String("cannot be shown"))) << problem.toStdString();
    EXPECT_TRUE(problem.contains(QDir::toNativeSeparators(missing))) << problem.toStdString();
    EXPECT_TRUE(opened->MapBMP().isNull());
    EXPECT_EQ(opened->MapFileFormat(), mfWMF);
    EXPECT_EQ(ProjectBytes(*opened), ProjectBytes(p));
}

TEST_F(ProjectMapImage, AStoredImageThatCannotBeDecodedKeepsItsBytes)
{
    TProject p;
    auto jpeg = std::make_unique<TMyJPEG>();
    jpeg->SetBytes(QByteArray("not a jpeg at all"));
    p.SetMapImage(std::move(jpeg));
    const QByteArray bytes = ProjectBytes(p);
    std::unique_ptr<TProject> back = ReadProject(bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->MapBMP().isNull());
    EXPECT_EQ(ProjectBytes(*back), bytes);
}

} // namespace
} // namespace brv
