#pragma once
// The entry point of a benchmark that draws: Qt's offscreen platform and one
// application of the given class (QGuiApplication, or QApplication for
// widgets) for the whole run, then the benchmarks of the file.
#include <QByteArray>

#include <benchmark/benchmark.h>

#define BRIVANTO_OFFSCREEN_BENCHMARK_MAIN(ApplicationClass)                                                            \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        qputenv("QT_QPA_PLATFORM", "offscreen");                                                                       \
        ApplicationClass app(argc, argv);                                                                              \
        benchmark::Initialize(&argc, argv);                                                                            \
        benchmark::RunSpecifiedBenchmarks();                                                                           \
        benchmark::Shutdown();                                                                                         \
        return 0;                                                                                                      \
    }
