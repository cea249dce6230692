#include "ui/services/status_alert.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace brv {

TStatusAlert::TStatusAlert(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_text(new QLabel(this)), m_position(new QLabel(this)), m_prev(new QToolButton(this)),
      m_next(new QToolButton(this)), m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("AdvAlertWindow1"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(300, 100);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 225));
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);

    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_text->setTextFormat(Qt::PlainText);
    m_prev->setArrowType(Qt::LeftArrow);
    m_next->setArrowType(Qt::RightArrow);
    m_prev->setAutoRaise(true);
    m_next->setAutoRaise(true);
    auto *close = new QToolButton(this);
    close->setText(QStringLiteral("\u00d7"));
    close->setAutoRaise(true);

    auto *nav = new QHBoxLayout;
    nav->addWidget(m_prev);
    nav->addWidget(m_position);
    nav->addWidget(m_next);
    nav->addStretch();
    nav->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 6);
    layout->setSpacing(2);
    layout->addLayout(nav);
    layout->addWidget(m_text, 1);

    m_timer->setSingleShot(true);
    m_timer->setInterval(DisplayTime);
    connect(m_timer, &QTimer::timeout, this, &QWidget::hide);
    connect(m_prev, &QToolButton::clicked, this, &TStatusAlert::Previous);
    connect(m_next, &QToolButton::clicked, this, &TStatusAlert::Next);
    connect(close, &QToolButton::clicked, this, &QWidget::hide);
    ShowMessage(-1);
}

void TStatusAlert::ClearMessages()
{
    m_messages.clear();
    ShowMessage(-1);
}

void TStatusAlert::AddMessage(const QString &text)
{
    m_messages.append(text);
    if (m_current < 0)
        ShowMessage(0);
    else
        ShowMessage(m_current);
}

void TStatusAlert::ShowMessage(int index)
{
    if (m_messages.isEmpty()) {
        m_current = -1;
        m_text->clear();
        m_position->clear();
    } else {
        m_current = qBound(0, index, static_cast<int>(m_messages.size()) - 1);
        // Messages break their lines with a line feed and a carriage
        // return; the label would show the return as a blank.
        m_text->setText(QString(m_messages[m_current]).remove(QLatin1Char('\r')));
        m_position->setText(tr("%1 of %2").arg(m_current + 1).arg(m_messages.size()));
    }
    m_prev->setEnabled(m_current > 0);
    m_next->setEnabled(m_current >= 0 && m_current + 1 < m_messages.size());
}

void TStatusAlert::ShowAlert()
{
    ShowMessage(0);
    // In the bottom right corner of the window it reports for, where the
    // user looks (for a maximised window the screen's corner), on that
    // window's screen; without a window in sight, in the screen's corner.
    const QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect free = screen->availableGeometry();
        QRect area = free;
        if (owner && owner->isVisible() && !owner->isMinimized() && owner->geometry().intersects(free))
            area = owner->geometry().intersected(free);
        constexpr int kMargin = 8; // clear of the window's border
        // A window smaller than the alert has it from its left or top edge.
        move(std::max(free.left(), area.left() + area.width() - width() - kMargin),
             std::max(free.top(), area.top() + area.height() - height() - kMargin));
    }
    show();
    raise();
    m_timer->start();
}

// The window stays while the mouse is over it, so that the user can page
// through the messages; it hides again once the mouse leaves.
void TStatusAlert::enterEvent(QEnterEvent *event)
{
    m_timer->stop();
    QWidget::enterEvent(event);
}

void TStatusAlert::leaveEvent(QEvent *event)
{
    if (isVisible())
        m_timer->start();
    QWidget::leaveEvent(event);
}

} // namespace brv
