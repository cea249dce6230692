/*
 * Exercises the point lists of the model: how they turn points into a matrix, edit and search
 * themselves, and pass through the binary stream. Points go in first, and RefreshMTX then derives
 * the matrix from them, the static level, the corrections and the filter, so a check on the matrix
 * needs a refresh after each change. The stream tests write a list, read it back by class name and
 * compare bytes, and they also build streams by hand to pin the layout, the older versions and the
 * refusal of damaged input.
 */
#include "model/datalist.h"

#include "model/data_correction.h"
#include "foundation/persist/file_header.h"
#include "foundation/persist/stream_helpers.h"
#include "platform/binary_stream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace brv {
namespace {

// NaN is unequal to itself, so results that should be NaN are checked with std::isnan, not
// EXPECT_EQ.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// SetUp runs before each test, so both registrations are repeated within one process and must
// tolerate that. They come first because reading an object back starts from the class name in the
// stream.
class DataList : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterWellClasses();
        RegisterDatalistClasses();
    }
};

// Adds the points in the order given, without sorting or merging, so tests can set up duplicates,
// unordered times and NaN.
template <class L> void addPoints(L &list, std::initializer_list<std::pair<double, double>> points)
{
    for (const auto &[x, y] : points)
        list.AddDatapoint(x, y);
}

// Writes the class name ahead of the object's data, which is the form readBack expects.
QByteArray streamed(const TObject &obj)
{
    QByteArray bytes;
    BinaryStream s(&bytes);
    WriteStreamObject(&obj, s);
    return bytes;
}

// Takes the bytes by value because the stream needs a modifiable array. The atEnd check catches a
// reader that consumes less than the writer produced. The caller owns the result.
std::unique_ptr<TObject> readBack(QByteArray bytes)
{
    BinaryStream s(&bytes);
    auto obj = ReadStreamObject(s);
    EXPECT_TRUE(s.atEnd());
    return obj;
}

TEST_F(DataList, MatrixColumnsWithCorrections)
{
    TTimeWaterlevel wl;
    EXPECT_EQ(wl.WellType(), wtObsWell);
    // A list without points gives a matrix of 0 by 0, and MaxY then falls back to 0.
    wl.RefreshMTX(nullptr, nullptr, false);
    EXPECT_EQ(wl.MTX().Rows(), 0);
    EXPECT_EQ(wl.MTX().Cols(), 0);
    EXPECT_EQ(wl.MaxY(), 0);

    wl.SetStaticWaterlevel(10);
    addPoints(wl, {{0, 10.0}, {1, 10.5}, {2, 11.5}});
    wl.RefreshMTX(nullptr, nullptr, false);
    ASSERT_EQ(wl.MTX().Cols(), 3);
    EXPECT_EQ(wl.MTX()(2, 2), 1.5);
    EXPECT_EQ(wl.MaxY(), 1.5);

    // One global periodic correction: time, level, level - static, the
    // correction, corrected drawdown.
    TCorrectionList global;
    auto *periodic = new TDataCorrection;
    periodic->SetCorrectionType(ctPeriodic);
    periodic->SetA(2);
    periodic->SetB(0.5);
    periodic->SetC(1);
    periodic->SetD(1);
    global.Add(periodic);
    wl.RefreshMTX(&global, nullptr, false);
    ASSERT_EQ(wl.MTX().Cols(), 5);

    // An own constant correction adds its value at every time.
    auto *simple = new TDataCorrection;
    simple->SetA(0.5);
    wl.Corrections().Add(simple);
    // Each correction adds a column between the drawdown and the corrected drawdown, global ones
    // before the list's own: 3 + 1 + 1 + 1 = 6.
    wl.RefreshMTX(&global, nullptr, false);
    const TMtx &m = wl.MTX();
    ASSERT_EQ(m.Cols(), 6);
    const double level[] = {10.0, 10.5, 11.5};
    for (int r = 0; r < 3; ++r) {
        const double t = r;
        EXPECT_EQ(m(r, 0), t);
        EXPECT_EQ(m(r, 1), level[r]);
        EXPECT_EQ(m(r, 2), level[r] - 10);
        EXPECT_DOUBLE_EQ(m(r, 3), 2 * std::sin(t + 0.5));
        EXPECT_EQ(m(r, 4), 0.5);
        // The periodic correction counts relative to its value at time 0, though column 3 shows it
        // in full. In row 0 its share is therefore 0, and only the constant 0.5 remains.
        EXPECT_NEAR(m(r, 5), (level[r] - 10) + 2 * std::sin(t + 0.5) - 2 * std::sin(0.5) + 0.5, 1e-14);
    }

    // With the last argument true, a positive corrected drawdown keeps its value: 0.5 + 1.995 -
    // 0.959 + 0.5 is about 2.036.
    wl.RefreshMTX(&global, nullptr, true);
    EXPECT_GE(wl.MTX()(1, 5), 0);
    EXPECT_NEAR(wl.MTX()(1, 5), std::fabs(0.5 + 2 * std::sin(1.5) - 2 * std::sin(0.5) + 0.5), 1e-14);

    // An unknown static level makes the drawdown NaN, and this carries on into the corrected
    // column.
    wl.SetStaticWaterlevel(kNaN);
    wl.RefreshMTX(&global, nullptr, false);
    EXPECT_TRUE(std::isnan(wl.MTX()(0, 2)));
    EXPECT_TRUE(std::isnan(wl.MTX()(0, 5)));
}

