// Metafile backgrounds of the site plan, converted and rendered the way a
// project's map block is read at every opening (the child process
// included): a small drawing (what starting the child costs), a single
// filled polygon of 4,000 vertices whose edges all cross the picture,
// texts whose markup once fanned out through the ids of images that do not
// decode, and a 4096 x 4096 picture painted over by 1,000 and by 10,000
// rectangles its own size (which once kept the renderer busy until its
// time ran out), and two drawings whose work writes next to no pixels: 2,000
// glyphs of a font 20,000 pixels high laid out above the picture, and a
// dotted line of 2,000 vertices across the picture within three rows of
// pixels (which a count of pixels alone let run for minutes); ellipses far
// larger than the picture (ten of a million units around it, one whose edge
// runs across it, a thousand of ten thousand units), which the raster
// engine once followed far off the picture. The time limit is lifted here,
// so that the figures say what the drawing costs; a drawing the renderer
// refuses counts the time until it said so.
//
// BM_MetafileHelper* time the helper program alone (its reply read, not
// checked): BRIVANTO_BENCH_METAFILE_HELPER names another build's helper, so
// that the same drawings run side by side with it on one CPU, e.g.
//   taskset -c 3 bench_metafile --benchmark_filter=Helper
//   BRIVANTO_BENCH_METAFILE_HELPER=<older build>/bin/brivanto-metafile taskset -c 3 bench_metafile ...
// The two are an EMF of 250 ordinary labels, whose glyphs' outlines were
// once enough to have it drawn twice, and the 4,000-vertex polygon.
#include "bench/offscreen_main.h"
#include "maps/mapfiles/map_image_decode.h"
#include "maps/mapfiles/metafile_convert.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

using namespace brv;

QByteArray fixture(const char *name)
{
    QFile f(QStringLiteral(BRIVANTO_BENCH_DATA_DIR "/maps/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void render(benchmark::State &state, const QByteArray &bytes, bool enhanced, bool refusalCounts = false)
{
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
                                   QStringLiteral(BRIVANTO_BENCH_BIN_DIR "/brivanto-metafile")) &&
            !refusalCounts) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        state.counters["width"] = pixels.width();
        benchmark::DoNotOptimize(pixels.constBits());
    }
}

void decode(benchmark::State &state, const char *name, bool enhanced) { render(state, fixture(name), enhanced); }

void put32(QByteArray &b, quint32 v)
{
    for (int k = 0; k < 4; ++k)
        b.append(char((v >> (8 * k)) & 0xFF));
}

void put16(QByteArray &b, quint16 v)
{
    b.append(char(v & 0xFF));
    b.append(char(v >> 8));
}

// An EMF of the records (up to EOF), bounds to (side, side), its frame
// in hundredths of a millimetre on the reference device of the tests'
// metafiles (1024 x 768 pixels on 271 x 203 mm).
QByteArray emfOf(QByteArray records, quint32 side, quint32 frameRight, quint32 frameBottom)
{
    for (const quint32 v : {14u, 20u, 0u, 16u, 20u})
        put32(records, v);
    QByteArray emf;
    for (const quint32 v : {1u, 88u, 0u, 0u, side, side, 0u, 0u, frameRight, frameBottom, 0x464D4520u, 0x10000u,
                            quint32(88 + records.size()), 5u})
        put32(emf, v);
    put16(emf, 2);
    put16(emf, 0);
    for (const quint32 v : {0u, 0u, 0u, 1024u, 768u, 271u, 203u})
        put32(emf, v);
    return emf + records;
}

