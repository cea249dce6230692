#pragma once
// What the logger-import wizard knows and decides, without its widgets: the
// preview of the file, the split into columns, the column choices and their
// rules, the cell formats, t=0 and the thinning rule, the presets in
// "logwiz.ini" and the import itself (ImportNow). The wizard dialog shows
// this state and forwards the user's clicks to it, so every rule can be
// checked without a window.
#include "model/logger_cells.h"
#include "model/logger_file.h"
#include "platform/format.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

namespace brv {

/// One imported sample.
struct TDataPoint {
    double fTime = 0;         // days elapsed since t=0
    double fData = 0;         // the value as read, in the unit chosen in the wizard
    TDateTime fTimePoint = 0; // absolute date and time
};

/// The settings of the wizard's controls: what a preset stores.
struct TLoggerWizardSettings {
    QString RowText = QStringLiteral("1"); // "Start Import at row", as typed
    TLoggerDelimiters Delimiters;
    int DateCol = -1, TimeCol = -1, DataCol = -1; // 0-based token index, -1 none
    int DateSequence = -1;                        // index of the six sequences, -1 no selection
    int DateSeparator = -1;                       // "/", ".", "-"
    int DecimalSeparator = -1;                    // ".", ","; one serves times and values
    int DataUnit = -1;                            // index in the unit list
    int DataDatum = 0;                            // 0 TOC, 1 MSNL, 2 Benchmark
    QString T0Date, T0Time;                       // t=0 as typed, in the user's formats
    bool AllData = true, TimeChange = false, DataChange = false;
    QString DeltaTime, DeltaData; // step widths as typed
};

/// The delimiters, date separators and decimal separators offered.
QChar LoggerDateSeparator(int index);    // "/", ".", "-"; null outside
QChar LoggerDecimalSeparator(int index); // ".", ","; null outside

class LoggerWizardState {
public:
    /// Validity marks look at this many data rows of a column.
    static constexpr int kMarkedRows = 50;
    /// The split shows at most this many columns.
    static constexpr int kMaxColumns = 256;

    /// The creation rules: the user's formats (t=0 is typed in them), the
    /// year that short years refer to, the settings folder ending in a
    /// separator. Picks the date sequence and the separators from the
    /// user's formats.
    LoggerWizardState(const TFormatSettings &user, int currentYear, const QString &pathToSettings);

    TLoggerWizardSettings S;
    QString FileName;
    QString DataLabel; // the measured quantity; "Data" when empty
    int UnitCount = 0; // entries in the unit list, for preset indexes

    const TFormatSettings &UserFormat() const { return m_user; }
    const TFormatSettings &InternalFormat() const { return m_internal; }
    QString GetDataLabel() const;

    // --- preview (step 1) ---
    /// Reads the file's preview; false with a reason (the preview keeps its
    /// rows). Counts all lines of the file.
    bool LoadPreview(QString &error, const TLoggerPreviewLimits &limits = {});
    const TLoggerPreview &Preview() const { return m_preview; }
    /// The start row: RowText as an integer, 1 when it is none, at least 1.
    int GetStartRow() const;

    // --- split (step 2) ---
    /// Splits the held lines from the start row with the current delimiters.
    void FillSeparatorGrid();
    int RowCount() const { return int(m_rows.size()); }
    int ColumnCount() const { return m_columnCount; }
    QStringView Cell(int row, int col) const;
    /// The file line number of a split row (1 for the first line).
    int LineOfRow(int row) const { return m_firstLine + row; }

    // --- column choice (steps 3 to 5) ---
    enum class ChoiceResult { Chosen, Beep, Unchanged };
    ChoiceResult ChooseColumn(int step, int col);
    /// The arrival actions of a step (2: split; 3 to 5: columns chosen before
    /// are checked again, columns outside the split dropped; 5 also keeps the
    /// split for the import; 6: t=0 from the first row, once).
    void ArriveAtStep(int step);
    /// The label of a column in the grid of a step: "Date", "Time", the data
    /// label, or its number.
    QString ColumnLabel(int step, int col) const;
    enum class CellKind { Date, Time, Value };
    bool ParseCell(CellKind kind, QStringView text) const;
    /// Whether a cell of a step's grid gets the warning mark: a chosen
    /// column's cell in the first kMarkedRows rows that does not parse.
    bool IsMarked(int step, int row, int col) const;

