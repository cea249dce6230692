// The analysis's data preparation: the prepared matrix of a data list, the
// matrices of the straight-line evaluations, dimensionless data, the
// well-bore storage quantities, the b-value checks and the axis extremes.
#include "model/analysis.h"

#include "model/pumptest.h"
#include "model/slugtest.h"
#include "foundation/settings/settings.h"
#include "foundation/persist/status.h"
#include "model/field_test.h"
#include "solutions/method_catalogues.h"
#include "solutions/pumptest_methods.h"
#include "solutions/slugtest_methods.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace brv {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Passes the class name as translation context by hand, because a free function has no tr() of its
// own. These texts therefore share the context "brv::TAnalysis" with the class.
QString PrepText(const char *source) { return QCoreApplication::translate("brv::TAnalysis", source); }

// Position of the Theis solution with Jacob's correction in the catalogue.
constexpr int kJacobCorrectionPosition = 2;

// The status list belongs to the user-interface thread; the straight-line
// fits build their matrices on the fit thread, which reports through the
// fit control object instead.
TStatus *uiStatus()
{
    // Gives null when there is no application object or the caller runs on another thread, so each
    // use has to test the pointer or hand it to a callee that accepts null.
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread() ? StatusList() : nullptr;
}

const TWell *listWell(const TAnalysisDatalist *AL)
{
    // Null when the list, its data list or the well is absent. Callers use this one test instead
    // of checking the chain themselves.
    return AL && AL->Datalist() ? AL->Datalist()->Well() : nullptr;
}

// Largest and smallest of a vector's numbers, with a fallback for none.
double vecMax(const TVec &v, double none)
{
    // A NaN maximum means the vector held no number to compare, and the caller's fallback takes
    // its place.
    const double m = v.Max();
    return std::isnan(m) ? none : m;
}
double vecMin(const TVec &v, double none)
{
    const double m = v.Min();
    return std::isnan(m) ? none : m;
}

} // namespace

// ---------------------------------------------------------------- prepared matrix

void TAnalysis::RefreshMtx(TAnalysisDatalist *AL)
{
    // Rebuilds the list's prepared matrix from the current time range and derivative settings. The
    // other methods here read that matrix through Mtx(), so a change of settings reaches them only
    // after this has run.
    if (!AL || !fTest)
        return;
    if (auto *pump = dynamic_cast<TPumptest *>(fTest)) {
        if (FRecoveryOnly) {
            // The recovery preparation needs the pumping history. The first discharge series is
            // brought up to date before its matrix is handed to BuildMtx; without a series,
            // BuildMtx gets null instead.
            TTimeDischarge *q = pump->DischargeList->Count() > 0 ? pump->DischargeList->Items(0) : nullptr;
            if (q)
                q->RefreshMTX(nullptr, nullptr, false);
            AL->BuildMtx(FTimeRange, true, fTimeStart, fTimeEnd, q ? &q->MTX() : nullptr, false, false, nullptr,
                         uiStatus());
        } else {
            AL->BuildMtx(FTimeRange, false, fTimeStart, fTimeEnd, nullptr, false, FSameDeriv, FDerivSetting.get());
        }
        return;
    }
    if (const auto *slug = dynamic_cast<const TSlugtest *>(fTest)) {
        // With the time-drawdown view switched on, even a straight-line slug method keeps its
        // heads as lengths.
        const bool normalised = IsStraightLineSlugMethod() && !FTimeDrawdown;
        AL->BuildMtx(FTimeRange, false, fTimeStart, fTimeEnd, nullptr, normalised, FSameDeriv, FDerivSetting.get());
        if (!normalised)
            return;
        // The straight lines run through the head as a fraction of the
        // initial change; the derivative was taken before and stays.
        const double h0 = std::fabs(slug->InitalChange());
        // Divides column 1 in place, so it has to follow BuildMtx. With an initial change of -0.5
        // and a head of 0.2 the absolute value gives 0.2 / 0.5 = 0.4. A change of zero leaves the
        // heads undivided and is reported, if this is the user-interface thread.
        if (h0 > 0) {
            TMtx &m = AL->Mtx();
            for (int r = 0; r < m.Rows(); ++r)
                m(r, 1) /= h0;
        } else if (TStatus *status = uiStatus()) {
            status->Add(PrepText("[Error] - Initial change of WL is 0"));
        }
    }
}

