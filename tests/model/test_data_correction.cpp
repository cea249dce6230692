/*
 * Checks the formula, trend and barometric corrections of water levels against values worked out
 * by hand. Most tests build a correction, give it units through callbacks, and compare GetValue,
 * unit conversion or stream bytes with literals. Trend and barometric corrections also carry a
 * data list, and several assertions depend on that list and the coefficients changing together.
 * The dialog tests replace the model's dialog hooks with lambdas that play the user, so Edit runs
 * without a window. Reading from a stream needs the classes registered first, which the fixture
 * does before each test.
 */
#include "model/data_correction.h"

#include "foundation/persist/file_header.h"
#include "foundation/persist/stream_helpers.h"
#include "platform/binary_stream.h"
#include "model/model_dialogs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace brv {
namespace {

// Stands for a coefficient that was not entered. In the formula table it also shows which
// coefficients a type ignores, since a NaN that took part would turn the result into NaN.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kPi = std::numbers::pi;

// A stored object starts with its class name, and the reader builds the object from that name.
// SetUp therefore registers the classes before each test, so that no test depends on another
// having run first.
class DataCorrection : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterWellClasses();
        RegisterDatalistClasses();
    }
};

// Installs the three unit callbacks that a correction asks whenever it needs a unit. The arguments
// come in the order length, time, pressure and share one type, so the compiler won't notice a
// swap. Each lambda captures its unit by value and stays valid after this function returns.
void setUnits(TDataCorrection &c, TConvType length, TConvType time, TConvType pressure)
{
    c.SetOnGetUnit_L([length] { return length; });
    c.SetOnGetUnit_T([time] { return time; });
    c.SetOnGetUnit_P([pressure] { return pressure; });
}

