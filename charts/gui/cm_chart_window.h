#pragma once
// The chart as a control: a scroll area with a paint box that owns a
// TCmChart, forwards paint and mouse events to it and paints the moving part
// of a gesture (the dragged line, the rubber rectangle) over a picture of
// the chart taken when the gesture starts, so that nothing is drawn with
// XOR tricks on the screen.
#include "charts/cm_chart.h"

#include <QImage>
#include <QScrollArea>
#include <QWidget>

namespace brv {

class TCmChartWindow;

class TCmPaintBox : public QWidget {
    Q_OBJECT
public:
    explicit TCmPaintBox(TCmChartWindow *owner);

signals:
    // Fired after the chart has reacted, with paint-box coordinates; owners
    // read the fit line's A and B in their mouse-up handler.
    void mouseDown(int button, int shift, int x, int y);
    void mouseMoved(int shift, int x, int y);
    void mouseUp(int button, int shift, int x, int y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    TCmChartWindow *m_owner;
};

class TCmChartWindow : public QScrollArea {
    Q_OBJECT
public:
    explicit TCmChartWindow(QWidget *parent = nullptr);
    ~TCmChartWindow() override;

    TCmChart &Chart() { return m_chart; }
    TCmPaintBox *PaintBox() const { return m_paintBox; }
    // The screen the chart maps to (the widget's own screen unless told).
    void SetScreenCaps(const DeviceCaps &caps);
    const DeviceCaps &ScreenCaps() const { return m_caps; }
    // Sizes the chart to the control where its size is automatic; owners
    // call it from their resize handling.
    void AutoSizeChart();

    // The cursor of the turn gesture (the program's cursor number 1).
    static QCursor RotateCursor();

private:
    friend class TCmPaintBox;
    void paintChart(QPainter &painter);
    void takePicture();
    void setChartCursor(TChartCursor c);

    TCmChart m_chart;
    TCmPaintBox *m_paintBox;
    DeviceCaps m_caps;
    QImage m_picture; // the chart without the moving part, while a gesture runs
};

} // namespace brv
