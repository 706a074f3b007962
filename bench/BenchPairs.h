#pragma once
// Benchmarks as pairs: the library's side and its peer, run at the same sizes in one program, and at the
// end a table of ratios (library time / peer time, of the fastest repetition of each and of the medians
// of the repetitions). Run pinned to one core, e.g. `taskset -c 2 bench_format --benchmark_repetitions=5`;
// the medians are the figures to compare on a shared machine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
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
      FTimes[std::make_pair(R.run_name.function_name, R.run_name.args)].push_back(R.GetAdjustedRealTime());
    }
  }

  void Finalize() override {
    std::printf("\n%-44s %-12s %8s %8s\n", "ratio ours/peer", "size", "fastest", "median");
    for (const TRatio& P : Ratios()) {
      for (const auto& [Key, Times] : FTimes) {
        if (Key.first != P.Ours) continue;
        const auto Peer = FTimes.find(std::make_pair(P.Peer, Key.second));
        if (Peer == FTimes.end()) continue;
        const double PeerFastest = Fastest(Peer->second), PeerMedian = Median(Peer->second);
        if (PeerFastest <= 0 || PeerMedian <= 0) continue;
        const std::string Name = P.Ours + " : " + P.Peer.substr(P.Peer.rfind('/') + 1);
        std::printf("%-44s %-12s %8.2f %8.2f\n", Name.c_str(), Key.second.empty() ? "-" : Key.second.c_str(),
                    Fastest(Times) / PeerFastest, Median(Times) / PeerMedian);
      }
    }
    std::fflush(stdout);
    ConsoleReporter::Finalize();
  }

 private:
  static double Fastest(const std::vector<double>& ATimes) { return *std::min_element(ATimes.begin(), ATimes.end()); }
  // The middle repetition, or the mean of the two middle ones.
  static double Median(std::vector<double> ATimes) {
    std::sort(ATimes.begin(), ATimes.end());
    const std::size_t N = ATimes.size();
    return N % 2 ? ATimes[N / 2] : (ATimes[N / 2 - 1] + ATimes[N / 2]) / 2;
  }

  // The time of every repetition of each benchmark and size.
  std::map<std::pair<std::string, std::string>, std::vector<double>> FTimes;
};

// Makes the heap keep the memory it is given back and serve large blocks from itself, so that neither side
// of a pair pays the page faults of fresh memory for blocks that the repetition before gave back. With
// glibc's moving thresholds the peer's million pushes took 0.34 ms or 3 ms depending on which benchmark
// ran before. Call before Main.
inline void SteadyHeap() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 256 << 20);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
#endif
}

inline int Main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TRatioReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace loma_bench
