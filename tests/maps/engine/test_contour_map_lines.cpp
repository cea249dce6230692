// Contour lines: joining segments into polylines (against a literal
// rescanning join), the lines of a map per level, label placement and the
// levels of the map.
#include "maps/engine/contour_map.h"

#include "support/pixel_blob.h"
#include "support/recording_canvas.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <deque>
#include <list>
#include <random>

namespace brv {
namespace {

using Points = std::vector<TContourPoint>;

TContourLine lineOf(std::initializer_list<std::array<double, 4>> segs)
{
    TContourLine L;
    for (const auto &s : segs)
        L.AddSegment(s[0], s[1], s[2], s[3]);
    return L;
}

Points pts(std::initializer_list<std::pair<double, double>> p)
{
    Points out;
    for (const auto &[x, y] : p)
        out.push_back({x, y});
    return out;
}

TEST(ContourLine, JoinsSegmentsAsTheyMeet)
{
    {
        TContourLine L = lineOf({{0, 0, 10, 0}, {10, 0, 20, 0}});
        EXPECT_EQ(L.MakePolyline(), nullptr);
        EXPECT_EQ(L.P, pts({{0, 0}, {10, 0}, {20, 0}}));
        EXPECT_EQ(L.Count(), 0);
        EXPECT_EQ(L.PtArray, (QVector<QPoint>{{0, 0}, {10, 0}, {20, 0}}));
    }
    {
        // Apart: the level line keeps the first, a new line takes the second.
        TContourLine L = lineOf({{0, 0, 10, 0}, {20, 0, 30, 0}});
        auto R = L.MakePolyline();
        ASSERT_NE(R, nullptr);
        EXPECT_EQ(L.P, pts({{0, 0}, {10, 0}}));
        ASSERT_EQ(R->Count(), 1);
        EXPECT_EQ(R->MakePolyline(), nullptr);
        EXPECT_EQ(R->P, pts({{20, 0}, {30, 0}}));
    }
    {
        // A closed ring ends where it starts.
        TContourLine L = lineOf({{0, 0, 10, 0}, {10, 0, 10, 10}, {10, 10, 0, 10}, {0, 10, 0, 0}});
        EXPECT_EQ(L.MakePolyline(), nullptr);
        ASSERT_EQ(L.P.size(), 5u);
        EXPECT_EQ(L.P.front(), L.P.back());
    }
    {
        // Stored the other way round: its P2 meets the tail.
        TContourLine L = lineOf({{0, 0, 10, 0}, {20, 0, 10, 0}});
        EXPECT_EQ(L.MakePolyline(), nullptr);
        EXPECT_EQ(L.P, pts({{0, 0}, {10, 0}, {20, 0}}));
    }
    {
        // Nothing to join.
        TContourLine L;
        EXPECT_EQ(L.MakePolyline(), nullptr);
        EXPECT_TRUE(L.P.empty());
        EXPECT_TRUE(L.PtArray.isEmpty());
    }
    {
        // The leftovers move to the new line in reverse order.
        TContourLine L = lineOf({{0, 0, 1, 0}, {5, 5, 6, 5}, {7, 7, 8, 7}});
        auto R = L.MakePolyline();
        ASSERT_NE(R, nullptr);
        ASSERT_EQ(R->Count(), 2);
        EXPECT_EQ(R->Segments[0].P1, (TContourPoint{7, 7}));
        EXPECT_EQ(R->Segments[1].P1, (TContourPoint{5, 5}));
    }
}

/// The join as a plain rescan: after every match the search starts again
/// from the first remaining segment; what does not join goes to a new line
/// in reverse order. Quadratic, but obviously what the lines must be.
struct LiteralJoin {
    static bool makePolyline(std::list<TContourSegment> &segs, Points &P, std::list<TContourSegment> &rest)
    {
        P.clear();
        rest.clear();
        if (segs.empty())
            return false;
        std::deque<TContourPoint> line{segs.front().P1, segs.front().P2};
        segs.pop_front();
        bool matched = true;
        while (matched) {
            matched = false;
            for (auto it = segs.begin(); it != segs.end(); ++it) {
                if (it->P1 == line.front())
                    line.push_front(it->P2);
                else if (it->P2 == line.front())
                    line.push_front(it->P1);
                else if (it->P2 == line.back())
                    line.push_back(it->P1);
                else if (it->P1 == line.back())
                    line.push_back(it->P2);
                else
                    continue;
                segs.erase(it);
                matched = true;
                break;
            }
        }
        P.assign(line.begin(), line.end());
        rest.assign(segs.rbegin(), segs.rend());
        segs.clear();
        return true;
    }

