/*
 * Turns one observed water-level series into the prepared matrix that an analysis plots and fits,
 * and keeps the method parameters, exclude rules and derivative setting that belong to that
 * series. BuildMtx copies time and the last source column into FMtx, then flags excluded rows,
 * converts to recovery, takes absolute values and computes the derivative, in that order. The
 * extremes read FMtx, while GetNearestPoint and MakeDataMtx go back to the observed series. FMtx
 * is a copy and is not streamed, so a change to the series, the rules or the settings shows only
 * after another BuildMtx. After ReadData the list has no series until one is connected.
 */
#include "model/analysis_datalist.h"

#include "model/datalist.h"
#include "model/model_dialogs.h"
#include "foundation/persist/file_header.h"
#include "foundation/persist/status.h"
#include "platform/binary_stream.h"
#include "platform/format.h"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace brv {

namespace {
// Both limits are inclusive. trBefore and trAfter compare with startTime alone, so endTime matters
// only for trBetween: with limits 10 and 50, trBefore keeps t <= 10, not t <= 50. A NaN time
// passes only under trAll.
bool selectsRow(AnalysisObj::TTimeRange range, double t, double startTime, double endTime)
{
    switch (range) {
    case trAll:
        return true;
    case trBefore:
        return t <= startTime;
    case trAfter:
        return t >= startTime;
    case trBetween:
        return startTime <= t && t <= endTime;
    }
    return false;
}

// Rows of the source matrix that the time range selects, in source order.
std::vector<int> selectedRows(const TMtx &src, AnalysisObj::TTimeRange range, double startTime, double endTime)
{
    std::vector<int> rows;
    rows.reserve(static_cast<std::size_t>(src.Rows()));
    for (int r = 0; r < src.Rows(); ++r)
        if (selectsRow(range, src(r, 0), startTime, endTime))
            rows.push_back(r);
    return rows;
}

const QString NoDischargeText = QStringLiteral("No Discharge period specified - use variable rate");

// Agarwal's equivalent time for elapsed recovery time tr after pumping
// stopped at tp, the rate periods ending at the times of discharge rows
// 0 .. k (k the last row with a rate).
double equivalentTime(const TMtx &q, int k, double tp, double qn, double tr)
{
    // With a single period the loop below would have one factor with exponent qn / qn = 1, which
    // is this same formula.
    if (k == 0)
        return tp * tr / (tp + tr);
    double product = 1;
    double periodStart = 0; // T_(m-1)
    double prevRate = 0;    // q_(m-1)
    // Each rate change contributes one factor, weighted by its share of the last rate qn. For rate
    // 1 until 100 and rate 2 until 200, with tr = 100: (200/300)^(1/2) * (100/200)^(1/2) = 0.577,
    // so the equivalent time is about 57.7.
    for (int m = 1; m <= k + 1; ++m) {
        const double rate = q(m - 1, 1);
        product *= std::pow((tp - periodStart) / (tp - periodStart + tr), (rate - prevRate) / qn);
        prevRate = rate;
        // The end of period m is the start of period m + 1; the last pass has no following period.
        if (m <= k)
            periodStart = q(m - 1, 0);
    }
    return tr * product;
}

// Turns Mtx (elapsed time) into recovery data; false when there is no end
// of pumping to count from. When no reading lies at or before the end of
// pumping, the first recovery reading stands for the drawdown at shut-in;
// its time goes to *stoodInAt (NaN otherwise) so the caller can say so.
bool makeRecovery(TMtx &mtx, const TMtx *dischargeMtx, double *stoodInAt, double *endOfPumping)
{
    *stoodInAt = std::numeric_limits<double>::quiet_NaN();
    if (!dischargeMtx || dischargeMtx->Rows() == 0 || dischargeMtx->Cols() < 2)
        return false;
    const TMtx &q = *dischargeMtx;
    // Trailing periods without a rate are the recovery itself, so pumping ends with the last
    // period that has one. With rate 5 until 100 and rate 0 until 200, k is 0 and tp is 100. Zero
    // rates between pumped periods stay in and count as rate changes.
    int k = q.Rows() - 1;
    // A NaN rate counts as no rate.
    while (k >= 0 && (q(k, 1) == 0 || std::isnan(q(k, 1))))
        --k;
    if (k < 0) // every period without a rate: no end of pumping
        return false;
    const double tp = q(k, 0);
    const double qn = q(k, 1);

    // The search needs rows in ascending time. A reading exactly at tp still counts as pumping,
    // and the negated comparison also steps over NaN times.
    int i = 0;
    while (i < mtx.Rows() && !(mtx(i, 0) > tp))
        ++i;
    // No reading after the end of pumping gives an empty matrix but still true, because an end of
    // pumping does exist. It has no columns either, so readers must test Rows() before touching a
    // column.
    if (i >= mtx.Rows()) {
        mtx.Size(0, 0);
        return true;
    }
    // For pumping until 100 and drawdowns 1, 2 and 1.5 at times 50, 90 and 110, i is 2 and sp is
    // 2. The one result row has time 100 * 10 / 110 = 9.09 and recovered drawdown 2 - 1.5 = 0.5.
    const double sp = mtx(i > 0 ? i - 1 : 0, 1);
    *endOfPumping = tp;
    if (i == 0)
        *stoodInAt = mtx(0, 0);
    TMtx result(mtx.Rows() - i, mtx.Cols());
    for (int j = i; j < mtx.Rows(); ++j) {
        const int r = j - i;
        result(r, 0) = equivalentTime(q, k, tp, qn, mtx(j, 0) - tp);
        result(r, 1) = sp - mtx(j, 1);
        // The remaining columns move along with their rows, so the include flags set earlier on
        // elapsed time stay with the right readings.
        for (int c = 2; c < mtx.Cols(); ++c)
            result(r, c) = mtx(j, c);
    }
    mtx = std::move(result);
    return true;
}
} // namespace

