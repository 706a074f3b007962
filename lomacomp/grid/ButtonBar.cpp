// The button bar: the three corner buttons and the description rows below them.
#include "lomacomp/grid/CellGrid.h"
#include "platform/rtl/CodePage.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Windows.h"

namespace loma {

VCL_IMPLEMENT_COMPONENT(TButtonBar, TCellGridClient)

namespace {
using vcl::operator""_cp;
struct TCornerButton {
  const char* Glyph;
  AnsiString Hint;
};
// AIndex must be 0 to 2 and is not checked. The order of the entries is tied to the Tag values
// that ClickButtons switches on.
const TCornerButton& CornerButton(int AIndex) {
  static const TCornerButton Buttons[3] = {{"BITMAP_ALL", "Vybere všechny řádky"_cp},
                                           {"BITMAP_NONE", "Zruší výběr"_cp},
                                           {"BITMAP_INVERT", "Invertuje výběr"_cp}};
  return Buttons[AIndex];
}
}  // namespace

TButtonBar::TButtonBar(vcl::TComponent* AOwner) : TCellGridClient(AOwner) {
  SetColor(vcl::clBtnFace);
  SetParentFont(true);
  for (int I = 0; I < 3; ++I) {
    // The buttons get no component owner, so the destructor frees them; Tag keeps the index for
    // ClickButtons.
    auto* B = new vcl::TSpeedButton(nullptr);
    B->SetParent(this);
    B->SetTag(I);
    vcl::TBitmap Glyph;
    Glyph.LoadFromResourceName("LomaComp", CornerButton(I).Glyph);
    B->SetGlyph(&Glyph);
    B->SetHint(CornerButton(I).Hint);
    B->SetParentShowHint(true);
    B->SetOnClick(vcl::TNotifyEvent(this, &TButtonBar::ClickButtons));
    FButtons[I] = B;
  }
  UpdateButtons();
}

TButtonBar::~TButtonBar() {
  for (auto*& B : FButtons) {
    delete B;
    B = nullptr;
  }
}

// Follows the grid's enabled state, not the bar's own; while no grid is linked the buttons count
// as enabled.
void TButtonBar::UpdateButtons() {
  const bool Enabled = GetGrid() ? GetGrid()->GetEnabled() : true;
  for (auto* B : FButtons)
    if (B) B->SetEnabled(Enabled);
}

// Invalidates only the description rows below the buttons, and does nothing before the bar has a
// window.
void TButtonBar::UpdateHeader() {
  if (!HandleAllocated()) return;
  const vcl::TRect R{0, GetAppereance()->GetRowHeight(), GetClientWidth(), GetClientHeight()};
  vcl::InvalidateRect(GetHandle(), &R, true);
}

void TButtonBar::ClickButtons(vcl::TObject* Sender) {
  auto* B = dynamic_cast<vcl::TSpeedButton*>(Sender);
  if (!B || !Live()) return;
  switch (B->GetTag()) {
    case 0: GetRows()->SelectAll(); break;
    case 1: GetRows()->DeselectAll(); break;
    case 2: GetRows()->InvertSelection(); break;
    default: break;
  }
}

vcl::TPoint TButtonBar::GetRequiredSize() {
  const Integer H = GetAppereance()->GetRowHeight();
  return {3 * H, H};
}

// The third button takes what the divisions leave, so the three fill the width without a gap: CW
// 100 gives W1 33 and X2 66, hence widths 33, 33 and 34.
void TButtonBar::Arrange(const vcl::TRect&) {
  const Integer CW = GetClientWidth();
  const Integer H = GetAppereance()->GetRowHeight();
  const Integer W1 = CW / 3;
  const Integer X2 = W1 + (CW - W1) / 2;
  FButtons[0]->SetBounds(0, 0, W1, H);
  FButtons[1]->SetBounds(W1, 0, X2 - W1, H);
  FButtons[2]->SetBounds(X2, 0, CW - X2, H);
}

void TButtonBar::EraseBkgnd(const vcl::TRect& R) {
  vcl::TCanvas* C = GetCanvas();
  C->GetBrush()->SetColor(GetColor());
  // Starts below the button row, so the background is not filled under the buttons.
  C->FillRect({R.Left, std::max(R.Top, GetAppereance()->GetRowHeight()), R.Right, R.Bottom});
}

void TButtonBar::Draw(const vcl::TRect&) {
  const TCellGridAppereance* A = GetAppereance();
  const Integer CW = GetClientWidth();
  const TCellSeparator Outline = A->GetSeparatorOutline();
  DrawSeparator(Outline, drHorizontal, A->GetRowHeight(), 0, CW);
  vcl::TCanvas* C = GetCanvas();
  // The font is copied afresh on each paint, so the grey of a disabled grid stays out of the
  // appearance's header font and out of the next paint.
  C->GetFont()->Assign(A->GetFontHeader());
  if (!GetGrid()->GetEnabled()) C->GetFont()->SetColor(vcl::clGrayText);
  // MouseMove turns a mouse position back into a row with this same geometry, so change both
  // together. With row height 20, outline 1, header row height 16 and indent 1, the rows start at
  // 21, 38 and 55.
  Integer Y = A->GetRowHeight() + Thickness(Outline);
  for (Integer I = 0; I < A->GetHeaderRowCount(); ++I) {
    const THeaderCell* H = GetDescription()->GetHeaderCell(I);
    const Integer YB = Y + A->GetHeaderRowHeight();
    // The last row gets no separator below it.
    if (I < A->GetHeaderRowCount() - 1) DrawSeparator(H->GetSeparator(), drHorizontal, YB, 0, CW);
    DrawText(GetTextRect(0, Y, CW, YB), H->GetStyle(), H->GetAlign(), H->GetCaption());
    Y = YB + A->GetHeaderRowIndent();
  }
}

void TButtonBar::EventChangedMode(TCellGridMode) {
  UpdateButtons();
}

void TButtonBar::EventEnable(bool AValue) {
  // UpdateButtons reads the state from the grid, and the rows are repainted because Draw greys
  // their text while the grid is disabled.
  SetEnabled(AValue);
  UpdateButtons();
  UpdateHeader();
}

void TButtonBar::MouseMove(vcl::TShiftState Shift, Integer X, Integer Y) {
  TCellGridClient::MouseMove(Shift, X, Y);
  if (!Live()) return;
  const TCellGridAppereance* A = GetAppereance();
  const Integer Pitch = A->GetHeaderRowHeight() + A->GetHeaderRowIndent();
  AnsiString Hint;
  // Guards the division below. With the sizes 20, 1, 16 and 1, Y = 40 gives (40 - 21) / 17 = 1,
  // the second row; a position past the last row leaves the hint empty.
  if (Pitch != 0) {
    const Integer Row = (Y - (A->GetRowHeight() + Thickness(A->GetSeparatorOutline()))) / Pitch;
    if (Row >= 0 && Row < A->GetHeaderRowCount()) Hint = GetDescription()->GetHeaderCell(Row)->GetHint();
  }
  // Only a changed hint cancels the one on show; otherwise every mouse movement within a row would
  // hide it.
  if (Hint != GetHint()) {
    vcl::Application()->CancelHint();
    SetHint(Hint);
  }
}

}  // namespace loma
