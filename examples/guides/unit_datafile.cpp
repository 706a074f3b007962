// A document in a data file: numbered blocks written through block streams (objects with
// StoreStream, values with the stream primitives), the file closed, opened again read-only and its
// blocks read back with the manager's direct reads.
#include <lomaunit/LomaUnit.h>
#include <platform/rtl/CodePage.h>  // the _cp literal, Cp1250ToUtf8

#include <cstdio>
#include <memory>

using namespace vcl::literals;

namespace {

// The program identifier in the file's header ("BEAM" as stored); a reader names the identifiers it
// accepts, so a file of another program is refused.
constexpr vcl::LongInt kProgramId = 0x4D414542;
constexpr vcl::Word kVersion = 1;
constexpr vcl::LongInt kOutline = 1;  // block numbers: 0 ... 65535, chosen by the application
constexpr vcl::LongInt kNames = 2;

// Adds block ANumber, lets AWrite fill its stream and stores it. A refused block operation returns
// false and leaves a Czech line in the manager's error list.
template <class F>
void WriteBlock(loma::TDataManager& AManager, vcl::LongInt ANumber, F&& AWrite) {
  loma::TDataStream* Stream = nullptr;
  if (!AManager.AddBlock(ANumber, 0, Stream)) throw vcl::Exception(AManager.GetErrorList()->Get(0));
  try {
    AWrite(Stream);
    AManager.SetBlock(Stream);  // stores the bytes, frees the stream and sets it to nil
  } catch (...) {
    delete Stream;  // still the caller's when SetBlock failed
    throw;
  }
}

void Save(const vcl::AnsiString& AFileName) {
  std::unique_ptr<loma::TDataManager> Manager(loma::TDataManager::CreateNewFile(AFileName, kProgramId, kVersion));
  std::unique_ptr<loma::TXYPtList> Outline(
      loma::XYPtList({loma::XYPt(0, 0), loma::XYPt(6, 0), loma::XYPt(6, 0.3L), loma::XYPt(0, 0.3L)}));
  WriteBlock(*Manager, kOutline, [&](vcl::TStream* S) { loma::TLomaObject::StoreStream(S, Outline.get()); });
  WriteBlock(*Manager, kNames, [](vcl::TStream* S) {
    loma::WriteLongInt(S, 2);
    loma::WriteString(S, "Nosník B1"_cp);  // texts are code page 1250 bytes
    loma::WriteString(S, "Nosník B2"_cp);
  });
  Manager->SetComment("Beams of the first floor");
  Manager->Close();  // writes the block table, the comment and the header; raises on failure
}

void Load(const vcl::AnsiString& AFileName) {
  std::unique_ptr<loma::TDataManager> Manager(loma::TDataManager::CreateReadFile(AFileName, {kProgramId}));
  std::printf("comment \"%s\", version %d\n", Manager->GetComment().c_str(), Manager->GetHeader().Version);
  const loma::TDataFileBlocks& Table = Manager->GetBlocks();
  for (vcl::LongInt I = Table.GetFirstIndex(); I <= Table.GetLastIndex(); ++I)
    std::printf("block %d: %d bytes\n", static_cast<int>(Table.Block(I)->BlockNumber),
                static_cast<int>(Table.Block(I)->Size));

  // A block is opened for the direct reads, which keep a read position per block.
  if (!Manager->OpenBlock(kOutline)) throw vcl::Exception("no outline");
  void* Data = nullptr;
  std::unique_ptr<loma::TLomaObject> Object(Manager->dmLoadLomaObject(kOutline, Data));
  Manager->CloseBlock(kOutline);
  const auto* Outline = dynamic_cast<const loma::TXYPtList*>(Object.get());
  if (!Outline) throw vcl::Exception("the outline block holds another class");
  const loma::TXYRect Box = Outline->GetRect();
  std::printf("outline: %d points, %s x %s m\n", static_cast<int>(Outline->GetCount()),
              loma::FormatFloat(Box.B.X - Box.A.X, 0, 2, true).c_str(),
              loma::FormatFloat(Box.B.Y - Box.A.Y, 0, 2, true).c_str());

  if (!Manager->OpenBlock(kNames)) throw vcl::Exception("no names");
  const vcl::LongInt Count = Manager->dmReadLongInt(kNames);
  for (vcl::LongInt I = 0; I < Count; ++I)
    std::printf("name: %s\n", vcl::Cp1250ToUtf8(Manager->dmReadString(kNames)).c_str());
  Manager->CloseBlock(kNames);
  Manager->Close();
}

}  // namespace

int main() {
  try {
    Save("beams.dat");
    Load("beams.dat");
    return 0;
  } catch (const vcl::Exception& E) {
    std::fprintf(stderr, "%s\n", E.what());  // what() is UTF-8, GetMessage() code page 1250
    return 1;
  }
}
