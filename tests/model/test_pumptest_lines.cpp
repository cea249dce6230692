// The pumping test's straight lines: the specific-capacity and well-loss
// analyses with their units, stream and report block; the Cooper-Jacob and
// Theis-recovery fits and the conversion between line and parameters; the
// step-test extrapolation.
#include "model/model_dialogs.h"
#include "model/well_capacity.h"
#include "model/step_extrapolation.h"
#include "platform/canvas.h"
#include "platform/ui_service.h"
#include "support/recording_canvas.h"
#include "support/scripted_ui_service.h"
#include "solutions/fit/opt_control.h"

#include "model/pumptest_fixture.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace brv {
namespace {

// Fixture for analyses that fit a line through the step series of the test. Such fits take their
// points from the test itself, so FitData is called without a data list.
class StepAnalyses : public test::PumptestBuilder {
protected:
    // Puts the new analysis into the test's list and hands back the typed pointer, so a test can
    // reach the line coefficients without a cast.
    template <class A> A *addAnalysis()
    {
        auto *a = new A(test.get());
        test->AnalysisList()->Add(a);
        return a;
    }
    /// Step series rows (Q, drawdown) with a static level of 0.
    void steps(const std::vector<std::pair<double, double>> &rows)
    {
        // Old points are freed first, so a second call replaces the series and does not extend it.
        // With a static level of 0 the second number of a row is the drawdown itself.
        TDischargeWaterlevel *series = test->DischargeWaterlevel();
        series->FreeAll();
        series->SetStaticWaterlevel(0);
        for (const auto &[q, s] : rows)
            series->AddDatapoint(q, s);
    }
};

TEST_F(StepAnalyses, SpecificCapacityAndWellLossLines)
{
    steps({{1, 0.5}, {2, 1.1}, {3, 1.8}});
    auto *capacity = addAnalysis<TSpecCap>();
    TOptControl control;
    ASSERT_TRUE(test->FitData(capacity, nullptr, &control));
    EXPECT_EQ(control.StopReason(), OptResConverged);
    // Least squares by hand: the means are 2 and 1.13333, the slope is (1.8 - 0.5) / 2 = 0.65 and
    // the intercept 1.13333 - 2 * 0.65 = -0.166667.
    EXPECT_NEAR(capacity->AX(), 0.65, 1e-12);
    EXPECT_NEAR(capacity->BX(), -0.166667, 1e-6);

    // s/Q' with Q' in the test's length cubed per time: l/s and cm here.
    // A step without drawdown takes no part; one without discharge is left
    // out with a message instead of dividing by zero.
    test->SetUnit_Dis(units::l_s);
    test->SetUnit_L(units::cm);
    steps({{1, 50}, {2, 110}, {3, 180}, {4, 0}, {0, 20}});
    auto *losses = addAnalysis<TWellLosses>();
    ASSERT_TRUE(test->FitData(losses, nullptr, &control));
    EXPECT_TRUE(control.StatusMessages().contains(
        QStringLiteral("[Warning] A step with a discharge of 0 is left out of the well losses.")));
    // Q' of 1 l/s is 1e3 cm3/s: s/Q' = 0.05, 0.055, 0.06 s/cm2.
    EXPECT_NEAR(losses->AX(), 0.005, 1e-12);
    EXPECT_NEAR(losses->BX(), 0.045, 1e-12);
    TMtx plot;
    test->MakeWellLossesMtx(&plot);
    // Of five steps the plot drops just the one without discharge. The step without drawdown takes
    // no part in the fit but keeps its row with a value of 0, which is also why the minimum below
    // is 0.
    ASSERT_EQ(plot.Rows(), 4);
    EXPECT_NEAR(plot(1, 1), 0.055, 1e-12);
    EXPECT_NEAR(losses->MaxDrawdown(), 0.06, 1e-12);
    EXPECT_NEAR(losses->MinDrawdown(false), 0, 1e-12);

    // One step is no line: the real outcome, not a converged fit.
    steps({{1, 0.5}});
    EXPECT_FALSE(test->FitData(capacity, nullptr, &control));
    EXPECT_EQ(control.StatusMessages(), QStringList{QStringLiteral("[Error] - not enough data points to fit")});
    EXPECT_EQ(control.StopReason(), OptResNotFound);
    // A refused fit leaves the line of the last good one, and the unit setters above have not
    // rescaled it either.
    EXPECT_NEAR(capacity->AX(), 0.65, 1e-12);
}

TEST_F(StepAnalyses, LineThatCannotBeFittedSaysWhy)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char *name;
        bool losses;
        std::vector<std::pair<double, double>> rows;
        QString line;
    } cases[] = {
        {"capacity, one discharge",
         false,
         {{2, 0.5}, {2, 1.1}, {2, 1.8}},
         QStringLiteral("[Error] No line can be fitted: steps 1, 2, 3 all have the same discharge (2). "
                        "The fit needs steps at different discharges.")},
        // The step without drawdown takes no part, so it is not named.
        {"losses, one discharge",
         true,
         {{3, 0.5}, {1, 0}, {3, 0.9}},
         QStringLiteral("[Error] No line can be fitted: steps 1, 3 all have the same discharge (3). "
                        "The fit needs steps at different discharges.")},
        {"capacity, a step without discharge",
         false,
         {{1, 0.5}, {nan, 0.7}, {2, 1.1}},
         QStringLiteral("[Error] No line can be fitted: step 2 has no discharge.")},
    };
    // Each case gets a new analysis and control. AX is set to 0.25 beforehand as a mark: finding
    // it unchanged shows that the failed fit wrote nothing. Step numbers in the messages count
    // from 1 in the full series, so leaving out step 2 still gives steps 1 and 3.
    for (const Case &c : cases) {
        steps(c.rows);
        TSpecCap *a = c.losses ? addAnalysis<TWellLosses>() : addAnalysis<TSpecCap>();
        a->SetAX(0.25);
        TOptControl control;
        EXPECT_FALSE(test->FitData(a, nullptr, &control)) << c.name;
        EXPECT_EQ(control.StatusMessages(), QStringList{c.line}) << c.name;
        EXPECT_EQ(control.StopReason(), OptResNotFound) << c.name;
        EXPECT_EQ(a->AX(), 0.25) << c.name;
    }
}

