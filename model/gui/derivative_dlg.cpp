/*
 * Shows a TDerivativeDialogState and passes each user action to the handlers of the caller. The
 * dialog keeps a reference to the state and calculates nothing itself: run copies the controls
 * into the state, calls the handler, and shows whatever the handler left there. OK runs the Apply
 * handler and then closes, while Cancel just closes. FShowing separates changes made by the user
 * from those showState makes.
 */
#include "model/gui/derivative_dlg.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace brv {

namespace {

QString DlgText(const char *source) { return QCoreApplication::translate("brv::TDerivativeDlg", source); }

} // namespace

TDerivativeDlg::TDerivativeDlg(TDerivativeDialogState &State, TDerivativeDialogHandlers Handlers, QWidget *parent)
    : QDialog(parent), FState(State), FHandlers(std::move(Handlers))
{
    setWindowTitle(DlgText("Derivative Settings"));
    RBAllSame = new QRadioButton(DlgText("Use the same setting for all data"), this);
    RBSelect = new QRadioButton(DlgText("Set each dataset separately"), this);
    LblMethod = new QLabel(DlgText("Method"), this);
    ComboMethod = new QComboBox(this);
    // Filled before the signals are connected: the first item makes index 0 current, and with the
    // connection in place that would run MethodChange and overwrite the state with controls that
    // do not show it yet.
    ComboMethod->addItems({DlgText("Standard (HORNE 1995)"), DlgText("Bourdet Derivative (BOURDET 1989)"),
                           DlgText("Regressive (SPANE & WURSTNER 1993)")});
    LblLSpacing = new QLabel(DlgText("L-Spacing (0 - 0.5)"), this);
    EditLSpacing = new QLineEdit(this);
    EditLSpacing->setObjectName(QStringLiteral("EditLSpacing"));
    LblLSpacing->setBuddy(EditLSpacing);
    ListBoxWells = new QListWidget(this);
    ListBoxWells->setObjectName(QStringLiteral("ListBoxWells"));
    RzDialogButtons1 =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    RzDialogButtons1->button(QDialogButtonBox::Cancel)->setText(DlgText("Cancel"));
    RzDialogButtons1->button(QDialogButtonBox::Apply)->setText(DlgText("Apply"));

    // clicked comes only from the user and once per click; toggled would fire for both buttons of
    // the pair and for setChecked in showState too.
    connect(RBAllSame, &QRadioButton::clicked, this, [this] { run(FHandlers.ModeClick); });
    connect(RBSelect, &QRadioButton::clicked, this, [this] { run(FHandlers.ModeClick); });
    connect(ListBoxWells, &QListWidget::currentRowChanged, this, [this] { run(FHandlers.WellsClick); });
    connect(ComboMethod, &QComboBox::currentIndexChanged, this, [this] { run(FHandlers.MethodChange); });
    connect(EditLSpacing, &QLineEdit::textChanged, this, [this] { run(FHandlers.LSpacingChange); });
    connect(RzDialogButtons1->button(QDialogButtonBox::Apply), &QPushButton::clicked, this,
            [this] { run(FHandlers.Apply); });
    // The Apply handler has no result to test here, so OK closes the dialog after it in any case.
    connect(RzDialogButtons1, &QDialogButtonBox::accepted, this, [this] {
        run(FHandlers.Apply);
        accept();
    });
    connect(RzDialogButtons1, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *settings = new QFormLayout;
    settings->addRow(LblMethod, ComboMethod);
    settings->addRow(LblLSpacing, EditLSpacing);
    auto *left = new QVBoxLayout;
    left->addWidget(RBAllSame);
    left->addWidget(RBSelect);
    left->addSpacing(8);
    left->addLayout(settings);
    left->addStretch(1);
    // The list of data sets is as high as the settings beside it (a few
    // rows at least) rather than a tall empty box that stretches the dialog.
    ListBoxWells->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    // Since the size policy ignores the list's own height hint, this minimum of four text lines is
    // what keeps it usable.
    ListBoxWells->setMinimumHeight(4 * ListBoxWells->fontMetrics().height());
    auto *body = new QHBoxLayout;
    body->addLayout(left, 3);
    body->addWidget(ListBoxWells, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(RzDialogButtons1);

    // The names must be in the list before showState, because setCurrentRow can only select a row
    // that exists.
    ListBoxWells->addItems(FState.WellNames);
    RzDialogButtons1->button(QDialogButtonBox::Ok)->setText(DlgText("OK"));
    showState();
}

// Takes over just what the user can change; WellNames and the two enabled flags travel from the
// state to the controls only. When another row is picked, the state therefore reaches WellsClick
// with the new SelectedWell but still the method and spacing shown for the row before.
void TDerivativeDlg::readControls()
{
    FState.AllSame = RBAllSame->isChecked();
    FState.MethodIndex = ComboMethod->currentIndex();
    FState.LSpacingText = EditLSpacing->text();
    FState.SelectedWell = ListBoxWells->currentRow();
}

void TDerivativeDlg::showState()
{
    FShowing = true;
    RBAllSame->setChecked(FState.AllSame);
    // Both buttons are set because Qt does not let setChecked(false) clear the checked button of
    // an exclusive group; checking its partner does.
    RBSelect->setChecked(!FState.AllSame);
    ComboMethod->setCurrentIndex(FState.MethodIndex);
    // Runs after every keystroke in this edit, and setText would throw the cursor to the end, so
    // equal text is left alone.
    if (EditLSpacing->text() != FState.LSpacingText)
        EditLSpacing->setText(FState.LSpacingText);
    EditLSpacing->setEnabled(FState.LSpacingEnabled);
    ListBoxWells->setCurrentRow(FState.SelectedWell);
    ListBoxWells->setEnabled(FState.WellsEnabled);
    FShowing = false;
}

void TDerivativeDlg::run(const std::function<void()> &Handler)
{
    // Showing the state moves controls, whose signals must not run the
    // handlers again.
    if (FShowing)
        return;
    // The handler works on the state, not on the controls, so it must see the new entries first.
    readControls();
    if (Handler)
        Handler();
    // Also runs without a handler, which leaves the controls as they were read.
    showState();
}

bool ShowDerivativeDialog(TDerivativeDialogState &State, const TDerivativeDialogHandlers &Handlers, QWidget *parent)
{
    TDerivativeDlg dlg(State, Handlers, parent ? parent : QApplication::activeWindow());
    return dlg.exec() == QDialog::Accepted;
}

} // namespace brv
