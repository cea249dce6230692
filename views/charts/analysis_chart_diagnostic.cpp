// The diagnostic chart: drawdown and derivative of every data list of a
// pumping-test analysis on the chart's bottom and left axes, to recognise
// the flow regime before a method is chosen.
#include "views/charts/analysis_chart.h"

#include "drawing/chart_tools.h"
#include "model/analysis.h"
#include "model/analysis_datalist.h"
#include "model/field_test.h"

#include <cmath>

namespace brv {

void TAnalysisChartRenderer::ScaleDiagnosticChart(TAnalysis *A, TCmChart &Chart)
{
    if (A) {
        const double maxDrawdown = A->MaxDiagnosticDrawdown();
        const double minDrawdown = A->MinDiagnosticDrawdown();
        const double maxTime = A->MaxDiagnosticTime();
        const double minTime = A->MinDiagnosticTime();
        TCmVertAxis *left = Chart.LeftAxis();
        TCmHorzAxis *bottom = Chart.BottomAxis();
        // A largest drawdown that cannot be computed leaves the axes as they
        // were: the chart then shows its frame and no series, and a limit of
        // NaN never reaches the mapping.
        if (std::isfinite(maxDrawdown)) {
            if (left->Log()) {
                left->SetMax(UpperDecade(maxDrawdown));
                left->SetMin(LowerDecade(minDrawdown));
                left->SetLabelFormat(QStringLiteral("0E-0"));
            } else {
                left->SetMax(RoundUpToNiceValue({1, 2, 3, 5, 7}, maxDrawdown));
                left->SetMin(0);
                left->SetLabelFormat(QStringLiteral("###0.###"));
            }
        }
        if (std::isfinite(maxTime) && std::isfinite(minTime)) {
            bottom->SetMax(UpperDecade(maxTime));
            bottom->SetMin(LowerDecade(minTime));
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
        // The derivative wears the marker the analysis graph gives it (the
        // well's style + 2): a cross over the drawdown's own marker in the
        // same colour was lost inside it at the usual marker sizes.
        const TPointerStyle *style = listStyle(A, AL, 2);
        draw(M, 2, 1, M.Rows() - 2, style, style ? style->Style() : msRectangle);
    }
}

} // namespace brv
