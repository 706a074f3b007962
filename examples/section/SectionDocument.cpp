/*
 * Writes a section into numbered blocks of a data file and rebuilds it from them, refusing blocks
 * that do not fit. SaveSection passes each block's writer to StoreBlock, and LoadSection opens
 * each block through TOpenBlock and reads it from front to back with LoadObject, ReadCount and the
 * manager's direct reads. The blocks carry no field names, so both functions must handle the
 * fields in the same order and with the same types. The editor block is optional on both sides;
 * the other four are required when loading.
 */
#include "section/SectionDocument.h"

#include <algorithm>
#include <memory>
#include <string>

#include "lomaunit/core/VeyStream.h"
#include "platform/rtl/DestructorError.h"

namespace section {

using loma::TDataManager;
using loma::TDataStream;
using loma::TLomaObject;
using vcl::LongInt;

namespace {

// Adds block ANumber, lets AFill write it and stores it. The stream stays the caller's until the
// manager has taken it.
template <class F>
void StoreBlock(TDataManager& AManager, LongInt ANumber, F&& AFill) {
  TDataStream* Raw = nullptr;
  if (!AManager.AddBlock(ANumber, 0, Raw)) {
    // The last entry of the error list is used as the message; the fixed text covers an empty
    // list.
    const vcl::TStringList* Errors = AManager.GetErrorList();
    throw ESectionFile(Errors->GetCount() > 0 ? Errors->Get(Errors->GetCount() - 1) : "AddBlock refused");
  }
  // Frees the stream if AFill throws.
  std::unique_ptr<TDataStream> Stream(Raw);
  AFill(Stream.get());
  // SetBlock works on the raw pointer and frees the stream on success, so the smart pointer must
  // let go first or the stream would be deleted twice. On failure the stream is still ours and the
  // catch deletes it.
  Raw = Stream.release();
  try {
    AManager.SetBlock(Raw);
  } catch (...) {
    delete Raw;
    throw;
  }
}

AnsiString BlockError(LongInt ANumber, const char* AWhat) {
  AnsiString S = "block ";
  S += std::to_string(ANumber);
  S += ": ";
  S += AWhat;
  return S;
}

// Block ANumber open for reading while the object lives, so that a refused block does not leave the
// manager with an open block; a file without the block is refused.
class TOpenBlock {
 public:
  // When this throws, the destructor does not run, so CloseBlock is not called for a block that
  // was never opened.
  TOpenBlock(TDataManager& AManager, LongInt ANumber) : FManager(AManager), FNumber(ANumber) {
    if (!AManager.OpenBlock(ANumber)) throw ESectionFile(BlockError(ANumber, "missing"));
  }
  ~TOpenBlock() {
    // The destructor may run while another exception unwinds the stack; a second one escaping here
    // would end the program, so it is reported instead.
    try {
      FManager.CloseBlock(FNumber);
    } catch (const std::exception& E) {
      vcl::ReportDestructorError("TOpenBlock", E);
    }
  }
  TOpenBlock(const TOpenBlock&) = delete;
  TOpenBlock& operator=(const TOpenBlock&) = delete;

