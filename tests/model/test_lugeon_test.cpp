#include "model/lugeon_test.h"

#include "foundation/persist/file_header.h"
#include "foundation/persist/stream_helpers.h"
#include "model/project.h"
#include "platform/settings_store.h"

#include "project_samples.h"
#include "support/recording_canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace brv {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A 5 m interval (20 to 25 m) with one reading of 10 l/min at 10 bar.
void oneStep(TLugeonTest &t)
{
    t.SetIntervalTop(20);
    t.SetIntervalBottom(25);
    t.SetUnit_P(units::bar);
    t.SetUnit_Dis(units::l_s);
    t.SetNumPressureSteps(1);
    t.SetNumFlowReading(1);
    t.PressureStep(0)->SetPressure(10);
    t.PressureStep(0)->SetFlowMeterValue(0, 1.0 / 6);
}

QByteArray written(const TLugeonTest &t)
{
    QByteArray bytes;
    BinaryStream s(&bytes);
    t.Write(s);
    return bytes;
}

class LugeonTest : public test::ProjectTest {};

TEST_F(LugeonTest, NewTestHasFiveEmptyStepsAndTheUnitDefaults)
{
    TLugeonTest t;
    EXPECT_EQ(t.NumPressureSteps(), 5);
    EXPECT_EQ(t.NumFlowReading(), 4);
    EXPECT_EQ(t.PressureStep(4)->ReadingCount(), 4);
    EXPECT_TRUE(std::isnan(t.PressureStep(2)->GetFlowMeterValue(3)));
    EXPECT_TRUE(std::isnan(t.AverageLugeons()));
    EXPECT_TRUE(std::isnan(t.PressureStep(0)->Pressure()));
    EXPECT_EQ(t.Unit_P(), units::bar);
    EXPECT_EQ(t.Unit_Vol(), units::m3);
    EXPECT_EQ(t.Unit_Conduc2(), units::m_d);
    EXPECT_EQ(t.MeasurementPosition(), mpBorehole);
    EXPECT_EQ(t.FluxMeasurement(), fmFlux);
    EXPECT_TRUE(t.UseLAsRadius());
    EXPECT_EQ(t.PressureString(), QStringLiteral("Pressure [bar]"));
    EXPECT_EQ(t.GetGroupID(), 2);
}

TEST_F(LugeonTest, LugeonValueAtTheSectionPressure)
{
    EXPECT_DOUBLE_EQ(TLugeonTest::Lugeon(1.0 / 6000, 5, 1e6), 2.0);
    TLugeonTest t;
    oneStep(t);
    EXPECT_NEAR(t.PressureStepLugeon(0), 2.0, 1e-12);
    // Measured at the surface the water column from a gauge 1 m above
    // ground to the groundwater 9 m below adds 10 m of pressure head.
    t.SetMeasurementPosition(mpSurface);
    EXPECT_TRUE(std::isnan(t.PressureStepLugeon(0)));
    t.SetGaugePosition(1);
    t.SetDepthToGW(9);
    EXPECT_NEAR(t.PressureStepLugeon(0), 1.8214, 5e-5);
    // K = Q ln(R/r) / (2 pi L H) with R = L = 5 m and r = 0.05 m typed.
    t.SetUseBoreholeRadius(false);
    t.SetRadiusTestSection(0.05);
    const double H = 1e6 / WaterPressureGradient() + 10;
    EXPECT_NEAR(t.PressureStepConductivity(0), (1.0 / 6000) * std::log(100) / (2 * M_PI * 5 * H), 1e-15);
    double k1, k2, lu;
    t.Interpretation(wdLaminar, k1, k2, lu);
    EXPECT_NEAR(lu, 1.8214, 5e-5);
    EXPECT_NEAR(k2, k1 * 86400, 1e-12);
    const QStringList lines = t.GetInterpretationString(wdLaminar).split("\r\n");
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("Laminar"));
    EXPECT_EQ(lines[1], QStringLiteral("Lugeon: 1.8"));
    EXPECT_TRUE(lines[2].startsWith("Hydraulic Conductivity: ") && lines[2].endsWith(" m/s"));
    EXPECT_TRUE(lines[3].endsWith(" m/d"));
}

