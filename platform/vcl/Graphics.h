#pragma once
// Graphics: colours (with the system colours of one documented palette), fonts, pens, brushes, the
// canvas that paints on a window or a bitmap, and bitmaps. The canvas paints exactly to the pixel: no
// antialiasing, integer coordinates, rectangles that exclude their right and bottom edges.
#include <memory>
#include <vector>

#include "platform/Export.h"
#include "platform/rtl/Delegate.h"
#include "platform/rtl/Persistent.h"
#include "platform/rtl/Rects.h"
#include "platform/rtl/Set.h"
#include "platform/rtl/TypInfo.h"
#include "platform/rtl/WinHandle.h"

namespace vcl {

// 0x00BBGGRR, or a system colour (0x80000000 | index) that ColorToRGB resolves through the palette.
using TColor = Integer;

constexpr TColor RGB(int R, int G, int B) noexcept {
  return static_cast<TColor>((B << 16) | (G << 8) | R);
}
constexpr int GetRValue(TColor C) noexcept {
  return C & 0xFF;
}
constexpr int GetGValue(TColor C) noexcept {
  return (C >> 8) & 0xFF;
}
constexpr int GetBValue(TColor C) noexcept {
  return (C >> 16) & 0xFF;
}

inline constexpr TColor clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000, clOlive = 0x008080,
                        clNavy = 0x800000, clPurple = 0x800080, clTeal = 0x808000, clGray = 0x808080,
                        clSilver = 0xC0C0C0, clRed = 0x0000FF, clLime = 0x00FF00, clYellow = 0x00FFFF,
                        clBlue = 0xFF0000, clFuchsia = 0xFF00FF, clAqua = 0xFFFF00, clWhite = 0xFFFFFF;
inline constexpr TColor clNone = 0x1FFFFFFF, clDefault = 0x20000000;

// System colours. Their values are those of the classic desktop scheme (docs/visual-platform.md).
inline constexpr TColor clScrollBar = TColor(0x80000000u | 0), clBackground = TColor(0x80000000u | 1),
                        clActiveCaption = TColor(0x80000000u | 2), clInactiveCaption = TColor(0x80000000u | 3),
                        clMenu = TColor(0x80000000u | 4), clWindow = TColor(0x80000000u | 5),
                        clWindowFrame = TColor(0x80000000u | 6), clMenuText = TColor(0x80000000u | 7),
                        clWindowText = TColor(0x80000000u | 8), clCaptionText = TColor(0x80000000u | 9),
                        clActiveBorder = TColor(0x80000000u | 10), clInactiveBorder = TColor(0x80000000u | 11),
                        clAppWorkSpace = TColor(0x80000000u | 12), clHighlight = TColor(0x80000000u | 13),
                        clHighlightText = TColor(0x80000000u | 14), clBtnFace = TColor(0x80000000u | 15),
                        clBtnShadow = TColor(0x80000000u | 16), clGrayText = TColor(0x80000000u | 17),
                        clBtnText = TColor(0x80000000u | 18), clInactiveCaptionText = TColor(0x80000000u | 19),
                        clBtnHighlight = TColor(0x80000000u | 20), cl3DDkShadow = TColor(0x80000000u | 21),
                        cl3DLight = TColor(0x80000000u | 22), clInfoText = TColor(0x80000000u | 23),
                        clInfoBk = TColor(0x80000000u | 24);

// The type record of colour properties: form files write the named colours by name ("clBtnFace").
LOMA_PLATFORM_API const TIntegerTypeInfo* ColorTypeInfo();

// The RGB value of a colour; system colours come from the palette.
LOMA_PLATFORM_API TColor ColorToRGB(TColor AColor) noexcept;
// The colour of a system colour index (GetSysColor).
LOMA_PLATFORM_API TColor GetSysColor(int AIndex) noexcept;

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
VCL_ENUM_INFO(TFontStyle, fsBold, fsItalic, fsUnderline, fsStrikeOut)
using TFontStyles = TSet<TFontStyle>;

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
VCL_ENUM_INFO(TPenStyle, psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame)
enum TPenMode { pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmXor };
VCL_ENUM_INFO(TPenMode, pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmXor)
enum TBrushStyle { bsSolid, bsClear };
VCL_ENUM_INFO(TBrushStyle, bsSolid, bsClear)

// The pinned default font of every control and canvas: DejaVu Sans, 8 points (11 pixels).
inline constexpr const char* DefaultFontName = "DejaVu Sans";
inline constexpr int DefaultFontSize = 8;
// Screen resolution used to convert points to pixels.
inline constexpr int ScreenPixelsPerInch = 96;

// A graphics object tells its owner when it changes (OnChange).
class LOMA_PLATFORM_API TGraphicsObject : public TPersistent {
  VCL_DECLARE_PERSISTENT()

