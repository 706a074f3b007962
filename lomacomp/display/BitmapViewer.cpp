// The bitmap viewer: zoom, scroll ranges and scroll bars, painting of the visible part, the pixel hint.
#include <clocale>
#include <cstdint>

#include "lomacomp/ModuleHooks_p.h"
#include "lomacomp/display/DaxBMView.h"
#include "lomaunit/numerics/ScalarMath.h"
#include "platform/rtl/Checked.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Windows.h"

namespace loma {

using namespace vcl;

namespace {

// A level n of 2 or more magnifies n times and -n shrinks to 1/n; -1, 0 and 1 all mean actual size
// and are stored as 1, so that equal views compare equal in SetZoomLevel.
Integer NormalZoom(Integer AValue) {
  if (AValue >= -1 && AValue <= 1) return 1;
  return RangeInt(AValue, MinZoomLevel, MaxZoomLevel);
}

// The user's decimal separator: the numeric locale of the process (the application object takes the
// environment's locale when it starts).
char UserDecimalSeparator() {
  const std::lconv* Conv = std::localeconv();
  // Only a separator of one byte is taken, because the hint text is changed character by
  // character; a longer one falls back to the point.
  if (Conv && Conv->decimal_point && Conv->decimal_point[0] && !Conv->decimal_point[1]) return Conv->decimal_point[0];
  return '.';
}

// The zoomed size of a bitmap in client pixels; EIntOverflow when it does not fit an integer.
TPoint ZoomedSize(const TBitmap* ABitmap, Integer AZoom) {
  if (!ABitmap) return {0, 0};
  const Integer W = ABitmap->GetWidth(), H = ABitmap->GetHeight();
  // Shrinking rounds down: a width of 100 at level -3 gives 33, and a width of 2 gives 0.
  if (AZoom <= -2) return {W / -AZoom, H / -AZoom};
  if (AZoom >= 2) return {CheckedMul(W, AZoom), CheckedMul(H, AZoom)};
  return {W, H};
}

}  // namespace

namespace modules {
void DaxBMViewInitialization() {
  RegisterClasses<TBitmapViewer>();
}
void DaxBMViewFinalization() {
  UnRegisterClass(TBitmapViewer::StaticClass());
}
}  // namespace modules

VCL_IMPLEMENT_COMPONENT(TCustomBitmapViewer, TCustomControl)
VCL_IMPLEMENT_COMPONENT(TBitmapViewer, TCustomBitmapViewer, Published)

TPublished TBitmapViewer::Published() {
  using namespace published;
  // Values equal to these defaults are not written to the form file, so they must agree with the
  // state of a newly constructed viewer.
  return {
      Property<&TBitmapViewer::GetBorderStyle, &TBitmapViewer::SetBorderStyle>("BorderStyle").Default(bsSingle),
      Property<&TBitmapViewer::GetScrollbars, &TBitmapViewer::SetScrollbars>("Scrollbars").Default(ssBoth),
      Property<&TBitmapViewer::GetZoomLevel, &TBitmapViewer::SetZoomLevel>("ZoomLevel").Default(1),
      Property<&TBitmapViewer::GetOnCustomPaint, &TBitmapViewer::SetOnCustomPaint>("OnCustomPaint"),
  };
}

TCustomBitmapViewer::TCustomBitmapViewer(TComponent* AOwner) : TCustomControl(AOwner) {
  SetBounds(GetLeft(), GetTop(), 32, 32);
  // The viewer switches its hint on and off itself in MouseMove, so the parent's setting must not
  // take over.
  SetParentShowHint(false);
  SetShowHint(false);
}

// The bitmap is not freed here: the viewer keeps only the caller's pointer, so the bitmap must
// outlive it or be detached with SetBitmap(nullptr).
TCustomBitmapViewer::~TCustomBitmapViewer() = default;

void TCustomBitmapViewer::Reset() {
  FScrollPos = {0, 0};
  // The order matters: the scroll ranges are worked out from the image size, and the position is
  // then clamped or centred within them.
  UpdateImageSize();
  UpdateScrollInfo();
  Invalidate();
}

void TCustomBitmapViewer::SetBitmap(TBitmap* ABitmap) {
  // Passing the bitmap already shown is not skipped, so a caller can do this after changing its
  // size or pixels; the view then goes back to the start.
  if (!ABitmap && !FBitmap) return;
  ZoomedSize(ABitmap, FZoomLevel);  // an image too large to show is refused before anything changes
  FBitmap = ABitmap;
  Reset();
}

void TCustomBitmapViewer::SetZoomLevel(Integer AValue) {
  AValue = NormalZoom(AValue);
  if (AValue == FZoomLevel) return;
  // Called for its overflow check alone: if it raises, the old zoom level and view stay as they
  // were.
  ZoomedSize(FBitmap, AValue);
  FZoomLevel = AValue;
  Reset();
}

void TCustomBitmapViewer::ZoomIn() {
  // The levels around actual size are stepped over: 1 goes to 2, while -2 + 1 gives -1, which
  // NormalZoom turns into 1. At the largest level the clamp makes the call do nothing.
  SetZoomLevel(FZoomLevel >= -1 && FZoomLevel <= 1 ? 2 : FZoomLevel + 1);
}

void TCustomBitmapViewer::ZoomOut() {
  SetZoomLevel(FZoomLevel >= -1 && FZoomLevel <= 1 ? -2 : FZoomLevel - 1);
}

void TCustomBitmapViewer::ZoomToAll() {
  if (!FBitmap) return;
  const Integer W = FBitmap->GetWidth(), H = FBitmap->GetHeight();
  const Integer CW = GetClientWidth(), CH = GetClientHeight();
  if (W <= 0 || H <= 0 || CW <= 0 || CH <= 0) return;
  // Enlarging rounds down and shrinking rounds up, so the image fits either way. A size of 100 in
  // a client of 350 gives 3; in a client of 30 it gives -4, that is 25 pixels, where -3 would give
  // 33. The smaller factor of the two directions fits both.
  auto Factor = [](Integer S, Integer C) { return S < C ? C / S : -((S + C - 1) / C); };
  SetZoomLevel(MinimumInt(Factor(W, CW), Factor(H, CH)));
}

void TCustomBitmapViewer::SetBorderStyle(TBorderStyle AValue) {
  if (FBorderStyle == AValue) return;
  FBorderStyle = AValue;
  RecreateWnd();
}

void TCustomBitmapViewer::SetScrollbars(TScrollStyle AValue) {
  if (FScrollbars == AValue) return;
  FScrollbars = AValue;
  RecreateWnd();
}

void TCustomBitmapViewer::SetScrollPos(const TPoint& P) {
  // In each range X is the lowest and Y the highest position. FScrollPos is the client position of
  // the image's top left corner, so it is zero or negative for an image larger than the client
  // area.
  const TPoint New{RangeInt(P.X, FHorzRange.X, FHorzRange.Y), RangeInt(P.Y, FVertRange.X, FVertRange.Y)};
  if (New == FScrollPos) return;
  const TPoint Old = FScrollPos;
  FScrollPos = New;
  UpdateScrollbars();
  // The pixels already on screen are moved and only the uncovered strip is painted again.
  if (HandleAllocated()) ScrollWindow(GetHandle(), New.X - Old.X, New.Y - Old.Y, nullptr, nullptr);
}

// From bitmap pixels to client pixels: zoom first, then shift. At level 4 with the image at -40,
// column 15 lands on 60 - 40 = 20.
TPoint TCustomBitmapViewer::LPToDP(const TPoint& P) const noexcept {
  TPoint R = P;
  if (FZoomLevel <= -2) {
    R.X /= -FZoomLevel;
    R.Y /= -FZoomLevel;
  } else if (FZoomLevel >= 2) {
    R.X *= FZoomLevel;
    R.Y *= FZoomLevel;
  }
  return {R.X + FScrollPos.X, R.Y + FScrollPos.Y};
}

// The way back undoes the shift before the zoom: at level 4 with the image at -40, client column
// 22 gives 62 / 4 = 15. In a shrunk view the two are not exact inverses: at level -3 column 10
// maps to 3, and 3 maps back to 9.
TPoint TCustomBitmapViewer::DPToLP(const TPoint& P) const noexcept {
  TPoint R{P.X - FScrollPos.X, P.Y - FScrollPos.Y};
  if (FZoomLevel <= -2) {
    R.X *= -FZoomLevel;
    R.Y *= -FZoomLevel;
  } else if (FZoomLevel >= 2) {
    R.X /= FZoomLevel;
    R.Y /= FZoomLevel;
  }
  return R;
}

void TCustomBitmapViewer::UpdateImageSize() {
  FImageSize = ZoomedSize(FBitmap, FZoomLevel);
}

void TCustomBitmapViewer::UpdateScrollInfo() {
  auto Range = [](Integer AClient, Integer AImage) {
    const Integer D = AClient - AImage;
    // An image larger than the client area can move, a smaller one is fixed in the middle: client
    // 200 with image 500 gives -300..0, with image 120 it gives 40..40.
    return AClient < AImage ? TPoint{D, 0} : TPoint{D / 2, D / 2};
  };
  FHorzRange = Range(GetClientWidth(), FImageSize.X);
  FVertRange = Range(GetClientHeight(), FImageSize.Y);
  SetScrollPos(FScrollPos);
  // SetScrollPos returns early when the position stays the same, but the bars must still learn the
  // new image and client sizes.
  UpdateScrollbars();
}

void TCustomBitmapViewer::UpdateScrollbars() {
  if (!HandleAllocated()) return;
  auto Bar = [&](int ABar, Integer AImage, Integer AClient, Integer APos) {
    TScrollInfo Info;
    // A bar with nothing to scroll is disabled rather than hidden, so the client area does not
    // change size with the image.
    Info.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
    Info.nMin = 0;
    // With the page set to the client size, the thumb's last position is the image size less the
    // client size: 499 - 200 + 1 = 300 for an image of 500 in a client of 200, the same distance
    // as the scroll range.
    Info.nMax = AImage - 1;
    Info.nPage = static_cast<Cardinal>(AClient < 0 ? 0 : AClient);
    // The bar counts upwards from 0 while the image moves to negative positions, hence the sign;
    // Scroll turns it back.
    Info.nPos = -APos;
    SetScrollInfo(GetHandle(), ABar, Info, true);
  };
  if (FScrollbars == ssHorizontal || FScrollbars == ssBoth) Bar(SB_HORZ, FImageSize.X, GetClientWidth(), FScrollPos.X);
  if (FScrollbars == ssVertical || FScrollbars == ssBoth) Bar(SB_VERT, FImageSize.Y, GetClientHeight(), FScrollPos.Y);
}

void TCustomBitmapViewer::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  if (FBorderStyle == bsSingle) {
    if (GetCtl3D())
      Params.ExStyle |= WS_EX_CLIENTEDGE;
    else
      Params.Style |= WS_BORDER;
  }
  // UpdateScrollbars tests the same conditions, so that it sets only the bars the window was
  // created with.
  if (FScrollbars == ssHorizontal || FScrollbars == ssBoth) Params.Style |= WS_HSCROLL;
  if (FScrollbars == ssVertical || FScrollbars == ssBoth) Params.Style |= WS_VSCROLL;
}

