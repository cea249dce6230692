/*
 * Holds the data of a water pressure test made in steps and computes Lugeon values and hydraulic
 * conductivities from it. Each step keeps one pressure and a row of flow-meter readings, with NaN
 * for what was not entered; the computations pass NaN on, and averages and maxima skip it. Values
 * stay in the units the user chose and are converted to SI units only while computing. A step's
 * flow and section pressure feed its Lugeon value and conductivity, from which Interpretation
 * picks by flow regime. After Read, the test well is only an index until InitWells turns it into a
 * pointer.
 */
#include "model/lugeon_test.h"

#include "foundation/persist/file_header.h"
#include "foundation/persist/stream_helpers.h"
#include "foundation/settings/settings.h"
#include "platform/settings_store.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace brv {

namespace {

// Stands for "not entered" and "cannot be computed" alike. It compares unequal even to itself, so
// test for it with std::isnan, not with ==.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The first argument is the translation context; the texts are looked up under exactly this name,
// so changing it would leave them untranslated.
QString LugeonText(const char *source) { return QCoreApplication::translate("brv::TLugeonTest", source); }

const QString UnitSection = QStringLiteral("Environment");

// Reads a count and rejects it when it is negative or above the limit, so a damaged file cannot
// lead to a huge allocation. The position is taken before reading, so that the message points at
// the count itself.
int readCount(BinaryStream &S, int highest, const char *what)
{
    const qint64 at = S.position();
    const std::int32_t n = S.readI32();
    if (n < 0 || n > highest)
        throw StreamError(QStringLiteral("Damaged stream: %1 %2 at position %3").arg(n).arg(QLatin1String(what)).arg(at));
    return n;
}

// Averages only the entered values: 2, NaN and 4 give 3, not 2. With no entered value the result
// is NaN.
double meanOf(const std::vector<double> &v)
{
    double sum = 0;
    int n = 0;
    for (double x : v)
        if (!std::isnan(x)) {
            sum += x;
            ++n;
        }
    return n > 0 ? sum / n : NaN;
}

// The isnan(best) test lets the first entered value in, since no comparison with NaN is true.
// Without it the result would stay NaN.
double maxOf(const std::vector<double> &v)
{
    double best = NaN;
    for (double x : v)
        if (!std::isnan(x) && (std::isnan(best) || x > best))
            best = x;
    return best;
}

// Ties a settings key to the field it fills, so that saving and reading walk the same table and
// cannot drift apart. A further unit needs one more row here.
struct UnitValue {
    const char *name;
    TConvType TLugeonUnitDefaults::*member;
};
const UnitValue UnitValues[] = {
    {"WDUnitVolume", &TLugeonUnitDefaults::Volume},   {"WDUnitConduc", &TLugeonUnitDefaults::Conduc},
    {"WDUnitConduc2", &TLugeonUnitDefaults::Conduc2}, {"WDUnitFlux", &TLugeonUnitDefaults::Flux},
    {"WDUnitPressure", &TLugeonUnitDefaults::Pressure}, {"WDUnitLength", &TLugeonUnitDefaults::Length},
    {"WDUnitMap", &TLugeonUnitDefaults::Map},
};

} // namespace

void RegisterLugeonTestClasses()
{
    RegisterStreamClass(&TLugeonTest::Read, &TLugeonTest::Write);
    RegisterStreamClass(&TPressureStepData::Read, &TPressureStepData::Write);
}

// One set of defaults shared by the whole program, created on the first call and handed out for
// changing. The initial values go by position, so their order must follow the fields of the
// struct.
TLugeonUnitDefaults &LugeonUnitDefaults()
{
    static TLugeonUnitDefaults defaults{units::m, units::m, units::bar, units::m3_s, units::m3, units::m_s, units::m_d};
    return defaults;
}

// ---------------------------------------------------------------- steps

TPressureStepData::TPressureStepData(int NumberOfData) : FPressure(NaN)
{
    // The count is clamped before the cast, because a negative number cast to size_t would ask for
    // an enormous vector.
    FFlowMeterValue.assign(static_cast<size_t>(std::clamp(NumberOfData, 0, MaxFlowReadings)), NaN);
}

