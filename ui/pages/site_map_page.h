#pragma once
// The "Site Map" page: the test check list and the map inspector on the
// left, the tool bar and the map itself on the right. The page holds no
// data of its own; the main window fills it and acts on its signals
// (ui/main_window/main_window_site_map.cpp).
#include <QAbstractScrollArea>
#include <QPoint>
#include <QWidget>

class QAction;
class QLabel;
class QListWidget;
class QRubberBand;
class QToolBar;

namespace brv {

class TAnalysisInspector;
class TProject;

/// The map area: draws the project's site plan at a zoom ratio (screen
/// pixels per map unit) with a scroll offset. However far it is zoomed in,
/// only the visible part is painted; no widget of the zoomed size exists.
class TMapView : public QAbstractScrollArea {
    Q_OBJECT
public:
    /// Largest zoom: 50 pixels per map unit (0.1 mm), 500 per millimetre.
    static constexpr double MaxZoomRatio = 50;

    explicit TMapView(QWidget *parent = nullptr);

    void SetProject(TProject *project) { m_project = project; }
    TProject *Project() const { return m_project; }
    double ZoomRatio() const { return m_zoom; }
    /// A ratio bounded to (0, MaxZoomRatio]; the scroll ranges follow.
    void SetZoomRatio(double ratio);
    /// The ratio that shows the whole map in the view.
    double FitZoomRatio() const;
    /// Scrolls so that the logical point lies in the view's top-left corner.
    void ScrollToLogical(const QPointF &logical);

    /// Map units under a viewport position (y up), not rounded.
    QPointF MapDeviceToLogical(const QPoint &pixel) const;

    /// "Zoom in" mode: a drag draws a rubber band and zooms to it.
    bool ZoomMode = false;

signals:
    /// The world position under the mouse changed (map units, y up).
    void MouseMoved(const QPointF &logical);
    void MouseLeft();
    /// A zoom rectangle was dragged: its corners in map units.
    void ZoomRectangle(const QPointF &from, const QPointF &to);
    void ContextMenuAt(const QPoint &globalPos);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void updateScrollRanges();
    QSize contentSize() const;

    TProject *m_project = nullptr;
    double m_zoom = 0.2;
    bool m_zooming = false;
    QPoint m_zoomOrigin;
    QRubberBand *m_band = nullptr;
};

class TSiteMapPage : public QWidget {
    Q_OBJECT
public:
    explicit TSiteMapPage(QWidget *parent = nullptr);

    QLabel *LblTestsInMap;
    QListWidget *CLBTestsInMap;
    TAnalysisInspector *InspectorBarMap;
    QToolBar *ToolBarMap;
    QAction *BtnMapZoomIn;
    QAction *BtnMapZoomOut;
    QAction *BtnMapLoadImage;
    QAction *BtnMapClearImage;
    QAction *BtnMapRescale;
    QAction *BtnMapSave;
    TMapView *ScrollBoxMap;
};

} // namespace brv
