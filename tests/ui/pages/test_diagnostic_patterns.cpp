// The pattern pictures beside the diagnostic chart: each curve behaves late
// and early as the regime it stands for, so the pictures can be trusted to
// be read against a measured curve.
#include "ui/pages/diagnostic_patterns.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace brv;

namespace {

// Derivative at the last time relative to its Theis plateau (1), and
// whether the drawdown keeps rising.
TEST(DiagnosticPatterns, LateDerivativeTellsTheRegimesApart)
{
    struct Case {
        TDiagnosticPattern pattern;
        double lateDerivative;
        double tolerance;
    };
    for (const Case &c : {Case{dpConfined, 1, 0.01}, Case{dpLeakyOrRecharge, 0, 0.03}, Case{dpBarrier, 2, 0.03},
                          Case{dpDoublePorosity, 1, 0.01}, Case{dpWellEffects, 1, 0.01}}) {
        const TDiagnosticCurve curve = DiagnosticPatternCurve(c.pattern);
        ASSERT_EQ(curve.LogTime.size(), curve.Derivative.size());
        EXPECT_NEAR(curve.Derivative.back(), c.lateDerivative, c.tolerance) << c.pattern;
        for (size_t i = 1; i < curve.Drawdown.size(); ++i)
            ASSERT_GE(curve.Drawdown[i], curve.Drawdown[i - 1]) << c.pattern << " at " << i;
    }
}

TEST(DiagnosticPatterns, DoublePorosityDipsAndWellEffectsRiseWithUnitSlopeThenHump)
{
    const TDiagnosticCurve dual = DiagnosticPatternCurve(dpDoublePorosity);
    EXPECT_LT(*std::min_element(dual.Derivative.begin() + dual.Derivative.size() / 2, dual.Derivative.end()), 0.3);

    const TDiagnosticCurve well = DiagnosticPatternCurve(dpWellEffects);
    // Early drawdown and derivative grow tenfold per decade and lie together.
    const double slope = std::log10(well.Drawdown[24] / well.Drawdown[0]) / (well.LogTime[24] - well.LogTime[0]);
    EXPECT_NEAR(slope, 1, 0.1);
    EXPECT_NEAR(well.Derivative[0] / well.Drawdown[0], 1, 0.1);
    EXPECT_GT(*std::max_element(well.Derivative.begin(), well.Derivative.end()), 1.5);
}

TEST(DiagnosticPatterns, PictureShowsTheDerivativeOnlyOnLogLogAxes)
{
    auto reds = [](const QImage &image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                n += c.red() > 150 && c.green() < 100 && c.blue() < 100;
            }
        return n;
    };
    const QImage logLog = DiagnosticPatternPicture(dpBarrier, true, DiagnosticPatternSize).toImage();
    const QImage semiLog = DiagnosticPatternPicture(dpBarrier, false, DiagnosticPatternSize).toImage();
    EXPECT_EQ(logLog.size(), DiagnosticPatternSize);
    EXPECT_GT(reds(logLog), 20);
    EXPECT_EQ(reds(semiLog), 0);
}

} // namespace
