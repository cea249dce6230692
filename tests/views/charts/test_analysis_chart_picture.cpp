// The Fetter analysis painted the way the screen paints it: the chart's
// screen mapping on a QPainter over an image, the renderer from the
// after-draw event. Pixel probes at the device positions of the readings
// and of the model line catch a mapping that the recording canvas cannot
// see. With BRIVANTO_PICTURE_DIR set, the picture is also saved there.
#include "views/charts/analysis_chart_fixture.h"
#include "support/recording_canvas.h"

#include <QDir>

namespace brv::test {
namespace {

class FetterPicture : public FetterChart {
protected:
    void SetUp() override
    {
        FetterChart::SetUp();
        chart.TopAxis()->SetCaption(QStringLiteral("Time [s]"));
        chart.LeftAxis()->SetCaption(QStringLiteral("Drawdown [m]"));
        chart.TopAxis()->SetMainGrid(true);
        chart.LeftAxis()->SetMainGrid(true);
        chart.AfterDrawChart = [this](TCmChart &Chart, Canvas &C) { renderer.DrawAnalysis(analysis, Chart, C, false); };
    }

    // Paints the chart on a 96 dpi image the size of a small window.
    QImage paint()
    {
        const QImage image =
            PaintChartImage(chart, QSize(640, 480), Qt::lightGray, [this](const QPainterCanvas &canvas) {
                // The mapping the paint used, kept to find device pixels afterwards.
                mapping.setWindowOrg(canvas.windowOrg().x(), canvas.windowOrg().y());
                mapping.setWindowExt(canvas.windowExt().width(), canvas.windowExt().height());
                mapping.setViewportOrg(canvas.viewportOrg().x(), canvas.viewportOrg().y());
                mapping.setViewportExt(canvas.viewportExt().width(), canvas.viewportExt().height());
            });
        const QByteArray dir = qgetenv("BRIVANTO_PICTURE_DIR");
        if (!dir.isEmpty())
            image.save(QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("fetter-analysis.png")));
        return image;
    }

    QPoint device(QPoint logical) const { return mapping.lpToDp(logical); }

    // Whether any pixel within `radius` of p satisfies the test.
    template <class Pred> static bool near(const QImage &img, QPoint p, int radius, Pred pred)
    {
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx) {
                const QPoint q = p + QPoint(dx, dy);
                if (img.rect().contains(q) && pred(QColor(img.pixel(q))))
                    return true;
            }
        return false;
    }
    static bool isRed(const QColor &c) { return c.red() > 200 && c.green() < 80 && c.blue() < 80; }
    static bool isDark(const QColor &c) { return c.red() < 90 && c.green() < 90 && c.blue() < 90; }

    RecordingCanvas mapping;
};

TEST_F(FetterPicture, MarkersWhereTheReadingsAreAndTheModelLineThroughThem)
{
    const QImage image = paint();
    // The chart is 160 x 120 mm on a screen of 169 x 127 whole millimetres
    // and 640 x 480 pixels: 605.9 x 453.5 pixels, rounded.
    EXPECT_EQ(device(QPoint(1600, 1200)), QPoint(606, 454));

    // Every reading's marker is red at its centre.
    for (const Reading &r : readings) {
        const QPoint p = device(QPoint(xOf(r.t), yOf(r.s)));
        EXPECT_TRUE(isRed(QColor(image.pixel(p)))) << r.t << " at " << p.x() << "," << p.y();
    }
    // Between readings the model line is there: dark pixels on the curve at
    // times where no marker is drawn.
    for (double t : {250.0, 900.0, 2500.0, 11000.0, 26000.0}) {
        const QPoint p = device(QPoint(xOf(t), yOf(TheisDrawdown(kFetterQ, kFetterT, kFetterS, kFetterR, t))));
        EXPECT_TRUE(near(image, p, 1, isDark)) << "model line at " << t;
    }
    // And nothing of it far above the data, where the plot is blank.
    const QPoint blank = device(QPoint(xOf(400), yOf(5)));
    EXPECT_FALSE(near(image, blank, 4, [](const QColor &c) { return isRed(c) || isDark(c); }));
    // The plot is white, the area around the chart untouched.
    EXPECT_EQ(QColor(image.pixel(device(QPoint(1400, 900)))), QColor(Qt::white));
    EXPECT_EQ(QColor(image.pixel(630, 470)), QColor(Qt::lightGray));
}

} // namespace
} // namespace brv::test
