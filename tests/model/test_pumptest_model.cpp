// The pumping test's forward model against superposed exponential
// integrals, its refusals and messages, the rate steps it builds, the cache
// key and the drawdown grid.
#include "model/result_cache.h"
#include "platform/parallel.h"
#include "solutions/fit/opt_control.h"
#include "solutions/method_catalogues.h"

#include "model/pumptest_fixture.h"

#include <boost/math/special_functions/expint.hpp>

#include <QStringList>

#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>

namespace brv {
namespace {

constexpr double kT = 2e-3; // m2/s
constexpr double kS = 3e-4;

double theis(double Q, double r, double t)
{
    if (t <= 0)
        return 0;
    return Q / (4 * std::numbers::pi * kT) * boost::math::expint(1, r * r * kS / (4 * kT * t));
}

class Collect : public IMessageSink {
public:
    void AddMessage(const QString &message) override { Lines << message; }
    QStringList Lines;
};

class PumptestModel : public test::PumptestBuilder {
protected:
    void SetUp() override
    {
        PumptestBuilder::SetUp();
        obs = addWell(QStringLiteral("OW"), 30, 40); // 50 m from the pumping well
        wl = observe(obs, {{60, 0.1}, {600, 0.5}, {3600, 1.0}});
        AL = evaluate(wl);
        setParam(AL, 0, kT);
        setParam(AL, 1, kS);
    }
    bool compute(const TVec &times, TVec &result, TOptControl *control = nullptr, IMessageSink *msgs = nullptr)
    {
        return test->ComputeDrawdowns(analysis, AL, *AL->MethodParams(), times, result, control, msgs);
    }

