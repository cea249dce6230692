// Superposition of rate steps, pumping wells, image wells and the
// partial-penetration term, checked against sums written out here from E1
// and Bessel K of Boost.
#include "solutions/method_test_support.h"

#include "solutions/message_sink.h"
#include "solutions/pumptest_methods.h"
#include "solutions/weeks_correction.h"

#include <boost/math/special_functions/bessel.hpp>
#include <boost/math/special_functions/expint.hpp>
#include <gtest/gtest.h>

#include <cmath>

using namespace brv;
using namespace brv::test;

namespace {

constexpr double Pi = 3.141592653589793;
constexpr double T = 1e-3, S = 1e-4;

// Theis drawdown from the exponential integral.
double theis(double r, double Q, double t)
{
    if (t <= 0)
        return 0;
    return Q / (4 * Pi * T) * boost::math::expint(1, r * r * S / (4 * T * t));
}

class Collector : public IMessageSink {
public:
    void AddMessage(const QString &m) override { Lines << m; }
    QStringList Lines;
};

class Superposition : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureMethods();
        method = (*PumptestMethods)[0];
        params = ParamsOf(*method, {T, S, 0.1, 5});
    }
    double drawdown(double t, const TMtx &w, const TRateStepList &q, const TMethAssumption &a = {}) const
    {
        return method->Drawdown(t, 20, w, &q, *params, a, TMethodContext{});
    }
    TMethod *method = nullptr;
    std::unique_ptr<TMethodParamList> params;
};

} // namespace

TEST_F(Superposition, OneRateMatchesE1)
{
    const TMtx w = WellMatrix({{0.1}, {10}});
    const auto q = Discharges({Steps({{Forever, 0.01}})});
    EXPECT_NEAR(drawdown(3600, w, *q), 5.3284, 5e-5);
    for (double t : {10.0, 600.0, 86400.0})
        EXPECT_NEAR(drawdown(t, w, *q), theis(10, 0.01, t), 2e-6 * theis(10, 0.01, t)) << t;
}

TEST_F(Superposition, RateSteps)
{
    const TMtx w = WellMatrix({{0.1}, {10}});
    struct Case {
        double q1, q2, t, expected;
    };
    const Case cases[] = {
        // only the first step has begun
        {1e-3, 2e-3, 1800, theis(10, 1e-3, 1800)},
        // the second step adds its increase over the time since 3600 s
        {1e-3, 2e-3, 7200, theis(10, 1e-3, 7200) + theis(10, 1e-3, 3600)},
        // a reduction subtracts the kernel of the difference
        {2e-3, 1e-3, 7200, theis(10, 2e-3, 7200) - theis(10, 1e-3, 3600)},
        // an unchanged rate contributes nothing
        {1e-3, 1e-3, 7200, theis(10, 1e-3, 7200)},
        // a step into recovery
        {1e-3, 0, 7200, theis(10, 1e-3, 7200) - theis(10, 1e-3, 3600)},
    };
    for (const Case &c : cases) {
        const auto q = Discharges({Steps({{3600, c.q1}, {Forever, c.q2}})});
        EXPECT_NEAR(drawdown(c.t, w, *q), c.expected, 1e-6 * std::fabs(c.expected) + 1e-9)
            << c.q1 << " " << c.q2 << " " << c.t;
    }
}

TEST_F(Superposition, TwoPumpingWells)
{
    const TMtx w = WellMatrix({{0.1}, {10}, {30}});
    const auto q = Discharges({Steps({{Forever, 0.01}}), Steps({{1800, 0.02}, {Forever, 0}})});
    const double t = 3600;
    const double expected = theis(10, 0.01, t) + theis(30, 0.02, t) - theis(30, 0.02, t - 1800);
    EXPECT_NEAR(drawdown(t, w, *q), expected, 1e-6 * expected);
}

