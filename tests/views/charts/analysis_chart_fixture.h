#pragma once
// The Fetter pumping test (Walton's Gridley test, 22 readings at 250 m from
// the pumping well, Q = 0.013888 m³/s) with a Theis analysis at the
// least-squares values T = 1.4251e-3 m²/s, S = 2.1155e-5, drawn on a chart of
// 1600 x 1200 units with margins 200 / 150 / 100 / 250 (left, top, right,
// bottom): the plot spans x 200..1500 and y 150..950. Both axes are
// logarithmic, time 100..100000 s and drawdown 0.01..10 m growing upwards.
#include "views/charts/analysis_chart.h"
#include "charts/cm_chart.h"
#include "charts/pointer_style.h"
#include "model/analysis.h"
#include "model/analysis_datalist.h"
#include "model/datalist.h"
#include "model/pumptest.h"
#include "foundation/settings/settings.h"
#include "foundation/units.h"
#include "model/well.h"
#include "platform/canvas.h"
#include "solutions/method_catalogues.h"
#include "solutions/well_functions.h"

#include "model/analysis_test_classes.h"
#include "support/recording_canvas.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace brv::test {

constexpr double kFetterQ = 0.013888; // m³/s
constexpr double kFetterR = 250;      // m
constexpr double kFetterT = 1.4251e-3; // m²/s
constexpr double kFetterS = 2.1155e-5;

struct Reading {
    double t;
    double s;
};

