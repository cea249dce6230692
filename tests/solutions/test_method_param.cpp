#include "foundation/persist/file_header.h"
#include "foundation/persist/stream_helpers.h"
#include "platform/binary_stream.h"
#include "solutions/method_param.h"
#include "solutions/solution_dialogs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace brv;

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

TMethodParam transmissivity()
{
    return TMethodParam(QStringLiteral("Transmissivity"), QStringLiteral("T"), 0.001, 1e-12, 10, units::m2_s, true);
}

template <class T> QByteArray written(const T &obj)
{
    QByteArray bytes;
    BinaryStream s(&bytes);
    obj.Write(s);
    return bytes;
}

} // namespace

TEST(MethodParamClamp, ValueSetterTable)
{
    struct Case {
        double min, max, x, expected;
    };
    const Case cases[] = {
        {1e-12, 10, 20, 10},       {1e-12, 10, NaN, 10},  {1e-12, 10, 5, 5},      {1e-12, 10, 1e-13, 1e-12},
        {1e-12, 10, 10, 10},       {1e-12, 10, 1e-12, 1e-12},
        // bounds crossed: the upper bound is tested first
        {5, 1, 0, 5},              {5, 1, 3, 1},          {5, 1, 0.5, 5},
        // infinite bounds leave that side open
        {-Inf, Inf, 1e300, 1e300}, {-Inf, Inf, -1e300, -1e300}, {-Inf, Inf, NaN, Inf},
    };
    for (const Case &c : cases) {
        TMethodParam p;
        p.SetMinValue(c.min);
        p.SetMaxValue(c.max);
        p.SetValue(c.x);
        EXPECT_EQ(p.Value(), c.expected) << c.min << " " << c.max << " " << c.x;
    }
}

TEST(MethodParamClamp, ConstructorClampsAndBoundsDoNotReclamp)
{
    TMethodParam p(QStringLiteral("P"), QStringLiteral("P"), 1e7, 1, 1e6, 0, false);
    EXPECT_EQ(p.Value(), 1e6);
    EXPECT_FALSE(p.Visible());
    EXPECT_FALSE(p.Locked());
    EXPECT_EQ(p.DisplayMask(), QStringLiteral("0.00E-0"));
    p.SetMaxValue(10);
    EXPECT_EQ(p.Value(), 1e6);
    p.SetValue(p.Value());
    EXPECT_EQ(p.Value(), 10);
}