// Copies time and drawdown of the rows whose column 3 is above zero. A source with three columns
// or fewer has no such mark and yields an empty destination.
void TAnalysis::CopyIncludedPoints(const TMtx *source, TMtx *destination) const
{
    if (!source || !destination)
        return;
    // Sized for the case that every row is included, then cut to the n rows written. Rows keep
    // their order, because n advances only on a copied row.
    destination->Size(source->Rows(), 2);
    int n = 0;
    if (source->Cols() > 3)
        for (int r = 0; r < source->Rows(); ++r)
            if ((*source)(r, 3) > 0) {
                (*destination)(n, 0) = (*source)(r, 0);
                (*destination)(n, 1) = (*source)(r, 1);
                ++n;
            }
    destination->Resize(n, 2);
}

// ---------------------------------------------------------------- straight lines

bool TAnalysis::JacobCorrectionApplies() const
{
    if (!fTest)
        return false;
    // The method is recognised by its place in the catalogue, so reordering the catalogue would
    // change which method gets corrected. The count test keeps a shorter catalogue from being read
    // past its end.
    if (ForPumptest() && PumptestMethods && PumptestMethods->Count() > kJacobCorrectionPosition &&
        FMethod == PumptestMethods->Items(kJacobCorrectionPosition))
        return true;
    // The legacy straight-line methods have no corrected variant to choose; there an unconfined
    // aquifer alone switches the correction on.
    return IsLegacy() && fTest->AquiferType() == atUnconfined;
}

namespace {

// Replaces the drawdowns in column 1 by their corrected values. The thickness b has to be in the
// same length unit as that column, and a second pass over the same matrix would correct twice.
void jacobCorrect(TMtx &M, double b)
{
    for (int r = 0; r < M.Rows(); ++r)
        M(r, 1) = JacobCorrectedDrawdown(b, M(r, 1));
}

// The prepared matrix's (time, drawdown) into AMTX, all rows or the
// included ones.
void takeTimeDrawdown(const TAnalysis &A, const TMtx &prepared, TMtx &AMTX, bool AllData)
{
    if (AllData) {
        AMTX.Size(prepared.Rows(), 2);
        for (int r = 0; r < prepared.Rows(); ++r) {
            AMTX(r, 0) = prepared(r, 0);
            AMTX(r, 1) = prepared(r, 1);
        }
    } else {
        A.CopyIncludedPoints(&prepared, &AMTX);
    }
}

// The first discharge series stands for the pumping well, also when the test has several. Null
// when there is none.
const TWell *pumpingWell(const TPumptest &P)
{
    return P.DischargeList->Count() > 0 ? P.DischargeList->Items(0)->Well() : nullptr;
}

} // namespace

// Builds time against drawdown for the straight line over time. A true result does not promise
// rows: with AllData false and no point included, AMTX comes back empty.
bool TAnalysis::MakeCJ1MTX(TMtx *AMTX, int DataIndex, bool AllData) const
{
    // The cast also yields null for a missing test, so this one condition covers both no test and
    // a test that is not a pumping test.
    if (!AMTX || !dynamic_cast<const TPumptest *>(fTest) || DataIndex < 0 || DataIndex >= Count())
        return false;
    const TMtx &prepared = Items(DataIndex)->Mtx();
    if (prepared.Rows() == 0)
        return false;
    takeTimeDrawdown(*this, prepared, *AMTX, AllData);
    if (JacobCorrectionApplies())
        jacobCorrect(*AMTX, fTest->Thickness());
    return true;
}

// Builds the list's single point of the distance-drawdown line: its distance from the pumping well
// and its drawdown near the chosen time. The full line arises only when the points of several
// lists are put together.
bool TAnalysis::MakeCJ2MTX(TMtx *AMTX, int DataIndex) const
{
    const auto *pump = dynamic_cast<const TPumptest *>(fTest);
    if (!AMTX || !pump || DataIndex < 0 || DataIndex >= Count())
        return false;
    const TAnalysisDatalist *AL = Items(DataIndex);
    const TMethodParamList &params = *AL->MethodParams();
    // Parameter 2 holds the point of time at which the drawdowns are compared, so a list with
    // fewer than three parameters has nothing to look up.
    if (params.Count() < 3)
        return false;
    double time = 0, s = 0;
    if (!AL->GetNearestPoint(params[2]->Value(), Preferences().CJ2NearestPoint, time, s))
        return false;
    const TWell *P = pumpingWell(*pump);
    const TWell *W = listWell(AL);
    const double r = P && W ? ConvertUnit(P->GetWellDistance(W), units::m, fTest->Unit_LMap()) : 0.0;
    // Written as a negated comparison so that a NaN distance is refused along with zero and
    // negative ones. A distance of zero has no place on a logarithmic axis.
    if (!(r > 0))
        return false;
    AMTX->Size(1, 2);
    (*AMTX)(0, 0) = r;
    (*AMTX)(0, 1) = JacobCorrectionApplies() ? JacobCorrectedDrawdown(fTest->Thickness(), s) : s;
    return true;
}

