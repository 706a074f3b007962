#pragma once
// TDataManager: creates, reads and updates one data file, on a named file or on a movable memory block
// identified by a handle (GlobalMemory). Blocks are reached by number (0 ... 65535) in two ways:
// AddBlock / GetBlock hand out a block stream (TDataStream) that SetBlock stores and consumes, and
// OpenBlock makes a block readable in place for the direct reads (dm...), each block keeping its own
// read position, until CloseBlock.
//
// Hard errors raise EDataManagerError with the message form of Error; refused block operations
// return false (or do nothing) and append a line to the error list. The service data (block table,
// comment, header) is written by Close, which the owner calls before destroying the manager; the
// destructor closes a manager that was not closed and hands a failure to vcl::ReportDestructorError.
//
// Durability: a close appends the table and comment, makes them durable, and only then rewrites the
// header, so that the file always holds a complete table. A close that packs writes the packed file
// next to the old one, makes it durable and renames it over the old one: after a failure at any point
// the file is the complete old document or the complete new one.
//
// A manager that writes a file holds an exclusive advisory lock on it, a reading manager a shared
// one: a second manager that would write the file, or read it while it is written, is refused with
// "Soubor nelze otevřít - je právě používán.".
#include <memory>
#include <unordered_map>
#include <vector>

#include "lomaunit/core/LClasses.h"
#include "lomaunit/datafile/DataFileBlocks.h"
#include "lomaunit/datafile/DataFileFormat.h"
#include "lomaunit/datafile/DataStream.h"
#include "platform/rtl/StringList.h"

namespace loma {

VCL_DECLARE_EXCEPTION(LOMA_UNIT_API, EDataManagerError, vcl::Exception, "")

enum TCreateMode : vcl::Byte {
  cdmCreate = 0,  // make a new file
  cdmRead = 1,    // open read-only
  cdmOpen = 2,    // open for reading and writing
};

class LOMA_UNIT_API TDataManager : public vcl::TObject {
  VCL_DECLARE_CLASS(vcl::TClassInfo)

 public:
  using LongInt = vcl::LongInt;
  using Cardinal = vcl::Cardinal;
  using Word = vcl::Word;
  using TProgramIds = std::vector<LongInt>;

  // The general constructor. AFileName empty: a memory-block data file on AHandle (cdmRead, cdmOpen;
  // a new block for cdmCreate, see GetHandle). AProgramIds: the identifiers accepted when reading;
  // the first one is written when creating.
  TDataManager(const AnsiString& AFileName, LongInt AHandle, const TProgramIds& AProgramIds, Word AVersion,
               TCreateMode AMode);
  // Closes the manager when Close was not called (a failure goes to vcl::ReportDestructorError).
  ~TDataManager() noexcept override;

  static TDataManager* CreateNewFile(const AnsiString& AFileName, LongInt AProgramId, Word AVersion);
  static TDataManager* CreateReadFile(const AnsiString& AFileName, const TProgramIds& AProgramIds);
  // AVersion is not used.
  static TDataManager* CreateOpenFile(const AnsiString& AFileName, Word AVersion, const TProgramIds& AProgramIds);
  // AHandle receives the handle of the new memory block.
  static TDataManager* CreateNewHandle(Cardinal& AHandle, LongInt AProgramId, Word AVersion);
  static TDataManager* CreateReadHandle(Cardinal AHandle, const TProgramIds& AProgramIds);
  static TDataManager* CreateOpenHandle(Cardinal AHandle, Word AVersion, const TProgramIds& AProgramIds);

  // Ends the manager's work: refuses with "Některé bloky jsou otevřeny." while a block is handed out
  // or open for reading (the manager stays open and nothing is written); otherwise, unless the mode
  // is cdmRead, packs when needed, writes the service data and, for a memory-block data file, copies
  // the data file into the memory block. Then the file is closed. A failure while writing leaves on
  // the disk the document as it was before Close (or, past the last step, the complete new one) and
  // the manager open, so Close may be called again; a failed copy into the memory block releases the
  // block (the manager is then closed). A second Close does nothing.
  void Close();
  bool GetClosed() const noexcept { return FClosed; }

  // Block operations. Block numbers outside 0 ... 65535 raise ERangeError before anything else.
  bool AddBlock(LongInt ABlockNumber, LongInt ARecordSize, TDataStream*& AStream);
  bool GetBlock(LongInt ABlockNumber, TDataStream*& AStream);
  // Stores the stream, frees it and sets AStream to nil. When writing the bytes fails the error is
  // raised and the stream stays with the caller, the table unchanged.
  void SetBlock(TDataStream*& AStream);
  bool OpenBlock(LongInt ABlockNumber);
  void CloseBlock(LongInt ABlockNumber);
  // The size of the first block with this number, 0 when there is none.
  LongInt SizeBlock(LongInt ABlockNumber);
  void SetComment(const AnsiString& AText);

