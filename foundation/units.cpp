/*
 * Holds one process-wide table of measuring units grouped into families, converts values between
 * units of a family, and adds helpers for number formatting and for deriving conductivity from
 * transmissivity. A value goes to the family's base unit and from there to the target, so each
 * unit needs to know only its relation to the base. Unit and family numbers are positions in
 * append-only lists plus one; removal clears a flag and the number is not given out again. The
 * order of registration is therefore part of the contract: standard units come first, then the
 * program's own units, which retire some of them by number. The public functions forward to this
 * table.
 */
#include "foundation/units.h"

#include "platform/format.h"

#include <cmath>
#include <initializer_list>
#include <limits>
#include <numbers>
#include <algorithm>

namespace brv {

namespace {

using TConvertProc = double (*)(double);

// One unit's relation to its family's base. Factor is the number of base units in one of this
// unit, for example 0.0254 for an inch in metres.
struct UnitEntry {
    bool Used = false;
    TConvFamily Family = 0;
    QString Description;
    double Factor = 1.0;
    // Offset scales (temperatures, Julian dates) convert through procedures.
    TConvertProc ToBase = nullptr;
    // The two procedures are tested separately, so a unit has to supply both or neither; when they
    // are set, Factor plays no part.
    TConvertProc FromBase = nullptr;

    double toBase(double v) const { return ToBase ? ToBase(v) : v * Factor; }
    double fromBase(double v) const { return FromBase ? FromBase(v) : v / Factor; }
};

struct FamilyEntry {
    bool Used = false;
    QString Description;
};

// Entries are appended and flagged but not erased, which keeps every number already handed out
// valid as an index. References and pointers to units last only until the next addUnit, since
// growing the vector may move its entries.
class UnitTable {
public:
    UnitTable();

    TConvFamily addFamily(const QString &description)
    {
        TConvFamily dummy = 0;
        if (findFamily(description, dummy))
            throw EConversionError(QStringLiteral("Conversion family (%1) already registered").arg(description));
        if (m_families.size() >= std::numeric_limits<TConvFamily>::max())
            throw EConversionError(QStringLiteral("Too many conversion families"));
        // The number is the size after the append, so the first family gets 1 and 0 stays free to
        // mean none.
        m_families.push_back({true, description});
        return static_cast<TConvFamily>(m_families.size());
    }

    TConvType addUnit(TConvFamily family, const QString &description, double factor, TConvertProc toBase = nullptr,
                      TConvertProc fromBase = nullptr)
    {
        // Throws for an unknown or removed family before anything is stored. The reference stays
        // good through the append below, which grows only the unit list.
        const FamilyEntry &fam = familyEntry(family);
        TConvType dummy = 0;
        // Names must be unique within the family, ignoring case, but may repeat across families. A
        // removed unit does not count, so its name can be registered again and then receives a new
        // number.
        if (findUnit(family, description, dummy))
            throw EConversionError(QStringLiteral("Conversion type (%1) already registered in %2")
                                       .arg(description, fam.Description));
        // Unit numbers are 16 bits in files; 0 stays "no unit".
        if (m_units.size() >= std::numeric_limits<TConvType>::max())
            throw EConversionError(QStringLiteral("Too many conversion types"));
        m_units.push_back({true, family, description, factor, toBase, fromBase});
        return static_cast<TConvType>(m_units.size());
    }

    struct NamedFactor {
        const char *Name;
        double Factor;
    };
    void addUnits(TConvFamily family, std::initializer_list<NamedFactor> list)
    {
        for (const NamedFactor &u : list)
            addUnit(family, QString::fromLatin1(u.Name), u.Factor);
    }

    // Removing an unknown or already removed unit throws. The entry stays in place so that the
    // numbers after it do not shift.
    void removeUnit(TConvType unit) { unitEntry(unit).Used = false; }

