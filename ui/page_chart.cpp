#include "ui/page_chart.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QEvent>
#include <QMimeData>
#include <QPainter>
#include <QSvgGenerator>

#include "platform/canvas.h"

namespace brv {

namespace {

class ResizeFilter : public QObject {
public:
    explicit ResizeFilter(TCmChartWindow *chart) : QObject(chart), m_chart(chart) {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize) {
            m_chart->AutoSizeChart();
            m_chart->PaintBox()->update();
        }
        return false;
    }

private:
    TCmChartWindow *m_chart;
};

} // namespace

TCmChartWindow *CreatePageChart(QWidget *parent, const char *name, const QString &leftFormat)
{
    auto *w = new TCmChartWindow(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setMinimumSize(200, 160);
    TCmChart &c = w->Chart();
    c.SetChartWidthAuto(true);
    c.SetChartHeightAuto(true);
    c.SetMarginLeft(180);
    c.SetMarginTop(80);
    c.SetMarginRight(80);
    c.SetMarginBottom(200);
    c.SetChartColor(clWhite);
    c.BottomAxis()->SetMin(0);
    c.LeftAxis()->SetMin(0);
    c.BottomAxis()->SetShowCaption(true);
    c.LeftAxis()->SetShowCaption(true);
    c.TopAxis()->SetVisible(false);
    c.BottomAxis()->SetLabelFormat(QStringLiteral("0.####"));
    c.LeftAxis()->SetLabelFormat(leftFormat);
    c.LeftAxis()->SetInvert(true);
    w->installEventFilter(new ResizeFilter(w));
    return w;
}

void CopyChartToClipboard(TCmChart &chart, const std::function<void(TCmChart &, Canvas &)> &drawData)
{
    constexpr int dpi = 96;
    auto px = [](int units) { return std::max(1, static_cast<int>(std::lround(units / 254.0 * dpi))); };
    const int w = px(std::clamp(chart.ChartWidth(), 1, kMaxChartSize));
    const int h = px(std::clamp(chart.ChartHeight(), 1, kMaxChartSize));
    const DeviceCaps caps = DeviceCaps::forResolution(w, h, dpi, dpi);
    auto paint = [&](QPainter &painter) {
        QPainterCanvas canvas(&painter, caps);
        chart.MapModeMM10(canvas);
        chart.Draw(canvas);
        if (drawData)
            drawData(chart, canvas);
    };
    QByteArray svg;
    {
        QBuffer buffer(&svg);
        QSvgGenerator gen;
        gen.setOutputDevice(&buffer);
        gen.setSize(QSize(w, h));
        gen.setViewBox(QRect(0, 0, w, h));
        gen.setResolution(dpi);
        gen.setTitle(QStringLiteral("CmChart"));
        gen.setDescription(QApplication::applicationDisplayName());
        QPainter painter(&gen);
        paint(painter);
    }
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        paint(painter);
    }
    auto *mime = new QMimeData;
    mime->setData(QStringLiteral("image/svg+xml"), svg);
    mime->setImageData(image);
    QApplication::clipboard()->setMimeData(mime);
}

} // namespace brv
