/*
 * Implements a windowless push button that draws itself from a small state machine. The mouse
 * handlers move FState between up, down and exclusive, FDown records whether a grouped button is
 * latched, and Paint turns both into face, edge, glyph and caption. Buttons with the same non-zero
 * FGroupIndex under one parent act together: SetDown latches one and UpdateExclusive releases its
 * siblings. A press starts in MouseDown, is followed by MouseMove and ends in MouseUp, which
 * settles the state before it calls Click.
 */
#include "platform/vcl/Buttons.h"

#include <QImage>
#include <QPainter>
#include <algorithm>

#include "platform/qt/DeviceContext.h"
#include "platform/vcl/Windows.h"

namespace vcl {

VCL_IMPLEMENT_COMPONENT(TSpeedButton, TGraphicControl, Published)

TSpeedButton::TSpeedButton(TComponent* AOwner) : TGraphicControl(AOwner), FGlyph(std::make_unique<TBitmap>()) {
  SetBounds(0, 0, 23, 22);
  // Without csClickEvents TControl::MouseMessage does not turn the press into a click, so Click
  // comes from MouseUp here. csCaptureMouse makes the parent send moves and the release to this
  // button even after the pointer has left it.
  FControlStyle = TControlStyle{csCaptureMouse, csDoubleClicks};
  FGlyph->SetOnChange(TNotifyEvent(this, &TSpeedButton::GlyphChanged));
  SetParentColor(false);
  SetColor(clBtnFace);
}

TSpeedButton::~TSpeedButton() = default;

TPublished TSpeedButton::Published() {
  using namespace published;
  return {
      Property<&TSpeedButton::GetAllowAllUp, &TSpeedButton::SetAllowAllUp>("AllowAllUp").Default(false),
      Property<&TSpeedButton::GetGroupIndex, &TSpeedButton::SetGroupIndex>("GroupIndex").Default(0),
      Property<&TSpeedButton::GetDown, &TSpeedButton::SetDown>("Down").Default(false),
      Property<&TSpeedButton::GetFlat, &TSpeedButton::SetFlat>("Flat").Default(false),
      Property<&TSpeedButton::GetNumGlyphs, &TSpeedButton::SetNumGlyphs>("NumGlyphs").Default(1),
  };
}

void TSpeedButton::GlyphChanged(TObject*) {
  FGlyph->SetTransparent(true);
  Invalidate();
}

void TSpeedButton::SetGlyph(const TBitmap* AValue) {
  FGlyph->Assign(AValue);
}

void TSpeedButton::SetNumGlyphs(TNumGlyphs AValue) {
  // Clamping to 1 through 4 keeps the divisor in Paint above zero: 0 becomes 1 and 7 becomes 4.
  AValue = std::clamp<TNumGlyphs>(AValue, 1, 4);
  if (FNumGlyphs == AValue) return;
  FNumGlyphs = AValue;
  Invalidate();
}

void TSpeedButton::SetGroupIndex(Integer AValue) {
  if (FGroupIndex == AValue) return;
  FGroupIndex = AValue;
  UpdateExclusive();
}

void TSpeedButton::SetAllowAllUp(bool AValue) {
  FAllowAllUp = AValue;
  UpdateExclusive();
}

void TSpeedButton::SetDown(bool AValue) {
  // A button outside a group cannot latch, so a request for down turns into one for up.
  if (FGroupIndex == 0) AValue = false;
  if (FDown == AValue) return;
  if (FDown && !FAllowAllUp) {
    // The last button of a group without all-up stays down unless another goes down.
    bool OtherDown = false;
    if (GetParent())
      for (Integer I = 0; I < GetParent()->GetControlCount(); ++I)
        if (auto* B = dynamic_cast<TSpeedButton*>(GetParent()->GetControl(I));
            B && B != this && B->FGroupIndex == FGroupIndex && B->FDown)
          OtherDown = true;
    if (!OtherDown) return;
  }
  FDown = AValue;
  FState = AValue ? bsExclusive : bsUp;
  Invalidate();
  if (AValue) UpdateExclusive();
}

void TSpeedButton::UpdateExclusive() {
  if (FGroupIndex == 0 || !GetParent() || !FDown) return;
  for (Integer I = 0; I < GetParent()->GetControlCount(); ++I)
    if (auto* B = dynamic_cast<TSpeedButton*>(GetParent()->GetControl(I));
        B && B != this && B->FGroupIndex == FGroupIndex && B->FDown) {
      // The sibling's fields are set directly, so its SetDown and a further round over the group
      // do not run.
      B->FDown = false;
      B->FState = bsUp;
      B->FAllowAllUp = FAllowAllUp;
      B->Invalidate();
    }
}

void TSpeedButton::SetFlat(bool AValue) {
  if (FFlat == AValue) return;
  FFlat = AValue;
  Invalidate();
}

void TSpeedButton::Click() {
  TGraphicControl::Click();
}

void TSpeedButton::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case CM_MOUSEENTER:
      FMouseInControl = true;
      // The pointer changes the look of a flat button only, whose edge appears on hover, so others
      // skip the repaint.
      if (FFlat && GetEnabled()) Invalidate();
      return;
    case CM_MOUSELEAVE:
      FMouseInControl = false;
      if (FFlat && GetEnabled()) Invalidate();
      return;
    // FDown survives disabling, so a latched button returns to bsExclusive when enabled again. The
    // case breaks instead of returning because TControl::WndProc still has to repaint.
    case CM_ENABLEDCHANGED: FState = GetEnabled() ? (FDown ? bsExclusive : bsUp) : bsDisabled; break;
    default: break;
  }
  TGraphicControl::WndProc(Message);
}

void TSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TGraphicControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || !GetEnabled()) return;
  // A latched button keeps its exclusive look while it is pressed.
  if (!FDown) {
    FState = bsDown;
    Invalidate();
  }
  FDragging = true;
}

void TSpeedButton::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  TGraphicControl::MouseMove(Shift, X, Y);
  if (!FDragging) return;
  const TButtonState New = PtInRect(GetClientRect(), {X, Y}) ? bsDown : (FDown ? bsExclusive : bsUp);
  // Leaving a pressed button shows it up and coming back shows it down again, while a latched one
  // does not change.
  if (!FDown && New != FState) {
    FState = New;
    Invalidate();
  }
}

void TSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TGraphicControl::MouseUp(Button, Shift, X, Y);
  if (!FDragging || Button != mbLeft) return;
  FDragging = false;
  const bool Inside = PtInRect(GetClientRect(), {X, Y});
  // A button without a group pops up wherever the release happens. A grouped one toggles only when
  // released inside.
  if (FGroupIndex == 0) {
    FState = bsUp;
    Invalidate();
  } else if (Inside) {
    SetDown(!FDown);
    // SetDown may refuse the change, as for the last button down in its group, so FState, possibly
    // still bsDown from the press, is derived from FDown again.
    FState = FDown ? bsExclusive : bsUp;
    Invalidate();
  } else {
    FState = FDown ? bsExclusive : bsUp;
    Invalidate();
  }
  // Click stays last: its handler sees the settled Down value and may free the button.
  if (Inside) Click();
}

