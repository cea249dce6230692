// Strings in their current and legacy forms, short strings, enumerations,
// unit records, display masks, SplitString and the pressure gradient.
#include "foundation/persist/file_header.h"
#include "foundation/persist/stream_helpers.h"

#include <gtest/gtest.h>

using namespace brv;

namespace {
QByteArray hex(const char *text) { return QByteArray::fromHex(text); }

// Runs the text through WriteStreamString into an empty buffer, so the result is exactly one
// string record. StreamUnits joins two of these to build a unit record.
QByteArray written(const QString &text)
{
    QByteArray buf;
    BinaryStream s(&buf);
    WriteStreamString(s, text);
    return buf;
}

// Takes the bytes by value because the stream works on a pointer to a modifiable array. The scope
// sets the file version that ReadStreamString consults, and the atEnd check catches a reader that
// picks the right text but consumes the wrong number of bytes.
QString readString(QByteArray bytes, int major)
{
    TFileVersionScope scope(major, 0);
    BinaryStream s(&bytes);
    QString out = ReadStreamString(s);
    EXPECT_TRUE(s.atEnd());
    return out;
}
} // namespace

TEST(StreamStrings, Utf16Layout)
{
    // The leading count is 32 bits, low byte first, and counts UTF-16 code units rather than
    // bytes: "ab" has count 2 followed by 4 bytes. The last row is U+1F600, which becomes the pair
    // D83D DE00, so one visible character has count 2.
    const struct {
        QString text;
        const char *bytes;
    } cases[] = {
        {QString(), "00000000"},
        {QStringLiteral("ab"), "02000000"
                               "6100"
                               "6200"},
        {QStringLiteral("m²"), "02000000"
                               "6d00"
                               "b200"},
        {QString::fromUtf8("\xF0\x9F\x98\x80"), "02000000"
                                                "3dd8"
                                                "00de"}, // outside the BMP: two code units
    };
    for (const auto &c : cases) {
        EXPECT_EQ(written(c.text), hex(c.bytes)) << c.bytes;
        EXPECT_EQ(readString(hex(c.bytes), 6), c.text);
    }
}

TEST(StreamStrings, VersionDecidesTheForm)
{
    // Count 3 followed by three single bytes, a complete string in the older form. The same array
    // is read again below under a current version, where it is too short.
    const QByteArray abc = hex("03000000") + "abc";
    EXPECT_EQ(readString(abc, 5), QStringLiteral("abc"));
    // Byte 80 is what tells the code pages apart: Windows-1252 has the euro sign there, while
    // Latin-1 has a control character. Bytes e4 and ff would read the same in both.
    EXPECT_EQ(readString(hex("0300000080e4ff"), 5), QStringLiteral("€äÿ")); // Windows-1252
    // In a current file the same count means 3 code units, 6 bytes.
    {
        TFileVersionScope scope(6, 2);
        QByteArray bytes = abc;
        BinaryStream s(&bytes);
        EXPECT_THROW(ReadStreamString(s), StreamError);
    }
    // With three more bytes the count is satisfied, and the six letters pair up low byte first: 61
    // 62 becomes U+6261, 63 64 becomes U+6463 and 65 66 becomes U+6665.
    EXPECT_EQ(readString(abc + "def", 6), QString::fromUtf16(u"\u6261\u6463\u6665"));

    // Stream texts are UTF-16 whatever the file's version.
    TFileVersionScope scope(5, 9);
    // One code unit, 0041. Read in the older form it would give the single byte 41 and leave a
    // byte over, but ReadStreamText takes both bytes even under version 5.9.
    QByteArray text = hex("01000000"
                          "4100");
    BinaryStream s(&text);
    EXPECT_EQ(ReadStreamText(s), QStringLiteral("A"));
}

TEST(StreamStrings, DamagedCountsAreRefused)
{
    // The count has to be checked before it is used as a size. 7fffffff code units would be
    // 4294967294 bytes, which no longer fits a signed 32-bit number, so the check must not
    // overflow either.
    const struct {
        int major;
        const char *bytes;
    } cases[] = {
        {6, "ffffffff"},                           // negative
        {6, "00000080"},                           // most negative
        {6, "ffffff7f0000"},                       // far beyond the end
        {6, "0200000061"},                         // one byte short
        {5, "ffffffff"},     {5, "0400000061626"}, // legacy form runs out
        {6, "020000"},                             // count itself truncated
    };
    for (const auto &c : cases) {
        TFileVersionScope scope(c.major, 0);
        QByteArray bytes = hex(c.bytes);
        BinaryStream s(&bytes);
        EXPECT_THROW(ReadStreamString(s), StreamError) << c.bytes;
        // A stream that notes its failures: the same refusal, no exception,
        // and nothing made for the count.
        BinaryStream noted(QByteArrayView(bytes), StreamFailures::Noted);
        EXPECT_EQ(ReadStreamString(noted), QString()) << c.bytes;
        EXPECT_TRUE(noted.failed()) << c.bytes;
    }
    // Minus two, handed straight to the older reader. It has to refuse a negative count itself,
    // without ReadStreamString in front of it.
    QByteArray neg = hex("feffffff");
    BinaryStream s(&neg);
    EXPECT_THROW(ReadLegacyAnsiString(s), StreamError);
}

