// Opening a project of version 5.4 whose background, a JPEG stored there
// without its length, makes the file N MiB: a small picture followed by
// filler up to that size, so that its decoding is quick and the figures are
// those of reading the file. The image's end is found by searching the file
// for the test behind it.
//
// The peak of a process only ever grows, so every open runs in a child
// process of its own (this program, started again with --open-once); the
// child reports the time of the open, its peak resident size and its
// resident size before the open. Counters: peak_MiB, base_MiB, file_MiB,
// opened (0 when the project is refused: a background beyond the 1 GiB a
// project may hold).
#include "bench/peak_memory.h"
#include "bench/sample_picture.h"
#include "foundation/persist/file_header.h"
#include "foundation/persist/stream_helpers.h"
#include "foundation/settings/settings.h"
#include "maps/mapfiles/map_image.h"
#include "model/project.h"
#include "model/pumptest.h"
#include "platform/binary_stream.h"
#include "platform/settings_store.h"
#include "solutions/method_catalogues.h"

#include "tests/model/old_file_writer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

using namespace brv;

// The settings and stream classes a project needs, in a folder of its own.
struct Environment {
    Environment()
    {
        SettingsStore::SetRootFolders(dir.filePath("user"), dir.filePath("machine"));
        InitializeSettings();
        InitializeMethods();
        RegisterProjectClasses();
    }
    QTemporaryDir dir;
};

Environment &environment()
{
    static Environment e;
    return e;
}

// A project of version 5.4 with a JPEG background of the file's size: the
// header in its old form, the project's texts, no wells, the map block with
// the image behind the map font and no length before it, then one pumping
// test without data.
QString legacyProject(qint64 mib)
{
    const QString name = environment().dir.filePath(QStringLiteral("legacy-%1.brv").arg(mib));
    if (QFile::exists(name))
        return name;
    const QByteArray jpeg = bench::SamplePicture("JPG");
    QByteArray head;
    QByteArray tail;
    {
        BinaryStream s(&head);
        test::OldFileWriter w(s, 5, 4);
        QByteArray field(256, ' ');
        field[0] = char(FileSignature.size());
        field.replace(1, FileSignature.size(), FileSignature);
        s.writeBytes(field);
        s.writeI32(5);
        s.writeI32(4);
        for (const char *text : {"Legacy", "Client", "Place", "No 5", "user"})
            w.str(QString::fromLatin1(text));
        w.emptyList(); // wells
        s.writeI32(mfJPEG);
        for (bool b : {true, false, true, false})
            s.writeBool(b);
        s.writeDouble(20);
        s.writeDouble(10);
        for (std::int32_t v : {1500, 12, 500, 900})
            s.writeI32(v);
        WriteShortStringBytes(s, "Arial");
        s.writeI32(47);
        for (bool b : {true, false, false, false})
            s.writeBool(b);
        s.writeI32(0);
        s.writeBytes(jpeg);
    }
    {
        BinaryStream s(&tail);
        test::OldFileWriter w(s, 5, 4);
        s.writeI32(0x008000); // symbol colour
        for (double v : {1.0, 2.0, 3.0, 4.0})
            s.writeDouble(v);
        s.writeBool(true);
        s.writeI32(1);
        WriteShortStringBytes(s, "TPumptest");
        w.testBody();
        w.emptyList(); // discharges
        w.emptyList(); // water levels
    }
    QFile f(name);
    if (!f.open(QIODevice::WriteOnly) || f.write(head) != head.size())
        return QString();
    // The filler behind the picture, a megabyte at a time.
    const QByteArray filler(1 << 20, '\x5A');
    qint64 left = (mib << 20) - head.size() - tail.size();
    while (left > 0) {
        const qint64 n = std::min<qint64>(left, filler.size());
        if (f.write(filler.constData(), n) != n)
            return QString();
        left -= n;
    }
    if (f.write(tail) != tail.size())
        return QString();
    return name;
}

// Runs in the child: one open of file; prints "seconds peak_kb base_kb
// opened".
int openOnce(const QString &file)
{
    environment();
    const long base = bench::PeakResidentKb();
    QElapsedTimer clock;
    clock.start();
    QString error;
    const std::unique_ptr<TProject> project = TProject::OpenFile(file, error);
    const double seconds = double(clock.nsecsElapsed()) * 1e-9;
    std::printf("%.6f %ld %ld %d\n", seconds, bench::PeakResidentKb(), base, project != nullptr);
    return 0;
}

void BM_OpenLegacyProject(benchmark::State &state)
{
    const QString name = legacyProject(state.range(0));
    if (name.isEmpty()) {
        state.SkipWithError("cannot write the project");
        return;
    }
    double peak = 0;
    double base = 0;
    bool opened = false;
    for (auto _ : state) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--open-once"), name});
        if (!child.waitForFinished(600000) || child.exitCode() != 0) {
            state.SkipWithError("the child failed");
            return;
        }
        double seconds = 0;
        long peakKb = 0;
        long baseKb = 0;
        int ok = 0;
        if (std::sscanf(child.readAllStandardOutput().constData(), "%lf %ld %ld %d", &seconds, &peakKb, &baseKb, &ok) !=
            4) {
            state.SkipWithError("no figures from the child");
            return;
        }
        state.SetIterationTime(seconds);
        peak = double(peakKb) / 1024;
        base = double(baseKb) / 1024;
        opened = ok != 0;
    }
    state.counters["peak_MiB"] = peak;
    state.counters["base_MiB"] = base;
    state.counters["file_MiB"] = double(QFile(name).size()) / (1 << 20);
    state.counters["opened"] = opened;
}
BENCHMARK(BM_OpenLegacyProject)
    ->ArgName("MiB")
    ->Arg(100)
    ->Arg(300)
    ->Arg(1100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--open-once") == 0)
        return openOnce(QFile::decodeName(argv[2]));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