// Builds the composite plot's points, time divided by the squared distance, so that lists from
// wells at different distances can share one line. At a distance of 10, a time of 500 becomes 500
// / 100 = 5.
bool TAnalysis::MakeCJ3MTX(TMtx *AMTX, int DataIndex, bool AllData) const
{
    const auto *pump = dynamic_cast<const TPumptest *>(fTest);
    if (!AMTX || !pump || DataIndex < 0 || DataIndex >= Count())
        return false;
    const TAnalysisDatalist *AL = Items(DataIndex);
    const TMtx &prepared = AL->Mtx();
    if (prepared.Rows() == 0)
        return false;
    takeTimeDrawdown(*this, prepared, *AMTX, AllData);
    if (JacobCorrectionApplies())
        jacobCorrect(*AMTX, fTest->Thickness());
    // Stays 1 for a legacy analysis with no discharge series or with several, where no single
    // distance applies; the times then go through undivided.
    double r2 = 1;
    if (IsLegacy()) {
        if (pump->DischargeList->Count() == 1) {
            const TWell *P = pumpingWell(*pump);
            const TWell *W = listWell(AL);
            const double r = P && W ? ConvertUnit(P->GetWellDistance(W, uiStatus()), units::m, fTest->Unit_LMap())
                                    : 0.0;
            r2 = r * r;
        }
    } else {
        const double r = pump->XPressR();
        r2 = r * r;
    }
    if (std::isnan(r2) || r2 == 0)
        return false;
    for (int r = 0; r < AMTX->Rows(); ++r)
        (*AMTX)(r, 0) /= r2;
    return true;
}

// Builds the recovery plot from the observed data, not the prepared matrix: t / (t - tp) against
// drawdown, where t is time since pumping began and tp the pumping time.
bool TAnalysis::MakeRecoveryMTX(TMtx *AMTX, int DataIndex) const
{
    const auto *pump = dynamic_cast<const TPumptest *>(fTest);
    if (!AMTX || !pump || DataIndex < 0 || DataIndex >= Count())
        return false;
    const double tp = pump->XPressPumptime();
    if (std::isnan(tp))
        return false;
    const TDatalist *list = Items(DataIndex)->Datalist();
    if (!list)
        return false;
    const TMtx &observed = list->MTX();
    if (observed.Cols() == 0)
        return false;
    // Skips all readings up to and including tp. The strict remainder keeps t - tp above zero in
    // the division below. The search stops at the first later time, so it relies on readings in
    // ascending order.
    int m = 0;
    while (m < observed.Rows() && observed(m, 0) <= tp)
        ++m;
    const int n = observed.Rows() - m;
    if (n < 1)
        return false;
    const int last = observed.Cols() - 1;
    AMTX->Size(n, 2);
    for (int r = 0; r < n; ++r) {
        // With tp = 100, a reading at 110 gives 110 / 10 = 11 and one at 200 gives 200 / 100 = 2.
        // The ratio falls towards 1 as recovery goes on.
        const double t = observed(m + r, 0);
        (*AMTX)(r, 0) = t / (t - tp);
        (*AMTX)(r, 1) = observed(m + r, last);
    }
    if (JacobCorrectionApplies())
        jacobCorrect(*AMTX, fTest->Thickness());
    return true;
}

double TAnalysis::XPressMinRecoveryTime() const
{
    TMtx m;
    // The ratio falls with time, so the smallest stands in the last row. Success guarantees at
    // least one row, which keeps the index valid. Only the first data list is looked at.
    return MakeRecoveryMTX(&m, 0) ? m(m.Rows() - 1, 0) : NaN;
}

