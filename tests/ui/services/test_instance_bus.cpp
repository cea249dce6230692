#include "ui/services/instance_bus.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace brv;

TEST(InstanceBus, OtherCopiesHearABroadcastTheSenderDoesNot)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TInstanceBus first(nullptr, dir.path(), QStringLiteral("first"));
    TInstanceBus second(nullptr, dir.path(), QStringLiteral("second"));
    TInstanceBus third(nullptr, dir.path(), QStringLiteral("third"));
    ASSERT_TRUE(first.IsListening());
    ASSERT_TRUE(second.IsListening());
    QSignalSpy firstFiles(&first, &TInstanceBus::FilesChanged);
    QSignalSpy secondFiles(&second, &TInstanceBus::FilesChanged);
    QSignalSpy thirdFiles(&third, &TInstanceBus::FilesChanged);
    QSignalSpy secondSettings(&second, &TInstanceBus::SettingsChanged);

    first.Broadcast(TInstanceBus::Message::FilesChanged);
    EXPECT_TRUE(QTest::qWaitFor([&] { return secondFiles.size() == 1 && thirdFiles.size() == 1; }, 5000));
    QTest::qWait(50);
    EXPECT_EQ(firstFiles.size(), 0);
    EXPECT_EQ(secondSettings.size(), 0);

    third.Broadcast(TInstanceBus::Message::SettingsChanged);
    EXPECT_TRUE(QTest::qWaitFor([&] { return secondSettings.size() == 1; }, 5000));
    EXPECT_EQ(secondFiles.size(), 1);
}

// A local socket bound to path, and its address.
int boundSocket(const QString &path, sockaddr_un &addr)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    addr = sockaddr_un{};
    addr.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (fd < 0 || size_t(name.size()) >= sizeof addr.sun_path) {
        ADD_FAILURE() << "no socket for " << name.constData();
        return fd;
    }
    std::memcpy(addr.sun_path, name.constData(), size_t(name.size()));
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);
    return fd;
}

// A socket file that nobody listens on, as a copy that crashed leaves it.
void leaveSocket(const QString &path)
{
    sockaddr_un addr;
    ::close(boundSocket(path, addr));
}

TEST(InstanceBus, ASocketLeftByAnEndedCopyIsRemovedOnTheWayButNoOtherFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Nobody listens on what a copy that crashed left behind.
    const QString stale = QDir(dir.path()).filePath(QStringLiteral("brivanto-bus-999999"));
    leaveSocket(stale);
    ASSERT_TRUE(QFileInfo(stale).exists());
    // A plain file and a folder that only look like bus sockets stay.
    const QString plain = QDir(dir.path()).filePath(QStringLiteral("brivanto-bus-999998"));
    {
        QFile f(plain);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("notes");
    }
    const QString folder = QDir(dir.path()).filePath(QStringLiteral("brivanto-bus-999997"));
    ASSERT_TRUE(QDir().mkpath(folder));

    TInstanceBus bus(nullptr, dir.path(), QStringLiteral("alive"));
    bus.Broadcast(TInstanceBus::Message::FilesChanged);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QFileInfo(stale).exists(); }, 5000));
    QTest::qWait(50);
    EXPECT_TRUE(QFileInfo(plain).isFile());
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(QFile::exists(bus.SocketPath()));
}

// A copy that hangs: its socket listens, but nobody takes the connections,
// and its queue is full. A broadcast does not wait for it; the message goes
// as soon as the copy takes connections again.
TEST(InstanceBus, ABroadcastDoesNotWaitForACopyThatHangs)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = QDir(dir.path()).filePath(QStringLiteral("brivanto-bus-999996"));
    sockaddr_un addr;
    const int hung = boundSocket(path, addr);
    ASSERT_EQ(::listen(hung, 0), 0);
    ::fcntl(hung, F_SETFL, O_NONBLOCK); // the test takes what waits, without waiting
    std::vector<int> queued;            // connections that fill its queue
    for (int i = 0; i < 64; ++i) {
        const int c = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        if (::connect(c, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0) {
            ::close(c);
            break;
        }
        queued.push_back(c);
    }
    ASSERT_FALSE(queued.empty());

    TInstanceBus bus(nullptr, dir.path(), QStringLiteral("sender"));
    bus.Broadcast(TInstanceBus::Message::SettingsChanged);
    // The copy comes back and takes what waits for it.
    QByteArray heard;
    std::vector<int> taken;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            for (;;) {
                const int c = ::accept4(hung, nullptr, nullptr, SOCK_NONBLOCK);
                if (c < 0)
                    break;
                taken.push_back(c);
            }
            for (int c : taken) {
                char buf[64];
                const ssize_t n = ::read(c, buf, sizeof buf);
                if (n > 0)
                    heard.append(buf, n);
            }
            return heard.contains("FtvSettingsChanged\n");
        },
        4000));
    for (int c : queued)
        ::close(c);
    for (int c : taken)
        ::close(c);
    ::close(hung);
    EXPECT_TRUE(QFileInfo(path).exists()); // a copy that hangs is no stale socket
}

