// The pumping test end to end: the Theis fit of the Fetter data (with the
// method evaluating the whole list of times, and time by time as before)
// and a Hantush fit of a 40-point test through the test's FitData, against
// the bounded Simplex over the bare Theis method, and the drawdown grid of a
// contour map with two pumping wells.
#include "model/analysis.h"
#include "model/analysis_datalist.h"
#include "model/pumptest.h"
#include "model/well.h"
#include "model/automatic_fit.h"
#include "solutions/fit/opt_control.h"
#include "solutions/fit/simplex.h"
#include "solutions/method_catalogues.h"
#include "solutions/pumptest_methods.h"

#include <benchmark/benchmark.h>

#include <memory>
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
    auto *steps = new TMtxObject(1, 2);
    (*steps)(0, 0) = 1e15;
    (*steps)(0, 1) = 0.013888;
    Q.Add(steps);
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
    auto *steps = new TMtxObject(1, 2);
    (*steps)(0, 0) = 1e15;
    (*steps)(0, 1) = 0.01;
    Q.Add(steps);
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
