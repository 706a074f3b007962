/*
 * Paints a check mark in a requested colour and weight, and builds an owner-drawn check box
 * control on it. Painting goes from Paint through Draw, which collects the control's state, to
 * DrawCheck, which takes that state as plain arguments and gets its bitmap from a cache shared by
 * its callers. The handlers for state, focus and enabling repaint at once, while changes to the
 * border recreate the window.
 */
#include "lomacomp/controls/Check.h"

#include <array>
#include <memory>
#include <vector>

#include "lomacomp/controls/ControlsResources.h"
#include "platform/vcl/Windows.h"

namespace loma {

using namespace vcl;

VCL_IMPLEMENT_COMPONENT(TCustomCheck, TCustomCheckBox)
VCL_IMPLEMENT_COMPONENT(TCheck, TCustomCheck, Published)

namespace {

// The marks recoloured so far, by weight and colour: a grid repaints many check cells in the same
// colour, and loading and recolouring the bitmap for each would cost more than drawing it.
struct TMark {
  bool Bold;
  // Holds the resolved RGB value, so a system colour and a plain colour that look alike share one
  // entry.
  TColor Rgb;
  // Owned through a pointer, so the bitmap's address survives a reallocation of the vector.
  std::unique_ptr<TBitmap> Bitmap;
};
constexpr std::size_t kMaxMarks = 16;

// Made on first use and freed by the module's finalization (not by a static destructor, which would
// run before the library's finalization at unload).
std::vector<TMark>* GMarks = nullptr;

std::vector<TMark>& Marks() {
  if (!GMarks) GMarks = new std::vector<TMark>();
  return *GMarks;
}

// The returned bitmap belongs to the cache: use it before the next call, which may evict it.
const TBitmap* MarkOf(bool ABold, TColor AColor) {
  const TColor Rgb = ColorToRGB(AColor);
  auto& Cache = Marks();
  for (const TMark& Mark : Cache)
    if (Mark.Bold == ABold && Mark.Rgb == Rgb) return Mark.Bitmap.get();
  auto Bitmap = std::make_unique<TBitmap>();
  Bitmap->LoadFromResourceName(LomaCompResources, ABold ? "IDB_CHECKBOLD" : "IDB_CHECKNORMAL");
  Bitmap->SetTransparent(true);
  Bitmap->SetTransparentColor(Bitmap->GetTransparentColor());  // the background, before recolouring
  TCanvas* Canvas = Bitmap->GetCanvas();
  for (Integer Y = 0; Y < Bitmap->GetHeight(); ++Y)
    for (Integer X = 0; X < Bitmap->GetWidth(); ++X)
      if (Canvas->GetPixel(X, Y) == clBlack) Canvas->SetPixel(X, Y, Rgb);
  // Eviction follows insertion order, not last use: with 16 marks held, a 17th combination frees
  // the first one added.
  if (Cache.size() == kMaxMarks) Cache.erase(Cache.begin());
  Cache.push_back({ABold, Rgb, std::move(Bitmap)});
  return Cache.back().Bitmap.get();
}

}  // namespace

void detail::ClearCheckMarks() noexcept {
  delete GMarks;
  GMarks = nullptr;
}

// Paints no background unless APushed is set, and leaves its brush and font changes on the canvas.
void DrawCheck(TCanvas* ACanvas, const TRect& ARect, TColor AColor, bool ABold, bool APushed, bool AChecked,
               bool AFocused) {
  const TBitmap* Mark = MarkOf(ABold, AColor);
  // A rectangle (Left, Top, Right + 1, Bottom + 1) drawn without a pen covers exactly ARect.
  if (APushed) {
    ACanvas->GetBrush()->SetStyle(bsSolid);
    ACanvas->GetBrush()->SetColor(clBtnFace);
    ACanvas->FillRect(ARect);
  }
  // Centres the mark; a 16 pixel wide rectangle and a 9 pixel mark give a left offset of 7 / 2 =
  // 3.
  if (AChecked)
    ACanvas->Draw(ARect.Left + ((ARect.Right - ARect.Left) - Mark->GetWidth()) / 2,
                  ARect.Top + ((ARect.Bottom - ARect.Top) - Mark->GetHeight()) / 2, Mark);
  if (AFocused) {
    ACanvas->GetBrush()->SetStyle(bsSolid);
    ACanvas->GetBrush()->SetColor(clBlack);
    ACanvas->GetFont()->SetColor(clWhite);
    ACanvas->DrawFocusRect(ARect);
  }
}

TCustomCheck::TCustomCheck(TComponent* AOwner) : TCustomCheckBox(AOwner) {
  SetParentColor(false);
  SetColor(clWindow);
  SetBounds(GetLeft(), GetTop(), 16, 16);
}

void TCustomCheck::SetBold(bool AValue) {
  if (FBold == AValue) return;
  FBold = AValue;
  Invalidate();
}

// The border is a window style read in CreateParams, so a repaint as in SetBold would not show it.
void TCustomCheck::SetBorderStyle(TBorderStyle AValue) {
  if (FBorderStyle == AValue) return;
  FBorderStyle = AValue;
  RecreateWnd();
}

void TCustomCheck::CreateParams(TCreateParams& Params) {
  TCustomCheckBox::CreateParams(Params);
  if (FBorderStyle == bsSingle) {
    if (GetCtl3D())
      Params.ExStyle |= WS_EX_CLIENTEDGE;
    else
      Params.Style |= WS_BORDER;
  }
  // The button type is a value in the low bits: BS_CHECKBOX (0x02) combined with BS_OWNERDRAW
  // (0x0B) gives 0x0B.
  Params.Style |= BS_OWNERDRAW;
}

void TCustomCheck::Paint() {
  Draw();
}

void TCustomCheck::Draw() {
  const TColor Color = GetEnabled() ? clWindowText : clGrayText;
  const bool Pushed = (Perform(BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
  DrawCheck(GetCanvas(), GetClientRect(), Color, FBold, Pushed, GetChecked(), Focused());
}

void TCustomCheck::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    // These bypass the inherited WndProc; the default handler stores the new state first, so the
    // immediate repaint shows it.
    case BM_SETSTATE:
    case BM_SETCHECK:
      DefaultHandler(Message);
      Invalidate();
      Update();
      Message.Result = 0;
      return;
    default: TCustomCheckBox::WndProc(Message);
  }
}

// Draw shows the focus rectangle from Focused(), so gaining or losing focus needs a repaint.
void TCustomCheck::WMSetFocus(TMessage& Message) {
  TCustomCheckBox::WMSetFocus(Message);
  Invalidate();
  Update();
}

void TCustomCheck::WMKillFocus(TMessage& Message) {
  TCustomCheckBox::WMKillFocus(Message);
  Invalidate();
  Update();
}

void TCustomCheck::CMEnabledChanged(TMessage& Message) {
  TCustomCheckBox::CMEnabledChanged(Message);
  Invalidate();
  Update();
}

// Ctl3D selects between the two border styles in CreateParams.
void TCustomCheck::CMCtl3DChanged(TMessage& Message) {
  TCustomCheckBox::CMCtl3DChanged(Message);
  RecreateWnd();
}

// Values equal to a default are left out of form files, so the defaults for colour and size must
// match the constructor.
TPublished TCheck::Published() {
  using namespace published;
  return {
      Property<&TCheck::GetBold, &TCheck::SetBold>("Bold").Default(false),
      Property<&TCheck::GetBorderStyle, &TCheck::SetBorderStyle>("BorderStyle").Default(bsNone),
      Property<&TControl::GetColor, &TControl::SetColor>("Color", ColorTypeInfo())
          .Default(clWindow)
          .StoredWhen<&TControl::IsColorStored>(),
      Property<&TControl::GetParentColor, &TControl::SetParentColor>("ParentColor").Default(false),
      Property<&TWinControl::GetTabStop, &TWinControl::SetTabStop>("TabStop").Default(true),
      Property<&TControl::GetWidth, &TControl::SetWidth>("Width").Default(16),
      Property<&TControl::GetHeight, &TControl::SetHeight>("Height").Default(16),
  };
}

}  // namespace loma
