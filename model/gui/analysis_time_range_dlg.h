#pragma once
// The time-range dialog of an analysis: all data, data before or after a
// time, or data between two times. OK closes only on limits that are numbers
// greater than 0 (and an end after the start); Apply hands the entries to
// the analysis without that check.
#include "model/analysis_dialogs.h"

#include <QDialog>

#include <functional>

class QDialogButtonBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace brv {

class TDlgAnalysisTimeRange : public QDialog {
    Q_OBJECT
public:
    explicit TDlgAnalysisTimeRange(QWidget *parent = nullptr);

    /// Enables each edit only with its radio button.
    void SetupControls();
    /// Whether the limits of the selected range may close the dialog with
    /// OK; tells the user about the first that may not and focuses it.
    bool FormCloseQuery();
    void done(int r) override;

    void SetState(const TTimeRangeDialogState &State);
    void GetState(TTimeRangeDialogState &State) const;

    QGroupBox *RzGroupBox1;
    QRadioButton *RBAll;
    QRadioButton *RBBefore;
    QRadioButton *RBAfter;
    QRadioButton *RBBetween;
    QLineEdit *Edit1;
    QLineEdit *Edit2;
    QLineEdit *Edit3;
    QLineEdit *Edit4;
    QDialogButtonBox *RzDialogButtons1;
    /// Runs when Apply is clicked.
    std::function<void()> OnApply;

private:
    bool checkLimit(QLineEdit *Edit);
};

/// The runner behind ModelDialogs::timeRangeDialog.
bool ShowTimeRangeDialog(TTimeRangeDialogState &State, const std::function<void()> &Apply, QWidget *parent = nullptr);

} // namespace brv
