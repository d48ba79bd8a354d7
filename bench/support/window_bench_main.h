#pragma once

// The main of a benchmark program that draws: a GUI application with the
// application's fonts installed, then the registered benchmarks.

#include "core/theme/app_fonts.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace movra::bench {

inline int runWindowBenchmarks(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    movra::core::installApplicationFonts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace movra::bench