    /// Every polyline of one level in the order the lines are made.
    static std::vector<Points> all(const std::vector<TContourSegment> &segments)
    {
        std::vector<Points> lines;
        std::list<TContourSegment> segs(segments.begin(), segments.end()), rest;
        Points P;
        while (makePolyline(segs, P, rest)) {
            lines.push_back(P);
            segs.swap(rest);
        }
        return lines;
    }
};

TEST(ContourLine, JoinGivesTheLinesOfAPlainRescan)
{
    // Random soups of segments on a small lattice: branching points, repeated
    // and reversed segments and loops, the hard cases for the order of matches.
    std::mt19937 rng(11);
    for (int round = 0; round < 200; ++round) {
        std::uniform_int_distribution<int> coord(0, 2 + round % 6), count(1, 30);
        std::vector<TContourSegment> segs;
        const int n = count(rng);
        for (int i = 0; i < n; ++i)
            segs.push_back({{double(coord(rng)), double(coord(rng))}, {double(coord(rng)), double(coord(rng))}});
        const std::vector<Points> expected = LiteralJoin::all(segs);

        std::vector<Points> got;
        TContourLine L;
        L.Segments = segs;
        std::unique_ptr<TContourLine> R = L.MakePolyline();
        got.push_back(L.P);
        while (R) {
            auto next = R->MakePolyline();
            got.push_back(R->P);
            R = std::move(next);
        }
        ASSERT_EQ(got, expected) << "round " << round;
    }
}

TEST(ContourLine, MapJoinMatchesTheRescanOnARoughField)
{
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> u(0, 1);
    TCmContourMap map;
    const int n = 30;
    map.X.Size(n);
    map.Y.Size(n);
    for (int i = 0; i < n; ++i)
        map.X[i] = map.Y[i] = 10 * i;
    map.Data.Size(n, n);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            map.Data(j, i) = u(rng);
    map.Z = TVec{0.2, 0.5, 0.8};
    std::vector<std::vector<TContourSegment>> perLevel(3);
    map.TraceContours([&](double x1, double y1, double x2, double y2, int k) {
        perLevel[std::size_t(k)].push_back({{x1, y1}, {x2, y2}});
    });
    map.CalculateContours();
    // Level lines first (one per level), then the further lines level by level.
    std::vector<Points> expected(3);
    std::vector<double> levels{0.2, 0.5, 0.8};
    std::vector<Points> extra;
    std::vector<double> extraLevels;
    for (int k = 0; k < 3; ++k) {
        auto lines = LiteralJoin::all(perLevel[std::size_t(k)]);
        ASSERT_GT(lines.size(), 1u);
        expected[std::size_t(k)] = lines[0];
        extra.insert(extra.end(), lines.begin() + 1, lines.end());
        extraLevels.insert(extraLevels.end(), lines.size() - 1, map.Z[k]);
    }
    expected.insert(expected.end(), extra.begin(), extra.end());
    levels.insert(levels.end(), extraLevels.begin(), extraLevels.end());
    ASSERT_EQ(map.TheLines.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(map.TheLines[i]->P, expected[i]) << i;
        EXPECT_EQ(map.TheLines[i]->ZLevel, levels[i]) << i;
        EXPECT_EQ(map.TheLines[i]->Count(), 0);
    }
}

TEST(ContourLine, LabelsAlongTheLine)
{
    auto straight = [](int points, int step, int distance = 50) {
        TContourLine L;
        L.LabelDistance = distance;
        for (int i = 0; i < points; ++i)
            L.PtArray.append(QPoint(i * step, 0));
        return L;
    };
    struct Case {
        int points, step, distance;
        std::vector<int> at;
    } cases[] = {
        {30, 100, 500, {2, 7, 12, 17, 22, 27}}, // first where 250 is reached, then every 500
        {8, 100, 100, {0, 1, 2, 3, 4, 5}},      // 100 comes before 250; the last segment never
        {2, 1000, 100, {}},                     // one segment: it is the last
        {4, 10, 500, {}},                       // too short
    };
    for (const Case &c : cases)
        EXPECT_EQ(straight(c.points, c.step, c.distance).LabelSegments(), c.at) << c.points << " " << c.distance;
    TContourLine L = straight(30, 100, 500);
    L.ZLevel = 1.2345;
    L.LabelMask = QStringLiteral("##0.0#");
    L.ShowLabels = true;
    RecordingCanvas canvas;
    L.Draw(canvas);
    ASSERT_EQ(canvas.ops(CanvasOp::Polyline).size(), 1);
    EXPECT_EQ(canvas.texts(), QStringList(6, QStringLiteral("1.23")));
    L.LabelFactor = 100;
    canvas.clear();
    L.DrawLabels(canvas);
    EXPECT_EQ(canvas.texts().value(0), QStringLiteral("123.45"));
}

TEST(ContourLine, LabelsNeverStandUpsideDown)
{
    // A label follows its segment, but one on a segment that runs
    // leftwards (or straight down) on the device is turned by 180 degrees:
    // it reads from left to right (vertical ones upwards) and sits where
    // the label of the same segment in the other direction sits. Both the
    // site plan's y-up mapping and a y-down one.
    auto label = [](bool yUp, QPoint from, QPoint to) {
        TContourLine L;
        L.LabelDistance = 50;
        L.ShowLabels = true;
        L.LabelMask = QStringLiteral("0.0");
        L.PtArray = {from, to, to + QPoint(1, 1)}; // the last segment is never labelled
        RecordingCanvas canvas;
        if (yUp) {
            canvas.setWindowExt(1000, 1000);
            canvas.setViewportExt(1000, -1000);
            canvas.setWindowOrg(0, 1000);
        }
        L.DrawLabels(canvas);
        const auto t = canvas.ops(CanvasOp::Text);
        EXPECT_EQ(t.size(), 1);
        return t.isEmpty() ? CanvasOp{} : t[0];
    };
    const QPoint centre(500, 500);
    for (bool yUp : {true, false})
        for (int degrees = 0; degrees < 360; degrees += 30) {
            SCOPED_TRACE(::testing::Message() << (yUp ? "y up, " : "y down, ") << degrees << " degrees");
            const double a = degrees * M_PI / 180;
            const QPoint end =
                centre + QPoint(int(std::lround(300 * std::cos(a))), int(std::lround(300 * std::sin(a))));
            const CanvasOp forward = label(yUp, centre, end), backward = label(yUp, end, centre);
            // Escapement turns counter-clockwise on the device: upright
            // text has one from -90 to 90 degrees.
            for (const CanvasOp &op : {forward, backward}) {
                const int e = ((op.font.escapement % 3600) + 3600 + 1800) % 3600 - 1800; // (-180, 180]
                EXPECT_GE(e, -900);
                EXPECT_LE(e, 900);
            }
            EXPECT_EQ(((forward.font.escapement - backward.font.escapement) % 3600 + 3600) % 3600, 0);
            EXPECT_LE((forward.points[0] - backward.points[0]).manhattanLength(), 2);
        }
}

// The mappings labels are drawn under: the bitmap and the map view (y up,
// one pixel per map unit and zoomed out), a y-down screen, and a printed
// page (y up) whose pixels are not square.
struct LabelMapping {
    const char *name;
    QSize window, viewport;
    QPoint windowOrg;
    void apply(Canvas &c) const
    {
        c.setWindowExt(window.width(), window.height());
        c.setViewportExt(viewport.width(), viewport.height());
        c.setWindowOrg(windowOrg.x(), windowOrg.y());
    }
};

const LabelMapping BitmapMapping{"y up", {1000, 1000}, {1000, -1000}, {0, 1000}};
const LabelMapping ViewMapping{"y up, zoomed out", {1000, 1000}, {400, -400}, {0, 1000}};
const LabelMapping PageMapping{"y up, pixels not square", {100, 100}, {236, -220}, {0, 1000}};
const LabelMapping ScreenMapping{"y down", {1, 1}, {1, 1}, {0, 0}};

// Segment directions on the screen, counter-clockwise; 85 and 95 lean
// either way off the vertical.
const double LabelSegmentDegrees[] = {0, 30, 45, 85, 90, 95, 135, -45};

/// A segment about 200 device pixels long around the logical point
/// (500, 500) that runs at degrees on the device.
std::pair<QPoint, QPoint> segmentOnDevice(const Canvas &c, double degrees)
{
    const double a = degrees * M_PI / 180;
    const QPointF half(100 * std::cos(a) / c.scaleX(), -100 * std::sin(a) / c.scaleY());
    const QPointF m(500, 500);
    return {(m - half).toPoint(), (m + half).toPoint()};
}

/// A line whose only labelled segment is from - to.
TContourLine labelledSegment(QPoint from, QPoint to)
{
    TContourLine L;
    L.LabelDistance = 50;
    L.ShowLabels = true;
    L.ZLevel = 123.45;
    L.LabelMask = QStringLiteral("0.00");
    L.Font.SetSize(14);
    L.PtArray = {from, to, to + QPoint(1, 1)}; // the last segment is never labelled
    return L;
}

double deviceDegrees(const Canvas &c, QPoint from, QPoint to)
{
    const QPointF d = c.lpToDpF(to.x(), to.y()) - c.lpToDpF(from.x(), from.y());
    return std::atan2(-d.y(), d.x()) * 180 / M_PI;
}

QPointF deviceMidpoint(const Canvas &c, QPoint from, QPoint to)
{
    return c.lpToDpF((from.x() + to.x()) / 2.0, (from.y() + to.y()) / 2.0);
}

TEST(ContourLine, LabelsLieCentredAlongTheirSegments)
{
    // The recorded anchor is the text's top-left corner on the device and
    // the escapement turns the text counter-clockwise about it there; from
    // both follows where the middle of the text lies.
    for (const LabelMapping &mapping : {BitmapMapping, ViewMapping, PageMapping, ScreenMapping})
        for (double degrees : LabelSegmentDegrees)
            for (bool reversed : {false, true}) {
                SCOPED_TRACE(::testing::Message()
                             << mapping.name << ", " << degrees << " degrees" << (reversed ? ", reversed" : ""));
                RecordingCanvas canvas;
                mapping.apply(canvas);
                auto [from, to] = segmentOnDevice(canvas, degrees);
                if (reversed)
                    std::swap(from, to);
                labelledSegment(from, to).DrawLabels(canvas);
                const auto t = canvas.ops(CanvasOp::Text);
                ASSERT_EQ(t.size(), 1);
                const int e = t[0].font.escapement;
                // Upright: from left to right, and upwards within 10 degrees
                // of the vertical.
                EXPECT_GT(e, -800);
                EXPECT_LE(e, 1000);
                EXPECT_LE(test::axisDifference(e / 10.0, deviceDegrees(canvas, from, to)), 0.5);
                const QSize extent = canvas.textExtent(t[0].text);
                const double w = extent.width() * std::fabs(canvas.scaleX());
                const double h = extent.height() * std::fabs(canvas.scaleY());
                const double a = e / 10.0 * M_PI / 180;
                const QPointF centre =
                    canvas.lpToDpF(t[0].points[0].x(), t[0].points[0].y()) +
                    QPointF(w / 2 * std::cos(a) + h / 2 * std::sin(a), -w / 2 * std::sin(a) + h / 2 * std::cos(a));
                // The anchor is a whole logical unit: half of one on each axis.
                const double slack = 0.75 * std::max(std::fabs(canvas.scaleX()), std::fabs(canvas.scaleY())) + 0.01;
                const QPointF off = centre - deviceMidpoint(canvas, from, to);
                EXPECT_LE(std::hypot(off.x(), off.y()), slack) << off.x() << ", " << off.y();
                EXPECT_EQ(canvas.font().escapement, 0); // what is drawn next is not turned
            }
}

TEST(ContourLine, LabelBoxesLieOnTheirSegmentsInTheImage)
{
    // The opaque background of a label, as painted: its middle on the
    // segment's midpoint, its long side along the segment.
    for (const LabelMapping &mapping : {BitmapMapping, ViewMapping, ScreenMapping})
        for (double degrees : LabelSegmentDegrees) {
            SCOPED_TRACE(::testing::Message() << mapping.name << ", " << degrees << " degrees");
            QImage image(1000, 1000, QImage::Format_RGB32);
            image.fill(Qt::green);
            QPainter painter(&image);
            QPainterCanvas canvas(&painter);
            mapping.apply(canvas);
            const auto [from, to] = segmentOnDevice(canvas, degrees);
            TContourLine L = labelledSegment(from, to);
            L.DeleteBackground = true;
            L.DrawLabels(canvas);
            painter.end();
            const test::PixelBlob box = test::blobOf(image, [](QRgb px) { return px != qRgb(0, 255, 0); });
            ASSERT_GT(box.count, 100);
            const QPointF off = box.centre - deviceMidpoint(canvas, from, to);
            EXPECT_LE(std::hypot(off.x(), off.y()), 2.0) << off.x() << ", " << off.y();
            EXPECT_LE(test::axisDifference(box.degrees, deviceDegrees(canvas, from, to)), 2.0) << box.degrees;
        }
}

TEST(ContourLine, MapDrawsNothingWithContoursOff)
{
    TCmContourMap map;
    map.X = TVec{0, 100, 200};
    map.Y = TVec{0, 100, 200};
    map.Data = TMtx(3, 3);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            map.Data(j, i) = i * 10.0;
    map.Z = TVec{5, 15};
    map.CalculateContours();
    map.ApplyLineSettings();
    ASSERT_EQ(map.TheLines.size(), 2u);
    RecordingCanvas canvas;
    map.Draw(canvas);
    EXPECT_TRUE(canvas.ops().isEmpty());
    map.ShowContours = true;
    map.Draw(canvas);
    const auto lines = canvas.ops(CanvasOp::Polyline);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].pen.color, clBlue);
    EXPECT_EQ(lines[0].pen.width, 3);
    EXPECT_EQ(lines[0].points.front().x(), 50);
    map.SetLabelFactor(0.5);
    EXPECT_EQ(map.TheLines[1]->LabelFactor, 0.5);
}

