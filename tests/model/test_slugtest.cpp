/*
 * Runs slug tests on a synthetic straight line with a known slope and compares the fitted
 * conductivity with values worked out by hand. A test first calls useMethod, which selects the
 * method and fills the data rows; FitData then writes slope and intercept into the method
 * parameters as conductivity and parameter 1, and GetLineParams and SetLineParams translate
 * between those and the chart's line. Further tests cover refused fits and their messages, the
 * Cooper forward model, streaming, changes of the tested well and unit conversion.
 */
#include "model/slugtest.h"

#include "foundation/persist/file_header.h"
#include "solutions/fit/opt_control.h"
#include "solutions/method_catalogues.h"
#include "solutions/slugtest_methods.h"

#include "analysis_test_classes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace brv {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The values index SlugtestMethods directly, so they must follow the order of that catalogue.
enum SlugMethod { smCooper = 0, smHvorslev = 1, smBouwerRice = 2, smHighK = 3 };

// Keeps the messages in order of arrival, so a test can compare the whole list and notice an extra
// one.
class RecordingSink : public IMessageSink {
public:
    void AddMessage(const QString &m) override { Lines << m; }
    QStringList Lines;
};

// A slug test of one well (rc = rw = 0.05 m, L = 5 m) whose analysis data
// list holds a straight line log10(h/h0) = -0.001 per second, times in
// minutes.
class Slugtest : public ::testing::Test {
protected:
    void SetUp() override
    {
        well = new TWell;
        well->SetName("B1");
        well->SetCasingRadius(0.05);
        well->SetScreenRadius(0.05);
        well->SetScreenLength(5);
        well->SetFullyPenetrating(true);
        wells.Add(well);
        st.SetWellList(&wells);
        st.SetUnit_T(units::min);
        st.SetUnit_L(units::m);
        st.SetWellType(well, wtPumpwell);
        analysis()->SetTimeDrawdown(false);
    }
    // Looks the analysis up on each call instead of keeping a pointer.
    TAnalysis *analysis() { return st.AnalysisList()->Items(0); }
    TAnalysisDatalist *list() { return analysis()->Items(0); }
    void useMethod(SlugMethod m)
    {
        analysis()->ChangeMethod(SlugtestMethods->Items(m));
        // Column 0 is the time, column 1 the head ratio and column 3 the switch that includes a
        // row. The first row is 10^(0.3 - 0.03) = 1.86 at 0.5 min, the last 10^(0.3 - 0.18) = 1.32
        // at 3 min.
        TMtx mtx(6, 4);
        for (int r = 0; r < 6; ++r) {
            const double minutes = 0.5 * (r + 1);
            mtx(r, 0) = minutes;
            mtx(r, 1) = std::pow(10.0, 0.3 - 0.001 * minutes * 60);
            mtx(r, 3) = 1;
        }
        list()->SetMtx(mtx);
    }
    // Reads parameter 0 in m/s whatever unit it is shown in. It suits the straight-line methods;
    // under Cooper the same parameter is a transmissivity.
    double K() { return ParamValueIn(*list()->MethodParams(), 0, units::m_s); }

    // The catalogues must exist before the test below makes its analysis.
    struct Registration {
        // Members are built in the order of their declaration, so this one has to stay above st.
        Registration()
        {
            test::RegisterAnalysisStreamClasses();
            RegisterSlugtestClasses();
        }
    } registration;
    // Declared before st and therefore destroyed after it, so the list outlives the test that
    // points to it.
    TObjectList wells;
    TWell *well = nullptr;
    TSlugtest st;
};

TEST(BouwerRice, CoefficientsAndLnReRw)
{
    // At a ratio L / rw of 0 just the constant terms remain. The ratio 100 below is that of the
    // fixture's well, 5 / 0.05.
    EXPECT_DOUBLE_EQ(BouwerRiceA(0), 1.5296);
    EXPECT_DOUBLE_EQ(BouwerRiceB(0), 0.19596);
    EXPECT_DOUBLE_EQ(BouwerRiceC(0), 0.74177);
    EXPECT_NEAR(BouwerRiceA(100), 4.7978396, 1e-7);
    EXPECT_NEAR(BouwerRiceB(100), 0.7075744, 1e-7);
    EXPECT_NEAR(BouwerRiceC(100), 4.2693714, 1e-7);
    // A fully penetrating well needs neither thickness nor b: 1 / (1.1 / ln(5 / 0.05) + 4.269 /
    // 100) = 1 / (0.2389 + 0.0427) = 3.5517.
    EXPECT_NEAR(BouwerRiceLnReRw(true, 5, 0.05, kNaN, kNaN), 3.5517, 5e-5);
    // With thickness 20 and b 10, the logarithm of (20 - 10) / 0.05 is 5.298, so the result is 1 /
    // (1.1 / 5.298 + (4.798 + 0.7076 * 5.298) / 100) = 3.412.
    EXPECT_NEAR(BouwerRiceLnReRw(false, 5, 0.05, 20, 10), 3.4120, 5e-5);
    // ln((1000 - 10) / 0.05) = 9.89 is capped at 6.
    EXPECT_NEAR(BouwerRiceLnReRw(false, 5, 0.05, 1000, 10), 3.3552, 5e-5);
}

