// Site-plan geometry of the project: conversions between world metres, map
// units and image pixels, autoscale, and the guards that keep a map of no
// size or scale from dividing by zero.
#include "model/project.h"

#include "model/pumptest.h"

#include "project_samples.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace brv {
namespace {

using SitePlan = test::ProjectTest;

/// A project whose active test shows its wells on the map, with the given
/// wells as pumping wells (the first replaces the project's own well).
struct ShownWells {
    TProject p;
    explicit ShownWells(std::initializer_list<std::pair<double, double>> positions)
    {
        p.ActivePT()->SetShowInMap(true);
        bool first = true;
        for (const auto &[x, y] : positions) {
            TWell *w = first ? p.Wells->Items(0) : p.CreateWell();
            if (!first)
                p.ActivePT()->SetWellType(w, wtPumpwell);
            w->SetX(x);
            w->SetY(y);
            first = false;
        }
    }
};

TEST_F(SitePlan, WorldMapAndPixelConversions)
{
    TProject p;
    p.SetMapXOrigin(1000);
    p.SetMapYOrigin(2000);
    p.SetMapWidth(1800);
    p.SetMapHeight(1200);
    p.SetMapScale(2000); // one map unit is 0.2 m
    EXPECT_DOUBLE_EQ(p.GetMapExtentX(), 360);
    EXPECT_DOUBLE_EQ(p.GetMapExtentY(), 240);
    EXPECT_EQ(p.WorldToMapX(1000), 0);
    EXPECT_EQ(p.WorldToMapX(1360), 1800);
    EXPECT_EQ(p.WorldToMapY(2240), 1200);
    EXPECT_EQ(p.WorldToMapY(1990), -50);
    {
        // Halfway goes to the even neighbour (1 map unit = 0.5 m: exact halves).
        TProject h;
        h.SetMapXOrigin(1000);
        h.SetMapScale(5000);
        h.SetMapWidth(1800);
        EXPECT_EQ(h.WorldToMapX(1000.75), 2); // 1.5
        EXPECT_EQ(h.WorldToMapX(1001.25), 2); // 2.5
        EXPECT_EQ(h.WorldToMapX(999.75), 0);  // -0.5
        EXPECT_EQ(h.WorldToMapX(1001.75), 4); // 3.5
    }

    double wx = 0, wy = 0;
    p.GetMapCoordinates(QPoint(0, 0), wx, wy);
    EXPECT_DOUBLE_EQ(wx, 1000);
    EXPECT_DOUBLE_EQ(wy, 2000);
    p.GetMapCoordinates(QPoint(1800, 1200), wx, wy);
    EXPECT_DOUBLE_EQ(wx, 1360);
    EXPECT_DOUBLE_EQ(wy, 2240);
    // Back and forth stays within half a map unit (0.1 m here).
    for (double x : {1000.0, 1033.33, 1177.7, 1359.99}) {
        p.GetMapCoordinates(QPoint(p.WorldToMapX(x), 0), wx, wy);
        EXPECT_LE(std::fabs(wx - x), 0.1 + 1e-9) << x;
    }

    // Image pixels: a 200 x 100 image over 0..400 m by 0..100 m.
    p.MapBMP() = QImage(200, 100, QImage::Format_RGB32);
    p.SetMapImageExtents(0, 400, 0, 100);
    EXPECT_EQ(p.WorldToImageX(0), 0);
    EXPECT_EQ(p.WorldToImageX(400), 200);
    EXPECT_EQ(p.WorldToImageX(101), 50); // 50.5 to even
    EXPECT_EQ(p.WorldToImageY(0), 100);  // bottom edge is the last row
    EXPECT_EQ(p.WorldToImageY(100), 0);
    EXPECT_EQ(p.WorldToImageY(150), 0); // above the image: clamped to row 0
    EXPECT_EQ(p.WorldToImageY(25), 75);
    // An empty extent, or no image at all, gives 0 instead of an error.
    p.SetMapImageExtents(5, 5, 7, 7);
    EXPECT_EQ(p.WorldToImageX(100), 0);
    EXPECT_EQ(p.WorldToImageY(100), 0);
    p.ClearMapImage();
    EXPECT_TRUE(p.MapBMP().isNull());
}

TEST_F(SitePlan, MapOfNoSizeOrScaleConvertsToZero)
{
    // What a damaged file or an edit can leave: each conversion must stay a
    // plain number (no NaN or infinity turned into an integer).
    const struct {
        int width, height, scale;
    } cases[] = {{0, 100, 1000}, {100, 0, 1000}, {100, 100, 0}, {-10, 100, 1000}, {100, 100, -5}};
    for (const auto &c : cases) {
        TProject p;
        p.SetMapWidth(c.width);
        p.SetMapHeight(c.height);
        p.SetMapScale(c.scale);
        p.SetMapXOrigin(10);
        p.SetMapYOrigin(20);
        const bool noX = c.width <= 0 || c.scale <= 0, noY = c.height <= 0 || c.scale <= 0;
        if (noX) {
            EXPECT_EQ(p.WorldToMapX(50), 0);
        }
        if (noY) {
            EXPECT_EQ(p.WorldToMapY(50), 0);
        }
        double wx = 0, wy = 0;
        p.GetMapCoordinates(QPoint(40, 40), wx, wy);
        EXPECT_TRUE(std::isfinite(wx) && std::isfinite(wy));
        p.ActivePT()->SetShowInMap(true);
        p.Wells->Items(0)->SetX(0);
        p.Wells->Items(0)->SetY(0);
        TWell *w = p.CreateWell();
        p.ActivePT()->SetWellType(w, wtPumpwell);
        w->SetX(300);
        w->SetY(100);
        p.AutoscaleMap();
        EXPECT_TRUE(std::isfinite(p.MapXOrigin()) && std::isfinite(p.MapYOrigin()));
        EXPECT_EQ(p.MapScale(), c.width <= 0 || c.height <= 0 ? c.scale : p.MapScale());
    }
    // Far and non-finite world values are clamped, not overflowed.
    TProject p;
    p.SetMapScale(10);
    EXPECT_EQ(p.WorldToMapX(5e9), MaxMapCoordinate);
    EXPECT_EQ(p.WorldToMapX(-5e9), -MaxMapCoordinate);
    EXPECT_EQ(p.WorldToMapX(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_DOUBLE_EQ(p.WorldToMapXF(5e9), 5e12);
}

TEST_F(SitePlan, AutoscaleCentresOneWellAndFitsSeveral)
{
    {
        // One shown well on a 10 m x 10 m map: centred, scale kept.
        ShownWells s{{500, 800}};
        s.p.AutoscaleMap();
        EXPECT_EQ(s.p.MapScale(), 1000);
        EXPECT_DOUBLE_EQ(s.p.MapXOrigin(), 495);
        EXPECT_DOUBLE_EQ(s.p.MapYOrigin(), 795);
    }
    {
        // 300 m by 100 m on 1800 x 1200: s = max(100e4/1100, 300e4/1600) = 1875 -> 2000,
        // origin 10 m left of and below the lowest coordinates.
        ShownWells s{{100, 50}, {400, 150}, {250, 100}};
        s.p.SetMapWidth(1800);
        s.p.SetMapHeight(1200);
        s.p.AutoscaleMap();
        EXPECT_EQ(s.p.MapScale(), 2000);
        EXPECT_DOUBLE_EQ(s.p.MapXOrigin(), 90);
        EXPECT_DOUBLE_EQ(s.p.MapYOrigin(), 40);
    }
    {
        // A span that gives exactly a nice scale keeps it: 320 m on 1800 - 200 units is 2000.
        ShownWells s{{0, 0}, {320, 0}};
        s.p.SetMapWidth(1800);
        s.p.SetMapHeight(1200);
        s.p.AutoscaleMap();
        EXPECT_EQ(s.p.MapScale(), 2000);
    }
    {
        // Wells on one spot: the scale stays and the spot is centred.
        ShownWells s{{50, 60}, {50, 60}};
        s.p.SetMapScale(500);
        s.p.AutoscaleMap();
        EXPECT_EQ(s.p.MapScale(), 500);
        EXPECT_DOUBLE_EQ(s.p.MapXOrigin(), 50 - s.p.GetMapExtentX() / 2);
        EXPECT_DOUBLE_EQ(s.p.MapYOrigin(), 60 - s.p.GetMapExtentY() / 2);
    }
}

TEST_F(SitePlan, AutoscaleLooksOnlyAtShownWellsWithBothCoordinates)
{
    ShownWells s{{500, 800}, {1e6, 800}, {2e6, std::numeric_limits<double>::quiet_NaN()}};
    s.p.Wells->Items(1)->SetY(std::numeric_limits<double>::quiet_NaN());
    // A well that only another test (not shown) uses does not count.
    TWell *other = s.p.CreateWell();
    other->SetX(-1e6);
    other->SetY(-1e6);
    TPumptest *hidden = s.p.CreatePumptest();
    hidden->SetWellType(other, wtPumpwell);
    hidden->SetShowInMap(false);
    EXPECT_FALSE(s.p.WellShownInMap(other));
    EXPECT_TRUE(s.p.WellShownInMap(s.p.Wells->Items(0)));
    s.p.AutoscaleMap();
    EXPECT_EQ(s.p.MapScale(), 1000);
    EXPECT_DOUBLE_EQ(s.p.MapXOrigin(), 495);
    EXPECT_DOUBLE_EQ(s.p.MapYOrigin(), 795);
    // No shown well: nothing changes.
    s.p.ActivePT()->SetShowInMap(false);
    s.p.SetMapXOrigin(7);
    s.p.AutoscaleMap();
    EXPECT_DOUBLE_EQ(s.p.MapXOrigin(), 7);
}

TEST_F(SitePlan, StoredScaleOfZeroOpensAtTheDefaultScale)
{
    TProject p;
    p.SetMapScale(0);
    const QByteArray bytes = test::ProjectBytes(p);
    auto back = test::ReadProject(bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->MapScale(), 1000);
    EXPECT_EQ(back->WorldToMapX(1), 10);
}

} // namespace
} // namespace brv
