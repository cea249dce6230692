#include "platform/helper_program.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>

namespace brv {

namespace {

// Close-on-exec rather than closed: the child still needs the descriptor
// through which Qt learns that exec failed (it is close-on-exec already),
// and standard input, output and error, which Qt has put in place with
// dup2 and which therefore never carry the flag, are below the range.
constexpr int FirstInherited = 3;

bool markByRange() { return ::close_range(FirstInherited, ~0U, CLOSE_RANGE_CLOEXEC) == 0; }

bool markListed()
{
    const int dir = ::open("/proc/self/fd", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return false;
    // No opendir/readdir: they allocate, and another thread of the parent
    // may have held the allocator's lock when it forked.
    alignas(dirent64) char buffer[4096];
    bool ok = true;
    for (;;) {
        const ssize_t n = ::getdents64(dir, buffer, sizeof buffer);
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        for (ssize_t at = 0; at < n;) {
            const auto *entry = reinterpret_cast<const dirent64 *>(buffer + at);
            at += entry->d_reclen;
            int fd = 0;
            const char *c = entry->d_name;
            for (; *c >= '0' && *c <= '9' && fd < (1 << 24); ++c)
                fd = fd * 10 + (*c - '0');
            if (*c == '\0' && c != entry->d_name && fd >= FirstInherited && fd != dir)
                ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
    }
    ::close(dir);
    return ok;
}

bool markUpToLimit()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return false;
    // Descriptors are opened below the soft limit (this program never
    // lowers it); numbers that are not open are refused with EBADF.
    const rlim_t top = std::min<rlim_t>(limit.rlim_cur, rlim_t(1) << 24);
    for (rlim_t fd = FirstInherited; fd < top; ++fd)
        ::fcntl(int(fd), F_SETFD, FD_CLOEXEC);
    return true;
}

} // namespace

bool MarkDescriptorsCloseOnExec(DescriptorSweep way)
{
    switch (way) {
    case DescriptorSweep::CloseRange: return markByRange();
    case DescriptorSweep::Listing: return markListed();
    case DescriptorSweep::UpToLimit: return markUpToLimit();
    }
    return false;
}

void StartHelperProcess(QProcess &proc, QIODevice::OpenMode mode)
{
    // Runs in the child between fork and exec.
    proc.setChildProcessModifier([] {
        for (DescriptorSweep way : {DescriptorSweep::CloseRange, DescriptorSweep::Listing, DescriptorSweep::UpToLimit})
            if (MarkDescriptorsCloseOnExec(way))
                return;
    });
    proc.start(mode);
}

QStringList HelperProgramPlaces(const QString &name, const QString &programFolder)
{
    const QString dir = !programFolder.isEmpty()       ? programFolder
                        : QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                       : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return {QDir(dir).filePath(name), QDir::cleanPath(QDir(dir).filePath(QStringLiteral("../lib/brivanto/") + name))};
}

QString FirstHelperProgram(const QStringList &places)
{
    for (const QString &place : places)
        if (QFileInfo(place).isExecutable())
            return place;
    return places.value(0);
}

QString HelperProgram(const QString &name) { return FirstHelperProgram(HelperProgramPlaces(name)); }

HelperOutput CollectHelperOutput(QProcess &proc, const QElapsedTimer &clock, qint64 cap, qint64 timeoutMs, int pollMs,
                                 int killWaitMs, QByteArray &out, const std::function<bool()> &stillWanted)
{
    HelperOutput result = HelperOutput::Ended;
    while (proc.state() != QProcess::NotRunning) {
        proc.waitForReadyRead(pollMs);
        out += proc.readAllStandardOutput();
        if (out.size() > cap) {
            result = HelperOutput::TooLong;
            break;
        }
        if (proc.state() != QProcess::NotRunning && clock.elapsed() > timeoutMs) {
            result = HelperOutput::TimedOut;
            break;
        }
        if (stillWanted && proc.state() != QProcess::NotRunning && !stillWanted()) {
            result = HelperOutput::Stopped;
            break;
        }
    }
    if (result != HelperOutput::Ended) {
        proc.kill();
        proc.waitForFinished(killWaitMs);
        return result;
    }
    out += proc.readAllStandardOutput();
    return result;
}

} // namespace brv
