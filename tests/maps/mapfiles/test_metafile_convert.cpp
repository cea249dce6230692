#include "maps/mapfiles/metafile_convert.h"

#include "maps/mapfiles/map_image_file.h"
#include "platform/metafile_reply.h"
#include "platform/sanitizer_build.h"

#include "support/map_image_samples.h"
#include "support/scripted_ui_service.h"
#include "support/temp_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <vector>

namespace brv {
namespace {

const QString Data = QStringLiteral(BRIVANTO_TEST_DATA_DIR "/maps/");

bool anyPixel(const QImage &image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour)
                return true;
    return false;
}

// The hostile metafiles of tests/data/maps (make_hostile_metafiles.py). Each
// is rendered by the child with bounds of its own; none of them hangs the
// test, and what the metafile wrote as SVG markup never draws anything.
TEST(MetafileConvert, HostileMetafilesAreBoundedAndDrawNothingOfTheirMarkup)
{
    // A red picture where image_href.wmf points.
    const QString probe = QStringLiteral("/tmp/brivanto-href-probe.png");
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(qRgb(255, 0, 0));
    ASSERT_TRUE(red.save(probe, "PNG"));
    struct Case {
        const char *file;
        bool enhanced;
        bool shown;
        QRgb absent; // a colour that must not appear
    } cases[] = {
        {"use_fanout.wmf", false, true, qRgb(255, 0, 0)}, // its red rectangle is drawn through <use> only
        {"image_href.wmf", false, true, qRgb(255, 0, 0)}, // the local file is not drawn
        {"huge_frame.emf", true, false, 0},               // 1 x 2,147,483,519: no shape that can be shown
        {"polygon_4000.wmf", false, true, qRgb(255, 0, 0)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const QByteArray bytes = test::ReadFileBytes(Data + QLatin1String(c.file));
        ASSERT_FALSE(bytes.isEmpty());
        MetafileLimits limits;
        limits.timeoutMs = 60000; // far more than any of them needs, far less than a fan-out
        QImage pixels;
        QString error;
        const bool shown = RenderMetafileInChild(bytes, c.enhanced, pixels, error, limits);
        EXPECT_EQ(shown, c.shown) << error.toStdString();
        if (!shown) {
            EXPECT_FALSE(error.isEmpty());
            EXPECT_TRUE(pixels.isNull());
            continue;
        }
        EXPECT_LE(qint64(pixels.width()) * pixels.height(), limits.maxPixels);
        EXPECT_FALSE(anyPixel(pixels, c.absent));
    }
    QFile::remove(probe);
}

// The star of polygon_4000.wmf through our scan conversion: its black
// outlines (one pixel wide, 4,000 of them across the picture) cover most of
// it, the corners outside the ellipse stay white.
TEST(MetafileConvert, ManyEdgedPolygonIsFilled)
{
    QImage pixels;
    QString error;
    MetafileLimits limits;
    limits.timeoutMs = 60000;
    ASSERT_TRUE(RenderMetafileInChild(test::ReadFileBytes(Data + QStringLiteral("polygon_4000.wmf")), false, pixels,
                                      error, limits))
        << error.toStdString();
    ASSERT_EQ(pixels.size(), QSize(1000, 500));
    EXPECT_EQ(pixels.pixel(2, 2), qRgb(255, 255, 255)); // outside the ellipse
    EXPECT_EQ(pixels.pixel(997, 497), qRgb(255, 255, 255));
    EXPECT_EQ(pixels.pixel(500, 250), qRgb(0, 0, 0));
}

// A metafile proposes its own size in pixels as its extents, however much
// it paints and however small its drawing had to be made for that: a
// 4096 x 4096 frame painted once, a thousand and ten thousand times over
// (drawn at about a half and a ninth of its side) and ten thousand small
// rectangles. The pixels, stretched over those extents, cover the whole
// frame: the drawing fills them to their last row and column.
TEST(MetafileConvert, MetafileProposesItsOwnSizeHoweverSmallItIsDrawn)
{
    const auto rectangles = [](int count, std::uint16_t side) {
        QByteArray records;
        test::PutWmfRecord(records, 0x020B, {0, 0});                 // SetWindowOrg
        test::PutWmfRecord(records, 0x020C, {4096, 4096});           // SetWindowExt
        test::PutWmfRecord(records, 0x02FC, {0, 0x8000, 0x0000, 0}); // CreateBrushIndirect: solid green
        test::PutWmfRecord(records, 0x012D, {0});                    // SelectObject
        test::PutWmfRecord(records, 0x041B, {4096, 4096, 0, 0});     // Rectangle over the whole frame
        for (int k = 1; k < count; ++k) {
            const auto at = std::uint16_t(side == 4096 ? 0 : 100 + (k * 37) % 2800); // clear of the corners
            test::PutWmfRecord(records, 0x041B, {std::uint16_t(at + side), std::uint16_t(at + side), at, at});
        }
        return test::PlaceableWmf(records, 4096, 4096);
    };
    const struct Case {
        const char *what;
        QByteArray wmf;
        bool smaller; // drawn smaller than its frame
        bool costly;  // ten thousand records: a second of the 10 s a background may take
    } cases[] = {
        {"painted once", rectangles(1, 4096), false, false},
        {"painted 1,000 times", rectangles(1000, 4096), true, false},
        {"painted 10,000 times", rectangles(10000, 4096), true, true},
        {"10,000 small rectangles", rectangles(10000, 16), false, true},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Under a sanitizer the renderer is many times slower (its allocator
        // copies the converter's growing text of the drawing at every
        // record), and ten thousand records run out of time.
        if (SanitizerBuild && c.costly)
            continue;
        const QString name = dir.filePath(QStringLiteral("frame.wmf"));
        TMapImageLoad load;
        QString error;
        ASSERT_EQ(test::LoadWrittenMapImage(name, c.wmf, load, error), TMapImageLoadResult::Loaded)
            << error.toStdString();
        EXPECT_TRUE(load.HasExtents);
        EXPECT_EQ(load.Extent.XMin, 0);
        EXPECT_EQ(load.Extent.XMax, 4096);
        EXPECT_EQ(load.Extent.YMin, 0);
        EXPECT_EQ(load.Extent.YMax, 4096);
        EXPECT_EQ(load.Bitmap.width() < 4096, c.smaller) << load.Bitmap.width();
        EXPECT_EQ(load.Bitmap.width(), load.Bitmap.height());
        const int last = load.Bitmap.width() - 3;
        for (const QPoint p : {QPoint(2, 2), QPoint(last, last), QPoint(2, last), QPoint(last, 2)})
            EXPECT_EQ(load.Bitmap.pixel(p), qRgb(0, 128, 0)) << p.x() << "," << p.y();
    }
}

// An enhanced metafile proposes its frame as its size, at the resolution of
// its reference device, whatever the bounds of what it draws: the figures
// are worked out here by hand from the header. The drawing stands where its
// device pixels put it within the frame; a red rectangle over the bounds
// shows where.
TEST(MetafileConvert, AnEnhancedMetafileProposesItsFrame)
{
    const struct Case {
        const char *what;
        std::uint32_t bounds[4]; // device pixels, inclusive
        std::uint32_t frame[4];  // hundredths of a millimetre
        std::uint32_t device[4]; // pixels, then millimetres
        QSize proposed;
        QPoint red, white; // of the pixels
    } cases[] = {
        // 48000 / 100 mm x 1600 / 400 px per mm = 1920; 27000 / 100 x 1200 / 300 = 1080
        {"1,920 pixels, bounds alike",
         {0, 0, 1919, 1079},
         {0, 0, 48000, 27000},
         {1600, 1200, 400, 300},
         QSize(1920, 1080),
         QPoint(1915, 1075),
         QPoint(-1, -1)},
        // 25000 / 100 x 4 = 1000; 12500 / 100 x 4 = 500: the drawing is its top left quarter
        {"1,000 pixels, bounds of 500",
         {0, 0, 499, 249},
         {0, 0, 25000, 12500},
         {1600, 1200, 400, 300},
         QSize(1000, 500),
         QPoint(495, 245),
         QPoint(750, 375)},
        // 2646 / 100 x 1024 / 271 = 99.98 -> 100; 1323 / 100 x 768 / 203 = 50.05 -> 50
        {"another resolution",
         {0, 0, 49, 49},
         {0, 0, 2646, 1323},
         {1024, 768, 271, 203},
         QSize(100, 50),
         QPoint(45, 45),
         QPoint(75, 25)},
        // frame from 2500 / 100 x 4 = 100 to 12500 / 100 x 4 = 500 pixels, the bounds at 100 to 299
        {"a frame away from the origin",
         {100, 100, 299, 299},
         {2500, 2500, 12500, 12500},
         {1600, 1200, 400, 300},
         QSize(400, 400),
         QPoint(195, 195),
         QPoint(300, 300)},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray body;
        test::putU32s(body, {39, 24, 1, 0, 0x000000FF, 0}); // CreateBrushIndirect: handle 1, solid red
        test::putU32s(body, {37, 12, 1});                   // SelectObject 1
        test::putU32s(body, {43, 24, c.bounds[0], c.bounds[1], c.bounds[2] + 1, c.bounds[3] + 1}); // Rectangle
        test::putU32s(body, {14, 20, 0, 16, 20});                                                  // EOF
        QByteArray emf;
        test::putU32s(emf, {1, 88, c.bounds[0], c.bounds[1], c.bounds[2], c.bounds[3], c.frame[0], c.frame[1],
                            c.frame[2], c.frame[3], 0x464D4520, 0x10000, std::uint32_t(88 + body.size()), 5});
        test::putU16(emf, 2); // handles
        test::putU16(emf, 0);
        test::putU32s(emf, {0, 0, 0, c.device[0], c.device[1], c.device[2], c.device[3]});
        TMapImageLoad load;
        QString error;
        ASSERT_EQ(test::LoadWrittenMapImage(dir.filePath(QStringLiteral("plan.emf")), emf + body, load, error),
                  TMapImageLoadResult::Loaded)
            << error.toStdString();
        EXPECT_EQ(load.Extent.XMin, 0);
        EXPECT_EQ(load.Extent.XMax, c.proposed.width());
        EXPECT_EQ(load.Extent.YMin, 0);
        EXPECT_EQ(load.Extent.YMax, c.proposed.height());
        ASSERT_EQ(load.Bitmap.size(), c.proposed);
        EXPECT_EQ(load.Bitmap.pixel(c.red), qRgb(255, 0, 0));
        if (c.white.x() >= 0) {
            EXPECT_EQ(load.Bitmap.pixel(c.white), qRgb(255, 255, 255));
        }
    }
}

// An EMF of ellipses around a 4000 x 4000 picture: count of them, filled
// blue, whose box runs half a side of `half` units from (cx, cy).
QByteArray emfOfEllipses(int count, int half, int cx, int cy)
{
    QByteArray records;
    test::putU32s(records, {39, 24, 1, 0, 0x00FF0000, 0}); // CreateBrushIndirect: handle 1, solid blue
    test::putU32s(records, {37, 12, 1});                   // SelectObject 1
    for (int k = 0; k < count; ++k)
        test::putU32s(records, {42, 24, std::uint32_t(cx - half), std::uint32_t(cy - half), std::uint32_t(cx + half),
                                std::uint32_t(cy + half)}); // Ellipse
    // 105859 / 100 mm x 1024 / 271 and 105729 / 100 mm x 768 / 203: 4000 pixels
    return test::EmfOfRecords(records, 3999, 105859, 3999, 105729);
}

// Ellipses far larger than the picture are cut to it before they are
// drawn, as a rectangle of that size is: ten of a million units around the
// picture fill it, as do a thousand of ten thousand units (drawn smaller
// for the work of filling the picture a thousand times), and one whose
// edge runs through the picture stands where a circle's edge does (a
// million units from a centre a million and a thousand units below the
// picture's top: 1000 + 2000^2 / 2,000,000 = 1002 pixels down at the
// picture's left edge), as do ten whose edge runs across the picture's
// diagonal (from a centre 705,000 units up and left, the edge crosses the
// diagonal where x = y = 1,000,000 / sqrt 2 - 705,000 = 2107 pixels), each
// of which the raster engine followed for seconds. All of them within the
// limits of a background.
TEST(MetafileConvert, EllipsesFarLargerThanThePictureAreDrawnAsThePartOfThemOnIt)
{
    const QRgb blue = qRgb(0, 0, 255);
    const QRgb white = qRgb(255, 255, 255);
    const struct Probe {
        double x, y; // parts of the picture's sides
        QRgb colour;
    } filled[] = {{0.01, 0.01, blue}, {0.99, 0.01, blue}, {0.5, 0.5, blue}, {0.01, 0.99, blue}, {0.99, 0.99, blue}};
    const Probe edge[] = {{0, 995, white}, {0, 1010, blue}, {0.5, 990, white}, {0.5, 1010, blue}, {0.5, 0.9, blue}};
    const Probe diagonal[] = {{0.01, 0.01, blue}, {2090, 2090, blue}, {2125, 2125, white}, {0.99, 0.99, white}};
    const struct Case {
        const char *what;
        QByteArray emf;
        bool smaller;
        std::vector<Probe> probes; // parts of a side below 1, else pixels of the full size
        bool costly;               // a thousand records: too slow for the limits under a sanitizer
    } cases[] = {
        {"ten of a million units", emfOfEllipses(10, 1000000, 2000, 2000), false,
         std::vector<Probe>(std::begin(filled), std::end(filled)), false},
        {"a thousand of ten thousand units", emfOfEllipses(1000, 10000, 2000, 2000), true,
         std::vector<Probe>(std::begin(filled), std::end(filled)), true},
        {"ten with their edge across the picture", emfOfEllipses(10, 1000000, -705000, -705000), false,
         std::vector<Probe>(std::begin(diagonal), std::end(diagonal)), false},
        {"an edge through the picture", emfOfEllipses(1, 1000000, 2000, 1001000), false,
         std::vector<Probe>(std::begin(edge), std::end(edge)), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (SanitizerBuild && c.costly)
            continue;
        QImage pixels;
        QString error;
        QSize frame;
        ASSERT_TRUE(RenderMetafileInChild(c.emf, true, pixels, error, MetafileLimits(), MetafileProgram(), &frame))
            << error.toStdString();
        EXPECT_EQ(frame, QSize(4000, 4000));
        EXPECT_EQ(pixels.width() < 4000, c.smaller) << pixels.width();
        const double full = pixels.width() / 4000.0;
        for (const Probe &p : c.probes) {
            const QPoint at(int(p.x < 1 ? p.x * pixels.width() : p.x * full),
                            int(p.y < 1 ? p.y * pixels.height() : p.y * full));
            EXPECT_EQ(pixels.pixel(at), p.colour) << at.x() << "," << at.y();
        }
    }
}

QByteArray pictureReply(const QByteArray &line, qsizetype pixelBytes)
{
    return MetafileReplyStart + line + '\n' + QByteArray(pixelBytes, '\x10');
}

TEST(MetafileConvert, ReplyIsCheckedBeforeItBecomesAnImage)
{
    struct Case {
        QByteArray reply;
        MetafileReplyKind kind;
        QSize frame; // of a picture
    } cases[] = {
        {pictureReply("P 3 2 3 2", 24), MetafileReplyKind::Pixels, {3, 2}},
        {pictureReply("P 3 2 4096 2731", 24), MetafileReplyKind::Pixels, {4096, 2731}},
        {pictureReply("P 3 2", 24), MetafileReplyKind::Damaged, {}}, // no frame: not what our helper writes
        {pictureReply("P 3 2 2147483647 2147483647", 24), MetafileReplyKind::Pixels, {2147483647, 2147483647}},
        {pictureReply("P 3 2 2147483648 2", 24), MetafileReplyKind::Damaged, {}}, // beyond a size
        {pictureReply("P 3 2 2 2", 24), MetafileReplyKind::Damaged, {}},          // a frame smaller than its picture
        {pictureReply("P 3 2 3", 24), MetafileReplyKind::Damaged, {}},
        {pictureReply("P 3 2 3 2 1", 24), MetafileReplyKind::Damaged, {}},
        {pictureReply("P 3 2 3 2", 23), MetafileReplyKind::Damaged, {}},
        {pictureReply("P 3 2 3 2", 25), MetafileReplyKind::Damaged, {}},
        {pictureReply("P 0 2 1 2", 0), MetafileReplyKind::Damaged, {}},
        {pictureReply("P -3 2 3 2", 24), MetafileReplyKind::Damaged, {}},
        {pictureReply("P 150 150 150 150", 150 * 150 * 4), MetafileReplyKind::Damaged, {}}, // beyond maxPixels
        {pictureReply("P 16385 1 16385 1", 16385 * 4), MetafileReplyKind::Damaged, {}},     // beyond the longest side
        {pictureReply("P 99999999999 1 99999999999 1", 0), MetafileReplyKind::Damaged, {}}, // beyond ten digits
        {pictureReply("P 3x 2 3 2", 24), MetafileReplyKind::Damaged, {}},
        {pictureReply("P 3 2 3x 2", 24), MetafileReplyKind::Damaged, {}},
        {MetafileReplyStart + "E shape\n", MetafileReplyKind::Refused, {}},
        {MetafileReplyStart + "E painting\n", MetafileReplyKind::Refused, {}},
        {MetafileReplyStart + "E shape\nmore", MetafileReplyKind::Damaged, {}},
        {MetafileReplyStart, MetafileReplyKind::Damaged, {}},
        {"BRVMF 2\nP 3 2 3 2\n" + QByteArray(24, 0), MetafileReplyKind::Damaged, {}},
        {QByteArray(), MetafileReplyKind::Damaged, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reply.left(40).toStdString());
        QImage pixels;
        QByteArray word;
        QSize frame;
        EXPECT_EQ(ParseMetafileReply(c.reply, 20000, pixels, word, &frame), c.kind);
        if (c.kind == MetafileReplyKind::Pixels) {
            ASSERT_EQ(pixels.size(), QSize(3, 2));
            EXPECT_EQ(pixels.pixel(2, 1), 0xFF101010u); // opaque whatever the child said
            EXPECT_EQ(frame, c.frame);
        } else {
            EXPECT_TRUE(pixels.isNull());
        }
    }
}

// The renderer gets nothing of ours but standard input, output and error:
// a stand-in draws its pixel only when its listing of descriptors holds
// those three and its own (here not one opened without close-on-exec).
TEST(MetafileConvert, ChildInheritsNoDescriptorOfTheProgram)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("count"));
    ASSERT_TRUE(test::WriteFileBytes(
        path, "#!/bin/sh\n[ \"$(ls /proc/self/fd | wc -l)\" -eq 4 ] && printf 'BRVMF 1\\nP 1 1 1 1\\nabcd'\n"));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const int leaked = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(leaked, 0);
    QImage pixels;
    QString error;
    const bool drawn = RenderMetafileInChild(test::ReadFileBytes(Data + QStringLiteral("polygon_4000.wmf")), false,
                                             pixels, error, MetafileLimits(), path);
    ::close(leaked);
    EXPECT_TRUE(drawn) << error.toStdString();
    EXPECT_EQ(pixels.size(), QSize(1, 1));
}

// A child that hangs, floods, lies, dies or runs out of memory costs a
// message, never the program.
TEST(MetafileConvert, MisbehavingChildIsStopped)
{
    QTemporaryDir dir;
    const auto script = [&](const char *name, const QByteArray &body) {
        return test::WriteTempScript(dir, name, body);
    };
    const QByteArray polygon = test::ReadFileBytes(Data + QStringLiteral("polygon_4000.wmf"));
    struct Case {
        QString program;
        int timeoutMs;
        qint64 memory;
        qint64 maxPixels;
    } cases[] = {
        {script("hang", "exec sleep 60"), 300, qint64(1) << 30, 100},
        {script("flood", "exec cat /dev/zero"), 60000, qint64(1) << 30, 100},
        {script("lie", "printf 'BRVMF 1\\nP 2 2 2 2\\n'; printf 'abc'"), 60000, qint64(1) << 30, 100},
        {script("die", "printf 'BRVMF 1\\nP 1 1 1 1\\nabcd'; kill -9 $$"), 60000, qint64(1) << 30, 100},
        {dir.filePath(QStringLiteral("missing")), 60000, qint64(1) << 30, 100},
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    // The renderer itself with one megabyte to spare for a picture of two
    // (a sanitizer build sets the renderer no limit).
    if (!SanitizerBuild)
        all.push_back({MetafileProgram(), 60000, qint64(1) << 20, qint64(1) << 24});
    for (const Case &c : all) {
        SCOPED_TRACE(c.program.toStdString());
        MetafileLimits limits;
        limits.timeoutMs = c.timeoutMs;
        limits.maxChildMemory = c.memory;
        limits.maxPixels = c.maxPixels;
        QImage pixels;
        QString error;
        EXPECT_FALSE(RenderMetafileInChild(polygon, false, pixels, error, limits, c.program));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_TRUE(pixels.isNull());
    }
}

// Whatever keeps a background from being shown, the message says which:
// its time, its painting, its memory, a renderer that stopped, or the user
// who stopped waiting (the scripted service stops at the third poll).
TEST(MetafileConvert, TheMessageSaysWhyNoPictureCame)
{
    QTemporaryDir dir;
    const auto script = [&](const char *name, const QByteArray &body) {
        return test::WriteTempScript(dir, name, body);
    };
    const struct Case {
        QString program;
        int timeoutMs;
        bool userStops;
        const char *reason;
    } cases[] = {
        {script("hang", "exec sleep 60"), 300, false, "within the 0.3 seconds"},
        {script("painting", "printf 'BRVMF 1\\nE painting\\n'; exit 1"), 60000, false, "paints over its picture"},
        {script("memory", "printf 'BRVMF 1\\nE memory\\n'; exit 1"), 60000, false, "more memory"},
        {script("crash", "kill -SEGV $$"), 60000, false, "stopped before it was done"},
        {script("wait", "exec sleep 60"), 60000, true, "cancelled"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reason);
        ScriptedUiService ui;
        ScopedUiService guard(ui);
        ui.stopWaitsAt(c.userStops ? 3 : 0);
        MetafileLimits limits;
        limits.timeoutMs = c.timeoutMs;
        QImage pixels;
        QString error;
        EXPECT_FALSE(RenderMetafileInChild(test::SampleWmf(), false, pixels, error, limits, c.program));
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << error.toStdString();
        EXPECT_TRUE(pixels.isNull());
        EXPECT_EQ(ui.waits().size(), 1);
    }
}

// The renderer is looked for beside the program, then in lib/brivanto of
// the prefix above it (where an installed program keeps its helpers); when
// it is in neither, the message names both places.
TEST(MetafileConvert, TheRendererIsLookedForBesideTheProgramThenInTheLibFolder)
{
    QTemporaryDir prefix;
    const QString bin = prefix.filePath(QStringLiteral("bin"));
    const QString lib = prefix.filePath(QStringLiteral("lib/brivanto"));
    ASSERT_TRUE(QDir().mkpath(bin) && QDir().mkpath(lib));
    const QString besideProgram = bin + QStringLiteral("/brivanto-metafile");
    const QString installed = lib + QStringLiteral("/brivanto-metafile");
    // The renderer of the build stands beside the test programs.
    const QString real = QCoreApplication::applicationDirPath() + QStringLiteral("/brivanto-metafile");
    ScopedMetafileProgram folder(ScopedMetafileProgram::ProgramFolder{bin});
    enum Layout { Neither, Installed, Both };
    for (const Layout layout : {Neither, Installed, Both}) {
        SCOPED_TRACE(int(layout));
        QFile::remove(besideProgram);
        QFile::remove(installed);
        if (layout != Neither)
            ASSERT_TRUE(QFile::link(real, installed));
        if (layout == Both) {
            // One that draws a single pixel, to tell the two apart.
            ASSERT_TRUE(test::WriteFileBytes(besideProgram, "#!/bin/sh\nprintf 'BRVMF 1\\nP 1 1 1 1\\nabcd'\n"));
            QFile::setPermissions(besideProgram, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        EXPECT_EQ(MetafileProgramPlaces(), QStringList({besideProgram, installed}));
        QImage pixels;
        QString error;
        const bool drawn = RenderMetafileInChild(test::SampleWmf(), false, pixels, error);
        EXPECT_EQ(drawn, layout != Neither) << error.toStdString();
        if (layout == Neither) {
            EXPECT_TRUE(error.contains(QDir::toNativeSeparators(besideProgram))) << error.toStdString();
            EXPECT_TRUE(error.contains(QDir::toNativeSeparators(installed))) << error.toStdString();
        }
        if (layout == Both)
            EXPECT_EQ(pixels.size(), QSize(1, 1));
        if (layout == Installed)
            EXPECT_GT(pixels.width(), 1);
    }
}

} // namespace
} // namespace brv
