// CONREC tracing of the contour grid and the grid's text export: the
// published small cases, an independent marching-squares reference for a
// two-well drawdown field, and the bit-identical edge crossings that the
// exact-equality join relies on.
#include "maps/engine/contour_map.h"

#include "platform/format.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <set>
#include <tuple>

namespace brv {
namespace {

struct Seg {
    double x1, y1, x2, y2;
    int k;
};

std::vector<Seg> trace(const TContourMap &m)
{
    std::vector<Seg> out;
    m.TraceContours([&](double x1, double y1, double x2, double y2, int k) { out.push_back({x1, y1, x2, y2, k}); });
    return out;
}

/// A grid with X and Y from the given node values and Data(row, column) = f(x, y).
template <class F> void fillGrid(TContourMap &m, const std::vector<double> &xs, const std::vector<double> &ys, F f)
{
    m.X = TVec(xs);
    m.Y = TVec(ys);
    m.Data.Size(int(ys.size()), int(xs.size()));
    for (std::size_t j = 0; j < ys.size(); ++j)
        for (std::size_t i = 0; i < xs.size(); ++i)
            m.Data(int(j), int(i)) = f(xs[i], ys[j]);
}

TEST(ContourConrec, CaseTableIsThePublishedOne)
{
    const int expected[27] = {0, 0, 8, 0, 2, 5, 7, 6, 9, 0, 3, 4, 1, 3, 1, 4, 3, 0, 9, 6, 7, 5, 2, 0, 8, 0, 0};
    const int *table = &TContourMap::casttab[0][0][0];
    for (int i = 0; i < 27; ++i)
        EXPECT_EQ(table[i], expected[i]) << i;
}

TEST(ContourConrec, TwoByTwoCellRunsThroughItsMiddle)
{
    TContourMap m;
    m.X = TVec{0, 10};
    m.Y = TVec{0, 10};
    m.Data = TMtx(2, 2);
    m.Data(1, 0) = m.Data(1, 1) = 1; // bottom row 0, top row 1
    m.Z = TVec{0.5};
    const auto segs = trace(m);
    ASSERT_FALSE(segs.empty());
    double xmin = 1e9, xmax = -1e9;
    for (const Seg &s : segs) {
        EXPECT_DOUBLE_EQ(s.y1, 5);
        EXPECT_DOUBLE_EQ(s.y2, 5);
        EXPECT_EQ(s.k, 0);
        xmin = std::min({xmin, s.x1, s.x2});
        xmax = std::max({xmax, s.x1, s.x2});
    }
    EXPECT_DOUBLE_EQ(xmin, 0);
    EXPECT_DOUBLE_EQ(xmax, 10);

    // A level at the cell's smallest value is not traced there; at its largest it is.
    m.Z = TVec{0};
    EXPECT_TRUE(trace(m).empty());
    m.Z = TVec{1};
    EXPECT_FALSE(trace(m).empty());
}

TEST(ContourConrec, DegenerateGridsGiveNoSegments)
{
    auto plane = [](double x, double y) { return x + y; };
    struct Case {
        std::vector<double> xs, ys;
    } cases[] = {{{0}, {0, 1, 2}}, {{0, 1, 2}, {0}}, {{}, {}}};
    for (const Case &c : cases) {
        TContourMap m;
        fillGrid(m, c.xs, c.ys, plane);
        m.Z = TVec{0.5, 1.5};
        EXPECT_TRUE(trace(m).empty());
    }
    // Data that does not match the nodes (as before the first preparation).
    TContourMap m;
    m.Z = TVec{0.5};
    EXPECT_TRUE(trace(m).empty());
    fillGrid(m, {0, 1, 2}, {0, 1, 2}, plane);
    m.Y.Size(5);
    EXPECT_TRUE(trace(m).empty());
    // No level.
    fillGrid(m, {0, 1, 2}, {0, 1, 2}, plane);
    m.Z = TVec();
    EXPECT_TRUE(trace(m).empty());
}

TEST(ContourConrec, CellsWithANonFiniteCornerArePassedOver)
{
    TContourMap m;
    fillGrid(m, {0, 1, 2, 3, 4}, {0, 1}, [](double x, double) { return x; });
    m.Z = TVec{0.5, 1.5, 2.5, 3.5};
    m.Data(0, 1) = std::numeric_limits<double>::quiet_NaN(); // cells 0 and 1
    m.Data(1, 4) = std::numeric_limits<double>::infinity();  // cell 3
    const auto segs = trace(m);
    ASSERT_FALSE(segs.empty());
    for (const Seg &s : segs) {
        EXPECT_EQ(s.k, 2);
        EXPECT_DOUBLE_EQ(s.x1, 2.5);
        EXPECT_DOUBLE_EQ(s.x2, 2.5);
    }
}

// The reference: tests/data/maps/contour_two_wells.txt, made by
// make_contour_two_wells.py beside it (pure Python: Theis drawdowns of two
// wells on a 41 x 31 grid, and every level crossing of a cell edge found by
// marching squares).
struct Reference {
    TContourMap map;
    std::vector<std::tuple<int, double, double>> crossings;
};

Reference readReference()
{
    Reference r;
    QFile f(QStringLiteral(BRIVANTO_TEST_DATA_DIR "/maps/contour_two_wells.txt"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream in(&f);
    const QStringList head = in.readLine().split(u' ');
    const int nx = head[2].toInt(), ny = head[3].toInt();
    std::vector<double> xs, ys;
    for (int i = 0; i < nx; ++i)
        xs.push_back(10.0 * i);
    for (int j = 0; j < ny; ++j)
        ys.push_back(10.0 * j);
    r.map.X = TVec(xs);
    r.map.Y = TVec(ys);
    r.map.Data.Size(ny, nx);
    for (int j = 0; j < ny; ++j) {
        const QStringList row = in.readLine().split(u' ');
        for (int i = 0; i < nx; ++i)
            r.map.Data(j, i) = row[i].toDouble();
    }
    QStringList levels = in.readLine().split(u' ');
    levels.erase(levels.begin(), levels.begin() + 2);
    std::vector<double> z;
    for (const QString &v : levels)
        z.push_back(v.toDouble());
    r.map.Z = TVec(z);
    const int n = in.readLine().split(u' ')[2].toInt();
    for (int c = 0; c < n; ++c) {
        const QStringList p = in.readLine().split(u' ');
        r.crossings.emplace_back(p[0].toInt(), p[1].toDouble(), p[2].toDouble());
    }
    return r;
}

TEST(ContourConrec, EdgeCrossingsOfTwoWellsAgreeWithMarchingSquares)
{
    const Reference r = readReference();
    ASSERT_EQ(r.map.Data.Rows(), 31);
    ASSERT_GT(r.crossings.size(), 100u);
    // Every segment end that lies on a cell edge (a grid line) is one of the
    // reference's crossings, and every crossing is reached.
    // (A crossing along a vertical edge comes out within rounding of the
    // edge's x, not always on it exactly.)
    auto onLine = [](double v) { return std::fabs(v / 10 - std::nearbyint(v / 10)) < 1e-12; };
    auto onEdge = [&](double x, double y) { return onLine(x) || onLine(y); };
    std::set<std::size_t> reached;
    int checked = 0;
    for (const Seg &s : trace(r.map))
        for (const auto &[x, y] : {std::pair{s.x1, s.y1}, std::pair{s.x2, s.y2}}) {
            if (!onEdge(x, y))
                continue;
            ++checked;
            bool found = false;
            for (std::size_t c = 0; c < r.crossings.size(); ++c) {
                const auto &[k, cx, cy] = r.crossings[c];
                if (k == s.k && std::fabs(cx - x) <= 1e-9 * 400 && std::fabs(cy - y) <= 1e-9 * 400) {
                    reached.insert(c);
                    found = true;
                    break;
                }
            }
            EXPECT_TRUE(found) << "level " << s.k << " at (" << x << ", " << y << ")";
        }
    EXPECT_GT(checked, 0);
    EXPECT_EQ(reached.size(), r.crossings.size());
}

TEST(ContourConrec, NeighbouringCellsMeetInBitIdenticalPoints)
{
    // On a rough random field every segment end inside the grid must be shared
    // exactly by another segment of its level (an even count per point);
    // only ends on the grid's border may stand alone.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(-1, 1);
    TContourMap m;
    std::vector<double> xs, ys;
    for (int i = 0; i < 40; ++i)
        xs.push_back(0.37 * i * i + 3.1 * i);
    for (int j = 0; j < 35; ++j)
        ys.push_back(1.0 / 3 * j + 0.01 * j * j);
    fillGrid(m, xs, ys, [&](double, double) { return u(rng); });
    m.Z = TVec{-0.5, -0.1, 0.13, 0.6};
    std::map<std::tuple<int, double, double>, int> ends;
    for (const Seg &s : trace(m)) {
        ++ends[{s.k, s.x1, s.y1}];
        ++ends[{s.k, s.x2, s.y2}];
    }
    ASSERT_FALSE(ends.empty());
    for (const auto &[key, count] : ends) {
        const auto &[k, x, y] = key;
        auto near = [](double a, double b) { return std::fabs(a - b) < 1e-9; };
        const bool border = near(x, xs.front()) || near(x, xs.back()) || near(y, ys.front()) || near(y, ys.back());
        if (!border) {
            EXPECT_EQ(count % 2, 0) << "level " << k << " at (" << x << ", " << y << ")";
        }
    }
}

TEST(ContourGridExport, OneLinePerNodeFromTheLowestRow)
{
    TContourMap m;
    m.X = TVec{0, 100, 200}; // map units; at 1:1000 one unit is 0.1 m
    m.Y = TVec{0, 50};
    m.Data = TMtx(2, 3);
    m.Data(0, 0) = 0;
    m.Data(0, 1) = 1.5;
    m.Data(0, 2) = -0.25;
    m.Data(1, 0) = 1.0 / 3;
    m.Data(1, 1) = -1.0 / 3;
    m.Data(1, 2) = 2;
    QStringList lines{QStringLiteral("kept")};
    m.SaveToStrings(units::m, units::m, lines, 1000, 2000, 1000);
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0], QStringLiteral("kept"));
    EXPECT_EQ(lines[1], QStringLiteral(" 1000\t 2000\t 0"));
    EXPECT_EQ(lines[2], QStringLiteral(" 1010\t 2000\t 1.5"));
    EXPECT_EQ(lines[3], QStringLiteral(" 1020\t 2000\t-0.25"));
    EXPECT_EQ(lines[4], QStringLiteral(" 1000\t 2005\t 0.333333"));
    EXPECT_EQ(lines[5], QStringLiteral(" 1010\t 2005\t-0.3333333"));

    // Coordinates in the map unit, values in the water-level unit.
    QStringList feet;
    m.SaveToStrings(units::ft, units::cm, feet, 304.8, 0, 1000);
    EXPECT_EQ(feet[0], QStringLiteral(" 1000\t 0\t 0"));
    EXPECT_EQ(feet[2], QStringLiteral(" 1065.616798\t 0\t-25"));

    // A grid that was not computed for these nodes is not written at all.
    m.Data = TMtx();
    QStringList none;
    m.SaveToStrings(units::m, units::m, none, 0, 0, 1000);
    EXPECT_TRUE(none.isEmpty());
}

TEST(ContourGridExport, FileHasCrLfLinesAndFailsLoudly)
{
    TContourMap m;
    m.X = TVec{0, 10};
    m.Y = TVec{0};
    m.Data = TMtx(1, 2, 0.5);
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("grid.txt"));
    m.SaveToFile(units::m, units::m, name, 0, 0, 10000);
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray(" 0\t 0\t 0.5\r\n 10\t 0\t 0.5\r\n"));
    EXPECT_THROW(m.SaveToFile(units::m, units::m, dir.filePath(QStringLiteral("no/such/dir/grid.txt")), 0, 0, 1000),
                 EBrivantoError);
}

} // namespace
} // namespace brv
