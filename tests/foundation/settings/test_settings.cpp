/*
 * Checks how preferences, company lines, the company font and the user fields travel between the
 * global objects in memory and the settings store. Some tests change the globals, save and look at
 * the stored entries; others put entries into the store and load them. Where a test does both,
 * InitializeSettings runs in between, so that a value found afterwards must have come from the
 * store. The globals outlive a single test, which is why the fixture resets them before and after
 * each one and gives each its own temporary folders.
 */
#include "foundation/settings/settings.h"

#include "platform/settings_store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <limits>
#include <type_traits>
#include <variant>

#include "foundation/settings/temp_settings_fixture.h"

#include <gtest/gtest.h>

namespace brv {
namespace {

class Preferences_ : public TempSettingsTest {
protected:
    // Sections are subkeys of the program's settings key, so a nested one such as User\Fonts can
    // be passed as it is.
    static QString key(const QString &section) { return SettingsKey + QStringLiteral("\\") + section; }

    // Opens the store anew on each call and so sees what has been saved up to then. None is the
    // answer both when the section is absent and when the section exists without that value.
    SettingsType typeOf(const QString &section, const QString &name) const
    {
        SettingsStore s;
        if (!s.OpenKeyReadOnly(key(section)))
            return SettingsType::None;
        return s.GetDataType(name);
    }
};

TEST_F(Preferences_, EmptyStoreKeepsDefaultsAndSavingWritesThemAll)
{
    // Nothing has been stored yet, so loading must leave the built-in values standing instead of
    // replacing them with zeros or empty texts.
    LoadPreferences();
    EXPECT_EQ(Preferences(), TPreferences{});
    EXPECT_EQ(CompanyLines().size(), 4);
    EXPECT_EQ(CompanyFont(), TStreamFont{});
    EXPECT_EQ(Preferences().UnitLength, units::m);
    EXPECT_EQ(Preferences().ManualPDF, QStringLiteral("handbuch.pdf"));

    SavePreferences();
    const SettingsIni ini(SettingsKey);
    // Every saved entry is there with its storage type.
    const struct {
        // The storage type is part of the format. Yes/no settings such as DrawFrame, texts and
        // units are strings, whole numbers and colours are integers, and floating-point values
        // such as ParamFactor are binary. DamagedValuesKeepTheirDefaults shows that a value of
        // another type is not accepted on loading.
        const char *section, *name;
        SettingsType type;
    } stored[] = {
        {"Report", "DrawFrame", SettingsType::String},
        {"Report", "MarginRight", SettingsType::Integer},
        {"Report", "t-Test", SettingsType::String},
        {"Report", "WDRowHeight", SettingsType::Integer},
        {"Report", "PDFDriver", SettingsType::String},
        {"Environment", "ColorPW", SettingsType::Integer},
        {"Environment", "ParamFactor", SettingsType::Binary},
        {"Environment", "UnitFlow", SettingsType::String},
        {"Environment", "CBPTemplate", SettingsType::String},
        {"Constants", "FitTolerance", SettingsType::Binary},
        {"Constants", "MaxIterations", SettingsType::Integer},
        {"Constants", "CJ2NearestPoint", SettingsType::String},
        {"Company", "Company3", SettingsType::String},
        {"Fonts", "CompanySize", SettingsType::Integer},
        {"User", "WaterlevelFieldPosY", SettingsType::Integer},
        {"User\\Fonts", "TestFieldName", SettingsType::String},
    };
    for (const auto &e : stored)
        EXPECT_EQ(typeOf(e.section, e.name), e.type) << e.section << "\\" << e.name;
    // One fewer than the 28 Report names listed in the next test, because Fontsize is added by
    // SaveReportFontSize and not by SavePreferences. A setting added to this section changes both
    // numbers.
    EXPECT_EQ(ini.ReadSection(QStringLiteral("Report")).size(), 27);
    // Units are stored by their description and not by their number, superscripts included.
    EXPECT_EQ(ini.ReadString("Environment", "UnitFlow", ""), QStringLiteral("m³/s"));
    EXPECT_EQ(ini.ReadString("Environment", "UnitTrans", ""), QStringLiteral("m²/s"));
    EXPECT_EQ(ini.ReadInteger("Environment", "ColorPW", 0), RGB(166, 202, 240));
    // Exact comparison is right here, because the binary form keeps the double as it is. A detour
    // through decimal text could change its last digits.
    EXPECT_EQ(ini.ReadFloat("Constants", "FitTolerance", 0), 1e-8);
    // Settings written only by their own writers.
    for (const char *name : {"MainToolbarTitles", "MsgOnOldFiles", "ScatterFormWidth", "ShowExamples"})
        EXPECT_EQ(typeOf("Environment", name), SettingsType::None) << name;
    for (const char *name : {"Fontsize", "MapWithWells"})
        EXPECT_EQ(typeOf("Report", name), SettingsType::None) << name;
    // Saving must not create this section.
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("Support")));
}

