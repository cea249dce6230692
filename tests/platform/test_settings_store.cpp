#include "platform/settings_store.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace brv;

namespace {

const QString kKey = QStringLiteral("Software\\Castemir\\Brivanto\\6.0");

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        SettingsStore::SetRootFolders(m_dir.filePath("user"), m_dir.filePath("machine"));
    }
    void TearDown() override { SettingsStore::ResetRootFolders(); }

    // Forgets what the process holds, so that the next access reads the file.
    void reread() { SettingsStore::SetRootFolders(m_dir.filePath("user"), m_dir.filePath("machine")); }

    static void writeFile(const QString &path, const QByteArray &text)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    static QByteArray readFile(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(SettingsStoreTest, TypedValuesSurviveTheFileInTheirOrder)
{
    const QString tricky = QString::fromUtf8("C:\\Data\\\"x\"=1\n[Report]\t; m\u00B3/s \u0001");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    {
        SettingsStore s;
        ASSERT_TRUE(s.OpenKey(kKey + "\\Report", true));
        s.WriteString("Zeta", tricky);
        s.WriteInteger("Alpha", std::numeric_limits<std::int32_t>::min());
        s.WriteFloat("ParamFactor", 1.5);
        s.WriteFloat("Missing", nan);
        s.WriteBinaryData("Empty", QByteArray());
        s.WriteString("", "default value");
        s.WriteInteger("alpha", 2147483647); // same name, other case: replaced in place
    }
    reread();
    SettingsStore s;
    ASSERT_TRUE(s.OpenKey("\\software\\CASTEMIR\\Brivanto\\6.0\\report", false));
    EXPECT_EQ(s.CurrentPath(), kKey + "\\Report"); // stored spelling
    EXPECT_EQ(s.GetValueNames(), (QStringList{"Zeta", "Alpha", "ParamFactor", "Missing", "Empty", ""}));
    EXPECT_EQ(s.ReadString("zeta"), tricky);
    EXPECT_EQ(s.ReadInteger("ALPHA"), 2147483647);
    EXPECT_EQ(s.ReadFloat("ParamFactor"), 1.5);
    EXPECT_TRUE(std::isnan(s.ReadFloat("Missing")));
    EXPECT_EQ(s.ReadBinaryData("Empty"), QByteArray());
    EXPECT_EQ(s.ReadString(""), "default value");
    EXPECT_EQ(s.GetDataType("ParamFactor"), SettingsType::Binary);
    EXPECT_EQ(s.ReadBinaryData("ParamFactor").size(), 8);
}

TEST_F(SettingsStoreTest, ReadingAnotherTypeReportsWrongType)
{
    SettingsStore s;
    ASSERT_TRUE(s.OpenKey(kKey, true));
    s.WriteInteger("Int", 5);
    s.WriteString("Str", "5");
    s.WriteBinaryData("Four", QByteArray(4, '\1'));
    struct Case { const char *what; std::function<void()> read; };
    const Case cases[] = {
        {"string as integer", [&] { s.ReadInteger("Str"); }},
        {"integer as string", [&] { s.ReadString("Int"); }},
        {"integer as float", [&] { s.ReadFloat("Int"); }},
        {"4 bytes as float", [&] { s.ReadFloat("Four"); }},
        {"string as bytes", [&] { s.ReadBinaryData("Str"); }},
    };
    for (const auto &c : cases) {
        try {
            c.read();
            ADD_FAILURE() << c.what;
        } catch (const SettingsError &e) {
            EXPECT_TRUE(e.message().contains("wrong type")) << c.what << ": " << e.what();
        }
    }
    EXPECT_THROW(s.ReadInteger("Nothing"), SettingsError);
    EXPECT_EQ(s.ReadString("Nothing"), QString());
}

TEST_F(SettingsStoreTest, KeysAreCreatedListedAndErasedWithTheirSubkeys)
{
    SettingsStore s;
    EXPECT_FALSE(s.OpenKey(kKey + "\\MRU", false));
    EXPECT_FALSE(s.KeyExists("\\" + kKey));
    ASSERT_TRUE(s.OpenKey(kKey + "\\MRU", true));
    for (const char *sub : {"File01", "file00", "File10"}) {
        ASSERT_TRUE(s.OpenKey(sub, true)); // relative to the open key
        s.WriteString("Filename", sub);
        ASSERT_TRUE(s.OpenKey("\\" + kKey + "\\MRU", false));
    }
    ASSERT_TRUE(s.CreateKey("File02\\Deeper"));
    ASSERT_TRUE(s.CreateKey(" Spaced [key] "));
    EXPECT_EQ(s.GetKeyNames(), (QStringList{" Spaced [key] ", "file00", "File01", "File02", "File10"}));
    EXPECT_TRUE(s.HasSubKeys());

    reread();
    SettingsStore t;
    EXPECT_TRUE(t.KeyExists(kKey + "\\MRU\\File02\\Deeper")); // empty keys persist
    EXPECT_TRUE(t.KeyExists(kKey + "\\MRU\\ Spaced [key] "));
    ASSERT_TRUE(t.OpenKey(kKey + "\\MRU\\File02\\Deeper", false));
    EXPECT_TRUE(t.DeleteKey("\\" + kKey + "\\MRU")); // erases the subtree, closes t
    EXPECT_EQ(t.CurrentPath(), QString());
    EXPECT_FALSE(t.KeyExists(kKey + "\\MRU\\File01"));
    EXPECT_TRUE(t.KeyExists(kKey));
    EXPECT_FALSE(t.DeleteKey(kKey + "\\MRU"));
    EXPECT_FALSE(t.OpenKey("bad\nname", true));
}

TEST_F(SettingsStoreTest, MachineScopeOnlyReads)
{
    writeFile(m_dir.filePath("machine/Castemir/Brivanto/settings.ini"),
              "; installed\n[Software\\Castemir\\Brivanto\\6.0\\Manual]\n\"PDF\"=\"handbuch.pdf\"\n");
    const QByteArray before = readFile(SettingsStore::FilePath(SettingsScope::Machine));
    SettingsStore m(SettingsScope::Machine);
    EXPECT_TRUE(m.ReadOnly());
    EXPECT_FALSE(m.OpenKey(kKey + "\\Examples", true)); // not created
    ASSERT_TRUE(m.OpenKey(kKey + "\\Manual", false));
    EXPECT_EQ(m.ReadString("PDF"), "handbuch.pdf");
    EXPECT_THROW(m.WriteString("PDF", "x"), SettingsError);
    EXPECT_THROW(m.DeleteValue("PDF"), SettingsError);
    EXPECT_THROW(SettingsIni(kKey, SettingsScope::Machine).WriteBool("Manual", "x", true), SettingsError);
    EXPECT_EQ(SettingsIni(kKey, SettingsScope::Machine).ReadString("Manual", "PDF", "none"), "handbuch.pdf");
    EXPECT_EQ(readFile(SettingsStore::FilePath(SettingsScope::Machine)), before);
    SettingsStore u; // the user scope does not see machine values
    EXPECT_FALSE(u.KeyExists(kKey + "\\Manual"));
}

TEST_F(SettingsStoreTest, DamagedFileIsRefusedAndLeftAsItIs)
{
    const QByteArray cases[] = {
        "[Software\n\"a\"=int:1\n",           // unterminated section
        "[K]\n\"a\"=int:99999999999\n",        // integer beyond 32 bits
        "[K]\n\"a\"=hex:0F0\n",                // odd number of hex digits
        "[K]\n\"a\"=\"unterminated\n",         // string without end
        "[K]\n\"a\"=float:1.5\n",              // unknown type
        "[K]\n\"a\\q\"=int:1\n",               // bad escape
    };
    const QString path = SettingsStore::FilePath(SettingsScope::User);
    for (const QByteArray &text : cases) {
        writeFile(path, text);
        reread();
        SettingsStore s;
        EXPECT_THROW(s.OpenKey("K", true), SettingsError) << text.constData();
        EXPECT_THROW(SettingsIni(kKey).WriteInteger("Report", "Fontsize", 9), SettingsError);
        EXPECT_EQ(readFile(path), text);
    }
}

TEST_F(SettingsStoreTest, FailedFlushIsReported)
{
    writeFile(m_dir.filePath("blocker"), "a file where the folder should be");
    SettingsStore::SetRootFolders(m_dir.filePath("blocker"), m_dir.filePath("machine"));
    SettingsStore s;
    ASSERT_TRUE(s.OpenKey(kKey, true));
    s.WriteInteger("Fontsize", 9);
    EXPECT_TRUE(s.ValueExists("Fontsize")); // other handles see it before the flush
    EXPECT_THROW(s.Flush(), SettingsError);
    EXPECT_FALSE(s.ValueExists("Fontsize")); // memory follows the disk again
}

TEST_F(SettingsStoreTest, ChangesOfAnotherCopyAreSeen)
{
    SettingsIni ini(kKey);
    ini.WriteInteger("Report", "Fontsize", 9);
    EXPECT_EQ(ini.ReadInteger("Report", "Fontsize", 0), 9);
    EXPECT_FALSE(QFile::exists(SettingsStore::FilePath(SettingsScope::User))); // not before UpdateFile
    ini.UpdateFile();
    // Another running copy rewrites the file.
    const QString path = SettingsStore::FilePath(SettingsScope::User);
    QByteArray text = readFile(path);
    text.replace("int:9", "int:12");
    writeFile(path, text);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime);
    f.close();
    EXPECT_EQ(ini.ReadInteger("Report", "Fontsize", 0), 12);
}

