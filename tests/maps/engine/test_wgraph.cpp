// The plotting engine: base routines, mapping and layout, axes, clipping,
// layers and the polygon node list.
#include "maps/engine/node_list.h"
#include "maps/engine/wgraph.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace brv;

namespace {

// The last argument switches the fitting on: 0 leaves the rectangle alone, 1 shrinks one side
// until it has the world's aspect. A world of 200 by 100 in 400 by 400 pixels keeps the width and
// gets a height of 400 * 100 / 200 = 200. Left and top stay put, so only Right or Bottom moves.
TEST(WTools, FitRectToWorldKeepsTheTopLeftCorner)
{
    TPixelRect r{0, 0, 400, 400};
    FitRectToWorld(r, FRect(0, 0, 200, 100), 0);
    EXPECT_EQ(r, (TPixelRect{0, 0, 400, 400}));
    FitRectToWorld(r, FRect(0, 0, 200, 100), 1);
    EXPECT_EQ(r, (TPixelRect{0, 0, 400, 200}));
    // FitRectToWorld changes its argument in place, so each further case needs the full square
    // again.
    r = {0, 0, 400, 400};
    FitRectToWorld(r, FRect(0, 0, 100, 200), 1);
    EXPECT_EQ(r, (TPixelRect{0, 0, 200, 400}));
    r = {0, 0, 400, 400};
    FitRectToWorld(r, FRect(0, 0, 0, 200), 1); // no width: nothing to fit to
    EXPECT_EQ(r, (TPixelRect{0, 0, 400, 400}));
}

TEST(WTools, NumberTexts)
{
    struct Case {
        QString in;
        int mode;
        QString out;
    };
    // Mode 1 drops an exponent of zero and mode 0 keeps it, while an exponent that matters
    // survives in mode 1 too. Trailing zeros go, but one digit stays after the point, so "3.0" is
    // not cut to "3", and the zeros of "100" are left alone because there is no point.
    for (const Case &c :
         {Case{" 12.500", 1, "12.5"}, Case{"3.0", 1, "3.0"}, Case{"1.25000000000E+0000", 1, "1.25"},
          Case{"1.25000000000E+0000", 0, "1.25E+0000"}, Case{"1.50000E-0003", 1, "1.5E-0003"}, Case{"100", 1, "100"}}) {
        QString s = c.in;
        TrimNumberText(s, c.mode);
        EXPECT_EQ(s, c.out) << c.in.toStdString();
    }
    EXPECT_EQ(FormatSignificant(1, 1, 12.5), "12.5");
    EXPECT_EQ(FormatSignificant(1, 1, 0.05), "0.05");
    EXPECT_EQ(FormatSignificant(2, 1, 1234567), "1.234567E+6");
    EXPECT_EQ(FormatSignificant(0, 1, 100), "100");
    EXPECT_EQ(FormatSignificant(1, 1, 0), "0.0");
    EXPECT_EQ(FormatSignificant(1, 1, -12.5), "-12.5");
    EXPECT_EQ(FormatAxisLabel(1, 2.0), "2");
    EXPECT_EQ(FormatAxisLabel(1, 2.5), "2.5");
    // The fixed-width text is not compared itself; it must read back to exactly the same double,
    // which holds for a fraction, a large value and a negative one.
    double v = 0;
    ASSERT_TRUE(EngineTextToFloat(FormatFixedWidth(21, 1, 0.5), v));
    EXPECT_EQ(v, 0.5);
    ASSERT_TRUE(EngineTextToFloat(FormatFixedWidth(21, 1, 1e12), v));
    EXPECT_EQ(v, 1e12);
    ASSERT_TRUE(EngineTextToFloat(FormatFixedWidth(21, 1, -123.4), v));
    EXPECT_EQ(v, -123.4);
    // The C library's strtod would take the first three of these as numbers. EngineTextToFloat
    // must refuse them, and a decimal comma and empty text as well.
    for (const char *bad : {"nan", "inf", "0x1p3", "1,5", ""})
        EXPECT_FALSE(EngineTextToFloat(QString::fromLatin1(bad), v)) << bad;
}

TEST(WTools, PaletteAndRotation)
{
    EXPECT_EQ(ColorFromIndex(12), RGB(255, 0, 0));
    // Indexes on both sides of the palette give black instead of reading outside it. The reverse
    // lookup likewise answers 0 for a colour that the palette does not hold.
    EXPECT_EQ(ColorFromIndex(16), clBlack);
    EXPECT_EQ(ColorFromIndex(-1), clBlack);
    EXPECT_EQ(IndexFromColor(RGB(255, 255, 0)), 14);
    EXPECT_EQ(IndexFromColor(RGB(1, 2, 3)), 0);
    const TFPoint p = RotatePoint({1, 0}, {0, 0}, M_PI / 2); // clockwise with y up
    // M_PI / 2 is not exactly a right angle in a double, so the cosine leaves a tiny remainder and
    // the coordinates are compared with a tolerance.
    EXPECT_NEAR(p.X, 0, 1e-12);
    EXPECT_NEAR(p.Y, -1, 1e-12);
}

TEST(WGraphAxes, TickStructureOfTheExamples)
{
    TWGraph g(nullptr);
    struct Case {
        double x1, x2, r1, r2, delta;
        int points, major, decimals;
    };
    // In these rows nPoints is the number of whole steps in the span plus one: 123 to 790 is 667,
    // which holds 13 steps of 50, hence 14. The first span is over 100 and has its edges rounded
    // to integers; the shorter ones keep their edges as given.
    for (const Case &c : {Case{123.4, 789.6, 123, 790, 50, 14, 4, 0}, Case{0, 1, 0, 1, 0.1, 11, 5, 1},
                          Case{0, 0.5, 0, 0.5, 0.02, 26, 5, 2}, Case{10.04, 10.96, 10.04, 10.96, 0.05, 19, 4, 2}}) {
        double a = c.x2, b = c.x1; // given the wrong way round: exchanged first
        // Both arguments are references: the call puts them in order, may round them, and leaves
        // step, point count and decimals in the axis.
        g.XAxis->DefineAxeStructure(a, b);
        EXPECT_DOUBLE_EQ(a, c.r1);
        EXPECT_DOUBLE_EQ(b, c.r2);
        EXPECT_NEAR(g.XAxis->Delta, c.delta, 1e-12);
        EXPECT_EQ(g.XAxis->nPoints, c.points);
        EXPECT_EQ(g.XAxis->nDelta, c.major);
        EXPECT_EQ(g.XAxis->Decimal, c.decimals) << c.x1;
    }
    double a = 0, b = 100; // a range of exactly 100 keeps one decimal
    g.XAxis->DefineAxeStructure(a, b);
    a = 0.25, b = 100.75; // 100.5: edges rounded to integers
    g.XAxis->DefineAxeStructure(a, b);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 101);
}