    /// What the user should know on step 4 or 5 when no cell of the chosen
    /// time or value column in the first kMarkedRows rows reads with the
    /// chosen decimal separator: that they are written with the other one
    /// (both steps), or that no value reads as a number at all (step 5);
    /// empty otherwise. Next stays on: the user may still go on.
    QString DecimalSeparatorHint(int step) const;

    bool CanGoNext(int step) const;
    /// Why the split keeps Next off on step 2 (no line from the start row on,
    /// fewer than three columns); empty when it does not.
    QString SplitBlockReason() const;

    // --- formats ---
    void SetDateSequence(int index);
    void SetDateSeparator(int index);
    void SetDecimalSeparator(int index);
    TLoggerCellGrammar CellGrammar() const;
    TLoggerCellGrammar UserGrammar() const;

    // --- t=0 and thinning (step 6) ---
    /// t=0 parses and an active step width is a number above 0.
    bool ImportAllowed() const;
    /// Why Import is off, for the user: the first of t=0's date, its time and
    /// an active step width that does not pass; empty when Import is allowed.
    QString ImportBlockReason() const;
    /// The form in which t=0's date is typed, with the user's date separator.
    QString T0DatePattern() const;
    /// Renews ImportEnabled by the rule (on arrival at step 6 and on edits).
    void UpdateImportButton() { ImportEnabled = ImportAllowed(); }
    bool ImportEnabled = false;
    bool FirstTime = true;

    // --- reference system label ---
    static QString TOCLabel(int datumIndex, double amsl, double benchmark, const QString &unit,
                            const TFormatSettings &user);

    // --- presets ---
    QString GetSettingsFileName() const { return m_pathToSettings + QStringLiteral("logwiz.ini"); }
    QStringList PresetNames() const;
    /// Erases the section and writes the settings' keys; throws IniError
    /// when the file cannot be written.
    void SaveSettings(const QString &name) const;
    /// Reads the keys that the section holds; the others stay. Disables
    /// Import.
    void LoadSettings(const QString &name);
    void DeleteSettings(const QString &name) const;

    // --- import ---
    /// Reads the whole file with the split kept at step 5 and the current
    /// columns, formats, t=0 and thinning; fills ResultList and the counts.
    /// progress gets the bytes read and the file size and may return false
    /// to cancel. False with a reason when the file cannot be read, t=0 does
    /// not parse or the import was cancelled (cancelled is then set).
    bool ImportNow(QString &error, const std::function<bool(qint64, qint64)> &progress = {}, bool *cancelled = nullptr);
    std::vector<TDataPoint> ResultList;
    std::int64_t FilteredLinesCount() const { return m_filtered; }
    std::int64_t InvalidLinesCount() const { return m_invalid; }
    /// Lines with readings dated before t=0, which are left out silently and
    /// counted neither as filtered nor as invalid.
    std::int64_t BeforeT0LinesCount() const { return m_beforeT0; }

private:
    void refreshInternalFormat();

    TFormatSettings m_user;
    TFormatSettings m_internal;
    int m_currentYear;
    QString m_pathToSettings;
    TLoggerPreview m_preview;
    std::vector<std::vector<TTokenSpan>> m_rows;
    int m_firstLine = 1;
    int m_columnCount = 1;
    // The split that step 5 saw, which the import uses.
    TLoggerDelimiters m_importDelimiters;
    int m_importStartRow = 1;
    std::int64_t m_filtered = 0;
    std::int64_t m_invalid = 0;
    std::int64_t m_beforeT0 = 0;
};

} // namespace brv
