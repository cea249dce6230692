#pragma once
// The small report-layout dialogs of the report view's "Layout..." menu.
// Each is filled from the in-memory settings, writes them back on OK and
// saves all settings at once; each returns true when confirmed.
#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QRadioButton;
class QSpinBox;
class QDialogButtonBox;

namespace brv {

bool EditWellReportLayout(QWidget *Owner);
bool EditAnalysesReportLayout(QWidget *Owner);
bool EditAnalysisReportLayout(QWidget *Owner);
bool EditLugeonSummaryLayout(QWidget *Owner);
bool EditTrendReportLayout(QWidget *Owner);
bool EditBarometricReportLayout(QWidget *Owner);

// A check box above a check list of report columns (bit i of the column
// mask = item i); serves the wells and the analyses report.
class TColumnsReportLayoutDlg : public QDialog {
    Q_OBJECT
public:
    explicit TColumnsReportLayoutDlg(QWidget *parent = nullptr);
    void SetColumns(const QStringList &names, int mask);
    int ColumnMask() const;

    QGroupBox *GroupBox;
    QCheckBox *CheckBox;
    QLabel *ColumnsLabel;
    QListWidget *Columns;
    QDialogButtonBox *Buttons;
};

class TAnalysisReportLayoutDlg : public QDialog {
    Q_OBJECT
public:
    explicit TAnalysisReportLayoutDlg(QWidget *parent = nullptr);

    QCheckBox *CBPWDist;
    QCheckBox *CBHideStorativity;
    QDialogButtonBox *Buttons;
};

class TLugeonSummaryLayoutDlg : public QDialog {
    Q_OBJECT
public:
    explicit TLugeonSummaryLayoutDlg(QWidget *parent = nullptr);
    // Fills the controls from stored widths and height in 0.1 mm.
    void SetValues(int col1, int col3, int rowHeight, bool lugeon, bool flowP, bool pressure);
    void RestoreFactorySettings();

    QSpinBox *SpinCol1;
    QSpinBox *SpinCol3;
    QSpinBox *SpinRowHeight;
    QCheckBox *CBLugeons;
    QCheckBox *CBFlowP;
    QCheckBox *CBPressure;
    QLabel *LinkRestore;
    QDialogButtonBox *Buttons;
};

// The trend report's form; the barometric-effects report uses it with the
// t-test box hidden.
class TTrendReportLayoutDlg : public QDialog {
    Q_OBJECT
public:
    explicit TTrendReportLayoutDlg(QWidget *parent = nullptr);
    // Any stored value other than 1 selects two columns.
    void SetDataColumns(int columns);
    int DataColumns() const;

    QGroupBox *GroupBox;
    QCheckBox *CBtTest;
    QCheckBox *CBGraph;
    QGroupBox *RGDataColumns;
    QRadioButton *RBOneColumn;
    QRadioButton *RBTwoColumns;
    QDialogButtonBox *Buttons;
};

} // namespace brv
