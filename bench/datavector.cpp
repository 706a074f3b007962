// TDataVector against std::vector:
// - one million appends of 4-byte items (also into a capacity set in advance, against push_back after
//   reserve), and 100,000 sorted inserts of random integers (the data
//   vector's sorted Add against insert at lower_bound, which also places a new item before the equal
//   ones);
// - appends of items of 4 to 64 bytes, 10,000 to 1,000,000 of them, copied from a table of items,
//   against push_back of a std::array of the same size from the same table.
// The library's vectors sit on a 64-byte line of their own (the peers' vectors live in registers): where
// the object lands on the stack moved the same loop between 0.55 and 0.97 ms per million reserved
// appends from one build to the next, as each benchmark function's frame changed.
#include "lomaunit/containers/DataVector.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <random>
#include <vector>

#include "BenchPairs.h"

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

struct alignas(64) TPlacedVector {
  explicit TPlacedVector(vcl::LongInt ASizeItem) : V(ASizeItem) {}
  loma::TDataVector V;
};

vcl::LongInt CompareInt(const void* A, const void* B) {
  int32_t X, Y;
  std::memcpy(&X, A, 4);
  std::memcpy(&Y, B, 4);
  return X < Y ? -1 : X > Y ? 1 : 0;
}

void DataVectorAdd(benchmark::State& AState) {
  for (auto _ : AState) {
    TPlacedVector Placed(4);
    loma::TDataVector& V = Placed.V;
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

// The same appends into a capacity set in advance: the cost of Add itself, without the growth steps.
void DataVectorAddReserved(benchmark::State& AState) {
  for (auto _ : AState) {
    TPlacedVector Placed(4);
    loma::TDataVector& V = Placed.V;
    V.SetCapacity(kAppends);
    for (int32_t I = 0; I < kAppends; ++I) V.Add(&I);
    benchmark::DoNotOptimize(V.GetFItems());
    benchmark::ClobberMemory();
  }
  AState.SetItemsProcessed(AState.iterations() * kAppends);
}

void StdVectorPushBackReserved(benchmark::State& AState) {
  for (auto _ : AState) {
    std::vector<int32_t> V;
    V.reserve(kAppends);
    for (int32_t I = 0; I < kAppends; ++I) V.push_back(I);
    benchmark::DoNotOptimize(V.data());
    benchmark::ClobberMemory();
  }
  AState.SetItemsProcessed(AState.iterations() * kAppends);
}

void DataVectorSortedAdd(benchmark::State& AState) {
  const auto& Values = RandomInts();
  for (auto _ : AState) {
    TPlacedVector Placed(4);
    loma::TDataVector& V = Placed.V;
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

// 1,024 items of S bytes (the first four bytes count up) that both sides copy from, in turn.
template <int S>
const std::vector<std::array<char, S>>& Items() {
  static const std::vector<std::array<char, S>> V = [] {
    std::vector<std::array<char, S>> R(1024);
    for (int32_t I = 0; I < 1024; ++I) std::memcpy(R[static_cast<std::size_t>(I)].data(), &I, std::min(S, 4));
    return R;
  }();
  return V;
}

template <int S>
void DataVectorAddSized(benchmark::State& AState) {
  const auto N = static_cast<int32_t>(AState.range(0));
  const auto& Source = Items<S>();
  for (auto _ : AState) {
    TPlacedVector Placed(S);
    loma::TDataVector& V = Placed.V;
    for (int32_t I = 0; I < N; ++I) V.Add(Source[static_cast<std::size_t>(I & 1023)].data());
    benchmark::DoNotOptimize(V.GetFItems());
    benchmark::ClobberMemory();
  }
  AState.SetItemsProcessed(AState.iterations() * N);
}

template <int S>
void StdVectorPushBackSized(benchmark::State& AState) {
  const auto N = static_cast<int32_t>(AState.range(0));
  const auto& Source = Items<S>();
  for (auto _ : AState) {
    std::vector<std::array<char, S>> V;
    for (int32_t I = 0; I < N; ++I) V.push_back(Source[static_cast<std::size_t>(I & 1023)]);
    benchmark::DoNotOptimize(V.data());
    benchmark::ClobberMemory();
  }
  AState.SetItemsProcessed(AState.iterations() * N);
}

template <int S>
void PairSized() {
  loma_bench::Pair("TDataVector.Add " + std::to_string(S) + " bytes", "push_back", DataVectorAddSized<S>,
                   StdVectorPushBackSized<S>, {10000, 100000, 1000000});
}

}  // namespace

BENCHMARK(DataVectorAdd)->Unit(benchmark::kMillisecond);
BENCHMARK(StdVectorPushBack)->Unit(benchmark::kMillisecond);
BENCHMARK(DataVectorAddReserved)->Unit(benchmark::kMillisecond);
BENCHMARK(StdVectorPushBackReserved)->Unit(benchmark::kMillisecond);
BENCHMARK(DataVectorSortedAdd)->Unit(benchmark::kMillisecond);
BENCHMARK(StdVectorSortedInsert)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  loma_bench::SteadyHeap();
  loma_bench::Ratio("DataVectorAdd", "StdVectorPushBack");
  loma_bench::Ratio("DataVectorAddReserved", "StdVectorPushBackReserved");
  loma_bench::Ratio("DataVectorSortedAdd", "StdVectorSortedInsert");
  PairSized<4>();
  PairSized<8>();
  PairSized<10>();
  PairSized<12>();
  PairSized<16>();
  PairSized<24>();
  PairSized<32>();
  PairSized<64>();
  return loma_bench::Main(argc, argv);
}
