// Metafile backgrounds of the site plan, converted and rendered the way a
// project's map block is read at every opening (the child process
// included): a small drawing (what starting the child costs), a single
// filled polygon of 4,000 vertices whose edges all cross the picture,
// texts whose markup once fanned out through the ids of images that do not
// decode, and a 4096 x 4096 picture painted over by 1,000 and by 10,000
// rectangles its own size (which once kept the renderer busy until its
// time ran out). The time limit is lifted here, so that the figures say
// what the drawing costs.
#include "bench/offscreen_main.h"
#include "maps/mapfiles/map_image_decode.h"
#include "maps/mapfiles/metafile_convert.h"

#include <QFile>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

using namespace brv;

QByteArray fixture(const char *name)
{
    QFile f(QStringLiteral(BRIVANTO_BENCH_DATA_DIR "/maps/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void decode(benchmark::State &state, const char *name, bool enhanced)
{
    const QByteArray bytes = fixture(name);
    if (bytes.isEmpty()) {
        state.SkipWithError("fixture missing");
        return;
    }
    for (auto _ : state) {
        MetafileLimits limits;
        limits.timeoutMs = 600000;
        limits.maxPixels = MaxMetafilePixels; // as for a project's background
        QImage pixels;
        QString error;
        if (!RenderMetafileInChild(bytes, enhanced, pixels, error, limits,
                                   QStringLiteral(BRIVANTO_BENCH_BIN_DIR "/brivanto-metafile"))) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        benchmark::DoNotOptimize(pixels.constBits());
    }
}

void BM_MetafilePolygon4000(benchmark::State &state) { decode(state, "polygon_4000.wmf", false); }
BENCHMARK(BM_MetafilePolygon4000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MetafileUseFanOutImages(benchmark::State &state) { decode(state, "use_fanout_images.wmf", false); }
BENCHMARK(BM_MetafileUseFanOutImages)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MetafileFullRectangles1000(benchmark::State &state) { decode(state, "rects_1000.wmf", false); }
BENCHMARK(BM_MetafileFullRectangles1000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MetafileFullRectangles10000(benchmark::State &state) { decode(state, "rects_10000.wmf", false); }
BENCHMARK(BM_MetafileFullRectangles10000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MetafileSmall(benchmark::State &state) { decode(state, "image_href.wmf", false); }
BENCHMARK(BM_MetafileSmall)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

BRIVANTO_OFFSCREEN_BENCHMARK_MAIN(QGuiApplication)
