#pragma once
// Data lists: the measured series of a test, each an owning list of
// TDatapoint with the well it belongs to and a matrix cache MTX that the
// analyses, the forward model, charts and report pages read instead of the
// points. For water levels the cache also carries the level relative to the
// static level, one column per correction and the corrected drawdown.
#include "model/data_filter.h"
#include "model/data_point.h"
#include "foundation/persist/object_list.h"
#include "foundation/units.h"
#include "model/well.h"
#include "platform/matrix.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace brv {

class BinaryStream;
class TDataCorrection;

enum TCoordinateSystem { csTopOfCasing = 0, csSeaLevel = 1, csBenchmark = 2 };

/// Start-up step: makes the data lists, their points, filters and
/// corrections known to the class registry.
void RegisterDatalistClasses();

/// An owning list of corrections (TDataCorrection and its kinds); a stored
/// item of any other class is refused.
class TCorrectionList : public TObjectList {
public:
    using TObjectList::TObjectList;
    TDataCorrection *Items(int index) const;
    TDataCorrection *operator[](int index) const { return Items(index); }

protected:
    bool AcceptsItem(const TObject &item) const override;
};

class TDatalist : public TObjectListOf<TDatapoint> {
public:
    BRV_STREAM_CLASS(TDatalist)
    TDatalist();
    explicit TDatalist(TBare) : TObjectListOf<TDatapoint>(Bare) {}

    void ReadData(BinaryStream &S) override;
    void WriteData(BinaryStream &S) const override;

    /// Edits the pairs in a dialog; only the pressure lists have one.
    virtual bool ExceDlg(TConvType Unit_X, TConvType Unit_Y, QString &AText);
    /// Appends a new point; MTX is not refreshed.
    virtual TDatapoint *AddDatapoint(double AX, double AY);
    virtual void SortX();
    /// Of every run of equal X keeps the last point; true when one went.
    virtual bool DeleteDuplicates();
    /// Extremes over the points; 0 for an empty list.
    virtual double MaxX() const;
    virtual double MinX() const;
    virtual double MaxY() const;
    virtual double MinY() const;
    /// Fill AVec with the X (Y) values and return it; null gives null.
    virtual TVec *GetXVec(TVec *AVec) const;
    virtual void SetXVec(const TVec &AVec);
    virtual TVec *GetYVec(TVec *AVec) const;
    virtual void SetYVec(const TVec &AVec);
    /// Binds the well stored by index; an index beyond the list raises the
    /// list-index error.
    virtual void InitWells(TObjectList *AWellList);
    /// Rebuilds MTX from the points (count x 2: X, Y).
    virtual void RefreshMTX(const TCorrectionList *GlobalCorr, const TObjectList *QList, bool MakeABS);
    /// Replaces the points by the first two columns of a data file; false
    /// (with a message) for a format that cannot be read.
    virtual bool ImportFile(const QString &AFilename);
    virtual bool ImportLogger(TConvType Unit_X, TConvType Unit_Y, TCoordinateSystem &CoordinateSystem);
    /// Index of the first point inside [AX, AX+ADeltaX] x [AY, AY+ADeltaY],
    /// or -1.
    virtual int FindDataPoint(double AX, double AY, double ADeltaX, double ADeltaY) const;
    virtual int IsOK() const;

    const QString &Name() const { return FName; }
    void SetName(const QString &v) { FName = v; }
    TWell *Well() const { return FWell; }
    void SetWell(TWell *v) { FWell = v; }
    TObjectList *WellList() const { return FWellList; }
    void SetWellList(TObjectList *v) { FWellList = v; }
    const TMtx &MTX() const { return FMTX; }
    TMtx &MTX() { return FMTX; }
    void SetMTX(const TMtx &v) { FMTX = v; }
    const QString &StrUser() const { return FStrUser; }
    void SetStrUser(const QString &v) { FStrUser = v; }
    /// The stored well index (only meaningful between reading and InitWells).
    int WellIndex() const { return FWellIndex; }
    /// The stored position of the well that InitWells resolves; -1 for none.
    void SetWellIndex(int v) { FWellIndex = v; }

protected:
    QString FName;
    TWell *FWell = nullptr;
    TObjectList *FWellList = nullptr;
    int FWellIndex = 0;
    TMtx FMTX;
    QString FStrUser;
};

class TTimeDischarge : public TDatalist {
public:
    BRV_STREAM_CLASS(TTimeDischarge)
    TTimeDischarge();
    explicit TTimeDischarge(TBare) : TDatalist(Bare) {}

    void ReadData(BinaryStream &S) override;
    void WriteData(BinaryStream &S) const override;
    double MaxY() const override;
    double MinY() const override;
    /// 1 usable; -1 constant without rate; -2 no points; -4 two consecutive
    /// rows of MTX with the same rate.
    int IsOK() const override;
    /// The last rate > 0 of MTX, 0 when none.
    virtual double LastStep() const;
    /// Removes rate entries that do not change the rate, then refreshes MTX.
    virtual void Summarize();

    bool Constant() const { return FConstant; }
    void SetConstant(bool v) { FConstant = v; }
    double ConstantRate() const { return FConstantRate; }
    void SetConstantRate(double v) { FConstantRate = v; }

private:
    bool FConstant = false;
    double FConstantRate = 0;
};

