// TDataManager: storing blocks, writing the service data, packing, closing and the transfer into the
// memory block.
#include <cstring>
#include <string>

#include "lomaunit/datafile/DataManager.h"
#include "lomaunit/datafile/detail/DataFileIO.h"
#include "lomaunit/datafile/detail/DataManagerTexts.h"
#include "platform/rtl/Checked.h"
#include "platform/rtl/FileOps.h"
#include "platform/rtl/GlobalMemory.h"

namespace loma {

using detail::DataFileIO;
using detail::DataManagerTexts;
using vcl::Int64;
using vcl::LongInt;

namespace {

constexpr Int64 kMaxFileSize = 0x7FFFFFFF;  // positions in the file are signed 32-bit
constexpr LongInt kCopyChunk = 1024 * 1024;

// Raises ERangeError unless AEnd can be addressed by the file's 32-bit positions.
void CheckFileEnd(Int64 AEnd) {
  if (AEnd > kMaxFileSize) vcl::RaiseRangeError();
}

void WriteTo(vcl::TStream* AStream, Int64 APosition, const std::string& ABytes) {
  AStream->SetPosition(APosition);
  AStream->WriteBuffer(ABytes.data(), static_cast<LongInt>(ABytes.size()));
}

}  // namespace

void TDataManager::WriteAt(Int64 APosition, const void* ABuffer, LongInt ACount) {
  FStream->SetPosition(APosition);
  FStream->WriteBuffer(ABuffer, ACount);
  DataFileIO().Flush(FStream.get());
  if (APosition + ACount > FFileSize) FFileSize = APosition + ACount;
}

void TDataManager::StoreBlock(TDataStream& AStream) {
  TInfoBlock Info = AStream.GetInfoBlock();
  const LongInt NewSize = vcl::CheckedCast<LongInt>(AStream.GetSize());
  // A new block, and one that no longer fits its place, go to the end of the file; so does one that a
  // damaged table places in the header, which writing in place would overwrite.
  const bool Append =
      Info.Status == sbCreate || NewSize > Info.Size || (NewSize > 0 && Info.Position < kDataFileDataStart);
  const Int64 Position = Append ? FFileSize : Info.Position;
  CheckFileEnd(Position + NewSize);
  if (NewSize > 0) WriteAt(Position, AStream.GetMemory(), NewSize);
  Info.Position = static_cast<LongInt>(Position);
  Info.ReadPosition = Info.Position;
  Info.Size = NewSize;
  AStream.SetInfoBlock(Info);
  if (Append && Info.Status != sbCreate) AStream.SetGrown(true);
}

void TDataManager::Close() {
  if (FClosed) return;
  if (FOpenBlocks->GetCount() > 0) Fail(DataManagerTexts().BlocksOpen);
  if (FMode != cdmRead) {
    WriteService();
    if (FFileName.empty())
      StoreToHandle();
    else if (FMode == cdmCreate)
      DataFileIO().SyncDirectory(FFileName);  // a new file: its name is durable too
  }
  FStream.reset();
  FClosed = true;
}

void TDataManager::WriteService() {
  if (FNeedsPack)
    Pack();
  else
    WriteServiceInPlace();
}

void TDataManager::WriteServiceInPlace() {
  detail::TDataFileIO& IO = DataFileIO();
  const std::string Service = detail::EncodeTable(*FBlocks) + detail::EncodeString(FComment);
  const Int64 TablePosition = FFileSize;
  CheckFileEnd(TablePosition + static_cast<Int64>(Service.size()));
  THeaderRecord Header = FHeader;
  Header.TablePosition = static_cast<LongInt>(TablePosition);
  Header.CommentPosition =
      static_cast<LongInt>(TablePosition + 4 + Int64{FBlocks->GetCount()} * kDataFileTableEntrySize);
  // The new table and comment are on the disk before the header points to them: until then the
  // previous table stays in force.
  WriteAt(TablePosition, Service.data(), static_cast<LongInt>(Service.size()));
  IO.Sync(FStream.get());
  const std::string Head = detail::EncodeHeader(FReserved, Header);
  WriteAt(0, Head.data(), static_cast<LongInt>(Head.size()));
  WriteAt(0, &FReserved, 4);
  IO.Sync(FStream.get());
  FHeader = Header;
}

void TDataManager::Pack() {
  detail::TDataFileIO& IO = DataFileIO();
  const bool InMemory = FFileName.empty();
  // A named file is packed into a new file beside it, which replaces it only when complete and on
  // the disk; a symbolic link is followed, so that the file it names is the one replaced.
  const AnsiString Target = InMemory ? AnsiString() : vcl::ResolveFileName(FFileName);
  AnsiString TempName;
  std::unique_ptr<vcl::TStream> Packed(InMemory ? new vcl::TMemoryStream : IO.CreateTemp(Target, TempName));
  const LongInt Count = FBlocks->GetCount();
  std::vector<LongInt> Positions(static_cast<std::size_t>(Count));
  THeaderRecord Header = FHeader;
  Int64 End = 0;
  try {
    WriteTo(Packed.get(), 0, detail::EncodeHeader(FReserved, Header));
    End = kDataFileDataStart;
    std::vector<char> Chunk;
    for (LongInt I = 0; I < Count; ++I) {
      const TInfoBlock* Info = FBlocks->Block(FBlocks->GetFirstIndex() + I);
      // A table entry that points outside the file fails as reading the block would.
      if (Int64{Info->Position} + Info->Size > FFileSize) throw vcl::EReadError();
      CheckFileEnd(End + Info->Size);
      Positions[static_cast<std::size_t>(I)] = static_cast<LongInt>(End);
      for (LongInt Done = 0; Done < Info->Size;) {
        const LongInt N = std::min(Info->Size - Done, kCopyChunk);
        if (Chunk.size() < static_cast<std::size_t>(N)) Chunk.resize(static_cast<std::size_t>(N));
        IO.ReadAt(FStream.get(), Int64{Info->Position} + Done, Chunk.data(), N);
        Packed->SetPosition(End + Done);
        Packed->WriteBuffer(Chunk.data(), N);
        Done += N;
      }
      End += Info->Size;
    }
    const std::string Service = detail::EncodeTable(*FBlocks, &Positions) + detail::EncodeString(FComment);
    CheckFileEnd(End + static_cast<Int64>(Service.size()));
    Header.TablePosition = static_cast<LongInt>(End);
    Header.CommentPosition = static_cast<LongInt>(End + 4 + Int64{Count} * kDataFileTableEntrySize);
    WriteTo(Packed.get(), End, Service);
    End += static_cast<Int64>(Service.size());
    WriteTo(Packed.get(), 0, detail::EncodeHeader(FReserved, Header));
    WriteTo(Packed.get(), 0, std::string(reinterpret_cast<const char*>(&FReserved), 4));
    if (!InMemory) {
      IO.Sync(Packed.get());
      IO.Replace(TempName, Target);
    }
  } catch (...) {
    if (!InMemory) {
      try {
        Packed.reset();
      } catch (...) {
      }
      IO.Remove(TempName);
    }
    throw;
  }
  // The packed file is the data file now.
  for (LongInt I = 0; I < Count; ++I) {
    TInfoBlock* Info = FBlocks->Block(FBlocks->GetFirstIndex() + I);
    Info->Position = Positions[static_cast<std::size_t>(I)];
    Info->ReadPosition = Info->Position;
  }
  FHeader = Header;
  FStream.swap(Packed);
  FFileSize = End;
  FNeedsPack = false;
  Packed.reset();  // the old file, read-only use: nothing pending
}

void TDataManager::StoreToHandle() {
  auto* Stream = static_cast<vcl::TMemoryStream*>(FStream.get());
  const auto Size = static_cast<std::size_t>(Stream->GetSize());
  bool Stored = false;
  if (vcl::GlobalReAlloc(FHandle, Size, vcl::GMEM_MOVEABLE) != 0) {
    if (Size == 0) {
      Stored = true;
    } else if (void* Memory = vcl::GlobalLock(FHandle)) {
      std::memcpy(Memory, Stream->GetMemory(), Size);
      vcl::GlobalUnlock(FHandle);
      Stored = true;
    }
  }
  if (!Stored) {
    vcl::GlobalFree(FHandle);
    FStream.reset();
    FClosed = true;
    Fail(DataManagerTexts().StoreToHandle);
  }
}

}  // namespace loma