TEST(WGraphAxes, TickStructureEndsForAnyRange)
{
    // Empty, unbounded, tiny and huge ranges: every call returns with finite
    // edges where they came in finite, and the hidden axes draw at once.
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QImage image(50, 50, QImage::Format_RGB32);
    TWGraph g(&image);
    struct Case {
        double x1, x2;
    };
    // -1e308 to 1e308 has finite edges but a span that overflows to infinity, and 5e-324 is the
    // smallest positive double, so a step derived from it can round to zero. Either could keep a
    // tick loop from ending.
    for (const Case &c : {Case{5, 5}, Case{0, 0}, Case{-inf, inf}, Case{0, inf}, Case{nan, 1}, Case{1e-300, 2e-300},
                          Case{-1e308, 1e308}, Case{1e20, -1e20}, Case{0, 5e-324}}) {
        double a = c.x1, b = c.x2;
        g.XAxis->DefineAxeStructure(a, b);
        // An infinite or NaN edge cannot be expected to come back finite, so for those inputs only
        // the point count is checked.
        if (std::isfinite(c.x1) && std::isfinite(c.x2)) {
            EXPECT_TRUE(std::isfinite(a) && std::isfinite(b)) << c.x1 << " " << c.x2;
        }
        EXPECT_GE(g.XAxis->nPoints, 1);
        EXPECT_LE(g.XAxis->nPoints, 26);
        // The y range stays an ordinary 0 to 1, so x alone is degenerate when the axis draws.
        g.GW = FRect(c.x1, 0, c.x2, 1);
        g.AssignWorld(g.GW);
        g.XAxis->Draw();
    }
}

