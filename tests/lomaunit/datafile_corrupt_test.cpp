// Truncated and corrupted data files: refused with the manager's error or the stream's read error,
// never a crash, a hang or an allocation of an implausible size.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <random>

#include "ExpectError.h"
#include "datafile_fixture.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/FileOps.h"
#include "platform/rtl/GlobalMemory.h"

using namespace loma;
using namespace loma::test;
using namespace vcl::literals;
using vcl::Cardinal;
using vcl::LongInt;

namespace {

// A valid file: blocks 1 (12 bytes at 48) and 2 (20 bytes at 60), table at 80 (2 entries), comment at
// 116 ("note").
const TDocument kDoc{{{1, "twelve bytes"}, {2, std::string(20, 'x')}}, "note"};

std::string ValidFile() {
  TTempDir Dir;
  WriteDocumentFile(Dir.File("v.dat"), 7, kDoc);
  return ReadFileBytes(Dir.File("v.dat"));
}

enum class TOutcome { Accepted, Unreadable, ReadError };

// How opening the bytes as a file ends.
TOutcome OpenOutcome(const std::string& ABytes) {
  TTempDir Dir;
  const std::string Path = Dir.File("c.dat");
  WriteFileBytes(Path, ABytes);
  try {
    std::unique_ptr<TDataManager> M(TDataManager::CreateReadFile(Path, {7}));
    M->Close();
    return TOutcome::Accepted;
  } catch (const EDataManagerError& E) {
    EXPECT_EQ(E.GetMessage(),
              "'" + vcl::ExpandFileName(Path) + "' - TDataManager\r" + "Chyba při načítání obslužných dat."_cp);
    return TOutcome::Unreadable;
  } catch (const vcl::EReadError&) {
    return TOutcome::ReadError;
  }
}

TEST(DataFileCorrupt, HandMadeFiles) {
  const std::string Valid = ValidFile();
  ASSERT_EQ(Valid.size(), 124u);
  ASSERT_EQ(Get32(Valid, 40), 80);
  ASSERT_EQ(Get32(Valid, 44), 116);
  auto With = [&](std::size_t AOffset, LongInt AValue) {
    std::string B = Valid;
    Put32(B, AOffset, AValue);
    return B;
  };
  struct TCase {
    const char* Name;
    std::string Bytes;
    TOutcome Expected;
  } Cases[] = {
      {"valid", Valid, TOutcome::Accepted},
      {"empty file", "", TOutcome::ReadError},
      {"header cut short", Valid.substr(0, 30), TOutcome::ReadError},
      {"header only", Valid.substr(0, 48), TOutcome::Unreadable},
      {"comment cut short", Valid.substr(0, 122), TOutcome::Unreadable},
      {"table position past the end", With(40, 124), TOutcome::Unreadable},
      {"table position far out", With(40, 0x7FFFFFFE), TOutcome::Unreadable},
      {"table position negative", With(40, -4), TOutcome::Unreadable},
      {"comment position past the end", With(44, 121), TOutcome::Unreadable},
      {"comment position negative", With(44, -1), TOutcome::Unreadable},
      {"comment longer than the file", With(116, 5), TOutcome::Unreadable},
      {"comment length huge", With(116, 0x7FFFFFFF), TOutcome::Unreadable},
      {"comment length negative", With(116, -1), TOutcome::Unreadable},
      {"count beyond the file", With(80, 3), TOutcome::Unreadable},
      {"count huge", With(80, 0x7FFFFFFF), TOutcome::Unreadable},
      {"count negative", With(80, -1), TOutcome::Unreadable},
      {"block size negative", With(92, -1), TOutcome::Unreadable},
      {"block position negative", With(88, -48), TOutcome::Unreadable},
      {"fewer entries than stored", With(80, 1), TOutcome::Accepted},
      {"block outside the file", With(88, 1000), TOutcome::Accepted},
      {"block size beyond the file", With(92, 0x7FFFFFFF), TOutcome::Accepted},
      {"duplicate and odd numbers", With(100, 1), TOutcome::Accepted},
  };
  for (const auto& C : Cases) EXPECT_EQ(OpenOutcome(C.Bytes), C.Expected) << C.Name;
}

// A damaged table that places a block in the header: the block reads the header's bytes, and storing
// it writes it at the end of the file, never over the header.
TEST(DataFileCorrupt, BlockInsideTheHeaderIsNotStoredOverIt) {
  TTempDir Dir;
  const std::string Path = Dir.File("c.dat");
  std::string Bytes = ValidFile();
  Put32(Bytes, 88, 4);  // block 1 (12 bytes): at offset 4, over the file mark
  WriteFileBytes(Path, Bytes);
  {
    std::unique_ptr<TDataManager> M(TDataManager::CreateOpenFile(Path, 0, {7}));
    TDataStream* S = nullptr;
    ASSERT_TRUE(M->GetBlock(1, S));
    EXPECT_EQ(std::string(static_cast<const char*>(S->GetMemory()), 12), Bytes.substr(4, 12));
    S->SetPosition(0);
    S->WriteBuffer("TWELVE BYTES", 12);
    M->SetBlock(S);
    M->Close();
  }
  const TDocument Doc = ReadDocumentFile(Path, 7);
  ASSERT_EQ(Doc.Blocks.size(), 2u);
  EXPECT_EQ(Doc.Blocks[0], std::make_pair(LongInt{1}, std::string("TWELVE BYTES")));
  EXPECT_EQ(Doc.Blocks[1], kDoc.Blocks[1]);
  EXPECT_EQ(Doc.Comment, kDoc.Comment);
}

TEST(DataFileCorrupt, BlockOutsideTheFileFailsWhenRead) {
  TTempDir Dir;
  const std::string Path = Dir.File("c.dat");
  std::string Bytes = ValidFile();
  Put32(Bytes, 92, 0x7FFFFFF0);  // block 1: a size far beyond the file
  Put32(Bytes, 104, 4000);       // block 2: a position beyond the file
  WriteFileBytes(Path, Bytes);
  std::unique_ptr<TDataManager> M(TDataManager::CreateOpenFile(Path, 0, {7}));
  EXPECT_EQ(M->SizeBlock(1), 0x7FFFFFF0);
  TDataStream* S = nullptr;
  EXPECT_THROW(M->GetBlock(1, S), vcl::EReadError);  // refused before allocating
  EXPECT_EQ(S, nullptr);
  EXPECT_THROW(M->GetBlock(2, S), vcl::EReadError);
  ASSERT_TRUE(M->OpenBlock(2));
  EXPECT_THROW(M->dmReadLongInt(2), vcl::EReadError);
  char Buf[20];
  EXPECT_THROW(M->dmReadBuffer(Buf, 20, 2), vcl::EReadError);
  M->CloseBlock(2);
  // A failed GetBlock leaves the block idle.
  ASSERT_TRUE(M->OpenBlock(1));
  EXPECT_EQ(M->dmReadLongInt(1), Get32("twelve bytes", 0));
  M->CloseBlock(1);
  // Nothing needed a pack: the close appends a table that keeps the entries as they were.
  M->Close();
  std::unique_ptr<TDataManager> R(TDataManager::CreateReadFile(Path, {7}));
  EXPECT_EQ(R->SizeBlock(1), 0x7FFFFFF0);
  R->Close();

  // A block that reaches past the largest position of a data file: positions in it are not in the file.
  Bytes = ValidFile();
  Put32(Bytes, 104, 0x7FFFFFF0);
  WriteFileBytes(Path, Bytes);
  R.reset(TDataManager::CreateReadFile(Path, {7}));
  ASSERT_TRUE(R->OpenBlock(2));
  EXPECT_THROW(R->dmPosition(2, 20), vcl::EReadError);
  EXPECT_THROW(R->dmReadLongInt(2), vcl::EReadError);
  R->CloseBlock(2);
}

// Opens the bytes through a memory block in a writing mode, reads every block both ways, stores one
// back and closes. Only the manager's own errors and the stream's read error may come out. Returns
// whether the data file was opened.
bool Exercise(const std::string& ABytes) {
  const vcl::HGLOBAL H = vcl::GlobalAlloc(vcl::GMEM_MOVEABLE, ABytes.size());
  if (!ABytes.empty()) {
    std::memcpy(vcl::GlobalLock(H), ABytes.data(), ABytes.size());
    vcl::GlobalUnlock(H);
  }
  bool Opened = false;
  try {
    std::unique_ptr<TDataManager> M(TDataManager::CreateOpenHandle(H, 0, {7}));
    Opened = true;
    const TDataFileBlocks& Blocks = M->GetBlocks();
    for (LongInt I = 0; I < Blocks.GetCount() && I < 64; ++I) {
      const LongInt N = Blocks.Block(I)->BlockNumber;
      if (N < 0 || N > 65535) continue;
      try {
        if (M->OpenBlock(N)) {
          char Buf[64];
          M->dmReadBuffer(Buf, std::min<LongInt>(std::max<LongInt>(M->SizeBlock(N), 0), 64), N);
          M->dmReadLongInt(N);
          try {
            M->dmPosition(N, M->SizeBlock(N));
            M->dmSeek(N, -4);
            M->dmReadLongInt(N);
          } catch (const EDataManagerError&) {
          }
        }
      } catch (const vcl::EReadError&) {
      }
      M->CloseBlock(N);
      TDataStream* S = nullptr;
      try {
        if (M->GetBlock(N, S)) {
          if (I % 2 == 0) S->Seek(0, vcl::soEnd);  // grown: the close packs
          WriteLongInt(S, 1);
          M->SetBlock(S);
        }
      } catch (const vcl::EReadError&) {
      }
    }
    M->Close();
  } catch (const EDataManagerError&) {
  } catch (const vcl::EReadError&) {
  }
  vcl::GlobalFree(H);
  return Opened;
}

TEST(DataFileCorrupt, RandomMutationsOfAValidFile) {
  const std::string Valid = ValidFile();
  // A close that cannot pack a damaged file fails again in the destructor, which reports it.
  TDestructorErrors Reported;
  std::mt19937 Random(20261224);
  const auto Start = std::chrono::steady_clock::now();
  int Opened = 0, Refused = 0;
  for (int Round = 0; Round < 20000; ++Round) {
    std::string B = Valid;
    switch (Round % 4) {
      case 0:  // a few bytes changed anywhere
        for (int K = 1 + static_cast<int>(Random() % 4); K > 0; --K)
          B[Random() % B.size()] = static_cast<char>(Random());
        break;
      case 1:  // one 32-bit field of the header, table or comment given a random or extreme value
      {
        static const std::size_t Fields[] = {40, 44, 80, 84, 88, 92, 96, 100, 104, 108, 112, 116};
        static const LongInt Extremes[] = {0, -1, 1, 48, 0x7FFFFFFF, static_cast<LongInt>(0x80000000), 123, 124};
        const LongInt V = Random() % 2 ? static_cast<LongInt>(Random()) : Extremes[Random() % std::size(Extremes)];
        Put32(B, Fields[Random() % std::size(Fields)], V);
        break;
      }
      case 2:  // cut short
        B.resize(Random() % B.size());
        break;
      default:  // extended with garbage and the table moved there
        for (int K = static_cast<int>(Random() % 40); K > 0; --K) B += static_cast<char>(Random());
        Put32(B, 40, static_cast<LongInt>(Valid.size() + Random() % 40));
        break;
    }
    ++(Exercise(B) ? Opened : Refused);
  }
  // Both paths are taken often.
  EXPECT_GT(Opened, 4000);
  EXPECT_GT(Refused, 4000);
  // Named files take the same paths; a thousand of them through the file stream.
  for (int Round = 0; Round < 1000; ++Round) {
    std::string B = Valid;
    for (int K = 1 + static_cast<int>(Random() % 4); K > 0; --K)
      B[40 + Random() % (B.size() - 40)] = static_cast<char>(Random());
    const TOutcome Outcome = OpenOutcome(B);
    EXPECT_TRUE(Outcome == TOutcome::Accepted || Outcome == TOutcome::Unreadable || Outcome == TOutcome::ReadError);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - Start, std::chrono::seconds(20));
}

}  // namespace
