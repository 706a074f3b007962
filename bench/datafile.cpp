// The data manager against its peers, in one run:
// - 10,000 blocks of 4 KiB written in one manager and closed (durably), against SQLite (one table of
//   blobs in one transaction; as durable as the manager: rollback journal and synchronous=FULL, also
//   with the write-ahead log, and without syncs for reference) and against plain pwrite on one file
//   (with its own table and one fsync);
// - the same 10,000 blocks read back after reopening: through GetBlock, through OpenBlock with direct
//   reads (dmReadBuffer, and dmReadLongInt value by value), against SQLite's incremental blob I/O and
//   against pread;
// - random reads of 16 KiB blocks from a 1 GiB data file, against sqlite3_blob_read on the same data
//   and against pread.
// The large data set is optional: --datafile_mib=N sets its size in MiB (default 1024, or 16 in the
// test command's smoke run, which sets LOMA_BENCH_SMOKE), 0 skips it.
// Every file goes to a temporary directory that is removed at the end.
#include "lomaunit/datafile/DataFile.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using loma::TDataManager;
using loma::TDataStream;

constexpr int kBlocks = 10'000;
constexpr int kBlockSize = 4096;
constexpr int kLargeBlockSize = 16 * 1024;
constexpr int kProgramId = 1;
long GLargeMiB = 1024;

std::filesystem::path GDir;

std::string PathOf(const char* AName) {
  return (GDir / AName).string();
}

// The bytes of block I: distinct per block so that nothing can be shared or skipped.
std::vector<char> BlockBytes(int AIndex, int ASize) {
  std::vector<char> B(static_cast<std::size_t>(ASize));
  for (int K = 0; K < ASize; K += 4) std::memcpy(B.data() + K, &AIndex, 4);
  return B;
}

void Check(int ARc, sqlite3* ADb, int AExpected = SQLITE_OK) {
  if (ARc != AExpected) {
    std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(ADb));
    std::abort();
  }
}

[[noreturn]] void Fatal(const char* AWhat) {
  std::perror(AWhat);
  std::abort();
}

// Writers: each makes a complete, durable store of ABlocks blocks of ASize bytes.

void WriteDataFile(const std::string& APath, int ABlocks, int ASize) {
  std::filesystem::remove(APath);
  std::unique_ptr<TDataManager> M(TDataManager::CreateNewFile(APath, kProgramId, 1));
  for (int I = 0; I < ABlocks; ++I) {
    const std::vector<char> B = BlockBytes(I, ASize);
    TDataStream* S = nullptr;
    M->AddBlock(I, 0, S);
    S->WriteBuffer(B.data(), ASize);
    M->SetBlock(S);
  }
  M->Close();
}

// SQLite's durability settings for a run: the journal mode and the synchronous level.
struct TSqliteDurability {
  const char* JournalMode;
  const char* Synchronous;
};
// As durable as the data manager, which syncs the blocks and table before the header and the header
// after it: the rollback journal, and a sync of journal and database at every commit. These are
// SQLite's defaults; they are set here so that the comparison does not rest on how it was built.
constexpr TSqliteDurability kSqliteFull{"DELETE", "FULL"};
// Equally durable at commit, with the write-ahead log in place of the rollback journal.
constexpr TSqliteDurability kSqliteWalFull{"WAL", "FULL"};
// Not durable (no sync at all): what the syncs cost, for reference only.
constexpr TSqliteDurability kSqliteOff{"DELETE", "OFF"};

