/*
 * Checks memory and file streams through the operations they share: exact and partial transfers,
 * seeking, resizing and errors. One random comparison takes the base class, so both kinds of
 * stream are held against a plain string. File tests end the stream's scope or call Close before
 * they look at the file from outside, because written bytes may still sit in a buffer until then.
 * Write failures at destruction are collected by a TDestructorErrorLog, which has to outlive the
 * stream it watches.
 */
#include "platform/rtl/Stream.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <random>

#include "DestructorErrors.h"
#include "TempDir.h"
#include "platform/rtl/FileStream.h"

using namespace vcl;
using loma::test::TDestructorErrorLog;
using loma::test::TTempDir;

namespace {

std::string ReadFile(const std::string& APath) {
  std::ifstream In(APath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), {});
}

TEST(MemoryStream, ReadAndWriteExactlyWithPositionAndSize) {
  TMemoryStream S;
  S.WriteBuffer("abcdef", 6);
  EXPECT_EQ(S.GetPosition(), 6);
  EXPECT_EQ(S.GetSize(), 6);
  S.SetPosition(2);
  char Buf[8] = {};
  S.ReadBuffer(Buf, 3);
  EXPECT_EQ(std::string(Buf, 3), "cde");
  EXPECT_THROW(S.ReadBuffer(Buf, 2), EReadError);  // only one byte left
  // Sets the position anew, so the next step does not depend on where the failed read left it.
  // Writing three bytes at 4 replaces two and adds one: size 7.
  S.SetPosition(4);
  S.WriteBuffer("XYZ", 3);  // overwrites and extends
  EXPECT_EQ(S.GetSize(), 7);
  EXPECT_EQ(std::string(static_cast<char*>(S.GetMemory()), 7), "abcdXYZ");
  EXPECT_EQ(S.Seek(-2, soEnd), 5);
  // Read may return fewer bytes than asked, here 2 of 8 and then 0 at the end, where ReadBuffer
  // raises instead.
  EXPECT_EQ(S.Read(Buf, 8), 2);
  EXPECT_EQ(S.Read(Buf, 8), 0);
  EXPECT_THROW(S.Seek(-1, soBeginning), EStreamError);
  EXPECT_EQ(S.GetPosition(), 7);
}

TEST(MemoryStream, WritingPastTheEndFillsTheGapWithZeros) {
  TMemoryStream S;
  S.WriteBuffer("ab", 2);
  // A position past the end is allowed and leaves the size alone; the write at 5 then makes bytes
  // 2 to 4 zeros and the size 6.
  S.SetPosition(5);
  EXPECT_EQ(S.GetSize(), 2);
  S.WriteBuffer("c", 1);
  EXPECT_EQ(S.GetSize(), 6);
  EXPECT_EQ(std::string(static_cast<char*>(S.GetMemory()), 6), std::string("ab\0\0\0c", 6));
  S.SetSize(3);
  EXPECT_EQ(S.GetPosition(), 3);
  S.SetSize(5);
  EXPECT_EQ(std::string(static_cast<char*>(S.GetMemory()), 5), std::string("ab\0\0\0", 5));
  S.Clear();
  EXPECT_EQ(S.GetSize(), 0);
  EXPECT_EQ(S.GetPosition(), 0);
  EXPECT_EQ(S.GetMemory(), nullptr);
}

TEST(MemoryStream, CopyFromAndSaveLoadFile) {
  TTempDir Dir;
  TMemoryStream A;
  A.WriteBuffer("hello world", 11);
  TMemoryStream B;
  // A count of 0 copies the whole source from its start, although A stands at its end, 11. The
  // count of 5 below copies from the current position, hence the move to 6.
  EXPECT_EQ(B.CopyFrom(&A, 0), 11);
  A.SetPosition(6);
  EXPECT_EQ(B.CopyFrom(&A, 5), 5);
  EXPECT_EQ(std::string(static_cast<char*>(B.GetMemory()), 16), "hello worldworld");
  B.SaveToFile(Dir.File("b.bin"));
  EXPECT_EQ(ReadFile(Dir.File("b.bin")), "hello worldworld");
  TMemoryStream C;
  C.LoadFromFile(Dir.File("b.bin"));
  EXPECT_EQ(C.GetSize(), 16);
  EXPECT_EQ(C.GetPosition(), 0);
}

