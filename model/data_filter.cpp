/*
 * Picks the rows of a water-level series that survive thinning and holds the settings which decide
 * that. Settings come in through Read or through Edit, whose dialog hands its entries to
 * ApplyFilter. FilterData for two vectors first copies the whole series into the result, then lets
 * one of three private methods move the kept rows to the top and cuts off the rest. Those methods
 * share a sorted list of discharge change times, so that readings taken exactly at a change can be
 * kept whatever the step. An unset step (NaN, or zero points per decade) leaves such a series
 * unthinned.
 */
#include "model/data_filter.h"

#include "model/datalist.h"
#include "model/model_dialogs.h"
#include "foundation/persist/file_header.h"
#include "foundation/persist/stream_helpers.h"
#include "platform/binary_stream.h"
#include "platform/format.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace brv {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// C must be sorted ascending for the binary search. The match is exact: with a change at 60, a
// reading at 60.001 does not count.
bool isChangeTime(double t, const std::vector<double> &C)
{
    return std::binary_search(C.begin(), C.end(), t);
}

// An unset number (NaN) appears as an empty entry in the dialog.
QString numberText(double v) { return std::isnan(v) ? QString() : FloatToStr(v); }

} // namespace

std::vector<double> DischargeChangeTimes(const TObjectList *DischargeList)
{
    std::vector<double> C;
    if (!DischargeList)
        return C;
    for (int i = 0; i < DischargeList->Count(); ++i) {
        // The cast gives null for an entry that is not a TDatalist, and such an entry is skipped.
        const auto *list = dynamic_cast<const TDatalist *>(DischargeList->Items(i));
        if (!list)
            continue;
        for (int k = 0; k < list->Count(); ++k)
            C.push_back(list->Items(k)->X());
    }
    // NaN times cannot mark a change; keep them out so that the sort and the
    // binary search see a strict weak order.
    C.erase(std::remove_if(C.begin(), C.end(), [](double t) { return std::isnan(t); }), C.end());
    // Equal times from several lists stay in as duplicates, so callers must cope with equal
    // neighbours; filterByLogTime does so through sameStart.
    std::sort(C.begin(), C.end());
    return C;
}

TDataFilter::TDataFilter()
    : FDeltaT(kNaN), FDataChangeQ(true), FDeltaS(kNaN), FFilterType(ftDrawdown), FEnabled(false), FPointPerDecade(0)
{
    // The callback holds this object's address, so a copied filter would apply its entries to the
    // original; the header deletes copying.
    FOnApplyFilter = [this](const TFilterDialogState &state, bool ok) { ApplyFilter(state, ok, this); };
}

// Leaves the in-class initial values and an empty FOnApplyFilter, unlike the default constructor.
TDataFilter::TDataFilter(TBare) {}

// The fields carry no tags, so their order and widths must match Write exactly.
void TDataFilter::Read(BinaryStream &S)
{
    FDeltaT = S.readDouble();
    FDeltaS = S.readDouble();
    FDataChangeQ = S.readBool();
    FEnabled = S.readBool();
    FFilterType = ReadEnum(S, ftLogTime);
    // The points per decade are read only when FileCarries(6, 0) holds; otherwise nothing is
    // consumed and 0 means not set.
    FPointPerDecade = FileCarries(6, 0) ? S.readI32() : 0;
}

void TDataFilter::Write(BinaryStream &S) const
{
    S.writeDouble(FDeltaT);
    S.writeDouble(FDeltaS);
    S.writeBool(FDataChangeQ);
    S.writeBool(FEnabled);
    WriteEnum(S, FFilterType);
    S.writeI32(FPointPerDecade);
}

TConvType UnitFromCallback(const TUnitFunction &callback, const char *quantity)
{
    if (!callback)
        throw EModelError(QStringLiteral("No unit specified for %1").arg(QLatin1String(quantity)));
    return callback();
}

TConvType TDataFilter::Unit_L() const { return UnitFromCallback(FOnGetUnit_L, "Length"); }

TConvType TDataFilter::Unit_T() const { return UnitFromCallback(FOnGetUnit_T, "Time"); }

QString TDataFilter::Description() const
{
    // A disabled filter returns before any unit is asked for, so this text needs no unit
    // callbacks.
    if (!FEnabled)
        return QStringLiteral("Filter settings");
    switch (FFilterType) {
    case ftTime:
        return Format(QStringLiteral("Filtered by time: Δt= %g %s"), {FDeltaT, ConvTypeToDescription(Unit_T())});
    case ftDrawdown:
    case ftFinalDrawdown:
        return Format(QStringLiteral("Filtered by drawdown: Δs= %g %s"), {FDeltaS, ConvTypeToDescription(Unit_L())});
    case ftLogTime:
        return Format(QStringLiteral("Filtered by logarithmic time: %d points per decade"), {FPointPerDecade});
    }
    return QString();
}

bool TDataFilter::IsValid() const
{
    switch (FFilterType) {
    case ftTime:
        return FDeltaT > 0; // false for NaN
    case ftDrawdown:
    case ftFinalDrawdown:
        return FDeltaS > 0;
    case ftLogTime:
        return FPointPerDecade > 0;
    }
    return false;
}

