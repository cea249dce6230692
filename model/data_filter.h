#pragma once
// Thinning of a water-level series before it reaches the list's matrix
// cache: by a minimum time step, a minimum change of level (measured or
// corrected), or a number of points per logarithmic decade of time. The
// filter never touches the points themselves, it only picks rows.
#include "foundation/persist/class_registry.h"
#include "foundation/units.h"
#include "platform/matrix.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <limits>

namespace brv {

class BinaryStream;
class TObjectList;

/// Callback of the owning test reporting one of its units.
using TUnitFunction = std::function<TConvType()>;
/// Callback fired with the object that caused it.
using TNotifyEvent = std::function<void(TObject *Sender)>;

/// The unit the callback reports; without a callback the error "No unit
/// specified for <quantity>".
TConvType UnitFromCallback(const TUnitFunction &callback, const char *quantity);

enum TFilterType : std::uint8_t { ftTime, ftDrawdown, ftFinalDrawdown, ftLogTime };

/// What the filter dialog shows and hands back, control by control.
struct TFilterDialogState {
    QString LabelDeltaT; // "Δt [unit]"
    QString LabelDeltaS; // "Δs [unit]"
    QString DeltaTText;
    QString DeltaSText;
    QString PointsPerDecadeText;
    /// The selected radio button: 0 time (linear), 1 change in drawdown,
    /// 2 change in corrected drawdown, 3 time (logarithmic).
    int FilterTypeIndex = 1;
    bool DataChangeQ = true;
};

/// Runs the filter dialog modally on state. The dialog's Apply button calls
/// apply(state, settingsOk) with the current entries and whether its own
/// check of them succeeded; OK is let through only when that check succeeds.
/// True for OK. The user interface installs it in ModelDialogs.
using TFilterApplyFunction = std::function<void(const TFilterDialogState &, bool settingsOk)>;
using TFilterDialogRunner = std::function<bool(TFilterDialogState &state, const TFilterApplyFunction &apply)>;

class TDataFilter : public TObject {
public:
    BRV_STREAM_CLASS(TDataFilter)
    /// Disabled, change in drawdown, keeps change-time observations, nothing
    /// set yet.
    TDataFilter();
    explicit TDataFilter(TBare);
    TDataFilter(const TDataFilter &) = delete;
    TDataFilter &operator=(const TDataFilter &) = delete;

    virtual void Read(BinaryStream &S);
    virtual void Write(BinaryStream &S) const;
    /// Runs the filter dialog; true on OK. DoRedraw becomes OnRedraw.
    virtual bool Edit(TNotifyEvent DoRedraw);
    /// Thins the series (DataX, DataY) into FilteredData (n x 2); returns
    /// its row count, 0 without data (FilteredData untouched then).
    virtual int FilterData(const TVec *DataX, const TVec *DataY, const TObjectList *DischargeList,
                           TMtx &FilteredData) const;
    /// Thins the rows of Data judged by its last column; returns the row
    /// count of FilteredData, 0 without data or without DeltaS.
    virtual int FilterData(const TMtx *Data, const TObjectList *DischargeList, TMtx *FilteredData) const;
    virtual bool IsValid() const;
    virtual void ConvertTime(TConvType NewTime);
    virtual void ConvertLength(TConvType NewLength);
    /// Takes the dialog's entries, then asks the owner to redraw when they
    /// passed the dialog's check.
    virtual void ApplyFilter(const TFilterDialogState &State, bool SettingsOK, TObject *Sender);

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool v) { FEnabled = v; }
    double DeltaT() const { return FDeltaT; }
    void SetDeltaT(double v) { FDeltaT = v; }
    double DeltaS() const { return FDeltaS; }
    void SetDeltaS(double v) { FDeltaS = v; }
    bool DataChangeQ() const { return FDataChangeQ; }
    void SetDataChangeQ(bool v) { FDataChangeQ = v; }
    int PointPerDecade() const { return FPointPerDecade; }
    void SetPointPerDecade(int v) { FPointPerDecade = v; }
    TFilterType FilterType() const { return FFilterType; }
    void SetFilterType(TFilterType v) { FFilterType = v; }
    const TUnitFunction &OnGetUnit_L() const { return FOnGetUnit_L; }
    void SetOnGetUnit_L(TUnitFunction f) { FOnGetUnit_L = std::move(f); }
    const TUnitFunction &OnGetUnit_T() const { return FOnGetUnit_T; }
    void SetOnGetUnit_T(TUnitFunction f) { FOnGetUnit_T = std::move(f); }
    const TFilterApplyFunction &OnApplyFilter() const { return FOnApplyFilter; }
    void SetOnApplyFilter(TFilterApplyFunction f) { FOnApplyFilter = std::move(f); }
    const TNotifyEvent &OnRedraw() const { return FOnRedraw; }
    void SetOnRedraw(TNotifyEvent f) { FOnRedraw = std::move(f); }

    /// The owning test's units; "No unit specified for ..." without callback.
    TConvType Unit_L() const;
    TConvType Unit_T() const;
    QString Description() const;

private:
    int filterByTime(const TVec &T, const std::vector<double> &C, TMtx &out) const;
    int filterByLevel(const TVec &T, const TVec &Y, const std::vector<double> &C, TMtx &out) const;
    int filterByLogTime(const TVec &T, const std::vector<double> &C, TMtx &out) const;

    double FDeltaT = 0;
    bool FDataChangeQ = false;
    double FDeltaS = 0;
    TFilterType FFilterType = ftTime;
    bool FEnabled = false;
    TUnitFunction FOnGetUnit_L;
    TUnitFunction FOnGetUnit_T;
    TFilterApplyFunction FOnApplyFilter;
    TNotifyEvent FOnRedraw;
    int FPointPerDecade = 0;
};

/// The change times of the discharge lists (TTimeDischarge items): the
/// times of all their points, sorted ascending; none for a null list.
std::vector<double> DischargeChangeTimes(const TObjectList *DischargeList);

} // namespace brv
