/*
 * Checks the slug-test methods by value: the damped response function directly, then the
 * registered methods through their drawdown and dimensionless type-curve calls. The fixture fills
 * the method registry before a test body runs, and its head helper turns a plain list of values
 * into the parameter list that a method expects. Expected numbers come from closed forms, from
 * tabulated integral values or from the response function already checked on its own. Input that
 * has no solution must come back as exactly 0.
 */
#include "solutions/method_test_support.h"

#include "solutions/slugtest_methods.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace brv;
using namespace brv::test;

namespace {

class SlugtestMethod : public ::testing::Test {
protected:
    // The registry must be filled first, because method() dereferences both the list and its entry
    // without a check.
    void SetUp() override { EnsureMethods(); }
    static const TMethod &method(int i) { return *(*SlugtestMethods)[i]; }
    static double head(int i, std::initializer_list<double> values, double t, double H0, const TMtx &w)
    {
        const auto p = ParamsOf(method(i), values);
        return method(i).Drawdown(t, H0, w, nullptr, *p, TMethAssumption{}, TMethodContext{});
    }
};

} // namespace

TEST(HighKResponse, DampingRegimes)
{
    // This is the damped frequency sqrt(1 - (CD/2)²) for CD = 1, that is sqrt(1 - 0.25).
    const double w = std::sqrt(0.75);
    struct Case {
        double tD, CD, expected, tol;
    };
    // The rows lie on both sides of the critical value CD = 2, where the oscillating form would
    // divide by a zero frequency. A tolerance of 0 demands the exact value.
    const Case cases[] = {
        {0, 0, 1, 0},
        {0, 1, 1, 1e-15},
        {0, 2, 1, 0},
        {0, 3, 1, 1e-15},
        {0, std::nan(""), std::nan(""), 0}, // NaN damping stays undefined
        {1, 2, 2 / std::exp(1.0), 1e-15},   // critically damped: 0.7357588823
        {1, 1, std::exp(-0.5) * (std::cos(w) + 0.5 / w * std::sin(w)), 1e-15},
        {1, 1, 0.6597, 5e-5},
        {1, 3, 0.7866, 5e-5},
        {1, 0, std::cos(1.0), 1e-15}, // undamped: 0.5403
        {10, 0.5, std::exp(-2.5) * (std::cos(10 * std::sqrt(1 - 0.0625)) +
                                    0.25 / std::sqrt(1 - 0.0625) * std::sin(10 * std::sqrt(1 - 0.0625))),
         1e-15},
    };
    for (const Case &c : cases) {
        const double v = HighKResponse(c.tD, c.CD);
        // NaN fails every comparison, EXPECT_NEAR included, so it needs its own check.
        if (std::isnan(c.expected))
            EXPECT_TRUE(std::isnan(v));
        else
            EXPECT_NEAR(v, c.expected, c.tol) << c.tD << " " << c.CD;
    }
}

TEST_F(SlugtestMethod, HighKScalesTimeAndDisplacement)
{
    const TMtx w = WellMatrix({{0.05, 0, 0, 0, 0.05, 0.05}});
    // The factor 2 turns t = 0.5 into tD = 1, and H0 = 0.8 only multiplies the response.
    EXPECT_NEAR(head(3, {2, 1}, 0.5, 0.8, w), 0.8 * HighKResponse(1, 1), 1e-15);
    EXPECT_EQ(method(3).DimLessDrawdown({}, 1), 0);
    EXPECT_EQ(method(3).DimLessDrawdown({3}, 1), HighKResponse(1, 3));
}

TEST_F(SlugtestMethod, StraightLineMethodsHaveNoCurve)
{
    const TMtx w = WellMatrix({{0.05, 0, 0, 0, 0.05, 0.05}});
    for (int i : {1, 2}) {
        for (double t : {0.0, 1.0, 1e6})
            EXPECT_EQ(head(i, {1e-4, 0}, t, 1, w), 0);
        EXPECT_EQ(method(i).DimLessDrawdown({1, 2}, 1), 0);
    }
}

// H/H0 of the Cooper-Bredehoeft-Papadopulos solution for α = rw² S / rc² =
// 1e-4 at β = T t / rc², from the published integral
// (8α/π²) ∫ exp(-β u²/α) / (u f(u)) du, evaluated with mpmath 1.3 quad at 30
// digits.
TEST_F(SlugtestMethod, CooperBredehoeftPapadopulosAgainstIntegral)
{
    struct Value {
        double beta, h;
    };
    // With equal radii α is simply S. For β = 0.4 the time is 0.4 · 0.0025 / 1e-4 = 10, and the
    // type curve is read at CD = 5000 and tD = 4000.
    const Value values[] = {{0.4, 0.824727722142496}, {1, 0.651999097497068}, {4, 0.248683412965377}};
    const double T = 1e-4, S = 1e-4, rc = 0.05, H0 = 2;
    const TMtx w = WellMatrix({{rc, 0, 0, 0, rc, rc}});
    for (const Value &v : values) {
        const double t = v.beta * rc * rc / T;
        EXPECT_NEAR(head(0, {T, S}, t, H0, w), H0 * v.h, 3e-3 * H0 * v.h) << v.beta;
        // the type curve at CD = rc² / (2 S rw²) and tD = β / α
        EXPECT_NEAR(method(0).DimLessDrawdown({1 / (2 * S)}, v.beta / S), v.h, 3e-3 * v.h);
    }
    EXPECT_EQ(method(0).DimLessDrawdown({}, 1), 0);
}

TEST_F(SlugtestMethod, CooperSlugFailuresGiveZero)
{
    const TMtx w = WellMatrix({{0.05, 0, 0, 0, 0.05, 0.05}});
    EXPECT_EQ(head(0, {1e-4, 0}, 10, 1, w), 0);         // S = 0: undefined
    const TMtx narrow(1, 2);                            // no radius columns
    const auto p = ParamsOf(method(0), {1e-4, 1e-4});
    EXPECT_EQ(method(0).Drawdown(10, 1, narrow, nullptr, *p, {}, {}), 0);
    // An empty parameter list must also end in 0, not in a read past its end.
    TMethodParamList none;
    EXPECT_EQ(method(0).Drawdown(10, 1, w, nullptr, none, {}, {}), 0);
}
