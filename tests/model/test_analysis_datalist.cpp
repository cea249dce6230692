/*
 * Checks how an analysis data list turns observed readings into the matrix that an analysis
 * evaluates, and how it stores its own settings. BuildMtx cuts the rows by time range, marks
 * excluded ones, optionally converts recovery readings to equivalent times, and fills in a
 * derivative. The tests feed it through Observed, whose matrix is set directly, and compare whole
 * columns: 0 is time, 1 drawdown, 2 derivative and 3 the inclusion flag. Further tests cover
 * queries on that matrix, the rule editor and the stream format.
 */
#include "model/analysis_datalist.h"

#include "model/datalist.h"
#include "foundation/persist/file_header.h"
#include "foundation/persist/status.h"
#include "platform/binary_stream.h"
#include "model/model_dialogs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace brv {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The stream names the class of each object, so reading needs these classes registered first. The
// fixture calls this before each of its tests, so repeated registration has to be accepted.
void registerClasses()
{
    RegisterWellClasses();
    RegisterDatalistClasses();
    RegisterStreamClass<TMethodParam, TMethodParam>(&TMethodParam::Read, &TMethodParam::Write);
    RegisterAnalysisDatalistClasses();
}

// An observed list whose matrix is set directly: time, level, drawdown
// before corrections (t / 10) and corrected drawdown (t), so that each
// column can be told apart.
struct Observed {
    // Sample values are a function of the time: a reading at 2 has level 102, uncorrected drawdown
    // 0.2 and corrected drawdown 2. A result taken from the wrong column is recognised at once.
    TTimeWaterlevel list;
    explicit Observed(const std::vector<double> &times)
    {
        TMtx m(static_cast<int>(times.size()), 4);
        for (int r = 0; r < m.Rows(); ++r) {
            list.AddDatapoint(times[r], 0);
            m(r, 0) = times[r];
            m(r, 1) = 100 + times[r];
            m(r, 2) = times[r] / 10;
            m(r, 3) = times[r];
        }
        list.SetMTX(m);
    }
    // Overwrites only the corrected drawdown, the last column, and expects no more values than
    // there are rows. Call it before the list under test is built, so that the constructor sees
    // the new values.
    void setDrawdown(const std::vector<double> &s)
    {
        for (int r = 0; r < static_cast<int>(s.size()); ++r)
            list.MTX()(r, 3) = s[r];
    }
};

// Copies one column into a vector, so a test can compare row count, order and values in a single
// check.
std::vector<double> column(const TMtx &m, int c)
{
    std::vector<double> v;
    for (int r = 0; r < m.Rows(); ++r)
        v.push_back(m(r, c));
    return v;
}

class AnalysisDatalist : public ::testing::Test {
protected:
    void SetUp() override { registerClasses(); }
};

// ---------------------------------------------------------------- rows and flags

struct RangeCase {
    const char *name;
    AnalysisObj::TTimeRange range;
    // With trBefore and trAfter the limit is taken from start and end plays no part; only
    // trBetween uses both.
    double start, end;
    std::vector<std::pair<double, double>> rules;
    std::vector<double> times; // rows kept
    std::vector<double> flags; // column 3 of those rows
};

TEST_F(AnalysisDatalist, TimeRangeAndExcludeRules)
{
    // Both ends of a range and of a rule are inclusive. The rules 2 to 4 and 3 to 5 together clear
    // the flags of 2, 3, 4 and 5, while a rule from 5 to 3 matches nothing. Rows outside the range
    // disappear, but excluded rows stay with flag 0.
    const std::vector<RangeCase> cases = {
        {"all, no rules", trAll, 0, 0, {}, {1, 2, 3, 4, 5, 6}, {1, 1, 1, 1, 1, 1}},
        {"between one sample", trBetween, 3, 3, {}, {3}, {1}},
        {"before the first time", trBefore, 0.5, 0, {}, {}, {}},
        {"before, end included", trBefore, 2, 0, {}, {1, 2}, {1, 1}},
        {"after, start included", trAfter, 4, 0, {}, {4, 5, 6}, {1, 1, 1}},
        {"rule a to a", trAll, 0, 0, {{2, 2}}, {1, 2, 3, 4, 5, 6}, {1, 0, 1, 1, 1, 1}},
        {"reversed rule", trAll, 0, 0, {{5, 3}}, {1, 2, 3, 4, 5, 6}, {1, 1, 1, 1, 1, 1}},
        {"overlapping rules", trAll, 0, 0, {{2, 4}, {3, 5}}, {1, 2, 3, 4, 5, 6}, {1, 0, 0, 0, 0, 1}},
        {"rule on the cut rows", trBetween, 2, 5, {{1, 2.5}}, {2, 3, 4, 5}, {0, 1, 1, 1}},
    };
    Observed obs({1, 2, 3, 4, 5, 6});
    for (const RangeCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A new list per case keeps the rules of one case from reaching the next; the observed
        // data are shared.
        TAnalysisDatalist adl(&obs.list, nullptr);
        for (const auto &[a, b] : c.rules)
            adl.Rules()->Add(new TExcludeRule(a, b));
        adl.BuildMtx(c.range, false, c.start, c.end, nullptr, false, false, nullptr);
        ASSERT_EQ(adl.Mtx().Cols(), 4);
        EXPECT_EQ(column(adl.Mtx(), 0), c.times);
        EXPECT_EQ(column(adl.Mtx(), 1), c.times); // the corrected drawdown, the last column
        EXPECT_EQ(column(adl.Mtx(), 3), c.flags);
    }
}