 public:
  const TNotifyEvent& GetOnChange() const noexcept { return FOnChange; }
  void SetOnChange(const TNotifyEvent& AValue) { FOnChange = AValue; }

 protected:
  virtual void Changed();

 private:
  TNotifyEvent FOnChange;
};

class LOMA_PLATFORM_API TFont : public TGraphicsObject {
  VCL_DECLARE_PERSISTENT()

 public:
  TFont();
  static TPublished Published();
  void Assign(const TPersistent* ASource) override;

  const AnsiString& GetName() const noexcept { return FName; }
  void SetName(const AnsiString& AValue);
  // Size in points; Height in pixels, negative for the character height without internal leading.
  Integer GetSize() const noexcept;
  void SetSize(Integer AValue);
  Integer GetHeight() const noexcept { return FHeight; }
  void SetHeight(Integer AValue);
  TColor GetColor() const noexcept { return FColor; }
  void SetColor(TColor AValue);
  TFontStyles GetStyle() const noexcept { return FStyle; }
  void SetStyle(TFontStyles AValue);
  // The character height in pixels (positive).
  Integer PixelHeight() const noexcept { return FHeight < 0 ? -FHeight : FHeight; }
  bool Equals(const TFont& AOther) const noexcept;

 private:
  AnsiString FName = DefaultFontName;
  Integer FHeight = -11;
  TColor FColor = clWindowText;
  TFontStyles FStyle;
};

class LOMA_PLATFORM_API TPen : public TGraphicsObject {
  VCL_DECLARE_PERSISTENT()

 public:
  static TPublished Published();
  void Assign(const TPersistent* ASource) override;
  TColor GetColor() const noexcept { return FColor; }
  void SetColor(TColor AValue);
  TPenStyle GetStyle() const noexcept { return FStyle; }
  void SetStyle(TPenStyle AValue);
  TPenMode GetMode() const noexcept { return FMode; }
  void SetMode(TPenMode AValue);
  Integer GetWidth() const noexcept { return FWidth; }
  void SetWidth(Integer AValue);

 private:
  TColor FColor = clBlack;
  TPenStyle FStyle = psSolid;
  TPenMode FMode = pmCopy;
  Integer FWidth = 1;
};

class LOMA_PLATFORM_API TBrush : public TGraphicsObject {
  VCL_DECLARE_PERSISTENT()

 public:
  static TPublished Published();
  void Assign(const TPersistent* ASource) override;
  TColor GetColor() const noexcept { return FColor; }
  void SetColor(TColor AValue);
  TBrushStyle GetStyle() const noexcept { return FStyle; }
  void SetStyle(TBrushStyle AValue);

 private:
  TColor FColor = clWhite;
  TBrushStyle FStyle = bsSolid;
};

// Flags of DrawText.
enum : Cardinal {
  DT_TOP = 0x0000,
  DT_LEFT = 0x0000,
  DT_CENTER = 0x0001,
  DT_RIGHT = 0x0002,
  DT_VCENTER = 0x0004,
  DT_BOTTOM = 0x0008,
  DT_WORDBREAK = 0x0010,
  DT_SINGLELINE = 0x0020,
  DT_EXPANDTABS = 0x0040,
  DT_NOCLIP = 0x0100,
  DT_CALCRECT = 0x0400,
  DT_NOPREFIX = 0x0800,
  DT_END_ELLIPSIS = 0x8000,
};

// Edges and sides of DrawEdge.
enum : Cardinal {
  BDR_RAISEDOUTER = 0x01,
  BDR_SUNKENOUTER = 0x02,
  BDR_RAISEDINNER = 0x04,
  BDR_SUNKENINNER = 0x08,
  EDGE_RAISED = 0x05,
  EDGE_SUNKEN = 0x0A,
  EDGE_ETCHED = 0x06,
  EDGE_BUMP = 0x09,
  BF_LEFT = 0x01,
  BF_TOP = 0x02,
  BF_RIGHT = 0x04,
  BF_BOTTOM = 0x08,
  BF_RECT = 0x0F,
  BF_FLAT = 0x4000,
};

// Background modes.
enum : int { TRANSPARENT = 1, OPAQUE = 2 };

class TBitmap;
namespace detail {
struct TDeviceContext;
}

// Paints on a device context: a window during its paint, or a bitmap. Pen, brush and font are
// selected lazily before each operation. Coordinates are logical: device = logical - window origin.
class LOMA_PLATFORM_API TCanvas : public TPersistent {
  VCL_DECLARE_PERSISTENT()