TEST(StreamStrings, ShortStringsAndEnums)
{
    // Three records in a row, each a one-byte count and then that many single-byte characters:
    // "abc", then e9 for é, then a bare zero for the empty string. Reading them from one stream
    // shows that each call stops at the start of the next record.
    QByteArray bytes = hex("03") + "abc" + hex("01e9") + hex("00");
    BinaryStream s(&bytes);
    EXPECT_EQ(ReadStreamShortString(s), QStringLiteral("abc"));
    EXPECT_EQ(ReadStreamShortString(s), QStringLiteral("é"));
    EXPECT_EQ(ReadStreamShortString(s), QString());
    QByteArray cut = hex("05") + "abc";
    BinaryStream c(&cut);
    EXPECT_THROW(ReadStreamShortString(c), StreamError);

    enum class TKind { k0, k1, k2 };
    // The second argument of ReadEnum is the highest value accepted, so with k2 the values 0 to 2
    // pass and 3 is the first one refused. The wide form takes four bytes instead of one, and
    // ffffffff must be refused whether it is seen as -1 or as a huge number. The last row has no
    // byte to read at all.
    const struct {
        const char *bytes;
        bool wide;
        int expected; // -1: refused
    } cases[] = {
        {"00", false, 0},      {"02", false, 2},       {"03", false, -1},      {"ff", false, -1},
        {"02000000", true, 2}, {"03000000", true, -1}, {"ffffffff", true, -1}, {"", false, -1},
    };
    for (const auto &e : cases) {
        QByteArray b = hex(e.bytes);
        BinaryStream es(&b);
        // A second stream over the same bytes, so both ways of reporting a failure are tried on
        // identical input without one read moving the other's position.
        BinaryStream noted(QByteArrayView(b), StreamFailures::Noted);
        const int read = static_cast<int>(ReadEnum(noted, TKind::k2, e.wide));
        EXPECT_EQ(noted.failed(), e.expected < 0) << e.bytes;
        if (e.expected < 0) {
            EXPECT_THROW(ReadEnum(es, TKind::k2, e.wide), StreamError) << e.bytes;
            // After a noted failure the caller still gets a value, and it has to be the first
            // enumerator rather than the number that was out of range.
            EXPECT_EQ(read, 0) << e.bytes;
        } else {
            EXPECT_EQ(static_cast<int>(ReadEnum(es, TKind::k2, e.wide)), e.expected) << e.bytes;
            EXPECT_EQ(read, e.expected) << e.bytes;
        }
    }
    // All five announced bytes are present, so the refusal can come only from the limit of 4
    // passed by the caller and not from the end of the data.
    QByteArray tooLong = hex("05") + "abcde";
    BinaryStream noted(QByteArrayView(tooLong), StreamFailures::Noted);
    EXPECT_EQ(ReadShortStringBytes(noted, 4), QByteArray());
    EXPECT_TRUE(noted.failed());
    BinaryStream raised(&tooLong);
    EXPECT_THROW(ReadShortStringBytes(raised, 4), StreamError);
    QByteArray out;
    BinaryStream os(&out);
    WriteEnum(os, TKind::k2);
    WriteEnum(os, TKind::k1, true);
    // k2 takes the single byte 02, and k1 written wide takes 01000000.
    EXPECT_EQ(out, hex("0201000000"));
}

