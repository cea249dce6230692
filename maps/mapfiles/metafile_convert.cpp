#include "maps/mapfiles/metafile_convert.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

extern "C" {
#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/svg.h>
}

namespace brv {

namespace {

QString tr(const char *text) { return QCoreApplication::translate("MapImage", text); }

// Little-endian words of a header.
quint32 u32(const QByteArray &b, int at)
{
    const auto *p = reinterpret_cast<const unsigned char *>(b.constData()) + at;
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}
quint16 u16(const QByteArray &b, int at)
{
    const auto *p = reinterpret_cast<const unsigned char *>(b.constData()) + at;
    return quint16(p[0] | p[1] << 8);
}

// What the header says before anything is handed to a library: the magic
// numbers, and a declared length that the bytes really hold (a metafile
// that claims a gigabyte in a hundred bytes is damaged).
bool headerLooksSound(const QByteArray &b, bool enhanced, QString &error)
{
    if (enhanced) {
        // EMR_HEADER: type 1, its size, bounds, frame, " EMF", version,
        // the file's length in bytes.
        if (b.size() < 88 || u32(b, 0) != 1 || u32(b, 40) != 0x464D4520) {
            error = tr("The file is not an enhanced metafile.");
            return false;
        }
        if (u32(b, 48) > quint32(b.size())) {
            error = tr("The metafile is damaged: it declares %1 bytes but holds %2.").arg(u32(b, 48)).arg(b.size());
            return false;
        }
        return true;
    }
    // Placeable header (22 bytes, key 9AC6CDD7) and the metafile header
    // behind it, whose mtSize counts 16-bit words.
    if (b.size() < 40 || u32(b, 0) != 0x9AC6CDD7u) {
        error = tr("The file is not a placeable Windows metafile.");
        return false;
    }
    const qint64 declared = qint64(u32(b, 22 + 6)) * 2;
    if (declared + 22 > b.size()) {
        error = tr("The metafile is damaged: it declares %1 bytes but holds %2.").arg(declared + 22).arg(b.size());
        return false;
    }
    if (u16(b, 14) == 0) { // units per inch
        error = tr("The metafile is damaged: it has no scale.");
        return false;
    }
    return true;
}

bool writeAll(int fd, const char *data, size_t n)
{
    while (n > 0) {
        const ssize_t w = ::write(fd, data, n);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += w;
        n -= size_t(w);
    }
    return true;
}

// Runs in the child: converts and writes the SVG to fd. Exit code 0 on
// success.
int convertInChild(QByteArray &bytes, bool enhanced, int fd)
{
    if (enhanced) {
        generatorOptions options{};
        options.nameSpace = const_cast<char *>("svg");
        options.svgDelimiter = true;
        options.emfplus = true;
        char *out = nullptr;
        size_t outLength = 0;
        const int ok = emf2svg(bytes.data(), size_t(bytes.size()), &out, &outLength, &options);
        if (!ok || !out || outLength == 0)
            return 2;
        return writeAll(fd, out, outLength) ? 0 : 3;
    }
    wmfAPI *api = nullptr;
    wmfAPI_Options options{};
    options.function = wmf_svg_function;
    const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    if (wmf_api_create(&api, flags, &options) != wmf_E_None)
        return 2;
    if (wmf_mem_open(api, reinterpret_cast<unsigned char *>(bytes.data()), long(bytes.size())) != wmf_E_None)
        return 2;
    wmfD_Rect bbox;
    if (wmf_scan(api, 0, &bbox) != wmf_E_None)
        return 2;
    wmf_svg_t *device = WMF_SVG_GetData(api);
    device->out = wmf_stream_create(api, nullptr);
    device->Description = const_cast<char *>("map image");
    device->bbox = bbox;
    unsigned int width = 0;
    unsigned int height = 0;
    if (wmf_display_size(api, &width, &height, 96, 96) != wmf_E_None || width == 0 || height == 0)
        return 2;
    device->width = width;
    device->height = height;
    if (wmf_play(api, 0, &bbox) != wmf_E_None)
        return 2;
    char *out = nullptr;
    unsigned long outLength = 0;
    wmf_stream_destroy(api, device->out, &out, &outLength);
    if (!out || outLength == 0)
        return 2;
    return writeAll(fd, out, outLength) ? 0 : 3;
}

} // namespace

bool ConvertMetafileToSvg(const QByteArray &bytes, bool enhanced, QByteArray &svg, QString &error,
                          const MetafileLimits &limits)
{
    svg.clear();
    if (!headerLooksSound(bytes, enhanced, error))
        return false;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        error = tr("The metafile could not be converted: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    QByteArray copy = bytes; // the library may scribble on its input
    copy.detach();
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        error = tr("The metafile could not be converted: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    if (pid == 0) {
        ::close(fds[0]);
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
        // Sanitizer runtimes reserve huge address ranges; there the
        // deadline alone bounds the child.
        rlimit mem{rlim_t(limits.maxChildMemory), rlim_t(limits.maxChildMemory)};
        ::setrlimit(RLIMIT_AS, &mem);
#endif
        rlimit core{0, 0};
        ::setrlimit(RLIMIT_CORE, &core);
        const int rc = convertInChild(copy, enhanced, fds[1]);
        ::close(fds[1]);
        ::_exit(rc);
    }
    ::close(fds[1]);
    QElapsedTimer clock;
    clock.start();
    bool tooLong = false;
    bool timedOut = false;
    char buffer[65536];
    for (;;) {
        const qint64 left = limits.timeoutMs - clock.elapsed();
        if (left <= 0) {
            timedOut = true;
            break;
        }
        pollfd p{fds[0], POLLIN, 0};
        const int r = ::poll(&p, 1, int(left));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0) {
            timedOut = r == 0;
            break;
        }
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        if (svg.size() + n > limits.maxSvgBytes) {
            tooLong = true;
            break;
        }
        svg.append(buffer, n);
    }
    ::close(fds[0]);
    if (timedOut || tooLong)
        ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (timedOut) {
        error = tr("The metafile could not be converted in time.");
    } else if (tooLong) {
        error = tr("The metafile is too large to be shown.");
    } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || svg.isEmpty()) {
        error = tr("The metafile is damaged or of a kind that cannot be read.");
    } else {
        return true;
    }
    svg.clear();
    return false;
}

} // namespace brv
