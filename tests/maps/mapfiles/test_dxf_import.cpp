// Rendering a DXF drawing into a background bitmap, and the map layer.
#include "maps/map_file_fixture.h"
#include "maps/mapfiles/dxf_import.h"

#include <gtest/gtest.h>

using namespace brv;

namespace {

// Renders small drawings and looks for ink where the returned extents say it should be, so bitmap
// and extents are checked against each other.
class DxfRender : public MapFileTest {
protected:
    static bool ink(const QImage &image, int x, int y) { return image.pixel(x, y) != qRgb(255, 255, 255); }
    // Ink within one pixel of (x, y): the mapping rounds halves to even.
    static bool inkNear(const QImage &image, QPoint p)
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int x = p.x() + dx, y = p.y() + dy;
                // Neighbours outside the image are skipped, because QImage::pixel needs a valid
                // position.
                if (x >= 0 && y >= 0 && x < image.width() && y < image.height() && ink(image, x, y))
                    return true;
            }
        return false;
    }
    // The pixel that shows world point (x, y) when the image spans the
    // returned extents from its first to its last pixel.
    static QPoint pixelOf(const TDXFImport &d, double x, double y)
    {
        // The division is by the extents and the scale is size minus one, since the last pixel
        // shows the far edge. For x = 50 in 0 to 100 and 630 columns this is 0.5 * 629 = 314.5, so
        // column 315.
        const double fx = (x - d.Xmin) / (d.Xmax - d.Xmin) * (d.Image.width() - 1);
        // Rows count downwards while y grows upwards, hence the distance from Ymax.
        const double fy = (d.Ymax - y) / (d.Ymax - d.Ymin) * (d.Image.height() - 1);
        return {int(std::lround(fx)), int(std::lround(fy))};
    }
};

TEST_F(DxfRender, BitmapAndExtentsDescribeTheSameRectangle)
{
    // A 100 x 50 rectangle with its diagonal on a new image of the default
    // size: six times 105 x 52 pixels, and every corner where the extents
    // put it.
    const TDXFImport d(fixture("rect100x50.dxf"));
    ASSERT_TRUE(d.Ok()) << d.Messages.join(' ').toStdString();
    EXPECT_EQ(d.Image.size(), QSize(630, 312));
    EXPECT_EQ(d.Xmin, 0);
    EXPECT_EQ(d.Xmax, 100);
    EXPECT_EQ(d.Ymin, 0);
    EXPECT_EQ(d.Ymax, 50);
    // The last column is 629 and the last row 311, one less than the size.
    for (const QPoint p : {QPoint(0, 0), QPoint(629, 0), QPoint(0, 311), QPoint(629, 311)})
        EXPECT_TRUE(ink(d.Image, p.x(), p.y())) << p.x() << "," << p.y();
    // The edges run along the first and last rows and columns, the diagonal
    // through the middle; the inside is white.
    EXPECT_TRUE(ink(d.Image, 315, 0));
    EXPECT_TRUE(ink(d.Image, 0, 150));
    EXPECT_TRUE(ink(d.Image, 629, 150));
    const QPoint mid = pixelOf(d, 50, 25);
    EXPECT_TRUE(inkNear(d.Image, mid));
    // Both points are well clear of the edges and of either diagonal: at column 100 a diagonal
    // passes near row 49 or 262, at column 500 near row 64 or 247.
    EXPECT_FALSE(ink(d.Image, 100, 200));
    EXPECT_FALSE(ink(d.Image, 500, 100));
    EXPECT_EQ(d.Image.pixel(0, 150), qRgb(0, 0, 255)); // colour 5 is blue
}

TEST_F(DxfRender, HeaderExtentsClipTheDrawing)
{
    const TDXFImport d(fixture("extents.dxf"));
    ASSERT_TRUE(d.Ok());
    // The extents are those of the header, not of the line, which begins further left at x = -20.
    EXPECT_EQ(d.Xmin, -10);
    EXPECT_EQ(d.Xmax, 110);
    EXPECT_EQ(d.Ymin, -10);
    EXPECT_EQ(d.Ymax, 60);
    const QPoint origin = pixelOf(d, 0, 0), end = pixelOf(d, 100, 50);
    EXPECT_TRUE(inkNear(d.Image, origin));
    EXPECT_TRUE(inkNear(d.Image, end));
    EXPECT_TRUE(ink(d.Image, 0, origin.y())); // the line from x = -20, clipped at the left edge
}

