/*
 * Exercises the behaviour that test kinds inherit from TTest, using a model cheap enough that its
 * call count tells a computed result from a cached one. The fixture ties one well, one water level
 * list and one analysis to the test object, and the analysis reads its rows from that list. The
 * cache tests request a series, change one input and request it again, watching the counter.
 * Others write the test to a stream and read it back, draw the scatter chart on a recording
 * canvas, or answer the correction dialogs by script.
 */
#include "model/field_test.h"

#include "charts/cm_chart.h"
#include "model/analysis_datalist.h"
#include "model/data_correction.h"
#include "foundation/persist/file_header.h"
#include "foundation/persist/stream_helpers.h"
#include "platform/canvas.h"
#include "platform/ui_service.h"
#include "solutions/method_catalogues.h"
#include "solutions/typecurve.h"

#include "model/analysis_test_classes.h"
#include "model/model_dialogs.h"
#include "support/scripted_ui_service.h"
#include "support/recording_canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace brv {
namespace {

// Serves as the thickness or efficiency that was not given; compare with std::isnan, since NaN is
// unequal even to itself.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A pumping-test kind whose model is s = a t (metres, seconds), a the value
// of the first parameter; it counts its calls.
class TCountingTest : public TTest {
public:
    TCountingTest() = default;
    int GetGroupID() const override { return 0; }
    TObjectList *WLDataLists() const override { return &Lists; }
    // Tests put the address of a fixture member in here, so the list must not delete its items. It
    // is mutable because the const WLDataLists hands out a non-const pointer.
    mutable TObjectList Lists{false, 0};
    bool ComputeDrawdowns(TAnalysis *, TAnalysisDatalist *, const TMethodParamList &Params, const TVec &Times,
                          TVec &Result, TOptControl *, IMessageSink *) override
    {
        // Counted before the failure check, so a refused run raises the counter too.
        ++Calls;
        if (Fail)
            return false;
        // The model sizes the result itself, one value per time. On failure it returns earlier and
        // leaves Result as it was.
        Result.Size(Times.Length());
        for (int i = 0; i < Times.Length(); ++i)
            Result[i] = Params[0]->Value() * Times[i];
        return true;
    }
    int Calls = 0;
    bool Fail = false;
};

// A method whose dimensionless drawdown counts its evaluations.
class TCountingMethod : public TMethod {
public:
    TCountingMethod() : TMethod(QStringLiteral("count")) {}
    double Drawdown(double, double, const TMtx &, const TRateStepList *, const TMethodParamList &,
                    const TMethAssumption &, const TMethodContext &) const override
    {
        return 0;
    }
    double DimLessDrawdown(const std::vector<double> &Values, double tD, const TMethodContext &) const override
    {
        ++Evaluations;
        // The first value scales the time, which makes results easy to predict: value 2 at tD = 4
        // gives 8. Without values the time itself comes back.
        return Values.empty() ? tD : Values[0] * tD;
    }
    void UpdateMethParams(TMethodParamList &, const TMethAssumption &) const override {}
    mutable int Evaluations = 0;
};

// Gives the bytes of a test as Write produces them, both for comparing two tests and as raw
// material for damaged streams.
QByteArray written(const TTest &t)
{
    QByteArray bytes;
    BinaryStream s(&bytes);
    t.Write(s);
    return bytes;
}

// Builds a complete small setup for each test: three readings, their matrix, and an analysis that
// already holds its own rows. Test bodies may therefore use analysis and al at once.
class TestBase : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::RegisterAnalysisStreamClasses();
        for (double t : {1.0, 2.0, 4.0}) {
            TDatapoint *p = obs.AddDatapoint(t, 0);
            (void)p;
        }
        // Column 0 holds the time and column 3 the drawdown, here 0.1, 0.2 and 0.3. In the
        // analysis rows the drawdown sits in column 1 instead, which is where the scatter test
        // overwrites it.
        TMtx m(3, 4);
        for (int r = 0; r < 3; ++r) {
            m(r, 0) = obs.Items(r)->X();
            m(r, 3) = 0.1 * (r + 1);
        }
        obs.SetMTX(m);
        obs.SetWell(&well);
        test.Lists.Add(&obs);
        analysis = new TAnalysis(&test);
        test.AnalysisList()->Add(analysis);
        // AddData creates the entry that Items(0) returns, and RefreshMtx fills its rows from the
        // matrix set on obs. Both the matrix and the entry must exist before the refresh.
        analysis->AddData(&obs);
        analysis->RefreshMtx(analysis->Items(0));
        al = analysis->Items(0);
    }
    TCountingTest test;
    TWell well;
    TTimeWaterlevel obs;
    // Neither pointer is deleted by the fixture: the analysis is handed to the test's list, and al
    // is reached through the analysis.
    TAnalysis *analysis = nullptr;
    TAnalysisDatalist *al = nullptr;
};