TEST(WGraph, MappingAndLayout)
{
    QImage image(400, 300, QImage::Format_RGB32);
    TWGraph g(&image);
    // Hidden axes take no margin, which lets the layout below start at pixel 0, 0 and use the full
    // width.
    g.XAxis->SetVisible(false);
    g.YAxis->SetVisible(false);
    g.TopBottomSwitch = true;
    g.SetExaggerate(1);
    g.AssignWorld(FRect(0, 0, 100, 50));
    EXPECT_EQ(g.LGRect(), (TPixelRect{0, 0, 400, 200})); // shrunk to the world's aspect at the top left
    // With TopBottomSwitch on, the bottom of the world lies on the lower edge of the plot; with it
    // off, further down, the same value lands on the upper edge.
    EXPECT_EQ(g.W2LY(g.GW.Bottom), g.GrRect.Bottom);
    EXPECT_EQ(g.W2LY(g.GW.Top), g.GrRect.Top);
    EXPECT_EQ(g.W2LX(100), 400);
    EXPECT_EQ(g.W2LA(0), 0);
    EXPECT_EQ(g.W2LA(90), 90);
    EXPECT_EQ(g.W2LA(45), 45);
    // A half turn folds back to 0, since a line at 180 degrees has the same direction as one at 0.
    EXPECT_EQ(g.W2LA(180), 0);
    g.TopBottomSwitch = false;
    // The mapping is computed anew here so that the changed switch takes effect.
    g.DefineMapFunction();
    EXPECT_EQ(g.W2LY(g.GW.Bottom), g.GrRect.Top);
    g.SetExaggerate(2);
    g.AssignWorld(FRect(0, 0, 10, 10));
    // An exaggeration of 2 stretches y, so a square world becomes a plot twice as high as wide.
    EXPECT_EQ(g.LGRect().Height(), 2 * g.LGRect().Width());
    g.XAxis->Log = true;
    g.AssignWorld(FRect(0, 0, 2, 1));
    EXPECT_EQ(g.W2LX(0), g.W2LX(-1)); // both the logarithm -50
}

TEST(WGraph, DegenerateWorldIsReportedNotDrawn)
{
    QImage image(50, 50, QImage::Format_RGB32);
    TWGraph g(&image);
    g.Auto = false;
    // Left equals Right, so a scale in pixels per world unit would mean dividing by a width of
    // zero. Draw has to notice this first and leave a message in Errors.
    g.GW = FRect(3, 0, 3, 1);
    g.Draw();
    EXPECT_TRUE(g.Drawing);
    ASSERT_EQ(g.Errors.size(), 1);
    EXPECT_EQ(g.Errors[0], QStringLiteral("Data not available or corrupted!\rTopic #2001"));
}

// Liang-Barsky reference on the same world rectangle: the drawn part.
bool referenceClip(double x0, double y0, double x1, double y1, double l, double b, double r, double t, double out[4])
{
    // The drawn part is the interval t0 to t1 along the line, with 0 at its start and 1 at its
    // end; each edge of the rectangle can only narrow it.
    double t0 = 0, t1 = 1;
    const double dx = x1 - x0, dy = y1 - y0;
    // Entries are in the order left, right, bottom, top. p tells whether the line runs into the
    // edge (negative) or out through it (positive), and q is the distance of the start point from
    // the edge, negative when it starts outside.
    const double p[4] = {-dx, dx, -dy, dy}, q[4] = {x0 - l, r - x0, y0 - b, t - y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            // A line parallel to this edge never crosses it: it is wholly outside if it starts
            // outside, otherwise the edge sets no limit. This also avoids the division by zero
            // below.
            if (q[i] < 0)
                return false;
            continue;
        }
        // The line from (50, 50) to (150, 50) meets the right edge with q = 50 and p = 100, so t1
        // becomes 0.5 and the drawn part ends at x = 100.
        const double u = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, u);
        else
            t1 = std::min(t1, u);
    }
    // The line leaves through one edge before it has entered through another, so it misses the
    // rectangle.
    if (t0 > t1)
        return false;
    out[0] = x0 + t0 * dx, out[1] = y0 + t0 * dy, out[2] = x0 + t1 * dx, out[3] = y0 + t1 * dy;
    return true;
}