TEST_F(Preferences_, ValueNamesAreThoseEarlierVersionsStored)
{
    // Settings written by older installations must be found again, so the
    // names are compared letter by letter (the store ignores case only).
    SavePreferences();
    // SavePreferences leaves some entries to these five writers. Only after they have run as well
    // do the sections hold the complete sets listed below, for example Fontsize in Report and
    // ShowExamples in Environment.
    SaveToolbarTitles();
    SaveShowExamples();
    SaveScatterFormSize();
    SaveReportFontSize();
    SaveMsgOnOldFiles();
    const struct {
        const char *section;
        QStringList names;
    } sections[] = {
        {"Report",
         {"AnalysesAverage", "AnalysesColumns", "AnalysisPWDist", "AtmDataColumns", "AtmGraph", "DrawFrame",
          "DrawTitleblock", "Fontsize", "HideStorativity", "LogoFile", "LogoStyle", "MarginBottom", "MarginLeft",
          "MarginRight", "MarginTop", "PDFDriver", "PDFEnabled", "t-Test", "TrendDataColumns", "TrendGraph",
          "WDCol1", "WDCol3", "WDFlowPChart", "WDLugeonChart", "WDPressureChart", "WDRowHeight", "WellColumns",
          "WellImage"}},
        {"Environment",
         {"AnalysisToolbarTitles", "AutoSave", "AutoSaveTimer", "CBPTemplate", "ColorOW", "ColorPW", "CreateBackup",
          "CreateDimless", "DataToolbarTitles", "DimlessTemplate", "FullScreen", "MainToolbarTitles",
          "MsgOnOldFiles", "NeumanTable", "Notification", "ParamFactor", "PreferNeuman", "RecoveryTemplate",
          "Scaling", "ScatterFormHeight", "ScatterFormWidth", "ShowExamples", "ShowTimeMarker", "SymbolsBehind",
          "TimeMarkerColor", "TypecurveColor", "UnitFlow", "UnitLabels", "UnitLength", "UnitMap", "UnitPressure",
          "UnitTime", "UnitTrans", "WorkDir"}},
        {"Constants", {"CJ2NearestPoint", "CJCondition", "FitTolerance", "MaxIterations", "ShowNoFitDialog"}},
        {"Fonts",
         {"CompanyBold", "CompanyColor", "CompanyItalic", "CompanyName", "CompanySize", "CompanyStrikeOut",
          "CompanyUnderLine"}},
    };
    const SettingsIni ini(SettingsKey);
    for (const auto &s : sections) {
        QStringList stored = ini.ReadSection(QString::fromLatin1(s.section));
        QStringList want = s.names;
        // The order in which the store returns names is not what is being checked, so both lists
        // are sorted the same way. Comparing whole lists then finds a missing name, an extra one
        // and a wrong capital alike.
        stored.sort(Qt::CaseSensitive);
        want.sort(Qt::CaseSensitive);
        EXPECT_EQ(stored, want) << s.section;
    }
}