void TCustomBitmapViewer::CreateWnd() {
  TCustomControl::CreateWnd();
  // Without a window UpdateScrollbars does nothing, so the bars of each new window, also after
  // RecreateWnd, are set here.
  UpdateScrollInfo();
}

void TCustomBitmapViewer::WMSize(TMessage& Message) {
  TCustomControl::WMSize(Message);
  // A new client size moves the limits and the centre, so the position is clamped again.
  UpdateScrollInfo();
}

void TCustomBitmapViewer::WMEraseBkgnd(TMessage& Message) {
  // The image covers the whole client area: erasing would only make it flicker.
  if (FImageSize.X >= GetClientWidth() && FImageSize.Y >= GetClientHeight()) {
    // A nonzero result tells Windows that the background needs no further erasing.
    Message.Result = 1;
    return;
  }
  TCustomControl::WMEraseBkgnd(Message);
}

void TCustomBitmapViewer::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_HSCROLL: Scroll(Message, true); return;
    case WM_VSCROLL: Scroll(Message, false); return;
    default: TCustomControl::WndProc(Message);
  }
}

void TCustomBitmapViewer::Scroll(TMessage& Message, bool AHorizontal) {
  const int Code = LoWord(static_cast<std::intptr_t>(Message.WParam));
  Integer Thumb = HiWord(static_cast<std::intptr_t>(Message.WParam));
  // The message carries 16 bits of the thumb; the bar's own track position has them all.
  if ((Code == SB_THUMBPOSITION || Code == SB_THUMBTRACK) && HandleAllocated()) {
    TScrollInfo Info;
    Info.fMask = SIF_TRACKPOS;
    // The low 16 bits must agree before the full value is used: a thumb at 70000 arrives as 4464,
    // and the track position 70000 matches it. If they differ, the value from the message is kept.
    if (GetScrollInfo(GetHandle(), AHorizontal ? SB_HORZ : SB_VERT, Info) && (Info.nTrackPos & 0xFFFF) == Thumb)
      Thumb = Info.nTrackPos;
  }
  const Integer Pos = AHorizontal ? FScrollPos.X : FScrollPos.Y;
  const Integer Client = AHorizontal ? GetClientWidth() : GetClientHeight();
  const TPoint Range = AHorizontal ? FHorzRange : FVertRange;
  Integer New = Pos;
  // Moving right or down lowers the position. The vertical codes have the same values as the
  // horizontal ones, so one switch serves both bars. Overshooting is harmless, as SetScrollPos
  // clamps the result.
  switch (Code) {
    case SB_LINELEFT: New = Pos + BitmapViewerScrollStep; break;
    case SB_LINERIGHT: New = Pos - BitmapViewerScrollStep; break;
    // A page is one step short of the client size, so a strip of the previous view stays visible.
    case SB_PAGELEFT: New = Pos + Client - BitmapViewerScrollStep; break;
    case SB_PAGERIGHT: New = Pos - Client + BitmapViewerScrollStep; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: New = -Thumb; break;
    case SB_LEFT: New = Range.Y; break;
    case SB_RIGHT: New = Range.X; break;
    default: break;
  }
  Message.Result = 0;
  if (AHorizontal)
    SetScrollPos({New, FScrollPos.Y});
  else
    SetScrollPos({FScrollPos.X, New});
}

