#pragma once
// The speed button: a graphic control with a glyph and a caption that can stay down within a group.
#include <memory>

#include "platform/Export.h"
#include "platform/vcl/Controls.h"

namespace vcl {

enum TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };
VCL_ENUM_INFO(TButtonState, bsUp, bsDisabled, bsDown, bsExclusive)
using TNumGlyphs = Integer;

class LOMA_PLATFORM_API TSpeedButton : public TGraphicControl {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TSpeedButton(TComponent* AOwner);
  ~TSpeedButton() override;
  static TPublished Published();

  // The glyph: NumGlyphs images side by side (up, disabled, down, exclusive), drawn transparent
  // (the colour of the bottom-left pixel is left out).
  TBitmap* GetGlyph() const noexcept { return FGlyph.get(); }
  void SetGlyph(const TBitmap* AValue);
  TNumGlyphs GetNumGlyphs() const noexcept { return FNumGlyphs; }
  void SetNumGlyphs(TNumGlyphs AValue);
  // Buttons of one non-zero group index within a parent: at most one is down.
  Integer GetGroupIndex() const noexcept { return FGroupIndex; }
  void SetGroupIndex(Integer AValue);
  bool GetAllowAllUp() const noexcept { return FAllowAllUp; }
  void SetAllowAllUp(bool AValue);
  bool GetDown() const noexcept { return FDown; }
  void SetDown(bool AValue);
  bool GetFlat() const noexcept { return FFlat; }
  void SetFlat(bool AValue);
  TButtonState GetState() const noexcept { return FState; }
  bool GetMouseInControl() const noexcept { return FMouseInControl; }
  void Click() override;

 protected:
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void WndProc(TMessage& Message) override;

 private:
  void GlyphChanged(TObject* Sender);
  void UpdateExclusive();
  std::unique_ptr<TBitmap> FGlyph;
  TNumGlyphs FNumGlyphs = 1;
  Integer FGroupIndex = 0;
  bool FAllowAllUp = false;
  bool FDown = false;
  bool FFlat = false;
  bool FDragging = false;
  bool FMouseInControl = false;
  TButtonState FState = bsUp;
};

}  // namespace vcl
