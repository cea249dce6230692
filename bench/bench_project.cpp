// Opening and saving a large project: 20 pumping tests, each with 10,000
// water-level readings of its observation well and an analysis of them.
// Opening a crafted project: a small project with a bitmap background,
// cut behind the bitmap and followed by N bytes of 0x01 and zeros up to
// its size, so that the map block behind the bitmap is looked for and
// found nowhere. BM_OpenCraftedProjectNoise: the same with N bytes of
// noise (a fixed sequence of pseudo-random bytes), as a damaged file or a
// fuzzer has them, in place of the 0x01.
#include "bench/sample_picture.h"
#include "maps/mapfiles/map_image.h"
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

// The crafted project of Args (N, size in MiB), in a file of its own.
QString craftedProject(qint64 ones, qint64 mib, bool noise = false)
{
    Setup &s = setup(); // the settings and the stream classes
    const QString name =
        s.dir.filePath(QStringLiteral("crafted-%1-%2%3.brv").arg(ones).arg(mib).arg(noise ? "-noise" : ""));
    if (QFile::exists(name))
        return name;
    const QByteArray bmp = bench::SamplePicture("BMP");
    TProject p;
    auto graphic = std::make_unique<TMyBitmap>();
    graphic->SetBytes(bmp);
    p.SetMapImage(std::move(graphic));
    QByteArray bytes;
    {
        BinaryStream out(&bytes);
        p.WriteData(out);
    }
    bytes.truncate(bytes.indexOf(bmp) + bmp.size());
    QByteArray padding(ones, '\x01');
    if (noise) {
        std::uint32_t state = 12345;
        for (char &c : padding) {
            state = state * 1664525u + 1013904223u;
            c = char(state >> 24);
        }
    }
    bytes.append(padding);
    bytes.append(QByteArray(std::max<qint64>(0, (mib << 20) - bytes.size()), '\0'));
    QFile f(name);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return QString();
    return name;
}

void openCrafted(benchmark::State &state, bool noise)
{
    const QString name = craftedProject(state.range(0), state.range(1), noise);
    if (name.isEmpty()) {
        state.SkipWithError("cannot write the crafted project");
        return;
    }
    for (auto _ : state) {
        QString error;
        std::unique_ptr<TProject> p = TProject::OpenFile(name, error);
        benchmark::DoNotOptimize(p.get());
        state.counters["opened"] = p != nullptr;
    }
    state.SetBytesProcessed(state.iterations() * QFile(name).size());
}

void BM_OpenCraftedProject(benchmark::State &state) { openCrafted(state, false); }
BENCHMARK(BM_OpenCraftedProject)
    ->ArgNames({"ones", "MiB"})
    ->Args({256, 35})
    ->Args({1024, 35})
    ->Args({65536, 35})
    ->Args({65536, 100})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_OpenCraftedProjectNoise(benchmark::State &state) { openCrafted(state, true); }
BENCHMARK(BM_OpenCraftedProjectNoise)
    ->ArgNames({"bytes", "MiB"})
    ->Args({65536, 35})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

BENCHMARK_MAIN();
