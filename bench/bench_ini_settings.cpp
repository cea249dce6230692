// INI files and the settings store with many entries in one section: the
// time per entry should stay flat as the count grows (hash index).
#include "platform/ini_file.h"
#include "platform/settings_store.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace brv;

static void BM_IniFileWriteAndRead(benchmark::State &state)
{
    QTemporaryDir dir;
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const QString path = dir.filePath(QStringLiteral("big.ini"));
        {
            IniFile ini(path);
            for (int i = 0; i < n; ++i)
                ini.WriteInteger(QStringLiteral("Big"), QStringLiteral("Key%1").arg(i), i);
            ini.UpdateFile();
        }
        IniFile back(path);
        benchmark::DoNotOptimize(back.ReadInteger(QStringLiteral("Big"), QStringLiteral("Key%1").arg(n - 1), 0));
        QFile::remove(path);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_IniFileWriteAndRead)->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

static void BM_SettingsStoreWriteAndRead(benchmark::State &state)
{
    QTemporaryDir dir;
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        SettingsStore::SetRootFolders(dir.filePath(QStringLiteral("user")), dir.filePath(QStringLiteral("machine")));
        {
            SettingsStore s;
            s.OpenKey(QStringLiteral("\\Software\\Bench"), true);
            for (int i = 0; i < n; ++i)
                s.WriteInteger(QStringLiteral("V%1").arg(i), i);
            s.Flush();
        }
        SettingsStore::SetRootFolders(dir.filePath(QStringLiteral("user")), dir.filePath(QStringLiteral("machine")));
        SettingsStore s;
        s.OpenKey(QStringLiteral("\\Software\\Bench"), false);
        benchmark::DoNotOptimize(s.ReadInteger(QStringLiteral("V%1").arg(n - 1)));
        QFile::remove(SettingsStore::FilePath(SettingsScope::User));
    }
    SettingsStore::ResetRootFolders();
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SettingsStoreWriteAndRead)->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
