#pragma once
// The keyboard and mouse-button state as a shift-state set, and the installation of cursors from a
// table of cursor resources.
#include "lomaunit/Export.h"
#include "platform/vcl/Controls.h"

namespace loma {

// A 4-byte record: the screen's cursor number and the numeric id of a cursor resource.
struct TCursorTableItem {
  vcl::TCursor CursorNumber;
  vcl::Word ResourceId;
};
static_assert(sizeof(TCursorTableItem) == 4, "a cursor table item is 4 bytes");

// The key and button state as of the message being handled.
LOMA_UNIT_API vcl::TShiftState GetShiftState();
// The state at the moment of the call.
LOMA_UNIT_API vcl::TShiftState GetAsyncShiftState();
// Unless in the form designer, loads the cursor resource of each of the first ACount items from this
// library's resources and stores it in the screen's cursor list under the item's number; a resource
// that cannot be loaded removes that number. Without a screen (no application object) nothing.
LOMA_UNIT_API void LoadCursors(const TCursorTableItem* ATable, vcl::Integer ACount);

// The module name under which this library's resources are registered.
inline constexpr const char* LomaUnitResourceModule = "LomaUnit";

}  // namespace loma