TEST(ContourLevels, FromTheSettingsAndTheGrid)
{
    TCmContourMap map;
    map.Data = TMtx(2, 2);
    map.Data(0, 0) = 1;
    map.Data(1, 1) = 3;
    map.Data(0, 1) = std::numeric_limits<double>::quiet_NaN();
    map.CalculateLevels();
    ASSERT_EQ(map.Z.Length(), 10);
    EXPECT_DOUBLE_EQ(map.ZMin, 0);
    EXPECT_DOUBLE_EQ(map.ZMax, 3);
    EXPECT_DOUBLE_EQ(map.Z[9], 2.7); // the largest value is not a level

    map.ZAutoMin = map.ZAutoMax = map.ZAutoDist = false;
    map.ZMin = 0;
    map.ZMax = 1;
    map.ZDist = 0.3;
    map.CalculateLevels();
    ASSERT_EQ(map.Z.Length(), 4);
    EXPECT_DOUBLE_EQ(map.Z[3], 0.9);

    // Intervals that give no level or runaway counts fall back to automatic
    // levels over the grid, and the stored settings stay as they were.
    for (double bad :
         {0.0, -0.3, 1e-9, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        map.ZDist = bad;
        map.CalculateLevels();
        ASSERT_EQ(map.Z.Length(), 10) << bad;
        EXPECT_DOUBLE_EQ(map.Z[0], 0);
        EXPECT_DOUBLE_EQ(map.Z[5], 1.5);
        EXPECT_TRUE(std::isnan(bad) ? std::isnan(map.ZDist) : map.ZDist == bad);
    }
    map.ZDist = 0.3;
    map.ZMax = -5; // below the lowest level
    map.CalculateLevels();
    EXPECT_EQ(map.Z.Length(), 10);
    // 1000 levels are allowed, 1001 are not.
    map.ZMax = 999;
    map.ZDist = 1;
    map.CalculateLevels();
    EXPECT_EQ(map.Z.Length(), MaxContourLevels);
    map.ZMax = 1000;
    map.CalculateLevels();
    EXPECT_EQ(map.Z.Length(), 10);

    // A grid without numbers: every automatic level is 0.
    TCmContourMap empty;
    empty.CalculateLevels();
    ASSERT_EQ(empty.Z.Length(), 10);
    EXPECT_EQ(empty.Z[9], 0);
}

} // namespace
} // namespace brv
