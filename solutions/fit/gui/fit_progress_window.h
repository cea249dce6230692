#pragma once
// The window shown modally while a fit thread runs: it polls the fit control
// object for the iteration count and the messages and offers Cancel. It never
// closes itself; the owner closes it once the thread has ended, so the user
// cannot get back to a project that the thread is still working on.
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace brv {

class TOptControl;

class TFormFitData : public QDialog {
    Q_OBJECT
public:
    explicit TFormFitData(QWidget *parent = nullptr);

    /// Set by the owner before each fit; not owned.
    TOptControl *OptControl = nullptr;

    /// One poll of the control object (the timer's handler).
    void TimerUpdateTimer();
    /// Asks the running fit to stop; the window stays open.
    void BtnCancelClick();
    /// The owner's termination handler: the thread has ended, close.
    void FitThreadEnded();

    QLabel *LblFit;
    QProgressBar *FitProgress;
    QLabel *Picture;
    QPushButton *BtnCancel;
    QPlainTextEdit *Memo1;
    QTimer *TimerUpdate;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // Escape must not close the window while the thread runs.
    void reject() override {}

private:
    bool FClosing = false;
};

} // namespace brv
