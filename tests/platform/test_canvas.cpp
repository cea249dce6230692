#include "platform/canvas.h"
#include "support/recording_canvas.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace brv;

namespace {

// Bounding box of all pixels that differ from white.
QRect inkBox(const QImage &img)
{
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != qRgb(255, 255, 255))
                box |= QRect(x, y, 1, 1);
    return box;
}

QImage whiteImage(int w = 400, int h = 400)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

// 0.1 mm units on a 4 px/mm image, y up with the origin at the bottom left.
void yUpMapping(Canvas &c, int heightPx)
{
    c.setWindowExt(10, 10);
    c.setViewportExt(4, -4);
    c.setViewportOrg(0, heightPx);
}

} // namespace

TEST(MulDiv, RoundsHalvesAwayFromZero)
{
    struct Case { int a, b, c, expected; };
    const Case cases[] = {
        {10, 254, 72, 35}, {8, 254, 72, 28}, {40, 254, 1000, 10}, {39, 254, 1000, 10}, {37, 254, 1000, 9},
        {1, 1, 2, 1}, {-1, 1, 2, -1}, {3, 1, -2, -2}, {5, 0, 3, 0}, {7, 3, 0, -1},
        {2000000000, 2, 1, -1}, // result does not fit
    };
    for (const Case &k : cases)
        EXPECT_EQ(MulDiv(k.a, k.b, k.c), k.expected) << k.a << "*" << k.b << "/" << k.c;
}

TEST(CanvasMapping, WindowAndViewportAreInverseOfEachOther)
{
    RecordingCanvas c;
    c.setWindowOrg(100, 50);
    c.setWindowExt(1000, 1000);
    c.setViewportExt(400, -400);
    c.setViewportOrg(10, 300);
    EXPECT_EQ(c.lpToDp(QPoint(100, 50)), QPoint(10, 300));
    EXPECT_EQ(c.lpToDp(QPoint(1100, 1050)), QPoint(410, -100));
    EXPECT_EQ(c.dpToLp(QPoint(410, -100)), QPoint(1100, 1050));
    // A zero extent is refused and keeps the mapping usable.
    c.setWindowExt(0, 5);
    EXPECT_EQ(c.windowExt(), QSize(1000, 1000));
}

TEST(QPainterCanvasDrawing, ColoursAreBgrAndThinPensStayVisible)
{
    QImage img = whiteImage();
    {
        QPainter p(&img);
        QPainterCanvas c(&p);
        c.setWindowExt(100, 100);
        c.setViewportExt(10, 10); // a logical unit is a tenth of a pixel
        c.brush().color = 0x0000FF; // red in BGR
        c.fillRect(0, 0, 500, 500);
        c.pen().color = 0xFF0000; // blue
        c.pen().width = 1;
        c.line(1000, 2000, 3000, 2000);
    }
    EXPECT_EQ(img.pixel(20, 20), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(200, 200), qRgb(0, 0, 255));
}

TEST(QPainterCanvasDrawing, TextHangsBelowItsAnchorUnderYUpMapping)
{
    QImage img = whiteImage();
    {
        QPainter p(&img);
        QPainterCanvas c(&p);
        yUpMapping(c, img.height());
        c.brush().style = BrushStyle::Clear;
        c.font().height = -100; // 10 mm
        c.textOut(200, 600, "Hy"); // device anchor (80, 160)
    }
    const QRect ink = inkBox(img);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.left(), 80);
    EXPECT_GE(ink.top(), 160); // below the anchor on the device: upright
    EXPECT_LT(ink.top(), 175);
    EXPECT_LE(ink.bottom(), 160 + 60);
}