void TPressureStepData::Clear()
{
    FPressure = NaN;
    std::fill(FFlowMeterValue.begin(), FFlowMeterValue.end(), NaN);
}

void TPressureStepData::AdjustNumberOfReadings(int NewNumber)
{
    // Shrinking drops the last readings for good; growing again brings NaN, not the old values.
    FFlowMeterValue.resize(static_cast<size_t>(std::clamp(NewNumber, 0, MaxFlowReadings)), NaN);
}

// An index outside the row reads as "not entered", and SetFlowMeterValue ignores such an index, so
// callers need no range check of their own.
double TPressureStepData::GetFlowMeterValue(int Index) const
{
    return Index >= 0 && Index < ReadingCount() ? FFlowMeterValue[static_cast<size_t>(Index)] : NaN;
}

void TPressureStepData::SetFlowMeterValue(int Index, double Value)
{
    if (Index >= 0 && Index < ReadingCount())
        FFlowMeterValue[static_cast<size_t>(Index)] = Value;
}

void TPressureStepData::Read(BinaryStream &S)
{
    FPressure = S.readDouble();
    const int n = readCount(S, MaxFlowReadings, "flow-meter readings");
    // Asks for the bytes of all readings before the vector is resized, at 8 bytes each: 4 readings
    // need 32.
    S.require(qint64(n) * 8);
    FFlowMeterValue.resize(static_cast<size_t>(n));
    for (double &v : FFlowMeterValue)
        v = S.readDouble();
}

void TPressureStepData::Write(BinaryStream &S) const
{
    S.writeDouble(FPressure);
    S.writeI32(ReadingCount());
    for (double v : FFlowMeterValue)
        S.writeDouble(v);
}

// ---------------------------------------------------------------- test

TLugeonTest::TLugeonTest()
{
    // A new test copies the defaults as they are now; later changes to the defaults do not reach
    // it.
    const TLugeonUnitDefaults &u = LugeonUnitDefaults();
    SetUnit_L(u.Length);
    SetUnit_LMap(u.Map);
    SetUnit_P(u.Pressure);
    SetUnit_Dis(u.Flux);
    FUnit_Vol = u.Volume;
    FUnit_Conduc = u.Conduc;
    FUnit_Conduc2 = u.Conduc2;
    fPressureSteps = std::make_unique<TObjectListOf<TPressureStepData>>(true, 0);
    // The reading count must be set before the steps are made, because SetNumPressureSteps gives
    // each new step that many readings. It also needs the list created just above.
    FNumFlowReading = 4;
    SetNumPressureSteps(5);
    FIntervalTop = FIntervalBottom = FGaugePosition = FDepthToGW = FRadiusTestSection = FRadiusOfInfluence = NaN;
    FUseBoreholeRadius = true;
    FUseLAsRadius = true;
    FMeasurementPosition = mpBorehole;
    FFluxMeasurement = fmFlux;
    FDigitsFlow = 1;
    FDigitsPressure = 1;
    FDigitsLength = 2;
    FDigitsLugeon = 1;
    FDigitsPerm1 = 7;
    FPerm1Scientific = true;
    FDigitsPerm2 = 3;
    FPerm2Scientific = false;
    // Dates count in days with the time as the fraction, so floor keeps the day and drops the
    // time.
    FProcessedDate = std::floor(Now());
}

TLugeonTest::~TLugeonTest() = default;

int TLugeonTest::GetGroupID() const
{
    // Without a test well, or with one that the list does not hold, the group is 2. Otherwise it
    // follows the well's place in the list: the first well gives 3, the second 4.
    const int index = FTestwell && WellList() ? WellList()->IndexOf(FTestwell) : -1;
    return index < 0 ? 2 : 3 + index;
}

// Keeps all steps at the same number of readings; lowering the number discards the surplus
// readings in each step.
void TLugeonTest::SetNumFlowReading(int v)
{
    FNumFlowReading = std::clamp(v, 0, MaxFlowReadings);
    for (int i = 0; i < fPressureSteps->Count(); ++i)
        fPressureSteps->Items(i)->AdjustNumberOfReadings(FNumFlowReading);
}

