#pragma once
// Field primitives of the project stream: strings in their current and
// legacy forms, short strings, enumerations, unit records, and a few small
// helpers that go with them. Scalars are read and written directly with
// BinaryStream (little-endian; Boolean 1 byte, Integer 4, Double and dates 8).
#include "foundation/units.h"
#include "platform/binary_stream.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <type_traits>

namespace brv {

/// Writes a project-stream string: int32 count of UTF-16 code units, then
/// the code units little-endian.
void WriteStreamString(BinaryStream &s, const QString &text);

/// Reads a project-stream string; in files of major version 5 the legacy
/// form (int32 byte count and Windows-1252 text) instead.
QString ReadStreamString(BinaryStream &s);

/// Reads int32 byte count and that many bytes.
QByteArray ReadStreamAnsiString(BinaryStream &s);

/// Writes a stream text: the same layout as WriteStreamString.
void WriteStreamText(BinaryStream &s, const QString &text);

/// Reads a stream text: always UTF-16, whatever the file's version.
QString ReadStreamText(BinaryStream &s);

/// Reads the legacy 8-bit string: int32 byte count and the bytes.
QByteArray ReadLegacyAnsiString(BinaryStream &s);

/// Reads a short string: one length byte, then that many Windows-1252 bytes.
QString ReadStreamShortString(BinaryStream &s);

/// Reads a short string as raw bytes, no more than maxLength of them; a
/// longer stored length is refused as damage.
QByteArray ReadShortStringBytes(BinaryStream &s, int maxLength = 255);

/// Writes a short string of raw bytes; at most 255 of them.
void WriteShortStringBytes(BinaryStream &s, const QByteArray &bytes);

/// Reads an enumeration stored in one byte (or four when wide) and refuses
/// an ordinal above highest (or negative) as damage.
int ReadEnumOrdinal(BinaryStream &s, int highest, bool wide = false);

/// Typed form of ReadEnumOrdinal: the enumeration's ordinals run from 0 to
/// highest without gaps.
template <typename E> E ReadEnum(BinaryStream &s, E highest, bool wide = false)
{
    return static_cast<E>(ReadEnumOrdinal(s, static_cast<int>(highest), wide));
}

/// Writes an enumeration's ordinal in one byte (or four when wide).
template <typename E> void WriteEnum(BinaryStream &s, E value, bool wide = false)
{
    if (wide)
        s.writeI32(static_cast<std::int32_t>(value));
    else
        s.writeU8(static_cast<std::uint8_t>(value));
}

/// Writes a unit as its family's description and its own description.
void WriteConvType(BinaryStream &s, TConvType unit);

/// Reads a unit record. The German family names of old files ("Entfernung",
/// "Uhrzeit") stand for Distance and Time; descriptions match without
/// regard to letter case. A family or unit that is not known is refused as
/// damage.
TConvType ReadConvType(BinaryStream &s);

/// Reads a raw 2-byte unit number; 0 (no unit) or a registered unit, else
/// refused as damage.
TConvType ReadRawUnit(BinaryStream &s);

/// Writes a raw 2-byte unit number.
void WriteRawUnit(BinaryStream &s, TConvType unit);

/// Number mask for values shown in a length or time unit; empty for any
/// other unit.
QString UnitDisplayFormat(TConvType unit);

/// Appends the pieces of text between occurrences of delimiter to list and
/// returns it; empty pieces count, and a text without the delimiter (or an
/// empty delimiter) gives one piece.
QStringList &SplitString(QString text, const QString &delimiter, QStringList &list);

/// Density of water (kg/m³) and gravitational acceleration (m/s²) behind
/// WaterPressureGradient; the options dialog may change them for the run.
extern double WaterDensity;
extern double GravityAcceleration;

/// Pa per metre of water column: WaterDensity x GravityAcceleration.
double WaterPressureGradient();

} // namespace brv
