/*
 * Implements the list operations twice: first generically, on top of a few virtual primitives such
 * as Get, Insert, Delete and PutObject, then directly on vectors for speed and for the sorted
 * mode. The generic methods reach storage through virtual calls, so they also obey a descendant's
 * index checks and sorting rules. In the vector version the object vector is either empty or
 * exactly as long as the text vector, and every change of length has to keep it so. While the
 * sorted flag is set, searches are binary and rely on the byte order that adding and sorting
 * establish.
 */
#include "platform/rtl/StringList.h"

#include <algorithm>

#include "platform/rtl/FormReader.h"
#include "platform/rtl/FormWriter.h"

namespace vcl {

VCL_IMPLEMENT_PERSISTENT(TStrings, TPersistent)
VCL_IMPLEMENT_PERSISTENT(TStringList, TStrings)

// TStrings

void TStrings::IndexError(Integer AIndex) {
  throw EStringListError("List index out of bounds (" + std::to_string(AIndex) + ")");
}

// Replaces by deleting and reinserting, so the object is fetched first; otherwise it would be lost
// with the old entry.
void TStrings::Put(Integer AIndex, const AnsiString& AText) {
  TObject* Obj = GetObject(AIndex);
  Delete(AIndex);
  InsertObject(AIndex, AText, Obj);
}

Integer TStrings::Add(const AnsiString& AText) {
  const Integer Result = GetCount();
  Insert(Result, AText);
  return Result;
}

// The object goes to the index Add returned, not to the end, because a sorted list chooses the
// place itself.
Integer TStrings::AddObject(const AnsiString& AText, TObject* AObject) {
  const Integer Result = Add(AText);
  PutObject(Result, AObject);
  return Result;
}

void TStrings::InsertObject(Integer AIndex, const AnsiString& AText, TObject* AObject) {
  Insert(AIndex, AText);
  PutObject(AIndex, AObject);
}

void TStrings::AddStrings(const TStrings* AStrings) {
  for (Integer I = 0; I < AStrings->GetCount(); ++I) AddObject(AStrings->Get(I), AStrings->GetObject(I));
}

void TStrings::Assign(const TPersistent* ASource) {
  const auto* Source = dynamic_cast<const TStrings*>(ASource);
  if (!Source) {
    TPersistent::Assign(ASource);
    return;
  }
  // Without this test, assigning a list to itself would clear the very entries it is about to
  // copy.
  if (Source == this) return;
  Clear();
  AddStrings(Source);
}

// Only texts are stored; objects are not. Reading replaces the current contents and goes through
// Add, so a sorted list places the texts by its own order and duplicate rule. The last argument is
// false for an empty list, which keeps the property out of the form file.
void TStrings::DefineProperties(TFiler* AFiler) {
  TPersistent::DefineProperties(AFiler);
  AFiler->DefineProperty(
      "Strings",
      [this](TReader* AReader) {
        AReader->ReadListBegin();
        Clear();
        while (!AReader->EndOfList()) Add(AReader->ReadString());
        AReader->ReadListEnd();
      },
      [this](TWriter* AWriter) {
        AWriter->WriteListBegin();
        for (Integer I = 0; I < GetCount(); ++I) AWriter->WriteString(Get(I));
        AWriter->WriteListEnd();
      },
      GetCount() > 0);
}

Integer TStrings::IndexOf(const AnsiString& AText) const {
  for (Integer I = 0; I < GetCount(); ++I)
    if (Get(I) == AText) return I;
  return -1;
}

Integer TStrings::IndexOfObject(const TObject* AObject) const {
  for (Integer I = 0; I < GetCount(); ++I)
    if (GetObject(I) == AObject) return I;
  return -1;
}

// The first text and object are saved because the first Put overwrites them. Put carries the old
// object along, so each PutObject has to follow its Put.
void TStrings::Exchange(Integer AIndex1, Integer AIndex2) {
  const AnsiString Text = Get(AIndex1);
  TObject* Obj = GetObject(AIndex1);
  Put(AIndex1, Get(AIndex2));
  PutObject(AIndex1, GetObject(AIndex2));
  Put(AIndex2, Text);
  PutObject(AIndex2, Obj);
}

void TStrings::Move(Integer ACurIndex, Integer ANewIndex) {
  if (ACurIndex == ANewIndex) return;
  const AnsiString Text = Get(ACurIndex);
  TObject* Obj = GetObject(ACurIndex);
  // After the deletion the later entries move down by one, so inserting at ANewIndex makes that
  // the final index in both directions. With A B C, moving 0 to 2 leaves B C, then gives B C A.
  Delete(ACurIndex);
  InsertObject(ANewIndex, Text, Obj);
}

// Compares texts only; associated objects do not count.
bool TStrings::Equals(const TStrings* AStrings) const {
  if (GetCount() != AStrings->GetCount()) return false;
  for (Integer I = 0; I < GetCount(); ++I)
    if (Get(I) != AStrings->Get(I)) return false;
  return true;
}

AnsiString TStrings::GetText() const {
  AnsiString Result;
  for (Integer I = 0; I < GetCount(); ++I) {
    Result += Get(I);
    Result += "\r\n";
  }
  return Result;
}

// A line break ends an entry, so a final one adds no empty entry and the result of GetText splits
// back into the same entries, provided none contains a break itself. "a\r\n\r\nb" gives "a", ""
// and "b".
void TStrings::SetText(const AnsiString& AText) {
  Clear();
  std::size_t Start = 0;
  while (Start < AText.size()) {
    std::size_t End = AText.find_first_of("\r\n", Start);
    if (End == AnsiString::npos) End = AText.size();
    Add(AText.substr(Start, End - Start));
    // CR is skipped before LF so that the pair counts as one break, while either alone also ends
    // the line.
    if (End < AText.size() && AText[End] == '\r') ++End;
    if (End < AText.size() && AText[End] == '\n') ++End;
    Start = End;
  }
}

AnsiString TStrings::GetName(Integer AIndex) const {
  const AnsiString Text = Get(AIndex);
  const std::size_t P = Text.find('=');
  return P == AnsiString::npos ? AnsiString() : Text.substr(0, P);
}

Integer TStrings::IndexOfName(const AnsiString& AName) const {
  for (Integer I = 0; I < GetCount(); ++I) {
    const AnsiString Text = Get(I);
    // The size test comes first, so the index of '=' is inside the text. Testing that position
    // rejects longer names: "a" does not match "ab=1".
    if (Text.size() > AName.size() && Text[AName.size()] == '=' && Text.compare(0, AName.size(), AName) == 0) return I;
  }
  return -1;
}

// Everything after the name's '=' is the value, so "a=b=c" gives "b=c" for "a". A missing name and
// an empty value both return an empty string.
AnsiString TStrings::GetValue(const AnsiString& AName) const {
  const Integer I = IndexOfName(AName);
  return I < 0 ? AnsiString() : Get(I).substr(AName.size() + 1);
}

void TStrings::SetValue(const AnsiString& AName, const AnsiString& AValue) {
  const Integer I = IndexOfName(AName);
  if (I >= 0)
    Put(I, AName + "=" + AValue);
  else
    Add(AName + "=" + AValue);
}

// TStringList

TStringList::~TStringList() = default;

void TStringList::CheckIndex(Integer AIndex) const {
  if (AIndex < 0 || AIndex >= GetCount()) IndexError(AIndex);
}

// Guards the operations that let the caller choose an entry's place or text, since they could
// break the order binary search depends on.
void TStringList::CheckNotSorted() const {
  if (FSorted) throw EStringListError("Operation not allowed on sorted list");
}

AnsiString TStringList::Get(Integer AIndex) const {
  return GetRef(AIndex);
}

const AnsiString& TStringList::GetRef(Integer AIndex) const {
  CheckIndex(AIndex);
  return FList[static_cast<std::size_t>(AIndex)];
}

void TStringList::Put(Integer AIndex, const AnsiString& AText) {
  CheckNotSorted();
  CheckIndex(AIndex);
  FList[static_cast<std::size_t>(AIndex)] = AText;
}

TObject* TStringList::GetObject(Integer AIndex) const {
  CheckIndex(AIndex);
  return FObjects.empty() ? nullptr : FObjects[static_cast<std::size_t>(AIndex)];
}

void TStringList::PutObject(Integer AIndex, TObject* AObject) {
  CheckIndex(AIndex);
  // The object vector is created only when the first non-null object arrives, filled with nulls to
  // match the texts. Storing null before that needs no memory.
  if (FObjects.empty()) {
    if (!AObject) return;
    FObjects.assign(FList.size(), nullptr);
  }
  FObjects[static_cast<std::size_t>(AIndex)] = AObject;
}

void TStringList::InsertAt(std::size_t APosition, const AnsiString& AText) {
  FList.insert(FList.begin() + static_cast<std::ptrdiff_t>(APosition), AText);
  if (FObjects.empty()) return;
  try {
    FObjects.insert(FObjects.begin() + static_cast<std::ptrdiff_t>(APosition), nullptr);
  } catch (...) {
    // Takes the text out again if the object slot could not be added, so both vectors keep equal
    // length.
    FList.erase(FList.begin() + static_cast<std::ptrdiff_t>(APosition));
    throw;
  }
}

Integer TStringList::AddEntry(const AnsiString& AText) {
  if (!FSorted) {
    FList.push_back(AText);
    if (!FObjects.empty()) {
      try {
        FObjects.push_back(nullptr);
      } catch (...) {
        FList.pop_back();
        throw;
      }
    }
    return GetCount() - 1;
  }
  // Place after the entries equal to AText, so equal entries keep the order they were added in.
  const auto It = std::upper_bound(FList.begin(), FList.end(), AText);
  // Equal entries are adjacent, so looking at the one before the insertion point is enough. Adding
  // "b" to a, b, b, c finds position 3; dupIgnore returns 2, the last equal entry, and dupAccept
  // inserts at 3.
  if (It != FList.begin() && *std::prev(It) == AText) {
    if (FDuplicates == dupIgnore) return static_cast<Integer>(It - FList.begin()) - 1;
    if (FDuplicates == dupError) throw EStringListError("String list does not allow duplicates");
  }
  const auto Position = static_cast<std::size_t>(It - FList.begin());
  InsertAt(Position, AText);
  return static_cast<Integer>(Position);
}

void TStringList::Insert(Integer AIndex, const AnsiString& AText) {
  CheckNotSorted();
  // Unlike CheckIndex, this accepts an index equal to the count, which appends.
  if (AIndex < 0 || AIndex > GetCount()) IndexError(AIndex);
  InsertAt(static_cast<std::size_t>(AIndex), AText);
}

// Allowed in a sorted list too, since removing an entry leaves the others in order.
void TStringList::Delete(Integer AIndex) {
  CheckIndex(AIndex);
  FList.erase(FList.begin() + AIndex);
  if (!FObjects.empty()) FObjects.erase(FObjects.begin() + AIndex);
}

void TStringList::Clear() {
  FList.clear();
  FObjects.clear();
}

Integer TStringList::IndexOf(const AnsiString& AText) const {
  if (FSorted) {
    Integer I;
    // Find yields the first match, so the result agrees with the linear search when entries
    // repeat.
    return Find(AText, I) ? I : -1;
  }
  for (std::size_t I = 0; I < FList.size(); ++I)
    if (FList[I] == AText) return static_cast<Integer>(I);
  return -1;
}

void TStringList::Exchange(Integer AIndex1, Integer AIndex2) {
  CheckIndex(AIndex1);
  CheckIndex(AIndex2);
  std::swap(FList[static_cast<std::size_t>(AIndex1)], FList[static_cast<std::size_t>(AIndex2)]);
  if (!FObjects.empty())
    std::swap(FObjects[static_cast<std::size_t>(AIndex1)], FObjects[static_cast<std::size_t>(AIndex2)]);
}

namespace {

// Moves the element at ACur to ANew, shifting those between.
template <class T>
void MoveElement(std::vector<T>& AList, std::size_t ACur, std::size_t ANew) {
  // Rotates only the range between the two places. For A B C D, moving 1 to 3 gives A C D B, and
  // moving 3 to 1 gives A D B C.
  if (ACur < ANew)
    std::rotate(AList.begin() + static_cast<std::ptrdiff_t>(ACur),
                AList.begin() + static_cast<std::ptrdiff_t>(ACur) + 1,
                AList.begin() + static_cast<std::ptrdiff_t>(ANew) + 1);
  else
    std::rotate(AList.begin() + static_cast<std::ptrdiff_t>(ANew), AList.begin() + static_cast<std::ptrdiff_t>(ACur),
                AList.begin() + static_cast<std::ptrdiff_t>(ACur) + 1);
}

}  // namespace

void TStringList::Move(Integer ACurIndex, Integer ANewIndex) {
  if (ACurIndex == ANewIndex) return;
  CheckNotSorted();
  CheckIndex(ACurIndex);
  CheckIndex(ANewIndex);
  MoveElement(FList, static_cast<std::size_t>(ACurIndex), static_cast<std::size_t>(ANewIndex));
  if (!FObjects.empty())
    MoveElement(FObjects, static_cast<std::size_t>(ACurIndex), static_cast<std::size_t>(ANewIndex));
}

bool TStringList::Find(const AnsiString& AText, Integer& AIndex) const {
  const auto It = std::lower_bound(FList.begin(), FList.end(), AText);
  AIndex = static_cast<Integer>(It - FList.begin());
  return It != FList.end() && *It == AText;
}

void TStringList::Sort() {
  if (FObjects.empty()) {
    std::stable_sort(FList.begin(), FList.end());
    return;
  }
  // Texts and objects sorted together by text, then put back.
  struct TEntry {
    AnsiString Text;
    TObject* Object;
  };
  std::vector<TEntry> Entries;
  Entries.reserve(FList.size());
  // Texts are copied rather than moved, so running out of memory while collecting or sorting
  // leaves the list unchanged.
  for (std::size_t I = 0; I < FList.size(); ++I) Entries.push_back({FList[I], FObjects[I]});
  std::stable_sort(Entries.begin(), Entries.end(), [](const TEntry& A, const TEntry& B) { return A.Text < B.Text; });
  for (std::size_t I = 0; I < Entries.size(); ++I) {
    FList[I] = std::move(Entries[I].Text);
    FObjects[I] = Entries[I].Object;
  }
}

// Sorts before the flag is set, so binary search never starts on unsorted entries. Turning the
// flag off keeps the present order.
void TStringList::SetSorted(bool AValue) {
  if (AValue && !FSorted) Sort();
  FSorted = AValue;
}

}  // namespace vcl
