// One parameter frame: limits, the track bar's scale, what the user's
// gestures change and report.
#include "solutions/gui/frame_param.h"

#include "foundation/settings/settings.h"
#include "foundation/units.h"

#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace brv {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class FrameParam : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = Preferences();
        frame.ParamChanged = [this](TFrameParam *) { ++changes; };
    }
    void TearDown() override { Preferences() = saved; }
    TPreferences saved;
    TFrameParam frame;
    int changes = 0;
};

TEST_F(FrameParam, LimitsFromTheParameterOrAroundItsValue)
{
    struct Case {
        double value, min, max;
        bool log;
        double frameMin, frameMax;
        bool trackLog;
    };
    const Case cases[] = {
        {1e-3, 1e-12, 10, true, 1e-12, 10, true},
        {2, -kInf, kInf, true, 0.02, 200, true},
        {2, -kInf, kInf, false, -8, 12, false},
        {1, -5, 20, true, -5, 20, false}, // the skin factor: linear track
    };
    for (const Case &c : cases) {
        TMethodParam p(QStringLiteral("P"), QStringLiteral("P"), c.value, c.min, c.max, 0, true);
        frame.InitFrame(&p, c.log);
        EXPECT_DOUBLE_EQ(frame.Min(), c.frameMin) << c.value << " " << c.min;
        EXPECT_DOUBLE_EQ(frame.Max(), c.frameMax) << c.value << " " << c.min;
        EXPECT_EQ(frame.TrackIsLog(), c.trackLog) << c.min;
        EXPECT_EQ(frame.NumValue(), c.value);
        EXPECT_FALSE(std::isnan(frame.TrackScale()->ValueAt(frame.TrackBar->value())));
    }
    EXPECT_EQ(changes, 0); // showing raises nothing

    // Nothing to scale from at all: the frame keeps the range it had.
    TMethodParam unknown(QStringLiteral("P"), QStringLiteral("P"), kNaN, kNaN, kNaN, 0, true);
    frame.InitFrame(&unknown, true);
    EXPECT_EQ(std::tuple(frame.Min(), frame.Max()), std::tuple(-5.0, 20.0));
    ASSERT_TRUE(frame.TrackScale());
    EXPECT_FALSE(std::isnan(frame.TrackScale()->ValueAt(frame.TrackBar->value())));
}

TEST_F(FrameParam, TheSkinTrackTakesNegativeValuesAndClampsItsPositions)
{
    TMethodParam sf(QStringLiteral("Skin factor"), QStringLiteral("SF"), 1, -5, 20, 0, true);
    frame.InitFrame(&sf, true);
    EXPECT_EQ(frame.TrackBar->value(), 240); // 1 of -5 .. 20 over 1000 steps
    frame.SetNumValue(-3);
    EXPECT_EQ(frame.NumValue(), -3);
    EXPECT_EQ(frame.TrackBar->value(), 80);
    frame.SetNumValue(50); // beyond the range: the track sits at its end
    EXPECT_EQ(frame.TrackBar->value(), 1000);
    frame.TrackBar->setValue(200);
    EXPECT_EQ(frame.NumValue(), 0);
    EXPECT_EQ(frame.NumericEdit->text(), QStringLiteral("0.00E0"));
    EXPECT_EQ(changes, 1);
    frame.SetMin(kNaN); // refused
    EXPECT_EQ(frame.Min(), -5);
}

TEST_F(FrameParam, LogTrackIgnoresValuesAtOrBelowZero)
{
    TMethodParam t(QStringLiteral("Transmissivity"), QStringLiteral("T"), 1e-3, 1e-7, 1, units::m2_s, true);
    frame.InitFrame(&t, true);
    EXPECT_EQ(frame.TrackBar->value(), 571); // 4 of 7 decades
    frame.SetNumValue(0);
    frame.SetNumValue(-1);
    EXPECT_EQ(frame.NumValue(), 1e-3);
    frame.TrackBar->setValue(1000);
    EXPECT_EQ(frame.NumValue(), 1);
    EXPECT_EQ(changes, 1);
}

TEST_F(FrameParam, SpinKeysMultiplyOrDivideAndKeepTheCaret)
{
    Preferences().ParamFactor = 2;
    TMethodParam t(QStringLiteral("Transmissivity"), QStringLiteral("T"), 1e-3, 1e-7, 1, units::m2_s, true);
    t.SetDisplayMask(QStringLiteral("0.0000"));
    frame.InitFrame(&t, true);
    EXPECT_EQ(frame.NumericEdit->text(), QStringLiteral("0.0010"));
    frame.NumericEdit->setCursorPosition(2);
    QTest::keyClick(frame.NumericEdit, Qt::Key_Up);
    EXPECT_EQ(frame.NumValue(), 2e-3);
    EXPECT_EQ(frame.NumericEdit->cursorPosition(), 2);
    QTest::keyClick(frame.NumericEdit, Qt::Key_Down);
    QTest::keyClick(frame.NumericEdit, Qt::Key_Down);
    EXPECT_EQ(frame.NumValue(), 5e-4);
    QTest::mouseClick(frame.SpinUpButton, Qt::LeftButton);
    EXPECT_EQ(frame.NumValue(), 1e-3);
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(t.Value(), 1e-3); // the frame never writes the parameter

    // Typing: the value as typed, the track follows; text that is no number
    // is reported too and keeps the value.
    frame.NumericEdit->selectAll();
    QTest::keyClicks(frame.NumericEdit, QStringLiteral("0.01"));
    EXPECT_EQ(frame.NumValue(), 0.01);
    EXPECT_EQ(frame.TrackBar->value(), 714);
    const int typed = changes;
    QTest::keyClicks(frame.NumericEdit, QStringLiteral("x"));
    EXPECT_EQ(frame.NumValue(), 0.01);
    EXPECT_EQ(changes, typed + 1);
    QTest::mouseClick(frame.BtnLock, Qt::LeftButton);
    EXPECT_TRUE(frame.BtnLock->isChecked());
    EXPECT_EQ(changes, typed + 2);
}

} // namespace
} // namespace brv