// Each interval between neighbouring data times is cut into five equal steps: 1 to 2 advances by
// 0.2, 2 to 4 by 0.4. With the starting time, three rows give 2 x 5 + 1 = 11 times.
TEST_F(TestBase, RefinedTimesStepFiveTimesBetweenDataTimes)
{
    TMtx m(3, 4);
    m(0, 0) = 1;
    m(1, 0) = 2;
    m(2, 0) = 4;
    const TVec t = TTest::RefinedTimes(m);
    const std::vector<double> expected{1, 1.2, 1.4, 1.6, 1.8, 2, 2.4, 2.8, 3.2, 3.6, 4};
    ASSERT_EQ(t.Length(), 11);
    for (int i = 0; i < 11; ++i)
        EXPECT_NEAR(t[i], expected[i], 1e-12) << i;
    // A pair that does not advance keeps the length and gives the same times.
    m(2, 0) = 2;
    // The length depends on the number of rows alone, so the interval from 2 to 2 still adds five
    // entries, each equal to 2.
    const TVec u = TTest::RefinedTimes(m);
    ASSERT_EQ(u.Length(), 11);
    EXPECT_EQ(u[10], 2);
}

TEST_F(TestBase, DrawdownSeriesComesFromTheCacheOnTheSecondRequest)
{
    ASSERT_GT(al->Mtx().Rows(), 1);
    TMtx first, second;
    ASSERT_TRUE(test.GetTypeCurveDrawdown(analysis, al, &first, true, false));
    EXPECT_EQ(test.Calls, 1);
    // The series is computed at the refined times, not at the data times: three rows give (3 - 1)
    // x 5 + 1 = 11. Its columns are time, drawdown and derivative.
    ASSERT_EQ(first.Rows(), (al->Mtx().Rows() - 1) * 5 + 1);
    EXPECT_EQ(first.Cols(), 3);
    const double a = al->MethodParams()->Items(0)->Value();
    EXPECT_NEAR(first(1, 1), a * first(1, 0), 1e-12 * std::fabs(a * first(1, 0)));
    ASSERT_TRUE(test.GetTypeCurveDrawdown(analysis, al, &second, true, false));
    // An unchanged counter proves that the second request did not reach the model.
    EXPECT_EQ(test.Calls, 1);
    EXPECT_EQ(second.Rows(), first.Rows());
    EXPECT_EQ(second(4, 1), first(4, 1));

    // A changed parameter is another key.
    al->MethodParams()->Items(0)->SetValue(a * 0.5);
    ASSERT_TRUE(test.GetTypeCurveDrawdown(analysis, al, &second, true, false));
    EXPECT_EQ(test.Calls, 2);
    // So is a changed assumption.
    analysis->MethAssumption()->SetAquiferExtent(aeBoundedBarrier);
    ASSERT_TRUE(test.GetTypeCurveDrawdown(analysis, al, &second, true, false));
    EXPECT_EQ(test.Calls, 3);
    // A new key adds an entry and leaves the earlier ones in place, so three distinct inputs leave
    // three series.
    EXPECT_EQ(test.Bufferlist->Count(), 3);
}