TEST_F(StepAnalyses, CoefficientsInTheTestsUnits)
{
    test->SetUnit_L(units::m);
    test->SetUnit_Dis(units::l_s);
    test->SetUnit_T(units::min);
    auto *capacity = addAnalysis<TSpecCap>();
    // C is discharge per drawdown, the inverse of the slope. 1 l/s is 0.06 m3/min, and 0.06 / 0.5
    // gives 0.12 m2/min.
    capacity->SetAX(0.5); // m per l/s
    EXPECT_NEAR(capacity->GetC(), 0.12, 1e-12); // m2/min
    capacity->SetC(0.3);
    EXPECT_NEAR(capacity->GetC(), 0.3, 1e-12);
    // Zero has no inverse, so it is passed through as 0 in both directions and no infinite value
    // arises.
    capacity->SetC(0);
    EXPECT_EQ(capacity->AX(), 0);
    EXPECT_EQ(capacity->GetC(), 0);

    RecordingCanvas canvas;
    capacity->SetAX(0.5);
    const int height = capacity->DrawTable(canvas, 100, 200, 1000);
    // Must stop the test on null, as the next line reads the position through the same lookup.
    ASSERT_NE(canvas.findText(QStringLiteral("C [m²/min]: 0.12000")), nullptr);
    EXPECT_EQ(canvas.findText(QStringLiteral("C [m²/min]: 0.12000"))->points[0], QPoint(300, 120));
    EXPECT_GT(height, 50);

    auto *losses = addAnalysis<TWellLosses>();
    losses->SetAX(2);
    losses->SetBX(3);
    // For well losses C grows with AX, unlike the capacity above: doubling C turns the slope 2
    // into 4.
    losses->SetC(losses->GetC() * 2);
    EXPECT_NEAR(losses->AX(), 4, 1e-12);
    // Both coefficients carry time per length squared. From metres to centimetres they are divided
    // by 100 * 100, so 4 becomes 4e-4; from minutes to seconds they are multiplied by 60. The
    // discharge unit on the horizontal axis stays l/s throughout.
    test->ConvertLength(units::cm);
    EXPECT_NEAR(losses->AX(), 4e-4, 1e-15);
    EXPECT_NEAR(losses->BX(), 3e-4, 1e-15);
    test->ConvertTime(units::s);
    EXPECT_NEAR(losses->AX(), 4e-4 * 60, 1e-15);
    EXPECT_NEAR(losses->BX(), 3e-4 * 60, 1e-15);
    EXPECT_EQ(losses->GetB(), losses->BX());
    // Removes the texts of the capacity table, so the search below sees what the losses table
    // draws.
    canvas.clear();
    losses->DrawTable(canvas, 0, 0, 1000);
    EXPECT_TRUE(canvas.texts().contains(QStringLiteral("Calculation after Hantush & Bierschenk")));
}

