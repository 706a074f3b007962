#pragma once
// Benchmarks as pairs: the library's side and its peer, run at the same sizes in one program, and at the
// end a table of ratios (library time / peer time, the fastest repetition of each). Run pinned to one
// core, e.g. `taskset -c 2 bench_format --benchmark_repetitions=5`.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace loma_bench {

struct TRatio {
  std::string Ours, Peer;
};

inline std::vector<TRatio>& Ratios() {
  static std::vector<TRatio> List;
  return List;
}

// Prints the ratio of two benchmarks registered by other means, matched on their arguments.
inline void Ratio(std::string AOurs, std::string APeer) {
  Ratios().push_back({std::move(AOurs), std::move(APeer)});
}

// Registers "<ACase>/loma" and "<ACase>/<APeerName>" at each size (the benchmark's argument).
template <class FOurs, class FPeer>
void Pair(const std::string& ACase, const std::string& APeerName, FOurs AOurs, FPeer APeer,
          const std::vector<std::int64_t>& ASizes, benchmark::TimeUnit AUnit = benchmark::kMicrosecond) {
  const std::string Ours = ACase + "/loma", Peer = ACase + "/" + APeerName;
  auto* A = benchmark::RegisterBenchmark(Ours.c_str(), AOurs);
  auto* B = benchmark::RegisterBenchmark(Peer.c_str(), APeer);
  for (const std::int64_t N : ASizes) {
    A->Arg(N);
    B->Arg(N);
  }
  A->Unit(AUnit);
  B->Unit(AUnit);
  Ratio(Ours, Peer);
}

class TRatioReporter : public benchmark::ConsoleReporter {
 public:
  TRatioReporter() : ConsoleReporter(OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& AReports) override {
    ConsoleReporter::ReportRuns(AReports);
    for (const Run& R : AReports) {
      if (R.run_type != Run::RT_Iteration || R.error_occurred) continue;
      const auto Key = std::make_pair(R.run_name.function_name, R.run_name.args);
      const double T = R.GetAdjustedRealTime();
      const auto It = FBest.find(Key);
      if (It == FBest.end() || T < It->second) FBest[Key] = T;
    }
  }

  void Finalize() override {
    std::printf("\n%-44s %-12s %8s\n", "ratio (fastest runs)", "size", "ours/peer");
    for (const TRatio& P : Ratios()) {
      for (const auto& [Key, Time] : FBest) {
        if (Key.first != P.Ours) continue;
        const auto Peer = FBest.find(std::make_pair(P.Peer, Key.second));
        if (Peer == FBest.end() || Peer->second <= 0) continue;
        const std::string Name = P.Ours + " : " + P.Peer.substr(P.Peer.rfind('/') + 1);
        std::printf("%-44s %-12s %8.2f\n", Name.c_str(), Key.second.empty() ? "-" : Key.second.c_str(),
                    Time / Peer->second);
      }
    }
    std::fflush(stdout);
    ConsoleReporter::Finalize();
  }

 private:
  std::map<std::pair<std::string, std::string>, double> FBest;
};

inline int Main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TRatioReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace loma_bench