// 250 texts of eight glyphs in a font 20,000 pixels high, above a 4096 x
// 4096 picture (the records of the EMF as its header declares them).
QByteArray offPictureGlyphs()
{
    QByteArray records;
    for (const quint32 v : {82u, 104u, 1u, quint32(-20000), 0u, 0u, 0u, 400u, 0u, 0u})
        put32(records, v);
    QByteArray face(64, '\0');
    const QString name = QStringLiteral("DejaVu Sans");
    std::memcpy(face.data(), name.utf16(), size_t(name.size()) * 2);
    records += face;
    for (const quint32 v : {37u, 12u, 1u})
        put32(records, v);
    const QString text = QStringLiteral("W@%&W@%&");
    const QByteArray chars(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    for (int k = 0; k < 250; ++k) {
        for (const quint32 v :
             {84u, quint32(76 + chars.size()), 0u, 0u, 0xFFFFFFFFu, 0xFFFFFFFFu, 1u, 0x3F800000u, 0x3F800000u, 100u,
              quint32(-100000), quint32(text.size()), 76u, 0u, 0u, 0u, 0xFFFFFFFFu, 0xFFFFFFFFu, 0u})
            put32(records, v);
        records += chars;
    }
    return emfOf(records, 4095, 108380, 108266);
}

// A dotted polyline of 2,000 vertices to and fro across a 4096 x 4096
// placeable WMF within three rows of pixels.
QByteArray thinDottedLine()
{
    QByteArray r;
    const auto record = [&r](quint16 function, const std::vector<quint16> &params) {
        put32(r, quint32(3 + params.size()));
        put16(r, function);
        for (const quint16 p : params)
            put16(r, p);
    };
    record(0x020B, {0, 0});
    record(0x020C, {4096, 4096});
    record(0x041F, {0xFFFF, 0x00FF, 0, 0});
    record(0x041F, {0xFFFF, 0x00FF, 4095, 4095});
    record(0x02FA, {2, 1, 0, 0, 0});
    record(0x012D, {0});
    std::vector<quint16> line{2000};
    for (int k = 0; k < 2000; ++k) {
        line.push_back(k % 2 ? 4095 : 0);
        line.push_back(quint16(2048 + k % 3));
    }
    record(0x0325, line);
    record(0x0000, {});
    QByteArray wmf;
    for (const quint16 v : {0xCDD7, 0x9AC6, 0, 0, 0, 4096, 4096, 96, 0, 0})
        put16(wmf, v);
    quint16 sum = 0;
    for (int i = 0; i < wmf.size(); i += 2)
        sum ^= quint16(quint8(wmf[i]) | quint8(wmf[i + 1]) << 8);
    put16(wmf, sum);
    for (const quint16 v : {1, 9, 0x0300})
        put16(wmf, v);
    put32(wmf, quint32((18 + r.size()) / 2));
    put16(wmf, 1);
    put32(wmf, quint32(3 + line.size()));
    put16(wmf, 0);
    return wmf + r;
}

// An EMF of ellipses over a 4000 x 4000 picture: count of them, filled
// blue, whose box runs half a side of `half` units from (cx, cy).
QByteArray ellipses(int count, int half, int cx, int cy)
{
    QByteArray records;
    for (const quint32 v : {39u, 24u, 1u, 0u, 0x00FF0000u, 0u, 37u, 12u, 1u})
        put32(records, v);
    for (int k = 0; k < count; ++k)
        for (const quint32 v : {42u, 24u, quint32(cx - half), quint32(cy - half), quint32(cx + half), quint32(cy + half)})
            put32(records, v);
    // 105859 / 100 mm x 1024 / 271 and 105729 / 100 mm x 768 / 203: 4000 pixels
    return emfOf(records, 3999, 105859, 105729);
}

// 250 labels of eight glyphs 20 pixels high over a 4096 x 4096 picture,
// as the renderer's tests have them.
QByteArray labels()
{
    QByteArray emf = offPictureGlyphs();
    // The same records with the font 20 pixels high and the texts at
    // (100, 2000).
    QByteArray small;
    put32(small, quint32(-20));
    emf.replace(88 + 12, 4, small);
    QByteArray above;
    put32(above, quint32(-100000));
    QByteArray inside;
    put32(inside, 2000u);
    for (qsizetype at = emf.indexOf(above); at >= 0; at = emf.indexOf(above, at + 4))
        emf.replace(at, 4, inside);
    return emf;
}

// The helper alone, as named by BRIVANTO_BENCH_METAFILE_HELPER or the
// build's own: the time from its start to the end of its reply.
void helperOnly(benchmark::State &state, const QByteArray &bytes, bool enhanced)
{
    if (bytes.isEmpty()) {
        state.SkipWithError("fixture missing");
        return;
    }
    const QByteArray named = qgetenv("BRIVANTO_BENCH_METAFILE_HELPER");
    const QString program =
        named.isEmpty() ? QStringLiteral(BRIVANTO_BENCH_BIN_DIR "/brivanto-metafile") : QString::fromLocal8Bit(named);
    for (auto _ : state) {
        QProcess proc;
        proc.setStandardErrorFile(QProcess::nullDevice());
        proc.start(program, {enhanced ? QStringLiteral("emf") : QStringLiteral("wmf"),
                             QString::number(MaxMetafilePixels), QString::number(qint64(1) << 30),
                             QStringLiteral("600")});
        if (!proc.waitForStarted()) {
            state.SkipWithError("helper cannot be started");
            return;
        }
        proc.write(bytes);
        proc.closeWriteChannel();
        QByteArray reply;
        while (proc.state() != QProcess::NotRunning) {
            proc.waitForReadyRead(-1);
            reply += proc.readAllStandardOutput();
        }
        reply += proc.readAllStandardOutput();
        if (!reply.startsWith("BRVMF 1\nP ")) {
            state.SkipWithError("no picture");
            return;
        }
        benchmark::DoNotOptimize(reply.constData());
    }
}

void BM_MetafileHelperLabels250(benchmark::State &state) { helperOnly(state, labels(), true); }
BENCHMARK(BM_MetafileHelperLabels250)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_MetafileHelperPolygon4000(benchmark::State &state)
{
    helperOnly(state, fixture("polygon_4000.wmf"), false);
}
BENCHMARK(BM_MetafileHelperPolygon4000)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_MetafileHugeEllipses10(benchmark::State &state) { render(state, ellipses(10, 1000000, 2000, 2000), true); }
BENCHMARK(BM_MetafileHugeEllipses10)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MetafileHugeEllipseAcross(benchmark::State &state)
{
    render(state, ellipses(1, 1000000, -705000, -705000), true);
}
BENCHMARK(BM_MetafileHugeEllipseAcross)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MetafileEllipses1000(benchmark::State &state) { render(state, ellipses(1000, 10000, 2000, 2000), true); }
BENCHMARK(BM_MetafileEllipses1000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MetafilePolygon4000(benchmark::State &state) { decode(state, "polygon_4000.wmf", false); }
BENCHMARK(BM_MetafilePolygon4000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MetafileUseFanOutImages(benchmark::State &state) { decode(state, "use_fanout_images.wmf", false); }
BENCHMARK(BM_MetafileUseFanOutImages)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MetafileFullRectangles1000(benchmark::State &state) { decode(state, "rects_1000.wmf", false); }
BENCHMARK(BM_MetafileFullRectangles1000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MetafileFullRectangles10000(benchmark::State &state) { decode(state, "rects_10000.wmf", false); }
BENCHMARK(BM_MetafileFullRectangles10000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MetafileOffPictureGlyphs(benchmark::State &state) { render(state, offPictureGlyphs(), true, true); }
BENCHMARK(BM_MetafileOffPictureGlyphs)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MetafileThinDottedLine(benchmark::State &state) { render(state, thinDottedLine(), false, true); }
BENCHMARK(BM_MetafileThinDottedLine)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_MetafileSmall(benchmark::State &state) { decode(state, "image_href.wmf", false); }
BENCHMARK(BM_MetafileSmall)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

BRIVANTO_OFFSCREEN_BENCHMARK_MAIN(QGuiApplication)