// Makes the list match the clamped count by adding empty steps or freeing steps from the end, so
// the earlier steps keep their data. Pointers to freed steps must not be used afterwards.
void TLugeonTest::SetNumPressureSteps(int v)
{
    FNumPressureSteps = std::clamp(v, 0, MaxPressureSteps);
    while (fPressureSteps->Count() < FNumPressureSteps)
        fPressureSteps->Add(new TPressureStepData(FNumFlowReading));
    while (fPressureSteps->Count() > FNumPressureSteps)
        fPressureSteps->FreeAt(fPressureSteps->Count() - 1);
}

double TLugeonTest::VerticalIntervalTop() const
{
    // The dip is in degrees and counts from the vertical: at 0 the full length remains, at 60 a
    // top at 20 along the bore lies 10 deep. The result stays in the unit of the interval.
    return FTestwell ? FIntervalTop * std::cos(FTestwell->Dip() * std::numbers::pi / 180) : NaN;
}

double TLugeonTest::VerticalIntervalBottom() const
{
    return FTestwell ? FIntervalBottom * std::cos(FTestwell->Dip() * std::numbers::pi / 180) : NaN;
}

double TLugeonTest::TestSectionRadius() const
{
    if (!FUseBoreholeRadius)
        return FRadiusTestSection;
    // The wells grid leaves a boring radius of 0 empty: not entered.
    if (!FTestwell || !(FTestwell->BoringRadius() > 0))
        return NaN;
    // The well holds its radius in metres, while this test's lengths are in Unit_L().
    return Convert(FTestwell->BoringRadius(), units::m, Unit_L());
}

// ---------------------------------------------------------------- wells

void TLugeonTest::SetWellType(TWell *AWell, TWellType NewType)
{
    // The test has one well at most. Making another well the pumping well replaces the present
    // one, and giving any other type to the present one removes it; for the remaining wells such a
    // type changes nothing.
    if (NewType == wtPumpwell)
        FTestwell = AWell;
    else if (AWell && AWell == FTestwell)
        FTestwell = nullptr;
}

TWellType TLugeonTest::GetWellType(const TWell *AWell) const
{
    return AWell && AWell == FTestwell ? wtPumpwell : wtNotUsed;
}

// A well added this way becomes the test well and replaces an earlier one. There is no water level
// series to return, so callers must expect null.
TTimeWaterlevel *TLugeonTest::AddObsWell(TWell *AWell)
{
    FTestwell = AWell;
    return nullptr;
}

bool TLugeonTest::WellIsUsed(const TWell *AWell) const { return AWell && AWell == FTestwell; }

void TLugeonTest::DeleteWellObjects(const TWell *AWell)
{
    TTest::DeleteWellObjects(AWell);
    // The test only refers to the well; keeping the pointer would leave it dangling once the well
    // is deleted.
    if (AWell && AWell == FTestwell)
        FTestwell = nullptr;
}

// Second half of loading: turns the index that Read stored into a pointer, which is possible only
// once the well list exists. An index of -1 means no test well, and one past the end of the list
// throws.
void TLugeonTest::InitWells(TObjectList *AWellList)
{
    TTest::InitWells(AWellList);
    if (fWellIndex < 0)
        return;
    if (!AWellList || fWellIndex >= AWellList->Count())
        throw ListIndexError();
    // An entry that is not a TWell gives null, and the test then has no well.
    FTestwell = dynamic_cast<TWell *>(AWellList->Items(fWellIndex));
}

// ---------------------------------------------------------------- units

void TLugeonTest::ConvertLength(TConvType NewLength)
{
    // Each value converts from Unit_L(), so the new unit may be set only after the last one.
    // Setting it earlier would make the remaining conversions start from the wrong unit.
    auto conv = [&](double &v) { v = Convert(v, Unit_L(), NewLength); };
    conv(FIntervalTop);
    conv(FIntervalBottom);
    conv(FGaugePosition);
    conv(FDepthToGW);
    conv(FRadiusTestSection);
    conv(FRadiusOfInfluence);
    SetUnit_L(NewLength);
}

