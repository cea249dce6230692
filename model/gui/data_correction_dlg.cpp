/*
 * Edits one correction of the measured water levels: its name, one of four formulas, the
 * coefficients and the wells it applies to. The selected type, 0 to 3, drives everything else:
 * SetupControls() uses it to pick the formula text, the units in the labels and the visible
 * coefficients, and accept() uses it to decide what to check. The runner fills the widgets from a
 * state object and writes them back after OK, when the checks have passed. The unit texts must be
 * set before a type is selected, because the labels are built at that moment.
 */
#include "model/gui/data_correction_dlg.h"

#include "platform/format.h"
#include "platform/ui_service.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <memory>

namespace brv {

namespace {

QString DlgText(const char *source) { return QCoreApplication::translate("brv::TDlgDataCorrection", source); }

// The formula of each kind, shown where the picture goes.
const char *const kFormulas[] = {
    "&Delta;s = A",
    "&Delta;s = A &middot; t",
    "&Delta;s = A &middot; log<sub>10</sub>(B + C &middot; t)",
    "&Delta;s = A &middot; (sin[B + C &middot; t])<sup>D</sup>",
};

} // namespace

TDlgDataCorrection::TDlgDataCorrection(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(DlgText("Data correction"));

    auto *description = new QGroupBox(DlgText("Description"), this);
    EditName = new QLineEdit(description);
    EditName->setObjectName(QStringLiteral("LblEditName"));
    auto *nameForm = new QFormLayout(description);
    nameForm->addRow(DlgText("Name"), EditName);

    auto *kind = new QGroupBox(DlgText("Type of formula"), this);
    RBsimple = new QRadioButton(DlgText("Simple Delta S"), kind);
    RBlinear = new QRadioButton(DlgText("Linear time dependent"), kind);
    RBlog = new QRadioButton(DlgText("Logarithmic time dependent"), kind);
    RBperiodic = new QRadioButton(DlgText("Periodic time dependent"), kind);
    Image1 = new QLabel(kind);
    Image1->setTextFormat(Qt::RichText);
    Image1->setFrameShape(QFrame::StyledPanel);
    Image1->setAlignment(Qt::AlignCenter);
    // Height and width are reserved up front, the width from the longest formula in the enlarged
    // font, so that the panel need not grow when another type is chosen.
    Image1->setMinimumHeight(3 * fontMetrics().height());
    QFont big = Image1->font();
    big.setPointSizeF(big.pointSizeF() * 1.3);
    Image1->setFont(big);
    Image1->setMinimumWidth(QFontMetrics(big).horizontalAdvance(QStringLiteral("Δs = A · (sin[B + C · t])D")) + 24);
    auto *kindGrid = new QGridLayout(kind);
    kindGrid->addWidget(RBsimple, 0, 0);
    kindGrid->addWidget(RBlinear, 1, 0);
    kindGrid->addWidget(RBlog, 2, 0);
    kindGrid->addWidget(RBperiodic, 3, 0);
    kindGrid->addWidget(new QLabel(DlgText("Formula used"), kind), 0, 1);
    kindGrid->addWidget(Image1, 1, 1, 3, 1);
    kindGrid->setColumnStretch(1, 1);
    // A user's click arrives through this signal; setChecked() does not emit clicked, so code that
    // selects a type has to call SetupControls() itself, as SelectType() and the constructor do.
    for (QRadioButton *rb : {RBsimple, RBlinear, RBlog, RBperiodic})
        connect(rb, &QRadioButton::clicked, this, &TDlgDataCorrection::SetupControls);

    auto *coefficients = new QGroupBox(DlgText("Coefficients"), this);
    LabelA = new QLabel(coefficients);
    LabeledEditA = new QLineEdit(coefficients);
    LabelB = new QLabel(coefficients);
    LabeledEditB = new QLineEdit(coefficients);
    LabelC = new QLabel(coefficients);
    LabeledEditC = new QLineEdit(coefficients);
    LabelD = new QLabel(DlgText("D"), coefficients);
    AdvSpinEditD = new QSpinBox(coefficients);
    // The spin box itself keeps D a whole number from -10 to 10; setValue() with 12 would give 10.
    AdvSpinEditD->setRange(-10, 10);
    AdvSpinEditD->setValue(1);
    auto *coefGrid = new QGridLayout(coefficients);
    QLabel *labels[] = {LabelA, LabelB, LabelC, LabelD};
    QWidget *edits[] = {LabeledEditA, LabeledEditB, LabeledEditC, AdvSpinEditD};
    for (int i = 0; i < 4; ++i) {
        labels[i]->setBuddy(edits[i]);
        // A common minimum width, taken from a sample label, keeps the columns steady when
        // SetupControls() changes the label texts.
        labels[i]->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("C [1/min]")) + 8);
        coefGrid->addWidget(labels[i], 0, i);
        coefGrid->addWidget(edits[i], 1, i);
        coefGrid->setColumnStretch(i, 1);
    }

    auto *apply = new QGroupBox(DlgText("Apply to"), this);
    RBThisWell = new QRadioButton(DlgText("Selected Well Only"), apply);
    RBAllWells = new QRadioButton(DlgText("All Wells"), apply);
    RBThisWell->setChecked(true);
    auto *applyRow = new QHBoxLayout(apply);
    applyRow->addWidget(RBThisWell);
    applyRow->addWidget(RBAllWells);
    applyRow->addStretch();

    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    Buttons->button(QDialogButtonBox::Ok)->setText(DlgText("OK"));
    Buttons->button(QDialogButtonBox::Cancel)->setText(DlgText("Cancel"));
    // Goes to this class's accept(), which closes the dialog after the checks pass; Cancel goes
    // straight to reject().
    connect(Buttons, &QDialogButtonBox::accepted, this, &TDlgDataCorrection::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(description);
    layout->addWidget(kind);
    layout->addWidget(coefficients);
    layout->addWidget(apply);
    layout->addWidget(Buttons);
    // Ties the dialog to the size its layout asks for, so it shrinks or grows when SetupControls()
    // hides or shows coefficients, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    RBsimple->setChecked(true);
    // The unit texts are still empty unless the class gives them a default, so these first labels
    // are provisional; the runner sets the units and builds the labels again through SelectType().
    SetupControls();
}