double TAnalysis::XPressMaxRecoveryTime() const
{
    TMtx m;
    // The first reading after pumping stopped has the largest ratio, hence row 0.
    return MakeRecoveryMTX(&m, 0) ? m(0, 0) : NaN;
}

double TAnalysis::XPressMaxRecoveryDrawdown() const
{
    TMtx m;
    return MakeRecoveryMTX(&m, 0) ? m.Col(1).Max() : NaN;
}

// ---------------------------------------------------------------- dimensionless data

bool TAnalysis::GetDimlessData(const TAnalysisDatalist *AL, TVec *td, TVec *sd) const
{
    // Accepts only a list that belongs to this analysis and has a prepared matrix. Either output
    // may be null; the part for a null output is skipped along with its own checks.
    if (!AL || IndexOf(AL) < 0 || AL->Mtx().Rows() == 0 || !fTest)
        return false;
    const TMtx &prepared = AL->Mtx();
    const TMethodParamList &params = *AL->MethodParams();
    // Only a transmissivity scales the data (the straight slug lines fit a
    // conductivity).
    if (params.Count() < 2 || !CompatibleConversionTypes(params[0]->ValueUnit(), units::m2_s))
        return false;
    const double T = ParamValueIn(params, 0, units::m2_s);
    double S = params[1]->Value();
    const auto *pump = dynamic_cast<const TPumptest *>(fTest);
    if (td) {
        *td = prepared.Col(0);
        if (pump) {
            const TWell *P = pumpingWell(*pump);
            const TWell *W = listWell(AL);
            double r = 0;
            // A well flagged Trivadel uses its screen length as the characteristic length in place
            // of the distance between the wells.
            if (P)
                r = P->Trivadel() ? P->ScreenLength() : P->GetWellDistance(W);
            // Parameter 1 of these two is the specific yield and parameter 3
            // the ratio Sy/S: the storage coefficient is their quotient.
            if ((dynamic_cast<const TNeuman *>(FMethod) || dynamic_cast<const TBoulton *>(FMethod)) &&
                params.Count() > 3)
                S = S / params[3]->Value();
            // tD = T t / (r² S) with t in seconds. For T = 0.001 m²/s, r = 10 m and S = 0.0001 the
            // factor is 0.001 / 0.01 = 0.1 per second, so one minute becomes 6.
            td->Scale(T / (r * r * S) * ConvertUnit(1.0, fTest->Unit_T(), units::s));
        } else if (const TDatalist *wl = fTest->SingleWaterlevel()) {
            // tD = 2 T t / rc2 in seconds and metres (wells hold metres), so
            // that the times meet the slug type curves whatever the test's
            // time unit. Without a casing radius there is no tD: a radius
            // of 1 would draw the data at a place that means nothing.
            const double rc = wl->Well() ? wl->Well()->CasingRadius() : NaN;
            if (std::isnan(rc) || !(rc > 0)) {
                if (TStatus *status = uiStatus())
                    status->Add(PrepText("[Error] - Enter a casing radius for the well"));
                return false;
            }
            td->Scale(2 * T / (rc * rc) * ConvertUnit(1.0, fTest->Unit_T(), units::s));
        }
    }
    if (sd) {
        *sd = prepared.Col(1);
        if (const auto *slug = dynamic_cast<const TSlugtest *>(fTest)) {
            // Divides by the signed change, so a head that moved the same way as the initial
            // change comes out positive.
            sd->Scale(1 / slug->InitalChange());
        } else if (pump) {
            auto *mutablePump = const_cast<TPumptest *>(pump);
            const double Q = ConvertUnit(mutablePump->GetAverageDischarge(0), fTest->Unit_Dis(), units::m3_s);
            const double fL = ConvertUnit(1.0, fTest->Unit_L(), units::m);
            // The correction is quadratic in s, so no single scale factor can do it and each value
            // is corrected first. Drawdown and thickness are both taken to metres: b = 10 and s =
            // 2 give 2 - 4 / 20 = 1.8, then multiplied by 4πT / Q.
            if (dynamic_cast<const TJacobCorrection *>(FMethod)) {
                const double b = fTest->Thickness() * fL;
                for (int i = 0; i < sd->Length(); ++i) {
                    const double s = (*sd)[i] * fL;
                    (*sd)[i] = (s - s * s / (2 * b)) * 4 * std::numbers::pi * T / Q;
                }
            } else {
                sd->Scale(4 * std::numbers::pi * T / Q * fL);
            }
        }
    }
    return true;
}

