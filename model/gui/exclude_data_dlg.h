#pragma once
// The exclude-data dialog of an analysis data list: time intervals whose
// readings take no part in the automatic fit. It edits the rule copies of
// its state directly; the data list takes them on Apply and OK.
#include "model/analysis_datalist.h"

#include <QDialog>

#include <functional>

class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace brv {

class TDlgExcludeData : public QDialog {
    Q_OBJECT
public:
    /// Shows the rules of State (which must outlive the dialog).
    explicit TDlgExcludeData(TExcludeDataDialogState &State, QWidget *parent = nullptr);

    void SetTimeString(const QString &Value) { FTimeString = Value; }
    /// "<start> <unit> to <end> <unit>"; empty for no rule.
    QString BuildItemString(const TExcludeRule *AItem) const;
    /// Enables Add, Replace and Delete for the current entries.
    void UpdateUI();

    QGroupBox *RzGroupBox1;
    QListWidget *LBRules;
    QLabel *LblStart;
    QLineEdit *LEditStart;
    QLabel *LblEnd;
    QLineEdit *LEditEnd;
    QPushButton *BtnAdd;
    QPushButton *BtnReplace;
    QPushButton *BtnDelete;
    QDialogButtonBox *RzDialogButtons1;
    std::function<void()> OnApply;

private:
    /// Both edits as numbers with end >= start.
    bool entries(double &Start, double &End) const;
    void add();
    void replace();
    void remove();
    void selected();

    TExcludeDataDialogState &FState;
    QString FTimeString;
};

/// The runner behind ModelDialogs::excludeDataDialog.
TModalResult ShowExcludeDataDialog(TExcludeDataDialogState &State, const std::function<void()> &Apply,
                                   QWidget *parent = nullptr);

} // namespace brv
