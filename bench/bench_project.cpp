// Opening and saving a large project: 20 pumping tests, each with 10,000
// water-level readings of its observation well and an analysis of them.
#include "model/analysis.h"
#include "model/analysis_datalist.h"
#include "model/datalist.h"
#include "model/project.h"
#include "model/pumptest.h"
#include "foundation/settings/settings.h"
#include "model/well.h"
#include "platform/settings_store.h"
#include "solutions/method_catalogues.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

using namespace brv;

constexpr int Tests = 20;
constexpr int Readings = 10000;

struct Setup {
    Setup()
    {
        SettingsStore::SetRootFolders(dir.filePath("user"), dir.filePath("machine"));
        InitializeSettings();
        InitializeMethods();
        RegisterProjectClasses();
        project = std::make_unique<TProject>();
        for (int t = 0; t < Tests; ++t) {
            TPumptest *pt = t == 0 ? project->ActivePT() : project->CreatePumptest();
            TWell *pumpwell = t == 0 ? project->Wells->Items(0) : project->CreateWell();
            if (t > 0)
                pt->AddPumpwell(pumpwell);
            pt->DischargeList->Items(0)->SetConstant(true);
            pt->DischargeList->Items(0)->SetConstantRate(0.01);
            TWell *obs = project->CreateWell();
            obs->SetX(10.0 * (t + 1));
            TTimeWaterlevel *wl = pt->AddObsWell(obs);
            wl->SetStaticWaterlevel(0);
            for (int i = 0; i < Readings; ++i)
                wl->AddDatapoint(10.0 * (i + 1), 0.1 * std::log(1.0 + i));
            pt->AnalysisList()->Items(0)->AddData(wl);
        }
        fileName = dir.filePath("large.brv");
        project->SaveToFile(fileName);
    }
    QTemporaryDir dir;
    std::unique_ptr<TProject> project;
    QString fileName;
};

Setup &setup()
{
    static Setup s;
    return s;
}

void BM_SaveProject(benchmark::State &state)
{
    Setup &s = setup();
    const QString name = s.dir.filePath("saved.brv");
    for (auto _ : state)
        s.project->SaveToFile(name, true);
    state.counters["bytes"] = static_cast<double>(QFile(name).size());
}
BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond);

void BM_OpenProject(benchmark::State &state)
{
    Setup &s = setup();
    for (auto _ : state) {
        QString error;
        std::unique_ptr<TProject> p = TProject::OpenFile(s.fileName, error);
        if (!p)
            state.SkipWithError(error.toUtf8().constData());
        benchmark::DoNotOptimize(p.get());
    }
}
BENCHMARK(BM_OpenProject)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