// The number is also the index into kFormulas and into the button array of SelectType(), so the
// three orders must agree. RBsimple needs no test, being what remains.
int TDlgDataCorrection::SelectedType() const
{
    if (RBlinear->isChecked())
        return 1;
    if (RBlog->isChecked())
        return 2;
    if (RBperiodic->isChecked())
        return 3;
    return 0;
}

void TDlgDataCorrection::SelectType(int index)
{
    QRadioButton *buttons[] = {RBsimple, RBlinear, RBlog, RBperiodic};
    // An index outside 0 to 3 selects the simple formula: both -1 and 4 give 0.
    buttons[index >= 0 && index < 4 ? index : 0]->setChecked(true);
    SetupControls();
}

void TDlgDataCorrection::SetupControls()
{
    const int kind = SelectedType();
    Image1->setText(QString::fromLatin1(kFormulas[kind]));
    // The linear formula multiplies A by a time, so A is a length per time there and a plain
    // length otherwise. With the units m and min the label reads "A [m/min]" for type 1 and "A
    // [m]" for the others.
    LabelA->setText(kind == 1 ? Format(QStringLiteral("A [%s/%s]"), {str_length, str_time})
                              : Format(QStringLiteral("A [%s]"), {str_length}));
    // Types 0 and 1 use A alone, type 2 adds B and C, and type 3 adds D as well. Hidden fields
    // keep their contents, so switching back to a type brings the earlier entries back.
    const bool bc = kind >= 2;
    LabelB->setText(QStringLiteral("B"));
    LabelC->setText(Format(QStringLiteral("C [1/%s]"), {str_time}));
    for (QWidget *w : std::initializer_list<QWidget *>{LabelB, LabeledEditB, LabelC, LabeledEditC})
        w->setVisible(bc);
    LabelD->setVisible(kind == 3);
    AdvSpinEditD->setVisible(kind == 3);
}

// Checks the text after trimming it. The text is passed apart from the widget because D sits in a
// spin box: that call gives a null edit and names the widget in focus instead. One of the two must
// be non-null, since a failure sets the focus through it.
bool TDlgDataCorrection::checkNumber(QLineEdit *edit, const QString &text, QWidget *focus, const QString &name)
{
    double v;
    if (TryStrToFloat(text.trimmed(), v))
        return true;
    // An empty field has no text to quote: the message names the
    // coefficient instead.
    if (text.trimmed().isEmpty())
        ui().ShowMessage(Format(DlgText("Please enter a number for %s."), {name}), mtError);
    else
        ui().ShowMessage(Format(DlgText("%s is not a valid number."), {text}), mtError);
    (focus ? focus : edit)->setFocus();
    return false;
}

