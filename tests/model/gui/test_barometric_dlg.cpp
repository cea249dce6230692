// The barometric-efficiency and barometric-data dialogs through the model.
#include "model/gui/barometric_dlg.h"

#include "model/gui/model_dialogs_qt.h"
#include "model/model_dialogs.h"
#include "support/gui/dlg_test_support.h"

#include "dialog_test_tools.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace brv {
namespace {

using test::WhenModal;

class BarometricDlg : public ::testing::Test {
protected:
    BarometricDlg() { RegisterDatalistClasses(); }
    static void type(TPointGridDlg *dlg, int row, int col, const QString &text)
    {
        dlg->GridData->setItem(row, col, new QTableWidgetItem(text));
    }
    static void clickOk(TPointGridDlg *dlg)
    {
        QTest::mouseClick(dlg->Buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    }
    ScopedModelDialogs dialogs{QtModelDialogs()};
    QString unused;
};

TEST_F(BarometricDlg, EfficiencyIsTheSlopeOverThePressureHead)
{
    TPressureWaterlevel pw;
    WhenModal<TDlgBE>([&](TDlgBE *dlg) {
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Calculate Barometric Efficiency (BE)"));
        EXPECT_EQ(dlg->HeaderX(), QStringLiteral("Atmospheric Pressure [mbar]"));
        EXPECT_EQ(dlg->HeaderY(), QStringLiteral("Water Level [m]"));
        EXPECT_TRUE(dlg->AdvPanelResult->text().contains(QStringLiteral("Barometric Efficiency: -")));
        const char *rows[][2] = {{"1000", "2.00"}, {"1010", "2.05"}, {"1020", "2.10"}};
        for (int r = 0; r < 3; ++r) {
            type(dlg, r, 1, QString::fromLatin1(rows[r][0]));
            type(dlg, r, 2, QString::fromLatin1(rows[r][1]));
        }
        EXPECT_NEAR(dlg->GetBE(), 0.05 / (1000 / (999.7 * 9.81)), 1e-9); // 0.49035
        EXPECT_TRUE(dlg->AdvPanelResult->text().contains(QStringLiteral("Barometric Efficiency: 0.49")));
        test::SaveShot(dlg, QStringLiteral("be_dlg"));
        clickOk(dlg);
    });
    ASSERT_TRUE(pw.ExceDlg(units::mbar, units::m, unused));
    EXPECT_EQ(pw.Count(), 3);
    EXPECT_NEAR(pw.BE(), 0.49035, 5e-6);

    // Cancel, and OK with the grid emptied, change nothing.
    WhenModal<TDlgBE>([&](TDlgBE *dlg) {
        EXPECT_EQ(dlg->Points().size(), 3u);
        dlg->reject();
    });
    EXPECT_FALSE(pw.ExceDlg(units::mbar, units::m, unused));
    WhenModal<TDlgBE>([&](TDlgBE *dlg) {
        dlg->GridData->selectAll();
        QTest::keyClick(dlg->GridData, Qt::Key_Delete);
        EXPECT_TRUE(dlg->Points().empty());
        clickOk(dlg);
    });
    EXPECT_FALSE(pw.ExceDlg(units::mbar, units::m, unused));
    EXPECT_EQ(pw.Count(), 3);
    EXPECT_NEAR(pw.BE(), 0.49035, 5e-6);
}

TEST_F(BarometricDlg, PressureRecordKeepsTheGridOrder)
{
    TBarometricCorrection baro;
    baro.SetOnGetUnit_L([] { return units::m; });
    baro.SetOnGetUnit_T([] { return units::min; });
    baro.SetOnGetUnit_P([] { return units::mbar; });
    baro.AtmData().AddDatapoint(0, 1013);
    baro.SetObservedAt(QStringLiteral("roof"));
    WhenModal<TDlgAtm>([&](TDlgAtm *dlg) {
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Barometric Data"));
        EXPECT_EQ(dlg->HeaderX(), QStringLiteral("Time [min]"));
        EXPECT_EQ(dlg->HeaderY(), QStringLiteral("Atmospheric Pressure [mbar]"));
        EXPECT_EQ(dlg->LabeledEdit2->text(), QStringLiteral("roof"));
        type(dlg, 1, 1, QStringLiteral("60"));
        type(dlg, 1, 2, QStringLiteral("1015"));
        type(dlg, 2, 1, QStringLiteral("30"));
        type(dlg, 2, 2, QStringLiteral("1014"));
        dlg->LabeledEdit2->setText(QStringLiteral("mast"));
        test::SaveShot(dlg, QStringLiteral("atm_dlg"));
        clickOk(dlg);
    });
    ASSERT_TRUE(baro.Edit());
    EXPECT_EQ(baro.ObservedAt(), QStringLiteral("mast"));
    ASSERT_EQ(baro.AtmData().Count(), 3);
    EXPECT_EQ(baro.AtmData().Items(1)->X(), 60);
    EXPECT_EQ(baro.AtmData().Items(2)->X(), 30);
    WhenModal<TDlgAtm>([&](TDlgAtm *dlg) {
        type(dlg, 0, 2, QStringLiteral("900"));
        dlg->reject();
    });
    EXPECT_FALSE(baro.Edit());
    EXPECT_EQ(baro.AtmData().Items(0)->Y(), 1013);
}

} // namespace
} // namespace brv