// While "Use Borehole Radius" is ticked the conductivity takes the test
// well's boring radius in the test's length unit, exactly as if it had been
// typed with the box off; the stored radius is left as typed. Each case
// against a hand computation of the Lugeon test's K = Q ln(R / r) / (2 pi L H)
// for oneStep: Q = 10 l/min = 1/6000 m³/s, H = 10 bar = 1e6 Pa / (rho g),
// R = L = the 5-unit interval, L, R and r in metres.
TEST_F(LugeonTest, ConductivityTakesTheRadiusThePageShows)
{
    const double Q = 1.0 / 6000, H = 1e6 / WaterPressureGradient(), ft = 0.3048;
    const auto hand = [&](double L, double r) { return Q * std::log(L / r) / (2 * M_PI * L * H); };
    const struct {
        const char *name;
        bool useBore;
        bool withWell;
        double bore;  // the well's boring radius, m
        double typed; // RadiusTestSection, in the test's length unit
        TConvType unit;
        bool toFeet;   // the entries made in metres, then converted to feet
        double radius; // TestSectionRadius, in the test's length unit
        double K;      // m/s
    } cases[] = {
        {"new test: nothing stored, bore 0.05 m", true, true, 0.05, kNaN, units::m, false, 0.05, hand(5, 0.05)},
        {"bore widened to 0.1 m, 0.05 still stored", true, true, 0.1, 0.05, units::m, false, 0.1, hand(5, 0.1)},
        {"box off: 0.08 typed beside a 0.05 m bore", false, true, 0.05, 0.08, units::m, false, 0.08, hand(5, 0.08)},
        {"box off, nothing typed", false, true, 0.05, kNaN, units::m, false, kNaN, kNaN},
        {"box off, 0 typed", false, true, 0.05, 0, units::m, false, 0, kNaN},
        {"feet: the 0.1 m bore is 0.328 ft", true, true, 0.1, 0.05, units::ft, false, 0.1 / ft, hand(5 * ft, 0.1)},
        {"metres converted to feet", true, true, 0.1, 0.05, units::m, true, 0.1 / ft, hand(5, 0.1)},
        {"box off, 0.08 m typed, converted to feet", false, true, 0.05, 0.08, units::m, true, 0.08 / ft, hand(5, 0.08)},
        {"box on without a test well", true, false, 0, 0.05, units::m, false, kNaN, kNaN},
        {"box on, the bore's radius not entered", true, true, 0, 0.05, units::m, false, kNaN, kNaN},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TWell well;
        well.SetBoringRadius(c.bore);
        TLugeonTest t;
        EXPECT_TRUE(t.UseBoreholeRadius()); // the default
        EXPECT_TRUE(std::isnan(t.RadiusTestSection()));
        t.SetUnit_L(c.unit);
        oneStep(t);
        t.SetUseBoreholeRadius(c.useBore);
        if (c.withWell)
            t.SetTestwell(&well);
        if (!std::isnan(c.typed))
            t.SetRadiusTestSection(c.typed);
        if (c.toFeet)
            t.ConvertLength(units::ft);
        // The stored radius stays as typed (converted with the other lengths).
        const double stored = c.toFeet ? c.typed / ft : c.typed;
        if (std::isnan(c.typed))
            EXPECT_TRUE(std::isnan(t.RadiusTestSection()));
        else
            EXPECT_NEAR(t.RadiusTestSection(), stored, 1e-12);
        if (std::isnan(c.radius))
            EXPECT_TRUE(std::isnan(t.TestSectionRadius()));
        else
            EXPECT_NEAR(t.TestSectionRadius(), c.radius, 1e-12);
        double k1, k2, lu;
        t.Interpretation(wdLaminar, k1, k2, lu);
        if (std::isnan(c.K)) {
            EXPECT_TRUE(std::isnan(t.PressureStepConductivity(0)));
            EXPECT_TRUE(std::isnan(t.AverageConductivity()));
            EXPECT_TRUE(std::isnan(k1));
        } else {
            EXPECT_NEAR(t.PressureStepConductivity(0), c.K, 1e-12 * c.K);
            EXPECT_NEAR(t.AverageConductivity(), c.K, 1e-12 * c.K);
            EXPECT_NEAR(t.MaxConductivity(), c.K, 1e-12 * c.K);
            EXPECT_NEAR(k1, Convert(c.K, units::m_s, t.Unit_Conduc()), 1e-12 * k1);
        }
        // The Lugeon value knows no radius: 10 l/min over L metres at 1 MPa.
        const double L = c.unit == units::ft ? 5 * ft : 5;
        EXPECT_NEAR(t.PressureStepLugeon(0), 10 / L, 1e-9);
    }
}

