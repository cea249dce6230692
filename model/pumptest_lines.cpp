// The pumping test's straight lines: the least-squares fits of the legacy
// Cooper-Jacob and Theis-recovery evaluations, of the specific capacity and
// of the well losses, the conversion between a line and the aquifer
// parameters, the Cooper-Jacob validity limit and the well-loss plot.
#include "model/pumptest.h"

#include "model/analysis_datalist.h"
#include "foundation/persist/status.h"
#include "model/model_dialogs.h"
#include "model/well_capacity.h"
#include "model/step_extrapolation.h"
#include "platform/format.h"
#include "platform/ui_service.h"
#include "model/automatic_fit.h"
#include "solutions/fit/opt_control.h"

#include <QCoreApplication>

#include <cmath>
#include <numbers>
#include <vector>

namespace brv {

namespace {

// This is a free function, so the translation context is spelled out; the texts here are looked up
// under the class name brv::TPumptest.
QString LineText(const char *source) { return QCoreApplication::translate("brv::TPumptest", source); }

// ln 10 as these evaluations have always used it.
constexpr double kLn10 = 2.3;
constexpr double kPi = std::numbers::pi;
// u below which the Cooper-Jacob approximation holds.
constexpr double kCJLimit = 0.01;

const char *const NotEnoughPointsText = "[Error] - not enough data points to fit";

// Lets the fits report without checking first: with a null control the message is dropped.
void addMessage(TOptControl *control, const QString &message)
{
    if (control)
        control->AddMessage(message);
}

// Status lines of the user-interface thread as a message target.
class TStatusSink : public IMessageSink {
public:
    // The list is asked for anew with each message, and without one the message is lost, so the
    // sink itself holds no pointer that could go stale.
    void AddMessage(const QString &message) override
    {
        if (TStatus *status = StatusList())
            status->Add(message);
    }
};

// Also true for classes derived from TSpecCap, which is how the well-loss analysis takes the same
// path as the specific capacity. A null A gives false.
bool isSpecCap(const TAnalysis *A) { return dynamic_cast<const TSpecCap *>(A) != nullptr; }

// An index past the end of the list gives NaN, which then carries through the arithmetic of the
// caller instead of reading a parameter that does not exist.
double paramSI(const TMethodParamList &params, int index, TConvType unit)
{
    return index < params.Count() ? ParamValueIn(params, index, unit) : std::numeric_limits<double>::quiet_NaN();
}

} // namespace

// ---------------------------------------------------------------- step series

void TPumptest::StepSeriesMatrix(TMtx &M) const
{
    // A test without a step series gives a matrix of 0 rows and 3 columns, so callers need to test
    // only the row count.
    const TDischargeWaterlevel *series = DischargeWaterlevel();
    const int n = series ? series->Count() : 0;
    M.Size(n, 3);
    for (int i = 0; i < n; ++i) {
        M(i, 0) = series->Items(i)->X();
        M(i, 1) = series->Items(i)->Y();
        // Drawdown counts positive when the level value lies above the static one: a reading of 12
        // with a static level of 10 gives 2.
        M(i, 2) = series->Items(i)->Y() - series->StaticWaterlevel();
    }
}

void TPumptest::WellLossesFromSeries(TMtx &AMtx, IMessageSink *Msgs) const
{
    TMtx series;
    StepSeriesMatrix(series);
    // Factor from the discharge unit to cubic length units per time unit, so that s/Q comes out in
    // the test's own length and time. With L/s, metres and seconds it is 0.001 * 1 / 1, and a
    // drawdown of 2 m at 10 L/s gives 2 / 0.01 = 200.
    const double volumeRate = Convert(1.0, Unit_Dis(), units::m3_s) * std::pow(Convert(1.0, units::m, Unit_L()), 3) /
                              Convert(1.0, units::s, Unit_T());
    // Sized for the case that no step is left out; n counts the rows really filled, and the final
    // Resize cuts off the rest.
    AMtx.Size(series.Rows(), 2);
    int n = 0;
    for (int r = 0; r < series.Rows(); ++r) {
        const double Q = series(r, 0);
        // s / Q of a step without discharge is no number: it is left out.
        if (Q == 0 || std::isnan(Q)) {
            if (Msgs)
                Msgs->AddMessage(LineText("[Warning] A step with a discharge of 0 is left out of the well losses."));
            continue;
        }
        AMtx(n, 0) = Q;
        AMtx(n, 1) = series(r, 2) / (Q * volumeRate);
        ++n;
    }
    AMtx.Resize(n, 2);
}

void TPumptest::MakeWellLossesMtx(TMtx *AMtx)
{
    // The cache is refreshed before anything else because the test for an empty series below reads
    // it. The plot itself is made from the points. With no series or no steps AMtx keeps its
    // former content.
    if (TDischargeWaterlevel *series = DischargeWaterlevel())
        series->RefreshMTX(nullptr, nullptr, false);
    if (!AMtx || !DischargeWaterlevel() || DischargeWaterlevel()->MTX().Rows() == 0)
        return;
    TStatusSink status;
    WellLossesFromSeries(*AMtx, &status);
}

// ---------------------------------------------------------------- fits

namespace {

// The line through the points with both coordinates positive, on log10 of
// the abscissa; false with fewer than two.
bool semiLogLine(const TMtx &data, double &c0, double &c1)
{
    // Zero and negative abscissas have no logarithm, and NaN fails both comparisons, so such rows
    // drop out here too. The points (1, 0.5) and (10, 1.5) give slope 1 per log cycle and
    // intercept 0.5.
    std::vector<double> x, y;
    for (int r = 0; r < data.Rows(); ++r)
        if (data(r, 0) > 0 && data(r, 1) > 0) {
            x.push_back(std::log10(data(r, 0)));
            y.push_back(data(r, 1));
        }
    if (x.size() < 2)
        return false;
    const LineFit fit = LinRegress(TVec(x), TVec(y));
    c0 = fit.intercept;
    c1 = fit.slope;
    return true;
}

} // namespace

// Three paths: legacy analyses go to fitLegacyLine, TSpecCap and its descendants are fitted here
// from the step series, and the rest return straight from TTest::FitData, so the stop reason set
// at the end concerns line fits only.
bool TPumptest::FitData(TAnalysis *A, TAnalysisDatalist *AL, TOptControl *OptControl)
{
    if (!A)
        return TTest::FitData(A, AL, OptControl);
    bool lineFit = false;
    bool ok = false;
    if (A->IsLegacy() || isSpecCap(A)) {
        lineFit = true;
        // Messages and stop reason of an earlier run are cleared before the line fit, so that an
        // early failure cannot leave an old result standing.
        if (OptControl) {
            OptControl->ClearStatusMessages();
            OptControl->SetStopReason(OptResNotFound);
        }
    }
    if (A->IsLegacy()) {
        ok = fitLegacyLine(A, AL, OptControl);
    } else if (auto *line = dynamic_cast<TSpecCap *>(A)) {
        TMtx series;
        StepSeriesMatrix(series);
        if (series.Rows() < 2) {
            addMessage(OptControl, LineText(NotEnoughPointsText));
        } else {
            // Decides the ordinate: s/Q from the well-loss plot, or the plain drawdown for the
            // specific capacity. The abscissa is the discharge in both cases.
            const bool losses = dynamic_cast<TWellLosses *>(A) != nullptr;
            TMtx plot;
            if (losses)
                WellLossesFromSeries(plot, OptControl);
            std::vector<double> x, y;
            QStringList stepNumbers, withoutDischarge; // of the points, counted from 1 as in the grid
            // r walks the steps and p the rows of the plot, which is shorter when steps were left
            // out. The skip condition must stay the same as in WellLossesFromSeries, or the two
            // run out of step. With discharges 0, 5 and 10, steps r = 1 and 2 read plot rows 0 and
            // 1.
            for (int r = 0, p = 0; r < series.Rows(); ++r) {
                const double Q = series(r, 0);
                // The well-loss plot has no row for a step without discharge.
                if (losses && (Q == 0 || std::isnan(Q)))
                    continue;
                // p advances before the drawdown is tested, because the plot also has a row for a
                // step whose drawdown is zero or negative.
                const int row = losses ? p++ : r;
                if (series(r, 2) > 0) {
                    x.push_back(Q);
                    y.push_back(losses ? plot(row, 1) : series(r, 2));
                    stepNumbers << QString::number(r + 1);
                    // Reached with NaN only for the specific capacity, since the well-loss case
                    // has skipped such steps already. The number is kept to name the step if the
                    // regression fails.
                    if (std::isnan(Q))
                        withoutDischarge << QString::number(r + 1);
                }
            }
            if (x.size() < 2) {
                addMessage(OptControl, LineText(NotEnoughPointsText));
            } else {
                const LineFit fit = LinRegress(TVec(x), TVec(y));
                // The line is stored only when both coefficients are numbers; after a failed
                // regression the analysis keeps its former AX and BX.
                ok = !std::isnan(fit.slope) && !std::isnan(fit.intercept);
                if (ok) {
                    line->SetAX(fit.slope);
                    line->SetBX(fit.intercept);
                } else if (!withoutDischarge.isEmpty()) {
                    // The line runs against the discharge, so these steps
                    // have no place on it.
                    addMessage(OptControl, LineText("[Error] No line can be fitted: step %1 has no discharge.")
                                               .arg(withoutDischarge.join(QStringLiteral(", "))));
                } else {
                    // Every point at one discharge gives a vertical line,
                    // which no slope describes.
                    addMessage(OptControl, LineText("[Error] No line can be fitted: steps %1 all have the same "
                                                    "discharge (%2). The fit needs steps at different discharges.")
                                               .arg(stepNumbers.join(QStringLiteral(", ")), FloatToStr(x.front())));
                }
            }
        }
    } else {
        // The common fit sets its own stop reason, so this path must leave before the assignment
        // below.
        return TTest::FitData(A, AL, OptControl);
    }
    // A line that could not be fitted is not a converged fit: the main
    // window must not show its parameters as the result.
    if (lineFit && OptControl)
        OptControl->SetStopReason(ok ? OptResConverged : OptResNotFound);
    return ok;
}

bool TPumptest::fitLegacyLine(TAnalysis *A, TAnalysisDatalist *AL, TOptControl *OptControl)
{
    const int id = A->LegayMethodID();
    // The range test relies on the four straight-line ids being consecutive, from
    // lmCooperJacobTime to lmTheisRecovery.
    if (!AL || id < lmCooperJacobTime || id > lmTheisRecovery)
        return false;
    const int index = A->IndexOf(AL);
    TMtx data;
    bool made = false;
    switch (id) {
    case lmCooperJacobTime:
        made = A->MakeCJ1MTX(&data, index, false);
        break;
    case lmCooperJacobComposite:
        made = A->MakeCJ3MTX(&data, index, false);
        break;
    case lmTheisRecovery:
        made = A->MakeRecoveryMTX(&data, index);
        break;
    case lmCooperJacobDistance: {
        // The distance method fits across wells: each data list of the analysis gives at most one
        // point, taken from the first row of its matrix. Points are collected first because lists
        // without one are passed over, and two are needed for a line.
        std::vector<std::pair<double, double>> rows;
        for (int i = 0; i < A->Count(); ++i) {
            TMtx one;
            if (A->MakeCJ2MTX(&one, i))
                rows.emplace_back(one(0, 0), one(0, 1));
        }
        made = rows.size() >= 2;
        data.Size(static_cast<int>(rows.size()), 2);
        for (int r = 0; r < data.Rows(); ++r) {
            data(r, 0) = rows[static_cast<std::size_t>(r)].first;
            data(r, 1) = rows[static_cast<std::size_t>(r)].second;
        }
        break;
    }
    }
    double c0 = 0, c1 = 0;
    if (!made || !semiLogLine(data, c0, c1)) {
        addMessage(OptControl, LineText(NotEnoughPointsText));
        return false;
    }
    // The rate is the mean of the first pumping well only. It is NaN without discharge data, which
    // makes T NaN and ends the fit below.
    const double Q = ConvertUnit(GetAverageDischarge(0), Unit_Dis(), units::m3_s);
    const double c1m = ConvertUnit(c1, Unit_L(), units::m);
    // Drawdown rises by 2.3 Q / (4 pi T) per log cycle of time, and changes by twice that per
    // cycle of distance. The distance line falls, hence the absolute value. With Q = 0.01 m3/s and
    // a slope of 1 m, T is about 0.00183 m2/s, or 0.00366 for the distance method.
    const double T = id == lmCooperJacobDistance ? kLn10 * Q / (2 * kPi * std::fabs(c1m)) : kLn10 * Q / (4 * kPi * c1m);
    // With a positive rate, T is negative when a time or recovery line falls, which contradicts
    // the method. The parameters are left as they were.
    if (T < 0 || std::isnan(T)) {
        addMessage(OptControl,
                   LineText("[Warning] Automatic Fit for %s did not succeed. Adjust starting parameters.")
                       .replace(QStringLiteral("%s"), A->Name()));
        return false;
    }
    if (AL->MethodParams()->Count() < 2)
        return false;
    // setLineParameters reports to a TStatus, while the fit reports to OptControl; the lines are
    // collected here and passed on afterwards.
    TStatus distance;
    // The line c0 + c1 * log10(x) is zero at x = 10^(-c0/c1). For c0 = 0.5 and c1 = 1 that is
    // about 0.316, still in the unit of the abscissa.
    setLineParameters(id, AL, T, std::pow(10.0, -c0 / c1), OptControl ? &distance : nullptr);
    for (const QString &line : distance.Lines())
        addMessage(OptControl, line);
    return true;
}

double TPumptest::distanceToFirstPumpwell(const TAnalysisDatalist *AL, TStatus *Status) const
{
    // Gives 0 when there is no pumping well, or AL has no list or no well. Further pumping wells
    // are not considered.
    const TWell *P = DischargeList->Count() > 0 ? DischargeList->Items(0)->Well() : nullptr;
    const TWell *W = AL && AL->Datalist() ? AL->Datalist()->Well() : nullptr;
    return P && W ? P->GetWellDistance(W, Status) : 0.0;
}

void TPumptest::setLineParameters(int id, TAnalysisDatalist *AL, double T, double x0, TStatus *Status)
{
    // Callers must have made sure of at least two parameters, as entries 0 and 1 are written
    // without a test.
    TMethodParamList &params = *AL->MethodParams();
    double second = 0;
    switch (id) {
    case lmCooperJacobTime: {
        const double r = distanceToFirstPumpwell(AL, Status);
        // The drawdown is zero where 2.25 T t / (r * r * S) equals 1, solved here for S. T = 0.001
        // m2/s, a crossing at 60 s and r = 10 m give 0.00135.
        second = 2.25 * T * ConvertUnit(x0, Unit_T(), units::s) / (r * r);
        break;
    }
    case lmCooperJacobDistance: {
        // The time of the distance evaluation is parameter 2. Here x0 is a distance in the map
        // unit, so the same relation is solved with a fixed t.
        const double t = paramSI(params, 2, units::s);
        const double r0 = ConvertUnit(x0, Unit_LMap(), units::m);
        second = 2.25 * T * t / (r0 * r0);
        break;
    }
    case lmCooperJacobComposite: {
        // The abscissa is time over distance squared, so x0 needs two conversions: its time part
        // to seconds and its map unit, squared, to metres.
        const double mapToM = ConvertUnit(1.0, Unit_LMap(), units::m);
        second = 2.25 * T * ConvertUnit(x0, Unit_T(), units::s) / (mapToM * mapToM);
        break;
    }
    case lmTheisRecovery:
        // The recovery abscissa is a ratio without unit, so the crossing itself is the parameter.
        second = x0;
        break;
    }
    // T arrives in m2/s and is stored in the unit its parameter carries. The second value is
    // stored as it stands, and GetLineParams reads it back the same way.
    params[0]->SetValue(ConvertUnit(T, units::m2_s, params[0]->ValueUnit()));
    params[1]->SetValue(second);
}

// ---------------------------------------------------------------- lines and parameters

bool TPumptest::GetLineParams(TAnalysis *A, TAnalysisDatalist *AL, double &ax, double &bx)
{
    if (A && A->IsLegacy() && AL) {
        const int id = A->LegayMethodID();
        if (id < lmCooperJacobTime || id > lmTheisRecovery)
            return false;
        // From here on the steps of setLineParameters are undone: the parameters give the zero
        // crossing x0, and bx = -ax * log10(x0) puts the line through it. Both directions must use
        // the same constants, or a line placed by the user would come back shifted.
        const TMethodParamList &params = *AL->MethodParams();
        if (params.Count() < 2)
            return false;
        const double Q = ConvertUnit(GetAverageDischarge(0), Unit_Dis(), units::m3_s);
        const double T = ParamValueIn(params, 0, units::m2_s);
        const double S = params[1]->Value();
        const double slope = ConvertUnit(kLn10 * Q / (4 * kPi * T), units::m, Unit_L());
        switch (id) {
        case lmCooperJacobTime: {
            const double r = distanceToFirstPumpwell(AL, nullptr);
            ax = slope;
            // S = 0.00135, r = 10 m and T = 0.001 m2/s give a crossing at 60 s. With minutes as
            // time unit x0 is 1, its logarithm 0, and so bx is 0.
            bx = -ax * std::log10(ConvertUnit(S * r * r / (2.25 * T), units::s, Unit_T()));
            break;
        }
        case lmCooperJacobDistance: {
            const double t = paramSI(params, 2, units::s);
            // Negative because drawdown decreases with distance. SetLineParams takes the absolute
            // value, so the sign is restored here.
            ax = -ConvertUnit(kLn10 * Q / (2 * kPi * T), units::m, Unit_L());
            bx = -ax * std::log10(ConvertUnit(std::sqrt(2.25 * T * t / S), units::m, Unit_LMap()));
            break;
        }
        case lmCooperJacobComposite: {
            const double mapPerMetre = ConvertUnit(1.0, units::m, Unit_LMap());
            ax = slope;
            // S / (2.25 T) is in seconds per square metre; dividing by the squared number of map
            // units per metre brings it to the unit of the chart.
            bx = -ax * std::log10(ConvertUnit(S / (2.25 * T), units::s, Unit_T()) / (mapPerMetre * mapPerMetre));
            break;
        }
        case lmTheisRecovery:
            ax = slope;
            bx = -ax * std::log10(S);
            break;
        }
        return true;
    }
    if (const auto *line = dynamic_cast<const TSpecCap *>(A)) {
        ax = line->AX();
        bx = line->BX();
        return true;
    }
    return false;
}

bool TPumptest::SetLineParams(TAnalysis *A, TAnalysisDatalist *AL, double ax, double bx)
{
    if (!A)
        return false;
    // A line of this kind is its own result: slope and intercept are stored directly, and no AL is
    // needed.
    if (auto *line = dynamic_cast<TSpecCap *>(A)) {
        line->SetAX(ax);
        line->SetBX(bx);
        return true;
    }
    if (!A->IsLegacy() || !AL)
        return false;
    const int id = A->LegayMethodID();
    if (id < lmCooperJacobTime || id > lmTheisRecovery || AL->MethodParams()->Count() < 2)
        return false;
    const double Q = ConvertUnit(GetAverageDischarge(0), Unit_Dis(), units::m3_s);
    const double axm = ConvertUnit(ax, Unit_L(), units::m);
    const double T = id == lmCooperJacobDistance ? kLn10 * Q / (2 * kPi * std::fabs(axm))
                                                 : kLn10 * Q / (4 * kPi * axm);
    // Same crossing as in the fit, 10^(-bx/ax), but without a message target, so remarks about the
    // well distance are not reported.
    setLineParameters(id, AL, T, std::pow(10.0, -bx / ax), nullptr);
    return true;
}

double TPumptest::GetCJCondition(TAnalysis *A, TAnalysisDatalist *AL)
{
    if (!A || !A->IsLegacy() || !AL || AL->MethodParams()->Count() < 2)
        return 0;
    const TMethodParamList &params = *AL->MethodParams();
    const double T = ParamValueIn(params, 0, units::m2_s);
    const double S = params[1]->Value();
    switch (A->LegayMethodID()) {
    case lmCooperJacobTime: {
        const double r = distanceToFirstPumpwell(AL, nullptr);
        // From u = r * r * S / (4 T t) set to 0.01 and solved for t. With S = 0.00135, r = 10 m
        // and T = 0.001 m2/s this is 3375 s.
        return ConvertUnit(r * r * S / (4 * T * kCJLimit), units::s, Unit_T());
    }
    case lmCooperJacobComposite: {
        const double mapPerMetre = ConvertUnit(1.0, units::m, Unit_LMap());
        return ConvertUnit(S / (4 * T * kCJLimit), units::s, Unit_T()) / (mapPerMetre * mapPerMetre);
    }
    // The distance and recovery methods end here as well, so no limit is given for them.
    default:
        return 0;
    }
}

// ---------------------------------------------------------------- extrapolation

bool TPumptest::InterpolateDischargeWL()
{
    // Shows the reason and returns false, so that each check can leave with a single return.
    auto refuse = [](const char *text) {
        ui().MessageBox(LineText(text), QString(), mtInformation, mbOK);
        return false;
    };
    if (DischargeList->Count() != 1)
        return refuse("Extrapolation is only possible with a single pumping well!");
    TTimeDischarge *q = DischargeList->Items(0);
    if (q->Count() < 2)
        return refuse("There is no step-wise pumping at the pumping well! Please enter time-discharge data before "
                      "extrapolating the water levels.");
    TTimeWaterlevel *wl = nullptr;
    for (int i = 0; i < WaterlevelList->Count(); ++i)
        if (WaterlevelList->Items(i)->Well() == q->Well())
            wl = WaterlevelList->Items(i);
    if (wl && wl->Count() < 2)
        return refuse("There are not enough water level measurements at the pumping well!");

    // The number of steps and later the rates are read from this cache, so it has to be brought up
    // to date first.
    q->RefreshMTX(nullptr, nullptr, false);
    const int steps = q->MTX().Rows();
    TQWLDialogState state;
    state.TimeQ = q;
    state.TimeWL = wl;
    state.TopAxisCaption = LineText("Time") + QStringLiteral(" [") + StrTime() + QLatin1Char(']');
    state.LeftAxisCaption = LineText("Drawdown") + QStringLiteral(" [") + StrLength() + QLatin1Char(']');
    state.ColumnHeaders = {LineText("Step"), QStringLiteral("Δs [") + StrLength() + QLatin1Char(']'),
                           QStringLiteral("s(w) [") + StrLength() + QLatin1Char(']')};
    state.Column0Width = 45;
    state.TimeLabel = LineText("Time interval [%s]").replace(QStringLiteral("%s"), StrTime());
    state.Steps = QWLSteps();
    state.MaxSteps = steps;
    state.GridRows = steps + 1;
    state.Datapoints = QWLDatapoints();
    state.TimeText = FloatToStr(QWLTime());
    const TQWLDialogRunner &run = modelDialogs().qwlDialog;
    if (!run || run(state) != mrOk)
        return false;

    // The settings are kept only after the dialog was confirmed. A time text that is not a number
    // leaves the former time in place.
    SetQWLSteps(state.Steps);
    SetQWLDatapoints(state.Datapoints);
    double time = 0;
    if (TryStrToFloat(state.TimeText, time))
        SetQWLTime(time);
    // The series is rebuilt whole from the rows the dialog could fill; a
    // step it left empty (no readings for a line) gets no point.
    TDischargeWaterlevel *series = DischargeWaterlevel();
    // The dialog's values are drawdowns already. With a static level of 0 the series' level minus
    // static level gives them back unchanged.
    series->SetStaticWaterlevel(0);
    series->FreeAll();
    const TMtx &rates = q->MTX();
    // r counts the steps from 1, and both the texts and the rate rows are read at r - 1. The loop
    // ends with the shorter of the two, and column 1 of the rates is the discharge.
    for (int r = 1; r <= state.DrawdownTexts.size() && r - 1 < rates.Rows(); ++r) {
        double s = 0;
        if (TryStrToFloat(state.DrawdownTexts[r - 1], s))
            series->AddDatapoint(rates(r - 1, 1), s);
    }
    // The points were replaced above, so the cache is rebuilt before anyone reads the series
    // through it.
    series->RefreshMTX(nullptr, nullptr, false);
    return true;
}

} // namespace brv
