/*
 * Builds the chart controls of the data pages and copies their charts to the clipboard. A filter
 * installed on each control refits the chart on every resize, while copying draws the chart anew
 * on a canvas of its own.
 */
#include "ui/pages/page_chart.h"

#include "charts/gui/chart_clipboard.h"

#include <QEvent>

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
        // False passes the event on, so the control still handles its own resize.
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
    // The control is the filter's parent, so Qt deletes both together.
    w->installEventFilter(new ResizeFilter(w));
    return w;
}

void CopyChartToClipboard(TCmChart &chart, const std::function<void(TCmChart &, Canvas &)> &drawData)
{
    CopyChartPicture(chart, [&](Canvas &canvas) {
        chart.MapModeMM10(canvas);
        chart.Draw(canvas);
        // Calling an empty std::function would throw; without drawData the copy holds just what
        // Draw paints.
        if (drawData)
            drawData(chart, canvas);
    });
}

} // namespace brv