void TSpeedButton::Paint() {
  TCanvas* Canvas = GetCanvas();
  TRect R = GetClientRect();
  const bool Pressed = FState == bsDown || FState == bsExclusive || FDown;
  Canvas->GetBrush()->SetColor(FState == bsExclusive && !FFlat ? clBtnHighlight : GetColor());
  Canvas->FillRect(R);
  if (FState == bsExclusive && !FFlat) {
    // A down button of a group shows a dithered face, as the platform paints it: every pixel whose
    // coordinates add up to an even number (counted from the rectangle's corner) takes the face
    // colour. The pattern is made as one image and drawn at once.
    const int W = R.Right - R.Left - 4, H = R.Bottom - R.Top - 4;
    detail::TDeviceContext* Context = detail::TDeviceContext::Of(Canvas->GetHandle());
    if (W > 0 && H > 0 && Context && Context->Painter) {
      QImage Dither(W, H, QImage::Format_ARGB32_Premultiplied);
      Dither.fill(Qt::transparent);
      const QRgb Face = detail::ToQColor(clBtnFace).rgba();
      for (int Y = 0; Y < H; ++Y) {
        auto* Line = reinterpret_cast<QRgb*>(Dither.scanLine(Y));
        // With Left and Top at 0, row 0 fills columns 0, 2, 4 and row 1 fills columns 1, 3, 5. The
        // other pixels stay transparent and show the highlight fill beneath.
        for (int X = (Y + R.Top + R.Left) & 1; X < W; X += 2) Line[X] = Face;
      }
      Context->Painter->drawImage(QPoint(R.Left + 2, R.Top + 2), Dither);
    }
  }
  TRect Frame = R;
  if (!FFlat) {
    if (Pressed)
      Canvas->DrawEdge(Frame, EDGE_SUNKEN, BF_RECT);
    else
      Canvas->DrawEdge(Frame, EDGE_RAISED, BF_RECT);
  } else if (Pressed || (FMouseInControl && GetEnabled())) {
    Canvas->DrawEdge(Frame, Pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
  }
  const Integer Offset = Pressed ? 1 : 0;
  // The glyph of the state (up, disabled, down, exclusive) when the bitmap holds it.
  Integer GlyphW = 0, GlyphH = 0;
  TBitmap Part;
  if (!FGlyph->Empty()) {
    // The bitmap is a strip of equal images side by side. A 64-pixel strip of 4 gives 16 each, and
    // Index 2 copies from column 32 up to 48. A state without an image of its own uses the first.
    GlyphW = FGlyph->GetWidth() / FNumGlyphs;
    GlyphH = FGlyph->GetHeight();
    Integer Index = 0;
    if (!GetEnabled() && FNumGlyphs > 1)
      Index = 1;
    else if (FState == bsDown && FNumGlyphs > 2)
      Index = 2;
    else if (FState == bsExclusive && FNumGlyphs > 3)
      Index = 3;
    Part.SetSize(GlyphW, GlyphH);
    Part.GetCanvas()->CopyRect({0, 0, GlyphW, GlyphH}, FGlyph->GetCanvas(),
                               {Index * GlyphW, 0, Index * GlyphW + GlyphW, GlyphH});
    Part.SetTransparentColor(FGlyph->GetTransparentColor());
    Part.SetTransparent(true);
  }
  Canvas->SetFont(GetFont());
  const AnsiString Caption = GetCaption();
  TRect Text{0, 0, 0, 0};
  // DT_CALCRECT only measures the caption; the drawing follows at the end.
  if (!Caption.empty()) Canvas->DrawText(Caption, Text, DT_CALCRECT | DT_SINGLELINE);
  const Integer TextW = Text.Right - Text.Left, TextH = Text.Bottom - Text.Top;
  const Integer Spacing = GlyphW > 0 && TextW > 0 ? 4 : 0;
  const Integer Total = GlyphW + Spacing + TextW;
  // Glyph, gap and caption are centred as one block: in 100 pixels, a glyph of 16, a gap of 4 and
  // text of 30 start at 25, and the text at 45.
  Integer X = (R.Right - Total) / 2 + Offset;
  if (GlyphW > 0) {
    Canvas->Draw(X, (R.Bottom - GlyphH) / 2 + Offset, &Part);
    X += GlyphW + Spacing;
  }
  if (TextW > 0) {
    Canvas->GetBrush()->SetStyle(bsClear);
    TRect Place{X, (R.Bottom - TextH) / 2 + Offset, X + TextW, (R.Bottom - TextH) / 2 + Offset + TextH};
    if (!GetEnabled()) {
      // Disabled text is drawn twice, a highlight copy one pixel down and right and then a shadow
      // copy over it, which gives an engraved look.
      OffsetRect(Place, 1, 1);
      Canvas->GetFont()->SetColor(clBtnHighlight);
      Canvas->DrawText(Caption, Place, DT_SINGLELINE);
      OffsetRect(Place, -1, -1);
      Canvas->GetFont()->SetColor(clBtnShadow);
    }
    Canvas->DrawText(Caption, Place, DT_SINGLELINE);
  }
}

}  // namespace vcl
