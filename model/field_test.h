#pragma once
// TTest: what every kind of field test (pumping, slug, Lugeon) has in
// common: descriptive data, six units, aquifer thickness and type, the
// barometric-efficiency pairs, the global corrections, the analyses, the two
// result caches and the operations built on them. The forward model itself
// (ComputeDrawdowns) and the well roles belong to the kinds.
#include "model/analysis.h"
#include "model/datalist.h"
#include "foundation/persist/object_list.h"
#include "model/result_cache.h"
#include "foundation/units.h"
#include "model/well.h"
#include "platform/binary_stream.h"
#include "platform/dates.h"
#include "platform/matrix.h"
#include "solutions/method.h"
#include "solutions/method_param.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace brv {

class TAnalysisDatalist;
class TBarometricCorrection;
class TTrendCorrection;
class TOptControl;
class IMessageSink;
class TTypecurve;
class Canvas;
class TCmChart;

/// Reference of the water levels of a test; not stored, every test read
/// from a file has csDefault. Scoped, because the logger import's own
/// coordinate enumeration already uses some of these names.
enum class TTestCoordinateSystem : std::uint8_t { csDefault, csSealevel, csBenchmark, csDrawdown };

/// The analyses of a test; a stored item that is not an analysis is refused.
using TAnalysisList = TObjectListOf<TAnalysis>;

/// The forward model of one analysis data list with everything that does
/// not depend on the parameter values (geometry, rate steps, unit factors)
/// worked out once, so that the many evaluations of a fit only run the
/// method. It reads the test as it was when it was prepared.
class TDrawdownModel {
public:
    virtual ~TDrawdownModel() = default;
    /// Drawdowns in metres at Times (seconds) for Params into Result, which
    /// is resized to Times; false when the model cannot compute them.
    virtual bool Compute(const TMethodParamList &Params, const TVec &Times, TVec &Result) = 0;
};

class TTest : public TObject {
public:
    /// Default units from the user settings, an empty owning analysis list,
    /// no thickness, an empty BE list, empty caches.
    TTest();
    /// Bare instance for the class registry; Read creates what it owns.
    explicit TTest(TBare) {}
    ~TTest() override;
    TTest(const TTest &) = delete;
    TTest &operator=(const TTest &) = delete;

    QString ClassName() const override { return QStringLiteral("TTest"); }

    virtual void SetWellList(TObjectList *AWellList) { FWellList = AWellList; }
    virtual TConvType GetUnit_K() const { return ConductivityUnitOfTransmissivity(FUnit_Tra); }
    /// Model drawdowns in metres for AL at Times (seconds) with Params;
    /// OptControl and Msgs may be null. The kinds implement it.
    virtual bool ComputeDrawdowns(TAnalysis *A, TAnalysisDatalist *AL, const TMethodParamList &Params,
                                  const TVec &Times, TVec &Result, TOptControl *OptControl, IMessageSink *Msgs);
    /// The model of AL prepared for many evaluations; its messages go to
    /// OptControl and Msgs (either may be null). Null when the inputs are
    /// refused, the messages saying why. By default every evaluation runs
    /// ComputeDrawdowns.
    virtual std::unique_ptr<TDrawdownModel> PrepareDrawdowns(TAnalysis *A, TAnalysisDatalist *AL,
                                                             TOptControl *OptControl, IMessageSink *Msgs);
    /// The messages of a model that refuses AL's inputs (a missing
    /// thickness, radius, b value...); empty when the model can compute.
    QStringList ModelInputProblems(TAnalysis *A, TAnalysisDatalist *AL);
    /// Writes the inputs that determine a drawdown series into Digest: the
    /// assumptions, the analysis data list, the well of its observed list,
    /// everything WriteDigestInputs adds and the times.
    virtual void MakeDigest(TAnalysis *A, TAnalysisDatalist *AL, TDigestStream &Digest, const TVec &Times);
    /// The rest of what the model reads besides the analysis data list: the
    /// test's length and time units, thickness and aquifer type, the
    /// method's catalogue and position, the analysis's block model and
    /// recovery switch. A kind whose model reads more (wells, rate steps)
    /// overrides it, calls this first and streams its own inputs behind;
    /// a series whose key misses an input is served stale.
    virtual void WriteDigestInputs(TAnalysis *A, TAnalysisDatalist *AL, BinaryStream &S) const;
    /// Fits the unlocked parameters of AL on the fit thread: by default the
    /// bounded Simplex over ComputeDrawdowns; straight-line kinds override it.
    virtual bool FitData(TAnalysis *A, TAnalysisDatalist *AL, TOptControl *OptControl);
    virtual int GetGroupID() const { return -1; }
    int GroupID() const { return GetGroupID(); }
    /// Whether the test is a pumping test (its kind's group number is 0);
    /// decides the method catalogue of its analyses.
    bool IsPumptest() const { return GetGroupID() == 0; }

