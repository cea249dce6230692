#pragma once
// TAnalysis: one evaluation of one test. It applies a method prototype of
// the test kind's catalogue with its own copy of the assumptions to one
// analysis data list per observed data list, and carries what the analysis
// chart, the report and the fit need: time range, recovery switch,
// derivative settings, skin settings of the Papadopulos solution, the legacy
// straight-line id, type curves, comment and the chart's stored layout.
#include "charts/cm_line.h"
#include "model/analysis_datalist.h"
#include "model/analysis_dialogs.h"
#include "model/datalist.h"
#include "model/deriv_setting.h"
#include "foundation/persist/object_list.h"
#include "foundation/persist/stream_font.h"
#include "platform/binary_stream.h"
#include "platform/color.h"
#include "platform/dates.h"
#include "solutions/method.h"
#include "solutions/typecurve.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace brv {

class Canvas;
class TResultsTable;
class TTest;

enum TPapaCalculate : std::int32_t { pcWellboreOnly, pcCalcSkin, pcCalcWellbore };

/// Legacy straight-line evaluations that an analysis may carry instead of a
/// catalogue method (LegayMethodID).
inline constexpr int lmCooperJacobTime = 650;
inline constexpr int lmCooperJacobDistance = 651;
inline constexpr int lmCooperJacobComposite = 652;
inline constexpr int lmTheisRecovery = 653;

class TAnalysis;

/// The parameters of a data list that left its analysis, kept so that the
/// list gets them back when it is added again.
class TOldParam : public TObjectListOf<TMethodParam> {
public:
    /// Copies of ADL's parameters in order and its observed list; empty for null.
    explicit TOldParam(const TAnalysisDatalist *ADL);
    QString ClassName() const override { return QStringLiteral("TOldParam"); }
    /// Assigns the remembered values to ADL's parameters at the positions
    /// both have.
    virtual void AssignToADL(TAnalysisDatalist *ADL) const;
    TDatalist *Datalist = nullptr;
};

class TAnalysis : public TObjectListOf<TAnalysisDatalist> {
public:
    BRV_STREAM_CLASS(TAnalysis)
    using TNotifyEvent = std::function<void(TObject *Sender)>;

    /// A new analysis of ATest (which may be null) without data lists.
    explicit TAnalysis(TTest *ATest);
    /// Bare instance for the class registry; ReadData creates the owned
    /// members.
    explicit TAnalysis(TBare);
    ~TAnalysis() override;

    /// Copies Source through its stream (so the kinds copy their own values
    /// too) into this new analysis; nothing for null.
    virtual void Assign(const TAnalysis *Source);

    void ReadData(BinaryStream &S) override;
    void WriteData(BinaryStream &S) const override;

    /// Index of the first data list observing ADatalist, or -1.
    virtual int IndexOfDatalist(const TDatalist *ADatalist) const;
    /// Adds an analysis data list for ADatalist with copies of the method's
    /// parameters; false when it is already there.
    virtual bool AddData(TDatalist *ADatalist);
    /// Removes ADatalist's data list, remembering its parameters; false when
    /// it is not there.
    virtual bool RemoveData(const TDatalist *ADatalist);
    /// Connects the data lists read from a stream: in a pumping test each to
    /// the element of AList at its stored position (a list whose position
    /// names none is dropped); in any other test all to the test's one
    /// water-level list.
    virtual void InitWaterlevelData(TObjectList *AList);
    /// Every data list evaluates ADatalist.
    virtual void SetWaterlevelData(TDatalist *ADatalist);
    /// Drops the parameters remembered for ADatalist, which is about to be
    /// freed: a later list at the same address must not inherit them.
    virtual void ForgetDatalist(const TDatalist *ADatalist);
    /// RefreshMtx of ADatalist's data list, if there is one.
    virtual void UpdateData(const TDatalist *ADatalist);
    virtual bool WellIsUsed(const TWell *AWell) const;
    /// Frees every data list whose observed list belongs to AWell.
    virtual void DeleteWellObjects(const TWell *AWell);
    virtual void SetActiveByDatalist(const TDatalist *ADatalist);
    /// RefreshMtx of every data list in order.
    virtual void UpdateDataForTimeLimits();
    /// Rebuilds the prepared matrix of one data list from the analysis's
    /// time range and derivative settings.
    virtual void RefreshMtx(TAnalysisDatalist *AL);
    /// Changes the aquifer assumptions and with them the method (pumping
    /// tests); values at the positions in KeepParams survive.
    virtual void ChangeAssumption(TAquiferType AType, TAquiferExtent AExtent, TAquiferIsotropy AIsotropy,
                                  TPumprate APumprate, TWellPenetrating APenetrating,
                                  const std::vector<int> &KeepParams, int AOption);
    virtual void ChangeMethod(TMethod *NewMethod);
    virtual void ConvertLength(TConvType NewLength);
    virtual void ConvertTransmissivity(TConvType NewTransmissivity);
    /// LegayMethodID is not 0.
    virtual bool IsLegacy() const { return FLegayMethodID != 0; }
    /// The kinds with a discharge-dependent line convert here.
    virtual void ConvertDischarge(TConvType) {}
    /// Converts TimeStart and TimeEnd from the test's time unit into NewTime
    /// (only with a test), then the data lists' parameters.
    virtual void ConvertTime(TConvType NewTime);
    /// Converts a parameter into the test's length, time and transmissivity
    /// units in turn; nothing without a parameter or test.
    virtual void ConvertMethodParamToTestUnit(TMethodParam *TheParam) const;