TEST_F(AnalysisDatalist, NewListIncludesEveryRowAndCutsByItsLimits)
{
    Observed obs({1, 2, 4, 8});
    TAnalysisDatalist all(&obs.list, nullptr);
    // The constructor already builds the matrix, so no call to BuildMtx is needed here.
    ASSERT_EQ(all.Mtx().Rows(), 4);
    EXPECT_EQ(column(all.Mtx(), 3), (std::vector<double>{1, 1, 1, 1}));
    // The first and last rows have a neighbour on one side only, so no derivative can be formed
    // there and the value is 1.
    EXPECT_EQ(all.Mtx()(0, 2), 1);
    EXPECT_EQ(all.Mtx()(3, 2), 1);

    TAnalysisDatalist cut(&obs.list, trAfter, 4, 0, nullptr);
    EXPECT_EQ(column(cut.Mtx(), 0), (std::vector<double>{4, 8}));

    // An empty observed matrix gives 0 x 4; no observed list leaves Mtx alone.
    TTimeWaterlevel empty;
    TAnalysisDatalist none(&empty, nullptr);
    EXPECT_EQ(none.Mtx().Rows(), 0);
    EXPECT_EQ(none.Mtx().Cols(), 4);
    TAnalysisDatalist orphan(nullptr, nullptr);
    // The matrix is filled with 7, so any write by BuildMtx would be visible.
    orphan.SetMtx(TMtx(2, 4, 7));
    orphan.BuildMtx(trAll, false, 0, 0, nullptr, false, false, nullptr);
    EXPECT_EQ(orphan.Mtx(), TMtx(2, 4, 7));
}

TEST_F(AnalysisDatalist, AbsoluteDrawdowns)
{
    Observed obs({1, 2, 3});
    obs.setDrawdown({-1, 2, -3});
    TAnalysisDatalist adl(&obs.list, nullptr);
    // The sixth argument asks for absolute values: -1, 2 and -3 become 1, 2 and 3.
    adl.BuildMtx(trAll, false, 0, 0, nullptr, true, false, nullptr);
    EXPECT_EQ(column(adl.Mtx(), 1), (std::vector<double>{1, 2, 3}));
}

// ---------------------------------------------------------------- recovery

struct RecoveryCase {
    const char *name;
    std::vector<std::pair<double, double>> discharge; // end time, rate
    std::vector<double> times, drawdowns;             // observed
    // Only readings after the end of pumping yield a row, so these vectors can be shorter than the
    // observed ones.
    std::vector<double> expTimes, expDrawdowns;
    QString warning; // the status line expected, empty for none
};

