// The analysis's data preparation on a pumping test: the prepared matrix of
// every kind of list, recovery with Agarwal's equivalent time, the matrices
// of the straight-line evaluations, the b-value checks and the axis extremes.
#include "foundation/persist/status.h"
#include "model/slugtest.h"
#include "solutions/method_catalogues.h"
#include "solutions/pumptest_methods.h"

#include "model/pumptest_fixture.h"

#include <cmath>

namespace brv {
namespace {

class Preparation : public test::PumptestBuilder {
protected:
    void SetUp() override
    {
        PumptestBuilder::SetUp();
        obs = addWell(QStringLiteral("OW"), 30, 40);
    }
    TWell *obs = nullptr;
};

TEST_F(Preparation, AddedListsGetTheAnalysisMatrixAtOnce)
{
    // A pumping-test list comes with its derivative (column 2) filled.
    TTimeWaterlevel *wl = observe(obs, {{10, 0.1}, {20, 0.3}, {40, 0.5}, {80, 0.7}, {160, 0.9}});
    TAnalysisDatalist *AL = evaluate(wl);
    ASSERT_EQ(AL->Mtx().Rows(), 5);
    ASSERT_EQ(AL->Mtx().Cols(), 4);
    EXPECT_NEAR(AL->Mtx()(2, 2), 0.2 / std::log(2.0), 1e-9); // s' = ds / d ln t on the straight part
}

TEST_F(Preparation, RecoveryUsesAgarwalsEquivalentTime)
{
    setSteps(discharge(), {{50, 10}, {100, 20}});
    analysis->SetRecoveryOnly(true);
    TTimeWaterlevel *wl = observe(obs, {{50, 1.0}, {100, 2.0}, {150, 1.5}});
    TAnalysisDatalist *AL = evaluate(wl);
    ASSERT_EQ(AL->Mtx().Rows(), 1);
    EXPECT_NEAR(AL->Mtx()(0, 0), 28.8675, 5e-5);
    EXPECT_NEAR(AL->Mtx()(0, 1), 0.5, 1e-12); // the rise since pumping stopped

    // Without discharges there is no end of pumping: the status says so.
    TStatus status;
    SetStatusList(&status);
    setSteps(discharge(), {});
    analysis->UpdateDataForTimeLimits();
    SetStatusList(nullptr);
    EXPECT_TRUE(status.Lines().contains(QStringLiteral("No Discharge period specified - use variable rate")));
}

TEST_F(Preparation, TheisRecoveryMatrixAndItsLimits)
{
    setSteps(discharge(), {{100, 0.01}});
    TTimeWaterlevel *wl = observe(obs, {{50, 1.0}, {100, 2.0}, {150, 0.8}, {300, 0.3}});
    evaluate(wl);
    TMtx m;
    ASSERT_TRUE(analysis->MakeRecoveryMTX(&m, 0));
    ASSERT_EQ(m.Rows(), 2);
    EXPECT_DOUBLE_EQ(m(0, 0), 3);
    EXPECT_DOUBLE_EQ(m(1, 0), 1.5);
    EXPECT_DOUBLE_EQ(m(0, 1), 0.8);
    EXPECT_DOUBLE_EQ(analysis->XPressMaxRecoveryTime(), 3);
    EXPECT_DOUBLE_EQ(analysis->XPressMinRecoveryTime(), 1.5);
    EXPECT_DOUBLE_EQ(analysis->XPressMaxRecoveryDrawdown(), 0.8);

    // Nothing observed after the end of pumping: no matrix, no limits.
    setSteps(discharge(), {{400, 0.01}});
    m.Size(1, 1);
    EXPECT_FALSE(analysis->MakeRecoveryMTX(&m, 0));
    EXPECT_EQ(m.Rows(), 1);
    EXPECT_TRUE(std::isnan(analysis->XPressMaxRecoveryTime()));
    EXPECT_TRUE(std::isnan(analysis->XPressMaxRecoveryDrawdown()));
}

TEST_F(Preparation, CooperJacobMatrices)
{
    TTimeWaterlevel *wl = observe(obs, {{10, 1.0}, {20, 2.0}, {40, 4.0}});
    TAnalysisDatalist *AL = evaluate(wl);
    for (int r = 0; r < 3; ++r)
        AL->Mtx()(r, 3) = 0; // all rows excluded
    TMtx m;
    ASSERT_TRUE(analysis->MakeCJ1MTX(&m, 0, false));
    EXPECT_EQ(m.Rows(), 0);
    ASSERT_TRUE(analysis->MakeCJ1MTX(&m, 0, true));
    EXPECT_EQ(m.Rows(), 3);

    // Legacy analysis of an unconfined aquifer: Jacob's correction; the
    // composite divides by r2 with one pumping well (50 m) and by 1 with two.
    analysis->SetLegayMethodID(lmCooperJacobComposite);
    test->SetAquiferType(atUnconfined);
    test->SetThickness(10);
    ASSERT_TRUE(analysis->MakeCJ3MTX(&m, 0, true));
    EXPECT_DOUBLE_EQ(m(2, 0), 40.0 / 2500);
    EXPECT_DOUBLE_EQ(m(2, 1), 4.0 - 16.0 / 20);
    TWell *second = addWell(QStringLiteral("PW2"), -10, 0);
    test->SetWellType(second, wtPumpwell);
    ASSERT_TRUE(analysis->MakeCJ3MTX(&m, 0, true));
    EXPECT_DOUBLE_EQ(m(2, 0), 40.0);
    analysis->SetLegayMethodID(0);
    EXPECT_FALSE(analysis->MakeCJ3MTX(&m, 0, true)); // the test names no distance

    // Distance-drawdown: the reading nearest to the list's time parameter
    // at the distance from the pumping well, in the map unit.
    analysis->SetLegayMethodID(lmCooperJacobDistance);
    test->SetAquiferType(atConfined);
    test->SetUnit_LMap(units::cm);
    (*AL->MethodParams())[2]->SetValue(22);
    ASSERT_TRUE(analysis->MakeCJ2MTX(&m, 0));
    EXPECT_DOUBLE_EQ(m(0, 0), 5000);
    EXPECT_DOUBLE_EQ(m(0, 1), 2.0);
}

TEST_F(Preparation, WellBValues)
{
    TAnalysisDatalist *AL = evaluate(observe(obs, {{10, 1.0}, {20, 2.0}}));
    QString msg;
    EXPECT_FALSE(analysis->CheckWellBValues(msg));
    EXPECT_EQ(msg, QStringLiteral("[Error] Missing Parameter: Aquifer Thickness. Enter a value in the Pumping Test (or "
                                  "Slug Test) tab."));
    test->SetThickness(10);
    obs->SetBValue(12);
    EXPECT_FALSE(analysis->CheckWellBValues(AL, msg));
    EXPECT_TRUE(msg.endsWith(QStringLiteral("at OW is greater than the aquifer thickness.")));
    obs->SetBValue(8);
    msg.clear();
    EXPECT_TRUE(analysis->CheckWellBValues(msg));
    EXPECT_TRUE(msg.isEmpty());
}

TEST_F(Preparation, ExtremesOverTheLists)
{
    EXPECT_EQ(analysis->MaxTime(), 1);
    EXPECT_EQ(analysis->MinTime(), 0);
    evaluate(observe(obs, {{0, 0.0}, {5, 0.2}, {50, 1.5}}));
    TWell *third = addWell(QStringLiteral("OW2"), 0, 100);
    evaluate(observe(third, {{0, 0.0}, {2, 0.1}, {80, 0.9}}));
    EXPECT_EQ(analysis->MinDiagnosticTime(), 2);
    EXPECT_EQ(analysis->MaxTime(), 80);
    EXPECT_EQ(analysis->MaxDrawdown(), 1.5);
    EXPECT_EQ(analysis->MinDrawdown(true), 0.1);

    // A distance-drawdown analysis of one list spans its one distance.
    TAnalysis single(test.get());
    single.SetLegayMethodID(lmCooperJacobDistance);
    single.AddData(test->WaterlevelList->Items(test->WaterlevelList->Count() - 1));
    (*single.Items(0)->MethodParams())[2]->SetValue(80);
    double lo = 0, hi = 0;
    single.MinMaxXAxis(lo, hi);
    EXPECT_DOUBLE_EQ(lo, 100);
    EXPECT_DOUBLE_EQ(hi, 101);
}

TEST_F(Preparation, DimensionlessData)
{
    test->SetUnit_T(units::min);
    discharge()->SetConstant(true);
    discharge()->SetConstantRate(0.01);
    TAnalysisDatalist *AL = evaluate(observe(obs, {{1, 0.5}, {10, 1.0}}));
    setParam(AL, 0, 1e-3);
    setParam(AL, 1, 1e-4);
    TVec td, sd;
    ASSERT_TRUE(analysis->GetDimlessData(AL, &td, &sd));
    EXPECT_NEAR(td[1], 1e-3 * 600 / (2500 * 1e-4), 1e-12);
    EXPECT_NEAR(sd[1], 1.0 * 4 * 3.141592653589793 * 1e-3 / 0.01, 1e-12);
    TAnalysisDatalist foreign(nullptr, nullptr);
    EXPECT_FALSE(analysis->GetDimlessData(&foreign, &td, nullptr));
}

TEST(SlugPreparation, StraightLinesSeeTheHeadAsAFractionOfTheInitialChange)
{
    test::RegisterAnalysisStreamClasses();
    TObjectList wells;
    auto *well = new TWell;
    well->SetCasingRadius(0.05);
    wells.Add(well);
    TSlugtest slug;
    slug.SetWellList(&wells);
    slug.SetUnit_T(units::min);
    slug.SetUnit_Tra(units::m2_s);
    slug.SetWellType(well, wtPumpwell);
    slug.Waterlevel->SetStaticWaterlevel(10);
    slug.SetWLt0(9.5); // a slug that lowered the level by 0.5
    for (const auto &[t, level] : {std::pair{1.0, 9.6}, {2.0, 9.8}, {4.0, 9.9}})
        slug.Waterlevel->AddDatapoint(t, level);
    slug.Waterlevel->RefreshMTX(nullptr, nullptr, false);
    TAnalysis *analysis = slug.AnalysisList()->Items(0);
    analysis->ChangeMethod(SlugtestMethods->Items(1)); // Hvorslev
    analysis->SetTimeDrawdown(false);
    slug.UpdateData(slug.Waterlevel.get());
    TAnalysisDatalist *AL = analysis->Items(0);
    ASSERT_EQ(AL->Mtx().Rows(), 3);
    EXPECT_NEAR(AL->Mtx()(0, 1), 0.8, 1e-12); // |-0.4| / 0.5
    EXPECT_NEAR(analysis->MaxDrawdown(), 0.8, 1e-12);

    // Without an initial change the heads stay absolute and the status says so.
    TStatus status;
    SetStatusList(&status);
    slug.SetWLt0(10);
    slug.UpdateData(slug.Waterlevel.get());
    SetStatusList(nullptr);
    EXPECT_NEAR(AL->Mtx()(0, 1), 0.4, 1e-12);
    EXPECT_EQ(status.Lines(), QStringList{QStringLiteral("[Error] - Initial change of WL is 0")});

    // Dimensionless time 2 T t / rc2 in seconds; no casing radius, no tD.
    // A straight line's conductivity gives none either.
    TVec td;
    EXPECT_FALSE(analysis->GetDimlessData(AL, &td, nullptr));
    analysis->ChangeMethod(SlugtestMethods->Items(0));
    AL = analysis->Items(0);
    (*AL->MethodParams())[0]->SetValue(1e-5);
    ASSERT_TRUE(analysis->GetDimlessData(AL, &td, nullptr));
    EXPECT_NEAR(td[0], 2 * 1e-5 * 60 / 0.0025, 1e-9);
    well->SetCasingRadius(0);
    EXPECT_FALSE(analysis->GetDimlessData(AL, &td, nullptr));
}

} // namespace
} // namespace brv