TEST_F(SettingsStoreTest, IniViewKeepsTheStoredForms)
{
    SettingsIni ini(kKey);
    ini.WriteBool("Report", "DrawFrame", true);
    ini.WriteInteger("Report", "MarginLeft", 200);
    ini.WriteFloat("Environment", "ParamFactor", 1.5);
    SettingsStore raw;
    ASSERT_TRUE(raw.OpenKey(kKey + "\\Report", false));
    EXPECT_EQ(raw.GetDataType("DrawFrame"), SettingsType::String);
    EXPECT_EQ(raw.ReadString("DrawFrame"), "1");
    EXPECT_EQ(raw.GetDataType("MarginLeft"), SettingsType::Integer);

    // A value stored as a string stays a string and is read by its text.
    raw.WriteString("Fontsize", "10");
    ini.WriteInteger("Report", "Fontsize", 11);
    EXPECT_EQ(raw.GetDataType("Fontsize"), SettingsType::String);
    EXPECT_EQ(ini.ReadInteger("Report", "Fontsize", 0), 11);
    raw.WriteString("Junk", "ten");
    EXPECT_EQ(ini.ReadInteger("Report", "Junk", 7), 7);
    raw.WriteInteger("Flag", 5);
    EXPECT_TRUE(ini.ReadBool("Report", "Flag", false)); // any non-zero number
    EXPECT_FALSE(ini.ReadBool("Report", "Absent", false));
    EXPECT_EQ(ini.ReadFloat("Environment", "ParamFactor", 0), 1.5);
    EXPECT_EQ(ini.ReadFloat("Nowhere", "ParamFactor", 2.5), 2.5);
    EXPECT_THROW(ini.ReadString("Report", "MarginLeft", ""), SettingsError);
    EXPECT_THROW(ini.ReadInteger("Environment", "ParamFactor", 0), SettingsError);

    for (int i = 3; i >= 0; --i)
        ini.WriteString("Company", QString("Company%1").arg(i), QString("line %1").arg(i));
    const auto values = ini.ReadSectionValues("Company");
    ASSERT_EQ(values.size(), 4);
    EXPECT_EQ(values.first(), (std::pair<QString, QString>{"Company3", "line 3"}));
    EXPECT_EQ(ini.ReadSection("Company").last(), "Company0");
    ini.WriteInteger("User\\Fonts", "TestFieldSize", 8);
    EXPECT_TRUE(ini.SectionExists("User"));
    EXPECT_EQ(ini.ReadSections(), (QStringList{"Company", "Environment", "Report", "User"}));
    ini.EraseSection("User");
    EXPECT_FALSE(ini.ValueExists("User\\Fonts", "TestFieldSize"));
    ini.DeleteKey("Company", "Company2");
    EXPECT_EQ(ini.ReadSection("Company"), (QStringList{"Company3", "Company1", "Company0"}));
    EXPECT_TRUE(ini.ReadSection("Missing").isEmpty());
}

