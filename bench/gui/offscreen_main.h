#pragma once
// The entry point of a widget benchmark: Qt's offscreen platform and one
// application for the whole run, then the benchmarks of the file.
#include <QApplication>

#include <benchmark/benchmark.h>

#define BRIVANTO_GUI_BENCHMARK_MAIN()                                                                                  \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        qputenv("QT_QPA_PLATFORM", "offscreen");                                                                       \
        QApplication app(argc, argv);                                                                                  \
        benchmark::Initialize(&argc, argv);                                                                            \
        benchmark::RunSpecifiedBenchmarks();                                                                           \
        benchmark::Shutdown();                                                                                         \
        return 0;                                                                                                      \
    }