// An input missing from the key would let the cache return a series computed for other settings.
// Add a case here when the model gains an input.
TEST_F(TestBase, EveryInputOfTheModelIsPartOfTheSeriesKey)
{
    struct Case {
        const char *what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"length unit", [&] { test.SetUnit_L(units::cm); }},
        {"time unit", [&] { test.SetUnit_T(units::min); }},
        {"thickness", [&] { test.SetThickness(12); }},
        {"aquifer type", [&] { test.SetAquiferType(atLeaky); }},
        {"method", [&] { analysis->SetMethod(PumptestMethods->Items(4)); }},
        {"block geometry", [&] { analysis->SetBlockGeometry(bgSphere); }},
        {"flow state", [&] { analysis->SetFlowState(fsSteady); }},
        {"recovery switch", [&] { analysis->SetRecoveryOnly(true); }},
    };
    // Changes are not undone, so each case starts from the settings the former one left. The first
    // request puts the current state in the cache; after that only the change itself can cause
    // another computation.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TMtx d;
        ASSERT_TRUE(test.GetTypeCurveDrawdown(analysis, al, &d, false, false));
        const int before = test.Calls;
        c.change();
        ASSERT_TRUE(test.GetTypeCurveDrawdown(analysis, al, &d, false, false));
        EXPECT_EQ(test.Calls, before + 1);
        ASSERT_TRUE(test.GetTypeCurveDrawdown(analysis, al, &d, false, false));
        EXPECT_EQ(test.Calls, before + 1); // the new key hits in turn
    }
    // The derivative column belongs to the series: asking for it computes.
    TMtx plain, derived;
    ASSERT_TRUE(test.GetTypeCurveDrawdown(analysis, al, &plain, false, false));
    const int before = test.Calls;
    ASSERT_TRUE(test.GetTypeCurveDrawdown(analysis, al, &derived, true, false));
    // The series without derivative is already cached at this point, so the extra call shows that
    // the derivative flag is part of the key.
    EXPECT_EQ(test.Calls, before + 1);
    EXPECT_EQ(derived.Cols(), 3);
}

// Only the values are compared, not the call count, so the test holds whether the stored series is
// converted or computed again.
TEST_F(TestBase, CachedSeriesComesBackInTheNewLengthUnit)
{
    TMtx metres, centimetres;
    ASSERT_TRUE(test.GetTypeCurveDrawdown(analysis, al, &metres, false, false));
    test.ConvertLength(units::cm);
    ASSERT_TRUE(test.GetTypeCurveDrawdown(analysis, al, &centimetres, false, false));
    ASSERT_EQ(centimetres.Rows(), metres.Rows());
    // Row 3 is the refined time 1.6. The drawdown there must be 100 times as large in centimetres,
    // while the model itself works in metres throughout.
    EXPECT_NEAR(centimetres(3, 1), 100 * metres(3, 1), 1e-9 * std::fabs(metres(3, 1)));
}

TEST_F(TestBase, MoenchTypeCurvesFollowTheAnalysisBlockModel)
{
    const TMethod *moench = PumptestMethods->Items(7);
    analysis->ChangeMethod(PumptestMethods->Items(7));
    TTypecurve curve;
    curve.Method = PumptestMethods->Items(7);
    curve.DimLessParams = std::make_unique<TObjectListOf<TDimLessParam>>();
    // The same four values in the same order as in the direct call below, so both routes ask for
    // the same curve.
    for (double v : {100.0, 1.0, 1.0, 1.0}) {
        auto *p = new TDimLessParam;
        p->SetValue(v);
        curve.DimLessParams->Add(p);
    }
    struct Case {
        TBlockGeometry geometry;
        double expected;
    };
    // Both through the curve and through the method; the cache must keep
    // the two block models apart.
    for (const Case &c : {Case{bgSphere, 0.470562}, Case{bgSlab, 1.02324}, Case{bgSphere, 0.470562}}) {
        // The sphere is asked for again after the slab. If the block geometry were missing from
        // the key, a later case would get the value of an earlier one, such as 0.470562 where
        // 1.02324 is due.
        analysis->SetBlockGeometry(c.geometry);
        TMtx viaMethod(1, 2), viaCurve(1, 2);
        // Column 0 carries the dimensionless time in, column 1 receives the drawdown.
        viaMethod(0, 0) = viaCurve(0, 0) = 10;
        ASSERT_TRUE(test.GetDimlessTypecurve(moench, {100, 1, 1, 1}, viaMethod, false, analysis));
        EXPECT_NEAR(viaMethod(0, 1), c.expected, 5e-6) << c.geometry;
        test.SetActivAnalysis(analysis); // no analysis given: the active one
        ASSERT_TRUE(test.GetDimlessTypecurve(&curve, viaCurve, false));
        EXPECT_NEAR(viaCurve(0, 1), c.expected, 5e-6) << c.geometry;
        // Cleared so that the next direct call has to take the block model from the analysis
        // passed to it.
        test.SetActivAnalysis(nullptr);
    }
}

