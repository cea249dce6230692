/*
 * Reads and writes the variable-length and coded fields of the project stream, along with a few
 * small text and pressure helpers. Strings are a count followed by characters, and a reader checks
 * that count against the bytes left before making a buffer for it. Which form ReadStreamString
 * expects depends on the global file version, so the version must be known before strings or unit
 * records are read. Damage is reported through the stream's refuse or by throwing StreamError;
 * where refuse returns, the reader goes on with an empty or zero value.
 */
#include "foundation/persist/stream_helpers.h"

#include "foundation/persist/file_header.h"
#include "platform/codepage.h"

#include <QtEndian>

namespace brv {

double WaterDensity = 999.7;
double GravityAcceleration = 9.81;

namespace {
// A stored count must be non-negative and its bytes must be there; checked
// before anything is allocated for it. The bytes it counts, 0 when it is
// refused.
qint64 checkedCount(BinaryStream &s, std::int32_t count, qint64 unitSize, const char *what)
{
    // Multiplied in 64 bits so that the comparison sees the true size: a damaged count of
    // 2147483647 with 2-byte units gives 4294967294, which would wrap in an int32.
    const qint64 bytes = static_cast<qint64>(count) * unitSize;
    if (count >= 0 && bytes <= s.remaining())
        return bytes;
    // The callers have just read the 4-byte count, so position minus 4 is where that count starts.
    s.refuse([&] {
        return QStringLiteral("Damaged stream: %1 of %2 characters at position %3, %4 bytes left")
            .arg(QLatin1String(what))
            .arg(count)
            .arg(s.position() - 4)
            .arg(s.remaining());
    });
    return 0;
}
} // namespace

void WriteStreamString(BinaryStream &s, const QString &text)
{
    s.writeI32(static_cast<std::int32_t>(text.size()));
    // Can stay uninitialised because the loop fills both bytes of each code unit: "ab" is stored
    // as count 2 and the bytes 61 00 62 00.
    QByteArray raw(text.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        qToLittleEndian<quint16>(text.at(i).unicode(), raw.data() + 2 * i);
    s.writeBytes(raw);
}

QString ReadStreamString(BinaryStream &s)
{
    if (FileVersionMajor() == 5)
        return fromCp1252(ReadStreamAnsiString(s));
    return ReadStreamText(s);
}

QByteArray ReadStreamAnsiString(BinaryStream &s)
{
    const std::int32_t count = s.readI32();
    return s.readBytes(checkedCount(s, count, 1, "8-bit string"));
}

void WriteStreamText(BinaryStream &s, const QString &text) { WriteStreamString(s, text); }

QString ReadStreamText(BinaryStream &s)
{
    // Halving turns the checked bytes back into code units: a count of 3 passes as 6 bytes and
    // gives 3, while a refused one gives 0 and so an empty text.
    const qint64 count = checkedCount(s, s.readI32(), 2, "string") / 2;
    const QByteArray raw = s.readBytes(2 * count);
    QString text(count, Qt::Uninitialized);
    qFromLittleEndian<quint16>(raw.constData(), count, text.data());
    return text;
}

QByteArray ReadLegacyAnsiString(BinaryStream &s) { return ReadStreamAnsiString(s); }

QString ReadStreamShortString(BinaryStream &s) { return fromCp1252(ReadShortStringBytes(s)); }

QByteArray ReadShortStringBytes(BinaryStream &s, int maxLength)
{
    // One byte holds 0 to 255, so the default maxLength refuses nothing; a limit of 20 refuses a
    // stored 21.
    const int length = s.readU8();
    if (length <= maxLength)
        return s.readBytes(length);
    s.refuse([&] {
        return QStringLiteral("Damaged stream: short string of %1 characters at position %2, at most %3 allowed")
            .arg(length)
            .arg(s.position() - 1)
            .arg(maxLength);
    });
    return QByteArray();
}

void WriteShortStringBytes(BinaryStream &s, const QByteArray &bytes)
{
    // Checked before the first write, so an oversized value leaves the stream as it was. Cast to
    // one byte, 256 would be stored as length 0.
    if (bytes.size() > 255)
        throw EModelError(QStringLiteral("Short string of %1 characters cannot be stored").arg(bytes.size()));
    s.writeU8(static_cast<std::uint8_t>(bytes.size()));
    s.writeBytes(bytes);
}

int ReadEnumOrdinal(BinaryStream &s, int highest, bool wide)
{
    // Taken before reading, since the value occupies 1 or 4 bytes and the message has to point at
    // its start.
    const qint64 at = s.position();
    const std::int64_t value = wide ? std::int64_t{s.readI32()} : std::int64_t{s.readU8()};
    if (value >= 0 && value <= highest)
        return static_cast<int>(value);
    s.refuse([&] {
        return QStringLiteral("Damaged stream: value %1 at position %2 outside 0..%3").arg(value).arg(at).arg(highest);
    });
    return 0;
}

// The family goes first because ReadConvType looks the unit up within its family and reads the two
// strings in this order.
void WriteConvType(BinaryStream &s, TConvType unit)
{
    const QString unitText = ConvTypeToDescription(unit);
    WriteStreamString(s, ConvFamilyToDescription(ConvTypeToFamily(unit)));
    WriteStreamString(s, unitText);
}

TConvType ReadConvType(BinaryStream &s)
{
    QString familyText = ReadStreamString(s);
    // Files written by the German edition name these two families in German.
    if (familyText == QLatin1String("Entfernung"))
        familyText = ConvFamilyToDescription(famDistance);
    else if (familyText == QLatin1String("Uhrzeit"))
        familyText = ConvFamilyToDescription(famTime);
    TConvFamily family = 0;
    if (!DescriptionToConvFamily(familyText, family))
        throw StreamError(QStringLiteral("Damaged stream: unknown unit family \"%1\"").arg(familyText));
    const QString unitText = ReadStreamString(s);
    TConvType unit = 0;
    if (!DescriptionToConvType(family, unitText, unit))
        throw StreamError(QStringLiteral("Damaged stream: unknown unit \"%1\" of family \"%2\"").arg(unitText, familyText));
    return unit;
}

TConvType ReadRawUnit(BinaryStream &s)
{
    const qint64 at = s.position();
    const TConvType unit = s.readU16();
    if (unit != 0 && !IsConvType(unit))
        throw StreamError(QStringLiteral("Damaged stream: unknown unit number %1 at position %2").arg(unit).arg(at));
    return unit;
}

void WriteRawUnit(BinaryStream &s, TConvType unit) { s.writeU16(unit); }

QString UnitDisplayFormat(TConvType unit)
{
    // Larger units keep more decimals: days three, hours two, minutes and seconds none.
    switch (unit) {
    case units::m:
    case units::ft:
    case units::yd:
    case units::h:
        return QStringLiteral("0.##");
    case units::cm:
    case units::in:
        return QStringLiteral("0.#");
    case units::mm:
    case units::s:
    case units::min:
        return QStringLiteral("0");
    case units::d:
        return QStringLiteral("0.###");
    default:
        return {};
    }
}

QStringList &SplitString(QString text, const QString &delimiter, QStringList &list)
{
    if (delimiter.isEmpty()) {
        list.append(text);
        return list;
    }
    // The by-value copy is consumed from the front: "a;;b" split at ";" appends "a", then an empty
    // piece, then the remaining "b" once no delimiter is found.
    for (;;) {
        const qsizetype at = text.indexOf(delimiter);
        if (at < 0) {
            list.append(text);
            return list;
        }
        list.append(text.left(at));
        text.remove(0, at + delimiter.size());
    }
}

// Worked out at each call so that changed globals take effect; the initial values give 999.7 x
// 9.81 = 9807.057.
double WaterPressureGradient() { return WaterDensity * GravityAcceleration; }

} // namespace brv
