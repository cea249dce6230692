#pragma once
// TPumptest: the pumping test. One or more pumping wells with their
// discharge histories, the water-level series of every well with data, and
// for step tests one series of water level against discharge. A well's role
// in the test follows from the lists that belong to it: a discharge list
// makes it a pumping well, a water-level list carries the observed role.
#include "model/field_test.h"

#include <QString>

#include <atomic>
#include <memory>

namespace brv {

class TStatus;

/// Start-up step: makes the pumping test known to the class registry.
void RegisterPumptestClasses();

class TPumptest : public TTest {
public:
    BRV_STREAM_CLASS(TPumptest)
    /// A new test with one analysis and no wells.
    TPumptest();
    /// A new test whose first well is APumpwell.
    explicit TPumptest(TWell *APumpwell);
    /// Bare instance for the class registry; Read creates what it owns.
    explicit TPumptest(TBare) : TTest(Bare) {}
    ~TPumptest() override;

    static std::unique_ptr<TPumptest> CreateWithPumpwell(TWell *APumpwell)
    {
        return std::make_unique<TPumptest>(APumpwell);
    }

    void SetWellList(TObjectList *AWellList) override;
    int GetGroupID() const override { return 0; }
    void Read(BinaryStream &S) override;
    void Write(BinaryStream &S) const override;
    void InitWells(TObjectList *AWellList) override;
    bool WellIsUsed(const TWell *AWell) const override;
    void DeleteWellObjects(const TWell *AWell) override;
    TWellType GetWellType(const TWell *AWell) const override;
    void SetWellType(TWell *AWell, TWellType NewType) override;
    TTimeWaterlevel *AddObsWell(TWell *AWell) override;
    void ConvertTime(TConvType NewTime) override;
    void ConvertLength(TConvType NewLength) override;
    void ConvertDischarge(TConvType NewDischarge) override;
    QString StandardWLReportTitle() const override;
    bool ContainsObject(const TObject *AObject) const override;
    TObjectList *WLDataLists() const override { return WaterlevelList.get(); }

    // The forward model: the observation well of AL and every pumping well
    // with its rate steps, in seconds, metres and cubic metres per second.
    bool ComputeDrawdowns(TAnalysis *A, TAnalysisDatalist *AL, const TMethodParamList &Params, const TVec &Times,
                          TVec &Result, TOptControl *OptControl, IMessageSink *Msgs) override;
    std::unique_ptr<TDrawdownModel> PrepareDrawdowns(TAnalysis *A, TAnalysisDatalist *AL, TOptControl *OptControl,
                                                     IMessageSink *Msgs) override;
    /// The base inputs followed by the discharge unit, the discharge lists
    /// and the geometry of every pumping well.
    void WriteDigestInputs(TAnalysis *A, TAnalysisDatalist *AL, BinaryStream &S) const override;
    /// The dimensionless geometry of a single horizontal pumping well seen
    /// from AL's well; false, with the variables untouched, otherwise.
    virtual bool GetClontRameyDimlessParams(TAnalysisDatalist *AL, double &xD, double &yD, double &zD, double &zwD,
                                            double &LD);
    /// Model drawdowns in metres at ATime (seconds) at the map points
    /// (X[i], Y[j]) into Drawdown(j, i), with AL's own parameters; every well
    /// a line source over the whole thickness. A large grid is split by
    /// columns over the processor's cores (the methods are re-entrant);
    /// Cancel (may be null) is polled per column, and a cancelled grid
    /// returns false. A grid that cannot be computed (DrawdownGridProblems)
    /// returns false with Drawdown untouched and, when Problems is given,
    /// the reasons in it.
    virtual bool GenerateDrawdownGrid(TMtx *Drawdown, const TVec *X, const TVec *Y, TAnalysis *A, TAnalysisDatalist *AL,
                                      double ATime, const std::atomic<bool> *Cancel = nullptr,
                                      QStringList *Problems = nullptr);
    /// Why GenerateDrawdownGrid cannot compute the grid of A and AL ("[Error]"
    /// lines naming the well or parameter); empty when it can.
    QStringList DrawdownGridProblems(TAnalysis *A, TAnalysisDatalist *AL) const;
    // Straight lines, specific capacity and well losses.
    /// The straight-line, specific-capacity and well-loss analyses by least
    /// squares; every other analysis by the test's common fit.
    bool FitData(TAnalysis *A, TAnalysisDatalist *AL, TOptControl *OptControl) override;
    /// The line (slope ax, intercept bx) of a straight-line analysis from
    /// its parameters, or of a specific-capacity or well-loss analysis.
    bool GetLineParams(TAnalysis *A, TAnalysisDatalist *AL, double &ax, double &bx) override;
    /// The inverse: parameters from a line the user placed.
    bool SetLineParams(TAnalysis *A, TAnalysisDatalist *AL, double ax, double bx) override;
    /// The abscissa (chart unit) beyond which the Cooper-Jacob approximation
    /// holds, u below 0.01; 0 where it does not apply.
    virtual double GetCJCondition(TAnalysis *A, TAnalysisDatalist *AL);
    /// The well-loss plot (discharge, s/Q) of the step series; refreshes
    /// the series' cache and reports steps without discharge to the status
    /// list.
    virtual void MakeWellLossesMtx(TMtx *AMtx);
    /// The step series as its cache holds it (discharge, level, drawdown),
    /// made from its points without touching the cache.
    void StepSeriesMatrix(TMtx &M) const;
    /// The well-loss plot made from the points; a step with discharge 0 is
    /// left out with a message to Msgs (which may be null).
    void WellLossesFromSeries(TMtx &AMtx, IMessageSink *Msgs) const;
    /// Extrapolates the pumping well's drawdown to the end of each step of
    /// a step test in the extrapolation dialog and rebuilds the step
    /// series from it; false when refused or cancelled.
    virtual bool InterpolateDischargeWL();

