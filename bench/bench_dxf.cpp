// DXF background maps: reading a drawing of 10^5 entities (about 1.6 million
// lines) and rendering it. Targets: reading under 1 s with about 100 bytes
// per vertex; rendering under 0.5 s.
#include "maps/mapfiles/dxf_import.h"
#include "platform/settings_store.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

using namespace brv;

namespace {

constexpr int kEntities = 100000;

QTemporaryDir &scratch()
{
    static QTemporaryDir dir;
    return dir;
}

// 10^5 LINE entities on 20 layers with colours, in R12 form with Z values:
// 16 lines each.
const QString &drawing()
{
    static const QString path = [] {
        const QString p = scratch().filePath("big.dxf");
        QFile f(p);
        if (!f.open(QIODevice::WriteOnly))
            std::abort();
        QByteArray text = "0\nSECTION\n2\nENTITIES\n";
        for (int i = 0; i < kEntities; ++i) {
            const double x = (i % 1000) * 1.5, y = (i / 1000) * 2.25;
            text += "0\nLINE\n8\nLAYER" + QByteArray::number(i % 20) + "\n62\n" + QByteArray::number(i % 8) + "\n10\n" +
                    QByteArray::number(x) + "\n20\n" + QByteArray::number(y) + "\n30\n0.0\n11\n" +
                    QByteArray::number(x + 1.25) + "\n21\n" + QByteArray::number(y + 2) + "\n31\n0.0\n";
        }
        text += "0\nENDSEC\n0\nEOF\n";
        f.write(text);
        return p;
    }();
    return path;
}

void BM_DxfRead(benchmark::State &state)
{
    const QString &path = drawing();
    double bytesPerVertex = 0;
    for (auto _ : state) {
        const std::size_t before = mallinfo2().uordblks;
        auto m = TXYDXF::LoadFromDXFFile(nullptr, path);
        const std::size_t after = mallinfo2().uordblks;
        if (m->CDXF.size() != std::size_t(kEntities))
            state.SkipWithError("not every entity was read");
        bytesPerVertex = double(after - before) / (2.0 * kEntities);
        benchmark::DoNotOptimize(m);
    }
    state.counters["bytes_per_vertex"] = bytesPerVertex;
}
BENCHMARK(BM_DxfRead)->Unit(benchmark::kMillisecond);

// 10^5 points on layer B and 10^5 insertions of block B on layer B: every
// insertion moves all points (10^10 single moves if done one by one).
void BM_DxfInsertionsOnTheBlocksLayer(benchmark::State &state)
{
    static const QString path = [] {
        const QString p = scratch().filePath("inserts.dxf");
        QFile f(p);
        if (!f.open(QIODevice::WriteOnly))
            std::abort();
        QByteArray text = "0\nSECTION\n2\nENTITIES\n";
        for (int i = 0; i < kEntities; ++i)
            text += "0\nPOINT\n8\nB\n10\n" + QByteArray::number(i) + "\n20\n0\n";
        for (int i = 0; i < kEntities; ++i)
            text += "0\nINSERT\n8\nB\n2\nB\n10\n0.001\n20\n0.001\n";
        text += "0\nENDSEC\n0\nEOF\n";
        f.write(text);
        return p;
    }();
    for (auto _ : state) {
        auto m = TXYDXF::LoadFromDXFFile(nullptr, path);
        if (m->CDXF.size() != std::size_t(kEntities))
            state.SkipWithError("not every entity was read");
        benchmark::DoNotOptimize(m);
    }
}
BENCHMARK(BM_DxfInsertionsOnTheBlocksLayer)->Unit(benchmark::kMillisecond);

void BM_DxfRender(benchmark::State &state)
{
    QImage image(630, 630, QImage::Format_RGB32);
    TWGraph g(&image);
    g.XAxis->SetVisible(false);
    g.YAxis->SetVisible(false);
    g.TopBottomSwitch = true;
    auto *maps = new TMaps(&g);
    maps->MapsList.push_back(TXYDXF::LoadFromDXFFile(&g, drawing()));
    maps->Show();
    g.Add(maps);
    double x1, x2, y1, y2;
    maps->GetMinMax(x1, x2, y1, y2);
    g.Auto = false;
    g.ExactFit = true;
    g.GW = FRect(x1, y1, x2, y2);
    for (auto _ : state) {
        image.fill(Qt::white);
        g.Draw();
    }
}
BENCHMARK(BM_DxfRender)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    SettingsStore::SetRootFolders(scratch().filePath("config"), scratch().filePath("machine"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
