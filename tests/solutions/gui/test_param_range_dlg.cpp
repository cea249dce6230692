#include "support/gui/dlg_test_support.h"

#include "foundation/units.h"
#include "platform/ui_service.h"
#include "solutions/gui/param_range_dlg.h"
#include "solutions/gui/solution_dialogs_qt.h"
#include "support/scripted_ui_service.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <limits>

using namespace brv;
using namespace brv::test;

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();

class ParamRangeDlg : public ::testing::Test {
protected:
    ScopedSolutionDialogs dialogs{QtSolutionDialogs()};

    TMethodParam transmissivity() const
    {
        return TMethodParam(QStringLiteral("Transmissivity"), QStringLiteral("T"), 0.001, 1e-12, 10, units::m2_s,
                            true);
    }
    ScriptedUiService script;
    ScopedUiService scope{script};
};

TEST_F(ParamRangeDlg, FilledFromTheParameterAndStoredOnOk)
{
    TMethodParam t = transmissivity();
    QString caption, minLabel, maxLabel, minText, maxText;
    WhenModal<TDlgParamRange>([&](TDlgParamRange *dlg) {
        caption = dlg->windowTitle();
        minLabel = dlg->LblMin->text();
        maxLabel = dlg->LblMax->text();
        minText = dlg->EdtMin->text();
        maxText = dlg->EdtMax->text();
        dlg->EdtMin->clear();
        QTest::keyClicks(dlg->EdtMin, QStringLiteral("-inf"));
        dlg->EdtMax->setText(QStringLiteral("0,5"));
        QTest::mouseClick(dlg->Buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    ASSERT_TRUE(t.EditRange());
    EXPECT_EQ(caption, QStringLiteral("Transmissivity"));
    EXPECT_EQ(minLabel, QStringLiteral("Min [") + UnitDescription(units::m2_s) + QStringLiteral("]"));
    EXPECT_EQ(maxLabel, QStringLiteral("Max [") + UnitDescription(units::m2_s) + QStringLiteral("]"));
    EXPECT_EQ(minText, QStringLiteral("1E-12"));
    EXPECT_EQ(maxText, QStringLiteral("10"));
    EXPECT_EQ(t.MinValue(), -Inf);
    EXPECT_EQ(t.MaxValue(), 0.5);
    EXPECT_EQ(t.Value(), 0.001);
    EXPECT_TRUE(script.requests().empty());
}

TEST_F(ParamRangeDlg, WithoutUnitTheLabelsStayAndCancelKeepsTheLimits)
{
    TMethodParam s(QStringLiteral("Storage coefficient"), QStringLiteral("S"), 1e-4, 1e-7, 0.5, 0, true);
    QString minLabel;
    WhenModal<TDlgParamRange>([&](TDlgParamRange *dlg) {
        minLabel = dlg->LblMin->text();
        dlg->EdtMin->setText(QStringLiteral("1"));
        dlg->EdtMax->setText(QStringLiteral("2"));
        QTest::mouseClick(dlg->Buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    EXPECT_FALSE(s.EditRange());
    EXPECT_EQ(minLabel, QStringLiteral("Min"));
    EXPECT_EQ(s.MinValue(), 1e-7);
    EXPECT_EQ(s.MaxValue(), 0.5);
}

TEST_F(ParamRangeDlg, OkClosesOnlyOnTwoNumbersWithMinBelowMax)
{
    struct Case {
        const char *min, *max;
        bool closes;
        const char *message; // shown when refused
    };
    const Case cases[] = {
        {"1", "2", true, nullptr},
        {"INF", "INF", false, "The minimum must be smaller than the maximum."},
        {"-INF", "INF", true, nullptr},
        {"-inf", "3", true, nullptr},
        {"NAN", "1", true, nullptr}, // NaN fails no comparison
        {"1", "nan", true, nullptr},
        {"2", "2", false, "The minimum must be smaller than the maximum."},
        {"3", "2", false, "The minimum must be smaller than the maximum."},
        {"1.5", "2,5", true, nullptr},
        {"abc", "2", false, "'abc' is not a valid floating point value"},
        {"1", "", false, "'' is not a valid floating point value"},
        {"1", "2x", false, "'2x' is not a valid floating point value"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.min) + " / " + c.max);
        script.clear();
        TDlgParamRange dlg;
        dlg.show();
        dlg.EdtMin->setText(QString::fromUtf8(c.min));
        dlg.EdtMax->setText(QString::fromUtf8(c.max));
        QTest::mouseClick(dlg.Buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
        EXPECT_EQ(dlg.isVisible(), !c.closes);
        if (c.closes) {
            EXPECT_EQ(dlg.result(), QDialog::Accepted);
            EXPECT_TRUE(script.requests().empty());
        } else {
            ASSERT_EQ(script.requests().size(), 1u);
            EXPECT_EQ(script.requests()[0].text, QString::fromUtf8(c.message));
            EXPECT_EQ(script.requests()[0].type, mtError);
            // Cancel still closes a dialog with bad texts.
            QTest::mouseClick(dlg.Buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
            EXPECT_FALSE(dlg.isVisible());
            EXPECT_EQ(dlg.result(), QDialog::Rejected);
        }
    }
}

TEST_F(ParamRangeDlg, RefusedTextStaysForCorrectionThenStores)
{
    TMethodParam t = transmissivity();
    WhenModal<TDlgParamRange>([&](TDlgParamRange *dlg) {
        dlg->EdtMin->setText(QStringLiteral("5"));
        dlg->EdtMax->setText(QStringLiteral("5"));
        QTest::mouseClick(dlg->Buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
        EXPECT_TRUE(dlg->isVisible());
        dlg->EdtMax->setText(QStringLiteral("NAN"));
        QTest::mouseClick(dlg->Buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    ASSERT_TRUE(t.EditRange());
    EXPECT_EQ(script.requests().size(), 1u);
    EXPECT_EQ(t.MinValue(), 5);
    EXPECT_TRUE(std::isnan(t.MaxValue()));
}

} // namespace