TEST_F(DxfRender, DrawingsWithoutWidthOrHeightRender)
{
    struct Case {
        const char *name;
        QStringList lines;
        double x, y;
    };
    // A single point, an upright line or a header with equal corners has no width, no height or
    // neither, so a scale taken straight from the extents would divide by zero.
    for (const Case &c : {Case{"point", {"0", "POINT", "8", "A", "10", "5", "20", "7"}, 5, 7},
                          Case{"origin", {"0", "POINT", "8", "A", "10", "0", "20", "0"}, 0, 0},
                          Case{"vertical",
                               {"0", "LINE", "8", "A", "10", "3", "20", "0",  "11", "3", "21", "40",
                                "0", "LINE", "8", "A", "10", "3", "20", "50", "11", "3", "21", "60"},
                               3,
                               30},
                          Case{"text", {"0", "TEXT", "8", "A", "10", "1", "20", "1", "40", "1", "1", "A"}, 1, 1},
                          Case{"equal header",
                               {"9",  "$EXTMIN", "10", "2",     "20", "2", "9",  "$EXTMAX", "10", "2",
                                "20", "2",       "0",  "POINT", "8",  "A", "10", "2",       "20", "2"},
                               2,
                               2}}) {
        const TDXFImport d(write(QString::fromLatin1(c.name) + ".dxf", c.lines));
        ASSERT_TRUE(d.Ok()) << c.name;
        // The extents must have been widened to a real range; pixelOf divides by both differences.
        EXPECT_LT(d.Xmin, d.Xmax) << c.name;
        EXPECT_LT(d.Ymin, d.Ymax) << c.name;
        EXPECT_GE(d.Image.width(), 1);
        EXPECT_LE(d.Image.width(), 630);
        EXPECT_LE(d.Image.height(), 630);
        if (std::string(c.name) == "point") {
            const QPoint p = pixelOf(d, c.x, c.y);
            EXPECT_TRUE(inkNear(d.Image, p)) << "a point is drawn as a dot";
        }
    }
}

TEST_F(DxfRender, ExtremeCoordinatesGiveABoundedBitmap)
{
    struct Case {
        const char *x1, *x2;
    };
    // Near 1e14 neighbouring doubles are about 0.016 apart, so the first line is a single step
    // long and adding a small margin to its ends may change nothing. The others are almost without
    // length, or very long.
    for (const Case &c : {Case{"1e14", "100000000000000.01"}, Case{"0", "1e-300"}, Case{"-1e15", "1e15"},
                          Case{"1e15", "1000000000000001"}}) {
        const TDXFImport d(write("far.dxf", {"0", "LINE", "8", "A", "10", c.x1, "20", c.x1, "11", c.x2, "21", c.x2}));
        // Refusing such a drawing is allowed; if it is accepted, the size limit and a real range
        // must hold.
        if (d.Ok()) {
            EXPECT_LE(d.Image.width(), 630) << c.x1;
            EXPECT_LE(d.Image.height(), 630) << c.x1;
            EXPECT_LT(d.Xmin, d.Xmax);
        }
    }
    const TDXFImport found(fixture("fuzz-size-overflow.dxf"));
    // Success is not asked for here: an empty QImage has width and height 0 and passes as well.
    EXPECT_LE(found.Image.width(), 630);
    EXPECT_LE(found.Image.height(), 630);
}

TEST_F(DxfRender, NoExtentGivesNoImageAndTheMessage)
{
    // The file is well formed but has no entities, so there is no extent to scale, and this is
    // reported as a format error.
    const TDXFImport d(write("none.dxf", {"0", "SECTION", "2", "ENTITIES", "0", "ENDSEC", "0", "EOF"}));
    EXPECT_FALSE(d.Ok());
    ASSERT_FALSE(d.Messages.isEmpty());
    EXPECT_TRUE(d.Messages[0].endsWith(" is not DXF format!"));
    const TDXFImport missing(dir.filePath("nothing.dxf"));
    EXPECT_FALSE(missing.Ok());
    // value gives an empty string when there is no message, so the check fails instead of reading
    // past the list.
    EXPECT_TRUE(missing.Messages.value(0).endsWith(" not found!"));
    const TDXFImport huge(
        write("huge.dxf", {"0", "LINE", "8", "A", "10", "-1e308", "20", "0", "11", "1e308", "21", "1"}));
    EXPECT_FALSE(huge.Ok()); // a width beyond the double range
}

TEST_F(DxfRender, MapLayer)
{
    TWGraph g(nullptr);
    TMaps maps(&g);
    double x1, x2, y1, y2;
    maps.GetMinMax(x1, x2, y1, y2);
    // An empty layer reports its range back to front, so any real extent wins when minimum and
    // maximum are combined.
    EXPECT_EQ(x1, 1e38);
    EXPECT_EQ(x2, -1e38);
    QString message;
    const QString path = write("Map.dxf", {"0", "POINT", "8", "A", "10", "5", "20", "7"});
    EXPECT_TRUE(maps.Select(path, message));
    // The name Map.dxf has seven characters, which are cut off and replaced by the upper-case
    // spelling.
    const QString other = path.left(path.size() - 7) + "MAP.DXF"; // the same file in other letter case
    // The comparison ignores letter case, so one file cannot be listed twice under two spellings.
    EXPECT_FALSE(maps.Select(other, message));
    EXPECT_EQ(message, other + " already included");
    EXPECT_FALSE(maps.Select(dir.filePath("notes.txt"), message));
    EXPECT_EQ(message, "Can't create map <" + dir.filePath("notes.txt") + ">");
    // The extension is returned in upper case and cut to three letters, so dxf2 counts as DXF.
    EXPECT_EQ(GetFileExtension("a/b.dxf2"), "DXF");
    // The dot belongs to a folder name here; a backslash ends a folder just as a slash does.
    EXPECT_EQ(GetFileExtension("a.b\\file"), "");
    EXPECT_EQ(GetFileExtension("noext"), "");
    // The two refused selections have added nothing.
    EXPECT_EQ(maps.Count(), 1);
    // Delete also finds the map by the other spelling.
    maps.Delete(other);
    EXPECT_EQ(maps.Count(), 0);
}

} // namespace