TEST_F(Preferences_, ChangedValuesComeBack)
{
    // A reference to the live settings, so each assignment below changes what SavePreferences will
    // write.
    TPreferences &p = Preferences();
    p.DrawFrame = false;
    p.MarginTop = 123;
    p.LogoFile = QStringLiteral("/tmp/logo ü.png");
    p.WellColumns = 5;
    p.ColorOW = clRed;
    p.ParamFactor = 2.25;
    p.FitTolerance = 3e-12;
    p.CJCondition = 0.05;
    p.MaxIterations = 77;
    p.UnitTime = units::min;
    p.UnitPressure = units::bar;
    p.PreferNeuman = false;
    // Two lines in place of the four built-in ones. After the reset the list has four again, so
    // loading has to replace the list and not merely overwrite its first entries.
    CompanyLines() = {QStringLiteral("One"), QStringLiteral("Two")};
    CompanyFont().SetSize(14);
    TestField->SetCaption(QStringLiteral("Project no."));
    AnalysisField->SetX(33);
    SavePreferences();
    // Must be a copy. p refers to the very object that InitializeSettings resets, and comparing
    // against it afterwards would compare the settings with themselves.
    const TPreferences saved = p;

    InitializeSettings();
    LoadPreferences();
    EXPECT_EQ(Preferences(), saved);
    EXPECT_EQ(CompanyLines(), QStringList({QStringLiteral("One"), QStringLiteral("Two")}));
    EXPECT_EQ(CompanyFont().Size(), 14);
    EXPECT_EQ(TestField->Caption(), QStringLiteral("Project no."));
    EXPECT_EQ(AnalysisField->X(), 33);
}

TEST_F(Preferences_, SingleWritersStoreTheirOwnSettings)
{
    // Each value belongs to one of the single writers called below and differs from its default,
    // so a writer that stores nothing is noticed after the reset.
    Preferences().Fontsize = 12;
    Preferences().ShowExamples = false;
    Preferences().MsgOnOldFiles = false;
    Preferences().ScatterFormWidth = 500;
    Preferences().DataToolbarTitles = false;
    SaveReportFontSize();
    SaveShowExamples();
    SaveMsgOnOldFiles();
    SaveScatterFormSize();
    SaveToolbarTitles();
    const TPreferences saved = Preferences();
    InitializeSettings();
    LoadPreferences();
    // Comparing the whole structure shows two things at once: the five changed values came back,
    // and nothing else was disturbed on the way.
    EXPECT_EQ(Preferences(), saved);
    EXPECT_EQ(typeOf("Report", "Fontsize"), SettingsType::Integer);
    // SaveReportFontSize shares the Report section with many other settings and must add its own
    // entry without writing the rest.
    EXPECT_EQ(typeOf("Report", "DrawFrame"), SettingsType::None);
}

TEST_F(Preferences_, CompanyLinesKeepOrderAndSavingEmptiesFonts)
{
    SettingsIni ini(SettingsKey);
    // The number at the end of the name gives the position in the list, counted from 0.
    for (int i = 0; i < 4; ++i)
        ini.WriteString("Company", QStringLiteral("Company%1").arg(i), QStringLiteral("line %1").arg(i));
    // An entry that saving does not write. It is there to show that saving clears the Fonts
    // section first.
    ini.WriteString("Fonts", "LabelName", "Courier");
    ini.WriteString("Fonts", "CompanyName", "Verdana");
    LoadPreferences();
    EXPECT_EQ(CompanyLines(), QStringList({"line 0", "line 1", "line 2", "line 3"}));
    EXPECT_EQ(CompanyFont().FontName(), QStringLiteral("Verdana"));

    CompanyLines().removeAt(1);
    SavePreferences();
    EXPECT_EQ(ini.ReadSection("Company"), QStringList({"Company0", "Company1", "Company2"}));
    EXPECT_EQ(ini.ReadString("Company", "Company1", ""), QStringLiteral("line 2"));
    EXPECT_FALSE(ini.ValueExists("Fonts", "LabelName"));
    // The font name survives the clearing because LoadPreferences had taken it into CompanyFont
    // before the section was written again.
    EXPECT_EQ(ini.ReadString("Fonts", "CompanyName", ""), QStringLiteral("Verdana"));
}

