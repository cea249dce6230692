#pragma once
// TSlugtest: the slug test. One well whose water level was changed at once
// (at t = 0) and the recorded return to its static level, held in one
// water-level list. The model curves of the Cooper-Bredehoeft-Papadopulos
// and high-K solutions come from the forward model; Hvorslev and Bouwer &
// Rice are straight lines through log10 of the normalised head, fitted here
// and turned into a hydraulic conductivity.
#include "model/field_test.h"

#include <memory>

namespace brv {

/// Start-up step: makes the slug test known to the class registry.
void RegisterSlugtestClasses();

/// Bouwer & Rice's coefficients A, B and C as quartics of x = L / rw.
double BouwerRiceA(double x);
double BouwerRiceB(double x);
double BouwerRiceC(double x);
/// ln(Re/rw) after Bouwer & Rice: x = L / rw; for a partially penetrating
/// well D is the aquifer thickness and b the depth of the screen bottom
/// below the top of the aquifer, and ln((D - b) / rw) is capped at 6.
double BouwerRiceLnReRw(bool FullyPenetrating, double L, double rw, double D, double b);

class TSlugtest : public TTest {
public:
    BRV_STREAM_CLASS(TSlugtest)
    /// A new test with one analysis of its (still empty) water levels.
    TSlugtest();
    /// Bare instance for the class registry; Read creates what it owns.
    explicit TSlugtest(TBare) : TTest(Bare) {}
    ~TSlugtest() override;

    void SetWellList(TObjectList *AWellList) override;
    /// Head changes in metres at Times (seconds since the slug) through the
    /// analysis's method, with H0 in metres in the thickness position.
    bool ComputeDrawdowns(TAnalysis *A, TAnalysisDatalist *AL, const TMethodParamList &Params, const TVec &Times,
                          TVec &Result, TOptControl *OptControl, IMessageSink *Msgs) override;
    /// The base key and the initial change, on which every model curve
    /// depends.
    void MakeDigest(TAnalysis *A, TAnalysisDatalist *AL, TDigestStream &Digest, const TVec &Times) override;
    int GetGroupID() const override { return 1; }
    void Read(BinaryStream &S) override;
    void Write(BinaryStream &S) const override;
    void InitWells(TObjectList *AWellList) override;
    bool WellIsUsed(const TWell *AWell) const override;
    void DeleteWellObjects(const TWell *AWell) override;
    TWellType GetWellType(const TWell *AWell) const override;
    void SetWellType(TWell *AWell, TWellType NewType) override;
    TTimeWaterlevel *AddObsWell(TWell *AWell) override;
    /// Hvorslev and Bouwer & Rice by their straight line; every other method
    /// by the common automatic fit.
    bool FitData(TAnalysis *A, TAnalysisDatalist *AL, TOptControl *OptControl) override;
    bool GetLineParams(TAnalysis *A, TAnalysisDatalist *AL, double &ax, double &bx) override;
    bool SetLineParams(TAnalysis *A, TAnalysisDatalist *AL, double ax, double bx) override;
    void ConvertTime(TConvType NewTime) override;
    void ConvertLength(TConvType NewLength) override;
    QString StandardWLReportTitle() const override;
    bool ContainsObject(const TObject *AObject) const override;
    TDatalist *SingleWaterlevel() const override { return Waterlevel.get(); }

    /// rc, L and rw of AWell in metres (rw the effective radius when the
    /// well uses one); appends the "r(w)" line to Stats. True when all three
    /// are given and greater than 0.
    virtual bool GetWellGeometry(const TWell *AWell, double &rc, double &L, double &rw);
    /// H0 = WLt0 - static level in Unit_L; 0 when either is missing.
    virtual double InitalChange() const;
    /// ln(Re/rw) of the tested well, NaN when it cannot be formed.
    virtual double GetBouwerRiceValue() const;

    double WLt0() const { return FWLt0; }
    void SetWLt0(double v) { FWLt0 = v; }

    /// The test's only water-level list (owned); its well is the tested well.
    std::unique_ptr<TTimeWaterlevel> Waterlevel;

private:
    void wireWaterlevel();
    void refresh();
    /// Forgets the tested well and its series.
    void clearSeries();
    /// Checks the well for a straight-line method; adds each problem to
    /// Msgs (when given) and returns false when any is an error.
    bool checkStraightLineWell(bool BouwerRice, IMessageSink *Msgs) const;
    /// Stats lines and ln(Re/rw) of the tested well for Bouwer & Rice.
    double bouwerRiceStats();

    double FWLt0 = 0;
};

} // namespace brv