void TLugeonTest::ConvertPressure(TConvType NewPressure)
{
    for (int i = 0; i < fPressureSteps->Count(); ++i) {
        TPressureStepData *step = fPressureSteps->Items(i);
        step->SetPressure(Convert(step->Pressure(), Unit_P(), NewPressure));
    }
    // Set after the loop, as the steps above still convert from the old unit.
    SetUnit_P(NewPressure);
}

void TLugeonTest::ConvertDischarge(TConvType NewDischarge)
{
    // The readings are flow rates only with fmFlux; otherwise they are volumes, which a change of
    // the discharge unit must not touch. The base class is called last because the loop needs
    // Unit_Dis() to give the old unit.
    if (FFluxMeasurement == fmFlux)
        for (int i = 0; i < fPressureSteps->Count(); ++i) {
            TPressureStepData *step = fPressureSteps->Items(i);
            for (int j = 0; j < step->ReadingCount(); ++j)
                step->SetFlowMeterValue(j, Convert(step->GetFlowMeterValue(j), Unit_Dis(), NewDischarge));
        }
    TTest::ConvertDischarge(NewDischarge);
}

void TLugeonTest::ConvertVolume(TConvType NewVolume)
{
    for (int i = 0; i < fPressureSteps->Count(); ++i) {
        TPressureStepData *step = fPressureSteps->Items(i);
        for (int j = 0; j < step->ReadingCount(); ++j)
            step->SetFlowMeterValue(j, Convert(step->GetFlowMeterValue(j), FUnit_Vol, NewVolume));
    }
    FUnit_Vol = NewVolume;
}

void TLugeonTest::SaveUnitsToReg()
{
    TLugeonUnitDefaults &d = LugeonUnitDefaults();
    // Makes this test's units the defaults for tests created from now on, then stores them. The
    // list goes by position, in the same order as in LugeonUnitDefaults().
    d = {Unit_L(), Unit_LMap(), Unit_P(), Unit_Dis(), FUnit_Vol, FUnit_Conduc, FUnit_Conduc2};
    SettingsIni ini(SettingsKey);
    // Units are stored by their description, which ReadUnitsFromReg looks up again, so a changed
    // description makes a stored unit unreadable and the default is kept.
    for (const UnitValue &v : UnitValues)
        ini.WriteString(UnitSection, QLatin1String(v.name), ConvTypeToDescription(d.*v.member));
}

void TLugeonTest::ReadUnitsFromReg()
{
    TLugeonUnitDefaults &d = LugeonUnitDefaults();
    try {
        SettingsIni ini(SettingsKey);
        for (const UnitValue &v : UnitValues) {
            TConvType &unit = d.*v.member;
            const QString text = ini.ReadString(UnitSection, QLatin1String(v.name), ConvTypeToDescription(unit));
            TConvType found = 0;
            // The text must name a unit of the same family as the current one; a length under the
            // pressure key is not taken. Unknown text leaves the unit unchanged.
            if (DescriptionToConvType(ConvTypeToFamily(unit), text, found))
                unit = found;
        }
    } catch (const SettingsError &) {
        // Unreadable settings keep the built-in units.
    }
}

// ---------------------------------------------------------------- values

double TLugeonTest::PressureToHydraulicHead(double APressureInPascal)
{
    return APressureInPascal / WaterPressureGradient();
}

double TLugeonTest::HydraulicHeadToPressure(double AHeadInMeter) { return AHeadInMeter * WaterPressureGradient(); }

double TLugeonTest::Lugeon(double AFlux, double LengthOfSegment, double APressure)
{
    // Expects the flux in m³/s, the length in metres and the pressure in Pa, and gives litres per
    // minute per metre at 1 MPa. For 0.001 m³/s over 5 m at 500000 Pa: 60 l/min, divided by 5 and
    // by 0.5, is 24.
    return AFlux * 60 * 1000 / LengthOfSegment / (APressure / 1e6);
}

QString TLugeonTest::FlowRegime(TWDInterpretation AState)
{
    switch (AState) {
    case wdLaminar:
        return LugeonText("Laminar");
    case wdTurbulent:
        return LugeonText("Turbulent");
    case wdDilation:
        return LugeonText("Dilation");
    case wdWashOut:
        return LugeonText("Wash out");
    case wdVoidFilling:
        return LugeonText("Void filling");
    }
    // Reached only by a value outside the enumeration, which gets an empty text.
    return QString();
}