TLineSlope TAnalysis::GetLineSlope() const
{
    // Drawdown shrinks with distance from the pumping well, and the slug head decays with time, so
    // these lines fall. The remaining methods get a rising line.
    if (FLegayMethodID == lmCooperJacobDistance || dynamic_cast<const THvorslev *>(FMethod) ||
        dynamic_cast<const TBouwerRice *>(FMethod))
        return lsNegative;
    return lsPositive;
}

// ---------------------------------------------------------------- b values

bool TAnalysis::CheckWellBValues(const TAnalysisDatalist *ADL, QString &ErrorMsg) const
{
    const double thickness = fTest ? fTest->Thickness() : NaN;
    // A missing test gives a NaN thickness and ends here as well, which is why the code below may
    // use fTest without a further check.
    if (std::isnan(thickness) || !(thickness > 0)) {
        ErrorMsg = PrepText("[Error] Missing Parameter: Aquifer Thickness. Enter a value in the Pumping Test (or "
                            "Slug Test) tab.");
        return false;
    }
    const TWell *W = listWell(ADL);
    // A list without a well has no b value to check and passes.
    if (!W)
        return true;
    if (!(W->BValue() > 0)) {
        ErrorMsg = PrepText("[Error] Distance from Bottom of Well Screen to Top of Aquifer (b value) at %s is 0. "
                            "Enter a b value in the <Pumping Test> tab.")
                       .replace(QStringLiteral("%s"), W->Name());
        return false;
    }
    // The b value is held in metres, the thickness in the test's length unit. A thickness of 30 ft
    // is 9.144 m, so a b value of 10 is refused.
    if (W->BValue() > ConvertUnit(thickness, fTest->Unit_L(), units::m)) {
        ErrorMsg = PrepText("[Error] Distance from Bottom of Well Screen to Top of Aquifer (b value) at %s is "
                            "greater than the aquifer thickness.")
                       .replace(QStringLiteral("%s"), W->Name());
        return false;
    }
    return true;
}

// Stops at the first list that fails, so ErrorMsg describes that list alone. An analysis without
// lists passes.
bool TAnalysis::CheckWellBValues(QString &ErrorMsg) const
{
    for (int i = 0; i < Count(); ++i)
        if (!CheckWellBValues(Items(i), ErrorMsg))
            return false;
    return true;
}

// ---------------------------------------------------------------- extremes

namespace {

// The largest (or smallest) number that value gives over the data lists;
// none when no list gives one.
template <class F> double extremeOver(const TAnalysis &A, bool largest, double none, F &&value)
{
    double result = NaN;
    for (int i = 0; i < A.Count(); ++i) {
        const double v = value(A.Items(i));
        // Skips NaN, and the first number always replaces the NaN start value. For 3, NaN and 7
        // the largest is 7.
        if (!std::isnan(v) && (std::isnan(result) || (largest ? v > result : v < result)))
            result = v;
    }
    return std::isnan(result) ? none : result;
}

// One vector of a list's dimensionless data (time or drawdown), NaN when
// the list gives none.
double dimlessExtreme(const TAnalysis &A, const TAnalysisDatalist *AL, bool time, bool largest)
{
    TVec v;
    // Asks for one vector only. Passing null for the time also means that a missing casing radius
    // does not stop a slug test's drawdown from being used.
    if (!A.GetDimlessData(AL, time ? &v : nullptr, time ? nullptr : &v))
        return NaN;
    return largest ? v.Max() : v.Min();
}

} // namespace

double TAnalysis::MaxDrawdown() const
{
    if (Count() == 0)
        return 1;
    const double largest = extremeOver(*this, true, 1, [&](const TAnalysisDatalist *AL) {
        return FDimless ? dimlessExtreme(*this, AL, false, true) : AL->MaxDrawdown();
    });
    // A slug test's axis always reaches the initial change.
    if (const auto *slug = dynamic_cast<const TSlugtest *>(fTest))
        return std::max(largest, slug->InitalChange());
    return largest;
}

// GreaterZero acts on the plain drawdowns only; the dimensionless branch takes the smallest value
// whatever its sign.
double TAnalysis::MinDrawdown(bool GreaterZero) const
{
    if (Count() == 0)
        return 0;
    return extremeOver(*this, false, 0, [&](const TAnalysisDatalist *AL) {
        return FDimless ? dimlessExtreme(*this, AL, false, false) : AL->MinDrawdown(GreaterZero);
    });
}

