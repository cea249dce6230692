#pragma once
// The notice shown before a project read from an older file format is saved
// over its file: OK saves in the current format, Cancel lets the user pick
// another name; the check box switches the notice off for good.
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace brv {

class TFileConvertDlg : public QDialog {
    Q_OBJECT
public:
    explicit TFileConvertDlg(QWidget *parent = nullptr);

    bool DontShowAgain() const;

    QLabel *PanelText = nullptr;
    QCheckBox *CBoxDontShow = nullptr;
    QPushButton *BtnOK = nullptr;
    QPushButton *BtnCancel = nullptr;
};

} // namespace brv
