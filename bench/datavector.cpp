// TDataVector against std::vector<int32_t>: one million appends of 4-byte items, and 100,000 sorted
// inserts of random integers (the data vector's sorted Add against insert at lower_bound, which also
// places a new item before the equal ones).
#include "lomaunit/containers/DataVector.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr int32_t kAppends = 1000000;
constexpr int32_t kSortedInserts = 100000;

const std::vector<int32_t>& RandomInts() {
  static const std::vector<int32_t> Values = [] {
    std::mt19937 Random(12345);
    std::vector<int32_t> V(kSortedInserts);
    for (auto& X : V) X = static_cast<int32_t>(Random());
    return V;
  }();
  return Values;
}

vcl::LongInt CompareInt(const void* A, const void* B) {
  int32_t X, Y;
  std::memcpy(&X, A, 4);
  std::memcpy(&Y, B, 4);
  return X < Y ? -1 : X > Y ? 1 : 0;
}

void DataVectorAdd(benchmark::State& AState) {
  for (auto _ : AState) {
    loma::TDataVector V(4);
    for (int32_t I = 0; I < kAppends; ++I) V.Add(&I);
    benchmark::DoNotOptimize(V.GetFItems());
    benchmark::ClobberMemory();
  }
  AState.SetItemsProcessed(AState.iterations() * kAppends);
}

void StdVectorPushBack(benchmark::State& AState) {
  for (auto _ : AState) {
    std::vector<int32_t> V;
    for (int32_t I = 0; I < kAppends; ++I) V.push_back(I);
    benchmark::DoNotOptimize(V.data());
    benchmark::ClobberMemory();
  }
  AState.SetItemsProcessed(AState.iterations() * kAppends);
}

void DataVectorSortedAdd(benchmark::State& AState) {
  const auto& Values = RandomInts();
  for (auto _ : AState) {
    loma::TDataVector V(4);
    V.SetCompare(CompareInt);
    V.SetSorted(true);
    for (int32_t X : Values) V.Add(&X);
    benchmark::DoNotOptimize(V.GetFItems());
    benchmark::ClobberMemory();
  }
  AState.SetItemsProcessed(AState.iterations() * kSortedInserts);
}

void StdVectorSortedInsert(benchmark::State& AState) {
  const auto& Values = RandomInts();
  for (auto _ : AState) {
    std::vector<int32_t> V;
    for (int32_t X : Values) V.insert(std::lower_bound(V.begin(), V.end(), X), X);
    benchmark::DoNotOptimize(V.data());
    benchmark::ClobberMemory();
  }
  AState.SetItemsProcessed(AState.iterations() * kSortedInserts);
}

}  // namespace

BENCHMARK(DataVectorAdd)->Unit(benchmark::kMillisecond);
BENCHMARK(StdVectorPushBack)->Unit(benchmark::kMillisecond);
BENCHMARK(DataVectorSortedAdd)->Unit(benchmark::kMillisecond);
BENCHMARK(StdVectorSortedInsert)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