TEST_F(Superposition, ImageWells)
{
    for (const auto extent : {aeBoundedRecharge, aeBoundedBarrier}) {
        TMtx w = WellMatrix({{0.1}, {10}});
        auto q = Discharges({Steps({{Forever, 0.01}})});
        Collector msgs;
        ASSERT_TRUE(method->CreateImageWell(&w, q.get(), extent, 5, &msgs));
        ASSERT_EQ(w.Rows(), 3);
        EXPECT_EQ(w(2, wm::Distance), 50);
        EXPECT_TRUE(msgs.Lines.isEmpty());
        const double image = theis(50, 0.01, 3600);
        const double expected = theis(10, 0.01, 3600) + (extent == aeBoundedRecharge ? -image : image);
        EXPECT_NEAR(drawdown(3600, w, *q), expected, 1e-6 * expected) << extent;
    }
}

TEST_F(Superposition, ImageWellRefusedForTwoPumpingWells)
{
    TMtx w = WellMatrix({{0.1}, {10}, {30}});
    auto q = Discharges({Steps({{Forever, 0.01}}), Steps({{Forever, 0.01}})});
    const TMtx before = w;
    Collector msgs;
    EXPECT_FALSE(method->CreateImageWell(&w, q.get(), aeBoundedBarrier, 5, &msgs));
    EXPECT_EQ(w.Rows(), before.Rows());
    EXPECT_EQ(q->Count(), 2);
    EXPECT_EQ(msgs.Lines, QStringList{"[Error] This calculation is not possible with multiple pumping wells."});
    EXPECT_FALSE(method->CreateImageWell(nullptr, q.get(), aeBoundedBarrier, 5, nullptr));
}

TEST_F(Superposition, ImageOfAWellWithoutRateSteps)
{
    TMtx w = WellMatrix({{0.1}, {10}});
    TRateStepList q;
    q.Add(nullptr);
    ASSERT_TRUE(method->CreateImageWell(&w, &q, aeBoundedRecharge, 5, nullptr));
    ASSERT_EQ(q.Count(), 2);
    EXPECT_EQ(drawdown(3600, w, q), 0);
}

namespace {

// The Weeks sums written out with Boost's K0.
double weeksPoint(double b, double d, double l, double z, double rD)
{
    double sum = 0;
    for (int n = 1; n <= 20; ++n)
        sum += (std::sin(n * Pi * l / b) - std::sin(n * Pi * d / b)) * std::cos(n * Pi * z / b) *
               boost::math::cyl_bessel_k(0, n * Pi * rD) / n;
    return 4 * b / (Pi * (l - d)) * sum;
}

double weeksInterval(double b, double z2, double d, double l, double z1, double rD)
{
    double sum = 0;
    for (int n = 1; n <= 20; ++n)
        sum += (std::sin(n * Pi * z2 / b) - std::sin(n * Pi * z1 / b)) *
               (std::sin(n * Pi * l / b) - std::sin(n * Pi * d / b)) * boost::math::cyl_bessel_k(0, n * Pi * rD) /
               (n * n);
    return 4 * b * b / (Pi * Pi * (l - d) * (z2 - z1)) * sum;
}

} // namespace

TEST_F(Superposition, PartialPenetrationAddsWeeksTerm)
{
    const double b = 20, Q = 0.01, t = 3600;
    TMethAssumption partial;
    partial.SetWellPenetrating(wpPartial);
    TMethAssumption anisotropic = partial;
    anisotropic.SetAquiferIsotropy(aiAnisotropicVertical); // KV/KH = 0.1 in the parameters

    // piezometer at 8 m, pumping screen from 2 to 10 m
    const TMtx piezo = WellMatrix({{0.1, 8, 8}, {10, 2, 10}});
    const auto q = Discharges({Steps({{Forever, Q}})});
    const double plain = theis(10, Q, t);
    const double fsPoint = weeksPoint(b, 2, 10, 8, 10 / b);
    EXPECT_NEAR(WeeksFSPoint(b, 2, 10, 8, 10 / b), fsPoint, 1e-12);
    EXPECT_NEAR(drawdown(t, piezo, *q, partial), plain + Q / (4 * Pi * T) * fsPoint, 1e-5);
    const double fsAniso = weeksPoint(b, 2, 10, 8, std::sqrt(0.1) * 10 / b);
    EXPECT_NEAR(drawdown(t, piezo, *q, anisotropic), plain + Q / (4 * Pi * T) * fsAniso, 1e-5);

    // observation screen from 12 to 18 m
    const TMtx screen = WellMatrix({{0.1, 12, 18}, {10, 2, 10}});
    const double fsInterval = weeksInterval(b, 18, 2, 10, 12, 10 / b);
    EXPECT_NEAR(WeeksFSInterval(b, 18, 2, 10, 12, 10 / b), fsInterval, 1e-12);
    EXPECT_NEAR(drawdown(t, screen, *q, partial), plain + Q / (4 * Pi * T) * fsInterval, 1e-5);
    EXPECT_LT(fsInterval, 0); // below the pumping screen the drawdown is less

    // a pumping well at the observation row's own distance: plain Theis
    const TMtx own = WellMatrix({{10, 8, 8}, {10, 2, 10}});
    EXPECT_NEAR(drawdown(t, own, *q, partial), plain, 1e-6 * plain);
}

