#pragma once
// The dialog shown when a well-loss analysis has no discharge - water level
// data: enter them (steady steps) or extrapolate them from the time-drawdown
// data (unsteady steps).
#include <QDialog>

class QLabel;
class QRadioButton;

namespace brv {

class TNoDataDlg : public QDialog {
    Q_OBJECT
public:
    explicit TNoDataDlg(QWidget *parent = nullptr);

    QLabel *Header;
    QRadioButton *RBtnEnter;
    QRadioButton *RBtnExtrapolate;
};

} // namespace brv
