#include "solutions/fit/gui/fit_progress_window.h"

#include "platform/format.h"
#include "solutions/fit/opt_control.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace brv {

TFormFitData::TFormFitData(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setWindowTitle(tr("Fitting..."));
    LblFit = new QLabel(tr("Fitting..."), this);
    FitProgress = new QProgressBar(this);
    // Completed iterations against the limit, not a percentage.
    FitProgress->setFormat(QStringLiteral("%v"));
    // LED look: the bar is 250 pixels wide, so fifty segments of five.
    FitProgress->setFixedWidth(250);
    FitProgress->setStyleSheet(
        QStringLiteral("QProgressBar { border: 1px solid gray; text-align: center; }"
                       "QProgressBar::chunk { background-color: #2a7fd4; width: 4px; margin: 0.5px; }"));
    FitProgress->setRange(0, 100);
    FitProgress->setValue(0);
    Picture = new QLabel(this);
    Picture->setFixedSize(32, 32);
    BtnCancel = new QPushButton(tr("Cancel"), this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    Memo1->setVisible(false);
    TimerUpdate = new QTimer(this);
    TimerUpdate->setInterval(100);

    connect(TimerUpdate, &QTimer::timeout, this, &TFormFitData::TimerUpdateTimer);
    connect(BtnCancel, &QPushButton::clicked, this, &TFormFitData::BtnCancelClick);

    auto *top = new QHBoxLayout;
    top->addWidget(Picture);
    auto *right = new QVBoxLayout;
    right->addWidget(LblFit);
    right->addWidget(FitProgress);
    top->addLayout(right, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(BtnCancel, 0, Qt::AlignHCenter);
    layout->addWidget(Memo1);
    setFixedWidth(320);
}

void TFormFitData::showEvent(QShowEvent *event)
{
    FClosing = false;
    TimerUpdate->start();
    QDialog::showEvent(event);
}

void TFormFitData::hideEvent(QHideEvent *event)
{
    TimerUpdate->stop();
    QDialog::hideEvent(event);
}

void TFormFitData::closeEvent(QCloseEvent *event)
{
    if (FClosing)
        QDialog::closeEvent(event);
    else
        event->ignore();
}

void TFormFitData::TimerUpdateTimer()
{
    if (!OptControl)
        return;
    // The fit thread waits on this lock once per iteration: hold it only for
    // the copies, not for the widget updates.
    OptControl->Lock();
    const int count = OptControl->IterationCount();
    const QStringList messages = OptControl->StatusMessages();
    OptControl->UnLock();
    Memo1->setPlainText(messages.join(u'\n'));
    FitProgress->setValue(std::clamp(count, FitProgress->minimum(), FitProgress->maximum()));
    LblFit->setText(Format(tr("Iteration %d"), {count}));
}

void TFormFitData::BtnCancelClick()
{
    if (OptControl)
        OptControl->Cancel = true;
}

void TFormFitData::FitThreadEnded()
{
    FClosing = true;
    done(QDialog::Accepted);
}

} // namespace brv
