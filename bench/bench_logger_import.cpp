// The logger import on long exports: ImportNow reads the whole file in one
// pass (target: 1 million samples in under 1 s, a few hundred MB/s), and a
// single line of 100 MB costs no more than its bytes.
#include "model/logger_wizard_state.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace brv;

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// 1 million samples a second apart, as a level logger writes them.
const QString &millionSamples()
{
    static const QString path = [] {
        const QString p = folder().filePath(QStringLiteral("million.lev"));
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        f.write("Data file for DataLogger.\n[Data]\n");
        QByteArray block;
        for (int i = 0; i < 1000000; ++i) {
            const int s = i % 86400;
            block += QStringLiteral("%1/03/2024\t%2:%3:%4.0\t%5\n")
                         .arg(5 + i / 86400, 2, 10, QLatin1Char('0'))
                         .arg(s / 3600, 2, 10, QLatin1Char('0'))
                         .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
                         .arg(s % 60, 2, 10, QLatin1Char('0'))
                         .arg(10 + (i % 1000) * 0.001, 0, 'f', 3)
                         .toLatin1();
            if (block.size() > (1 << 20)) {
                f.write(block);
                block.clear();
            }
        }
        f.write(block);
        return p;
    }();
    return path;
}

LoggerWizardState readyWizard(const QString &file, int startRow)
{
    LoggerWizardState w(TFormatSettings(), 2024, folder().path() + u'/');
    w.FileName = file;
    QString error;
    w.LoadPreview(error);
    w.S.RowText = QString::number(startRow);
    w.ArriveAtStep(2);
    w.ArriveAtStep(3);
    w.ChooseColumn(3, 0);
    w.ArriveAtStep(4);
    w.ChooseColumn(4, 1);
    w.ArriveAtStep(5);
    w.ChooseColumn(5, 2);
    w.ArriveAtStep(6);
    return w;
}

void BM_ImportNowMillionSamples(benchmark::State &state)
{
    LoggerWizardState w = readyWizard(millionSamples(), 3);
    const qint64 bytes = QFile(millionSamples()).size();
    for (auto _ : state) {
        QString error;
        if (!w.ImportNow(error) || w.ResultList.size() != 1000000)
            state.SkipWithError("import failed");
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_ImportNowMillionSamples)->Unit(benchmark::kMillisecond);

void BM_ImportNowOneLineOf100MB(benchmark::State &state)
{
    const QString p = folder().filePath(QStringLiteral("oneline.txt"));
    {
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        QByteArray chunk(1 << 20, '\t');
        for (int i = 0; i < 100; ++i)
            f.write(chunk);
        f.write("\n05/03/2024\t12:00\t1\n");
    }
    LoggerWizardState w = readyWizard(p, 1);
    w.S.T0Date = QStringLiteral("05/03/2024");
    w.S.T0Time = QStringLiteral("12:00");
    for (auto _ : state) {
        QString error;
        if (!w.ImportNow(error))
            state.SkipWithError("import failed");
    }
    state.SetBytesProcessed(state.iterations() * QFile(p).size());
}
BENCHMARK(BM_ImportNowOneLineOf100MB)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