TEST_F(AnalysisDatalist, RecoveryData)
{
    // For one rate the new time is the pumping time times the time since shut-in, divided by the
    // elapsed time: 100 x 50 / 150 = 33.3. The new drawdown is the one at shut-in minus the
    // reading, 2 - 1.5 = 0.5. A final period with rate 0 does not extend the pumping, and a
    // reading exactly at its end counts as the one at shut-in.
    const std::vector<RecoveryCase> cases = {
        {"one period", {{100, 5}}, {50, 100, 150}, {1, 2, 1.5}, {100.0 * 50 / 150}, {0.5}},
        // 50 x (100/150)^(10/20) x (50/100)^(10/20)
        {"two periods", {{50, 10}, {100, 20}}, {100, 150}, {3, 1}, {28.867513459481287}, {2}},
        {"pumping ends at the last rate", {{100, 10}, {200, 0}}, {90, 150}, {4, 1}, {100.0 * 50 / 150}, {3}},
        {"observation at the end of pumping", {{100, 5}}, {100, 200}, {4, 1}, {50}, {3}},
        // No reading at shut-in: the first recovery reading stands in for
        // it, and the user is told which one.
        {"first observation after pumping",
         {{100, 5}},
         {200, 300},
         {4, 1},
         {50, 100.0 * 200 / 300},
         {0, 3},
         QStringLiteral("[Warning] OW 3: no reading at or before the end of pumping (100); the reading at 200 was "
                        "taken as the drawdown at shut-in.")},
        {"variable rate, first observation after pumping",
         {{50, 10}, {100, 20}},
         {120.5, 150},
         {3, 1},
         {20.5 * std::sqrt(100 / 120.5) * std::sqrt(50 / 70.5), 28.867513459481287},
         {0, 2},
         QStringLiteral("[Warning] OW 3: no reading at or before the end of pumping (100); the reading at 120.5 "
                        "was taken as the drawdown at shut-in.")},
        {"nothing after pumping", {{100, 5}}, {50, 100}, {1, 2}, {}, {}},
    };
    for (const RecoveryCase &c : cases) {
        SCOPED_TRACE(c.name);
        Observed obs(c.times);
        obs.setDrawdown(c.drawdowns);
        // One row per pumping period, holding its end time and its rate.
        TMtx q(static_cast<int>(c.discharge.size()), 2);
        for (int r = 0; r < q.Rows(); ++r) {
            q(r, 0) = c.discharge[r].first;
            q(r, 1) = c.discharge[r].second;
        }
        // The warning begins with the name of the observed list, so the name has to be set before
        // building.
        obs.list.SetName(QStringLiteral("OW 3"));
        TAnalysisDatalist adl(&obs.list, nullptr);
        TStatus status;
        adl.BuildMtx(trAll, true, 0, 0, &q, false, false, nullptr, &status);
        EXPECT_EQ(status.Lines(), c.warning.isEmpty() ? QStringList() : QStringList{c.warning});
        ASSERT_EQ(adl.Mtx().Rows(), static_cast<int>(c.expTimes.size()));
        if (c.expTimes.empty()) {
            // With no reading after pumping the matrix has no columns either, unlike the 0 x 4
            // matrix of an empty observed list. Code that reads a column must check the row count
            // first.
            EXPECT_EQ(adl.Mtx().Cols(), 0);
            continue;
        }
        for (int r = 0; r < adl.Mtx().Rows(); ++r) {
            // The times come from powers and products, so they are compared with a relative
            // tolerance. The drawdowns are single differences and must agree almost exactly.
            EXPECT_NEAR(adl.Mtx()(r, 0), c.expTimes[r], 1e-12 * c.expTimes[r]);
            EXPECT_DOUBLE_EQ(adl.Mtx()(r, 1), c.expDrawdowns[r]);
        }
    }
}

TEST_F(AnalysisDatalist, RecoveryKeepsExclusionsAndNeedsDischarge)
{
    Observed obs({50, 150, 200, 300});
    TAnalysisDatalist adl(&obs.list, nullptr);
    // The rule covers 150 and 200 in elapsed time. Their equivalent times are 33.3 and 50, so
    // applying the rule after the transformation would exclude neither.
    adl.Rules()->Add(new TExcludeRule(140, 210)); // elapsed times, before the transformation
    TMtx q(1, 2);
    q(0, 0) = 100;
    q(0, 1) = 2;
    adl.BuildMtx(trAll, true, 0, 0, &q, false, false, nullptr);
    EXPECT_EQ(column(adl.Mtx(), 3), (std::vector<double>{0, 0, 1}));

    // Without discharge periods, or with no rate at all, the rows stay in
    // elapsed time and the user is told.
    TMtx zeroRates(1, 2);
    zeroRates(0, 0) = 100;
    // A rate that is not a number counts as no rate, so this matrix is treated like a missing one.
    zeroRates(0, 1) = kNaN;
    const TMtx *const missing[] = {nullptr, &zeroRates};
    for (const TMtx *discharge : missing) {
        TStatus status;
        adl.BuildMtx(trAll, true, 0, 0, discharge, false, false, nullptr, &status);
        ASSERT_EQ(status.Count(), 1);
        EXPECT_EQ(status[0], QStringLiteral("No Discharge period specified - use variable rate"));
        // The reading at 50, which a recovery analysis would drop, is present again, because the
        // rows stay as observed when there is no discharge to transform them with.
        EXPECT_EQ(column(adl.Mtx(), 0), (std::vector<double>{50, 150, 200, 300}));
        EXPECT_EQ(column(adl.Mtx(), 3), (std::vector<double>{1, 0, 0, 1}));
    }
}

