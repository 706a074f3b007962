// TBitArr against std::vector<bool>, 100,000 to 10,000,000 bits: SetBit and GetBit in a sequential
// loop over an array of that size, and Add from empty.
#include "lomaunit/containers/BitArr.h"

#include <vector>

#include "BenchPairs.h"

namespace {

// A pattern that neither side can fold into whole words.
bool Pattern(vcl::LongInt AIndex) {
  // Only the low eight bits of the index reach bit 7 of the product, so the pattern repeats every
  // 256 bits. The multiplier ends in the byte 0xB1: index 0 gives 0, index 1 gives 1 (0xB1), index
  // 2 gives 0 (0x62), index 4 gives 1 (0xC4).
  return ((AIndex * 2654435761u) >> 7) & 1;
}

// The array has its full size before the timed loop, so each iteration rewrites the same N bits
// and no growth is measured.
void BitArrSetBit(benchmark::State& AState) {
  const auto N = static_cast<vcl::LongInt>(AState.range(0));
  loma::TBitArr B;
  B.SetCount(N);
  for (auto _ : AState) {
    for (vcl::LongInt I = 0; I < N; ++I) B.SetBit(I, Pattern(I));
    benchmark::DoNotOptimize(B.GetBits());
    // The bits are not read back here; this makes the compiler assume that memory is read, so it
    // cannot drop the stores.
    benchmark::ClobberMemory();
  }
  AState.SetItemsProcessed(AState.iterations() * N);
}

void VectorBoolSet(benchmark::State& AState) {
  const auto N = static_cast<vcl::LongInt>(AState.range(0));
  std::vector<bool> B(static_cast<std::size_t>(N));
  for (auto _ : AState) {
    for (vcl::LongInt I = 0; I < N; ++I) B[static_cast<std::size_t>(I)] = Pattern(I);
    benchmark::DoNotOptimize(B);
    benchmark::ClobberMemory();
  }
  AState.SetItemsProcessed(AState.iterations() * N);
}

void BitArrGetBit(benchmark::State& AState) {
  const auto N = static_cast<vcl::LongInt>(AState.range(0));
  loma::TBitArr B;
  B.SetCount(N);
  // Filled outside the timed loop, so that only the reads are measured.
  for (vcl::LongInt I = 0; I < N; ++I) B.SetBit(I, Pattern(I));
  for (auto _ : AState) {
    vcl::LongInt Sum = 0;
    // The sum depends on each bit read, so no read can be dropped; it is at most N.
    for (vcl::LongInt I = 0; I < N; ++I) Sum += B.GetBit(I);
    benchmark::DoNotOptimize(Sum);
  }
  AState.SetItemsProcessed(AState.iterations() * N);
}

void VectorBoolGet(benchmark::State& AState) {
  const auto N = static_cast<vcl::LongInt>(AState.range(0));
  std::vector<bool> B(static_cast<std::size_t>(N));
  for (vcl::LongInt I = 0; I < N; ++I) B[static_cast<std::size_t>(I)] = Pattern(I);
  for (auto _ : AState) {
    vcl::LongInt Sum = 0;
    for (vcl::LongInt I = 0; I < N; ++I) Sum += B[static_cast<std::size_t>(I)];
    benchmark::DoNotOptimize(Sum);
  }
  AState.SetItemsProcessed(AState.iterations() * N);
}

// The array is made inside the timed loop, so growth from empty and destruction are both part of
// the time.
void BitArrAdd(benchmark::State& AState) {
  const auto N = static_cast<vcl::LongInt>(AState.range(0));
  for (auto _ : AState) {
    loma::TBitArr B;
    for (vcl::LongInt I = 0; I < N; ++I) B.Add(Pattern(I));
    benchmark::DoNotOptimize(B.GetBits());
    benchmark::ClobberMemory();
  }
  AState.SetItemsProcessed(AState.iterations() * N);
}

// Without a reserve call the reallocations are timed, as growth is in BitArrAdd.
void VectorBoolPushBack(benchmark::State& AState) {
  const auto N = static_cast<vcl::LongInt>(AState.range(0));
  for (auto _ : AState) {
    std::vector<bool> B;
    for (vcl::LongInt I = 0; I < N; ++I) B.push_back(Pattern(I));
    benchmark::DoNotOptimize(B);
    benchmark::ClobberMemory();
  }
  AState.SetItemsProcessed(AState.iterations() * N);
}

}  // namespace

int main(int argc, char** argv) {
  using loma_bench::Pair;
  // The pairs must be registered before Main, which runs what is registered by then.
  Pair("TBitArr.SetBit", "vector<bool>", BitArrSetBit, VectorBoolSet, {100000, 1000000, 10000000});
  Pair("TBitArr.GetBit", "vector<bool>", BitArrGetBit, VectorBoolGet, {100000, 1000000, 10000000});
  Pair("TBitArr.Add", "vector<bool>", BitArrAdd, VectorBoolPushBack, {100000, 1000000, 10000000});
  return loma_bench::Main(argc, argv);
}
