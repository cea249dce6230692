// Drawdowns at 100 logarithmically spaced times for every pumping-test
// method: one pumping well with one rate step, as one fit evaluation of a
// single observation well asks for; time by time and as one list.
#include "solutions/method_catalogues.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace brv;

struct Setup {
    Setup()
    {
        InitializeMethods();
        // observation well: radius 0.1 m, horizontal-well geometry for
        // Clonts & Ramey; pumping well at 10 m, radius 0.1 m, screen 20 m
        W = TMtx(2, wm::Columns);
        const double obs[] = {0.1, 0, 20, 1, 0.1, 0.1, 20, 0.5, 0.1, 0.5, 0.5, 0.5};
        const double pump[] = {10, 0, 20, 1, 0.1, 0.1, 100};
        for (int c = 0; c < wm::Columns; ++c)
            W(0, c) = obs[c];
        for (int c = 0; c < 7; ++c)
            W(1, c) = pump[c];
        auto *steps = new TMtxObject(1, 2);
        (*steps)(0, 0) = 1e15;
        (*steps)(0, 1) = 0.01;
        Q.Add(steps);
        for (int i = 0; i < 100; ++i)
            Times.push_back(std::pow(10.0, 0.06 * i)); // 1 s to about 8e5 s
    }
    TMtx W;
    TRateStepList Q;
    std::vector<double> Times;
};

Setup &setup()
{
    static Setup s;
    return s;
}

// The method of the benchmark's argument, labelled, with copies of its
// start values.
const TMethod &methodOf(benchmark::State &state, TMethodParamList &params)
{
    const TMethod &m = *(*PumptestMethods)[static_cast<int>(state.range(0))];
    for (int i = 0; i < m.Count(); ++i) {
        auto *p = new TMethodParam;
        p->Assign(m.Param(i));
        params.Add(p);
    }
    state.SetLabel(m.Name().toStdString());
    return m;
}

void BM_PumptestMethod(benchmark::State &state)
{
    Setup &s = setup();
    TMethodParamList params;
    const TMethod &m = methodOf(state, params);
    const TMethAssumption assumptions;
    const TMethodContext context;
    for (auto _ : state) {
        double sum = 0;
        for (double t : s.Times)
            sum += m.Drawdown(t, 20, s.W, &s.Q, params, assumptions, context);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_PumptestMethod)->DenseRange(0, 10)->Unit(benchmark::kMicrosecond);

// The same 100 times in one call to the method.
void BM_PumptestMethodList(benchmark::State &state)
{
    Setup &s = setup();
    TMethodParamList params;
    const TMethod &m = methodOf(state, params);
    const TMethAssumption assumptions;
    const TMethodContext context;
    const TVec times(s.Times);
    TVec result;
    for (auto _ : state) {
        m.Drawdowns(times, result, 20, s.W, &s.Q, params, assumptions, context);
        benchmark::DoNotOptimize(result.data());
    }
}
BENCHMARK(BM_PumptestMethodList)->DenseRange(0, 10)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
