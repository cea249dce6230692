/*
 * Checks that a font record survives each form it is kept in: the binary stream, an older stream
 * layout with a short string, the settings store and ini files. The stream tests build bytes in
 * memory, load them into a second font and compare the two, or cut and falsify the bytes and
 * expect StreamError. The platform tests follow the same record into QFont, a recording canvas and
 * a logical font record, where names and heights are converted. The settings tests share a fixture
 * whose sample font is written, inspected as raw values and read back. Sizes read from outside are
 * held to 1..200 points in all these forms.
 */
#include "foundation/persist/stream_font.h"

#include "platform/binary_stream.h"
#include "platform/canvas.h"
#include "platform/codepage.h"
#include "platform/ini_file.h"
#include "platform/settings_store.h"

#include <QFontInfo>
#include <QTemporaryDir>

#include "foundation/settings/temp_settings_fixture.h"
#include "support/recording_canvas.h"

#include <gtest/gtest.h>

namespace brv {
namespace {

QByteArray stored(const TStreamFont &f)
{
    QByteArray bytes;
    BinaryStream s(&bytes);
    f.Store(s);
    return bytes;
}

// Builds the older layout by hand: one length byte, the face name in single-byte characters, the
// size, four flag bytes and the colour. The length byte limits the face to 255 bytes.
QByteArray legacyFont(const QByteArray &face, std::int32_t size, std::int32_t color)
{
    QByteArray bytes;
    BinaryStream s(&bytes);
    s.writeU8(static_cast<std::uint8_t>(face.size()));
    s.writeBytes(face);
    s.writeI32(size);
    for (std::uint8_t b : {0, 1, 0, 7}) // italic and strike-out; any non-zero byte sets
        s.writeU8(b);
    s.writeI32(color);
    return bytes;
}

TEST(FontStream, ArialBoldRedIsTheDocumentedTwentySixBytes)
{
    TStreamFont f;
    f.SetBold(true);
    f.SetColor(clRed);
    // int32 5, "Arial" in UTF-16, int32 10, bold/italic/underline/strike-out,
    // int32 255.
    QByteArray want = QByteArray::fromHex("05000000"
                                          "4100"
                                          "7200"
                                          "6900"
                                          "6100"
                                          "6c00"
                                          "0a000000"
                                          "01"
                                          "00"
                                          "00"
                                          "00"
                                          "ff000000");
    EXPECT_EQ(stored(f), want);
    // 4 for the count, 10 for five UTF-16 units, 4 for the size, 4 flags and 4 for the colour.
    EXPECT_EQ(want.size(), 26);

    TStreamFont back;
    // Start from another name, so that equality below proves Load replaced it.
    back.SetFontName(QStringLiteral("Courier"));
    BinaryStream in(&want);
    back.Load(in);
    EXPECT_EQ(back, f);
    EXPECT_TRUE(in.atEnd());
}

TEST(FontStream, AllFieldsSurviveStoreAndLoad)
{
    TStreamFont f;
    // The last character lies outside the basic plane and takes two UTF-16 units, so a length
    // counted in characters would leave the fields after the name misread.
    f.SetFontName(QStringLiteral("Times New Roman \u00e9\U0001F600"));
    f.SetSize(14);
    f.SetItalic(true);
    f.SetUnderLine(true);
    f.SetStrikeOut(true);
    f.SetColor(RGB(1, 2, 3));
    QByteArray bytes = stored(f);
    BinaryStream in(&bytes);
    TStreamFont back;
    back.Load(in);
    EXPECT_EQ(back, f);
    EXPECT_FALSE(back.Bold());
}

TEST(FontStream, LegacySizesConvertWithRounding)
{
    const struct {
        std::int32_t stored;
        // The older size counts quarter points: 39 is 9.75 and rounds to 10, 37 is 9.25 and rounds
        // to 9, and 59500 gives 14875, which is cut to 200.
        int size;
    } cases[] = {{40, 10}, {39, 10}, {37, 9}, {0, 1}, {-40, 1}, {59500, 200}}; // bounded to 1..200 pt
    for (const auto &c : cases) {
        QByteArray bytes = legacyFont(toCp1252(QStringLiteral("Arial \u00e4")), c.stored, 0x123456);
        BinaryStream in(&bytes);
        TStreamFont f;
        f.LoadShortString(in);
        EXPECT_EQ(f.Size(), c.size) << c.stored;
        EXPECT_EQ(f.FontName(), QStringLiteral("Arial \u00e4"));
        EXPECT_FALSE(f.Bold());
        EXPECT_TRUE(f.Italic());
        EXPECT_FALSE(f.UnderLine());
        EXPECT_TRUE(f.StrikeOut());
        EXPECT_EQ(f.Color(), 0x123456);
        EXPECT_TRUE(in.atEnd());
    }
}

TEST(FontStream, DamagedStreamsAreRefused)
{
    QByteArray full = stored(TStreamFont());
    // Cuts at each length short of the full one, so the end falls inside each field as well as
    // between fields.
    for (int cut = 0; cut < full.size(); ++cut) {
        QByteArray part = full.left(cut);
        BinaryStream in(&part);
        TStreamFont f;
        EXPECT_THROW(f.Load(in), StreamError) << cut;
    }
    // As a little-endian int32 this is a name length of -1.
    QByteArray negative = QByteArray::fromHex("ffffffff");
    BinaryStream in(&negative);
    TStreamFont f;
    EXPECT_THROW(f.Load(in), StreamError);
    // A huge count must be refused before anything is allocated for it.
    QByteArray huge = QByteArray::fromHex("ffffff7f");
    BinaryStream in2(&huge);
    EXPECT_THROW(f.Load(in2), StreamError);
}

TEST(FontStream, SizesReadFromAFileAreBoundedToWhatAChartShows)
{
    // Both bounds are inclusive: 200 and 1 pass unchanged, 201 and 0 are pulled in. Unlike the
    // older layout, sizes here are whole points, so 72 stays 72.
    const struct {
        std::int32_t stored;
        int size;
    } cases[] = {{15112, 200}, {40000, 200}, {201, 200}, {200, 200}, {72, 72}, {1, 1},
                 {0, 1},       {-5, 1},      {INT32_MIN, 1}, {INT32_MAX, 200}};
    for (const auto &c : cases) {
        TStreamFont f;
        f.SetSize(c.stored); // what a damaged file would carry
        QByteArray bytes = stored(f);
        BinaryStream in(&bytes);
        TStreamFont back;
        back.Load(in);
        EXPECT_EQ(back.Size(), c.size) << c.stored;
    }
}

TEST(FontPlatform, ArialBecomesTheMetricCompatibleFaceAndBack)
{
    TStreamFont f;
    f.SetSize(12);
    f.SetBold(true);
    f.SetUnderLine(true);
    const QFont q = f.ToQFont();
    EXPECT_EQ(q.family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(q.pointSize(), 12);
    EXPECT_TRUE(q.bold());
    EXPECT_FALSE(q.italic());
    EXPECT_TRUE(q.underline());
    // QFontInfo reports the font really matched, so this needs Liberation Sans installed on the
    // machine running the test.
    EXPECT_EQ(QFontInfo(q).family(), QStringLiteral("Liberation Sans"));

    TStreamFont back;
    // A QFont carries no colour, so it is passed separately. The face name is mapped back, which
    // keeps the substitute's name out of the record.
    back.Assign(q, clBlue);
    EXPECT_EQ(back.FontName(), QStringLiteral("Arial"));
    EXPECT_EQ(back.Size(), 12);
    EXPECT_TRUE(back.Bold());
    EXPECT_TRUE(back.UnderLine());
    EXPECT_EQ(back.Color(), clBlue);

    f.SetFontName(QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(f.ToQFont().family(), QStringLiteral("DejaVu Sans"));
    f.SetFont(nullptr); // nothing happens
}

TEST(FontPlatform, CanvasHeightIsInTenthsOfAMillimetre)
{
    RecordingCanvas canvas;
    TStreamFont f;
    f.SetItalic(true);
    f.SetColor(clGreen);
    f.SetCanvasFont(&canvas);
    // 10 pt * 254 / 72 = 35.28 tenths of a millimetre, rounded to 35 and given as a negative
    // height.
    EXPECT_EQ(canvas.font().height, -35);
    EXPECT_EQ(canvas.font().name, QStringLiteral("Arial"));
    EXPECT_TRUE(canvas.font().italic);
    EXPECT_FALSE(canvas.font().bold);
    EXPECT_EQ(canvas.font().color, static_cast<CanvasColor>(clGreen));
    f.SetSize(9);
    EXPECT_EQ(f.CanvasFontHeight(), -32); // 9 * 254 / 72 = 31.75
    // The logical height is in pixels at 96 per inch and positive: 9 * 96 / 72 = 12.
    EXPECT_EQ(f.LogFontHeight(), 12);
    f.SetCanvasFont(nullptr);
}

TEST(FontPlatform, LogicalFontRecordForRotatedText)
{
    TStreamFont f;
    f.SetBold(true);
    f.SetStrikeOut(true);
    f.SetColor(clRed);
    CanvasFont record;
    // Preset an angle and a colour to show that SetLogFont resets both to 0; the font's own red
    // does not reach the record either.
    record.escapement = 900;
    record.color = clBlue;
    f.SetLogFont(record);
    EXPECT_EQ(record.height, 13); // 10 pt at 96 pixels per inch
    EXPECT_TRUE(record.bold);
    EXPECT_FALSE(record.italic);
    EXPECT_TRUE(record.strikeOut);
    EXPECT_EQ(record.escapement, 0);
    EXPECT_EQ(record.color, 0u);
    EXPECT_EQ(record.name, QStringLiteral("Arial"));

    // The face name is limited to 31 UTF-16 units, as in a Windows LOGFONT, whose 32 places
    // include the terminator.
    f.SetFontName(QString(40, QLatin1Char('x')));
    f.SetLogFont(record);
    EXPECT_EQ(record.name, QString(31, QLatin1Char('x')));
    // 30 letters and a surrogate pair make 32 units. Cutting at 31 would leave half a pair, so the
    // whole character is dropped and 30 remain.
    f.SetFontName(QString(30, QLatin1Char('x')) + QStringLiteral("\U0001F600"));
    f.SetLogFont(record);
    EXPECT_EQ(record.name, QString(30, QLatin1Char('x')));
}

class FontSettings : public TempSettingsTest {
protected:
    // Name, size, bold, strike-out and colour all differ from a fresh font, so a value lost on the
    // way shows up in the comparison.
    static TStreamFont sample()
    {
        TStreamFont f;
        f.SetFontName(QStringLiteral("Courier New"));
        f.SetSize(11);
        f.SetBold(true);
        f.SetStrikeOut(true);
        f.SetColor(RGB(10, 20, 30));
        return f;
    }

    const QString key = QStringLiteral("Software\\Test");
};

TEST_F(FontSettings, KeyFormStoresStringsUnderFonts)
{
    sample().WriteToIniFile(key, QStringLiteral("Label"));
    SettingsStore store;
    ASSERT_TRUE(store.OpenKeyReadOnly(key + QStringLiteral("\\Fonts")));
    // Value names are the caller's prefix followed by the field, which lets several fonts share
    // one Fonts key.
    EXPECT_EQ(store.GetValueNames(), QStringList({"LabelName", "LabelSize", "LabelBold", "LabelItalic",
                                                  "LabelUnderLine", "LabelStrikeOut", "LabelColor"}));
    for (const QString &name : store.GetValueNames())
        EXPECT_EQ(store.GetDataType(name), SettingsType::String) << name.toStdString();
    EXPECT_EQ(store.ReadString("LabelSize"), QStringLiteral("11"));
    EXPECT_EQ(store.ReadString("LabelBold"), QStringLiteral("1"));
    EXPECT_EQ(store.ReadString("LabelItalic"), QStringLiteral("0"));

    TStreamFont back;
    back.ReadFromIniFile(key, QStringLiteral("Label"));
    EXPECT_EQ(back, sample());
}

TEST_F(FontSettings, IniFormUsesTypedValuesAndAbsentValuesChangeNothing)
{
    SettingsIni ini(key);
    TStreamFont untouched = sample();
    // Nothing was written to this section, so each field must keep the value it had.
    untouched.ReadFromIniFile(&ini, QStringLiteral("Empty"), QStringLiteral("X"));
    EXPECT_EQ(untouched, sample());

    sample().WriteToIniFile(&ini, QStringLiteral("Sec"), QStringLiteral("F"));
    SettingsStore store;
    ASSERT_TRUE(store.OpenKeyReadOnly(key + QStringLiteral("\\Sec")));
    // Through the ini interface size and colour are stored as integers while flags stay strings,
    // unlike the key form above, where all seven are strings.
    EXPECT_EQ(store.GetDataType("FSize"), SettingsType::Integer);
    EXPECT_EQ(store.GetDataType("FColor"), SettingsType::Integer);
    EXPECT_EQ(store.GetDataType("FBold"), SettingsType::String);

    TStreamFont back;
    back.ReadFromIniFile(&ini, QStringLiteral("Sec"), QStringLiteral("F"));
    EXPECT_EQ(back, sample());
    // A null ini is accepted in both directions; these two calls just have to return.
    sample().WriteToIniFile(nullptr, QStringLiteral("Sec"), QStringLiteral("F"));
    back.ReadFromIniFile(nullptr, QStringLiteral("Sec"), QStringLiteral("F"));
}

TEST_F(FontSettings, IniFilesHoldTheSameSevenValues)
{
    IniFile ini(dir.filePath("fonts.ini"));
    sample().WriteToIniFile(&ini, QStringLiteral("Chart"), QStringLiteral("Axis"));
    EXPECT_EQ(ini.ReadString("Chart", "AxisSize", ""), QStringLiteral("11"));
    EXPECT_EQ(ini.ReadString("Chart", "AxisStrikeOut", ""), QStringLiteral("1"));
    // The second object takes its values from the file, so they must be written out before it is
    // opened.
    ini.UpdateFile();
    IniFile again(dir.filePath("fonts.ini"));
    TStreamFont back;
    back.ReadFromIniFile(&again, QStringLiteral("Chart"), QStringLiteral("Axis"));
    EXPECT_EQ(back, sample());
}

TEST_F(FontSettings, SizesFromSettingsAndIniFilesAreBounded)
{
    IniFile ini(dir.filePath("fonts.ini"));
    // Written directly rather than through a font, so that the bounds are tested on the reading
    // side.
    ini.WriteInteger("Chart", "BigSize", 40000);
    ini.WriteInteger("Chart", "SmallSize", -3);
    TStreamFont big, small;
    big.ReadFromIniFile(&ini, QStringLiteral("Chart"), QStringLiteral("Big"));
    small.ReadFromIniFile(&ini, QStringLiteral("Chart"), QStringLiteral("Small"));
    EXPECT_EQ(big.Size(), 200);
    EXPECT_EQ(small.Size(), 1);

    SettingsStore store;
    ASSERT_TRUE(store.OpenKey(key + QStringLiteral("\\Fonts"), true));
    store.WriteString("LabelSize", "15112");
    TStreamFont label;
    label.ReadFromIniFile(key, QStringLiteral("Label"));
    EXPECT_EQ(label.Size(), 200);
}

TEST_F(FontSettings, UnreadableValuesKeepTheCurrentOnes)
{
    SettingsIni ini(key);
    ini.WriteString(QStringLiteral("Sec"), QStringLiteral("FSize"), QStringLiteral("twelve"));
    ini.WriteInteger(QStringLiteral("Sec"), QStringLiteral("FName"),
                     5); // a number where a name belongs
    {
        SettingsStore store;
        // The key already exists from the two writes above, so it is opened without asking for its
        // creation.
        ASSERT_TRUE(store.OpenKey(key + QStringLiteral("\\Sec"), false));
        store.WriteBinaryData(QStringLiteral("FBold"), QByteArray(8, '\1'));
    }
    // One readable value among the damaged ones: reading must go on past those and still take
    // this.
    ini.WriteBool(QStringLiteral("Sec"), QStringLiteral("FItalic"), true);
    TStreamFont f = sample();
    f.ReadFromIniFile(&ini, QStringLiteral("Sec"), QStringLiteral("F"));
    TStreamFont expected = sample();
    expected.SetItalic(true);
    EXPECT_EQ(f, expected);
}

} // namespace
} // namespace brv
