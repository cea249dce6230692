#pragma once
// The small notification window at the bottom right of its window that
// shows the status messages of the current analysis one at a time, with
// previous and next buttons and "n of m", and hides itself after a few
// seconds.
#include <QStringList>
#include <QWidget>

class QLabel;
class QTimer;
class QToolButton;

namespace brv {

class TStatusAlert : public QWidget {
    Q_OBJECT
public:
    explicit TStatusAlert(QWidget *parent = nullptr);

    /// How long the window stays once shown, in milliseconds.
    static constexpr int DisplayTime = 5000;

    void ClearMessages();
    void AddMessage(const QString &text);
    const QStringList &Messages() const { return m_messages; }
    /// The message shown (0-based), -1 when there is none.
    int Current() const { return m_current; }
    void ShowMessage(int index);
    void Next() { ShowMessage(m_current + 1); }
    void Previous() { ShowMessage(m_current - 1); }
    /// Shows the first message at the bottom right of its window (of the
    /// screen while that window is out of sight) and starts the display
    /// time.
    void ShowAlert();

    QLabel *Text() const { return m_text; }
    QLabel *Position() const { return m_position; }
    QTimer *HideTimer() const { return m_timer; }

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QStringList m_messages;
    int m_current = -1;
    QLabel *m_text;
    QLabel *m_position;
    QToolButton *m_prev;
    QToolButton *m_next;
    QTimer *m_timer;
};

} // namespace brv