void WriteSqlite(const std::string& APath, int ABlocks, int ASize, TSqliteDurability ADurability = kSqliteFull) {
  std::filesystem::remove(APath);
  std::filesystem::remove(APath + "-wal");
  std::filesystem::remove(APath + "-shm");
  sqlite3* Db = nullptr;
  Check(sqlite3_open(APath.c_str(), &Db), Db);
  const std::string Pragmas = std::string("PRAGMA journal_mode=") + ADurability.JournalMode +
                              "; PRAGMA synchronous=" + ADurability.Synchronous + ";";
  Check(sqlite3_exec(Db, Pragmas.c_str(), nullptr, nullptr, nullptr), Db);
  Check(sqlite3_exec(Db, "CREATE TABLE blocks(id INTEGER PRIMARY KEY, data BLOB)", nullptr, nullptr, nullptr), Db);
  Check(sqlite3_exec(Db, "BEGIN", nullptr, nullptr, nullptr), Db);
  sqlite3_stmt* Insert = nullptr;
  Check(sqlite3_prepare_v2(Db, "INSERT INTO blocks(id, data) VALUES(?, ?)", -1, &Insert, nullptr), Db);
  for (int I = 0; I < ABlocks; ++I) {
    const std::vector<char> B = BlockBytes(I, ASize);
    sqlite3_bind_int(Insert, 1, I);
    sqlite3_bind_blob(Insert, 2, B.data(), ASize, SQLITE_STATIC);
    Check(sqlite3_step(Insert), Db, SQLITE_DONE);
    sqlite3_reset(Insert);
  }
  sqlite3_finalize(Insert);
  Check(sqlite3_exec(Db, "COMMIT", nullptr, nullptr, nullptr), Db);
  sqlite3_close(Db);
}

