/*
 * Checks the fit progress window against a control object shared with the fitting thread. The fit
 * side writes the iteration count and messages into the control, and the window polls them on a
 * timer; Cancel travels the other way as a flag. The window stays open until FitThreadEnded is
 * called, even when the worker has already finished.
 */
#include "solutions/fit/gui/fit_progress_window.h"
#include "solutions/fit/opt_control.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace brv;

namespace {

class FitProgressWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.FitProgress->setRange(0, 500); // the owner's MaxIterations
        form.FitProgress->setValue(0);
        form.OptControl = &control;
    }

    // Declared before the form, so it is destroyed after the form that points to it.
    TOptControl control;
    TFormFitData form;
};

TEST_F(FitProgressWindow, FollowsAFitRunningOnAnotherThread)
{
    form.show();
    EXPECT_TRUE(form.TimerUpdate->isActive());
    EXPECT_EQ(form.TimerUpdate->interval(), 100);
    EXPECT_EQ(form.LblFit->text(), QStringLiteral("Fitting..."));
    EXPECT_FALSE(form.Memo1->isVisibleTo(&form));

    // The worker counts until the window's Cancel reaches it, the way the
    // optimiser checks the flag once per iteration.
    std::atomic<bool> sawCancel{false};
    // The bound of 5000 steps of 2 ms lets the thread end by itself after about ten seconds if the
    // flag never arrives.
    std::thread worker([&] {
        for (int i = 1; i <= 5000 && !control.Cancel; ++i) {
            control.Lock();
            // The count stops at 37, so the label settles on a value the test can wait for.
            control.SetIterationCount(std::min(i, 37));
            if (i == 5)
                control.AddMessage(QStringLiteral("[Warning] step limited"));
            control.UnLock();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        sawCancel = control.Cancel.load();
    });
    // The waiting macro keeps the event loop turning; without that the window's timer could not
    // fire.
    QTRY_COMPARE_WITH_TIMEOUT(form.LblFit->text(), QStringLiteral("Iteration 37"), 5000);
    EXPECT_EQ(form.FitProgress->value(), 37);
    QTRY_COMPARE_WITH_TIMEOUT(form.Memo1->toPlainText(), QStringLiteral("[Warning] step limited"), 5000);

    // Cancel only raises the flag, twice or not; the window waits for the thread.
    QTest::mouseClick(form.BtnCancel, Qt::LeftButton);
    QTest::mouseClick(form.BtnCancel, Qt::LeftButton);
    worker.join();
    EXPECT_TRUE(sawCancel);
    EXPECT_TRUE(control.Cancel);
    EXPECT_EQ(control.IterationCount(), 37);
    EXPECT_TRUE(form.isVisible());
    // Neither closing nor Escape may dismiss the window before the owner reports the end of the
    // thread.
    form.close();
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());

    form.FitThreadEnded();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.TimerUpdate->isActive());
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(FitProgressWindow, CancelBeforeTheFirstIterationAndPollsWithoutControl)
{
    form.show();
    QTest::mouseClick(form.BtnCancel, Qt::LeftButton);
    EXPECT_TRUE(control.Cancel);
    form.TimerUpdateTimer();
    EXPECT_EQ(form.LblFit->text(), QStringLiteral("Iteration 0"));
    EXPECT_EQ(form.FitProgress->value(), 0);

    // A count beyond the bar's total fills the bar instead of being dropped.
    control.SetIterationCount(800);
    form.TimerUpdateTimer();
    EXPECT_EQ(form.FitProgress->value(), 500);
    EXPECT_EQ(form.LblFit->text(), QStringLiteral("Iteration 800"));

    // Without a control, a poll and a click on Cancel must do nothing: the label keeps 800 and
    // does not show 3.
    form.OptControl = nullptr;
    control.SetIterationCount(3);
    form.TimerUpdateTimer();
    QTest::mouseClick(form.BtnCancel, Qt::LeftButton);
    EXPECT_EQ(form.LblFit->text(), QStringLiteral("Iteration 800"));
    form.FitThreadEnded();
    EXPECT_FALSE(form.isVisible());
}

TEST_F(FitProgressWindow, ModalRunClosedByTheTerminationHandler)
{
    std::thread worker;
    // The owner's sequence: thread started, window modal, the termination
    // handler (queued to the user-interface thread) closes it.
    QTimer::singleShot(0, &form, [&] {
        worker = std::thread([&] {
            control.SetIterationCount(12);
            // Widgets may be touched only in the user-interface thread, so the call is queued to
            // the form's event loop.
            QMetaObject::invokeMethod(&form, [&] { form.FitThreadEnded(); }, Qt::QueuedConnection);
        });
    });
    EXPECT_EQ(form.exec(), QDialog::Accepted);
    // exec() returns after the worker's own call, so the thread has been started and can be
    // joined.
    worker.join();
    EXPECT_FALSE(form.TimerUpdate->isActive());
}

} // namespace