TEST_F(SettingsStoreTest, LineEndsOfAnyKindAndControlCharactersInNames)
{
    const QString path = SettingsStore::FilePath(SettingsScope::User);
    writeFile(path, "; Brivanto settings\r[K\\Sub]\r\"a\"=int:1\r\n\"b\"=\"x\"\r");
    reread();
    SettingsStore s;
    ASSERT_TRUE(s.OpenKey("\\K\\Sub", false));
    EXPECT_EQ(s.ReadInteger("a"), 1);
    EXPECT_EQ(s.ReadString("b"), "x");

    // A carriage return inside a key name would list a key that could be
    // neither opened nor deleted: such a file is damaged.
    const QByteArray crInName = "[K\\A\rB]\n\"a\"=int:1\n";
    writeFile(path, crInName);
    reread();
    try {
        SettingsStore t;
        t.OpenKey("K", false);
        ADD_FAILURE() << "read";
    } catch (const SettingsError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("The settings file %1 is damaged (line 1: unterminated section name)").arg(path));
    }
    EXPECT_EQ(readFile(path), crInName);
}

TEST_F(SettingsStoreTest, DeepKeysAreBounded)
{
    const QString path = SettingsStore::FilePath(SettingsScope::User);
    QByteArray deep = "[";
    for (int i = 0; i < 40000; ++i)
        deep += i ? "\\k" : "k";
    deep += "]\n\"a\"=int:1\n";
    writeFile(path, deep);
    reread();
    try {
        SettingsStore s;
        s.OpenKey("k", false);
        ADD_FAILURE() << "read";
    } catch (const SettingsError &e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("The settings file %1 is damaged (line 1: the key is more than 512 levels deep)").arg(path));
    }
    EXPECT_EQ(readFile(path), deep);

    QFile::remove(path);
    reread();
    QString key;
    for (int i = 0; i < 512; ++i)
        key += QStringLiteral("\\level%1").arg(i);
    {
        SettingsStore s;
        EXPECT_FALSE(s.CreateKey(key + "\\one too many"));
        EXPECT_FALSE(s.OpenKey(key + "\\one too many", true));
        ASSERT_TRUE(s.OpenKey(key, true));
        s.WriteInteger("a", 7);
        s.Flush();
    }
    // The file holds the path once, not once per level.
    EXPECT_LT(readFile(path).size(), 2 * key.size());
    reread();
    SettingsStore s;
    ASSERT_TRUE(s.OpenKey(key, false));
    EXPECT_EQ(s.ReadInteger("a"), 7);
}