void TCustomBitmapViewer::Paint() {
  TCanvas* Canvas = GetCanvas();
  if (FBitmap && !FBitmap->Empty()) {
    if (FZoomLevel >= -1 && FZoomLevel <= 1)
      Canvas->Draw(FScrollPos.X, FScrollPos.Y, FBitmap);
    else if (FZoomLevel >= 2)
      PaintMagnified(Canvas);
    else
      Canvas->StretchDraw({FScrollPos.X, FScrollPos.Y, FScrollPos.X + FImageSize.X, FScrollPos.Y + FImageSize.Y},
                          FBitmap);
  }
  // Called after the image, so the handler draws on top of it; it is called without a bitmap as
  // well.
  EventCustomPaint();
}

// Magnified, only the bitmap pixels under the area being painted are drawn: a ×8 view of a large
// bitmap costs what the visible part costs, not what the whole image would.
void TCustomBitmapViewer::PaintMagnified(TCanvas* ACanvas) {
  const TRect Clip = ACanvas->GetClipRect();
  const TRect Image{FScrollPos.X, FScrollPos.Y, FScrollPos.X + FImageSize.X, FScrollPos.Y + FImageSize.Y};
  TRect Visible;
  // When the area to paint lies wholly beside the image there is nothing to copy.
  if (!IntersectRect(Visible, Clip, Image)) return;
  const Integer Z = FZoomLevel;
  const Integer W = FBitmap->GetWidth(), H = FBitmap->GetHeight();
  // The edges are rounded outwards to whole bitmap pixels. At zoom 8 with the image at -20 and
  // 0..100 visible, the left edge is 20 / 8 = 2 and the right edge 127 / 8 = 15.
  const TRect Source{(Visible.Left - Image.Left) / Z, (Visible.Top - Image.Top) / Z,
                     MinimumInt(W, (Visible.Right - Image.Left + Z - 1) / Z),
                     MinimumInt(H, (Visible.Bottom - Image.Top + Z - 1) / Z)};
  // Computed back from the whole pixels rather than from the clip, so each one is drawn exactly Z
  // wide whatever part is repainted: columns 2..15 in that example cover -4..100.
  const TRect Dest{Image.Left + Source.Left * Z, Image.Top + Source.Top * Z, Image.Left + Source.Right * Z,
                   Image.Top + Source.Bottom * Z};
  ACanvas->CopyRect(Dest, FBitmap->GetCanvas(), Source);
}