    TWell *obs = nullptr;
    TTimeWaterlevel *wl = nullptr;
    TAnalysisDatalist *AL = nullptr;
};

TEST_F(PumptestModel, StepAndRecoveryTestsAgreeWithSuperposedE1)
{
    // Times and rates in minutes and litres per second: the model converts.
    test->SetUnit_T(units::min);
    test->SetUnit_Dis(units::l_s);
    analysis->MethAssumption()->SetPumprate(prVariable);
    const TVec minutes{5, 10, 15, 25, 35, 45, 80, 200};
    TVec seconds = minutes;
    seconds.Scale(60);
    auto check = [&](const char *what, auto expected) {
        TVec result;
        ASSERT_TRUE(compute(seconds, result)) << what;
        ASSERT_EQ(result.Length(), seconds.Length());
        for (int k = 0; k < seconds.Length(); ++k) {
            const double want = expected(seconds[k]);
            EXPECT_NEAR(result[k], want, 1e-6 * std::fabs(want)) << what << " at " << minutes[k] << " min";
        }
    };

    // Three steps of 10 minutes at 2, 3.5 and 5 l/s.
    setSteps(discharge(), {{10, 2}, {20, 3.5}, {30, 5}});
    check("three steps", [](double t) {
        return theis(0.002, 50, t) + theis(0.0015, 50, t - 600) + theis(0.0015, 50, t - 1200);
    });

    // Pumping for 30 minutes at 4 l/s, then recovery.
    setSteps(discharge(), {{30, 4}, {300, 0}});
    check("recovery", [](double t) { return theis(0.004, 50, t) - theis(0.004, 50, t - 1800); });
}

TEST_F(PumptestModel, RateStepsOfTheModel)
{
    test->SetUnit_T(units::min);
    TRateStepList steps(true, 0);
    TMethAssumption assumption;

    // A constant-rate well pumps beyond any time of interest.
    discharge()->SetConstant(true);
    discharge()->SetConstantRate(0.002);
    test->MakeRateSteps(steps, assumption, false);
    ASSERT_EQ(steps.Count(), 1);
    EXPECT_EQ((*steps[0])(0, 0), 1e15);
    EXPECT_EQ((*steps[0])(0, 1), 0.002);

    // A variable history collapses into one step at its time-weighted mean
    // rate under the constant-rate assumption, and stays as it is otherwise.
    setSteps(discharge(), {{10, 0.001}, {30, 0.002}});
    test->MakeRateSteps(steps, assumption, false);
    ASSERT_EQ(steps[0]->Rows(), 1);
    EXPECT_DOUBLE_EQ((*steps[0])(0, 0), 1800);
    EXPECT_NEAR((*steps[0])(0, 1), 0.0016667, 1e-7);
    assumption.SetPumprate(prVariable);
    test->MakeRateSteps(steps, assumption, false);
    ASSERT_EQ(steps[0]->Rows(), 2);
    EXPECT_DOUBLE_EQ((*steps[0])(1, 0), 1800);

    // A recovery analysis compares with pumping on at the last rate.
    setSteps(discharge(), {{10, 0.001}, {30, 0.002}, {60, 0}});
    test->MakeRateSteps(steps, assumption, true);
    ASSERT_EQ(steps[0]->Rows(), 1);
    EXPECT_EQ((*steps[0])(0, 0), 1e15);
    EXPECT_EQ((*steps[0])(0, 1), 0.002);

    // A history without points adds no step, also when collapsed.
    setSteps(discharge(), {});
    assumption.SetPumprate(prConstant);
    test->MakeRateSteps(steps, assumption, false);
    EXPECT_EQ(steps[0]->Rows(), 0);
}

TEST_F(PumptestModel, TheModelLeavesTheDischargeCachesAlone)
{
    // The fit thread runs the model while the user interface may read the
    // discharge lists' caches: the model reads the points and writes no
    // cache, and a fit's mean rate comes from the points as well.
    analysis->MethAssumption()->SetPumprate(prVariable);
    setSteps(discharge(), {{600, 0.01}});
    discharge()->AddDatapoint(1200, 0.02); // not yet in the cache
    TVec result;
    ASSERT_TRUE(compute(TVec{1800}, result));
    EXPECT_NEAR(result[0], theis(0.01, 50, 1800) + theis(0.01, 50, 1200), 1e-6 * result[0]);
    EXPECT_EQ(discharge()->MTX().Rows(), 1);
    EXPECT_NEAR(test->GetAverageDischarge(0), 0.015, 1e-15);
    EXPECT_EQ(discharge()->MTX().Rows(), 1);
}

TEST_F(PumptestModel, MissingArgumentsComputeNothing)
{
    TVec result{7};
    TVec none;
    EXPECT_FALSE(compute(none, result));
    EXPECT_FALSE(test->ComputeDrawdowns(nullptr, AL, *AL->MethodParams(), TVec{60}, result, nullptr, nullptr));
    EXPECT_FALSE(test->ComputeDrawdowns(analysis, nullptr, *AL->MethodParams(), TVec{60}, result, nullptr, nullptr));
    EXPECT_EQ(result, TVec{7});
}

TEST_F(PumptestModel, ConfinedTheisNeedsNoThickness)
{
    discharge()->SetConstant(true);
    discharge()->SetConstantRate(0.01);
    TVec result;
    ASSERT_TRUE(compute(TVec{600}, result));
    EXPECT_NEAR(result[0], theis(0.01, 50, 600), 1e-6 * std::fabs(result[0]));
}

TEST_F(PumptestModel, MissingInputsAreAllReportedToBothTargets)
{
    discharge()->SetConstant(true);
    discharge()->SetConstantRate(0.01);
    const QString thickness = QStringLiteral(
        "[Error] Missing Parameter: Aquifer Thickness. Enter a value in the Pumping Test (or Slug Test) tab.");

    analysis->MethAssumption()->SetAquiferType(atUnconfined);
    Collect msgs;
    TOptControl control;
    TVec result;
    EXPECT_FALSE(compute(TVec{600}, result, &control, &msgs));
    EXPECT_EQ(msgs.Lines, QStringList{thickness});
    EXPECT_EQ(control.StatusMessages(), QStringList{thickness});
    EXPECT_FALSE(compute(TVec{600}, result)); // silently without targets

    // Partial penetration: the missing thickness and the pumping well's
    // missing b value in one go; then a b value above the thickness.
    analysis->MethAssumption()->SetAquiferType(atConfined);
    analysis->MethAssumption()->SetWellPenetrating(wpPartial);
    msgs.Lines.clear();
    EXPECT_FALSE(compute(TVec{600}, result, nullptr, &msgs));
    EXPECT_TRUE(msgs.Lines.contains(thickness));
    EXPECT_TRUE(msgs.Lines.contains(QStringLiteral("[Error] Distance from Bottom of Well Screen to Top of Aquifer "
                                                   "(b value) at PW is 0. Enter a b value in the <Pumping Test> tab.")));

    test->SetThickness(1000); // cm: 10 m
    test->SetUnit_L(units::cm);
    obs->SetBValue(8);
    pump->SetBValue(12);
    msgs.Lines.clear();
    EXPECT_FALSE(compute(TVec{600}, result, nullptr, &msgs));
    EXPECT_EQ(msgs.Lines, QStringList{QStringLiteral("[Error] Distance from Bottom of Well Screen to Top of Aquifer "
                                                     "(b value) at PW is greater than the aquifer thickness.")});
    pump->SetBValue(9);
    pump->SetScreenLength(4);
    obs->SetScreenLength(2);
    msgs.Lines.clear();
    EXPECT_TRUE(compute(TVec{600}, result, nullptr, &msgs));
    EXPECT_TRUE(msgs.Lines.isEmpty());
    EXPECT_TRUE(std::isfinite(result[0]));
}

TEST_F(PumptestModel, FitOfARefusedModelStopsAtOnceWithItsMessages)
{
    discharge()->SetConstant(true);
    discharge()->SetConstantRate(0.01);
    analysis->MethAssumption()->SetAquiferType(atUnconfined);
    TOptControl control;
    control.SetStopReason(OptResConverged); // left from an earlier fit
    EXPECT_FALSE(test->FitData(analysis, AL, &control));
    EXPECT_EQ(control.StopReason(), OptResNotFound);
    EXPECT_EQ(control.IterationCount(), 0); // the optimiser never ran
    const QStringList lines = control.StatusMessages();
    EXPECT_TRUE(lines.contains(QStringLiteral(
        "[Error] Missing Parameter: Aquifer Thickness. Enter a value in the Pumping Test (or Slug Test) tab.")));
    EXPECT_TRUE(lines.contains(
        QStringLiteral("[Warning] Automatic Fit for OW did not succeed. Adjust starting parameters.")));
    EXPECT_EQ((*AL->MethodParams())[0]->Value(), kT);
}

// The well-bore storage, fracture-skin and horizontal-well methods give no
// drawdown without their well data: the model names what is missing, for
// the page and the fit alike, and computes once it is entered.
TEST_F(PumptestModel, MethodsNameTheWellDataTheyMiss)
{
    discharge()->SetConstant(true);
    discharge()->SetConstantRate(0.01);
    test->SetThickness(20);
    setParam(AL, 0, kT);
    const QString obsRadius = QStringLiteral("[Error] Enter a screen radius in the wells table for OW.");
    const QString obsCasing = QStringLiteral("[Error] Enter a casing radius in the wells table for OW.");
    const QString horizontal = QStringLiteral("[Error] The Clonts & Ramey method needs a horizontal pumping well. "
                                              "Check \"Horizontal well\" for PW in the wells table.");
    struct Case {
        int method;
        QStringList missing; // in sorted order
    };
    const Case cases[] = {
        {4, {obsCasing, obsRadius}},                                                     // Papadopulos & Cooper
        {9, {obsCasing, obsRadius}},                                                     // Agarwal skin
        {7, {QStringLiteral("[Error] Enter a screen radius in the wells table for PW.")}}, // Moench fracture flow
        {10, {horizontal}},                                                              // Clonts & Ramey
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.method);
        analysis->ChangeMethod(PumptestMethods->Items(c.method));
        AL = analysis->Items(0);
        pump->SetScreenRadius(c.method == 7 ? NAN : 0.1);
        obs->SetScreenRadius(NAN);
        obs->SetCasingRadius(NAN);
        pump->SetTrivadel(false);
        Collect msgs;
        TVec result;
        EXPECT_FALSE(compute(TVec{600}, result, nullptr, &msgs));
        QStringList lines = msgs.Lines;
        lines.sort();
        EXPECT_EQ(lines, c.missing);
        EXPECT_EQ(test->ModelInputProblems(analysis, AL).size(), c.missing.size());

        pump->SetScreenRadius(0.1);
        obs->SetScreenRadius(0.05);
        obs->SetCasingRadius(0.05);
        pump->SetTrivadel(c.method == 10);
        pump->SetScreenLength(100);
        pump->SetBValue(10);
        EXPECT_TRUE(test->ModelInputProblems(analysis, AL).isEmpty());
        EXPECT_TRUE(compute(TVec{600}, result));
    }
    // The horizontal-well solution takes a single pumping well.
    TWell *second = addWell(QStringLiteral("PW2"), -100, 0);
    test->SetWellType(second, wtPumpwell);
    EXPECT_EQ(test->ModelInputProblems(analysis, analysis->Items(0)),
              QStringList{QStringLiteral("[Error] This calculation is not possible with multiple pumping wells.")});
}

TEST_F(PumptestModel, DrawdownAtThePumpingWellUsesItsRadius)
{
    discharge()->SetConstant(true);
    discharge()->SetConstantRate(0.01);
    TTimeWaterlevel *own = observe(pump, {{60, 1}, {600, 2}});
    TAnalysisDatalist *ownAL = evaluate(own);
    setParam(ownAL, 0, kT);
    setParam(ownAL, 1, kS);
    TVec result;
    ASSERT_TRUE(test->ComputeDrawdowns(analysis, ownAL, *ownAL->MethodParams(), TVec{600}, result, nullptr, nullptr));
    EXPECT_NEAR(result[0], theis(0.01, 0.1, 600), 1e-6 * std::fabs(result[0]));
}

TEST_F(PumptestModel, BoundedAquiferNeedsASinglePumpingWell)
{
    discharge()->SetConstant(true);
    discharge()->SetConstantRate(0.01);
    analysis->MethAssumption()->SetAquiferExtent(aeBoundedBarrier);
    setParam(AL, 3, 4); // the image well four times as far as the pumping well
    TVec result;
    ASSERT_TRUE(compute(TVec{600}, result));
    EXPECT_NEAR(result[0], theis(0.01, 50, 600) + theis(0.01, 200, 600), 1e-6 * std::fabs(result[0]));

    TWell *second = addWell(QStringLiteral("PW2"), -100, 0);
    test->SetWellType(second, wtPumpwell);
    Collect msgs;
    EXPECT_FALSE(compute(TVec{600}, result, nullptr, &msgs));
    EXPECT_EQ(msgs.Lines.size(), 1);
}

TEST_F(PumptestModel, FailedModelIsReportedByTimeDrawdowns)
{
    discharge()->SetConstant(true);
    discharge()->SetConstantRate(0.01);
    TVec t, sobs, scal;
    EXPECT_TRUE(test->GetTimeDrawdowns(analysis, AL, t, sobs, scal));
    EXPECT_EQ(scal.Length(), 3);
    analysis->MethAssumption()->SetAquiferType(atUnconfined);
    EXPECT_FALSE(test->GetTimeDrawdowns(analysis, AL, t, sobs, scal));
}

TEST_F(PumptestModel, CacheKeyCoversTheDischargesAndThePumpingWell)
{
    setSteps(discharge(), {{600, 0.01}});
    auto key = [&] {
        TDigestStream d;
        test->MakeDigest(analysis, AL, d, TVec{60, 600});
        return d.Digest();
    };
    const TDigest first = key();
    EXPECT_EQ(key(), first);
    discharge()->Items(0)->SetY(0.02);
    const TDigest rate = key();
    EXPECT_NE(rate, first);
    pump->SetScreenRadius(0.2);
    EXPECT_NE(key(), rate);
    const TDigest radius = key();
    test->SetUnit_Dis(units::l_s);
    EXPECT_NE(key(), radius);

    // A changed discharge never comes back from the cache as the old curve.
    TMtx curve(2, 2);
    curve(0, 0) = 60;
    curve(1, 0) = 600;
    ASSERT_TRUE(test->GetTypeCurveDrawdown(analysis, AL, &curve, false, true));
    const double before = curve(1, 1);
    discharge()->Items(0)->SetY(0.04);
    ASSERT_TRUE(test->GetTypeCurveDrawdown(analysis, AL, &curve, false, true));
    EXPECT_NEAR(curve(1, 1), 2 * before, 1e-9 * before);
}

TEST_F(PumptestModel, DrawdownGrid)
{
    discharge()->SetConstant(true);
    discharge()->SetConstantRate(0.01);
    TWell *second = addWell(QStringLiteral("PW2"), 100, 0);
    test->SetWellType(second, wtPumpwell);
    discharge(1)->SetConstant(true);
    discharge(1)->SetConstantRate(0.005);

    const TVec X{0, 50, 100};
    const TVec Y{0, 30};
    TMtx grid;
    ASSERT_TRUE(test->GenerateDrawdownGrid(&grid, &X, &Y, analysis, AL, 3600));
    ASSERT_EQ(grid.Rows(), 2);
    ASSERT_EQ(grid.Cols(), 3);
    const double r1 = std::hypot(100, 30), r2 = 30;
    EXPECT_NEAR(grid(1, 2), theis(0.01, r1, 3600) + theis(0.005, r2, 3600), 1e-6 * grid(1, 2));
    // Nodes on a pumping well sit at its radius (PW) or, without one, at
    // the default radius (PW2): finite everywhere.
    EXPECT_NEAR(grid(0, 0), theis(0.01, 0.1, 3600) + theis(0.005, 100, 3600), 1e-6 * grid(0, 0));
    EXPECT_NEAR(grid(0, 2), theis(0.01, 100, 3600) + theis(0.005, 0.1, 3600), 1e-6 * grid(0, 2));
    for (int j = 0; j < grid.Rows(); ++j)
        for (int i = 0; i < grid.Cols(); ++i)
            EXPECT_TRUE(std::isfinite(grid(j, i)));

    analysis->MethAssumption()->SetAquiferType(atUnconfined);
    EXPECT_FALSE(test->GenerateDrawdownGrid(&grid, &X, &Y, analysis, AL, 3600));
    EXPECT_FALSE(test->GenerateDrawdownGrid(nullptr, &X, &Y, analysis, AL, 3600));
}

TEST_F(PumptestModel, LargeDrawdownGridSplitOverCoresEqualsNodeByNode)
{
    discharge()->SetConstant(true);
    discharge()->SetConstantRate(0.01);
    TWell *second = addWell(QStringLiteral("PW2"), 40, -25);
    test->SetWellType(second, wtPumpwell);
    discharge(1)->SetConstant(true);
    discharge(1)->SetConstantRate(0.005);
    TVec X(70), Y(45);
    ScopedWorkerThreads threads(5); // computed in parts on several threads
    for (int i = 0; i < X.Length(); ++i)
        X[i] = -100 + 3.1 * i;
    for (int j = 0; j < Y.Length(); ++j)
        Y[j] = -60 + 2.7 * j;
    TMtx grid;
    ASSERT_TRUE(test->GenerateDrawdownGrid(&grid, &X, &Y, analysis, AL, 3600));
    for (int j = 0; j < Y.Length(); j += 7)
        for (int i = 0; i < X.Length(); i += 5) {
            const TVec x{X[i]}, y{Y[j]};
            TMtx one;
            ASSERT_TRUE(test->GenerateDrawdownGrid(&one, &x, &y, analysis, AL, 3600));
            EXPECT_EQ(grid(j, i), one(0, 0)) << i << " " << j;
        }
    // A cancelled grid says so.
    const std::atomic<bool> cancel{true};
    EXPECT_FALSE(test->GenerateDrawdownGrid(&grid, &X, &Y, analysis, AL, 3600, &cancel));
}

// The fit's forward model splits the readings of an evaluation over the
// cores once an evaluation is slow enough; every reading must come out as
// one thread computes it, to the bit, whatever the number of threads and
// however the readings fall into blocks: the partially penetrating Neuman
// solution at a piezometer with two pumping wells, one of them pumping in
// steps, and Theis, whose list evaluation sums the steps of all times at
// once.
TEST_F(PumptestModel, ForwardModelOnSeveralThreadsEqualsOneThreadToTheBit)
{
    test->SetThickness(20);
    analysis->MethAssumption()->SetPumprate(prVariable);
    setSteps(discharge(), {{600, 0.004}, {3000, 0.006}, {9000, 0.005}});
    TWell *second = addWell(QStringLiteral("PW2"), -20, 35);
    test->SetWellType(second, wtPumpwell);
    discharge(1)->SetConstant(true);
    discharge(1)->SetConstantRate(0.002);
    pump->SetBValue(20);
    pump->SetScreenLength(12);
    second->SetBValue(20);
    second->SetScreenLength(20);
    obs->SetBValue(14);
    obs->SetScreenLength(0);
    TVec times(37);
    for (int k = 0; k < times.Length(); ++k)
        times[k] = 30 * std::pow(1.25, k);

    const struct {
        int method;
        TAquiferType type;
    } cases[] = {{3, atUnconfined}, {0, atConfined}};
    for (const auto &c : cases) {
        analysis->ChangeMethod(PumptestMethods->Items(c.method));
        analysis->ChangeAssumption(c.type, aeInfinite, aiAnisotropicVertical, prVariable, wpPartial, {}, 1);
        const TMethodParamList &params = *AL->MethodParams();
        SCOPED_TRACE(analysis->Method()->Name().toStdString());
        TVec serial;
        {
            ScopedWorkerThreads one(1);
            const std::unique_ptr<TDrawdownModel> model = test->PrepareDrawdowns(analysis, AL, nullptr, nullptr);
            ASSERT_TRUE(model);
            ASSERT_TRUE(model->Compute(params, times, serial));
        }
        ASSERT_EQ(serial.Length(), times.Length());
        for (int k = 0; k < times.Length(); ++k)
            EXPECT_GT(serial[k], 0) << k;
        for (int threads : {2, 3, 8, 40}) {
            SCOPED_TRACE(threads);
            ScopedWorkerThreads split(threads);
            const std::unique_ptr<TDrawdownModel> model = test->PrepareDrawdowns(analysis, AL, nullptr, nullptr);
            ASSERT_TRUE(model);
            TVec parallel;
            for (int evaluation = 0; evaluation < 2; ++evaluation) {
                ASSERT_TRUE(model->Compute(params, times, parallel));
                ASSERT_EQ(parallel.Length(), times.Length());
                for (int k = 0; k < times.Length(); ++k)
                    EXPECT_EQ(std::bit_cast<std::uint64_t>(parallel[k]), std::bit_cast<std::uint64_t>(serial[k]))
                        << k;
            }
        }
    }
}

TEST_F(PumptestModel, HorizontalWellGeometry)
{
    discharge()->SetConstant(true);
    discharge()->SetConstantRate(0.01);
    test->SetThickness(20);
    pump->SetTrivadel(true);
    pump->SetScreenLength(100);
    pump->SetBValue(15);
    pump->SetDirection(90); // along the x axis
    obs->SetBValue(5);
    double xD = 0, yD = 0, zD = 0, zwD = 0, LD = 0;
    ASSERT_TRUE(test->GetClontRameyDimlessParams(AL, xD, yD, zD, zwD, LD));
    EXPECT_NEAR(xD, 0.3, 1e-12);
    EXPECT_NEAR(yD, 0.4, 1e-12);
    EXPECT_NEAR(zD, 0.1, 1e-12);
    EXPECT_NEAR(zwD, 0.25, 1e-12); // 15 / 20 is beyond the middle: (20 - 15) / 20
    EXPECT_NEAR(LD, 5, 1e-12);

    pump->SetTrivadel(false);
    xD = -1;
    EXPECT_FALSE(test->GetClontRameyDimlessParams(AL, xD, yD, zD, zwD, LD));
    EXPECT_EQ(xD, -1);
}

} // namespace
} // namespace brv
