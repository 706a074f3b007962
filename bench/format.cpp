// Number formatting against the C library's snprintf, in one run:
// - Format("%.3f") and FloatToStrF(ffGeneral, 15) over streams of 1,000 to 100,000 values of mixed
//   magnitudes (the stream holds exact ties too, which both must round: half away from zero here,
//   half to even in snprintf);
// - a long precision, a long width and many exponent digits (1,000 to 100,000 characters of padding)
//   against snprintf writing a text of the same length.
#include "platform/rtl/Format.h"

#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "BenchPairs.h"

namespace {

const std::vector<double>& Values() {
  static const std::vector<double> V = [] {
    std::mt19937_64 Random(42);
    std::uniform_real_distribution<double> Unit(-1.0, 1.0);
    std::vector<double> Result(100000);
    for (std::size_t I = 0; I < Result.size(); ++I) {
      const int Scale = static_cast<int>(Random() % 10) - 3;  // 1e-3 ... 1e6
      Result[I] = Unit(Random) * std::pow(10.0, Scale);
      if (I % 1000 == 0) Result[I] = static_cast<double>(Random() % 100000) + 0.0625;  // an exact tie at 3 decimals
    }
    return Result;
  }();
  return V;
}

// Makes a text of each of the first range(0) values with ALength, which gives the text's length.
template <class F>
void OverValues(benchmark::State& AState, F&& ALength) {
  const auto N = static_cast<std::size_t>(AState.range(0));
  const auto& V = Values();
  for (auto _ : AState) {
    std::size_t Length = 0;
    for (std::size_t I = 0; I < N; ++I) Length += ALength(V[I]);
    benchmark::DoNotOptimize(Length);
  }
  AState.SetItemsProcessed(AState.iterations() * AState.range(0));
}

// The C library writing a text of range(0) characters (AWrite gets the buffer, its size and that
// number) into a buffer of range(0) + AExtra bytes.
template <class F>
void SnprintfLong(benchmark::State& AState, std::size_t AExtra, F&& AWrite) {
  const int N = static_cast<int>(AState.range(0));
  std::vector<char> Buf(static_cast<std::size_t>(N) + AExtra);
  for (auto _ : AState) {
    benchmark::DoNotOptimize(AWrite(Buf.data(), Buf.size(), N));
    benchmark::ClobberMemory();
  }
}

void FormatFixed(benchmark::State& AState) {
  OverValues(AState, [](double AValue) { return vcl::Format("%.3f", {AValue}).size(); });
}

void SnprintfFixed(benchmark::State& AState) {
  OverValues(AState, [](double AValue) {
    char Buf[64];
    return static_cast<std::size_t>(std::snprintf(Buf, sizeof Buf, "%.3f", AValue));
  });
}

void FloatToStrFGeneral(benchmark::State& AState) {
  OverValues(AState, [](double AValue) { return vcl::FloatToStrF(AValue, vcl::ffGeneral, 15, 0).size(); });
}

void SnprintfGeneral(benchmark::State& AState) {
  OverValues(AState, [](double AValue) {
    char Buf[64];
    return static_cast<std::size_t>(std::snprintf(Buf, sizeof Buf, "%.15g", AValue));
  });
}

// One text of N characters each.
void FormatLongPrecision(benchmark::State& AState) {
  const int N = static_cast<int>(AState.range(0));
  for (auto _ : AState) benchmark::DoNotOptimize(vcl::Format("%.*d", {N, 7}));
}

void SnprintfLongPrecision(benchmark::State& AState) {
  SnprintfLong(AState, 1,
               [](char* ABuf, std::size_t ASize, int N) { return std::snprintf(ABuf, ASize, "%.*d", N, 7); });
}

void FormatLongWidth(benchmark::State& AState) {
  const int N = static_cast<int>(AState.range(0));
  for (auto _ : AState) benchmark::DoNotOptimize(vcl::Format("%*.2f", {N, 1.5}));
}

void SnprintfLongWidth(benchmark::State& AState) {
  SnprintfLong(AState, 1,
               [](char* ABuf, std::size_t ASize, int N) { return std::snprintf(ABuf, ASize, "%*.2f", N, 1.5); });
}

void FloatToStrFExponentDigits(benchmark::State& AState) {
  const int N = static_cast<int>(AState.range(0));
  for (auto _ : AState) benchmark::DoNotOptimize(vcl::FloatToStrF(1.5L, vcl::ffExponent, 2, N));
}

// The C library has no exponent width: the same number of zeros as a precision.
void SnprintfExponentDigits(benchmark::State& AState) {
  SnprintfLong(AState, 8,
               [](char* ABuf, std::size_t ASize, int N) { return std::snprintf(ABuf, ASize, "1.5E+%.*d", N, 0); });
}

}  // namespace

int main(int argc, char** argv) {
  using loma_bench::Pair;
  Pair("Format %.3f", "snprintf", FormatFixed, SnprintfFixed, {1000, 10000, 100000});
  Pair("FloatToStrF general 15", "snprintf", FloatToStrFGeneral, SnprintfGeneral, {1000, 10000, 100000});
  Pair("Format long precision", "snprintf", FormatLongPrecision, SnprintfLongPrecision, {1000, 10000, 100000});
  Pair("Format long width", "snprintf", FormatLongWidth, SnprintfLongWidth, {1000, 10000, 100000});
  Pair("FloatToStrF exponent digits", "snprintf", FloatToStrFExponentDigits, SnprintfExponentDigits,
       {1000, 10000, 100000});
  return loma_bench::Main(argc, argv);
}