TEST_F(TestBase, TheFiftyFirstSeriesEvictsTheOldest)
{
    TObjectListOf<TMethodParam> &p = *al->MethodParams();
    const double a0 = p[0]->Value();
    TMtx d;
    for (int i = 0; i < 51; ++i) {
        // The factor runs from 1.00 to 1.50 in steps of 0.01, giving 51 distinct keys, one more
        // than the cache keeps.
        p[0]->SetValue(a0 * (1 + 0.01 * i));
        ASSERT_TRUE(test.GetTypeCurveDrawdown(analysis, al, &d, false, false));
    }
    EXPECT_EQ(test.Calls, 51);
    EXPECT_EQ(test.Bufferlist->Count(), MaxBufferItems);
    // The parameter still has its last value, and that newest series must have survived the
    // eviction.
    ASSERT_TRUE(test.GetTypeCurveDrawdown(analysis, al, &d, false, false));
    EXPECT_EQ(test.Calls, 51);
    // Back to the very first key, whose series was dropped to make room; it has to be computed
    // again.
    p[0]->SetValue(a0);
    ASSERT_TRUE(test.GetTypeCurveDrawdown(analysis, al, &d, false, false));
    EXPECT_EQ(test.Calls, 52);
}

TEST_F(TestBase, FailedModelLeavesTheDataAndTheCacheAlone)
{
    test.Fail = true;
    // The 7 is a marker: size and content must be unchanged after the failure, so a caller can go
    // on showing its former series.
    TMtx d(1, 1, 7.0);
    EXPECT_FALSE(test.GetTypeCurveDrawdown(analysis, al, &d, false, false));
    EXPECT_EQ(d.Rows(), 1);
    EXPECT_EQ(d(0, 0), 7.0);
    // A failed run stores nothing; otherwise the next request with the same key would be answered
    // from a result that does not exist.
    EXPECT_EQ(test.Bufferlist->Count(), 0);
    // A null analysis or a null result matrix is refused with false, not with an exception.
    EXPECT_FALSE(test.GetTypeCurveDrawdown(nullptr, al, &d, false, false));
    EXPECT_FALSE(test.GetTypeCurveDrawdown(analysis, al, nullptr, false, false));
}

TEST_F(TestBase, DimlessTypecurveIsComputedOncePerKey)
{
    TCountingMethod method;
    TMtx request(4, 2);
    for (int r = 0; r < 4; ++r)
        request(r, 0) = r + 1.0;
    // GetDimlessTypecurve writes into the matrix it is given, so each request works on its own
    // copy of the four times 1 to 4.
    TMtx a = request;
    ASSERT_TRUE(test.GetDimlessTypecurve(&method, {2.0}, a, false));
    EXPECT_EQ(method.Evaluations, 4);
    EXPECT_EQ(a(3, 1), 8.0);
    TMtx b = request;
    ASSERT_TRUE(test.GetDimlessTypecurve(&method, {2.0}, b, false));
    EXPECT_EQ(method.Evaluations, 4);
    EXPECT_EQ(b(3, 1), 8.0);
    TMtx c = request;
    ASSERT_TRUE(test.GetDimlessTypecurve(&method, {3.0}, c, false));
    EXPECT_EQ(method.Evaluations, 8);
    TMtx d = request;
    ASSERT_TRUE(test.GetDimlessTypecurve(&method, {2.0}, d, true));
    // The derivative flag makes another key, but costs four evaluations as before, one per row:
    // the derivative needs no extra calls of the method. The matrix grows from two to three
    // columns to hold it.
    EXPECT_EQ(method.Evaluations, 12);
    EXPECT_EQ(d.Cols(), 3);
}

