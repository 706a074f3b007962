// The window procedure of the in-place editor: focus received starts the edit (enter event, read,
// copy into the editor, placement over the cell), focus lost within the form validates and ends
// it (query, write-back, exit event), and the navigation keys of table mode move the focused cell.
#include <memory>

#include "lomacomp/grid/CellGrid.h"
#include "lomacomp/grid/ControlCell.h"
#include "lomacomp/grid/GridCells.h"
#include "platform/vcl/Windows.h"

namespace loma {

namespace {

// The top-level window of AWnd: parents are climbed while the window is a child window and has one.
vcl::HWND TopLevelWindow(vcl::HWND AWnd) noexcept {
  while (AWnd && (static_cast<vcl::Cardinal>(vcl::GetWindowLong(AWnd, vcl::GWL_STYLE)) & vcl::WS_CHILD)) {
    const vcl::HWND Parent = vcl::GetParent(AWnd);
    if (!Parent) break;
    AWnd = Parent;
  }
  return AWnd;
}

// Holds a cell locked for a scope, so that an exception from a handler never leaves it locked (a
// handler that frees the cell object ends the lock with it).
class TLockScope {
 public:
  explicit TLockScope(TCell* ACell) noexcept : FCell(ACell), FAlive(ACell->AliveToken()) { FCell->Lock(); }
  ~TLockScope() {
    if (*FAlive) FCell->UnLock();
  }
  TLockScope(const TLockScope&) = delete;
  TLockScope& operator=(const TLockScope&) = delete;

 private:
  TCell* FCell;
  std::shared_ptr<const bool> FAlive;
};

}  // namespace

void TControlCell::InPlaceWndProc(vcl::TMessage& Message) {
  switch (Message.Msg) {
    case vcl::WM_SETFOCUS: InPlaceSetFocus(Message); return;
    case vcl::WM_KILLFOCUS: InPlaceKillFocus(Message); return;
    case vcl::WM_GETDLGCODE: Message.Result = vcl::DLGC_WANTALLKEYS; return;
    case vcl::WM_KEYDOWN:
    case vcl::WM_SYSKEYDOWN:
      if (InPlaceKey(Message)) return;
      break;
    default: break;
  }
  FSavedWndProc(Message);
}

// A handler may free the cell object (and with it the editor) while a focus message runs: then the
// message ends there.
void TControlCell::InPlaceSetFocus(vcl::TMessage& Message) {
  const std::shared_ptr<const bool> Alive = AliveToken();
  TCustomCellGrid* Grid = GetCellGrid();
  if (!GetLocked() && !GetFocusLeftForm() && Grid) {
    TCells* Cells = Grid->GetCells();
    try {
      InPlaceEnter();
      if (!*Alive) return;
      UpdateInPlaceAppereance(Cells);
      UpdateInPlacePosition(Cells);
    } catch (...) {
      if (!*Alive) throw;
      // An enter that fails is abandoned whole: the platform still sees the focus arrive, then the
      // focus goes to the form under Lock, so nothing read halfway is validated or written back;
      // the cell stays in place, its editor of size zero.
      SetFocusLeftForm(false);
      FSavedWndProc(Message);
      if (*Alive) {
        FInPlaceControl->SetBounds(0, 0, 0, 0);
        TLockScope Locked(this);
        if (FInPlaceControl->HandleAllocated()) vcl::SetFocus(TopLevelWindow(FInPlaceControl->GetHandle()));
      }
      throw;
    }
  }
  SetFocusLeftForm(false);
  FSavedWndProc(Message);
}

void TControlCell::InPlaceKillFocus(vcl::TMessage& Message) {
  const std::shared_ptr<const bool> Alive = AliveToken();
  const vcl::HWND Editor = FInPlaceControl->HandleAllocated() ? FInPlaceControl->GetHandle() : nullptr;
  const vcl::HWND Receiving = reinterpret_cast<vcl::HWND>(Message.WParam);
  const bool LeftForm = TopLevelWindow(Editor) != TopLevelWindow(Receiving);
  SetFocusLeftForm(LeftForm);
  TCustomCellGrid* Grid = GetCellGrid();
  bool OK = true;
  if (!GetLocked() && !LeftForm && Grid) {
    TCells* Cells = Grid->GetCells();
    try {
      OK = Grid->EventDataQuery(Cells->TFocused.Y, Cells->TFocused.X, this);
      if (!*Alive) return;
      // A handler that removed the edited cell meanwhile (a mode change, its row deleted): the
      // editor has gone; nothing is written and the focus is not taken back.
      if (GetInPlacePosition() == (vcl::TPoint{-1, -1})) {
        FSavedWndProc(Message);
        return;
      }
      if (OK) {
        FInPlaceControl->SetBounds(0, 0, 0, 0);
        InPlaceExit();
        if (!*Alive) return;
      }
    } catch (...) {
      if (!*Alive) throw;
      // The platform's own focus handling still runs; a validation that raised counts as refused
      // (the value stays in the editor), a write or exit that raised leaves the cell in place.
      FSavedWndProc(Message);
      if (*Alive && FInPlaceControl->GetWidth() > 0) {
        TLockScope Locked(this);
        SetFocus();
      }
      throw;
    }
  }
  FSavedWndProc(Message);
  if (!OK && *Alive) {
    TLockScope Locked(this);
    SetFocus();
  }
}

bool TControlCell::InPlaceKey(const vcl::TMessage& Message) {
  TCustomCellGrid* Grid = GetCellGrid();
  if (!Grid) return false;
  const auto Key = static_cast<vcl::Word>(Message.WParam);
  const vcl::TShiftState Shift = vcl::KeyDataToShiftState(Message.LParam);
  const bool Alt = Shift.Contains(vcl::ssAlt) || vcl::GetKeyState(vcl::VK_MENU) < 0;
  const bool Ctrl = Shift.Contains(vcl::ssCtrl);
  TCellRelative Kind;
  if (Alt && Ctrl) {
    // Ctrl+Alt keys are plain key-down messages on Windows; on this platform Alt makes every key
    // a system key, so both messages are taken.
    switch (Key) {
      case vcl::VK_HOME: Kind = crTop; break;
      case vcl::VK_END: Kind = crBottom; break;
      default: return false;
    }
  } else if (Message.Msg == vcl::WM_KEYDOWN && !Alt) {
    if (Key != vcl::VK_RETURN) return false;
    Kind = Shift.Contains(vcl::ssShift) ? crPrevious : crNext;
  } else if (Message.Msg == vcl::WM_SYSKEYDOWN && Alt) {
    switch (Key) {
      case vcl::VK_PRIOR: Kind = crPageUp; break;
      case vcl::VK_NEXT: Kind = crPageDown; break;
      case vcl::VK_HOME: Kind = crHome; break;
      case vcl::VK_END: Kind = crEnd; break;
      case vcl::VK_LEFT: Kind = crLeft; break;
      case vcl::VK_RIGHT: Kind = crRight; break;
      case vcl::VK_UP: Kind = crUp; break;
      case vcl::VK_DOWN: Kind = crDown; break;
      default: return false;
    }
  } else {
    return false;
  }
  TCells* Cells = Grid->GetCells();
  Cells->FocusCellRelative(Kind, Cells->TFocused);
  return true;
}

}  // namespace loma
