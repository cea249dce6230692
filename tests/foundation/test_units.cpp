// Units of measure: the stored numbering, conversions, family checks and the
// transmissivity mappings.
#include "foundation/units.h"
#include "platform/format.h"
#include "model/sample_objects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace brv;
using namespace brv::test;

// Pins number, family, description and size of the units from 133 to 187. The numbers are written
// to files, so a changed row would make stored data mean another unit.
TEST(Units, ProgramUnitsHaveTheirStoredNumbers)
{
    const struct {
        TConvType no;
        TConvFamily family;
        const char *description;
        double factor; // base units per unit
    } table[] = {
        {133, famDistance, "mm", 0.001},
        {134, famDistance, "cm", 0.01},
        {135, famDistance, "m", 1},
        {136, famDistance, "in", 0.0254},
        {137, famDistance, "ft", 0.3048},
        {138, famDistance, "yd", 0.9144},
        {139, famTime, "s", 1.0 / 86400},
        {140, famTime, "min", 1.0 / 1440},
        {141, famTime, "h", 1.0 / 24},
        {142, famTime, "d", 1},
        {143, famPressure, "Pa", 1},
        {144, famPressure, "bar", 100000},
        {145, famPressure, "mbar", 100},
        {146, famPressure, "mm Hg", 133.2828},
        {147, famPressure, "atm", 101325},
        {148, famPressure, "at", 98066.5},
        {149, famTransmissivity, "m²/s", 1},
        {150, famTransmissivity, "m²/min", 1.0 / 60},
        {151, famTransmissivity, "m²/h", 1.0 / 3600},
        {152, famTransmissivity, "m²/d", 1.0 / 86400},
        {153, famTransmissivity, "ft²/s", 0.09290304},
        {154, famTransmissivity, "ft²/min", 0.09290304 / 60},
        {155, famTransmissivity, "ft²/h", 0.09290304 / 3600},
        {156, famTransmissivity, "ft²/d", 0.09290304 / 86400},
        {157, famTransmissivity, "U.S. gal/d-ft", 0.003785411784 / 0.3048 / 86400},
        {158, famTransmissivity, "cm²/s", 0.0001},
        {159, famFlow, "m³/s", 1},
        {160, famFlow, "m³/min", 1.0 / 60},
        {161, famFlow, "m³/h", 1.0 / 3600},
        {162, famFlow, "m³/d", 1.0 / 86400},
        {163, famFlow, "l/s", 0.001},
        {164, famFlow, "ft³/s", 0.028316846592},
        {165, famFlow, "ft³/min", 0.028316846592 / 60},
        {166, famFlow, "ft³/h", 0.028316846592 / 3600},
        {167, famFlow, "ft³/d", 0.028316846592 / 86400},
        {168, famFlow, "U.S. gal/min", 0.003785411784 / 60},
        {169, famFlow, "U.S. gal/d", 0.003785411784 / 86400},
        {170, famConductivity, "m/s", 1},
        {171, famConductivity, "m/min", 1.0 / 60},
        {172, famConductivity, "m/h", 1.0 / 3600},
        {173, famConductivity, "m/d", 1.0 / 86400},
        {174, famConductivity, "ft/s", 0.3048},
        {175, famConductivity, "ft/min", 0.3048 / 60},
        {176, famConductivity, "ft/h", 0.3048 / 3600},
        {177, famConductivity, "ft/d", 0.3048 / 86400},
        {178, famConductivity, "U.S. gal/d-ft²", 0.003785411784 / 0.09290304 / 86400},
        {179, famConductivity, "cm/s", 0.01},
        {180, famFlow, "U.K. gal/min", 0.00454609 / 60},
        {181, famFlow, "U.K. gal/d", 0.00454609 / 86400},
        {182, famPressure, "psi", 6894.8},
        {183, famVolume, "m³", 1},
        {184, famVolume, "ft³", 0.028316846592},
        {185, famVolume, "l", 0.001},
        {186, famVolume, "U.S. gal", 0.003785411784},
        {187, famVolume, "U.K. gal", 0.00454609},
    };
    for (const auto &u : table) {
        SCOPED_TRACE(u.no);
        EXPECT_EQ(ConvTypeToFamily(u.no), u.family);
        EXPECT_EQ(ConvTypeToDescription(u.no), QString::fromUtf8(u.description));
        // The factor is the unit's value in its family's base unit.
        const TConvType base = GetConvTypes(u.family).front();
        // The first unit of a family serves as base where it has factor 1, as with Pa or m³/s.
        // Distance, time and volume begin with standard units such as Micromicrons or
        // MilliSeconds, so their base has to be named: m, d and m³.
        const double viaBase = u.family == famDistance || u.family == famTime || u.family == famVolume
                                   ? Convert(1.0, u.no, u.family == famDistance ? units::m
                                                        : u.family == famTime   ? units::d
                                                                                : units::m3)
                                   : Convert(1.0, u.no, base);
        // Dividing by the expected factor makes this a relative error, so units from ft²/d up to
        // atm are held to the same precision. The limit is only a few rounding steps of a double.
        EXPECT_NEAR(viaBase / u.factor, 1.0, 1e-15);
    }
    // The first number after the last built-in unit. RegistrationHandsOutFreshNumbers may be given
    // it, but removes its units again, so this holds whichever test runs first.
    EXPECT_FALSE(IsConvType(188));
}