void TDlgDataCorrection::accept()
{
    // Every check runs, so the user sees all faulty entries at once.
    bool ok = checkNumber(LabeledEditA, LabeledEditA->text(), nullptr, QStringLiteral("A"));
    double a = 0;
    // Tests for zero after A has passed as a number, so one bad A does not bring two messages. An
    // A of 0 is refused for each type, because A is a factor of every formula or the whole of it.
    if (ok && TryStrToFloat(LabeledEditA->text().trimmed(), a) && a == 0) {
        ui().ShowMessage(DlgText("The result of the formula is always 0. Please check the coefficients."), mtError);
        LabeledEditA->setFocus();
        ok = false;
    }
    // For types 0 and 1 the B and C fields are hidden and go unchecked, so the user is not stopped
    // by an entry that cannot be seen.
    const int kind = SelectedType();
    if (kind >= 2) {
        // B and C are checked into separate variables first. Joined directly with &&, a faulty B
        // would keep the check of C from running.
        const bool bOk = checkNumber(LabeledEditB, LabeledEditB->text(), nullptr, QStringLiteral("B"));
        const bool cOk = checkNumber(LabeledEditC, LabeledEditC->text(), nullptr, QStringLiteral("C"));
        ok = ok && bOk && cOk;
        // A logarithm of a value <= 0 would make every corrected level NaN.
        double b, c;
        // The order of the conditions matters: b and c have no initial value and get one from the
        // two conversions, which the && runs before LogCorrectionDefined() reads them.
        if (kind == 2 && bOk && cOk && TryStrToFloat(LabeledEditB->text().trimmed(), b) &&
            TryStrToFloat(LabeledEditC->text().trimmed(), c) && !LogCorrectionDefined(b, c)) {
            ui().ShowMessage(DlgText("B + C · t must be greater than 0 at every time t > 0: B and C must not be "
                                     "negative and not both 0."),
                             mtError);
            LabeledEditB->setFocus();
            ok = false;
        }
    }
    // The check stands before "&& ok" in the next statement so that it still runs, and reports,
    // when an earlier coefficient has failed.
    if (kind == 3)
        ok = checkNumber(nullptr, AdvSpinEditD->text(), AdvSpinEditD, QStringLiteral("D")) && ok;
    // After a failure the base call is left out and the dialog stays open. Each failing check
    // moves the focus, so it ends on the last field reported.
    if (ok)
        QDialog::accept();
}

bool ShowCorrectionDialog(TCorrectionDialogState &State)
{
    auto dlg = std::make_unique<TDlgDataCorrection>(QApplication::activeWindow());
    // Both unit texts come before SelectType(), which writes them into the coefficient labels.
    dlg->str_length = State.StrLength;
    dlg->str_time = State.StrTime;
    dlg->EditName->setText(State.Name);
    dlg->SelectType(State.TypeIndex);
    dlg->LabeledEditA->setText(State.AText);
    dlg->LabeledEditB->setText(State.BText);
    dlg->LabeledEditC->setText(State.CText);
    dlg->AdvSpinEditD->setValue(State.D);
    (State.AllWells ? dlg->RBAllWells : dlg->RBThisWell)->setChecked(true);
    // Cancel leaves the whole state as the caller passed it.
    if (dlg->exec() != QDialog::Accepted)
        return false;
    State.Name = dlg->EditName->text();
    State.AllWells = dlg->RBAllWells->isChecked();
    State.TypeIndex = dlg->SelectedType();
    // The checks accept a number with spaces around it, so the spaces are removed here: " 0.5 " is
    // stored as "0.5". B and C are stored for every type, including those that hide them.
    State.AText = dlg->LabeledEditA->text().trimmed();
    State.BText = dlg->LabeledEditB->text().trimmed();
    State.CText = dlg->LabeledEditC->text().trimmed();
    State.D = dlg->AdvSpinEditD->value();
    return true;
}

} // namespace brv