TEST_F(DataList, FilterBeforeOrAfterTheCorrections)
{
    TTimeWaterlevel wl;
    wl.SetStaticWaterlevel(0);
    addPoints(wl, {{0, 1.00}, {1, 1.05}, {2, 1.12}, {3, 1.15}, {4, 1.30}});
    // A linear correction of 0.1 per time unit makes every corrected step
    // large enough to pass.
    auto *linear = new TDataCorrection;
    linear->SetCorrectionType(ctLinear);
    linear->SetA(0.1);
    wl.Corrections().Add(linear);
    wl.Filter()->SetEnabled(true);
    wl.Filter()->SetDeltaS(0.1);

    // This type judges the uncorrected drawdown against the last point kept. From 1.00, 1.05 is
    // dropped and 1.12 stays (0.12); then 1.15 is dropped (0.03) and 1.30 stays (0.18). Comparing
    // neighbours instead would lose 1.12, which is only 0.07 above 1.05.
    wl.Filter()->SetFilterType(ftDrawdown);
    wl.RefreshMTX(nullptr, nullptr, false);
    ASSERT_EQ(wl.MTX().Rows(), 3);
    ASSERT_EQ(wl.MTX().Cols(), 5);
    EXPECT_EQ(wl.MTX()(1, 0), 2);
    EXPECT_NEAR(wl.MTX()(1, 3), 0.2, 1e-15); // the correction column was thinned too
    EXPECT_EQ(wl.MTX()(2, 0), 4);

    // Now the corrected values 1.00, 1.15, 1.32, 1.45 and 1.70 are judged. The smallest step is
    // 0.13, so all five rows stay.
    wl.Filter()->SetFilterType(ftFinalDrawdown);
    wl.RefreshMTX(nullptr, nullptr, false);
    EXPECT_EQ(wl.MTX().Rows(), 5);

    // With discharge changes kept, a rate change at 3 survives the level rule.
    TObjectListOf<TTimeDischarge> q;
    auto *rates = new TTimeDischarge;
    rates->AddDatapoint(3, 3);
    q.Add(rates);
    wl.Corrections().FreeAll();
    wl.Filter()->SetFilterType(ftDrawdown);
    // The rows are now the times 0, 2, 3 and 4. Time 3 fails the level rule with 0.03 and stays
    // only because the rate list has a point there.
    wl.RefreshMTX(nullptr, &q, false);
    ASSERT_EQ(wl.MTX().Rows(), 4);
    EXPECT_EQ(wl.MTX()(2, 0), 3);
}