TEST(WGraph, LinesAreClippedToTheWorld)
{
    QImage image(101, 101, QImage::Format_RGB32);
    TWGraph g(&image);
    g.XAxis->SetVisible(false);
    g.YAxis->SetVisible(false);
    g.TopBottomSwitch = true;
    g.ExactFit = true;
    g.AssignWorld(FRect(0, 0, 100, 100)); // one world unit per pixel
    struct Case {
        double x0, y0, x1, y1;
    };
    for (const Case &c : {Case{0, 50, 100, 50}, Case{50, 50, 150, 50}, Case{-50, 20, 150, 20}, Case{-10, -10, -5, 200},
                          Case{-10, -10, 110, 110}, Case{-10, 110, 30, -20}, Case{0, 0, 100, 100}}) {
        image.fill(Qt::white);
        TWPen pen(&g);
        g.Line(c.x0, c.y0, c.x1, c.y1, &pen, QString());
        // Painting must be finished before the pixels are read and before the next case fills the
        // image again.
        g.Canvas().End();
        double ref[4];
        const bool drawn = referenceClip(c.x0, c.y0, c.x1, c.y1, 0, 0, 100, 100, ref);
        int black = 0;
        for (int y = 0; y < 101; ++y)
            for (int x = 0; x < 101; ++x)
                black += image.pixel(x, y) != qRgb(255, 255, 255);
        // This is the case that runs from (-10, -10) to (-5, 200), wholly to the left of the
        // world; not one pixel may be touched.
        if (!drawn) {
            EXPECT_EQ(black, 0);
            continue;
        }
        EXPECT_GT(black, 0);
        for (int k = 0; k < 2; ++k) {
            const int px = g.W2LX(ref[2 * k]), py = g.W2LY(ref[2 * k + 1]);
            // A world edge can map to one pixel past the image, as 100 maps to 400 in the 400
            // pixel wide image of the layout test, so the position is clamped before it is read.
            EXPECT_NE(image.pixel(std::clamp(px, 0, 100), std::clamp(py, 0, 100)), qRgb(255, 255, 255))
                << c.x0 << "," << c.y0 << " end " << k;
        }
    }
}

// A layer without real data that reports a fixed extent and count, so that the tests decide what
// MinMaxRect gets to see. A count of 0 makes it an empty layer.
class TestLayer : public TLayer {
public:
    TestLayer(TWGraph *g, TFRect e, int n) : TLayer(g, 3, 0), extent(e), n(n) { FVisible = true; }
    void SetUnit() override {}
    int Count() const override { return n; }
    void GetMinMax(double &x1, double &x2, double &y1, double &y2) override
    {
        x1 = extent.Left, x2 = extent.Right, y1 = extent.Bottom, y2 = extent.Top;
    }
    TFRect extent;
    int n;
};

TEST(WGraph, LayersAndExtents)
{
    TWGraph g(nullptr);
    auto *empty = new TestLayer(&g, FRect(-5, -5, 5, 5), 0);
    g.Add(empty);
    TFRect r = g.MinMaxRect();
    // The only added layer is empty, so its extent of -5 to 5 is ignored and the default range of
    // 1 to 2 comes back.
    EXPECT_EQ(r.Left, 1);
    EXPECT_EQ(r.Right, 2);
    g.Add(new TestLayer(&g, FRect(3, 1, 250, 2), 1));
    g.XAxis->Log = true;
    r = g.MinMaxRect();
    // On a logarithmic axis the extent is in whole decades: log10 of 3 is about 0.48 and goes down
    // to 0, log10 of 250 is about 2.4 and goes up to 3.
    EXPECT_EQ(r.Left, 0);
    EXPECT_EQ(r.Right, 3);
    EXPECT_EQ(g.FindLayer(QStringLiteral("  legend ")), g.Legends);
    // Both answers can hold together only for a group without members: "all" is then true and
    // "any" is false.
    EXPECT_TRUE(g.IsAllGroupVisible(7));
    EXPECT_FALSE(g.IsAnyFromGroupVisible(7));
    g.Clear();
    // Clear frees the added layers but keeps the built-in legend, so g.Legends stays valid.
    ASSERT_EQ(g.GRC.size(), 1u);
    EXPECT_EQ(g.GRC[0], g.Legends);
    // The pointer is dangling by now, so DelGraph may compare it with the listed layers but must
    // not follow it.
    EXPECT_THROW(g.DelGraph(empty), std::out_of_range); // freed by Clear, no longer listed
    QTemporaryDir tmp;
    EXPECT_TRUE(g.SaveToFile(tmp.filePath("layers.txt")));
    EXPECT_TRUE(QFile::exists(tmp.filePath("layers.txt")));
    EXPECT_FALSE(g.SaveToFile(tmp.filePath("no/such/folder/layers.txt")));
}