TEST_F(TestBase, ObservedAndCalculatedDrawdownsOfTheIncludedRows)
{
    test.SetUnit_T(units::min);
    TVec t, sobs, scal;
    ASSERT_TRUE(test.GetTimeDrawdowns(analysis, al, t, sobs, scal));
    ASSERT_EQ(t.Length(), 3);
    // SetUnit_T changes the unit and leaves the numbers alone, so the last reading is now 4
    // minutes and comes back as 4 x 60 = 240 seconds.
    EXPECT_DOUBLE_EQ(t[2], 240.0);
    ASSERT_EQ(scal.Length(), 3);

    // A failed model is a failure: no calculated values to pair.
    test.Fail = true;
    EXPECT_FALSE(test.GetTimeDrawdowns(analysis, al, t, sobs, scal));
    // The three values of the former call must not remain, or they would be paired with
    // observations they do not belong to.
    EXPECT_EQ(scal.Length(), 0);
}

TEST_F(TestBase, ScatterAxesSpanDataWithoutAPositiveDrawdown)
{
    struct Case {
        double sign;
        double min, max;
    };
    // Observed drawdowns 0.1, 0.2, 0.3 times the sign; no data at all: 0 to 1.
    for (const Case &c : {Case{-1, -0.5, 0}, Case{0, 0, 1}, Case{1, 0, 0.5}}) {
        for (int r = 0; r < al->Mtx().Rows(); ++r)
            al->Mtx()(r, 1) = c.sign * 0.1 * (r + 1);
        // A new chart for each case, because drawing changes the axis limits and the next case
        // would otherwise start from them.
        TCmChart chart;
        RecordingCanvas canvas;
        test.SetActivAnalysis(analysis);
        analysis->SetActiveList(al);
        test.DrawScatterData(canvas, chart);
        // Both axes must get the same range, so that equal observed and calculated values lie on
        // the diagonal. For sign -1 the lowest value, -0.3, widens to -0.5 and the upper end stays
        // at 0.
        EXPECT_DOUBLE_EQ(chart.BottomAxis()->Min(), c.min) << c.sign;
        EXPECT_DOUBLE_EQ(chart.BottomAxis()->Max(), c.max) << c.sign;
        EXPECT_DOUBLE_EQ(chart.LeftAxis()->Min(), c.min) << c.sign;
        EXPECT_DOUBLE_EQ(chart.LeftAxis()->Max(), c.max) << c.sign;
    }
}

// Compares bytes before it compares fields: a field that Write stores and Read loses shows up in
// the second writing even if no check below names it.
TEST_F(TestBase, StreamRoundTripIsByteForByte)
{
    test.SetName("Test 1");
    test.SetStrUser("user");
    test.SetCustomWLReportTitle("WL");
    test.SetThickness(12.5);
    test.SetUnit_L(units::ft);
    test.SetUnit_P(units::mbar);
    test.SetAquiferType(atLeaky);
    test.SetCoordinateSystem(TTestCoordinateSystem::csBenchmark);
    test.BEObject->AddDatapoint(1000, 2);
    test.SetBE(0.4);
    test.GlobalCorrections->Add(new TBarometricCorrection());
    test.GlobalCorrections->Add(new TTrendCorrection());
    const QByteArray bytes = written(test);

    QByteArray copy = bytes;
    BinaryStream s(&copy);
    TCountingTest back;
    // Emptied first, so that the count of 1 checked below can only come from the stream.
    back.AnalysisList()->FreeAll();
    back.Read(s);
    // Bytes left over would mean that Read and Write disagree about the layout.
    EXPECT_TRUE(s.atEnd());
    // What a pumping test does after reading.
    back.Lists.Add(&obs);
    back.AnalysisList()->Items(0)->InitWaterlevelData(back.WLDataLists());
    EXPECT_EQ(written(back), bytes);
    // The coordinate system does not travel with the stream: csBenchmark was set above, yet the
    // default comes back although the bytes agree.
    EXPECT_EQ(back.CoordinateSystem(), TTestCoordinateSystem::csDefault);
    EXPECT_EQ(back.Unit_L(), units::ft);
    EXPECT_EQ(back.AnalysisList()->Count(), 1);
    // The analysis must point to the test that read it, not to the one that wrote it.
    EXPECT_EQ(back.AnalysisList()->Items(0)->Test(), &back);
    EXPECT_DOUBLE_EQ(back.BE(), 0.4);
    // The barometric correction reads the test's efficiency and units.
    auto *baro = back.BarometricCorrection();
    ASSERT_NE(baro, nullptr);
    EXPECT_DOUBLE_EQ(baro->BE(), 0.4);
    EXPECT_EQ(baro->Unit_P(), units::mbar);
    EXPECT_NE(back.TrendCorrection(), nullptr);
}