// The fallback of 1 pairs with the 0 of MinTime, so an axis without data still has a length.
double TAnalysis::MaxTime() const
{
    if (Count() == 0)
        return 1;
    if (!FDimless)
        return MaxDiagnosticTime();
    return extremeOver(*this, true, 1,
                       [&](const TAnalysisDatalist *AL) { return dimlessExtreme(*this, AL, true, true); });
}

double TAnalysis::MinTime() const
{
    if (Count() == 0)
        return 0;
    if (!FDimless)
        return MinDiagnosticTime();
    return extremeOver(*this, false, 0,
                       [&](const TAnalysisDatalist *AL) { return dimlessExtreme(*this, AL, true, false); });
}

double TAnalysis::MaxDiagnosticTime() const
{
    if (Count() == 0)
        return 1;
    double result = Items(0)->MaxTime();
    for (int i = 1; i < Count(); ++i)
        result = std::max(result, Items(i)->MaxTime());
    return result;
}

// Returns the smallest positive of the lists' minimum times, as a logarithmic axis needs. Without
// a positive one it falls back to the largest. Minimum times of 0, 30 and 10 give 10; 0 and -5
// give 0.
double TAnalysis::MinDiagnosticTime() const
{
    if (Count() == 0)
        return 0;
    double positive = NaN, largest = NaN;
    for (int i = 0; i < Count(); ++i) {
        const double v = Items(i)->MinTime(true);
        // The negated comparison is also true while positive is still NaN, so the first positive
        // time is taken without a separate flag.
        if (v > 0 && !(v >= positive))
            positive = v;
        if (!(v <= largest))
            largest = v;
    }
    return std::isnan(positive) ? largest : positive;
}

// Starts at 1, so the result is never smaller. Columns 1 and 2 are both scanned, which keeps two
// curves on one axis, and NaN entries drop out because they compare false.
double TAnalysis::MaxDiagnosticDrawdown() const
{
    double result = 1;
    for (int i = 0; i < Count(); ++i) {
        const TMtx &m = Items(i)->Mtx();
        for (int r = 0; r < m.Rows(); ++r)
            for (int c = 1; c <= 2 && c < m.Cols(); ++c)
                if (m(r, c) > result)
                    result = m(r, c);
    }
    return result;
}

double TAnalysis::MinDiagnosticDrawdown() const
{
    if (Count() == 0)
        return 0;
    double result = Items(0)->MinDiagnosticDrawdown();
    for (int i = 1; i < Count(); ++i)
        result = std::min(result, Items(i)->MinDiagnosticDrawdown());
    return result;
}

void TAnalysis::MinMaxXAxis(double &Min, double &Max) const
{
    // The plotted abscissa of these three methods is not plain time but distance, time over
    // squared distance or the recovery ratio. The range therefore comes from the same matrices the
    // fits use.
    if (FLegayMethodID == lmCooperJacobDistance || FLegayMethodID == lmCooperJacobComposite ||
        FLegayMethodID == lmTheisRecovery) {
        Min = 0.1;
        Max = 10;
        TMtx scratch;
        for (int i = 0; i < Count(); ++i) {
            if (FLegayMethodID == lmCooperJacobDistance)
                MakeCJ2MTX(&scratch, i);
            else if (FLegayMethodID == lmCooperJacobComposite)
                MakeCJ3MTX(&scratch, i, true);
            else
                MakeRecoveryMTX(&scratch, i);
            if (scratch.Rows() == 0) {
                Min = 0.1;
                Max = 10;
                continue;
            }
            const TVec x = scratch.Col(0);
            const double lo = vecMin(x, Min), hi = vecMax(x, Max);
            // The first list replaces the starting range of 0.1 to 10 instead of widening it.
            // Recovery ratios from 2 to 6 thus give an axis from 2 to 6, and later lists extend
            // it.
            if (i == 0) {
                Min = lo;
                Max = hi;
            } else {
                Min = std::min(Min, lo);
                Max = std::max(Max, hi);
            }
        }
    } else {
        Min = MinTime();
        Max = MaxTime();
    }
    // A single point would give an axis of no length; a range of 5 to 5 becomes 5 to 6.
    if (Min == Max || std::isnan(Min) || std::isnan(Max))
        Max = Min + 1;
}

} // namespace brv
