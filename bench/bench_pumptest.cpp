// The pumping test end to end: the Theis fit of the Fetter data (with the
// method evaluating the whole list of times, and time by time as before),
// a Hantush fit of a 40-point test and a Neuman fit of a piezometer in a
// water-table aquifer through the test's FitData, against the bounded
// Simplex over the bare Theis method, and the drawdown grid of a contour map
// with two pumping wells.
#include "model/analysis.h"
#include "model/analysis_datalist.h"
#include "model/pumptest.h"
#include "foundation/settings/settings.h"
#include "model/well.h"
#include "platform/parallel.h"
#include "model/automatic_fit.h"
#include "solutions/fit/opt_control.h"
#include "solutions/fit/simplex.h"
#include "solutions/method_catalogues.h"
#include "solutions/pumptest_methods.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

using namespace brv;

// Fetter (2001), Table 5.1: time [s], drawdown [m]; Q = 0.013888 m3/s, r = 250 m.
const std::vector<std::pair<double, double>> kFetter = {
    {180, 0.09144},  {300, 0.21336},  {480, 0.39624},  {720, 0.64008},   {1200, 0.97536},  {1440, 1.09728},
    {1800, 1.24968}, {2280, 1.43256}, {2820, 1.55448}, {3000, 1.61544},  {3600, 1.73736},  {4200, 1.85928},
    {4800, 1.92024}, {5400, 2.04216}, {6000, 2.1336},  {7800, 2.286},    {9600, 2.52984},  {12000, 2.5908},
    {15600, 2.80416}, {19200, 2.95656}, {22800, 3.10896}, {30000, 3.32232}};

// Counts the model evaluations of a fit.
class TCountingModel : public TDrawdownModel {
public:
    TCountingModel(std::unique_ptr<TDrawdownModel> inner, long &count) : fInner(std::move(inner)), fCount(count) {}
    bool Compute(const TMethodParamList &Params, const TVec &Times, TVec &Result) override
    {
        ++fCount;
        return fInner->Compute(Params, Times, Result);
    }

private:
    std::unique_ptr<TDrawdownModel> fInner;
    long &fCount;
};

class TCountingPumptest : public TPumptest {
public:
    using TPumptest::TPumptest;
    std::unique_ptr<TDrawdownModel> PrepareDrawdowns(TAnalysis *A, TAnalysisDatalist *AL, TOptControl *OptControl,
                                                     IMessageSink *Msgs) override
    {
        std::unique_ptr<TDrawdownModel> inner = TPumptest::PrepareDrawdowns(A, AL, OptControl, Msgs);
        return inner ? std::make_unique<TCountingModel>(std::move(inner), Evaluations) : nullptr;
    }
    long Evaluations = 0;
};

// A pumping test in SI units with one pumping well at the origin and one
// observation well, evaluated by its first analysis with the method at
// catalogue position method.
struct Site {
    Site(int method, double obsX, const std::vector<std::pair<double, double>> &readings, double rate)
    {
        InitializeMethods();
        pump = addWell(0, 0);
        pump->SetScreenRadius(0.1);
        test = std::make_unique<TCountingPumptest>(pump);
        test->SetWellList(&wells);
        test->SetUnit_T(units::s);
        test->SetUnit_L(units::m);
        test->SetUnit_Dis(units::m3_s);
        test->SetUnit_Tra(units::m2_s);
        TTimeDischarge *q = test->DischargeList->Items(0);
        q->SetConstant(true);
        q->SetConstantRate(rate);
        TWell *obs = addWell(obsX, 0);
        TTimeWaterlevel *wl = test->AddObsWell(obs);
        wl->SetStaticWaterlevel(0);
        for (const auto &[t, s] : readings)
            wl->AddDatapoint(t, s);
        wl->RefreshMTX(test->GlobalCorrections.get(), test->DischargeList.get(), false);
        analysis = test->AnalysisList()->Items(0);
        analysis->ChangeMethod(PumptestMethods->Items(method));
        analysis->AddData(wl);
        AL = analysis->Items(0);
        keepStart();
    }
    void keepStart()
    {
        start.clear();
        for (int i = 0; i < AL->MethodParams()->Count(); ++i)
            start.push_back((*AL->MethodParams())[i]->Value());
    }
    TWell *addWell(double x, double y)
    {
        auto *w = new TWell;
        w->SetX(x);
        w->SetY(y);
        wells.Add(w);
        return w;
    }
    void restart()
    {
        for (int i = 0; i < AL->MethodParams()->Count(); ++i)
            (*AL->MethodParams())[i]->SetValue(start[static_cast<std::size_t>(i)]);
    }