// Writes the layout of four file versions by hand and reads each back. Fields follow each other
// without tags, so a gate set at the wrong version shifts all that comes after; checking the
// thickness and the efficiency behind the gates reveals this.
TEST_F(TestBase, VersionGatesOfTheTestStream)
{
    struct Gate {
        int major, minor;
        bool strUser, titles;
    };
    for (const Gate &g : {Gate{5, 3, false, false}, Gate{5, 4, true, false}, Gate{5, 9, true, false},
                          Gate{6, 0, true, true}}) {
        SCOPED_TRACE(testing::Message() << g.major << "." << g.minor);
        QByteArray bytes;
        {
            BinaryStream s(&bytes);
            // The version holds while the scope object lives. The inner block ends the writing
            // scope before the reading one is opened.
            TFileVersionScope version(g.major, g.minor);
            auto str = [&](const QString &t) { test::WriteVersionString(s, g.major, t); };
            str("Old");
            if (g.strUser)
                str("u");
            str("by");
            if (g.titles) {
                str("A");
                str("W");
            }
            // This is the thickness, which must come back as NaN.
            s.writeDouble(kNaN);
            s.writeDouble(40000);
            // Each unit is a pair of texts, its family and its name, in the order length, map
            // length, time, discharge, transmissivity, pressure.
            for (TConvType u : {units::m, units::m, units::s, units::m3_s, units::m2_s, units::Pa}) {
                str(ConvFamilyToDescription(ConvTypeToFamily(u)));
                str(ConvTypeToDescription(u));
            }
            s.writeU8(atConfined);
            s.writeBool(true);
            // The BE pairs: efficiency, name, user text (5.4), well index,
            // no points.
            s.writeDouble(0.3);
            str("");
            if (g.strUser)
                str("");
            s.writeI32(-1);
            TObjectList(true, 0).WriteData(s);
            TObjectList(true, 0).WriteData(s);
            TObjectList(true, 0).WriteData(s);
        }
        BinaryStream in(&bytes);
        TFileVersionScope version(g.major, g.minor);
        TCountingTest t;
        t.Read(in);
        EXPECT_TRUE(in.atEnd());
        // A field the version does not have reads as empty text.
        EXPECT_EQ(t.StrUser(), g.strUser ? "u" : "");
        EXPECT_EQ(t.CustomWLReportTitle(), g.titles ? "W" : "");
        EXPECT_EQ(t.PerformedBy(), "by");
        EXPECT_TRUE(std::isnan(t.Thickness()));
        EXPECT_DOUBLE_EQ(t.BE(), 0.3);
    }
}


TEST_F(TestBase, DamagedTestStreamsAreRefused)
{
    const QByteArray good = written(test);
    // Cuts the stream at each possible length, from no bytes to one byte short. A new target is
    // used each time because a read that throws may leave its object half filled.
    for (int n = 0; n < good.size(); ++n) {
        QByteArray cut = good.left(n);
        BinaryStream s(&cut);
        TCountingTest back;
        EXPECT_THROW(back.Read(s), std::exception) << n;
    }
    // The aquifer type follows the six unit records.
    QByteArray probe;
    {
        BinaryStream s(&probe);
        // Repeats the head of the stream only to learn its length. The texts must be as long as
        // the real ones, so the four empty ones rely on the fixture setting no user text, author
        // or titles; for the two doubles just the width matters.
        WriteStreamString(s, test.Name());
        for (int i = 0; i < 4; ++i)
            WriteStreamString(s, QString());
        s.writeDouble(0);
        s.writeDouble(0);
        for (TConvType u : {test.Unit_L(), test.Unit_LMap(), test.Unit_T(), test.Unit_Dis(), test.Unit_Tra(),
                            test.Unit_P()})
            WriteConvType(s, u);
    }
    QByteArray bad = good;
    // The probe ends where the aquifer type begins, so its size is the offset of that byte. Read
    // must refuse the 6 instead of storing it as a type.
    bad[probe.size()] = 6;
    BinaryStream s(&bad);
    TCountingTest back;
    EXPECT_THROW(back.Read(s), StreamError);
}