    // --- editors (analysis_editors.cpp); each true when its dialog closed with OK
    /// The time range; RedrawEvent fires after every Apply and OK.
    virtual bool DlgTimeRangeExecute(const QString &UnitTimeStr, TNotifyEvent RedrawEvent);
    /// The exclude rules of the active data list; false without one.
    virtual bool EditRules(TNotifyEvent TheRedrawEvent);
    virtual bool EditComment();
    virtual bool EditDerivative();
    /// The fit limits of the active list's visible parameters, the
    /// iteration limit and the tolerance; false without an active list.
    virtual bool EditFitSettings();
    /// The skin settings of the Papadopulos-Cooper solution; any other
    /// method only says that it has none.
    virtual bool ShowMoreParams();
    /// The analysis-parameter window: shows this analysis, hides, and
    /// refreshes its units after a unit conversion.
    virtual void ShowParams();
    virtual void HideParams();
    virtual void UpdateParamsFormUnits();

    // Handlers of the dialogs' controls.
    /// Takes the selected range with its limits, all or nothing: an entry
    /// that is not a number is reported and leaves the analysis unchanged
    /// (false). Then the data follow the limits and the chart is redrawn.
    virtual bool TimeRangeApplyClick(const TTimeRangeDialogState &Dialog, TObject *Sender);
    virtual void ExcludeRulesChanged(TObject *Sender);
    virtual void DerivWellsClick(TDerivativeDialogState &Dialog);
    virtual void DerivApplyClick(TDerivativeDialogState &Dialog, TObject *Sender);
    virtual void DerivMethodChange(TDerivativeDialogState &Dialog);
    virtual void DerivLSpacingChange(TDerivativeDialogState &Dialog);
    virtual void DerivModeClick(TDerivativeDialogState &Dialog);

    // --- what applies to this analysis (analysis_texts.cpp) ---------------
    virtual bool CanRecovery() const;
    virtual bool HasTypecurves() const;
    virtual bool HasModels() const { return true; }
    virtual bool HasAssumptions() const;
    virtual bool HasAnalysisLine() const { return !FTimeDrawdown; }
    virtual bool HasDerivation() const;
    virtual bool HasDiagnosticGraph() const;
    virtual bool HasDataExclude() const { return FActiveList != nullptr; }
    virtual bool HasTimeRange() const { return true; }
    virtual bool HasDefaultLeftAxisCaption() const;
    virtual bool HasDefaultTopAxisCaption() const { return FTimeDrawdown; }
    virtual bool HasDefaultTypecurves() const;
    virtual bool GetHasFitLine() const;
    bool HasFitLine() const { return GetHasFitLine(); }
    /// Whether the method is Hvorslev or Bouwer-Rice.
    bool IsStraightLineSlugMethod() const;

    // Texts.
    virtual QString GetAnalysisMethodName() const;
    QString AnalysisMethodName() const { return GetAnalysisMethodName(); }
    /// Rich text shown with the analysis; its link "method" chooses a new
    /// method.
    virtual QString MethodDescription() const;
    virtual QString AnalysisLineText() const;
    virtual QString ChartXAxisName() const;
    virtual QString DefaultLeftAxisCaption() const;
    virtual QString DefaultTopAxisCaption() const;
    virtual QString LeftAxisUnitText() const;
    virtual QString TopAxisUnitText() const;
    virtual QString QAxisUnitText() const;

    /// Well-bore storage CD of a Papadopulos-Cooper analysis from its first
    /// data list, rc^2 / (2 rw^2 SD); NaN for other methods, without a data
    /// list, or when rw or SD is 0. The two conversions between a skin
    /// factor and the apparent storage CD(A) are NaN with it.
    virtual double GetPapaCD() const;
    virtual double GetAgarwalSigma(double CDAgarwal) const;
    virtual double GetAgarwalCD(double SigmaAgarwal) const;