// FDeltaT is converted from the unit the owner reports now, so this must run before the owner
// switches to NewTime. ConvertLength has the same condition.
void TDataFilter::ConvertTime(TConvType NewTime) { FDeltaT = Convert(FDeltaT, Unit_T(), NewTime); }

void TDataFilter::ConvertLength(TConvType NewLength) { FDeltaS = Convert(FDeltaS, Unit_L(), NewLength); }

// The unit callbacks must be set, because the labels are built before the runner is looked up.
// Entries already taken by Apply stay in force when the dialog is then cancelled, as nothing
// restores the earlier values.
bool TDataFilter::Edit(TNotifyEvent DoRedraw)
{
    FOnRedraw = std::move(DoRedraw);
    TFilterDialogState state;
    state.LabelDeltaT = Format(QStringLiteral("Δt [%s]"), {ConvTypeToDescription(Unit_T())});
    state.LabelDeltaS = Format(QStringLiteral("Δs [%s]"), {ConvTypeToDescription(Unit_L())});
    state.DeltaTText = numberText(FDeltaT);
    state.DeltaSText = numberText(FDeltaS);
    state.FilterTypeIndex = static_cast<int>(FFilterType);
    state.PointsPerDecadeText = FPointPerDecade > 0 ? IntToStr(FPointPerDecade) : QString();
    state.DataChangeQ = FDataChangeQ;
    const TFilterDialogRunner &runner = modelDialogs().filterDialog;
    if (!runner)
        return false;
    // The Apply button takes the entries into this filter while the dialog
    // stays open.
    const TFilterApplyFunction apply = [this](const TFilterDialogState &s, bool ok) { ApplyFilter(s, ok, this); };
    if (!runner(state, apply))
        return false;
    // The dialog lets OK through only after its own check succeeded.
    ApplyFilter(state, true, this);
    return true;
}

// The entries are stored even when SettingsOK is false; the flag only holds back the redraw.
// FEnabled is not touched here.
void TDataFilter::ApplyFilter(const TFilterDialogState &State, bool SettingsOK, TObject *Sender)
{
    FDataChangeQ = State.DataChangeQ;
    switch (State.FilterTypeIndex) {
    case 0:
        FFilterType = ftTime;
        break;
    case 1:
        FFilterType = ftDrawdown;
        break;
    case 2:
        FFilterType = ftFinalDrawdown;
        break;
    default:
        FFilterType = ftLogTime;
        break;
    }
    double v;
    // A text that does not convert unsets the step, which turns off thinning by it.
    FDeltaT = TryStrToFloat(State.DeltaTText, v) ? v : kNaN;
    FDeltaS = TryStrToFloat(State.DeltaSText, v) ? v : kNaN;
    int n;
    FPointPerDecade = TryStrToInt(State.PointsPerDecadeText, n) ? n : 0;
    if (SettingsOK && FOnRedraw)
        FOnRedraw(Sender);
}

// Needs at least one row and out already filled with the series. The step counts from the last
// kept reading: with a step of 10, times 0, 4, 10, 15, 21 leave 0, 10, 21.
int TDataFilter::filterByTime(const TVec &T, const std::vector<double> &C, TMtx &out) const
{
    const int N = T.Length();
    if (std::isnan(FDeltaT))
        return N;
    int kept = 1;
    double last = T[0];
    for (int i = 1; i < N; ++i) {
        if (T[i] - last >= FDeltaT || isChangeTime(T[i], C)) {
            // kept never exceeds i, so compacting in place cannot overwrite a row still to be
            // read.
            out.SetRow(kept++, out.Row(i));
            last = T[i];
        }
    }
    return kept;
}

// Works like filterByTime on the level. Comparing with the last kept level lets slow drift add up:
// with a step of 0.5, levels 1.0, 1.25, 1.5 leave 1.0 and 1.5.
int TDataFilter::filterByLevel(const TVec &T, const TVec &Y, const std::vector<double> &C, TMtx &out) const
{
    const int N = T.Length();
    if (std::isnan(FDeltaS))
        return N;
    int kept = 1;
    double last = Y[0];
    for (int i = 1; i < N; ++i) {
        if (std::fabs(Y[i] - last) >= FDeltaS || isChangeTime(T[i], C)) {
            out.SetRow(kept++, out.Row(i));
            last = Y[i];
        }
    }
    return kept;
}

