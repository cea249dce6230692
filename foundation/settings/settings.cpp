/*
 * Keeps the program's settings in memory and moves them to and from the settings store. Tables
 * pair a section and value name with a member of TPreferences, and the same rows serve reading and
 * writing. InitializeSettings sets the defaults and creates the user fields, LoadPreferences then
 * lays the stored values over them, and FinalizeSettings frees the fields. SavePreferences writes
 * the bulk of the settings, while the small Save functions each write one setting or group that it
 * leaves out or that changes on its own. The functions that check and show the fit limits keep
 * unusable numbers away from the fit.
 */
#include "foundation/settings/settings.h"

#include "foundation/settings_read.h"
#include "platform/format.h"
#include "platform/settings_store.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <limits>
#include <type_traits>
#include <variant>

namespace brv {

// The colour members go into the tables as plain int members; with a different TColor those rows
// would match no alternative of Field.
static_assert(std::is_same_v<TColor, int>, "colours are read and written as integers");

TObjectListOf<TUserField> *UserFields = nullptr;
TUserField *TestField = nullptr;
TUserField *DischargeField = nullptr;
TUserField *WaterlevelField = nullptr;
TUserField *AnalysisField = nullptr;

namespace {

const QString kEnvironment = QStringLiteral("Environment");
// Serves as the section of the company lines, as the prefix of their value names, and as the name
// passed with the font.
const QString kCompany = QStringLiteral("Company");
const QString kFonts = QStringLiteral("Fonts");
const QString kManual = QStringLiteral("Manual");

// Empty until InitializeSettings fills it; FinalizeSettings leaves it as it is.
QString &sharedDataFolder()
{
    static QString path;
    return path;
}

// One table drives reading and writing so that the two cannot drift apart.
using Field = std::variant<QString TPreferences::*, int TPreferences::*, bool TPreferences::*, double TPreferences::*>;

// Ties a stored value to a member of TPreferences. The type held by the variant decides how the
// value is read and written, so a new setting of one of these four types needs only a row.
struct Entry {
    const char *section;
    const char *name;
    Field field;
    // Only the loop over kEntries in SavePreferences looks at this flag. writeEntry and
    // writeEntries ignore it, which is why rows marked false can still be written by their own
    // Save function.
    bool saved; // written by SavePreferences
};

// Sections "Report" and "Environment" up to the units, in reading order.
const Entry kEntries[] = {
    {"Report", "Fontsize", &TPreferences::Fontsize, false},
    {"Report", "MapWithWells", &TPreferences::MapWithWells, false},
    {"Report", "DrawFrame", &TPreferences::DrawFrame, true},
    {"Report", "MarginLeft", &TPreferences::MarginLeft, true},
    {"Report", "MarginTop", &TPreferences::MarginTop, true},
    {"Report", "MarginRight", &TPreferences::MarginRight, true},
    {"Report", "MarginBottom", &TPreferences::MarginBottom, true},
    {"Report", "LogoStyle", &TPreferences::LogoStyle, true},
    {"Report", "LogoFile", &TPreferences::LogoFile, true},
    {"Report", "DrawTitleblock", &TPreferences::DrawTitleblock, true},
    {"Report", "WellImage", &TPreferences::WellImage, true},
    {"Report", "WellColumns", &TPreferences::WellColumns, true},
    {"Report", "AnalysesColumns", &TPreferences::AnalysesColumns, true},
    {"Report", "AnalysesAverage", &TPreferences::AnalysesAverage, true},
    {"Report", "t-Test", &TPreferences::tTest, true},
    {"Report", "TrendGraph", &TPreferences::TrendGraph, true},
    {"Report", "TrendDataColumns", &TPreferences::TrendDataColumns, true},
    {"Report", "AtmGraph", &TPreferences::AtmGraph, true},
    {"Report", "AtmDataColumns", &TPreferences::AtmDataColumns, true},
    {"Report", "AnalysisPWDist", &TPreferences::AnalysisPWDist, true},
    {"Report", "HideStorativity", &TPreferences::HideStorativity, true},
    {"Report", "PDFEnabled", &TPreferences::PDFEnabled, true},
    {"Report", "PDFDriver", &TPreferences::PDFDriver, true},
    {"Report", "WDCol1", &TPreferences::WDCol1, true},
    {"Report", "WDCol3", &TPreferences::WDCol3, true},
    {"Report", "WDRowHeight", &TPreferences::WDRowHeight, true},
    {"Report", "WDLugeonChart", &TPreferences::WDLugeonChart, true},
    {"Report", "WDFlowPChart", &TPreferences::WDFlowPChart, true},
    {"Report", "WDPressureChart", &TPreferences::WDPressureChart, true},
    {"Environment", "WorkDir", &TPreferences::WorkDir, true},
    {"Environment", "FullScreen", &TPreferences::FullScreen, true},
    {"Environment", "CreateBackup", &TPreferences::CreateBackup, true},
    {"Environment", "AutoSave", &TPreferences::AutoSave, true},
    {"Environment", "AutoSaveTimer", &TPreferences::AutoSaveTimer, true},
    {"Environment", "PreferNeuman", &TPreferences::PreferNeuman, true},
    {"Environment", "ColorPW", &TPreferences::ColorPW, true},
    {"Environment", "ColorOW", &TPreferences::ColorOW, true},
    {"Environment", "Scaling", &TPreferences::Scaling, true},
    {"Environment", "TypecurveColor", &TPreferences::TypecurveColor, true},
    {"Environment", "SymbolsBehind", &TPreferences::SymbolsBehind, true},
    {"Environment", "TimeMarkerColor", &TPreferences::TimeMarkerColor, true},
    {"Environment", "ShowTimeMarker", &TPreferences::ShowTimeMarker, true},
    {"Environment", "Notification", &TPreferences::Notification, true},
    {"Environment", "UnitLabels", &TPreferences::UnitLabels, true},
    {"Environment", "DimlessTemplate", &TPreferences::DimlessTemplate, true},
    {"Environment", "RecoveryTemplate", &TPreferences::RecoveryTemplate, true},
    {"Environment", "CBPTemplate", &TPreferences::CBPTemplate, true},
    {"Environment", "NeumanTable", &TPreferences::NeumanTable, true},
    {"Environment", "CreateDimless", &TPreferences::CreateDimless, true},
    {"Environment", "ParamFactor", &TPreferences::ParamFactor, true},
};

const Entry kConstantEntries[] = {
    {"Constants", "MaxIterations", &TPreferences::MaxIterations, true},
    {"Constants", "FitTolerance", &TPreferences::FitTolerance, true},
    {"Constants", "ShowNoFitDialog", &TPreferences::ShowNoFitDialog, true},
    {"Constants", "CJCondition", &TPreferences::CJCondition, true},
    {"Constants", "CJ2NearestPoint", &TPreferences::CJ2NearestPoint, true},
};

// SavePreferences does not touch this table; SaveToolbarTitles writes it as a group.
const Entry kToolbarEntries[] = {
    {"Environment", "MainToolbarTitles", &TPreferences::MainToolbarTitles, false},
    {"Environment", "AnalysisToolbarTitles", &TPreferences::AnalysisToolbarTitles, false},
    {"Environment", "DataToolbarTitles", &TPreferences::DataToolbarTitles, false},
};

const Entry kMsgOnOldFiles = {"Environment", "MsgOnOldFiles", &TPreferences::MsgOnOldFiles, false};
// Read by LoadPreferences and written by none of the Save functions, so a value put in the store
// by other means is kept.
const Entry kSupportEntries[] = {
    {"Support", "Phone", &TPreferences::Phone, false},
    {"Support", "AppName", &TPreferences::AppName, false},
    {"Support", "WebSite", &TPreferences::WebSite, false},
    {"Support", "UpdateServer", &TPreferences::UpdateServer, false},
};
const Entry kLanguage = {"Environment", "Language", &TPreferences::Language, false};
const Entry kScatterEntries[] = {
    {"Environment", "ScatterFormWidth", &TPreferences::ScatterFormWidth, false},
    {"Environment", "ScatterFormHeight", &TPreferences::ScatterFormHeight, false},
};
const Entry kShowExamples = {"Environment", "ShowExamples", &TPreferences::ShowExamples, false};
// Copies the first row of kEntries, which must therefore stay "Fontsize": a row put in front of it
// would make SaveReportFontSize write a different setting.
const Entry kFontsize = kEntries[0];

// Units have a table of their own because they are stored as description text. Their numbers
// depend on the registration order, so a stored number could mean another unit after that order
// changes.
struct UnitEntry {
    const char *name;
    TConvType TPreferences::*field;
};

const UnitEntry kUnitEntries[] = {
    {"UnitMap", &TPreferences::UnitMap},     {"UnitLength", &TPreferences::UnitLength},
    {"UnitTime", &TPreferences::UnitTime},   {"UnitFlow", &TPreferences::UnitFlow},
    {"UnitTrans", &TPreferences::UnitTrans}, {"UnitPressure", &TPreferences::UnitPressure},
};

// The lambda is instantiated for each of the four member types, and the type of the member selects
// the matching ReadSetting. The member is passed directly, so a value that is absent leaves the
// current one in place.
void readEntry(const SettingsIni &ini, TPreferences &p, const Entry &e)
{
    const QString section = QString::fromLatin1(e.section);
    const QString name = QString::fromLatin1(e.name);
    std::visit([&](auto member) { ReadSetting(ini, section, name, p.*member); }, e.field);
}

// The four overloads let the visitor in writeEntry pick the store's write call by the member's
// type. Without the bool overload, a flag would quietly be promoted and written as an integer.
void writeValue(SettingsIni &ini, const QString &section, const QString &name, const QString &v)
{
    ini.WriteString(section, name, v);
}
void writeValue(SettingsIni &ini, const QString &section, const QString &name, int v)
{
    ini.WriteInteger(section, name, v);
}
void writeValue(SettingsIni &ini, const QString &section, const QString &name, bool v)
{
    ini.WriteBool(section, name, v);
}
void writeValue(SettingsIni &ini, const QString &section, const QString &name, double v)
{
    ini.WriteFloat(section, name, v);
}

void writeEntry(SettingsIni &ini, TPreferences &p, const Entry &e)
{
    const QString section = QString::fromLatin1(e.section);
    const QString name = QString::fromLatin1(e.name);
    std::visit([&](auto member) { writeValue(ini, section, name, p.*member); }, e.field);
}

template <std::size_t N> void readEntries(const SettingsIni &ini, TPreferences &p, const Entry (&entries)[N])
{
    for (const Entry &e : entries)
        readEntry(ini, p, e);
}

template <std::size_t N> void writeEntries(SettingsIni &ini, TPreferences &p, const Entry (&entries)[N])
{
    for (const Entry &e : entries)
        writeEntry(ini, p, e);
}

// The first unit of all registered units whose description matches,
// ignoring case; numbers follow the registration order.
bool findUnitByDescription(const QString &description, TConvType &unit)
{
    // The counter is wider than TConvType on purpose: one of that type would wrap to 0 after its
    // maximum and the loop would not end. It starts at 1 because 0 means no unit.
    for (unsigned n = 1; n <= std::numeric_limits<TConvType>::max(); ++n) {
        const auto u = static_cast<TConvType>(n);
        if (IsConvType(u) && ConvTypeToDescription(u).compare(description, Qt::CaseInsensitive) == 0) {
            unit = u;
            return true;
        }
    }
    return false;
}

void readUnits(const SettingsIni &ini, TPreferences &p)
{
    for (const UnitEntry &e : kUnitEntries) {
        QString description;
        ReadSetting(ini, kEnvironment, QString::fromLatin1(e.name), description);
        TConvType unit = 0;
        // An empty or unknown description leaves the unit already in p, so a text that no longer
        // matches a registered unit does not turn into unit 0.
        if (!description.isEmpty() && findUnitByDescription(description, unit))
            p.*e.field = unit;
    }
}

void writeUnits(SettingsIni &ini, const TPreferences &p)
{
    for (const UnitEntry &e : kUnitEntries)
        ini.WriteString(kEnvironment, QString::fromLatin1(e.name), UnitDescription(p.*e.field));
}

void readCompanyLines(const SettingsIni &ini)
{
    try {
        // A missing section keeps the lines already in memory, whereas a section that exists
        // without values gives an empty list.
        if (!ini.SectionExists(kCompany))
            return;
        // Collected in a local list first, so that an exception while reading leaves the current
        // company lines whole.
        QStringList lines;
        for (const auto &value : ini.ReadSectionValues(kCompany))
            lines.append(value.second);
        CompanyLines() = lines;
    } catch (const SettingsError &) {
        // A section holding a value of another type is left alone.
    }
}

// A stored value that would break every fit (or every spin of a parameter)
// from now on, in this and every later session, gives way to the default.
void replaceUnusableValues(TPreferences &p)
{
    // A fresh object supplies the defaults from the member initialisers, so they are not repeated
    // here: a stored MaxIterations of 0 becomes 500 and a ParamFactor of 1 becomes 1.5.
    const TPreferences defaults;
    if (!IsFitIterationLimit(p.MaxIterations))
        p.MaxIterations = defaults.MaxIterations;
    if (!IsFitTolerance(p.FitTolerance))
        p.FitTolerance = defaults.FitTolerance;
    // The spin buttons multiply and divide by it: at 1 or below they stand
    // still or run the wrong way, at 0 they lose the value.
    if (!(std::isfinite(p.ParamFactor) && p.ParamFactor > 1))
        p.ParamFactor = defaults.ParamFactor;
}

} // namespace

// Empty means usable, the convention of all these Problem functions. A Count of 0 gives the
// message with the range 1 to 2147483646; the upper end stays one below the largest int so that
// the fit's counter can pass it.
QString FitIterationLimitProblem(const QString &Field, int Count)
{
    if (IsFitIterationLimit(Count))
        return {};
    return QCoreApplication::translate("FitConstants", "%1: the value must be a whole number from %2 to %3.")
        .arg(Field)
        .arg(kMinFitIterations)
        .arg(kMaxFitIterations);
}

QString FitToleranceProblem(const QString &Field, double Tolerance)
{
    if (IsFitTolerance(Tolerance))
        return {};
    return QCoreApplication::translate("FitConstants", "%1: the value must be greater than 0.").arg(Field);
}

QString NotANumberProblem(const QString &Field, const QString &Text)
{
    double v = 0;
    // The finite test also turns away a text that parses to infinity or to not-a-number.
    if (TryStrToFloat(Text.trimmed(), v) && std::isfinite(v))
        return {};
    // Both texts go into one arg call, which replaces them in a single pass; chained calls would
    // take a "%1" typed by the user for a place marker.
    return QCoreApplication::translate("FitConstants", "%1: \"%2\" is not a valid number.").arg(Field, Text);
}

QString FitToleranceTextProblem(const QString &Field, const QString &Text, double &Value)
{
    if (QString problem = NotANumberProblem(Field, Text); !problem.isEmpty())
        return problem;
    // Reached only once the text is known to be a number, so the conversion cannot fail. Value is
    // set even when the tolerance is then rejected, as with 0, but stays untouched when the text
    // is no number.
    Value = StrToFloat(Text.trimmed());
    return FitToleranceProblem(Field, Value);
}

QString FitToleranceShown(double Tolerance) { return FormatFloat(QStringLiteral("0.0E-0"), Tolerance); }

double FitToleranceTaken(const QString &Text, double Current)
{
    double v = 0;
    // The comparison comes first because the field shows only two digits: with a Current of
    // 1.234e-8, the untouched text would otherwise be read back as 1.2e-8. The field name is left
    // empty since only the presence of a problem matters here, not its message.
    if (Text.trimmed() == FitToleranceShown(Current) || !FitToleranceTextProblem(QString(), Text, v).isEmpty())
        return Current;
    return v;
}

QStringList DefaultCompanyLines()
{
    return {QStringLiteral("Castemir Hydrosoftware"), QStringLiteral("Limited Company"),
            QStringLiteral("Hydeville, Utopia"), QStringLiteral("www.castemir.example")};
}

// Created on first use and handed out by reference, so callers read and change the one shared set.
// It already holds the built-in defaults before InitializeSettings runs.
TPreferences &Preferences()
{
    static TPreferences preferences;
    return preferences;
}

// Unlike the preferences, this list starts out empty; the default lines arrive with
// InitializeSettings.
QStringList &CompanyLines()
{
    static QStringList lines;
    return lines;
}

TStreamFont &CompanyFont()
{
    static TStreamFont font;
    return font;
}

QString GetShellFolderPath(TShellFolder folder)
{
    // The shared application data of this platform is the user's data
    // folder: a machine-wide folder is not writable for ordinary users.
    const auto location =
        folder == TShellFolder::CommonAppData ? QStandardPaths::GenericDataLocation : QStandardPaths::DocumentsLocation;
    QString path = QStandardPaths::writableLocation(location);
    // Trailing slashes are cut so that callers can append "/name", but a lone "/" is kept, because
    // cutting it would turn the root into an empty path.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

QString SharedDataFolder() { return sharedDataFolder(); }

void InitializeSettings()
{
    // Frees the fields of an earlier call first; otherwise the new list below would overwrite the
    // pointer and leak the old one.
    FinalizeSettings();
    Preferences() = TPreferences{};
    CompanyLines() = DefaultCompanyLines();
    CompanyFont() = TStreamFont{};
    UserFields = new TObjectListOf<TUserField>();
    TestField = new TUserField(QStringLiteral("TestField"));
    DischargeField = new TUserField(QStringLiteral("DischargeField"));
    WaterlevelField = new TUserField(QStringLiteral("WaterlevelField"));
    AnalysisField = new TUserField(QStringLiteral("AnalysisField"));
    // The list takes ownership here, and the four globals remain as plain pointers to its items.
    // The order of the loop is the order in the list.
    for (TUserField *f : {TestField, DischargeField, WaterlevelField, AnalysisField})
        UserFields->Add(f);
    // The path from GetShellFolderPath has no trailing separator, so one is put in front; the one
    // at the end lets callers append a file name directly.
    sharedDataFolder() = GetShellFolderPath(TShellFolder::CommonAppData) + QStringLiteral("/Castemir/Brivanto/");
}

// Deleting the list frees the four fields with it, so their pointers are cleared too and do not
// dangle. A second call finds null and has nothing to delete. The preferences and the company font
// keep their values.
void FinalizeSettings()
{
    delete UserFields;
    UserFields = nullptr;
    TestField = DischargeField = WaterlevelField = AnalysisField = nullptr;
    CompanyLines().clear();
}

// Should follow InitializeSettings: what the store lacks keeps its value in memory, and without
// that call there are no user fields to load and no default company lines to fall back on. The
// units must be registered as well, because readUnits finds them by description.
void LoadPreferences()
{
    TPreferences &p = Preferences();
    const SettingsIni ini(SettingsKey);
    readEntries(ini, p, kEntries);
    readUnits(ini, p);
    readCompanyLines(ini);
    CompanyFont().ReadFromIniFile(&ini, kFonts, kCompany);
    readEntries(ini, p, kConstantEntries);
    readEntries(ini, p, kToolbarEntries);
    readEntry(ini, p, kMsgOnOldFiles);
    readEntries(ini, p, kSupportEntries);
    if (UserFields)
        for (int i = 0; i < UserFields->Count(); ++i)
            UserFields->Items(i)->ReadFromReg(ini);
    readEntries(ini, p, kScatterEntries);
    readEntry(ini, p, kShowExamples);
    readEntry(ini, p, kLanguage);
    // Has to come after both tables are read: ParamFactor is in kEntries, the two fit limits are
    // in kConstantEntries.
    replaceUnusableValues(p);

    // The manual's name comes from the machine scope through a second store object, and none of
    // the Save functions writes it back.
    const SettingsIni machine(SettingsKey, SettingsScope::Machine);
    ReadSetting(machine, kManual, QStringLiteral("PDF"), p.ManualPDF);
}

// Leaves alone the toolbar titles, the language, the scatter form size and the other values whose
// rows are marked as not saved. Confirming the options therefore does not write them; they reach
// the store through their own functions.
void SavePreferences()
{
    TPreferences &p = Preferences();
    SettingsIni ini(SettingsKey);
    for (const Entry &e : kEntries)
        if (e.saved)
            writeEntry(ini, p, e);
    writeUnits(ini, p);
    writeEntries(ini, p, kConstantEntries);
    // The company lines are stored as Company0, Company1 and so on, and readCompanyLines takes
    // every value in the section. Going from four lines to two without erasing would leave
    // Company2 and Company3 behind to reappear at the next start.
    ini.EraseSection(kCompany);
    ini.EraseSection(kFonts);
    const QStringList &lines = CompanyLines();
    for (int i = 0; i < lines.size(); ++i)
        ini.WriteString(kCompany, kCompany + QString::number(i), lines[i]);
    // Must come after the Fonts section is erased and use the same two names as the read in
    // LoadPreferences.
    CompanyFont().WriteToIniFile(&ini, kFonts, kCompany);
    if (UserFields)
        for (int i = 0; i < UserFields->Count(); ++i)
            UserFields->Items(i)->WriteToReg(ini);
    // Stands after the last write so that this one call covers them all.
    ini.UpdateFile();
}

// Like the other small writers below, it opens the store afresh and writes only its own rows, so
// other changes in memory are not stored along with it.
void SaveToolbarTitles()
{
    SettingsIni ini(SettingsKey);
    writeEntries(ini, Preferences(), kToolbarEntries);
    ini.UpdateFile();
}

void SaveShowExamples()
{
    SettingsIni ini(SettingsKey);
    writeEntry(ini, Preferences(), kShowExamples);
    ini.UpdateFile();
}

void SaveScatterFormSize()
{
    SettingsIni ini(SettingsKey);
    writeEntries(ini, Preferences(), kScatterEntries);
    ini.UpdateFile();
}

// The font size is in kEntries but marked as not saved, so of the functions here only this one
// writes it.
void SaveReportFontSize()
{
    SettingsIni ini(SettingsKey);
    writeEntry(ini, Preferences(), kFontsize);
    ini.UpdateFile();
}

// Writes the field it is given without consulting UserFields, so the other fields' stored values
// stay as they are.
void SaveUserField(const TUserField &Field)
{
    SettingsIni ini(SettingsKey);
    Field.WriteToReg(ini);
    ini.UpdateFile();
}

// SavePreferences skips the language, so a change made in memory is lost at exit unless this is
// called.
void SaveLanguage()
{
    SettingsIni ini(SettingsKey);
    writeEntry(ini, Preferences(), kLanguage);
    ini.UpdateFile();
}

void SaveMsgOnOldFiles()
{
    SettingsIni ini(SettingsKey);
    writeEntry(ini, Preferences(), kMsgOnOldFiles);
    ini.UpdateFile();
}

} // namespace brv