// A step whose pressure at the test section is not above zero, or not
// known, has neither a Lugeon value nor a conductivity: zero would give an
// infinite value, below zero a negative one. The averages, the maxima and
// the printed table leave it out. Steps 0 and 2 carry 10 bar and 1/6 and
// 2/6 l/s; step 1 the pressure of the case and 1/6 l/s.
TEST_F(LugeonTest, StepWithoutPressureAboveZeroHasNoValue)
{
    const struct {
        TMeasurementPosition position;
        double pressure; // bar, at the gauge or the transducer
        bool valued;
    } cases[] = {
        {mpBorehole, 0, false},
        {mpBorehole, -2, false},
        {mpBorehole, kNaN, false},
        {mpBorehole, 1e-6, true},
        {mpBorehole, 5, true},
        // At the surface 10 m of water (0.98 bar) stand above the section.
        {mpSurface, 0, true},
        {mpSurface, -0.5, true},
        {mpSurface, -1, false},
        {mpSurface, -3, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.position == mpSurface ? "surface " : "borehole ") << c.pressure);
        TLugeonTest t;
        oneStep(t);
        t.SetNumPressureSteps(3);
        t.SetMeasurementPosition(c.position);
        t.SetGaugePosition(1);
        t.SetDepthToGW(9);
        t.SetUseBoreholeRadius(false);
        t.SetRadiusTestSection(0.05);
        const double pressures[] = {10, c.pressure, 10}, flows[] = {1.0 / 6, 1.0 / 6, 2.0 / 6};
        for (int i = 0; i < 3; ++i) {
            t.PressureStep(i)->SetPressure(pressures[i]);
            t.PressureStep(i)->SetFlowMeterValue(0, flows[i]);
        }
        EXPECT_EQ(t.HasUsablePressure(1), c.valued);
        const double lugeons[] = {t.PressureStepLugeon(0), t.PressureStepLugeon(1), t.PressureStepLugeon(2)};
        const double conduc[] = {t.PressureStepConductivity(0), t.PressureStepConductivity(1),
                                 t.PressureStepConductivity(2)};
        if (!c.valued) {
            EXPECT_TRUE(std::isnan(lugeons[1]));
            EXPECT_TRUE(std::isnan(conduc[1]));
            EXPECT_DOUBLE_EQ(t.AverageLugeons(), (lugeons[0] + lugeons[2]) / 2);
            EXPECT_DOUBLE_EQ(t.AverageConductivity(), (conduc[0] + conduc[2]) / 2);
        } else {
            EXPECT_TRUE(std::isfinite(lugeons[1]) && lugeons[1] > 0);
            EXPECT_TRUE(std::isfinite(conduc[1]) && conduc[1] > 0);
        }
        EXPECT_TRUE(std::isfinite(t.AverageLugeons()) && t.AverageLugeons() > 0);
        EXPECT_TRUE(std::isfinite(t.MaxLugeons()));
        EXPECT_DOUBLE_EQ(t.MaxConductivity(),
                         c.valued ? std::max({conduc[0], conduc[1], conduc[2]}) : std::max(conduc[0], conduc[2]));
        // The printed table: no infinite figure and, but for the pressure
        // typed, no negative one (the exponents of the conductivities are
        // texts of their own, without a decimal point).
        RecordingCanvas table(10, 20);
        t.DrawDataTable(table, 0, 0, 1500);
        const QString typed = FormatValueText(c.pressure, t.DigitsPressure(), false);
        for (const QString &text : table.texts())
            EXPECT_FALSE(text.contains(QLatin1String("INF"), Qt::CaseInsensitive) ||
                         (text.startsWith(QLatin1Char('-')) && text.contains(QLatin1Char('.')) && text != typed))
                << text.toStdString();
        EXPECT_TRUE(table.texts().contains(FormatValueText(t.AverageLugeons(), t.DigitsLugeon(), false)));
    }
}