TEST_F(StepAnalyses, StreamStartsWithTheLine)
{
    auto *losses = addAnalysis<TWellLosses>();
    losses->SetAX(1.5);
    losses->SetBX(-2.5);
    QByteArray bytes;
    BinaryStream out(&bytes);
    // AX comes first and BX second. The different signs would reveal a swap.
    losses->WriteData(out);
    BinaryStream in(&bytes);
    EXPECT_EQ(in.readDouble(), 1.5);
    EXPECT_EQ(in.readDouble(), -2.5);

    // Duplicating keeps the class and its line.
    test->SetActivAnalysis(losses);
    TAnalysis *copy = test->DuplicateAnalysis();
    ASSERT_NE(dynamic_cast<TWellLosses *>(copy), nullptr);
    EXPECT_EQ(static_cast<TWellLosses *>(copy)->BX(), -2.5);
}

// Late-time Cooper-Jacob drawdowns: an exact straight line on log time.
class StraightLines : public test::PumptestBuilder {
protected:
    // With these values u = r * r * S / (4 * T * t) is 0.003125 at the earliest reading, 1e4 s,
    // and smaller later. That is below the limit of 0.01, so the straight line applies to all four
    // readings.
    static constexpr double Q = 0.01, T = 2e-3, S = 1e-4, r = 50;
    void SetUp() override
    {
        PumptestBuilder::SetUp();
        discharge()->SetConstant(true);
        discharge()->SetConstantRate(Q);
        // The offsets 30 and 40 give a distance of 50 from the origin, which is the r used in the
        // formula below.
        obs = addWell(QStringLiteral("OW"), 30, 40);
        std::vector<std::pair<double, double>> readings;
        // At 1e4 s the logarithm is log10(180), about 2.255, and the slope about 0.915, so the
        // first drawdown is about 2.06.
        for (double t : {1e4, 2e4, 5e4, 1e5})
            readings.emplace_back(t, 2.3 * Q / (4 * std::numbers::pi * T) * std::log10(2.25 * T * t / (r * r * S)));
        wl = observe(obs, readings);
        analysis->SetLegayMethodID(lmCooperJacobTime);
        AL = evaluate(wl);
    }
    TWell *obs = nullptr;
    TTimeWaterlevel *wl = nullptr;
    TAnalysisDatalist *AL = nullptr;
};

TEST_F(StraightLines, CooperJacobFitAndTheLineBackAndForth)
{
    TOptControl control;
    ASSERT_TRUE(test->FitData(analysis, AL, &control));
    EXPECT_EQ(control.StopReason(), OptResConverged);
    // The tight tolerance works because the readings use the rounded constants 2.3 and 2.25, as
    // the fit does. With ln 10 in place of 2.3 on one side, T would be off by about 0.1 percent.
    EXPECT_NEAR((*AL->MethodParams())[0]->Value(), T, 1e-9 * T);
    EXPECT_NEAR((*AL->MethodParams())[1]->Value(), S, 1e-9 * S);

    double ax = 0, bx = 0;
    ASSERT_TRUE(test->GetLineParams(analysis, AL, ax, bx));
    EXPECT_NEAR(ax, 2.3 * Q / (4 * std::numbers::pi * T), 1e-12);
    // Spoils both parameters first, so the check passes only if SetLineParams really restores them
    // from the slope and intercept.
    setParam(AL, 0, 1e-3);
    setParam(AL, 1, 0.01);
    ASSERT_TRUE(test->SetLineParams(analysis, AL, ax, bx));
    EXPECT_NEAR((*AL->MethodParams())[0]->Value(), T, 1e-12);
    EXPECT_NEAR((*AL->MethodParams())[1]->Value(), S, 1e-12);

    // u = 0.01 at r2 S / (4 T 0.01) seconds.
    EXPECT_NEAR(test->GetCJCondition(analysis, AL), r * r * S / (4 * T * 0.01), 1e-9);
    analysis->SetLegayMethodID(lmTheisRecovery);
    EXPECT_EQ(test->GetCJCondition(analysis, AL), 0);
    // An id that belongs to no line method: both directions must refuse it.
    analysis->SetLegayMethodID(654);
    EXPECT_FALSE(test->GetLineParams(analysis, AL, ax, bx));
    EXPECT_FALSE(test->SetLineParams(analysis, AL, ax, bx));
}

