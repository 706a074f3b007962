#pragma once
// One input for the data file reader: the input is a data file, opened from a movable memory block
// and from a named file in a temporary folder, each read-only and then for writing. Every block is
// read both ways (GetBlock and OpenBlock with the direct reads), an object and a string list are
// loaded from it, and the manager is closed. Only the library's own exceptions may leave the data
// manager; GetBlock and the direct reads give the same bytes; a file that opens for writing, has
// every block stored back unchanged and closes must open again with the same block contents.
// Anything else aborts, so that the fuzzer and the corpus replay report it.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "lomaunit/LomaUnit.h"
#include "lomaunit/datafile/DataFile.h"
#include "platform/rtl/DestructorError.h"
#include "platform/rtl/GlobalMemory.h"

namespace loma::fuzz {

// The program identifier of every seed; a file of another program is refused at open.
inline constexpr vcl::LongInt kDataFileProgramId = 0x5A5546;

[[noreturn]] inline void DataFileFinding(const char* AWhat) {
  std::fprintf(stderr, "data file finding: %s\n", AWhat);
  std::abort();
}

// Runs AStep; the library's own exceptions are an outcome, anything else a finding.
template <class F>
bool Attempt(F&& AStep) {
  try {
    AStep();
    return true;
  } catch (const vcl::Exception&) {
    return false;
  } catch (...) {
    DataFileFinding("an exception that is not the library's own left the data manager");
  }
}

using TBlockBytes = std::map<vcl::LongInt, std::string>;

// The distinct block numbers of the table, in table order.
inline std::vector<vcl::LongInt> BlockNumbers(const TDataManager& AManager) {
  std::vector<vcl::LongInt> Numbers;
  const TDataFileBlocks& Blocks = AManager.GetBlocks();
  for (vcl::LongInt I = Blocks.GetFirstIndex(); I <= Blocks.GetLastIndex(); ++I) {
    const vcl::LongInt N = Blocks.Block(I)->BlockNumber;
    if (std::find(Numbers.begin(), Numbers.end(), N) == Numbers.end()) Numbers.push_back(N);
  }
  return Numbers;
}

// Direct reads of every block: its bytes (in pieces, so that a table entry far beyond the file
// allocates nothing), every typed read, an object and a string list. The bytes read are kept in
// ABytes when every read of them succeeded.
inline void ReadDirect(TDataManager& AManager, vcl::LongInt AFileSize, TBlockBytes* ABytes) {
  for (const vcl::LongInt N : BlockNumbers(AManager)) {
    vcl::LongInt Size = 0;
    if (!Attempt([&] { Size = AManager.SizeBlock(N); })) continue;  // a number out of range in the table
    vcl::LongInt RecordSize = 0;
    const TDataFileBlocks& Blocks = AManager.GetBlocks();
    for (vcl::LongInt I = Blocks.GetLastIndex(); I >= Blocks.GetFirstIndex(); --I)
      if (Blocks.Block(I)->BlockNumber == N) RecordSize = Blocks.Block(I)->RecordSize;
    // One read takes at most the record size.
    const vcl::LongInt PieceSize = RecordSize > 0 && RecordSize < 4096 ? RecordSize : 4096;
    bool Opened = false;
    if (!Attempt([&] { Opened = AManager.OpenBlock(N); }) || !Opened) continue;
    std::string Bytes;
    const bool Whole = Attempt([&] {
      char Piece[4096];
      // A read never gives more than the file holds, so a few pieces past its size end the loop.
      for (vcl::LongInt Left = Size, Rounds = AFileSize / PieceSize + 2; Left > 0 && Rounds > 0; --Rounds) {
        const vcl::LongInt Count = std::min(Left, PieceSize);
        std::memset(Piece, 0, sizeof Piece);
        AManager.dmReadBuffer(Piece, Count, N);
        Bytes.append(Piece, static_cast<std::size_t>(Count));
        Left -= Count;
      }
    });
    if (Whole && ABytes && static_cast<vcl::LongInt>(Bytes.size()) == Size) (*ABytes)[N] = Bytes;
    Attempt([&] {
      AManager.dmPosition(N, 0);
      AManager.dmReadChar(N);
      AManager.dmReadBoolean(N);
      AManager.dmReadShortInt(N);
      AManager.dmReadByte(N);
      AManager.dmReadSmallInt(N);
      AManager.dmReadWord(N);
      AManager.dmReadLongInt(N);
      AManager.dmReadComp(N);
      AManager.dmReadSingle(N);
      AManager.dmReadDouble(N);
      AManager.dmReadExtended(N);
      AManager.dmSeek(N, -3);
      AManager.dmReadString(N);
    });
    Attempt([&] {
      AManager.dmPosition(N, 0);
      AManager.dmReadString(N);
    });
    Attempt([&] {
      AManager.dmPosition(N, 0);
      void* Data = nullptr;
      delete AManager.dmLoadLomaObject(N, Data);
    });
    Attempt([&] {
      AManager.dmPosition(N, 0);
      delete AManager.dmLoadStringList(N);
    });
    Attempt([&] { AManager.CloseBlock(N); });
  }
}

// Every block handed out with GetBlock, its stream read as an object, and stored back unchanged.
inline void ReadAndStoreBack(TDataManager& AManager, TBlockBytes& ABytes) {
  for (const vcl::LongInt N : BlockNumbers(AManager)) {
    TDataStream* Stream = nullptr;
    bool Got = false;
    if (!Attempt([&] { Got = AManager.GetBlock(N, Stream); }) || !Got || !Stream) continue;
    ABytes[N] = std::string(static_cast<const char*>(Stream->GetMemory()), static_cast<std::size_t>(Stream->GetSize()));
    Attempt([&] {
      void* Data = nullptr;
      delete TLomaObject::LoadStream(Stream, Data);
    });
    Attempt([&] { Stream->SetPosition(0); });
    if (!Attempt([&] { AManager.SetBlock(Stream); })) delete Stream;  // a refused stream stays with us
  }
}

// Closes and destroys the manager; true when Close succeeded.
inline bool CloseManager(std::unique_ptr<TDataManager>& AManager) {
  const bool Closed = Attempt([&] { AManager->Close(); });
  AManager.reset();  // a manager left open closes in its destructor, which reports and never throws
  return Closed;
}

inline vcl::HGLOBAL BlockOf(const unsigned char* AData, std::size_t ASize) {
  const vcl::HGLOBAL H = vcl::GlobalAlloc(vcl::GMEM_MOVEABLE, ASize);
  if (H == 0) DataFileFinding("no memory block for the input");
  if (ASize > 0) {
    std::memcpy(vcl::GlobalLock(H), AData, ASize);
    vcl::GlobalUnlock(H);
  }
  return H;
}

inline void QuietDestructorError(const char*, const std::exception&) noexcept {}

// The process's temporary folder for the named-file pass, removed when the process ends.
inline const std::string& FuzzFolder() {
  struct TFolder {
    std::string Path;
    TFolder() {
      char Pattern[] = "/tmp/fuzz_datafile.XXXXXX";
      if (!mkdtemp(Pattern)) DataFileFinding("no temporary folder");
      Path = Pattern;
    }
    ~TFolder() {
      std::error_code Ignored;
      std::filesystem::remove_all(Path, Ignored);
    }
  };
  static const TFolder Folder;
  return Folder.Path;
}

// Opened for writing with AOpen, every block read both ways and stored back unchanged, then closed;
// when the close succeeded, AReopen (nil: the data is gone) must open it read-only again with the same
// bytes in every block. ASizeNow gives the closed file's size.
template <class TOpen, class TReopen, class TSize>
void StoreBack(TOpen&& AOpen, TReopen&& AReopen, TSize&& ASizeNow, vcl::LongInt AFileSize) {
  std::unique_ptr<TDataManager> M;
  if (!Attempt([&] { M.reset(AOpen()); }) || !M) return;
  TBlockBytes Before, Handed;
  ReadDirect(*M, AFileSize, &Before);
  ReadAndStoreBack(*M, Handed);
  for (const auto& [N, Bytes] : Before)
    if (Handed.count(N) != 0 && Handed[N] != Bytes) DataFileFinding("GetBlock and the direct reads differ");
  if (!CloseManager(M)) return;
  std::unique_ptr<TDataManager> Again;
  bool Gone = false;
  if (!Attempt([&] {
        Again.reset(AReopen());
        Gone = !Again;
      }) ||
      (!Again && !Gone))
    DataFileFinding("a data file closed by the data manager does not open again");
  if (Gone) return;
  TBlockBytes After;
  ReadDirect(*Again, ASizeNow(), &After);
  if (!CloseManager(Again)) DataFileFinding("a reopened data file does not close");
  for (const auto& [N, Bytes] : Before)
    if (After.count(N) == 0 ? !Bytes.empty() : After[N] != Bytes) {
      std::fprintf(stderr, "block %d: %zu bytes before, %zu after%s\n", N, Bytes.size(), After[N].size(),
                   After.count(N) == 0 ? " (not read)" : "");
      DataFileFinding("a block changed when the file was stored back");
    }
}

inline void LoadDataFileInput(const unsigned char* AData, std::size_t ASize) {
  // A manager that a failed Close left open reports from its destructor; that is an outcome here.
  const auto Previous = vcl::SetDestructorErrorHandler(&QuietDestructorError);
  const vcl::LongInt FileSize = static_cast<vcl::LongInt>(std::min<std::size_t>(ASize, 0x7FFFFFFF));
  const TDataManager::TProgramIds Ids{kDataFileProgramId};

  // Read-only from a memory block.
  vcl::HGLOBAL H = BlockOf(AData, ASize);
  {
    std::unique_ptr<TDataManager> M;
    if (Attempt([&] { M.reset(TDataManager::CreateReadHandle(H, Ids)); }) && M) {
      ReadDirect(*M, FileSize, nullptr);
      CloseManager(M);
    }
  }
  vcl::GlobalFree(H);

  // For writing from a memory block: every block read and stored back, then closed; what closes must
  // open again with the same bytes in every block.
  H = BlockOf(AData, ASize);
  StoreBack([&] { return TDataManager::CreateOpenHandle(H, 0, Ids); },
            [&]() -> TDataManager* {
              if (vcl::GlobalFlags(H) == vcl::GMEM_INVALID_HANDLE) return nullptr;
              return TDataManager::CreateReadHandle(H, Ids);
            },
            [&] { return static_cast<vcl::LongInt>(vcl::GlobalSize(H)); }, FileSize);
  vcl::GlobalFree(H);

  // Read-only from a named file.
  const std::string Path = FuzzFolder() + "/input.dat";
  {
    std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
    Out.write(reinterpret_cast<const char*>(AData), static_cast<std::streamsize>(ASize));
    if (!Out) DataFileFinding("cannot write the input file");
  }
  {
    std::unique_ptr<TDataManager> M;
    if (Attempt([&] { M.reset(TDataManager::CreateReadFile(Path, Ids)); }) && M) {
      ReadDirect(*M, FileSize, nullptr);
      CloseManager(M);
    }
  }
  // For writing from the named file, as from the memory block (a file that needs packing is packed
  // into a new file that replaces it).
  StoreBack([&] { return TDataManager::CreateOpenFile(Path, 0, Ids); },
            [&] { return TDataManager::CreateReadFile(Path, Ids); },
            [&] { return static_cast<vcl::LongInt>(std::filesystem::file_size(Path)); }, FileSize);
  std::filesystem::remove(Path);
  vcl::SetDestructorErrorHandler(Previous);
}

}  // namespace loma::fuzz
