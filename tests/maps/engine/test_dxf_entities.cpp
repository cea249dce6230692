// Map drawing entities and the world primitives that draw them.
#include "maps/engine/dxf_entities.h"
#include "maps/map_file_fixture.h"
#include "maps/engine/dxf_writer.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace brv;

namespace {

// A 101 x 101 image showing the world 0..100 in both directions, one unit a
// pixel, north up.
class Surface : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A new QImage has undefined contents and the tests count every pixel that is not white,
        // so the fill has to come first. The axes are hidden to keep them out of that count.
        image.fill(Qt::white);
        g.XAxis->SetVisible(false);
        g.YAxis->SetVisible(false);
        // World 0..100 falls on 101 pixels, so a unit is one pixel and rows run against y: world
        // (20, 20) is column 20, row 100 - 20 = 80.
        g.TopBottomSwitch = true;
        g.ExactFit = true;
        g.AssignWorld(FRect(0, 0, 100, 100));
    }
    int inked()
    {
        // Painting is ended before the pixels are read; the tests go on drawing through the same
        // graph afterwards. Earlier marks stay in the count until a test fills the image white
        // again.
        g.Canvas().End();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixel(x, y) != qRgb(255, 255, 255);
        return n;
    }
    // g is built on the address of image, so image must be declared first: it is then constructed
    // before g and destroyed after it.
    QImage image{101, 101, QImage::Format_RGB32};
    TWGraph g{&image};
};

TEST(DxfEntities, ColourNumbers)
{
    struct Case {
        int n;
        TColor c;
    };
    // TColor holds red in its low byte, so number 1 is 0x0000FF and number 5, blue, is 0xFF0000.
    // The numbers 9, 256 and -3 come out as 0, while -1 selects the default colour.
    for (const Case &c : {Case{-1, DXFDefaultColor}, Case{0, 0}, Case{1, 0x0000FF}, Case{5, 0xFF0000},
                          Case{8, 0x808080}, Case{9, 0}, Case{256, 0}, Case{-3, 0}})
        EXPECT_EQ(TDXFPoint(nullptr, {0, 0}, c.n, "L").GetColor(), c.c) << c.n;
    EXPECT_EQ(AciToColor(-3), DXFDefaultColor); // a layer switched off keeps the default colour
    EXPECT_EQ(TDXFPoint(nullptr, {0, 0}, 1, "A_LAYER_NAME_LONGER_THAN_20").Lay(), "A_LAYER_NAME_LONGER_");
}

TEST(DxfEntities, GeometryMovesAndRotations)
{
    TDXFArc arc(nullptr, {1, 2}, 350, 10, 3, 255, "L");
    // An end angle below the start is raised by a full turn, 10 + 360 = 370, so the arc runs
    // upwards from 350 through north-east.
    EXPECT_EQ(arc.En, 370);
    double x1, x2, y1, y2;
    arc.GetMinMax(x1, x2, y1, y2);
    EXPECT_EQ(x1, -2); // the whole circle, also for an arc
    EXPECT_EQ(y2, 5);
    TDXFText text(nullptr, {1, 0}, 2, 30, "T", 1, "L");
    // A positive angle turns clockwise: a quarter turn takes (1, 0) to (0, -1). The text's own
    // angle stays at 30, as only its anchor moves.
    text.Rotate({0, 0}, M_PI / 2);
    EXPECT_EQ(text.Angle, 30);
    EXPECT_NEAR(text.A.Y, -1, 1e-12);
    TDXFCircle circle(nullptr, {1, 0}, 4, 1, "L");
    circle.Rotate({0, 0}, M_PI);
    EXPECT_EQ(circle.R, 4);
    // Without vertices the bounds stay inverted, so merging them into other bounds by minimum and
    // maximum changes nothing.
    TDXFPolyLine empty(nullptr, -1, "L");
    empty.GetMinMax(x1, x2, y1, y2);
    EXPECT_EQ(x1, 1e38);
    EXPECT_EQ(x2, -1e38);
    TDXFLine line(nullptr, {0, 0}, {1, 1}, 1, "L");
    line.Move(2, 3);
    EXPECT_EQ(line.B.X, 3);
    EXPECT_EQ(line.A.Y, 3);
}

