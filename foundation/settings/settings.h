#pragma once
// The user settings: global values with built-in defaults, read from the
// settings store when the main window is created, written back when the
// options dialog is confirmed and partly when single settings change.
#include "foundation/persist/object_list.h"
#include "foundation/persist/stream_font.h"
#include "foundation/units.h"
#include "foundation/settings/user_field.h"
#include "platform/color.h"

#include <QString>
#include <QStringList>

#include <cmath>
#include <limits>

namespace brv {

// Key of the settings under the current user (and, read only, the machine).
inline const QString SettingsKey = QStringLiteral("Software\\Castemir\\Brivanto\\6.0");

struct TPreferences {
    // Section "Report"
    int Fontsize = 9;
    bool MapWithWells = false;
    bool DrawFrame = true;
    int MarginLeft = 200;
    int MarginTop = 200;
    int MarginRight = 100;
    int MarginBottom = 200;
    int LogoStyle = 1;
    QString LogoFile;
    bool DrawTitleblock = true;
    bool WellImage = true;
    int WellColumns = 1407;
    int AnalysesColumns = 63;
    bool AnalysesAverage = false;
    bool tTest = true; // value "t-Test"
    bool TrendGraph = true;
    int TrendDataColumns = 2;
    bool AtmGraph = true;
    int AtmDataColumns = 2;
    bool AnalysisPWDist = true;
    bool HideStorativity = false;
    bool PDFEnabled = false;
    QString PDFDriver;
    int WDCol1 = 200;
    int WDCol3 = 300;
    int WDRowHeight = 450;
    bool WDLugeonChart = true;
    bool WDFlowPChart = true;
    bool WDPressureChart = true;

    // Section "Environment"
    QString WorkDir;
    bool FullScreen = false;
    bool CreateBackup = false;
    bool AutoSave = false;
    int AutoSaveTimer = 10;
    bool PreferNeuman = true;
    TColor ColorPW = RGB(166, 202, 240);
    TColor ColorOW = RGB(192, 220, 192);
    int Scaling = 100;
    bool TypecurveColor = false;
    bool SymbolsBehind = false;
    TColor TimeMarkerColor = RGB(192, 220, 192);
    bool ShowTimeMarker = true;
    bool Notification = true;
    bool UnitLabels = true;
    QString DimlessTemplate;
    QString RecoveryTemplate;
    QString CBPTemplate;
    bool NeumanTable = true;
    bool CreateDimless = false;
    double ParamFactor = 1.5;
    // Default units of new tests, stored as unit descriptions.
    TConvType UnitMap = units::m;
    TConvType UnitLength = units::m;
    TConvType UnitTime = units::s;
    TConvType UnitFlow = units::m3_s;
    TConvType UnitTrans = units::m2_s;
    TConvType UnitPressure = units::Pa;
    bool MainToolbarTitles = true;
    bool AnalysisToolbarTitles = true;
    bool DataToolbarTitles = true;
    bool MsgOnOldFiles = true;
    int ScatterFormWidth = 340;
    int ScatterFormHeight = 340;
    bool ShowExamples = true;

    // Section "Constants"
    int MaxIterations = 500;
    double FitTolerance = 1e-8;
    bool ShowNoFitDialog = true;
    double CJCondition = 0.01;
    bool CJ2NearestPoint = false;

    // Section "Support" (read only)
    QString Phone = QStringLiteral("+49 000 0000000");
    QString AppName = QStringLiteral("remote_support_client");
    // The maker's web site (welcome page, links) and the server of the
    // update description; plain HTTP only where the value names it.
    QString WebSite = QStringLiteral("https://www.castemir.example/");
    QString UpdateServer = QStringLiteral("https://update.castemir.example");

    // Interface language ("en", "de"), section "Environment", written on its own.
    QString Language = QStringLiteral("en");

    // Machine settings, section "Manual" (read only)
    QString ManualPDF = QStringLiteral("handbuch.pdf");

    bool operator==(const TPreferences &) const = default;
};

// The settings in memory.
TPreferences &Preferences();

// What the automatic fit can work with. The optimiser stops when its
// simplex has shrunk below the tolerance, so one of 0 or less never lets a
// fit succeed; it runs at least one iteration and counts them in an int
// that must be able to pass the limit.
constexpr int kMinFitIterations = 1;
constexpr int kMaxFitIterations = std::numeric_limits<int>::max() - 1;
inline bool IsFitIterationLimit(long long Count) { return Count >= kMinFitIterations && Count <= kMaxFitIterations; }
inline bool IsFitTolerance(double Tolerance) { return std::isfinite(Tolerance) && Tolerance > 0; }
/// Why a fit cannot work with a limit typed into the field named Field, or
/// an empty text when it can.
QString FitIterationLimitProblem(const QString &Field, int Count);
QString FitToleranceProblem(const QString &Field, double Tolerance);
/// Why Text, typed into the number field named Field, is no number (empty
/// when it is one): the message of every dialog that names its field.
QString NotANumberProblem(const QString &Field, const QString &Text);
/// The tolerance typed into the field named Field as Text, in Value: why a
/// fit cannot work with it (no number, or none the fit can reach), or an
/// empty text when it can.
QString FitToleranceTextProblem(const QString &Field, const QString &Text, double &Value);
/// A tolerance as its fields show it, with two digits.
QString FitToleranceShown(double Tolerance);
/// The tolerance that OK takes from a field that was given Current (in the
/// form above) and now holds Text: Current itself, with all its digits,
/// while the text is the one shown; else the tolerance typed, or Current
/// when Text is none a fit can use.
double FitToleranceTaken(const QString &Text, double Current);

// Lines of the company block of the report title, in order.
QStringList &CompanyLines();
// The company lines a fresh installation starts with.
QStringList DefaultCompanyLines();
TStreamFont &CompanyFont();

// The four report user fields, owned by UserFields in this order. Null
// before InitializeSettings and after FinalizeSettings.
extern TObjectListOf<TUserField> *UserFields;
extern TUserField *TestField;
extern TUserField *DischargeField;
extern TUserField *WaterlevelField;
extern TUserField *AnalysisField;

// Start-up step (after the units are registered): built-in defaults of all
// settings, the default company lines and font, the four user fields and
// the shared data folder. Calling it again starts over from the defaults.
void InitializeSettings();
// Exit step: frees the user fields and clears the company lines.
void FinalizeSettings();

// Reads every setting from the user's settings (and the manual's name from
// the machine's), keeping the current value of anything absent or
// unreadable. A stored fit constant or parameter factor that nothing can
// work with is read as its default.
void LoadPreferences();
// Writes the settings the options dialog edits, the company block and the
// user fields. Like the single writers below it throws SettingsError when
// the settings file cannot be written; the values in memory stay.
void SavePreferences();

// Writers of single settings, used where one setting changes on its own.
void SaveToolbarTitles();
void SaveShowExamples();
void SaveScatterFormSize();
void SaveReportFontSize();
void SaveMsgOnOldFiles();
void SaveLanguage();
// One report user field, after the user dragged it to a new place.
void SaveUserField(const TUserField &Field);

// Shell folders the program uses.
enum class TShellFolder { CommonAppData, CommonDocuments };
// The folder's current path without a trailing separator; empty when the
// system has none.
QString GetShellFolderPath(TShellFolder folder);

// Folder of the files every user of the program shares (chart-settings
// templates, logger-import presets), ending with a separator.
QString SharedDataFolder();

} // namespace brv
