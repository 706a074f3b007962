/*
 * Turns a radio button into a push-like one that can show a bitmap. The style bits and the image
 * are given to the window only while it is being created, so a change of the bitmap recreates an
 * existing window; without a window, the next creation picks the bitmap up.
 */
#include "lomacomp/controls/PushRadioButton.h"

namespace loma {

using namespace vcl;

VCL_IMPLEMENT_COMPONENT(TPushRadioButton, TRadioButton, Published)

TPushRadioButton::TPushRadioButton(TComponent* AOwner) : TRadioButton(AOwner), FBitmap(std::make_unique<TBitmap>()) {
  SetBounds(GetLeft(), GetTop(), 32, 32);
  FBitmap->SetOnChange(TNotifyEvent(this, &TPushRadioButton::BitmapChanged));
}

TPushRadioButton::~TPushRadioButton() {
  // The window shows the bitmap: it goes before the bitmap does.
  FBitmap->SetOnChange({});
  DestroyHandle();
}

TPublished TPushRadioButton::Published() {
  using namespace published;
  return {
      Property<&TPushRadioButton::GetBitmap, &TPushRadioButton::SetBitmap>("Bitmap"),
      Property<&TControl::GetWidth, &TControl::SetWidth>("Width").Default(32),
      Property<&TControl::GetHeight, &TControl::SetHeight>("Height").Default(32),
  };
}

void TPushRadioButton::SetBitmap(const TBitmap* AValue) {
  FAssigning = true;
  // Assign may raise the bitmap's OnChange; the flag keeps BitmapChanged from recreating the
  // window a second time.
  FBitmap->Assign(AValue);
  FAssigning = false;
  if (HandleAllocated()) RecreateWnd();
}

void TPushRadioButton::BitmapChanged(TObject*) {
  if (!FAssigning && HandleAllocated()) RecreateWnd();
}

void TPushRadioButton::CreateParams(TCreateParams& Params) {
  TRadioButton::CreateParams(Params);
  Params.Style |= BS_PUSHLIKE;
  if (!FBitmap->Empty()) Params.Style |= BS_BITMAP;
}

void TPushRadioButton::WndProc(TMessage& Message) {
  TRadioButton::WndProc(Message);
  // Each new window starts without an image, so it is handed over at every creation, after the
  // inherited handling.
  if (Message.Msg == WM_CREATE) Perform(BM_SETIMAGE, 0, static_cast<LPARAM>(FBitmap->GetHandle()));
}

}  // namespace loma