TEST_F(TestBase, LengthConversionWithoutThicknessStillConvertsTheBELevels)
{
    test.SetThickness(kNaN);
    test.BEObject->AddDatapoint(1000, 2);
    test.ConvertLength(units::cm);
    EXPECT_TRUE(std::isnan(test.Thickness()));
    // Only the level is a length: 2 m becomes 200 cm, while the pressure value in X stays 1000.
    EXPECT_DOUBLE_EQ(test.BEObject->Items(0)->Y(), 200);
    EXPECT_DOUBLE_EQ(test.BEObject->Items(0)->X(), 1000);
    EXPECT_EQ(test.Unit_L(), units::cm);
    test.SetThickness(300);
    EXPECT_DOUBLE_EQ(test.ThicknessInMeter(), 3);
}

TEST_F(TestBase, ContainsItsOwnPartsButNotTheAnalysisDataLists)
{
    EXPECT_TRUE(test.ContainsObject(&test));
    EXPECT_TRUE(test.ContainsObject(analysis));
    EXPECT_TRUE(test.ContainsObject(test.BEObject.get()));
    // The search does not descend into an analysis, so al is not found although analysis is.
    EXPECT_FALSE(test.ContainsObject(al));
    EXPECT_FALSE(test.ContainsObject(nullptr));
}

TEST_F(TestBase, DuplicateCopiesTheActiveAnalysis)
{
    // Without an active analysis there is nothing to copy, and the result is null.
    EXPECT_EQ(test.DuplicateAnalysis(), nullptr);
    analysis->SetName("A");
    test.SetActivAnalysis(analysis);
    TAnalysis *copy = test.DuplicateAnalysis();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "A - Copy");
    EXPECT_EQ(test.ActivAnalysis(), copy);
    EXPECT_EQ(test.AnalysisList()->Count(), 2);
    EXPECT_EQ(copy->Test(), &test);
    ASSERT_EQ(copy->Count(), 1);
    // The copy refers to the same water level list; the measured data are shared, not duplicated.
    EXPECT_EQ(copy->Items(0)->Datalist(), &obs);
}

TEST_F(TestBase, TrendCorrectionWithoutDataIsDroppedWhateverTheDialogSays)
{
    ScopedModelDialogs dialogs;
    test.GlobalCorrections->Add(new TTrendCorrection());
    // The dialog is cancelled, yet the correction added above has no data and is removed all the
    // same.
    dialogs->trendDialog = [](TTrendDialogState &) { return false; };
    EXPECT_FALSE(test.AddTrendCorrection());
    EXPECT_EQ(test.TrendCorrection(), nullptr);
    EXPECT_EQ(test.GlobalCorrections->Count(), 0);

    TObjectList wells(false, 0);
    well.SetName("W1");
    wells.Add(&well);
    test.SetWellList(&wells);
    QStringList offered;
    dialogs->trendDialog = [&](TTrendDialogState &state) {
        offered = state.WellNames;
        // The dialog hands back its rows as text, a time and a level in each.
        state.Rows = {{"1", "10"}, {"2", "10.5"}};
        return true;
    };
    EXPECT_TRUE(test.AddTrendCorrection());
    EXPECT_EQ(offered, QStringList{"W1"});
    ASSERT_NE(test.TrendCorrection(), nullptr);
    EXPECT_EQ(test.TrendCorrection()->Unit_L(), test.Unit_L());
    dialogs->trendDialog = nullptr;
    // The list is local to this test, so the test object must let go of its address before the
    // body ends.
    test.SetWellList(nullptr);
}