TEST_F(Superposition, OnlyTheisSkipsTheWeeksTermAtTheOwnDistance)
{
    // The pumping well stands at the observation row's own distance. Only
    // the Theis family then keeps its plain kernel; the others add the
    // Weeks term of a piezometer at 8 m beside a screen from 2 to 10 m.
    const double b = 20, Q = 0.01, t = 3600;
    const TMtx w = WellMatrix({{10, 8, 8, 0, 0.1, 0.1}, {10, 2, 10, 0, 0.1, 0.1}});
    const auto q = Discharges({Steps({{Forever, Q}})});
    TMethAssumption partial;
    partial.SetWellPenetrating(wpPartial);
    const double weeks = Q / (4 * Pi * T) * weeksPoint(b, 2, 10, 8, 10 / b);
    struct Case {
        int index;
        std::initializer_list<double> values;
        bool addsWeeks;
    };
    const Case cases[] = {
        {0, {T, S, 1, 5}, false},           {2, {T, S, 1, 5}, false},
        {1, {T, S, 1, 5, 1e7}, true},       {8, {T, S, 1, 5, 1e7, 1e-5}, true},
        {6, {T, 0.1, 0.01, 100, 5}, true},  {4, {T, 1e-4}, true},
    };
    for (const Case &c : cases) {
        const TMethod &m = *(*PumptestMethods)[c.index];
        const auto p = ParamsOf(m, c.values);
        const double full = m.Drawdown(t, b, w, q.get(), *p, TMethAssumption{}, TMethodContext{});
        const double part = m.Drawdown(t, b, w, q.get(), *p, partial, TMethodContext{});
        EXPECT_NEAR(part - full, c.addsWeeks ? weeks : 0, 1e-9) << m.Name().toStdString();
    }
}

TEST_F(Superposition, JacobCorrection)
{
    const TMethod &jacob = *(*PumptestMethods)[2];
    const TMtx w = WellMatrix({{0.1}, {10}});
    // the rate that gives a Theis drawdown of exactly 1 m at 3600 s
    const double Q = 1 / theis(10, 1, 3600);
    const auto q = Discharges({Steps({{Forever, Q}})});
    const auto p = ParamsOf(jacob, {T, S});
    auto at = [&](double b) { return jacob.Drawdown(3600, b, w, q.get(), *p, TMethAssumption{}, TMethodContext{}); };
    EXPECT_NEAR(at(10), 10 - std::sqrt(80.0), 1e-5);
    EXPECT_EQ(at(0), 0);
    EXPECT_EQ(at(std::nan("")), 0);
    EXPECT_TRUE(std::isnan(at(1.5))); // Theis drawdown above b/2: no unconfined counterpart
    EXPECT_EQ(jacob.Assumption()->AquiferType(), atUnconfined);
}