  // Direct reading at the block's read position (not limited by the block's end).
  void dmPosition(LongInt ABlockNumber, LongInt AOffset);
  void dmSeek(LongInt ABlockNumber, LongInt ADelta);
  // Reads ACount bytes, at most the block's RecordSize when that is not 0 (the rest of ABuffer is
  // left as it was).
  void dmReadBuffer(void* ABuffer, LongInt ACount, LongInt ABlockNumber);
  char dmReadChar(LongInt ABlockNumber);
  AnsiString dmReadString(LongInt ABlockNumber);
  bool dmReadBoolean(LongInt ABlockNumber);
  vcl::ShortInt dmReadShortInt(LongInt ABlockNumber);
  vcl::SmallInt dmReadSmallInt(LongInt ABlockNumber);
  LongInt dmReadLongInt(LongInt ABlockNumber);
  vcl::Byte dmReadByte(LongInt ABlockNumber);
  Word dmReadWord(LongInt ABlockNumber);
  vcl::Comp dmReadComp(LongInt ABlockNumber);
  float dmReadSingle(LongInt ABlockNumber);
  double dmReadDouble(LongInt ABlockNumber);
  vcl::Extended dmReadExtended(LongInt ABlockNumber);
  // An object read with TLomaObject::LoadStream (nil for a stored nil); the caller owns it.
  TLomaObject* dmLoadLomaObject(LongInt ABlockNumber, void*& AData);
  // A new string list; the caller owns it.
  vcl::TStringList* dmLoadStringList(LongInt ABlockNumber);

  // Raises EDataManagerError with "'<expanded FileName>' - <class name>#13<AMsg>".
  [[noreturn]] virtual void Error(const AnsiString& AMsg) const;

  LongInt GetReserved() const noexcept { return FReserved; }
  const AnsiString& GetFileName() const noexcept { return FFileName; }
  Cardinal GetHandle() const noexcept { return FHandle; }
  const AnsiString& GetComment() const noexcept { return FComment; }
  TCreateMode GetMode() const noexcept { return FMode; }
  bool GetNeedsPack() const noexcept { return FNeedsPack; }
  // The soft-refusal lines, oldest first; never cleared by the manager.
  vcl::TStringList* GetErrorList() const noexcept { return FErrorList.get(); }
  const THeaderRecord& GetHeader() const noexcept { return FHeader; }
  // The block table, in table order.
  const TDataFileBlocks& GetBlocks() const noexcept { return *FBlocks; }

 private:
  // Error, also when an override returns.
  [[noreturn]] void Fail(const AnsiString& AMsg) const;
  void CheckOpen() const;
  void CheckWritable(const char* AOperation) const;
  void AddEL(const AnsiString& ALine);
  bool StatusInfoBlock(const char* APrefix, const TInfoBlock& AInfo);
  void PrepareRead(LongInt ABlockNumber);
  void SaveOpenReading();
  void ClearOpenBlock(TInfoBlock* AInfo);
  void MoveReadPosition(LongInt ABlockNumber, vcl::Int64 ATarget, const char* APrefix);

  // The table look-ups; the first record of each number is indexed.
  void AddIB(const TInfoBlock& AInfo);
  TInfoBlock* GetIB(LongInt ABlockNumber) const;
  bool ExistIB(LongInt ABlockNumber) const { return GetIB(ABlockNumber) != nullptr; }
  void ModifyIB(const TInfoBlock& AInfo);
  TInfoBlock* FindOpen(LongInt ABlockNumber) const;

  // Construction.
  void OpenNamedFile(const TProgramIds& AProgramIds, Word AVersion);
  void OpenMemoryBlock(LongInt AHandle, const TProgramIds& AProgramIds, Word AVersion);
  void CreateService(LongInt AProgramId, Word AVersion);
  void ReadService(const TProgramIds& AProgramIds);
  void LoadFromHandle();

  // Reads ACount bytes at APosition: small reads through the stream's buffer (sequential reads of
  // small blocks share system calls), large ones straight into ABuffer.
  void ReadBytes(vcl::Int64 APosition, void* ABuffer, LongInt ACount);

  // Writing.
  void StoreBlock(TDataStream& AStream);
  void WriteAt(vcl::Int64 APosition, const void* ABuffer, LongInt ACount);
  void WriteService();
  void WriteServiceInPlace();
  void Pack();
  void StoreToHandle();
  void ReleaseStream() noexcept;

  LongInt FReserved = 0;
  std::unique_ptr<TDataFileBlocks> FBlocks;
  std::unique_ptr<TDataFileBlocks> FOpenBlocks;
  Word FCurrentNumber = 0;
  bool FHasCurrent = false;
  TInfoBlock FCurrentBlock;
  TInfoBlock* FCurrentRecord = nullptr;  // the table's record of the current block
  THeaderRecord FHeader{};
  AnsiString FFileName;
  Cardinal FHandle = 0;
  AnsiString FComment;
  TCreateMode FMode = cdmRead;
  bool FNeedsPack = false;
  std::unique_ptr<vcl::TStringList> FErrorList;
  std::unique_ptr<vcl::TStream> FStream;
  vcl::Int64 FFileSize = 0;  // the data file's size, kept so that appending costs no system call
  bool FClosed = false;
  std::unordered_map<LongInt, TInfoBlock*> FIndex;
};

// CreateOpenFile(AFileName, AVersion, {AProgramId}) and CreateOpenHandle(AHandle, AVersion, {AProgramId}).
LOMA_UNIT_API TDataManager* IdCreateOpenFile(const AnsiString& AFileName, vcl::Word AVersion, vcl::LongInt AProgramId);
LOMA_UNIT_API TDataManager* IdCreateOpenHandle(vcl::Cardinal AHandle, vcl::Word AVersion, vcl::LongInt AProgramId);

}  // namespace loma
