// brivanto-metafile wmf|emf MAX_PIXELS MEMORY_BYTES CPU_SECONDS
//
// Renders the metafile on standard input into pixels for the site plan's
// background (platform/metafile_reply.h says what it writes). The
// converters and the SVG renderer run here, in a process of their own under
// limits of memory and processor time; whatever a metafile makes them do
// ends with this process, and the program takes back nothing but checked
// pixels.
#include "metafile/metafile_render.h"
#include "platform/metafile_reply.h"
#include "platform/sanitizer_build.h"

#include <QGuiApplication>

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

void limit(int resource, rlim_t value)
{
    rlimit r{value, value};
    setrlimit(resource, &r);
}

// The address space already mapped (program, Qt, fonts), in bytes.
rlim_t mappedBytes()
{
    unsigned long pages = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%lu", &pages) != 1)
            pages = 0;
        std::fclose(f);
    }
    return rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE));
}

bool number(const char *text, long long low, long long high, long long &value)
{
    char *end = nullptr;
    value = std::strtoll(text, &end, 10);
    return end && end != text && !*end && value >= low && value <= high;
}

bool writeAll(const char *data, size_t n)
{
    while (n > 0) {
        const ssize_t w = ::write(STDOUT_FILENO, data, n);
        if (w <= 0)
            return false;
        data += w;
        n -= size_t(w);
    }
    return true;
}

int refuse(brv::MetafileRefusal r)
{
    const QByteArray line = brv::MetafileReplyStart + "E " + brv::MetafileRefusalWord(r) + "\n";
    return writeAll(line.constData(), size_t(line.size())) ? 1 : 3;
}

} // namespace

// In a sanitizer build the leak checker's exit code would turn every
// picture into a refusal (metafile_render.h).
extern "C" const char *__lsan_default_suppressions() { return brv::MetafileLeakSuppressions; }

// The same for the thread sanitizer and the races it reports inside Qt,
// which is not built with it and whose locks it therefore cannot see: what
// its interceptors see done from such libraries is passed over.
extern "C" const char *__tsan_default_options() { return "ignore_noninstrumented_modules=1"; }

int main(int argc, char **argv)
{
    limit(RLIMIT_CORE, 0); // a crash on a damaged file leaves nothing behind
    long long maxPixels = 0;
    long long memory = 0;
    long long cpu = 0;
    if (argc != 5 || (std::strcmp(argv[1], "wmf") && std::strcmp(argv[1], "emf")) ||
        !number(argv[2], 1, qint64(1) << 28, maxPixels) || !number(argv[3], 1 << 20, qint64(1) << 40, memory) ||
        !number(argv[4], 1, 3600, cpu)) {
        std::fprintf(stderr, "usage: brivanto-metafile wmf|emf MAX_PIXELS MEMORY_BYTES CPU_SECONDS\n");
        return 2;
    }
    limit(RLIMIT_CPU, rlim_t(cpu));
    const bool enhanced = argv[1][0] == 'e';
    // Text is drawn with the fonts of the system; no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    // A sanitizer's runtime reserves terabytes of address space for itself
    // (sanitizer_build.h).
    if (!brv::SanitizerBuild)
        limit(RLIMIT_AS, mappedBytes() + rlim_t(memory));

    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        bytes.append(buffer, n);
    }
    QImage pixels;
    brv::MetafileRendering rendering;
    const brv::MetafileRefusal r = brv::RenderMetafile(std::move(bytes), enhanced, maxPixels, pixels, &rendering);
    if (r != brv::MetafileRefusal::None)
        return refuse(r);
    const QByteArray head = brv::MetafileReplyStart + "P " + QByteArray::number(pixels.width()) + ' ' +
                            QByteArray::number(pixels.height()) + ' ' + QByteArray::number(rendering.frame.width()) +
                            ' ' + QByteArray::number(rendering.frame.height()) + '\n';
    if (!writeAll(head.constData(), size_t(head.size())))
        return 3;
    for (int y = 0; y < pixels.height(); ++y)
        if (!writeAll(reinterpret_cast<const char *>(pixels.constScanLine(y)), size_t(pixels.width()) * 4))
            return 3;
    return 0;
}