TEST(QPainterCanvasDrawing, EscapementTurnsTextCounterClockwise)
{
    // On the device, whatever the mapping: the charts' captions (y down)
    // and the site plan's contour labels (y up) both count on it. The text
    // is anchored at device pixel (100, 300) each time.
    const struct {
        const char *name;
        void (*map)(Canvas &);
        QPoint anchor;
        int height;
    } cases[] = {
        {"pixels", [](Canvas &) {}, {100, 300}, -40},
        {"0.1 mm, y down",
         [](Canvas &c) {
             c.setWindowExt(10, 10);
             c.setViewportExt(4, 4);
         },
         {250, 750},
         -100},
        {"0.1 mm, y up", [](Canvas &c) { yUpMapping(c, 400); }, {250, 250}, -100},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        QImage img = whiteImage();
        {
            QPainter p(&img);
            QPainterCanvas c(&p);
            k.map(c);
            c.brush().style = BrushStyle::Clear;
            c.font().height = k.height;
            c.font().escapement = 900;
            c.textOut(k.anchor.x(), k.anchor.y(), "HHHHHH");
        }
        const QRect ink = inkBox(img);
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_GT(ink.height(), ink.width()); // reads upwards
        EXPECT_LE(ink.bottom(), 300);
        EXPECT_GE(ink.left(), 100);
        EXPECT_LT(ink.left(), 150);
    }
}

TEST(QPainterCanvasDrawing, SolidBrushGivesOpaqueTextBackground)
{
    for (const bool opaque : {true, false}) {
        QImage img = whiteImage();
        {
            QPainter p(&img);
            QPainterCanvas c(&p);
            c.brush().style = opaque ? BrushStyle::Solid : BrushStyle::Clear;
            c.brush().color = 0x00FF00;
            c.font().height = -30;
            c.textOut(10, 10, "i");
        }
        EXPECT_EQ(img.pixel(11, 11) == qRgb(0, 255, 0), opaque);
    }
}

TEST(QPainterCanvasDrawing, ClipRectIsLogical)
{
    QImage img = whiteImage();
    {
        QPainter p(&img);
        QPainterCanvas c(&p);
        c.setWindowExt(10, 10);
        c.setViewportExt(4, 4);
        c.setClipRect(0, 0, 250, 250); // 100 x 100 pixels
        c.brush().color = 0x000000;
        c.fillRect(0, 0, 1000, 1000);
        c.clearClip();
    }
    EXPECT_EQ(img.pixel(50, 50), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(150, 150), qRgb(255, 255, 255));
}

TEST(QPainterCanvasMetrics, TextExtentScalesWithTheMapping)
{
    QImage img = whiteImage();
    QPainter p(&img);
    QPainterCanvas c(&p);
    c.font().height = -40;
    const QSize px = c.textExtent("Brivanto");
    c.setWindowExt(10, 10);
    c.setViewportExt(4, -4);
    c.font().height = -100; // the same 40 pixels
    const QSize lu = c.textExtent("Brivanto");
    EXPECT_NEAR(lu.width(), px.width() * 2.5, 3);
    EXPECT_NEAR(lu.height(), px.height() * 2.5, 3);
}

TEST(RecordingCanvasLog, KeepsLogicalCoordinatesAndState)
{
    RecordingCanvas c;
    c.setWindowExt(10, 10);
    c.setViewportExt(4, -4);
    c.pen().width = 3;
    c.line(1, 2, 30, 40);
    c.font().escapement = 900;
    c.textOut(5, 6, "abc");
    ASSERT_EQ(c.ops().size(), 2);
    EXPECT_EQ(c.ops()[0].points, (QVector<QPoint>{{1, 2}, {30, 40}}));
    EXPECT_EQ(c.ops()[0].pen.width, 3);
    EXPECT_EQ(c.ops()[1].font.escapement, 900);
    EXPECT_EQ(c.textExtent("abc"), QSize(30, 20));
    EXPECT_EQ(c.penPos(), QPoint(30, 40));
}

TEST(QPainterCanvasDrawing, HugeTextIsFilledAsOutlinesWithoutGlyphImages)
{
    // 40,000 pt on a 96 dpi image, with a character that no installed font
    // has: drawn as cached glyph images this took gigabytes or crashed. The
    // em is bounded to 10,000 pixels, so the H's stem covers the image.
    QImage img = whiteImage();
    {
        QPainter p(&img);
        QPainterCanvas c(&p);
        c.brush().style = BrushStyle::Clear;
        c.font().height = -53333; // pixels under the default mapping
        c.textOut(-1000, -2500, QStringLiteral("H") + QString::fromUcs4(U"\U0010FFFD\U0001F600"));
    }
    EXPECT_EQ(inkBox(img), img.rect());
    EXPECT_EQ(img.pixel(200, 200), qRgb(0, 0, 0));
}
