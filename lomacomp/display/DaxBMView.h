#pragma once
// The bitmap viewer: a window that shows a bitmap at an integer zoom factor, with scroll bars when the
// zoomed image is larger than the client area and centred when it is smaller. Over the image its hint
// tells the pixel's position and colour in percent; after painting the image it raises OnCustomPaint
// so that the application can draw on top.
#include "lomacomp/Export.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/ScrollStyle.h"

namespace loma {

using vcl::Integer;
using vcl::TPoint;

using vcl::ssBoth;
using vcl::ssHorizontal;
using vcl::ssNone;
using vcl::ssVertical;
using vcl::TScrollStyle;

// The zoom levels a viewer takes: z >= 2 magnifies z times, z <= -2 reduces |z| times, -1..1 is the
// actual size. Levels beyond the limits are clamped to them. A level or a bitmap whose zoomed size
// would not fit an integer (a side of more than 8 million pixels at x256) is refused with EIntOverflow,
// and the viewer stays as it was.
inline constexpr Integer MinZoomLevel = -256;
inline constexpr Integer MaxZoomLevel = 256;
// The step of the scroll bars' line requests, in client pixels.
inline constexpr Integer BitmapViewerScrollStep = 16;

class LOMA_COMP_API TCustomBitmapViewer : public vcl::TCustomControl {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TCustomBitmapViewer(vcl::TComponent* AOwner);
  ~TCustomBitmapViewer() override;

  // The bitmap shown: referenced, neither owned nor copied; the application keeps it alive while it
  // is set. Setting a bitmap (also the same one again) scrolls back to (0, 0).
  vcl::TBitmap* GetBitmap() const noexcept { return FBitmap; }
  void SetBitmap(vcl::TBitmap* ABitmap);
  vcl::TBorderStyle GetBorderStyle() const noexcept { return FBorderStyle; }
  void SetBorderStyle(vcl::TBorderStyle AValue);
  TScrollStyle GetScrollbars() const noexcept { return FScrollbars; }
  void SetScrollbars(TScrollStyle AValue);
  Integer GetZoomLevel() const noexcept { return FZoomLevel; }
  void SetZoomLevel(Integer AValue);
  void ZoomIn();
  void ZoomOut();
  // The largest level at which the whole bitmap fits the client area.
  void ZoomToAll();

  // Client coordinates of the image's top-left corner: 0 or negative while scrolled, positive while
  // centred. Clamped into the scroll ranges.
  TPoint GetScrollPos() const noexcept { return FScrollPos; }
  void SetScrollPos(const TPoint& P);
  // The zoomed image size and the ranges of the scroll position (X: minimum, Y: maximum).
  TPoint GetImageSize() const noexcept { return FImageSize; }
  TPoint GetHorzRange() const noexcept { return FHorzRange; }
  TPoint GetVertRange() const noexcept { return FVertRange; }

  // Bitmap pixel to client point, and back.
  TPoint LPToDP(const TPoint& P) const noexcept;
  TPoint DPToLP(const TPoint& P) const noexcept;
  // The bitmap's palette: this platform's bitmaps are true-colour and have none.
  void* GetPalette() const noexcept { return nullptr; }

  const vcl::TNotifyEvent& GetOnCustomPaint() const noexcept { return FOnCustomPaint; }
  void SetOnCustomPaint(const vcl::TNotifyEvent& AValue) { FOnCustomPaint = AValue; }

  void WndProc(vcl::TMessage& Message) override;

 protected:
  void CreateParams(vcl::TCreateParams& Params) override;
  void CreateWnd() override;
  void Paint() override;
  void WMSize(vcl::TMessage& Message) override;
  void WMEraseBkgnd(vcl::TMessage& Message) override;
  void MouseMove(vcl::TShiftState Shift, Integer X, Integer Y) override;
  void UpdateImageSize();
  void UpdateScrollInfo();
  void UpdateScrollbars();
  void EventCustomPaint();

 private:
  void Scroll(vcl::TMessage& Message, bool AHorizontal);
  void PaintMagnified(vcl::TCanvas* ACanvas);
  void Reset();

  TPoint FImageSize{0, 0};
  TPoint FHorzRange{0, 0};
  TPoint FVertRange{0, 0};
  vcl::TBitmap* FBitmap = nullptr;
  vcl::TBorderStyle FBorderStyle = vcl::bsSingle;
  TScrollStyle FScrollbars = ssBoth;
  Integer FZoomLevel = 1;
  TPoint FScrollPos{0, 0};
  vcl::TNotifyEvent FOnCustomPaint;
};

class LOMA_COMP_API TBitmapViewer : public TCustomBitmapViewer {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TBitmapViewer(vcl::TComponent* AOwner) : TCustomBitmapViewer(AOwner) {}
  static vcl::TPublished Published();
};

}  // namespace loma