TEST_F(LugeonTest, AverageFlowOfVolumesAndOfRates)
{
    TLugeonTest t;
    t.SetNumPressureSteps(2);
    const double volumes[] = {100, 110, kNaN, 130};
    for (int j = 0; j < 4; ++j)
        t.PressureStep(0)->SetFlowMeterValue(j, volumes[j]);
    const double rates[] = {5, kNaN, 7, kNaN};
    for (int j = 0; j < 4; ++j)
        t.PressureStep(1)->SetFlowMeterValue(j, rates[j]);
    t.SetFluxMeasurement(fmVolume);
    EXPECT_EQ(t.GetAverageFlowRate(0), 10);
    t.SetFluxMeasurement(fmFlux);
    EXPECT_EQ(t.GetAverageFlowRate(1), 6);
    EXPECT_NEAR(t.GetAverageFlowRate(0), 340.0 / 3, 1e-12); // step 0 as rates: the mean of 100, 110, 130
    EXPECT_TRUE(std::isnan(t.GetAverageFlowRate(7)));
}

TEST_F(LugeonTest, InterpretationPicksTheStepOfTheBehaviour)
{
    // Step i carries 2 (i + 1) Lugeon: its flow grows with i at one pressure.
    auto make = [](TLugeonTest &t, int n) {
        oneStep(t);
        t.SetNumPressureSteps(n);
        for (int i = 0; i < n; ++i) {
            t.PressureStep(i)->SetPressure(10);
            t.PressureStep(i)->SetFlowMeterValue(0, (i + 1) / 6.0);
        }
    };
    struct Case {
        int steps;
        TWDInterpretation behaviour;
        double lugeon;
    };
    const Case cases[] = {
        {5, wdTurbulent, 4},  {3, wdTurbulent, 2}, {1, wdTurbulent, 2}, {5, wdDilation, 2},
        {5, wdVoidFilling, 10}, {5, wdWashOut, 10}, {5, wdLaminar, 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.steps << " steps, behaviour " << int(c.behaviour));
        TLugeonTest t;
        make(t, c.steps);
        double k1, k2, lu;
        t.Interpretation(c.behaviour, k1, k2, lu);
        EXPECT_NEAR(lu, c.lugeon, 1e-9);
    }
    // Without a step nothing is computed (no step -1 is read).
    TLugeonTest none;
    none.SetNumPressureSteps(0);
    for (TWDInterpretation b : {wdLaminar, wdTurbulent, wdDilation, wdWashOut, wdVoidFilling}) {
        double k1 = 0, k2 = 0, lu = 0;
        none.Interpretation(b, k1, k2, lu);
        EXPECT_TRUE(std::isnan(k1) && std::isnan(k2) && std::isnan(lu));
    }
    EXPECT_EQ(none.GetInterpretationString(wdVoidFilling).split("\r\n")[1], QStringLiteral("Lugeon: "));
}