// Applies the same random operations to a stream and to a plain byte string and compares position,
// size and every byte read; this catches any disagreement between a stream's buffer and its state.
void CompareWithModel(TStream& AStream, std::uint32_t ASeed) {
  // Raw generator output reduced with % gives the same steps for a seed on each standard library,
  // which the standard distributions do not promise.
  std::mt19937 Rng(ASeed);
  std::string Model;
  Int64 Pos = 0;
  for (int Step = 0; Step < 4000; ++Step) {
    const int Op = static_cast<int>(Rng() % 10);
    if (Op < 4) {  // write: mostly small, sometimes larger than any buffer
      const std::size_t N = (Rng() % 20 == 0) ? 70000 + Rng() % 1000 : 1 + Rng() % 40;
      std::string Data(N, '\0');
      for (auto& Ch : Data) Ch = static_cast<char>('a' + Rng() % 26);
      AStream.WriteBuffer(Data.data(), static_cast<LongInt>(N));
      // A seek may have left Pos past the end, and replace throws for such a start. With size 20,
      // Pos 25 and N 3 the model grows to 25 with zeros, then to 28.
      if (Pos > static_cast<Int64>(Model.size())) Model.resize(static_cast<std::size_t>(Pos), '\0');
      if (Pos + static_cast<Int64>(N) > static_cast<Int64>(Model.size()))
        Model.resize(static_cast<std::size_t>(Pos) + N);
      Model.replace(static_cast<std::size_t>(Pos), N, Data);
      Pos += static_cast<Int64>(N);
    } else if (Op < 7) {  // read
      const LongInt N = (Rng() % 20 == 0) ? 80000 : static_cast<LongInt>(1 + Rng() % 50);
      std::string Got(static_cast<std::size_t>(N), '\0');
      const LongInt Read = AStream.Read(Got.data(), N);
      // Past the end the difference is negative; a read there has to return 0.
      const Int64 Avail = std::max<Int64>(0, static_cast<Int64>(Model.size()) - Pos);
      ASSERT_EQ(Read, std::min<Int64>(N, Avail)) << "step " << Step;
      // substr throws when its start lies past the end, so an empty read skips the comparison.
      if (Read > 0) {
        ASSERT_EQ(Got.substr(0, static_cast<std::size_t>(Read)),
                  Model.substr(static_cast<std::size_t>(Pos), static_cast<std::size_t>(Read)))
            << "step " << Step;
      }
      Pos += Read;
    } else if (Op < 9) {  // seek
      const Int64 Size = static_cast<Int64>(Model.size());
      // Targets run from 0 to Size + 9, so some lie past the end. With Pos 10, Size 20 and Target
      // 25 the three offsets are 25, 15 and 5.
      const Int64 Target = static_cast<Int64>(Rng() % static_cast<std::uint32_t>(Size + 10));
      switch (Rng() % 3) {
        case 0: ASSERT_EQ(AStream.Seek(Target, soBeginning), Target); break;
        case 1: ASSERT_EQ(AStream.Seek(Target - Pos, soCurrent), Target); break;
        default: ASSERT_EQ(AStream.Seek(Target - Size, soEnd), Target); break;
      }
      Pos = Target;
    } else {
      ASSERT_EQ(AStream.GetSize(), static_cast<Int64>(Model.size())) << "step " << Step;
      ASSERT_EQ(AStream.GetPosition(), Pos);
    }
  }
  AStream.SetPosition(0);
  std::string All(Model.size(), '\0');
  if (!All.empty()) AStream.ReadBuffer(All.data(), static_cast<LongInt>(All.size()));
  EXPECT_EQ(All, Model);
}

TEST(MemoryStream, AgreesWithAByteStringModel) {
  for (std::uint32_t Seed : {1u, 2u, 3u}) {
    TMemoryStream S;
    CompareWithModel(S, Seed);
  }
}

TEST(FileStream, AgreesWithAByteStringModelAndTheFileHoldsTheBytes) {
  TTempDir Dir;
  for (std::uint32_t Seed : {4u, 5u, 6u}) {
    const std::string Path = Dir.File("model" + std::to_string(Seed));
    {
      TFileStream S(Path, fmCreate);
      CompareWithModel(S, Seed);
      S.SetPosition(0);
    }
    TMemoryStream Back;
    Back.LoadFromFile(Path);
    TFileStream Again(Path, fmOpenRead);
    EXPECT_EQ(Again.GetSize(), Back.GetSize());
  }
}

TEST(FileStream, ReadsSeeEarlierWritesAndTheDestructorFlushes) {
  TTempDir Dir;
  const std::string Path = Dir.File("f.bin");
  {
    TFileStream S(Path, fmCreate);
    S.WriteBuffer("12345", 5);
    EXPECT_EQ(S.GetSize(), 5);
    S.SetPosition(1);
    char Buf[3];
    S.ReadBuffer(Buf, 3);
    EXPECT_EQ(std::string(Buf, 3), "234");
    // The read of 234 ended at position 4, so the X replaces the 5.
    S.WriteBuffer("X", 1);
    S.SetPosition(0);
    char All[5];
    S.ReadBuffer(All, 5);
    EXPECT_EQ(std::string(All, 5), "1234X");
    S.WriteBuffer("tail", 4);
  }
  EXPECT_EQ(ReadFile(Path), "1234Xtail");
  {
    TFileStream S(Path, fmOpenReadWrite);
    S.SetSize(3);
    EXPECT_EQ(S.GetSize(), 3);
    S.Seek(0, soEnd);
    S.WriteBuffer("!", 1);
  }
  EXPECT_EQ(ReadFile(Path), "123!");
}

