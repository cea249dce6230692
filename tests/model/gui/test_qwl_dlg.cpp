// The step-test extrapolation dialog through the pumping test: a three-step
// test whose readings lie on straight lines in log time.
#include "model/gui/qwl_dlg.h"

#include "model/gui/model_dialogs_qt.h"
#include "support/gui/dlg_test_support.h"

#include "dialog_test_tools.h"
#include "model/pumptest_fixture.h"

#include "platform/format.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include <cmath>

namespace brv {
namespace {

using test::WhenModal;

// Sets up a three-step pumping test that is ready for extrapolation. InterpolateDischargeWL opens
// the dialog and returns only after it is closed, so the test hands its checks to WhenModal first
// and reads the stored results after the call.
class QWLDlg : public test::PumptestBuilder {
protected:
    void SetUp() override
    {
        PumptestBuilder::SetUp();
        test->SetUnit_T(units::min);
        setSteps(discharge(), {{60, 1}, {120, 2}, {180, 3}});
        // Step k: s = k (0.5 log10 t + 0.2) from its start on.
        std::vector<std::pair<double, double>> readings;
        // k counts from 0, so the readings of one step run from 60k + 5 to 60k + 60, and the last
        // ones fall at 60, 120 and 180, the times given to setSteps. The logarithm takes the time
        // since the start of the whole test, not of the step.
        for (int k = 0; k < 3; ++k)
            for (double t : {5.0, 10.0, 20.0, 40.0, 60.0})
                readings.emplace_back(60 * k + t, (k + 1) * (0.5 * std::log10(60 * k + t) + 0.2));
        observe(pump, readings);
    }
    ScopedModelDialogs dialogs{QtModelDialogs()};
};

TEST_F(QWLDlg, FillsTheGridFromTheEditsAndRebuildsTheSeriesOnOk)
{
    WhenModal<TDlgQWL>([&](TDlgQWL *dlg) {
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Extrapolate Discharge -  water level data"));
        EXPECT_EQ(dlg->EditNumberQ->maximum(), 3);
        EXPECT_EQ(dlg->GridData->rowCount(), 3);
        EXPECT_EQ(dlg->GridData->horizontalHeaderItem(1)->text(), QStringLiteral("Δs [m]"));
        // Set the step count and the time before reading the cells, as the grid follows both
        // edits. For step 1 the line gives 0.5 * 1.477 + 0.2 = 0.939, shown as 0.94.
        dlg->EditNumberQ->setValue(3);
        dlg->EditTime->setText(QStringLiteral("30"));
        // Step 1 at 30 min: 0.5 log10 30 + 0.2.
        EXPECT_EQ(dlg->GridData->item(0, 2)->text(), FormatFloat(QStringLiteral("0.00"), 0.5 * std::log10(30.0) + 0.2));
        EXPECT_EQ(dlg->GridData->item(2, 0)->text(), QStringLiteral("3"));
        dlg->CBoxDeltaS->setChecked(true);
        dlg->CBoxDeltaT->setChecked(true);
        dlg->grab(); // the first paint sizes the chart's paint box
        test::SaveShot(dlg, QStringLiteral("qwl_dlg"));
        QTest::mouseClick(dlg->Buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    ASSERT_TRUE(test->InterpolateDischargeWL());
    EXPECT_EQ(test->QWLSteps(), 3);
    EXPECT_EQ(test->QWLTime(), 30);
    ASSERT_EQ(test->DischargeWaterlevel()->Count(), 3);
    EXPECT_EQ(test->DischargeWaterlevel()->Items(2)->X(), 3);
    EXPECT_GT(test->DischargeWaterlevel()->Items(2)->Y(), test->DischargeWaterlevel()->Items(1)->Y());

    // Cancel changes nothing.
    WhenModal<TDlgQWL>([&](TDlgQWL *dlg) {
        dlg->EditTime->setText(QStringLiteral("5"));
        QTest::mouseClick(dlg->Buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    // False reports the cancelled dialog, and the 5 typed into it must not replace the stored 30.
    EXPECT_FALSE(test->InterpolateDischargeWL());
    EXPECT_EQ(test->QWLTime(), 30);
}

} // namespace
} // namespace brv
