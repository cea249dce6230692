// The skin dialog through a Papadopulos-Cooper analysis.
#include "model/gui/skin_dlg.h"

#include "model/gui/model_dialogs_qt.h"
#include "support/gui/dlg_test_support.h"

#include "dialog_test_tools.h"
#include "model/pumptest_analysis_fixture.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace brv {
namespace {

using test::WhenModal;

// Prepares an analysis with fixed values from which the numbers in the dialog can be worked out by
// hand. ShowMoreParams opens the dialog and blocks, so the checks on it are handed to WhenModal
// beforehand.
class SkinDlg : public test::PumptestAnalysisFixture {
protected:
    void SetUp() override
    {
        PumptestAnalysisFixture::SetUp();
        useMethod(test::kPapadopulos);
        param(0, 1)->SetValue(1e-3); // CD = 125
        analysis->SetPapaCDA(100);
        analysis->SetPapaSF(1);
    }
    ScopedModelDialogs dialogs{QtModelDialogs()};
};

TEST_F(SkinDlg, ShowsTheConversionsWhileTypingAndTakesTheChoiceOnOk)
{
    WhenModal<TSkinDlg>([&](TSkinDlg *dlg) {
        test::SaveShot(dlg, QStringLiteral("skin_dlg"));
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Considering skin factor"));
        EXPECT_EQ(dlg->LblPapaCD->text(), QStringLiteral("CD(PC): 1.25E2"));
        EXPECT_TRUE(dlg->RadioButton1->isChecked());
        EXPECT_EQ(dlg->EditCD->text(), QStringLiteral("100"));
        // Half the natural logarithm of the ratio: 0.5 * ln(125 / 100) = 0.1116, shown as 0.11.
        // With 125 typed in below, the ratio is 1 and the result 0.
        EXPECT_EQ(dlg->LblSkinFactor->text(), QStringLiteral("Skin factor: 0.11"));
        EXPECT_EQ(dlg->LblCD->text(), QStringLiteral("CD(A): 16.92")); // 125 / e²
        dlg->EditCD->setText(QStringLiteral("125"));
        EXPECT_EQ(dlg->LblSkinFactor->text(), QStringLiteral("Skin factor: 0.00"));
        dlg->EditCD->setText(QStringLiteral("x"));
        EXPECT_EQ(dlg->LblSkinFactor->text(), QStringLiteral("Skin Factor: not evaluated"));
        // Empty text counts as no number, just like the x above. Each edit affects only its own
        // label.
        dlg->EditSF->setText(QString());
        EXPECT_EQ(dlg->LblCD->text(), QStringLiteral("CD(A): not evaluated"));
        // A number again, so OK takes over -2, while the other edit still holds x and leaves its
        // stored value of 100 alone.
        dlg->EditSF->setText(QStringLiteral("-2"));
        test::ClickButton(dlg->RadioButton3);
        dlg->CBoxShowinReport->setChecked(true);
        QTest::mouseClick(dlg->RzDialogButtons1->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    EXPECT_TRUE(analysis->ShowMoreParams());
    EXPECT_EQ(analysis->PapaCalculate(), pcCalcWellbore);
    EXPECT_EQ(analysis->PapaCDA(), 100); // "x" is no number
    EXPECT_EQ(analysis->PapaSF(), -2);
    EXPECT_TRUE(analysis->PapaShowInReport());

    // The same dialog serves again; Cancel keeps everything, and a dialog
    // without callbacks says so.
    WhenModal<TSkinDlg>([&](TSkinDlg *dlg) {
        // The choice confirmed in the first round is shown again; the switch to RadioButton2 is
        // then dropped by Cancel.
        EXPECT_TRUE(dlg->RadioButton3->isChecked());
        test::ClickButton(dlg->RadioButton2);
        QTest::mouseClick(dlg->RzDialogButtons1->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    EXPECT_FALSE(analysis->ShowMoreParams());
    EXPECT_EQ(analysis->PapaCalculate(), pcCalcWellbore);
    // The brv:: is needed, since SkinDlg alone names the fixture class inside this test. The
    // function gives access to the dialog outside a modal call.
    TSkinDlg *dlg = brv::SkinDlg(); // the callbacks left with the analysis
    dlg->EditCD->setText(QStringLiteral("3"));
    EXPECT_EQ(dlg->LblSkinFactor->text(), QStringLiteral("Skin Factor: Error, no handler"));
}

} // namespace
} // namespace brv