TEST_F(StraightLines, RefusedFitsKeepTheParameters)
{
    setParam(AL, 0, 5e-3);
    TOptControl control;
    // Rising water levels: a negative transmissivity.
    for (int i = 0; i < wl->Count(); ++i)
        wl->Items(i)->SetY(-wl->Items(i)->Y() + 10);
    // Changed readings reach the fit in two steps: the list rebuilds its matrix, then the analysis
    // takes the data over. The order matters, as the second step builds on the first.
    wl->RefreshMTX(nullptr, nullptr, false);
    analysis->UpdateDataForTimeLimits();
    analysis->SetName(QStringLiteral("CJ"));
    EXPECT_FALSE(test->FitData(analysis, AL, &control));
    EXPECT_EQ(control.StatusMessages(),
              QStringList{QStringLiteral("[Warning] Automatic Fit for CJ did not succeed. Adjust starting parameters.")});
    EXPECT_EQ(control.StopReason(), OptResNotFound);
    EXPECT_EQ((*AL->MethodParams())[0]->Value(), 5e-3);

    // Readings without drawdown don't count as points, so four zeros are too few for a line. This
    // is a different outcome from the line with the wrong slope above.
    for (int i = 0; i < wl->Count(); ++i)
        wl->Items(i)->SetY(0);
    wl->RefreshMTX(nullptr, nullptr, false);
    analysis->UpdateDataForTimeLimits();
    EXPECT_FALSE(test->FitData(analysis, AL, &control));
    EXPECT_EQ(control.StatusMessages(), QStringList{QStringLiteral("[Error] - not enough data points to fit")});
}

TEST_F(StepAnalyses, StepTestExtrapolation)
{
    // Two steps; each step's readings lie on a line in log time.
    setSteps(discharge(), {{100, 1}, {200, 2}});
    // The first two readings belong to step 1, which ends at 100, and give s = log10(t). The other
    // two belong to step 2. Five points per step are asked for, but two are enough.
    TTimeWaterlevel *own = observe(pump, {{10, 1.0}, {100, 2.0}, {120, 2.5}, {200, 3.0}});
    own->RefreshMTX(nullptr, nullptr, false);
    const std::vector<TStepExtrapolation> rows = ExtrapolateSteps(discharge()->MTX(), own->MTX(), 2, 5, 50);
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_TRUE(rows[0].Valid && rows[1].Valid);
    // Step 2 starts at 100, so an interval of 50 ends at 150. There the line of step 1 gives about
    // 2.176 and that of step 2 about 2.718; DeltaS is the difference, about 0.542.
    const double line1At150 = std::log10(150.0);
    const double line2At150 = 2.5 + 0.5 * std::log10(150.0 / 120) / std::log10(200.0 / 120);
    EXPECT_NEAR(rows[0].Drawdown, std::log10(50.0), 1e-12);
    EXPECT_NEAR(rows[1].DeltaS, line2At150 - line1At150, 1e-12);

    // The dialog's grid becomes the step series.
    ScopedModelDialogs dialogs;
    dialogs->qwlDialog = [](TQWLDialogState &s) {
        EXPECT_EQ(s.MaxSteps, 2);
        EXPECT_EQ(s.GridRows, 3);
        EXPECT_EQ(s.ColumnHeaders.value(2), QStringLiteral("s(w) [m]"));
        s.Steps = 2;
        s.TimeText = QStringLiteral("25");
        // The second drawdown is left empty although two steps are chosen, so the series gets one
        // point: discharge 1 from the first step with the typed 1.5.
        s.DrawdownTexts = {QStringLiteral("1.5"), QString()};
        return mrOk;
    };
    ASSERT_TRUE(test->InterpolateDischargeWL());
    EXPECT_EQ(test->QWLTime(), 25);
    ASSERT_EQ(test->DischargeWaterlevel()->Count(), 1);
    EXPECT_EQ(test->DischargeWaterlevel()->Items(0)->X(), 1);
    EXPECT_EQ(test->DischargeWaterlevel()->Items(0)->Y(), 1.5);

    // A second pumping well: refused with the message, nothing changed.
    TWell *second = addWell(QStringLiteral("PW2"), 10, 0);
    // The new role is given after the successful run, so the single point from above can show that
    // the refusal left the series alone.
    test->SetWellType(second, wtPumpwell);
    ScriptedUiService ui;
    ScopedUiService scope(ui);
    EXPECT_FALSE(test->InterpolateDischargeWL());
    ASSERT_EQ(ui.requests().size(), 1u);
    EXPECT_EQ(ui.requests()[0].text, QStringLiteral("Extrapolation is only possible with a single pumping well!"));
    EXPECT_EQ(test->DischargeWaterlevel()->Count(), 1);
}

} // namespace
} // namespace brv