TEST(StreamUnits, RecordLayoutAndLookup)
{
    QByteArray buf;
    BinaryStream w(&buf);
    WriteConvType(w, units::m);
    // A unit is stored by name, family first and unit second, each as an ordinary stream string.
    // That is why the cases below can be put together from two calls of written.
    EXPECT_EQ(buf, written(QStringLiteral("Distance")) + written(QStringLiteral("m")));

    // Both names have to match, and the unit is sought within the family: "m" exists but not under
    // Time, so that pair is refused. Case does not matter for the registered names, as "distance"
    // with "FT" shows.
    const struct {
        const char *family;
        const char *unit;
        TConvType expected; // 0: refused
    } cases[] = {
        {"Distance", "m", units::m},
        {"Entfernung", "m", units::m},
        {"Uhrzeit", "min", units::min},
        {"distance", "FT", units::ft},
        {"Flow", "u.s. gal/d", units::usgal_d},
        {"Transmissivity", "m²/s", units::m2_s},
        {"entfernung", "m", 0}, // only the exact German name is mapped
        {"Distance", "Meters", 0},
        {"Nowhere", "m", 0},
        {"Time", "m", 0},
    };
    for (const auto &c : cases) {
        QByteArray bytes = written(QString::fromUtf8(c.family)) + written(QString::fromUtf8(c.unit));
        BinaryStream r(&bytes);
        if (c.expected)
            EXPECT_EQ(ReadConvType(r), c.expected) << c.family << "/" << c.unit;
        else
            EXPECT_THROW(ReadConvType(r), StreamError) << c.family << "/" << c.unit;
    }

    // Four unit numbers of 16 bits each, low byte first: 0087 is 135, the metre, followed by 0, 8
    // and 188. Zero stands for no unit and is passed through, while unregistered numbers are
    // refused.
    QByteArray raw = hex("8700"
                         "0000"
                         "0800"
                         "bc00");
    BinaryStream r(&raw);
    EXPECT_EQ(ReadRawUnit(r), units::m);
    EXPECT_EQ(ReadRawUnit(r), 0);
    EXPECT_THROW(ReadRawUnit(r), StreamError); // removed standard metre
    EXPECT_THROW(ReadRawUnit(r), StreamError); // 188: never registered
}

TEST(StreamUnits, DisplayMasks)
{
    // The number of decimals follows the size of the unit: two in metres resolve 1 cm, one in
    // centimetres resolves 1 mm, and millimetres get none. Units without a mask of their own and
    // unregistered numbers give an empty string, not an error.
    const struct {
        TConvType unit;
        const char *mask;
    } cases[] = {
        {units::m, "0.##"},
        {units::cm, "0.#"},
        {units::mm, "0"},
        {units::ft, "0.##"},
        {units::in, "0.#"},
        {units::yd, "0.##"},
        {units::s, "0"},
        {units::min, "0"},
        {units::h, "0.##"},
        {units::d, "0.###"},
        {units::m2_s, ""},
        {units::Pa, ""},
        {0, ""},
        {8, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(UnitDisplayFormat(c.unit), QLatin1String(c.mask)) << c.unit;
}

TEST(StreamHelpers, SplitString)
{
    // The number of pieces is the number of delimiters found plus one, so "a;b;" ends with an
    // empty piece and an empty text still gives one. An empty delimiter splits nothing. The match
    // respects case: "aAa" is cut once, at the capital.
    const struct {
        const char *text;
        const char *delimiter;
        QStringList pieces;
    } cases[] = {
        {"", ";", {""}},          {"a;b;", ";", {"a", "b", ""}}, {";", ";", {"", ""}},
        {"abc", ";", {"abc"}},    {"a;b", "", {"a;b"}},          {"x<>y<><>z", "<>", {"x", "y", "", "z"}},
        {"aAa", "A", {"a", "a"}},
    };
    for (const auto &c : cases) {
        // The entry already in the list shows that pieces are appended and the caller's content is
        // left alone. The returned reference must be that same list, so calls can be chained.
        QStringList list{QStringLiteral("kept")};
        QStringList &out = SplitString(QString::fromLatin1(c.text), QString::fromLatin1(c.delimiter), list);
        EXPECT_EQ(&out, &list);
        EXPECT_EQ(list, QStringList{QStringLiteral("kept")} + c.pieces) << c.text;
    }
}

TEST(StreamHelpers, WaterPressureGradient)
{
    // The gradient is density times 9.81, as the second check shows with 1000 giving 9810. The
    // initial density is therefore 999.7, since 999.7 * 9.81 = 9807.057.
    EXPECT_DOUBLE_EQ(WaterPressureGradient(), 9807.057);
    // WaterDensity is a global that other tests in the process share, so it is put back at the
    // end. The check in between is an EXPECT, which does not leave the function early and skip
    // that.
    const double saved = WaterDensity;
    WaterDensity = 1000;
    EXPECT_DOUBLE_EQ(WaterPressureGradient(), 9810);
    WaterDensity = saved;
}
