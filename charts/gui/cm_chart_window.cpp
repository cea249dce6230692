#include "charts/gui/cm_chart_window.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScreen>

#include <exception>

namespace brv {

namespace {

// The chart knows three buttons; the others (back, forward...) are not its.
bool toChartButton(Qt::MouseButton b, TMouseButton &out)
{
    switch (b) {
    case Qt::LeftButton: out = mbLeft; return true;
    case Qt::RightButton: out = mbRight; return true;
    case Qt::MiddleButton: out = mbMiddle; return true;
    default: return false;
    }
}

// Drawing stops at the first error (a series outside its matrix); an
// exception must not leave a Qt event handler.
template <typename F> void drawGuarded(F &&draw)
{
    try {
        draw();
    } catch (const std::exception &) {
    }
}

int shiftState(const QMouseEvent *e) { return static_cast<int>(e->modifiers()); }

DeviceCaps capsOfScreen(const QScreen *screen)
{
    if (!screen)
        return DeviceCaps::forResolution(1920, 1080, 96, 96);
    const QRect g = screen->geometry();
    return DeviceCaps::forResolution(g.width(), g.height(), qRound(screen->logicalDotsPerInchX()),
                                     qRound(screen->logicalDotsPerInchY()));
}

} // namespace

TCmPaintBox::TCmPaintBox(TCmChartWindow *owner) : QWidget(nullptr), m_owner(owner)
{
    setObjectName(QStringLiteral("SubPaintBox"));
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TCmPaintBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_owner->paintChart(painter);
}

void TCmPaintBox::mousePressEvent(QMouseEvent *e)
{
    const QPoint p = e->position().toPoint();
    TMouseButton b;
    if (!toChartButton(e->button(), b))
        return QWidget::mousePressEvent(e);
    m_owner->m_chart.ChartMouseDown(b, shiftState(e), p.x(), p.y());
    emit mouseDown(b, shiftState(e), p.x(), p.y());
}

void TCmPaintBox::mouseMoveEvent(QMouseEvent *e)
{
    const QPoint p = e->position().toPoint();
    m_owner->m_chart.ChartMouseMove(shiftState(e), p.x(), p.y());
    emit mouseMoved(shiftState(e), p.x(), p.y());
}

void TCmPaintBox::mouseReleaseEvent(QMouseEvent *e)
{
    const QPoint p = e->position().toPoint();
    TMouseButton b;
    if (!toChartButton(e->button(), b))
        return QWidget::mouseReleaseEvent(e);
    m_owner->m_chart.ChartMouseUp(b, shiftState(e), p.x(), p.y());
    emit mouseUp(b, shiftState(e), p.x(), p.y());
}

TCmChartWindow::TCmChartWindow(QWidget *parent) : QScrollArea(parent), m_paintBox(new TCmPaintBox(this))
{
    setWidget(m_paintBox);
    setWidgetResizable(false);
    connect(this, &QObject::objectNameChanged, m_paintBox,
            [this](const QString &name) { m_paintBox->setObjectName(name + QStringLiteral("SubPaintBox")); });
    SetScreenCaps(capsOfScreen(screen()));
    m_chart.OnPaintBoxSize = [this](int w, int h) {
        if (m_paintBox->size() != QSize(w, h))
            m_paintBox->resize(w, h);
    };
    m_chart.OnInvalidate = [this] {
        m_picture = QImage();
        m_paintBox->update();
    };
    m_chart.OnRepaint = [this] {
        m_picture = QImage();
        m_paintBox->repaint();
    };
    m_chart.OnOverlayChanged = [this] { m_paintBox->update(); };
    m_chart.OnGestureStart = [this] { takePicture(); };
    m_chart.OnCursor = [this](TChartCursor c) { setChartCursor(c); };
    // Size the paint box for the first layout.
    MappingCanvas probe;
    probe.setCaps(m_caps);
    m_chart.MapModeScreen(probe);
}

TCmChartWindow::~TCmChartWindow()
{
    // The chart's callbacks point at this widget; silence them before the
    // members go.
    m_chart.OnPaintBoxSize = nullptr;
    m_chart.OnInvalidate = nullptr;
    m_chart.OnRepaint = nullptr;
    m_chart.OnOverlayChanged = nullptr;
    m_chart.OnGestureStart = nullptr;
    m_chart.OnCursor = nullptr;
}

void TCmChartWindow::SetScreenCaps(const DeviceCaps &caps)
{
    m_caps = caps;
    m_chart.SetScreenCaps(caps);
}

void TCmChartWindow::AutoSizeChart()
{
    m_chart.AutoSize(width(), height());
    m_paintBox->update();
}

void TCmChartWindow::paintChart(QPainter &painter)
{
    QPainterCanvas canvas(&painter, m_caps);
    if (m_chart.OverlayActive() && !m_picture.isNull()) {
        painter.drawImage(0, 0, m_picture);
        drawGuarded([&] {
            m_chart.MapModeScreen(canvas);
            m_chart.DrawOverlay(canvas);
        });
        return;
    }
    painter.fillRect(m_paintBox->rect(), Qt::white);
    drawGuarded([&] { m_chart.PaintBoxPaint(canvas); });
}

void TCmChartWindow::takePicture()
{
    m_picture = QImage(m_paintBox->size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    m_picture.fill(Qt::white);
    QPainter painter(&m_picture);
    QPainterCanvas canvas(&painter, m_caps);
    drawGuarded([&] { m_chart.PaintBoxPaint(canvas, true); });
}

void TCmChartWindow::setChartCursor(TChartCursor c)
{
    switch (c) {
    case crDrag: m_paintBox->setCursor(Qt::DragMoveCursor); break;
    case crRotate: m_paintBox->setCursor(RotateCursor()); break;
    default: m_paintBox->unsetCursor(); break;
    }
}

QCursor TCmChartWindow::RotateCursor()
{
    // A three-quarter circle with an arrow head, hot spot in the middle.
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    for (const auto &[color, width] : {std::pair{QColor(Qt::white), 4.0}, std::pair{QColor(Qt::black), 2.0}}) {
        p.setPen(QPen(color, width));
        p.drawArc(QRectF(6, 6, 20, 20), 90 * 16, 270 * 16);
        QPainterPath head;
        head.moveTo(16, 1);
        head.lineTo(22, 6);
        head.lineTo(16, 11);
        p.drawPath(head);
    }
    p.end();
    return QCursor(pm, 16, 16);
}

} // namespace brv
