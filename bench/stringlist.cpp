// TStringList.Add against std::vector<std::string>::push_back, 10,000 to 1,000,000 texts: short texts
// (held inside the string) and longer ones (on the heap), copied from a table. Both sides grow the same
// vector of strings, so the C library's heap is kept from returning memory between runs: otherwise the
// page faults of regrowing it, which depend on what ran before, decide the result.
#include "platform/rtl/StringList.h"

#include <malloc.h>

#include <string>
#include <vector>

#include "BenchPairs.h"

namespace {

const std::vector<std::string>& Texts(bool ALong) {
  static const auto Make = [](bool L) {
    std::vector<std::string> V(1024);
    for (std::size_t I = 0; I < V.size(); ++I)
      V[I] = (L ? "a longer line of text, number " : "pt-") + std::to_string(I);
    return V;
  };
  static const std::vector<std::string> Short = Make(false), Long = Make(true);
  return ALong ? Long : Short;
}

template <bool Long>
void StringListAdd(benchmark::State& AState) {
  const auto N = static_cast<std::size_t>(AState.range(0));
  const auto& T = Texts(Long);
  for (auto _ : AState) {
    vcl::TStringList L;
    for (std::size_t I = 0; I < N; ++I) L.Add(T[I & 1023]);
    benchmark::DoNotOptimize(L.GetCount());
  }
  AState.SetItemsProcessed(AState.iterations() * AState.range(0));
}

template <bool Long>
void VectorPushBack(benchmark::State& AState) {
  const auto N = static_cast<std::size_t>(AState.range(0));
  const auto& T = Texts(Long);
  for (auto _ : AState) {
    std::vector<std::string> L;
    for (std::size_t I = 0; I < N; ++I) L.push_back(T[I & 1023]);
    benchmark::DoNotOptimize(L.data());
  }
  AState.SetItemsProcessed(AState.iterations() * AState.range(0));
}

}  // namespace

int main(int argc, char** argv) {
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
  using loma_bench::Pair;
  Pair("TStringList.Add short", "push_back", StringListAdd<false>, VectorPushBack<false>, {10000, 100000, 1000000});
  Pair("TStringList.Add long", "push_back", StringListAdd<true>, VectorPushBack<true>, {10000, 100000, 1000000});
  return loma_bench::Main(argc, argv);
}
