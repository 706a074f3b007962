// The rows: count, flag bytes and the selection setters.
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include "lomacomp/grid/CellGrid.h"
#include "lomaunit/numerics/ScalarMath.h"

namespace loma {

// Keeps the row count and the per-row flag bytes, and passes changes on to the grid. Count changes
// go through Reallocate, which sizes the array while FCount still holds the old count, and then
// raise a grid event. Flag setters go through Change, which checks the row and converts between
// the stored and the real byte, then refresh the vertical bar's buttons. The bulk selection
// methods build on those setters, so they raise the same events row by row.
VCL_IMPLEMENT_PERSISTENT(TRows, vcl::TPersistent, Published)

TRows::~TRows() {
  std::free(FFlags);
}

vcl::TPublished TRows::Published() {
  using namespace vcl::published;
  return {
      Property<&TRows::GetCount, &TRows::SetCount>("Count").Default(0),
      Property<&TRows::GetTSelectableAll, &TRows::SetTSelectableAll>("TSelectableAll").Default(true),
      Property<&TRows::GetHint, &TRows::SetHint>("Hint"),
  };
}

void TRows::Assign(const vcl::TPersistent* ASource) {
  if (auto* S = dynamic_cast<const TRows*>(ASource)) {
    SetCount(S->FCount);
    // Both arrays use the same XOR form, so the stored bytes can be copied as they are. SetCount
    // has to come first to provide the room.
    if (FCount > 0) std::memcpy(FFlags, S->FFlags, static_cast<std::size_t>(FCount));
    SetTSelectableAll(S->FTSelectableAll);
    SetHint(S->GetHint());
    UpdateButtons();
    return;
  }
  vcl::TPersistent::Assign(ASource);
}

// The capacity is rounded up to whole steps of Delta; the last step before 2^31 is cut at the
// largest count, so that the capacity stays a 32-bit number. A grown array is a fresh zeroed block
// (which reads as new rows) into which only the rows in use are copied.
void TRows::Reallocate(Integer N) {
  const std::int64_t Delta = FDelta;
  // With Delta 512, N = 0 gives 0, 1 and 512 give 512, and 513 gives 1024. The sum is done in 64
  // bits so that it cannot overflow near the largest count.
  std::int64_t Wanted = (static_cast<std::int64_t>(N) + Delta - 1) / Delta * Delta;
  if (Wanted > std::numeric_limits<Integer>::max()) Wanted = std::numeric_limits<Integer>::max();
  const auto NewCapacity = static_cast<Integer>(Wanted);
  // Staying within the same step leaves the block untouched, so adding single rows seldom
  // allocates.
  if (NewCapacity == FCapacity) return;
  if (NewCapacity == 0) {
    std::free(FFlags);
    FFlags = nullptr;
  } else if (NewCapacity < FCapacity) {
    void* P = std::realloc(FFlags, static_cast<std::size_t>(NewCapacity));
    if (!P) throw std::bad_alloc();
    FFlags = static_cast<vcl::Byte*>(P);
  } else {
    auto* P = static_cast<vcl::Byte*>(std::calloc(static_cast<std::size_t>(NewCapacity), 1));
    if (!P) throw std::bad_alloc();
    // Relies on FCount still being the old count; a caller that updated it first would copy bytes
    // that are not rows yet.
    const Integer Keep = std::min(FCount, FCapacity);
    if (Keep > 0) std::memcpy(P, FFlags, static_cast<std::size_t>(Keep));
    std::free(FFlags);
    FFlags = P;
  }
  FCapacity = NewCapacity;
}

void TRows::SetCount(Integer AValue) {
  if (AValue < 0) AValue = 0;
  const Integer OldCapacity = FCapacity;
  Reallocate(AValue);
  // Bytes from the old count on read as new rows: a grown block is zeroed already beyond the old
  // count; otherwise at most one step of bytes is cleared.
  if (FCapacity > FCount) {
    // Going from 100 to 300 rows keeps capacity 512 and clears bytes 100 to 511, including
    // leftovers of rows removed earlier.
    const Integer Clear = FCapacity > OldCapacity ? std::min(OldCapacity, FCapacity) : FCapacity;
    if (Clear > FCount) std::memset(FFlags + FCount, 0, static_cast<std::size_t>(Clear - FCount));
  }
  FCount = AValue;
  // Sent after FCount is updated, and also when the count did not change.
  if (FGrid) FGrid->EventRowSetCount(AValue);
}

void TRows::InsertRow(Integer APos) {
  // APos equal to FCount is valid and appends a row.
  if (APos < 0 || APos > FCount || FCount == std::numeric_limits<Integer>::max()) return;
  Reallocate(FCount + 1);
  if (FCount > APos) std::memmove(FFlags + APos + 1, FFlags + APos, static_cast<std::size_t>(FCount - APos));
  ++FCount;
  // A stored 0 reads as 0 XOR 2, so the new row is selectable but not selected.
  FFlags[APos] = 0;
  if (FGrid) FGrid->EventRowInsert(APos);
}

void TRows::DeleteRow(Integer APos) {
  if (APos < 0 || APos >= FCount) return;
  // The rows must move down before the array shrinks: going from 513 to 512 rows cuts the capacity
  // from 1024 to 512, which would lose the last row's byte.
  if (FCount - APos > 1) std::memmove(FFlags + APos, FFlags + APos + 1, static_cast<std::size_t>(FCount - APos - 1));
  Reallocate(FCount - 1);
  --FCount;
  if (FGrid) FGrid->EventRowDelete(APos);
}

// Returns whether the row exists, not whether the bit changed, so setting a flag to the value it
// already has still raises the caller's event.
bool TRows::Change(Integer ARow, vcl::Byte ABit, bool AValue) noexcept {
  if (!TestRangeInt(ARow, 0, FCount - 1)) return false;
  // The stored byte is the flag byte XOR rfTSelectable.
  const vcl::Byte Flags = static_cast<vcl::Byte>(FFlags[ARow] ^ RowFlagTSelectable);
  // Example: a new row is stored as 0 and reads as 2; setting rfLSelected makes 3, which is stored
  // as 1.
  const vcl::Byte New = AValue ? static_cast<vcl::Byte>(Flags | ABit) : static_cast<vcl::Byte>(Flags & ~ABit);
  FFlags[ARow] = static_cast<vcl::Byte>(New ^ RowFlagTSelectable);
  return true;
}

void TRows::UpdateButtons() {
  if (FGrid && FGrid->GetModeValid()) FGrid->GetVerticalBar()->UpdateButtons();
}

void TRows::SetLSelected(Integer ARow, bool AValue) {
  if (!Change(ARow, RowFlagLSelected, AValue)) return;
  UpdateButtons();
  if (FGrid) FGrid->EventLSelect(ARow, AValue);
}

// Unlike the two selection setters, this one raises no grid event.
void TRows::SetTSelectable(Integer ARow, bool AValue) {
  if (!Change(ARow, RowFlagTSelectable, AValue)) return;
  UpdateButtons();
}

void TRows::SetTSelected(Integer ARow, bool AValue) {
  if (!Change(ARow, RowFlagTSelected, AValue)) return;
  UpdateButtons();
  if (FGrid) FGrid->EventTSelectRow(ARow, AValue);
}

Integer TRows::GetLSelectedCount() const noexcept {
  Integer N = 0;
  for (Integer I = 0; I < FCount; ++I) N += ((FFlags[I] ^ RowFlagTSelectable) & RowFlagLSelected) ? 1 : 0;
  return N;
}

Integer TRows::GetTSelectedCount() const noexcept {
  Integer N = 0;
  for (Integer I = 0; I < FCount; ++I) N += ((FFlags[I] ^ RowFlagTSelectable) & RowFlagTSelected) ? 1 : 0;
  return N;
}

void TRows::SelectAll() {
  // Rows without a grid are treated as a list box, so the bulk methods then work on rfLSelected.
  const bool List = !FGrid || FGrid->GetMode() == cmListbox;
  for (Integer Row = 0; Row < FCount; ++Row) List ? SetLSelected(Row, true) : SetTSelected(Row, true);
}

void TRows::DeselectAll() {
  const bool List = !FGrid || FGrid->GetMode() == cmListbox;
  for (Integer Row = 0; Row < FCount; ++Row) List ? SetLSelected(Row, false) : SetTSelected(Row, false);
}

void TRows::InvertSelection() {
  const bool List = !FGrid || FGrid->GetMode() == cmListbox;
  for (Integer Row = 0; Row < FCount; ++Row)
    List ? SetLSelected(Row, !GetLSelected(Row)) : SetTSelected(Row, !GetTSelected(Row));
}

void TRows::SetTSelectableAll(bool AValue) {
  // A separate switch: the flag bytes of the rows keep their own rfTSelectable bits.
  FTSelectableAll = AValue;
  UpdateButtons();
}

AnsiString TRows::GetHint() const {
  // The hint text lives in the grid's vertical bar, not here. Without a grid it reads as empty and
  // setting it does nothing.
  return FGrid ? ShortHint(FGrid->GetVerticalBar()->GetHint()) : AnsiString();
}

void TRows::SetHint(const AnsiString& AValue) {
  if (FGrid) FGrid->GetVerticalBar()->SetHint(AValue);
}

}  // namespace loma