    void removeFamily(TConvFamily family)
    {
        // The family is checked first, so an unknown number throws before any unit is touched. Its
        // units are switched off too, or they could still be converted without a family.
        familyEntry(family).Used = false;
        for (UnitEntry &u : m_units)
            if (u.Family == family)
                u.Used = false;
    }

    // The lookup that does not throw: null for 0, for numbers past the end and for removed units.
    // The test for 0 must come first, because unit - 1 would otherwise index outside the list.
    const UnitEntry *findUnitEntry(TConvType unit) const
    {
        if (unit == 0 || unit > m_units.size() || !m_units[unit - 1].Used)
            return nullptr;
        return &m_units[unit - 1];
    }

    UnitEntry &unitEntry(TConvType unit)
    {
        if (!findUnitEntry(unit))
            throw EConversionError(QStringLiteral("Unknown unit of measure (%1)").arg(unit));
        return m_units[unit - 1];
    }

    const FamilyEntry &familyEntry(TConvFamily family) const
    {
        if (family == 0 || family > m_families.size() || !m_families[family - 1].Used)
            throw EConversionError(QStringLiteral("Unknown conversion family (%1)").arg(family));
        return m_families[family - 1];
    }
    FamilyEntry &familyEntry(TConvFamily family)
    {
        // Reuses the checks of the const overload. Casting the const away is allowed because this
        // overload is reached only through a non-const table.
        return const_cast<FamilyEntry &>(static_cast<const UnitTable *>(this)->familyEntry(family));
    }

    // Ignores case and skips removed entries. On failure the output argument keeps its old value,
    // so callers must look at the result first.
    bool findFamily(const QString &description, TConvFamily &family) const
    {
        for (size_t i = 0; i < m_families.size(); ++i)
            if (m_families[i].Used && m_families[i].Description.compare(description, Qt::CaseInsensitive) == 0) {
                family = static_cast<TConvFamily>(i + 1);
                return true;
            }
        return false;
    }

    bool findUnit(TConvFamily family, const QString &description, TConvType &unit) const
    {
        for (size_t i = 0; i < m_units.size(); ++i) {
            const UnitEntry &u = m_units[i];
            if (u.Used && u.Family == family && u.Description.compare(description, Qt::CaseInsensitive) == 0) {
                unit = static_cast<TConvType>(i + 1);
                return true;
            }
        }
        return false;
    }

    // Units come out in order of registration, which places the program's short-named units after
    // the remaining standard ones. An unknown family yields an empty list, not an exception.
    std::vector<TConvType> unitsOf(TConvFamily family) const
    {
        std::vector<TConvType> out;
        for (size_t i = 0; i < m_units.size(); ++i)
            if (m_units[i].Used && m_units[i].Family == family)
                out.push_back(static_cast<TConvType>(i + 1));
        return out;
    }

    // Throws for an unknown unit or for units of different families. Example: 1 in to cm gives 1 *
    // 0.0254 = 0.0254 m, then 0.0254 / 0.01 = 2.54. With procedures, 212 Fahrenheit becomes 100
    // Celsius and then 373.15 Kelvin.
    double convert(double value, TConvType from, TConvType to)
    {
        const UnitEntry &a = unitEntry(from);
        const UnitEntry &b = unitEntry(to);
        if (a.Family != b.Family)
            throw EConversionError(
                QStringLiteral("Incompatible conversion types [%1, %2]").arg(a.Description, b.Description));
        return b.fromBase(a.toBase(value));
    }

private:
    void registerStandardUnits();
    void registerProgramUnits();

