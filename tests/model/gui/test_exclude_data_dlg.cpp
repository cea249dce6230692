// The exclude-data dialog through the analysis: add, replace, delete, Apply,
// OK and Cancel.
#include "model/gui/exclude_data_dlg.h"

#include "model/gui/model_dialogs_qt.h"
#include "support/gui/dlg_test_support.h"

#include "dialog_test_tools.h"
#include "model/pumptest_analysis_fixture.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace brv {
namespace {

using test::WhenModal;

class ExcludeDataDlg : public test::PumptestAnalysisFixture {
protected:
    void SetUp() override
    {
        PumptestAnalysisFixture::SetUp();
        test->SetUnit_T(units::min);
        analysis->Items(0)->Rules()->Add(new TExcludeRule(1, 2));
    }
    TExcludeRuleList &rules() const { return *analysis->Items(0)->Rules(); }
    ScopedModelDialogs dialogs{QtModelDialogs()};
};

TEST_F(ExcludeDataDlg, AddReplaceDeleteThenOk)
{
    int redraws = 0;
    WhenModal<TDlgExcludeData>([&](TDlgExcludeData *dlg) {
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Exclude data points from the Automatic Fit"));
        EXPECT_EQ(dlg->RzGroupBox1->title(), QStringLiteral("Time Range - OW1"));
        EXPECT_EQ(dlg->LblStart->text(), QStringLiteral("Start [min]"));
        ASSERT_EQ(dlg->LBRules->count(), 1);
        EXPECT_EQ(dlg->LBRules->item(0)->text(), QStringLiteral("1 min to 2 min"));
        EXPECT_FALSE(dlg->BtnDelete->isEnabled());
        EXPECT_FALSE(dlg->BtnAdd->isEnabled());
        dlg->LEditStart->setText(QStringLiteral("5"));
        dlg->LEditEnd->setText(QStringLiteral("4"));
        EXPECT_FALSE(dlg->BtnAdd->isEnabled()); // the end before the start
        dlg->LEditEnd->setText(QStringLiteral("7.5"));
        QTest::mouseClick(dlg->BtnAdd, Qt::LeftButton);
        ASSERT_EQ(dlg->LBRules->count(), 2);
        EXPECT_EQ(dlg->LBRules->item(1)->text(), QStringLiteral("5 min to 7.5 min"));
        dlg->LBRules->setCurrentRow(0);
        EXPECT_EQ(dlg->LEditStart->text(), QStringLiteral("1"));
        EXPECT_TRUE(dlg->BtnReplace->isEnabled());
        dlg->LEditEnd->setText(QStringLiteral("3"));
        QTest::mouseClick(dlg->BtnReplace, Qt::LeftButton);
        EXPECT_EQ(dlg->LBRules->item(0)->text(), QStringLiteral("1 min to 3 min"));
        test::SaveShot(dlg, QStringLiteral("exclude_data_dlg"));
        dlg->LBRules->setCurrentRow(1);
        QTest::mouseClick(dlg->BtnDelete, Qt::LeftButton);
        EXPECT_EQ(dlg->LBRules->count(), 1);
        EXPECT_EQ(rules().Count(), 1); // nothing taken before Apply or OK
        QTest::mouseClick(dlg->RzDialogButtons1->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    EXPECT_TRUE(analysis->EditRules([&](TObject *) { ++redraws; }));
    ASSERT_EQ(rules().Count(), 1);
    EXPECT_EQ(std::tuple(rules()[0]->TimeStart(), rules()[0]->TimeEnd()), std::tuple(1.0, 3.0));
    EXPECT_EQ(redraws, 1);
}

TEST_F(ExcludeDataDlg, CancelKeepsTheRulesApplyTakesThem)
{
    WhenModal<TDlgExcludeData>([&](TDlgExcludeData *dlg) {
        dlg->LBRules->setCurrentRow(0);
        QTest::mouseClick(dlg->BtnDelete, Qt::LeftButton);
        QTest::mouseClick(dlg->RzDialogButtons1->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    EXPECT_FALSE(analysis->EditRules(nullptr));
    EXPECT_EQ(rules().Count(), 1);

    WhenModal<TDlgExcludeData>([&](TDlgExcludeData *dlg) {
        dlg->LEditStart->setText(QStringLiteral("10"));
        dlg->LEditEnd->setText(QStringLiteral("20"));
        QTest::mouseClick(dlg->BtnAdd, Qt::LeftButton);
        QTest::mouseClick(dlg->RzDialogButtons1->button(QDialogButtonBox::Apply), Qt::LeftButton);
        EXPECT_EQ(rules().Count(), 2);
        QTest::mouseClick(dlg->RzDialogButtons1->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    EXPECT_FALSE(analysis->EditRules(nullptr));
    EXPECT_EQ(rules().Count(), 2);
}

} // namespace
} // namespace brv
