#include "metafile/metafile_render.h"
#include "metafile/scan_fill_device.h"

#include "pixel_count.h"
#include "support/map_image_samples.h"

#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

// What the converters keep for good goes with this test program's process
// (metafile_render.h); a sanitizer build's leak check leaves it out.
extern "C" const char *__lsan_default_suppressions() { return brv::MetafileLeakSuppressions; }

namespace brv {
namespace {

QByteArray sanitized(const QByteArray &body, const QByteArray &root = "<svg width=\"100\" height=\"50\">")
{
    QByteArray clean;
    EXPECT_TRUE(SanitizeMetafileSvg(root + body + "</svg>", clean)) << body.constData();
    return clean;
}

// A body, what its sanitized copy holds and what it lacks (below the root).
struct SanitizeCase {
    QByteArray body;
    QList<QByteArray> kept;
    QList<QByteArray> gone;
};

template <size_t N> void expectSanitized(const SanitizeCase (&cases)[N])
{
    for (const SanitizeCase &c : cases) {
        SCOPED_TRACE(c.body.constData());
        const QByteArray clean = sanitized(c.body);
        const QByteArray inner = clean.mid(clean.indexOf("<svg"));
        for (const QByteArray &k : c.kept)
            EXPECT_TRUE(clean.contains(k)) << clean.constData() << "\nlacks " << k.constData();
        for (const QByteArray &g : c.gone)
            EXPECT_FALSE(inner.mid(inner.indexOf('>')).contains(g)) << clean.constData() << "\nholds " << g.constData();
    }
}

const QByteArray Png1x1 = QByteArray::fromBase64(
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1PeAAAADElEQVR4nGP4z8AAAAMBAQDJ/pLvAAAAAElFTkSuQmCC");

TEST(SanitizeMetafileSvg, KeepsDrawingsAndDropsWhatReachesOutOrMultipliesWork)
{
    const QByteArray png = "data:image/png;base64," + Png1x1.toBase64();
    const QByteArray svgInPng =
        "data:image/png;base64," + QByteArray("<svg xmlns='http://www.w3.org/2000/svg'/>").toBase64();
    const SanitizeCase cases[] = {
        {"<polygon points=\"0,0 10,0 5,5\" style=\"fill:blue; stroke:black\"/><text x=\"1\">A &amp; B</text>",
         {"<polygon points=\"0,0 10,0 5,5\" style=\"fill:blue; stroke:black\"", "A &amp; B</text>"},
         {}},
        {"<image width=\"9\" height=\"9\" xlink:href=\"/tmp/a.png\" xmlns:xlink=\"http://www.w3.org/1999/xlink\"/>"
         "<image width=\"9\" height=\"9\" href=\"file:///etc/passwd\"/>",
         {},
         {"image", "/tmp", "passwd"}},
        {"<image id=\"i\" width=\"1\" height=\"1\" href=\"" + png + "\"/><use href=\"#i\"/>",
         {"<image id=\"i\"", "xlink:href=\"" + png + "\"", "<use xlink:href=\"#i\""},
         {}},
        {"<image width=\"1\" height=\"1\" href=\"" + svgInPng + "\"/>", {}, {"image"}},
        {"<g id=\"a\"><rect width=\"9\" height=\"9\"/></g><use href=\"#a\"/><use href=\"#a\"/>",
         {"<g id=\"a\"><rect"},
         {"use"}},
        {"<script>alert(1)</script><style>@import url(x.css);</style><foreignObject><rect/></foreignObject>"
         "<a href=\"x\"><rect width=\"1\"/></a><svg><rect/></svg>",
         {},
         {"script", "style", "import", "foreignObject", "<a", "rect"}},
        {"<rect width=\"9\" height=\"9\" fill=\"url(#g)\" stroke=\"url(file.svg#g)\" onload=\"x()\""
         " style=\"fill:url(http://x/y)\"/>",
         {"fill=\"url(#g)\""},
         {"file.svg", "onload", "http"}},
    };
    expectSanitized(cases);
}

// A <use> of an image draws it once more; a <use> that reaches a group
// instead multiplies the work with every level. The image must therefore
// be one that QtSvg really draws, and the id that the <use> names must
// belong to it alone.
TEST(SanitizeMetafileSvg, UseReachesOnlyAnImageThatDecodesUnderAnIdOfItsOwn)
{
    const QByteArray png = Png1x1.toBase64();
    const QByteArray signatureOnly = QByteArray("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16).toBase64();
    const QByteArray svg = QByteArray("<svg xmlns='http://www.w3.org/2000/svg'><image href='/etc/passwd'/></svg>");
    const auto image = [](const QByteArray &type, const QByteArray &data) {
        return "<image id=\"b\" width=\"1\" height=\"1\" href=\"data:image/" + type + ";base64," + data + "\"/>";
    };
    const QByteArray group = "<g id=\"b\"><rect width=\"9\" height=\"9\"/></g><use href=\"#b\"/>";
    const SanitizeCase cases[] = {
        // data that merely starts like a PNG gives no image, so the <use> of
        // its id would reach the group
        {image("png", signatureOnly) + group, {"<g id=\"b\"><rect"}, {"image", "use"}},
        // a sound image keeps its id; the later group of the same id goes
        {image("png", png) + group, {"<image id=\"b\"", "<use xlink:href=\"#b\""}, {"<g", "rect"}},
        {image("png", png) + "<g id=\" b \"/><use href=\"# b\"/>", {"<use"}, {"<g"}},
        // PNG data that declares itself a JPEG is not what it says
        {image("jpeg", png) + group, {"<g id=\"b\""}, {"image", "use"}},
        // QtSvg would decode what follows the last "base64,"
        {image("png", png + "base64," + svg.toBase64()), {}, {"image"}},
        // what stays is the data as QtSvg reads it
        {image("PNG", png.left(40) + "\n " + png.mid(40)), {"href=\"data:image/png;base64," + png + "\""}, {}},
    };
    expectSanitized(cases);
}

TEST(SanitizeMetafileSvg, RefusesWhatIsNotOneSvgDocument)
{
    QByteArray clean;
    EXPECT_FALSE(SanitizeMetafileSvg("<html/>", clean));
    EXPECT_FALSE(SanitizeMetafileSvg("<svg><rect></svg>", clean));
    EXPECT_FALSE(SanitizeMetafileSvg("<svg><![CDATA[a]]>]]><rect/></svg>", clean)); // CDATA closed early
    EXPECT_FALSE(SanitizeMetafileSvg("", clean));
    // The converter's own header and namespaces are fine.
    EXPECT_TRUE(SanitizeMetafileSvg("<?xml version=\"1.0\"?><!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 20001102//EN\" "
                                    "\"http://www.w3.org/TR/2000/CR-SVG-20001102/DTD/svg-20001102.dtd\">"
                                    "<svg:svg xmlns:svg=\"http://www.w3.org/2000/svg\"><svg:rect/></svg:svg>",
                                    clean));
    EXPECT_TRUE(clean.contains("<rect"));
}

TEST(SanitizeMetafileSvg, RefusesNestingDeeperThanADrawingNeeds)
{
    // A metafile's text can write markup of any depth into the converter's
    // SVG; a copy that recursed once per level would run out of stack.
    const auto nested = [](int depth) {
        return QByteArray("<g>").repeated(depth) + QByteArray("</g>").repeated(depth);
    };
    QByteArray clean;
    ASSERT_TRUE(SanitizeMetafileSvg("<svg width=\"8\" height=\"8\">" + nested(MaxMetafileSvgDepth) + "</svg>", clean));
    QImage pixels;
    EXPECT_EQ(RenderMetafileSvg(clean, 1 << 10, pixels), MetafileRefusal::None); // the renderer copes as well
    EXPECT_FALSE(SanitizeMetafileSvg("<svg>" + nested(MaxMetafileSvgDepth + 1) + "</svg>", clean));
    EXPECT_FALSE(SanitizeMetafileSvg("<svg>" + nested(1'000'000) + "</svg>", clean));
}

TEST(MetafilePixelSize, BoundsHoldAfterRounding)
{
    struct Case {
        QSizeF natural;
        qint64 maxPixels;
        MetafileRefusal refusal;
        QSize pixels;
    } cases[] = {
        {{100, 50}, 16 << 20, MetafileRefusal::None, {100, 50}},
        {{99.6, 49.5}, 16 << 20, MetafileRefusal::None, {100, 50}},
        {{8192, 8192}, 16 << 20, MetafileRefusal::None, {4096, 4096}},
        {{100, 50}, 5000, MetafileRefusal::None, {100, 50}},
        {{100, 100}, 5000, MetafileRefusal::None, {70, 70}}, // 70.7 rounds to 71, and 71 x 71 > 5000
        {{100000, 10}, 16 << 20, MetafileRefusal::None, {16384, 2}},
        {{1, 2147483519.0}, 16 << 20, MetafileRefusal::Shape, {}},
        {{2147483519.0, 2147483519.0}, 16 << 20, MetafileRefusal::None, {4096, 4096}},
        {{0, 50}, 16 << 20, MetafileRefusal::NoExtent, {}},
        {{NAN, 50}, 16 << 20, MetafileRefusal::NoExtent, {}},
        {{INFINITY, 50}, 16 << 20, MetafileRefusal::NoExtent, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.natural.width() << " x " << c.natural.height());
        QSize pixels;
        EXPECT_EQ(MetafilePixelSize(c.natural, c.maxPixels, pixels), c.refusal);
        if (c.refusal != MetafileRefusal::None)
            continue;
        EXPECT_LE(qint64(pixels.width()) * pixels.height(), c.maxPixels);
        EXPECT_LE(pixels.width(), MaxMetafileSide);
        EXPECT_LE(pixels.height(), MaxMetafileSide);
        EXPECT_NEAR(pixels.width(), c.pixels.width(), 1);
        EXPECT_NEAR(pixels.height(), c.pixels.height(), 1);
    }
}

// libwmf sets aside what the header declares as the largest record (found
// by the fuzz driver: 2 GB for a 269-byte file); such a header is refused
// before the library sees it.
TEST(RenderMetafile, LargestRecordLongerThanTheFileIsRefused)
{
    QByteArray wmf = test::SampleWmf();
    QImage pixels;
    ASSERT_EQ(RenderMetafile(wmf, false, 1 << 20, pixels), MetafileRefusal::None);
    const QByteArray huge("\x00\x00\x00\x40", 4); // 2^30 words
    wmf.replace(34, 4, huge);
    EXPECT_EQ(RenderMetafile(wmf, false, 1 << 20, pixels), MetafileRefusal::Damaged);
}

// use_fanout_images.wmf (make_hostile_metafiles.py): texts whose markup
// fans out to 27 million red rectangles through ids given first to images
// that do not decode. Drawn, but never the rectangles. Its markup, drawn
// as text, has two million edges: within the budget of a background of
// the program's own size, not of a smaller one.
TEST(RenderMetafile, UseFanOutThroughFakeImagesIsNotFollowed)
{
    const QByteArray wmf = test::ReadFileBytes(QStringLiteral(BRIVANTO_TEST_DATA_DIR "/maps/use_fanout_images.wmf"));
    ASSERT_FALSE(wmf.isEmpty());
    QImage pixels;
    ASSERT_EQ(RenderMetafile(wmf, false, qint64(16) << 20, pixels), MetafileRefusal::None);
    EXPECT_EQ(test::CountPixels(pixels, test::IsRed), 0);
}

// A picture painted over thousands of times (rectangles its own size) is
// drawn smaller, so that drawing it writes no more pixels than the budget;
// one that would have to shrink below a sixteenth of its side is refused
// as too much painting. An ordinary drawing keeps its size.
TEST(RenderMetafile, PaintingOverThePictureManyTimesIsDrawnSmallerOrRefused)
{
    const QString data = QStringLiteral(BRIVANTO_TEST_DATA_DIR "/maps/");
    QByteArray overdrawn = "<svg width=\"16\" height=\"16\">";
    for (int k = 0; k < 70000; ++k) // beyond 256 x 16 x 16 even at one pixel
        overdrawn += "<rect width=\"16\" height=\"16\" fill=\"#008000\"/>";
    overdrawn += "</svg>";
    const struct Case {
        const char *what;
        QByteArray bytes; // a WMF, or an SVG when empty below
        bool svg;
        qint64 maxPixels;
        int rectangles; // painted over the whole picture, 0 for a drawing
        QSize natural;
        MetafileRefusal result;
    } cases[] = {
        {"1,000 rectangles", test::ReadFileBytes(data + "rects_1000.wmf"), false, qint64(16) << 20, 1000,
         QSize(4096, 4096), MetafileRefusal::None},
        {"10,000 rectangles", test::ReadFileBytes(data + "rects_10000.wmf"), false, qint64(16) << 20, 10000,
         QSize(4096, 4096), MetafileRefusal::None},
        {"an ordinary drawing", test::ReadFileBytes(data + "polygon_4000.wmf"), false, qint64(16) << 20, 0,
         QSize(1000, 500), MetafileRefusal::None},
        {"70,000 rectangles", overdrawn, true, 256, 70000, QSize(16, 16), MetafileRefusal::Painting},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.bytes.isEmpty());
        QImage pixels;
        QByteArray clean;
        const MetafileRefusal r =
            c.svg ? (SanitizeMetafileSvg(c.bytes, clean) ? RenderMetafileSvg(clean, c.maxPixels, pixels)
                                                         : MetafileRefusal::Damaged)
                  : RenderMetafile(c.bytes, false, c.maxPixels, pixels);
        ASSERT_EQ(r, c.result);
        if (r != MetafileRefusal::None) {
            EXPECT_TRUE(pixels.isNull());
            continue;
        }
        if (c.rectangles == 0) {
            EXPECT_EQ(pixels.size(), c.natural);
            continue;
        }
        // Smaller, its shape kept, within the budget, and as green as the
        // rectangles are inside their black outlines, near every corner.
        EXPECT_LT(pixels.width(), c.natural.width());
        EXPECT_GE(pixels.width(), c.natural.width() * MinMetafilePaintScale);
        EXPECT_EQ(pixels.width(), pixels.height());
        EXPECT_LE(double(pixels.width()) * pixels.height() * c.rectangles, MaxMetafilePaintPerPixel * c.maxPixels);
        for (const QPoint p : {QPoint(2, 2), QPoint(pixels.width() - 3, pixels.height() - 3),
                               QPoint(pixels.width() / 2, pixels.height() / 2)})
            EXPECT_EQ(pixels.pixel(p), qRgb(0, 128, 0)) << p.x() << "," << p.y();
    }
}

// A 4096 x 4096 EMF of texts of count glyphs each, in a font size pixels
// high, at (x, y).
QByteArray emfOfTexts(int texts, int count, int size, int x, int y)
{
    QByteArray records;
    // EXTCREATEFONTINDIRECTW of handle 1 (height, width, escapement,
    // orientation, weight, eight bytes of flags, the face), its selection.
    QByteArray face(64, '\0');
    const QString name = QStringLiteral("DejaVu Sans");
    std::memcpy(face.data(), name.utf16(), size_t(name.size()) * 2);
    test::putU32s(records, {82, 104, 1, std::uint32_t(-size), 0, 0, 0, 400, 0, 0});
    records += face;
    test::putU32s(records, {37, 12, 1});
    // EXTTEXTOUTW: bounds, graphics mode, scales, then the text's reference
    // point, length, offset, options, rectangle, no distances, and the
    // characters.
    const QString text = QStringLiteral("W@%&").repeated(count / 4);
    QByteArray chars(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    chars.append(QByteArray(-chars.size() & 3, '\0'));
    for (int k = 0; k < texts; ++k) {
        test::putU32s(records, {84, std::uint32_t(76 + chars.size()), 0, 0, 0xFFFFFFFF, 0xFFFFFFFF, 1, 0x3F800000,
                                0x3F800000, std::uint32_t(x), std::uint32_t(y), std::uint32_t(text.size()), 76, 0, 0, 0,
                                0xFFFFFFFF, 0xFFFFFFFF, 0});
        records += chars;
    }
    // A frame of 4095 x 4096 pixels: 108380 / 100 mm x 1024 / 271 and
    // 108266 / 100 mm x 768 / 203 pixels per millimetre.
    return test::EmfOfRecords(records, 4095, 108380, 4095, 108266);
}

// A 4096 x 4096 WMF with a dotted line of the given vertices that runs to
// and fro across the picture within three rows of pixels; two white pixels
// in its corners keep the converter from cropping the picture to the line.
QByteArray wmfOfThinDottedLine(int vertices)
{
    QByteArray records;
    test::PutWmfRecord(records, 0x020B, {0, 0});                       // SetWindowOrg
    test::PutWmfRecord(records, 0x020C, {4096, 4096});                 // SetWindowExt
    test::PutWmfRecord(records, 0x041F, {0xFFFF, 0x00FF, 0, 0});       // SetPixel white, y, x
    test::PutWmfRecord(records, 0x041F, {0xFFFF, 0x00FF, 4095, 4095}); // SetPixel white, y, x
    test::PutWmfRecord(records, 0x02FA, {2, 1, 0, 0, 0});              // CreatePenIndirect: dotted, 1 wide, black
    test::PutWmfRecord(records, 0x012D, {0});                          // SelectObject
    std::vector<std::uint16_t> line{std::uint16_t(vertices)};
    for (int k = 0; k < vertices; ++k) {
        line.push_back(k % 2 ? 4095 : 0);
        line.push_back(std::uint16_t(2048 + k % 3));
    }
    test::PutWmfRecord(records, 0x0325, line); // Polyline
    return test::PlaceableWmf(records, 4096, 4096);
}

// Work that writes next to no pixels. 2,000 glyphs of a font 20,000
// pixels high laid out above the picture (23 KB of EMF), and a dotted line
// of 2,000 vertices across a 4096 x 4096 picture within three of its rows,
// whose 2.7 million dots would have tens of millions of edges (8 KB of
// WMF): a count of pixels alone saw neither, drew the first at its full
// size and let the second keep the renderer busy for minutes. Their glyphs
// and edges count, at their full size far beyond the budget: the glyphs,
// which a smaller scale makes smaller, are drawn smaller; the dots, which
// no scale makes fewer, are refused. Ordinary texts and a polygon whose
// 4,000 edges all cross the picture keep their size and are drawn once,
// though the outlines of the texts' glyphs are more than an eighth of the
// budget.
TEST(RenderMetafile, GlyphsAndEdgesCountAsWorkWhereverTheyLie)
{
    const qint64 maxPixels = qint64(16) << 20;
    const double budget = MetafileWorkBudget(maxPixels);
    const struct Case {
        const char *what;
        QByteArray bytes;
        bool enhanced;
        double PaintWork::*kind; // the work that outweighs the rest
        MetafileRefusal result;
        bool smaller;
    } cases[] = {
        {"large glyphs off the picture", emfOfTexts(250, 8, 20000, 100, -100000), true, &PaintWork::glyphs,
         MetafileRefusal::None, true},
        {"a thin dotted line", wmfOfThinDottedLine(2000), false, &PaintWork::edges, MetafileRefusal::Painting, false},
        {"ordinary labels", emfOfTexts(250, 8, 20, 100, 2000), true, &PaintWork::edges, MetafileRefusal::None, false},
        {"a 4,000-vertex star", test::ReadFileBytes(QStringLiteral(BRIVANTO_TEST_DATA_DIR "/maps/polygon_4000.wmf")),
         false, &PaintWork::edgeRows, MetafileRefusal::None, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.bytes.isEmpty());
        QImage pixels;
        MetafileRendering rendering;
        ASSERT_EQ(RenderMetafile(c.bytes, c.enhanced, maxPixels, pixels, &rendering), c.result);
        const PaintWork &w = rendering.work;
        EXPECT_GT(w.*c.kind, w.total() / 2);
        // What the first attempt drew besides, when there is a second: an
        // eighth of the budget, and the edges that the second builds again.
        EXPECT_LE(rendering.drawn, budget + std::min(budget, budget / 8 + w.fixed()));
        if (c.result != MetafileRefusal::None) {
            EXPECT_GT(w.fixed(), budget); // no scale would do
            continue;
        }
        if (!c.smaller) {
            EXPECT_EQ(rendering.scale, 1);
            EXPECT_EQ(pixels.size(), rendering.frame);
            EXPECT_LE(w.total(), budget);
            // Drawn once: what was drawn is what it costs.
            EXPECT_NEAR(rendering.drawn, w.total(), 1e-9 * w.total());
            continue;
        }
        EXPECT_GT(w.total(), budget);
        EXPECT_LT(rendering.scale, 1);
        EXPECT_GE(rendering.scale, MinMetafilePaintScale);
        EXPECT_NEAR(pixels.width(), rendering.frame.width() * rendering.scale, 1);
        EXPECT_NEAR(pixels.height(), rendering.frame.height() * rendering.scale, 1);
    }
}

// A drawing whose fills pass the first attempt's eighth of the budget but
// fit the whole of it is drawn on from where the first attempt stopped, at
// its own size: a hundred overlapping stripes of three colours, each part of
// them drawn once, give what the raster engine gives drawing them in one go.
TEST(RenderMetafile, ADrawingThatFitsItsBudgetIsDrawnOnFromWhereItStopped)
{
    const qint64 maxPixels = qint64(1) << 20;
    const double budget = MetafileWorkBudget(maxPixels);
    QByteArray svg = "<svg width=\"1024\" height=\"1024\">";
    const char *colours[] = {"#ff0000", "#00a000", "#0000ff"};
    for (int k = 0; k < 100; ++k)
        svg += "<rect x=\"" + QByteArray::number(k * 4) + "\" y=\"" + QByteArray::number(k * 3) +
               "\" width=\"600\" height=\"700\" fill=\"" + colours[k % 3] + "\"/>";
    svg += "</svg>";
    QByteArray clean;
    ASSERT_TRUE(SanitizeMetafileSvg(svg, clean));
    QImage pixels;
    MetafileRendering rendering;
    ASSERT_EQ(RenderMetafileSvg(clean, maxPixels, pixels, &rendering), MetafileRefusal::None);
    ASSERT_GT(rendering.work.filled, budget / 8);
    ASSERT_LT(rendering.work.total(), budget);
    EXPECT_EQ(rendering.scale, 1);
    EXPECT_NEAR(rendering.drawn, rendering.work.total(), 1e-9 * rendering.work.total());
    QImage reference(1024, 1024, QImage::Format_RGB32);
    reference.fill(Qt::white);
    {
        QSvgRenderer renderer(svg);
        QPainter p(&reference);
        renderer.render(&p, QRectF(0, 0, 1024, 1024));
    }
    ASSERT_EQ(pixels.size(), reference.size());
    EXPECT_EQ(pixels, reference);
    EXPECT_EQ(pixels.pixel(990, 990), qRgb(255, 0, 0)); // the last stripe, drawn on after the stop
}

// The scale at which a drawing's work fits its budget: fills and glyphs
// shrink with its square, outlines and the rows of edges with the scale,
// the building of edges not at all; work that is no number has none.
TEST(MetafilePaintScale, FitsTheWorkIntoTheBudget)
{
    const struct {
        double filled, stroked, glyphs, edgeRows, edges, budget, scale;
    } cases[] = {
        {100, 0, 0, 0, 0, 400, 1},
        {1600, 0, 0, 0, 0, 400, 0.5},
        {0, 800, 0, 0, 0, 400, 0.5},
        {1000, 1000, 0, 0, 0, 1000, (std::sqrt(5.0) - 1) / 2},
        {0, 0, 1600, 0, 0, 400, 0.5},
        {0, 0, 0, 800, 0, 400, 0.5},
        {1600, 0, 0, 0, 300, 400, 0.25}, // the edges leave 100 of the budget
        {0, 0, 0, 0, 300, 400, 1},
        {0, 0, 0, 0, 500, 400, 0}, // edges that no scale makes fewer
        {10, 0, 0, 0, 400, 400, 0},
        {1e30, 1e30, 0, 0, 0, 1e9, 0}, // about nothing
        {std::numeric_limits<double>::infinity(), 0, 0, 0, 0, 1e9, 0},
        {0, 0, std::numeric_limits<double>::infinity(), 0, 0, 1e9, 0},
        {std::nan(""), 0, 0, 0, 0, 1e9, 0},
        {10, 0, 0, 0, 0, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.filled << " filled, " << c.stroked << " stroked, " << c.glyphs
                                        << " glyphs, " << c.edgeRows << " edge rows, " << c.edges << " edges, budget "
                                        << c.budget);
        PaintWork work;
        work.filled = c.filled;
        work.stroked = c.stroked;
        work.glyphs = c.glyphs;
        work.edgeRows = c.edgeRows;
        work.edges = c.edges;
        const double s = MetafilePaintScale(work, c.budget);
        EXPECT_NEAR(s, c.scale, 1e-9);
        if (s > 0)
            EXPECT_LE(work.quadratic() * s * s + work.linear() * s + work.fixed(), c.budget * (1 + 1e-12));
    }
}

// What a device would write beyond its budget is left out and said: of
// three rectangles the size of the picture, with a budget of one and a
// half of them, the first is drawn, the second and third are not.
TEST(ScanFillDevice, DrawsNothingOnceItsBudgetIsSpent)
{
    const auto rectangles = [](ScanFillDevice &device, int count) {
        QPainter p(&device);
        p.setPen(Qt::NoPen);
        for (const QColor colour : {QColor(Qt::blue), QColor(Qt::red), QColor(Qt::green)}) {
            if (count-- == 0)
                break;
            p.setBrush(colour);
            p.drawRect(0, 0, 40, 30);
        }
    };
    QImage image(40, 30, QImage::Format_RGB32);
    ScanFillDevice single(&image);
    rectangles(single, 1);
    const double one = single.work().total();
    image.fill(Qt::white);
    ScanFillDevice device(&image, 1.5 * one);
    rectangles(device, 3);
    EXPECT_TRUE(device.exceeded());
    EXPECT_EQ(image.pixel(20, 15), qRgb(0, 0, 255));
    // What was left out still counts, for the smaller picture to be drawn.
    EXPECT_DOUBLE_EQ(device.work().filled, 3 * 40 * 30);
    EXPECT_DOUBLE_EQ(device.work().total(), 3 * one);
    EXPECT_DOUBLE_EQ(device.drawn(), one);
    // A shape counts as far as it lies on the picture.
    QImage small(40, 30, QImage::Format_RGB32);
    ScanFillDevice counting(&small);
    {
        QPainter p(&counting);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::blue);
        p.drawRect(-100, -100, 400, 300);
        p.drawRect(10, 10, 10, 10);
    }
    EXPECT_FALSE(counting.exceeded());
    EXPECT_DOUBLE_EQ(counting.work().filled, 40 * 30 + 10 * 10);
}

// Draws on two white 300 x 200 pictures with antialiasing, through our
// device and straight onto the image (the raster engine); draw is told
// which.
template <typename Draw> void drawBothWays(QImage &ours, QImage &theirs, Draw draw)
{
    for (QImage *image : {&ours, &theirs}) {
        *image = QImage(300, 200, QImage::Format_RGB32);
        image->fill(Qt::white);
        ScanFillDevice device(image);
        QPainter p;
        if (image == &ours)
            p.begin(&device);
        else
            p.begin(image);
        p.setRenderHint(QPainter::Antialiasing);
        draw(p, image == &ours);
    }
}

// The pixels of two pictures that differ by more than antialiasing does,
// and (painted) those of the first that are not white.
int differingPixels(const QImage &first, const QImage &second, int &painted)
{
    int differing = 0;
    painted = 0;
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x) {
            const QColor a = first.pixelColor(x, y);
            const QColor b = second.pixelColor(x, y);
            painted += a != QColor(Qt::white);
            if (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) > 150)
                ++differing;
        }
    return differing;
}

// Our scan conversion of a path with many edges gives what the raster
// engine gives, up to antialiasing at the edges: the fill under both rules,
// and an outline.
TEST(ScanFillDevice, HeavyPathsFillLikeTheRasterEngine)
{
    QPainterPath star;
    const int n = 2 * ScanFillDevice::HeavyElements + 1;
    for (int k = 0; k < n; ++k) {
        const double a = 2 * M_PI * k * (n / 2) / n;
        const QPointF p(150 + 140 * std::cos(a), 100 + 90 * std::sin(a));
        k == 0 ? star.moveTo(p) : star.lineTo(p);
    }
    star.closeSubpath();
    struct Case {
        Qt::FillRule rule;
        QPen pen;
        QBrush brush;
    } cases[] = {
        {Qt::OddEvenFill, Qt::NoPen, Qt::blue},
        {Qt::WindingFill, Qt::NoPen, Qt::blue},
        {Qt::OddEvenFill, QPen(Qt::red, 0.7), Qt::NoBrush},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "fill rule " << c.rule << ", pen " << c.pen.style());
        star.setFillRule(c.rule);
        QImage ours, theirs;
        drawBothWays(ours, theirs, [&](QPainter &p, bool) {
            p.setPen(c.pen);
            p.setBrush(c.brush);
            p.translate(0.3, 0.5);
            p.drawPath(star);
        });
        int painted = 0;
        const int differing = differingPixels(ours, theirs, painted);
        EXPECT_GT(painted, ours.width() * ours.height() / 10);
        EXPECT_LT(differing, ours.width() * ours.height() / 100);
    }
}