// ---------------------------------------------------------------- derivative

TEST_F(AnalysisDatalist, DerivativeOfAKnownSeries)
{
    // s = x^3 at x = ln t = 0, 0.25, .., 1. At x = 0.25 the parabola through
    // the neighbours gives 3x^2 + h^2 = 0.25; Bourdet with L = 0.4 takes the
    // chords to x = 0 (0.0625) and to x = 0.75 (0.8125), weighted
    // (0.0625 x 0.5 + 0.8125 x 0.25) / 0.75 = 0.3125.
    std::vector<double> times, s;
    // The steps are even in ln t, not in t, because the derivative is taken with respect to ln t.
    // With h = 0.25 the correction h^2 in the expected values is 0.0625.
    for (int i = 0; i <= 4; ++i) {
        const double x = 0.25 * i;
        times.push_back(std::exp(x));
        s.push_back(x * x * x);
    }
    Observed obs(times);
    obs.setDrawdown(s);
    const TDerivSetting bourdet(dmBourdet, 0.4);

    TAnalysisDatalist own(&obs.list, &bourdet); // own setting Bourdet
    EXPECT_NEAR(own.Mtx()(1, 2), 0.3125, 1e-12);
    // The seventh argument selects the common setting, passed as the eighth. If that is null, the
    // list falls back on its own setting.
    own.BuildMtx(trAll, false, 0, 0, nullptr, false, true, nullptr); // common setting missing: own one
    EXPECT_NEAR(own.Mtx()(1, 2), 0.3125, 1e-12);
    const TDerivSetting standard;
    own.BuildMtx(trAll, false, 0, 0, nullptr, false, true, &standard);
    EXPECT_NEAR(own.Mtx()(1, 2), 0.25, 1e-12);
    // At x = 0.5 the same formula gives 3 x 0.25 + 0.0625 = 0.8125.
    EXPECT_NEAR(own.Mtx()(2, 2), 3 * 0.25 + 0.0625, 1e-12);
    EXPECT_EQ(own.Mtx()(0, 2), 1);
    EXPECT_EQ(own.Mtx()(4, 2), 1);

    TAnalysisDatalist plain(&obs.list, nullptr);
    // The flag is false, so the Bourdet setting passed in is ignored and the list's own standard
    // method gives 0.25, not 0.3125.
    plain.BuildMtx(trAll, false, 0, 0, nullptr, false, false, &bourdet); // not the common one
    EXPECT_NEAR(plain.Mtx()(1, 2), 0.25, 1e-12);
}

TEST(DerivSetting, SpacingSetterAndStream)
{
    // Spacings from 0 to 0.5 are accepted, both ends included. Anything else, including a value
    // that is not a number, leaves the previous 0.2 in place.
    struct {
        double value;
        double kept;
    } cases[] = {{0.6, 0.2}, {-0.1, 0.2}, {kNaN, 0.2}, {0, 0}, {0.5, 0.5}};
    for (const auto &c : cases) {
        TDerivSetting d(dmRegressive, 0.2);
        d.SetLSpacing(c.value);
        EXPECT_EQ(d.LSpacing(), c.kept) << c.value;
    }
    // The constructor has no earlier value to keep, so a spacing out of range becomes 0.
    EXPECT_EQ(TDerivSetting(dmBourdet, 0.7).LSpacing(), 0);

    // The reader takes the spacing as stored and the method from the low byte.
    QByteArray bytes;
    {
        BinaryStream w(&bytes);
        w.writeDouble(0.6);
        // The low byte of 0x0101 is 1, which is Bourdet; the byte above it is ignored on reading
        // and written back as zero.
        w.writeI32(0x0101);
    }
    BinaryStream r(&bytes);
    TDerivSetting d;
    d.Read(r);
    // A stored 0.6 is kept although the setter would refuse it, so a spacing above 0.5 can occur
    // in an object that was read.
    EXPECT_EQ(d.LSpacing(), 0.6);
    EXPECT_EQ(d.Method(), dmBourdet);

    QByteArray out;
    BinaryStream w(&out);
    d.Write(w);
    EXPECT_EQ(out.toHex(), QByteArray("333333333333e33f01000000"));

    // The spacing takes bytes 0 to 7, so byte 8 is the low byte of the method.
    bytes[8] = 3; // no such method
    BinaryStream bad(&bytes);
    EXPECT_THROW(d.Read(bad), StreamError);
    // The failed read must not leave an invalid method behind.
    EXPECT_EQ(d.Method(), dmBourdet);
}