TEST_F(LugeonTest, CountsUnitsAndClearing)
{
    TLugeonTest t;
    t.PressureStep(0)->SetFlowMeterValue(3, 42);
    t.SetNumFlowReading(6);
    EXPECT_EQ(t.PressureStep(0)->ReadingCount(), 6);
    EXPECT_EQ(t.PressureStep(0)->GetFlowMeterValue(3), 42);
    EXPECT_TRUE(std::isnan(t.PressureStep(0)->GetFlowMeterValue(5)));
    t.SetNumPressureSteps(3);
    EXPECT_THROW(t.PressureStep(3), EListError);

    t.SetIntervalTop(10);
    t.SetIntervalBottom(15);
    t.SetRadiusOfInfluence(3);
    t.ConvertLength(units::ft);
    EXPECT_NEAR(t.IntervalTop(), 10 / 0.3048, 1e-9);
    EXPECT_NEAR(t.StoredRadiusOfInfluence(), 3 / 0.3048, 1e-9);
    EXPECT_NEAR(t.RadiusOfInfluence(), 5 / 0.3048, 1e-9);
    t.PressureStep(1)->SetPressure(2);
    t.ConvertPressure(units::Pa);
    EXPECT_EQ(t.PressureStep(1)->Pressure(), 200000);
    t.ConvertVolume(units::l);
    EXPECT_EQ(t.PressureStep(0)->GetFlowMeterValue(3), 42000);
    t.ClearDataAndTestSection();
    EXPECT_TRUE(std::isnan(t.IntervalTop()));
    EXPECT_TRUE(std::isnan(t.PressureStep(1)->Pressure()));
    EXPECT_TRUE(std::isnan(t.PressureStep(0)->GetFlowMeterValue(3)));
}

TEST_F(LugeonTest, ConvertDischargeConvertsFlowRatesButNotVolumes)
{
    struct Case {
        TFluxMeasurement kind;
        TConvType from, to;
        double reading, expected;
    } cases[] = {
        {fmFlux, units::m3_s, units::l_s, 1, 1000},
        {fmFlux, units::l_s, units::m3_s, 250, 0.25},
        {fmFlux, units::l_s, units::m3_min, 1.0 / 6, 0.01},
        {fmVolume, units::m3_s, units::l_s, 1, 1}, // a volume is not in the discharge unit
    };
    for (const Case &c : cases) {
        TLugeonTest t;
        oneStep(t);
        t.SetFluxMeasurement(c.kind);
        t.SetUnit_Dis(c.from);
        t.SetNumFlowReading(2);
        t.PressureStep(0)->SetFlowMeterValue(0, c.reading);
        const double lugeonBefore = t.PressureStepLugeon(0);
        t.ConvertDischarge(c.to);
        EXPECT_EQ(t.Unit_Dis(), c.to);
        EXPECT_NEAR(t.PressureStep(0)->GetFlowMeterValue(0), c.expected, 1e-12 * c.expected) << c.reading;
        EXPECT_TRUE(std::isnan(t.PressureStep(0)->GetFlowMeterValue(1))); // empty stays empty
        // The same flow, so the same Lugeon value.
        if (c.kind == fmFlux) {
            EXPECT_NEAR(t.PressureStepLugeon(0), lugeonBefore, 1e-9 * lugeonBefore);
        }
    }
}

TEST_F(LugeonTest, UnitDefaultsInTheSettings)
{
    const TLugeonUnitDefaults saved = LugeonUnitDefaults();
    {
        SettingsIni ini(SettingsKey);
        ini.WriteString("Environment", "WDUnitPressure", "no such unit");
        ini.WriteString("Environment", "WDUnitVolume", "l");
    }
    TLugeonTest::ReadUnitsFromReg();
    EXPECT_EQ(LugeonUnitDefaults().Pressure, units::bar);
    EXPECT_EQ(LugeonUnitDefaults().Volume, units::l);
    TLugeonTest t;
    EXPECT_EQ(t.Unit_Vol(), units::l);
    t.SetUnit_P(units::Pa);
    t.SaveUnitsToReg();
    EXPECT_EQ(SettingsIni(SettingsKey).ReadString("Environment", "WDUnitPressure", ""), QStringLiteral("Pa"));
    LugeonUnitDefaults() = saved;
}