    TObjectList wells;
    TWell *pump = nullptr;
    std::unique_ptr<TCountingPumptest> test;
    TAnalysis *analysis = nullptr;
    TAnalysisDatalist *AL = nullptr;
    std::vector<double> start;
};

void runFits(benchmark::State &state, Site &site)
{
    TOptControl control;
    long fits = 0;
    site.test->Evaluations = 0;
    for (auto _ : state) {
        site.restart();
        benchmark::DoNotOptimize(site.test->FitData(site.analysis, site.AL, &control));
        ++fits;
    }
    state.counters["evaluations"] = static_cast<double>(site.test->Evaluations) / static_cast<double>(fits);
    state.counters["T"] = (*site.AL->MethodParams())[0]->Value();
    state.counters["S"] = (*site.AL->MethodParams())[1]->Value();
    state.counters["converged"] = control.StopReason() == OptResConverged ? 1 : 0;
}

void BM_FetterTheisFit(benchmark::State &state)
{
    static Site site(0, 250, kFetter, 0.013888);
    runFits(state, site);
}
BENCHMARK(BM_FetterTheisFit)->Unit(benchmark::kMicrosecond);

/// Copies of the parameters of a catalogue method, appended to into.
void copyParams(const TMethod &from, TObjectList &into)
{
    for (int i = 0; i < from.Count(); ++i) {
        auto *p = new TMethodParam;
        p->Assign(from.Param(i));
        into.Add(p);
    }
}

// The Theis method as the fit asked it before it took whole lists: one
// Drawdown call per time, parameters, distances and rate steps read anew
// for each.
class TTheisByTime : public TTheis {
public:
    TTheisByTime() : TTheis(QStringLiteral("Theis")) { copyParams(*PumptestMethods->Items(0), *this); }
    void Drawdowns(const TVec &Times, TVec &Result, double AThickness, const TMtx &WellData,
                   const TRateStepList *Discharge, const TMethodParamList &Params,
                   const TMethAssumption &TheAssumptions, const TMethodContext &Context) const override
    {
        DrawdownsByTime(Times, Result, AThickness, WellData, Discharge, Params, TheAssumptions, Context);
    }
};

void BM_FetterTheisFitByTime(benchmark::State &state)
{
    static Site site(0, 250, kFetter, 0.013888);
    static TTheisByTime byTime;
    site.analysis->SetMethod(&byTime);
    runFits(state, site);
}
BENCHMARK(BM_FetterTheisFitByTime)->Unit(benchmark::kMicrosecond);

// One pumping well at a constant rate (m³/s) for the whole test.
void addConstantRate(TRateStepList &Q, double rate)
{
    auto *steps = new TMtxObject(1, 2);
    (*steps)(0, 0) = 1e15;
    (*steps)(0, 1) = rate;
    Q.Add(steps);
}

// The same fit by the bounded Simplex straight over the Theis method, as
// the lower bound of what the fit path can take.
void BM_FetterBareTheisSimplex(benchmark::State &state)
{
    InitializeMethods();
    const TMethod &theis = *PumptestMethods->Items(0);
    TMtx W(2, wm::Columns);
    W(0, wm::Distance) = 0.1;
    W(1, wm::Distance) = 250;
    TRateStepList Q;
    addConstantRate(Q, 0.013888);
    TMethodParamList params;
    copyParams(theis, params);
    const TMethAssumption assumption;
    const TMethodContext context;
    long evaluations = 0;
    const TRealFunction f = [&](const TVec &pars, const TVec &, const TObjectArray &) {
        ++evaluations;
        params[0]->SetValue(pars[0]);
        params[1]->SetValue(pars[1]);
        double sum = 0;
        for (const auto &[t, s] : kFetter) {
            const double r = s - theis.Drawdown(t, 0, W, &Q, params, assumption, context);
            sum += r * r;
        }
        return sum;
    };
    long runs = 0;
    for (auto _ : state) {
        TVec pars{theis.Param(0)->Value(), theis.Param(1)->Value()};
        double fmin = 0;
        TOptStopReason reason = OptResNotFound;
        BoundedSimplex(f, pars, TVec(), TObjectArray{}, TVec{1e-12, 1e-7}, TVec{10, 0.5}, fmin, reason, 500, 1e-8,
                       nullptr);
        benchmark::DoNotOptimize(pars);
        ++runs;
    }
    state.counters["evaluations"] = static_cast<double>(evaluations) / static_cast<double>(runs);
}
BENCHMARK(BM_FetterBareTheisSimplex)->Unit(benchmark::kMicrosecond);

