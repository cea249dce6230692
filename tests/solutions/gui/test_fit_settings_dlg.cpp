#include "support/gui/dlg_test_support.h"

#include "foundation/units.h"
#include "platform/ui_service.h"
#include "solutions/gui/fit_settings_dlg.h"
#include "solutions/gui/solution_dialogs_qt.h"
#include "support/scripted_ui_service.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <limits>

using namespace brv;
using namespace brv::test;

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

std::unique_ptr<TMethodParam> master(double lo, double hi, TConvType unit)
{
    return std::make_unique<TMethodParam>(QStringLiteral("Transmissivity"), QStringLiteral("T"), lo, lo, hi, unit,
                                          true);
}

class FitSettingsDlg : public ::testing::Test {
protected:
    ScopedSolutionDialogs dialogs{QtSolutionDialogs()};

    ScriptedUiService script;
    ScopedUiService scope{script};
};

TEST_F(FitSettingsDlg, LogarithmicScaleWithUnboundedEnds)
{
    TMethodParam p(QStringLiteral("K"), QStringLiteral("K"), 1, 1, 1e30, 0, true);
    TFitSettingsDlg dlg;
    dlg.AddControls(&p, master(1, 1e30, 0)); // one decade per step
    EXPECT_EQ(dlg.SliderPosToValue(0, 0), -Inf);
    EXPECT_EQ(dlg.SliderPosToValue(0, 1), 1);
    EXPECT_NEAR(dlg.SliderPosToValue(0, 4), 1e3, 1e3 * 1e-12);
    EXPECT_NEAR(dlg.SliderPosToValue(0, 16), 1e15, 1e15 * 1e-12);
    EXPECT_EQ(dlg.SliderPosToValue(0, 31), 1e30);
    EXPECT_EQ(dlg.SliderPosToValue(0, 32), Inf);

    struct Case {
        double x;
        int pos;
    };
    const Case cases[] = {
        {1, 1},      {1e30, 31},  {1e3, 4},
        // Half steps go to the even step.
        {std::pow(10.0, 1.5), 3}, {std::pow(10.0, 2.5), 3}, {std::pow(10.0, 3.5), 5},
        // Beyond the method's limits a finite limit stays bounded.
        {1e-3, 1},   {1e40, 31},  {0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(dlg.ValueToSliderPos(0, c.x), c.pos);
    }
}

TEST_F(FitSettingsDlg, LinearScaleWhereTheMinimumIsNotPositive)
{
    // The Agarwal skin factor runs from -5 to 20: no logarithm, no NaN.
    TMethodParam sf(QStringLiteral("Skin factor"), QStringLiteral("SF"), 5, -5, 20, 0, true);
    TFitSettingsDlg dlg;
    dlg.AddControls(&sf, master(-5, 20, 0));
    struct Case {
        int pos;
        double value;
    };
    for (const Case &c : {Case{1, -5}, Case{7, 0}, Case{16, 7.5}, Case{31, 20}}) {
        EXPECT_NEAR(dlg.SliderPosToValue(0, c.pos), c.value, 1e-12) << c.pos;
        EXPECT_EQ(dlg.ValueToSliderPos(0, c.value), c.pos) << c.value;
    }
    EXPECT_EQ(dlg.Slider(0)->PositionLeft(), 1);
    EXPECT_EQ(dlg.Slider(0)->PositionRight(), 31);
    dlg.Slider(0)->SetPositionLeft(7);
    dlg.ControlsToParams();
    EXPECT_NEAR(sf.MinValue(), 0, 1e-12);
    EXPECT_EQ(sf.MaxValue(), 20);
}

TEST_F(FitSettingsDlg, ThumbsAndTextsFollowTheParameter)
{
    TMethodParam bounded(QStringLiteral("Transmissivity"), QStringLiteral("T"), 1e-3, 1e-4, 1, units::m2_s, true);
    TMethodParam free(QStringLiteral("Storage coefficient"), QStringLiteral("S"), 1e-4, -Inf, NaN, 0, true);
    TFitSettingsDlg dlg;
    dlg.AddControls(&bounded, master(1e-5, 10, units::m2_s));
    EXPECT_EQ(dlg.height(), 265);
    dlg.AddControls(&free, master(1e-7, 0.5, 0));
    EXPECT_EQ(dlg.height(), 360);
    ASSERT_EQ(dlg.Counter(), 2);

    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Fit settings"));
    EXPECT_EQ(dlg.Buttons->button(QDialogButtonBox::Ok)->text(), QStringLiteral("Fit"));
    EXPECT_EQ(dlg.Group(0)->title(), QStringLiteral("Transmissivity [") + UnitDescription(units::m2_s) + "]");
    EXPECT_EQ(dlg.Group(1)->title(), QStringLiteral("Storage coefficient"));
    EXPECT_EQ(dlg.Group(1)->geometry(), QRect(16, 191, 377, 87));
    // 0.2 decades per step over [1e-5, 10].
    EXPECT_EQ(dlg.Slider(0)->PositionLeft(), 6);
    EXPECT_EQ(dlg.Slider(0)->PositionRight(), 26);
    EXPECT_EQ(dlg.Slider(0)->TrackLabel(), QStringLiteral("Min: 1E-4   Max: 1E0"));
    // An infinite limit is unbounded; a NaN one (not entered) stands for
    // the method's limit, as in the fit.
    EXPECT_EQ(dlg.Slider(1)->PositionLeft(), 0);
    EXPECT_EQ(dlg.Slider(1)->PositionRight(), 31);
    EXPECT_EQ(dlg.Slider(1)->TrackLabel(), QStringLiteral("Min: unbounded   Max: 5E-1"));
    EXPECT_EQ(dlg.Slider(1)->TickMarkText(0), QStringLiteral("-∞"));
    EXPECT_EQ(dlg.Slider(1)->TickMarkText(32), QStringLiteral("∞"));
    EXPECT_TRUE(dlg.Slider(1)->TickMarkText(1).isEmpty());

    dlg.Slider(1)->SetPositionLeft(1);
    EXPECT_EQ(dlg.Slider(1)->TrackLabel(), QStringLiteral("Min: 1E-7   Max: 5E-1"));
    // The thumbs do not pass each other.
    dlg.Slider(0)->SetPositionRight(3);
    EXPECT_EQ(dlg.Slider(0)->PositionRight(), 6);

    // The mouse moves the nearer thumb.
    dlg.show();
    TRangeSlider *s = dlg.Slider(0);
    QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(0, s->height() / 2));
    EXPECT_EQ(s->PositionLeft(), 0);
    QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(s->width() - 1, s->height() / 2));
    EXPECT_EQ(s->PositionRight(), 32);
}

