#pragma once
// Units of measure: conversion families, units with their descriptions and
// factors, and the 16-bit unit numbers that method parameters and Lugeon
// tests store raw in project files. The numbering follows the registration
// order exactly, removed standard units included, so the tables here are a
// file format.
#include "foundation/model_error.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace brv {

/// A unit number (1 .. 65535); 0 means no unit.
using TConvType = std::uint16_t;
/// A family number (from 1); 0 means none.
using TConvFamily = std::uint16_t;

/// Raised for conversion errors: unknown numbers, incompatible families,
/// duplicate registrations.
class EConversionError : public EModelError {
public:
    using EModelError::EModelError;
};

// Families, numbered in registration order.
inline constexpr TConvFamily famDistance = 1;
inline constexpr TConvFamily famArea = 2;
inline constexpr TConvFamily famVolume = 3;
inline constexpr TConvFamily famMass = 4;
inline constexpr TConvFamily famTemperature = 5;
inline constexpr TConvFamily famTime = 6;
inline constexpr TConvFamily famPressure = 7;
inline constexpr TConvFamily famTransmissivity = 8;
inline constexpr TConvFamily famFlow = 9;
inline constexpr TConvFamily famConductivity = 10;

// The program's own units. The standard units they replace (metres, feet,
// seconds, cubic metres ...) are removed, so these are the only ones the
// program means by those names.
namespace units {
inline constexpr TConvType mm = 133, cm = 134, m = 135, in = 136, ft = 137, yd = 138;
inline constexpr TConvType s = 139, min = 140, h = 141, d = 142;
inline constexpr TConvType Pa = 143, bar = 144, mbar = 145, mmHg = 146, atm = 147, at = 148;
inline constexpr TConvType m2_s = 149, m2_min = 150, m2_h = 151, m2_d = 152;
inline constexpr TConvType ft2_s = 153, ft2_min = 154, ft2_h = 155, ft2_d = 156;
inline constexpr TConvType usgal_dft = 157, cm2_s = 158;
inline constexpr TConvType m3_s = 159, m3_min = 160, m3_h = 161, m3_d = 162, l_s = 163;
inline constexpr TConvType ft3_s = 164, ft3_min = 165, ft3_h = 166, ft3_d = 167;
inline constexpr TConvType usgal_min = 168, usgal_d = 169;
inline constexpr TConvType m_s = 170, m_min = 171, m_h = 172, m_d = 173;
inline constexpr TConvType ft_s = 174, ft_min = 175, ft_h = 176, ft_d = 177;
inline constexpr TConvType usgal_dft2 = 178, cm_s = 179;
inline constexpr TConvType ukgal_min = 180, ukgal_d = 181;
inline constexpr TConvType psi = 182;
inline constexpr TConvType m3 = 183, ft3 = 184, l = 185, usgal = 186, ukgal = 187;
} // namespace units

/// Registers a family; a description already registered (ignoring case)
/// raises "Conversion family (%s) already registered".
TConvFamily RegisterConversionFamily(const QString &description);

/// Registers a linear unit: factor is the value of one unit in the family's
/// base unit. A description already registered in the family (ignoring
/// case) is an error.
TConvType RegisterConversionType(TConvFamily family, const QString &description, double factor);

/// Removes a unit; its number stays empty and is never handed out again.
void UnregisterConversionType(TConvType unit);

/// Removes a family together with all its units.
void UnregisterConversionFamily(TConvFamily family);

/// Whether the number denotes a registered unit.
bool IsConvType(TConvType unit);

/// value x factor(from) / factor(to) (offset scales such as temperatures
/// go through their base). Units of different families raise
/// "Incompatible conversion types [%s, %s]"; an unknown unit is an error.
double Convert(double value, TConvType from, TConvType to);

/// The same as Convert; the name the data and analysis code uses.
inline double ConvertUnit(double value, TConvType from, TConvType to) { return Convert(value, from, to); }

/// The family of a registered unit; an unknown unit is an error.
TConvFamily ConvTypeToFamily(TConvType unit);

/// The description of a registered unit; an unknown unit is an error.
QString ConvTypeToDescription(TConvType unit);

/// The description of a unit for labels: "Illegal type" for the null unit
/// and any number that is not registered.
QString UnitDescription(TConvType unit);

/// The description of a registered family; an unknown family is an error.
QString ConvFamilyToDescription(TConvFamily family);

/// Finds a family by description, ignoring case; false when none matches.
bool DescriptionToConvFamily(const QString &description, TConvFamily &family);

/// Finds the first unit of a family (registration order) with the
/// description, ignoring case; false when none matches.
bool DescriptionToConvType(TConvFamily family, const QString &description, TConvType &unit);

/// The units of a family in registration order.
std::vector<TConvType> GetConvTypes(TConvFamily family);

/// Whether two units belong to the same family (false when either is unknown).
bool CompatibleConversionTypes(TConvType a, TConvType b);

/// "0." followed by n zeros and "E-0".
QString ScientificFormatMask(int n);

/// Empty for NaN; with scientific the value under ScientificFormatMask
/// (decimals), otherwise fixed-point with 12 significant digits and
/// decimals digits after the locale's decimal separator.
QString FormatValueText(double value, int decimals, bool scientific);

/// m for the m² transmissivity units, cm for cm²/s, ft for all others.
TConvType LengthUnitOfTransmissivity(TConvType unit);

/// The conductivity unit at the same position as the transmissivity unit;
/// cm/s for cm²/s; 0 (no unit) for a unit that is not a transmissivity.
TConvType ConductivityUnitOfTransmissivity(TConvType unit);

/// T / thickness, the thickness converted into LengthUnitOfTransmissivity
/// (unit) first; NaN when the thickness is NaN or not above 0. The result
/// is in ConductivityUnitOfTransmissivity (unit).
double ConductivityFromTransmissivity(TConvType unit, TConvType thicknessUnit, double t, double thickness);

} // namespace brv
