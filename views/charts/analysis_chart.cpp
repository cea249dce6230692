// The analysis chart in its dimensional views (log-log or linear
// time-drawdown), the order of the series, the legend and the time bands.
#include "views/charts/analysis_chart.h"

#include "charts/pointer_style.h"
#include "model/analysis.h"
#include "model/analysis_datalist.h"
#include "model/datalist.h"
#include "model/project.h"
#include "model/pumptest.h"
#include "foundation/settings/settings.h"
#include "model/slugtest.h"
#include "model/well_capacity.h"
#include "model/field_test.h"
#include "foundation/units.h"
#include "model/well.h"

#include <QCoreApplication>

#include <cmath>

namespace brv {

namespace {

// The cast yields null for a test of another kind, so this answers false there. A itself must not
// be null.
bool isSlug(const TAnalysis *A) { return dynamic_cast<const TSlugtest *>(A->Test()) != nullptr; }

// Whether both axes of a series have a range the mapping can use; a NaN or
// infinite limit (from an analysis whose extremes cannot be computed) leaves
// the chart empty rather than drawing through a meaningless mapping.
bool drawableRange(const TCmAxis &Axis)
{
    // Reversed limits pass, because only equal ones are refused: Min 100 with Max 1 is drawable,
    // Min 5 with Max 5 is not, since a span of zero gives the mapping nothing to scale by.
    return std::isfinite(Axis.Min()) && std::isfinite(Axis.Max()) && Axis.Max() != Axis.Min();
}

} // namespace

// --- styles and small helpers ------------------------------------------------

void TAnalysisChartRenderer::SetProject(const TProject *Project)
{
    // The renderer keeps plain pointers and owns neither list. Call this again, with null or the
    // next project, before the current project goes away, because styleOf reads both lists on each
    // drawing.
    SetProject(Project ? Project->Wells.get() : nullptr, Project ? Project->PointerStyleList.get() : nullptr);
}

QString TAnalysisChartRenderer::chartText(const char *source)
{
    // The context string has to match the one in the translation catalogue. Without a translation
    // Qt returns the source text, so suffixes such as " (Derivative)" still appear, and their
    // leading blank is part of the key.
    return QCoreApplication::translate("brv::TAnalysisChartRenderer", source);
}

// The shift k gives one well several distinct markers by stepping past the whole well list and
// wrapping at the number of styles. With 3 wells and 5 styles, the well at index 1 gets entry 1
// for k = 0, entry 4 for k = 1 and 7 % 5 = 2 for k = 2.
const TPointerStyle *TAnalysisChartRenderer::styleOf(const TWell *AWell, int k, int Size)
{
    if (!FStyles || FStyles->Count() == 0)
        return nullptr;
    const int styles = FStyles->Count();
    const int wells = FWells ? FWells->Count() : 0;
    const int index = FWells ? FWells->IndexOf(AWell) : -1;
    // A well that is not in the project's list takes the first style.
    const int base = index < 0 ? 0 : index % styles;
    const int shifted = index + k * wells;
    const int entry = shifted < 0 ? base : shifted % styles;
    // The legend keeps pointers to these copies until the end of the pass. Appending to a deque
    // leaves references to its existing elements valid; a vector could move them and leave the
    // legend with dangling pointers.
    FStyleCopies.emplace_back(clBlack, 0, msCircle);
    FStyleCopies.back().Assign(FStyles->Items(entry));
    FStyleCopies.back().SetSize(Size);
    return &FStyleCopies.back();
}

// The callers use k = 0 for the main data and the model curve, 1 for the raw readings and 2 for
// the derivative, which keeps the markers of one well apart as long as there are enough styles.
const TPointerStyle *TAnalysisChartRenderer::listStyle(const TAnalysis *A, const TAnalysisDatalist *AL, int k)
{
    const TWell *well = AL->Datalist() ? AL->Datalist()->Well() : nullptr;
    return styleOf(well, k, A->MarkerSize());
}

// With the preference on and a style at hand, Derivative has no effect and both curves take the
// marker's colour. Otherwise the colour tells them apart: black for the curve, green for its
// derivative.
TColor TAnalysisChartRenderer::modelCurveColor(const TPointerStyle *Style, bool Derivative)
{
    if (Preferences().TypecurveColor && Style)
        return Style->Color();
    return Derivative ? clGreen : clBlack;
}

QString TAnalysisChartRenderer::wellName(const TAnalysisDatalist *AL)
{
    const TWell *well = AL->Datalist() ? AL->Datalist()->Well() : nullptr;
    return well ? well->Name() : QString();
}

void TAnalysisChartRenderer::addLegend(Pass &P, const QString &Text, const TPointerStyle *Style) const
{
    P.Legend.push_back(TLegendItem{Text, Style});
}

// First and Last are inclusive row numbers, and an empty span draws nothing. Callers rely on that
// when they cut the end points off a short derivative. Column 0 is the abscissa. The marker colour
// comes from Style, while the line has its own LineColor.
void TAnalysisChartRenderer::series(Pass &P, const TMtx &M, int YCol, int First, int Last, bool Points,
                                    TDataLineStyle Line, const TPointerStyle *Style, TColor LineColor,
                                    bool LineOrigin) const
{
    if (M.Rows() == 0 || First > Last)
        return;
    const TMarkerShape shape = Style ? Style->Style() : msCircle;
    const int size = Style ? Style->Size() : P.A->MarkerSize();
    const TColor color = Style ? Style->Color() : clBlack;
    P.Chart.DrawData(P.C, &M, 0, YCol, First, Last, *P.Chart.TopAxis(), *P.Chart.LeftAxis(), Points, Line,
                     P.A->LineWidth(), shape, size, color, LineColor, false, clBlack, LineOrigin);
}

// --- the analysis ----------------------------------------------------------------

void TAnalysisChartRenderer::DrawAnalysis(TAnalysis *A, TCmChart &Chart, Canvas &ACanvas, bool Report)
{
    if (!A || !A->Test())
        return;
    // This invalidates the style pointers of the previous pass, so no legend item or style may be
    // kept from one drawing to the next.
    FStyleCopies.clear();
    // The Moench method reads its block model from the analysis with every
    // computation, so nothing has to be handed to the shared method here.
    if (!drawableRange(*Chart.TopAxis()) || !drawableRange(*Chart.LeftAxis()))
        return;

    const bool fitLine = A->HasFitLine();
    // The state found here is put back on both exits below, so drawing a report leaves the fit
    // line on the chart as visible or hidden as it was.
    const bool fitLineVisible = Chart.FitLine()->Visible();
    if (fitLine) {
        if (Report)
            Chart.FitLine()->SetVisible(false);
        // The distance-drawdown line is read at one time for every well:
        // the first list's time parameter is the one the user edits.
        if (A->LegayMethodID() == lmCooperJacobDistance && A->Count() > 1 &&
            A->Items(0)->MethodParams()->Count() > 2) {
            // This writes to the analysis, also when the screen is merely repainted: times of 600,
            // 300 and 900 become 600 in all three lists. It comes before the drawing steps, so
            // they already find the shared value. Lists with fewer than three parameters are left
            // alone.
            const double t = A->Items(0)->MethodParams()->Items(2)->Value();
            for (int i = 1; i < A->Count(); ++i)
                if (A->Items(i)->MethodParams()->Count() > 2)
                    A->Items(i)->MethodParams()->Items(2)->SetValue(t);
        }
    }

    // The legend starts empty and the drawing steps append to it, so its order is the order of
    // drawing.
    Pass P{A, Chart, ACanvas, Report, {}};
    // This kind has no per-list steps and leaves early, which is why the legend and the fit line's
    // visibility are also handled here.
    if (dynamic_cast<TSpecCap *>(A)) {
        drawSpecificCapacity(P);
        Chart.DrawLegend(ACanvas, P.Legend, false, 1);
        if (fitLine)
            Chart.FitLine()->SetVisible(fitLineVisible);
        return;
    }
    // What is drawn later covers what is there. With symbols behind, the data go first and the
    // curves over them; otherwise the curves go first and the markers stay on top.
    const bool behind = Preferences().SymbolsBehind;
    // One step runs over all lists before the next step starts, so the derivatives of all wells
    // follow the measured data of all wells, in the drawing and in the legend.
    auto forLists = [&](void (TAnalysisChartRenderer::*step)(Pass &, TAnalysisDatalist *)) {
        for (int i = 0; i < A->Count(); ++i)
            (this->*step)(P, A->Items(i));
    };
    // The time-drawdown view takes this branch even when the analysis is dimensionless. It shows
    // no model curves, so the symbol order makes no difference there.
    if (!A->Dimless() || A->TimeDrawdown()) {
        const bool models = (A->ViewTypecurve() || A->ViewTypecurveDerivation()) && !A->TimeDrawdown();
        auto data = [&] {
            if (A->ViewData())
                forLists(&TAnalysisChartRenderer::drawMeasuredData);
            if (A->ViewDataDerivation())
                forLists(&TAnalysisChartRenderer::drawDataDerivative);
        };
        if (!behind && models)
            forLists(&TAnalysisChartRenderer::drawModelCurve);
        data();
        if (behind && models)
            forLists(&TAnalysisChartRenderer::drawModelCurve);
        // This has to follow the data step: a discharge series whose well name is already in the
        // legend adds no second entry.
        if (A->TimeDrawdown() && A->ViewDischarge())
            drawDischargeSeries(P);
    } else {
        const bool data = A->ViewData() || A->ViewDataDerivation();
        const bool models = A->ViewTypecurve() || A->ViewTypecurveDerivation();
        if (behind && data)
            forLists(&TAnalysisChartRenderer::drawDimlessData);
        // The family is drawn whatever the view switches say, between data and model curves or
        // before both, depending on the symbol order.
        drawTypeCurveFamily(P);
        if (models)
            forLists(&TAnalysisChartRenderer::drawDimlessModelCurves);
        if (!behind && data)
            forLists(&TAnalysisChartRenderer::drawDimlessData);
    }
    // The legend comes last because its items are collected by the steps above, and their style
    // pointers refer to copies made in this pass.
    Chart.DrawLegend(ACanvas, P.Legend, false, 1);
    if (fitLine)
        Chart.FitLine()->SetVisible(fitLineVisible);
}

void TAnalysisChartRenderer::drawMeasuredData(Pass &P, TAnalysisDatalist *AL)
{
    const TMtx &M = AL->Mtx();
    // A list without usable rows leaves before its legend entry is added, and its raw readings
    // further down are skipped too.
    if (M.Rows() == 0 || M.Cols() < 2)
        return;
    TAnalysis *A = P.A;
    const TPointerStyle *style = listStyle(A, AL, 0);
    addLegend(P, wellName(AL), style);
    const bool points = A->DrawDatapoints();
    const int last = M.Rows() - 1;
    // The first matching case decides what is plotted, so the order counts: the connected
    // time-drawdown plots come before the straight-line abscissas, and those before the
    // logarithmic slug plot.
    if (A->TimeDrawdown() && A->DrawWaterlevelLine() && A->Test()->IsPumptest()) {
        series(P, M, 1, 0, last, points, dlLine, style, clBlack, true);
    } else if (A->TimeDrawdown() && A->DrawWaterlevelLine() && isSlug(A)) {
        // The head starts at the initial change when the slug goes in.
        TMtx withStart(M.Rows() + 1, 2);
        withStart(0, 0) = 0;
        withStart(0, 1) = static_cast<const TSlugtest *>(A->Test())->InitalChange();
        for (int r = 0; r < M.Rows(); ++r) {
            withStart(r + 1, 0) = M(r, 0);
            withStart(r + 1, 1) = M(r, 1);
        }
        // The extra row makes M.Rows() the last index. With an initial change of 0.5 and a first
        // reading of 0.4 at time 10, the line runs from (0, 0.5) to (10, 0.4). The start point is
        // a row of its own here, so LineOrigin is false, unlike for the pumping test.
        series(P, withStart, 1, 0, M.Rows(), points, dlLine, style, clBlack, false);
    } else if (A->IsLegacy()) {
        // The straight-line analyses plot their own abscissa: time, t / r²,
        // the distance or t / t'.
        TMtx legacy;
        const int index = A->IndexOf(AL);
        bool made = false;
        switch (A->LegayMethodID()) {
        case lmCooperJacobTime: made = A->MakeCJ1MTX(&legacy, index, true); break;
        case lmCooperJacobDistance: made = A->MakeCJ2MTX(&legacy, index); break;
        case lmCooperJacobComposite: made = A->MakeCJ3MTX(&legacy, index, true); break;
        case lmTheisRecovery: made = A->MakeRecoveryMTX(&legacy, index); break;
        default: break;
        }
        // A method without a case above, or one whose matrix could not be made, plots no points,
        // though the well keeps its legend entry.
        if (made && legacy.Rows() > 0 && legacy.Cols() >= 2)
            series(P, legacy, 1, 0, legacy.Rows() - 1, points, dlNone, style, clBlack, false);
    } else if (isSlug(A) && P.Chart.LeftAxis()->Log()) {
        // A slug test's head falls below the start level on one side or the
        // other; the logarithmic axis shows its size.
        TMtx absolute(M.Rows(), 2);
        // A head of -0.35 is plotted as 0.35, since a logarithmic axis has no place for negative
        // values. The absolute values go into a separate matrix, so the list keeps its signs.
        for (int r = 0; r < M.Rows(); ++r) {
            absolute(r, 0) = M(r, 0);
            absolute(r, 1) = std::fabs(M(r, 1));
        }
        series(P, absolute, 1, 0, last, points, dlNone, style, clBlack, false);
    } else {
        series(P, M, 1, 0, last, points, dlNone, style, clBlack, false);
    }
    if (A->TimeDrawdown() && A->DrawMeasuredData()) {
        const TPointerStyle *raw = listStyle(A, AL, 1);
        addLegend(P, wellName(AL) + chartText(" (Obs. data)"), raw);
        TMtx measured;
        AL->MakeDataMtx(A->TimeRange(), A->TimeStart(), A->TimeEnd(), &measured);
        if (measured.Rows() > 0)
            series(P, measured, 1, 0, measured.Rows() - 1, points, A->DrawWaterlevelLine() ? dlLine : dlNone, raw,
                   clBlack, A->DrawWaterlevelLine());
    }
}

void TAnalysisChartRenderer::drawDataDerivative(Pass &P, TAnalysisDatalist *AL)
{
    const TMtx &M = AL->Mtx();
    // Three rows are the fewest that leave an inner point: rows 1 to Rows - 2 are drawn, which is
    // row 1 alone for 3 rows and rows 1 to 8 for 10.
    if (M.Rows() <= 2 || M.Cols() < 3)
        return;
    const TPointerStyle *style = listStyle(P.A, AL, 2);
    addLegend(P, wellName(AL) + chartText(" (Derivative)"), style);
    // The end points of a derivative have only one neighbour and are left out.
    series(P, M, 2, 1, M.Rows() - 2, P.A->DrawDatapoints(), dlNone, style, clBlack, false);
}

void TAnalysisChartRenderer::drawLine(Pass &P, TAnalysisDatalist *AL) const
{
    double a = 0;
    double b = 0;
    // Nothing is drawn when the test has no line parameters to give. AL may be null here: the
    // specific-capacity drawing has no data list and passes none.
    if (P.A->Test()->GetLineParams(P.A, AL, a, b))
        P.Chart.DrawStraightLine(P.C, a, b, *P.Chart.TopAxis(), *P.Chart.LeftAxis(), clBlack, P.A->LineWidth());
}

void TAnalysisChartRenderer::drawModelCurve(Pass &P, TAnalysisDatalist *AL)
{
    TAnalysis *A = P.A;
    if (AL->Mtx().Rows() <= 1)
        return;
    // These slug methods get a line for each list, on screen and in a report alike.
    if (A->IsStraightLineSlugMethod()) {
        drawLine(P, AL);
        return;
    }
    if (A->IsLegacy()) {
        // Exactly one list is active, which decides who draws the line. In a report the renderer
        // draws the lines itself; on screen it leaves the active list's line to the chart and
        // draws those of the other lists.
        const bool active = AL == A->ActiveList();
        if (A->LegayMethodID() == lmCooperJacobDistance) {
            // One line serves all wells of the distance plot, so it is drawn once, on the active
            // list's turn, instead of once per list.
            if (P.Report && active)
                drawLine(P, AL);
        } else if (active && !P.Report) {
            // On screen the active list's line is the chart's interactive
            // fit line, drawn by the chart itself; the renderer marks where
            // the straight line stops being valid.
            auto *test = dynamic_cast<TPumptest *>(A->Test());
            const double limit = test ? test->GetCJCondition(A, AL) : 0;
            // A limit of 0, also used when the test is not a pumping test, means there is nothing
            // to mark.
            if (limit > 0)
                P.Chart.DrawVerticalLine(P.C, limit, *P.Chart.TopAxis(), *P.Chart.LeftAxis(), clBlue, 1,
                                         PenStyle::Dot);
        } else {
            drawLine(P, AL);
        }
        return;
    }

    std::vector<double> range;
    P.Chart.TopAxis()->RangeValues(&range, P.Chart.ChartWidth(), 10);
    const double tMin = AL->MinTime(false);
    const double tMax = AL->MaxTime();
    std::vector<double> times;
    // Stopping at the first sample beyond tMax relies on ascending samples. With readings from 35
    // to 950 and samples 30, 40, 900 and 1000, this keeps 40 and 900, and the steps below add 35
    // and 950 at the ends.
    for (double t : range) {
        if (t > tMax)
            break;
        if (t >= tMin)
            times.push_back(t);
    }
    // This must come before front() and back(), which need a non-empty vector. When no sample
    // falls between the first and last reading, the list gets no curve.
    if (times.empty())
        return;
    // The samples fall on whole millimetres, so the last one lies up to a
    // millimetre short of the last reading (and the first after the first):
    // the curve ends exactly at the data. A first time of 0 has no place on
    // a logarithmic axis.
    if (times.front() > tMin && (tMin > 0 || !P.Chart.TopAxis()->Log()))
        times.insert(times.begin(), tMin);
    if (times.back() < tMax)
        times.push_back(tMax);
    const bool derivative = A->ViewTypecurveDerivation();
    TMtx curve(static_cast<int>(times.size()), derivative ? 3 : 2);
    // The times have to be in column 0 before the test computes the drawdown for them.
    for (int r = 0; r < curve.Rows(); ++r)
        curve(r, 0) = times[r];
    if (!A->Test()->GetTypeCurveDrawdown(A, AL, &curve, derivative, true))
        return;
    const TPointerStyle *style = listStyle(A, AL, 0);
    const int last = curve.Rows() - 1;
    if (A->ViewTypecurve()) {
        // The sign is removed in a copy, so the derivative below is still drawn from the computed
        // matrix.
        TMtx shown = curve;
        if (isSlug(A) && P.Chart.LeftAxis()->Log())
            for (int r = 0; r < shown.Rows(); ++r)
                shown(r, 1) = std::fabs(shown(r, 1));
        series(P, shown, 1, 0, last, false, dlLine, style, modelCurveColor(style, false), false);
    }
    // The end rows are left out as for the measured derivative: 50 samples draw rows 1 to 48. With
    // one or two samples the span is empty and series draws nothing.
    if (derivative && curve.Cols() > 2)
        series(P, curve, 2, 1, last - 1, false, dlLine, style, modelCurveColor(style, true), false);
}

void TAnalysisChartRenderer::drawDischargeSeries(Pass &P)
{
    auto *test = dynamic_cast<TPumptest *>(P.A->Test());
    if (!test || !test->DischargeList)
        return;
    TAnalysis *A = P.A;
    for (int i = 0; i < test->DischargeList->Count(); ++i) {
        TTimeDischarge *Q = test->DischargeList->Items(i);
        // The matrix is refreshed before MTX() is read below, so the histogram follows the current
        // discharge data.
        Q->RefreshMTX(nullptr, nullptr, false);
        const TPointerStyle *style = styleOf(Q->Well(), 0, A->MarkerSize());
        const QString name = Q->Well() ? Q->Well()->Name() : QString();
        bool listed = false;
        // Names are compared as whole texts, so an entry with a suffix such as " (Derivative)"
        // does not count as the well's own.
        for (const TLegendItem &item : P.Legend)
            listed = listed || item.Text == name;
        if (!listed)
            addLegend(P, name, style);
        const TMtx &M = Q->MTX();
        if (M.Rows() == 0 || M.Cols() < 2)
            continue;
        // The histogram is scaled on the discharge axis, so it calls DrawData directly; series
        // always uses the left axis.
        P.Chart.DrawData(P.C, &M, 0, 1, 0, M.Rows() - 1, *P.Chart.TopAxis(), *P.Chart.QAxis(), A->DrawDatapoints(),
                         dlHistogram, A->LineWidth(), style ? style->Style() : msCircle,
                         style ? style->Size() : A->MarkerSize(), style ? style->Color() : clBlack, clBlack,
                         A->FillQ(), A->FillQColor(), false);
    }
}

void TAnalysisChartRenderer::drawSpecificCapacity(Pass &P)
{
    auto *test = dynamic_cast<TPumptest *>(P.A->Test());
    TDischargeWaterlevel *steps = test ? test->DischargeWaterlevel() : nullptr;
    if (!steps)
        return;
    TAnalysis *A = P.A;
    const TPointerStyle *style = styleOf(steps->Well(), 0, A->MarkerSize());
    addLegend(P, steps->Well() ? steps->Well()->Name() : QString(), style);
    steps->RefreshMTX(nullptr, nullptr, false);
    if (A->ViewData()) {
        TMtx M;
        int yCol = 1;
        // The two plots keep their ordinate in different columns: 1 in the well-losses matrix, 2
        // in the matrix of the discharge steps. The column check below therefore asks for two or
        // three columns.
        if (dynamic_cast<TWellLosses *>(A)) {
            test->MakeWellLossesMtx(&M);
        } else {
            M = steps->MTX();
            yCol = 2;
        }
        if (M.Rows() > 0 && M.Cols() > yCol)
            P.Chart.DrawData(P.C, &M, 0, yCol, 0, M.Rows() - 1, *P.Chart.TopAxis(), *P.Chart.LeftAxis(), true,
                             dlNone, A->LineWidth(), style ? style->Style() : msCircle,
                             style ? style->Size() : A->MarkerSize(), style ? style->Color() : clBlack, clBlack,
                             false, clBlack, true);
    }
    // On screen the chart's fit line shows the fitted line.
    if (P.Report)
        drawLine(P, nullptr);
}

// --- time bands -----------------------------------------------------------------

void TAnalysisChartRenderer::SetTimeMarkings(TAnalysis *A, TCmChart &Chart)
{
    // The old bands go first, so each early return below leaves none behind.
    Chart.TimeRanges.clear();
    if (!A || !A->ActiveList()) {
        Chart.SetDrawTimeMarkings(false);
        return;
    }
    // Exclude rules are given in time, so bands make no sense where the abscissa is a distance or
    // a dimensionless time.
    const bool on = Preferences().ShowTimeMarker && !A->RecoveryOnly() &&
                    A->LegayMethodID() != lmCooperJacobDistance && !A->Dimless();
    Chart.SetDrawTimeMarkings(on);
    if (!on)
        return;
    Chart.SetMarkingColor(Preferences().TimeMarkerColor);
    TAnalysisDatalist *AL = A->ActiveList();
    // The composite plot's abscissa is t / r², so its bands are too.
    double divisor = 1;
    auto *test = dynamic_cast<TPumptest *>(A->Test());
    // The distance r is measured from the pumping well, so it needs exactly one discharge entry.
    // In other cases the divisor stays 1 and the bands keep the rule's times.
    if (A->LegayMethodID() == lmCooperJacobComposite && test && test->DischargeList &&
        test->DischargeList->Count() == 1) {
        const TWell *pumpwell = test->DischargeList->Items(0)->Well();
        const TWell *well = AL->Datalist() ? AL->Datalist()->Well() : nullptr;
        if (pumpwell && well) {
            // The distance is converted from metres to the test's length unit before it is
            // squared.
            const double r = ConvertUnit(pumpwell->GetWellDistance(well), units::m, test->Unit_LMap());
            const double r2 = r * r;
            // A distance of zero, as for readings in the pumping well itself, would otherwise
            // divide the band limits by zero.
            if (std::isfinite(r2) && r2 != 0)
                divisor = r2;
        }
    }
    for (int i = 0; i < AL->Rules()->Count(); ++i) {
        const TExcludeRule *rule = AL->Rules()->Items(i);
        // With r = 10 the divisor is 100, and a rule from 500 to 2000 becomes a band from 5 to 20.
        Chart.TimeRanges.push_back(TTimeRange{rule->TimeStart() / divisor, rule->TimeEnd() / divisor});
    }
}

} // namespace brv
