#pragma once
// The analysis chart and the diagnostic chart: what is drawn over the frame
// and axes that a TCmChart has already drawn. The analysis chart shows the
// observed data of every analysis data list with its derivative, the model
// curve or the straight fit line, the discharge histogram and the legend, or
// in the dimensionless view the type-curve family with the dimensionless
// data and model curves. The diagnostic chart shows drawdown and derivative
// on axes of their own.
//
// The renderer is owned by the main window, which hands it the open
// project's wells and marker styles; the screen (after-draw event), the
// clipboard copy and the report page call the same operations with their
// own canvas, on which the chart's mapping is already set. The renderer only
// reads the analysis and its test; the legacy distance-drawdown analysis
// gets its shared time parameter copied and a Moench method its block
// model, as the drawing needs.
#include "charts/cm_chart.h"

#include <QString>

#include <deque>
#include <vector>

namespace brv {

class TAnalysis;
class TAnalysisDatalist;
class TObjectList;
class TPointerStyleList;
class TProject;
class TTest;
class TWell;

class TAnalysisChartRenderer {
public:
    /// The project's wells (a data list's marker style follows its well's
    /// position here) and marker styles; either may be null, which draws
    /// every series with a black circle.
    void SetProject(const TObjectList *Wells, const TPointerStyleList *Styles)
    {
        FWells = Wells;
        FStyles = Styles;
    }
    /// The same from the open project; null when none is open.
    void SetProject(const TProject *Project);

    /// Draws the analysis on ACanvas over the chart just drawn there. Report
    /// is true when a report page draws: the chart's interactive fit line is
    /// then hidden and the straight lines are drawn as series instead. An
    /// absent analysis draws nothing.
    void DrawAnalysis(TAnalysis *A, TCmChart &Chart, Canvas &ACanvas, bool Report);
    /// The chart's shaded time bands: one per exclude rule of the active list.
    void SetTimeMarkings(TAnalysis *A, TCmChart &Chart);
    /// Left and bottom axes of the diagnostic chart from the analysis's
    /// diagnostic extremes, then one invalidation; without an analysis the
    /// axes stay as they were.
    void ScaleDiagnosticChart(TAnalysis *A, TCmChart &Chart);
    /// Drawdown and derivative of every list of a pumping-test analysis.
    void DrawDiagnostic(TAnalysis *A, TCmChart &Chart, Canvas &ACanvas);

    /// The smallest positive and the largest drawdown of the lists' model
    /// curves in the dimensionless view, over the chart's top axis as they
    /// are drawn; false (both NaN) when the view shows no model curve.
    static bool DimlessModelCurveRange(TAnalysis *A, TCmChart &Chart, double &Lowest, double &Largest);

    /// Number of abscissas of every dimensionless curve.
    static constexpr int kDimlessSamples = 200;
    /// Consecutive rows of a dimensionless curve, first to last.
    struct RowSpan {
        int first = 0;
        int last = -1;
    };

private:
    // One drawing pass: the analysis, the chart, the canvas and what is
    // collected on the way.
    struct Pass {
        TAnalysis *A;
        TCmChart &Chart;
        Canvas &C;
        bool Report;
        std::vector<TLegendItem> Legend;
    };

    /// The style of AWell + k x (number of wells), its size set to Size; a
    /// copy that lives until the next drawing (the project's styles stay as
    /// the user set them). Null without styles.
    const TPointerStyle *styleOf(const TWell *AWell, int k, int Size);
    const TPointerStyle *listStyle(const TAnalysis *A, const TAnalysisDatalist *AL, int k);
    static TColor modelCurveColor(const TPointerStyle *Style, bool Derivative);
    static QString chartText(const char *source);
    static QString wellName(const TAnalysisDatalist *AL);
    void addLegend(Pass &P, const QString &Text, const TPointerStyle *Style) const;
    /// DrawData on the top and left axes with the marker of Style.
    void series(Pass &P, const TMtx &M, int YCol, int First, int Last, bool Points, TDataLineStyle Line,
                const TPointerStyle *Style, TColor LineColor, bool LineOrigin) const;

    // Dimensional view.
    void drawMeasuredData(Pass &P, TAnalysisDatalist *AL);
    void drawDataDerivative(Pass &P, TAnalysisDatalist *AL);
    void drawModelCurve(Pass &P, TAnalysisDatalist *AL);
    void drawDischargeSeries(Pass &P);
    void drawSpecificCapacity(Pass &P);
    void drawLine(Pass &P, TAnalysisDatalist *AL) const;

    // Dimensionless view.
    /// Column 0 of a kDimlessSamples-row matrix over the top axis.
    static TMtx dimlessAbscissas(TCmChart &Chart, bool WithDerivative);
    void drawTypeCurveFamily(Pass &P);
    void drawDimlessData(Pass &P, TAnalysisDatalist *AL);
    void drawDimlessModelCurves(Pass &P, TAnalysisDatalist *AL);
    /// A list's model curve over the top axis (columns: tD, sD and with
    /// Derivative its derivative) and the stretches of it whose values can
    /// be trusted (Spans, in order); false when the list has none.
    static bool dimlessModelCurve(TAnalysis *A, TAnalysisDatalist *AL, TCmChart &Chart, bool Derivative, TMtx &M,
                                  std::vector<RowSpan> &Spans);

    const TObjectList *FWells = nullptr;
    const TPointerStyleList *FStyles = nullptr;
    std::deque<TPointerStyle> FStyleCopies;
};

} // namespace brv