void RegisterAnalysisDatalistClasses()
{
    RegisterStreamClass(&TExcludeRule::Read, &TExcludeRule::Write);
    RegisterStreamClass(&TAnalysisDatalist::ReadData, &TAnalysisDatalist::WriteData);
}

// ---------------------------------------------------------------- construction

TAnalysisDatalist::TAnalysisDatalist(TDatalist *ADatalist, const TDerivSetting *ADerivSetting)
{
    // init has to come first: BuildMtx returns at once without fDatalist, and it reads the rules
    // and the derivative setting.
    init(ADatalist, ADerivSetting);
    BuildMtx(trAll, false, 0, 0, nullptr, false, false, nullptr);
}

TAnalysisDatalist::TAnalysisDatalist(TDatalist *ADatalist, AnalysisObj::TTimeRange ARange, double StartTime,
                                     double EndTime, const TDerivSetting *ADerivSetting)
{
    init(ADatalist, ADerivSetting);
    if (ARange == trAll)
        BuildMtx(trAll, false, 0, 0, nullptr, false, false, nullptr);
    else
        BuildMtx(ARange, false, StartTime, EndTime, nullptr, false, false, nullptr);
}

// Only the owned members are freed. fDatalist is a plain pointer to a series owned elsewhere,
// which must outlive its use here.
TAnalysisDatalist::~TAnalysisDatalist() = default;

void TAnalysisDatalist::init(TDatalist *ADatalist, const TDerivSetting *ADerivSetting)
{
    FDerivSetting = std::make_unique<TDerivSetting>();
    FDerivSetting->Assign(ADerivSetting);
    FMtx = TMtx();
    fDatalist = ADatalist;
    FMethodParams = std::make_unique<TObjectListOf<TMethodParam>>();
    FRules = std::make_unique<TExcludeRuleList>();
}

// Swaps instead of assigning, so the caller receives the previous list and decides its lifetime;
// ignoring the result frees that list, and pointers into it then dangle. SetRules and
// SetDerivSetting work the same way, and none of the three rebuilds FMtx.
std::unique_ptr<TObjectListOf<TMethodParam>>
TAnalysisDatalist::SetMethodParams(std::unique_ptr<TObjectListOf<TMethodParam>> v)
{
    std::swap(FMethodParams, v);
    return v;
}

