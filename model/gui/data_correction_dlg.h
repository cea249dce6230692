#pragma once
// The dialog of a formula correction: name, kind of formula with its
// picture, the coefficients the kind uses, and whether it applies to the
// shown well or to all wells. It checks the coefficients before OK.
#include "model/data_correction.h"

#include <QDialog>

class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace brv {

class TDlgDataCorrection : public QDialog {
    Q_OBJECT
public:
    explicit TDlgDataCorrection(QWidget *parent = nullptr);

    /// Picture, labels and coefficient edits of the selected kind.
    void SetupControls();
    /// 0 simple, 1 linear, 2 logarithmic, 3 periodic.
    int SelectedType() const;
    void SelectType(int index);

    /// Unit texts of the correction's length and time units.
    QString str_length;
    QString str_time;

    QLineEdit *EditName;
    QRadioButton *RBsimple;
    QRadioButton *RBlinear;
    QRadioButton *RBlog;
    QRadioButton *RBperiodic;
    QLabel *Image1;
    QLabel *LabelA;
    QLineEdit *LabeledEditA;
    QLabel *LabelB;
    QLineEdit *LabeledEditB;
    QLabel *LabelC;
    QLineEdit *LabeledEditC;
    QLabel *LabelD;
    QSpinBox *AdvSpinEditD;
    QRadioButton *RBThisWell;
    QRadioButton *RBAllWells;
    QDialogButtonBox *Buttons;

public slots:
    /// Closes with OK only when every coefficient passes its check.
    void accept() override;

private:
    bool checkNumber(QLineEdit *edit, const QString &text, QWidget *focus, const QString &name);
};

/// The runner behind ModelDialogs::correctionDialog.
bool ShowCorrectionDialog(TCorrectionDialogState &State);

} // namespace brv
