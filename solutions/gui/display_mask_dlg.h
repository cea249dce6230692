#pragma once
// The dialog that edits the number format of a parameter value, with a live
// example and two buttons that build the usual numeric and scientific masks.
#include "solutions/method_param.h"

#include <QDialog>

class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace brv {

class TDlgDisplayMask : public QDialog {
    Q_OBJECT
public:
    explicit TDlgDisplayMask(QWidget *parent = nullptr);

    double ExampleValue() const { return FExampleValue; }
    void SetExampleValue(double v);

    void UpdateSample();
    void EdtValueFormatChange();
    void BtnNumericClick();
    void BtnScientificClick();

    QLabel *LblValueFormat;
    QLineEdit *EdtValueFormat;
    QLabel *LblSample;
    QGroupBox *GroupBuild;
    QLabel *LblDigits;
    QSpinBox *SpinEditDigits;
    QPushButton *BtnScientific;
    QPushButton *BtnNumeric;
    QDialogButtonBox *Buttons;

private:
    /// "0.00" for 2 decimals, "0" for none.
    QString NumericMask() const;

    double FExampleValue = 0;
};

bool RunValueFormatDialog(TValueFormatDialogState &state, QWidget *parent = nullptr);

} // namespace brv
