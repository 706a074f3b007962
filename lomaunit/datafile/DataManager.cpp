// TDataManager: construction, errors, the table look-ups and the block operations.
#include "lomaunit/datafile/DataManager.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "lomaunit/datafile/detail/DataFileIO.h"
#include "lomaunit/datafile/detail/DataManagerTexts.h"
#include "platform/rtl/Checked.h"
#include "platform/rtl/DestructorError.h"
#include "platform/rtl/FileOps.h"
#include "platform/rtl/GlobalMemory.h"

namespace loma {

using detail::DataFileIO;
using detail::DataManagerTexts;
using vcl::Int64;
using vcl::LongInt;

VCL_IMPLEMENT_CLASS(TDataManager, vcl::TObject)

namespace {

// The upper limit lets OpenBlock narrow a checked number to a Word without loss.
void CheckBlockNumber(LongInt ABlockNumber) {
  vcl::CheckRange<LongInt>(ABlockNumber, 0, 65535);
}

// The constructor takes the handle as a signed value, so one above 2147483647 is refused here.
LongInt CheckHandle(vcl::Cardinal AHandle) {
  return vcl::CheckedCast<LongInt>(AHandle);
}

AnsiString BlockText(const char* APrefix, LongInt ABlockNumber, const AnsiString& ATail) {
  AnsiString Line = APrefix;
  Line += " - blok ABlockNumber=";
  Line += std::to_string(ABlockNumber);
  Line += ATail;
  return Line;
}

}  // namespace

TDataManager::TDataManager(const AnsiString& AFileName, LongInt AHandle, const TProgramIds& AProgramIds, Word AVersion,
                           TCreateMode AMode)
    : FFileName(AFileName), FMode(AMode) {
  // An empty name selects a memory block; a handle of 0 is accepted, since a new block has none
  // yet.
  if (FFileName.empty() && AHandle < 0) vcl::RaiseRangeError();
  // This list points to records that FBlocks owns, so it must not dispose of them. Both tables
  // have to exist before the file is opened, because reading the service area fills FBlocks.
  FOpenBlocks = std::make_unique<TDataFileBlocks>(dmiNoDispItem);
  FOpenBlocks->SetCapacity(10);
  FBlocks = std::make_unique<TDataFileBlocks>(dmiDispItem);
  FErrorList = std::make_unique<vcl::TStringList>();
  if (FFileName.empty())
    OpenMemoryBlock(AHandle, AProgramIds, AVersion);
  else
    OpenNamedFile(AProgramIds, AVersion);
  FNeedsPack = false;
}

// Closing can raise, but an exception must not leave a destructor, so it is reported instead. With
// blocks still open, Close is skipped: the stream is released, the manager is marked closed, and
// the error raised by Fail goes to the same report.
TDataManager::~TDataManager() noexcept {
  if (FClosed) return;
  try {
    if (FOpenBlocks->GetCount() > 0) {
      // Nothing of this run is written; everything is released.
      ReleaseStream();
      FClosed = true;
      Fail(DataManagerTexts().BlocksOpen);
    }
    Close();
  } catch (const std::exception& E) {
    vcl::ReportDestructorError("TDataManager", E);
    ReleaseStream();
  }
}

TDataManager* TDataManager::CreateNewFile(const AnsiString& AFileName, LongInt AProgramId, Word AVersion) {
  return new TDataManager(AFileName, 0, {AProgramId}, AVersion, cdmCreate);
}

TDataManager* TDataManager::CreateReadFile(const AnsiString& AFileName, const TProgramIds& AProgramIds) {
  // The version is used only when a file is created, so the value passed here has no effect.
  return new TDataManager(AFileName, 0, AProgramIds, 65535, cdmRead);
}

// The version argument is ignored; the one in the file's header stays in force.
TDataManager* TDataManager::CreateOpenFile(const AnsiString& AFileName, Word, const TProgramIds& AProgramIds) {
  return new TDataManager(AFileName, 0, AProgramIds, 65535, cdmOpen);
}

// AHandle is output only: the constructor gets 0, allocates a block, and its handle is returned
// here.
TDataManager* TDataManager::CreateNewHandle(Cardinal& AHandle, LongInt AProgramId, Word AVersion) {
  auto* Manager = new TDataManager(AnsiString(), 0, {AProgramId}, AVersion, cdmCreate);
  AHandle = Manager->GetHandle();
  return Manager;
}

TDataManager* TDataManager::CreateReadHandle(Cardinal AHandle, const TProgramIds& AProgramIds) {
  return new TDataManager(AnsiString(), CheckHandle(AHandle), AProgramIds, 65535, cdmRead);
}

TDataManager* TDataManager::CreateOpenHandle(Cardinal AHandle, Word, const TProgramIds& AProgramIds) {
  return new TDataManager(AnsiString(), CheckHandle(AHandle), AProgramIds, 65535, cdmOpen);
}

TDataManager* IdCreateOpenFile(const AnsiString& AFileName, vcl::Word AVersion, vcl::LongInt AProgramId) {
  return TDataManager::CreateOpenFile(AFileName, AVersion, {AProgramId});
}

TDataManager* IdCreateOpenHandle(vcl::Cardinal AHandle, vcl::Word AVersion, vcl::LongInt AProgramId) {
  return TDataManager::CreateOpenHandle(AHandle, AVersion, {AProgramId});
}

// Errors

void TDataManager::Error(const AnsiString& AMsg) const {
  // Appended piece by piece: "literal" + string draws a false -Wrestrict from GCC 12 in Release.
  AnsiString Msg = "'";
  Msg += vcl::ExpandFileName(FFileName);
  Msg += "' - ";
  Msg += ClassName();
  Msg += '\r';
  Msg += AMsg;
  throw EDataManagerError(Msg);
}

void TDataManager::Fail(const AnsiString& AMsg) const {
  Error(AMsg);
  throw EDataManagerError(AMsg);  // an override of Error that returns still stops the operation
}

void TDataManager::CheckOpen() const {
  if (FClosed) Fail(DataManagerTexts().Closed);
}

void TDataManager::CheckWritable(const char* AOperation) const {
  if (FMode == cdmRead) Fail(AnsiString(AOperation) + " - mode cdmRead.");
}

// Collects refusals that do not raise, such as an occupied or unregistered block number. The
// operation then returns false or simply ends, while Fail is for errors that must stop the caller.
void TDataManager::AddEL(const AnsiString& ALine) {
  FErrorList->Add(ALine);
}

// Construction

void TDataManager::OpenNamedFile(const TProgramIds& AProgramIds, Word AVersion) {
  const auto& T = DataManagerTexts();
  detail::TDataFileIO& IO = DataFileIO();
  switch (FMode) {
    case cdmCreate: {
      // Tested before the file is created, so a call without a program identifier leaves nothing
      // on disk. The first identifier goes into the header.
      if (AProgramIds.empty()) vcl::RaiseRangeError();
      FStream.reset(IO.Open(FFileName, detail::TFileAccess::Create));
      if (!FStream) Fail(T.InUse);
      try {
        CreateService(AProgramIds.front(), AVersion);
      } catch (...) {
        // The stream is released before the removal because it still holds the file open. The
        // caller gets InitFailed in place of the original exception.
        ReleaseStream();
        IO.Remove(FFileName);
        Fail(T.InitFailed);
      }
      break;
    }
    case cdmRead:
    case cdmOpen:
      // Asked first so that a missing file gets its own message; a null stream from Open is then
      // reported as in use.
      if (!IO.Exists(FFileName)) Fail(T.NotExists);
      FStream.reset(IO.Open(FFileName, FMode == cdmRead ? detail::TFileAccess::Read : detail::TFileAccess::ReadWrite));
      if (!FStream) Fail(T.InUse);
      ReadService(AProgramIds);  // on failure the members release the file
      break;
    default: Fail(T.BadMode);
  }
}

void TDataManager::OpenMemoryBlock(LongInt AHandle, const TProgramIds& AProgramIds, Word AVersion) {
  FStream = std::make_unique<vcl::TMemoryStream>();
  switch (FMode) {
    case cdmCreate: {
      if (AProgramIds.empty()) vcl::RaiseRangeError();
      const vcl::HGLOBAL Handle = vcl::GlobalAlloc(vcl::GMEM_MOVEABLE, 0);
      if (!Handle) throw vcl::EOutOfMemory();
      FHandle = Handle;
      try {
        CreateService(AProgramIds.front(), AVersion);
      } catch (...) {
        // When a constructor throws, the destructor does not run, so the new handle has to be
        // freed here.
        vcl::GlobalFree(Handle);
        FHandle = 0;
        throw;
      }
      break;
    }
    case cdmRead:
    case cdmOpen:
      // The handle comes from the caller and is not freed when loading fails. Handle 0 leaves the
      // stream empty, and the first read in ReadService then raises EReadError.
      FHandle = static_cast<Cardinal>(AHandle);
      if (FHandle != 0) LoadFromHandle();
      ReadService(AProgramIds);
      break;
    default: Fail(DataManagerTexts().BadMode);
  }
}

void TDataManager::CreateService(LongInt AProgramId, Word AVersion) {
  FComment.clear();
  FReserved = 0;
  FHeader = detail::NewHeader(AProgramId, AVersion);
  FBlocks->SetCapacity(10);
  FFileSize = 0;
  // The header goes out with both positions still zero. Read back like this, they point to the
  // Reserved word, whose zero serves as the length of an empty comment and as the count of an
  // empty table.
  const std::string Head = detail::EncodeHeader(FReserved, FHeader);
  WriteAt(0, Head.data(), static_cast<LongInt>(Head.size()));
}

void TDataManager::ReadService(const TProgramIds& AProgramIds) {
  const auto& T = DataManagerTexts();
  FFileSize = FStream->GetSize();
  detail::ReadHeader(FStream.get(), FReserved, FHeader);
  // One match among the accepted identifiers is enough; an empty list matches nothing and fails.
  if (std::count(AProgramIds.begin(), AProgramIds.end(), FHeader.ProgramId) == 0) Fail(T.WrongProgram);
  if (!detail::ReadServiceData(FStream.get(), FFileSize, FHeader, FComment, *FBlocks)) Fail(T.ServiceUnreadable);
  for (LongInt I = FBlocks->GetFirstIndex(); I <= FBlocks->GetLastIndex(); ++I) {
    TInfoBlock* Info = FBlocks->Block(I);
    // When a number occurs twice in the table, try_emplace keeps the first record, so GetIB finds
    // that one. The later record stays in FBlocks.
    FIndex.try_emplace(Info->BlockNumber, Info);
  }
}

// Copies the global memory into the stream, so the handle is locked only during the copy. An empty
// block leaves the stream empty.
void TDataManager::LoadFromHandle() {
  const auto& T = DataManagerTexts();
  if (vcl::GlobalFlags(FHandle) == vcl::GMEM_INVALID_HANDLE) Fail(T.LoadFromHandle);
  const std::size_t Size = vcl::GlobalSize(FHandle);
  if (Size == 0) return;
  void* Memory = vcl::GlobalLock(FHandle);
  if (!Memory) Fail(T.LoadFromHandle);
  bool Loaded = false;
  try {
    auto* Stream = static_cast<vcl::TMemoryStream*>(FStream.get());
    Stream->SetSize(static_cast<Int64>(Size));
    std::memcpy(Stream->GetMemory(), Memory, Size);
    // The exception is swallowed and remembered as a flag so that GlobalUnlock runs before Fail
    // raises.
    Loaded = true;
  } catch (...) {
  }
  vcl::GlobalUnlock(FHandle);
  if (!Loaded) Fail(T.LoadFromHandle);
}

void TDataManager::ReleaseStream() noexcept {
  try {
    FStream.reset();
  } catch (const std::exception& E) {
    // Only bytes this run failed to write can be pending here; the document on disk is unaffected.
    vcl::ReportDestructorError("TDataManager", E);
  }
}

// Table look-ups

void TDataManager::AddIB(const TInfoBlock& AInfo) {
  // The table and the index share this one heap record; the unique_ptr gives it up once the table
  // has taken the pointer.
  auto Info = std::make_unique<TInfoBlock>(AInfo);
  FIndex.try_emplace(AInfo.BlockNumber, Info.get());
  FBlocks->Add(Info.get());
  Info.release();
}

TInfoBlock* TDataManager::GetIB(LongInt ABlockNumber) const {
  const auto It = FIndex.find(ABlockNumber);
  return It == FIndex.end() ? nullptr : It->second;
}

// Overwrites the record in place, so the pointers held by FIndex, FOpenBlocks and FCurrentRecord
// stay valid. An unknown number is ignored.
void TDataManager::ModifyIB(const TInfoBlock& AInfo) {
  if (TInfoBlock* Info = GetIB(AInfo.BlockNumber)) *Info = AInfo;
}

TInfoBlock* TDataManager::FindOpen(LongInt ABlockNumber) const {
  for (LongInt I = FOpenBlocks->GetFirstIndex(); I <= FOpenBlocks->GetLastIndex(); ++I) {
    TInfoBlock* Info = FOpenBlocks->Block(I);
    if (Info->BlockNumber == ABlockNumber) return Info;
  }
  return nullptr;
}

// Block operations

bool TDataManager::StatusInfoBlock(const char* APrefix, const TInfoBlock& AInfo) {
  const auto& T = DataManagerTexts();
  const AnsiString* Tail;
  switch (AInfo.Status) {
    // Only a closed block may be opened, so a block being read or edited cannot be opened a second
    // time. Other states add a line to the error list and refuse.
    case sbClose: return true;
    case sbCreate:
    case sbReadWrite: Tail = &T.ForWriting; break;
    case sbReadOnly: Tail = &T.ForReading; break;
    case sbDelete: Tail = &T.ToDelete; break;
    default: Tail = &T.Accessed; break;
  }
  AddEL(BlockText(APrefix, AInfo.BlockNumber, *Tail));
  return false;
}

// Blocks open for reading share one stream position. It is kept in the current block's record
// before another operation moves the stream: a block at 48 with 10 bytes read gets ReadPosition
// 58. Afterwards no block is current.
void TDataManager::SaveOpenReading() {
  if (FHasCurrent && FCurrentRecord && FOpenBlocks->IndexOf(FCurrentRecord) >= 0) {
    FCurrentRecord->ReadPosition = vcl::CheckedCast<LongInt>(FStream->GetPosition());
    FHasCurrent = false;
    FCurrentRecord = nullptr;
  }
}

// Takes the record off the open list only; it lives on in FBlocks. The current block is forgotten
// if it was this one or if no block remains open.
void TDataManager::ClearOpenBlock(TInfoBlock* AInfo) {
  const LongInt Index = FOpenBlocks->IndexOf(AInfo);
  if (Index >= 0) FOpenBlocks->AtDelete(Index);
  if (FCurrentRecord == AInfo || FOpenBlocks->GetCount() == 0) {
    FHasCurrent = false;
    FCurrentRecord = nullptr;
  }
}

// Registers nothing: the table learns of the block only when SetBlock receives the stream with
// some bytes in it. Until then the stream belongs to the caller.
bool TDataManager::AddBlock(LongInt ABlockNumber, LongInt ARecordSize, TDataStream*& AStream) {
  CheckBlockNumber(ABlockNumber);
  AStream = nullptr;
  CheckOpen();
  CheckWritable("AddBlock");
  if (ExistIB(ABlockNumber)) {
    AddEL(BlockText("AddBlock", ABlockNumber, DataManagerTexts().Occupied));
    return false;
  }
  TInfoBlock Info;
  Info.BlockNumber = ABlockNumber;
  Info.Status = sbCreate;
  Info.RecordSize = ARecordSize;
  AStream = new TDataStream(Info);
  return true;
}

// Hands out an editable copy of the block in memory; the file keeps the old bytes until SetBlock.
bool TDataManager::GetBlock(LongInt ABlockNumber, TDataStream*& AStream) {
  CheckBlockNumber(ABlockNumber);
  AStream = nullptr;
  CheckOpen();
  CheckWritable("GetBlock");
  TInfoBlock* Info = GetIB(ABlockNumber);
  if (!Info) {
    AddEL(BlockText("GetBlock", ABlockNumber, DataManagerTexts().NotRegistered));
    return false;
  }
  // Must come before ReadBytes, which uses the same stream and would lose the place of the block
  // being read.
  SaveOpenReading();
  if (!StatusInfoBlock("GetBlock", *Info)) return false;
  TInfoBlock Copy = *Info;
  Copy.Status = sbReadWrite;
  auto Stream = std::make_unique<TDataStream>(Copy);
  if (Info->Size > 0) {
    // Checked before allocating: a table entry may point outside the file.
    if (Int64{Info->Position} + Info->Size > FFileSize) throw vcl::EReadError();
    Stream->LoadBytes(Info->Size, [&](char* AMemory) { ReadBytes(Info->Position, AMemory, Info->Size); });
  }
  // Marked only after the bytes are loaded, so a failed read leaves the block closed and free to
  // be opened again.
  Info->Status = sbReadWrite;
  FOpenBlocks->Add(Info);
  AStream = Stream.release();
  return true;
}

// Ends an edit begun by AddBlock or GetBlock: stores the bytes, brings the table up to date and
// frees the stream. If a step raises, the stream is not freed and stays with the caller.
void TDataManager::SetBlock(TDataStream*& AStream) {
  if (!AStream) {
    AddEL("SetBlock - stream je NIIL.");
    return;
  }
  CheckOpen();
  CheckWritable("SetBlock");
  SaveOpenReading();
  StoreBlock(*AStream);
  TInfoBlock Info = AStream->GetInfoBlock();
  const bool IsNew = Info.Status == sbCreate;
  if (AStream->GetGrown()) FNeedsPack = true;
  // An emptied block keeps its record, marked sbDelete, which StatusInfoBlock then refuses to
  // open. A new block left empty is never entered in the table.
  if (Info.Size == 0) {
    if (!IsNew) {
      Info.Status = sbDelete;
      ModifyIB(Info);
      FNeedsPack = true;
    }
  } else {
    Info.Status = sbClose;
    if (IsNew)
      AddIB(Info);
    else
      ModifyIB(Info);
  }
  // A new block was never on the open list, as AddBlock does not put it there.
  if (!IsNew)
    if (TInfoBlock* Record = GetIB(Info.BlockNumber)) ClearOpenBlock(Record);
  FreeObject(AStream);
}

bool TDataManager::OpenBlock(LongInt ABlockNumber) {
  CheckBlockNumber(ABlockNumber);
  CheckOpen();
  TInfoBlock* Info = GetIB(ABlockNumber);
  if (!Info) {
    AddEL(BlockText("OpenBlock", ABlockNumber, DataManagerTexts().NotRegistered));
    return false;
  }
  // Has to precede SetPosition, or the place in the previously current block is lost. That block
  // stops being current even when this one is refused below.
  SaveOpenReading();
  if (!StatusInfoBlock("OpenBlock", *Info)) return false;
  FStream->SetPosition(Info->Position);
  Info->Status = sbReadOnly;
  Info->ReadPosition = Info->Position;
  FOpenBlocks->Add(Info);
  // A copy of the record as it is now, while FCurrentRecord points to the live one that
  // SaveOpenReading updates.
  FCurrentBlock = *Info;
  FCurrentRecord = Info;
  FCurrentNumber = static_cast<Word>(ABlockNumber);
  FHasCurrent = true;
  return true;
}

// Stores nothing: a stream obtained from GetBlock is neither written nor freed here. The read
// position returns to the start of the block.
void TDataManager::CloseBlock(LongInt ABlockNumber) {
  CheckBlockNumber(ABlockNumber);
  CheckOpen();
  TInfoBlock* Info = GetIB(ABlockNumber);
  if (!Info) {
    AddEL(BlockText("CloseBlock", ABlockNumber, DataManagerTexts().NotRegistered));
    return;
  }
  Info->Status = sbClose;
  Info->ReadPosition = Info->Position;
  ClearOpenBlock(Info);
}

// Zero means either an unknown number or an empty block. Bytes added to a block's stream count
// only after SetBlock.
vcl::LongInt TDataManager::SizeBlock(LongInt ABlockNumber) {
  CheckBlockNumber(ABlockNumber);
  CheckOpen();
  const TInfoBlock* Info = GetIB(ABlockNumber);
  return Info ? Info->Size : 0;
}

// Changes the comment in memory only; this call writes nothing to the stream.
void TDataManager::SetComment(const AnsiString& AText) {
  CheckOpen();
  CheckWritable("SetComment");
  FComment = AText;
}

}  // namespace loma