    virtual void Read(BinaryStream &S);
    virtual void Write(BinaryStream &S) const;
    virtual void InitWells(TObjectList *AWellList) { SetWellList(AWellList); }
    virtual bool WellIsUsed(const TWell *AWell) const;
    virtual void DeleteWellObjects(const TWell *AWell);
    /// The barometric-efficiency dialog on BEObject (pressures in Unit_P,
    /// water levels in Unit_L); true for OK.
    virtual bool EditBEDlg();
    /// Edits (or creates and edits) the barometric correction and asks for
    /// the efficiency when it is still missing; false when cancelled.
    virtual bool AddBarometricCorrection();
    virtual TBarometricCorrection *BarometricCorrection() const;
    /// Edits (or creates and edits) the trend correction; one without trend
    /// data afterwards is dropped. The dialog's result.
    virtual bool AddTrendCorrection();
    virtual TTrendCorrection *TrendCorrection() const;
    virtual void UpdateData(const TDatalist *ADatalist);
    virtual TWellType GetWellType(const TWell *AWell) const;
    virtual void SetWellType(TWell *AWell, TWellType NewType);
    virtual TTimeWaterlevel *AddObsWell(TWell *AWell);
    /// ResultValues: column 0 the dimensionless times; receives the
    /// drawdowns in column 1 and, WithDerivation, the derivative in column 2.
    /// The curve follows the fracture-block model of A, or of the active
    /// analysis when A is null (the default model without either).
    virtual bool GetDimlessTypecurve(const TMethod *AMethod, const std::vector<double> &Params, TMtx &ResultValues,
                                     bool WithDerivation, const TAnalysis *A = nullptr);
    virtual bool GetDimlessTypecurve(const TTypecurve *T, TMtx &ResultValues, bool WithDerivation,
                                     const TAnalysis *A = nullptr);
    /// Model drawdowns for AL through the cache: at the first column of
    /// DrawdownData (UseTime) or at AL's data times refined five-fold.
    virtual bool GetTypeCurveDrawdown(TAnalysis *A, TAnalysisDatalist *AL, TMtx *DrawdownData, bool WithDerivation,
                                      bool UseTime);
    /// Observed (included rows of AL's matrix) and calculated drawdowns in
    /// metres, times in seconds. False when the matrix has fewer than two
    /// rows or the model fails or gives fewer values than times; scals is
    /// then empty, so no caller pairs vectors of different lengths.
    virtual bool GetTimeDrawdowns(TAnalysis *A, TAnalysisDatalist *AL, TVec &thetime, TVec &sobs, TVec &scals);
    virtual bool GetLineParams(TAnalysis *A, TAnalysisDatalist *AL, double &ax, double &bx);
    virtual bool SetLineParams(TAnalysis *A, TAnalysisDatalist *AL, double ax, double bx);
    /// Observed against calculated drawdowns of the active analysis's active
    /// list with the 1:1 line; a first call that has to widen the axes only
    /// sets them and asks the chart to repaint.
    virtual void DrawScatterData(Canvas &ACanvas, TCmChart &AChart);
    /// A copy of the active analysis appended and made active; null without one.
    virtual TAnalysis *DuplicateAnalysis();
    virtual void ConvertTime(TConvType NewTime);
    virtual void ConvertLength(TConvType NewLength);
    virtual void ConvertPressure(TConvType NewPressure);
    virtual void ConvertDischarge(TConvType NewDischarge);
    virtual void ConvertTransmissivity(TConvType NewTransmissivity);
    virtual QString StrLength() const { return ConvTypeToDescription(FUnit_L); }
    virtual QString StrLengthMap() const { return ConvTypeToDescription(FUnit_LMap); }
    virtual QString StrTime() const { return ConvTypeToDescription(FUnit_T); }
    virtual QString StrDischarge() const { return ConvTypeToDescription(FUnit_Dis); }
    /// Text-input boxes for the custom report titles; true for OK.
    virtual bool EditAnalysisReportTitle();
    virtual bool EditWLReportTitle();
    virtual QString WLReportTitle() const;
    virtual QString StandardWLReportTitle() const { return QString(); }
    virtual bool ContainsObject(const TObject *AObject) const;
    /// The water-level lists against which a pumping test's analyses store
    /// their data lists by position; none in the base.
    virtual TObjectList *WLDataLists() const { return nullptr; }
    /// The one water-level list of a slug test that all its analyses
    /// evaluate; none in the base.
    virtual TDatalist *SingleWaterlevel() const { return nullptr; }

    /// NaN for a NaN thickness, else the thickness in metres.
    double ThicknessInMeter() const;
    /// The times at which GetTypeCurveDrawdown computes for a data matrix:
    /// the first time, then five equal steps to each next time. A pair whose
    /// later time is not greater repeats the later time five times, so the
    /// vector always has (rows - 1) x 5 + 1 entries.
    static TVec RefinedTimes(const TMtx &DataMtx);

