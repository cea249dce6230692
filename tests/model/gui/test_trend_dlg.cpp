// The trend dialog through TTrendCorrection::Edit: filling, the line and its
// t-test while typing, the details window, import and read-back.
#include "model/gui/trend_dlg.h"

#include "model/gui/model_dialogs_qt.h"
#include "model/model_dialogs.h"
#include "support/gui/dlg_test_support.h"
#include "support/scripted_ui_service.h"

#include "dialog_test_tools.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace brv {
namespace {

using test::WhenModal;

// Holds a trend correction with two wells and units of cm and h, together with a scripted service
// that answers file choices and messages. TTrendCorrection::Edit blocks while its dialog is open,
// so the tests queue their handlers first and check the stored data afterwards.
class TrendDlg : public ::testing::Test {
protected:
    TrendDlg()
    {
        RegisterDatalistClasses();
        trend.SetOnGetUnit_L([] { return units::cm; });
        trend.SetOnGetUnit_T([] { return units::h; });
        trend.WellNames() << QStringLiteral("OW 1") << QStringLiteral("OW 2");
        trend.SetObservedAt(QStringLiteral("OW 2"));
        trend.SetStartTime(QStringLiteral("12.3.2025"));
    }
    static void type(TDlgTrend *dlg, int row, int col, const QString &text)
    {
        // A cell that was never filled has no item, so one is created, and the table takes
        // ownership of it. Either way the dialog works out the line and the test anew, which the
        // tests rely on after each entry.
        auto *item = dlg->GridData->item(row, col);
        if (item)
            item->setText(text);
        else
            dlg->GridData->setItem(row, col, new QTableWidgetItem(text));
    }

