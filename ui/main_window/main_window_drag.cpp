// Curve matching on the analysis chart: dragging the dimensionless data over
// the type curves, and shifting or turning the fit line of the straight-line
// analyses, with the parameters following the mouse.
#include "ui/main_window/main_window.h"

#include "drawing/chart_tools.h"
#include "charts/gui/cm_chart_window.h"
#include "charts/gui/scatter_plot_window.h"
#include "model/analysis.h"
#include "model/analysis_datalist.h"
#include "model/field_test.h"
#include "model/slugtest.h"
#include "model/well_capacity.h"
#include "platform/format.h"
#include "solutions/method.h"
#include "ui/pages/analysis_property_panel.h"
#include "ui/pages/analysis_page.h"

#include <QLabel>
#include <QLocale>

#include <cmath>

namespace brv {

void TFormMain::createDragging()
{
    TCmPaintBox *box = AnalysisPage->CmChartAnalysis->PaintBox();
    connect(box, &TCmPaintBox::mouseDown, this,
            [this](int button, int shift, int x, int y) { CmChartAnalysisSubPaintBoxMouseDown(button, shift, x, y); });
    connect(box, &TCmPaintBox::mouseMoved, this,
            [this](int shift, int x, int y) { CmChartAnalysisSubPaintBoxMouseMove(shift, x, y); });
    connect(box, &TCmPaintBox::mouseUp, this,
            [this](int button, int shift, int x, int y) { CmChartAnalysisSubPaintBoxMouseUp(button, shift, x, y); });
}

bool TFormMain::mapToAxes(int x, int y, TDblPoint &P) const
{
    TCmChart &C = AnalysisPage->CmChartAnalysis->Chart();
    return C.MapMousePosReal(x, y, *C.TopAxis(), *C.LeftAxis(), P);
}

void TFormMain::CmChartAnalysisSubPaintBoxMouseDown(int button, int, int x, int y)
{
    TCmChart &C = AnalysisPage->CmChartAnalysis->Chart();
    if (C.State() != csStandard)
        return;
    TAnalysis *A = ActiveAnalysis();
    TDblPoint P;
    Dragging = A && A->Dimless() && button == mbLeft && A->ActiveList() && mapToAxes(x, y, P);
    if (Dragging) {
        SourcePos = P;
        AnalysisPage->CmChartAnalysis->setCursor(Qt::SizeAllCursor);
    }
}

void TFormMain::dragParamsTo(const TDblPoint &P)
{
    TAnalysis *A = ActiveAnalysis();
    TMethodParamList *params = A && A->ActiveList() ? A->ActiveList()->MethodParams() : nullptr;
    const TDblPoint from = SourcePos;
    SourcePos = P;
    if (!params || params->Count() < 2)
        return;
    // Ratios of values at or below zero (a linear axis) would make the
    // parameters NaN or flip their sign: such a step changes nothing.
    if (!(from.x > 0) || !(P.x > 0) || !(from.y > 0) || !(P.y > 0))
        return;
    TMethodParam *p0 = params->Items(0), *p1 = params->Items(1);
    if (dynamic_cast<const TSlugtest *>(A->Test())) {
        // The slug test's dimensionless time grows with the transmissivity
        // and its head ratio does not depend on the parameters: only the
        // horizontal movement matches, and it moves parameter 0.
        p0->SetValue(p0->Value() * (P.x / from.x));
    } else {
        // Dimensionless time grows with parameter 0 / parameter 1, drawdown
        // with parameter 0: the grabbed point stays under the mouse.
        const double fx = from.x / P.x, fy = from.y / P.y;
        p1->SetValue(p1->Value() * fx);
        p1->SetValue(p1->Value() / fy);
        p0->SetValue(p0->Value() / fy);
    }
    RefreshParamValues();
}

void TFormMain::CmChartAnalysisSubPaintBoxMouseMove(int, int x, int y)
{
    TCmChartWindow *w = AnalysisPage->CmChartAnalysis;
    TCmChart &C = w->Chart();
    TAnalysis *A = ActiveAnalysis();
    if (C.State() != csStandard || !A)
        return;
    if (A->HasFitLine()) {
        if (C.FitLine()->Dragging() || C.FitLine()->Rotating())
            FitLineMoved();
        return;
    }
    if (!Dragging)
        return;
    TDblPoint P;
    if (!mapToAxes(x, y, P)) {
        Dragging = false;
        w->PaintBox()->update();
        w->unsetCursor();
        RzStatusPane1->clear();
        return;
    }
    if (A->Dimless()) {
        w->setCursor(Qt::SizeAllCursor);
        dragParamsTo(P);
        AnalysisChartRefresh();
    }
}

void TFormMain::CmChartAnalysisSubPaintBoxMouseUp(int, int, int x, int y)
{
    TCmChartWindow *w = AnalysisPage->CmChartAnalysis;
    if (w->Chart().State() != csStandard)
        return;
    TAnalysis *A = ActiveAnalysis();
    if (Dragging && mapToAxes(x, y, DestPos)) {
        if (A && A->Dimless() && A->ActiveList())
            dragParamsTo(DestPos);
        AnalysisChartRefresh();
    }
    Dragging = false;
    w->unsetCursor();
}

void TFormMain::UpdateFitLine()
{
    TAnalysis *A = ActiveAnalysis();
    TTest *test = ActiveTest();
    TCmLine *line = AnalysisPage->CmChartAnalysis->Chart().FitLine();
    double ax = 0, bx = 0;
    if (A && test && A->HasFitLine() && test->GetLineParams(A, A->ActiveList(), ax, bx) && std::isfinite(ax)
        && std::isfinite(bx)) {
        line->SetLineSlope(A->GetLineSlope());
        line->SetA(ax);
        line->SetB(bx);
        line->SetVisible(true);
    } else {
        line->SetVisible(false);
    }
    if (FormScatterPlot && FormScatterPlot->isVisible())
        FormScatterPlot->Refresh();
}

void TFormMain::FitLineMoved()
{
    TAnalysis *A = ActiveAnalysis();
    TTest *test = ActiveTest();
    if (!A || !test || !A->HasFitLine())
        return;
    TCmLine *line = AnalysisPage->CmChartAnalysis->Chart().FitLine();
    // Five decimals, unless the value needs them all to show a digit: the
    // slope of a slug test's line is per second and a few 1e-5.
    const auto text = [](double v) {
        return v != 0 && std::abs(v) < 1e-3 ? FormatFloat(QStringLiteral("0.0000E-0"), v)
                                            : QString::number(v, 'f', 5);
    };
    RzStatusPane1->setText(QStringLiteral("A: %1  B: %2").arg(text(line->A()), text(line->B())));
    test->SetLineParams(A, A->ActiveList(), line->A(), line->B());
    if (dynamic_cast<TSpecCap *>(A))
        BuildResultPanels(A);
    else
        RefreshParamValues();
    AnalysisPage->CmChartAnalysis->PaintBox()->repaint();
}

} // namespace brv
