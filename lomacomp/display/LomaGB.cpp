/*
 * Both boxes draw the same frame and caption through one shared routine that their Paint overrides
 * call, so a change there shows in the two of them. When the enabled state changes, the platform's
 * handler runs first and the control is then invalidated, because the caption's colours depend on
 * that state. The group box also hands its new state down to its child controls.
 */
#include "lomacomp/display/LomaGB.h"

#include "lomacomp/ModuleHooks_p.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/vcl/Windows.h"

namespace loma {

using namespace vcl;

VCL_IMPLEMENT_COMPONENT(TLomaGroupBox, TGroupBox)
VCL_IMPLEMENT_COMPONENT(TLomaRadioGroup, TRadioGroup)

namespace {

// The frame and caption of both boxes: an etched (three-dimensional) or plain frame, and a caption
// on the control's colour that is greyed when disabled, engraved (highlight one pixel below-right of
// the shadow) when three-dimensional.
void PaintGroupFrame(TCustomControl* AControl, TCanvas* ACanvas) {
  ACanvas->SetFont(AControl->GetFont());
  ACanvas->GetBrush()->SetStyle(bsSolid);
  const Integer H = ACanvas->TextHeight("0");
  // The frame's top line runs near the middle of the caption's height: a text height of 16 puts it
  // at y = 7, so the caption drawn from y = 0 straddles it.
  TRect R{0, H / 2 - 1, AControl->GetWidth(), AControl->GetHeight()};
  const bool Ctl3D = AControl->GetCtl3D();
  if (Ctl3D) {
    // Starting one pixel in keeps both rectangles inside the control. At width 100 the highlight
    // spans x 1 to 100, and after the shift the shadow spans 0 to 99.
    ++R.Left;
    ++R.Top;
    ACanvas->GetBrush()->SetColor(clBtnHighlight);
    ACanvas->FrameRect(R);
    OffsetRect(R, -1, -1);
    ACanvas->GetBrush()->SetColor(clBtnShadow);
    ACanvas->FrameRect(R);
  } else {
    ACanvas->GetBrush()->SetColor(clWindowFrame);
    ACanvas->FrameRect(R);
  }
  const AnsiString Caption = AControl->GetCaption();
  if (Caption.empty()) return;
  R = {8, 0, 0, H};
  // This call only measures: it widens R from its empty width to the text's, and the drawing calls
  // below use that rectangle.
  ACanvas->DrawText(Caption, R, DT_CALCRECT | DT_SINGLELINE);
  ACanvas->GetBrush()->SetColor(AControl->GetColor());
  if (AControl->GetEnabled()) {
    ACanvas->DrawText(Caption, R, DT_SINGLELINE);
  } else if (Ctl3D) {
    OffsetRect(R, 1, 1);
    ACanvas->GetFont()->SetColor(clBtnHighlight);
    ACanvas->DrawText(Caption, R, DT_SINGLELINE);
    const int Mode = ACanvas->GetBkMode();
    // The shadow text must be drawn without a background, which would otherwise wipe out the
    // highlight just drawn. The earlier mode is put back afterwards.
    ACanvas->SetBkMode(TRANSPARENT);
    OffsetRect(R, -1, -1);
    ACanvas->GetFont()->SetColor(clBtnShadow);
    ACanvas->DrawText(Caption, R, DT_SINGLELINE);
    ACanvas->SetBkMode(Mode);
  } else {
    ACanvas->GetFont()->SetColor(clBtnShadow);
    ACanvas->DrawText(Caption, R, DT_SINGLELINE);
  }
}

}  // namespace

void TLomaGroupBox::Paint() {
  PaintGroupFrame(this, GetCanvas());
}

void TLomaGroupBox::CMEnabledChanged(TMessage& Message) {
  TGroupBox::CMEnabledChanged(Message);
  Invalidate();
  const bool Enabled = GetEnabled();
  // Direct children take the box's state whatever their own was, so one disabled separately is
  // enabled again together with the box.
  for (Integer I = 0; I < GetControlCount(); ++I) GetControl(I)->SetEnabled(Enabled);
}

void TLomaRadioGroup::Paint() {
  PaintGroupFrame(this, GetCanvas());
}

void TLomaRadioGroup::CMEnabledChanged(TMessage& Message) {
  TRadioGroup::CMEnabledChanged(Message);
  Invalidate();
}

void modules::LomaGBInitialization() {
  RegisterClasses<TLomaGroupBox, TLomaRadioGroup>();
}

void modules::LomaGBFinalization() {
  UnRegisterClass(TLomaRadioGroup::StaticClass());
  UnRegisterClass(TLomaGroupBox::StaticClass());
}

}  // namespace loma