 public:
  TCanvas();
  ~TCanvas() override;

  // The device context painted on; nil when the canvas is not bound. Binding does not own it.
  HDC GetHandle() const noexcept;
  void SetHandle(HDC AValue);
  bool HandleAllocated() const noexcept;

  TFont* GetFont() const noexcept { return FFont.get(); }
  void SetFont(const TFont* AValue) { FFont->Assign(AValue); }
  TPen* GetPen() const noexcept { return FPen.get(); }
  void SetPen(const TPen* AValue) { FPen->Assign(AValue); }
  TBrush* GetBrush() const noexcept { return FBrush.get(); }
  void SetBrush(const TBrush* AValue) { FBrush->Assign(AValue); }

  // Fills ARect (right and bottom excluded) with the brush.
  void FillRect(const TRect& ARect);
  // A one-pixel frame inside ARect in the brush colour.
  void FrameRect(const TRect& ARect);
  // Outlined with the pen and filled with the brush (right and bottom excluded).
  void Rectangle(Integer X1, Integer Y1, Integer X2, Integer Y2);
  void Rectangle(const TRect& ARect) { Rectangle(ARect.Left, ARect.Top, ARect.Right, ARect.Bottom); }
  void Ellipse(Integer X1, Integer Y1, Integer X2, Integer Y2);
  void MoveTo(Integer X, Integer Y);
  // A line from the pen position to (X, Y), the end point excluded.
  void LineTo(Integer X, Integer Y);
  TPoint GetPenPos() const noexcept { return FPenPos; }
  void Polyline(const std::vector<TPoint>& APoints);
  void Polygon(const std::vector<TPoint>& APoints);
  // The platform's dotted focus rectangle, drawn by inverting every other pixel of its outline:
  // drawing it twice restores what was there.
  void DrawFocusRect(const TRect& ARect);
  void DrawEdge(TRect& ARect, Cardinal AEdge, Cardinal AFlags);

  // Text in the font, its top-left corner at (X, Y); the background is filled with the brush unless
  // the brush is clear or the background mode transparent.
  void TextOut(Integer X, Integer Y, const AnsiString& AText);
  // Clipped to ARect, placed at (X, Y).
  void TextRect(const TRect& ARect, Integer X, Integer Y, const AnsiString& AText);
  // DrawText with DT_ flags; DT_CALCRECT measures and sets ARect instead of drawing. Returns the
  // height of the text. '&' marks the next character as accelerator (underlined) unless DT_NOPREFIX.
  Integer DrawText(const AnsiString& AText, TRect& ARect, Cardinal AFlags);
  Integer TextWidth(const AnsiString& AText);
  Integer TextHeight(const AnsiString& AText);
  TPoint TextExtent(const AnsiString& AText);

  void Draw(Integer X, Integer Y, const TBitmap* ABitmap);
  void StretchDraw(const TRect& ARect, const TBitmap* ABitmap);
  // Copies ASource from ACanvas (a bitmap's canvas) into ADest.
  void CopyRect(const TRect& ADest, TCanvas* ACanvas, const TRect& ASource);

  TColor GetPixel(Integer X, Integer Y);
  void SetPixel(Integer X, Integer Y, TColor AColor);

  // The bounds of the clip region in logical coordinates (the paint rectangle while painting).
  TRect GetClipRect() const;
  // Replaces the clip region by ARect (device coordinates); an empty rectangle clips everything.
  void SetClipRect(const TRect& ARect);
  // Intersects the clip region with ARect (logical coordinates).
  void IntersectClipRect(const TRect& ARect);
  // Removes the clip region set by the canvas (back to the device's own clip).
  void ResetClip();
  void SetWindowOrg(const TPoint& AOrigin);
  TPoint GetWindowOrg() const noexcept;
  // Saves pen position, window origin and clip region; RestoreState brings back the last saved.
  int SaveState();
  void RestoreState(int ASaved = -1);
  int GetBkMode() const noexcept;
  void SetBkMode(int AMode);
  TColor GetTextColor() const noexcept;