TEST_F(DataCorrection, FormulaValues)
{
    // The expected values follow from A, A·x, A·log10(B + C·x) and A·sin(B + C·x)^D with D rounded
    // to a whole number. For example A = 2, B = 0, C = 10 at x = 10 gives 2·log10(100) = 4. With C
    // = π/6 at x = 1 the sine is 0.5, so D = 2.6 gives 0.5³ = 0.125 while D = 2.5 gives 0.5² =
    // 0.25. The phase case is 3·sin(3π/2) = -3.
    const struct {
        const char *name;
        TCorrectionType type;
        double A, B, C, D, x, value;
    } cases[] = {
        {"simple", ctSimple, 0.5, kNaN, kNaN, kNaN, 7, 0.5},
        {"linear", ctLinear, 0.24, kNaN, kNaN, kNaN, 2, 0.48},
        {"logarithmic", ctLogarithmic, 1, 1, 9, kNaN, 1, 1},
        {"logarithmic at 0 is 0, not log10(B)", ctLogarithmic, 1, 1, 9, kNaN, 0, 0},
        {"logarithmic, A scales", ctLogarithmic, 2, 0, 10, kNaN, 10, 4},
        {"periodic squared", ctPeriodic, 2, 0, kPi / 2, 2, 0.5, 1.0},
        {"periodic D = 2.6 is used as 3", ctPeriodic, 1, 0, kPi / 6, 2.6, 1, 0.125},
        {"periodic D = 2.5 rounds to the even 2", ctPeriodic, 1, 0, kPi / 6, 2.5, 1, 0.25},
        {"periodic with phase", ctPeriodic, 3, kPi / 2, kPi, 1, 1, -3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TDataCorrection k;
        k.SetCorrectionType(c.type);
        k.SetA(c.A);
        k.SetB(c.B);
        k.SetC(c.C);
        k.SetD(c.D);
        EXPECT_NEAR(k.GetValue(c.x), c.value, 1e-14);
        // The vector overload must agree exactly with the scalar one, hence EXPECT_EQ with no
        // tolerance. Y starts empty, so the call also has to size it to match X.
        TVec X{c.x, c.x}, Y;
        k.GetValue(X, Y);
        ASSERT_EQ(Y.Length(), 2);
        EXPECT_EQ(Y[1], k.GetValue(c.x));
    }
    TDataCorrection fresh;
    EXPECT_EQ(fresh.Name(), QStringLiteral("New Data Correction"));
    EXPECT_EQ(fresh.CorrectionType(), ctSimple);
    EXPECT_FALSE(fresh.Global());
    EXPECT_TRUE(std::isnan(fresh.GetValue(3))); // A not entered
}

TEST_F(DataCorrection, UnitConversions)
{
    // Each case starts from A = 0.24 and C = 2 and lists what both should be afterwards. A linear
    // A is a rate per time, so 0.24 per day becomes 0.24 / 24 = 0.01 per hour. In the logarithmic
    // and periodic types time is multiplied by C, so C becomes 2 / 24 and A stays. A change of
    // length scales A alone, from 0.24 m to 24 cm.
    const struct {
        const char *name;
        TCorrectionType type;
        TConvType from, to;
        bool time;
        double A, C; // after
    } cases[] = {
        {"linear, days to hours", ctLinear, units::d, units::h, true, 0.01, 2},
        {"simple, days to hours", ctSimple, units::d, units::h, true, 0.24, 2},
        {"logarithmic, days to hours", ctLogarithmic, units::d, units::h, true, 0.24, 2.0 / 24},
        {"periodic, days to hours", ctPeriodic, units::d, units::h, true, 0.24, 2.0 / 24},
        {"metres to centimetres", ctPeriodic, units::m, units::cm, false, 24, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TDataCorrection k;
        k.SetCorrectionType(c.type);
        k.SetA(0.24);
        k.SetC(2);
        // The unit under test comes from the case, and the other one is a fixed filler. The time
        // cases run with metres and the length case with seconds.
        setUnits(k, c.time ? units::m : c.from, c.time ? c.from : units::s, units::Pa);
        if (c.time)
            k.ConvertTime(c.to);
        else
            k.ConvertLength(c.to);
        // The tolerance for A is relative because the expected values run from 0.01 to 24. A fixed
        // 1e-15 would be finer than a double can resolve near 24.
        EXPECT_NEAR(k.A(), c.A, 1e-15 * std::fabs(c.A));
        EXPECT_NEAR(k.C(), c.C, 1e-15);
    }

    // This correction gets no unit callbacks, so each call must throw an error naming the quantity
    // that lacks a unit.
    TDataCorrection none;
    const struct {
        std::function<void()> call;
        const char *text;
    } missing[] = {
        {[&] { none.ConvertLength(units::m); }, "No unit specified for Length"},
        {[&] { none.ConvertTime(units::s); }, "No unit specified for Time"},
        {[&] { none.Unit_P(); }, "No unit specified for Pressure"},
    };
    for (const auto &m : missing) {
        try {
            m.call();
            // Reached only when the call returned normally. Without this line a missing exception
            // would pass unnoticed, as the checks sit in the catch block.
            ADD_FAILURE() << m.text;
        } catch (const EModelError &e) {
            EXPECT_EQ(e.message(), QString::fromLatin1(m.text));
        }
    }
}

TEST_F(DataCorrection, TrendFromItsData)
{
    TTrendCorrection trend;
    EXPECT_EQ(trend.Name(), QStringLiteral("Trend Correction"));
    EXPECT_EQ(trend.CorrectionType(), ctLinear);
    EXPECT_TRUE(trend.Global());

    // One point: nothing is computed.
    trend.SetA(5);
    // With one point CalculateTrend must leave early: A keeps the 5 set above and the result text
    // stays empty. RefreshMTX comes between adding points and calculating here and in each later
    // step of this test.
    trend.TrendData().AddDatapoint(0, 1);
    trend.TrendData().RefreshMTX(nullptr, nullptr, false);
    trend.CalculateTrend();
    EXPECT_EQ(trend.A(), 5);
    EXPECT_TRUE(trend.TTestResult().isEmpty());

    // Two points: the test does not run, so A, B and the figures are 0.
    trend.TrendData().AddDatapoint(1, 2);
    trend.TrendData().RefreshMTX(nullptr, nullptr, false);
    trend.CalculateTrend();
    // The old A = 5 must be overwritten, unlike in the one-point case. Two points leave 2 - 2 = 0
    // degrees of freedom, and the text reports the trend as not significant.
    EXPECT_EQ(trend.A(), 0);
    EXPECT_EQ(trend.B(), 0);
    EXPECT_EQ(trend.TTestResult(), QStringLiteral("t-Test Result: Trend is not significant\r\n"
                                                  "Confidence Interval for t-Test [%]: 95\r\n"
                                                  "Degrees of Freedom: 0\r\n"
                                                  "t-Test Result: 0\r\n"
                                                  "Critical Value: 0\r\n"
                                                  "Pearson Correlation Coefficient: 0"));

    // Twelve points on a line; the critical value is the published r of 10
    // degrees of freedom at 5 % (0.5760), t = -2.228139.
    trend.TrendData().FreeAll();
    // The points lie exactly on y = 2 + 0.5·x, so the fit must return slope 0.5, intercept 2 and a
    // correlation of 1. Twelve points give 12 - 2 = 10 degrees of freedom.
    for (int i = 0; i < 12; ++i)
        trend.TrendData().AddDatapoint(i, 2 + 0.5 * i);
    trend.TrendData().RefreshMTX(nullptr, nullptr, false);
    trend.CalculateTrend();
    EXPECT_NEAR(trend.A(), 0.5, 1e-14);
    EXPECT_NEAR(trend.B(), 2, 1e-13);
    EXPECT_EQ(trend.TTestResult(), QStringLiteral("t-Test Result: Trend is significant\r\n"
                                                  "Confidence Interval for t-Test [%]: 95\r\n"
                                                  "Degrees of Freedom: 10\r\n"
                                                  "t-Test Result: -2.2281389\r\n"
                                                  "Critical Value: 0.57598299\r\n"
                                                  "Pearson Correlation Coefficient: 1"));
    // The correction takes the trend out of a reading, so its sign is opposite to the slope:
    // -0.5·4 = -2. The intercept B = 2 does not enter, or the result would be shifted by 2.
    EXPECT_NEAR(trend.GetValue(4), -2, 1e-13);

    // Reading recomputes A and B from the stored data.
    trend.SetA(99);
    // 99 and 98 do not fit the twelve points. If reading kept the stored coefficients, they would
    // come back instead of 0.5 and 2.
    trend.SetB(98);
    QByteArray bytes;
    {
        BinaryStream s(&bytes);
        WriteStreamObject(&trend, s);
    }
    BinaryStream in(&bytes);
    auto back = ReadStreamObjectOf<TTrendCorrection>(in);
    EXPECT_NEAR(back->A(), 0.5, 1e-14);
    EXPECT_NEAR(back->B(), 2, 1e-13);
    EXPECT_EQ(back->TrendData().Count(), 12);

    // Units: the trend data are rescaled with the slope.
    setUnits(trend, units::m, units::d, units::Pa);
    // A is set by hand to tell scaling from refitting. Scaling gives 0.24 / 24 = 0.01, whereas a
    // new fit of the hourly data would give 0.5 / 24, about 0.0208. The second point moves from x
    // = 1 day to 24 hours, and its 2.5 m then becomes 250 cm.
    trend.SetA(0.24);
    trend.ConvertTime(units::h);
    EXPECT_NEAR(trend.A(), 0.01, 1e-16);
    EXPECT_EQ(trend.TrendData().MTX()(1, 0), 24);
    trend.ConvertLength(units::cm);
    EXPECT_NEAR(trend.TrendData().MTX()(1, 1), 250, 1e-12);
}

TEST_F(DataCorrection, BarometricResponse)
{
    TBarometricCorrection baro;
    EXPECT_EQ(baro.Name(), QStringLiteral("Barometric Correction"));
    setUnits(baro, units::m, units::d, units::mbar);
    // The barometric efficiency is fetched through a callback, like the units, and not stored in
    // the correction.
    baro.SetOnGetBE([] { return 0.5; });
    baro.AtmData().AddDatapoint(0, 1000);
    EXPECT_EQ(baro.GetValue(1), 0); // one reading contributes nothing
    baro.AtmData().AddDatapoint(1, 1010);
    // A pressure rise lowers the water level, hence the minus sign. The change counts from the
    // first reading: 0.5·1000 / 9807.057 is about 0.051 m at t = 1 and zero at t = 0. Times in
    // between are interpolated linearly, so t = 0.25 gives a quarter of it.
    const double full = -0.5 * 1000 / (999.7 * 9.81); // 10 mbar = 1000 Pa
    const struct {
        double t, value;
    } cases[] = {{0, 0}, {1, full}, {0.5, full / 2}, {0.25, full / 4}};
    for (const auto &c : cases)
        EXPECT_NEAR(baro.GetValue(c.t), c.value, 1e-15) << c.t;
    // The same in centimetres and hours.
    TBarometricCorrection cm;
    // Hour 12 of 24 is the same moment as half a day, so the result is half the full correction,
    // times 100 for centimetres. This fails if either the length or the time unit is left out of
    // the calculation.
    setUnits(cm, units::cm, units::h, units::mbar);
    cm.SetOnGetBE([] { return 0.5; });
    cm.AtmData().AddDatapoint(0, 1000);
    cm.AtmData().AddDatapoint(24, 1010);
    EXPECT_NEAR(cm.GetValue(12), 100 * full / 2, 1e-13);

    // Without the efficiency callback the result is NaN. A zero would look like a valid correction
    // of nothing.
    TBarometricCorrection noBE;
    setUnits(noBE, units::m, units::d, units::mbar);
    noBE.AtmData().AddDatapoint(0, 1000);
    noBE.AtmData().AddDatapoint(1, 1010);
    EXPECT_TRUE(std::isnan(noBE.GetValue(1)));

    // Conversion rewrites the stored readings: 1010 mbar become 101000 Pa and day 1 becomes hour
    // 24. Both products are whole numbers, so they are compared exactly.
    baro.ConvertPressure(units::Pa);
    EXPECT_EQ(baro.AtmData().MTX()(1, 1), 101000);
    baro.ConvertTime(units::h);
    EXPECT_EQ(baro.AtmData().MTX()(1, 0), 24);

    // An empty list yields 0. With true the value is interpolated linearly, so halfway between (0,
    // 1) and (2, 3) it is 2. With false a spline is used, which refuses two points by throwing.
    TTimePressure p;
    EXPECT_EQ(p.GetPValue(3, true), 0);
    p.AddDatapoint(0, 1);
    p.AddDatapoint(2, 3);
    EXPECT_EQ(p.GetPValue(1, true), 2);
    EXPECT_THROW(p.GetPValue(1, false), std::invalid_argument); // a spline needs three
}

// Returns the full stream form of an object, class name included, so that two objects can be
// compared byte by byte.
QByteArray written(const TObject &obj)
{
    QByteArray bytes;
    BinaryStream s(&bytes);
    WriteStreamObject(&obj, s);
    return bytes;
}

TEST_F(DataCorrection, StreamsRoundTripAndRefuseDamage)
{
    TDataCorrection formula;
    formula.SetName(QStringLiteral("drift"));
    formula.SetCorrectionType(ctLogarithmic);
    formula.SetA(1);
    formula.SetB(2);
    formula.SetC(3);
    formula.SetD(4);
    formula.SetGlobal(true);
    formula.SetObservedAt(QStringLiteral("B 7"));
    formula.SetStartTime(QStringLiteral("08:00"));
    // The expected bytes are put together by hand so that a change of the file layout shows up
    // even if reader and writer change alike. The order is the length of the class name (15), the
    // name, the correction's name, A to D, type, Global, then ObservedAt and StartTime.
    QByteArray expected;
    {
        BinaryStream s(&expected);
        s.writeU8(15);
        s.writeBytes("TDataCorrection");
        WriteStreamString(s, QStringLiteral("drift"));
        for (double v : {1.0, 2.0, 3.0, 4.0})
            s.writeDouble(v);
        s.writeU8(ctLogarithmic);
        s.writeBool(true);
        WriteStreamString(s, QStringLiteral("B 7"));
        WriteStreamString(s, QStringLiteral("08:00"));
    }
    EXPECT_EQ(written(formula), expected);

    TTrendCorrection trend;
    for (int i = 0; i < 4; ++i)
        trend.TrendData().AddDatapoint(i, i * i);
    TBarometricCorrection baro;
    baro.AtmData().AddDatapoint(0, 1000);
    baro.AtmData().AddDatapoint(1, 1001);
    const TObject *objects[] = {&formula, &trend, &baro};
    for (const TObject *obj : objects) {
        SCOPED_TRACE(obj->ClassName().toStdString());
        const QByteArray bytes = written(*obj);
        QByteArray copy = bytes;
        BinaryStream s(&copy);
        auto back = ReadStreamObject(s);
        // The reader must use up exactly what the writer produced. Bytes left over would be taken
        // as the start of the next object in a larger file.
        EXPECT_TRUE(s.atEnd());
        // The trend's A and B are recomputed, so compare the second write.
        const QByteArray again = written(*back);
        // Once A and B have been recomputed, a further read and write must change nothing, so for
        // the trend the second and third writes are compared.
        if (obj == &trend) {
            QByteArray c2 = again;
            BinaryStream s2(&c2);
            EXPECT_EQ(written(*ReadStreamObject(s2)), again);
        } else {
            EXPECT_EQ(again, bytes);
        }
        // Every proper prefix, from zero bytes to one short of the end, must end in a StreamError
        // and not in a half-filled object.
        for (int n = 0; n < bytes.size(); ++n) {
            QByteArray cut = bytes.left(n);
            BinaryStream cs(&cut);
            EXPECT_THROW(ReadStreamObject(cs), StreamError) << n;
        }
    }

    QByteArray badType = expected;
    // The index adds up the fields before the type byte: 1 + 15 for the class name, 4 for the
    // string length, 10 for the five characters of "drift" at two bytes each, and 4·8 for the
    // coefficients. The value 4 is not a valid type.
    badType[16 + 4 + 10 + 32] = 4; // the byte after the four coefficients
    BinaryStream bs(&badType);
    EXPECT_THROW(ReadStreamObject(bs), StreamError);

    // Files before 5.4 end after Global.
    QByteArray old;
    {
        BinaryStream s(&old);
        s.writeU8(15);
        s.writeBytes("TDataCorrection");
        s.writeI32(3);
        s.writeBytes("old");
        for (double v : {1.0, 2.0, 3.0, 4.0})
            s.writeDouble(v);
        s.writeU8(ctSimple);
        s.writeBool(false);
    }
    // The scope makes the reader treat the data as version 5.3, so it has to exist before the read
    // and outlive it. Under that version the name is a 32-bit length followed by one byte per
    // character, and the two missing strings come back empty.
    TFileVersionScope scope(5, 3);
    BinaryStream os(&old);
    auto fromOld = ReadStreamObjectOf<TDataCorrection>(os);
    EXPECT_TRUE(os.atEnd());
    EXPECT_EQ(fromOld->Name(), QStringLiteral("old"));
    EXPECT_TRUE(fromOld->ObservedAt().isEmpty());
    EXPECT_TRUE(fromOld->StartTime().isEmpty());
}

TEST_F(DataCorrection, EditingThroughTheDialogs)
{
    ScopedModelDialogs dialogs;
    TDataCorrection k;
    setUnits(k, units::m, units::min, units::Pa);
    k.SetCorrectionType(ctPeriodic);
    k.SetA(2);
    TCorrectionDialogState seen;
    // The handler first copies the state it was given, so the test can check what Edit put into
    // the dialog, and then fills in the user's answers. Returning true stands for OK.
    dialogs->correctionDialog = [&](TCorrectionDialogState &s) {
        seen = s;
        s.Name = QStringLiteral("tide");
        s.TypeIndex = 3;
        s.AText = QStringLiteral("0.5");
        s.BText = QStringLiteral("1");
        s.CText = QStringLiteral("0.25");
        s.D = 2;
        s.AllWells = true;
        return true;
    };
    EXPECT_TRUE(k.Edit());
    EXPECT_EQ(seen.StrLength, QStringLiteral("m"));
    EXPECT_EQ(seen.StrTime, QStringLiteral("min"));
    // Numbers reach the dialog as text. A = 2 shows as "2", while B, never entered, shows as an
    // empty field instead of a NaN.
    EXPECT_EQ(seen.AText, QStringLiteral("2"));
    EXPECT_TRUE(seen.BText.isEmpty());
    EXPECT_EQ(seen.D, 1); // D not entered shows 1
    EXPECT_EQ(k.Name(), QStringLiteral("tide"));
    EXPECT_TRUE(k.Global());
    EXPECT_EQ(k.A(), 0.5);
    EXPECT_EQ(k.B(), 1);
    EXPECT_EQ(k.C(), 0.25);
    EXPECT_EQ(k.D(), 2);
    dialogs->correctionDialog = [](TCorrectionDialogState &) { return false; };
    EXPECT_FALSE(k.Edit());
    dialogs->correctionDialog = nullptr;

    // Grid rows that do not hold two numbers are skipped.
    TBarometricCorrection baro;
    setUnits(baro, units::m, units::h, units::mbar);
    baro.SetObservedAt(QStringLiteral("roof"));
    dialogs->atmDialog = [](TAtmDialogState &s) {
        EXPECT_EQ(s.s_Time, QStringLiteral("h"));
        EXPECT_EQ(s.s_Pressure, QStringLiteral("mbar"));
        EXPECT_EQ(s.ObservedAt, QStringLiteral("roof"));
        // Of the four rows only the first and last hold two numbers. The matrix therefore has two
        // rows, and its row 1 is the reading 1002 from the last grid row.
        s.Rows = {{"0", "1000"}, {"time", "pressure"}, {"1", ""}, {"2", "1002"}};
        s.ObservedAt = QStringLiteral("mast");
        return true;
    };
    EXPECT_TRUE(baro.Edit());
    EXPECT_EQ(baro.ObservedAt(), QStringLiteral("mast"));
    ASSERT_EQ(baro.AtmData().MTX().Rows(), 2);
    EXPECT_EQ(baro.AtmData().MTX()(1, 1), 1002);
    dialogs->atmDialog = nullptr;

    TPressureWaterlevel pw;
    pw.AddDatapoint(1, 1);
    dialogs->beDialog = [](TBEDialogState &s) {
        EXPECT_EQ(s.Unit_P, units::mbar);
        EXPECT_EQ(s.Unit_L, units::m);
        EXPECT_EQ(s.Rows.size(), 1u);
        // The accepted rows replace the one point the list had, and the row with "x" drops out,
        // which leaves two. The dialog hands back -0.49, and BE() reports it as 0.49.
        s.Rows = {{"1000", "2.5"}, {"x", "1"}, {"1010", "2.45"}};
        s.BE = -0.49;
        return true;
    };
    QString unused;
    EXPECT_TRUE(pw.ExceDlg(units::mbar, units::m, unused));
    EXPECT_EQ(pw.Count(), 2);
    EXPECT_EQ(pw.BE(), 0.49);
    dialogs->beDialog = nullptr;

    TTrendCorrection trend;
    setUnits(trend, units::m, units::d, units::Pa);
    trend.WellNames() << QStringLiteral("OW 1") << QStringLiteral("OW 2");
    dialogs->trendDialog = [](TTrendDialogState &s) {
        EXPECT_EQ(s.WellNames.size(), 2);
        // The rows come unsorted, with one duplicate and one blank. What remains is (0, 1), (1,
        // 1.1), (2, 1.2), with slope 0.2 / 2 = 0.1. Edit computes that slope itself; the test
        // never calls CalculateTrend.
        s.Rows = {{"2", "1.2"}, {"0", "1"}, {"1", "1.1"}, {"1", "1.1"}, {"", ""}};
        s.ObservedAt = QStringLiteral("OW 2");
        s.StartTime = QStringLiteral("1 May");
        return true;
    };
    EXPECT_TRUE(trend.Edit());
    EXPECT_EQ(trend.ObservedAt(), QStringLiteral("OW 2"));
    EXPECT_EQ(trend.StartTime(), QStringLiteral("1 May"));
    ASSERT_EQ(trend.TrendData().Count(), 3); // sorted, duplicate removed
    EXPECT_EQ(trend.TrendData().Items(0)->X(), 0);
    EXPECT_NEAR(trend.A(), 0.1, 1e-14);
}

} // namespace
} // namespace brv