// ---------------------------------------------------------------- other queries

TEST_F(AnalysisDatalist, NearestObservedPoint)
{
    Observed one({5});
    TAnalysisDatalist single(&one.list, nullptr);
    double t = -1, s = -1;
    // A query at time 0 finds nothing, and a failed query leaves both output variables as they
    // were.
    EXPECT_FALSE(single.GetNearestPoint(0, false, t, s));
    EXPECT_EQ(t, -1);
    EXPECT_TRUE(single.GetNearestPoint(1000, true, t, s));
    EXPECT_EQ(t, 5);
    EXPECT_EQ(s, 5);

    Observed obs({1, 3, 10, 100});
    TAnalysisDatalist adl(&obs.list, nullptr);
    EXPECT_TRUE(adl.GetNearestPoint(2, false, t, s)); // 1 and 3 equally near: the later
    EXPECT_EQ(t, 3);
    // On the logarithmic axis the middle between 10 and 100 is about 31.62, so 31.6 still belongs
    // to 10, while 60 goes to 100. On the linear axis the middle is 55.
    EXPECT_TRUE(adl.GetNearestPoint(31.6, true, t, s)); // nearer to 10 in log10
    EXPECT_EQ(t, 10);
    EXPECT_TRUE(adl.GetNearestPoint(60, false, t, s));
    EXPECT_EQ(t, 100);
    EXPECT_TRUE(adl.GetNearestPoint(60, true, t, s)); // log distance: 100 is nearer than 10
    EXPECT_EQ(t, 100);
    EXPECT_TRUE(adl.GetNearestPoint(30, true, t, s));
    EXPECT_EQ(t, 10);
    t = -1;
    EXPECT_FALSE(adl.GetNearestPoint(kNaN, false, t, s));
    EXPECT_EQ(t, -1);
}

TEST_F(AnalysisDatalist, ExtremesOfTheMatrix)
{
    TAnalysisDatalist adl(nullptr, nullptr);
    // An empty matrix gives fixed replies, 0 for the minima and 1 for the maxima, so an axis built
    // from them still has an extent.
    EXPECT_EQ(adl.MinTime(false), 0);
    EXPECT_EQ(adl.MaxTime(), 1);
    EXPECT_EQ(adl.MaxDrawdown(), 1);
    EXPECT_EQ(adl.MinDrawdown(true), 0);
    EXPECT_EQ(adl.MinDiagnosticDrawdown(), 0);

    TMtx m(1, 4);
    m(0, 0) = 3;
    m(0, 1) = 7;
    adl.SetMtx(m);
    // The maximum needs two rows and otherwise stays at 1, while the minimum already uses a single
    // row.
    EXPECT_EQ(adl.MaxDrawdown(), 1); // one row is not enough
    EXPECT_EQ(adl.MinDrawdown(false), 7);

    // time, drawdown, derivative per row
    const double rows[][3] = {{0, -2, 1e9}, {-1, -0.5, 0.3}, {2, 4, 5}, {5, 0, 1e8}};
    m.Size(4, 4);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            m(r, c) = rows[r][c];
    adl.SetMtx(m);
    // The plain minimum is the first row's time, although -1 is smaller, because times are
    // expected in ascending order. With the flag set, the first positive time is used, here 2.
    EXPECT_EQ(adl.MinTime(false), 0);
    EXPECT_EQ(adl.MinTime(true), 2);
    EXPECT_EQ(adl.MaxTime(), 5);
    EXPECT_EQ(adl.MaxDrawdown(), 4);
    EXPECT_EQ(adl.MinDrawdown(false), -2);
    EXPECT_EQ(adl.MinDrawdown(true), 4);
    // The smallest positive value among drawdowns and derivatives is the derivative 0.3. Once that
    // is raised to 2e8 below, the drawdown 4 is the smallest.
    EXPECT_EQ(adl.MinDiagnosticDrawdown(), 0.3);
    for (int r = 0; r < 4; ++r)
        m(r, 0) = -r;
    m(1, 2) = 2e8;
    adl.SetMtx(m);
    EXPECT_EQ(adl.MinTime(true), -3); // none positive: the last row's time
    EXPECT_EQ(adl.MinDiagnosticDrawdown(), 4);
    for (int r = 0; r < 4; ++r)
        m(r, 1) = -1;
    adl.SetMtx(m);
    // With no positive drawdown left the answer is 0, so a caller that takes a logarithm has to
    // handle this case.
    EXPECT_EQ(adl.MinDrawdown(true), 0);
}