TEST_F(DataList, ListOperations)
{
    TTimeDischarge q;
    addPoints(q, {{1, 5}, {2, 5}, {3, 7}, {4, 7}});
    // Merges runs of equal rates and keeps the last time of each, so 1 and 2 become 2, and 3 and 4
    // become 4. It also rebuilds the matrix, except for a single point, where nothing is done.
    q.Summarize();
    ASSERT_EQ(q.Count(), 2);
    EXPECT_EQ(q.Items(0)->X(), 2);
    EXPECT_EQ(q.Items(1)->X(), 4);
    EXPECT_EQ(q.MTX().Rows(), 2);
    TTimeDischarge single;
    addPoints(single, {{1, 5}});
    single.Summarize();
    EXPECT_EQ(single.Count(), 1);
    EXPECT_EQ(single.MTX().Rows(), 0); // not refreshed

    TDatalist d;
    addPoints(d, {{1, 1}, {1, 2}, {2, 3}});
    // Of two points with the same X the later one survives, here (1, 2). The result tells whether
    // anything was removed.
    EXPECT_TRUE(d.DeleteDuplicates());
    ASSERT_EQ(d.Count(), 2);
    EXPECT_EQ(d.Items(0)->Y(), 2);
    TDatalist e;
    addPoints(e, {{1, 1}, {2, 2}, {3, 3}});
    EXPECT_FALSE(e.DeleteDuplicates());

    TDatalist s;
    addPoints(s, {{3, 0}, {kNaN, 9}, {1, 1}, {2, 2}});
    // NaN has no place in the order, so the sort must move it to the end explicitly. MaxX skips it
    // as well.
    s.SortX();
    EXPECT_EQ(s.Items(0)->X(), 1);
    EXPECT_EQ(s.Items(2)->X(), 3);
    EXPECT_TRUE(std::isnan(s.Items(3)->X()));
    EXPECT_EQ(s.MaxX(), 3);
    EXPECT_EQ(s.MinY(), 0);
    EXPECT_EQ(TDatalist().MaxX(), 0);

    // Discharge checks read the refreshed cache.
    TTimeDischarge r;
    EXPECT_EQ(r.IsOK(), -1);
    // A constant rate needs neither points nor a refresh: it turns the code from -1 to 1 and
    // supplies MaxY. Without the constant flag, an empty list gives -2.
    r.SetConstantRate(2);
    EXPECT_EQ(r.IsOK(), 1);
    EXPECT_EQ(r.MaxY(), 2);
    r.SetConstant(false);
    EXPECT_EQ(r.IsOK(), -2);
    addPoints(r, {{1, 5}, {2, 5}});
    r.RefreshMTX(nullptr, nullptr, false);
    // Two points with the same rate of 5 give -4; changing one to 6 and refreshing clears it.
    EXPECT_EQ(r.IsOK(), -4);
    r.Items(1)->SetY(6);
    r.RefreshMTX(nullptr, nullptr, false);
    EXPECT_EQ(r.IsOK(), 1);

    const struct {
        std::vector<double> rates;
        double last;
    } steps[] = {{{3, 4, 0}, 4}, {{0, 0}, 0}, {{}, 0}};
    for (const auto &c : steps) {
        TTimeDischarge t;
        for (std::size_t i = 0; i < c.rates.size(); ++i)
            t.AddDatapoint(i + 1.0, c.rates[i]);
        t.RefreshMTX(nullptr, nullptr, false);
        // LastStep is the last rate other than zero, so a closing recovery step is passed over: 3,
        // 4, 0 gives 4.
        EXPECT_EQ(t.LastStep(), c.last);
    }

    EXPECT_THROW(d.IsOK(), EModelError);
    TCoordinateSystem cs = csTopOfCasing;
    EXPECT_THROW(d.ImportLogger(units::s, units::m, cs), EModelError);
}

TEST_F(DataList, FindDataPoint)
{
    TDatalist d;
    addPoints(d, {{1, 1}, {2, 5}, {3, 2}, {10, 2}});
    // The last two arguments are half widths. The box spans X 1.5 to 3.5 and Y 0.5 to 2.5, so (2,
    // 5) fails on Y and (3, 2) is the hit.
    EXPECT_EQ(d.FindDataPoint(2.5, 1.5, 1, 1), 2);
    EXPECT_EQ(d.FindDataPoint(0, 2, 2.5, 0), -1); // stops at the first X beyond the box
    EXPECT_EQ(d.FindDataPoint(2, 5, 0, 0), 1);    // bounds included

    TTimeWaterlevel wl;
    addPoints(wl, {{1, 11}, {2, 12}, {3, 13}});
    wl.SetStaticWaterlevel(10);
    wl.RefreshMTX(nullptr, nullptr, false);
    // The drawdowns are 1, 2 and 3. Points 0 and 1 both lie in the box from 0.5 to 2.5, and the
    // later one is returned.
    EXPECT_EQ(wl.FindDataPoint(1.5, 1.5, 1, 1), 1); // relative to the static level
    EXPECT_EQ(wl.FindDataPoint(1.5, 11.5, 1, 1), -1);
    wl.SetStaticWaterlevel(0);
    EXPECT_EQ(wl.FindDataPoint(1.5, 11.5, 1, 1), 1);
    EXPECT_EQ(wl.FindDataPoint(0, 0, 0.5, 100), -1);
}

