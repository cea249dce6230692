/*
 * Asks how the missing discharge and water level data are to be obtained and leaves the answer in
 * two radio buttons. The dialog's result tells only OK from Cancel; the choice itself is read from
 * the buttons' checked state.
 */
#include "ui/dialogs/no_data_dlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace brv {

TNoDataDlg::TNoDataDlg(QWidget *parent)
    : QDialog(parent), Header(new QLabel(this)), RBtnEnter(new QRadioButton(this)),
      RBtnExtrapolate(new QRadioButton(this))
{
    setObjectName(QStringLiteral("NoDataDlg"));
    setWindowTitle(tr("No data available"));
    // Set outright because the text holds <b> and <br> tags.
    Header->setTextFormat(Qt::RichText);
    Header->setWordWrap(true);
    Header->setText(tr("<b>Determination of well losses</b><br>There is currently no data available to perform "
                       "that  analysis.<br>Please choose one of the following options:"));
    RBtnEnter->setText(tr("Enter Discharge - water level data\n(step test where steady state is reached in each step)"));
    RBtnExtrapolate->setText(
        tr("Extrapolate Discharge - water level data\n(from the time-drawdown data of a step test with unsteady flow)"));
    // The buttons share a parent and so exclude each other. Checking one at the start means OK
    // never comes without a choice.
    RBtnEnter->setChecked(true);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("OK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Header);
    layout->addSpacing(6);
    layout->addWidget(RBtnEnter);
    layout->addWidget(RBtnExtrapolate);
    layout->addStretch();
    layout->addWidget(buttons);
    setMinimumWidth(440);
}

} // namespace brv
