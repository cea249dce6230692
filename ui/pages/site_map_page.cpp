/*
 * Draws a project's site map in a scrolling view and builds the page around it. Painting,
 * scrolling and mouse positions share one mapping between map units (y up) and viewport pixels (y
 * down), made of the zoom ratio and the two scroll bar values, so a change to one of them has to
 * be carried into the others. A dragged rectangle is reported, not acted on: its receiver has to
 * set the ratio before it scrolls, because the ratio sets the scroll ranges.
 */
#include "ui/pages/site_map_page.h"

#include "model/project.h"
#include "platform/canvas.h"
#include "ui/pages/analysis_property_panel.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QScrollBar>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace brv {

namespace {

// A free function has no tr() of its own, so the context is spelled out; it has to match the
// page's full class name for the translations to be found.
QString PageText(const char *source) { return QCoreApplication::translate("brv::TSiteMapPage", source); }

} // namespace

TMapView::TMapView(QWidget *parent) : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("ScrollBoxMap"));
    viewport()->setObjectName(QStringLiteral("PaintBoxMap"));
    // Without tracking, moves would arrive only while a button is held down.
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    m_band = new QRubberBand(QRubberBand::Rectangle, viewport());
}

// The whole map in pixels: 1000 map units at zoom 0.2 give 200. Without a project the size is
// invalid (-1 by -1), which updateScrollRanges turns into empty ranges.
QSize TMapView::contentSize() const
{
    if (!m_project)
        return QSize();
    return QSize(int(std::lround(m_project->MapWidth() * m_zoom)), int(std::lround(m_project->MapHeight() * m_zoom)));
}

// The range is the part that does not fit: 1000 pixels of map in a view 600 wide scroll from 0 to
// 400. SetProject does not call this, so the ranges follow a new project at the next SetZoomRatio
// or resize.
void TMapView::updateScrollRanges()
{
    const QSize content = contentSize();
    const QSize view = viewport()->size();
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setPageStep(view.height());
    horizontalScrollBar()->setRange(0, std::max(0, content.width() - view.width()));
    verticalScrollBar()->setRange(0, std::max(0, content.height() - view.height()));
}

void TMapView::SetZoomRatio(double ratio)
{
    // The old ratio stays; MapDeviceToLogical divides by m_zoom and relies on it being above zero.
    if (!std::isfinite(ratio) || ratio <= 0)
        return;
    m_zoom = std::min(ratio, MaxZoomRatio);
    updateScrollRanges();
    viewport()->update();
}

double TMapView::FitZoomRatio() const
{
    if (!m_project || m_project->MapWidth() <= 0 || m_project->MapHeight() <= 0)
        return m_zoom;
    const QSize view = viewport()->size();
    // The smaller ratio wins: 1000 by 500 units in 400 by 300 pixels give 0.4 and 0.6, so 0.4.
    return std::min(double(view.width()) / m_project->MapWidth(), double(view.height()) / m_project->MapHeight());
}

void TMapView::ScrollToLogical(const QPointF &logical)
{
    if (!m_project)
        return;
    horizontalScrollBar()->setValue(int(std::lround(logical.x() * m_zoom)));
    // Scroll values count down from the map's top edge: with height 1000, y = 800 and zoom 0.2 the
    // bar goes to 40. The bars clamp to their range, so a point near the right or bottom edge may
    // not reach the corner.
    verticalScrollBar()->setValue(int(std::lround((m_project->MapHeight() - logical.y()) * m_zoom)));
}

QPointF TMapView::MapDeviceToLogical(const QPoint &pixel) const
{
    const double h = m_project ? m_project->MapHeight() : 0;
    // With height 1000, zoom 0.2 and vertical scroll 40, pixel row 10 is 1000 - 50 / 0.2 = 750.
    return QPointF((pixel.x() + horizontalScrollBar()->value()) / m_zoom,
                   h - (pixel.y() + verticalScrollBar()->value()) / m_zoom);
}