    ScopedModelDialogs dialogs{QtModelDialogs()};
    // script must be declared before scope, which refers to it: members are destroyed in reverse
    // order, so the scope ends while the service still exists.
    ScriptedUiService script;
    ScopedUiService scope{script};
    TTrendCorrection trend;
};

TEST_F(TrendDlg, LineAndTTestFollowTheGridAndOkStoresTheRows)
{
    WhenModal<TDlgTrend>([&](TDlgTrend *dlg) {
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Calculate Trend"));
        EXPECT_EQ(dlg->HeaderX(), QStringLiteral("Time [h]"));
        EXPECT_EQ(dlg->HeaderY(), QStringLiteral("Water Level [cm]"));
        EXPECT_EQ(dlg->ComboWells->count(), 2);
        EXPECT_EQ(dlg->ComboWells->currentText(), QStringLiteral("OW 2"));
        EXPECT_EQ(dlg->LabeledEdit1->text(), QStringLiteral("12.3.2025"));
        EXPECT_EQ(dlg->GridData->rowCount(), TPointGridDlg::kDefaultRows);
        // Two points: no test yet.
        type(dlg, 0, 1, QStringLiteral("0"));
        type(dlg, 0, 2, QStringLiteral("10"));
        type(dlg, 1, 1, QStringLiteral("1"));
        type(dlg, 1, 2, QStringLiteral("12"));
        EXPECT_FALSE(dlg->sig);
        EXPECT_TRUE(dlg->AdvPanelResult->text().contains(QStringLiteral("Trend is not significant")));
        // Three points on a line: r = 1, significant; the slope in cm/h.
        type(dlg, 2, 1, QStringLiteral("2"));
        type(dlg, 2, 2, QStringLiteral("14"));
        // A row without numbers is skipped and does not spoil the result. The other three, (0,
        // 10), (1, 12) and (2, 14), lie exactly on 10 + 2t.
        type(dlg, 3, 1, QStringLiteral("no"));
        type(dlg, 3, 2, QStringLiteral("number"));
        EXPECT_TRUE(dlg->sig);
        EXPECT_EQ(dlg->DF, 1);
        EXPECT_NEAR(dlg->ax, 2.0, 1e-9);
        EXPECT_NEAR(dlg->bx, 10.0, 1e-9);
        EXPECT_NEAR(dlg->rp, 1.0, 1e-12);
        EXPECT_TRUE(dlg->AdvPanelResult->text().contains(QStringLiteral("Trend coefficient [cm/h]:          2")));
        EXPECT_TRUE(dlg->AdvPanelResult->text().contains(QStringLiteral("Trend is significant")));
        test::SaveShot(dlg, QStringLiteral("trend_dlg"));
        // Back to two points: not significant, the details keep the last test.
        type(dlg, 2, 2, QString());
        EXPECT_FALSE(dlg->sig);
        // This handler is nested and must be queued before the link is activated, as the details
        // window blocks in turn until it is accepted.
        WhenModal<TTTestDetails>([&](TTTestDetails *details) {
            test::SaveShot(details, QStringLiteral("ttest_details"));
            EXPECT_EQ(details->Values[0]->text(), QStringLiteral("95"));
            EXPECT_EQ(details->Values[1]->text(), QStringLiteral("1"));
            EXPECT_EQ(details->Values[4]->text(), QStringLiteral("1"));
            details->accept();
        });
        emit dlg->AdvPanelResult->linkActivated(QStringLiteral("tTest"));
        // Brings the third point back before OK. The row with the words is still in the grid but
        // is not stored, hence the count of 3 below.
        type(dlg, 2, 2, QStringLiteral("14"));
        // The name is not among the wells offered; the box takes free text, and OK stores it.
        dlg->ComboWells->setEditText(QStringLiteral("OW 7"));
        QTest::mouseClick(dlg->Buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    ASSERT_TRUE(trend.Edit());
    EXPECT_EQ(trend.ObservedAt(), QStringLiteral("OW 7"));
    EXPECT_EQ(trend.TrendData().Count(), 3);
    EXPECT_NEAR(trend.A(), 2.0, 1e-9);

    // Cancel keeps the stored rows.
    WhenModal<TDlgTrend>([&](TDlgTrend *dlg) {
        // Reopening fills the grid from the stored rows. One of them is then broken, and rejecting
        // the dialog must leave the stored count at 3.
        EXPECT_EQ(dlg->Points().size(), 3u);
        type(dlg, 0, 2, QString());
        dlg->reject();
    });
    EXPECT_FALSE(trend.Edit());
    EXPECT_EQ(trend.TrendData().Count(), 3);
}

TEST_F(TrendDlg, ImportsTextFilesAndRefusesOtherFormats)
{
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("trend.csv"));
    const QString asc = dir.filePath(QStringLiteral("trend.asc"));
    // Both files get the same bytes, so only the file name can make the difference between import
    // and refusal. Each file is closed at the end of its pass, which puts the data on disk before
    // the dialog reads it.
    for (const QString &name : {csv, asc}) {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("0;1.5\n1;1.7\n2;1.9\n3;2.1\n");
    }
    WhenModal<TDlgTrend>([&](TDlgTrend *dlg) {
        // The answer has to be in place before the link is activated, because the file choice is
        // asked for at once.
        script.answerFile(FileChoice{asc, 1});
        emit dlg->AdvPanel1->linkActivated(QStringLiteral("opendata"));
        // The first request is the file choice and the second the message about the refusal, which
        // leaves the grid empty.
        ASSERT_EQ(script.requests().size(), 2u);
        EXPECT_EQ(script.requests()[1].text, QStringLiteral("The file format of %1 is not supported.").arg(asc));
        EXPECT_TRUE(dlg->Points().empty());
        script.answerFile(FileChoice{csv, 1});
        emit dlg->AdvPanel1->linkActivated(QStringLiteral("opendata"));
        // All four lines are data, with no heading skipped. The values rise from 1.5 to 2.1 over
        // three hours, which is 0.2 per hour.
        EXPECT_EQ(dlg->Points().size(), 4u);
        EXPECT_NEAR(dlg->ax, 0.2, 1e-9);
        dlg->accept();
    });
    ASSERT_TRUE(trend.Edit());
    EXPECT_EQ(trend.TrendData().Count(), 4);
    // The service keeps its requests in order, so the first one is still the file choice that led
    // to the refusal.
    EXPECT_EQ(script.requests()[0].file.filter,
              QStringLiteral("All supported files|*.TXT;*.ASC;*.CSV;*.XLS;*.XLSX|Text File|*.TXT;*.ASC;*.CSV|"
                             "Excel File|*.XLS;*.XLSX"));
}

} // namespace
} // namespace brv