// Averages the readings of a step. With fmFlux they are flow rates and averaged directly;
// otherwise they are meter counts, and the differences between neighbours are averaged. Counts of
// 10, 12, 15 and 19 give 2, 3 and 4, so 3 per interval. The result is in the unit of the readings.
double TLugeonTest::GetAverageFlowRate(int Index) const
{
    if (Index < 0 || Index >= fPressureSteps->Count())
        return NaN;
    const TPressureStepData *step = fPressureSteps->Items(Index);
    double sum = 0;
    int n = 0;
    for (int j = 0; j < step->ReadingCount(); ++j) {
        const double v = step->GetFlowMeterValue(j);
        if (FFluxMeasurement == fmFlux) {
            if (!std::isnan(v)) {
                sum += v;
                ++n;
            }
        } else if (j + 1 < step->ReadingCount()) {
            const double next = step->GetFlowMeterValue(j + 1);
            // A gap costs both differences it takes part in; the readings on either side of it are
            // not joined, as their difference would span two intervals.
            if (!std::isnan(v) && !std::isnan(next)) {
                sum += next - v;
                ++n;
            }
        }
    }
    return n > 0 ? sum / n : NaN;
}

// Gives the flow in m³/s for either kind of reading. The division by 60 takes meter counts as read
// one minute apart: an average of 3 m³ per interval is 0.05 m³/s.
double TLugeonTest::PressureStepFlow(int Index) const
{
    const double q = GetAverageFlowRate(Index);
    if (FFluxMeasurement == fmFlux)
        return Convert(q, Unit_Dis(), units::m3_s);
    return Convert(q, FUnit_Vol, units::m3) / 60;
}

// The pressure in Pa that acts in the test section. A gauge at the surface does not feel the water
// column below it, so its height is added: with the gauge at 1 m and groundwater at 9 m, the
// pressure of 10 m of water.
double TLugeonTest::SectionPressure(int Index) const
{
    if (Index < 0 || Index >= fPressureSteps->Count())
        return NaN;
    double p = Convert(fPressureSteps->Items(Index)->Pressure(), Unit_P(), units::Pa);
    if (FMeasurementPosition == mpSurface)
        p += HydraulicHeadToPressure(Convert(FGaugePosition + FDepthToGW, Unit_L(), units::m));
    return p;
}

double TLugeonTest::PressureStepLugeon(int Index) const
{
    if (std::isnan(IntervalLength()))
        return NaN;
    // No pressure pushing water into the rock, no value: zero would divide
    // to an infinite one and below zero give a negative one. At the surface
    // the gauge position and the depth to groundwater are part of it.
    if (!HasUsablePressure(Index))
        return NaN;
    return Lugeon(PressureStepFlow(Index), Convert(IntervalLength(), Unit_L(), units::m), SectionPressure(Index));
}

// Computes Q · ln(R / r) / (2π · L · H) in m/s. With 0.001 m³/s, a radius ratio of 100, a 5 m
// section and a 20 m head this gives about 7.3e-6 m/s. The two radii must share one length unit,
// since only their ratio counts.
double TLugeonTest::PressureStepConductivity(int Index) const
{
    if (!HasUsablePressure(Index))
        return NaN;
    const double L = Convert(IntervalLength(), Unit_L(), units::m);
    // The section pressure as a head: the step's pressure and, measured at
    // the surface, the water column from the gauge to the groundwater.
    const double H = PressureToHydraulicHead(SectionPressure(Index));
    // The radius the page shows: the bore's while the page says so. One of
    // zero or below is none, not an infinite logarithm.
    const double r = TestSectionRadius();
    // Written as a negated comparison so that NaN, meaning no radius, is turned away as well.
    if (!(r > 0))
        return NaN;
    return PressureStepFlow(Index) * std::log(RadiusOfInfluence() / r) / (2 * std::numbers::pi * L * H);
}

