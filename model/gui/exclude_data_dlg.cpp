/*
 * Edits a list of time intervals, each a TExcludeRule in the caller's state, through two edits and
 * the Add, Replace and Delete buttons. Row i of LBRules stands for FState.Rules[i], and every
 * change is made to both sides to keep that pairing. Picking a row copies its interval into the
 * edits, and UpdateUI then enables the buttons that the row and the entries allow. The rules
 * change at once in the state, while OnApply or an OK result tells the caller to take them.
 */
#include "model/gui/exclude_data_dlg.h"

#include "platform/format.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace brv {

namespace {

QString DlgText(const char *source) { return QCoreApplication::translate("brv::TDlgExcludeData", source); }

} // namespace

TDlgExcludeData::TDlgExcludeData(TExcludeDataDialogState &State, QWidget *parent) : QDialog(parent), FState(State)
{
    setWindowTitle(DlgText("Exclude data points from the Automatic Fit"));
    RzGroupBox1 = new QGroupBox(this);
    LBRules = new QListWidget(RzGroupBox1);
    LBRules->setObjectName(QStringLiteral("LBRules"));
    LblStart = new QLabel(RzGroupBox1);
    LEditStart = new QLineEdit(RzGroupBox1);
    LEditStart->setObjectName(QStringLiteral("LEditStart"));
    LblStart->setBuddy(LEditStart);
    LblEnd = new QLabel(RzGroupBox1);
    LEditEnd = new QLineEdit(RzGroupBox1);
    LEditEnd->setObjectName(QStringLiteral("LEditEnd"));
    LblEnd->setBuddy(LEditEnd);
    BtnAdd = new QPushButton(DlgText("&Add"), RzGroupBox1);
    BtnReplace = new QPushButton(DlgText("&Replace"), RzGroupBox1);
    BtnDelete = new QPushButton(DlgText("&Delete"), RzGroupBox1);
    RzDialogButtons1 =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    RzDialogButtons1->button(QDialogButtonBox::Cancel)->setText(DlgText("Cancel"));
    RzDialogButtons1->button(QDialogButtonBox::Apply)->setText(DlgText("Apply"));

    auto *grid = new QGridLayout(RzGroupBox1);
    grid->addWidget(LBRules, 0, 0, 5, 1);
    grid->addWidget(LblStart, 0, 1);
    grid->addWidget(LEditStart, 1, 1);
    grid->addWidget(LblEnd, 2, 1);
    grid->addWidget(LEditEnd, 3, 1);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(BtnAdd);
    buttons->addWidget(BtnReplace);
    buttons->addWidget(BtnDelete);
    buttons->addStretch(1);
    grid->addLayout(buttons, 4, 1);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(RzGroupBox1, 1);
    layout->addWidget(RzDialogButtons1);

    // OK does not call OnApply; the caller learns of it from the result of ShowExcludeDataDialog.
    connect(RzDialogButtons1, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(RzDialogButtons1, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(RzDialogButtons1->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, [this] {
        if (OnApply)
            OnApply();
    });
    connect(LBRules, &QListWidget::currentRowChanged, this, &TDlgExcludeData::selected);
    connect(LEditStart, &QLineEdit::textChanged, this, &TDlgExcludeData::UpdateUI);
    connect(LEditEnd, &QLineEdit::textChanged, this, &TDlgExcludeData::UpdateUI);
    connect(BtnAdd, &QPushButton::clicked, this, &TDlgExcludeData::add);
    connect(BtnReplace, &QPushButton::clicked, this, &TDlgExcludeData::replace);
    connect(BtnDelete, &QPushButton::clicked, this, &TDlgExcludeData::remove);

    RzGroupBox1->setTitle(FState.GroupCaption);
    LblStart->setText(FState.StartLabel);
    LblEnd->setText(FState.EndLabel);
    RzDialogButtons1->button(QDialogButtonBox::Ok)->setText(FState.OkCaption);
    // Must precede the loop, since BuildItemString puts FTimeString into each row.
    SetTimeString(FState.TimeString);
    for (int i = 0; i < FState.Rules.Count(); ++i)
        LBRules->addItem(BuildItemString(FState.Rules[i]));
    resize(460, 280);
    // Adding rows selects none, so the buttons need this call for their first state: Replace and
    // Delete start disabled.
    UpdateUI();
}

QString TDlgExcludeData::BuildItemString(const TExcludeRule *AItem) const
{
    if (!AItem)
        return QString();
    const QString blank = QStringLiteral(" ");
    return FloatToStr(AItem->TimeStart()) + blank + FTimeString + blank + DlgText("to") + blank +
           FloatToStr(AItem->TimeEnd()) + blank + FTimeString;
}

// The one test for whether the edits form an interval. 5 to 5 passes, 10 to 5 does not. On false
// the two outputs may be half filled and must not be used.
bool TDlgExcludeData::entries(double &Start, double &End) const
{
    return TryStrToFloat(LEditStart->text(), Start) && TryStrToFloat(LEditEnd->text(), End) && End >= Start;
}

void TDlgExcludeData::UpdateUI()
{
    double start = 0, end = 0;
    const bool canDelete = LBRules->currentRow() >= 0;
    const bool canAdd = entries(start, end);
    BtnDelete->setEnabled(canDelete);
    BtnAdd->setEnabled(canAdd);
    // Replace needs both a row to change and a valid interval to put there.
    BtnReplace->setEnabled(canAdd && canDelete);
}

void TDlgExcludeData::selected()
{
    const int row = LBRules->currentRow();
    // With no current row the edits keep their text, so that it can still be added.
    if (row >= 0 && row < FState.Rules.Count()) {
        LEditStart->setText(FloatToStr(FState.Rules[row]->TimeStart()));
        LEditEnd->setText(FloatToStr(FState.Rules[row]->TimeEnd()));
    }
    // Setting the texts calls UpdateUI only where they differ from the old ones; this covers equal
    // texts and a cleared selection.
    UpdateUI();
}

// Appends the interval as a new rule without looking for equal or overlapping ones. The rule goes
// to FState.Rules, and remove() later frees it through that list.
void TDlgExcludeData::add()
{
    double start = 0, end = 0;
    if (!entries(start, end))
        return;
    auto *rule = new TExcludeRule(start, end);
    FState.Rules.Add(rule);
    LBRules->addItem(BuildItemString(rule));
    UpdateUI();
}

// Changes the rule in place, so its row and the selection stay. The buttons need no update,
// because neither the entries nor the current row change.
void TDlgExcludeData::replace()
{
    const int row = LBRules->currentRow();
    double start = 0, end = 0;
    if (row < 0 || row >= FState.Rules.Count() || !entries(start, end))
        return;
    TExcludeRule *rule = FState.Rules[row];
    rule->SetTimeStart(start);
    rule->SetTimeEnd(end);
    LBRules->item(row)->setText(BuildItemString(rule));
}

void TDlgExcludeData::remove()
{
    // Read once up front, since taking the item out moves the current row and both sides must lose
    // the same index.
    const int row = LBRules->currentRow();
    if (row < 0 || row >= FState.Rules.Count())
        return;
    FState.Rules.FreeAt(row);
    // takeItem hands the item to the caller, so it has to be deleted here; the rule itself was
    // freed by FreeAt.
    delete LBRules->takeItem(row);
    UpdateUI();
}

// The result only says how the dialog was closed. After mrCancel the state still holds the edited
// rules, so the caller must go by the result before using them.
TModalResult ShowExcludeDataDialog(TExcludeDataDialogState &State, const std::function<void()> &Apply, QWidget *parent)
{
    TDlgExcludeData dlg(State, parent ? parent : QApplication::activeWindow());
    dlg.OnApply = Apply;
    return dlg.exec() == QDialog::Accepted ? mrOk : mrCancel;
}

} // namespace brv
