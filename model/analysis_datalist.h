#pragma once
// The part of an analysis that belongs to one observed data list: its own
// copies of the method parameters, its exclude rules, its own derivative
// setting and the prepared matrix Mtx (n x 4: time, drawdown, derivative,
// include flag) that the charts, the fit and the forward model read. A row
// takes part in a fit when its include flag is greater than 0.
#include "foundation/persist/class_registry.h"
#include "model/deriv_setting.h"
#include "model/exclude_rule.h"
#include "foundation/persist/object_list.h"
#include "foundation/units.h"
#include "platform/matrix.h"
#include "platform/ui_service.h"
#include "solutions/method_param.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace brv {

class BinaryStream;
class TDatalist;
class TStatus;

// The analysis's time range. Kept in its own namespace because the chart
// has a record of the same name (its time bands); the values are usable
// unqualified.
namespace AnalysisObj {
enum TTimeRange : std::uint8_t { trAll, trBefore, trAfter, trBetween };
} // namespace AnalysisObj
using enum AnalysisObj::TTimeRange;

/// Start-up step: makes TAnalysisDatalist and TExcludeRule known to the
/// class registry (their parameters, TMethodParam, come with the methods).
void RegisterAnalysisDatalistClasses();

/// The exclude-data dialog's side of EditRules: what it shows, the rule
/// copies its list box items carry (owned here, so whatever the dialog adds
/// or deletes stays accounted for) and how it is closing.
struct TExcludeDataDialogState {
    QString GroupCaption;  // "Time Range - <well>"
    QString TimeString;    // the time unit's text, used in the item texts
    QString StartLabel;    // "Start [<unit>]"
    QString EndLabel;      // "End [<unit>]"
    QString OkCaption;     // "OK"
    TExcludeRuleList Rules; // the items' objects, in list-box order
    /// mrNone while the dialog is open; mrOk or mrCancel once it closes.
    TModalResult ModalResult = mrNone;
};

/// Runs the exclude-data dialog modally on state; the dialog's Apply button
/// calls apply() while it stays open. Returns the closing modal result (the
/// runner need not set state.ModalResult). The user interface installs it
/// in ModelDialogs;
/// without one the dialog counts as cancelled.
using TExcludeDataDialogRunner = std::function<TModalResult(TExcludeDataDialogState &state,
                                                            const std::function<void()> &apply)>;

class TAnalysisDatalist : public TObject {
public:
    BRV_STREAM_CLASS(TAnalysisDatalist)
    using TNotifyEvent = std::function<void(TObject *Sender)>;

    /// Own derivative setting assigned from ADerivSetting (the defaults for
    /// null), empty parameters and rules, then Mtx of the whole series.
    TAnalysisDatalist(TDatalist *ADatalist, const TDerivSetting *ADerivSetting);
    /// The same, with Mtx cut to the time range (the limits are not kept).
    TAnalysisDatalist(TDatalist *ADatalist, AnalysisObj::TTimeRange ARange, double StartTime, double EndTime,
                      const TDerivSetting *ADerivSetting);
    /// Bare instance for the registry: owns nothing until ReadData.
    explicit TAnalysisDatalist(TBare) {}
    ~TAnalysisDatalist() override;
    TAnalysisDatalist(const TAnalysisDatalist &) = delete;
    TAnalysisDatalist &operator=(const TAnalysisDatalist &) = delete;

    /// Rebuilds Mtx from the current MTX of Datalist: rows of the time range,
    /// rules, optional recovery transformation against the discharge periods
    /// of DischargeMtx (end time, rate), absolute drawdowns, then the
    /// derivative with ADerivSetting when SameDeriv, else the own setting.
    /// Status lines go to UpdateStatus when given.
    virtual void BuildMtx(AnalysisObj::TTimeRange ARange, bool Recovery, double StartTime, double EndTime,
                          const TMtx *DischargeMtx, bool AbsValues, bool SameDeriv,
                          const TDerivSetting *ADerivSetting, TStatus *UpdateStatus = nullptr);
    /// The dialog's Apply and closing step: unless the dialog was cancelled
    /// the rules become copies of its items and the redraw event fires; once
    /// it closes its copies are freed.
    virtual void ExcludeApplyClick(TExcludeDataDialogState &Dialog);
    virtual void ReadData(BinaryStream &S);
    virtual void WriteData(BinaryStream &S) const;
    /// Extremes of Mtx for the chart axes.
    virtual double MinTime(bool GreaterZero) const;
    virtual double MaxTime() const;
    virtual double MaxDrawdown() const;
    virtual double MinDrawdown(bool GreaterZero) const;
    virtual double MinDiagnosticDrawdown() const;
    /// Runs the exclude-data dialog on copies of the rules; true for OK.
    virtual bool EditRules(const QString &TimeString, TNotifyEvent RedrawEvent);
    virtual int NumberOfVisibleParams() const;
    /// Measured drawdown (before corrections) of the time range: n x 2.
    virtual void MakeDataMtx(AnalysisObj::TTimeRange ARange, double StartTime, double EndTime, TMtx *AMtx) const;
    /// "Name [unit]: value;   " for every visible parameter.
    virtual QString GetParamString() const;
    virtual void ConvertLength(TConvType NewLength);
    virtual void ConvertTime(TConvType NewTime);
    virtual void ConvertTransmissivity(TConvType NewT);
    /// The exclude rules hold times in the test's time unit, like the data
    /// they cut: they follow a change of that unit from OldTime to NewTime.
    void ConvertRuleTimes(TConvType OldTime, TConvType NewTime);

    /// The observed point (time, corrected drawdown) nearest to Timevalue,
    /// in log10 of time when UseLog; false, with the variables untouched,
    /// when there is none.
    bool GetNearestPoint(double Timevalue, bool UseLog, double &ATime, double &ADrawdown) const;

    TDatalist *Datalist() const { return fDatalist; }
    /// For the owning analysis only: connects a list read from a stream to
    /// the test's observed data list; Mtx is not rebuilt here.
    void SetDatalist(TDatalist *v) { fDatalist = v; }
    int DataListIndex() const { return fDataListIndex; }
    void SetDataListIndex(int v) { fDataListIndex = v; }
    TObjectListOf<TMethodParam> *MethodParams() const { return FMethodParams.get(); }
    TExcludeRuleList *Rules() const { return FRules.get(); }
    TDerivSetting *DerivSetting() const { return FDerivSetting.get(); }
    const TMtx &Mtx() const { return FMtx; }
    TMtx &Mtx() { return FMtx; }
    void SetMtx(const TMtx &v) { FMtx = v; }
    /// The setters install the new object and hand the previous one back to
    /// the caller.
    std::unique_ptr<TObjectListOf<TMethodParam>> SetMethodParams(std::unique_ptr<TObjectListOf<TMethodParam>> v);
    std::unique_ptr<TExcludeRuleList> SetRules(std::unique_ptr<TExcludeRuleList> v);
    std::unique_ptr<TDerivSetting> SetDerivSetting(std::unique_ptr<TDerivSetting> v);

private:
    void init(TDatalist *ADatalist, const TDerivSetting *ADerivSetting);
    void convertParams(TConvType unit);

    TDatalist *fDatalist = nullptr;
    int fDataListIndex = 0;
    std::unique_ptr<TObjectListOf<TMethodParam>> FMethodParams;
    TMtx FMtx;
    std::unique_ptr<TExcludeRuleList> FRules;
    std::unique_ptr<TDerivSetting> FDerivSetting;
    TNotifyEvent FOnRedrawExclude;
};

} // namespace brv