    std::vector<FamilyEntry> m_families; // family number - 1
    std::vector<UnitEntry> m_units;      // unit number - 1
};

// Exact definitions: the international yard and pound, the U.S. and
// imperial gallons, the Gregorian mean year.
constexpr double kInch = 0.0254;
constexpr double kFoot = 0.3048;
constexpr double kYard = 0.9144;
constexpr double kMile = 1609.344;
constexpr double kAU = 149597870700.0;
constexpr double kLightYear = 9460730472580800.0;
const double kParsec = kAU * 648000.0 / std::numbers::pi;
constexpr double kUSGallon = 0.003785411784;
constexpr double kUSDryGallon = 0.00440488377086;
constexpr double kUKGallon = 0.00454609;
constexpr double kPound = 453.59237;
constexpr double kYear = 365.2425;

// Whole-day offsets between the day numbers counted from 30 Dec 1899 and
// the Julian and modified Julian dates.
constexpr double kJulianOffset = 2415018.5;
// Both offsets are subtracted on the way to the base, so Julian date 2415018.5 and modified Julian
// date 15018 both become day 0.
constexpr double kModifiedJulianOffset = 15018.0;

// The order of these lists fixes the unit numbers: inserting, dropping or moving a line shifts
// every later one, including the kStd constants below and all the program's units. A new unit
// belongs after the last registration in registerProgramUnits.
void UnitTable::registerStandardUnits()
{
    // The base is the metre, and this family takes unit numbers 1 to 31.
    const TConvFamily distance = addFamily(QStringLiteral("Distance"));
    addUnits(distance, {
        {"Micromicrons", 1e-12},
        {"Angstroms", 1e-10},
        {"Millimicrons", 1e-9},
        {"Microns", 1e-6},
        {"Millimeters", 0.001},
        {"Centimeters", 0.01},
        {"Decimeters", 0.1},
        {"Meters", 1.0},
        {"Decameters", 10.0},
        {"Hectometers", 100.0},
        {"Kilometers", 1000.0},
        {"Megameters", 1e6},
        {"Gigameters", 1e9},
        {"Inches", kInch},
        {"Feet", kFoot},
        {"Yards", kYard},
        {"Miles", kMile},
        {"NauticalMiles", 1852.0},
        {"AstronomicalUnits", kAU},
        {"LightYears", kLightYear},
        {"Parsecs", kParsec},
        {"Cubits", 1.5 * kFoot},
        {"Fathoms", 6.0 * kFoot},
        {"Furlongs", 660.0 * kFoot},
        {"Hands", 4.0 * kInch},
        {"Paces", 2.5 * kFoot},
        {"Rods", 16.5 * kFoot},
        {"Chains", 66.0 * kFoot},
        {"Links", 0.66 * kFoot},
        {"Picas", kInch / 6.0},
        {"Points", kInch / 72.0},
    });

    const TConvFamily area = addFamily(QStringLiteral("Area"));
    addUnits(area, {
        {"SquareMillimeters", 1e-6},
        {"SquareCentimeters", 1e-4},
        {"SquareDecimeters", 0.01},
        {"SquareMeters", 1.0},
        {"SquareDecameters", 100.0},
        {"SquareHectometers", 1e4},
        {"SquareKilometers", 1e6},
        {"SquareInches", kInch * kInch},
        {"SquareFeet", kFoot * kFoot},
        {"SquareYards", kYard * kYard},
        {"SquareMiles", kMile * kMile},
        {"Acres", 4840.0 * kYard * kYard},
        {"Centares", 1.0},
        {"Ares", 100.0},
        {"Hectares", 1e4},
        {"SquareRods", 16.5 * 16.5 * kFoot * kFoot},
    });

    const TConvFamily volume = addFamily(QStringLiteral("Volume"));
    // In cubic metres, the base of this family: 0.3048 cubed is 0.028316846592.
    const double cubicFoot = kFoot * kFoot * kFoot;
    const double acreFoot = 43560.0 * cubicFoot;
    // The U.S. gallon is split into 128 fluid ounces but the U.K. gallon into 160, so the two
    // groups cannot share their divisors.
    addUnits(volume, {
        {"CubicMillimeters", 1e-9},
        {"CubicCentimeters", 1e-6},
        {"CubicDecimeters", 1e-3},
        {"CubicMeters", 1.0},
        {"CubicDecameters", 1e3},
        {"CubicHectometers", 1e6},
        {"CubicKilometers", 1e9},
        {"CubicInches", kInch * kInch * kInch},
        {"CubicFeet", cubicFoot},
        {"CubicYards", kYard * kYard * kYard},
        {"CubicMiles", kMile * kMile * kMile},
        {"MilliLiters", 1e-6},
        {"CentiLiters", 1e-5},
        {"DeciLiters", 1e-4},
        {"Liters", 1e-3},
        {"DecaLiters", 1e-2},
        {"HectoLiters", 0.1},
        {"KiloLiters", 1.0},
        {"AcreFeet", acreFoot},
        {"AcreInches", acreFoot / 12.0},
        {"Cords", 128.0 * cubicFoot},
        {"CordFeet", 16.0 * cubicFoot},
        {"Decisteres", 0.1},
        {"Steres", 1.0},
        {"Decasteres", 10.0},
        {"FluidGallons", kUSGallon},
        {"FluidQuarts", kUSGallon / 4.0},
        {"FluidPints", kUSGallon / 8.0},
        {"FluidCups", kUSGallon / 16.0},
        {"FluidGills", kUSGallon / 32.0},
        {"FluidOunces", kUSGallon / 128.0},
        {"FluidTablespoons", kUSGallon / 256.0},
        {"FluidTeaspoons", kUSGallon / 768.0},
        {"DryGallons", kUSDryGallon},
        {"DryQuarts", kUSDryGallon / 4.0},
        {"DryPints", kUSDryGallon / 8.0},
        {"DryPecks", kUSDryGallon * 2.0},
        {"DryBuckets", kUSDryGallon * 4.0},
        {"DryBushels", kUSDryGallon * 8.0},
        {"UKGallons", kUKGallon},
        {"UKPottles", kUKGallon / 2.0},
        {"UKQuarts", kUKGallon / 4.0},
        {"UKPints", kUKGallon / 8.0},
        {"UKGills", kUKGallon / 32.0},
        {"UKOunces", kUKGallon / 160.0},
        {"UKPecks", kUKGallon * 2.0},
        {"UKBuckets", kUKGallon * 4.0},
        {"UKBushels", kUKGallon * 8.0},
    });

    // The base is the gram, not the kilogram, which is why kilograms have the factor 1000 and
    // metric tons 1e6.
    const TConvFamily mass = addFamily(QStringLiteral("Mass"));
    addUnits(mass, {
        {"Nanograms", 1e-9},
        {"Micrograms", 1e-6},
        {"Milligrams", 1e-3},
        {"Centigrams", 0.01},
        {"Decigrams", 0.1},
        {"Grams", 1.0},
        {"Decagrams", 10.0},
        {"Hectograms", 100.0},
        {"Kilograms", 1000.0},
        {"MetricTons", 1e6},
        {"Drams", kPound / 256.0},
        {"Grains", kPound / 7000.0},
        {"LongTons", 2240.0 * kPound},
        {"Tons", 2000.0 * kPound},
        {"Ounces", kPound / 16.0},
        {"Pounds", kPound},
        {"Stones", 14.0 * kPound},
    });

    // Base degree Celsius.
    const TConvFamily temperature = addFamily(QStringLiteral("Temperature"));
    addUnit(temperature, QStringLiteral("Celsius"), 1.0);
    // The 1.0 only fills the factor's place, as the procedures take over. They can be passed as
    // plain function pointers because the lambdas capture nothing.
    addUnit(
        temperature, QStringLiteral("Kelvin"), 1.0, [](double v) { return v - 273.15; },
        [](double v) { return v + 273.15; });
    addUnit(
        temperature, QStringLiteral("Fahrenheit"), 1.0, [](double v) { return (v - 32.0) * 5.0 / 9.0; },
        [](double v) { return v * 9.0 / 5.0 + 32.0; });
    addUnit(
        temperature, QStringLiteral("Rankine"), 1.0, [](double v) { return (v - 491.67) * 5.0 / 9.0; },
        [](double v) { return v * 9.0 / 5.0 + 491.67; });
    addUnit(
        temperature, QStringLiteral("Reaumur"), 1.0, [](double v) { return v * 5.0 / 4.0; },
        [](double v) { return v * 4.0 / 5.0; });

    // Base day.
    const TConvFamily time = addFamily(QStringLiteral("Time"));
    // A month is a twelfth of the mean year, 365.2425 / 12 = 30.436875 days, not a calendar month.
    // DateTime has the same factor as Days because the base also serves as a day number counted
    // from 30 Dec 1899, which the two Julian scales below convert to.
    addUnits(time, {
        {"MilliSeconds", 1.0 / 86400000.0},
        {"Seconds", 1.0 / 86400.0},
        {"Minutes", 1.0 / 1440.0},
        {"Hours", 1.0 / 24.0},
        {"Days", 1.0},
        {"Weeks", 7.0},
        {"Fortnights", 14.0},
        {"Months", kYear / 12.0},
        {"Years", kYear},
        {"Decades", 10.0 * kYear},
        {"Centuries", 100.0 * kYear},
        {"Millennia", 1000.0 * kYear},
        {"DateTime", 1.0},
    });
    addUnit(
        time, QStringLiteral("JulianDate"), 1.0, [](double v) { return v - kJulianOffset; },
        [](double v) { return v + kJulianOffset; });
    addUnit(
        time, QStringLiteral("ModifiedJulianDate"), 1.0, [](double v) { return v - kModifiedJulianOffset; },
        [](double v) { return v + kModifiedJulianOffset; });
}

// Numbers of the standard units that the program's units refer to or replace.
constexpr TConvType kStdMillimeters = 5, kStdCentimeters = 6, kStdMeters = 8, kStdInches = 14, kStdFeet = 15,
                    kStdYards = 16;
// The count runs on across families: Distance ends at 31, so SquareMillimeters is 32 and
// SquareMeters 35. These values must be recounted whenever the standard lists change.
constexpr TConvType kStdSquareMeters = 35, kStdSquareFeet = 40;
constexpr TConvType kStdCubicMeters = 51, kStdCubicFeet = 56, kStdLiters = 62, kStdFluidGallons = 73,
                    kStdUKGallons = 87;
constexpr TConvType kStdSeconds = 119, kStdMinutes = 120, kStdHours = 121, kStdDays = 122;

// Adds the program's families and short-named units, retiring the long-named units they replace.
// It depends on the standard units being registered already, and its own order matters as well,
// because later factors and the conductivity lookup refer to units by number.
void UnitTable::registerProgramUnits()
{
    // The six standard families hold numbers 1 to 6, so these four receive 7 to 10 in the order
    // written.
    const TConvFamily pressure = addFamily(QStringLiteral("Pressure"));
    const TConvFamily transmissivity = addFamily(QStringLiteral("Transmissivity"));
    const TConvFamily flow = addFamily(QStringLiteral("Flow"));
    const TConvFamily conductivity = addFamily(QStringLiteral("Conductivity"));
    const TConvFamily distance = famDistance;
    const TConvFamily time = famTime;
    const TConvFamily volume = famVolume;

    // The retired numbers remain as gaps: the long names vanish from lists and name searches, and
    // converting with the old numbers throws.
    for (TConvType u : {kStdMillimeters, kStdCentimeters, kStdMeters, kStdInches, kStdFeet, kStdYards})
        removeUnit(u);
    addUnit(distance, QStringLiteral("mm"), 0.001);
    addUnit(distance, QStringLiteral("cm"), 0.01);
    addUnit(distance, QStringLiteral("m"), 1.0);
    addUnit(distance, QStringLiteral("in"), kInch);
    addUnit(distance, QStringLiteral("ft"), kFoot);
    addUnit(distance, QStringLiteral("yd"), kYard);

    for (TConvType u : {kStdSeconds, kStdMinutes, kStdHours, kStdDays})
        removeUnit(u);
    addUnit(time, QStringLiteral("s"), 1.0 / 86400.0);
    addUnit(time, QStringLiteral("min"), 1.0 / 1440.0);
    addUnit(time, QStringLiteral("h"), 1.0 / 24.0);
    addUnit(time, QStringLiteral("d"), 1.0);

    // The pascal is the base, so each factor in this family is the number of pascals in one unit.
    addUnit(pressure, QStringLiteral("Pa"), 1.0);
    addUnit(pressure, QStringLiteral("bar"), 100000.0);
    addUnit(pressure, QStringLiteral("mbar"), 100.0);
    addUnit(pressure, QStringLiteral("mm Hg"), 133.2828);
    addUnit(pressure, QStringLiteral("atm"), 101325.0);
    addUnit(pressure, QStringLiteral("at"), 98066.5);

    // The per-metre counts come from the units registered so far, as the
    // factors were always derived.
    const double sqFeetPerSqMeter = convert(1.0, kStdSquareMeters, kStdSquareFeet);
    // The long-named metre and foot are already retired here, so this has to use the short-named
    // ones and must follow their registration. The result is 1 / 0.3048, about 3.28084.
    const double feetPerMeter = convert(1.0, units::m, units::ft);
    // This and the next two conversions use standard volume units that are retired at the end of
    // the method; retiring them earlier would make convert throw here.
    const double usGallonsPerCubicMeter = convert(1.0, kStdCubicMeters, kStdFluidGallons);
    const double ukGallonsPerCubicMeter = convert(1.0, kStdCubicMeters, kStdUKGallons);
    const double cubicFeetPerCubicMeter = convert(1.0, kStdCubicMeters, kStdCubicFeet);

    // Turns the count round into square metres per square foot, about 0.0929. The factor of ft²/d
    // is then 0.0929 / 86400, about 1.075e-6 m²/s.
    const double ft2 = 1.0 / sqFeetPerSqMeter;
    addUnit(transmissivity, QStringLiteral("m²/s"), 1.0);
    addUnit(transmissivity, QStringLiteral("m²/min"), 1.0 / 60.0);
    addUnit(transmissivity, QStringLiteral("m²/h"), 1.0 / 3600.0);
    addUnit(transmissivity, QStringLiteral("m²/d"), 1.0 / 86400.0);
    addUnit(transmissivity, QStringLiteral("ft²/s"), ft2);
    addUnit(transmissivity, QStringLiteral("ft²/min"), ft2 / 60.0);
    addUnit(transmissivity, QStringLiteral("ft²/h"), ft2 / 3600.0);
    addUnit(transmissivity, QStringLiteral("ft²/d"), ft2 / 86400.0);
    // A gallon is 1 / 264.172 m³, and dividing by one foot in metres equals multiplying by
    // feetPerMeter: 3.28084 / 264.172 / 86400 is about 1.437e-7 m²/s.
    addUnit(transmissivity, QStringLiteral("U.S. gal/d-ft"), feetPerMeter / usGallonsPerCubicMeter / 86400.0);
    addUnit(transmissivity, QStringLiteral("cm²/s"), 0.0001);

    const double ft3 = 1.0 / cubicFeetPerCubicMeter;
    addUnit(flow, QStringLiteral("m³/s"), 1.0);
    addUnit(flow, QStringLiteral("m³/min"), 1.0 / 60.0);
    addUnit(flow, QStringLiteral("m³/h"), 1.0 / 3600.0);
    addUnit(flow, QStringLiteral("m³/d"), 1.0 / 86400.0);
    addUnit(flow, QStringLiteral("l/s"), 0.001);
    addUnit(flow, QStringLiteral("ft³/s"), ft3);
    addUnit(flow, QStringLiteral("ft³/min"), ft3 / 60.0);
    addUnit(flow, QStringLiteral("ft³/h"), ft3 / 3600.0);
    addUnit(flow, QStringLiteral("ft³/d"), ft3 / 86400.0);
    // With about 264.172 gallons in a cubic metre, one gallon per minute is 1 / 264.172 / 60,
    // about 6.309e-5 m³/s.
    addUnit(flow, QStringLiteral("U.S. gal/min"), 1.0 / usGallonsPerCubicMeter / 60.0);
    addUnit(flow, QStringLiteral("U.S. gal/d"), 1.0 / usGallonsPerCubicMeter / 86400.0);

    const double ft = 1.0 / feetPerMeter;
    // These ten units follow the same order as the ten transmissivity units above, each divided by
    // a length. ConductivityUnitOfTransmissivity relies on that match, so a change in one list
    // needs the same change in the other.
    addUnit(conductivity, QStringLiteral("m/s"), 1.0);
    addUnit(conductivity, QStringLiteral("m/min"), 1.0 / 60.0);
    addUnit(conductivity, QStringLiteral("m/h"), 1.0 / 3600.0);
    addUnit(conductivity, QStringLiteral("m/d"), 1.0 / 86400.0);
    addUnit(conductivity, QStringLiteral("ft/s"), ft);
    addUnit(conductivity, QStringLiteral("ft/min"), ft / 60.0);
    addUnit(conductivity, QStringLiteral("ft/h"), ft / 3600.0);
    addUnit(conductivity, QStringLiteral("ft/d"), ft / 86400.0);
    // The same reasoning with an area: dividing by a square foot multiplies by sqFeetPerSqMeter,
    // and 10.7639 / 264.172 / 86400 is about 4.716e-7 m/s.
    addUnit(conductivity, QStringLiteral("U.S. gal/d-ft²"), sqFeetPerSqMeter / usGallonsPerCubicMeter / 86400.0);
    addUnit(conductivity, QStringLiteral("cm/s"), 0.01);

    // These three belong to families filled further up but are registered here; moving them into
    // their blocks would shift the numbers of all the conductivity units.
    addUnit(flow, QStringLiteral("U.K. gal/min"), 1.0 / ukGallonsPerCubicMeter / 60.0);
    addUnit(flow, QStringLiteral("U.K. gal/d"), 1.0 / ukGallonsPerCubicMeter / 86400.0);
    addUnit(pressure, QStringLiteral("psi"), 6894.8);

    // Only now can the standard volume units go, as the factors above have been worked out. The
    // replacements have the same size as the retired units, for example 0.003785411784 m³ for the
    // U.S. gallon.
    removeUnit(kStdCubicMeters);
    addUnit(volume, QStringLiteral("m³"), 1.0);
    removeUnit(kStdCubicFeet);
    addUnit(volume, QStringLiteral("ft³"), 0.028316846592);
    removeUnit(kStdLiters);
    addUnit(volume, QStringLiteral("l"), 0.001);
    removeUnit(kStdFluidGallons);
    addUnit(volume, QStringLiteral("U.S. gal"), 0.003785411784);
    removeUnit(kStdUKGallons);
    addUnit(volume, QStringLiteral("U.K. gal"), 0.00454609);
}

// The order is fixed: the program's units use families, factors and numbers that the standard
// registration creates.
UnitTable::UnitTable()
{
    registerStandardUnits();
    registerProgramUnits();
}

// Built on first use (thread-safe); only start-up code changes it.
UnitTable &table()
{
    // Only the construction is guarded by the language. Registering or removing units takes no
    // lock, so it must not overlap with calls from another thread.
    static UnitTable t;
    return t;
}

} // namespace

TConvFamily RegisterConversionFamily(const QString &description) { return table().addFamily(description); }

// Offers proportional units only, with the factor given in base units of the family. A scale with
// a shifted zero needs the two procedures, which cannot be passed through here.
TConvType RegisterConversionType(TConvFamily family, const QString &description, double factor)
{
    return table().addUnit(family, description, factor);
}

void UnregisterConversionType(TConvType unit) { table().removeUnit(unit); }

void UnregisterConversionFamily(TConvFamily family) { table().removeFamily(family); }

bool IsConvType(TConvType unit) { return table().findUnitEntry(unit) != nullptr; }

double Convert(double value, TConvType from, TConvType to) { return table().convert(value, from, to); }

// Throws for an unknown or removed unit; IsConvType tells beforehand whether a number is valid.
TConvFamily ConvTypeToFamily(TConvType unit) { return table().unitEntry(unit).Family; }

QString ConvTypeToDescription(TConvType unit) { return table().unitEntry(unit).Description; }

// Meant for display: an unknown number gives a fixed text, where ConvTypeToDescription throws.
QString UnitDescription(TConvType unit)
{
    const UnitEntry *entry = table().findUnitEntry(unit);
    return entry ? entry->Description : QStringLiteral("Illegal type");
}

QString ConvFamilyToDescription(TConvFamily family) { return table().familyEntry(family).Description; }

bool DescriptionToConvFamily(const QString &description, TConvFamily &family)
{
    return table().findFamily(description, family);
}

bool DescriptionToConvType(TConvFamily family, const QString &description, TConvType &unit)
{
    return table().findUnit(family, description, unit);
}

std::vector<TConvType> GetConvTypes(TConvFamily family) { return table().unitsOf(family); }

// Does not throw. An unknown or removed unit is compatible with nothing, not even with itself, so
// two zeros give false.
bool CompatibleConversionTypes(TConvType a, TConvType b)
{
    const UnitEntry *ea = table().findUnitEntry(a);
    const UnitEntry *eb = table().findUnitEntry(b);
    return ea && eb && ea->Family == eb->Family;
}

QString ScientificFormatMask(int n)
{
    // Three decimals give "0.000E-0". A negative count is treated as zero and gives "0.E-0".
    return QStringLiteral("0.") + QString(std::max(n, 0), QLatin1Char('0')) + QStringLiteral("E-0");
}

QString FormatValueText(double value, int decimals, bool scientific)
{
    // A missing value prints as an empty string in both formats. NaN is also what
    // ConductivityFromTransmissivity returns when the thickness is unusable.
    if (std::isnan(value))
        return {};
    if (scientific)
        return FormatFloat(ScientificFormatMask(decimals), value);
    return FloatToStrF(value, ffFixed, 12, decimals);
}

TConvType LengthUnitOfTransmissivity(TConvType unit)
{
    // Gives the length that turns the transmissivity into its matching conductivity when divided
    // by it. The gallon unit falls under the default together with the square feet, since U.S.
    // gal/d-ft over feet gives U.S. gal/d-ft². A number outside the family also ends up as feet,
    // as nothing is checked here.
    switch (unit) {
    case units::m2_s:
    case units::m2_min:
    case units::m2_h:
    case units::m2_d:
        return units::m;
    case units::cm2_s:
        return units::cm;
    default:
        return units::ft;
    }
}

TConvType ConductivityUnitOfTransmissivity(TConvType unit)
{
    // Handled separately because cm²/s is registered after the gallon unit, outside the range
    // tested below.
    if (unit == units::cm2_s)
        return units::cm_s;
    // Only the transmissivity units have a counterpart; anything else would
    // land on an unrelated unit.
    if (unit < units::m2_s || unit > units::usgal_dft)
        return 0;
    // Keeps the position within the family: m²/d is the fourth transmissivity unit, three past
    // m²/s, and three past m/s lies m/d.
    return static_cast<TConvType>(unit - units::m2_s + units::m_s);
}

double ConductivityFromTransmissivity(TConvType unit, TConvType thicknessUnit, double t, double thickness)
{
    // Zero, negative and missing thicknesses give NaN instead of an infinite or negative
    // conductivity. This happens before the conversion, so the thickness unit is not checked in
    // that case.
    if (std::isnan(thickness) || !(thickness > 0.0))
        return std::numeric_limits<double>::quiet_NaN();
    return t / Convert(thickness, thicknessUnit, LengthUnitOfTransmissivity(unit));
}

} // namespace brv