TEST_F(AnalysisDatalist, MeasuredDrawdownOfTheRange)
{
    Observed obs({1, 2, 3, 4});
    TAnalysisDatalist adl(&obs.list, nullptr);
    // The rule covers all readings, yet the rows still appear below: MakeDataMtx looks at the time
    // range and not at the rules. It also takes the drawdown before corrections, a tenth of the
    // time.
    adl.Rules()->Add(new TExcludeRule(0, 10));
    TMtx m;
    adl.MakeDataMtx(trBetween, 2, 3, &m);
    ASSERT_EQ(m.Cols(), 2);
    EXPECT_EQ(column(m, 0), (std::vector<double>{2, 3}));
    EXPECT_EQ(column(m, 1), (std::vector<double>{0.2, 0.3}));
    // The same matrix is passed again and must be resized from two rows to four.
    adl.MakeDataMtx(trAll, 0, 0, &m);
    EXPECT_EQ(m.Rows(), 4);
}

TEST_F(AnalysisDatalist, ParameterTextAndUnitConversion)
{
    TAnalysisDatalist adl(nullptr, nullptr);
    EXPECT_EQ(adl.GetParamString(), QString());
    // A hidden parameter contributes neither text nor count, though it remains in the list.
    auto *hidden = new TMethodParam(QStringLiteral("Storativity"), QStringLiteral("S"), 1e-4, 0, 1, 0, false);
    adl.MethodParams()->Add(hidden);
    EXPECT_EQ(adl.GetParamString(), QString());
    EXPECT_EQ(adl.NumberOfVisibleParams(), 0);

    auto *len = new TMethodParam(QStringLiteral("Thickness"), QStringLiteral("b"), 12.5, 0, 100, units::m, true);
    len->SetDisplayMask(QStringLiteral("0.00"));
    auto *plain = new TMethodParam(QStringLiteral("Ratio"), QStringLiteral("r/B"), 0.1, 0, 1, 0, true);
    plain->SetDisplayMask(QStringLiteral("0.0"));
    adl.MethodParams()->Add(len);
    adl.MethodParams()->Add(plain);
    EXPECT_EQ(adl.NumberOfVisibleParams(), 2);
    // Each entry ends with a semicolon and three blanks, including the last one. The unit appears
    // in brackets only when there is one, and the display mask turns 12.5 into 12.50.
    EXPECT_EQ(adl.GetParamString(), QStringLiteral("b [m]: 12.50;   r/B: 0.1;   "));

    adl.ConvertTime(units::min); // a length does not follow a time unit
    EXPECT_EQ(len->ValueUnit(), units::m);
    // Conversion changes value and unit together, 12.5 m to 1250 cm; the ratio has no unit and is
    // left alone.
    adl.ConvertLength(units::cm);
    EXPECT_EQ(len->ValueUnit(), units::cm);
    EXPECT_DOUBLE_EQ(len->Value(), 1250);
    EXPECT_EQ(plain->ValueUnit(), 0);
}

// ---------------------------------------------------------------- rule editor

