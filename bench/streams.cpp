// Stream primitives against their peers, in one run:
// - 10 million mixed values (signed 32-bit, double, 10-byte Extended) and 1 million short strings,
//   written and read back through TMemoryStream, against a pointer bump into a pre-sized buffer and
//   against a std::vector<char> grown per value;
// - the same mix of 100,000 to 10 million values written and read back into a block that is reused
//   from run to run (a TMemoryStream rewound, a buffer kept), so that page faults do not dominate;
// - 10 million signed 32-bit values read one at a time through TFileStream, against stdio fread.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BenchPairs.h"
#include "lomaunit/core/VeyStream.h"
#include "platform/rtl/FileStream.h"

namespace {

constexpr int kValues = 10'000'000;
constexpr int kStrings = 1'000'000;
const std::string kShort = "pt-0042";  // a typical short name
constexpr std::size_t BytesFor(int AValues) {
  return static_cast<std::size_t>(AValues / 3 + 1) * (4 + 8 + 10) +
         static_cast<std::size_t>(AValues / 10 + 1) * (4 + 7);
}
constexpr std::size_t kBytes = BytesFor(kValues);
static_assert(kStrings == kValues / 10);

// The value mix: value I is a 32-bit integer, a double or an Extended by I mod 3; every tenth value is
// followed by a short string.
template <class Sink>
void WriteAll(Sink&& S, int AValues = kValues) {
  for (int I = 0; I < AValues; ++I) {
    switch (I % 3) {
      case 0: S.Int(I); break;
      case 1: S.Dbl(I * 0.5); break;
      default: S.Ext(I * 0.25L); break;
    }
    if (I % 10 == 0) S.Str(kShort);
  }
}

// An integer checksum of what was read, cheap enough not to hide the cost of reading.
template <class T>
std::uint64_t Bits(T AValue) {
  std::uint64_t B = 0;
  std::memcpy(&B, &AValue, sizeof B < sizeof AValue ? sizeof B : sizeof AValue);
  return B;
}

template <class Source>
std::uint64_t ReadAll(Source&& S, int AValues = kValues) {
  std::uint64_t Sum = 0;
  for (int I = 0; I < AValues; ++I) {
    switch (I % 3) {
      case 0: Sum += Bits(S.Int()); break;
      case 1: Sum += Bits(S.Dbl()); break;
      default: Sum += Bits(S.Ext()); break;
    }
    if (I % 10 == 0) Sum += S.Str().size();
  }
  return Sum;
}

struct TStreamSink {
  vcl::TStream* S;
  void Int(int32_t V) { loma::WriteLongInt(S, V); }
  void Dbl(double V) { loma::WriteDouble(S, V); }
  void Ext(long double V) { loma::WriteExtended(S, V); }
  void Str(const std::string& V) { loma::WriteString(S, V); }
  int32_t Int() { return loma::ReadLongInt(S); }
  double Dbl() { return loma::ReadDouble(S); }
  long double Ext() { return loma::ReadExtended(S); }
  std::string Str() { return loma::ReadString(S); }
};

// The primitives' byte images over raw Put/Get, shared by the two peers.
template <class Self>
struct TRawCodec {
  void Int(int32_t V) { Me().Put(&V, 4); }
  void Dbl(double V) { Me().Put(&V, 8); }
  void Ext(long double V) { Me().Put(&V, 10); }
  void Str(const std::string& V) {
    const auto N = static_cast<int32_t>(V.size());
    Me().Put(&N, 4);
    Me().Put(V.data(), V.size());
  }
  int32_t Int() { return Get<int32_t>(4); }
  double Dbl() { return Get<double>(8); }
  long double Ext() { return Get<long double>(10); }
  std::string Str() {
    const auto N = Get<int32_t>(4);
    std::string V(static_cast<std::size_t>(N), '\0');
    Me().Get(V.data(), V.size());
    return V;
  }

