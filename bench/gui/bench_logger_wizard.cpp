// Opening a long logger export in the wizard: the first step is shown with a
// bounded preview however long the file is (target: 100,000 lines in under
// 0.5 s).
#include "model/gui/logger_wizard_dlg.h"

#include "bench/gui/offscreen_main.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace brv;

void BM_WizardStepOneOfLongFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString p = dir.filePath(QStringLiteral("long.lev"));
    {
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        QByteArray text;
        for (int i = 0; i < state.range(0); ++i)
            text += "2024/03/05\t12:00:00.0\t10.132\t9.87\n";
        f.write(text);
    }
    for (auto _ : state) {
        TWizardDlg w(nullptr, dir.path() + u'/', TFormatSettings(), 2024);
        w.SetFilename(p);
        w.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(w.winId());
    }
}
BENCHMARK(BM_WizardStepOneOfLongFile)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace

BRIVANTO_GUI_BENCHMARK_MAIN()