TEST_F(AnalysisDatalist, EditRulesApplyOkCancel)
{
    ScopedModelDialogs dialogs;
    Observed obs({1, 2});
    TWell well;
    well.SetName(QStringLiteral("B12"));
    obs.list.SetWell(&well);
    TAnalysisDatalist adl(&obs.list, nullptr);
    adl.Rules()->Add(new TExcludeRule(1, 2));

    int redraws = 0;
    // The callback must receive the data list itself as sender. The counter shows how often the
    // list announced a change.
    auto redraw = [&](TObject *sender) {
        EXPECT_EQ(sender, &adl);
        ++redraws;
    };
    EXPECT_FALSE(adl.EditRules(QStringLiteral("min"), redraw)); // no dialog installed: cancelled
    EXPECT_EQ(adl.Rules()->Count(), 1);

    // The steps build on each other. The list starts with the rule at 1, and each dialog adds one
    // at 5 to its copies: OK takes it, Apply takes another although Cancel follows, and a plain
    // Cancel drops it. The result tells only how the dialog was closed, so false does not mean
    // that the rules are unchanged.
    struct Script {
        bool apply;
        TModalResult close;
        bool result;
        std::vector<double> starts; // the list's rule starts afterwards
        int redraws;
    } script[] = {
        {false, mrOk, true, {1, 5}, 1},      // OK takes the edited copies
        {true, mrCancel, false, {1, 5, 5}, 1}, // Cancel keeps what Apply took
        {false, mrCancel, false, {1, 5, 5}, 0},
    };
    for (const Script &c : script) {
        redraws = 0;
        // Stands in for the user: it checks the prepared texts, edits the copied rules and closes
        // with the scripted button. It is installed anew for each step because it refers to the
        // current row.
        dialogs->excludeDataDialog = [&](TExcludeDataDialogState &state, const std::function<void()> &apply) {
            EXPECT_EQ(state.GroupCaption, QStringLiteral("Time Range - B12"));
            EXPECT_EQ(state.TimeString, QStringLiteral("min"));
            EXPECT_EQ(state.StartLabel, QStringLiteral("Start [min]"));
            EXPECT_EQ(state.EndLabel, QStringLiteral("End [min]"));
            EXPECT_EQ(state.OkCaption, QStringLiteral("OK"));
            EXPECT_EQ(state.Rules.Count(), adl.Rules()->Count());
            // Different addresses prove that the dialog edits copies; otherwise Cancel could not
            // discard anything.
            EXPECT_NE(state.Rules[0], adl.Rules()->Items(0)); // copies
            state.Rules.Add(new TExcludeRule(5, 6));
            if (c.apply)
                apply();
            return c.close;
        };
        EXPECT_EQ(adl.EditRules(QStringLiteral("min"), redraw), c.result);
        std::vector<double> starts;
        for (int i = 0; i < adl.Rules()->Count(); ++i)
            starts.push_back(adl.Rules()->Items(i)->TimeStart());
        EXPECT_EQ(starts, c.starts);
        EXPECT_EQ(redraws, c.redraws);
    }
}

// ---------------------------------------------------------------- stream

QByteArray streamed(const TObject &obj)
{
    QByteArray bytes;
    BinaryStream s(&bytes);
    WriteStreamObject(&obj, s);
    return bytes;
}

// Takes the bytes by value because the stream needs an array it may change. The end check catches
// fields that were written but not read.
std::unique_ptr<TAnalysisDatalist> readBack(QByteArray bytes)
{
    BinaryStream s(&bytes);
    auto obj = ReadStreamObjectOf<TAnalysisDatalist>(s);
    EXPECT_TRUE(s.atEnd());
    return obj;
}

// A rule takes 29 bytes: the length byte 12, the 12 letters of the class name and two doubles. The
// damage test below uses this size for its offsets.
QByteArray ruleBytes(double a, double b)
{
    QByteArray bytes;
    BinaryStream s(&bytes);
    s.writeU8(12);
    s.writeBytes("TExcludeRule");
    s.writeDouble(a);
    s.writeDouble(b);
    return bytes;
}