TEST_F(LugeonTest, StreamRoundTripAndDamage)
{
    TObjectList wells;
    auto *a = new TWell;
    auto *b = new TWell;
    wells.Add(a);
    wells.Add(b);
    TLugeonTest t;
    oneStep(t);
    t.SetWellList(&wells);
    t.SetWellType(b, wtPumpwell);
    t.SetComment("packer at 20 m");
    t.SetLithology("limestone");
    t.SetDigitsLugeon(2);
    EXPECT_EQ(t.GetGroupID(), 4);
    const QByteArray bytes = written(t);

    TLugeonTest back(Bare);
    {
        QByteArray copy = bytes;
        BinaryStream s(&copy);
        TFileVersionScope scope;
        back.Read(s);
        EXPECT_TRUE(s.atEnd());
    }
    back.InitWells(&wells);
    EXPECT_EQ(back.Testwell(), b);
    EXPECT_EQ(back.Comment(), QStringLiteral("packer at 20 m"));
    EXPECT_EQ(back.DigitsLugeon(), 2);
    EXPECT_NEAR(back.PressureStepLugeon(0), 2.0, 1e-12);
    EXPECT_EQ(written(back), bytes);
    TObjectList one;
    one.Add(new TWell);
    EXPECT_THROW(back.InitWells(&one), EListError);

    // The step count disagreeing with the stored steps, and a reading count
    // beyond what the rest of the file holds, are refused.
    struct Patch {
        qsizetype at;
        std::int32_t value;
    };
    auto readPatched = [&](std::initializer_list<Patch> patches) {
        QByteArray copy = bytes;
        BinaryStream s(&copy);
        for (const Patch &p : patches) {
            s.seek(p.at);
            s.writeI32(p.value);
        }
        s.seek(0);
        TFileVersionScope scope;
        TLugeonTest bad(Bare);
        bad.Read(s);
    };
    QByteArray base;
    {
        BinaryStream s(&base);
        t.TTest::Write(s);
    }
    const qsizetype stepCount = base.size() + 6 * 8 + 4;
    EXPECT_THROW(readPatched({{stepCount, 2}}), StreamError);
    EXPECT_THROW(readPatched({{stepCount, MaxPressureSteps + 1}}), StreamError);
    // The single reading's count stands 12 bytes before the end.
    EXPECT_THROW(readPatched({{bytes.size() - 12, 100000}}), StreamError);
    EXPECT_THROW(readPatched({{bytes.size() - 12, -1}}), StreamError);
}

TEST_F(LugeonTest, ProjectListsAndDuplicatesLugeonTests)
{
    TProject p;
    TWell *hole = p.CreateWell();
    TLugeonTest *deep = p.CreateLugeonTest();
    TLugeonTest *shallow = p.CreateLugeonTest();
    TLugeonTest *unknown = p.CreateLugeonTest();
    EXPECT_EQ(shallow->Name(), QStringLiteral("Lugeon Test 2"));
    EXPECT_EQ(p.TestCount(ttLugeonTest), 3);
    EXPECT_EQ(p.TestCount(ttPumptest), 1);
    for (TLugeonTest *t : {deep, shallow})
        t->SetWellType(hole, wtPumpwell);
    deep->SetIntervalTop(40);
    shallow->SetIntervalTop(10);
    TObjectList list(false, 0);
    p.FillWDList(&list, hole);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Items(0), shallow);
    EXPECT_EQ(list.Items(1), deep);
    p.FillWDList(&list, p.Wells->Items(0));
    EXPECT_EQ(list.Count(), 0);
    (void)unknown;

    EXPECT_FALSE(p.DuplicateLugeonTest()); // the pumping test is active
    oneStep(*deep);
    deep->SetLithology("marl");
    p.SetActiveTest(deep);
    ASSERT_TRUE(p.DuplicateLugeonTest());
    TLugeonTest *copy = p.ActiveLT();
    ASSERT_NE(copy, deep);
    EXPECT_EQ(copy->Name(), QStringLiteral("Copy of Lugeon Test 1"));
    EXPECT_EQ(copy->Testwell(), hole);
    EXPECT_EQ(copy->Lithology(), QStringLiteral("marl"));
    EXPECT_TRUE(std::isnan(copy->IntervalTop()));
    EXPECT_TRUE(std::isnan(copy->PressureStep(0)->Pressure()));
    EXPECT_EQ(deep->PressureStep(0)->Pressure(), 10);

    // A project with every kind of test reads back as it was written.
    const QByteArray bytes = test::ProjectBytes(p);
    std::unique_ptr<TProject> back = test::ReadProject(bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(test::ProjectBytes(*back), bytes);
    EXPECT_EQ(back->TestCount(ttLugeonTest), 4);
}

