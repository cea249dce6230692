#pragma once
// The name dialog of a settings template ("Save settings"): an editable list
// of the names saved so far; OK with a name already offered asks before the
// template is replaced, OK without a name is refused.
#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;

namespace brv {

class TDlgSaveSettings : public QDialog {
    Q_OBJECT
public:
    explicit TDlgSaveSettings(const QStringList &names, QWidget *parent = nullptr);

    /// The entered name, without surrounding blanks.
    QString SettingName() const;
    /// Whether the entered name is one of the names offered.
    bool IsOfferedName() const;

    /// OK's check: true when the dialog may close.
    bool FormCloseQuery();
    void accept() override;

    QLabel *Label1;
    QComboBox *CmbSettings;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;
};

} // namespace brv