std::unique_ptr<TExcludeRuleList> TAnalysisDatalist::SetRules(std::unique_ptr<TExcludeRuleList> v)
{
    std::swap(FRules, v);
    return v;
}

std::unique_ptr<TDerivSetting> TAnalysisDatalist::SetDerivSetting(std::unique_ptr<TDerivSetting> v)
{
    std::swap(FDerivSetting, v);
    return v;
}

// ---------------------------------------------------------------- matrices

void TAnalysisDatalist::BuildMtx(AnalysisObj::TTimeRange ARange, bool Recovery, double StartTime, double EndTime,
                                 const TMtx *DischargeMtx, bool AbsValues, bool SameDeriv,
                                 const TDerivSetting *ADerivSetting, TStatus *UpdateStatus)
{
    // Without a series the old FMtx stays as it was, whereas an empty series below replaces it
    // with zero rows of four columns.
    if (!fDatalist)
        return;
    const TMtx &src = fDatalist->MTX();
    if (src.Rows() > 0 && src.Cols() == 0)
        return; // rows without columns: there is no series to take
    const int last = src.Cols() - 1;

    if (src.Rows() == 0) {
        FMtx.Size(0, 4);
        return;
    }
    FMtx.Size(src.Rows(), 4);
    // The fill gives column 3, the include flag, its default of 1; the exclude rules then only
    // have to clear it.
    FMtx.Fill(1);

    // 1. time range
    if (ARange == trAll) {
        for (int r = 0; r < src.Rows(); ++r) {
            FMtx(r, 0) = src(r, 0);
            FMtx(r, 1) = src(r, last);
        }
    } else {
        const std::vector<int> rows = selectedRows(src, ARange, StartTime, EndTime);
        for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
            FMtx(r, 0) = src(rows[r], 0);
            FMtx(r, 1) = src(rows[r], last);
        }
        // The matrix was sized for all source rows, so the unused tail must go; otherwise its
        // filler ones would appear as readings.
        FMtx.Resize(static_cast<int>(rows.size()), 4);
    }

    // 2. exclude rules, on elapsed time
    if (FRules)
        for (int i = 0; i < FRules->Count(); ++i) {
            // An excluded row stays in the matrix with flag 0, and overlapping rules do no harm.
            // This must precede the recovery step, which replaces the elapsed times that the rules
            // refer to.
            const TExcludeRule *rule = (*FRules)[i];
            for (int r = 0; r < FMtx.Rows(); ++r)
                if (rule->Covers(FMtx(r, 0)))
                    FMtx(r, 3) = 0;
        }

    // 3. recovery
    if (Recovery) {
        double stoodInAt = 0, endOfPumping = 0;
        // On failure FMtx is untouched, so the later steps go on with the drawdowns over elapsed
        // time, and the status message is the only sign of it.
        if (!makeRecovery(FMtx, DischargeMtx, &stoodInAt, &endOfPumping)) {
            if (UpdateStatus)
                UpdateStatus->Add(NoDischargeText);
        } else if (!std::isnan(stoodInAt) && UpdateStatus) {
            // The rule stays (the first reading is the best guess there is),
            // but the residual drawdowns are then only as good as that
            // guess, and the user must know it was made.
            UpdateStatus->Add(QStringLiteral("[Warning] %1: no reading at or before the end of pumping (%2); the "
                                             "reading at %3 was taken as the drawdown at shut-in.")
                                  .arg(fDatalist->Name(), FloatToStr(endOfPumping), FloatToStr(stoodInAt)));
        }
    }

    // 4. absolute drawdowns
    if (AbsValues)
        for (int r = 0; r < FMtx.Rows(); ++r)
            FMtx(r, 1) = std::fabs(FMtx(r, 1));

    // 5. derivative; without a common setting the own one serves
    const TDerivSetting *setting = SameDeriv && ADerivSetting ? ADerivSetting : FDerivSetting.get();
    // Declared outside the if so that it still exists when setting points to it in the call below.
    TDerivSetting defaults;
    if (!setting)
        setting = &defaults;
    // Runs last because it must see the final times and drawdowns, after recovery and absolute
    // values have changed them.
    ComputeDerivative(FMtx, false, setting->Method(), setting->LSpacing());
}