TEST_F(Slugtest, StraightLineFitsGiveTheTimeConstantsConductivity)
{
    struct Case {
        SlugMethod method;
        bool fully;
        double thickness, b, K;
    };
    // The line falls to 0.37 in 0.4318 / 0.001 = 431.8 s. Hvorslev then gives 0.05² * ln(100) / (2
    // * 5 * 431.8) = 2.6663e-6 m/s; Bouwer & Rice puts 3.5517 or 3.4120 in place of ln(100).
    // Hvorslev gets by without a thickness.
    const Case cases[] = {
        {smHvorslev, true, kNaN, kNaN, 2.6663e-6},
        {smBouwerRice, true, 30, kNaN, 2.0563e-6},
        {smBouwerRice, false, 20, 10, 1.9755e-6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.K);
        well->SetFullyPenetrating(c.fully);
        well->SetBValue(c.b);
        st.SetThickness(c.thickness);
        useMethod(c.method);
        TOptControl control;
        EXPECT_TRUE(st.FitData(analysis(), list(), &control));
        EXPECT_EQ(control.StopReason(), OptResConverged);
        EXPECT_NEAR(K(), c.K, 5e-10);
        EXPECT_NEAR(list()->MethodParams()->Items(1)->Value(), 0.3, 1e-12);
        EXPECT_TRUE(control.StatusMessages().isEmpty()) << control.StatusMessages().join('|').toStdString();

        // The chart's line back from the parameters: slope per minute, and
        // placing it again gives the same conductivity.
        double ax = 0, bx = 0;
        // The slope of -0.001 per second becomes -0.06 per minute, the test's time unit.
        ASSERT_TRUE(st.GetLineParams(analysis(), list(), ax, bx));
        EXPECT_NEAR(ax, -0.06, 1e-9);
        EXPECT_NEAR(bx, 0.3, 1e-12);
        EXPECT_EQ(st.Stats->first(), analysis()->Method()->Name());
        EXPECT_EQ(st.Stats->last(), QStringLiteral("r(w) [m]=0.050"));
        // Conductivity is proportional to the slope, so twice the slope gives twice the value; the
        // new intercept of 0.1 has no influence on it.
        ASSERT_TRUE(st.SetLineParams(analysis(), list(), ax * 2, 0.1));
        EXPECT_NEAR(K(), 2 * c.K, 1e-9);
    }
    // Stats still describes the last case of the loop, the partially penetrating one, which
    // therefore has to stay last.
    EXPECT_TRUE(st.Stats->contains(QStringLiteral("Well Penetration Partially")));
    EXPECT_TRUE(st.Stats->contains(QStringLiteral("L/r=100.000000")));
}

