/*
 * Lets the user type a number format or build one from a count of decimals, with a sample value
 * shown in that format. Typing and the two build buttons both change the edit, whose textChanged
 * signal refreshes the sample, so the edit text is the single source of the mask.
 * RunValueFormatDialog copies the state in and takes the mask back on OK.
 */
#include "solutions/gui/display_mask_dlg.h"

#include "platform/format.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace brv {

TDlgDisplayMask::TDlgDisplayMask(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Edit value format"));
    LblValueFormat = new QLabel(tr("Value format"), this);
    EdtValueFormat = new QLineEdit(this);
    EdtValueFormat->setObjectName(QStringLiteral("EdtValueFormat"));
    EdtValueFormat->setToolTip(QStringLiteral("0.00E-0"));
    LblValueFormat->setBuddy(EdtValueFormat);
    LblSample = new QLabel(this);

    GroupBuild = new QGroupBox(tr("Build a format:"), this);
    LblDigits = new QLabel(tr("Decimals"), GroupBuild);
    SpinEditDigits = new QSpinBox(GroupBuild);
    SpinEditDigits->setRange(0, 12);
    SpinEditDigits->setValue(2);
    LblDigits->setBuddy(SpinEditDigits);
    BtnScientific = new QPushButton(tr("Scientific"), GroupBuild);
    BtnNumeric = new QPushButton(tr("Numeric"), GroupBuild);
    auto *groupLayout = new QHBoxLayout(GroupBuild);
    groupLayout->addWidget(LblDigits);
    groupLayout->addWidget(SpinEditDigits);
    groupLayout->addWidget(BtnScientific);
    groupLayout->addWidget(BtnNumeric);

    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    Buttons->button(QDialogButtonBox::Ok)->setText(tr("OK"));
    Buttons->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LblValueFormat);
    layout->addWidget(EdtValueFormat);
    layout->addWidget(LblSample);
    layout->addWidget(GroupBuild);
    layout->addWidget(Buttons);

    connect(EdtValueFormat, &QLineEdit::textChanged, this, &TDlgDisplayMask::EdtValueFormatChange);
    connect(BtnNumeric, &QPushButton::clicked, this, &TDlgDisplayMask::BtnNumericClick);
    connect(BtnScientific, &QPushButton::clicked, this, &TDlgDisplayMask::BtnScientificClick);
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Nothing has changed the edit yet, so no signal has filled the sample label.
    UpdateSample();
}

void TDlgDisplayMask::SetExampleValue(double v)
{
    FExampleValue = v;
    // The edit may already hold the caller's mask, so its change signal
    // would not come again.
    UpdateSample();
}

void TDlgDisplayMask::UpdateSample()
{
    LblSample->setText(tr("Example display: ") + FormatFloat(EdtValueFormat->text(), FExampleValue));
}

void TDlgDisplayMask::EdtValueFormatChange() { UpdateSample(); }

// Three decimals give "0.000"; none gives "0", without a trailing decimal point.
QString TDlgDisplayMask::NumericMask() const
{
    const int digits = SpinEditDigits->value();
    return digits == 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(digits, u'0');
}

void TDlgDisplayMask::BtnNumericClick() { EdtValueFormat->setText(NumericMask()); }

// Appends the exponent part to the numeric mask, so two decimals give "0.00E-0".
void TDlgDisplayMask::BtnScientificClick() { EdtValueFormat->setText(NumericMask() + QStringLiteral("E-0")); }

bool RunValueFormatDialog(TValueFormatDialogState &state, QWidget *parent)
{
    TDlgDisplayMask dlg(parent);
    // Also refreshes the sample for an empty mask, where the setText that follows changes nothing
    // and sends no signal.
    dlg.SetExampleValue(state.Example);
    dlg.EdtValueFormat->setText(state.Mask);
    // On Cancel the caller's state keeps its old mask.
    if (dlg.exec() != QDialog::Accepted)
        return false;
    // The mask is returned exactly as it stands in the edit, whether typed or built.
    state.Mask = dlg.EdtValueFormat->text();
    return true;
}

} // namespace brv