// Blocks at 8 + I * ASize after a count and a block size; a table of offsets and sizes at the end.
void WritePlain(const std::string& APath, int ABlocks, int ASize) {
  const int Fd = ::open(APath.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (Fd < 0) Fatal("open");
  std::vector<std::int64_t> Table;
  Table.reserve(static_cast<std::size_t>(ABlocks) * 2);
  off_t Pos = 8;
  for (int I = 0; I < ABlocks; ++I) {
    const std::vector<char> B = BlockBytes(I, ASize);
    if (::pwrite(Fd, B.data(), static_cast<std::size_t>(ASize), Pos) != ASize) Fatal("pwrite");
    Table.push_back(Pos);
    Table.push_back(ASize);
    Pos += ASize;
  }
  const auto TableBytes = static_cast<ssize_t>(Table.size() * sizeof(std::int64_t));
  if (::pwrite(Fd, Table.data(), static_cast<std::size_t>(TableBytes), Pos) != TableBytes) Fatal("pwrite");
  const std::int64_t Head = Pos;
  if (::pwrite(Fd, &Head, 8, 0) != 8) Fatal("pwrite");
  if (::fsync(Fd) != 0) Fatal("fsync");
  ::close(Fd);
}

void BM_Write10k_DataManager(benchmark::State& AState) {
  for (auto _ : AState) WriteDataFile(PathOf("write.dat"), kBlocks, kBlockSize);
  AState.SetBytesProcessed(AState.iterations() * kBlocks * kBlockSize);
}
void BM_Write10k_SQLite(benchmark::State& AState) {
  for (auto _ : AState) WriteSqlite(PathOf("write.db"), kBlocks, kBlockSize);
  AState.SetBytesProcessed(AState.iterations() * kBlocks * kBlockSize);
}
void BM_Write10k_SQLiteWalFull(benchmark::State& AState) {
  for (auto _ : AState) WriteSqlite(PathOf("write-wal.db"), kBlocks, kBlockSize, kSqliteWalFull);
  AState.SetBytesProcessed(AState.iterations() * kBlocks * kBlockSize);
}
void BM_Write10k_SQLiteNoSync(benchmark::State& AState) {
  for (auto _ : AState) WriteSqlite(PathOf("write-off.db"), kBlocks, kBlockSize, kSqliteOff);
  AState.SetBytesProcessed(AState.iterations() * kBlocks * kBlockSize);
}
void BM_Write10k_Pwrite(benchmark::State& AState) {
  for (auto _ : AState) WritePlain(PathOf("write.bin"), kBlocks, kBlockSize);
  AState.SetBytesProcessed(AState.iterations() * kBlocks * kBlockSize);
}

// Readers of the 10,000 blocks, each from a reopened store.

struct TReadSets {
  TReadSets() {
    WriteDataFile(PathOf("read.dat"), kBlocks, kBlockSize);
    WriteSqlite(PathOf("read.db"), kBlocks, kBlockSize);
    WritePlain(PathOf("read.bin"), kBlocks, kBlockSize);
    ::sync();  // no write-back of the sets may run while reads are measured
  }
};
void NeedReadSets() {
  static TReadSets Sets;
}

std::uint64_t Sum(const char* AData, int ASize) {
  std::uint64_t S = 0;
  for (int K = 0; K < ASize; K += 512) S += static_cast<unsigned char>(AData[K]);
  return S;
}

void BM_Read10k_GetBlock(benchmark::State& AState) {
  NeedReadSets();
  for (auto _ : AState) {
    std::unique_ptr<TDataManager> M(TDataManager::CreateOpenFile(PathOf("read.dat"), 0, {kProgramId}));
    std::uint64_t S = 0;
    for (int I = 0; I < kBlocks; ++I) {
      TDataStream* B = nullptr;
      M->GetBlock(I, B);
      S += Sum(static_cast<const char*>(B->GetMemory()), kBlockSize);
      delete B;
      M->CloseBlock(I);
    }
    benchmark::DoNotOptimize(S);
    // An unchanged reopen appends a table at close (and syncs it): not a cost of reading.
    AState.PauseTiming();
    M->Close();
    M.reset();
    AState.ResumeTiming();
  }
  AState.SetBytesProcessed(AState.iterations() * kBlocks * kBlockSize);
}

void BM_Read10k_OpenBlock(benchmark::State& AState) {
  NeedReadSets();
  std::vector<char> Buf(kBlockSize);
  for (auto _ : AState) {
    std::unique_ptr<TDataManager> M(TDataManager::CreateReadFile(PathOf("read.dat"), {kProgramId}));
    std::uint64_t S = 0;
    for (int I = 0; I < kBlocks; ++I) {
      M->OpenBlock(I);
      M->dmReadBuffer(Buf.data(), kBlockSize, I);
      M->CloseBlock(I);
      S += Sum(Buf.data(), kBlockSize);
    }
    M->Close();
    benchmark::DoNotOptimize(S);
  }
  AState.SetBytesProcessed(AState.iterations() * kBlocks * kBlockSize);
}

// Every 32-bit value of every block read one at a time.
void BM_Read10k_OpenBlockLongInts(benchmark::State& AState) {
  NeedReadSets();
  for (auto _ : AState) {
    std::unique_ptr<TDataManager> M(TDataManager::CreateReadFile(PathOf("read.dat"), {kProgramId}));
    std::uint64_t S = 0;
    for (int I = 0; I < kBlocks; ++I) {
      M->OpenBlock(I);
      for (int K = 0; K < kBlockSize / 4; ++K) S += static_cast<std::uint32_t>(M->dmReadLongInt(I));
      M->CloseBlock(I);
    }
    M->Close();
    benchmark::DoNotOptimize(S);
  }
  AState.SetBytesProcessed(AState.iterations() * kBlocks * kBlockSize);
}

void BM_Read10k_SQLiteBlob(benchmark::State& AState) {
  NeedReadSets();
  std::vector<char> Buf(kBlockSize);
  for (auto _ : AState) {
    sqlite3* Db = nullptr;
    Check(sqlite3_open_v2(PathOf("read.db").c_str(), &Db, SQLITE_OPEN_READONLY, nullptr), Db);
    sqlite3_blob* Blob = nullptr;
    Check(sqlite3_blob_open(Db, "main", "blocks", "data", 0, 0, &Blob), Db);
    std::uint64_t S = 0;
    for (int I = 0; I < kBlocks; ++I) {
      Check(sqlite3_blob_reopen(Blob, I), Db);
      Check(sqlite3_blob_read(Blob, Buf.data(), kBlockSize, 0), Db);
      S += Sum(Buf.data(), kBlockSize);
    }
    sqlite3_blob_close(Blob);
    sqlite3_close(Db);
    benchmark::DoNotOptimize(S);
  }
  AState.SetBytesProcessed(AState.iterations() * kBlocks * kBlockSize);
}

// Reads the plain file's table; fills AOffsets.
int OpenPlain(const std::string& APath, std::vector<std::int64_t>& ATable, int ABlocks) {
  const int Fd = ::open(APath.c_str(), O_RDONLY | O_CLOEXEC);
  if (Fd < 0) Fatal("open");
  std::int64_t Head = 0;
  if (::pread(Fd, &Head, 8, 0) != 8) Fatal("pread");
  ATable.resize(static_cast<std::size_t>(ABlocks) * 2);
  const auto Bytes = static_cast<ssize_t>(ATable.size() * sizeof(std::int64_t));
  if (::pread(Fd, ATable.data(), static_cast<std::size_t>(Bytes), Head) != Bytes) Fatal("pread");
  return Fd;
}

void BM_Read10k_Pread(benchmark::State& AState) {
  NeedReadSets();
  std::vector<char> Buf(kBlockSize);
  std::vector<std::int64_t> Table;
  for (auto _ : AState) {
    const int Fd = OpenPlain(PathOf("read.bin"), Table, kBlocks);
    std::uint64_t S = 0;
    for (int I = 0; I < kBlocks; ++I) {
      const auto Size = static_cast<std::size_t>(Table[2 * I + 1]);
      if (::pread(Fd, Buf.data(), Size, Table[2 * I]) != static_cast<ssize_t>(Size)) Fatal("pread");
      S += Sum(Buf.data(), kBlockSize);
    }
    ::close(Fd);
    benchmark::DoNotOptimize(S);
  }
  AState.SetBytesProcessed(AState.iterations() * kBlocks * kBlockSize);
}

// Random 16 KiB reads from the large data set; the same block sequence for every peer.

int LargeBlocks() {
  return static_cast<int>(GLargeMiB * 1024 * 1024 / kLargeBlockSize);
}

struct TLargeSets {
  std::vector<int> Order;
  TLargeSets() {
    WriteDataFile(PathOf("large.dat"), LargeBlocks(), kLargeBlockSize);
    WriteSqlite(PathOf("large.db"), LargeBlocks(), kLargeBlockSize);
    WritePlain(PathOf("large.bin"), LargeBlocks(), kLargeBlockSize);
    ::sync();
    std::mt19937 Random(42);
    Order.resize(1 << 16);
    for (int& I : Order) I = static_cast<int>(Random() % static_cast<unsigned>(LargeBlocks()));
  }
};
const TLargeSets& LargeSets() {
  static TLargeSets Sets;
  return Sets;
}

void BM_Random16K_OpenBlock(benchmark::State& AState) {
  const auto& Order = LargeSets().Order;
  std::unique_ptr<TDataManager> M(TDataManager::CreateReadFile(PathOf("large.dat"), {kProgramId}));
  std::vector<char> Buf(kLargeBlockSize);
  std::size_t K = 0;
  for (auto _ : AState) {
    const int I = Order[K++ & (Order.size() - 1)];
    M->OpenBlock(I);
    M->dmReadBuffer(Buf.data(), kLargeBlockSize, I);
    M->CloseBlock(I);
    benchmark::DoNotOptimize(Buf.data());
  }
  M->Close();
  AState.SetBytesProcessed(AState.iterations() * kLargeBlockSize);
}

void BM_Random16K_GetBlock(benchmark::State& AState) {
  const auto& Order = LargeSets().Order;
  std::unique_ptr<TDataManager> M(TDataManager::CreateOpenFile(PathOf("large.dat"), 0, {kProgramId}));
  std::size_t K = 0;
  for (auto _ : AState) {
    const int I = Order[K++ & (Order.size() - 1)];
    TDataStream* B = nullptr;
    M->GetBlock(I, B);
    benchmark::DoNotOptimize(B->GetMemory());
    delete B;
    M->CloseBlock(I);
  }
  M->Close();
  AState.SetBytesProcessed(AState.iterations() * kLargeBlockSize);
}

void BM_Random16K_SQLiteBlob(benchmark::State& AState) {
  const auto& Order = LargeSets().Order;
  sqlite3* Db = nullptr;
  Check(sqlite3_open_v2(PathOf("large.db").c_str(), &Db, SQLITE_OPEN_READONLY, nullptr), Db);
  sqlite3_blob* Blob = nullptr;
  Check(sqlite3_blob_open(Db, "main", "blocks", "data", 0, 0, &Blob), Db);
  std::vector<char> Buf(kLargeBlockSize);
  std::size_t K = 0;
  for (auto _ : AState) {
    const int I = Order[K++ & (Order.size() - 1)];
    Check(sqlite3_blob_reopen(Blob, I), Db);
    Check(sqlite3_blob_read(Blob, Buf.data(), kLargeBlockSize, 0), Db);
    benchmark::DoNotOptimize(Buf.data());
  }
  sqlite3_blob_close(Blob);
  sqlite3_close(Db);
  AState.SetBytesProcessed(AState.iterations() * kLargeBlockSize);
}

void BM_Random16K_Pread(benchmark::State& AState) {
  const auto& Order = LargeSets().Order;
  std::vector<std::int64_t> Table;
  const int Fd = OpenPlain(PathOf("large.bin"), Table, LargeBlocks());
  std::vector<char> Buf(kLargeBlockSize);
  std::size_t K = 0;
  for (auto _ : AState) {
    const int I = Order[K++ & (Order.size() - 1)];
    if (::pread(Fd, Buf.data(), kLargeBlockSize, Table[2 * static_cast<std::size_t>(I)]) != kLargeBlockSize)
      Fatal("pread");
    benchmark::DoNotOptimize(Buf.data());
  }
  ::close(Fd);
  AState.SetBytesProcessed(AState.iterations() * kLargeBlockSize);
}

}  // namespace

