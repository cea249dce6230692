// Downloading an offered installer that the server sends without a length:
// the program's memory must stay bounded (about the network read buffer),
// whatever the size, since the data go to disk as they arrive. Reports the
// growth of the peak resident memory and the throughput.
#include "ui/dialogs/update_dlg.h"

#include "bench/gui/offscreen_main.h"
#include "bench/peak_memory.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <thread>

namespace {

using namespace brv;

// A server on its own thread that answers one request with `bytes` bytes
// of body, no Content-Length, and closes the connection.
class BlockingServer {
public:
    explicit BlockingServer(qint64 bytes) : m_bytes(bytes)
    {
        m_fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_fd, reinterpret_cast<sockaddr *>(&a), sizeof a);
        listen(m_fd, 1);
        socklen_t len = sizeof a;
        getsockname(m_fd, reinterpret_cast<sockaddr *>(&a), &len);
        m_port = ntohs(a.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~BlockingServer()
    {
        m_thread.join();
        close(m_fd);
    }
    int port() const { return m_port; }

private:
    void serve()
    {
        const int c = accept(m_fd, nullptr, nullptr);
        char request[4096];
        (void)!read(c, request, sizeof request);
        const char head[] = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n\r\n";
        (void)!write(c, head, sizeof head - 1);
        static char chunk[1 << 16];
        std::memset(chunk, 'x', sizeof chunk);
        for (qint64 sent = 0; sent < m_bytes;) {
            const ssize_t n = write(c, chunk, static_cast<size_t>(std::min<qint64>(sizeof chunk, m_bytes - sent)));
            if (n <= 0)
                break;
            sent += n;
        }
        close(c);
    }
    qint64 m_bytes;
    int m_fd = -1;
    int m_port = 0;
    std::thread m_thread;
};

void BM_InstallerWithoutLength(benchmark::State &state)
{
    const qint64 bytes = state.range(0) << 20;
    long growth = 0;
    for (auto _ : state) {
        QTemporaryDir folder;
        const long before = bench::PeakResidentKb();
        BlockingServer server(bytes);
        TUpdateDialog D;
        D.UpdateProgram.DownloadURL = QStringLiteral("http://127.0.0.1:%1/setup.bin").arg(server.port());
        D.ChooseFolder = [&] { return folder.path(); };
        QEventLoop loop;
        QObject::connect(&D, &TUpdateDialog::downloadEnded, &loop, &QEventLoop::quit);
        D.PanelInfoAnchorClick(QStringLiteral("downloadupdate"));
        if (D.Downloading())
            loop.exec();
        growth = std::max(growth, bench::PeakResidentKb() - before);
        if (QFileInfo(folder.filePath(QStringLiteral("setup.bin"))).size() != bytes)
            state.SkipWithError("the download did not arrive whole");
    }
    state.counters["peak_growth_MB"] = static_cast<double>(growth) / 1024.0;
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_InstallerWithoutLength)->Arg(256)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BRIVANTO_GUI_BENCHMARK_MAIN()