TEST_F(Preferences_, DamagedValuesKeepTheirDefaults)
{
    SettingsIni ini(SettingsKey);
    {
        // Goes to the store directly to plant values of the wrong type: binary data where an
        // integer, a yes/no string or a company line is expected, and an integer where a text is.
        // The inner block closes this store before the settings are loaded.
        SettingsStore s;
        ASSERT_TRUE(s.OpenKey(key("Report"), true));
        s.WriteBinaryData("MarginLeft", QByteArray(8, '\x7f'));
        s.WriteBinaryData("DrawFrame", QByteArray(3, '\0'));
        s.WriteInteger("LogoFile", 17);
        ASSERT_TRUE(s.OpenKey(key("Company"), true));
        s.WriteBinaryData("Company0", QByteArray(2, 'x'));
    }
    ini.WriteString("Environment", "ParamFactor", "one and a half");
    // A readable number, but stored as an integer where binary is expected. It is not converted,
    // and the tolerance stays at 1e-8.
    ini.WriteInteger("Constants", "FitTolerance", 3);
    ini.WriteString("Constants", "MaxIterations", "many");
    // Not the description of a registered length unit, so the metre remains.
    ini.WriteString("Environment", "UnitLength", "furlong");
    // Not damaged at all: the lookup ignores case and finds "h".
    ini.WriteString("Environment", "UnitTime", "H");
    // A readable neighbour is still read.
    ini.WriteInteger("Report", "MarginTop", 99);

    // One bad entry must cost no more than its own value. An exception here would also lose the
    // readable entries, such as MarginTop, which has to arrive as 99.
    EXPECT_NO_THROW(LoadPreferences());
    const TPreferences &p = Preferences();
    EXPECT_EQ(p.MarginLeft, 200);
    EXPECT_TRUE(p.DrawFrame);
    EXPECT_TRUE(p.LogoFile.isEmpty());
    EXPECT_EQ(p.ParamFactor, 1.5);
    EXPECT_EQ(p.FitTolerance, 1e-8);
    EXPECT_EQ(p.MaxIterations, 500);
    EXPECT_EQ(p.UnitLength, units::m);
    EXPECT_EQ(p.UnitTime, units::h);
    EXPECT_EQ(p.MarginTop, 99);
    // The unreadable Company0 must not shorten the list.
    EXPECT_EQ(CompanyLines().size(), 4);
}

TEST_F(Preferences_, ValuesNoFitCanWorkWithAreReadAsTheirDefaults)
{
    const double inf = std::numeric_limits<double>::infinity();
    using Member = std::variant<int TPreferences::*, double TPreferences::*>;
    // The cases mark the limits. A tolerance has to be finite and above 0, the iteration count at
    // least 1 and below the largest int, and the factor finite and above 1. The values at the end
    // of the test lie inside them: 0.5, 1 and 1.01.
    const struct {
        const char *section, *ident;
        // Points to the preference the entry is loaded into. Its type also selects the writer, so
        // one table serves int and double settings.
        Member member;
        double stored; // written as an integer for an int member
    } cases[] = {
        {"Constants", "FitTolerance", &TPreferences::FitTolerance, -5},
        {"Constants", "FitTolerance", &TPreferences::FitTolerance, 0},
        {"Constants", "FitTolerance", &TPreferences::FitTolerance, std::nan("")},
        {"Constants", "FitTolerance", &TPreferences::FitTolerance, inf},
        {"Constants", "MaxIterations", &TPreferences::MaxIterations, 0},
        {"Constants", "MaxIterations", &TPreferences::MaxIterations, -3},
        {"Constants", "MaxIterations", &TPreferences::MaxIterations, std::numeric_limits<int>::max()},
        {"Environment", "ParamFactor", &TPreferences::ParamFactor, 0},
        {"Environment", "ParamFactor", &TPreferences::ParamFactor, 1},
        {"Environment", "ParamFactor", &TPreferences::ParamFactor, -1.5},
        {"Environment", "ParamFactor", &TPreferences::ParamFactor, inf},
    };
    const TPreferences defaults;
    // What a running copy holds when it re-reads the store.
    TPreferences before;
    // Deliberately not the defaults. If a refused entry simply left the present value alone, the
    // result would be 1e-6, 77 or 3 and the comparison below would fail.
    before.FitTolerance = 1e-6;
    before.MaxIterations = 77;
    before.ParamFactor = 3;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.ident) + " " + std::to_string(c.stored));
        {
            SettingsIni ini(SettingsKey);
            std::visit(
                [&](auto member) {
                    // Chosen at compile time for each kind of member. The cast to an integer loses
                    // nothing: the int cases are whole numbers, and a double holds the largest int
                    // exactly. NaN and infinity occur only with double members and take the other
                    // branch.
                    if constexpr (std::is_same_v<decltype(member), int TPreferences::*>)
                        ini.WriteInteger(c.section, c.ident, std::int32_t(c.stored));
                    else
                        ini.WriteFloat(c.section, c.ident, c.stored);
                },
                c.member);
            // Hands the entry over to the store before LoadPreferences reads it.
            ini.UpdateFile();
        }
        Preferences() = before;
        LoadPreferences();
        TPreferences expected = before;
        // Only the refused setting goes back to its default. The others have no entry in the store
        // and must keep what they held before loading.
        std::visit([&](auto member) { expected.*member = defaults.*member; }, c.member);
        EXPECT_EQ(Preferences(), expected);
        SettingsIni ini(SettingsKey);
        // Without this the next case would find the bad entry of the previous one as well, and two
        // settings would fall back instead of one.
        ini.DeleteKey(c.section, c.ident);
        ini.UpdateFile();
    }
    // Unusual values that still work are kept.
    SettingsIni ini(SettingsKey);
    ini.WriteFloat("Constants", "FitTolerance", 0.5);
    ini.WriteInteger("Constants", "MaxIterations", 1);
    ini.WriteFloat("Environment", "ParamFactor", 1.01);
    ini.UpdateFile();
    LoadPreferences();
    EXPECT_EQ(Preferences().FitTolerance, 0.5);
    EXPECT_EQ(Preferences().MaxIterations, 1);
    EXPECT_EQ(Preferences().ParamFactor, 1.01);
}

