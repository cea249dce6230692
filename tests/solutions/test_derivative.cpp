#include "solutions/derivative.h"

#include <boost/math/special_functions/expint.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

namespace brv {
namespace {

// Times that are not evenly spaced in ln t, as field data never are.
std::vector<double> irregularTimes(int n)
{
    std::vector<double> t(n);
    for (int i = 0; i < n; ++i)
        t[i] = std::pow(1.2, i) * (1.0 + 0.05 * std::sin(1.7 * i));
    return t;
}

// Matrix of n rows: time, s(ln t), and a marker in column 2 that shows which
// rows were written.
template <class F> TMtx series(const std::vector<double> &t, F s, double marker = 7.0)
{
    TMtx m(static_cast<int>(t.size()), 3, marker);
    for (int i = 0; i < m.Rows(); ++i) {
        m(i, 0) = t[i];
        m(i, 1) = s(std::log(t[i]));
    }
    return m;
}

struct MethodCase {
    TDerivMethod method;
    double L;
};

const MethodCase kAllMethods[] = {{dmStandard, 0},   {dmBourdet, 0},     {dmBourdet, 0.1},  {dmBourdet, 0.3},
                                  {dmBourdet, 0.5},  {dmBourdet, 100},   {dmRegressive, 0}, {dmRegressive, 0.1},
                                  {dmRegressive, 0.3}, {dmRegressive, 0.5}, {dmRegressive, 100}};

TEST(Derivative, StraightLineInLogTimeGivesItsSlopeForEveryMethodAndDistance)
{
    for (const MethodCase &c : kAllMethods) {
        TMtx m = series(irregularTimes(25), [](double x) { return 3.0 + 2.5 * x; });
        ComputeDerivative(m, false, c.method, c.L);
        for (int i = 1; i < m.Rows() - 1; ++i)
            EXPECT_NEAR(m(i, 2), 2.5, 1e-12) << "method " << c.method << " L " << c.L << " row " << i;
        EXPECT_EQ(m(0, 2), 7.0);
        EXPECT_EQ(m(m.Rows() - 1, 2), 7.0);
    }
}

// The parabola through three points and the distance-weighted chords are both
// exact for a quadratic in ln t, whatever the spacing and the end points.
TEST(Derivative, QuadraticInLogTimeIsExactForParabolaAndChords)
{
    const MethodCase cases[] = {{dmStandard, 0}, {dmBourdet, 0},    {dmBourdet, 0.3},
                                {dmBourdet, 100}, {dmRegressive, 0}};
    for (const MethodCase &c : cases) {
        TMtx m = series(irregularTimes(20), [](double x) { return 1.0 + 0.5 * x + 0.75 * x * x; });
        ComputeDerivative(m, false, c.method, c.L);
        for (int i = 1; i < m.Rows() - 1; ++i)
            EXPECT_NEAR(m(i, 2), 0.5 + 1.5 * std::log(m(i, 0)), 1e-11)
                << "method " << c.method << " L " << c.L << " row " << i;
    }
}

// s = i^3 at ln t = 0.1 i; with L = 0.25 the neighbours lie three steps away
// (or at row 0). Worked by hand: the regressive slopes of the four-point
// windows are (-3 y0 - y1 + y2 + 3 y3) / (10 h).
TEST(Derivative, SmoothingDistanceChoosesNeighboursAndWindows)
{
    TMtx m(7, 3);
    for (int i = 0; i < 7; ++i) {
        m(i, 0) = std::exp(0.1 * i);
        m(i, 1) = double(i) * i * i;
    }
    struct Expect {
        TDerivMethod method;
        int row;
        double value;
    };
    const Expect expected[] = {{dmBourdet, 1, 60.0},  {dmBourdet, 3, 360.0}, {dmRegressive, 1, 59.5},
                               {dmRegressive, 3, 358.0}};
    for (const Expect &e : expected) {
        TMtx work = m;
        ComputeDerivative(work, false, e.method, 0.25);
        EXPECT_NEAR(work(e.row, 2), e.value, 1e-9) << "method " << e.method << " row " << e.row;
    }
}

TEST(Derivative, DistanceBeyondTheSpanUsesFirstAndLastRow)
{
    // ln t = 0, 1, 2, 3; s = 0, 1, 8, 27.
    TMtx m(4, 3);
    const double s[] = {0, 1, 8, 27};
    for (int i = 0; i < 4; ++i) {
        m(i, 0) = std::exp(double(i));
        m(i, 1) = s[i];
    }
    TMtx wide = m, adjacent = m;
    ComputeDerivative(wide, false, dmBourdet, 100);
    EXPECT_NEAR(wide(1, 2), (1.0 * 2 + 13.0 * 1) / 3, 1e-12);
    EXPECT_NEAR(wide(2, 2), (4.0 * 1 + 19.0 * 2) / 3, 1e-12);
    ComputeDerivative(adjacent, false, dmBourdet, 0);
    EXPECT_NEAR(adjacent(1, 2), 4.0, 1e-12);
    EXPECT_NEAR(adjacent(2, 2), 13.0, 1e-12);
}

// Theis: s = E1(u) with u = a / t, so ds/d(ln t) = exp(-u). The error of
// every scheme is of the order of the squared neighbour distance times the
// third derivative (below 0.4 here): up to 0.25^2 / 6 * 0.4 for adjacent
// rows, and about twice that when L = 0.2 reaches two rows away.
TEST(Derivative, TheisDrawdownMatchesItsAnalyticLogDerivative)
{
    const double a = 2.0;
    struct Case {
        TDerivMethod method;
        double L;
        double tolerance;
    };
    const Case cases[] = {{dmStandard, 0, 3e-3},
                          {dmBourdet, 0, 3e-3},
                          {dmBourdet, 0.2, 8e-3},
                          {dmRegressive, 0.2, 8e-3}};
    for (const Case &c : cases) {
        TMtx m = series(irregularTimes(40), [a](double x) { return boost::math::expint(1, a / std::exp(x)); });
        ComputeDerivative(m, false, c.method, c.L);
        for (int i = 1; i < m.Rows() - 1; ++i)
            EXPECT_NEAR(m(i, 2), std::exp(-a / m(i, 0)), c.tolerance)
                << "method " << c.method << " L " << c.L << " t " << m(i, 0);
    }
}

TEST(Derivative, AbsoluteValueOnlyForTheStandardMethod)
{
    const auto falling = [](double x) { return 5.0 - 2.0 * x; };
    const MethodCase cases[] = {{dmStandard, 0}, {dmBourdet, 0}, {dmBourdet, 0.3}, {dmRegressive, 0.3}};
    for (const MethodCase &c : cases) {
        TMtx m = series(irregularTimes(10), falling);
        ComputeDerivative(m, true, c.method, c.L);
        const double expected = c.method == dmStandard ? 2.0 : -2.0;
        for (int i = 1; i < m.Rows() - 1; ++i)
            EXPECT_NEAR(m(i, 2), expected, 1e-12) << "method " << c.method << " L " << c.L;
    }
    TMtx signedStd = series(irregularTimes(10), falling);
    ComputeDerivative(signedStd, false, dmStandard, 0);
    EXPECT_NEAR(signedStd(4, 2), -2.0, 1e-12);
}

TEST(Derivative, ShortMatricesAndUnknownMethodsWriteOnlyWhatTheyMay)
{
    const auto line = [](double x) { return 2.0 * x; };
    TMtx three = series({1.0, 2.0, 4.0}, line);
    ComputeDerivative(three, false, dmBourdet, 0);
    EXPECT_EQ(three(0, 2), 7.0);
    EXPECT_NEAR(three(1, 2), 2.0, 1e-12);
    EXPECT_EQ(three(2, 2), 7.0);

    const TMtx twoRows = series({1.0, 2.0}, line);
    TMtx two = twoRows;
    ComputeDerivative(two, false, dmStandard, 0);
    EXPECT_EQ(two, twoRows);

    const TMtx fiveRows = series({1.0, 2.0, 4.0, 8.0, 16.0}, line);
    TMtx unknown = fiveRows;
    ComputeDerivative(unknown, false, static_cast<TDerivMethod>(3), 0);
    EXPECT_EQ(unknown, fiveRows);

    TMtx narrow(5, 2, 1.0);
    EXPECT_THROW(ComputeDerivative(narrow, false, dmStandard, 0), std::invalid_argument);
}

} // namespace
} // namespace brv