TEST(Units, StandardNumbersKeptAndRemoved)
{
    // Fifteen standard units no longer exist, and their numbers are left as gaps. Closing a gap
    // would shift the units after it and change the meaning of stored numbers.
    const std::set<int> removed = {5, 6, 8, 14, 15, 16, 51, 56, 62, 73, 87, 119, 120, 121, 122};
    for (int no = 1; no <= 132; ++no)
        EXPECT_EQ(IsConvType(static_cast<TConvType>(no)), !removed.count(no)) << no;
    // Zero has to stay free, because stored records use it for no unit.
    EXPECT_FALSE(IsConvType(0));

    // Most rows sit where one family ends and the next begins, for example 31 and 32 or 95 and 96.
    // A number shifted by one would therefore show up as a wrong family.
    const struct {
        TConvType no;
        TConvFamily family;
        const char *description;
    } samples[] = {
        {1, famDistance, "Micromicrons"},  {7, famDistance, "Decimeters"},    {17, famDistance, "Miles"},
        {31, famDistance, "Points"},       {32, famArea, "SquareMillimeters"}, {35, famArea, "SquareMeters"},
        {47, famArea, "SquareRods"},       {48, famVolume, "CubicMillimeters"}, {95, famVolume, "UKBushels"},
        {96, famMass, "Nanograms"},        {112, famMass, "Stones"},          {113, famTemperature, "Celsius"},
        {117, famTemperature, "Reaumur"},  {118, famTime, "MilliSeconds"},    {123, famTime, "Weeks"},
        {132, famTime, "ModifiedJulianDate"},
    };
    for (const auto &u : samples) {
        EXPECT_EQ(ConvTypeToFamily(u.no), u.family) << u.no;
        EXPECT_EQ(ConvTypeToDescription(u.no), QLatin1String(u.description)) << u.no;
    }
    // Standard units left plus the program's own. Distance has numbers 1 to 31 without six gaps,
    // which is 25, and six more from 133 to 138. Time has 11 and 4, volume 43 and 5.
    EXPECT_EQ(GetConvTypes(famDistance).size(), 31u);
    EXPECT_EQ(GetConvTypes(famTime).size(), 15u);
    EXPECT_EQ(GetConvTypes(famVolume).size(), 48u);
    EXPECT_EQ(ConvFamilyToDescription(famFlow), QStringLiteral("Flow"));
    // For an unknown number this gives a text to display, whereas ConvTypeToFamily throws for the
    // same number.
    EXPECT_EQ(UnitDescription(0), QStringLiteral("Illegal type"));
    EXPECT_EQ(UnitDescription(8), QStringLiteral("Illegal type"));
    EXPECT_EQ(UnitDescription(units::ft), QStringLiteral("ft"));
}