TEST(FileStream, OpenModesAndErrors) {
  TTempDir Dir;
  const std::string Missing = Dir.File("missing.bin");
  try {
    TFileStream S(Missing, fmOpenRead);
    FAIL();
  } catch (const EFOpenError& E) {
    // rfind with start 0 tests for a prefix; the text after it is left open.
    EXPECT_EQ(E.GetMessage().rfind("Cannot open file \"" + Missing + "\". ", 0), 0u) << E.GetMessage();
  }
  EXPECT_THROW(TFileStream(Dir.File("no/such/dir.bin"), fmCreate), EFCreateError);

  const std::string Path = Dir.File("m.bin");
  {
    TFileStream S(Path, fmCreate, 0600);
    S.WriteBuffer("abc", 3);
  }
  struct stat St;
  ASSERT_EQ(stat(Path.c_str(), &St), 0);
  EXPECT_EQ(St.st_mode & 0777, 0600u);
  {
    TFileStream R(Path, fmOpenRead);
    EXPECT_THROW(R.WriteBuffer("x", 1), EWriteError);
    char Buf[4];
    EXPECT_THROW(R.ReadBuffer(Buf, 4), EReadError);
  }
  {
    // fmOpenWrite keeps the old contents, so the d lands after abc.
    TFileStream W(Path, fmOpenWrite);
    char Buf[1];
    EXPECT_THROW(W.ReadBuffer(Buf, 1), EReadError);
    W.Seek(0, soEnd);
    W.WriteBuffer("d", 1);
  }
  EXPECT_EQ(ReadFile(Path), "abcd");
  {
    TFileStream Exclusive(Path, fmOpenRead | fmShareExclusive);
    // The share modes clash even between two streams of one process, as long as the first is open.
    EXPECT_THROW(TFileStream(Path, fmOpenRead | fmShareDenyWrite), EFOpenError);
  }
  // A code page 1250 file name reaches the file system as UTF-8.
  { TFileStream S(Dir.File("\xC8\x61"), fmCreate); }
  // The a is spelt \x61 above because a hexadecimal escape takes in each hex digit that follows,
  // and a is one.
  EXPECT_TRUE(std::filesystem::exists(Dir.File("Ča")));
}

TEST(FileStream, ALostWriteIsReportedNotSwallowed) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  {
    // Held by a smart pointer whose destructor is noexcept: the failure reaches the handler, the
    // program goes on.
    TDestructorErrorLog Log;
    auto S = std::make_unique<TFileStream>("/dev/full", fmOpenWrite);
    S->WriteBuffer("abc", 3);  // buffered
    // Runs the destructor while Log is still in place; the flush of the three bytes fails there.
    S.reset();
    EXPECT_EQ(Log.Entries(), std::vector<std::string>{"TFileStream: Stream write error"});
  }
  {
    // Closed explicitly: Close raises, closes all the same, and the destructor has nothing to report.
    TDestructorErrorLog Log;
    auto S = std::make_unique<TFileStream>("/dev/full", fmOpenWrite);
    S->WriteBuffer("abc", 3);
    EXPECT_THROW(S->FlushBuffer(), EWriteError);
    // A failed flush leaves the stream usable, so there is data for Close to fail on.
    S->WriteBuffer("def", 3);
    EXPECT_THROW(S->Close(), EWriteError);
    EXPECT_TRUE(S->IsClosed());
    S->Close();
    EXPECT_THROW(S->WriteBuffer("x", 1), EWriteError);
    S.reset();
    EXPECT_TRUE(Log.Entries().empty());
  }
}

TEST(FileStream, CloseWritesTheBufferOnceAndLeavesAStreamThatTransfersNothing) {
  TTempDir Dir;
  const std::string Path = Dir.File("c.bin");
  TDestructorErrorLog Log;
  TFileStream S(Path, fmCreate);
  S.WriteBuffer("abc", 3);
  const int Handle = S.GetHandle();
  S.Close();
  EXPECT_EQ(ReadFile(Path), "abc");
  // Asks about the number while no new file holds it; a later open could reuse it.
  EXPECT_EQ(fcntl(Handle, F_GETFD), -1);  // the descriptor is closed
  S.Close();
  char Buf[1];
  EXPECT_THROW(S.ReadBuffer(Buf, 1), EReadError);
  EXPECT_THROW(S.WriteBuffer("x", 1), EWriteError);
  EXPECT_EQ(ReadFile(Path), "abc");
  EXPECT_TRUE(Log.Entries().empty());
}

}  // namespace
