// The contour map of the site plan: the whole preparation of a map for a
// fitted Theis analysis of two pumping wells, CONREC and joining on grids of
// growing size (the cost must stay linear in the cells), the shapefile
// export of 10^5 contour points, and the drawdown grid of a Laplace-space
// method, which is split over the cores the process may use.
#include "maps/engine/contour_map.h"
#include "model/analysis.h"
#include "model/analysis_datalist.h"
#include "model/datalist.h"
#include "model/project.h"
#include "model/pumptest.h"
#include "foundation/settings/settings.h"
#include "model/well.h"
#include "platform/parallel.h"
#include "platform/settings_store.h"
#include "solutions/method_catalogues.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <thread>

namespace {

using namespace brv;

/// A project with two pumping wells (10 and 5 l/s) and an observation well,
/// its first analysis on the method at catalogue position method, a 200 m x
/// 200 m map at 1:1000 around the wells, contour lines and colours on, a
/// grid of nodes x nodes.
struct Site {
    explicit Site(int method, int nodes = 101)
    {
        SettingsStore::SetRootFolders(dir.filePath("user"), dir.filePath("machine"));
        InitializeSettings();
        InitializeMethods();
        RegisterProjectClasses();
        project = std::make_unique<TProject>();
        TPumptest *pt = project->ActivePT();
        pt->SetUnit_T(units::s);
        pt->SetUnit_L(units::m);
        pt->SetUnit_LMap(units::m);
        pt->SetUnit_Dis(units::m3_s);
        pt->SetUnit_Tra(units::m2_s);
        pt->SetThickness(20);
        TWell *p1 = project->Wells->Items(0);
        p1->SetX(450);
        p1->SetY(480);
        p1->SetScreenRadius(0.1);
        TWell *p2 = project->CreateWell();
        p2->SetX(560);
        p2->SetY(530);
        pt->AddPumpwell(p2);
        pt->DischargeList->Items(0)->SetConstant(true);
        pt->DischargeList->Items(0)->SetConstantRate(0.01);
        pt->DischargeList->Items(1)->SetConstant(true);
        pt->DischargeList->Items(1)->SetConstantRate(0.005);
        TWell *obs = project->CreateWell();
        obs->SetX(500);
        obs->SetY(520);
        TTimeWaterlevel *wl = pt->AddObsWell(obs);
        wl->SetStaticWaterlevel(0);
        for (double t : {60.0, 600.0, 3600.0})
            wl->AddDatapoint(t, -0.1 * std::log(t));
        wl->RefreshMTX(pt->GlobalCorrections.get(), pt->DischargeList.get(), false);
        TAnalysis *analysis = pt->AnalysisList()->Items(0);
        analysis->ChangeMethod(PumptestMethods->Items(method));
        analysis->AddData(wl);
        TAnalysisDatalist *AL = analysis->Items(0);
        if (method == 0) {
            (*AL->MethodParams())[0]->SetValue(2e-3);
            (*AL->MethodParams())[1]->SetValue(3e-4);
        }
        project->SetContourPumptest(pt);
        project->SetContourAnalysis(analysis);
        project->SetContourAnalysisDatalist(AL);
        project->SetContourTime(3600);
        project->SetMapXOrigin(400);
        project->SetMapYOrigin(400);
        project->SetMapWidth(2000);
        project->SetMapHeight(2000);
        project->ContourMap()->X.Size(nodes);
        project->ContourMap()->Y.Size(nodes);
        project->ContourMap()->ShowContours = true;
        project->ContourMap()->ShowColors = true;
    }
    QTemporaryDir dir;
    std::unique_ptr<TProject> project;
};

void BM_PrepareContourMap101TwoWellsTheis(benchmark::State &state)
{
    static Site site(0);
    for (auto _ : state) {
        site.project->PrepareContourMap();
        benchmark::ClobberMemory();
    }
    state.counters["lines"] = double(site.project->ContourMap()->TheLines.size());
}
BENCHMARK(BM_PrepareContourMap101TwoWellsTheis)->Unit(benchmark::kMillisecond);

// The largest grids: 1001 x 1001 nodes, grid, lines and colours. Run it
// with the cores pinned (taskset -c 0-3) to see how it scales. Argument 0 is
// this build on the cores the process may use; 1 is the previous way: the
// grid on as many threads as the machine has cores (at most 8), whatever the
// process may use, then levels, lines and colours in one thread.
void BM_PrepareContourMap1001TwoWellsTheis(benchmark::State &state)
{
    static Site site(0, 1001);
    TProject &p = *site.project;
    TCmColorShadedContourMap &cm = *p.ContourMap();
    const bool previous = state.range(0) == 1;
    for (auto _ : state) {
        if (previous) {
            {
                ScopedWorkerThreads grid(std::clamp(int(std::thread::hardware_concurrency()), 1, 8));
                p.ComputeContourGrid();
            }
            ScopedWorkerThreads one(1);
            cm.CalculateLevels();
            cm.PrepareMap(nullptr, QRect(0, 0, 2, 2));
            cm.ApplyLineSettings();
            cm.SetLabelFactor(1);
        } else {
            p.PrepareContourMap();
        }
        benchmark::ClobberMemory();
    }
    state.counters["lines"] = double(cm.TheLines.size());
    state.counters["threads"] = WorkerThreads();
}
BENCHMARK(BM_PrepareContourMap1001TwoWellsTheis)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

/// Argument 1 of the split benchmarks: 0 splits the work over the cores the
/// process may use whatever its size, 1 keeps it on one thread.
ScopedWorkerThreads splitOrNot(const benchmark::State &state)
{
    return ScopedWorkerThreads(state.range(1) == 0 ? UsableCores() : 1);
}

// The Theis grid alone on small grids, split and on one thread: where
// splitting a grid starts to pay (kGridSecondsToSplit).
void BM_DrawdownGridTheis(benchmark::State &state)
{
    static Site site(0);
    const int n = int(state.range(0));
    site.project->ContourMap()->X.Size(n);
    site.project->ContourMap()->Y.Size(n);
    const ScopedWorkerThreads threads = splitOrNot(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(site.project->ComputeContourGrid());
        benchmark::ClobberMemory();
    }
    state.counters["nodes"] = double(n) * n;
}
BENCHMARK(BM_DrawdownGridTheis)
    ->ArgsProduct({{64, 101, 141, 201, 283, 401}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// A Laplace-space method: Neuman (unconfined aquifer).
void BM_DrawdownGrid101Neuman(benchmark::State &state)
{
    static Site site(3);
    for (auto _ : state) {
        benchmark::DoNotOptimize(site.project->ComputeContourGrid());
        benchmark::ClobberMemory();
    }
    state.counters["s_mid"] = site.project->ContourMap()->Data(50, 50);
}
BENCHMARK(BM_DrawdownGrid101Neuman)->Unit(benchmark::kMillisecond)->UseRealTime();

/// A grid of n x n nodes with two smooth wells' worth of rings and saddles.
TCmContourMap roughMap(int n)
{
    TCmContourMap m;
    m.X.Size(n);
    m.Y.Size(n);
    for (int i = 0; i < n; ++i)
        m.X[i] = m.Y[i] = 2000.0 * i / (n - 1);
    m.Data.Size(n, n);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const double x = m.X[i], y = m.Y[j];
            m.Data(j, i) = -std::log(std::hypot(x - 700, y - 800) + 1) -
                           0.5 * std::log(std::hypot(x - 1300, y - 1100) + 1) +
                           0.2 * std::sin(x / 90) * std::cos(y / 110);
        }
    m.CalculateLevels();
    return m;
}

// CONREC and joining: 4x the cells should cost under 5x the time; split
// and on one thread, to see where splitting starts to pay
// (ContourCellsToSplit).
void BM_ConrecAndJoin(benchmark::State &state)
{
    TCmContourMap m = roughMap(int(state.range(0)));
    const ScopedWorkerThreads threads = splitOrNot(state);
    for (auto _ : state) {
        m.CalculateContours();
        benchmark::ClobberMemory();
    }
    std::size_t points = 0;
    for (const auto &line : m.TheLines)
        points += line->P.size();
    state.counters["points"] = double(points);
    state.counters["cells"] = double((state.range(0) - 1) * (state.range(0) - 1));
}
BENCHMARK(BM_ConrecAndJoin)
    ->ArgsProduct({{101, 201, 283, 401, 1001}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_ContourShapefile1e5Points(benchmark::State &state)
{
    static Site site(0);
    TCmColorShadedContourMap &cm = *site.project->ContourMap();
    cm.TheLines.clear();
    for (int l = 0; l < 100; ++l) {
        auto line = std::make_unique<TContourLine>();
        line->ZLevel = 0.01 * l;
        for (int i = 0; i < 1000; ++i)
            line->PtArray.append(QPoint(i, l * 10 + i % 3));
        cm.TheLines.push_back(std::move(line));
    }
    const QString name = site.dir.filePath("contours.shp");
    for (auto _ : state) {
        QFile::remove(name);
        QFile::remove(site.dir.filePath("contours.shx"));
        QFile::remove(site.dir.filePath("contours.dbf"));
        benchmark::DoNotOptimize(site.project->ExportContourSHP(name));
    }
}
BENCHMARK(BM_ContourShapefile1e5Points)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
