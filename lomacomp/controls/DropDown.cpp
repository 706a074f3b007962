/*
 * Shows one entry of a string list as text beside a square button and opens the whole list as a
 * pop-up. FItemIndex is the committed selection; the list's own index is only a candidate while
 * the list is open. Enter, Space or a click in the list commits the candidate through
 * SetItemIndex, while Escape or loss of focus closes the list without committing. ShowDropDown and
 * HideDropDown keep FDropped, the list's parent, the pressed button and the mouse capture in step,
 * so opening and closing must go through them.
 */
#include "lomacomp/controls/DropDown.h"

#include <algorithm>

#include "lomacomp/controls/ControlsResources.h"
#include "lomaunit/numerics/ScalarMath.h"
#include "platform/vcl/Windows.h"

namespace loma {

using namespace vcl;

VCL_IMPLEMENT_COMPONENT(TCustomDropDown, TCustomControl)
VCL_IMPLEMENT_COMPONENT(TDropDown, TCustomDropDown, Published)

namespace {
// The answer to the dialog-code query: arrow keys and characters go to the control.
constexpr LRESULT kDropDownDialogCode = DLGC_WANTARROWS | DLGC_WANTCHARS;  // 129
// GetText cuts longer entries to this length; the entry in the list keeps its full text.
constexpr std::size_t kMaxTextLength = 255;
}  // namespace

TCustomDropDown::TCustomDropDown(TComponent* AOwner) : TCustomControl(AOwner) {
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
  SetBounds(GetLeft(), GetTop(), 80, 16);
  FButton = CreateDropDownButton();
  FButton->SetParent(this);
  FList = CreateDropDownList();
}

TCustomDropDown::~TCustomDropDown() {
  // ShowDropDown gave the mouse capture to the list, so it is let go before the list's window is
  // destroyed.
  if (FDropped) ReleaseCapture();
  // The list's window belongs to this control's: it goes first.
  delete FList;
  FList = nullptr;
  delete FButton;
  FButton = nullptr;
}

TSpeedButton* TCustomDropDown::CreateDropDownButton() {
  auto* Button = new TSpeedButton(this);
  // A group of its own with AllowAllUp lets the button stay down while the list is open and come
  // up again with no other button pressed.
  Button->SetGroupIndex(1);
  Button->SetAllowAllUp(true);
  Button->SetDown(false);
  TBitmap Glyph;
  Glyph.LoadFromResourceName(LomaCompResources, "IDB_DROPDOWN");
  Button->SetGlyph(&Glyph);
  // The bitmap is divided into four equal images side by side, one for each button state.
  Button->SetNumGlyphs(4);
  Button->SetOnClick(TNotifyEvent(this, &TCustomDropDown::DropDownClick));
  return Button;
}

TDropDownList* TCustomDropDown::CreateDropDownList() {
  auto* List = new TDropDownList(this);
  List->SetIntegralHeight(true);
  return List;
}

TStrings* TCustomDropDown::GetItems() const noexcept {
  return FList->GetItems();
}

void TCustomDropDown::SetItems(const TStrings* AValue) {
  FList->SetItems(AValue);
}

AnsiString TCustomDropDown::GetText() const {
  const TStrings* Items = FList->GetItems();
  // With no entries the upper bound is -1, so even the initial index 0 gives an empty text.
  if (!TestRangeInt(FItemIndex, 0, Items->GetCount() - 1)) return {};
  AnsiString Text = Items->Get(FItemIndex);
  if (Text.size() > kMaxTextLength) Text.resize(kMaxTextLength);
  return Text;
}

void TCustomDropDown::SetItemIndex(Integer AValue) {
  if (FItemIndex == AValue) return;
  // The index is stored before OnChange runs, so the handler already reads the new selection;
  // setting the same index again raises no event.
  FItemIndex = AValue;
  InvalidateText();
  EventChange();
}

void TCustomDropDown::EventChange() {
  if (FOnChange) FOnChange(this);
}

void TCustomDropDown::SetBorderStyle(TBorderStyle AValue) {
  if (FBorderStyle == AValue) return;
  FBorderStyle = AValue;
  // The border is a window style chosen in CreateParams, so it changes only with a new window.
  RecreateWnd();
}

TRect TCustomDropDown::GetTextRect() const {
  const Integer W = GetClientWidth(), H = GetClientHeight();
  // The text ends one pixel before the button: a client area of 80 by 16 gives the text 1..63
  // across and 1..15 down, and the button 64..80 across.
  return {1, 1, W - H - 1, H - 1};
}

TRect TCustomDropDown::GetButtonRect() const {
  const Integer W = GetClientWidth(), H = GetClientHeight();
  return {W - H, 0, W, H};
}

void TCustomDropDown::InvalidateText() {
  if (!HandleAllocated()) return;
  const TRect R = GetTextRect();
  // The background is erased too, because Paint fills it only for the focused, closed state and
  // would otherwise leave the old text or highlight behind.
  InvalidateRect(GetHandle(), &R, true);
}

void TCustomDropDown::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  if (FBorderStyle == bsSingle) {
    if (GetCtl3D())
      Params.ExStyle |= WS_EX_CLIENTEDGE;
    else
      Params.Style |= WS_BORDER;
  }
}

