#pragma once
// The entry point of a widget benchmark: one QApplication on the offscreen
// platform for the whole run.
#include "bench/offscreen_main.h"

#include <QApplication>

#define BRIVANTO_GUI_BENCHMARK_MAIN() BRIVANTO_OFFSCREEN_BENCHMARK_MAIN(QApplication)
