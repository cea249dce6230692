// The time-range dialog through the analysis: fill, edit, Apply, OK, Cancel,
// and the entries OK refuses.
#include "model/gui/analysis_time_range_dlg.h"

#include "model/gui/model_dialogs_qt.h"
#include "platform/ui_service.h"
#include "support/gui/dlg_test_support.h"

#include "dialog_test_tools.h"
#include "model/pumptest_analysis_fixture.h"
#include "support/scripted_ui_service.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace brv {
namespace {

using test::WhenModal;

// Drives the time-range dialog through the analysis and checks both what the dialog shows and what
// the analysis holds afterwards. Each test first hands WhenModal a handler that fills in the
// fields and presses buttons, then calls run(), which opens the dialog and returns once it is
// closed. Messages go to a scripted service that records them, so a refused entry can be checked
// by its text. The redraw counter shows how often a range was really taken.
class TimeRangeDlg : public test::PumptestAnalysisFixture {
protected:
    ScopedModelDialogs dialogs{QtModelDialogs()};
    ScriptedUiService script;
    // Declared after script because it is built from it; members are destroyed in reverse order,
    // so the scope ends while script still exists.
    ScopedUiService scope{script};
    int redraws = 0;
    bool run()
    {
        // The callback counts redraws; the result is true when the dialog ends with OK and false
        // when it ends with Cancel.
        return analysis->DlgTimeRangeExecute(QStringLiteral("min"), [this](TObject *) { ++redraws; });
    }
};

void click(TDlgAnalysisTimeRange *dlg, QDialogButtonBox::StandardButton which)
{
    QTest::mouseClick(dlg->RzDialogButtons1->button(which), Qt::LeftButton);
}

TEST_F(TimeRangeDlg, FilledFromTheAnalysisAndTakenOnOk)
{
    analysis->SetTimeRange(trBetween);
    analysis->SetTimeStart(1.5);
    analysis->SetTimeEnd(30);
    WhenModal<TDlgAnalysisTimeRange>([&](TDlgAnalysisTimeRange *dlg) {
        test::SaveShot(dlg, QStringLiteral("time_range_dlg"));
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Analysis Time Limit"));
        EXPECT_EQ(dlg->RzGroupBox1->title(), QStringLiteral("Time Limit - Data to Include [min]"));
        EXPECT_TRUE(dlg->RBBetween->isChecked());
        EXPECT_EQ(dlg->Edit3->text(), QStringLiteral("1.5"));
        EXPECT_EQ(dlg->Edit4->text(), QStringLiteral("30"));
        EXPECT_TRUE(dlg->Edit1->text().isEmpty());
        EXPECT_FALSE(dlg->Edit1->isEnabled());
        EXPECT_TRUE(dlg->Edit4->isEnabled());
        test::ClickButton(dlg->RBBefore);
        EXPECT_TRUE(dlg->Edit1->isEnabled());
        EXPECT_FALSE(dlg->Edit3->isEnabled());
        QTest::keyClicks(dlg->Edit1, QStringLiteral("12"));
        click(dlg, QDialogButtonBox::Ok);
    });
    EXPECT_TRUE(run());
    // The 12 typed for "before" lands in the start time, not the end time, which keeps its earlier
    // 30 although Edit4 is now unused.
    EXPECT_EQ(std::tuple(analysis->TimeRange(), analysis->TimeStart(), analysis->TimeEnd()),
              std::tuple(trBefore, 12.0, 30.0));
    EXPECT_EQ(redraws, 1);
    EXPECT_TRUE(script.requests().empty());
}

TEST_F(TimeRangeDlg, BadEntriesKeepTheDialogOpenWithTheirMessage)
{
    // radio indexes the radios array in the handler below, e1 to e4 are the texts of Edit1 to
    // Edit4, and focus is the object name of the field that must have the focus after the refusal.
    struct Case {
        int radio;
        const char *e1, *e2, *e3, *e4;
        const char *message, *focus;
    };
    // An empty field is refused like a bad number, so its message starts with a blank where the
    // entry would stand. With 8 and 5 the order is wrong and the end field gets the focus; with 0
    // and 5 the order is right, but the start must be above 0, so Edit3 gets it.
    const Case cases[] = {
        {1, "abc", "", "", "", "abc is not a valid number.", "Edit1"},
        {2, "", "-2", "", "", "The value -2.00 must be greater than 0.", "Edit2"},
        {3, "", "", "", "5", " is not a valid number.", "Edit3"},
        {3, "", "", "8", "5", "The end time must be greater than the start time.", "Edit4"},
        {3, "", "", "0", "5", "The value 0.00 must be greater than 0.", "Edit3"},
    };
    for (const Case &c : cases) {
        // Drops the previous case's request, so that the count of exactly one below belongs to
        // this case. The answer has to be queued before run() because the message appears inside
        // it.
        script.clear();
        script.answerMessage(mrOk);
        bool stayedOpen = false;
        QString focused;
        WhenModal<TDlgAnalysisTimeRange>([&](TDlgAnalysisTimeRange *dlg) {
            QRadioButton *radios[] = {dlg->RBAll, dlg->RBBefore, dlg->RBAfter, dlg->RBBetween};
            test::ClickButton(radios[c.radio]);
            dlg->Edit1->setText(QString::fromUtf8(c.e1));
            dlg->Edit2->setText(QString::fromUtf8(c.e2));
            dlg->Edit3->setText(QString::fromUtf8(c.e3));
            dlg->Edit4->setText(QString::fromUtf8(c.e4));
            click(dlg, QDialogButtonBox::Ok);
            stayedOpen = dlg->isVisible();
            if (QWidget *w = dlg->focusWidget())
                focused = w->objectName();
            // The refused OK left the dialog open, so without this Cancel run() would not return.
            // Visibility and focus are read before it for the same reason.
            click(dlg, QDialogButtonBox::Cancel);
        });
        EXPECT_FALSE(run()) << c.message;
        EXPECT_TRUE(stayedOpen) << c.message;
        ASSERT_EQ(script.requests().size(), 1u) << c.message;
        EXPECT_EQ(script.requests()[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(focused, QString::fromUtf8(c.focus)) << c.message;
        EXPECT_EQ(analysis->TimeRange(), trAll); // Cancel changed nothing
    }
}

TEST_F(TimeRangeDlg, ApplyTakesTheRangeWhileTheDialogStaysAndCancelKeepsIt)
{
    WhenModal<TDlgAnalysisTimeRange>([&](TDlgAnalysisTimeRange *dlg) {
        test::ClickButton(dlg->RBAfter);
        dlg->Edit2->setText(QStringLiteral("4"));
        click(dlg, QDialogButtonBox::Apply);
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(std::tuple(analysis->TimeRange(), analysis->TimeStart()), std::tuple(trAfter, 4.0));
        test::ClickButton(dlg->RBBetween);
        dlg->Edit3->setText(QStringLiteral("1"));
        dlg->Edit4->setText(QStringLiteral("x"));
        script.answerMessage(mrOk);
        // The start of 1 is valid by itself, yet the bad end "x" keeps it out too: the analysis
        // still has "after" with 4.
        click(dlg, QDialogButtonBox::Apply); // refused whole
        EXPECT_EQ(std::tuple(analysis->TimeRange(), analysis->TimeStart()), std::tuple(trAfter, 4.0));
        click(dlg, QDialogButtonBox::Cancel);
    });
    // Cancel decides the result even though an Apply went through before it; the applied range
    // stays.
    EXPECT_FALSE(run());
    EXPECT_EQ(std::tuple(analysis->TimeRange(), analysis->TimeStart()), std::tuple(trAfter, 4.0));
    // One redraw for the accepted Apply; the refused Apply and the Cancel add none.
    EXPECT_EQ(redraws, 1);
    ASSERT_EQ(script.requests().size(), 1u);
    EXPECT_EQ(script.requests()[0].text, QStringLiteral("'x' is not a valid floating point value"));
}

} // namespace
} // namespace brv