TEST_F(DataList, WellsByStoredIndex)
{
    TObjectListOf<TWell> wells;
    wells.Add(new TWell);
    wells.Add(new TWell);
    TDatalist d;
    d.SetWell(wells.Items(1));
    // The stream holds the well's position in this list, not the well itself. After reading,
    // WellIndex is known, but Well is set only once InitWells gets a list to look it up in.
    d.SetWellList(&wells);
    auto back = readBack(streamed(d));
    auto *list = dynamic_cast<TDatalist *>(back.get());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->WellIndex(), 1);
    list->InitWells(&wells);
    EXPECT_EQ(list->Well(), wells.Items(1));

    d.SetWell(new TWell); // a stranger
    // The list does not own its well, so the test has to free this one.
    std::unique_ptr<TWell> stranger(d.Well());
    auto none = readBack(streamed(d));
    static_cast<TDatalist *>(none.get())->InitWells(&wells);
    EXPECT_EQ(static_cast<TDatalist *>(none.get())->Well(), nullptr);

    TObjectListOf<TWell> one;
    one.Add(new TWell);
    // Index 1 does not exist in a list of one well, and this throws instead of leaving the well
    // empty.
    EXPECT_THROW(list->InitWells(&one), EListError);
}

// Fills the given list with values for name, well type, correction and filter, plus a NaN level,
// so that the stream tests cover these fields. Returns its argument.
TTimeWaterlevel *sampleWaterlevel(TTimeWaterlevel &wl)
{
    wl.SetName(QStringLiteral("OW 1"));
    wl.SetStrUser(QStringLiteral("user text"));
    wl.SetWellType(wtPiezometer);
    wl.SetStaticWaterlevel(12.5);
    wl.SetTrivadelPosition(3);
    addPoints(wl, {{0, 12.5}, {60, 12.9}, {120, kNaN}});
    auto *c = new TDataCorrection;
    c->SetName(QStringLiteral("tide"));
    c->SetCorrectionType(ctPeriodic);
    c->SetA(0.1);
    c->SetB(0);
    c->SetC(0.5);
    c->SetD(2);
    c->SetObservedAt(QStringLiteral("harbour"));
    wl.Corrections().Add(c);
    wl.Filter()->SetEnabled(true);
    wl.Filter()->SetPointPerDecade(5);
    return &wl;
}

TEST_F(DataList, StreamsRoundTripByteForByte)
{
    TTimeWaterlevel wl;
    sampleWaterlevel(wl);
    TTimeDischarge q;
    q.SetConstant(false);
    q.SetConstantRate(0.01);
    addPoints(q, {{3600, 0.01}});
    TDischargeWaterlevel dw;
    dw.SetStaticWaterlevel(4);
    addPoints(dw, {{0.01, 5}, {0.02, 6}});
    const TObject *objects[] = {&wl, &q, &dw};
    for (const TObject *obj : objects) {
        SCOPED_TRACE(obj->ClassName().toStdString());
        const QByteArray bytes = streamed(*obj);
        auto back = readBack(bytes);
        ASSERT_EQ(back->ClassName(), obj->ClassName());
        // Comparing bytes also covers the NaN level, which would fail a comparison by value.
        EXPECT_EQ(streamed(*back), bytes);
    }

    // Field order of the discharge list: Constant, ConstantRate, then the
    // list body with its points.
    QByteArray expected;
    {
        BinaryStream s(&expected);
        // Class names carry their length in one byte: 14 here, 10 for the point below.
        s.writeU8(14);
        s.writeBytes("TTimeDischarge");
        s.writeBool(false);
        s.writeDouble(0.01);
        // Name and user text are both unset. The well index -1 means no well, then come the owning
        // flag and the count of one point.
        WriteStreamString(s, QString());
        WriteStreamString(s, QString());
        s.writeI32(-1);
        s.writeBool(true);
        s.writeI32(1);
        s.writeU8(10);
        s.writeBytes("TDatapoint");
        s.writeDouble(3600);
        s.writeDouble(0.01);
    }
    EXPECT_EQ(streamed(q), expected);

    // Inline lists.
    TPressureWaterlevel pw;
    pw.SetBE(0.4);
    addPoints(pw, {{1000, 3}});
    QByteArray inl;
    {
        BinaryStream s(&inl);
        // WriteData leaves out the class name, so the reader must already have an object of the
        // right type to fill.
        pw.WriteData(s);
    }
    TPressureWaterlevel pwBack(Bare);
    QByteArray copy = inl;
    BinaryStream s(&copy);
    pwBack.ReadData(s);
    EXPECT_EQ(pwBack.BE(), 0.4);
    EXPECT_EQ(pwBack.Count(), 1);
}