TEST_F(SettingsStoreTest, ManyValuesAndKeysReadAndWriteInOnePass)
{
    // 100,000 of each: a lookup that walked the list would take minutes here.
    constexpr int n = 100000;
    {
        SettingsStore s;
        ASSERT_TRUE(s.OpenKey(kKey, true));
        for (int i = 0; i < n; ++i)
            s.WriteInteger(QStringLiteral("V%1").arg(i), i);
        for (int i = 0; i < n; ++i)
            ASSERT_TRUE(s.CreateKey(QStringLiteral("K%1").arg(i)));
        for (int i = 0; i < n; i += 2) {
            ASSERT_TRUE(s.DeleteValue(QStringLiteral("v%1").arg(i)));
            ASSERT_TRUE(s.DeleteKey(QStringLiteral("k%1").arg(i)));
        }
        s.Flush();
    }
    reread();
    SettingsStore s;
    ASSERT_TRUE(s.OpenKey(kKey, false));
    const QStringList values = s.GetValueNames();
    ASSERT_EQ(values.size(), n / 2);
    EXPECT_EQ(values.front(), "V1");
    EXPECT_EQ(s.GetKeyNames().size(), n / 2);
    for (int i = 1; i < n; i += 2)
        ASSERT_EQ(s.ReadInteger(QStringLiteral("v%1").arg(i)), i);
    EXPECT_TRUE(s.KeyExists(QStringLiteral("K%1").arg(n - 1)));
    EXPECT_FALSE(s.KeyExists("K0"));
}
