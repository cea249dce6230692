// The formula-correction dialog through TDataCorrection::Edit.
#include "model/gui/data_correction_dlg.h"

#include "model/gui/model_dialogs_qt.h"
#include "model/model_dialogs.h"
#include "support/gui/dlg_test_support.h"
#include "support/scripted_ui_service.h"

#include "dialog_test_tools.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <cmath>

namespace brv {
namespace {

using test::WhenModal;

class CorrectionDlg : public ::testing::Test {
protected:
    CorrectionDlg()
    {
        k.SetOnGetUnit_L([] { return units::m; });
        k.SetOnGetUnit_T([] { return units::min; });
    }
    void clickOk(TDlgDataCorrection *dlg) { QTest::mouseClick(dlg->Buttons->button(QDialogButtonBox::Ok), Qt::LeftButton); }
    QStringList messages() const
    {
        QStringList out;
        for (const auto &r : script.requests())
            out << r.text;
        return out;
    }

    ScopedModelDialogs dialogs{QtModelDialogs()};
    ScriptedUiService script;
    ScopedUiService scope{script};
    TDataCorrection k;
};

TEST_F(CorrectionDlg, FilledFromTheCorrectionAndReadBackOnOk)
{
    k.SetName(QStringLiteral("drift"));
    k.SetCorrectionType(ctLinear);
    k.SetA(0.25);
    k.SetGlobal(true);
    WhenModal<TDlgDataCorrection>([&](TDlgDataCorrection *dlg) {
        test::SaveShot(dlg, QStringLiteral("data_correction_dlg"));
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Data correction"));
        EXPECT_EQ(dlg->EditName->text(), QStringLiteral("drift"));
        EXPECT_TRUE(dlg->RBlinear->isChecked());
        EXPECT_TRUE(dlg->RBAllWells->isChecked());
        EXPECT_EQ(dlg->LabelA->text(), QStringLiteral("A [m/min]"));
        EXPECT_EQ(dlg->LabeledEditA->text(), QStringLiteral("0.25"));
        EXPECT_TRUE(dlg->LabeledEditB->isHidden());
        EXPECT_TRUE(dlg->AdvSpinEditD->isHidden());
        // Periodic shows B, C and D; back to simple hides them again.
        test::ClickButton(dlg->RBperiodic);
        EXPECT_FALSE(dlg->LabeledEditB->isHidden());
        EXPECT_FALSE(dlg->AdvSpinEditD->isHidden());
        EXPECT_EQ(dlg->LabelC->text(), QStringLiteral("C [1/min]"));
        test::SaveShot(dlg, QStringLiteral("data_correction_dlg_periodic"));
        dlg->LabeledEditA->setText(QStringLiteral("0.5"));
        dlg->LabeledEditB->setText(QStringLiteral("1"));
        dlg->LabeledEditC->setText(QStringLiteral("0.1"));
        dlg->AdvSpinEditD->setValue(2);
        dlg->EditName->setText(QStringLiteral("tide"));
        test::ClickButton(dlg->RBThisWell);
        clickOk(dlg);
    });
    ASSERT_TRUE(k.Edit());
    EXPECT_TRUE(script.requests().empty());
    EXPECT_EQ(k.Name(), QStringLiteral("tide"));
    EXPECT_EQ(k.CorrectionType(), ctPeriodic);
    EXPECT_FALSE(k.Global());
    EXPECT_DOUBLE_EQ(k.GetValue(3.0), 0.5 * std::pow(std::sin(1 + 0.1 * 3), 2));

    // Cancel leaves the correction alone.
    WhenModal<TDlgDataCorrection>([&](TDlgDataCorrection *dlg) {
        EXPECT_EQ(dlg->AdvSpinEditD->value(), 2);
        dlg->LabeledEditA->setText(QStringLiteral("9"));
        dlg->reject();
    });
    EXPECT_FALSE(k.Edit());
    EXPECT_EQ(k.A(), 0.5);
}

TEST_F(CorrectionDlg, FaultyCoefficientsKeepTheDialogOpen)
{
    const struct {
        int kind;
        const char *a, *b, *c;
        QStringList expected;
    } cases[] = {
        {0, "0", "", "", {"The result of the formula is always 0. Please check the coefficients."}},
        // Empty fields are named, not quoted as an empty text.
        {2, "", "", "1", {"Please enter a number for A.", "Please enter a number for B."}},
        {2, "x", "1", " ", {"x is not a valid number.", "Please enter a number for C."}},
        {2, "1", "-1", "0.5",
         {"B + C · t must be greater than 0 at every time t > 0: B and C must not be negative and not both 0."}},
        {2, "1", "0", "0",
         {"B + C · t must be greater than 0 at every time t > 0: B and C must not be negative and not both 0."}},
    };
    for (const auto &c : cases) {
        script.clear();
        TDataCorrection before;
        k.SetA(before.A());
        WhenModal<TDlgDataCorrection>([&](TDlgDataCorrection *dlg) {
            dlg->SelectType(c.kind);
            dlg->LabeledEditA->setText(QString::fromUtf8(c.a));
            dlg->LabeledEditB->setText(QString::fromUtf8(c.b));
            dlg->LabeledEditC->setText(QString::fromUtf8(c.c));
            clickOk(dlg);
            EXPECT_TRUE(dlg->isVisible()) << c.kind << c.a;
            dlg->reject();
        });
        EXPECT_FALSE(k.Edit());
        EXPECT_EQ(messages(), c.expected) << c.kind << c.a << c.b;
        EXPECT_TRUE(std::isnan(k.A()));
    }
    // A sound logarithmic correction passes.
    script.clear();
    WhenModal<TDlgDataCorrection>([&](TDlgDataCorrection *dlg) {
        dlg->SelectType(2);
        dlg->LabeledEditA->setText(QStringLiteral("0.1"));
        dlg->LabeledEditB->setText(QStringLiteral("0"));
        dlg->LabeledEditC->setText(QStringLiteral("2"));
        clickOk(dlg);
    });
    EXPECT_TRUE(k.Edit());
    EXPECT_TRUE(script.requests().empty());
    EXPECT_DOUBLE_EQ(k.GetValue(5.0), 0.1);
}

} // namespace
} // namespace brv