namespace brv {
namespace {

TEST_F(DataCorrection, UndefinedLogarithmAndEmptyEfficiencyChangeNothing)
{
    ScopedModelDialogs dialogs;
    TDataCorrection k;
    setUnits(k, units::m, units::min, units::Pa);
    k.SetA(1);
    // Each pair makes B + C·x zero or negative for some positive x: -1 + x below 1, 1 - 0.1·x from
    // 10 on, and 0 + 0·x everywhere. Edit must refuse all three even though the dialog returned
    // OK.
    for (const auto &[b, c] : {std::pair{"-1", "1"}, std::pair{"1", "-0.1"}, std::pair{"0", "0"}}) {
        dialogs->correctionDialog = [&](TCorrectionDialogState &s) {
            s.TypeIndex = 2;
            s.AText = QStringLiteral("3");
            s.BText = QString::fromLatin1(b);
            s.CText = QString::fromLatin1(c);
            return true;
        };
        EXPECT_FALSE(k.Edit()) << b << c;
        // A refusal is all or nothing. Neither the type nor the A = 3 from the same dialog may get
        // through.
        EXPECT_EQ(k.CorrectionType(), ctSimple);
        EXPECT_EQ(k.A(), 1);
    }
    // B = 0 is allowed with a positive C, because the argument is then positive for each x above
    // 0. C = 0 is allowed with a positive B, which gives a constant.
    EXPECT_TRUE(LogCorrectionDefined(0, 1));
    EXPECT_TRUE(LogCorrectionDefined(2, 0));

    // OK with no pair of numbers keeps the data and the efficiency.
    TPressureWaterlevel pw;
    pw.AddDatapoint(1000, 2);
    pw.AddDatapoint(1010, 2.05);
    pw.SetBE(0.49);
    // The handler confirms with a BE of 0 but without a usable row. ExceDlg must then return
    // false, and neither the two points nor the 0.49 may be overwritten.
    dialogs->beDialog = [](TBEDialogState &s) {
        s.Rows = {{"", ""}, {"x", "1"}};
        s.BE = 0;
        return true;
    };
    QString unused;
    EXPECT_FALSE(pw.ExceDlg(units::mbar, units::m, unused));
    EXPECT_EQ(pw.Count(), 2);
    EXPECT_EQ(pw.BE(), 0.49);
}

} // namespace
} // namespace brv