TEST(Units, StandardUnitsMatchPublishedDefinitions)
{
    // Exact or high-precision values of the published definitions (the
    // international foot, yard and pound, the U.S. and imperial gallons, the
    // IAU astronomical unit, light year and parsec, the Gregorian year); the
    // numbers are a file format, so each row also pins the number.
    constexpr TConvType stdSquareMeters = 35, stdGrams = 101;
    // The factors can be recomputed from the basic definitions: a mile is 5280 * 0.3048 m, a
    // square rod is 5.0292 squared, a ton is 2000 pounds of 453.59237 g, and a month is a twelfth
    // of 365.2425 days.
    const struct {
        TConvType no;
        const char *description;
        double factor; // in m, m², m³, g or d
    } table[] = {
        {17, "Miles", 1609.344},
        {18, "NauticalMiles", 1852},
        {19, "AstronomicalUnits", 149597870700},
        {20, "LightYears", 9460730472580800},
        {21, "Parsecs", 3.0856775814913673e16},
        {22, "Cubits", 0.4572},
        {23, "Fathoms", 1.8288},
        {24, "Furlongs", 201.168},
        {25, "Hands", 0.1016},
        {26, "Paces", 0.762},
        {27, "Rods", 5.0292},
        {28, "Chains", 20.1168},
        {29, "Links", 0.201168},
        {30, "Picas", 0.0254 / 6},
        {31, "Points", 0.0254 / 72},
        {39, "SquareInches", 6.4516e-4},
        {40, "SquareFeet", 0.09290304},
        {41, "SquareYards", 0.83612736},
        {42, "SquareMiles", 2589988.110336},
        {43, "Acres", 4046.8564224},
        {47, "SquareRods", 25.29285264},
        {55, "CubicInches", 1.6387064e-5},
        {57, "CubicYards", 0.764554857984},
        {58, "CubicMiles", 4168181825.440579584},
        {66, "AcreFeet", 1233.48183754752},
        {67, "AcreInches", 102.79015312896},
        {68, "Cords", 3.624556363776},
        {74, "FluidQuarts", 9.46352946e-4},
        {78, "FluidOunces", 2.95735295625e-5},
        {80, "FluidTeaspoons", 4.92892159375e-6},
        {81, "DryGallons", 4.40488377086e-3},
        {84, "DryPecks", 8.80976754172e-3},
        {86, "DryBushels", 0.03523907016688},
        {90, "UKPints", 5.6826125e-4},
        {92, "UKOunces", 2.84130625e-5},
        {95, "UKBushels", 0.03636872},
        {106, "Drams", 1.7718451953125},
        {107, "Grains", 0.06479891},
        {108, "LongTons", 1016046.9088},
        {109, "Tons", 907184.74},
        {110, "Ounces", 28.349523125},
        {112, "Stones", 6350.29318},
        {118, "MilliSeconds", 1 / 86400000.0},
        {125, "Months", 30.436875},
        {126, "Years", 365.2425},
        {129, "Millennia", 365242.5},
    };
    for (const auto &u : table) {
        SCOPED_TRACE(u.description);
        EXPECT_EQ(ConvTypeToDescription(u.no), QLatin1String(u.description));
        const TConvFamily family = ConvTypeToFamily(u.no);
        // Length, volume and time are measured in the program's own units, whose factor is 1. Area
        // and mass have no such units, so the standard square metre and gram serve instead. Time
        // is the remaining case, so a row from a further family would need its own branch here.
        const TConvType base = family == famDistance ? units::m
                               : family == famArea   ? stdSquareMeters
                               : family == famVolume ? units::m3
                               : family == famMass   ? stdGrams
                                                     : units::d;
        EXPECT_NEAR(Convert(1.0, u.no, base) / u.factor, 1.0, 1e-14);
    }
}

