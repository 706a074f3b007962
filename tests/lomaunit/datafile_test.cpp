// The data file's layout and the data manager's operations on named files.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "ExpectError.h"
#include "datafile_fixture.h"
#include "lomaunit/core/VeyStream.h"
#include "lomaunit/datafile/detail/DataFileIO.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/FileOps.h"

using namespace loma;
using namespace loma::test;
using namespace vcl::literals;
using vcl::LongInt;

namespace {

// Each test works on its own document in a temporary directory. New, Open and Read hand the caller
// a manager in a unique_ptr; one that goes out of scope unclosed is closed by its destructor, so a
// test must release its blocks first or the destructor reports an error.
class DataFile : public ::testing::Test {
 protected:
  // Must stay above Path: members are initialised in declaration order, and Path is built from
  // Dir.
  TTempDir Dir;
  std::string Path = Dir.File("doc.dat");
  // The message of EDataManagerError for this file.
  vcl::AnsiString Msg(const vcl::AnsiString& AText) const {
    // Messages carry the expanded path, so the expected text expands Path in the same way before
    // comparing.
    return "'" + vcl::ExpandFileName(Path) + "' - TDataManager\r" + AText;
  }
  std::unique_ptr<TDataManager> New(LongInt AId = 7, vcl::Word AVersion = 3) {
    return std::unique_ptr<TDataManager>(TDataManager::CreateNewFile(Path, AId, AVersion));
  }
  std::unique_ptr<TDataManager> Open(LongInt AId = 7) {
    return std::unique_ptr<TDataManager>(TDataManager::CreateOpenFile(Path, 0, {AId}));
  }
  std::unique_ptr<TDataManager> Read(LongInt AId = 7) {
    return std::unique_ptr<TDataManager>(TDataManager::CreateReadFile(Path, {AId}));
  }
  // Line AIndex, from 0, of the manager's error list, where refusals that do not raise leave their
  // text.
  std::string Line(LongInt AIndex, TDataManager& M) { return M.GetErrorList()->Get(AIndex); }
};

// Reserved word, file mark, program id, version, padding and the two positions.
std::string Header(LongInt AId, vcl::Word AVersion, LongInt ATable, LongInt AComment, LongInt AReserved = 0) {
  // The version is a 2-byte word in a 4-byte slot; the two bytes behind it stay zero.
  std::string Version(4, '\0');
  std::memcpy(Version.data(), &AVersion, 2);
  // Offsets: reserved word at 0, the 28-byte mark at 4, program id at 32, version at 36, table
  // position at 40, comment position at 44. Data therefore starts at 48, the base of the positions
  // expected in these tests.
  return LE32(AReserved) + "DATOVÝ SOUBOR (c)LOMA s.r.o."_cp + LE32(AId) + Version + LE32(ATable) + LE32(AComment);
}

// With no blocks the table follows the header at 48 and is just a zero count. The comment follows
// at 52 as a zero length, which gives 48 + 4 + 4 = 56 bytes.
TEST_F(DataFile, EmptyNewFileIs56Bytes) {
  New()->Close();
  const std::string Expected = Header(7, 3, 48, 52) + LE32(0) + LE32(0);
  ASSERT_EQ(Expected.size(), 56u);
  EXPECT_EQ(Hex(ReadFileBytes(Path)), Hex(Expected));
  // The mark starts at offset 4 and its sixth character is the accented one, so 4 + 5 = 9. One
  // byte there shows the mark is stored in the code page and not in UTF-8.
  EXPECT_EQ(static_cast<unsigned char>(ReadFileBytes(Path)[9]), 0xDD);  // Ý in code page 1250
}

// The old table and comment at 48 to 55 are left where they are. The new ones go to 56 and 60, and
// the header is pointed at them, so the file grows from 56 to 64 bytes.
TEST_F(DataFile, UnchangedReopenAppendsAnEmptyTableAndComment) {
  New()->Close();
  Open()->Close();
  const std::string Expected = Header(7, 3, 56, 60) + LE32(0) + LE32(0) + LE32(0) + LE32(0);
  EXPECT_EQ(Hex(ReadFileBytes(Path)), Hex(Expected));
  // A reading manager writes nothing.
  Read()->Close();
  EXPECT_EQ(Hex(ReadFileBytes(Path)), Hex(Expected));
}

TEST_F(DataFile, ReservedWordIsKeptAndWrittenBack) {
  New()->Close();
  std::string Bytes = ReadFileBytes(Path);
  // Patched directly in the closed file, because the value has to come from the file and not from
  // a manager's default.
  Put32(Bytes, 0, 0x12345678);
  WriteFileBytes(Path, Bytes);
  auto M = Open();
  EXPECT_EQ(M->GetReserved(), 0x12345678);
  M->Close();
  EXPECT_EQ(Get32(ReadFileBytes(Path), 0), 0x12345678);
}

TEST_F(DataFile, LongIntBlockRoundTripAndItsBytes) {
  {
    auto M = New();
    TDataStream* S = nullptr;
    // S receives a stream to fill. It belongs to the caller until SetBlock takes it back and sets
    // the pointer to null, so it must not be used or deleted after that.
    ASSERT_TRUE(M->AddBlock(1, 0, S));
    WriteLongInt(S, 5);
    M->SetBlock(S);
    EXPECT_EQ(S, nullptr);
    M->SetComment("ab");
    M->Close();
  }
  // The value takes bytes 48 to 51, so the table is at 52: a count, then 16 bytes per entry for
  // number, position, size and record size. 52 + 4 + 16 = 72 is the comment's position, where its
  // length 2 precedes the text.
  const std::string Expected =
      Header(7, 3, 52, 72) + LE32(5) + LE32(1) + LE32(1) + LE32(48) + LE32(4) + LE32(0) + LE32(2) + "ab";
  EXPECT_EQ(Hex(ReadFileBytes(Path)), Hex(Expected));
  auto M = Read();
  EXPECT_EQ(M->GetComment(), "ab");
  ASSERT_TRUE(M->OpenBlock(1));
  EXPECT_EQ(M->dmReadLongInt(1), 5);
  EXPECT_EQ(M->SizeBlock(1), 4);
  // Asking the size of a number that is not in the table gives 0 and does not raise.
  EXPECT_EQ(M->SizeBlock(2), 0);
  M->CloseBlock(1);
  M->Close();
}

TEST_F(DataFile, ProgramIdentifiersAndFileMark) {
  New(7)->Close();
  {
    // The list holds the identifiers the caller accepts; one match is enough, here 7 as the second
    // entry.
    auto M = std::unique_ptr<TDataManager>(TDataManager::CreateReadFile(Path, {3, 7}));
    M->Close();
  }
  ExpectError<EDataManagerError>([&] { Read(3); }, Msg("Soubor neobsahuje data pro tento program."_cp));
  // The file mark is not checked.
  std::string Bytes = ReadFileBytes(Path);
  // Replaces bytes 4 to 31 with the same number of bytes, so the program id at 32 keeps its place
  // and still matches.
  Bytes.replace(4, 28, std::string(28, 'x'));
  WriteFileBytes(Path, Bytes);
  Read(7)->Close();
}

TEST_F(DataFile, ConstructionErrors) {
  ExpectError<EDataManagerError>([&] { Read(); }, Msg("Soubor nelze otevřít - neexistuje."_cp));
  ExpectError<EDataManagerError>([&] { Open(); }, Msg("Soubor nelze otevřít - neexistuje."_cp));
  ExpectError<EDataManagerError>([&] { TDataManager(Path, 0, {7}, 0, static_cast<TCreateMode>(3)); },
                                 Msg("Chybný mód pro Create."_cp));
  // An empty identifier list leaves no id to write into a new file. The range error must come
  // before the file is created, which the next check proves.
  EXPECT_THROW(TDataManager(Path, 0, {}, 0, cdmCreate), vcl::ERangeError);
  EXPECT_FALSE(std::filesystem::exists(Path));
  // A file that cannot be created reports the platform's error.
  EXPECT_THROW(TDataManager::CreateNewFile(Dir.File("missing/doc.dat"), 7, 0), vcl::EFCreateError);
}

// These refusals return false or do nothing, and add one line each to the error list instead of
// raising. The calls below follow the order of the Expected lines, so a call added or moved here
// needs the same change there.
TEST_F(DataFile, SoftRefusalsAddTheirLines) {
  auto M = New();
  PutBlock(*M, 1, "abcd");
  PutBlock(*M, 2, "efgh");
  // A non-null junk value, never dereferenced: it shows that a refused AddBlock sets the caller's
  // pointer to null. The later SetBlock(S) relies on that null to get its own refusal.
  TDataStream* S = reinterpret_cast<TDataStream*>(1);
  EXPECT_FALSE(M->AddBlock(1, 0, S));
  EXPECT_EQ(S, nullptr);
  EXPECT_FALSE(M->GetBlock(9, S));
  EXPECT_FALSE(M->OpenBlock(9));
  M->CloseBlock(9);
  M->SetBlock(S);
  TDataStream* S1 = nullptr;
  // S1 holds block 1 for writing, separately from S, so that it can still be handed back at the
  // end.
  ASSERT_TRUE(M->GetBlock(1, S1));
  EXPECT_FALSE(M->GetBlock(1, S));
  EXPECT_FALSE(M->OpenBlock(1));
  ASSERT_TRUE(M->OpenBlock(2));
  EXPECT_FALSE(M->GetBlock(2, S));
  EXPECT_FALSE(M->OpenBlock(2));
  const char* Expected[] = {
      "AddBlock - blok ABlockNumber=1 je obsazen.",
      "GetBlock - blok ABlockNumber=9 není registrován.",
      "OpenBlock - blok ABlockNumber=9 není registrován.",
      "CloseBlock - blok ABlockNumber=9 není registrován.",
      "SetBlock - stream je NIIL.",
      "GetBlock - blok ABlockNumber=1 je zpřístupněn pro zápis.",
      "OpenBlock - blok ABlockNumber=1 je zpřístupněn pro zápis.",
      "GetBlock - blok ABlockNumber=2 je zpřístupněn pro čtení.",
      "OpenBlock - blok ABlockNumber=2 je zpřístupněn pro čtení.",
  };
  // Asserted before the loop so that no index runs past the list, and so that an extra line fails
  // the test too.
  ASSERT_EQ(M->GetErrorList()->GetCount(), static_cast<int>(std::size(Expected)));
  for (int I = 0; I < static_cast<int>(std::size(Expected)); ++I)
    EXPECT_EQ(Line(I, *M), vcl::Utf8ToCp1250(Expected[I])) << I;
  // Both blocks must be released, block 1 by SetBlock and block 2 by CloseBlock, or Close would
  // refuse.
  M->SetBlock(S1);
  M->CloseBlock(2);
  M->Close();
}

// AddBlock refuses a number that is already stored, but a new block counts as stored only after
// SetBlock. Two streams requested before either is handed back are therefore both accepted, and
// the table gets two entries numbered 4.
TEST_F(DataFile, TwoNewBlocksOfOneNumberAreBothStored) {
  auto M = New();
  TDataStream *A = nullptr, *B = nullptr;
  ASSERT_TRUE(M->AddBlock(4, 0, A));
  ASSERT_TRUE(M->AddBlock(4, 0, B));
  WriteLongInt(A, 1);
  WriteLongInt(B, 2);
  WriteLongInt(B, 3);
  M->SetBlock(A);
  M->SetBlock(B);
  // Lookup by number stops at the first entry: 4 bytes from A, not the 8 from B.
  EXPECT_EQ(M->SizeBlock(4), 4);
  M->Close();
  auto R = Read();
  ASSERT_EQ(R->GetBlocks().GetCount(), 2);
  // Block takes an index into the table, not a block number, and so reaches the second entry that
  // a search for number 4 does not return.
  EXPECT_EQ(R->GetBlocks().Block(1)->Size, 8);
  ASSERT_TRUE(R->OpenBlock(4));
  EXPECT_EQ(R->dmReadLongInt(4), 1);
  R->CloseBlock(4);
}

TEST_F(DataFile, EachOpenBlockKeepsItsReadPosition) {
  {
    auto M = New();
    TDataStream* S = nullptr;
    for (LongInt N : {1, 2}) {
      ASSERT_TRUE(M->AddBlock(N, 0, S));
      // Block 1 holds 100 to 104 and block 2 holds 200 to 204, 20 bytes each. A value read back
      // thus tells both its block and its place.
      for (LongInt V = 0; V < 5; ++V) WriteLongInt(S, N * 100 + V);
      M->SetBlock(S);
    }
    M->Close();
  }
  auto M = Read();
  ASSERT_TRUE(M->OpenBlock(1));
  ASSERT_TRUE(M->OpenBlock(2));
  // The blocks share one file, so a read from another block than the last must save one position
  // and restore the other. The uneven alternation below would give wrong values if either step
  // were missed.
  EXPECT_EQ(M->dmReadLongInt(1), 100);
  EXPECT_EQ(M->dmReadLongInt(2), 200);
  EXPECT_EQ(M->dmReadLongInt(1), 101);
  EXPECT_EQ(M->dmReadLongInt(2), 201);
  EXPECT_EQ(M->dmReadLongInt(2), 202);
  EXPECT_EQ(M->dmReadLongInt(1), 102);
  // dmSeek counts from the last position set or saved, not from where the reads stopped.
  M->dmPosition(1, 0);
  M->dmReadLongInt(1);
  M->dmReadLongInt(1);
  // The reads have reached offset 8, but the last position set is 0, so the seek lands on 0 + 4
  // and the next value is 101.
  M->dmSeek(1, 4);
  EXPECT_EQ(M->dmReadLongInt(1), 101);
  // The end itself, offset 20, is a valid position. The refusals below start from it: 21 and -1
  // directly, then 20 + 1 and 20 - 21 by seeking, which also shows that a refused call leaves the
  // position alone.
  M->dmPosition(1, M->SizeBlock(1));
  ExpectError<EDataManagerError>([&] { M->dmPosition(1, 21); }, Msg("dmPosition - pozice mimo blok (číslo 1)"_cp));
  ExpectError<EDataManagerError>([&] { M->dmPosition(1, -1); }, Msg("dmPosition - pozice mimo blok (číslo 1)"_cp));
  ExpectError<EDataManagerError>([&] { M->dmSeek(1, 1); }, Msg("dmSeek - pozice mimo blok (číslo 1)"_cp));
  ExpectError<EDataManagerError>([&] { M->dmSeek(1, -21); }, Msg("dmSeek - pozice mimo blok (číslo 1)"_cp));
  // A read beyond the block's end is not refused; the saved position beyond it is, at the next switch.
  M->dmPosition(1, 16);
  // Offset 16 holds the last value of block 1. The read after it runs on to offset 24 of a 20-byte
  // block.
  EXPECT_EQ(M->dmReadLongInt(1), 104);
  EXPECT_EQ(M->dmReadLongInt(1), 200);  // the next bytes of the file: block 2
  // Switching to block 2 saves offset 24 for block 1 without complaint; the error comes when the
  // next read returns to block 1 and has to restore it.
  M->dmReadLongInt(2);
  ExpectError<EDataManagerError>([&] { M->dmReadLongInt(1); }, Msg("PrepareRead - pozice mimo blok (číslo 1)"_cp));
  M->CloseBlock(1);
  // Reading from a block that is not open raises, unlike OpenBlock and CloseBlock on an unknown
  // number, which only add a line.
  ExpectError<EDataManagerError>([&] { M->dmReadLongInt(1); },
                                 Msg("PrepareRead - pokus o čtení z neotevřeného bloku."_cp));
  M->CloseBlock(2);
  M->Close();
}

// Values carry no type or length check between them, so the reads below must mirror the writes in
// order and type; one mismatch would shift whatever follows.
TEST_F(DataFile, DirectReadsOfEveryType) {
  auto Names = std::make_unique<vcl::TStringList>();
  Names->Add("jedna");
  Names->Add("dvě"_cp);
  {
    auto M = New();
    TDataStream* S = nullptr;
    ASSERT_TRUE(M->AddBlock(3, 0, S));
    WriteChar(S, 'c');
    WriteString(S, "text");
    WriteBoolean(S, true);
    WriteShortInt(S, -5);
    WriteSmallInt(S, -300);
    WriteByte(S, 200);
    WriteWord(S, 60000);
    WriteComp(S, -1234567890123LL);
    WriteSingle(S, 1.5f);
    WriteDouble(S, -2.25);
    WriteExtended(S, 3.125L);
    StoreStringList(S, Names.get());
    TDataFileBlocks Table;
    // The fields are number, position, size, read position, state, padding and record size. The
    // distinct values make a shifted field visible; the record size 13 is last and is the one
    // checked after loading.
    Table.Add(new TInfoBlock{9, 10, 11, 12, sbClose, {}, 13});
    TLomaObject::StoreStream(S, &Table);
    std::string Big(20000, 'z');
    S->WriteBuffer(Big.data(), static_cast<LongInt>(Big.size()));
    WriteLongInt(S, 77);
    M->SetBlock(S);
    M->Close();
  }
  auto M = Read();
  ASSERT_TRUE(M->OpenBlock(3));
  EXPECT_EQ(M->dmReadChar(3), 'c');
  EXPECT_EQ(M->dmReadString(3), "text");
  EXPECT_TRUE(M->dmReadBoolean(3));
  EXPECT_EQ(M->dmReadShortInt(3), -5);
  EXPECT_EQ(M->dmReadSmallInt(3), -300);
  EXPECT_EQ(M->dmReadByte(3), 200);
  EXPECT_EQ(M->dmReadWord(3), 60000);
  EXPECT_EQ(M->dmReadComp(3), -1234567890123LL);
  EXPECT_EQ(M->dmReadSingle(3), 1.5f);
  EXPECT_EQ(M->dmReadDouble(3), -2.25);
  EXPECT_EQ(M->dmReadExtended(3), 3.125L);
  std::unique_ptr<vcl::TStringList> List(M->dmLoadStringList(3));
  EXPECT_TRUE(List->Equals(Names.get()));
  void* Data = nullptr;
  // The object comes back through its base class and belongs to the caller, so Obj owns it while
  // the cast pointer just looks at it.
  std::unique_ptr<TLomaObject> Obj(M->dmLoadLomaObject(3, Data));
  auto* Table = dynamic_cast<TDataFileBlocks*>(Obj.get());
  ASSERT_NE(Table, nullptr);
  EXPECT_EQ(Table->Block(0)->RecordSize, 13);
  std::string Big(20000, '\0');
  M->dmReadBuffer(Big.data(), 20000, 3);  // large reads go straight to the file
  EXPECT_EQ(Big, std::string(20000, 'z'));
  // A small value directly after the large read proves that the file position and the buffer still
  // agree once a read has bypassed the buffer.
  EXPECT_EQ(M->dmReadLongInt(3), 77);
  M->CloseBlock(3);
}

TEST_F(DataFile, RecordSizeLimitsEachRead) {
  {
    auto M = New();
    PutBlock(*M, 1, std::string(20, 'r'), 10);
    M->Close();
  }
  auto M = Open();
  TDataStream* S = nullptr;
  ASSERT_TRUE(M->GetBlock(1, S));
  // The record size given when the block was added is kept in the table, so it is back after
  // reopening.
  EXPECT_EQ(S->GetInfoBlock().RecordSize, 10);
  char Buf[16];
  std::memset(Buf, 'x', sizeof Buf);
  // Of the 16 bytes asked for, 10 are delivered and the other 6 are set to zero. The buffer is
  // filled with x beforehand so that bytes left untouched would show.
  EXPECT_EQ(S->Read(Buf, 16), 10);
  EXPECT_EQ(std::string(Buf, 16), std::string(10, 'r') + std::string(6, '\0'));
  S->SetPosition(0);
  // ReadBuffer demands the full count, so the same limit that shortens Read makes it raise.
  EXPECT_THROW(S->ReadBuffer(Buf, 16), vcl::EReadError);
  S->SetPosition(0);
  EXPECT_EQ(ReadLongInt(S), 0x72727272);
  // The stream must go back first: OpenBlock refuses a block that is held for writing.
  M->SetBlock(S);
  ASSERT_TRUE(M->OpenBlock(1));
  std::memset(Buf, 'x', sizeof Buf);
  // The direct read is cut to 10 bytes as well, but differs from the stream: it neither raises on
  // the short count nor clears the rest, so the last 6 bytes keep their x.
  M->dmReadBuffer(Buf, 16, 1);
  EXPECT_EQ(std::string(Buf, 16), std::string(10, 'r') + std::string(6, 'x'));
  M->CloseBlock(1);
  M->Close();
}

// Every read of a block stream is limited to a non-zero record size, small reads included: ReadBuffer
// succeeds exactly when the count fits the limit, and a plain Read gives the limit's bytes, zero after.
TEST(DataStreamReadLimit, EveryCountAgainstEveryRecordSize) {
  // A record size of 0 means no limit. The other sizes lie below, at and above the counts, so each
  // count meets both outcomes or the exact boundary.
  for (const LongInt RecordSize : {0, 1, 2, 3, 4, 7, 8, 9, 16}) {
    for (const LongInt Count : {1, 2, 4, 8, 10}) {
      SCOPED_TRACE("RecordSize " + std::to_string(RecordSize) + ", count " + std::to_string(Count));
      TInfoBlock Info;
      Info.RecordSize = RecordSize;
      TDataStream S(Info);
      // Twenty bytes, more than the largest count of 10, so a short read can come only from the
      // record size and not from the end of the stream.
      const std::string Bytes = "abcdefghijklmnopqrst";
      S.WriteBuffer(Bytes.data(), static_cast<LongInt>(Bytes.size()));
      const bool Fits = RecordSize == 0 || Count <= RecordSize;
      // With record size 3 and count 8, Taken is 3: Read returns 3, the buffer holds abc and five
      // zeros, and the position moves to 3, not 8.
      const LongInt Taken = Fits ? Count : RecordSize;
      char Buf[16];
      S.SetPosition(0);
      if (Fits) {
        S.ReadBuffer(Buf, Count);
        EXPECT_EQ(std::string(Buf, static_cast<std::size_t>(Count)), Bytes.substr(0, static_cast<std::size_t>(Count)));
      } else {
        EXPECT_THROW(S.ReadBuffer(Buf, Count), vcl::EReadError);
      }
      S.SetPosition(0);
      std::memset(Buf, 'x', sizeof Buf);
      EXPECT_EQ(S.Read(Buf, Count), Taken);
      EXPECT_EQ(std::string(Buf, static_cast<std::size_t>(Count)),
                Bytes.substr(0, static_cast<std::size_t>(Taken)) +
                    std::string(static_cast<std::size_t>(Count - Taken), '\0'));
      EXPECT_EQ(S.GetPosition(), Taken);
    }
  }
  // The primitives read through the same limit.
  TInfoBlock Info;
  Info.RecordSize = 2;
  TDataStream S(Info);
  WriteLongInt(&S, 5);
  S.SetPosition(0);
  // A LongInt needs 4 bytes and the limit is 2, so it raises, while the 2-byte SmallInt just fits
  // and reads the low half of the 5.
  EXPECT_THROW(ReadLongInt(&S), vcl::EReadError);
  S.SetPosition(0);
  EXPECT_EQ(ReadSmallInt(&S), 5);
  // A record replaced later limits the reads from then on, and lifts the limit when it has none.
  Info.RecordSize = 0;
  // The stream keeps its own limit: changing Info has no effect until SetInfoBlock passes it on.
  // The data is untouched, so the whole LongInt is readable again.
  S.SetInfoBlock(Info);
  S.SetPosition(0);
  EXPECT_EQ(ReadLongInt(&S), 5);
  Info.RecordSize = 1;
  S.SetInfoBlock(Info);
  S.SetPosition(0);
  EXPECT_THROW(ReadSmallInt(&S), vcl::EReadError);
}

TEST_F(DataFile, EmptiedBlockStaysInTheTable) {
  {
    auto M = New();
    PutBlock(*M, 1, "abcdef");
    PutBlock(*M, 2, "gh");
    M->Close();
  }
  {
    auto M = Open();
    // Replacing a block's content with nothing marks the block for deletion. For the rest of this
    // run GetBlock refuses it and its size is 0, yet its number stays in the table.
    ReplaceBlock(*M, 1, "");
    EXPECT_TRUE(M->GetNeedsPack());
    TDataStream* S = nullptr;
    EXPECT_FALSE(M->GetBlock(1, S));
    EXPECT_EQ(Line(0, *M), "GetBlock - blok ABlockNumber=1 je určen ke smazání."_cp);
    EXPECT_EQ(M->SizeBlock(1), 0);
    M->Close();
  }
  // Packed: header, block 2, table of two entries (block 1 with size 0, placed where it would start),
  // comment.
  const std::string Expected = Header(7, 3, 50, 86) + "gh" + LE32(2) + LE32(1) + LE32(48) + LE32(0) + LE32(0) +
                               LE32(2) + LE32(48) + LE32(2) + LE32(0) + LE32(0);
  // The 2 bytes of block 2 move down to 48, so the table is at 50, and two 16-byte entries after
  // the count put the comment at 50 + 4 + 32 = 86. Both entries give position 48, as block 1
  // occupies nothing.
  EXPECT_EQ(Hex(ReadFileBytes(Path)), Hex(Expected));
  auto M = Open();
  TDataStream* S = nullptr;
  // The deletion mark lasts for the run that set it. After reopening, block 1 is an ordinary block
  // of size 0 and can be taken for writing.
  ASSERT_TRUE(M->GetBlock(1, S));
  EXPECT_EQ(S->GetSize(), 0);
  M->SetBlock(S);
  // A new block stored empty is dropped.
  ASSERT_TRUE(M->AddBlock(5, 0, S));
  M->SetBlock(S);
  EXPECT_EQ(M->GetBlocks().GetCount(), 2);
  M->Close();
}

TEST_F(DataFile, GrownBlockIsPackedWithoutAHole) {
  {
    auto M = New();
    PutBlock(*M, 1, std::string(100, 'a'));
    PutBlock(*M, 2, std::string(10, 'b'));
    M->Close();
  }
  {
    auto M = Open();
    // 150 bytes do not fit the 100 that block 1 occupies in front of block 2, so the blocks have
    // to be laid out anew on Close.
    ReplaceBlock(*M, 1, std::string(150, 'A'));
    EXPECT_TRUE(M->GetNeedsPack());
    M->SetComment("grown");
    M->Close();
  }
  const std::string Bytes = ReadFileBytes(Path);
  // Block 1 fills 48 to 197, block 2 starts at 198 and ends at 208, where the table goes; 208 + 4
  // + 2 * 16 = 244 is the comment. A hole left by the old 100 bytes would shift these numbers.
  const std::string Expected = Header(7, 3, 208, 244) + std::string(150, 'A') + std::string(10, 'b') + LE32(2) +
                               LE32(1) + LE32(48) + LE32(150) + LE32(0) + LE32(2) + LE32(198) + LE32(10) + LE32(0) +
                               LE32(5) + "grown";
  EXPECT_EQ(Hex(Bytes), Hex(Expected));
  // Nothing but the document is left in the directory.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(std::filesystem::path(Path).parent_path()), {}), 1);
  // A block that shrinks is rewritten in place and needs no pack.
  auto M = Open();
  // One byte fits in the 150 already there, so the position stays 48 and the unused rest remains
  // in the file.
  ReplaceBlock(*M, 1, "x");
  EXPECT_FALSE(M->GetNeedsPack());
  EXPECT_EQ(M->GetBlocks().Block(0)->Position, 48);
  M->Close();
}

TEST_F(DataFile, PackingKeepsThePermissionsAndFollowsASymbolicLink) {
  {
    auto M = New();
    PutBlock(*M, 1, "abc");
    M->Close();
  }
  // Set before the pack, so the check below can tell whether the packed document kept the mode or
  // took that of a freshly made file.
  std::filesystem::permissions(Path, std::filesystem::perms(0640));
  const std::string Link = Dir.File("link.dat");
  std::filesystem::create_symlink(Path, Link);
  {
    std::unique_ptr<TDataManager> M(TDataManager::CreateOpenFile(Link, 0, {7}));
    // Six bytes over three force a pack, the case where the document could end up replacing the
    // link instead of the file it points to.
    ReplaceBlock(*M, 1, "abcdef");
    M->Close();
  }
  EXPECT_TRUE(std::filesystem::is_symlink(Link));
  EXPECT_EQ(std::filesystem::status(Path).permissions(), std::filesystem::perms(0640));
  // Read through the real path, to show that the new content reached the target and not a separate
  // file in the link's place.
  EXPECT_EQ(ReadDocumentFile(Path, 7).Blocks.at(0).second, "abcdef");
}

TEST_F(DataFile, OpenBlocksRefuseTheClose) {
  {
    auto M = New();
    PutBlock(*M, 1, "abcd");
    M->Close();
  }
  const std::string Before = ReadFileBytes(Path);
  {
    auto M = Open();
    PutBlock(*M, 2, "efgh");
    ASSERT_TRUE(M->OpenBlock(1));
    // A refused Close leaves the manager usable: closing the block and calling Close again
    // completes the save, block 2 included.
    ExpectError<EDataManagerError>([&] { M->Close(); }, Msg("Některé bloky jsou otevřeny."_cp));
    EXPECT_FALSE(M->GetClosed());
    M->CloseBlock(1);
    M->Close();
    EXPECT_TRUE(M->GetClosed());
    M->Close();  // nothing more
    // After a successful Close a repeated Close is harmless, but other work raises, even a plain
    // size query.
    ExpectError<EDataManagerError>([&] { M->SizeBlock(1); }, Msg("Správce dat je již uzavřen."_cp));
  }
  EXPECT_EQ(ReadDocumentFile(Path, 7).Blocks.size(), 2u);
  // Destroyed with a block open: reported, and nothing of the run is written.
  const std::string Closed = ReadFileBytes(Path);
  {
    // Must be alive before the inner scope ends, because the manager's destructor cannot throw its
    // error and reports it here instead.
    TDestructorErrors Errors;
    {
      auto M = Open();
      PutBlock(*M, 3, "ijkl");
      M->SetComment("lost");
      TDataStream* S = nullptr;
      ASSERT_TRUE(M->GetBlock(1, S));
      // The stream from GetBlock is the caller's to free. Deleting it instead of calling SetBlock
      // leaves block 1 marked as open, which makes the destructor's close fail.
      delete S;
    }
    ASSERT_EQ(Errors.Messages().size(), 1u);
    EXPECT_EQ(Errors.Messages()[0], "TDataManager: " + Msg("Některé bloky jsou otevřeny."_cp));
  }
  const std::string After = ReadFileBytes(Path);
  // The first 48 bytes hold the table and comment positions. While they are unchanged the file
  // still leads to the old table and comment, so block 3 and the new comment do not become part of
  // the document.
  EXPECT_EQ(After.substr(0, 48), Closed.substr(0, 48));
  EXPECT_EQ(ReadDocumentFile(Path, 7).Blocks.size(), 2u);
  EXPECT_EQ(ReadDocumentFile(Path, 7).Comment, "");
  // Guards the test itself: the earlier successful Close did change the file, so the unchanged
  // header above is not merely a manager that never writes.
  EXPECT_NE(Before, Closed);
}

TEST_F(DataFile, DestructorClosesAManagerThatWasNotClosed) {
  {
    auto M = New();
    PutBlock(*M, 1, "abcd");
  }
  EXPECT_EQ(ReadDocumentFile(Path, 7).Blocks.at(0).second, "abcd");
}

// Write operations on a reading manager raise, in contrast to the refusals that only add a line.
// The mode is checked before the block number matters: the file has no block 1, yet the error
// names the mode.
TEST_F(DataFile, ReadModeRefusesWriting) {
  New()->Close();
  auto M = Read();
  TDataStream* S = nullptr;
  ExpectError<EDataManagerError>([&] { M->AddBlock(1, 0, S); }, Msg("AddBlock - mode cdmRead."));
  ExpectError<EDataManagerError>([&] { M->GetBlock(1, S); }, Msg("GetBlock - mode cdmRead."));
  ExpectError<EDataManagerError>([&] { M->SetComment("x"); }, Msg("SetComment - mode cdmRead."));
  // Own keeps ownership because a refused SetBlock must neither free the stream nor clear the
  // caller's pointer, which the last check confirms.
  std::unique_ptr<TDataStream> Own(new TDataStream(TInfoBlock{}));
  S = Own.get();
  ExpectError<EDataManagerError>([&] { M->SetBlock(S); }, Msg("SetBlock - mode cdmRead."));
  EXPECT_EQ(S, Own.get());
}

TEST_F(DataFile, BlockNumbersOutsideTheRangeAreRangeErrors) {
  auto M = New();
  TDataStream* S = nullptr;
  // One below the lowest number, one above the highest, and the largest LongInt. The accepted
  // range ends at 65535, which is stored successfully below.
  for (LongInt N : {-1, 65536, 0x7FFFFFFF}) {
    EXPECT_THROW(M->AddBlock(N, 0, S), vcl::ERangeError);
    EXPECT_THROW(M->GetBlock(N, S), vcl::ERangeError);
    EXPECT_THROW(M->OpenBlock(N), vcl::ERangeError);
    EXPECT_THROW(M->CloseBlock(N), vcl::ERangeError);
    EXPECT_THROW(M->SizeBlock(N), vcl::ERangeError);
    EXPECT_THROW(M->dmReadLongInt(N), vcl::ERangeError);
  }
  // Range errors go out as exceptions alone and leave no line in the error list.
  EXPECT_EQ(M->GetErrorList()->GetCount(), 0);
  PutBlock(*M, 65535, "z");
  EXPECT_EQ(M->SizeBlock(65535), 1);
  M->Close();
}

TEST_F(DataFile, OneWriterAtATime) {
  New()->Close();
  auto Writer = Open();
  ExpectError<EDataManagerError>([&] { Open(); }, Msg("Soubor nelze otevřít - je právě používán."_cp));
  ExpectError<EDataManagerError>([&] { Read(); }, Msg("Soubor nelze otevřít - je právě používán."_cp));
  ExpectError<EDataManagerError>([&] { New(); }, Msg("Soubor nelze otevřít - je právě používán."_cp));
  // Closing the writer appends a new empty table and comment, so the file goes from 56 to the 64
  // bytes expected at the end.
  Writer->Close();
  // Readers can share the file with one another, but they keep a writer out until both are closed.
  auto Reader1 = Read();
  auto Reader2 = Read();
  ExpectError<EDataManagerError>([&] { Open(); }, Msg("Soubor nelze otevřít - je právě používán."_cp));
  Reader1->Close();
  Reader2->Close();
  // The file held by the refused creation was not emptied.
  EXPECT_EQ(ReadFileBytes(Path).size(), 64u);
}

TEST_F(DataFile, ErrorMessageNamesTheExpandedPath) {
  const auto Old = std::filesystem::current_path();
  // A relative name is expanded against the working directory, so the test moves there to know the
  // path the message must contain.
  std::filesystem::current_path(std::filesystem::path(Path).parent_path());
  try {
    // The dot parts are resolved in the text of the path: the message must name the parent
    // directory followed by none.dat.
    TDataManager::CreateReadFile("./sub/../none.dat", {1});
    ADD_FAILURE();
  } catch (const EDataManagerError& E) {
    EXPECT_EQ(E.GetMessage(), "'" + vcl::Utf8ToCp1250(std::filesystem::path(Path).parent_path().string()) +
                                  "/none.dat' - TDataManager\rSoubor nelze otevřít - neexistuje."_cp);
  }
  // The working directory belongs to the whole process, so it is put back for the tests that run
  // later.
  std::filesystem::current_path(Old);
}

// A manager whose Error raises its own exception, or (Quiet) returns.
class TOwnErrorManager : public TDataManager {
 public:
  using TDataManager::TDataManager;
  bool Quiet = false;
  void Error(const vcl::AnsiString& AMsg) const override {
    if (!Quiet) throw std::runtime_error("own: " + AMsg);
  }
};

TEST_F(DataFile, ErrorIsOverridable) {
  New()->Close();
  // Constructed directly so that calls on M reach the override. Errors raised inside the base
  // constructor would not, since the derived part does not exist yet at that point.
  TOwnErrorManager M(Path, 0, {7}, 0, cdmRead);
  TDataStream* S = nullptr;
  try {
    M.AddBlock(1, 0, S);
    ADD_FAILURE();
  } catch (const std::runtime_error& E) {
    EXPECT_STREQ(E.what(), "own: AddBlock - mode cdmRead.");
  }
  // An override that returns does not let the operation go on.
  M.Quiet = true;
  // When the override returns, the manager itself raises EDataManagerError to stop the operation.
  // Its text is the bare message, without the file name prefix that the normal Error adds.
  ExpectError<EDataManagerError>([&] { M.GetBlock(1, S); }, "GetBlock - mode cdmRead.");
  M.Close();
}

// A file stream that counts the reads that reach it: the reads its buffer cannot serve.
class TCountingFileStream : public vcl::TFileStream {
 public:
  using TFileStream::TFileStream;
  LongInt Read(void* ABuffer, LongInt ACount) override {
    ++Reads;
    return TFileStream::Read(ABuffer, ACount);
  }
  // Shared by the class because the manager makes and holds the stream, out of the test's reach.
  // It keeps its value between streams, so a test has to reset it.
  static inline int Reads = 0;
};

class TCountingIO : public detail::TDataFileIO {
 public:
  // The requested access is ignored and the file is opened for reading, so this object suits
  // reading managers only.
  vcl::TStream* Open(const vcl::AnsiString& AFileName, detail::TFileAccess) override {
    return new TCountingFileStream(AFileName, vcl::fmOpenRead);
  }
};

TEST_F(DataFile, DirectReadsOfSmallValuesShareTheFileReads) {
  constexpr LongInt kValues = 100000;
  {
    auto M = New();
    TDataStream* S = nullptr;
    ASSERT_TRUE(M->AddBlock(1, 0, S));
    for (LongInt V = 0; V < kValues; ++V) WriteLongInt(S, V);
    M->SetBlock(S);
    M->Close();
  }
  TCountingIO IO;
  // Installed after the file is written, since the replacement opens files for reading only.
  detail::SetDataFileIO(&IO);
  auto M = Read();
  // Reset once the manager is open, so that reading the header and table does not count towards
  // the limit.
  TCountingFileStream::Reads = 0;
  ASSERT_TRUE(M->OpenBlock(1));
  LongInt Wrong = 0;
  // Mismatches are summed and checked once instead of making 100,000 separate assertions.
  for (LongInt V = 0; V < kValues; ++V) Wrong += M->dmReadLongInt(1) != V;
  EXPECT_EQ(Wrong, 0);
  // 400,000 bytes: a handful of buffer fills, not one read per value.
  EXPECT_LE(TCountingFileStream::Reads, 10);
  M->CloseBlock(1);
  M->Close();
  // Withdraws the pointer to the local IO object before that object goes out of scope.
  detail::SetDataFileIO(nullptr);
}

TEST(DataFileBlocks, StoredFormAndRegistration) {
  TDataFileBlocks Table;
  // The read position 52 differs from the position 48 on purpose, so that the reset made by
  // storing can be seen.
  Table.Add(new TInfoBlock{1, 48, 4, 52, sbReadOnly, {}, 0});
  Table.Add(new TInfoBlock{2, 60, 8, 60, sbClose, {}, 16});
  vcl::TMemoryStream S;
  TLomaObject::StoreStream(&S, &Table);
  EXPECT_EQ(Table.Block(0)->ReadPosition, 48);  // storing resets the saved read position
  // An item takes 24 bytes: number, position, size, read position, the state as one byte with
  // three zero bytes behind it, and record size. The fourth word is 48, not the 52 given above.
  const std::string Item1 = LE32(1) + LE32(48) + LE32(4) + LE32(48) + std::string("\3\0\0\0", 4) + LE32(0);
  const std::string Item2 = LE32(2) + LE32(60) + LE32(8) + LE32(60) + std::string("\1\0\0\0", 4) + LE32(16);
  const std::string Expected = LE32(15) + "TDataFileBlocks" + LE32(0) + LE32(0) + LE32(2) + LE32(Table.GetCapacity()) +
                               Item1 + Item2 + LE32(0) + LE32(0);
  EXPECT_EQ(Hex(Bytes(S)), Hex(Expected));
  // Loading finds the class by the name at the start of the stored form, so an unregistered class
  // could be stored but not read back.
  EXPECT_EQ(FindLomaClass("TDataFileBlocks"), TDataFileBlocks::StaticClass());
  S.SetPosition(0);
  std::unique_ptr<TLomaObject> Loaded(TLomaObject::LoadStream(&S));
  auto* Copy = dynamic_cast<TDataFileBlocks*>(Loaded.get());
  ASSERT_NE(Copy, nullptr);
  ASSERT_EQ(Copy->GetCount(), 2);
  // Compares the whole struct, padding included, which works because the padding bytes are set to
  // zero above and are stored as well.
  EXPECT_EQ(std::memcmp(Copy->Block(1), Table.Block(1), sizeof(TInfoBlock)), 0);
  EXPECT_EQ(S.GetPosition(), S.GetSize());
  // A stored form cut short fails with the stream's error and leaks nothing.
  vcl::TMemoryStream Short;
  // Dropping 2 bytes cuts into the last 4-byte word, so the failure comes after both items have
  // been loaded and have to be freed again.
  Short.WriteBuffer(S.GetMemory(), static_cast<LongInt>(S.GetSize() - 2));
  Short.SetPosition(0);
  EXPECT_THROW(TLomaObject::LoadStream(&Short), vcl::EReadError);
}

}  // namespace