TEST_F(Preferences_, UnitsAreFoundByDescriptionWithoutCase)
{
    SettingsIni ini(SettingsKey);
    // The stored text is compared with the unit descriptions of the matching family: "FT" finds
    // "ft" and, below, "L/S" finds "l/s".
    ini.WriteString("Environment", "UnitLength", "FT");
    ini.WriteString("Environment", "UnitFlow", "L/S");
    LoadPreferences();
    EXPECT_EQ(Preferences().UnitLength, units::ft);
    EXPECT_EQ(Preferences().UnitFlow, units::l_s);
}

TEST_F(Preferences_, ManualNameComesFromTheMachineSettings)
{
    // Prepare a machine file by writing it in the user scope of another root.
    QTemporaryDir machineDir;
    // Makes the second folder the user root for a moment, so that the ordinary writer puts its
    // file there.
    SettingsStore::SetRootFolders(machineDir.path(), dir.filePath("unused"));
    // The temporary object is gone at the end of this statement, so the entry is written before
    // the roots are changed again.
    SettingsIni(SettingsKey).WriteString("Manual", "PDF", "manual-en.pdf");
    // The same folder now serves as the machine root, while the user root is the fixture's own and
    // has no manual entry. The name can therefore come only from the machine side, and it replaces
    // the default "handbuch.pdf".
    SettingsStore::SetRootFolders(dir.filePath("user"), machineDir.path());
    LoadPreferences();
    EXPECT_EQ(Preferences().ManualPDF, QStringLiteral("manual-en.pdf"));
}

TEST_F(Preferences_, FieldsAndSharedFolderExistAfterStart)
{
    // These two are assertions because the loop below would otherwise go through a null pointer or
    // past the end of the list.
    ASSERT_NE(UserFields, nullptr);
    ASSERT_EQ(UserFields->Count(), 4);
    const QStringList names{"TestField", "DischargeField", "WaterlevelField", "AnalysisField"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(UserFields->Items(i)->Name(), names[i]);
    // The named global and the list entry must be one object. With two copies, a change made
    // through DischargeField would not reach code that goes through UserFields.
    EXPECT_EQ(UserFields->Items(1), DischargeField);
    // The shared folder ends with a slash, so a file name can be added directly. The folder from
    // GetShellFolderPath does not, and needs a separator first.
    EXPECT_TRUE(SharedDataFolder().endsWith(QStringLiteral("/Castemir/Brivanto/")));
    EXPECT_FALSE(GetShellFolderPath(TShellFolder::CommonAppData).endsWith(QLatin1Char('/')));
}

} // namespace
} // namespace brv