// Takes column 2, the drawdown before corrections, where BuildMtx takes the last column. Exclude
// rules and recovery play no part here. Without a series, or with rows of fewer than three
// columns, AMtx keeps its old contents.
void TAnalysisDatalist::MakeDataMtx(AnalysisObj::TTimeRange ARange, double StartTime, double EndTime, TMtx *AMtx) const
{
    if (!fDatalist || !AMtx)
        return;
    const TMtx &src = fDatalist->MTX();
    if (src.Rows() > 0 && src.Cols() < 3)
        return; // no drawdown column before corrections
    AMtx->Size(src.Rows(), 2);
    if (src.Rows() == 0)
        return;
    const std::vector<int> rows = selectedRows(src, ARange, StartTime, EndTime);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        (*AMtx)(r, 0) = src(rows[r], 0);
        (*AMtx)(r, 1) = src(rows[r], 2);
    }
    if (ARange != trAll)
        AMtx->Resize(static_cast<int>(rows.size()), 2);
}

// UseLog can change the winner: for time 10 and rows at 4 and 17, the linear distances 6 and 7
// choose 4, the logarithmic ones 0.398 and 0.230 choose 17. The negated test of Timevalue also
// turns away NaN. When the result is false, ATime and ADrawdown are not set.
bool TAnalysisDatalist::GetNearestPoint(double Timevalue, bool UseLog, double &ATime, double &ADrawdown) const
{
    if (!fDatalist || fDatalist->Count() == 0 || !(Timevalue > 0))
        return false;
    const TMtx &src = fDatalist->MTX();
    if (src.Rows() == 0 || src.Cols() == 0)
        return false; // points without a matrix built from them
    const int last = src.Cols() - 1;
    if (fDatalist->Count() == 1) {
        ATime = src(0, 0);
        ADrawdown = src(0, last);
        return true;
    }
    auto distance = [&](int r) {
        const double t = src(r, 0);
        return UseLog ? std::fabs(std::log10(t) - std::log10(Timevalue)) : std::fabs(Timevalue - t);
    };
    double smallest = std::numeric_limits<double>::quiet_NaN();
    for (int r = 0; r < src.Rows(); ++r) {
        const double d = distance(r);
        // An exact hit ends the search, so among rows at exactly the wanted time the first one
        // wins, unlike the tie rule further down.
        if (d == 0) {
            ATime = src(r, 0);
            ADrawdown = src(r, last);
            return true;
        }
        // While smallest is still NaN the comparison is false, so its negation accepts the first
        // usable distance. A negative time gives a NaN logarithm and is passed over.
        if (!std::isnan(d) && !(d >= smallest))
            smallest = d;
    }
    if (std::isnan(smallest))
        return false; // no row has a distance that can be compared
    // Of equally near rows the last one wins.
    for (int r = 0; r < src.Rows(); ++r)
        if (distance(r) == smallest) {
            ATime = src(r, 0);
            ADrawdown = src(r, last);
        }
    return true;
}

// ---------------------------------------------------------------- extremes

double TAnalysisDatalist::MinTime(bool GreaterZero) const
{
    if (FMtx.Rows() == 0)
        return 0;
    // Takes the first row as the earliest, which relies on ascending times. With GreaterZero, as a
    // logarithmic axis needs, the first positive time is used, or the last row's time if none is
    // positive.
    if (!GreaterZero)
        return FMtx(0, 0);
    for (int r = 0; r < FMtx.Rows(); ++r)
        if (FMtx(r, 0) > 0)
            return FMtx(r, 0);
    return FMtx(FMtx.Rows() - 1, 0);
}

