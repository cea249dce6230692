// Starting a helper program: it inherits none of our descriptors but
// standard input, output and error, whichever way the child marks them,
// and a program that cannot be started is still reported as such.
#include "platform/helper_program.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <fcntl.h>
#include <unistd.h>

#include <vector>

namespace brv {
namespace {

// Descriptors such as a library leaves open without close-on-exec: a file,
// both ends of a pipe, and one far above the others.
class LeakedDescriptors {
public:
    LeakedDescriptors()
    {
        m_fds.push_back(::open("/dev/null", O_RDONLY));
        int ends[2] = {-1, -1};
        if (::pipe(ends) == 0)
            m_fds.insert(m_fds.end(), {ends[0], ends[1]});
        m_fds.push_back(::fcntl(m_fds.front(), F_DUPFD, 700));
    }
    ~LeakedDescriptors()
    {
        for (int fd : m_fds)
            ::close(fd);
    }
    LeakedDescriptors(const LeakedDescriptors &) = delete;
    LeakedDescriptors &operator=(const LeakedDescriptors &) = delete;

    const std::vector<int> &fds() const { return m_fds; }
    bool allInherited() const
    {
        for (int fd : m_fds)
            if (fd < 0 || (::fcntl(fd, F_GETFD) & FD_CLOEXEC))
                return false;
        return m_fds.size() == 4;
    }

private:
    std::vector<int> m_fds;
};

TEST(HelperProgram, AStartedHelperHoldsOnlyStandardInputOutputAndError)
{
    const LeakedDescriptors leaked;
    ASSERT_TRUE(leaked.allInherited());
    QProcess proc;
    proc.setProgram(QStringLiteral("/bin/sh"));
    proc.setArguments({QStringLiteral("-c"), QStringLiteral("exec ls /proc/self/fd")});
    proc.setStandardInputFile(QProcess::nullDevice());
    proc.setStandardErrorFile(QProcess::nullDevice());
    StartHelperProcess(proc, QIODevice::ReadOnly);
    ASSERT_TRUE(proc.waitForFinished(60'000));
    EXPECT_EQ(proc.exitCode(), 0);
    const QByteArray listed = proc.readAllStandardOutput().simplified();
    // The fourth is the listing's own descriptor of the folder.
    EXPECT_EQ(listed.toStdString(), "0 1 2 3");
    // Ours stay as they were.
    EXPECT_TRUE(leaked.allInherited());
}

TEST(HelperProgram, AProgramThatCannotBeStartedIsReported)
{
    // Qt learns of a failed exec through a descriptor of the child's; the
    // start must leave it open until the exec.
    QProcess proc;
    proc.setProgram(QStringLiteral("/nonexistent/brivanto-helper"));
    StartHelperProcess(proc, QIODevice::ReadOnly);
    EXPECT_FALSE(proc.waitForStarted(10'000));
    EXPECT_EQ(proc.error(), QProcess::FailedToStart);
}

TEST(HelperProgram, EveryWayOfMarkingReachesEveryDescriptorAboveStandardError)
{
    for (DescriptorSweep way : {DescriptorSweep::CloseRange, DescriptorSweep::Listing, DescriptorSweep::UpToLimit}) {
        SCOPED_TRACE(int(way));
        const LeakedDescriptors leaked;
        ASSERT_TRUE(leaked.allInherited());
        int standard[3];
        for (int fd = 0; fd < 3; ++fd)
            standard[fd] = ::fcntl(fd, F_GETFD);
        ASSERT_TRUE(MarkDescriptorsCloseOnExec(way));
        for (int fd : leaked.fds())
            EXPECT_TRUE(::fcntl(fd, F_GETFD) & FD_CLOEXEC) << fd;
        for (int fd = 0; fd < 3; ++fd)
            EXPECT_EQ(::fcntl(fd, F_GETFD), standard[fd]) << fd;
    }
}

} // namespace
} // namespace brv
