// The in-place editing machinery: the hidden and in-place controls of a cell object, the copy of
// properties between them, and the window procedure that turns focus changes and navigation keys
// of the in-place editor into grid operations.
#include "lomacomp/grid/ControlCell.h"

#include <memory>

#include "lomacomp/edits/TextEdit.h"
#include "lomacomp/grid/CellGrid.h"
#include "lomacomp/grid/GridCells.h"
#include "platform/vcl/Windows.h"

namespace loma {

VCL_IMPLEMENT_COMPONENT(TControlCell, TCell, Published)

vcl::TPublished TControlCell::Published() {
  using namespace vcl::published;
  return {
      Property<&TControlCell::GetCursor, &TControlCell::SetCursor>("Cursor").Default(vcl::crDefault),
      Property<&TControlCell::GetHint, &TControlCell::SetHint>("Hint"),
      Property<&TControlCell::GetShowHint, &TControlCell::SetShowHint>("ShowHint").Default(false),
  };
}

TControlCell::TControlCell(vcl::TComponent* AOwner) : TCell(AOwner) {}

TControlCell::~TControlCell() {
  // The kind's parts are gone by now, so the leave path (which calls the kind's AssignProperties)
  // must not run while the editor goes: the window procedure is restored first.
  if (FInPlaceControl && FHooked) {
    FInPlaceControl->SetWindowProc(FSavedWndProc);
    FHooked = false;
  }
  delete FInPlaceControl;
  FInPlaceControl = nullptr;
  delete FHidden;
  FHidden = nullptr;
}

void TControlCell::EnsureControls() const {
  if (FControlsMade) return;
  FControlsMade = true;
  auto* Self = const_cast<TControlCell*>(this);
  FHidden = Self->CreateControl();
  if (FHidden) {
    Self->InitializeControl(FHidden);
    FHidden->SetEnabled(false);
  }
  FInPlaceControl = Self->CreateControl();
  if (FInPlaceControl) Self->InitializeControl(FInPlaceControl);
}

vcl::TWinControl* TControlCell::GetHiddenControl() const {
  EnsureControls();
  return FHidden;
}

vcl::TWinControl* TControlCell::GetInPlaceControl() const {
  EnsureControls();
  return FInPlaceControl;
}

void TControlCell::InitializeControl(vcl::TWinControl* AControl) {
  AControl->SetBounds(0, 0, 0, 0);
  AControl->SetParentColor(true);
  AControl->SetParentFont(true);
}

void TControlCell::AttachCellGrid(TCells* ACells) {
  if (vcl::TWinControl* H = GetHiddenControl()) H->SetParent(ACells);
}

void TControlCell::DetachCellGrid(TCells*) {
  if (vcl::TWinControl* H = GetHiddenControl()) H->SetParent(nullptr);
}

void TControlCell::AssignProperties(vcl::TWinControl* ADest, vcl::TWinControl* ASource) {
  ADest->SetCursor(ASource->GetCursor());
  ADest->SetHint(ASource->GetHint());
  ADest->SetShowHint(ASource->GetShowHint());
}

vcl::TCursor TControlCell::GetCursor() const {
  vcl::TWinControl* H = GetHiddenControl();
  return H ? H->GetCursor() : vcl::TCursor{vcl::crDefault};
}

void TControlCell::SetCursor(vcl::TCursor AValue) {
  if (vcl::TWinControl* H = GetHiddenControl()) H->SetCursor(AValue);
}

AnsiString TControlCell::GetHint() const {
  vcl::TWinControl* H = GetHiddenControl();
  return H ? H->GetHint() : AnsiString();
}

void TControlCell::SetHint(const AnsiString& AValue) {
  if (vcl::TWinControl* H = GetHiddenControl()) H->SetHint(AValue);
}

bool TControlCell::GetShowHint() const {
  vcl::TWinControl* H = GetHiddenControl();
  return H && H->GetShowHint();
}

void TControlCell::SetShowHint(bool AValue) {
  if (vcl::TWinControl* H = GetHiddenControl()) H->SetShowHint(AValue);
}

void TControlCell::UpdateInPlaceProperties(TCells*) {
  EnsureControls();
  if (FInPlaceControl && FHidden) AssignProperties(FInPlaceControl, FHidden);
}

void TControlCell::UpdateHiddenProperties(TCells*) {
  EnsureControls();
  if (!FInPlaceControl || !FHidden || !FInPlaceControl->HandleAllocated()) return;
  if (FInPlaceControl->GetWidth() > 0 && FInPlaceControl->GetHeight() > 0) AssignProperties(FHidden, FInPlaceControl);
}

void TControlCell::UpdateInPlaceAppereance(TCells* ACells) {
  EnsureControls();
  if (!FInPlaceControl) return;
  const vcl::TPoint P = GetInPlacePosition();
  const TCellFlags Flags = ACells->GetCellFlags(P.Y, P.X);
  FInPlaceControl->SetColor(ACells->GetBackgroundColor(Flags));
  ACells->GetFont(Flags, FInPlaceControl->GetFont());
}

void TControlCell::UpdateInPlacePosition(TCells* ACells) {
  if (!GetFocus()) return;
  const vcl::TPoint P = GetInPlacePosition();
  const vcl::TRect R = ACells->GetCellRect(P.Y, P.X);
  const vcl::TRect T = ACells->GetTextRect(R.Left, R.Top, R.Right, R.Bottom);
  const Integer Left = T.Left - ACells->ScrollPos.X, Width = T.Right - T.Left, Height = T.Bottom - T.Top;
  // A text edit places its edit button with it.
  if (auto* Edit = dynamic_cast<TCustomTextEdit*>(FInPlaceControl))
    Edit->SetBoundsEx(Left, T.Top, Width, Height);
  else
    FInPlaceControl->SetBounds(Left, T.Top, Width, Height);
}

void TControlCell::Draw(TCells* ACells, Integer ARow, Integer AColumn, TCellFlags AFlags, const vcl::TRect& ARect) {
  TCell::Draw(ACells, ARow, AColumn, AFlags, ARect);
  vcl::TFont* Font = ACells->GetCanvas()->GetFont();
  if (vcl::TWinControl* H = GetHiddenControl()) Font->Assign(H->GetFont());
  ACells->GetFont(ACells->GetCellFlags(ARow, AColumn), Font);
}

bool TControlCell::GetFocus() {
  EnsureControls();
  return FInPlaceControl && FInPlaceControl->HandleAllocated() && vcl::GetFocus() == FInPlaceControl->GetHandle();
}

void TControlCell::SetFocus() {
  EnsureControls();
  if (FInPlaceControl && FInPlaceControl->HandleAllocated()) vcl::SetFocus(FInPlaceControl->GetHandle());
}

void TControlCell::CreateInPlace(TCells* ACells, Integer ARow, Integer AColumn) {
  TCell::CreateInPlace(ACells, ARow, AColumn);
  // A focus that left for another window during an earlier edit must not skip this cell's entry.
  SetFocusLeftForm(false);
  EnsureControls();
  if (!FInPlaceControl) return;
  FInPlaceControl->SetParent(ACells);
  FInPlaceControl->SetBounds(0, 0, 0, 0);
  if (!FHooked) {
    FSavedWndProc = FInPlaceControl->GetWindowProc();
    FInPlaceControl->SetWindowProc(vcl::TWndMethod(this, &TControlCell::InPlaceWndProc));
    FHooked = true;
  }
}

void TControlCell::DestroyInPlace(TCells* ACells) {
  EnsureControls();
  if (FInPlaceControl) {
    // Taking a focused editor out of the cell area moves the focus to the form first, so the
    // leave path below runs while the window still exists.
    FInPlaceControl->SetParent(nullptr);
    if (FHooked) {
      FInPlaceControl->SetWindowProc(FSavedWndProc);
      FHooked = false;
    }
  }
  TCell::DestroyInPlace(ACells);
}

void TControlCell::InPlaceEnter() {
  // A handler may free this cell object: the steps after it are skipped then.
  const std::shared_ptr<const bool> Alive = AliveToken();
  TCustomCellGrid* Grid = GetCellGrid();
  const vcl::TPoint P = GetInPlacePosition();
  if (Grid) {
    Grid->EventTCellEnter(P.Y, P.X, this);
    if (!*Alive) return;
    Grid->EventDataRead(P.Y, P.X, this);
    if (!*Alive) return;
  }
  EnsureControls();
  if (FInPlaceControl && FHidden) AssignProperties(FInPlaceControl, FHidden);
  StorePreviousValue();
}

void TControlCell::InPlaceExit() {
  const std::shared_ptr<const bool> Alive = AliveToken();
  EnsureControls();
  if (FInPlaceControl && FHidden) AssignProperties(FHidden, FInPlaceControl);
  TCustomCellGrid* Grid = GetCellGrid();
  const vcl::TPoint P = GetInPlacePosition();
  if (Grid) {
    Grid->EventDataWrite(P.Y, P.X, this);
    if (!*Alive) return;
    Grid->EventTCellExit(P.Y, P.X, this);
  }
}

}  // namespace loma