TEST_F(TestBase, BarometricCorrectionAsksForTheEfficiencyUntilANumberIsGiven)
{
    ScopedModelDialogs dialogs;
    dialogs->atmDialog = [](TAtmDialogState &) { return true; };
    ScriptedUiService script;
    ScopedUiService installed(script);
    // Answers are queued in the order of the questions: two messages confirmed with yes, then an
    // input that is no number, then a valid one.
    script.answerMessage(mrYes);
    script.answerMessage(mrYes);
    script.answerInput(QStringLiteral("abc"));
    script.answerInput(QStringLiteral("0.5"));
    ASSERT_TRUE(std::isnan(test.BE()));
    EXPECT_TRUE(test.AddBarometricCorrection());
    EXPECT_DOUBLE_EQ(test.BE(), 0.5);
    ASSERT_NE(test.BarometricCorrection(), nullptr);
    EXPECT_DOUBLE_EQ(test.BarometricCorrection()->BE(), 0.5);
    ASSERT_EQ(script.requests().size(), 4u);
    EXPECT_EQ(script.requests()[2].caption, "Enter Barometric Efficiency (BE)");
    EXPECT_TRUE(script.requests()[2].text.startsWith("BE (between 0"));
    // The second prompt offers the rejected text again, so the user can correct it rather than
    // retype it.
    EXPECT_EQ(script.requests()[3].defaultText, "abc");

    // Cancelled: the existing correction stays, nothing is asked.
    dialogs->atmDialog = [](TAtmDialogState &) { return false; };
    // Forgets the four earlier requests, so that the empty check below speaks of the second call
    // alone.
    script.clear();
    EXPECT_FALSE(test.AddBarometricCorrection());
    EXPECT_EQ(test.GlobalCorrections->Count(), 1);
    EXPECT_TRUE(script.requests().empty());
}

// Drawing takes two passes. When the axes do not fit the data, the first pass sets them and
// invalidates the chart without drawing any pair; the next pass finds them fitting and adds the
// pairs.
TEST_F(TestBase, ScatterChartFirstWidensTheAxesThenDrawsThePairs)
{
    TCmChart chart;
    int invalidated = 0;
    chart.OnInvalidate = [&] { ++invalidated; };
    RecordingCanvas c;
    test.DrawScatterData(c, chart); // no active analysis: nothing
    EXPECT_TRUE(c.ops().isEmpty());

    test.SetActivAnalysis(analysis);
    analysis->SetActiveList(al);
    test.DrawScatterData(c, chart);
    EXPECT_EQ(invalidated, 1);
    // The largest observed drawdown, 0.1 x 3, lies just above 0.3: the
    // next nice value is 0.5.
    EXPECT_DOUBLE_EQ(chart.BottomAxis()->Max(), 0.5);
    EXPECT_DOUBLE_EQ(chart.LeftAxis()->Max(), 0.5);
    EXPECT_EQ(chart.BottomAxis()->Caption(), "s (observed)[m]");
    EXPECT_EQ(chart.LeftAxis()->Caption(), "s (calculated)[m]");
    EXPECT_TRUE(c.ops(CanvasOp::Ellipse).isEmpty());
    const auto linesFirst = c.ops(CanvasOp::Line).size() + c.ops(CanvasOp::Polyline).size();
    EXPECT_GT(linesFirst, 0);

    c.clear();
    test.DrawScatterData(c, chart);
    // Once the axes fit, drawing must not invalidate again, or each repaint would ask for another.
    EXPECT_EQ(invalidated, 1);
    EXPECT_FALSE(c.ops().isEmpty());
    EXPECT_GT(c.ops().size(), linesFirst);
}

TEST_F(TestBase, AbstractOperationsRaise)
{
    // Overrides nothing, so the calls below reach the bodies in TTest. Those raise EModelError,
    // whereas GroupID answers with -1.
    struct TPlain : TTest {};
    TPlain plain;
    TVec t, r;
    EXPECT_THROW(plain.ComputeDrawdowns(nullptr, nullptr, TMethodParamList(), t, r, nullptr, nullptr), EModelError);
    EXPECT_THROW(plain.GetWellType(&well), EModelError);
    EXPECT_EQ(plain.GroupID(), -1);
}

} // namespace
} // namespace brv