double TAnalysisDatalist::MaxTime() const
{
    if (FMtx.Rows() == 0)
        return 1;
    return FMtx.Col(0).Max();
}

double TAnalysisDatalist::MaxDrawdown() const
{
    if (FMtx.Rows() < 2)
        return 1;
    return FMtx.Col(1).Max();
}

// With GreaterZero, a result of 0 means that no drawdown is positive, so a caller about to take a
// logarithm has to check for it. NaN values fail s > 0 and are skipped.
double TAnalysisDatalist::MinDrawdown(bool GreaterZero) const
{
    if (FMtx.Rows() == 0)
        return 0;
    if (!GreaterZero)
        return FMtx.Col(1).Min();
    double result = 0;
    bool found = false;
    for (int r = 0; r < FMtx.Rows(); ++r) {
        const double s = FMtx(r, 1);
        if (s > 0 && (!found || s < result)) {
            result = s;
            found = true;
        }
    }
    return result;
}

// Looks at the drawdown and derivative columns together, since both share one axis. Only values
// above 0 and below 1e8 count, rows flagged as excluded are included, and 0 means that nothing
// qualified.
double TAnalysisDatalist::MinDiagnosticDrawdown() const
{
    double result = 0;
    bool found = false;
    for (int r = 0; r < FMtx.Rows(); ++r)
        for (int c = 1; c <= 2; ++c) {
            const double v = FMtx(r, c);
            if (v > 0 && v < 1e8 && (!found || v < result)) {
                result = v;
                found = true;
            }
        }
    return result;
}

// ---------------------------------------------------------------- parameters

int TAnalysisDatalist::NumberOfVisibleParams() const
{
    int n = 0;
    if (FMethodParams)
        for (int i = 0; i < FMethodParams->Count(); ++i)
            if ((*FMethodParams)[i]->Visible())
                ++n;
    return n;
}

// Each visible parameter adds its short name, its unit in brackets unless the unit is 0, its value
// and a separator. The separator also follows the last one.
QString TAnalysisDatalist::GetParamString() const
{
    QString result;
    if (!FMethodParams)
        return result;
    for (int i = 0; i < FMethodParams->Count(); ++i) {
        const TMethodParam *p = (*FMethodParams)[i];
        if (!p->Visible())
            continue;
        result += p->ShortName();
        if (p->ValueUnit() != 0)
            result += QStringLiteral(" [") + UnitDescription(p->ValueUnit()) + QStringLiteral("]");
        result += QStringLiteral(": ") + p->ValueAsFormattedString() + QStringLiteral(";   ");
    }
    return result;
}

// Hands the unit to every parameter, hidden ones too, and leaves it to TMethodParam::ConvertUnit
// to act only on a unit of its own kind.
void TAnalysisDatalist::convertParams(TConvType unit)
{
    if (FMethodParams)
        for (int i = 0; i < FMethodParams->Count(); ++i)
            (*FMethodParams)[i]->ConvertUnit(unit);
}

void TAnalysisDatalist::ConvertLength(TConvType NewLength) { convertParams(NewLength); }
void TAnalysisDatalist::ConvertTime(TConvType NewTime) { convertParams(NewTime); }
void TAnalysisDatalist::ConvertTransmissivity(TConvType NewT) { convertParams(NewT); }

// Rule times are compared directly with the times in FMtx, so they must change units together with
// the series. The flags in FMtx are not recomputed here.
void TAnalysisDatalist::ConvertRuleTimes(TConvType OldTime, TConvType NewTime)
{
    if (!FRules)
        return;
    for (int i = 0; i < FRules->Count(); ++i) {
        TExcludeRule *rule = (*FRules)[i];
        rule->SetTimeStart(ConvertUnit(rule->TimeStart(), OldTime, NewTime));
        rule->SetTimeEnd(ConvertUnit(rule->TimeEnd(), OldTime, NewTime));
    }
}

// ---------------------------------------------------------------- exclude rules