void TCustomDropDown::Paint() {
  TCanvas* Canvas = GetCanvas();
  TRect R = GetTextRect();
  TColor TextColor = clWindowText;
  // While the list is open it shows the highlight itself, so the field is drawn plain.
  if (Focused() && !FDropped) {
    Canvas->GetBrush()->SetStyle(bsSolid);
    Canvas->GetBrush()->SetColor(clHighlight);
    Canvas->FillRect(R);
    TextColor = clHighlightText;
  }
  // The font is assigned before its colour is set, since the assignment brings the control's own
  // font colour with it.
  Canvas->SetFont(GetFont());
  Canvas->GetFont()->SetColor(TextColor);
  const AnsiString Text = GetText();
  if (!Text.empty()) {
    Canvas->GetBrush()->SetStyle(bsClear);
    Canvas->DrawText(Text, R, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  }
}

void TCustomDropDown::DropDownClick(TObject*) {
  // The focus comes first, so that the keys reach KeyDown while the list is open and a later loss
  // of focus closes it.
  SetFocus();
  ShowDropDown();
}

void TCustomDropDown::ShowDropDown() {
  if (!FDropped) {
    TRect W;
    GetWindowRect(GetHandle(), W);
    const Integer B = GetSystemMetrics(SM_CYBORDER);
    const Integer H = std::max(FList->GetItemHeight(), 1);
    // Whole rows that fit above and below. With a screen height of 1080, the control at 900..916,
    // rows of 16 and a border of 1, Above is 898 / 16 = 56 and Below is 162 / 16 = 10. Thirty
    // entries then open upwards, 30 * 16 + 2 = 482 high, with the top at 418.
    const Integer Above = (W.Top - 2 * B) / H;
    const Integer Below = (GetSystemMetrics(SM_CYSCREEN) - W.Bottom - 2 * B) / H;
    // Through another index first, so that the list scrolls to the selection.
    FList->SetItemIndex(1);
    FList->SetItemIndex(FItemIndex);
    const Integer Count = FList->GetItems()->GetCount();
    // Upwards only when the entries do not fit below and there is more room above; if they fit on
    // neither side, the larger side shows as many rows as it can.
    const bool Up = Count > Below && Above > Below;
    FList->Hide();
    FList->SetParent(this);
    const Integer N = std::min(Count, Up ? Above : Below);
    const Integer Height = N * H + 2 * B;
    // The list is a pop-up window, so its bounds are screen coordinates, like those of
    // GetWindowRect.
    FList->SetBounds(W.Left, Up ? W.Top - Height : W.Bottom, GetWidth(), Height);
    FList->Show();
    SetCapture(FList->GetHandle());
    FButton->SetDown(true);
    // This only marks the text for painting; by the time Paint runs FDropped is true and the
    // highlight disappears.
    InvalidateText();
  }
  FDropped = true;
}

void TCustomDropDown::HideDropDown() {
  if (FDropped) {
    // Cleared before the window goes, so that a nested or repeated call, such as the second one in
    // the list's MouseDown, finds nothing left to do.
    FDropped = false;
    FList->SetParent(nullptr);
    FButton->SetDown(false);
    ReleaseCapture();
    InvalidateText();
  }
  FDropped = false;
}

void TCustomDropDown::KeyDown(Word& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  if (FDropped) {
    if (Key == VK_RETURN || Key == VK_SPACE) {
      // The candidate is committed before the list closes, so OnChange runs while GetDropped still
      // returns true.
      SetItemIndex(FList->GetItemIndex());
      HideDropDown();
      return;
    }
    if (Key == VK_ESCAPE) {
      HideDropDown();
      return;
    }
  } else if (Key == VK_RETURN || Key == VK_SPACE) {
    ShowDropDown();
    return;
  }
  const Integer Count = FList->GetItems()->GetCount();
  const Integer ItemHeight = std::max(FList->GetItemHeight(), 1);
  // A page is the number of visible rows when open, but the whole list when closed: with 5 entries
  // and index 3, Page Down gives 8, which is clamped to 4.
  const Integer Page = FDropped ? FList->GetClientHeight() / ItemHeight : Count;
  const Integer Current = FDropped ? FList->GetItemIndex() : FItemIndex;
  Integer Value;
  switch (Key) {
    case VK_PRIOR: Value = Current - Page; break;
    case VK_NEXT: Value = Current + Page; break;
    case VK_END: Value = Count - 1; break;
    case VK_HOME: Value = 0; break;
    case VK_UP: Value = Current - 1; break;
    case VK_DOWN: Value = Current + 1; break;
    default: return;
  }
  // When open, only the list's candidate moves and OnChange waits for the commit; when closed,
  // each key that changes the index commits at once.
  Value = RangeInt(Value, 0, Count - 1);
  if (FDropped)
    FList->SetItemIndex(Value);
  else
    SetItemIndex(Value);
}

void TCustomDropDown::WndProc(TMessage& Message) {
  if (Message.Msg == WM_GETDLGCODE) {
    // Tab is not asked for, so it still moves the focus to the next control.
    Message.Result = kDropDownDialogCode;
    return;
  }
  TCustomControl::WndProc(Message);
}

void TCustomDropDown::WMSize(TMessage& Message) {
  TCustomControl::WMSize(Message);
  // The button's width follows the client height, so it is placed anew after every size change.
  FButton->SetBoundsRect(GetButtonRect());
}

void TCustomDropDown::WMSetFocus(TMessage& Message) {
  TCustomControl::WMSetFocus(Message);
  InvalidateText();
}

void TCustomDropDown::WMKillFocus(TMessage& Message) {
  TCustomControl::WMKillFocus(Message);
  HideDropDown();
  // HideDropDown repaints only if the list was open; the highlight of a closed field has to go as
  // well.
  InvalidateText();
}

TPublished TDropDown::Published() {
  using namespace published;
  // The defaults must match what the constructor sets, because a value equal to its default is not
  // written to the form file. ItemIndex is not published, so a loaded control starts at index 0.
  return {
      Property<&TDropDown::GetBorderStyle, &TDropDown::SetBorderStyle>("BorderStyle").Default(bsNone),
      Property<&TDropDown::GetItems, &TDropDown::SetItems>("Items"),
      Property<&TControl::GetColor, &TControl::SetColor>("Color", ColorTypeInfo())
          .Default(clWindow)
          .StoredWhen<&TControl::IsColorStored>(),
      Property<&TControl::GetParentColor, &TControl::SetParentColor>("ParentColor").Default(false),
      Property<&TWinControl::GetTabStop, &TWinControl::SetTabStop>("TabStop").Default(true),
      Property<&TControl::GetWidth, &TControl::SetWidth>("Width").Default(80),
      Property<&TControl::GetHeight, &TControl::SetHeight>("Height").Default(16),
      Property<&TDropDown::GetOnChange, &TDropDown::SetOnChange>("OnChange"),
  };
}

}  // namespace loma