    /// Hydraulic conductivity of a Butler high-K analysis of a slug test in
    /// the conductivity unit of the test's transmissivity unit; NaN for
    /// other methods and tests.
    virtual double GetHighKValue() const;
    /// "K [<unit>] = <value>" for that analysis, empty for others.
    virtual QString GetHighK() const;

    // --- report blocks (analysis_table.cpp), page units of 0.1 mm; each
    // returns the height it used.
    virtual int DrawTable(Canvas &ACanvas, int Top, int Left, int Width);
    /// What DrawTable draws: captions, row labels, values (into Values, to
    /// which the table points) and masks; false without a data list.
    bool FillResultsTable(TResultsTable &Table, TMtx &Values) const;
    virtual int DrawComment(Canvas &ACanvas, int Top, int Left, int Width);

    // Data preparation: the matrices and numbers that the charts, the
    // straight-line fits and the results table read.

    /// Rows of source whose include flag (column 3) is positive, columns 0
    /// and 1, into destination.
    virtual void CopyIncludedPoints(const TMtx *source, TMtx *destination) const;
    /// Cooper-Jacob time-drawdown: (time, drawdown) of the prepared matrix,
    /// all rows or the included ones, Jacob-corrected where that applies.
    virtual bool MakeCJ1MTX(TMtx *AMTX, int DataIndex, bool AllData) const;
    /// Cooper-Jacob distance-drawdown: the one row (distance in the map
    /// unit, drawdown nearest to the list's time parameter).
    virtual bool MakeCJ2MTX(TMtx *AMTX, int DataIndex) const;
    /// Cooper-Jacob composite: (t / r2, drawdown).
    virtual bool MakeCJ3MTX(TMtx *AMTX, int DataIndex, bool AllData) const;
    /// Theis recovery from the observed matrix: (t / t', residual drawdown)
    /// of the readings after the end of pumping.
    virtual bool MakeRecoveryMTX(TMtx *AMTX, int DataIndex) const;
    virtual double XPressMinRecoveryTime() const;
    virtual double XPressMaxRecoveryTime() const;
    virtual double XPressMaxRecoveryDrawdown() const;
    /// Dimensionless time and drawdown of AL's prepared matrix with its own
    /// parameters; either vector may be null.
    virtual bool GetDimlessData(const TAnalysisDatalist *AL, TVec *td, TVec *sd) const;
    /// The sign the analysis chart's fitted line must keep.
    virtual TLineSlope GetLineSlope() const;
    /// The b values of partially penetrating wells, for all lists (the first
    /// failure's message in ErrorMsg) or for one.
    virtual bool CheckWellBValues(QString &ErrorMsg) const;
    virtual bool CheckWellBValues(const TAnalysisDatalist *ADL, QString &ErrorMsg) const;
    /// Extremes over the data lists for the chart axes (dimensionless ones
    /// in dimensionless mode).
    virtual double MaxTime() const;
    virtual double MinTime() const;
    virtual double MaxDrawdown() const;
    virtual double MinDrawdown(bool GreaterZero) const;
    virtual double MaxDiagnosticDrawdown() const;
    virtual double MinDiagnosticDrawdown() const;
    virtual double MinDiagnosticTime() const;
    virtual double MaxDiagnosticTime() const;
    /// The range of the analysis chart's bottom axis.
    virtual void MinMaxXAxis(double &Min, double &Max) const;
    /// Whether drawdowns of this analysis get Jacob's correction for an
    /// unconfined aquifer.
    bool JacobCorrectionApplies() const;

    /// Whether the owning test evaluates its data with the pumping-test
    /// catalogue.
    bool ForPumptest() const;
    /// The catalogue that belongs to the owning test's kind.
    TObjectListOf<TMethod> *Catalogue() const;