TEST(Units, Conversions)
{
    // Temperatures and calendar dates differ from their base by an offset as well as a factor, so
    // a plain ratio cannot convert them. These numbers give such units a name for the cases below.
    constexpr TConvType stdCubicMillimeters = 48, stdCelsius = 113, stdKelvin = 114, stdFahrenheit = 115,
                        stdDateTime = 130, stdJulianDate = 131;
    // The first two expected values are written with seven digits and get the wider limit; the
    // rest are held to nearly full precision. -40 is where the Fahrenheit and Celsius scales meet.
    // Date value 1 is 31 December 1899, the Julian date 2415019.5.
    const struct {
        double value;
        TConvType from, to;
        double expected;
        double relTol;
    } cases[] = {
        {1, units::usgal_dft, units::m2_s, 1.437422e-7, 1e-6},
        {1, units::usgal_dft2, units::m_s, 4.715953e-7, 1e-6},
        {1, units::bar, units::psi, 100000 / 6894.8, 1e-15},
        {1, units::d, units::s, 86400, 1e-15},
        {2.5, units::ft, units::m, 0.762, 1e-15},
        {1, units::m3_s, units::l_s, 1000, 1e-15},
        {1, units::usgal, stdCubicMillimeters, 3785411.784, 1e-15},
        {100, stdCelsius, stdKelvin, 373.15, 1e-15},
        {100, stdCelsius, stdFahrenheit, 212, 1e-15},
        {-40, stdFahrenheit, stdCelsius, -40, 1e-15},
        {1, stdDateTime, stdJulianDate, 2415019.5, 1e-15},
    };
    // Compares the ratio with 1, which also works for the negative row but requires that no
    // expected value is 0.
    for (const auto &c : cases)
        EXPECT_NEAR(Convert(c.value, c.from, c.to) / c.expected, 1.0, c.relTol) << c.from << "->" << c.to;
    // Compared bit for bit, which fixes the order of the arithmetic: multiply by the source factor
    // first, then divide by the target factor. A ratio worked out beforehand could differ in the
    // last digit.
    EXPECT_EQ(Convert(1, units::bar, units::psi), 1 * 100000.0 / 6894.8);
}

TEST(Units, FamilyAndNumberErrors)
{
    // Both units exist, but their families differ. The message names them by description, source
    // first.
    ExpectMessage<EConversionError>([] { Convert(1, units::m2_s, units::m_s); },
                                    QStringLiteral("Incompatible conversion types [m²/s, m/s]"));
    // The family is registered as "Flow", so names differing only in case count as the same. The
    // same holds for units: "M" clashes with "m" in the next check.
    ExpectMessage<EConversionError>([] { RegisterConversionFamily(QStringLiteral("flow")); },
                                    QStringLiteral("Conversion family (flow) already registered"));
    EXPECT_THROW(RegisterConversionType(famDistance, QStringLiteral("M"), 1), EConversionError);
    // Four ways for a number to be unknown: no unit, a removed one, the first after the built-in
    // range and the largest 16-bit value.
    for (TConvType bad : {TConvType(0), TConvType(8), TConvType(188), TConvType(65535)}) {
        EXPECT_THROW(Convert(1, bad, units::m), EConversionError) << bad;
        EXPECT_THROW(ConvTypeToFamily(bad), EConversionError) << bad;
    }
    // Asking whether two units are compatible must not throw for an unknown number; the answer is
    // simply no.
    EXPECT_FALSE(CompatibleConversionTypes(units::m, 8));
    EXPECT_TRUE(CompatibleConversionTypes(units::m, 1));
}

TEST(Units, RegistrationHandsOutFreshNumbers)
{
    const TConvFamily fam = RegisterConversionFamily(QStringLiteral("TestFamilyForUnits"));
    EXPECT_GT(fam, famConductivity);
    const TConvType a = RegisterConversionType(fam, QStringLiteral("a"), 1);
    const TConvType b = RegisterConversionType(fam, QStringLiteral("b"), 2);
    // A lower bound and not an exact number, because numbers are not reused and an earlier
    // registration in the same process moves the start.
    EXPECT_GE(a, 188);
    EXPECT_EQ(b, a + 1);
    UnregisterConversionType(a);
    // The freed number is not handed out again.
    const TConvType again = RegisterConversionType(fam, QStringLiteral("a"), 1);
    EXPECT_EQ(again, b + 1);
    EXPECT_FALSE(IsConvType(a));
    // b has twice the size of the base unit, so 3 of them make 6.
    EXPECT_DOUBLE_EQ(Convert(3, b, again), 6);
    // Removing the family has to take its remaining units along and free its name.
    UnregisterConversionFamily(fam);
    EXPECT_FALSE(IsConvType(b));
    TConvFamily found = 0;
    EXPECT_FALSE(DescriptionToConvFamily(QStringLiteral("TestFamilyForUnits"), found));
}

