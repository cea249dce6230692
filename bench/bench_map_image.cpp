// Peak memory of loading a large background: a 64-megapixel (8192 x 8192)
// deflate-compressed RGB TIFF (mostly white, so its file is small; its size
// is reported) is loaded as the site plan's background. What stays is the
// decoded pixel copy and the stored form; the process's peak resident size
// (getrusage) after the load is reported as a counter. The benchmark has a
// program of its own, because the peak of a process only ever grows and
// another benchmark before it would hide this one's.
#include "bench/offscreen_main.h"
#include "bench/peak_memory.h"
#include "maps/mapfiles/map_image_file.h"

#include "tests/support/map_image_samples.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace brv;

double peakResidentMB() { return double(bench::PeakResidentKb()) / 1024.0; }

void BM_LoadTiff64MPPeakMemory(benchmark::State &state)
{
    static QTemporaryDir dir;
    const QString name = dir.filePath("big.tif");
    if (!QFile::exists(name) && !test::WriteTiff(name, 8192, 8192)) {
        state.SkipWithError("the TIFF could not be written");
        return;
    }
    const double before = peakResidentMB();
    for (auto _ : state) {
        TMapImageLoad load;
        QString error;
        if (LoadMapImageFile(name, load, error) != TMapImageLoadResult::Loaded) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        benchmark::DoNotOptimize(load.Bitmap.constBits());
        state.counters["stored_MB"] = double(load.Graphic->Bytes().size()) / (1 << 20);
    }
    state.counters["peak_rss_MB"] = peakResidentMB();
    state.counters["rss_before_MB"] = before;
    state.counters["file_MB"] = double(QFile(name).size()) / (1 << 20);
}
BENCHMARK(BM_LoadTiff64MPPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BRIVANTO_OFFSCREEN_BENCHMARK_MAIN(QGuiApplication)
