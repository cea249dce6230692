// The site plan on screen and its background images: a repaint of the map
// at the fitted zoom over a 64 MP background with a 101 x 101 contour map
// (the scaled cut-out is kept between repaints), and loading a 5000 x 5000
// uncompressed TIFF background (decoding and its stored form).
#include "maps/mapfiles/map_image_file.h"
#include "model/project.h"
#include "model/settings.h"
#include "platform/canvas.h"
#include "platform/settings_store.h"
#include "solutions/method_catalogues.h"
#include "tests/support/map_image_samples.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

using namespace brv;

void startModules(const QTemporaryDir &dir)
{
    SettingsStore::SetRootFolders(dir.filePath("user"), dir.filePath("machine"));
    InitializeSettings();
    InitializeMethods();
    RegisterProjectClasses();
}

void BM_SiteMapRepaint64MPBackground(benchmark::State &state)
{
    static QTemporaryDir dir;
    static bool started = (startModules(dir), true);
    (void)started;
    TProject project;
    auto image = std::make_unique<TMyBitmap>();
    image->SetBytes(QByteArray("BM"));
    project.SetMapImage(std::move(image));
    QImage &background = project.MapBMP();
    background = QImage(8192, 8192, QImage::Format_RGB32);
    for (int y = 0; y < background.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(background.scanLine(y));
        for (int x = 0; x < background.width(); ++x)
            row[x] = qRgb(x & 255, y & 255, (x ^ y) & 255);
    }
    project.SetMapImageExtents(0, 200, 0, 200);
    project.SetMapWidth(1800);
    project.SetMapHeight(2500);
    project.SetMapScale(1000);
    project.ContourMap()->ShowContours = true;
    project.ContourMap()->X.Size(101);
    project.ContourMap()->Y.Size(101);
    project.PrepareContourMap();
    // Drawdown rings around two wells stand in for a fitted model: ten
    // levels of closed lines with labels.
    TCmColorShadedContourMap &cm = *project.ContourMap();
    cm.Data = TMtx(101, 101);
    for (int j = 0; j < 101; ++j)
        for (int i = 0; i < 101; ++i)
            cm.Data(j, i) =
                1 / (0.05 + std::hypot(i - 40, j - 50) / 20) + 0.5 / (0.05 + std::hypot(i - 70, j - 60) / 20);
    cm.CalculateLevels();
    cm.PrepareMap(nullptr, QRect(0, 0, 2, 2));
    cm.ApplyLineSettings();
    // A view of 1000 x 700 pixels at the zoom that shows the whole map.
    QImage view(1000, 700, QImage::Format_RGB32);
    const double zoom = std::min(1000.0 / 1800, 700.0 / 2500);
    for (auto _ : state) {
        QPainter painter(&view);
        painter.fillRect(view.rect(), Qt::gray);
        QPainterCanvas canvas(&painter);
        canvas.setWindowExt(1800, 2500);
        canvas.setViewportExt(int(1800 * zoom), -int(2500 * zoom));
        canvas.setWindowOrg(0, 2500);
        canvas.brush() = CanvasBrush{clWhite, BrushStyle::Solid};
        canvas.fillRect(0, 0, 1800, 2500);
        project.DrawMap(canvas);
        painter.end();
        benchmark::ClobberMemory();
    }
    state.counters["lines"] = double(cm.TheLines.size());
}
BENCHMARK(BM_SiteMapRepaint64MPBackground)->Unit(benchmark::kMillisecond);

void BM_LoadTiff5000(benchmark::State &state)
{
    static QTemporaryDir dir;
    const QString name = dir.filePath("big.tif");
    if (!QFile::exists(name) && !test::WriteTiff(name, 5000, 5000, false)) {
        state.SkipWithError("the TIFF could not be written");
        return;
    }
    for (auto _ : state) {
        TMapImageLoad load;
        QString error;
        if (LoadMapImageFile(name, load, error) != TMapImageLoadResult::Loaded) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        benchmark::DoNotOptimize(load.Bitmap.constBits());
    }
}
BENCHMARK(BM_LoadTiff5000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