void TCustomBitmapViewer::EventCustomPaint() {
  if (FOnCustomPaint) FOnCustomPaint(this);
}

void TCustomBitmapViewer::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  // The hint on display describes the previous pixel, so it is withdrawn at every move.
  if (Application()) Application()->CancelHint();
  SetParentShowHint(false);
  const TPoint P = DPToLP({X, Y});
  // The truncating division maps the few client pixels just above or left of a magnified image to
  // row or column 0 as well: the point itself must lie on the image.
  const bool OnImage =
      X >= FScrollPos.X && X < FScrollPos.X + FImageSize.X && Y >= FScrollPos.Y && Y < FScrollPos.Y + FImageSize.Y;
  const bool Inside =
      FBitmap && OnImage && P.X >= 0 && P.X <= FBitmap->GetWidth() - 1 && P.Y >= 0 && P.Y <= FBitmap->GetHeight() - 1;
  SetShowHint(Inside);
  if (!Inside) {
    SetHint("");
    return;
  }
  // The colour is resolved to plain RGB before its parts are taken.
  const TColor C = ColorToRGB(FBitmap->GetCanvas()->GetPixel(P.X, P.Y));
  // Dividing by 2.55 turns 0..255 into a percentage: 255 gives 100.0 and 128 gives 50.2.
  AnsiString Hint = Format("[%d, %d] R=%0.1f%% G=%0.1f%% B=%0.1f%%",
                           {P.X, P.Y, GetRValue(C) / 2.55, GetGValue(C) / 2.55, GetBValue(C) / 2.55});
  const char Separator = UserDecimalSeparator();
  // The coordinates are whole numbers, so the only points in the text are decimal points and each
  // can be replaced: 50.2% becomes 50,2% where the separator is a comma.
  if (Separator != '.')
    for (char& Ch : Hint)
      if (Ch == '.') Ch = Separator;
  SetHint(Hint);
}

}  // namespace loma