TEST(WGraph, TitleBandsAndLegendOnEmptyContent)
{
    TWGraph g(nullptr);
    TPixelRect r{0, 0, 200, 200};
    g.Title->Adjust(r);
    EXPECT_EQ(r, (TPixelRect{0, 0, 200, 200}));
    g.Title->Add("a");
    g.Title->Add("b");
    TWText t(&g, "Arial");
    t.SetSize(8);
    const int h = t.Height("()");
    g.Title->Adjust(r);
    // Two lines of text plus two percent: a line height of 13 gives 26.52, so the top moves to 27.
    // The height is measured with Arial 8 and has to agree with the title's own font.
    EXPECT_EQ(r.Top, RoundToPixel(h * 2 * 1.02));
    TPixelRect all{0, 0, 200, 200};
    g.Legends->AssignLegend(all);
    EXPECT_EQ(all, (TPixelRect{0, 0, 200, 200}));
    EXPECT_EQ(g.Legends->LegendsPerLine(3), 0);
}

TEST(WGraphZoom, StackAndState)
{
    QImage image(200, 200, QImage::Format_RGB32);
    TWGraph g(&image);
    g.AssignWorld(FRect(0, 0, 10, 10));
    // Nothing has been zoomed yet, so there is no earlier world to return to.
    EXPECT_FALSE(g.Zoom->Prev());
    g.MouseDown(1000, 1000); // outside the plot: no zoom
    EXPECT_EQ(g.Zoom->State, zsEnabled);
    const TPixelRect p = g.LGRect();
    g.MouseDown(p.Left + 10, p.Top + 10);
    EXPECT_EQ(g.Zoom->State, zsStart);
    g.Zoom->Finish(p.Left + 60, p.Top + 60, 0, 0);
    // The finished drag leaves one entry in the list, which Prev then takes back.
    EXPECT_EQ(g.Zoom->List.size(), 1u);
    const TFRect zoomed = g.GW;
    g.Zoom->Prev();
    // The second drag must start from the same world as the first, or its result could not be
    // compared with the saved one.
    g.AssignWorld(FRect(0, 0, 10, 10));
    g.MouseDown(p.Left + 60, p.Top + 60); // the opposite drag
    g.Zoom->Finish(p.Left + 10, p.Top + 10, 0, 0);
    // Dragging from the lower right to the upper left must select the same rectangle, so the
    // corners are put in order before they become a world.
    EXPECT_DOUBLE_EQ(g.GW.Left, zoomed.Left);
    EXPECT_DOUBLE_EQ(g.GW.Top, zoomed.Top);
    g.HasStatus = true;
    g.MouseMove(-5, -5);
    EXPECT_EQ(g.StatusPanels[0], "X=n/a");
    EXPECT_EQ(g.StatusPanels[1], "Y=n/a");
}

