// The diagnostic chart: drawdown and derivative of every data list of a
// pumping-test analysis on the chart's bottom and left axes, to recognise
// the flow regime before a method is chosen.
#include "charts/analysis_chart.h"

#include "charts/chart_tools.h"
#include "model/analysis.h"
#include "model/analysis_datalist.h"
#include "model/field_test.h"

#include <algorithm>
#include <cmath>

namespace brv {

namespace {

// The extremes of the diagnostic axes over all data lists.
struct DiagnosticExtremes {
    double minTime = 0;
    double maxTime = 1;
    double minDrawdown = 0;
    double maxDrawdown = 1;
};

DiagnosticExtremes diagnosticExtremes(const TAnalysis &A)
{
    DiagnosticExtremes e;
    if (A.Count() == 0)
        return e;
    double smallestPositive = NAN;
    double largestMin = -INFINITY;
    e.maxTime = -INFINITY;
    e.minDrawdown = INFINITY;
    e.maxDrawdown = 1;
    for (int i = 0; i < A.Count(); ++i) {
        const TAnalysisDatalist *AL = A.Items(i);
        const double t = AL->MinTime(true);
        if (t > 0 && !(smallestPositive <= t))
            smallestPositive = t;
        largestMin = std::max(largestMin, t);
        e.maxTime = std::max(e.maxTime, AL->MaxTime());
        e.minDrawdown = std::min(e.minDrawdown, AL->MinDiagnosticDrawdown());
        const TMtx &M = AL->Mtx();
        for (int r = 0; r < M.Rows(); ++r)
            for (int c = 1; c <= 2 && c < M.Cols(); ++c)
                if (M(r, c) > e.maxDrawdown)
                    e.maxDrawdown = M(r, c);
    }
    e.minTime = std::isnan(smallestPositive) ? largestMin : smallestPositive;
    return e;
}

} // namespace

void TAnalysisChartRenderer::ScaleDiagnosticChart(TAnalysis *A, TCmChart &Chart)
{
    if (A) {
        const DiagnosticExtremes e = diagnosticExtremes(*A);
        TCmVertAxis *left = Chart.LeftAxis();
        TCmHorzAxis *bottom = Chart.BottomAxis();
        // A largest drawdown that cannot be computed leaves the axes as they
        // were: the chart then shows its frame and no series, and a limit of
        // NaN never reaches the mapping.
        if (std::isfinite(e.maxDrawdown)) {
            if (left->Log()) {
                left->SetMax(UpperDecade(e.maxDrawdown));
                left->SetMin(LowerDecade(e.minDrawdown));
                left->SetLabelFormat(QStringLiteral("0E-0"));
            } else {
                left->SetMax(RoundUpToNiceValue({1, 2, 3, 5, 7}, e.maxDrawdown));
                left->SetMin(0);
                left->SetLabelFormat(QStringLiteral("###0.###"));
            }
        }
        if (std::isfinite(e.maxTime) && std::isfinite(e.minTime)) {
            bottom->SetMax(UpperDecade(e.maxTime));
            bottom->SetMin(LowerDecade(e.minTime));
        }
    }
    if (Chart.OnInvalidate)
        Chart.OnInvalidate();
}

void TAnalysisChartRenderer::DrawDiagnostic(TAnalysis *A, TCmChart &Chart, Canvas &ACanvas)
{
    if (!A || !A->Test() || !A->Test()->IsPumptest())
        return;
    FStyleCopies.clear();
    const TCmHorzAxis &x = *Chart.BottomAxis();
    const TCmVertAxis &y = *Chart.LeftAxis();
    if (!std::isfinite(x.Min()) || !std::isfinite(x.Max()) || !std::isfinite(y.Min()) || !std::isfinite(y.Max()))
        return;
    auto draw = [&](const TMtx &M, int YCol, int First, int Last, const TPointerStyle *Style, TMarkerShape Shape) {
        Chart.DrawData(ACanvas, &M, 0, YCol, First, Last, x, y, true, dlNone, 2, Shape,
                       Style ? Style->Size() : A->MarkerSize(), Style ? Style->Color() : clBlack, clBlack, false,
                       clBlack, false);
    };
    for (int i = 0; i < A->Count(); ++i) {
        TAnalysisDatalist *AL = A->Items(i);
        const TMtx &M = AL->Mtx();
        if (M.Rows() < 1 || M.Cols() < 2)
            continue;
        const TPointerStyle *style = listStyle(A, AL, 0);
        draw(M, 1, 0, M.Rows() - 1, style, style ? style->Style() : msCircle);
    }
    for (int i = 0; i < A->Count(); ++i) {
        TAnalysisDatalist *AL = A->Items(i);
        const TMtx &M = AL->Mtx();
        if (M.Rows() <= 2 || M.Cols() < 3)
            continue;
        // The derivative wears a cross over the list's own marker, so that
        // it stands apart from the drawdown of the same well.
        const TPointerStyle *style = listStyle(A, AL, 0);
        draw(M, 2, 1, M.Rows() - 2, style, style ? style->Style() : msCircle);
        draw(M, 2, 1, M.Rows() - 2, style, msCross);
    }
}

} // namespace brv