int TDataFilter::filterByLogTime(const TVec &T, const std::vector<double> &C, TMtx &out) const
{
    const int N = T.Length();
    if (FPointPerDecade <= 0)
        return N;
    // Ten points per decade give a step of 0.1 in log10, so each next kept time is about 1.26
    // times the last.
    const double step = 1.0 / FPointPerDecade;
    std::vector<int> keep;
    if (C.empty()) {
        bool started = false;
        double last = 0;
        for (int i = 0; i < N; ++i) {
            // The logarithm needs a positive time; the negated test also skips NaN.
            if (!(T[i] > 0))
                continue;
            const double x = std::log10(T[i]);
            if (!started || x >= last + step) {
                keep.push_back(i);
                last = x;
                started = true;
            }
        }
    } else {
        const int m = static_cast<int>(C.size());
        // Each period runs from one change to the next, with time restarting at its start. For
        // changes at 0 and 100, pass 0 keeps the reading at 0, pass 1 thins the times between 0
        // and 100, and pass 2 keeps the reading at 100 and thins those after it.
        for (int k = 0; k <= m; ++k) {
            const double s = k == 0 ? 0.0 : C[k - 1];
            const double e = k < m ? C[k] : std::numeric_limits<double>::infinity();
            // Several discharge lists changing at the same time form empty
            // periods with the same start; the observation at that start is
            // kept once, so that the cache never holds a time twice (the
            // derivative divides by time differences).
            const bool sameStart = k > 0 && s == (k == 1 ? 0.0 : C[k - 2]);
            // A rate that changes before time 0 (pre-pumping readings) leaves
            // no period between 0 and that change; the readings from 0 on
            // belong to the period the change starts.
            const bool noPeriod = k == 0 && e < s;
            if (!sameStart && !noPeriod) {
                for (int i = 0; i < N; ++i)
                    if (T[i] == s) {
                        keep.push_back(i);
                        break;
                    }
            }
            bool any = false;
            for (int i = 0; i < N && !any; ++i)
                any = T[i] > s;
            if (!any)
                break;
            bool started = false;
            double last = 0;
            for (int i = 0; i < N; ++i) {
                // Both ends are left out: the start was picked above and would give log10(0), and
                // the end belongs to the next period.
                if (!(T[i] > s && T[i] < e))
                    continue;
                const double x = std::log10(T[i] - s);
                if (!started || x > last + step) {
                    keep.push_back(i);
                    last = x;
                    started = true;
                }
            }
        }
    }
    // With no row chosen the result still holds the full series, so N reports it as unthinned.
    if (keep.empty())
        return N;
    // Each sample is kept once at most: a time counted twice would divide by
    // zero in the derivative and overrun the N rows of the result.
    std::vector<char> taken(N, 0);
    keep.erase(std::remove_if(keep.begin(), keep.end(),
                              [&taken](int i) { return std::exchange(taken[i], char(1)) != 0; }),
               keep.end());
    // Rows are gathered into a copy: kept indices of later periods may lie
    // before earlier ones when the series is not in time order.
    const TMtx all = out;
    int row = 0;
    for (int i : keep)
        out.SetRow(row++, all.Row(i));
    return row;
}

int TDataFilter::FilterData(const TVec *DataX, const TVec *DataY, const TObjectList *DischargeList,
                            TMtx &FilteredData) const
{
    if (!DataX || DataX->IsEmpty() || !DataY)
        return 0;
    const TVec &T = *DataX;
    const TVec &Y = *DataY;
    const int N = T.Length();
    if (Y.Length() < N)
        throw std::invalid_argument("FilterData: fewer values than times");
    // An empty C switches off the keeping of change times and makes filterByLogTime treat the
    // series as one period.
    const std::vector<double> C = FDataChangeQ ? DischargeChangeTimes(DischargeList) : std::vector<double>();
    FilteredData.Size(N, 2);
    for (int i = 0; i < N; ++i) {
        FilteredData(i, 0) = T[i];
        FilteredData(i, 1) = Y[i];
    }
    int kept = N;
    switch (FFilterType) {
    case ftTime:
        kept = filterByTime(T, C, FilteredData);
        break;
    // Both types run the same test on DataY; whether that is measured or corrected drawdown
    // depends on what the caller passes.
    case ftDrawdown:
    case ftFinalDrawdown:
        kept = filterByLevel(T, Y, C, FilteredData);
        break;
    case ftLogTime:
        kept = filterByLogTime(T, C, FilteredData);
        break;
    }
    FilteredData.Resize(kept, 2);
    return kept;
}

// This overload ignores FFilterType and always applies FDeltaS, taking time from column 0 and the
// judged value from the last column. An unset FDeltaS returns 0 and leaves FilteredData as it was,
// whereas the vector overload keeps all rows.
int TDataFilter::FilterData(const TMtx *Data, const TObjectList *DischargeList, TMtx *FilteredData) const
{
    if (!Data || !FilteredData || Data->Rows() == 0 || Data->Cols() == 0 || std::isnan(FDeltaS))
        return 0;
    const std::vector<double> C = FDataChangeQ ? DischargeChangeTimes(DischargeList) : std::vector<double>();
    const int rows = Data->Rows();
    const int last = Data->Cols() - 1;
    *FilteredData = *Data;
    // The first row is always kept as the starting reference.
    int kept = 1;
    double lastValue = (*Data)(0, last);
    for (int r = 1; r < rows; ++r) {
        const double value = (*Data)(r, last);
        if (std::fabs(value - lastValue) >= FDeltaS || isChangeTime((*Data)(r, 0), C)) {
            FilteredData->SetRow(kept++, Data->Row(r));
            lastValue = value;
        }
    }
    FilteredData->Resize(kept, Data->Cols());
    return kept;
}

} // namespace brv
