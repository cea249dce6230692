#pragma once
// How running copies of the program tell each other that the shared
// settings or the recent-projects list changed. Every copy listens on a
// local socket of its own in the user's runtime folder; a broadcast connects
// to every other copy's socket there, writes the message and goes on
// without waiting for it to be handled. The sender never receives its own
// message. Only this user's copies count: a broadcast skips sockets owned by
// anybody else, a listener drops connections from other users' processes,
// and nothing but the two fixed message lines is acted on.
//
// Nothing here waits on the user-interface thread: connections are made and
// written as the event loop runs. A listener keeps at most kMaxConnections
// connections (the oldest goes when another arrives) and drops one that has
// sent nothing for the idle time; the same message heard many times in one
// pass of the event loop is signalled once.
#include <QList>
#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

namespace brv {

class TInstanceBus : public QObject {
    Q_OBJECT
public:
    enum class Message { SettingsChanged, FilesChanged };

    /// Connections a listener keeps at once.
    static constexpr int kMaxConnections = 16;
    /// Messages a broadcast has on their way at once; the others wait.
    static constexpr int kMaxSending = 16;

    /// Listens in folder (empty: the user's runtime folder) under a name
    /// made from the process id and tag (tag: to run several buses in one
    /// process, as tests do).
    explicit TInstanceBus(QObject *parent = nullptr, const QString &folder = QString(), const QString &tag = QString());
    ~TInstanceBus() override;

    /// Sends the message to every other listening copy, as the event loop
    /// runs. Sockets left behind by copies that ended without cleaning up are
    /// removed on the way; nothing but a socket of this user's is removed.
    void Broadcast(Message message);

    bool IsListening() const;
    QString SocketPath() const { return m_socketPath; }
    QString Folder() const { return m_folder; }

    /// Connections open to this listener.
    int ConnectionCount() const { return static_cast<int>(m_connections.size()); }
    /// How long a connection may stay silent before it is dropped.
    void SetIdleTimeout(int ms) { m_idleTimeoutMs = ms; }

    /// The text sent on the wire for a message.
    static QByteArray MessageName(Message message);

signals:
    void SettingsChanged();
    void FilesChanged();

private:
    struct Outgoing {
        QString path;
        QByteArray line;
    };

    void accept();
    void readFrom(QLocalSocket *socket);
    void drop(QLocalSocket *socket);
    void queueDelivery();
    void deliver();
    void sendNext();
    void sent(QLocalSocket *socket);

    QString m_folder;
    QString m_socketPath;
    QLocalServer *m_server = nullptr;
    QList<QLocalSocket *> m_connections; // oldest first
    int m_idleTimeoutMs = 10'000;
    bool m_settingsHeard = false;
    bool m_filesHeard = false;
    bool m_deliveryQueued = false;
    QList<Outgoing> m_outbox;
    QList<QLocalSocket *> m_sending;
};

} // namespace brv
