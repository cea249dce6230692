/*
 * Lets the user choose one of four filter kinds with its value and hands the entries back as a
 * TFilterDialogState. SetState fills the controls before the dialog runs and State reads them
 * back, with the values kept as text in both directions. OK and Apply both go through SettingsOK,
 * which checks just the edit that belongs to the selected kind. Apply passes the entries to
 * OnApply while the dialog stays open, and OK closes it so that ShowFilterDialog can copy the
 * entries to its caller.
 */
#include "model/gui/data_filter_dlg.h"

#include "platform/format.h"
#include "platform/ui_service.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

namespace brv {

namespace {

// Looks texts up under the class's own translation context, so the context string has to match the
// one the translations are stored under, else the source text is shown.
QString DlgText(const char *source) { return QCoreApplication::translate("brv::TDlgFilter", source); }

} // namespace

TDlgFilter::TDlgFilter(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(DlgText("Data Filtering Options"));
    AdvPanel1 = new QLabel(DlgText("<b>Filter time - water level data</b><br>A filter is used to reduce the number "
                                   "of data points."),
                           this);
    AdvPanel1->setWordWrap(true);
    AdvPanel1->setFrameShape(QFrame::StyledPanel);
    AdvPanel1->setMargin(6);

    // The four radio buttons share this dialog as parent, which makes Qt treat them as one
    // exclusive group; moved to different parents they could be checked side by side.
    RBByTime = new QRadioButton(DlgText("Time difference (linear)"), this);
    LblDeltaT = new QLabel(QStringLiteral("Δt"), this);
    EdtDeltaT = new QLineEdit(this);
    RBByLogTime = new QRadioButton(DlgText("Time difference (logarithmic)"), this);
    auto *lblDecade = new QLabel(DlgText("Max. number of data points per decade"), this);
    EdtPointsPerDecade = new QLineEdit(this);
    RBByDrawdown = new QRadioButton(DlgText("Change in drawdown"), this);
    RBByFinalDrawdown = new QRadioButton(DlgText("Change in corrected drawdown"), this);
    LblDeltaS = new QLabel(QStringLiteral("Δs"), this);
    EdtDeltaS = new QLineEdit(this);
    CBoxDischargeChange = new QCheckBox(DlgText("Retain observations when discharge rate changes"), this);
    LblDeltaT->setBuddy(EdtDeltaT);
    lblDecade->setBuddy(EdtPointsPerDecade);
    LblDeltaS->setBuddy(EdtDeltaS);
    for (QLineEdit *e : {EdtDeltaT, EdtPointsPerDecade, EdtDeltaS}) {
        e->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000000000000")));
        // The edits' mouse presses reach eventFilter only because of this.
        e->installEventFilter(this);
    }

    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    Buttons->button(QDialogButtonBox::Ok)->setText(DlgText("OK"));
    Buttons->button(QDialogButtonBox::Cancel)->setText(DlgText("Cancel"));
    Buttons->button(QDialogButtonBox::Apply)->setText(DlgText("Apply"));
    connect(Buttons, &QDialogButtonBox::accepted, this, &TDlgFilter::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The check runs first and may show its message, but OnApply is called even when it fails; the
    // receiver has to look at the flag before it uses the entries.
    connect(Buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, [this] {
        const bool ok = SettingsOK();
        if (OnApply)
            OnApply(State(), ok);
    });

    auto *grid = new QGridLayout;
    grid->addWidget(RBByTime, 0, 0, 1, 3);
    grid->addWidget(LblDeltaT, 1, 1);
    grid->addWidget(EdtDeltaT, 1, 2);
    grid->addWidget(RBByLogTime, 2, 0, 1, 3);
    grid->addWidget(lblDecade, 3, 1);
    grid->addWidget(EdtPointsPerDecade, 3, 2);
    grid->addWidget(RBByDrawdown, 4, 0, 1, 3);
    grid->addWidget(RBByFinalDrawdown, 5, 0, 1, 3);
    grid->addWidget(LblDeltaS, 6, 1);
    grid->addWidget(EdtDeltaS, 6, 2);
    grid->setColumnMinimumWidth(0, 16);
    grid->setColumnStretch(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(AdvPanel1);
    layout->addLayout(grid);
    layout->addWidget(CBoxDischargeChange);
    layout->addWidget(Buttons);
    // Ties the dialog to its size hint: the user cannot resize it, and it grows by itself when
    // SetState puts in longer labels.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool TDlgFilter::eventFilter(QObject *watched, QEvent *event)
{
    // Clicking into a value's edit chooses the kind it belongs to.
    if (event->type() == QEvent::MouseButtonPress) {
        // The Δs edit serves both drawdown kinds, so a click there switches only away from a time
        // kind; with "Change in corrected drawdown" selected, that choice stays.
        if (watched == EdtDeltaT)
            RBByTime->setChecked(true);
        else if (watched == EdtPointsPerDecade)
            RBByLogTime->setChecked(true);
        else if (watched == EdtDeltaS && (RBByTime->isChecked() || RBByLogTime->isChecked()))
            RBByDrawdown->setChecked(true);
    }
    // The press is passed on rather than swallowed, so the edit still gets its focus and cursor.
    return QDialog::eventFilter(watched, event);
}

void TDlgFilter::SetState(const TFilterDialogState &state)
{
    LblDeltaT->setText(state.LabelDeltaT);
    LblDeltaS->setText(state.LabelDeltaS);
    EdtDeltaT->setText(state.DeltaTText);
    EdtDeltaS->setText(state.DeltaSText);
    EdtPointsPerDecade->setText(state.PointsPerDecadeText);
    // The array order is the meaning of FilterTypeIndex and differs from the order on screen: 0
    // time, 1 drawdown, 2 corrected drawdown, 3 logarithmic time. An index outside 0 to 3, say 7,
    // selects kind 1. State() has to keep the same numbering.
    QRadioButton *kinds[] = {RBByTime, RBByDrawdown, RBByFinalDrawdown, RBByLogTime};
    kinds[state.FilterTypeIndex >= 0 && state.FilterTypeIndex < 4 ? state.FilterTypeIndex : 1]->setChecked(true);
    CBoxDischargeChange->setChecked(state.DataChangeQ);
}

TFilterDialogState TDlgFilter::State() const
{
    TFilterDialogState s;
    s.LabelDeltaT = LblDeltaT->text();
    s.LabelDeltaS = LblDeltaS->text();
    s.DeltaTText = EdtDeltaT->text().trimmed();
    s.DeltaSText = EdtDeltaS->text().trimmed();
    s.PointsPerDecadeText = EdtPointsPerDecade->text().trimmed();
    s.FilterTypeIndex = RBByTime->isChecked() ? 0 : RBByDrawdown->isChecked() ? 1 : RBByFinalDrawdown->isChecked() ? 2 : 3;
    s.DataChangeQ = CBoxDischargeChange->isChecked();
    return s;
}

// Shared check of one edit: the text must parse, as a whole number if asked, and be above zero.
// "0" parses but gets the second message.
bool TDlgFilter::checkPositive(QLineEdit *edit, bool integer)
{
    const QString text = edit->text().trimmed();
    double value = 0;
    int whole = 0;
    const bool number = integer ? TryStrToInt(text, whole) : TryStrToFloat(text, value);
    // Brings the whole number into value, so that the range test and its message below serve both
    // cases.
    if (integer)
        value = whole;
    QString message;
    if (!number)
        message = Format(DlgText("%s is not a valid number."), {edit->text()});
    else if (!(value > 0))
        message = Format(DlgText("The value %f must be greater than 0."), {value});
    if (message.isEmpty())
        return true;
    ui().ShowMessage(message, mtError);
    edit->setFocus();
    return false;
}

bool TDlgFilter::SettingsOK()
{
    // Texts of the kinds not selected are not checked, though State() returns them too.
    if (RBByTime->isChecked())
        return checkPositive(EdtDeltaT, false);
    if (RBByDrawdown->isChecked() || RBByFinalDrawdown->isChecked())
        return checkPositive(EdtDeltaS, false);
    if (RBByLogTime->isChecked())
        return checkPositive(EdtPointsPerDecade, true);
    return true;
}

void TDlgFilter::accept()
{
    if (SettingsOK())
        QDialog::accept();
}

bool ShowFilterDialog(TFilterDialogState &State, const TFilterApplyFunction &Apply)
{
    auto dlg = std::make_unique<TDlgFilter>(QApplication::activeWindow());
    dlg->SetState(State);
    dlg->OnApply = Apply;
    if (dlg->exec() != QDialog::Accepted)
        return false;
    // Reached on OK only; after Cancel this function has written nothing to State, even if Apply
    // was used before.
    State = dlg->State();
    return true;
}

} // namespace brv
