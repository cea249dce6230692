#include "views/charts/lugeon_charts.h"

#include "drawing/chart_tools.h"
#include "charts/cm_chart.h"
#include "model/lugeon_test.h"
#include "platform/color.h"
#include "platform/format.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace brv {

namespace {

// The flow axis is named in the language shown, as the pressure axis beside
// it is (the test's own PressureString).
QString ChartText(const char *source) { return QCoreApplication::translate("brv::LugeonCharts", source); }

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

// Whether x is a whole number, to the rounding of the axis arithmetic.
bool whole(double x) { return std::abs(x - std::nearbyint(x)) < 1e-9 * std::max(1.0, std::abs(x)); }

using LabelText = std::function<QString(double)>;

// Whether the labels at every Every-th of the Segments ticks of Axis have
// room along Length units of Room, in the axis's label font (which Room
// holds when this is asked): a text height apart up and down (the height
// holds the line's own leading), a blank's width between neighbours side by
// side. Neighbours are centred on ticks Every * Length / Segments apart,
// rounded down as the ticks are placed to whole units; an empty label needs
// no room.
bool labelsHaveRoom(const TCmAxis &Axis, bool Vertical, int Length, int Segments, int Every, Canvas &Room,
                    const LabelText &Label)
{
    const double step = (Axis.Max() - Axis.Min()) / Segments;
    const int apart = int(std::int64_t(Length) * Every / Segments);
    const int gap = Vertical ? 0 : Room.textWidth(QStringLiteral(" "));
    int before = 0; // the extent of the label below, 0 where it is empty
    for (int i = 0; i <= Segments; i += Every) {
        const QString text = Label(Axis.Min() + i * step);
        const int extent = text.isEmpty() ? 0 : Vertical ? Room.textHeight(text) : Room.textWidth(text);
        if (before > 0 && extent > 0 && apart < (before + extent + 1) / 2 + gap)
            return false;
        before = extent;
    }
    return true;
}

// Whether Axis is drawn with labels that fitting can thin out.
bool fittable(const TCmAxis &Axis, int Length)
{
    const double range = Axis.Max() - Axis.Min();
    return Axis.Visible() && Axis.ShowLabels() && !Axis.Log() && Length > 0 && Axis.SegmentCount() > 1 && range > 0 &&
           std::isfinite(range);
}

// Measures in the axis's label font on Room and gives the canvas its own
// font back afterwards.
template <typename F> void withLabelFont(const TCmAxis &Axis, Canvas &Room, F measure)
{
    const CanvasFont kept = Room.font();
    Axis.Font().SetCanvasFont(&Room);
    measure();
    Room.font() = kept;
}

// The length of the plot along an axis of Chart, in chart units.
int plotLength(TCmChart &Chart, bool Vertical)
{
    TPoint topLeft, bottomRight;
    Chart.GetPlotRect(Chart.LeftAxis(), topLeft, bottomRight);
    return Vertical ? bottomRight.y() - topLeft.y() : bottomRight.x() - topLeft.x();
}

// Takes a value axis from the segment count its scaling gave down to the
// most segments whose labels have room on Room. Only counts that keep the
// labels round are taken: every n-th of the full count, or a round step of
// its own (a range of 1 in two halves, not only in fifths); either way the
// minimum must be a whole number of steps, so that 0 keeps its label above
// a negative pressure. Without a count that fits, the axis is one segment,
// labelled at both ends. Whatever the count, each label carries the
// decimals its tick's value needs (a quarter of 15 reads "3.75"), and room
// is measured with those decimals.
void fitValueAxis(TCmChart &Chart, TCmAxis &Axis, bool Vertical, Canvas *Room)
{
    const QString mask = QStringLiteral("0.#");
    Axis.SetLabelFormat(mask);
    const int length = plotLength(Chart, Vertical);
    if (Room && fittable(Axis, length)) {
        const int full = Axis.SegmentCount();
        const double range = Axis.Max() - Axis.Min();
        int count = 1;
        withLabelFont(Axis, *Room, [&] {
            for (int n = full; n > 1; --n) {
                const double step = range / n;
                const QString format = TickLabelFormat(mask, Axis.Min(), step);
                const LabelText label = [&format](double v) { return FormatFloat(format, v); };
                if ((full % n == 0 || IsRoundStep(step)) && whole(Axis.Min() / step) &&
                    labelsHaveRoom(Axis, Vertical, length, n, 1, *Room, label)) {
                    count = n;
                    break;
                }
            }
        });
        Axis.SetSegmentCount(count);
    }
    ShowTickDigits(Axis);
}

// One segment per step with a tick for each bar. Where the step numbers
// have no room at every tick, every n-th step keeps its number, n a round
// number (2, 5, 10, ...), so that the numbers read as a scale.
void scaleStepAxis(TCmChart &Chart, const TLugeonTest &Test, Canvas *Room)
{
    TCmVertAxis *left = Chart.LeftAxis();
    left->SetMin(0);
    left->SetMax(Test.NumPressureSteps() + 1);
    left->SetSegmentCount(Test.NumPressureSteps() + 1);
    left->SetLabelEvery(1);
    const int length = plotLength(Chart, true);
    if (!Room || !fittable(*left, length))
        return;
    const int segments = left->SegmentCount();
    const LabelText label = [&Test](double v) { return GetStepLabel(&Test, v); };
    int every = 1;
    withLabelFont(*left, *Room, [&] {
        while (every < segments && !labelsHaveRoom(*left, true, length, segments, every, *Room, label))
            do
                ++every;
            while (!IsRoundStep(every));
    });
    left->SetLabelEvery(every);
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

void ScaleLugeonPatternChart(TCmChart &Chart, const TLugeonTest &Test, Canvas *Room)
{
    scaleStepAxis(Chart, Test, Room);
    TCmHorzAxis *bottom = Chart.BottomAxis();
    bottom->SetMin(0);
    bottom->SetMax(niceMax(kValueMantissas, Test.MaxLugeons()));
    bottom->SetSegmentCount(4); // labels that fit a narrow panel
    bottom->SetCaption(QStringLiteral("Lugeon"));
    fitValueAxis(Chart, *bottom, false, Room);
}

void ScaleFlowPressureChart(TCmChart &Chart, const TLugeonTest &Test, Canvas *Room)
{
    TCmVertAxis *left = Chart.LeftAxis();
    left->SetCaption(Test.FluxMeasurement() == fmFlux ? Format(ChartText("Flow [%s]"), {Test.StrDischarge()})
                                                      : Format(ChartText("Flow [%s/min]"), {Test.StrVolume()}));
    // The flows of the steps shown.
    const std::vector<double> pressures = shownPressures(Test);
    double flow = 0;
    for (int i = 0; i < Test.NumPressureSteps(); ++i)
        if (!std::isnan(pressures[size_t(i)]) && Test.GetAverageFlowRate(i) > flow)
            flow = Test.GetAverageFlowRate(i);
    left->SetMin(0);
    left->SetMax(niceMax(kValueMantissas, flow));
    // The axis's own five, set each time: fitting may have taken fewer.
    left->SetSegmentCount(5);
    left->SetMainGrid(true);
    fitValueAxis(Chart, *left, true, Room);
    TCmHorzAxis *bottom = Chart.BottomAxis();
    bottom->SetCaption(Test.PressureString());
    scalePressureAxis(*bottom, Test);
    bottom->SetMainGrid(true);
    fitValueAxis(Chart, *bottom, false, Room);
}

void ScalePressureStepChart(TCmChart &Chart, const TLugeonTest &Test, Canvas *Room)
{
    scaleStepAxis(Chart, Test, Room);
    TCmHorzAxis *bottom = Chart.BottomAxis();
    scalePressureAxis(*bottom, Test);
    bottom->SetCaption(Test.PressureString());
    fitValueAxis(Chart, *bottom, false, Room);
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
