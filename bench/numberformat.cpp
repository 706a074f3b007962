// FormatFloat with the default float format attribute (11 places, 3 decimals, exponent form when the
// fixed text does not fit) on one million values spread evenly over the magnitudes 1e-8 to 1e12, both
// signs, against glibc snprintf producing the same digits: "%11.3Lf", and "%.3Le" when that is longer
// than 11 characters. About a quarter of the values take the exponent form.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "lomaunit/numerics/NibNumber.h"

namespace {

const std::vector<long double>& Values() {
  static const std::vector<long double> V = [] {
    std::mt19937_64 Gen(42);
    std::uniform_real_distribution<double> Exponent(-8, 12);
    std::vector<long double> R(1000000);
    for (long double& X : R) {
      X = std::pow(10.0L, static_cast<long double>(Exponent(Gen)));
      if (Gen() & 1) X = -X;
    }
    return R;
  }();
  return V;
}

void FormatFloat_Loma(benchmark::State& AState) {
  const loma::TFloatFormatAttr Attr;
  const std::vector<long double>& V = Values();  // built before timing
  std::size_t Sum = 0;
  for (auto _ : AState)
    for (long double X : V) {
      const vcl::AnsiString Text = loma::FormatFloat(X, &Attr, false);
      Sum += static_cast<unsigned char>(Text[Text.size() - 1]);
    }
  benchmark::DoNotOptimize(Sum);
  AState.SetItemsProcessed(AState.iterations() * static_cast<std::int64_t>(Values().size()));
}

void FormatFloat_Snprintf(benchmark::State& AState) {
  char Buf[64];
  const std::vector<long double>& V = Values();
  std::size_t Sum = 0;
  for (auto _ : AState)
    for (long double X : V) {
      int Len = std::snprintf(Buf, sizeof Buf, "%11.3Lf", X);
      if (Len > 11) Len = std::snprintf(Buf, sizeof Buf, "%.3Le", X);
      Sum += static_cast<unsigned char>(Buf[Len - 1]);
    }
  benchmark::DoNotOptimize(Sum);
  AState.SetItemsProcessed(AState.iterations() * static_cast<std::int64_t>(Values().size()));
}

// The bounds of a default float range (-1.1E4932 and 1.1E4932), which a float edit formats at every range
// check, with the default attribute; the peer again tries the fixed text first.
void FormatFloatRangeBounds_Loma(benchmark::State& AState) {
  const loma::TFloatFormatAttr Attr;
  const loma::TFloatRangeAttr Range;
  std::size_t Sum = 0;
  for (auto _ : AState) {
    Sum += loma::FormatFloat(Range.Min, &Attr, false).size();
    Sum += loma::FormatFloat(Range.Max, &Attr, false).size();
  }
  benchmark::DoNotOptimize(Sum);
}

void FormatFloatRangeBounds_Snprintf(benchmark::State& AState) {
  const loma::TFloatRangeAttr Range;
  static char Buf[8192];
  std::size_t Sum = 0;
  for (auto _ : AState)
    for (long double X : {static_cast<long double>(Range.Min), static_cast<long double>(Range.Max)}) {
      int Len = std::snprintf(Buf, sizeof Buf, "%11.3Lf", X);
      if (Len > 11) Len = std::snprintf(Buf, sizeof Buf, "%.2Le", X);
      Sum += static_cast<std::size_t>(Len);
    }
  benchmark::DoNotOptimize(Sum);
}

}  // namespace

BENCHMARK(FormatFloat_Loma)->Unit(benchmark::kMillisecond);
BENCHMARK(FormatFloat_Snprintf)->Unit(benchmark::kMillisecond);
BENCHMARK(FormatFloatRangeBounds_Loma)->Unit(benchmark::kMicrosecond);
BENCHMARK(FormatFloatRangeBounds_Snprintf)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