    // Properties.
    const QString &Comment() const { return FComment; }
    void SetComment(const QString &v) { FComment = v; }
    const QString &MadeBy() const { return FMadeBy; }
    void SetMadeBy(const QString &v) { FMadeBy = v; }
    const QString &Name() const { return FName; }
    void SetName(const QString &v) { FName = v; }
    TDateTime Date() const { return FDate; }
    void SetDate(TDateTime v) { FDate = v; }
    TObjectList *WLDataList() const { return FWLDataList; }
    void SetWLDataList(TObjectList *v) { FWLDataList = v; }
    AnalysisObj::TTimeRange TimeRange() const { return FTimeRange; }
    void SetTimeRange(AnalysisObj::TTimeRange v) { FTimeRange = v; }
    double TimeEnd() const { return fTimeEnd; }
    void SetTimeEnd(double v) { fTimeEnd = v; }
    double TimeStart() const { return fTimeStart; }
    void SetTimeStart(double v) { fTimeStart = v; }
    TMethod *Method() const { return FMethod; }
    void SetMethod(TMethod *v) { FMethod = v; }
    TAnalysisDatalist *ActiveList() const { return FActiveList; }
    void SetActiveList(TAnalysisDatalist *v) { FActiveList = v; }
    TTest *Test() const { return fTest; }
    void SetTest(TTest *v) { fTest = v; }
    /// The analysis chart's stored layout, opaque here.
    const QByteArray &ChartStream() const { return FChartStream; }
    QByteArray &ChartStream() { return FChartStream; }
    bool ViewDataDerivation() const { return FViewDataDerivation; }
    void SetViewDataDerivation(bool v) { FViewDataDerivation = v; }
    bool ViewTypecurve() const { return FViewTypecurve; }
    void SetViewTypecurve(bool v) { FViewTypecurve = v; }
    bool ViewData() const { return FViewData; }
    void SetViewData(bool v) { FViewData = v; }
    bool ViewTypecurveDerivation() const { return FViewTypecurveDerivation; }
    void SetViewTypecurveDerivation(bool v) { FViewTypecurveDerivation = v; }
    TMethAssumption *MethAssumption() const { return FMethAssumption.get(); }
    const QString &Enclosure() const { return FEnclosure; }
    void SetEnclosure(const QString &v) { FEnclosure = v; }
    int MarkerSize() const { return FMarkerSize; }
    void SetMarkerSize(int v) { FMarkerSize = v; }
    bool RecoveryOnly() const { return FRecoveryOnly; }
    void SetRecoveryOnly(bool v) { FRecoveryOnly = v; }
    bool Dimless() const { return FDimless; }
    void SetDimless(bool v) { FDimless = v; }
    bool TimeDrawdown() const { return FTimeDrawdown; }
    void SetTimeDrawdown(bool v) { FTimeDrawdown = v; }
    bool ViewDischarge() const { return FViewDischarge; }
    void SetViewDischarge(bool v) { FViewDischarge = v; }
    bool FillQ() const { return FFillQ; }
    void SetFillQ(bool v) { FFillQ = v; }
    int LineWidth() const { return FLineWidth; }
    void SetLineWidth(int v) { FLineWidth = v; }
    TColor FillQColor() const { return FFillQColor; }
    void SetFillQColor(TColor v) { FFillQColor = v; }
    bool DrawWaterlevelLine() const { return FDrawWaterlevelLine; }
    void SetDrawWaterlevelLine(bool v) { FDrawWaterlevelLine = v; }
    bool DrawMeasuredData() const { return FDrawMeasuredData; }
    void SetDrawMeasuredData(bool v) { FDrawMeasuredData = v; }
    bool DrawDatapoints() const { return FDrawDatapoints; }
    void SetDrawDatapoints(bool v) { FDrawDatapoints = v; }
    const QString &StrUser() const { return FStrUser; }
    void SetStrUser(const QString &v) { FStrUser = v; }
    /// The stored caption of the drawdown axis.
    const QString &LeftAxisText() const { return FLeftAxisText; }
    void SetLeftAxisText(const QString &v)
    {
        FLeftAxisText = v;
        FDefaultLeftAxisCaption = false;
    }
    /// Until a caption is set, the drawdown axis shows the default one of
    /// the chart's default layout; the stored text stays as it was.
    void UseDefaultLeftAxisCaption() { FDefaultLeftAxisCaption = true; }
    bool UsesDefaultLeftAxisCaption() const { return FDefaultLeftAxisCaption; }
    /// The caption the drawdown axis shows: the default one, in the current
    /// language, while UsesDefaultLeftAxisCaption; else the stored text.
    QString LeftAxisCaption() const;
    const QString &TopAxisText() const { return FTopAxisText; }
    void SetTopAxisText(const QString &v) { FTopAxisText = v; }
    const QString &QAxisText() const { return FQAxisText; }
    void SetQAxisText(const QString &v) { FQAxisText = v; }
    int LegayMethodID() const { return FLegayMethodID; }
    /// Stores the id; for a legacy id the data lists' parameters are cut
    /// down to the straight line's two (see the data-list operations).
    virtual void SetLegayMethodID(int v);
    TBlockGeometry BlockGeometry() const { return FBlockGeometry; }
    void SetBlockGeometry(TBlockGeometry v) { FBlockGeometry = v; }
    TFlowState FlowState() const { return FFlowState; }
    void SetFlowState(TFlowState v) { FFlowState = v; }
    /// What a computation of this analysis's method needs besides numbers:
    /// the message sink and the fracture-block model.
    TMethodContext MethodContext(IMessageSink *Messages = nullptr) const
    {
        TMethodContext context;
        context.Messages = Messages;
        context.BlockGeometry = FBlockGeometry;
        context.FlowState = FFlowState;
        return context;
    }
    /// The common derivative setting.
    TDerivSetting *DerivSetting() const { return FDerivSetting.get(); }
    bool SameDeriv() const { return FSameDeriv; }
    void SetSameDeriv(bool v) { FSameDeriv = v; }
    const TNotifyEvent &OnRedrawChart() const { return FOnRedrawChart; }
    void SetOnRedrawChart(TNotifyEvent v) { FOnRedrawChart = std::move(v); }
    bool ShowDefaultTypecurves() const { return FShowDefaultTypecurves; }
    void SetShowDefaultTypecurves(bool v) { FShowDefaultTypecurves = v; }
    bool PapaShowInReport() const { return FPapaShowInReport; }
    void SetPapaShowInReport(bool v) { FPapaShowInReport = v; }
    double PapaCDA() const { return FPapaCDA; }
    void SetPapaCDA(double v) { FPapaCDA = v; }
    double PapaSF() const { return FPapaSF; }
    void SetPapaSF(double v) { FPapaSF = v; }
    TPapaCalculate PapaCalculate() const { return FPapaCalculate; }
    void SetPapaCalculate(TPapaCalculate v) { FPapaCalculate = v; }

