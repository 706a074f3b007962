#pragma once
// The main function of a benchmark program that draws: the offscreen platform unless another is set,
// the application object every control needs, then the benchmarks.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/vcl/Forms.h"

namespace loma_bench {

inline int VisualMain(int& argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  vcl::TApplication Application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace loma_bench