void TMapView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().color(QPalette::Mid));
    if (!m_project || m_project->MapWidth() <= 0 || m_project->MapHeight() <= 0)
        return;
    const QSize content = contentSize();
    QPainterCanvas canvas(&painter);
    // One map unit is m_zoom pixels, y up, the map's top-left corner at the
    // content's origin shifted by the scroll position.
    canvas.setWindowExt(m_project->MapWidth(), m_project->MapHeight());
    // The negative height turns y upward. At a very small zoom the rounded size can be 0; the
    // lower bound of 1 keeps the scale from collapsing.
    canvas.setViewportExt(std::max(1, content.width()), -std::max(1, content.height()));
    canvas.setWindowOrg(0, m_project->MapHeight());
    canvas.setViewportOrg(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    canvas.pen() = CanvasPen{clBlack, 1, PenStyle::Solid, PenMode::Copy};
    canvas.brush() = CanvasBrush{clWhite, BrushStyle::Solid};
    canvas.fillRect(0, 0, m_project->MapWidth(), m_project->MapHeight());
    m_project->DrawMap(canvas);
}

void TMapView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRanges();
}

void TMapView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && ZoomMode && !m_zooming) {
        m_zooming = true;
        m_zoomOrigin = event->pos();
        m_band->setGeometry(QRect(m_zoomOrigin, QSize()));
        m_band->show();
    }
}

void TMapView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_zooming) {
        // A drag up or to the left would give a negative size without normalized().
        m_band->setGeometry(QRect(m_zoomOrigin, event->pos()).normalized());
        return;
    }
    if (m_project)
        emit MouseMoved(MapDeviceToLogical(event->pos()));
}

void TMapView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_zooming)
        return;
    m_zooming = false;
    m_band->hide();
    const QPoint end = event->pos();
    // A click without a drag (same column or row) changes nothing.
    if (end.x() == m_zoomOrigin.x() || end.y() == m_zoomOrigin.y())
        return;
    // The corners go out in the order of the drag, unsorted: after a drag down and to the left the
    // second one has the smaller x and y.
    emit ZoomRectangle(MapDeviceToLogical(m_zoomOrigin), MapDeviceToLogical(end));
}

void TMapView::leaveEvent(QEvent *event)
{
    QAbstractScrollArea::leaveEvent(event);
    emit MouseLeft();
}

void TMapView::contextMenuEvent(QContextMenuEvent *event) { emit ContextMenuAt(event->globalPos()); }

TSiteMapPage::TSiteMapPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SiteMapPage"));
    auto *left = new QWidget(this);
    LblTestsInMap = new QLabel(PageText("<FONT face=\"Tahoma\">Display wells from</FONT>"), left);
    CLBTestsInMap = new QListWidget(left);
    CLBTestsInMap->setObjectName(QStringLiteral("CLBTestsInMap"));
    InspectorBarMap = new TAnalysisInspector(left);
    InspectorBarMap->setObjectName(QStringLiteral("InspectorBarMap"));
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(LblTestsInMap);
    leftLayout->addWidget(CLBTestsInMap, 1);
    leftLayout->addWidget(InspectorBarMap, 3);

    auto *right = new QWidget(this);
    ToolBarMap = new QToolBar(right);
    ToolBarMap->setObjectName(QStringLiteral("ToolBarMap"));
    ToolBarMap->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The object name is separate from the visible text, so a lookup by name does not depend on
    // the language.
    const auto action = [this](const char *name, const QString &text) {
        QAction *a = ToolBarMap->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    BtnMapZoomIn = action("BtnMapZoomIn", PageText("Zoom in"));
    BtnMapZoomIn->setCheckable(true);
    BtnMapZoomOut = action("BtnMapZoomOut", PageText("Zoom out"));
    ToolBarMap->addSeparator();
    BtnMapLoadImage = action("BtnMapLoadImage", PageText("Load Image..."));
    BtnMapClearImage = action("BtnMapClearImage", PageText("Clear Image"));
    ToolBarMap->addSeparator();
    BtnMapRescale = action("BtnMapRescale", PageText("Re-scale"));
    BtnMapSave = action("BtnMapSave", PageText("Save Map..."));
    BtnMapSave->setToolTip(PageText("Save the map as a bitmap file"));
    BtnMapSave->setStatusTip(PageText("Save the map as a bitmap file"));
    ScrollBoxMap = new TMapView(right);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(ToolBarMap);
    rightLayout->addWidget(ScrollBoxMap, 1);

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(left);
    splitter->addWidget(right);
    // Extra width goes to the map side.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({330, 700});
    left->setMinimumWidth(200);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
}

} // namespace brv
