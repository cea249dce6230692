#include "views/charts/lugeon_charts.h"

#include "charts/chart_tools.h"
#include "charts/cm_chart.h"
#include "model/lugeon_test.h"
#include "platform/color.h"
#include "platform/format.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace brv {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

const std::vector<double> kValueMantissas{1, 1.5, 2, 3, 4, 5, 7.5};
const std::vector<double> kPressureMantissas{1, 1.2, 1.6, 2, 3, 4, 5, 6, 8};

TColor rgb(const int (&c)[3]) { return RGB(c[0], c[1], c[2]); }

// A nice maximum above x, 1 for a test without positive values.
double niceMax(const std::vector<double> &mantissas, double x)
{
    const double m = std::isfinite(x) && x > 0 ? RoundUpToNiceValue(mantissas, x) : 0;
    return m > 0 && std::isfinite(m) ? m : 1;
}

void scaleStepAxis(TCmChart &Chart, const TLugeonTest &Test)
{
    TCmVertAxis *left = Chart.LeftAxis();
    left->SetMin(0);
    left->SetMax(Test.NumPressureSteps() + 1);
    left->SetSegmentCount(Test.NumPressureSteps() + 1);
}

// The pressures the diagrams show: a step whose pressure leaves the test
// section without a pressure above zero has no value and is left out (NaN),
// as in the table; a pressure whose section value waits for the gauge
// position or the depth to groundwater is shown.
std::vector<double> shownPressures(const TLugeonTest &Test)
{
    std::vector<double> values;
    for (int i = 0; i < Test.NumPressureSteps(); ++i) {
        const double p = Test.PressureStep(i)->Pressure();
        values.push_back(Test.PressureNotAboveZero(i) ? NaN : p);
    }
    return values;
}

// The pressure axis in four segments from 0 to above the largest pressure
// shown. A gauge at the surface may read less than the air while the water
// column down to the groundwater still presses on the section: the axis
// then reaches below 0 by whole segments of the same size, so that no bar
// leaves the plot and the labels stay round.
void scalePressureAxis(TCmAxis &Axis, const TLugeonTest &Test)
{
    double lowest = 0, highest = 0;
    for (double p : shownPressures(Test))
        if (!std::isnan(p)) {
            lowest = std::min(lowest, p);
            highest = std::max(highest, p);
        }
    // A pressure near the largest number leaves no nice value above it; the
    // axis then keeps a range it can draw and no segment count can overflow.
    const double segment = niceMax(kPressureMantissas, std::max(highest, -lowest) * 1.01) / 4;
    const auto segments = [segment](double x) { return int(std::min(std::ceil(x * 1.01 / segment - 1e-9), 8.0)); };
    const int below = lowest < 0 ? segments(-lowest) : 0;
    const int above = lowest < 0 ? std::max(1, segments(highest)) : 4;
    Axis.SetMin(-below * segment);
    Axis.SetMax(above * segment);
    Axis.SetSegmentCount(below + above);
}

std::vector<double> lugeons(const TLugeonTest &Test)
{
    std::vector<double> values;
    for (int i = 0; i < Test.NumPressureSteps(); ++i)
        values.push_back(Test.PressureStepLugeon(i));
    return values;
}

} // namespace

void SetupLugeonBarChart(TCmChart &Chart, std::function<const TLugeonTest *()> Test)
{
    Chart.TopAxis()->SetVisible(false);
    TCmVertAxis *left = Chart.LeftAxis();
    // Step 1 at the top, as the steps are listed.
    left->SetInvert(false);
    left->SetShowCaption(false);
    left->SetOnGetDepthString([Test](const QString &, double v) { return GetStepLabel(Test ? Test() : nullptr, v); });
    Chart.BottomAxis()->SetMin(0);
    Chart.BottomAxis()->SetMainGrid(true);
    Chart.BottomAxis()->SetShowCaption(true);
}