TEST_F(LugeonTest, DataTableOfStepsAndAverages)
{
    // Five steps of four readings, 2 Lugeon each, on a table 1810 units
    // wide: the four reading columns share (1810 - 970) / 4 = 210 each.
    TLugeonTest t;
    oneStep(t);
    t.SetUnit_Dis(units::m3_h);
    t.SetNumPressureSteps(5);
    t.SetNumFlowReading(4);
    for (int i = 0; i < 5; ++i) {
        t.PressureStep(i)->SetPressure(5.0 * (i + 1));
        for (int j = 0; j < 4; ++j)
            t.PressureStep(i)->SetFlowMeterValue(j, 0.3 * (i + 1));
    }
    t.SetUseBoreholeRadius(false);
    t.SetRadiusTestSection(0.05);
    RecordingCanvas c(10, 20); // rows 20 + 12 high
    EXPECT_EQ(t.DrawDataTable(c, 1000, 100, 1810), 32 * 8);
    const QVector<CanvasOp> frames = c.ops(CanvasOp::Rectangle);
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(frames[0].points[0], QPoint(100, 1000));
    EXPECT_EQ(frames[0].points[1], QPoint(100 + 1810, 1000 + 256));
    EXPECT_EQ(frames[0].pen.width, 2);
    for (const char *text : {"Step", "Pressure [bar]", "Flow Meter Readings [m³/h]", "4", "[m/s]", "[m/d]", "Lugeon",
                             "Average", "25.0", "1.5"})
        EXPECT_NE(c.findText(QString::fromUtf8(text)), nullptr) << text;
    EXPECT_EQ(c.texts().count(QStringLiteral("2.0")), 6); // five steps and the average
    // The Lugeon value of step 1 centred in the last column, in the first
    // step row (below the two header rows).
    const CanvasOp *lugeon = c.findText(QStringLiteral("2.0"));
    ASSERT_NE(lugeon, nullptr);
    EXPECT_EQ(lugeon->points[0], QPoint(100 + 1810 - 130 + (130 - 30) / 2, 1000 + 64 + 6));
    // The first conductivity is drawn as mantissa "× 10" and exponent. Its
    // seven decimals (the default) do not fit the 160 units of its column
    // (1460 to 1620): every mantissa loses decimals and keeps inside.
    int mantissas = 0;
    for (const CanvasOp &op : c.ops(CanvasOp::Text)) {
        if (!op.text.contains(QStringLiteral("× 10")))
            continue;
        ++mantissas;
        EXPECT_GE(op.points[0].x(), 1460) << op.text.toStdString();
        EXPECT_LE(op.points[0].x() + 10 * (op.text.size() + 2), 1620) << op.text.toStdString();
        EXPECT_LT(op.text.indexOf(QLatin1Char(' ')), 2 + 7) << op.text.toStdString();
    }
    EXPECT_EQ(mantissas, 6); // five steps and the average

    // Without readings there are no reading columns, and nothing divides by 0.
    t.SetNumFlowReading(0);
    RecordingCanvas none(10, 20);
    EXPECT_EQ(t.DrawDataTable(none, 0, 0, 1000), 32 * 8);
    EXPECT_EQ(none.findText(QStringLiteral("Flow Meter Readings [m³/h]")), nullptr);
}

} // namespace
} // namespace brv
