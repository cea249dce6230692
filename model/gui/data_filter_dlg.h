#pragma once
// The dialog of a water-level list's data filter: the kind of filter with
// its value, and whether observations at changes of the discharge rate are
// kept. "Apply" takes the entries into the filter at once, so the page shows
// what the filter keeps while the dialog stays open.
#include "model/data_filter.h"

#include <QDialog>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace brv {

class TDlgFilter : public QDialog {
    Q_OBJECT
public:
    explicit TDlgFilter(QWidget *parent = nullptr);

    /// Checks the value of the selected kind; a failing check tells the
    /// user, puts the focus on its edit and gives false.
    bool SettingsOK();
    void SetState(const TFilterDialogState &state);
    TFilterDialogState State() const;
    /// Called by "Apply" with the entries and the result of SettingsOK.
    TFilterApplyFunction OnApply;

    QLabel *AdvPanel1;
    QRadioButton *RBByTime;
    QLabel *LblDeltaT;
    QLineEdit *EdtDeltaT;
    QRadioButton *RBByLogTime;
    QLineEdit *EdtPointsPerDecade;
    QRadioButton *RBByDrawdown;
    QRadioButton *RBByFinalDrawdown;
    QLabel *LblDeltaS;
    QLineEdit *EdtDeltaS;
    QCheckBox *CBoxDischargeChange;
    QDialogButtonBox *Buttons;

public slots:
    void accept() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool checkPositive(QLineEdit *edit, bool integer);
};

/// The runner behind ModelDialogs::filterDialog.
bool ShowFilterDialog(TFilterDialogState &State, const TFilterApplyFunction &Apply);

} // namespace brv
