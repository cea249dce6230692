#pragma once
// TAnalysis: one evaluation of one test. It applies a method prototype of
// the test kind's catalogue with its own copy of the assumptions to one
// analysis data list per observed data list, and carries what the analysis
// chart, the report and the fit need: time range, recovery switch,
// derivative settings, skin settings of the Papadopulos solution, the legacy
// straight-line id, type curves, comment and the chart's stored layout.
#include "model/analysis_datalist.h"
#include "model/datalist.h"
#include "model/deriv_setting.h"
#include "model/persist/object_list.h"
#include "model/persist/stream_font.h"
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
    const QString &LeftAxisText() const { return FLeftAxisText; }
    void SetLeftAxisText(const QString &v) { FLeftAxisText = v; }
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