    // Properties.
    const QString &Name() const { return FName; }
    void SetName(const QString &v) { FName = v; }
    TDateTime Date() const { return FDate; }
    void SetDate(TDateTime v) { FDate = v; }
    const QString &PerformedBy() const { return FPerformedBy; }
    void SetPerformedBy(const QString &v) { FPerformedBy = v; }
    double Thickness() const { return FThickness; }
    void SetThickness(double v) { FThickness = v; }
    TConvType Unit_L() const { return FUnit_L; }
    void SetUnit_L(TConvType v) { FUnit_L = v; }
    TConvType Unit_Dis() const { return FUnit_Dis; }
    void SetUnit_Dis(TConvType v) { FUnit_Dis = v; }
    TConvType Unit_Tra() const { return FUnit_Tra; }
    void SetUnit_Tra(TConvType v) { FUnit_Tra = v; }
    TConvType Unit_T() const { return FUnit_T; }
    void SetUnit_T(TConvType v) { FUnit_T = v; }
    TConvType Unit_LMap() const { return FUnit_LMap; }
    void SetUnit_LMap(TConvType v) { FUnit_LMap = v; }
    TConvType Unit_P() const { return FUnit_P; }
    void SetUnit_P(TConvType v) { FUnit_P = v; }
    TConvType Unit_K() const { return GetUnit_K(); }
    TTestCoordinateSystem CoordinateSystem() const { return FCoordinateSystem; }
    void SetCoordinateSystem(TTestCoordinateSystem v) { FCoordinateSystem = v; }
    TObjectList *WellList() const { return FWellList; }
    TAnalysisList *AnalysisList() const { return FAnalysisList.get(); }
    TAquiferType AquiferType() const { return FAquiferType; }
    void SetAquiferType(TAquiferType v) { FAquiferType = v; }
    bool ShowInMap() const { return FShowInMap; }
    void SetShowInMap(bool v) { FShowInMap = v; }
    TAnalysis *ActivAnalysis() const { return FActivAnalysis; }
    void SetActivAnalysis(TAnalysis *v) { FActivAnalysis = v; }
    const std::function<void(TObject *)> &OnFitProgress() const { return FOnFitProgress; }
    void SetOnFitProgress(std::function<void(TObject *)> v) { FOnFitProgress = std::move(v); }
    const QString &StrUser() const { return FStrUser; }
    void SetStrUser(const QString &v) { FStrUser = v; }
    const QString &CustomAnalysisReportTitle() const { return FCustomAnalysisReportTitle; }
    void SetCustomAnalysisReportTitle(const QString &v) { FCustomAnalysisReportTitle = v; }
    const QString &CustomWLReportTitle() const { return FCustomWLReportTitle; }
    void SetCustomWLReportTitle(const QString &v) { FCustomWLReportTitle = v; }
    /// The barometric efficiency of BEObject, NaN without one.
    double BE() const { return BEObject ? BEObject->BE() : std::numeric_limits<double>::quiet_NaN(); }
    void SetBE(double v)
    {
        if (BEObject)
            BEObject->SetBE(v);
    }

    std::unique_ptr<TPressureWaterlevel> BEObject;
    std::unique_ptr<QStringList> Stats;
    std::unique_ptr<TDimlessList> BufferDimless;
    std::unique_ptr<TBufferList> Bufferlist;
    std::unique_ptr<TCorrectionList> GlobalCorrections;

protected:
    /// Gives a correction this test's unit sources and, for a barometric
    /// correction, its barometric efficiency.
    void WireCorrection(TDataCorrection *ACorrection);

private:
    bool editTitle(const QString &caption, QString &title);
    /// The fracture-block model of A, else of the active analysis.
    TMethodContext dimlessContext(const TAnalysis *A) const;

    QString FName;
    TDateTime FDate = 0;
    QString FPerformedBy;
    double FThickness = 0;
    TConvType FUnit_L = 0;
    TConvType FUnit_Dis = 0;
    TConvType FUnit_Tra = 0;
    TConvType FUnit_T = 0;
    TConvType FUnit_LMap = 0;
    TTestCoordinateSystem FCoordinateSystem = TTestCoordinateSystem::csDefault;
    TObjectList *FWellList = nullptr;
    std::unique_ptr<TAnalysisList> FAnalysisList;
    TConvType FUnit_P = 0;
    TAquiferType FAquiferType = atUnkown;
    bool FShowInMap = false;
    TAnalysis *FActivAnalysis = nullptr;
    std::function<void(TObject *)> FOnFitProgress;
    QString FStrUser;
    QString FCustomAnalysisReportTitle;
    QString FCustomWLReportTitle;
};

} // namespace brv