std::vector<double> TLugeonTest::stepValues(bool Conductivities) const
{
    // Collects one entry per step, NaN included, so the positions match the step indexes. The
    // averages and maxima below skip the NaN entries.
    std::vector<double> values;
    for (int i = 0; i < std::min(FNumPressureSteps, fPressureSteps->Count()); ++i)
        values.push_back(Conductivities ? PressureStepConductivity(i) : PressureStepLugeon(i));
    return values;
}

double TLugeonTest::AverageLugeons() const { return meanOf(stepValues(false)); }
double TLugeonTest::AverageConductivity() const { return meanOf(stepValues(true)); }
double TLugeonTest::MaxLugeons() const { return maxOf(stepValues(false)); }
double TLugeonTest::MaxConductivity() const { return maxOf(stepValues(true)); }

// Picks the representative Lugeon value and conductivity for a flow regime: the averages, the
// maxima or the values of one step. The results start as NaN and stay so when there is no step.
// The conductivity comes back twice, once in each display unit.
void TLugeonTest::Interpretation(TWDInterpretation ABehavior, double &AConduc1, double &AConduc2,
                                 double &ALugeon) const
{
    AConduc1 = AConduc2 = ALugeon = NaN;
    const int N = std::min(FNumPressureSteps, fPressureSteps->Count());
    // Without a pressure step there is nothing to interpret.
    if (N == 0)
        return;
    double K = NaN;
    auto step = [&](int i) {
        ALugeon = PressureStepLugeon(i);
        K = PressureStepConductivity(i);
    };
    switch (ABehavior) {
    case wdLaminar:
        ALugeon = AverageLugeons();
        K = AverageConductivity();
        break;
    case wdTurbulent:
        step(std::max((N - 1) / 2 - 1, 0));
        break;
    case wdDilation:
        step(0);
        break;
    case wdWashOut:
        // The two maxima are searched separately and may come from different steps.
        ALugeon = MaxLugeons();
        K = MaxConductivity();
        break;
    case wdVoidFilling:
        // Takes the last step, whose index is one below the count; the return above for no steps
        // keeps it from becoming -1.
        step(N - 1);
        break;
    }
    // K is in m/s up to here, as PressureStepConductivity delivers it.
    AConduc1 = Convert(K, units::m_s, FUnit_Conduc);
    AConduc2 = Convert(K, units::m_s, FUnit_Conduc2);
}

QString TLugeonTest::GetInterpretationString(TWDInterpretation ABehavior) const
{
    double k1, k2, lu;
    Interpretation(ABehavior, k1, k2, lu);
    const QString crlf = QStringLiteral("\r\n");
    const QString conductivity = LugeonText("Hydraulic Conductivity") + QStringLiteral(": ");
    // Builds four lines: regime, Lugeon value, and the conductivity twice under the same label,
    // told apart by the unit and each with its own digits and notation.
    return FlowRegime(ABehavior) + crlf + LugeonText("Lugeon") + QStringLiteral(": ") +
           FormatValueText(lu, FDigitsLugeon, false) + crlf + conductivity +
           FormatValueText(k1, FDigitsPerm1, FPerm1Scientific) + QLatin1Char(' ') +
           ConvTypeToDescription(FUnit_Conduc) + crlf + conductivity +
           FormatValueText(k2, FDigitsPerm2, FPerm2Scientific) + QLatin1Char(' ') + ConvTypeToDescription(FUnit_Conduc2);
}

QString TLugeonTest::StrPressure() const { return UnitDescription(Unit_P()); }
QString TLugeonTest::StrVolume() const { return UnitDescription(FUnit_Vol); }
QString TLugeonTest::PressureString() const { return LugeonText("Pressure [%1]").arg(StrPressure()); }

// Empties the values but keeps the number of steps and readings, so the table keeps its size.
void TLugeonTest::ClearData()
{
    for (int i = 0; i < fPressureSteps->Count(); ++i)
        fPressureSteps->Items(i)->Clear();
}

void TLugeonTest::ClearDataAndTestSection()
{
    FIntervalTop = NaN;
    FIntervalBottom = NaN;
    ClearData();
}

// ---------------------------------------------------------------- stream

