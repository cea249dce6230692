#include "charts/gui/scatter_plot_window.h"

#include "charts/gui/chart_clipboard.h"

#include "foundation/settings/settings.h"

#include <QAction>
#include <QApplication>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <cmath>

namespace brv {

namespace {

class ChartResizeFilter : public QObject {
public:
    ChartResizeFilter(QObject *parent, std::function<void()> onResize) : QObject(parent), m_onResize(onResize) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            m_onResize();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onResize;
};

} // namespace

TFormScatterPlot::TFormScatterPlot(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), m_chart(new TCmChartWindow(this)),
      m_copy(new QAction(tr("Copy"), this))
{
    setWindowTitle(tr("Scatter diagram"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_chart);

    TCmChart &c = m_chart->Chart();
    c.SetChartWidth(1000);
    c.SetChartHeight(1000);
    c.SetMarginLeft(100);
    c.SetMarginTop(100);
    c.SetMarginRight(100);
    c.SetMarginBottom(100);
    c.SetChartColor(clWhite);

    resize(Preferences().ScatterFormWidth, Preferences().ScatterFormHeight);
    SetupScatterChart(c);
    c.AfterDrawChart = [this](TCmChart &chart, Canvas &canvas) { DrawTheLine(chart, canvas); };
    m_chart->installEventFilter(new ChartResizeFilter(this, [this] { CmChartScatterResize(); }));

    m_copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    m_copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(m_copy, &QAction::triggered, this, [this] { Copy1Click(); });
    m_chart->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_chart->addAction(m_copy);
    addAction(m_copy);
    m_created = true;
}

void TFormScatterPlot::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The main window writes these to the settings file when it closes.
    if (m_created) {
        Preferences().ScatterFormWidth = width();
        Preferences().ScatterFormHeight = height();
    }
}

void TFormScatterPlot::CmChartScatterResize()
{
    m_chart->AutoSizeChart();
    m_chart->PaintBox()->repaint();
}

void TFormScatterPlot::Refresh()
{
    // The points are drawn by the chart's paint box, not by this frame.
    m_chart->PaintBox()->update();
}

void TFormScatterPlot::Copy1Click()
{
    TCmChart &c = m_chart->Chart();
    CopyChartPicture(c, [this, &c](Canvas &canvas) { DrawScatterPicture(c, canvas, DrawthePoint); });
}

} // namespace brv