 private:
  Self& Me() { return static_cast<Self&>(*this); }
  template <class T>
  T Get(std::size_t N) {
    T V{};
    Me().Get(&V, N);
    return V;
  }
};

// A pointer bump into a buffer sized in advance.
struct TBumpSink : TRawCodec<TBumpSink> {
  explicit TBumpSink(char* AP) : P(AP) {}
  char* P;
  void Put(const void* V, std::size_t N) {
    std::memcpy(P, V, N);
    P += N;
  }
  void Get(void* V, std::size_t N) {
    std::memcpy(V, P, N);
    P += N;
  }
};

// A std::vector<char> grown by each value appended.
struct TVectorSink : TRawCodec<TVectorSink> {
  explicit TVectorSink(std::vector<char>* AV) : V(AV) {}
  std::vector<char>* V;
  std::size_t Pos = 0;
  void Put(const void* P, std::size_t N) {
    const auto* C = static_cast<const char*>(P);
    V->insert(V->end(), C, C + N);
  }
  void Get(void* P, std::size_t N) {
    std::memcpy(P, V->data() + Pos, N);
    Pos += N;
  }
};

void BM_MixedMemoryStream(benchmark::State& State) {
  for (auto _ : State) {
    vcl::TMemoryStream S;
    WriteAll(TStreamSink{&S});
    S.SetPosition(0);
    benchmark::DoNotOptimize(ReadAll(TStreamSink{&S}));
  }
}

void BM_MixedPointerBump(benchmark::State& State) {
  for (auto _ : State) {
    std::unique_ptr<char[]> Buf(new char[kBytes]);
    WriteAll(TBumpSink{Buf.get()});
    benchmark::DoNotOptimize(ReadAll(TBumpSink{Buf.get()}));
  }
}

void BM_MixedGrowingVector(benchmark::State& State) {
  for (auto _ : State) {
    std::vector<char> V;
    WriteAll(TVectorSink{&V});
    benchmark::DoNotOptimize(ReadAll(TVectorSink{&V}));
  }
}

// The mix written and read back into a block kept from run to run.
void BM_MixedMemoryStreamReused(benchmark::State& State) {
  const auto N = static_cast<int>(State.range(0));
  vcl::TMemoryStream S;
  for (auto _ : State) {
    S.SetPosition(0);
    WriteAll(TStreamSink{&S}, N);
    S.SetPosition(0);
    benchmark::DoNotOptimize(ReadAll(TStreamSink{&S}, N));
  }
  State.SetItemsProcessed(State.iterations() * N);
}

void BM_MixedPointerBumpReused(benchmark::State& State) {
  const auto N = static_cast<int>(State.range(0));
  std::unique_ptr<char[]> Buf(new char[BytesFor(N)]);
  for (auto _ : State) {
    WriteAll(TBumpSink{Buf.get()}, N);
    benchmark::DoNotOptimize(ReadAll(TBumpSink{Buf.get()}, N));
  }
  State.SetItemsProcessed(State.iterations() * N);
}

// The write half alone, where the three differ most.
void BM_WriteMemoryStream(benchmark::State& State) {
  for (auto _ : State) {
    vcl::TMemoryStream S;
    WriteAll(TStreamSink{&S});
    benchmark::DoNotOptimize(S.GetMemory());
  }
}

void BM_WritePointerBump(benchmark::State& State) {
  for (auto _ : State) {
    std::unique_ptr<char[]> Buf(new char[kBytes]);
    WriteAll(TBumpSink{Buf.get()});
    benchmark::DoNotOptimize(Buf.get());
    benchmark::ClobberMemory();
  }
}

void BM_WriteGrowingVector(benchmark::State& State) {
  for (auto _ : State) {
    std::vector<char> V;
    WriteAll(TVectorSink{&V});
    benchmark::DoNotOptimize(V.data());
  }
}

// Reading 10 million 32-bit values from a file, one value per call.
class TIntFile {
 public:
  TIntFile() {
    char Name[] = "/tmp/loma-bench-XXXXXX";
    const int Fd = mkstemp(Name);
    FPath = Name;
    std::vector<int32_t> Values(kValues);
    for (int I = 0; I < kValues; ++I) Values[static_cast<std::size_t>(I)] = I;
    if (write(Fd, Values.data(), Values.size() * 4) != static_cast<ssize_t>(Values.size() * 4)) std::abort();
    close(Fd);
  }
  ~TIntFile() { unlink(FPath.c_str()); }
  const std::string& Path() const { return FPath; }

 private:
  std::string FPath;
};

const TIntFile& IntFile() {
  static const TIntFile File;
  return File;
}

void BM_ReadIntsFileStream(benchmark::State& State) {
  for (auto _ : State) {
    vcl::TFileStream F(IntFile().Path(), vcl::fmOpenRead);
    int64_t Sum = 0;
    for (int I = 0; I < kValues; ++I) Sum += loma::ReadLongInt(&F);
    if (Sum != int64_t{kValues} * (kValues - 1) / 2) State.SkipWithError("wrong sum");
  }
}

void BM_ReadIntsStdio(benchmark::State& State) {
  for (auto _ : State) {
    std::FILE* F = std::fopen(IntFile().Path().c_str(), "rb");
    int64_t Sum = 0;
    for (int I = 0; I < kValues; ++I) {
      int32_t V;
      if (std::fread(&V, 4, 1, F) != 1) std::abort();
      Sum += V;
    }
    std::fclose(F);
    if (Sum != int64_t{kValues} * (kValues - 1) / 2) State.SkipWithError("wrong sum");
  }
}

}  // namespace

BENCHMARK(BM_MixedMemoryStream)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MixedPointerBump)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MixedGrowingVector)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteMemoryStream)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WritePointerBump)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteGrowingVector)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadIntsFileStream)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadIntsStdio)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  loma_bench::Ratio("BM_MixedMemoryStream", "BM_MixedPointerBump");
  loma_bench::Ratio("BM_MixedMemoryStream", "BM_MixedGrowingVector");
  loma_bench::Ratio("BM_WriteMemoryStream", "BM_WritePointerBump");
  loma_bench::Ratio("BM_WriteMemoryStream", "BM_WriteGrowingVector");
  loma_bench::Ratio("BM_ReadIntsFileStream", "BM_ReadIntsStdio");
  loma_bench::Pair("Mixed values, block reused", "pointer bump", BM_MixedMemoryStreamReused, BM_MixedPointerBumpReused,
                   {100000, 1000000, 10000000}, benchmark::kMillisecond);
  return loma_bench::Main(argc, argv);
}