void SetupFlowPressureChart(TCmChart &Chart)
{
    Chart.TopAxis()->SetVisible(false);
    Chart.LeftAxis()->SetInvert(true); // flow grows upwards
    Chart.LeftAxis()->SetShowCaption(true);
    Chart.BottomAxis()->SetShowCaption(true);
}

QString GetStepLabel(const TLugeonTest *Test, double v)
{
    if (v == 0 || !Test || v > Test->NumPressureSteps())
        return QString();
    return IntToStr(std::lround(v));
}

void ScaleLugeonPatternChart(TCmChart &Chart, const TLugeonTest &Test)
{
    scaleStepAxis(Chart, Test);
    Chart.BottomAxis()->SetMin(0);
    Chart.BottomAxis()->SetMax(niceMax(kValueMantissas, Test.MaxLugeons()));
    Chart.BottomAxis()->SetSegmentCount(4); // labels that fit a narrow panel
    Chart.BottomAxis()->SetCaption(QStringLiteral("Lugeon"));
}

void ScaleFlowPressureChart(TCmChart &Chart, const TLugeonTest &Test)
{
    TCmVertAxis *left = Chart.LeftAxis();
    left->SetCaption(Test.FluxMeasurement() == fmFlux ? Format(QStringLiteral("Flow [%s]"), {Test.StrDischarge()})
                                                      : Format(QStringLiteral("Flow [%s/min]"), {Test.StrVolume()}));
    // The flows of the steps shown.
    const std::vector<double> pressures = shownPressures(Test);
    double flow = 0;
    for (int i = 0; i < Test.NumPressureSteps(); ++i)
        if (!std::isnan(pressures[size_t(i)]) && Test.GetAverageFlowRate(i) > flow)
            flow = Test.GetAverageFlowRate(i);
    left->SetMin(0);
    left->SetMax(niceMax(kValueMantissas, flow));
    // Enough decimals that small flows get distinct labels.
    left->SetLabelFormat(QStringLiteral("0.###"));
    left->SetMainGrid(true);
    TCmHorzAxis *bottom = Chart.BottomAxis();
    bottom->SetCaption(Test.PressureString());
    scalePressureAxis(*bottom, Test);
    bottom->SetMainGrid(true);
}

void ScalePressureStepChart(TCmChart &Chart, const TLugeonTest &Test)
{
    scaleStepAxis(Chart, Test);
    TCmHorzAxis *bottom = Chart.BottomAxis();
    scalePressureAxis(*bottom, Test);
    bottom->SetCaption(Test.PressureString());
}

void DrawLugeonPattern(TCmChart &Chart, const TLugeonTest &Test, Canvas &ACanvas)
{
    Chart.DrawBarData(ACanvas, lugeons(Test), *Chart.BottomAxis(), 2, rgb(lugeon_colors::PatternFill));
}

void DrawPressureStepBars(TCmChart &Chart, const TLugeonTest &Test, Canvas &ACanvas)
{
    Chart.DrawBarData(ACanvas, shownPressures(Test), *Chart.BottomAxis(), 2, rgb(lugeon_colors::StepFill));
}

void DrawLugeonFlowPressure(TCmChart &Chart, const TLugeonTest &Test, Canvas &ACanvas, int ArrowSize,
                            int MarkerSize, int LineWidth)
{
    // Up the steps and back to the origin, so that the arrows show the order;
    // a step without a usable pressure or without a flow is left out.
    std::vector<TDblPoint> points{{0, 0}};
    const std::vector<double> pressures = shownPressures(Test);
    for (int i = 0; i < Test.NumPressureSteps(); ++i)
        if (!std::isnan(pressures[size_t(i)]) && !std::isnan(Test.GetAverageFlowRate(i)))
            points.push_back({pressures[size_t(i)], Test.GetAverageFlowRate(i)});
    points.push_back({0, 0});
    Chart.DrawData(ACanvas, points, *Chart.BottomAxis(), *Chart.LeftAxis(), true, dlLine, LineWidth, msCircle,
                   MarkerSize, rgb(lugeon_colors::FlowMarker), rgb(lugeon_colors::FlowLine), true, ArrowSize);
}

} // namespace brv