TEST_F(Surface, WhatEntitiesDraw)
{
    TWRText pen(&g, "Arial");
    TDXFPolyLine one(nullptr, 1, "L");
    one.Add(10, 10);
    one.Paint(&g, &pen, "m");
    EXPECT_EQ(inked(), 0); // a polyline of one vertex draws nothing
    one.Add(20, 10);
    one.Paint(&g, &pen, "m");
    // Both ends are drawn: x from 10 to 20 is 11 pixels.
    EXPECT_EQ(inked(), 11);
    image.fill(Qt::white);
    // The corners lie about 70.7 from the centre, so an outline of radius 100 passes outside the
    // whole image.
    TDXFCircle enclosing(nullptr, {50, 50}, 100, 1, "L");
    enclosing.Paint(&g, &pen, "m");
    EXPECT_EQ(inked(), 0);
    TDXFCircle crossing(nullptr, {0, 50}, 20, 1, "L");
    crossing.Paint(&g, &pen, "m");
    EXPECT_GT(inked(), 0);
    // The circle reaches x = 20 at its rightmost point. Column 19 is searched over its full
    // height, so the test does not depend on which rows the outline is rasterised to.
    bool red = false; // drawn in its own colour
    for (int y = 0; y < 101; ++y)
        red = red || image.pixel(19, y) == qRgb(255, 0, 0);
    EXPECT_TRUE(red);
    image.fill(Qt::white);
    // A height of 0.2 units is a fifth of a pixel here, too small for the text to be drawn.
    TDXFText tiny(nullptr, {10, 10}, 0.2, 0, "TINY", 1, "L");
    tiny.Paint(&g, &pen, "m");
    EXPECT_EQ(inked(), 0);
    TDXFLine hidden(nullptr, {0, 0}, {100, 100}, 1, "L");
    hidden.SetVisible(false);
    hidden.Paint(&g, &pen, "m");
    EXPECT_EQ(inked(), 0);
    TMIFLine mif(nullptr);
    mif.B = {100, 100};
    mif.SetVisible(false);
    mif.Paint(&g, &pen, "m");
    EXPECT_GT(inked(), 0); // MIF entities draw regardless of their flag
}

TEST_F(Surface, PrimitivesCircleArcAndPolygons)
{
    TWPen pen(&g);
    g.Circle(50, 50, 0, &pen, "L");
    EXPECT_EQ(inked(), 1);
    image.fill(Qt::white);
    g.Arc(50, 50, 0, 90, 1, &pen, "L");
    EXPECT_EQ(inked(), 0); // a radius of one pixel or less
    g.Arc(50, 50, 0, 90, 20, &pen, "L");
    // Angles run counter-clockwise from east: 0 degrees is (70, 50), and 90 degrees is world y 70,
    // which is row 30.
    EXPECT_EQ(image.pixel(70, 50), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(50, 30), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(30, 50), qRgb(255, 255, 255)); // the left half is not part of it
    TNodeList big;
    for (int i = 0; i < 4001; ++i)
        big.AddNode(i % 100, i / 100);
    EXPECT_THROW(g.Polygon(big, bsSolid, &pen, "L"), std::out_of_range);
    EXPECT_THROW(g.PolyLine(big, &pen, "L"), std::out_of_range);
    image.fill(Qt::white);
    TNodeList square;
    for (auto [x, y] : {std::pair{10, 10}, {30, 10}, {30, 30}, {10, 30}})
        square.AddNode(x, y);
    pen.SetBkColor(clLime);
    g.Polygon(square, bsSolid, &pen, "L");
    EXPECT_EQ(image.pixel(20, 80), qRgb(0, 255, 0)); // world y 20 is pixel row 80
    g.Symbol({70, 70}, 31, 16, &pen, "L");
    EXPECT_EQ(g.Canvas().BrushStyle, bsClear);
    for (int shape : {32, 33, 37, 40, 47, 48, 51, 55, 57, 58, 60}) {
        // The image is cleared for each shape, so one that draws nothing cannot pass on the marks
        // of the shape before it.
        image.fill(Qt::white);
        g.Symbol({50, 50}, shape, 16, &pen, "L");
        EXPECT_GT(inked(), 4) << shape;
    }
}

TEST_F(Surface, PrimitivesGoToTheWriterWhileItWrites)
{
    QTemporaryDir tmp;
    // DXFWriter() hands out one shared writer. While it is open the primitives go to its file,
    // which is why the image must stay blank below.
    TDXF &w = DXFWriter();
    ASSERT_TRUE(w.Open(tmp.filePath("p.dxf")));
    TWPen pen(&g);
    g.Circle(50, 50, 0, &pen, "L");
    g.Line(0, 0, 200, 200, &pen, "L"); // not clipped: the writer takes the world as it is
    ASSERT_TRUE(w.Close());
    EXPECT_EQ(inked(), 0);
    QFile f(tmp.filePath("p.dxf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_TRUE(text.contains("CIRCLE"));
    EXPECT_TRUE(text.contains("200.0000"));
}

} // namespace