TEST(MethodParamUnits, Version5RemapTable)
{
    struct Case {
        int raw, current;
    };
    const Case cases[] = {
        {117, 117}, {118, 139}, {119, 140}, {121, 142}, {122, 122}, {137, 137}, {138, 149},
        {146, 157}, {147, 147}, {157, 157}, {158, 170}, {160, 172}, {166, 178}, {167, 167},
        {168, 168}, {169, units::cm2_s}, {170, units::cm_s}, {171, 171}, {0, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RemapVersion5Unit(static_cast<TConvType>(c.raw)), c.current) << c.raw;
    // one look-up: 158 becomes 170 (m/s) and stays there, although an old
    // 170 would have become 179
    EXPECT_EQ(RemapVersion5Unit(158), units::m_s);
}

TEST(MethodParamUnits, ConvertUnitFollowsTransmissivityFamily)
{
    TMethodParam k(QStringLiteral("K"), QStringLiteral("K"), 1e-3, 1e-12, 10, units::m_s, true);
    k.ConvertUnit(units::m2_d); // a conductivity follows to m/d
    EXPECT_EQ(k.ValueUnit(), units::m_d);
    EXPECT_NEAR(k.Value(), 86.4, 1e-9);
    EXPECT_NEAR(k.MaxValue(), 864000, 1e-6);

    TMethodParam t = transmissivity();
    t.ConvertUnit(units::m_s); // different family: nothing happens
    EXPECT_EQ(t.ValueUnit(), units::m2_s);
    t.ConvertUnit(units::cm2_s);
    EXPECT_EQ(t.ValueUnit(), units::cm2_s);
    EXPECT_NEAR(t.Value(), 10, 1e-12);

    TMethodParam s(QStringLiteral("S"), QStringLiteral("S"), 1e-4, 1e-7, 0.5, 0, true);
    s.ConvertUnit(units::m2_s);
    EXPECT_EQ(s.ValueUnit(), 0);
    EXPECT_EQ(s.Value(), 1e-4);
}

class MethodParamStream : public ::testing::Test {
protected:
    // The stored form of one parameter with the given raw unit and, when
    // locked is 0 or 1, the Locked byte.
    // Strings take the form of the file version in force (8-bit in 5.x).
    static void str(BinaryStream &s, const char *text)
    {
        if (FileVersionMajor() <= 5) {
            s.writeI32(static_cast<std::int32_t>(qstrlen(text)));
            s.writeBytes(QByteArray(text));
        } else {
            WriteStreamString(s, QString::fromLatin1(text));
        }
    }
    static QByteArray stored(TConvType rawUnit, int locked)
    {
        QByteArray bytes;
        BinaryStream s(&bytes);
        str(s, "Transmissivity");
        str(s, "T");
        s.writeDouble(20); // outside its bounds: read without clamping
        s.writeDouble(10);
        s.writeDouble(1e-12);
        s.writeU16(rawUnit);
        s.writeBool(true);
        str(s, "0.00E-0");
        if (locked >= 0)
            s.writeU8(static_cast<std::uint8_t>(locked));
        return bytes;
    }
};

TEST_F(MethodParamStream, RoundTripsByteForByte)
{
    TMethodParam p = transmissivity();
    p.SetLocked(true);
    p.SetDisplayMask(QStringLiteral("0.###"));
    const QByteArray first = written(p);
    TMethodParam back{Bare};
    BinaryStream in(const_cast<QByteArray *>(&first));
    back.Read(in);
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(written(back), first);
    EXPECT_TRUE(back.Locked());
    EXPECT_EQ(back.ShortName(), QStringLiteral("T"));
}

TEST_F(MethodParamStream, ReadsWithoutClamping)
{
    QByteArray bytes = stored(units::m2_s, 1);
    BinaryStream in(&bytes);
    TMethodParam p{Bare};
    p.Read(in);
    EXPECT_EQ(p.Value(), 20);
    EXPECT_EQ(p.MaxValue(), 10);
    EXPECT_EQ(p.MinValue(), 1e-12);
}

TEST_F(MethodParamStream, LockedByteByVersion)
{
    struct Case {
        int major, minor;
        bool hasByte;
    };
    for (const Case c : {Case{5, 0, false}, Case{5, 1, true}, Case{6, 0, true}, Case{6, 2, true}}) {
        TFileVersionScope version(c.major, c.minor);
        QByteArray bytes = stored(c.major <= 5 ? 138 : units::m2_s, c.hasByte ? 1 : -1);
        BinaryStream in(&bytes);
        TMethodParam p{Bare};
        p.Read(in);
        EXPECT_TRUE(in.atEnd()) << c.major << "." << c.minor;
        EXPECT_EQ(p.Locked(), c.hasByte);
        EXPECT_EQ(p.ValueUnit(), units::m2_s);
    }
}

TEST_F(MethodParamStream, Version5UnitsAreRemappedOnRead)
{
    TFileVersionScope version(5, 1);
    for (const auto &[raw, current] : {std::pair<int, int>{119, units::min}, {160, units::m_h},
                                      {169, units::cm2_s}, {170, units::cm_s}, {147, 147}}) {
        QByteArray bytes = stored(static_cast<TConvType>(raw), 0);
        BinaryStream in(&bytes);
        TMethodParam p{Bare};
        p.Read(in);
        EXPECT_EQ(p.ValueUnit(), current) << raw;
    }
}

TEST_F(MethodParamStream, DamageIsRefused)
{
    QByteArray unknownUnit = stored(60000, 0);
    BinaryStream in1(&unknownUnit);
    TMethodParam p{Bare};
    EXPECT_THROW(p.Read(in1), StreamError);

    QByteArray truncated = stored(units::m2_s, -1); // no Locked byte in a 6.x file
    BinaryStream in2(&truncated);
    EXPECT_THROW(p.Read(in2), StreamError);
}

TEST(MethAssumptionStream, RoundTripAndDamage)
{
    TMethAssumption a;
    EXPECT_EQ(a.AquiferType(), atConfined);
    a.SetAquiferExtent(aeBoundedBarrier);
    a.SetAquiferIsotropy(aiAnisotropicVertical);
    a.SetAquiferType(atFractureSkin);
    a.SetPumprate(prVariable);
    a.SetWellPenetrating(wpPiezo);
    const QByteArray bytes = written(a);
    ASSERT_EQ(bytes, QByteArray::fromHex("0201050102"));
    TMethAssumption back{Bare};
    QByteArray copy = bytes;
    BinaryStream in(&copy);
    back.Read(in);
    EXPECT_EQ(written(back), bytes);

    for (int field = 0; field < 5; ++field) {
        QByteArray damaged = bytes;
        damaged[field] = char(6);
        BinaryStream din(&damaged);
        TMethAssumption d{Bare};
        EXPECT_THROW(d.Read(din), StreamError) << field;
    }
}

TEST(DimLessParamStream, RoundTrip)
{
    TDimLessParam d(QStringLiteral("β"), QStringLiteral("Typical range 0.001-6"), 0.25);
    const QByteArray bytes = written(d);
    TDimLessParam back{Bare};
    QByteArray copy = bytes;
    BinaryStream in(&copy);
    back.Read(in);
    EXPECT_EQ(back.Name(), QStringLiteral("β"));
    EXPECT_EQ(written(back), bytes);
}

TEST(MethodParamEditors, RangeAndMaskThroughTheirDialogs)
{
    ScopedSolutionDialogs dialogs;
    TMethodParam t = transmissivity();
    TParamRangeDialogState seen;
    dialogs->paramRangeDialog = [&](TParamRangeDialogState &s) {
        seen = s;
        s.MinText = QStringLiteral("-INF");
        s.MaxText = QStringLiteral("1e-4");
        return true;
    };
    ASSERT_TRUE(t.EditRange());
    EXPECT_EQ(seen.Caption, QStringLiteral("Transmissivity"));
    EXPECT_EQ(seen.MinLabel, QStringLiteral("Min [m²/s]"));
    EXPECT_EQ(seen.MaxText, QStringLiteral("10"));
    EXPECT_EQ(t.MinValue(), -Inf);
    EXPECT_EQ(t.MaxValue(), 1e-4);
    EXPECT_EQ(t.Value(), 0.001); // not re-clamped

    TMethodParam s(QStringLiteral("Storage coefficient"), QStringLiteral("S"), 1e-4, 1e-7, 0.5, 0, true);
    dialogs->paramRangeDialog = [&](TParamRangeDialogState &st) {
        seen = st;
        st.MinText = QStringLiteral("0");
        return false; // cancelled
    };
    EXPECT_FALSE(s.EditRange());
    EXPECT_TRUE(seen.MinLabel.isEmpty());
    EXPECT_EQ(s.MinValue(), 1e-7);

    dialogs->valueFormatDialog = [](TValueFormatDialogState &st) {
        EXPECT_EQ(st.Example, 1e-4);
        st.Mask = QStringLiteral("0.###");
        return true;
    };
    ASSERT_TRUE(s.EditDisplayMask());
    EXPECT_EQ(s.DisplayMask(), QStringLiteral("0.###"));
    dialogs->paramRangeDialog = {};
    dialogs->valueFormatDialog = {};
    EXPECT_FALSE(s.EditRange());
}
