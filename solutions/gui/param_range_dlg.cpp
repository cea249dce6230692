/*
 * Lets the user edit a lower and an upper limit as text and refuses OK until the pair makes sense.
 * RunParamRangeDialog copies texts and labels from state into the dialog, and copies the texts
 * back only after OK. The check sits in done, which QDialog::accept calls, so a refusal keeps the
 * dialog open with the input intact.
 */
#include "solutions/gui/param_range_dlg.h"

#include "platform/format.h"
#include "platform/ui_service.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace brv {

TDlgParamRange::TDlgParamRange(QWidget *parent) : QDialog(parent)
{
    LblMin = new QLabel(tr("Min"), this);
    EdtMin = new QLineEdit(this);
    EdtMin->setObjectName(QStringLiteral("EdtMin"));
    LblMin->setBuddy(EdtMin);
    LblMax = new QLabel(tr("Max"), this);
    EdtMax = new QLineEdit(this);
    EdtMax->setObjectName(QStringLiteral("EdtMax"));
    LblMax->setBuddy(EdtMax);
    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    Buttons->button(QDialogButtonBox::Ok)->setText(tr("OK"));
    Buttons->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *form = new QFormLayout;
    form->addRow(LblMin, EdtMin);
    form->addRow(LblMax, EdtMax);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Buttons);
}

bool TDlgParamRange::FormCloseQuery()
{
    // The same conversion the parameter uses when it stores the texts, so
    // that what passes here is exactly what gets stored.
    double lo = 0, hi = 0;
    // Both conversions share one handler: the first text that fails is reported with the
    // converter's own message, and the limits are not compared.
    try {
        lo = StrToFloatNanInf(EdtMin->text());
        hi = StrToFloatNanInf(EdtMax->text());
    } catch (const EConvertError &e) {
        ui().ShowMessage(e.text(), mtError);
        return false;
    }
    // Written so that a NAN limit passes: only a minimum that is known not
    // to be below the maximum is refused.
    if (lo >= hi) {
        // Equal limits are refused as well: 5 and 5 end up here, while 5 and INF pass.
        ui().ShowMessage(tr("The minimum must be smaller than the maximum."), mtError);
        return false;
    }
    return true;
}

void TDlgParamRange::done(int r)
{
    // Only OK is checked; Cancel closes whatever the fields hold.
    if (r == QDialog::Accepted && !FormCloseQuery())
        return;
    QDialog::done(r);
}

bool RunParamRangeDialog(TParamRangeDialogState &state, QWidget *parent)
{
    TDlgParamRange dlg(parent);
    dlg.setWindowTitle(state.Caption);
    // An empty label in state keeps the default "Min" or "Max" from the constructor.
    if (!state.MinLabel.isEmpty())
        dlg.LblMin->setText(state.MinLabel);
    if (!state.MaxLabel.isEmpty())
        dlg.LblMax->setText(state.MaxLabel);
    dlg.EdtMin->setText(state.MinText);
    dlg.EdtMax->setText(state.MaxText);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    // The texts go back as typed, not as converted numbers, so the caller has to convert them
    // itself.
    state.MinText = dlg.EdtMin->text();
    state.MaxText = dlg.EdtMax->text();
    return true;
}

} // namespace brv