class TTimeWaterlevel : public TDatalist {
public:
    BRV_STREAM_CLASS(TTimeWaterlevel)
    TTimeWaterlevel();
    explicit TTimeWaterlevel(TBare);
    ~TTimeWaterlevel() override;

    void ReadData(BinaryStream &S) override;
    void WriteData(BinaryStream &S) const override;
    double MaxY() const override;
    double MinY() const override;
    /// Builds time, level, level - static level, one column per global and
    /// own correction and the corrected drawdown, thinned by the filter.
    void RefreshMTX(const TCorrectionList *GlobalCorr, const TObjectList *QList, bool MakeABS) override;
    bool ImportLogger(TConvType Unit_X, TConvType Unit_Y, TCoordinateSystem &CoordinateSystem) override;
    /// Searches the rows of MTX; the result is a row of MTX.
    int FindDataPoint(double AX, double AY, double ADeltaX, double ADeltaY) const override;
    /// Value of own correction IndexOfCorrection at the point's time.
    virtual double GetDeltaS(int IndexOfCorrection, const TDatapoint *ADatapoint) const;

    double StaticWaterlevel() const { return FStaticWaterlevel; }
    void SetStaticWaterlevel(double v) { FStaticWaterlevel = v; }
    TDataFilter *Filter() const { return FFilter.get(); }
    /// Installs a filter and hands the previous one back to the caller.
    std::unique_ptr<TDataFilter> SetFilter(std::unique_ptr<TDataFilter> v);
    TWellType WellType() const { return FWellType; }
    void SetWellType(TWellType v) { FWellType = v; }
    double TrivadelPosition() const { return FTrivadelPosition; }
    void SetTrivadelPosition(double v) { FTrivadelPosition = v; }
    /// The corrections of this well only (owned).
    TCorrectionList &Corrections() { return *FCorrections; }
    const TCorrectionList &Corrections() const { return *FCorrections; }

private:
    double FStaticWaterlevel = 0;
    std::unique_ptr<TDataFilter> FFilter;
    TWellType FWellType = wtPumpwell;
    double FTrivadelPosition = 0;
    std::unique_ptr<TCorrectionList> FCorrections;
};

class TDischargeWaterlevel : public TDatalist {
public:
    BRV_STREAM_CLASS(TDischargeWaterlevel)
    TDischargeWaterlevel();
    explicit TDischargeWaterlevel(TBare) : TDatalist(Bare) {}

    void ReadData(BinaryStream &S) override;
    void WriteData(BinaryStream &S) const override;
    double MaxY() const override;
    /// count x 3: discharge, level, level - static level.
    void RefreshMTX(const TCorrectionList *GlobalCorr, const TObjectList *QList, bool MakeABS) override;

    double StaticWaterlevel() const { return FStaticWaterlevel; }
    void SetStaticWaterlevel(double v) { FStaticWaterlevel = v; }

private:
    double FStaticWaterlevel = 0;
};

/// Pressure / water-level pairs from which the test's barometric efficiency
/// is computed. Written inline by its owner.
class TPressureWaterlevel : public TDatalist {
public:
    TPressureWaterlevel();
    explicit TPressureWaterlevel(TBare) : TDatalist(Bare) {}
    QString ClassName() const override { return QStringLiteral("TPressureWaterlevel"); }

    void ReadData(BinaryStream &S) override;
    void WriteData(BinaryStream &S) const override;
    bool ExceDlg(TConvType Unit_X, TConvType Unit_Y, QString &AText) override;
    TDatapoint *AddDatapoint(double AX, double AY) override;

    double BE() const { return FBE; }
    void SetBE(double v) { FBE = v; }

private:
    double FBE = 0;
};

/// Atmospheric pressure over time. Written inline by its owner.
class TTimePressure : public TDatalist {
public:
    using TDatalist::TDatalist;
    QString ClassName() const override { return QStringLiteral("TTimePressure"); }

    bool ExceDlg(TConvType Unit_X, TConvType Unit_Y, QString &AText) override;
    /// The pressure at ATime, 0 for an empty list; interpolation needs two
    /// readings (linear) or three (spline).
    virtual double GetPValue(double ATime, bool InterpolateLinear) const;
};

/// What the logger-import wizard is given.
struct TLoggerImportRequest {
    QString DataLabel;
    TConvType Timeunit = 0;
    TConvType Dataunit = 0;
    bool DisplayCoordinateSystem = false;
    double AmslDatum = 0;
    double BenchmarkDatum = 0;
    QString StrAltitudeUnit;
    std::vector<TConvType> UnitItems; // the file units offered, in order
    QString PathToSettings;
};

/// Lets the user pick a logger file and runs the import wizard on it. On OK
/// it fills TheData (one row per line: elapsed time, value) and
/// CoordinateSystem and returns true; a cancelled choice or wizard returns
/// false and changes nothing. The user interface installs it in ModelDialogs.
using TLoggerImportRunner =
    std::function<bool(const TLoggerImportRequest &request, TMtx &TheData, TCoordinateSystem &CoordinateSystem)>;

/// The error of an operation that a data-list kind does not implement.
EModelError AbstractError();

} // namespace brv
