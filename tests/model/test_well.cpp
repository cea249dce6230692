#include "model/well.h"

#include "foundation/persist/class_registry.h"
#include "foundation/persist/file_header.h"
#include "foundation/persist/status.h"
#include "platform/binary_stream.h"
#include "solutions/weeks_correction.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

namespace brv {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TWell sampleWell()
{
    TWell w;
    w.SetName(QStringLiteral("PW 1"));
    w.SetFullyPenetrating(false);
    w.SetY(2);
    w.SetX(1);
    w.SetBenchmarkAlt(3);
    w.SetAltitude(4);
    w.SetScreenRadius(5);
    w.SetScreenLength(6);
    w.SetCasingRadius(7);
    w.SetBoringRadius(8);
    w.SetGravelPorosity(9);
    w.SetUseRW(true);
    w.SetBValue(10);
    w.SetTrivadel(true);
    w.SetDirection(11);
    w.SetDip(12);
    return w;
}

QByteArray written(const TWell &w)
{
    QByteArray bytes;
    BinaryStream s(&bytes);
    w.Write(s);
    return bytes;
}

void expectSameWell(const TWell &a, const TWell &b)
{
    EXPECT_EQ(a.Name(), b.Name());
    EXPECT_EQ(a.FullyPenetrating(), b.FullyPenetrating());
    EXPECT_EQ(a.UseRW(), b.UseRW());
    EXPECT_EQ(a.Trivadel(), b.Trivadel());
    const double av[] = {a.Y(),
                         a.X(),
                         a.BenchmarkAlt(),
                         a.Altitude(),
                         a.ScreenRadius(),
                         a.ScreenLength(),
                         a.CasingRadius(),
                         a.BoringRadius(),
                         a.GravelPorosity(),
                         a.BValue(),
                         a.Direction(),
                         a.Dip()};
    const double bv[] = {b.Y(),
                         b.X(),
                         b.BenchmarkAlt(),
                         b.Altitude(),
                         b.ScreenRadius(),
                         b.ScreenLength(),
                         b.CasingRadius(),
                         b.BoringRadius(),
                         b.GravelPorosity(),
                         b.BValue(),
                         b.Direction(),
                         b.Dip()};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(av[i], bv[i]) << "value " << i;
}

TEST(Well, NewWellHasNothingEnteredAndIsFullyPenetrating)
{
    TWell w;
    EXPECT_TRUE(w.FullyPenetrating());
    for (double v : {w.X(), w.Y(), w.Altitude(), w.BenchmarkAlt(), w.BValue(), w.Direction()})
        EXPECT_TRUE(std::isnan(v));
    EXPECT_EQ(w.ScreenRadius(), 0);
    EXPECT_EQ(w.Dip(), 0);
    EXPECT_FALSE(w.UseRW());
    EXPECT_FALSE(w.Trivadel());
    EXPECT_TRUE(w.Name().isEmpty());
}

TEST(Well, DirectionIsKeptInHalfOpenRange)
{
    const struct {
        double in, out;
    } cases[] = {
        {270, 90},  {360, 0},     {-90, 90}, {540, 0},     {-720, 0},     {179.5, 179.5},
        {180, 0},   {0, 0},       {-0.0, 0}, {-1e-20, 0},  {-180, 0},     {-1, 179},
        {1e300, 0}, {DBL_MAX, 0}, {45, 45},  {kInf, kNaN}, {-kInf, kNaN}, {kNaN, kNaN},
    };
    for (const auto &c : cases) {
        TWell w;
        w.SetDirection(c.in);
        if (std::isnan(c.out)) {
            EXPECT_TRUE(std::isnan(w.Direction())) << c.in;
        } else {
            EXPECT_NEAR(w.Direction(), c.out, 1e-9) << c.in;
        }
    }
    // Huge values of either sign end inside the range.
    for (double v : {-1e300, -DBL_MAX, -3.7e17, 7.1e22, -DBL_MIN, 179.99999999999997}) {
        const double d = NormalizeWellDirection(v);
        EXPECT_GE(d, 0) << v;
        EXPECT_LT(d, 180) << v;
    }
}

TEST(Well, StreamKeepsFieldOrder)
{
    const QByteArray bytes = written(sampleWell());
    QByteArray copy = bytes;
    BinaryStream s(&copy);
    EXPECT_EQ(s.readI32(), 4); // "PW 1" in UTF-16
    s.readBytes(8);
    EXPECT_EQ(s.readU8(), 0); // not fully penetrating
    for (double v : {2, 1, 3, 4, 5, 6, 7, 8, 9})
        EXPECT_EQ(s.readDouble(), v);
    EXPECT_EQ(s.readU8(), 1); // UseRW
    EXPECT_EQ(s.readDouble(), 10);
    EXPECT_EQ(s.readU8(), 1); // Trivadel
    EXPECT_EQ(s.readDouble(), 11);
    EXPECT_EQ(s.readDouble(), 12);
    EXPECT_TRUE(s.atEnd());

    QByteArray again = bytes;
    BinaryStream in(&again);
    TWell back(Bare);
    back.Read(in);
    expectSameWell(back, sampleWell());
    EXPECT_EQ(written(back), bytes);
}

TEST(Well, OlderFilesLackTheHorizontalWellFields)
{
    // The current form cut where each older version ends.
    const QByteArray current = written(sampleWell());
    const int withoutDip = current.size() - 8;
    const int withoutHorizontal = withoutDip - 9;
    {
        TFileVersionScope version(6, 1);
        QByteArray b = current.left(withoutDip);
        BinaryStream in(&b);
        TWell w(Bare);
        w.Read(in);
        EXPECT_TRUE(in.atEnd());
        EXPECT_TRUE(w.Trivadel());
        EXPECT_EQ(w.Direction(), 11);
        EXPECT_EQ(w.Dip(), 0);
    }
    {
        TFileVersionScope version(5, 8);
        // Major 5 strings are an int32 byte count and 8-bit text.
        QByteArray b;
        BinaryStream out(&b);
        out.writeI32(4);
        out.writeBytes("PW 1");
        out.writeBytes(current.mid(12, withoutHorizontal - 12));
        BinaryStream in(&b);
        TWell w;
        w.Read(in);
        EXPECT_TRUE(in.atEnd());
        EXPECT_EQ(w.Name(), QStringLiteral("PW 1"));
        EXPECT_EQ(w.BValue(), 10);
        EXPECT_FALSE(w.Trivadel());
        EXPECT_EQ(w.Direction(), 0); // not NaN
        EXPECT_EQ(w.Dip(), 0);
    }
}

TEST(Well, TruncatedStreamIsRefused)
{
    const QByteArray full = written(sampleWell());
    for (int cut : {0, 3, 12, 20, static_cast<int>(full.size()) - 1}) {
        QByteArray b = full.left(cut);
        BinaryStream in(&b);
        TWell w;
        EXPECT_THROW(w.Read(in), StreamError) << cut;
    }
}

TEST(Well, TravelsAsRegisteredObject)
{
    RegisterWellClasses();
    QByteArray bytes;
    BinaryStream out(&bytes);
    const TWell w = sampleWell();
    WriteStreamObject(&w, out);
    BinaryStream in(&bytes);
    auto back = ReadStreamObjectOf<TWell>(in);
    expectSameWell(*back, w);
}

TEST(Well, EffectiveRadiusAndItsWarning)
{
    TWell w;
    w.SetName(QStringLiteral("B1"));
    w.SetScreenRadius(0.1);
    w.SetBoringRadius(0.2);
    w.SetGravelPorosity(0.3);
    EXPECT_NEAR(w.EffectiveRadius(), std::sqrt(0.019), 1e-15);
    EXPECT_TRUE(w.RW_Message().isEmpty()); // UseRW off
    w.SetUseRW(true);
    EXPECT_TRUE(w.RW_Message().isEmpty());

    const QString warning = QStringLiteral("[Warning] Calculating effective radius r(w) for B1 returns invalid "
                                           "value. "
                                           "Please check R (screen radius), B (borehole radius) and n (porosity).");
    w.SetGravelPorosity(0);
    EXPECT_EQ(w.EffectiveRadius(), 0.1);
    EXPECT_EQ(w.RW_Message(), warning);
    w.SetGravelPorosity(kNaN);
    EXPECT_EQ(w.RW_Message(), warning);

    w.SetScreenLength(4);
    w.SetBValue(10);
    EXPECT_EQ(w.DValue(), 6);
}

TEST(Well, DistancesReportWhatIsMissing)
{
    TStatus status;
    TWell a, b;
    a.SetName(QStringLiteral("A"));
    b.SetName(QStringLiteral("B"));
    a.SetX(0);
    a.SetY(0);
    b.SetX(3);
    b.SetY(4);

    EXPECT_EQ(a.GetWellDistance(nullptr, &status), 0);
    EXPECT_EQ(a.GetWellDistance(&b, &status), 5);
    EXPECT_EQ(a.GetWellDistance(6, 8), 10);
    EXPECT_EQ(status.Count(), 0);

    // Own radius: screen radius 0 without UseRW.
    EXPECT_EQ(a.GetWellDistance(&a, &status), 0);
    ASSERT_EQ(status.Count(), 1);
    EXPECT_EQ(status[0], QStringLiteral("[Error] Enter a screen radius in the wells table for A."));

    // With UseRW the effective radius counts.
    a.SetUseRW(true);
    a.SetScreenRadius(0.1);
    a.SetBoringRadius(0.3);
    a.SetGravelPorosity(0.5);
    EXPECT_NEAR(a.GetWellDistance(&a, &status), std::sqrt(0.05), 1e-15);

    // Coinciding and unplaced wells: the other well's name comes first.
    b.SetX(0);
    b.SetY(0);
    status.Clear();
    EXPECT_EQ(a.GetWellDistance(&b, &status), 0);
    TWell c;
    c.SetName(QStringLiteral("C"));
    EXPECT_TRUE(std::isnan(a.GetWellDistance(&c, &status)));
    EXPECT_TRUE(std::isnan(a.GetWellDistance(&c))); // no status list, no report
    ASSERT_EQ(status.Count(), 2);
    EXPECT_EQ(status[0], QStringLiteral("[Error] Distance from B to A is 0. Enter well "
                                        "coordinates in the <Pumping Test> tab."));
    EXPECT_EQ(status[1], QStringLiteral("[Error] Distance from C to A is 0. Enter well "
                                        "coordinates in the <Pumping Test> tab."));
}

TEST(Well, WeeksTermOfAnObservationWell)
{
    TWell pump, obs;
    pump.SetX(0);
    pump.SetY(0);
    pump.SetBValue(15); // screen from 5 to 15 below the aquifer top
    pump.SetScreenLength(10);
    obs.SetX(6);
    obs.SetY(8);
    obs.SetBValue(8); // a piezometer at depth 8
    // c = sqrt(0.25) * 10 / 20
    EXPECT_DOUBLE_EQ(obs.WeeksFS(0.25, 20, &pump), WeeksFSPoint(20, 5, 15, 8, 0.25));
    EXPECT_NE(obs.WeeksFS(0.25, 20, &pump), 0);
    obs.SetScreenLength(6); // screen from 2 to 8
    EXPECT_DOUBLE_EQ(obs.WeeksFS(0.25, 20, &pump), WeeksFSInterval(20, 8, 5, 15, 2, 0.25));
    // An observation screen over the whole thickness sees no partial-penetration effect.
    obs.SetBValue(20);
    obs.SetScreenLength(20);
    EXPECT_NEAR(obs.WeeksFS(0.25, 20, &pump), 0, 1e-12);

    for (double kvkh : {0.0, -1.0, kNaN})
        EXPECT_EQ(obs.WeeksFS(kvkh, 20, &pump), 0);
    EXPECT_EQ(obs.WeeksFS(1, 0, &pump), 0);
    EXPECT_EQ(obs.WeeksFS(1, 20, nullptr), 0);
    EXPECT_EQ(pump.WeeksFS(1, 20, &pump), 0);
    obs.SetX(0);
    obs.SetY(0);
    EXPECT_EQ(obs.WeeksFS(1, 20, &pump), 0); // same place
}

} // namespace
} // namespace brv