void TLugeonTest::Read(BinaryStream &S)
{
    TTest::Read(S);
    FIntervalBottom = S.readDouble();
    FIntervalTop = S.readDouble();
    FGaugePosition = S.readDouble();
    FRadiusOfInfluence = S.readDouble();
    FRadiusTestSection = S.readDouble();
    FDepthToGW = S.readDouble();
    FNumFlowReading = readCount(S, MaxFlowReadings, "flow-meter readings per step");
    FNumPressureSteps = readCount(S, MaxPressureSteps, "pressure steps");
    FUseLAsRadius = S.readBool();
    FUseBoreholeRadius = S.readBool();
    FUnit_Vol = ReadRawUnit(S);
    FUnit_Conduc = ReadRawUnit(S);
    FUnit_Conduc2 = ReadRawUnit(S);
    FMeasurementPosition = ReadEnum(S, mpBorehole);
    FComment = ReadStreamString(S);
    FLithology = ReadStreamString(S);
    FProcessedDate = S.readDouble();
    FProcessedBy = ReadStreamString(S);
    FFluxMeasurement = ReadEnum(S, fmFlux);
    FDigitsFlow = S.readI32();
    FDigitsPressure = S.readI32();
    FDigitsPerm1 = S.readI32();
    FDigitsPerm2 = S.readI32();
    FDigitsLength = S.readI32();
    FDigitsLugeon = S.readI32();
    FPerm1Scientific = S.readBool();
    FPerm2Scientific = S.readBool();
    const qint64 at = S.position();
    fWellIndex = S.readI32();
    // -1 is valid and stands for no test well. The upper limit cannot be checked here, as the well
    // list is not at hand; InitWells does that.
    if (fWellIndex < -1)
        throw StreamError(QStringLiteral("Damaged stream: test well %1 at position %2").arg(fWellIndex).arg(at));
    // Drops a pointer from before the reading, so the test has no well until InitWells resolves
    // the index.
    FTestwell = nullptr;
    fPressureSteps = std::make_unique<TObjectListOf<TPressureStepData>>(true, 0);
    fPressureSteps->ReadData(S);
    // The step count and the steps are stored apart; every computation
    // indexes the steps by the count, so the two must agree.
    if (fPressureSteps->Count() != FNumPressureSteps)
        throw StreamError(QStringLiteral("Damaged stream: %1 pressure steps stored for %2")
                              .arg(fPressureSteps->Count())
                              .arg(FNumPressureSteps));
}

void TLugeonTest::Write(BinaryStream &S) const
{
    TTest::Write(S);
    S.writeDouble(FIntervalBottom);
    S.writeDouble(FIntervalTop);
    S.writeDouble(FGaugePosition);
    S.writeDouble(FRadiusOfInfluence);
    S.writeDouble(FRadiusTestSection);
    S.writeDouble(FDepthToGW);
    S.writeI32(FNumFlowReading);
    S.writeI32(FNumPressureSteps);
    S.writeBool(FUseLAsRadius);
    S.writeBool(FUseBoreholeRadius);
    WriteRawUnit(S, FUnit_Vol);
    WriteRawUnit(S, FUnit_Conduc);
    WriteRawUnit(S, FUnit_Conduc2);
    WriteEnum(S, FMeasurementPosition);
    WriteStreamString(S, FComment);
    WriteStreamString(S, FLithology);
    S.writeDouble(FProcessedDate);
    WriteStreamString(S, FProcessedBy);
    WriteEnum(S, FFluxMeasurement);
    // The order of the digits is part of the format and differs from the one in the constructor:
    // both permeabilities come before length and Lugeon.
    for (int d : {FDigitsFlow, FDigitsPressure, FDigitsPerm1, FDigitsPerm2, FDigitsLength, FDigitsLugeon})
        S.writeI32(d);
    S.writeBool(FPerm1Scientific);
    S.writeBool(FPerm2Scientific);
    // The well is stored as its position in the list, so the list must come back in the same order
    // when loading. No well, or no list, is written as -1.
    S.writeI32(FTestwell && WellList() ? WellList()->IndexOf(FTestwell) : -1);
    fPressureSteps->WriteData(S);
}

} // namespace brv
