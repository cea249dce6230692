#include "charts/lugeon_charts.h"

#include "charts/chart_tools.h"
#include "charts/cm_chart.h"
#include "model/lugeon_test.h"
#include "platform/color.h"
#include "platform/format.h"

#include <cmath>
#include <vector>

namespace brv {

namespace {

const std::vector<double> kValueMantissas{1, 1.5, 2, 3, 4, 5, 7.5};
const std::vector<double> kPressureMantissas{1, 1.2, 1.6, 2, 3, 4, 5, 6, 8};

TColor rgb(const int (&c)[3]) { return RGB(c[0], c[1], c[2]); }

// A nice maximum above x, 1 for a test without positive values.
double niceMax(const std::vector<double> &mantissas, double x)
{
    const double m = std::isfinite(x) && x > 0 ? RoundUpToNiceValue(mantissas, x) : 0;
    return m > 0 ? m : 1;
}

void scaleStepAxis(TCmChart &Chart, const TLugeonTest &Test)
{
    TCmVertAxis *left = Chart.LeftAxis();
    left->SetMin(0);
    left->SetMax(Test.NumPressureSteps() + 1);
    left->SetSegmentCount(Test.NumPressureSteps() + 1);
}

double pressureMax(const TLugeonTest &Test) { return niceMax(kPressureMantissas, Test.MaxPressure() * 1.01); }

std::vector<double> steps(const TLugeonTest &Test, bool lugeons)
{
    std::vector<double> values;
    for (int i = 0; i < Test.NumPressureSteps(); ++i)
        values.push_back(lugeons ? Test.PressureStepLugeon(i) : Test.PressureStep(i)->Pressure());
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
    left->SetMin(0);
    left->SetMax(niceMax(kValueMantissas, Test.MaxFlow()));
    // Enough decimals that small flows get distinct labels.
    left->SetLabelFormat(QStringLiteral("0.###"));
    left->SetMainGrid(true);
    TCmHorzAxis *bottom = Chart.BottomAxis();
    bottom->SetCaption(Test.PressureString());
    bottom->SetMin(0);
    bottom->SetMax(pressureMax(Test));
    bottom->SetSegmentCount(4);
    bottom->SetMainGrid(true);
}

void ScalePressureStepChart(TCmChart &Chart, const TLugeonTest &Test)
{
    scaleStepAxis(Chart, Test);
    TCmHorzAxis *bottom = Chart.BottomAxis();
    bottom->SetMin(0);
    bottom->SetMax(pressureMax(Test));
    bottom->SetSegmentCount(4);
    bottom->SetCaption(Test.PressureString());
}

void DrawLugeonPattern(TCmChart &Chart, const TLugeonTest &Test, Canvas &ACanvas)
{
    Chart.DrawBarData(ACanvas, steps(Test, true), *Chart.BottomAxis(), 2, rgb(lugeon_colors::PatternFill));
}

void DrawPressureStepBars(TCmChart &Chart, const TLugeonTest &Test, Canvas &ACanvas)
{
    Chart.DrawBarData(ACanvas, steps(Test, false), *Chart.BottomAxis(), 2, rgb(lugeon_colors::StepFill));
}

void DrawLugeonFlowPressure(TCmChart &Chart, const TLugeonTest &Test, Canvas &ACanvas, int ArrowSize,
                            int MarkerSize, int LineWidth)
{
    // Up the steps and back to the origin, so that the arrows show the order.
    std::vector<TDblPoint> points{{0, 0}};
    for (int i = 0; i < Test.NumPressureSteps(); ++i)
        points.push_back({Test.PressureStep(i)->Pressure(), Test.GetAverageFlowRate(i)});
    points.push_back({0, 0});
    Chart.DrawData(ACanvas, points, *Chart.BottomAxis(), *Chart.LeftAxis(), true, dlLine, LineWidth, msCircle,
                   MarkerSize, rgb(lugeon_colors::FlowMarker), rgb(lugeon_colors::FlowLine), true, ArrowSize);
}

} // namespace brv