    /// The rate steps of every pumping well for the model (end of step in
    /// seconds, rate in m3/s), built from the lists' points so that the
    /// fit thread never writes a list's cache. WithRecovery: wells of a
    /// recovery analysis pump on at their last rate.
    void MakeRateSteps(TRateStepList &Steps, const TMethAssumption &Assumption, bool WithRecovery) const;

    /// A discharge list and a water-level list for APumpwell; returns the
    /// discharge list.
    virtual TTimeDischarge *AddPumpwell(TWell *APumpwell);
    /// Only the discharge list; the step-test series moves to APumpwell.
    virtual TTimeDischarge *AddPumpwellOnly(TWell *APumpwell);
    virtual bool IsPumpwell(const TWell *AWell) const;
    /// Creates and edits a correction for WL (or, when marked global, for
    /// the whole test); the dialog's result.
    virtual bool AddCorrection(TTimeWaterlevel *WL);
    virtual QString PumpwellNames() const;
    /// Time-weighted mean rate of the pumping well at AIndex in the
    /// discharge unit; NaN without data.
    virtual double GetAverageDischarge(int AIndex);
    virtual double GetMaxDischarge() const;
    virtual double GetMinDischarge() const;
    /// 1 when every discharge list is usable, else the first list's fault
    /// code with its well's name in BuggyWell. Repeated rates are offered
    /// for removal and then count as usable.
    virtual int CheckDischarges(QString &BuggyWell);
    virtual double XPressR() const;
    virtual QString GetDischargeUserTest() const;
    virtual bool EditDischargeReportTitle();
    QString DischargeReportTile() const;

    /// End of pumping of the first pumping well, NaN when unknown.
    double XPressPumptime() const;
    void SetXPressPumptime(double x);

    TTimeWaterlevel *ActiveWaterlevel() const { return FActiveWaterlevel; }
    void SetActiveWaterlevel(TTimeWaterlevel *v) { FActiveWaterlevel = v; }
    TDischargeWaterlevel *DischargeWaterlevel() const { return FDischargeWaterlevel.get(); }
    void SetDischargeWaterlevel(std::unique_ptr<TDischargeWaterlevel> v) { FDischargeWaterlevel = std::move(v); }
    double QWLTime() const { return FQWLTime; }
    void SetQWLTime(double v) { FQWLTime = v; }
    int QWLSteps() const { return FQWLSteps; }
    void SetQWLSteps(int v) { FQWLSteps = v; }
    int QWLDatapoints() const { return FQWLDatapoints; }
    void SetQWLDatapoints(int v) { FQWLDatapoints = v; }
    const QString &CustomDischargeReportTitle() const { return FCustomDischargeReportTitle; }
    void SetCustomDischargeReportTitle(const QString &v) { FCustomDischargeReportTitle = v; }

    /// One discharge list per pumping well, in the order they became
    /// pumping wells (owned).
    std::unique_ptr<TObjectListOf<TTimeDischarge>> DischargeList;
    /// One water-level list per well with water-level data (owned).
    std::unique_ptr<TObjectListOf<TTimeWaterlevel>> WaterlevelList;

private:
    bool fitLegacyLine(TAnalysis *A, TAnalysisDatalist *AL, TOptControl *OptControl);
    /// From the first pumping well to AL's well, in metres; 0 without one.
    double distanceToFirstPumpwell(const TAnalysisDatalist *AL, TStatus *Status) const;
    /// Transmissivity T (m2/s) and the line's zero crossing x0 (chart unit)
    /// into AL's parameters 0 and 1 for the straight-line method id.
    void setLineParameters(int id, TAnalysisDatalist *AL, double T, double x0, TStatus *Status);
    void wireWaterlevel(TTimeWaterlevel *WL);
    void freeWaterlevel(int index);
    void freeDischarges(const TWell *AWell);
    void refreshAll();

    TTimeWaterlevel *FActiveWaterlevel = nullptr;
    std::unique_ptr<TDischargeWaterlevel> FDischargeWaterlevel;
    double FQWLTime = 0;
    int FQWLSteps = 0;
    int FQWLDatapoints = 0;
    QString FCustomDischargeReportTitle;
};

} // namespace brv