// 40 readings of a leaky aquifer computed by the Hantush method itself.
std::vector<std::pair<double, double>> hantushReadings()
{
    InitializeMethods();
    const TMethod &hantush = *PumptestMethods->Items(1);
    TMtx W(2, wm::Columns);
    W(0, wm::Distance) = 0.1;
    W(1, wm::Distance) = 30;
    TRateStepList Q;
    addConstantRate(Q, 0.01);
    TMethodParamList params;
    copyParams(hantush, params);
    params[0]->SetValue(2e-3);
    params[1]->SetValue(3e-4);
    params[4]->SetValue(5e5);
    std::vector<std::pair<double, double>> rows;
    for (int i = 0; i < 40; ++i) {
        const double t = 10 * std::pow(10.0, 4.0 * i / 39);
        rows.emplace_back(t, hantush.Drawdown(t, 0, W, &Q, params, TMethAssumption(), TMethodContext()));
    }
    return rows;
}

void BM_HantushFit40(benchmark::State &state)
{
    static Site site(1, 30, hantushReadings(), 0.01);
    runFits(state, site);
    state.counters["C"] = (*site.AL->MethodParams())[4]->Value();
}
BENCHMARK(BM_HantushFit40)->Unit(benchmark::kMillisecond);

// A water-table aquifer 20 m thick, pumped at 0.01 m3/s by a well screened
// from depth screenTop to the base, observed by a piezometer 15 m deep at
// 15 m. The readings are the Neuman method's own drawdowns for T = 2e-3
// m2/s, Sy = 0.15, Kv/Kh = 0.2 and Sy/S = 50 at 70 times from 5 s to 1e5 s,
// with a deterministic scatter of up to 1 %: at 70 times spaced evenly on a
// log scale from 5 s to 1e5 s, or at 71 times of a logger's schedule (every
// 30 s for the first 5 minutes, every minute to 15 minutes, then every 5,
// 10, 30 and 60 minutes up to 1, 3, 12 and 24 hours), whose whole minutes
// give many readings at multiples of one another.
constexpr double kNeumanB = 20, kPiezoDepth = 15, kPiezoR = 15;

TMtx neumanWells(double screenTop)
{
    TMtx W(2, wm::Columns);
    W(0, wm::Distance) = 0.05;
    W(0, wm::ScreenTop) = kPiezoDepth;
    W(0, wm::ScreenBottom) = kPiezoDepth;
    W(1, wm::Distance) = kPiezoR;
    W(1, wm::ScreenTop) = screenTop;
    W(1, wm::ScreenBottom) = kNeumanB;
    return W;
}

TMethAssumption neumanAssumption()
{
    TMethAssumption a;
    a.SetAquiferType(atUnconfined);
    a.SetAquiferIsotropy(aiAnisotropicVertical);
    a.SetWellPenetrating(wpPartial);
    return a;
}

std::vector<double> loggerTimes()
{
    std::vector<double> times;
    const struct {
        double every, until; // seconds
    } stages[] = {{30, 300}, {60, 900}, {300, 3600}, {600, 10800}, {1800, 43200}, {3600, 86400}};
    double t = 0;
    for (const auto &stage : stages)
        while (t < stage.until) {
            t += stage.every;
            times.push_back(t);
        }
    return times;
}

