#include "lomacomp/controls/DropDown.h"
#include "lomaunit/numerics/ScalarMath.h"
#include "platform/vcl/Windows.h"

namespace loma {

using namespace vcl;

VCL_IMPLEMENT_COMPONENT(TDropDownList, TCustomListBox)

namespace {
TPoint PointOf(LPARAM ALParam) noexcept {
  return {static_cast<SmallInt>(ALParam & 0xFFFF), static_cast<SmallInt>((ALParam >> 16) & 0xFFFF)};
}
}  // namespace

TDropDownList::TDropDownList(TComponent* AOwner) : TCustomListBox(AOwner) {
  SetTabStop(false);
  SetBorderStyle(bsSingle);
  SetParentCtl3D(false);
  SetCtl3D(false);
}

TCustomDropDown* TDropDownList::GetDropDown() const noexcept {
  return dynamic_cast<TCustomDropDown*>(GetOwner());
}

void TDropDownList::CreateParams(TCreateParams& Params) {
  TCustomListBox::CreateParams(Params);
  Params.Style &= ~(WS_CHILD | WS_HSCROLL | WS_VSCROLL);
  Params.Style |= WS_POPUP;
  Params.ExStyle |= WS_EX_TOPMOST;
}

void TDropDownList::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_MOUSEACTIVATE:
      // The form stays active and the drop-down keeps the focus.
      Message.Result = MA_NOACTIVATE;
      return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: {
      // Straight to the handlers, without the list box's own processing (which would move the
      // capture and the selection).
      const TPoint P = PointOf(Message.LParam);
      const TShiftState Shift = KeysToShiftState(Message.WParam);
      if (Message.Msg == WM_LBUTTONDOWN)
        MouseDown(mbLeft, Shift, P.X, P.Y);
      else
        MouseUp(mbLeft, Shift, P.X, P.Y);
      Message.Result = 0;
      return;
    }
    case WM_LBUTTONDBLCLK:
      DblClick();
      Message.Result = 0;
      return;
    default: TCustomListBox::WndProc(Message);
  }
}

void TDropDownList::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TCustomListBox::MouseDown(Button, Shift, X, Y);
  TCustomDropDown* DropDown = GetDropDown();
  if (!DropDown) return;
  if (PtInRect(GetClientRect(), {X, Y})) {
    DropDown->SetItemIndex(GetItemIndex());
    DropDown->HideDropDown();
  }
  // The list holds the capture, so it sees clicks anywhere: one outside its window closes it.
  if (!HandleAllocated()) return;
  TPoint Screen = ClientToScreen({X, Y});
  TRect Window;
  GetWindowRect(GetHandle(), Window);
  if (!PtInRect(Window, Screen)) DropDown->HideDropDown();
}

void TDropDownList::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  TCustomListBox::MouseMove(Shift, X, Y);
  if (PtInRect(GetClientRect(), {X, Y}))
    SetItemIndex(RangeInt(Y / std::max(GetItemHeight(), 1) + GetTopIndex(), 0, GetItems()->GetCount() - 1));
}

}  // namespace loma