// Older strings are a 32-bit byte count followed by the raw bytes.
void legacyString(BinaryStream &s, const QByteArray &text)
{
    s.writeI32(static_cast<std::int32_t>(text.size()));
    s.writeBytes(text);
}

// A water-level list as a 5.x file of the given minor version holds it.
QByteArray oldWaterlevel(int minor)
{
    QByteArray b;
    BinaryStream s(&b);
    s.writeU8(15);
    s.writeBytes("TTimeWaterlevel");
    s.writeU8(wtObsWell);
    s.writeDouble(1.5);
    if (minor >= 9)
        s.writeDouble(7);
    s.writeBool(true); // corrections: owning, none
    s.writeI32(0);
    s.writeDouble(kNaN); // filter without points per decade
    s.writeDouble(0.1);
    s.writeBool(true);
    s.writeBool(false);
    s.writeU8(ftLogTime);
    legacyString(s, "Alt");
    if (minor >= 4)
        legacyString(s, "note");
    s.writeI32(-1);
    s.writeBool(true);
    s.writeI32(1);
    s.writeU8(10);
    s.writeBytes("TDatapoint");
    s.writeDouble(1);
    s.writeDouble(2);
    return b;
}

TEST_F(DataList, OlderFilesLeaveLaterFieldsEmpty)
{
    const struct {
        int minor;
        double position; // read into a registry-made list
        const char *user;
    } cases[] = {{9, 7, "note"}, {8, 0, "note"}, {3, 0, ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.minor);
        // The version must match the one the bytes were built for, since it decides which fields
        // are read; a mismatch would shift everything after the first missing field.
        TFileVersionScope scope(5, c.minor);
        auto obj = readBack(oldWaterlevel(c.minor));
        auto *wl = dynamic_cast<TTimeWaterlevel *>(obj.get());
        ASSERT_TRUE(wl);
        EXPECT_EQ(wl->TrivadelPosition(), c.position);
        EXPECT_EQ(wl->Name(), QStringLiteral("Alt"));
        EXPECT_EQ(wl->StrUser(), QString::fromLatin1(c.user));
        EXPECT_EQ(wl->Filter()->PointPerDecade(), 0);
        EXPECT_EQ(wl->Count(), 1);
    }
    // A list its owner constructed keeps NaN.
    TFileVersionScope scope(5, 8);
    QByteArray bytes = oldWaterlevel(8);
    BinaryStream s(&bytes);
    // Skips the class name, because ReadData starts at the fields.
    ReadShortStringBytes(s);
    TTimeWaterlevel own;
    own.ReadData(s);
    EXPECT_TRUE(std::isnan(own.TrivadelPosition()));
}

TEST_F(DataList, DamagedStreamsAreRefused)
{
    TTimeWaterlevel wl;
    sampleWaterlevel(wl);
    const QByteArray bytes = streamed(wl);
    // Cuts the stream at every length, including 0, so the end falls inside each field once.
    for (int n = 0; n < bytes.size(); ++n) {
        QByteArray cut = bytes.left(n);
        BinaryStream s(&cut);
        EXPECT_THROW(ReadStreamObject(s), StreamError) << n;
    }
    QByteArray badType = bytes;
    badType[16] = 4; // well type after the 16 bytes of the class name
    BinaryStream s1(&badType);
    EXPECT_THROW(ReadStreamObject(s1), StreamError);

    // A point list that holds something other than points.
    TDatalist d;
    // Adding and writing accept the foreign object; only reading checks the type.
    d.Add(new TTimeDischarge);
    const QByteArray foreign = streamed(d);
    QByteArray copy = foreign;
    BinaryStream s2(&copy);
    EXPECT_THROW(ReadStreamObject(s2), StreamError);

    // A correction list that holds a point.
    TTimeWaterlevel w2;
    w2.Corrections().Add(new TDatapoint(1, 2));
    QByteArray c2 = streamed(w2);
    BinaryStream s3(&c2);
    EXPECT_THROW(ReadStreamObject(s3), StreamError);
}

} // namespace
} // namespace brv
