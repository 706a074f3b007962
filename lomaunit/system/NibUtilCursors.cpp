/*
 * Builds a shift-state set through a key-state function passed in as a pointer, so both public
 * variants share the same tests, and fills the screen's cursor list from a resource table.
 */
#include "lomaunit/system/NibUtilCursors.h"

#include "platform/vcl/Forms.h"
#include "platform/vcl/Windows.h"

namespace loma {

namespace {
vcl::TShiftState ShiftState(vcl::SmallInt (*AState)(int)) {
  vcl::TShiftState Result;
  // The top bit of the 16-bit state means held down and makes the value negative; a toggled key
  // that is up gives 1 and does not count.
  if (AState(vcl::VK_LBUTTON) < 0) Result.Include(vcl::ssLeft);
  if (AState(vcl::VK_MBUTTON) < 0) Result.Include(vcl::ssMiddle);
  if (AState(vcl::VK_RBUTTON) < 0) Result.Include(vcl::ssRight);
  if (AState(vcl::VK_SHIFT) < 0) Result.Include(vcl::ssShift);
  if (AState(vcl::VK_CONTROL) < 0) Result.Include(vcl::ssCtrl);
  if (AState(vcl::VK_MENU) < 0) Result.Include(vcl::ssAlt);
  return Result;
}
}  // namespace

vcl::TShiftState GetShiftState() {
  return ShiftState(&vcl::GetKeyState);
}
vcl::TShiftState GetAsyncShiftState() {
  return ShiftState(&vcl::GetAsyncKeyState);
}

void LoadCursors(const TCursorTableItem* ATable, vcl::Integer ACount) {
  vcl::TScreen* Screen = vcl::Screen();
  if (!Screen || Screen->GetDesigning() || !ATable) return;
  // A zero or negative ACount installs nothing.
  for (vcl::Integer I = 0; I < ACount; ++I)
    Screen->SetCursors(ATable[I].CursorNumber, vcl::LoadCursor(LomaUnitResourceModule, ATable[I].ResourceId));
}

}  // namespace loma
