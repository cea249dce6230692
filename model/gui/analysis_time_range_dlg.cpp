/*
 * Asks which part of the data in time an analysis uses, and checks the limits before OK may close
 * the dialog. Four radio buttons choose the range, and their choice decides which edits are
 * enabled and which are checked. OK passes through done(), which runs the check and keeps the
 * dialog open when it fails; Cancel and Apply do not pass through the check. The runner moves a
 * state object into the widgets and back, both on each Apply and after the dialog ends.
 */
#include "model/gui/analysis_time_range_dlg.h"

#include "platform/format.h"
#include "platform/ui_service.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace brv {

namespace {

QString DlgText(const char *source) { return QCoreApplication::translate("brv::TDlgAnalysisTimeRange", source); }

} // namespace

TDlgAnalysisTimeRange::TDlgAnalysisTimeRange(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(DlgText("Analysis Time Limit"));
    RzGroupBox1 = new QGroupBox(this);
    RBAll = new QRadioButton(DlgText("&All data"), RzGroupBox1);
    RBBefore = new QRadioButton(DlgText("&Before"), RzGroupBox1);
    RBAfter = new QRadioButton(DlgText("A&fter"), RzGroupBox1);
    RBBetween = new QRadioButton(DlgText("Bet&ween"), RzGroupBox1);
    Edit1 = new QLineEdit(RzGroupBox1);
    Edit2 = new QLineEdit(RzGroupBox1);
    Edit3 = new QLineEdit(RzGroupBox1);
    Edit4 = new QLineEdit(RzGroupBox1);
    int n = 0;
    for (QLineEdit *e : {Edit1, Edit2, Edit3, Edit4}) {
        e->setObjectName(QStringLiteral("Edit%1").arg(++n));
        e->setMinimumWidth(90);
    }
    auto *grid = new QGridLayout(RzGroupBox1);
    grid->addWidget(RBAll, 0, 0, 1, 4);
    grid->addWidget(RBBefore, 1, 0);
    grid->addWidget(Edit1, 1, 1);
    grid->addWidget(RBAfter, 2, 0);
    grid->addWidget(Edit2, 2, 1);
    grid->addWidget(RBBetween, 3, 0);
    grid->addWidget(Edit3, 3, 1);
    grid->addWidget(new QLabel(DlgText("and"), RzGroupBox1), 3, 2);
    grid->addWidget(Edit4, 3, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    RzDialogButtons1 =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    RzDialogButtons1->button(QDialogButtonBox::Ok)->setText(DlgText("OK"));
    RzDialogButtons1->button(QDialogButtonBox::Cancel)->setText(DlgText("Cancel"));
    RzDialogButtons1->button(QDialogButtonBox::Apply)->setText(DlgText("Apply"));
    connect(RzDialogButtons1, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(RzDialogButtons1, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The Apply button emits neither accepted nor rejected on its box, so it needs its own
    // connection, and a click on it leaves the dialog open.
    connect(RzDialogButtons1->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, [this] {
        if (OnApply)
            OnApply();
    });
    // The clicked signal comes from the user and not from setChecked(), which is why the
    // constructor and SetState() call SetupControls() themselves after checking a button.
    for (QRadioButton *rb : {RBAll, RBBefore, RBAfter, RBBetween})
        connect(rb, &QRadioButton::clicked, this, &TDlgAnalysisTimeRange::SetupControls);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(RzGroupBox1);
    layout->addWidget(RzDialogButtons1);
    RBAll->setChecked(true);
    SetupControls();
}

void TDlgAnalysisTimeRange::SetupControls()
{
    Edit1->setEnabled(RBBefore->isChecked());
    Edit2->setEnabled(RBAfter->isChecked());
    Edit3->setEnabled(RBBetween->isChecked());
    Edit4->setEnabled(RBBetween->isChecked());
}

// Returns true for a number above 0. Otherwise it shows one message, puts the focus in the faulty
// edit and returns false, so the caller has nothing left to report.
bool TDlgAnalysisTimeRange::checkLimit(QLineEdit *Edit)
{
    double value = 0;
    if (!TryStrToFloat(Edit->text(), value)) {
        ui().ShowMessage(Format(DlgText("%s is not a valid number."), {Edit->text()}), mtError);
        Edit->setFocus();
        return false;
    }
    // The negated comparison refuses 0 and negative values, and also a NaN, for which value <= 0
    // would be false.
    if (!(value > 0)) {
        ui().ShowMessage(Format(DlgText("The value %f must be greater than 0."), {value}), mtError);
        Edit->setFocus();
        return false;
    }
    return true;
}

bool TDlgAnalysisTimeRange::FormCloseQuery()
{
    if (RBBefore->isChecked())
        return checkLimit(Edit1);
    if (RBAfter->isChecked())
        return checkLimit(Edit2);
    if (RBBetween->isChecked()) {
        // The || stops at the first faulty limit, so the user gets one message at a time.
        if (!checkLimit(Edit3) || !checkLimit(Edit4))
            return false;
        // Both texts have passed checkLimit() by now, so they convert. Equal times are refused: 10
        // to 10 fails, 10 to 20 passes.
        if (!(StrToFloat(Edit4->text()) > StrToFloat(Edit3->text()))) {
            ui().ShowMessage(DlgText("The end time must be greater than the start time."), mtError);
            Edit4->setFocus();
            return false;
        }
    }
    return true;
}

// QDialog::accept() ends in done(Accepted), so this is where OK can be held back. Returning
// without the base call keeps exec() running with the entries intact. A rejected result skips the
// check, so the user can cancel with faulty limits.
void TDlgAnalysisTimeRange::done(int r)
{
    if (r == QDialog::Accepted && !FormCloseQuery())
        return;
    QDialog::done(r);
}

void TDlgAnalysisTimeRange::SetState(const TTimeRangeDialogState &State)
{
    RzGroupBox1->setTitle(State.GroupCaption);
    RzDialogButtons1->button(QDialogButtonBox::Ok)->setText(State.OkCaption);
    QRadioButton *buttons[] = {RBAll, RBBefore, RBAfter, RBBetween};
    // An index outside 0 to 3 goes to the nearest end: -1 checks RBAll and 7 checks RBBetween. The
    // buttons share one parent and are therefore exclusive, so checking one clears the others.
    buttons[std::clamp(State.RangeIndex, 0, 3)]->setChecked(true);
    Edit1->setText(State.Edit1);
    Edit2->setText(State.Edit2);
    Edit3->setText(State.Edit3);
    Edit4->setText(State.Edit4);
    SetupControls();
}

void TDlgAnalysisTimeRange::GetState(TTimeRangeDialogState &State) const
{
    // The index follows the order of the array in SetState(). The last case needs no test, because
    // one button of the exclusive group has been checked since the constructor.
    State.RangeIndex = RBAll->isChecked() ? 0 : RBBefore->isChecked() ? 1 : RBAfter->isChecked() ? 2 : 3;
    State.Edit1 = Edit1->text();
    State.Edit2 = Edit2->text();
    State.Edit3 = Edit3->text();
    State.Edit4 = Edit4->text();
}

bool ShowTimeRangeDialog(TTimeRangeDialogState &State, const std::function<void()> &Apply, QWidget *parent)
{
    TDlgAnalysisTimeRange dlg(parent ? parent : QApplication::activeWindow());
    dlg.SetState(State);
    // The state is filled before Apply runs, so the callback finds the current entries in it. The
    // captures by reference hold because exec() returns before dlg leaves its scope.
    dlg.OnApply = [&] {
        dlg.GetState(State);
        if (Apply)
            Apply();
    };
    const bool ok = dlg.exec() == QDialog::Accepted;
    // The entries are copied back after Cancel too, so a caller has to use the return value, and
    // not a change in State, to tell how the dialog ended.
    dlg.GetState(State);
    return ok;
}

} // namespace brv