// A list of times in one call gives the numbers of Drawdown time by time, to
// the bit, for every method and every kind of geometry the forward model
// hands over: rate steps with recovery, two pumping wells, an image well,
// partial penetration (anisotropic too) and a pumping well at the
// observation row's own distance. Times before the pumping starts and on a
// step's end are in the list. The result vector comes in with stale values
// and the wrong length, as the fit's reused workspace does.
TEST_F(Superposition, ListOfTimesGivesThePerTimeDrawdowns)
{
    // observation row: distance, screen 8..8 (piezometer), radii, screen
    // length and the horizontal-well geometry of the catalogue's defaults
    const std::vector<double> obs = {0.1, 8, 8, 0, 0.1, 0.1, 8, 0, 0.0005, 0, 0.5, 0.5};
    const std::vector<double> pump = {10, 2, 10, 0, 0.1, 0.1, 8, 0, 0, 0, 0, 0};
    const std::vector<double> second = {25, 0, 20, 1, 0.15, 0.15, 20, 0, 0, 0, 0, 0};
    std::vector<double> ownDistance = obs;
    ownDistance[wm::Distance] = 10;

    TMethAssumption full;
    TMethAssumption partial;
    partial.SetWellPenetrating(wpPartial);
    TMethAssumption anisotropic = partial;
    anisotropic.SetAquiferIsotropy(aiAnisotropicVertical);

    struct Geometry {
        const char *name;
        TMtx wells;
        std::unique_ptr<TRateStepList> steps;
        const TMethAssumption *assumption;
    };
    std::vector<Geometry> geometries;
    geometries.push_back(
        {"one well, constant", WellMatrix({obs, pump}), Discharges({Steps({{Forever, 0.01}})}), &full});
    geometries.push_back({"steps and recovery, partial", WellMatrix({obs, pump}),
                          Discharges({Steps({{3600, 0.01}, {7200, 0.02}, {Forever, 0}})}), &partial});
    geometries.push_back({"two wells, anisotropic", WellMatrix({obs, pump, second}),
                          Discharges({Steps({{1800, 0.005}, {Forever, 0.012}}), Steps({{Forever, 0.004}})}),
                          &anisotropic});
    geometries.push_back(
        {"own distance, partial", WellMatrix({ownDistance, pump}), Discharges({Steps({{Forever, 0.01}})}), &partial});
    Geometry image{"image well", WellMatrix({obs, pump}), Discharges({Steps({{3600, 0.01}, {Forever, 0.005}})}), &full};
    ASSERT_TRUE((*PumptestMethods)[0]->CreateImageWell(&image.wells, image.steps.get(), aeBoundedBarrier, 3, nullptr));
    geometries.push_back(std::move(image));

    const TVec times{-5, 0, 1, 60, 1800, 3600, 3601, 7200, 1e5};
    for (int m = 0; m < PumptestMethods->Count(); ++m) {
        const TMethod &method = *(*PumptestMethods)[m];
        const auto p = ParamsOf(method, {});
        for (const Geometry &g : geometries) {
            TVec listed(3, 99.0);
            method.Drawdowns(times, listed, 20, g.wells, g.steps.get(), *p, *g.assumption, TMethodContext{});
            ASSERT_EQ(listed.Length(), times.Length());
            for (int k = 0; k < times.Length(); ++k) {
                const double single =
                    method.Drawdown(times[k], 20, g.wells, g.steps.get(), *p, *g.assumption, TMethodContext{});
                EXPECT_TRUE(listed[k] == single || (std::isnan(listed[k]) && std::isnan(single)))
                    << method.Name().toStdString() << ", " << g.name << ", t = " << times[k] << ": " << listed[k]
                    << " instead of " << single;
            }
        }
    }
}

TEST_F(Superposition, JacobCorrectionOfAListWithoutThickness)
{
    const TMethod &jacob = *(*PumptestMethods)[2];
    const TMtx w = WellMatrix({{0.1}, {10}});
    const auto q = Discharges({Steps({{Forever, 0.01}})});
    const auto p = ParamsOf(jacob, {T, S});
    for (double b : {0.0, -1.0, std::nan("")}) {
        TVec s(5, 99.0);
        jacob.Drawdowns(TVec{60, 3600}, s, b, w, q.get(), *p, TMethAssumption{}, TMethodContext{});
        EXPECT_EQ(s, TVec({0, 0})) << b;
    }
}
