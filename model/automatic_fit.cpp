#include "model/automatic_fit.h"

#include "model/analysis.h"
#include "model/analysis_datalist.h"
#include "model/datalist.h"
#include "foundation/settings/settings.h"
#include "model/field_test.h"
#include "foundation/units.h"
#include "model/well.h"
#include "solutions/method.h"
#include "solutions/method_param.h"
#include "solutions/fit/opt_control.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace brv {

namespace {

constexpr int kTimeCol = 0;
constexpr int kDrawdownCol = 1;
constexpr int kIncludeCol = 3;

void addMessage(TOptControl *control, const QString &message)
{
    if (control)
        control->AddMessage(message);
}

QString wellName(const TAnalysisDatalist &AL)
{
    const TDatalist *list = AL.Datalist();
    const TWell *well = list ? list->Well() : nullptr;
    return well ? well->Name() : QString();
}

// The method's own limit for a parameter of the data list, in the unit the
// data list shows that parameter in; NaN when the method does not know the
// parameter or its unit cannot be converted.
double methodLimit(const TAnalysis &A, const TMethodParam &P, bool upper)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    const TMethod *method = A.Method();
    const int index = method ? method->FindParamIndex(P.ShortName()) : -1;
    if (index < 0)
        return nan;
    const TMethodParam *proto = method->Param(index);
    const double limit = upper ? proto->MaxValue() : proto->MinValue();
    if (proto->ValueUnit() == P.ValueUnit())
        return limit;
    if (!CompatibleConversionTypes(proto->ValueUnit(), P.ValueUnit()))
        return nan;
    return Convert(limit, proto->ValueUnit(), P.ValueUnit());
}

// Transmissivity, conductivity and every storage coefficient only have a
// meaning above zero, whatever limits the user allowed.
bool MustBePositive(const TMethodParam &P)
{
    static const QStringList names{QStringLiteral("T"),  QStringLiteral("K"),  QStringLiteral("S"),
                                   QStringLiteral("S'"), QStringLiteral("SY"), QStringLiteral("SD")};
    return names.contains(P.ShortName());
}

} // namespace

double FitObjective(const TVec &pars, const TVec &, const TObjectArray &objects)
{
    TTest *test = std::any_cast<TTest *>(objects.at(0));
    const TVec *times = std::any_cast<const TVec *>(objects.at(1));
    const TVec *observed = std::any_cast<const TVec *>(objects.at(2));
    TAnalysis *analysis = std::any_cast<TAnalysis *>(objects.at(3));
    TAnalysisDatalist *AL = std::any_cast<TAnalysisDatalist *>(objects.at(4));
    TMethodParamList *work = std::any_cast<TMethodParamList *>(objects.at(5));
    TOptControl *control = objects.size() >= 7 ? std::any_cast<TOptControl *>(objects[6]) : nullptr;
    TFitWorkspace *const *workspace = objects.size() >= 8 ? std::any_cast<TFitWorkspace *>(&objects[7]) : nullptr;

    for (int i = 0, j = 0; i < work->Count(); ++i) {
        TMethodParam *p = work->Items(i);
        if (IsFitted(*p))
            p->SetFittedValue(pars[j++]);
    }

    TVec local;
    TVec &modelled = workspace && *workspace ? (*workspace)->Modelled : local;
    const bool ok = workspace && *workspace && (*workspace)->Model
                        ? (*workspace)->Model->Compute(*work, *times, modelled)
                        : test->ComputeDrawdowns(analysis, AL, *work, *times, modelled, control, nullptr);
    const int n = times->Length();
    if (!ok || modelled.Length() < n)
        return std::numeric_limits<double>::infinity();
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        const double r = (*observed)[i] - modelled[i];
        sum += r * r;
    }
    return sum;
}

bool IsFitted(const TMethodParam &P) { return !P.Locked() && P.Visible(); }