 private:
  TDataManager& FManager;
  LongInt FNumber;
};

// The object stored in block ANumber, of class T.
template <class T>
std::unique_ptr<T> LoadObject(TDataManager& AManager, LongInt ANumber) {
  void* Data = nullptr;
  std::unique_ptr<TLomaObject> Object(AManager.dmLoadLomaObject(ANumber, Data));
  // A null object fails the cast too, so callers always receive a non-null pointer.
  T* Typed = dynamic_cast<T*>(Object.get());
  if (!Typed) throw ESectionFile(BlockError(ANumber, "holds an object of another class"));
  // Ownership moves only after the cast has succeeded; until then Object still frees an object of
  // the wrong class when the throw leaves the function.
  Object.release();
  return std::unique_ptr<T>(Typed);
}

// A count read from block ANumber: refused when negative or larger than the block could hold.
LongInt ReadCount(TDataManager& AManager, LongInt ANumber) {
  const LongInt Count = AManager.dmReadLongInt(ANumber);
  // The size in bytes is a coarse limit that keeps a damaged count from driving a huge loop: in a
  // block of 100 bytes a count of 101 is refused.
  if (Count < 0 || Count > AManager.SizeBlock(ANumber)) throw ESectionFile(BlockError(ANumber, "bad count"));
  return Count;
}

}  // namespace

const char* BlockName(LongInt ANumber) noexcept {
  switch (ANumber) {
    case sbOutline: return "outline";
    case sbCheckPoints: return "check points";
    case sbDimensions: return "dimensions";
    case sbLoad: return "load";
    case sbEditor: return "editor";
    default: return "block";
  }
}

void SaveSection(const TSection& ASection, const AnsiString& AFileName) {
  std::unique_ptr<TDataManager> Manager(TDataManager::CreateNewFile(AFileName, SectionProgramId, SectionFileVersion));
  StoreBlock(*Manager, sbOutline, [&](vcl::TStream* S) { TLomaObject::StoreStream(S, ASection.Outline.get()); });
  StoreBlock(*Manager, sbCheckPoints, [&](vcl::TStream* S) {
    TLomaObject::StoreStream(S, ASection.CheckPoints.get());
    // The names get their own count, since it may differ from the number of points.
    loma::WriteLongInt(S, static_cast<LongInt>(ASection.CheckPointNames.size()));
    for (const AnsiString& Name : ASection.CheckPointNames) loma::WriteString(S, Name);
  });
  StoreBlock(*Manager, sbDimensions, [&](vcl::TStream* S) {
    loma::WriteLongInt(S, static_cast<LongInt>(ASection.Dimensions.size()));
    for (const auto& D : ASection.Dimensions) TLomaObject::StoreStream(S, D.get());
  });
  StoreBlock(*Manager, sbLoad, [&](vcl::TStream* S) { TLomaObject::StoreStream(S, ASection.Load.get()); });
  if (ASection.Editor) {
    const TEditorData& E = *ASection.Editor;
    StoreBlock(*Manager, sbEditor, [&](vcl::TStream* S) {
      // The version word comes first, and LoadSection reads it and drops its value.
      loma::WriteWord(S, 0);
      for (const Extended V :
           {E.Parameters.Leg, E.Parameters.Thickness, E.Parameters.RootRadius, E.Parameters.Gauge, E.Parameters.Force})
        loma::WriteExtended(S, V);
      loma::WriteLongInt(S, E.ToleranceMicrons);
      loma::WriteLongInt(S, E.Grade);
      loma::WriteLongInt(S, static_cast<LongInt>(E.Points.size()));
      for (const TEditorData::TPoint& P : E.Points) {
        loma::WriteLongInt(S, P.Number);
        loma::WriteBoolean(S, P.InReport);
        loma::WriteLongInt(S, P.LabelSide);
      }
    });
  }
  // The comment has to be set before Close, which writes it out with the block table and the
  // header.
  Manager->SetComment(ASection.Title);
  Manager->Close();
}

TSection LoadSection(const AnsiString& AFileName, TDocumentInfo& AInfo) {
  std::unique_ptr<TDataManager> Manager(TDataManager::CreateReadFile(AFileName, {SectionProgramId}));
  // AInfo is reset and filled before any block is read, so the caller still has the file's
  // description when a block is refused later.
  AInfo = {};
  AInfo.ProgramId = Manager->GetHeader().ProgramId;
  AInfo.Version = Manager->GetHeader().Version;
  AInfo.Comment = Manager->GetComment();
  const loma::TDataFileBlocks& Table = Manager->GetBlocks();
  for (LongInt I = Table.GetFirstIndex(); I <= Table.GetLastIndex(); ++I)
    AInfo.Blocks.push_back({Table.Block(I)->BlockNumber, Table.Block(I)->Size});

  TSection S;
  S.Title = Manager->GetComment();

  {
    TOpenBlock Block(*Manager, sbOutline);
    S.Outline = LoadObject<loma::TRegionNodeList>(*Manager, sbOutline);
  }
  {
    TOpenBlock Block(*Manager, sbCheckPoints);
    S.CheckPoints = LoadObject<loma::TXYPtList>(*Manager, sbCheckPoints);
    // Reading goes on where the list ended, because the manager keeps a read position for the
    // block; the names must therefore be read after the points.
    const LongInt Names = ReadCount(*Manager, sbCheckPoints);
    for (LongInt I = 0; I < Names; ++I) S.CheckPointNames.push_back(Manager->dmReadString(sbCheckPoints));
  }
  {
    TOpenBlock Block(*Manager, sbDimensions);
    const LongInt Dimensions = ReadCount(*Manager, sbDimensions);
    for (LongInt I = 0; I < Dimensions; ++I) S.Dimensions.push_back(LoadObject<loma::TKTKota>(*Manager, sbDimensions));
  }
  {
    TOpenBlock Block(*Manager, sbLoad);
    S.Load = LoadObject<loma::TKTKacena>(*Manager, sbLoad);
  }

  // The table is searched first because TOpenBlock throws for a missing block, and a document
  // without editor data is valid.
  if (std::any_of(AInfo.Blocks.begin(), AInfo.Blocks.end(),
                  [](const TDocumentInfo::TBlock& B) { return B.Number == sbEditor; })) {
    TOpenBlock Block(*Manager, sbEditor);
    TEditorData E;
    Manager->dmReadWord(sbEditor);  // the version word
    // The same order as the list in SaveSection; changing one alone would swap parameters without
    // an error.
    for (Extended* V : {&E.Parameters.Leg, &E.Parameters.Thickness, &E.Parameters.RootRadius, &E.Parameters.Gauge,
                        &E.Parameters.Force})
      *V = Manager->dmReadExtended(sbEditor);
    E.ToleranceMicrons = Manager->dmReadLongInt(sbEditor);
    E.Grade = Manager->dmReadLongInt(sbEditor);
    const LongInt Points = ReadCount(*Manager, sbEditor);
    for (LongInt I = 0; I < Points; ++I) {
      TEditorData::TPoint P;
      P.Number = Manager->dmReadLongInt(sbEditor);
      P.InReport = Manager->dmReadBoolean(sbEditor);
      const LongInt Side = Manager->dmReadLongInt(sbEditor);
      // Checked before the cast, so LabelSide holds only values from lsRight to lsBelow.
      if (Side < lsRight || Side > lsBelow) throw ESectionFile(BlockError(sbEditor, "bad label side"));
      P.LabelSide = static_cast<TLabelSide>(Side);
      E.Points.push_back(P);
    }
    // Editor points are matched to check points by position, so both lists must be equally long;
    // the count compared is that of the names.
    if (E.Points.size() != S.CheckPointNames.size())
      throw ESectionFile(BlockError(sbEditor, "the options do not match the check points"));
    S.Editor = std::move(E);
  }

  // Tested only after the other blocks have loaded, so an error in one of those is reported first.
  if (S.Outline->GetCount() < 3) throw ESectionFile(BlockError(sbOutline, "an outline needs at least 3 nodes"));
  Manager->Close();
  return S;
}

}  // namespace section
