// Start-up of the program: the modules' initialisation (well functions,
// method catalogues, settings defaults, stream classes; the Neuman table is
// built beside it), the stored settings, and the creation of the main
// window (offscreen).
#include "foundation/settings/settings.h"
#include "platform/settings_store.h"
#include "ui/services/instance_bus.h"
#include "ui/main_window/main_window.h"
#include "ui/app/startup.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace brv;

// The whole start-up as the program runs it, up to a shown main window:
// once, as the first thing the process does (cold: fonts, styles and
// tables are made for the first time), then repeated. Closing the window
// and the clean-up steps (which wait for the Neuman table, built beside
// start-up) are not timed.
void startUpOnce(benchmark::State &state, const QString &runFolder)
{
    InitializeModules();
    {
        auto *bus = new TInstanceBus(nullptr, runFolder);
        TFormMain window(nullptr, bus);
        bus->setParent(&window);
        window.show();
        QCoreApplication::processEvents();
        state.PauseTiming();
    }
    FinalizeModules();
    state.ResumeTiming();
}

void BM_FirstStartUp(benchmark::State &state)
{
    QTemporaryDir run;
    for (auto _ : state)
        startUpOnce(state, run.path());
}
BENCHMARK(BM_FirstStartUp)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StartUp(benchmark::State &state)
{
    QTemporaryDir run;
    for (auto _ : state)
        startUpOnce(state, run.path());
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_InitializeModules(benchmark::State &state)
{
    for (auto _ : state) {
        InitializeModules();
        state.PauseTiming();
        FinalizeModules();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InitializeModules)->Unit(benchmark::kMillisecond);

void BM_LoadPreferences(benchmark::State &state)
{
    InitializeModules();
    for (auto _ : state)
        LoadPreferences();
    FinalizeModules();
}
BENCHMARK(BM_LoadPreferences)->Unit(benchmark::kMillisecond);

void BM_CreateMainWindow(benchmark::State &state)
{
    InitializeModules();
    QTemporaryDir run;
    for (auto _ : state) {
        auto *bus = new TInstanceBus(nullptr, run.path());
        TFormMain window(nullptr, bus);
        bus->setParent(&window);
        window.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window.winId());
    }
    FinalizeModules();
}
BENCHMARK(BM_CreateMainWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Castemir");
    QApplication::setApplicationName("Brivanto");
    // The settings of a fresh installation, never the user's own.
    QTemporaryDir settings;
    SettingsStore::SetRootFolders(settings.filePath("user"), settings.filePath("machine"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