TEST(Units, LookupsIgnoreCase)
{
    TConvFamily fam = 0;
    ASSERT_TRUE(DescriptionToConvFamily(QStringLiteral("TRANSMISSIVITY"), fam));
    EXPECT_EQ(fam, famTransmissivity);
    TConvType unit = 0;
    // Upper-case letters still find "ft²/d"; the superscript has no case and must match as it is.
    ASSERT_TRUE(DescriptionToConvType(famTransmissivity, QStringLiteral("FT²/D"), unit));
    EXPECT_EQ(unit, units::ft2_d);
    EXPECT_FALSE(DescriptionToConvType(famDistance, QStringLiteral("Meters"), unit)); // replaced by "m"
    ASSERT_TRUE(DescriptionToConvType(famDistance, QStringLiteral("kilometers"), unit));
    EXPECT_EQ(unit, 11);
}

TEST(Units, TransmissivityMappings)
{
    // A transmissivity is a conductivity times a thickness, so each unit splits into a length and
    // a conductivity with the same time part. For example, 152 for m²/d goes with m and m/d, and
    // 157 for gallons per day and foot goes with ft and gallons per day and square foot.
    const struct {
        TConvType t, length, conductivity;
    } cases[] = {
        {149, 135, 170}, {150, 135, 171}, {151, 135, 172}, {152, 135, 173}, {153, 137, 174},
        {154, 137, 175}, {155, 137, 176}, {156, 137, 177}, {157, 137, 178}, {158, 134, 179},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(LengthUnitOfTransmissivity(c.t), c.length) << c.t;
        EXPECT_EQ(ConductivityUnitOfTransmissivity(c.t), c.conductivity) << c.t;
    }
    // A unit that is not a transmissivity gives 0, which means no unit, and does not throw.
    EXPECT_EQ(ConductivityUnitOfTransmissivity(units::m), 0);

    // The thickness is first converted to the length unit of the transmissivity, and the result is
    // in the matching conductivity unit. Here 10 ft are 3.048 m. In the next two checks 10 m
    // become about 32.8 ft, giving 3.048 ft/d, and 2 m become 200 cm, giving 0.005 cm/s.
    EXPECT_DOUBLE_EQ(ConductivityFromTransmissivity(units::m2_s, units::ft, 0.01, 10), 0.01 / 3.048);
    EXPECT_DOUBLE_EQ(ConductivityFromTransmissivity(units::ft2_d, units::m, 100, 10), 100 / (10 / 0.3048));
    EXPECT_DOUBLE_EQ(ConductivityFromTransmissivity(units::cm2_s, units::m, 1, 2), 1.0 / 200);
    // Without a positive thickness there is no conductivity. The result is NaN and not infinity or
    // a negative value, and FormatValueText turns NaN into an empty text.
    for (double thickness : {std::nan(""), 0.0, -1.0})
        EXPECT_TRUE(std::isnan(ConductivityFromTransmissivity(units::m2_s, units::m, 1, thickness)));
}

TEST(Units, ValueTexts)
{
    EXPECT_EQ(ScientificFormatMask(2), QStringLiteral("0.00E-0"));
    // The decimal point stays in the mask even with no decimals after it.
    EXPECT_EQ(ScientificFormatMask(0), QStringLiteral("0.E-0"));
    // -0.5 without decimals gives -1, so halves are rounded away from zero and not to the nearest
    // even digit. Missing decimals are filled with zeros, as in 1.500. A positive exponent has no
    // plus sign, so 12345 becomes 1.2E4.
    const struct {
        double value;
        int decimals;
        bool scientific;
        const char *text;
    } cases[] = {
        {std::nan(""), 2, false, ""}, {std::nan(""), 3, true, ""},  {1234.5678, 2, false, "1234.57"},
        {-0.5, 0, false, "-1"},       {0.000123, 2, true, "1.23E-4"}, {12345, 1, true, "1.2E4"},
        {1.5, 3, false, "1.500"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatValueText(c.value, c.decimals, c.scientific), QLatin1String(c.text)) << c.value;

    // These settings are shared by the whole process, so the separator is restored at the end;
    // otherwise later tests would print commas. The text with the comma also shows that the
    // separator is looked up at each call and that thousands are not grouped.
    TFormatSettings &fs = DefaultFormatSettings();
    const QChar saved = fs.DecimalSeparator;
    fs.DecimalSeparator = u',';
    EXPECT_EQ(FormatValueText(1234.5678, 2, false), QStringLiteral("1234,57"));
    fs.DecimalSeparator = saved;
}
