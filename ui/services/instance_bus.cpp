#include "ui/services/instance_bus.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>

#include <utility>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace brv {

namespace {

const QString kPrefix = QStringLiteral("brivanto-bus-");
// Time a message has to reach another copy; one that is not taken by then
// is given up.
constexpr int kSendTimeoutMs = 5000;
// Longer than any message; a peer that sends more without a line end is
// not one of ours.
constexpr qint64 kMaxLine = 64;

// Whether the process at the other end of a connected socket runs as this
// user. Messages from anybody else are not listened to.
bool peerIsThisUser(const QLocalSocket *socket)
{
    ucred cred{};
    socklen_t len = sizeof cred;
    const int fd = static_cast<int>(socket->socketDescriptor());
    return fd >= 0 && getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == geteuid();
}

// Whether path is a socket of this user's (not a plain file, a link or
// anybody else's socket): only those are written to or removed.
bool isOwnSocket(const QString &path)
{
    struct stat st {};
    return lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == geteuid();
}

// A single-shot timer that lives as long as the socket it watches.
QTimer *watch(QLocalSocket *socket, int ms)
{
    auto *timer = new QTimer(socket);
    timer->setSingleShot(true);
    timer->setInterval(ms);
    return timer;
}

// Ends a connection at once and lets it go when the event loop comes round.
void discard(QObject *owner, QLocalSocket *socket)
{
    socket->disconnect(owner);
    socket->abort();
    socket->deleteLater();
}

void removeIfOwnSocket(const QString &path)
{
    if (isOwnSocket(path))
        QFile::remove(path);
}

} // namespace

TInstanceBus::TInstanceBus(QObject *parent, const QString &folder, const QString &tag)
    : QObject(parent),
      m_folder(folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) : folder)
{
    if (m_folder.isEmpty())
        m_folder = QDir::tempPath();
    QDir().mkpath(m_folder);
    QString name = kPrefix + QString::number(QCoreApplication::applicationPid());
    if (!tag.isEmpty())
        name += QLatin1Char('-') + tag;
    m_socketPath = QDir(m_folder).filePath(name);

    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket of this name can only be left from an earlier process that
    // had the same id; nobody listens on it any more.
    removeIfOwnSocket(m_socketPath);
    if (m_server->listen(m_socketPath))
        connect(m_server, &QLocalServer::newConnection, this, &TInstanceBus::accept);
}

TInstanceBus::~TInstanceBus()
{
    // The sockets go with this object; none of them may call back into it
    // on the way.
    for (QLocalSocket *socket : std::as_const(m_connections))
        socket->disconnect(this);
    for (QLocalSocket *socket : std::as_const(m_sending))
        socket->disconnect(this);
    if (m_server)
        m_server->close();
}

bool TInstanceBus::IsListening() const { return m_server && m_server->isListening(); }

QByteArray TInstanceBus::MessageName(Message message)
{
    return message == Message::SettingsChanged ? QByteArrayLiteral("FtvSettingsChanged")
                                               : QByteArrayLiteral("FtvFilesChanged");
}

void TInstanceBus::accept()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        if (!peerIsThisUser(socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // Each connection holds a descriptor; a peer that opens many and
        // keeps them must not use up the process's descriptors.
        if (m_connections.size() >= kMaxConnections)
            drop(m_connections.front());
        m_connections.append(socket);
        QTimer *idle = watch(socket, m_idleTimeoutMs);
        connect(idle, &QTimer::timeout, this, [this, socket] { drop(socket); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, idle] {
            idle->start();
            readFrom(socket);
        });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            readFrom(socket);
            drop(socket);
        });
        idle->start();
        readFrom(socket);
    }
}

void TInstanceBus::drop(QLocalSocket *socket)
{
    if (m_connections.removeOne(socket))
        discard(this, socket);
}

void TInstanceBus::readFrom(QLocalSocket *socket)
{
    while (socket->canReadLine()) {
        const QByteArray line = socket->readLine().trimmed();
        if (line == MessageName(Message::SettingsChanged))
            m_settingsHeard = true;
        else if (line == MessageName(Message::FilesChanged))
            m_filesHeard = true;
        // Anything else is not ours and is ignored.
    }
    if (m_settingsHeard || m_filesHeard)
        queueDelivery();
    if (socket->bytesAvailable() > kMaxLine)
        drop(socket);
}

// Each message makes the window read and apply again what the other copy
// stored; hearing it many times before the window gets to it changes
// nothing, so it is signalled once when the event loop comes round.
void TInstanceBus::queueDelivery()
{
    if (m_deliveryQueued)
        return;
    m_deliveryQueued = true;
    QMetaObject::invokeMethod(this, &TInstanceBus::deliver, Qt::QueuedConnection);
}

void TInstanceBus::deliver()
{
    m_deliveryQueued = false;
    const bool settings = std::exchange(m_settingsHeard, false);
    const bool files = std::exchange(m_filesHeard, false);
    if (settings)
        emit SettingsChanged();
    if (files)
        emit FilesChanged();
}

void TInstanceBus::Broadcast(Message message)
{
    const QByteArray line = MessageName(message) + '\n';
    const QDir dir(m_folder);
    const QStringList names =
        dir.entryList({kPrefix + QLatin1Char('*')}, QDir::System | QDir::Files | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        const QString path = dir.filePath(name);
        // Only the sockets of this user's copies are written to.
        if (path != m_socketPath && isOwnSocket(path))
            m_outbox.append({path, line});
    }
    sendNext();
}

void TInstanceBus::sendNext()
{
    while (!m_outbox.isEmpty() && m_sending.size() < kMaxSending) {
        const Outgoing out = m_outbox.takeFirst();
        auto *socket = new QLocalSocket(this);
        m_sending.append(socket);
        // A copy that hangs and never takes the connection gets no more
        // than this.
        QTimer *timeout = watch(socket, kSendTimeoutMs);
        connect(timeout, &QTimer::timeout, this, [this, socket] { sent(socket); });
        connect(socket, &QLocalSocket::connected, this, [socket, line = out.line] {
            socket->write(line);
            socket->flush();
            socket->disconnectFromServer(); // after what is still to be written
        });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] { sent(socket); });
        connect(socket, &QLocalSocket::errorOccurred, this,
                [this, socket, path = out.path](QLocalSocket::LocalSocketError error) {
                    // Nobody listens there: a copy ended without cleaning up.
                    if (error == QLocalSocket::ConnectionRefusedError)
                        removeIfOwnSocket(path);
                    if (socket->state() == QLocalSocket::UnconnectedState)
                        sent(socket);
                });
        timeout->start();
        socket->connectToServer(out.path, QIODevice::WriteOnly);
    }
}

void TInstanceBus::sent(QLocalSocket *socket)
{
    if (!m_sending.removeOne(socket))
        return;
    discard(this, socket);
    // Called from the socket's own signals: the next ones start once they
    // have returned.
    QMetaObject::invokeMethod(this, &TInstanceBus::sendNext, Qt::QueuedConnection);
}

} // namespace brv