bool TAnalysisDatalist::EditRules(const QString &TimeString, TNotifyEvent RedrawEvent)
{
    FOnRedrawExclude = std::move(RedrawEvent);
    TExcludeDataDialogState dialog;
    const TWell *well = fDatalist ? fDatalist->Well() : nullptr;
    dialog.GroupCaption = Format(QStringLiteral("Time Range - %s"), {well ? well->Name() : QString()});
    dialog.TimeString = TimeString;
    dialog.StartLabel = Format(QStringLiteral("Start [%s]"), {TimeString});
    dialog.EndLabel = Format(QStringLiteral("End [%s]"), {TimeString});
    dialog.OkCaption = QStringLiteral("OK");
    if (FRules)
        for (int i = 0; i < FRules->Count(); ++i) {
            // The dialog edits copies, so cancelling leaves FRules alone except for what an
            // earlier Apply has already taken over.
            auto *copy = new TExcludeRule;
            copy->Assign((*FRules)[i]);
            dialog.Rules.Add(copy);
        }

    const TExcludeDataDialogRunner &runner = modelDialogs().excludeDataDialog;
    // The callback refers to the local dialog state, so the runner must not keep it after
    // returning. With no runner installed the edit counts as cancelled.
    dialog.ModalResult = runner ? runner(dialog, [this, &dialog] { ExcludeApplyClick(dialog); }) : mrCancel;
    if (dialog.ModalResult == mrNone) // a closed dialog always has a result
        dialog.ModalResult = mrCancel;
    // Closing goes through the same handler as Apply: OK takes over the rules and frees the
    // dialog's copies, Cancel only frees them. A result of mrNone would take over the rules and
    // leave the copies, hence the replacement above.
    ExcludeApplyClick(dialog);
    return dialog.ModalResult == mrOk;
}

void TAnalysisDatalist::ExcludeApplyClick(TExcludeDataDialogState &Dialog)
{
    if (Dialog.ModalResult != mrCancel) {
        auto rules = std::make_unique<TExcludeRuleList>();
        for (int i = 0; i < Dialog.Rules.Count(); ++i) {
            auto *rule = new TExcludeRule;
            rule->Assign(Dialog.Rules[i]);
            rules->Add(rule);
        }
        // The new rules must be in place before the callback, which may rebuild the matrix from
        // them.
        FRules = std::move(rules);
        if (FOnRedrawExclude)
            FOnRedrawExclude(this);
    }
    // With mrNone the dialog is still open and needs its rules for further edits, so they are
    // freed only once it has a result.
    if (Dialog.ModalResult != mrNone)
        Dialog.Rules.FreeAll();
}

// ---------------------------------------------------------------- stream

void TAnalysisDatalist::ReadData(BinaryStream &S)
{
    // The registry hands over a bare object: make the owned members first.
    FMtx = TMtx();
    FRules = std::make_unique<TExcludeRuleList>();
    FMethodParams = std::make_unique<TObjectListOf<TMethodParam>>();
    FDerivSetting = std::make_unique<TDerivSetting>();
    fDatalist = nullptr;

    // The order must match WriteData. The index only names the series; connecting it is left to
    // the owner, and until then BuildMtx does nothing.
    fDataListIndex = S.readI32();
    FMethodParams->ReadData(S);
    FRules->ReadData(S);
    // Streams without this block keep the default setting made above; reading it anyway would
    // consume the bytes of whatever follows.
    if (FileCarries(5, 9))
        FDerivSetting->Read(S);
}

void TAnalysisDatalist::WriteData(BinaryStream &S) const
{
    S.writeI32(fDataListIndex);
    if (FMethodParams) {
        FMethodParams->WriteData(S);
    } else {
        // A missing member is written as an empty or default object, because ReadData expects each
        // block and would otherwise lose its place in the stream.
        TObjectListOf<TMethodParam>().WriteData(S);
    }
    if (FRules) {
        FRules->WriteData(S);
    } else {
        TExcludeRuleList().WriteData(S);
    }
    if (FDerivSetting) {
        FDerivSetting->Write(S);
    } else {
        TDerivSetting().Write(S);
    }
}

} // namespace brv