 protected:
  // Ensures a device context (a bitmap canvas creates its painter here).
  virtual void CreateHandle() {}
  // Called at the end of every drawing operation (a bitmap's canvas marks its bitmap changed).
  virtual void Changed() {}
  void RequiredState();
  detail::TDeviceContext* DC() const noexcept;

 private:
  std::unique_ptr<TFont> FFont;
  std::unique_ptr<TPen> FPen;
  std::unique_ptr<TBrush> FBrush;
  HDC FHandle = nullptr;
  TPoint FPenPos{0, 0};
};

class TStream;

namespace detail {
struct TBitmapImage;
}

class LOMA_PLATFORM_API TBitmap : public TGraphicsObject {
  VCL_DECLARE_PERSISTENT()

 public:
  TBitmap();
  ~TBitmap() override;
  void Assign(const TPersistent* ASource) override;

  Integer GetWidth() const noexcept;
  Integer GetHeight() const noexcept;
  void SetWidth(Integer AValue);
  void SetHeight(Integer AValue);
  void SetSize(Integer AWidth, Integer AHeight);
  bool Empty() const noexcept;
  // The canvas paints on the bitmap; painting marks the bitmap changed at the end of the operation.
  TCanvas* GetCanvas();
  bool GetTransparent() const noexcept { return FTransparent; }
  void SetTransparent(bool AValue);
  // The colour that Draw leaves out when Transparent; clDefault means the bottom-left pixel.
  TColor GetTransparentColor() const;
  void SetTransparentColor(TColor AValue);
  // Loads a bitmap resource of a module by name ("IDB_CHECKNORMAL"); EResNotFound when absent.
  void LoadFromResourceName(const AnsiString& AModule, const AnsiString& AName);
  // A bitmap resource by number: the one registered under the name "#<number>".
  void LoadFromResourceID(const AnsiString& AModule, Word AId);
  // Loads an XPM text image.
  void LoadFromXpm(const char* const* AXpm);
  // An opaque handle of the image, for messages that carry a bitmap (BM_SETIMAGE).
  std::intptr_t GetHandle() const noexcept { return reinterpret_cast<std::intptr_t>(this); }

  detail::TBitmapImage* Image() const noexcept { return FImage.get(); }
  void Changed() override;
  // A form file keeps the image as the binary property "Data" (a non-empty bitmap only): its byte
  // count as 4 bytes, little-endian, then the image as a BMP file.
  void DefineProperties(TFiler* AFiler) override;
  void ReadData(TStream* AStream);
  void WriteData(TStream* AStream) const;

 private:
  friend class TBitmapCanvas;
  std::unique_ptr<detail::TBitmapImage> FImage;
  std::unique_ptr<TCanvas> FCanvas;
  bool FTransparent = false;
  TColor FTransparentColor = clDefault;
};

VCL_EXCEPTION(EResNotFound, Exception, "Resource not found")
VCL_EXCEPTION(EInvalidGraphic, Exception, "Invalid graphic")

// The device context functions a painting routine uses on a bound canvas's handle.
LOMA_PLATFORM_API int SaveDC(HDC ADC);
LOMA_PLATFORM_API bool RestoreDC(HDC ADC, int ASaved);
LOMA_PLATFORM_API bool DrawEdge(HDC ADC, TRect& ARect, Cardinal AEdge, Cardinal AFlags);
LOMA_PLATFORM_API bool DrawFocusRect(HDC ADC, const TRect& ARect);
LOMA_PLATFORM_API bool SetWindowOrgEx(HDC ADC, int X, int Y, TPoint* AOld);
LOMA_PLATFORM_API int IntersectClipRect(HDC ADC, int ALeft, int ATop, int ARight, int ABottom);
// DrawText on a device context with the canvas bound to it (its font and brush).
LOMA_PLATFORM_API int DrawTextA(HDC ADC, const AnsiString& AText, TRect& ARect, Cardinal AFlags);
// Replaces the clip region of a device context by a rectangle in device coordinates; nil removes it.
LOMA_PLATFORM_API bool SelectClipRect(HDC ADC, const TRect* ARect);
// The previous background mode (TRANSPARENT or OPAQUE); 0 for a dead context.
LOMA_PLATFORM_API int SetBkMode(HDC ADC, int AMode);
// The canvas bound to a device context (one of the context's own when none is).
LOMA_PLATFORM_API TCanvas* CanvasOf(HDC ADC) noexcept;

}  // namespace vcl
