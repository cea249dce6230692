/*
 * Asks for a name for the graph settings in an editable list that starts out blank. OK goes
 * through accept(), which closes the dialog only if FormCloseQuery() agrees; Cancel goes straight
 * to reject() and is not checked. Nothing is saved here: the dialog only settles the name, which
 * SettingName() reads from the edit on each call.
 */
#include "model/gui/save_settings_dlg.h"

#include "platform/ui_service.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace brv {

TDlgSaveSettings::TDlgSaveSettings(const QStringList &names, QWidget *parent)
    : QDialog(parent), Label1(new QLabel(this)), CmbSettings(new QComboBox(this)),
      BtnOK(new QPushButton(tr("OK"), this)), BtnCancel(new QPushButton(tr("Cancel"), this))
{
    setObjectName(QStringLiteral("DlgSaveSettings"));
    setWindowTitle(tr("Save settings"));
    Label1->setText(tr("Save current graph settings as "));
    CmbSettings->setEditable(true);
    // Return in the edit must not add the typed text to the list, or IsOfferedName() would take a
    // new name for an existing one.
    CmbSettings->setInsertPolicy(QComboBox::NoInsert);
    CmbSettings->addItems(names);
    // Filling an empty combo box selects its first entry; without this reset OK could replace that
    // template.
    CmbSettings->setCurrentIndex(-1);
    CmbSettings->setEditText(QString());
    CmbSettings->setMinimumWidth(260);
    BtnOK->setDefault(true);
    connect(BtnOK, &QPushButton::clicked, this, &TDlgSaveSettings::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(CmbSettings);
    layout->addStretch();
    layout->addLayout(buttons);
    setMinimumWidth(320);
}

QString TDlgSaveSettings::SettingName() const
{
    return CmbSettings->currentText().trimmed();
}

bool TDlgSaveSettings::IsOfferedName() const
{
    // MatchFixedString ignores case, so "pump" finds an offered "Pump".
    return CmbSettings->findText(SettingName(), Qt::MatchFixedString) >= 0;
}

bool TDlgSaveSettings::FormCloseQuery()
{
    const QString name = SettingName();
    if (name.isEmpty()) {
        ui().ShowMessage(tr("Please enter a name for the graph settings."), mtInformation);
        return false;
    }
    if (IsOfferedName())
        return ui().AskYesNo(tr("<%1> already exists. Replace it?").arg(name));
    return true;
}

void TDlgSaveSettings::accept()
{
    if (FormCloseQuery())
        QDialog::accept();
}

} // namespace brv
