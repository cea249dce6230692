#pragma once
// The logger-import wizard: six steps from a logger's text export to a list
// of samples (preview and start row, delimiters, date column and format,
// time column, value column with unit and reference system, t=0 and
// thinning), with named presets in "logwiz.ini". The rules and the import
// live in LoggerWizardState; this dialog shows them. The grids are views
// over the file's lines, so a long export costs no widget per cell.
#include "model/logger_wizard_state.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QIcon>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableView;
class QToolButton;

namespace brv {

/// The preview of step 1: line number and text of each held line.
class LoggerPreviewModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit LoggerPreviewModel(const LoggerWizardState &state, QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void reload();

private:
    const LoggerWizardState &m_state;
};

/// The split grid of steps 2 to 5: one row per line from the start row, one
/// column per token; the header shows the column numbers and the labels of
/// the chosen columns, cells that do not parse carry the warning mark.
class LoggerSplitModel : public QAbstractTableModel {
    Q_OBJECT
public:
    LoggerSplitModel(const LoggerWizardState &state, int step, QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    /// After a new split.
    void reload();
    /// After a new column choice or format: labels and marks.
    void refresh();

private:
    const LoggerWizardState &m_state;
    int m_step;
    QIcon m_warning;
};

class TWizardDlg : public QDialog {
    Q_OBJECT
public:
    /// The settings folder ends in a path separator; the preset list is read
    /// from its "logwiz.ini".
    TWizardDlg(QWidget *owner, const QString &pathToSettings, const TFormatSettings &user = DefaultFormatSettings(),
               int currentYear = LoggerCurrentYear());

    LoggerWizardState &State() { return m_state; }
    const LoggerWizardState &State() const { return m_state; }

    QString DataLabel() const { return m_state.GetDataLabel(); }
    void SetDataLabel(const QString &label) { m_state.DataLabel = label; }
    QString Filename() const { return m_state.FileName; }
    void SetFilename(const QString &fileName) { m_state.FileName = fileName; }
    double AmslDatum() const { return FAmslDatum; }
    void SetAmslDatum(double v) { FAmslDatum = v; }
    double BenchmarkDatum() const { return FBenchmarkDatum; }
    void SetBenchmarkDatum(double v) { FBenchmarkDatum = v; }
    QString StrAltitudeUnit() const { return FStrAltitudeUnit; }
    void SetStrAltitudeUnit(const QString &v) { FStrAltitudeUnit = v; }
    std::int64_t InvalidLinesCount() const { return m_state.InvalidLinesCount(); }
    std::int64_t FilteredLinesCount() const { return m_state.FilteredLinesCount(); }
    std::int64_t BeforeT0LinesCount() const { return m_state.BeforeT0LinesCount(); }
    const std::vector<TDataPoint> &ResultList() const { return m_state.ResultList; }

    int GetStartRow() const { return m_state.GetStartRow(); }
    QString GetSettingsFileName() const { return m_state.GetSettingsFileName(); }
    void SaveSettings(const QString &name);
    void LoadSettings(const QString &name);
    void SetTOCLabel();
    /// Parses the file with the settings of the form.
    bool ImportNow(QString &error, const std::function<bool(qint64, qint64)> &progress = {}, bool *cancelled = nullptr);

    /// The picture of a reference system in its list: casing top, sea
    /// level, benchmark.
    static QIcon DatumIcon(int kind);

    int CurrentStep() const;
    /// Moves to a step and runs its arrival actions.
    void GoToStep(int step);
    /// Step 1 and the file read again (when shown, and on return from the
    /// save-settings dialog).
    void Activate();

    // Step 1
    QLabel *Label5;
    QComboBox *CmbLoadSettings;
    QToolButton *BtnDeleteSettings;
    QLabel *LblRowEdit;
    QLineEdit *RowEdit;
    QLabel *PreviewLabel;
    QLabel *LblMoreLines;
    QTableView *SGPreview;
    // Step 2
    QGroupBox *GroupBox1;
    QCheckBox *TabCB, *SemicolonCB, *CommaCB, *SpaceCB, *OtherCB;
    QLineEdit *OtherEdit;
    QCheckBox *TreatCB;
    QTableView *SeperatorGrid;
    QLabel *LblSplitHint; // why Next is off
    // Step 3
    QLabel *Label4;
    QGroupBox *GroupBoxDateFormat;
    QLabel *Label11, *Label1;
    QComboBox *CBoxDateFormat, *CBoxDateSep;
    QTableView *DateGrid;
    // Step 4
    QLabel *Label7, *Label2;
    QComboBox *CBoxDecimalSep;
    QTableView *TimeStringGrid;
    QLabel *LblTimeHint; // when no time reads with the decimal separator
    // Step 5
    QLabel *LblData, *Label3;
    QComboBox *CBoxDecimalSep2;
    QTableView *DataStringGrid;
    QLabel *LblCoordinate;
    QComboBox *CBoxCoordinates;
    QLabel *LblTOC;
    QLabel *LblUnit;
    QComboBox *CBoxDataUnit;
    QLabel *LblValueHint; // when no value reads with the decimal separator
    // Step 6
    QGroupBox *GroupBox4;
    QLabel *Label9, *Label10, *LblFormat, *LblDateFormat;
    QLineEdit *ZeroDateEdit, *ZeroTimeEdit;
    QGroupBox *GroupBox3;
    QRadioButton *AllDataRB, *TimeChangeRB, *ChangeDataRB;
    QLineEdit *ChangeTimeEdit, *ChangeDataEdit;
    QLabel *LblImportHint; // why Import is off
    // Buttons
    QPushButton *BtnSaveSettings, *CancelBtn, *PrevBtn, *nextBtn, *ImportBtn;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void UpdateButtons();
    void UpdateImportButton();
    void UpdateCaption();
    void ShowSettings();
    void SetRadio(bool all, bool time, bool data);
    void ChooseColumn(int step, int col);
    void RefreshGrid(int step);
    void FitColumns(int step);
    void BtnSaveSettingsClick();
    void BtnDeleteSettingsClick();
    void CmbLoadSettingsChange(int index);
    QTableView *GridOfStep(int step) const;

    LoggerWizardState m_state;
    TFormatSettings m_user;
    double FAmslDatum = 0;
    double FBenchmarkDatum = 0;
    QString FStrAltitudeUnit;
    QString m_reportedError; // a failure is reported once, not at every re-read
    bool m_shownOnce = false;
    bool m_filling = false;
    QStackedWidget *m_pages;
    QButtonGroup *m_radioGroup;
    LoggerPreviewModel *m_previewModel;
    LoggerSplitModel *m_splitModels[4];
};

} // namespace brv
