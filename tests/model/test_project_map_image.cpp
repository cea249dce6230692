#include "model/project.h"

#include "maps/map_dialogs.h"
#include "model/units.h"

#include "project_samples.h"
#include "support/map_image_samples.h"
#include "support/scripted_ui_service.h"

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

TEST_F(ProjectMapImage, ProjectsThatEarlierBuildsSavedWithDamagedBitmaps)
{
    // Saved by the build that kept a bitmap file's bytes as they were
    // (tests/data/maps/bmp). A size field of 0 is recognised by the
    // bitmap's layout: the project opens and is saved sound. Bytes behind
    // the pixels that the size field leaves out cannot be told from what
    // follows: the project is refused, naming the background.
    QString error;
    std::unique_ptr<TProject> p = TProject::OpenFile(Data + QStringLiteral("bmp/old_zero_size_bmp.brv"), error);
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

    EXPECT_EQ(TProject::OpenFile(Data + QStringLiteral("bmp/old_trailing_bmp.brv"), error), nullptr);
    EXPECT_TRUE(error.contains(QLatin1String("background image"))) << error.toStdString();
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