// A peer of this user's that opens many connections and sends nothing: the
// copy keeps a bounded number, drops idle ones and goes on hearing the others.
TEST(InstanceBus, IdleConnectionsAreBoundedAndDropped)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TInstanceBus bus(nullptr, dir.path(), QStringLiteral("listener"));
    bus.SetIdleTimeout(1000);
    std::vector<std::unique_ptr<QLocalSocket>> idle;
    for (int i = 0; i < TInstanceBus::kMaxConnections + 40; ++i) {
        idle.push_back(std::make_unique<QLocalSocket>());
        idle.back()->connectToServer(bus.SocketPath());
        ASSERT_TRUE(idle.back()->waitForConnected(2000));
        QCoreApplication::processEvents(); // the copy takes each as it comes
    }
    const auto connected = [&] {
        return std::count_if(idle.begin(), idle.end(),
                             [](const auto &s) { return s->state() == QLocalSocket::ConnectedState; });
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return connected() <= TInstanceBus::kMaxConnections; }, 5000));
    EXPECT_LE(bus.ConnectionCount(), TInstanceBus::kMaxConnections);
    EXPECT_TRUE(bus.IsListening());
    EXPECT_TRUE(QFile::exists(bus.SocketPath()));

    TInstanceBus other(nullptr, dir.path(), QStringLiteral("other"));
    QSignalSpy files(&bus, &TInstanceBus::FilesChanged);
    other.Broadcast(TInstanceBus::Message::FilesChanged);
    EXPECT_TRUE(QTest::qWaitFor([&] { return files.size() == 1; }, 5000));

    // Silence for the idle time ends the rest.
    EXPECT_TRUE(QTest::qWaitFor([&] { return connected() == 0; }, 5000));
    EXPECT_EQ(bus.ConnectionCount(), 0);
}

// Thousands of the same message make one re-read, not thousands.
TEST(InstanceBus, RepeatedMessagesAreSignalledOncePerPass)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TInstanceBus bus(nullptr, dir.path(), QStringLiteral("listener"));
    QSignalSpy settings(&bus, &TInstanceBus::SettingsChanged);
    QSignalSpy files(&bus, &TInstanceBus::FilesChanged);
    QByteArray flood;
    for (int i = 0; i < 5000; ++i)
        flood += "FtvSettingsChanged\n";
    flood += "FtvFilesChanged\nFtvFilesChanged\n";
    QLocalSocket peer;
    peer.connectToServer(bus.SocketPath());
    ASSERT_TRUE(peer.waitForConnected(2000));
    peer.write(flood);
    ASSERT_TRUE(peer.waitForBytesWritten(2000));
    peer.disconnectFromServer();
    EXPECT_TRUE(QTest::qWaitFor([&] { return files.size() >= 1; }, 5000));
    QTest::qWait(100);
    EXPECT_EQ(files.size(), 1);
    EXPECT_LE(settings.size(), 3); // one per pass that read some of the flood
    EXPECT_GE(settings.size(), 1);

    // A later message is heard again.
    TInstanceBus other(nullptr, dir.path(), QStringLiteral("other"));
    const qsizetype before = settings.size();
    other.Broadcast(TInstanceBus::Message::SettingsChanged);
    EXPECT_TRUE(QTest::qWaitFor([&] { return settings.size() == before + 1; }, 5000));
}

TEST(InstanceBus, OnlyTheFixedMessagesAreActedOn)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TInstanceBus bus(nullptr, dir.path(), QStringLiteral("listener"));
    QSignalSpy settings(&bus, &TInstanceBus::SettingsChanged);
    QSignalSpy files(&bus, &TInstanceBus::FilesChanged);
    QLocalSocket peer;
    peer.connectToServer(bus.SocketPath());
    ASSERT_TRUE(peer.waitForConnected(2000));
    peer.write("FtvSettingsChanged now\n/tmp/somewhere\nrm -rf x\nFtvFilesChanged\n");
    peer.flush();
    EXPECT_TRUE(QTest::qWaitFor([&] { return files.size() == 1; }, 5000));
    EXPECT_EQ(settings.size(), 0);

    // A peer that never ends its line is dropped.
    QLocalSocket chatty;
    chatty.connectToServer(bus.SocketPath());
    ASSERT_TRUE(chatty.waitForConnected(2000));
    chatty.write(QByteArray(4096, 'x'));
    chatty.flush();
    EXPECT_TRUE(QTest::qWaitFor([&] { return chatty.state() == QLocalSocket::UnconnectedState; }, 5000));
}