TEST_F(AnalysisDatalist, StreamLayoutAndRoundTrip)
{
    Observed obs({1, 2, 3});
    const TDerivSetting setting(dmBourdet, 0.25);
    TAnalysisDatalist adl(&obs.list, &setting);
    adl.SetDataListIndex(3);
    adl.Rules()->Add(new TExcludeRule(2, 4));
    // The start lies after the end. Such a rule excludes nothing, but it must be stored as entered
    // and not sorted or dropped.
    adl.Rules()->Add(new TExcludeRule(7, 6));

    // Without parameters the whole layout can be spelled out.
    QByteArray expected;
    {
        BinaryStream s(&expected);
        s.writeU8(17);
        s.writeBytes("TAnalysisDatalist");
        s.writeI32(3);
        s.writeU8(1); // parameters: owning, none
        s.writeI32(0);
        s.writeU8(1); // rules: owning, two
        s.writeI32(2);
        s.writeBytes(ruleBytes(2, 4));
        s.writeBytes(ruleBytes(7, 6));
        // The derivative setting comes last and without a class name: 8 bytes of spacing and 4 of
        // method.
        s.writeDouble(0.25);
        s.writeI32(dmBourdet);
    }
    EXPECT_EQ(streamed(adl), expected);

    adl.MethodParams()->Add(new TMethodParam(QStringLiteral("Transmissivity"), QStringLiteral("T"), 1e-3, 1e-9, 1,
                                             units::m2_s, true));
    const QByteArray bytes = streamed(adl);
    std::unique_ptr<TAnalysisDatalist> back = readBack(bytes);
    EXPECT_EQ(streamed(*back), bytes);
    // Neither the observed list nor the matrix is stored. After reading, only the index tells
    // which list belongs here, and the owner has to connect it.
    EXPECT_EQ(back->Datalist(), nullptr);
    EXPECT_TRUE(back->Mtx().IsEmpty());
    EXPECT_EQ(back->DataListIndex(), 3);
    ASSERT_EQ(back->Rules()->Count(), 2);
    EXPECT_EQ(back->Rules()->Items(1)->TimeStart(), 7);
    ASSERT_EQ(back->MethodParams()->Count(), 1);
    EXPECT_EQ(back->MethodParams()->Items(0)->ShortName(), QStringLiteral("T"));
    EXPECT_EQ(back->DerivSetting()->Method(), dmBourdet);
    EXPECT_EQ(back->DerivSetting()->LSpacing(), 0.25);
}

TEST_F(AnalysisDatalist, FilesBeforeDerivativeSettingsGetTheDefaults)
{
    TAnalysisDatalist adl(nullptr, nullptr);
    adl.SetDataListIndex(-2);
    adl.Rules()->Add(new TExcludeRule(1, 3));
    QByteArray bytes = streamed(adl);
    // The 12 bytes are the spacing (8) and the method (4) at the end of the stream.
    bytes.chop(12); // an old file has no derivative setting
    bytes.append(char(0x7f)); // and what follows belongs to the next object
    TFileVersionScope version(5, 8);
    BinaryStream s(&bytes);
    auto back = ReadStreamObjectOf<TAnalysisDatalist>(s);
    // Exactly the one foreign byte is left, so the reader did not try to read a setting that
    // version 5.8 does not contain.
    EXPECT_EQ(s.remaining(), 1);
    EXPECT_EQ(back->DataListIndex(), -2);
    EXPECT_EQ(back->Rules()->Count(), 1);
    EXPECT_EQ(back->DerivSetting()->Method(), dmStandard);
    EXPECT_EQ(back->DerivSetting()->LSpacing(), 0);
}

TEST_F(AnalysisDatalist, DamagedStreamsAreRefused)
{
    TAnalysisDatalist adl(nullptr, nullptr);
    adl.MethodParams()->Add(new TMethodParam(QStringLiteral("Storativity"), QStringLiteral("S"), 1e-4, 0, 1, 0, true));
    adl.Rules()->Add(new TExcludeRule(1, 3));
    const QByteArray good = streamed(adl);
    // Every length short of the full one is tried, so each field is cut at its start and at every
    // byte inside it.
    for (int n = 0; n < good.size(); ++n) {
        QByteArray cut = good.left(n);
        BinaryStream in(&cut);
        EXPECT_THROW(ReadStreamObject(in), StreamError) << "cut at " << n;
    }

    // Counts back from the end: 12 bytes of derivative setting, one rule of 29 bytes, and 5 bytes
    // of list header made of the owning flag and the count. The count therefore starts at rulesAt
    // + 1 and the class name of the rule at rulesAt + 6.
    const int rulesAt = good.size() - 12 - int(ruleBytes(0, 0).size()) - 5;
    const int methodAt = good.size() - 4;
    struct {
        const char *name;
        int offset;
        QByteArray patch;
    } damage[] = {
        {"rule count beyond the stream", rulesAt + 1, QByteArray("\xff\xff\xff\x7f", 4)},
        {"negative rule count", rulesAt + 1, QByteArray("\xff\xff\xff\xff", 4)},
        {"parameter among the rules", rulesAt + 6, QByteArray("TMethodParam")},
        {"unknown derivative method", methodAt, QByteArray("\x03", 1)},
    };
    for (const auto &d : damage) {
        QByteArray bytes = good;
        // The patches keep the total length, so no case is refused merely because the stream
        // became shorter.
        bytes.replace(d.offset, d.patch.size(), d.patch);
        BinaryStream in(&bytes);
        EXPECT_ANY_THROW(ReadStreamObject(in)) << d.name;
    }
}

} // namespace
} // namespace brv