BENCHMARK(BM_Write10k_DataManager)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write10k_SQLite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write10k_SQLiteWalFull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write10k_SQLiteNoSync)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write10k_Pwrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read10k_GetBlock)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read10k_OpenBlock)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read10k_OpenBlockLongInts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read10k_SQLiteBlob)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read10k_Pread)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // --datafile_mib=N is ours; the rest goes to the benchmark library.
  std::vector<char*> Args;
  if (std::getenv("LOMA_BENCH_SMOKE")) GLargeMiB = 16;
  for (int I = 0; I < argc; ++I) {
    if (std::strncmp(argv[I], "--datafile_mib=", 15) == 0)
      GLargeMiB = std::strtol(argv[I] + 15, nullptr, 10);
    else
      Args.push_back(argv[I]);
  }
  if (GLargeMiB > 0) {
    benchmark::RegisterBenchmark("BM_Random16K_OpenBlock", BM_Random16K_OpenBlock)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_Random16K_GetBlock", BM_Random16K_GetBlock)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_Random16K_SQLiteBlob", BM_Random16K_SQLiteBlob)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_Random16K_Pread", BM_Random16K_Pread)->Unit(benchmark::kMicrosecond);
  }
  std::string Template = (std::filesystem::temp_directory_path() / "loma-bench-XXXXXX").string();
  if (!::mkdtemp(Template.data())) Fatal("mkdtemp");
  GDir = Template;
  int Count = static_cast<int>(Args.size());
  benchmark::Initialize(&Count, Args.data());
  if (benchmark::ReportUnrecognizedArguments(Count, Args.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code Ignored;
  std::filesystem::remove_all(GDir, Ignored);
  return 0;
}
