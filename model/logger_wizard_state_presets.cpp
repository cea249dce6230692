// The wizard's presets: one section of "logwiz.ini" per preset.
#include "model/logger_wizard_state.h"

#include "platform/ini_file.h"

namespace brv {

namespace {

// Flags are stored as the digits 1 and 0 because LoadSettings reads them back with ReadInteger and
// takes a number other than 0 as true.
QString b(bool v) { return v ? QStringLiteral("1") : QStringLiteral("0"); }

} // namespace

// The section names are the preset names, so a section put into this file for another purpose
// would show up as a preset. The file is opened anew on each call, which lets a preset just saved
// or deleted show at once.
QStringList LoggerWizardState::PresetNames() const { return IniFile(GetSettingsFileName()).ReadSections(); }

void LoggerWizardState::SaveSettings(const QString &name) const
{
    IniFile ini(GetSettingsFileName());
    // Erasing first drops keys that are not written below. A leftover DateFormat key from an older
    // preset would otherwise win over the new DateSequence and DateSeparator when the preset is
    // loaded.
    ini.EraseSection(name);
    int row = 0;
    // Only a row text that is an integer is stored: "12" gives RowStart=12, while "abc" leaves the
    // key out, and loading then keeps the row text the wizard holds at that time.
    if (TryStrToInt(S.RowText, row))
        ini.WriteInteger(name, QStringLiteral("RowStart"), row);
    const TLoggerDelimiters &d = S.Delimiters;
    ini.WriteString(name, QStringLiteral("Tab"), b(d.Tab));
    ini.WriteString(name, QStringLiteral("Semicolon"), b(d.Semicolon));
    ini.WriteString(name, QStringLiteral("Comma"), b(d.Comma));
    ini.WriteString(name, QStringLiteral("Space"), b(d.Space));
    ini.WriteString(name, QStringLiteral("Others"), b(d.Others));
    ini.WriteString(name, QStringLiteral("OtherText"), d.OtherText);
    ini.WriteString(name, QStringLiteral("OneDel"), b(d.OneDel));
    ini.WriteInteger(name, QStringLiteral("DateColumn"), S.DateCol);
    ini.WriteInteger(name, QStringLiteral("DateSequence"), S.DateSequence);
    ini.WriteInteger(name, QStringLiteral("DateSeparator"), S.DateSeparator);
    ini.WriteInteger(name, QStringLiteral("DecimalSeparator"), S.DecimalSeparator);
    ini.WriteInteger(name, QStringLiteral("TimeColumn"), S.TimeCol);
    ini.WriteInteger(name, QStringLiteral("DataColumn"), S.DataCol);
    ini.WriteInteger(name, QStringLiteral("DataUnit"), S.DataUnit);
    ini.WriteInteger(name, QStringLiteral("DataDatum"), S.DataDatum);
    ini.WriteString(name, QStringLiteral("T0Date"), S.T0Date);
    ini.WriteString(name, QStringLiteral("T0Time"), S.T0Time);
    ini.WriteString(name, QStringLiteral("AllData"), b(S.AllData));
    ini.WriteString(name, QStringLiteral("TimeChange"), b(S.TimeChange));
    ini.WriteString(name, QStringLiteral("DeltaTime"), S.DeltaTime);
    ini.WriteString(name, QStringLiteral("DataChange"), b(S.DataChange));
    ini.WriteString(name, QStringLiteral("DeltaData"), S.DeltaData);
    ini.UpdateFile();
}

// Lays the preset over the current settings in S, so a preset that lacks some keys gives a mix of
// stored and current values. All readers below test for the key first for that reason.
void LoggerWizardState::LoadSettings(const QString &name)
{
    const IniFile ini(GetSettingsFileName());
    auto has = [&](const char *key) { return ini.ValueExists(name, QLatin1String(key)); };
    auto readBool = [&](const char *key, bool &target) {
        if (has(key))
            target = ini.ReadInteger(name, QLatin1String(key), target ? 1 : 0) != 0;
    };
    auto readString = [&](const char *key, QString &target) {
        if (has(key))
            target = ini.ReadString(name, QLatin1String(key), target);
    };
    // A column stays a column or becomes none; whether the split has it is
    // checked when its step is reached.
    auto readColumn = [&](const char *key, int &target) {
        // The lower bound folds negative numbers into "none": -5 becomes -1, while 3 stays 3.
        if (has(key))
            target = std::max(ini.ReadInteger(name, QLatin1String(key), -1), -1);
    };
    // An index outside its list leaves the list's choice as it is.
    auto readIndex = [&](const char *key, int &target, int count) {
        if (!has(key))
            return;
        // The fallback of -1 fails the range test below. So does a stored -1, which SaveSettings
        // writes when nothing was selected; loading it therefore keeps the present choice and does
        // not clear it.
        const int v = ini.ReadInteger(name, QLatin1String(key), -1);
        if (v >= 0 && v < count)
            target = v;
    };

    if (has("RowStart"))
        S.RowText = QString::number(ini.ReadInteger(name, QStringLiteral("RowStart"), 1));
    TLoggerDelimiters &d = S.Delimiters;
    readBool("Tab", d.Tab);
    readBool("Semicolon", d.Semicolon);
    readBool("Comma", d.Comma);
    readBool("Space", d.Space);
    readBool("Others", d.Others);
    readString("OtherText", d.OtherText);
    readBool("OneDel", d.OneDel);
    readColumn("DateColumn", S.DateCol);
    // The old key decides alone when it is present. A stored 4, for example, becomes sequence 2
    // with separator 1, the dot, and 6 becomes sequence 0 with the slash; numbers not listed leave
    // both choices as they are.
    if (has("DateFormat")) {
        // Older presets kept sequence and separator in one number.
        switch (ini.ReadInteger(name, QStringLiteral("DateFormat"), -1)) {
        case 0:
        case 1: S.DateSequence = 2, S.DateSeparator = 0; break;
        case 2:
        case 3: S.DateSequence = 3, S.DateSeparator = 0; break;
        case 4: S.DateSequence = 2, S.DateSeparator = 1; break;
        case 5: S.DateSequence = 3, S.DateSeparator = 1; break;
        case 6: S.DateSequence = 0, S.DateSeparator = 0; break;
        default: break;
        }
    } else {
        readIndex("DateSequence", S.DateSequence, kDateSequenceCount);
        readIndex("DateSeparator", S.DateSeparator, 3);
        readIndex("DecimalSeparator", S.DecimalSeparator, 2);
    }
    // The choices above were put straight into S, not through SetDateSequence and its siblings, so
    // the internal format has to be renewed here, after both branches.
    refreshInternalFormat();
    readColumn("TimeColumn", S.TimeCol);
    readColumn("DataColumn", S.DataCol);
    // The limit is the unit list's size, so UnitCount must be set before a preset is loaded; while
    // it is 0 no stored unit is accepted.
    readIndex("DataUnit", S.DataUnit, UnitCount);
    readIndex("DataDatum", S.DataDatum, 3);
    readString("T0Date", S.T0Date);
    readString("T0Time", S.T0Time);
    // Radio buttons: setting one clears the others; a 0 clears only its own.
    auto readRadio = [&](const char *key, bool &own) {
        if (!has(key))
            return;
        // With AllData=0, TimeChange=1 and DataChange=0 stored, the first call clears AllData, the
        // second clears all three and sets TimeChange, and the third clears only DataChange, which
        // leaves TimeChange as the one choice.
        if (ini.ReadInteger(name, QLatin1String(key), 0) != 0) {
            S.AllData = S.TimeChange = S.DataChange = false;
            own = true;
        } else {
            own = false;
        }
    };
    readRadio("AllData", S.AllData);
    readRadio("TimeChange", S.TimeChange);
    readString("DeltaTime", S.DeltaTime);
    readRadio("DataChange", S.DataChange);
    readString("DeltaData", S.DeltaData);
    // The t=0 texts and step widths may just have changed, so an earlier permission no longer
    // counts until UpdateImportButton() applies the rule again.
    ImportEnabled = false;
}

// Works on the file alone: settings already loaded from this preset stay in S.
void LoggerWizardState::DeleteSettings(const QString &name) const
{
    IniFile ini(GetSettingsFileName());
    ini.EraseSection(name);
    ini.UpdateFile();
}

} // namespace brv
