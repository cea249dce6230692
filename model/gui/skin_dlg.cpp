/*
 * Fills one long-lived dialog from a state, runs it modally and writes the entries back only after
 * OK. Each edit is tied to the label beside it: a change of text goes through convertedText() to
 * the matching callback, and the result or a reason for its absence is shown. The callbacks are
 * set just before the dialog runs and cleared right after it, so the dialog holds them only during
 * that time.
 */
#include "model/gui/skin_dlg.h"

#include "platform/format.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace brv {

namespace {

QString DlgText(const char *source) { return QCoreApplication::translate("brv::TSkinDlg", source); }

// Prefix + the callback's result for the number in Text, or the texts for
// no number and for no callback.
QString convertedText(const QString &Prefix, const QString &NoNumber, const QString &NoHandler, const QString &Text,
                      const std::function<double(double)> &F)
{
    double value = 0;
    // The number is tested before the callback, so a text that is no number gives NoNumber even
    // when the callback is missing too, and F is called only with a value that was read.
    if (!TryStrToFloat(Text, value))
        return NoNumber;
    if (!F)
        return NoHandler;
    return Prefix + FormatFloat(QStringLiteral("0.00"), F(value));
}

} // namespace

TSkinDlg::TSkinDlg(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(DlgText("Considering skin factor"));
    LblPapaCD = new QLabel(this);
    auto *choice = new QGroupBox(this);
    RadioButton1 = new QRadioButton(DlgText("Wellbore storage only, no skin effect"), choice);
    RadioButton2 = new QRadioButton(DlgText("Calculate skin factor"), choice);
    RadioButton3 = new QRadioButton(DlgText("Calculate Wellbore Storage"), choice);
    LblEditCD = new QLabel(DlgText("Dimensionless Wellbore Storage CD(A)"), choice);
    EditCD = new QLineEdit(choice);
    EditCD->setObjectName(QStringLiteral("EditCD"));
    LblEditCD->setBuddy(EditCD);
    LblSkinFactor = new QLabel(choice);
    LblEditSF = new QLabel(DlgText("Skin factor (-5 - 20)"), choice);
    EditSF = new QLineEdit(choice);
    EditSF->setObjectName(QStringLiteral("EditSF"));
    LblEditSF->setBuddy(EditSF);
    LblCD = new QLabel(choice);
    // Room for one of the longest texts is reserved, so the columns keep their width while the
    // labels change with each key.
    for (QLabel *l : {LblSkinFactor, LblCD})
        l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("Skin Factor: Error, no handler")));
    CBoxShowinReport = new QCheckBox(DlgText("Show in Report"), this);
    RzDialogButtons1 = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    RzDialogButtons1->button(QDialogButtonBox::Cancel)->setText(DlgText("Cancel"));
    connect(RzDialogButtons1, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(RzDialogButtons1, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // textChanged also fires when setText() changes the text from code, so filling the dialog runs
    // these updates as well.
    connect(EditCD, &QLineEdit::textChanged, this, &TSkinDlg::UpdateSkinFactor);
    connect(EditSF, &QLineEdit::textChanged, this, &TSkinDlg::UpdateCD);

    auto *grid = new QGridLayout(choice);
    grid->addWidget(RadioButton1, 0, 0, 1, 3);
    grid->addWidget(RadioButton2, 1, 0, 1, 3);
    grid->addWidget(LblEditCD, 2, 0);
    grid->addWidget(EditCD, 2, 1);
    grid->addWidget(LblSkinFactor, 2, 2);
    grid->addWidget(RadioButton3, 3, 0, 1, 3);
    grid->addWidget(LblEditSF, 4, 0);
    grid->addWidget(EditSF, 4, 1);
    grid->addWidget(LblCD, 4, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(0, 20);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LblPapaCD);
    layout->addWidget(choice);
    layout->addWidget(CBoxShowinReport);
    layout->addWidget(RzDialogButtons1);
}

// Reads the storage from EditCD and shows the skin factor for it. The radio buttons play no part:
// both labels follow their edits whichever choice is checked.
void TSkinDlg::UpdateSkinFactor()
{
    LblSkinFactor->setText(convertedText(DlgText("Skin factor") + QStringLiteral(": "),
                                         DlgText("Skin Factor: not evaluated"),
                                         DlgText("Skin Factor: Error, no handler"), EditCD->text(), FGetSigmaValue));
}

// The reverse direction: the skin factor in EditSF gives the storage.
void TSkinDlg::UpdateCD()
{
    LblCD->setText(convertedText(QStringLiteral("CD(A): "), DlgText("CD(A): not evaluated"),
                                 DlgText("CD(A): Error, no handler"), EditSF->text(), FGetCDValue));
}

void TSkinDlg::showEvent(QShowEvent *event)
{
    RzDialogButtons1->button(QDialogButtonBox::Ok)->setText(DlgText("OK"));
    // The setters of the callbacks do not touch the labels, and ShowSkinDialog() fills the edits
    // before it sets the callbacks. Without this update the labels could open with the text for a
    // missing handler.
    UpdateSkinFactor();
    UpdateCD();
    QDialog::showEvent(event);
}

TSkinDlg *SkinDlg(QWidget *Owner)
{
    // The pointer turns null when the owner deletes the dialog, so the next call makes a new one
    // instead of returning a dead object. Owner counts only in the call that creates the dialog.
    static QPointer<TSkinDlg> dialog;
    if (!dialog)
        dialog = new TSkinDlg(Owner ? Owner : QApplication::activeWindow());
    return dialog;
}

bool ShowSkinDialog(TSkinDialogState &State)
{
    TSkinDlg *dlg = SkinDlg();
    dlg->LblPapaCD->setText(State.PapaCDText);
    QRadioButton *choices[] = {dlg->RadioButton1, dlg->RadioButton2, dlg->RadioButton3};
    // Choice 1 and 2 select the second and third button; every other value falls back to the
    // first, which keeps the index inside the array.
    choices[State.Choice == 1 ? 1 : State.Choice == 2 ? 2 : 0]->setChecked(true);
    dlg->EditCD->setText(State.CDText);
    dlg->EditSF->setText(State.SFText);
    dlg->CBoxShowinReport->setChecked(State.ShowInReport);
    dlg->SetGetSigmaValue(State.GetSigmaValue);
    dlg->SetGetCDValue(State.GetCDValue);
    const bool ok = dlg->exec() == QDialog::Accepted;
    // The callbacks reach into the analysis, which may go before the dialog.
    dlg->SetGetSigmaValue(nullptr);
    dlg->SetGetCDValue(nullptr);
    // After Cancel the state is untouched. The rejected entries stay in the dialog but are
    // overwritten from the state at the next run.
    if (!ok)
        return false;
    // The inverse of the selection above; a choice outside 0 to 2 comes back as 0, 1 or 2 after
    // OK.
    State.Choice = dlg->RadioButton1->isChecked() ? 0 : dlg->RadioButton2->isChecked() ? 1 : 2;
    State.CDText = dlg->EditCD->text();
    State.SFText = dlg->EditSF->text();
    State.ShowInReport = dlg->CBoxShowinReport->isChecked();
    return true;
}

} // namespace brv
