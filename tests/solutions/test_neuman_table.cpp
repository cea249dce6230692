// The Neuman table: grid, freezing of the curves, interpolation and its
// range errors. The table is built once for all tests of this file.
#include "solutions/neuman_table.h"
#include "solutions/well_functions.h"

#include <boost/math/special_functions/expint.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

namespace brv {
namespace {

QString RangeErrorText(const std::function<void()> &call)
{
    try {
        call();
    } catch (const ERangeError &e) {
        return e.message();
    }
    return QStringLiteral("<no error>");
}

TEST(NeumanTable, Grid)
{
    EXPECT_EQ(TNeumanTable::UGrid(0), 0.4);
    EXPECT_EQ(TNeumanTable::UGrid(3), 2.4);
    EXPECT_EQ(TNeumanTable::UGrid(4), 4.0);
    EXPECT_EQ(TNeumanTable::UGrid(32), 4e7);
    EXPECT_EQ(TNeumanTable::BetaGrid(0), 0.001);
    EXPECT_EQ(TNeumanTable::BetaGrid(18), 7.0);
}

TEST(NeumanTable, BuiltOncePerProcess)
{
    std::vector<const TNeumanTable *> seen(4, nullptr);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = &GlobalNeumanTable(); });
    for (auto &t : threads)
        t.join();
    for (const TNeumanTable *t : seen)
        EXPECT_EQ(t, &GlobalNeumanTable());
}

TEST(NeumanTable, BuiltInTheBackgroundForWhoeverAsksFirst)
{
    // Start-up starts the build and goes on; threads that need the table
    // meanwhile wait for that one build and get the complete table.
    StartNeumanTable();
    StartNeumanTable(); // a second start changes nothing
    std::vector<const TNeumanTable *> seen(3, nullptr);
    std::vector<double> corner(seen.size(), 0.0);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&, i] {
            seen[i] = &GlobalNeumanTable();
            corner[i] = seen[i]->UBMtx()(0, 0);
        });
    for (auto &t : threads)
        t.join();
    WaitForNeumanTable();
    const TNeumanTable fresh;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i], &GlobalNeumanTable());
        EXPECT_EQ(corner[i], fresh.UBMtx()(0, 0));
    }
    EXPECT_EQ(GlobalNeumanTable().UAMtx(), fresh.UAMtx());
    EXPECT_EQ(GlobalNeumanTable().UBMtx(), fresh.UBMtx());
}

TEST(NeumanTable, CurvesFreezeOnThePlateau)
{
    const TNeumanTable &table = GlobalNeumanTable();
    const TMtx &a = table.UAMtx();
    const TMtx &b = table.UBMtx();
    for (int c = 0; c < TNeumanTable::BetaCols; ++c) {
        bool frozen = false;
        for (int j = 2; j < TNeumanTable::URows; ++j) {
            if (frozen)
                EXPECT_EQ(a(j, c), a(j - 1, c)) << j << "," << c;
            else if (std::fabs(std::log10(a(j, c)) - std::log10(a(j - 1, c))) < 0.001)
                frozen = true;
        }
        frozen = false;
        for (int j = TNeumanTable::URows - 2; j >= 0; --j) {
            if (frozen)
                EXPECT_EQ(b(j, c), b(j + 1, c)) << j << "," << c;
            else if (std::fabs(std::log10(b(j, c)) - std::log10(b(j + 1, c))) < 0.001)
                frozen = true;
        }
    }
    // Early in curve A the water table has not yet drained: Theis with S.
    EXPECT_NEAR(a(0, 0) / boost::math::expint(1, 1.0 / 0.4), 1.0, 0.02);
    // Late in curve B: Theis with Sy, on the table's scale 1/u_B = 1/u * 1e-4.
    EXPECT_NEAR(b(32, 0) / boost::math::expint(1, 1.0 / (4e7 * 1e-4)), 1.0, 0.02);
}

TEST(NeumanTable, InterpolationOnAndBetweenGridPoints)
{
    const TNeumanTable &table = GlobalNeumanTable();
    const TMtx &a = table.UAMtx();
    const TMtx &b = table.UBMtx();
    for (int j = 0; j < TNeumanTable::URows; ++j)
        for (int c = 0; c < TNeumanTable::BetaCols; ++c) {
            EXPECT_EQ(table.InterpolateCurve(true, TNeumanTable::UGrid(j), TNeumanTable::BetaGrid(c)), a(j, c));
            EXPECT_EQ(table.InterpolateCurve(false, TNeumanTable::UGrid(j), TNeumanTable::BetaGrid(c)), b(j, c));
        }
    EXPECT_EQ(table.InterpolateCurve(true, 4e7, 7.0), a(32, 18));
    EXPECT_EQ(table.InterpolateCurve(true, 8.0, 7.0), a(5, 18));
    const double mid = table.InterpolateCurve(true, 11.0, 0.3);
    EXPECT_GT(mid, std::min({a(5, 6), a(5, 7), a(6, 6), a(6, 7)}));
    EXPECT_LT(mid, std::max({a(5, 6), a(5, 7), a(6, 6), a(6, 7)}));
    // Curve B below the grid takes its first row.
    EXPECT_EQ(table.InterpolateCurve(false, 0.1, 0.2), b(0, 6));
}

TEST(NeumanTable, InterpolateFallsBackToTheis)
{
    const TNeumanTable &table = GlobalNeumanTable();
    EXPECT_EQ(table.Interpolate(100.0, 0.0005, 1000.0), WellFunctionW(0.01));
    EXPECT_EQ(table.Interpolate(0.2, 0.1, 1000.0), WellFunctionW(5.0));
    EXPECT_EQ(table.Interpolate(100.0, 0.1, 5.0), WellFunctionW(0.01));
    EXPECT_EQ(table.Interpolate(100.0, NAN, 1000.0), WellFunctionW(0.01));
    EXPECT_TRUE(std::isfinite(table.Interpolate(100.0, 7.0, 1000.0)));
    // Far beyond the table the late Theis curve on the Sy scale.
    EXPECT_EQ(table.Interpolate(1e9, 0.1, 1e4), WellFunctionW(10000.0 / 1e9));
}

TEST(NeumanTable, RangeErrorTexts)
{
    const TNeumanTable &table = GlobalNeumanTable();
    EXPECT_EQ(RangeErrorText([&] { table.Interpolate(100.0, 7.5, 1000.0); }),
              QStringLiteral("Beta value out of range! Beta is 7.5  but must be equal or below 7"));
    // Also before 1/u = 0.4: a β beyond the table gets no early Theis value.
    EXPECT_EQ(RangeErrorText([&] { table.Interpolate(0.2, 411.0, 2530.0); }),
              QStringLiteral("Beta value out of range! Beta is 411  but must be equal or below 7"));
    EXPECT_EQ(RangeErrorText([&] { table.InterpolateCurve(true, 0.3, 0.1); }),
              QStringLiteral("1/u = 3.00E-1 The valid range is between 4.00E-1 and 4.00E7"));
    EXPECT_EQ(RangeErrorText([&] { table.InterpolateCurve(false, 5e7, 0.1); }),
              QStringLiteral("1/u = 5.00E7 The valid range is between 4.00E-1 and 4.00E7"));
}

} // namespace
} // namespace brv