std::vector<std::pair<double, double>> neumanReadings(double screenTop, bool logger)
{
    InitializeMethods();
    const TMethod &neuman = *PumptestMethods->Items(3);
    const TMtx W = neumanWells(screenTop);
    TRateStepList Q;
    addConstantRate(Q, 0.01);
    TMethodParamList params;
    copyParams(neuman, params);
    params[0]->SetValue(2e-3);
    params[1]->SetValue(0.15);
    params[2]->SetValue(0.2);
    params[3]->SetValue(50);
    std::vector<std::pair<double, double>> rows;
    std::uint32_t seed = 12345;
    std::vector<double> times;
    if (logger)
        times = loggerTimes();
    else
        for (int i = 0; i < 70; ++i)
            times.push_back(5 * std::pow(2e4, i / 69.0));
    for (const double t : times) {
        seed = seed * 1664525u + 1013904223u;
        const double scatter = 0.01 * (static_cast<double>(seed >> 8) / (1u << 24) * 2 - 1);
        const double s = neuman.Drawdown(t, kNeumanB, W, &Q, params, neumanAssumption(), TMethodContext());
        rows.emplace_back(t, s * (1 + scatter));
    }
    return rows;
}

// The fit of T, Sy (counter S), Kv/Kh and Sy/S. The arguments: the depth
// of the top of the pumping screen (0: the pumping well is screened over the
// whole thickness); the threads of the forward model (0: as many as the
// cores this process may use, as the program runs it); the readings (0: log
// spaced, 1: a logger's schedule; the latter only with the full screen:
// from the start values below, the fit of the partial screen to those
// readings runs out of iterations before it converges). --benchmark_format=json gives the
// counters to every digit.
void BM_NeumanPiezometerFit(benchmark::State &state)
{
    const double screenTop = static_cast<double>(state.range(0));
    const bool logger = state.range(2) != 0;
    static std::map<std::pair<double, bool>, std::unique_ptr<Site>> sites;
    std::unique_ptr<Site> &site = sites[{screenTop, logger}];
    if (!site) {
        site = std::make_unique<Site>(0, kPiezoR, neumanReadings(screenTop, logger), 0.01);
        site->test->SetThickness(kNeumanB);
        site->pump->SetBValue(kNeumanB);
        site->pump->SetScreenLength(kNeumanB - screenTop);
        auto *piezometer = static_cast<TWell *>(site->wells.Items(1));
        piezometer->SetBValue(kPiezoDepth);
        piezometer->SetScreenLength(0);
        site->analysis->ChangeAssumption(atUnconfined, aeInfinite, aiAnisotropicVertical, prConstant, wpPartial, {},
                                         1);
        // start values as a match of the type curve by eye would give them
        const double start[] = {1e-3, 0.1, 0.1, 100};
        for (int i = 0; i < 4; ++i)
            (*site->AL->MethodParams())[i]->SetValue(start[i]);
        site->keepStart();
    }
    Preferences().NeumanTable = true; // the setting's default; a piezometer never uses the table
    std::optional<ScopedWorkerThreads> threads;
    if (state.range(1) > 0)
        threads.emplace(static_cast<int>(state.range(1)));
    runFits(state, *site);
    state.counters["KvKh"] = (*site->AL->MethodParams())[2]->Value();
    state.counters["SyS"] = (*site->AL->MethodParams())[3]->Value();
    state.SetLabel(site->analysis->Method()->Name().toStdString());
}
BENCHMARK(BM_NeumanPiezometerFit)
    ->ArgNames({"screenTop", "threads", "logger"})
    ->ArgsProduct({{0, 10}, {0, 1}, {0}})
    ->ArgsProduct({{0}, {0, 1}, {1}})
    ->Unit(benchmark::kMillisecond);

void BM_DrawdownGrid100x100TwoWells(benchmark::State &state)
{
    static Site site(0, 250, kFetter, 0.013888);
    static bool second = [] {
        TWell *w = site.addWell(300, 200);
        site.test->SetWellType(w, wtPumpwell);
        TTimeDischarge *q = site.test->DischargeList->Items(1);
        q->SetConstant(true);
        q->SetConstantRate(0.005);
        return true;
    }();
    (void)second;
    TVec X(100), Y(100);
    for (int i = 0; i < 100; ++i) {
        X[i] = -200 + 7 * i;
        Y[i] = -300 + 7 * i;
    }
    TMtx grid;
    for (auto _ : state) {
        benchmark::DoNotOptimize(site.test->GenerateDrawdownGrid(&grid, &X, &Y, site.analysis, site.AL, 28800));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawdownGrid100x100TwoWells)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