inline std::vector<Reading> FetterReadings()
{
    std::vector<Reading> rows;
    QFile f(QStringLiteral(BRIVANTO_TEST_DATA_DIR "/field/fetter-theis/drawdown.txt"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        rows.push_back({parts[0].toDouble(), parts[1].toDouble()});
    }
    return rows;
}

/// Theis drawdown in metres at r metres and t seconds.
inline double TheisDrawdown(double Q, double T, double S, double r, double t)
{
    return Q / (4 * std::numbers::pi * T) * WellFunctionW(r * r * S / (4 * T * t));
}

/// Records, for every straight line drawn, whether the interactive fit line
/// was visible at that moment.
class TProbeChart : public TCmChart {
public:
    void DrawStraightLine(Canvas &ACanvas, double a, double b, const TCmHorzAxis &XAxis, const TCmVertAxis &YAxis,
                          TColor LineColor, int LineWidth) override
    {
        FitLineVisibleAtLines.push_back(FitLine()->Visible());
        TCmChart::DrawStraightLine(ACanvas, a, b, XAxis, YAxis, LineColor, LineWidth);
    }
    std::vector<bool> FitLineVisibleAtLines;
};

/// 1600 x 1200 units with margins 200 / 150 / 100 / 250: the plot spans
/// x 200..1500 and y 150..950.
inline void LayOutTestChart(TCmChart &chart)
{
    chart.SetChartWidth(1600);
    chart.SetChartHeight(1200);
    chart.SetMarginLeft(200);
    chart.SetMarginTop(150);
    chart.SetMarginRight(100);
    chart.SetMarginBottom(250);
}

/// The chart painted the way the screen paints it: its screen mapping on a
/// QPainter over a 96 dpi image of the given size and background. seen, when
/// given, sees the canvas after the paint, with the mapping it used.
inline QImage PaintChartImage(TCmChart &chart, QSize size, QColor background,
                              const std::function<void(const QPainterCanvas &)> &seen = {})
{
    QImage image(size, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(background);
    QPainter painter(&image);
    QPainterCanvas canvas(&painter);
    chart.SetScreenCaps(canvas.caps());
    chart.PaintBoxPaint(canvas);
    if (seen)
        seen(canvas);
    painter.end();
    return image;
}

class FetterChart : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterAnalysisStreamClasses();
        RegisterPumptestClasses();
        savedPrefs = Preferences();
        Preferences().SymbolsBehind = false;
        Preferences().TypecurveColor = false;

        pw = addWell(QStringLiteral("PW"), 0);
        ow = addWell(QStringLiteral("OW1"), kFetterR);
        test = std::make_unique<TPumptest>(pw);
        test->SetWellList(&wells);
        test->SetUnit_T(units::s);
        test->SetUnit_L(units::m);
        test->SetUnit_Dis(units::m3_s);
        test->SetUnit_Tra(units::m2_s);
        test->SetUnit_LMap(units::m);
        TTimeDischarge *q = test->DischargeList->Items(0);
        q->SetConstant(true);
        q->SetConstantRate(kFetterQ);
        q->AddDatapoint(30000, kFetterQ);
        test->SetWellType(ow, wtObsWell);
        readings = FetterReadings();
        TTimeWaterlevel *wl = waterlevelOf(ow);
        wl->SetStaticWaterlevel(0); // the readings are drawdowns already
        for (const Reading &r : readings)
            wl->AddDatapoint(r.t, r.s);
        wl->RefreshMTX(nullptr, nullptr, false);

        analysis = test->AnalysisList()->Items(0);
        analysis->AddData(wl);
        AL = analysis->Items(analysis->IndexOfDatalist(wl));
        analysis->SetActiveList(AL);
        setParams(AL, kFetterT, kFetterS);
        prepare(AL);

        styles = std::make_unique<TPointerStyleList>();
        renderer.SetProject(&wells, styles.get());

        LayOutTestChart(chart);
        chart.SetLegendVisible(true);
        chart.SetLegendPosition(akBottom);
        chart.SetLegendCols(4);
        setAxis(*chart.TopAxis(), 100, 1e5);
        setAxis(*chart.LeftAxis(), 0.01, 10);
        chart.LeftAxis()->SetInvert(true);
        chart.BottomAxis()->SetVisible(false);
    }
    void TearDown() override { Preferences() = savedPrefs; }

    TWell *addWell(const QString &name, double x)
    {
        auto *w = new TWell;
        w->SetName(name);
        w->SetX(x);
        w->SetY(0);
        w->SetScreenRadius(0.1);
        wells.Add(w);
        return w;
    }
    TTimeWaterlevel *waterlevelOf(const TWell *w) const
    {
        for (int i = 0; i < test->WaterlevelList->Count(); ++i)
            if (test->WaterlevelList->Items(i)->Well() == w)
                return test->WaterlevelList->Items(i);
        return nullptr;
    }
    static void setParams(TAnalysisDatalist *L, double T, double S)
    {
        L->MethodParams()->Items(0)->SetValue(T);
        L->MethodParams()->Items(1)->SetValue(S);
    }
    void prepare(TAnalysisDatalist *L) const
    {
        analysis->RefreshMtx(L);
    }
    static void setAxis(TCmAxis &a, double min, double max)
    {
        a.SetVisible(true);
        a.SetLog(true);
        a.SetMin(min);
        a.SetMax(max);
        a.SetShowLabels(true);
    }

    // The time-drawdown view with the discharge below it on the Q axis
    // (0 to 0.02 m³/s).
    void showTimeDrawdownWithDischarge()
    {
        analysis->SetTimeDrawdown(true);
        analysis->SetViewDischarge(true);
        chart.QAxis()->SetVisible(true);
        chart.QAxis()->SetMin(0);
        chart.QAxis()->SetMax(0.02);
        chart.SetQDiagram(true);
    }

    // Where the chart puts a time and a drawdown on the logarithmic axes.
    static int xOf(double t) { return 200 + int(std::nearbyint(1300 * (std::log10(t) - 2) / 3)); }
    static int yOf(double s) { return 950 - int(std::nearbyint(800 * (std::log10(s) + 2) / 3)); }

    // Centres of the markers a series drew: circles and squares by their
    // bounding box, of the given half-size.
    static std::vector<QPoint> markerCentres(const RecordingCanvas &c, CanvasOp::Kind kind, int size)
    {
        std::vector<QPoint> centres;
        for (const CanvasOp &op : c.ops(kind))
            if (op.points[1].x() - op.points[0].x() == 2 * size)
                centres.push_back((op.points[0] + op.points[1]) / 2);
        return centres;
    }

    TPreferences savedPrefs;
    TObjectList wells;
    TWell *pw = nullptr;
    TWell *ow = nullptr;
    std::unique_ptr<TPumptest> test;
    std::vector<Reading> readings;
    TAnalysis *analysis = nullptr;
    TAnalysisDatalist *AL = nullptr;
    std::unique_ptr<TPointerStyleList> styles;
    TAnalysisChartRenderer renderer;
    TProbeChart chart;
};

} // namespace brv::test