TEST_F(Slugtest, FailedStraightLineFitsSayWhyAndLeaveTheParameters)
{
    useMethod(smHvorslev);
    const double before = K();
    TOptControl control;
    // Two usable rows: the other four lie at t = 0 or are excluded.
    TMtx &m = list()->Mtx();
    m(0, 0) = 0;
    m(1, 3) = 0;
    // A negative value has no logarithm and drops out like an excluded row, which leaves the last
    // two rows.
    m(2, 1) = -1;
    m(3, 3) = 0;
    // Adds a second, independent fault: both must be reported in one go, with the conductivity
    // left as it was.
    well->SetCasingRadius(kNaN);
    EXPECT_FALSE(st.FitData(analysis(), list(), &control));
    EXPECT_NE(control.StopReason(), OptResConverged);
    EXPECT_EQ(K(), before);
    const QStringList msgs = control.StatusMessages();
    EXPECT_TRUE(msgs.contains("[Error] - not enough data points to fit"));
    EXPECT_TRUE(msgs.contains("[Error] - Enter a casing radius for the well"));

    // Bouwer & Rice without thickness, and with a b value beyond it.
    useMethod(smBouwerRice);
    well->SetCasingRadius(0.05);
    well->SetFullyPenetrating(false);
    // Harmless to the first fit, which stops at the missing thickness; with a thickness of 10 the
    // value of 12 becomes the one complaint.
    well->SetBValue(12);
    TOptControl noThickness;
    EXPECT_FALSE(st.FitData(analysis(), list(), &noThickness));
    EXPECT_EQ(noThickness.StatusMessages(),
              QStringList{"[Error] Missing Parameter: Aquifer Thickness. Enter a value in the Pumping Test (or Slug "
                          "Test) tab."});
    st.SetThickness(10);
    TOptControl tooDeep;
    EXPECT_FALSE(st.FitData(analysis(), list(), &tooDeep));
    EXPECT_EQ(tooDeep.StatusMessages(),
              QStringList{"[Error] Distance from Bottom of Well Screen to Top of Aquifer (b value) at B1 is greater "
                          "than the aquifer thickness."});
    double ax, bx;
    EXPECT_FALSE(st.GetLineParams(analysis(), list(), ax, bx));
    EXPECT_TRUE(std::isnan(st.GetBouwerRiceValue()));
    well->SetFullyPenetrating(true);
    EXPECT_NEAR(st.GetBouwerRiceValue(), 3.5517, 5e-5);
    st.SetThickness(kNaN);
    EXPECT_TRUE(std::isnan(st.GetBouwerRiceValue())); // a fully penetrating well needs it too
    st.SetThickness(10);
    well->SetFullyPenetrating(false);

    // A head that moves away from the static level, or stays put, gives
    // no conductivity above zero: refused, whatever the limits allow.
    for (const double slope : {0.001, 0.0}) {
        useMethod(smHvorslev);
        // Takes the lower limit away, so the refusal has to come from the slope itself.
        list()->MethodParams()->Items(0)->SetMinValue(kNaN);
        TMtx &rising = list()->Mtx();
        // With slope 0.001 the head grows to 10^0.48 = 3.02 at 3 min; with slope 0 each row holds
        // 10^0.3 = 2.00.
        for (int r = 0; r < rising.Rows(); ++r)
            rising(r, 1) = std::pow(10.0, 0.3 + slope * rising(r, 0) * 60);
        const double unchanged = K();
        TOptControl wrongWay;
        EXPECT_FALSE(st.FitData(analysis(), list(), &wrongWay)) << slope;
        EXPECT_EQ(wrongWay.StopReason(), OptResNotFound) << slope;
        EXPECT_EQ(K(), unchanged) << slope;
        EXPECT_EQ(wrongWay.StatusMessages(),
                  QStringList{"[Error] The head does not return towards the static level in the data (the line does "
                              "not fall): no conductivity can be fitted."})
            << slope;
    }

    // Hvorslev with L / rw = 5 warns and still fits.
    useMethod(smHvorslev);
    well->SetScreenLength(0.25);
    TOptControl shortScreen;
    // A warning leaves the fit successful, so callers must go by the return value and not by
    // whether messages exist.
    EXPECT_TRUE(st.FitData(analysis(), list(), &shortScreen));
    EXPECT_EQ(shortScreen.StatusMessages(),
              QStringList{"[Warning] - the ratio screen length/screen radius is below 8 and not in range of validity"});
}