// A shape that reaches far off the device is cut to it before it is drawn;
// what shows is what the raster engine draws of the whole shape, up to
// antialiasing: a circle a hundred times the device's size whose edge runs
// across it, filled, outlined by dashes (which must fall where they fall on
// the whole circle, some 24,000 pixels from where it starts), by a cosmetic
// pen, and under a transform. The raster engine draws the circle's curves
// at ten thousand points each, so that its dashes fall by their length:
// of the curves themselves, it measures a coarser flattening.
TEST(ScanFillDevice, ShapesReachingFarOffAreCutAndDrawnLikeTheRasterEngine)
{
    struct Case {
        const char *what;
        QPen pen;
        QBrush brush;
        double scale;
    } cases[] = {
        {"filled", Qt::NoPen, Qt::blue, 1},
        {"dashed", QPen(Qt::red, 3, Qt::DashLine), Qt::NoBrush, 1},
        {"cosmetic dashes", QPen(QBrush(Qt::red), 0, Qt::DashDotLine), Qt::NoBrush, 1},
        {"filled and outlined, scaled", QPen(Qt::black, 2), Qt::blue, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QPainterPath circle;
        circle.addEllipse(QPointF(150, 5100) / c.scale, 5000 / c.scale, 5000 / c.scale);
        QPainterPath fine;
        fine.moveTo(circle.elementAt(0));
        for (int i = 1; i + 2 < circle.elementCount(); i += 3) {
            const QPointF p0 = circle.elementAt(i - 1), p1 = circle.elementAt(i), p2 = circle.elementAt(i + 1),
                          p3 = circle.elementAt(i + 2);
            for (int k = 1; k <= 10000; ++k) {
                const double t = k / 10000.0;
                const double u = 1 - t;
                fine.lineTo(u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3);
            }
        }
        QImage ours, theirs;
        drawBothWays(ours, theirs, [&](QPainter &p, bool ourDevice) {
            p.scale(c.scale, c.scale);
            p.setPen(c.pen);
            p.setBrush(c.brush);
            p.drawPath(ourDevice ? circle : fine);
        });
        int painted = 0;
        const int differing = differingPixels(theirs, ours, painted);
        EXPECT_GT(painted, 250);
        EXPECT_LE(differing, painted / 50) << painted;
    }
}

} // namespace
} // namespace brv
