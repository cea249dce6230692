#include "platform/ini_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace brv;

namespace {

class IniFileTest : public ::testing::Test {
protected:
    QString path(const char *name = "AnalysisAppearance.ini") const { return m_dir.filePath(name); }
    void put(const QByteArray &bytes, const char *name = "AnalysisAppearance.ini") const
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray get(const char *name = "AnalysisAppearance.ini") const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(IniFileTest, KeepsFileOrderAndIgnoresCase)
{
    put("; templates\n[Zeta]\nB=2\nA=1\n\n[alpha]\nX=9\n");
    IniFile ini(path());
    EXPECT_EQ(ini.ReadSections(), (QStringList{"Zeta", "alpha"}));
    EXPECT_EQ(ini.ReadSection("ZETA"), (QStringList{"B", "A"}));
    EXPECT_EQ(ini.ReadInteger("Alpha", "x", 0), 9);
    ini.WriteString("zeta", "C", "3");  // appended to the existing section
    ini.WriteString("ALPHA", "x", "8"); // replaced in place, first spelling kept
    ini.WriteBool(" New ", "ViewData", true);
    ini.WriteBool("new", "ViewData", true); // the same section
    EXPECT_FALSE(get().contains("ViewData")); // not before UpdateFile
    ini.UpdateFile();
    EXPECT_EQ(get(), QByteArray("; templates\n[Zeta]\nB=2\nA=1\nC=3\n\n[alpha]\nX=8\n[New]\nViewData=1\n"));
}

TEST_F(IniFileTest, TypedReadsAndTheirDefaults)
{
    put("[S]\nI=-42\nH=0x1F\nBig=4294967296\nF=1.25\nComma=2,5\nNaN=NAN\nT=1\nZero=0\nWord=yes\nE=\n");
    IniFile ini(path());
    struct IntCase { const char *key; int expected; };
    const IntCase ints[] = {{"I", -42}, {"H", 31}, {"Big", 7}, {"Word", 7}, {"E", 7}, {"Missing", 7}};
    for (const auto &c : ints)
        EXPECT_EQ(ini.ReadInteger("S", c.key, 7), c.expected) << c.key;
    EXPECT_EQ(ini.ReadFloat("S", "F", 0), 1.25);
    EXPECT_EQ(ini.ReadFloat("S", "Comma", 0), 2.5);
    EXPECT_TRUE(std::isnan(ini.ReadFloat("S", "NaN", 0)));
    EXPECT_EQ(ini.ReadFloat("S", "Word", -1), -1.0);
    EXPECT_TRUE(ini.ReadBool("S", "T", false));
    EXPECT_FALSE(ini.ReadBool("S", "Zero", true));
    EXPECT_TRUE(ini.ReadBool("S", "Word", true));
    EXPECT_EQ(ini.ReadString("S", "E", "d"), QString());
    EXPECT_EQ(ini.ReadString("Nope", "E", "d"), "d");
}

TEST_F(IniFileTest, WrittenValuesReadBackUnchanged)
{
    IniFile ini(path("sub/dir/logwiz.ini")); // the folder is created
    const double values[] = {0.1, -1e-300, 1.0 / 3.0, 123456789.125, std::numeric_limits<double>::infinity()};
    for (double v : values) {
        ini.WriteFloat("P", "F", v);
        ini.UpdateFile();
        EXPECT_EQ(IniFile(path("sub/dir/logwiz.ini")).ReadFloat("P", "F", 0), v);
    }
    const QString texts[] = {" ", "  padded ", "\"quoted\"", "a=b;c", QString::fromUtf8("m\u00B3/s \u00E4")};
    for (const QString &t : texts) {
        ini.WriteString("P", "S", t);
        ini.UpdateFile();
        EXPECT_EQ(IniFile(path("sub/dir/logwiz.ini")).ReadString("P", "S", "x"), t) << t.toStdString();
    }
    ini.WriteString("P", "Lines", "one\r\ntwo\nthree");
    ini.UpdateFile();
    EXPECT_EQ(IniFile(path("sub/dir/logwiz.ini")).ReadString("P", "Lines", ""), "one two three");
    ini.WriteInteger("P", "I", std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(ini.ReadInteger("P", "I", 0), std::numeric_limits<std::int32_t>::min());
    for (const char *bad : {"A=B", "", "two\nlines"})
        EXPECT_THROW(ini.WriteString("P", bad, "v"), IniError) << bad;
    EXPECT_THROW(ini.WriteString("two\nlines", "K", "v"), IniError);
    ini.WriteString("/maps/[old]/plan.dxf", "Count", "2"); // map side files name sections by path
    ini.UpdateFile();
    EXPECT_EQ(IniFile(path("sub/dir/logwiz.ini")).ReadInteger("/maps/[old]/plan.dxf", "Count", 0), 2);
}

TEST_F(IniFileTest, EraseAndDeleteKeepTheRest)
{
    put("[A]\nK1=1\n; note\nK2=2\n[B]\nK=1\n[a]\nK3=3\n");
    IniFile ini(path());
    EXPECT_EQ(ini.ReadSection("A"), (QStringList{"K1", "K2", "K3"})); // a repeated header continues the section
    ini.DeleteKey("a", "k1");
    EXPECT_TRUE(ini.ValueExists("A", "K2"));
    EXPECT_FALSE(ini.ValueExists("A", "K1"));
    ini.EraseSection("b");
    EXPECT_EQ(ini.ReadSections(), (QStringList{"A"}));
    ini.UpdateFile();
    EXPECT_EQ(get(), QByteArray("[A]\n; note\nK2=2\nK3=3\n"));
    ini.DeleteKey("A", "K2");
    ini.DeleteKey("A", "K3");
    EXPECT_FALSE(ini.SectionExists("A")); // no keys left
    EXPECT_EQ(ini.ReadSections(), (QStringList{"A"}));
}

TEST_F(IniFileTest, ReadsWindows1252AndSeesChangesOnDisk)
{
    put("\xEF\xBB\xBF[S]\nU=\xC3\xA4\n");
    EXPECT_EQ(IniFile(path()).ReadString("S", "U", ""), QString::fromUtf8("\u00E4"));
    put("[S]\nU=Gr\xFC\xDF" "e \x80\n");
    IniFile ini(path());
    EXPECT_EQ(ini.ReadString("S", "U", ""), QString::fromUtf8("Gr\u00FC\u00DFe \u20AC"));
    ini.WriteString("S", "V", "1"); // written back as UTF-8
    ini.UpdateFile();
    EXPECT_TRUE(get().contains("U=Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC"));

    put("[S]\nU=other copy\n");
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime);
    f.close();
    EXPECT_EQ(ini.ReadString("S", "U", ""), "other copy");
    EXPECT_FALSE(ini.ValueExists("S", "V"));
}

TEST_F(IniFileTest, DestructorWritesWhatIsLeft)
{
    IniFile(path()).WriteInteger("S", "K", 5);
    EXPECT_EQ(IniFile(path()).ReadInteger("S", "K", 0), 5);
}

TEST_F(IniFileTest, FailedWriteIsReported)
{
    ASSERT_TRUE(QDir().mkpath(path("blocked.ini"))); // a folder where the file should be
    IniFile ini(path("blocked.ini"));
    ini.WriteInteger("S", "K", 1);
    EXPECT_THROW(ini.UpdateFile(), IniError);
    EXPECT_FALSE(ini.ValueExists("S", "K")); // memory follows the disk again
    EXPECT_NO_THROW(ini.UpdateFile());       // nothing left to write
}

TEST_F(IniFileTest, EveryKindOfLineEndEndsALine)
{
    const QByteArray cases[] = {
        "[Layers]\rWalls=1\rDoors=0\r",     // old Mac editors
        "[Layers]\r\nWalls=1\r\nDoors=0\r\n", // Windows
        "[Layers]\nWalls=1\r\nDoors=0\r",    // mixed
    };
    for (const QByteArray &text : cases) {
        put(text);
        IniFile ini(path());
        EXPECT_EQ(ini.ReadSections(), (QStringList{"Layers"})) << text.constData();
        EXPECT_EQ(ini.ReadInteger("Layers", "Walls", -1), 1);
        EXPECT_EQ(ini.ReadInteger("Layers", "Doors", -1), 0);
        ini.WriteString("Other", "K", "v"); // an unrelated write keeps every entry
        ini.UpdateFile();
        EXPECT_EQ(get(), QByteArray("[Layers]\nWalls=1\nDoors=0\n[Other]\nK=v\n"));
    }
}

TEST_F(IniFileTest, KeysThatWouldReadBackAsOtherLinesAreRefused)
{
    put("[S]\nA=1\n");
    IniFile ini(path());
    for (const char *bad : {";note", "#hash", "[x]", "[open"}) {
        try {
            ini.WriteString("S", bad, "v");
            ADD_FAILURE() << bad << " was accepted";
        } catch (const IniError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Unusable INI key name: \"%1\"").arg(bad));
        }
    }
    ini.WriteString("S", "x[1];#", "v"); // only the first character matters
    ini.WriteString("S", "B", "2");
    ini.UpdateFile();
    IniFile back(path());
    EXPECT_EQ(back.ReadSections(), (QStringList{"S"}));
    EXPECT_EQ(back.ReadSection("S"), (QStringList{"A", "x[1];#", "B"}));
}

TEST_F(IniFileTest, ManyKeysReadAndWriteInOnePass)
{
    // 200,000 keys: a lookup that walked the list would take minutes here.
    constexpr int n = 200000;
    {
        IniFile ini(path());
        for (int i = 0; i < n; ++i)
            ini.WriteInteger("Big", QStringLiteral("Key%1").arg(i), i);
        for (int i = 0; i < n; i += 2)
            ini.DeleteKey("big", QStringLiteral("KEY%1").arg(i));
        ini.UpdateFile();
    }
    IniFile ini(path());
    const QStringList keys = ini.ReadSection("Big");
    ASSERT_EQ(keys.size(), n / 2);
    EXPECT_EQ(keys.front(), "Key1");
    EXPECT_EQ(keys.back(), QStringLiteral("Key%1").arg(n - 1));
    for (int i = 1; i < n; i += 2)
        ASSERT_EQ(ini.ReadInteger("Big", QStringLiteral("key%1").arg(i), -1), i);
    EXPECT_FALSE(ini.ValueExists("Big", "Key0"));
}