TEST(NodeList, PointInPolygonTieCases)
{
    auto poly = [](std::initializer_list<NodeRec> nodes) {
        TNodeList l;
        for (const NodeRec &n : nodes)
            l.AddNode(n.X, n.Y);
        return l;
    };
    // The first node is not repeated at the end; Inside has to close the outline itself.
    const TNodeList square = poly({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    const TNodeList triangle = poly({{0, 0}, {10, 5}, {0, 10}});
    const TNodeList diamond = poly({{5, 0}, {10, 5}, {5, 10}, {0, 5}});
    struct Case {
        const TNodeList *l;
        double x, y;
        bool inside;
    };
    // Points on an outline are decided by a fixed rule: for the square the right, top and bottom
    // edges count as inside and the left edge does not. The points at (20, 5), (12, 5) and (12, 0)
    // lie level with a corner or an edge, where a ray crossing count could take a shared corner
    // twice or miss it.
    for (const Case &c : {Case{&square, 5, 5, true}, Case{&square, 15, 5, false}, Case{&square, -1, 5, false},
                          Case{&square, 5, 10, true}, Case{&square, 5, 0, true}, Case{&square, 10, 5, true},
                          Case{&square, 0, 5, false}, Case{&square, 12, 0, false}, Case{&triangle, 20, 5, false},
                          Case{&triangle, 2, 5, true}, Case{&diamond, 12, 5, false}, Case{&diamond, 7, 5, true}})
        EXPECT_EQ(c.l->Inside(c.x, c.y), c.inside) << c.x << "," << c.y;
    EXPECT_FALSE(TNodeList().Inside(0, 0));
}

TEST(NodeList, ExtentsAndCursor)
{
    TNodeList l;
    l.AddNode(3, 4);
    EXPECT_EQ(l.GetXMin(), 3);
    EXPECT_EQ(l.GetYMax(), 4);
    l.AddNode(-1, 9);
    EXPECT_EQ(l.GetXMin(), -1);
    EXPECT_EQ(l.GetXMax(), 3);
    EXPECT_EQ(l.GetYMin(), 4);
    EXPECT_EQ(l.GetYMax(), 9);
    l.SetX(1, 100); // extents unchanged
    EXPECT_EQ(l.GetXMax(), 3);
    // SetXY takes the node number last, while SetX takes it first. The maximum goes from 3 to 50
    // because the 100 set just before never entered the extents.
    l.SetXY(50, 5, 1); // widened, never narrowed
    EXPECT_EQ(l.GetXMax(), 50);
    EXPECT_EQ(l.GetXMin(), -1);
    l.First();
    l.Next();
    l.Next();
    // Nodes are numbered from 1, and with two of them the second Next goes from the last back to
    // the first.
    EXPECT_EQ(l.cnNode, 1);
    EXPECT_THROW(l.GetX(3), std::out_of_range);
    // With two nodes, position 4 would leave a gap, so it is refused.
    EXPECT_THROW(l.AddNodeAt(0, 0, 4), std::out_of_range);
    l.AddNodeAt(7, 7, 1);
    EXPECT_EQ(l.GetX(1), 7);
    l.DeleteNode(1);
    l.DeleteNode(1);
    l.DeleteNode(1);
    // An emptied list gets its extents back to front, the minimum huge and the maximum hugely
    // negative, so the next node replaces both.
    EXPECT_EQ(l.GetXMin(), 5e38);
    EXPECT_EQ(l.GetXMax(), -5e38);
    l.AddNode(2, 2);
    EXPECT_EQ(l.GetXMin(), 2);
    EXPECT_EQ(l.GetXMax(), 2);
}

} // namespace

namespace {

// Non-white pixels in a band of rows.
int inkInRows(const QImage &image, int top, int bottom)
{
    int n = 0;
    // The band is cut to the image, so rows outside it count as empty and are never read.
    for (int y = std::max(0, top); y < std::min(image.height(), bottom); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) != qRgb(255, 255, 255);
    return n;
}

TEST(WGraphAxes, VisibleAxesDrawLabelsHiddenOnesOnlyTheirGrid)
{
    for (bool visible : {true, false}) {
        QImage image(400, 300, QImage::Format_RGB32);
        TWGraph g(&image);
        // inkInRows counts what is not white, so the background has to be white.
        g.Color = clWhite;
        g.TopBottomSwitch = true;
        g.Auto = false;
        for (TAxis *a : {static_cast<TAxis *>(g.XAxis), static_cast<TAxis *>(g.YAxis)}) {
            a->SetVisible(visible);
            a->SetColor(clBlack);
            a->Font.Color = clBlack;
            a->Grid = true;
        }
        g.AssignWorld(FRect(0, 0, 100, 50));
        g.Draw();
        const TPixelRect p = g.LGRect();
        // Below the plot: the x axis line, its ticks and labels when shown.
        const int below = inkInRows(image, p.Bottom + 3, image.height());
        if (visible)
            EXPECT_GT(below, 50);
        else
            EXPECT_EQ(below, 0);
        // The grid is drawn either way: a silver line at x = 50.
        EXPECT_EQ(image.pixel(g.W2LX(50), (p.Top + p.Bottom) / 2), qRgb(192, 192, 192)) << visible;
    }
}

} // namespace