TEST_F(FitSettingsDlg, FitWritesTheLimitsInTheParametersUnits)
{
    TMethodParam t(QStringLiteral("Transmissivity"), QStringLiteral("T"), 1, 0.1, 10, units::m2_d, true);
    TMethodParam s(QStringLiteral("Storage coefficient"), QStringLiteral("S"), 1e-4, 1e-6, 1e-2, 0, true);
    TFitSettingsDialogState state;
    state.MaxIterations = 500;
    state.FitTolerance = 1e-8;
    state.Rows.push_back({&t, master(1e-5, 10, units::m2_s)});
    state.Rows.push_back({&s, master(1e-7, 0.5, 0)});
    QString iterations, tolerance;
    WhenModal<TFitSettingsDlg>([&](TFitSettingsDlg *dlg) {
        iterations = dlg->LblEditNumIterations->text();
        tolerance = dlg->LblEditTolerance->text();
        dlg->Slider(0)->SetPositionLeft(1);
        dlg->Slider(0)->SetPositionRight(31);
        dlg->Slider(1)->SetPositionLeft(0);
        dlg->Slider(1)->SetPositionRight(32);
        dlg->LblEditNumIterations->clear();
        QTest::keyClicks(dlg->LblEditNumIterations, QStringLiteral("1x20"));
        dlg->LblEditTolerance->setText(QStringLiteral("1E-6"));
        QTest::mouseClick(dlg->Buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    ASSERT_TRUE(RunFitSettingsDialog(state));
    EXPECT_EQ(iterations, QStringLiteral("500"));
    EXPECT_EQ(tolerance, QStringLiteral("1.0E-8"));
    EXPECT_EQ(state.MaxIterations, 120); // only digits reach the edit
    EXPECT_EQ(state.FitTolerance, 1e-6);
    EXPECT_NEAR(t.MinValue(), 1e-5 * 86400, 1e-12);
    EXPECT_NEAR(t.MaxValue(), 10 * 86400, 1e-6);
    EXPECT_EQ(s.MinValue(), -Inf);
    EXPECT_EQ(s.MaxValue(), Inf);
    EXPECT_TRUE(script.requests().empty());
}

// The field shows a tolerance with two digits; OK keeps one with more (set
// in the no-fit dialog) unless the user types another, as the options
// dialog does. It once took the two shown digits on every OK.
TEST_F(FitSettingsDlg, OkKeepsTheDigitsOfTheToleranceUnlessAnotherIsTyped)
{
    const struct {
        const char *typed; // null: the field left as shown
        double taken;
    } cases[] = {{nullptr, 1.2345e-9}, {" 1.2E-9 ", 1.2345e-9}, {"3E-9", 3e-9}, {"1.2E-9x", 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "as shown");
        script.clear();
        TFitSettingsDialogState state;
        state.MaxIterations = 500;
        state.FitTolerance = 1.2345e-9;
        QString shown;
        bool stayedOpen = false;
        WhenModal<TFitSettingsDlg>([&](TFitSettingsDlg *dlg) {
            shown = dlg->LblEditTolerance->text();
            dlg->LblEditNumIterations->setText(QStringLiteral("700"));
            if (c.typed)
                dlg->LblEditTolerance->setText(QString::fromLatin1(c.typed));
            QTest::mouseClick(dlg->Buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
            stayedOpen = dlg->isVisible();
            if (stayedOpen)
                QTest::mouseClick(dlg->Buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        });
        const bool taken = RunFitSettingsDialog(state);
        EXPECT_EQ(shown, QStringLiteral("1.2E-9"));
        if (c.taken == 0) {
            // No number: refused with the field's name, the dialog stays.
            EXPECT_TRUE(stayedOpen);
            EXPECT_FALSE(taken);
            ASSERT_EQ(script.requests().size(), 1u);
            EXPECT_EQ(script.requests()[0].text, QStringLiteral("Error tolerance: \"1.2E-9x\" is not a valid number."));
            EXPECT_EQ(state.FitTolerance, 1.2345e-9);
            continue;
        }
        ASSERT_TRUE(taken);
        EXPECT_EQ(state.MaxIterations, 700);
        EXPECT_EQ(state.FitTolerance, c.taken);
    }
}

TEST_F(FitSettingsDlg, CancelChangesNothing)
{
    TMethodParam s(QStringLiteral("Storage coefficient"), QStringLiteral("S"), 1e-4, 1e-6, 1e-2, 0, true);
    TFitSettingsDialogState state;
    state.MaxIterations = 500;
    state.FitTolerance = 1e-8;
    state.Rows.push_back({&s, master(1e-7, 0.5, 0)});
    WhenModal<TFitSettingsDlg>([&](TFitSettingsDlg *dlg) {
        dlg->Slider(0)->SetPositionLeft(0);
        dlg->LblEditNumIterations->setText(QStringLiteral("3"));
        QTest::mouseClick(dlg->Buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    EXPECT_FALSE(RunFitSettingsDialog(state));
    EXPECT_EQ(state.MaxIterations, 500);
    EXPECT_EQ(s.MinValue(), 1e-6);
    EXPECT_EQ(s.MaxValue(), 1e-2);
}

TEST_F(FitSettingsDlg, FitRefusesTextsThatAreNoNumbersOrNoLimitsAFitCanUse)
{
    struct Case {
        const char *iterations, *tolerance, *message;
    };
    const Case cases[] = {
        {"", "1E-8", "'' is not a valid integer value"},
        {"99999999999", "1E-8", "'99999999999' is not a valid integer value"},
        {"100", "small", "Error tolerance: \"small\" is not a valid number."},
        {"100", "", "Error tolerance: \"\" is not a valid number."},
        {"0", "1E-8", "Maximum number of iterations: the value must be a whole number from 1 to 2147483646."},
        {"100", "-5", "Error tolerance: the value must be greater than 0."},
        {"100", "0", "Error tolerance: the value must be greater than 0."},
        {"100", "1E-8", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tolerance);
        script.clear();
        TFitSettingsDlg dlg;
        dlg.show();
        dlg.LblEditNumIterations->setText(QString::fromLatin1(c.iterations));
        dlg.LblEditTolerance->setText(QString::fromLatin1(c.tolerance));
        QTest::mouseClick(dlg.Buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
        if (!c.message) {
            EXPECT_FALSE(dlg.isVisible());
            EXPECT_TRUE(script.requests().empty());
            continue;
        }
        EXPECT_TRUE(dlg.isVisible());
        ASSERT_EQ(script.requests().size(), 1u);
        EXPECT_EQ(script.requests()[0].text, QString::fromLatin1(c.message));
        EXPECT_EQ(script.requests()[0].type, mtError);
    }
}

} // namespace