    std::unique_ptr<TStreamFont> CommentFont;
    /// Parameters remembered from removed data lists; memory only.
    std::unique_ptr<TObjectListOf<TOldParam>> OldParamsList;
    std::unique_ptr<TTypecurveList> TypecurveList;

protected:
    /// Before writing: stores in every data list its position in the test's
    /// water-level lists (pumping test) or -2 (other tests).
    virtual void PrepareDatalistIndices() const;

private:
    void createOwnedMembers();
    /// A copy of the parameter converted into the test's units.
    std::unique_ptr<TMethodParam> testUnitCopy(const TMethodParam *Prototype) const;
    /// The "Time" parameter of the distance-drawdown straight line.
    std::unique_ptr<TMethodParam> legacyTimeParam() const;

    QString FComment;
    QString FMadeBy;
    QString FName;
    TDateTime FDate = 0;
    TObjectList *FWLDataList = nullptr;
    AnalysisObj::TTimeRange FTimeRange = trAll;
    double fTimeEnd = 0;
    double fTimeStart = 0;
    TMethod *FMethod = nullptr;
    TAnalysisDatalist *FActiveList = nullptr;
    TTest *fTest = nullptr;
    QByteArray FChartStream;
    bool FViewDataDerivation = false;
    bool FViewTypecurve = false;
    bool FViewData = false;
    bool FViewTypecurveDerivation = false;
    std::unique_ptr<TMethAssumption> FMethAssumption;
    QString FEnclosure;
    int FMarkerSize = 0;
    bool FRecoveryOnly = false;
    bool FDimless = false;
    bool FTimeDrawdown = false;
    bool FViewDischarge = false;
    bool FFillQ = false;
    int FLineWidth = 0;
    TColor FFillQColor = 0;
    bool FDrawWaterlevelLine = false;
    bool FDrawMeasuredData = false;
    bool FDrawDatapoints = false;
    QString FStrUser;
    QString FLeftAxisText;
    // Shown, not stored: the caption is computed for the default layout.
    bool FDefaultLeftAxisCaption = false;
    QString FTopAxisText;
    QString FQAxisText;
    int FLegayMethodID = 0;
    TBlockGeometry FBlockGeometry = bgSlab;
    TFlowState FFlowState = fsSteady;
    std::unique_ptr<TDerivSetting> FDerivSetting;
    bool FSameDeriv = false;
    TNotifyEvent FOnRedrawChart;
    bool FShowDefaultTypecurves = false;
    bool FPapaShowInReport = false;
    double FPapaCDA = 0;
    double FPapaSF = 0;
    TPapaCalculate FPapaCalculate = pcWellboreOnly;
    /// Set by ChangeMethod when it has just put in a method of its own,
    /// read and cleared by the next ChangeAssumption.
    bool FMethodJustReplaced = false;
    TNotifyEvent FRedrawGraph;
    TNotifyEvent FOnExcludeRange;
};

/// Start-up step: makes TAnalysis known to the class registry.
void RegisterAnalysisClasses();

} // namespace brv
