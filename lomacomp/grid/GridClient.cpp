// The client-area base: accessors, the two-step paint, and the drawing helpers.
#include "lomacomp/grid/GridClient.h"

#include "lomacomp/grid/CellGrid.h"
#include "lomaunit/numerics/PlaneGeometry.h"

namespace loma {

// Gives the grid's client areas their common base: each area takes the grid from its owner,
// reaches the grid's other parts through it, and paints its background and then its contents. The
// accessors go straight through FGrid, so code that may run without a usable grid has to ask Live
// first, as Paint does. The drawing helpers work on the area's own canvas and bracket their
// changes, so that one cell's clipping or colours do not reach the next.
VCL_IMPLEMENT_COMPONENT(TCellGridClient, vcl::TCustomControl)

TCellGridClient::TCellGridClient(vcl::TComponent* AOwner)
    : vcl::TCustomControl(AOwner),
      FGlyph(std::make_unique<vcl::TBitmap>()),
      FGrid(dynamic_cast<TCustomCellGrid*>(AOwner)) {}

TCellGridClient::~TCellGridClient() = default;

TCellGridAppereance* TCellGridClient::GetAppereance() const {
  return FGrid->GetAppereance();
}
TCellGridDescription* TCellGridClient::GetDescription() const {
  return FGrid->GetDescription();
}
TColumns* TCellGridClient::GetColumns() const {
  return FGrid->GetColumns();
}
TRows* TCellGridClient::GetRows() const {
  return FGrid->GetRows();
}
TButtonBar* TCellGridClient::GetButtonBar() const {
  return FGrid->GetButtonBar();
}
THorizontalBar* TCellGridClient::GetHorizontalBar() const {
  return FGrid->GetHorizontalBar();
}
TVerticalBar* TCellGridClient::GetVerticalBar() const {
  return FGrid->GetVerticalBar();
}
TCells* TCellGridClient::GetCells() const {
  return FGrid->GetCells();
}

// FGrid is null when the owner is not a TCustomCellGrid, so it is tested before the mode.
bool TCellGridClient::Live() const noexcept {
  return FGrid && FGrid->GetModeValid();
}

vcl::TRect TCellGridClient::GetTextRect(Integer ALeft, Integer ATop, Integer ARight, Integer ABottom) const {
  const TCellGridAppereance* A = GetAppereance();
  // With a horizontal indent of 2, x = 10 .. 50 becomes 12 .. 48. Nothing is clamped: a rectangle
  // narrower than both indents comes out inverted.
  return {ALeft + A->GetIndentHorizontal(), ATop + A->GetIndentVertical(), ARight - A->GetIndentHorizontal(),
          ABottom - A->GetIndentVertical()};
}

void TCellGridClient::Paint() {
  vcl::TCustomControl::Paint();
  if (!Live()) return;
  vcl::TCanvas* C = GetCanvas();
  // Both steps start from the area's colour and no outline; erasing has to come first, or it would
  // cover what Draw paints.
  C->GetBrush()->SetColor(GetColor());
  C->GetPen()->SetStyle(vcl::psClear);
  EraseBkgnd(C->GetClipRect());
  Draw(C->GetClipRect());
}

void TCellGridClient::DrawSeparator(TCellSeparator ASeparator, TDirection ADirection, Integer APos, Integer AFrom,
                                    Integer ATo) {
  const Integer T = Thickness(ASeparator);
  if (T == 0) return;
  vcl::TCanvas* C = GetCanvas();
  const vcl::TPenStyle OldPen = C->GetPen()->GetStyle();
  const vcl::TColor OldBrush = C->GetBrush()->GetColor();
  const vcl::TBrushStyle OldBrushStyle = C->GetBrush()->GetStyle();
  C->GetPen()->SetStyle(vcl::psClear);
  C->GetBrush()->SetStyle(vcl::bsSolid);
  C->GetBrush()->SetColor(SeparatorColor[ASeparator]);
  if (ADirection == drHorizontal)
    C->FillRect({AFrom, APos, ATo, APos + T});
  else
    C->FillRect({APos, AFrom, APos + T, ATo});
  // The style goes back last, because in the VCL giving a clear brush a colour makes it solid.
  C->GetPen()->SetStyle(OldPen);
  C->GetBrush()->SetColor(OldBrush);
  C->GetBrush()->SetStyle(OldBrushStyle);
}

void TCellGridClient::DrawText(const vcl::TRect& ARect, vcl::TFontStyles AStyle, TTextAlign AAlign,
                               const AnsiString& AText) {
  vcl::TCanvas* C = GetCanvas();
  const int Saved = C->SaveState();
  C->IntersectClipRect(ARect);
  const int OldMode = C->GetBkMode();
  C->SetBkMode(vcl::TRANSPARENT);
  // Set before measuring, since bold or italic changes the text's extent.
  C->GetFont()->SetStyle(AStyle);
  const Integer H = C->TextHeight(AText);
  // In a band from 10 to 31, text 16 high starts at 10 + (21 - 16 + 1) / 2 = 13. Text taller than
  // the band starts above it and is clipped.
  const Integer Y = ARect.Top + ((ARect.Bottom - ARect.Top) - H + 1) / 2;
  Integer X = ARect.Left;
  if (AAlign == taCenter)
    X = (ARect.Left + ARect.Right) / 2 - C->TextWidth(AText) / 2;
  else if (AAlign == taRight)
    X = ARect.Right - C->TextWidth(AText);
  C->TextOut(X, Y, AText);
  C->SetBkMode(OldMode);
  C->RestoreState(Saved);
}

void TCellGridClient::DrawBitmap(const vcl::TRect& ARect, const vcl::TBitmap* ABitmap, const vcl::TPoint& AOffset) {
  if (!ABitmap) return;
  vcl::TCanvas* C = GetCanvas();
  const int Saved = C->SaveState();
  C->IntersectClipRect(ARect);
  const vcl::TPoint Center = RectCenter(ARect);
  C->Draw(Center.X - ABitmap->GetWidth() / 2 + AOffset.X, Center.Y - ABitmap->GetHeight() / 2 + AOffset.Y, ABitmap);
  C->RestoreState(Saved);
}

void TCellGridClient::DrawGlyph(const vcl::TRect& ARect, const AnsiString& AName) {
  FGlyph->LoadFromResourceName("LomaComp", AName);
  FGlyph->SetTransparent(true);
  // Narrows the bitmap to its first square: a 32 x 16 strip keeps its left 16 x 16.
  FGlyph->SetWidth(FGlyph->GetHeight());
  const vcl::TColor Color = GetCanvas()->GetFont()->GetColor();
  vcl::TCanvas* G = FGlyph->GetCanvas();
  const vcl::TColor Black = vcl::ColorToRGB(vcl::clBlack);
  // Recolouring overwrites the loaded pixels, so the bitmap is loaded afresh on each call.
  for (Integer Y = 0; Y < FGlyph->GetHeight(); ++Y)
    for (Integer X = 0; X < FGlyph->GetWidth(); ++X)
      if (G->GetPixel(X, Y) == Black) G->SetPixel(X, Y, Color);
  DrawBitmap(ARect, FGlyph.get(), {1, 1});
  FGlyph->SetSize(0, 0);
}

}  // namespace loma
