#pragma once
// A device context: a QPainter on a widget or an image, with the state the canvas keeps beside it
// (window origin, clip, background mode) and a stack of saved states.
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <memory>
#include <vector>

#include "platform/vcl/Graphics.h"

namespace vcl::detail {

struct TDeviceContext {
  QPainter* Painter = nullptr;
  // Device offset of the client origin within the paint device (a window's border).
  QPoint Offset;
  TPoint WindowOrg{0, 0};
  // The clip of the device itself (the paint rectangle), in client device coordinates.
  QRegion BaseClip;
  bool HasClip = false;
  QRegion Clip;  // the canvas's own clip, client device coordinates
  // While set, the canvas's clip is the rectangle FastRect (Clip is not kept): graphic children are
  // painted with a rectangle each, without building a region.
  bool FastClip = false;
  QRect FastRect;
  void Materialize() {
    if (!FastClip) return;
    Clip = QRegion(FastRect);
    FastClip = false;
  }
  int BkMode = OPAQUE;
  TColor TextColor = clBlack;
  TCanvas* Canvas = nullptr;
  struct TState {
    TPoint WindowOrg;
    bool HasClip;
    QRegion Clip;
    int BkMode;
  };
  std::vector<TState> Saved;
  // The canvas of the device-context functions while no canvas is bound (last: destroyed first).
  std::unique_ptr<TCanvas> Own;

  HDC Handle() noexcept { return reinterpret_cast<HDC>(this); }
  static TDeviceContext* Of(HDC ADC) noexcept { return reinterpret_cast<TDeviceContext*>(ADC); }
  // Applies origin and clip to the painter.
  void Apply();
  // What Apply gave the painter last (until ApplyRect).
  bool Applied = false;
  QPoint AppliedOffset;
  QRegion AppliedClip;
  // The same for a clip that is one rectangle (client device coordinates), already stored.
  void ApplyRect(const QRect& AClip);
  QRegion EffectiveClip() const {
    if (!HasClip) return BaseClip;
    return FastClip ? BaseClip.intersected(FastRect) : Clip.intersected(BaseClip);
  }
};

struct TBitmapImage {
  QImage Image;
  // The painter of the bitmap's canvas while it is bound.
  std::unique_ptr<QPainter> Painter;
  std::unique_ptr<TDeviceContext> DC;
  // The bitmap's own canvas while it holds DC: another canvas bound to the same handle for a while
  // (a control painted into the bitmap) takes DC's canvas slot, so EndPaint tells both.
  TCanvas* Owner = nullptr;
  void EndPaint();
};

QColor ToQColor(TColor AColor) noexcept;
TColor FromQColor(const QColor& AColor) noexcept;
// The Qt font of a platform font: fonts of the same settings share one Qt font (and the glyph
// engine it resolved).
QFont ToQFont(const TFont& AFont);
// The advance width of a text in a platform font, remembered for texts measured again.
int TextAdvance(const TFont& AFont, const QString& AText);
// Draws a text in a platform font with its baseline starting at ABaseline (as QPainter::drawText),
// with the glyphs of texts drawn before remembered.
void DrawTextAt(QPainter* APainter, const TFont& AFont, const QPoint& ABaseline, const QString& AText);
QRect ToQRect(const TRect& R) noexcept;
TRect FromQRect(const QRect& R) noexcept;
// The image of a bitmap, its painter ended first.
const QImage& ImageOf(const TBitmap* ABitmap);

}  // namespace vcl::detail