TEST_F(Slugtest, ForwardModelNeedsTheInitialChange)
{
    useMethod(smCooper);
    TVec times(3);
    times[0] = 1;
    times[1] = 10;
    times[2] = 100;
    TVec result;
    RecordingSink sink;
    TOptControl control;
    // No levels have been entered yet, so the change is 0 and the model has nothing to scale its
    // curve with. The refusal must reach the sink and the control alike.
    EXPECT_EQ(st.InitalChange(), 0);
    EXPECT_FALSE(st.ComputeDrawdowns(analysis(), list(), *list()->MethodParams(), times, result, &control, &sink));
    EXPECT_EQ(sink.Lines, QStringList{"[Error] - Initial change of WL is 0"});
    EXPECT_EQ(control.StatusMessages(), sink.Lines);

    st.SetUnit_L(units::cm);
    st.Waterlevel->SetStaticWaterlevel(100);
    st.SetWLt0(150);
    // The change is given in the test's own length unit, 150 - 100 = 50 cm, while the model below
    // works with 0.5 m.
    EXPECT_EQ(st.InitalChange(), 50);
    ASSERT_TRUE(st.ComputeDrawdowns(analysis(), list(), *list()->MethodParams(), times, result, nullptr, nullptr));
    ASSERT_EQ(result.Length(), 3);
    const double T = ParamValueIn(*list()->MethodParams(), 0, units::m2_s);
    const double S = list()->MethodParams()->Items(1)->Value();
    // The times enter as seconds although the test is set to minutes: ComputeDrawdowns does not
    // convert them.
    for (int i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(result[i], CooperSlugHead(0.5, T, S, 0.05, 0.05, times[i]));
}

TEST_F(Slugtest, StreamRoundTripAndWellRoles)
{
    st.SetName("Slug");
    st.SetWLt0(3.5);
    st.Waterlevel->SetStaticWaterlevel(2);
    st.Waterlevel->AddDatapoint(1, 3.1);
    st.Waterlevel->AddDatapoint(2, 2.6);
    QByteArray bytes;
    BinaryStream out(&bytes);
    st.Write(out);

    TSlugtest back(Bare);
    {
        BinaryStream in(&bytes);
        TFileVersionScope scope;
        back.Read(in);
        // Reading must use up exactly what was written; a field missed on either side would leave
        // bytes over or run short.
        EXPECT_TRUE(in.atEnd());
    }
    // Links the restored test to the well objects of the list; the checks below expect the very
    // same well, not a copy.
    back.InitWells(&wells);
    EXPECT_EQ(back.WLt0(), 3.5);
    EXPECT_EQ(back.Waterlevel->Count(), 2);
    EXPECT_EQ(back.Waterlevel->Well(), well);
    EXPECT_EQ(back.GetWellType(well), wtPumpwell);
    // The evaluation must point to the series of the restored test and not to that of the one
    // written.
    EXPECT_EQ(back.AnalysisList()->Items(0)->Items(0)->Datalist(), back.Waterlevel.get());
    EXPECT_EQ(back.StandardWLReportTitle(), QStringLiteral("Slug Test - Water Level Data"));
    QByteArray again;
    BinaryStream out2(&again);
    back.Write(out2);
    // Writing again to equal bytes covers every streamed field, including those not checked singly
    // above.
    EXPECT_EQ(again, bytes);

    // Another well going away changes nothing; the tested one resets all.
    TWell other;
    back.DeleteWellObjects(&other);
    EXPECT_EQ(back.Waterlevel->Count(), 2);
    // Gives the analysis a name of its own, so that the default name found afterwards proves it
    // was replaced and not just emptied.
    back.AnalysisList()->Items(0)->SetName("evaluated");
    back.DeleteWellObjects(well);
    EXPECT_EQ(back.Waterlevel->Well(), nullptr);
    EXPECT_EQ(back.Waterlevel->Count(), 0);
    EXPECT_TRUE(std::isnan(back.WLt0()));
    ASSERT_EQ(back.AnalysisList()->Count(), 1);
    EXPECT_EQ(back.AnalysisList()->Items(0)->Name(), QStringLiteral("New analysis 1"));

    // A new role other than the tested one empties the series.
    st.SetWellType(well, wtObsWell);
    EXPECT_EQ(st.Waterlevel->Count(), 0);
    EXPECT_TRUE(std::isnan(st.Waterlevel->StaticWaterlevel()));
    // As an observation well it has no part in a slug test, so it no longer counts as used.
    EXPECT_FALSE(st.WellIsUsed(well));
}

TEST_F(Slugtest, LengthAndTimeUnitsConvertTheSeries)
{
    st.SetWLt0(3);
    st.Waterlevel->SetStaticWaterlevel(2);
    st.Waterlevel->AddDatapoint(1.5, 2.5);
    // Rescales the stored values along with the unit: the initial level, the static level and the
    // readings all grow by 100.
    st.ConvertLength(units::cm);
    EXPECT_DOUBLE_EQ(st.WLt0(), 300);
    EXPECT_DOUBLE_EQ(st.Waterlevel->StaticWaterlevel(), 200);
    EXPECT_DOUBLE_EQ(st.Waterlevel->Items(0)->Y(), 250);
    // Converts the times, 1.5 min to 90 s, and switches the test's unit as well.
    st.ConvertTime(units::s);
    EXPECT_DOUBLE_EQ(st.Waterlevel->Items(0)->X(), 90);
    EXPECT_EQ(st.Unit_T(), units::s);
    EXPECT_EQ(well->CasingRadius(), 0.05); // the well keeps metres
}

} // namespace
} // namespace brv
