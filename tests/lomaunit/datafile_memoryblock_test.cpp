// Movable memory blocks and the data manager on a memory block identified by a handle.
#include <gtest/gtest.h>

#include <memory>

#include "ExpectError.h"
#include "datafile_fixture.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/GlobalMemory.h"

using namespace loma;
using namespace loma::test;
using namespace vcl::literals;
using vcl::Cardinal;
using vcl::LongInt;

namespace {

std::string BlockBytes(vcl::HGLOBAL AHandle) {
  const std::size_t Size = vcl::GlobalSize(AHandle);
  if (Size == 0) return {};
  const char* P = static_cast<const char*>(vcl::GlobalLock(AHandle));
  std::string Bytes(P, Size);
  vcl::GlobalUnlock(AHandle);
  return Bytes;
}

// A new, closed empty data file in a new memory block.
Cardinal NewEmptyHandle(LongInt AProgramId, vcl::Word AVersion = 0) {
  Cardinal Handle = 0;
  std::unique_ptr<TDataManager>(TDataManager::CreateNewHandle(Handle, AProgramId, AVersion))->Close();
  return Handle;
}

const vcl::AnsiString kPrefix = "'' - TDataManager\r";

TEST(GlobalMemory, MovableBlockLifecycle) {
  const vcl::HGLOBAL H = vcl::GlobalAlloc(vcl::GMEM_MOVEABLE, 0);
  ASSERT_NE(H, 0u);
  EXPECT_LT(H, 0x80000000u);
  EXPECT_EQ(vcl::GlobalSize(H), 0u);
  EXPECT_EQ(vcl::GlobalLock(H), nullptr);  // no memory in a block of size 0
  EXPECT_EQ(vcl::GlobalFlags(H), 0u);
  ASSERT_EQ(vcl::GlobalReAlloc(H, 5, vcl::GMEM_MOVEABLE | vcl::GMEM_ZEROINIT), H);
  char* P = static_cast<char*>(vcl::GlobalLock(H));
  ASSERT_NE(P, nullptr);
  EXPECT_EQ(std::string(P, 5), std::string(5, '\0'));
  std::memcpy(P, "hello", 5);
  EXPECT_EQ(vcl::GlobalFlags(H), 1u);
  // A locked block is neither moved nor freed.
  EXPECT_EQ(vcl::GlobalReAlloc(H, 1 << 20, vcl::GMEM_MOVEABLE), 0u);
  EXPECT_EQ(vcl::GlobalFree(H), H);
  EXPECT_FALSE(vcl::GlobalUnlock(H));
  ASSERT_EQ(vcl::GlobalReAlloc(H, 1 << 20, vcl::GMEM_MOVEABLE), H);
  EXPECT_EQ(BlockBytes(H).substr(0, 5), "hello");
  EXPECT_EQ(vcl::GlobalSize(H), 1u << 20);
  EXPECT_EQ(vcl::GlobalFree(H), 0u);
  EXPECT_EQ(vcl::GlobalFlags(H), vcl::GMEM_INVALID_HANDLE);
  EXPECT_EQ(vcl::GlobalSize(H), 0u);
  EXPECT_EQ(vcl::GlobalLock(H), nullptr);
  EXPECT_EQ(vcl::GlobalFree(H), H);
  EXPECT_EQ(vcl::GlobalReAlloc(0, 1, vcl::GMEM_MOVEABLE), 0u);
  // Handles are not reused at once.
  const vcl::HGLOBAL H2 = vcl::GlobalAlloc(vcl::GMEM_MOVEABLE, 1);
  EXPECT_NE(H2, H);
  vcl::GlobalFree(H2);
}

TEST(DataFileMemoryBlock, HoldsExactlyTheBytesANamedFileHolds) {
  TTempDir Dir;
  const std::string Path = Dir.File("doc.dat");
  auto Fill = [](TDataManager& M) {
    PutBlock(M, 1, "first block");
    PutBlock(M, 2, std::string(300, 'q'), 12);
    M.SetComment("komentář"_cp);
  };
  Cardinal Handle = 0;
  {
    std::unique_ptr<TDataManager> M(TDataManager::CreateNewHandle(Handle, 7, 3));
    EXPECT_EQ(M->GetHandle(), Handle);
    EXPECT_TRUE(M->GetFileName().empty());
    Fill(*M);
    M->Close();
  }
  {
    std::unique_ptr<TDataManager> M(TDataManager::CreateNewFile(Path, 7, 3));
    Fill(*M);
    M->Close();
  }
  EXPECT_EQ(Hex(BlockBytes(Handle)), Hex(ReadFileBytes(Path)));

  // Updated through the handle (a grown block: packed) as the file is, the two stay equal.
  auto Update = [](TDataManager& M) {
    ReplaceBlock(M, 1, std::string(40, 'g'));
    PutBlock(M, 3, "third");
  };
  {
    std::unique_ptr<TDataManager> M(IdCreateOpenHandle(Handle, 0, 7));
    Update(*M);
    M->Close();
  }
  {
    std::unique_ptr<TDataManager> M(IdCreateOpenFile(Path, 0, 7));
    Update(*M);
    M->Close();
  }
  EXPECT_EQ(Hex(BlockBytes(Handle)), Hex(ReadFileBytes(Path)));
  {
    std::unique_ptr<TDataManager> M(TDataManager::CreateReadHandle(Handle, {7}));
    EXPECT_EQ(ReadDocument(*M), ReadDocumentFile(Path, 7));
    M->Close();
  }
  EXPECT_EQ(Hex(BlockBytes(Handle)), Hex(ReadFileBytes(Path)));
  EXPECT_EQ(vcl::GlobalFree(Handle), 0u);  // the caller owns the block
}

TEST(DataFileMemoryBlock, HandleErrors) {
  EXPECT_THROW(TDataManager::CreateReadHandle(0x80000000u, {7}), vcl::ERangeError);
  EXPECT_THROW(TDataManager::CreateOpenHandle(0xFFFFFFFFu, 0, {7}), vcl::ERangeError);
  EXPECT_THROW(TDataManager("", -1, {7}, 0, cdmRead), vcl::ERangeError);
  ExpectError<EDataManagerError>([] { TDataManager("", 0, {7}, 0, static_cast<TCreateMode>(9)); },
                                 kPrefix + "Chybný mód pro Create."_cp);
  // A handle that names no block, and handle 0 (nothing to read).
  const vcl::HGLOBAL Gone = vcl::GlobalAlloc(vcl::GMEM_MOVEABLE, 0);
  vcl::GlobalFree(Gone);
  ExpectError<EDataManagerError>([&] { TDataManager::CreateReadHandle(Gone, {7}); },
                                 kPrefix + "LoadFromHandle - nepodařilo se načíst data."_cp);
  EXPECT_THROW(TDataManager::CreateReadHandle(0, {7}), vcl::EReadError);
  // Another program's data.
  const Cardinal Handle = NewEmptyHandle(5);
  std::unique_ptr<TDataManager> Closed;
  ExpectError<EDataManagerError>([&] { Closed.reset(TDataManager::CreateReadHandle(Handle, {7})); },
                                 kPrefix + "Soubor neobsahuje data pro tento program."_cp);
  vcl::GlobalFree(Handle);
}

TEST(DataFileMemoryBlock, FailedTransferReleasesTheBlock) {
  Cardinal Handle = NewEmptyHandle(7);
  std::unique_ptr<TDataManager> M(TDataManager::CreateOpenHandle(Handle, 0, {7}));
  PutBlock(*M, 1, "data");
  // Someone holds the block locked: it cannot be resized, the transfer fails.
  void* Locked = vcl::GlobalLock(Handle);
  (void)Locked;
  ExpectError<EDataManagerError>([&] { M->Close(); }, kPrefix + "StoreToHandle - nepodařilo se předat data."_cp);
  EXPECT_TRUE(M->GetClosed());
  // The manager tried to release it; a locked block is kept until its holder unlocks it.
  EXPECT_EQ(vcl::GlobalFlags(Handle), 1u);
  vcl::GlobalUnlock(Handle);
  EXPECT_EQ(vcl::GlobalFree(Handle), 0u);
  // The same failure met by the destructor is reported.
  TDestructorErrors Errors;
  Handle = NewEmptyHandle(7);
  M.reset(TDataManager::CreateOpenHandle(Handle, 0, {7}));
  vcl::GlobalLock(Handle);
  M.reset();
  ASSERT_EQ(Errors.Messages().size(), 1u);
  EXPECT_EQ(Errors.Messages()[0], "TDataManager: " + kPrefix + "StoreToHandle - nepodařilo se předat data."_cp);
  vcl::GlobalUnlock(Handle);
  vcl::GlobalFree(Handle);
}

TEST(DataFileMemoryBlock, EmptyDataFileIs56Bytes) {
  const Cardinal Handle = NewEmptyHandle(7, 3);
  EXPECT_EQ(vcl::GlobalSize(Handle), 56u);
  const std::string Bytes = BlockBytes(Handle);
  EXPECT_EQ(Get32(Bytes, 40), 48);
  EXPECT_EQ(Get32(Bytes, 44), 52);
  vcl::GlobalFree(Handle);
}

}  // namespace
