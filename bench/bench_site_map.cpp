// The site plan on screen and its background images: a repaint of the map
// at the fitted zoom over a 64 MP background with a 101 x 101 contour map
// (the scaled cut-out is kept between repaints), repaints of a map shaded in
// 1999 x 1999 cells, and loading a 5000 x 5000 uncompressed TIFF background
// (decoding and its stored form).
#include "bench/offscreen_main.h"
#include "maps/mapfiles/map_image_file.h"
#include "model/project.h"
#include "foundation/settings/settings.h"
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

/// Drawdown rings around two wells over the map's grid of n x n nodes stand
/// in for a fitted model: ten levels of closed lines with labels, and the
/// cell colours.
void prepareRings(TCmColorShadedContourMap &cm)
{
    const int n = cm.X.Length();
    const double w = (n - 1) / 5.0;
    cm.Data = TMtx(n, n);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            cm.Data(j, i) = 1 / (0.05 + std::hypot(i - 0.4 * (n - 1), j - 0.5 * (n - 1)) / w) +
                            0.5 / (0.05 + std::hypot(i - 0.7 * (n - 1), j - 0.6 * (n - 1)) / w);
    cm.CalculateLevels();
    cm.PrepareMap(nullptr, QRect(0, 0, 2, 2));
    cm.ApplyLineSettings();
}

/// One repaint of a view as the map page does it: the map at zoom pixels
/// per map unit, y up, scrolled by scroll pixels, on a grey background.
void paintView(const TProject &project, QImage &view, double zoom, QPoint scroll)
{
    const int w = project.MapWidth(), h = project.MapHeight();
    QPainter painter(&view);
    painter.fillRect(view.rect(), Qt::gray);
    QPainterCanvas canvas(&painter);
    canvas.setWindowExt(w, h);
    canvas.setViewportExt(int(w * zoom), -int(h * zoom));
    canvas.setWindowOrg(0, h);
    canvas.setViewportOrg(-scroll.x(), -scroll.y());
    canvas.brush() = CanvasBrush{clWhite, BrushStyle::Solid};
    canvas.fillRect(0, 0, w, h);
    project.DrawMap(canvas);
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
    TCmColorShadedContourMap &cm = *project.ContourMap();
    prepareRings(cm);
    // A view of 1000 x 700 pixels at the zoom that shows the whole map.
    QImage view(1000, 700, QImage::Format_RGB32);
    const double zoom = std::min(1000.0 / 1800, 700.0 / 2500);
    for (auto _ : state) {
        paintView(project, view, zoom, QPoint());
        benchmark::ClobberMemory();
    }
    state.counters["lines"] = double(cm.TheLines.size());
}
BENCHMARK(BM_SiteMapRepaint64MPBackground)->Unit(benchmark::kMillisecond);

// The densest colour shading: 1999 x 1999 cells over an A4-sized map with
// ten levels of rings, no background. Argument 0 repaints the whole map at
// the fitted zoom, 1 scrolls a view at one pixel per map unit across it (a
// new scroll position at every repaint).
void BM_SiteMapRepaintShaded1999Cells(benchmark::State &state)
{
    static QTemporaryDir dir;
    static bool started = (startModules(dir), true);
    (void)started;
    static TProject project;
    static bool prepared = false;
    TCmColorShadedContourMap &cm = *project.ContourMap();
    if (!prepared) {
        project.SetMapWidth(1800);
        project.SetMapHeight(2500);
        project.SetMapScale(1000);
        cm.ShowContours = true;
        cm.ShowColors = true;
        cm.X.Size(2000);
        cm.Y.Size(2000);
        project.PrepareContourMap();
        prepareRings(cm);
        prepared = true;
    }
    QImage view(1000, 700, QImage::Format_RGB32);
    const bool scrolling = state.range(0) == 1;
    const double zoom = scrolling ? 1.0 : std::min(1000.0 / 1800, 700.0 / 2500);
    int step = 0;
    for (auto _ : state) {
        const QPoint scroll = scrolling ? QPoint(40 * (step % 20), 90 * (step % 20)) : QPoint();
        paintView(project, view, zoom, scroll);
        ++step;
        benchmark::ClobberMemory();
    }
    state.counters["cells"] = double(cm.Colors.size() * (cm.Colors.empty() ? 0 : cm.Colors[0].size()));
}
BENCHMARK(BM_SiteMapRepaintShaded1999Cells)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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

BRIVANTO_OFFSCREEN_BENCHMARK_MAIN(QGuiApplication)