bool FitData(TTest *ATest, TAnalysis *A, TAnalysisDatalist *AL, TOptControl *OptControl)
{
    // A refused or failed fit must not leave the previous fit's reason
    // behind for the caller to read as this one's.
    if (OptControl) {
        OptControl->ClearStatusMessages();
        OptControl->SetStopReason(OptResNotFound);
    }
    if (!ATest || !A || !AL)
        return false;
    const TMtx &mtx = AL->Mtx();
    if (mtx.Rows() < 2) {
        addMessage(OptControl, QStringLiteral("[Error] - not enough data points to fit"));
        return false;
    }
    if (mtx.Cols() <= kIncludeCol)
        return false; // not a prepared analysis matrix

    // A hidden parameter does not enter the model the assumptions chose, so
    // fitting it would only cost evaluations and let its value drift: it
    // is held like a locked one.
    TMethodParamList &params = *AL->MethodParams();
    int unlocked = 0;
    for (int i = 0; i < params.Count(); ++i)
        if (IsFitted(*params[i]))
            ++unlocked;
    if (unlocked == 0) {
        addMessage(OptControl, QStringLiteral("Error: Cannot Fit - All parameters are locked. Unlock at least one."));
        return false;
    }

    // Start value and limits of one parameter always share the index j, so
    // a locked parameter in between cannot shift them against each other.
    constexpr double inf = std::numeric_limits<double>::infinity();
    TVec start(unlocked), lower(unlocked, -inf), upper(unlocked, inf);
    TMethodParamList work(true, params.Count());
    // An infinite limit leaves that side free. A limit that is not a number
    // was never entered: the method's own limit of the parameter stands in
    // for it, so that the fit cannot wander out of the physical range (a
    // negative storativity fits some data well). Without one the fit is
    // refused rather than run unbounded.
    for (int i = 0, j = 0; i < params.Count(); ++i) {
        const TMethodParam *p = params[i];
        auto copy = std::make_unique<TMethodParam>();
        copy->Assign(p);
        if (IsFitted(*p)) {
            start[j] = p->Value();
            for (const bool isUpper : {false, true}) {
                double limit = isUpper ? p->MaxValue() : p->MinValue();
                if (std::isnan(limit))
                    limit = methodLimit(*A, *p, isUpper);
                if (std::isnan(limit)) {
                    addMessage(OptControl,
                               QStringLiteral("[Error] Automatic Fit for %1: the %2 limit of %3 is not a "
                                              "number. Enter it in the fit settings.")
                                   .arg(wellName(*AL), QLatin1String(isUpper ? "upper" : "lower"), p->ShortName()));
                    return false;
                }
                // The working copy clamps the values that reach the model
                // into the same limits as the optimiser.
                if (isUpper) {
                    copy->SetMaxValue(limit);
                    if (TMethodParam::IsFitLimit(limit))
                        upper[j] = limit;
                } else {
                    copy->SetMinValue(limit);
                    if (TMethodParam::IsFitLimit(limit))
                        lower[j] = limit;
                }
            }
            ++j;
        }
        work.Add(copy.get());
        copy.release();
    }

    std::vector<double> t, s;
    for (int row = 0; row < mtx.Rows(); ++row) {
        if (mtx(row, kIncludeCol) > 0) {
            t.push_back(mtx(row, kTimeCol));
            s.push_back(mtx(row, kDrawdownCol));
        }
    }
    TVec times(std::move(t)), observed(std::move(s));
    times.Scale(Convert(1.0, ATest->Unit_T(), units::s));
    observed.Scale(Convert(1.0, ATest->Unit_L(), units::m));

    const auto started = std::chrono::steady_clock::now();

    // Geometry, rate steps and unit factors do not change during the fit:
    // the model is prepared once. A model that refuses its inputs has said
    // why; no parameter values could change that.
    const std::unique_ptr<TDrawdownModel> model = ATest->PrepareDrawdowns(A, AL, OptControl, nullptr);
    if (!model) {
        addMessage(OptControl,
                   QStringLiteral("[Warning] Automatic Fit for %1 did not succeed. Adjust starting parameters.")
                       .arg(wellName(*AL)));
        return false;
    }
    TFitWorkspace workspace{model.get(), TVec()};

    const TPreferences &prefs = Preferences();
    const TObjectArray objects{ATest, static_cast<const TVec *>(&times), static_cast<const TVec *>(&observed),
                               A, AL, &work, OptControl, &workspace};
    TVec optimum = start;
    double fmin = 0;
    TOptStopReason reason = OptResNotFound;
    const int iterations = BoundedSimplex(FitObjective, optimum, TVec(), objects, lower, upper, fmin, reason,
                                          prefs.MaxIterations, prefs.FitTolerance, OptControl);

    if (reason != OptResConverged) {
        addMessage(OptControl,
                   QStringLiteral("[Warning] Automatic Fit for %1 did not succeed. Adjust starting parameters.")
                       .arg(wellName(*AL)));
        return false;
    }

    // Limits the user set below zero can still let such a value through; a
    // fit that lands there has found no aquifer, whatever its residual.
    for (int i = 0, j = 0; i < params.Count(); ++i) {
        const TMethodParam *p = params[i];
        if (!IsFitted(*p))
            continue;
        const double v = optimum[j++];
        if (MustBePositive(*p) && !(v > 0)) {
            addMessage(OptControl, QStringLiteral("[Error] Automatic Fit for %1 did not succeed: %2 came out at %3, "
                                                  "but it must be greater than 0. Check its limits in the fit "
                                                  "settings.")
                                       .arg(wellName(*AL), p->ShortName(), QString::number(v, 'g', 6)));
            return false;
        }
    }

    for (int i = 0, j = 0; i < params.Count(); ++i) {
        TMethodParam *p = params[i];
        if (IsFitted(*p))
            p->SetFittedValue(optimum[j++]);
    }

    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    const long long ms = elapsed.count();
    const long long hours = ms / 3600000, minutes = ms / 60000 % 60, seconds = ms / 1000 % 60, msec = ms % 1000;
    addMessage(OptControl, QStringLiteral("[Message] Automatic Fit for %1 succeeded after %2 iterations.\n\r"
                                          "%3 h %4 min %5 sec %6 msec")
                               .arg(wellName(*AL), QString::number(iterations), QString::number(hours),
                                    QString::number(minutes), QString::number(seconds), QString::number(msec)));
    // A value held by its limit is the limit's result, not the data's.
    for (int i = 0; i < params.Count(); ++i) {
        const TMethodParam *p = params[i];
        if (!IsFitted(*p))
            continue;
        const double v = p->Value();
        // The limits the fit ran with, a method's limit in place of one not entered.
        const double lo = work[i]->MinValue(), hi = work[i]->MaxValue();
        const bool bothFinite = TMethodParam::IsFitLimit(lo) && TMethodParam::IsFitLimit(hi);
        const double close = std::max(1e-9, prefs.FitTolerance * prefs.FitTolerance);
        const auto onLimit = [&](double limit) {
            if (!TMethodParam::IsFitLimit(limit))
                return false;
            const double scale = bothFinite ? hi - lo : std::fabs(limit);
            return v == limit || std::fabs(v - limit) <= close * scale;
        };
        const char *which = onLimit(lo) ? "minimum" : onLimit(hi) ? "maximum" : nullptr;
        if (which)
            addMessage(OptControl, QStringLiteral("[Warning] Automatic Fit for %1: %2 stopped at its %3 %4. "
                                                  "The limit decided the value; check the fit settings.")
                                       .arg(wellName(*AL), p->ShortName(), QLatin1String(which),
                                            QString::number(v, 'g', 6)));
    }
    return true;
}

} // namespace brv
