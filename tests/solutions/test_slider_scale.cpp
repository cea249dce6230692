// The parameter sliders' scale: logarithmic where the range allows it,
// linear where it reaches zero or below, always clamped, never NaN.
#include "solutions/slider_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace brv {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(SliderScale, PositionsAndValuesAsATable)
{
    struct Case {
        double min, max;
        bool log;
        int pos;
        double value;
        bool isLog;
    };
    const Case cases[] = {
        // transmissivity 1e-12 .. 10, 1000 steps over 13 decades
        {1e-12, 10, true, 0, 1e-12, true},
        {1e-12, 10, true, 1000, 10, true},
        {1e-12, 10, true, 923, 1e-12 * std::pow(10.0, 13 * 0.923), true},
        {1e-4, 1, true, 500, 1e-2, true},
        // the Agarwal skin factor, -5 .. 20: linear although log was asked
        {-5, 20, true, 0, -5, false},
        {-5, 20, true, 200, 0, false},
        {-5, 20, true, 280, 2, false},
        {-5, 20, true, 1000, 20, false},
        // a zero minimum is linear too
        {0, 0.5, true, 500, 0.25, false},
        {-10, 10, false, 750, 5, false},
        // positions beyond the ends are clamped
        {-5, 20, true, -3, -5, false},
        {-5, 20, true, 1200, 20, false},
        {1e-4, 1, true, 5000, 1, true},
    };
    for (const Case &c : cases) {
        const auto scale = TSliderScale::Make(c.min, c.max, c.log, 1000);
        ASSERT_TRUE(scale) << c.min << " " << c.max;
        EXPECT_EQ(scale->IsLog(), c.isLog) << c.min;
        const double v = scale->ValueAt(c.pos);
        EXPECT_FALSE(std::isnan(v));
        EXPECT_NEAR(v, c.value, std::abs(c.value) * 1e-12 + 1e-12) << c.min << " pos " << c.pos;
        if (c.pos >= 0 && c.pos <= 1000)
            EXPECT_EQ(scale->PositionOf(c.value), c.pos) << c.min << " value " << c.value;
    }
}

TEST(SliderScale, ValuesOutsideTheRangeSitAtItsEnds)
{
    const auto skin = TSliderScale::Make(-5, 20, true, 1000);
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->PositionOf(-7), 0);
    EXPECT_EQ(skin->PositionOf(25), 1000);
    EXPECT_EQ(skin->PositionOf(kNaN), 0);
    const auto t = TSliderScale::Make(1e-6, 1, true, 100);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->PositionOf(0), 0);
    EXPECT_EQ(t->PositionOf(-1), 0);
    EXPECT_EQ(t->PositionOf(kInf), 100);
    // A range of one value maps every position onto it.
    const auto point = TSliderScale::Make(3, 3, true, 10);
    ASSERT_TRUE(point);
    EXPECT_EQ(point->ValueAt(5), 3);
    EXPECT_EQ(point->PositionOf(3), 0);
}

TEST(SliderScale, LimitsThatCannotBeScaledAreRefused)
{
    EXPECT_FALSE(TSliderScale::Make(kNaN, 1, true, 100));
    EXPECT_FALSE(TSliderScale::Make(0, kNaN, false, 100));
    EXPECT_FALSE(TSliderScale::Make(-kInf, 1, false, 100));
    EXPECT_FALSE(TSliderScale::Make(1, kInf, true, 100));
    EXPECT_FALSE(TSliderScale::Make(2, 1, false, 100));
    EXPECT_FALSE(TSliderScale::Make(1, 2, false, 0));
}

} // namespace
} // namespace brv
