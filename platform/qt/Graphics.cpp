// Fonts, pens, brushes, the canvas and bitmaps over QPainter and QImage.
#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/qt/Change.h"
#include "platform/qt/DeviceContext.h"
#include "platform/qt/QtText.h"
#include "platform/vcl/Resources.h"

namespace vcl {

using detail::Change;

// Implements the drawing tools (font, pen, brush), the canvas that paints with them, bitmaps, and
// plain functions that take a device context handle. A canvas holds only its tools and a handle;
// origin, clip, background mode and the QPainter live in the TDeviceContext behind that handle,
// and the context points back to its canvas. Drawing calls RequiredState first, which opens a
// context on demand or throws, then paints and reports through Changed. A bitmap keeps its painter
// open between drawing calls, so EndPaint must run before its image is replaced or handed out.
// Fonts, text widths and glyphs are cached per thread, because the same texts are measured and
// drawn again and again.
VCL_IMPLEMENT_PERSISTENT(TGraphicsObject, TPersistent)
VCL_IMPLEMENT_PERSISTENT(TFont, TGraphicsObject, Published)
VCL_IMPLEMENT_PERSISTENT(TPen, TGraphicsObject, Published)
VCL_IMPLEMENT_PERSISTENT(TBrush, TGraphicsObject, Published)
VCL_IMPLEMENT_PERSISTENT(TCanvas, TPersistent)
VCL_IMPLEMENT_PERSISTENT(TBitmap, TGraphicsObject)

namespace {

// The classic desktop scheme, indexed by system colour number (0x00BBGGRR).
constexpr TColor kSysColors[25] = {
    RGB(192, 192, 192),  // 0 scroll bar
    RGB(0, 128, 128),    // 1 background
    RGB(0, 0, 128),      // 2 active caption
    RGB(128, 128, 128),  // 3 inactive caption
    RGB(192, 192, 192),  // 4 menu
    RGB(255, 255, 255),  // 5 window
    RGB(0, 0, 0),        // 6 window frame
    RGB(0, 0, 0),        // 7 menu text
    RGB(0, 0, 0),        // 8 window text
    RGB(255, 255, 255),  // 9 caption text
    RGB(192, 192, 192),  // 10 active border
    RGB(192, 192, 192),  // 11 inactive border
    RGB(128, 128, 128),  // 12 application work space
    RGB(0, 0, 128),      // 13 highlight
    RGB(255, 255, 255),  // 14 highlight text
    RGB(192, 192, 192),  // 15 button face
    RGB(128, 128, 128),  // 16 button shadow
    RGB(128, 128, 128),  // 17 grey text
    RGB(0, 0, 0),        // 18 button text
    RGB(192, 192, 192),  // 19 inactive caption text
    RGB(255, 255, 255),  // 20 button highlight
    RGB(0, 0, 0),        // 21 3D dark shadow
    RGB(223, 223, 223),  // 22 3D light
    RGB(0, 0, 0),        // 23 info text
    RGB(255, 255, 225),  // 24 info background
};

}  // namespace

// The table is built once, on the first call, and the same pointer is given out from then on. The
// Color properties of the font, the pen and the brush share it.
const TIntegerTypeInfo* ColorTypeInfo() {
  static const TIntegerTypeInfo Info("TColor", otSLong,
                                     {{clBlack, "clBlack"},
                                      {clMaroon, "clMaroon"},
                                      {clGreen, "clGreen"},
                                      {clOlive, "clOlive"},
                                      {clNavy, "clNavy"},
                                      {clPurple, "clPurple"},
                                      {clTeal, "clTeal"},
                                      {clGray, "clGray"},
                                      {clSilver, "clSilver"},
                                      {clRed, "clRed"},
                                      {clLime, "clLime"},
                                      {clYellow, "clYellow"},
                                      {clBlue, "clBlue"},
                                      {clFuchsia, "clFuchsia"},
                                      {clAqua, "clAqua"},
                                      {clWhite, "clWhite"},
                                      {clScrollBar, "clScrollBar"},
                                      {clBackground, "clBackground"},
                                      {clActiveCaption, "clActiveCaption"},
                                      {clInactiveCaption, "clInactiveCaption"},
                                      {clMenu, "clMenu"},
                                      {clWindow, "clWindow"},
                                      {clWindowFrame, "clWindowFrame"},
                                      {clMenuText, "clMenuText"},
                                      {clWindowText, "clWindowText"},
                                      {clCaptionText, "clCaptionText"},
                                      {clActiveBorder, "clActiveBorder"},
                                      {clInactiveBorder, "clInactiveBorder"},
                                      {clAppWorkSpace, "clAppWorkSpace"},
                                      {clHighlight, "clHighlight"},
                                      {clHighlightText, "clHighlightText"},
                                      {clBtnFace, "clBtnFace"},
                                      {clBtnShadow, "clBtnShadow"},
                                      {clGrayText, "clGrayText"},
                                      {clBtnText, "clBtnText"},
                                      {clInactiveCaptionText, "clInactiveCaptionText"},
                                      {clBtnHighlight, "clBtnHighlight"},
                                      {cl3DDkShadow, "cl3DDkShadow"},
                                      {cl3DLight, "cl3DLight"},
                                      {clInfoText, "clInfoText"},
                                      {clInfoBk, "clInfoBk"},
                                      {clNone, "clNone"},
                                      {clDefault, "clDefault"}});
  return &Info;
}

// An index outside 0 to 24 gives black instead of reading past the table.
TColor GetSysColor(int AIndex) noexcept {
  return AIndex >= 0 && AIndex < 25 ? kSysColors[AIndex] : clBlack;
}

// Turns a TColor into a plain 0x00BBGGRR value. With the top bit set, the low byte is an index
// into the system colours: 0x8000000F has index 15, the button face, and becomes RGB(192, 192,
// 192).
TColor ColorToRGB(TColor AColor) noexcept {
  if (static_cast<Cardinal>(AColor) & 0x80000000u) return GetSysColor(static_cast<int>(AColor & 0xFF));
  // These two are markers, not colours; without the test their low 24 bits would be painted as a
  // colour.
  if (AColor == clNone || AColor == clDefault) return clBlack;
  return AColor & 0xFFFFFF;
}

void TGraphicsObject::Changed() {
  if (FOnChange) FOnChange(this);
}

// ---- TFont

TFont::TFont() = default;

TPublished TFont::Published() {
  using namespace published;
  return {
      Property<&TFont::GetColor, &TFont::SetColor>("Color", ColorTypeInfo()),
      Property<&TFont::GetHeight, &TFont::SetHeight>("Height"),
      Property<&TFont::GetName, &TFont::SetName>("Name"),
      Property<&TFont::GetStyle, &TFont::SetStyle>("Style"),
  };
}

// A font equal to the source is left alone, so its listener is not called for nothing. Otherwise
// the fields are copied directly and not through the setters, which gives one Changed for the
// whole assignment instead of up to four. A source that is not a font goes to the base class.
void TFont::Assign(const TPersistent* ASource) {
  if (const auto* Source = dynamic_cast<const TFont*>(ASource)) {
    if (Equals(*Source)) return;
    FName = Source->FName;
    FHeight = Source->FHeight;
    FColor = Source->FColor;
    FStyle = Source->FStyle;
    Changed();
    return;
  }
  TGraphicsObject::Assign(ASource);
}

bool TFont::Equals(const TFont& AOther) const noexcept {
  return FName == AOther.FName && FHeight == AOther.FHeight && FColor == AOther.FColor && FStyle == AOther.FStyle;
}

void TFont::SetName(const AnsiString& AValue) {
  if (Change(FName, AValue)) Changed();
}

// The size in points, with the sign opposite to the height's. Half an inch's worth of pixels is
// added away from zero so that the truncating division rounds. At 96 pixels per inch a height of
// -11 gives -792 - 48 = -840, negated and divided by 96: size 8.
Integer TFont::GetSize() const noexcept {
  return -(FHeight * 72 + (FHeight < 0 ? -ScreenPixelsPerInch / 2 : ScreenPixelsPerInch / 2)) / ScreenPixelsPerInch;
}

// Stores points as a negative pixel height; the 36 is half of 72 and rounds the division. At 96
// pixels per inch size 8 gives -(768 + 36) / 72 = -11, which GetSize turns back into 8.
void TFont::SetSize(Integer AValue) {
  SetHeight(-(AValue * ScreenPixelsPerInch + 36) / 72);
}

// The setters here compare before they store, so setting the value already held does not call the
// listener.
void TFont::SetHeight(Integer AValue) {
  if (Change(FHeight, AValue)) Changed();
}

void TFont::SetColor(TColor AValue) {
  if (Change(FColor, AValue)) Changed();
}

void TFont::SetStyle(TFontStyles AValue) {
  if (Change(FStyle, AValue)) Changed();
}

// ---- TPen, TBrush

TPublished TPen::Published() {
  using namespace published;
  return {
      Property<&TPen::GetColor, &TPen::SetColor>("Color", ColorTypeInfo()).Default(clBlack),
      Property<&TPen::GetMode, &TPen::SetMode>("Mode").Default(pmCopy),
      Property<&TPen::GetStyle, &TPen::SetStyle>("Style").Default(psSolid),
      Property<&TPen::GetWidth, &TPen::SetWidth>("Width").Default(1),
  };
}

// Unlike TFont::Assign this does not compare first: Changed is called even when both pens are
// equal.
void TPen::Assign(const TPersistent* ASource) {
  if (const auto* Source = dynamic_cast<const TPen*>(ASource)) {
    FColor = Source->FColor;
    FStyle = Source->FStyle;
    FMode = Source->FMode;
    FWidth = Source->FWidth;
    Changed();
    return;
  }
  TGraphicsObject::Assign(ASource);
}

void TPen::SetColor(TColor AValue) {
  if (Change(FColor, AValue)) Changed();
}
void TPen::SetStyle(TPenStyle AValue) {
  if (Change(FStyle, AValue)) Changed();
}
void TPen::SetMode(TPenMode AValue) {
  if (Change(FMode, AValue)) Changed();
}
void TPen::SetWidth(Integer AValue) {
  if (Change(FWidth, AValue)) Changed();
}

TPublished TBrush::Published() {
  using namespace published;
  return {
      Property<&TBrush::GetColor, &TBrush::SetColor>("Color", ColorTypeInfo()).Default(clWhite),
      Property<&TBrush::GetStyle, &TBrush::SetStyle>("Style").Default(bsSolid),
  };
}

void TBrush::Assign(const TPersistent* ASource) {
  if (const auto* Source = dynamic_cast<const TBrush*>(ASource)) {
    FColor = Source->FColor;
    FStyle = Source->FStyle;
    Changed();
    return;
  }
  TGraphicsObject::Assign(ASource);
}
// Setting a colour also makes the brush solid, so a style chosen before the colour is lost: set
// the colour first, then bsClear. The style is part of the test because the same colour on a clear
// brush must still turn it solid.
void TBrush::SetColor(TColor AValue) {
  if (FColor == AValue && FStyle == bsSolid) return;
  FColor = AValue;
  FStyle = bsSolid;
  Changed();
}
void TBrush::SetStyle(TBrushStyle AValue) {
  if (Change(FStyle, AValue)) Changed();
}

// ---- conversions

namespace detail {

// The components are swapped one by one because the byte orders differ: TColor has red in the low
// byte, QRgb has blue there. 0x0000FF is red as a TColor and would be blue if passed on as it is.
QColor ToQColor(TColor AColor) noexcept {
  const TColor C = ColorToRGB(AColor);
  return QColor::fromRgb(qRgb(GetRValue(C), GetGValue(C), GetBValue(C)));
}

TColor FromQColor(const QColor& AColor) noexcept {
  return RGB(AColor.red(), AColor.green(), AColor.blue());
}

namespace {
// Qt fonts made from platform fonts, most recently used first. A Qt font keeps the glyph engine it
// resolved, so giving out copies of one font (not a new font per call) resolves the engine once per
// setting instead of once per text drawn or measured.
struct TFontEntry {
  // Name, Pixels and Style together are the lookup key. The text colour is no part of it, since it
  // is set on the painter's pen.
  AnsiString Name;
  // The pixel height after clamping, so at least 1.
  Integer Pixels;
  std::uint32_t Style;
  QFont Font;
  // Ties measured widths and glyphs to this entry. A font that was dropped and made again gets a
  // new number, so results kept under the old one are no longer found.
  std::uint64_t Id;
};
constexpr std::size_t kFontCacheSize = 16;
// One list per thread, so no lock is needed. The front is the font used last; the back is dropped
// first.
thread_local std::vector<TFontEntry> GFonts;
thread_local std::uint64_t GFontIds = 0;

// Finds or makes the Qt font for AFont and moves it to the front. The reference points into GFonts
// and holds only until the next call, which may reorder the vector or insert into it; callers here
// use it up before asking for another font.
const TFontEntry& FontEntry(const TFont& AFont) {
  // Qt refuses a pixel size of zero or less, so the smallest font is one pixel high.
  const Integer Pixels = std::max(1, AFont.PixelHeight());
  const std::uint32_t Style = AFont.GetStyle().Bits();
  for (std::size_t I = 0; I < GFonts.size(); ++I) {
    const TFontEntry& E = GFonts[I];
    if (E.Pixels != Pixels || E.Style != Style || E.Name != AFont.GetName()) continue;
    // Moves the hit to the front and shifts the entries before it back by one: a hit on C in A, B,
    // C gives C, A, B. The order of the others is kept, which makes the last entry the least
    // recently used.
    if (I > 0)
      std::rotate(GFonts.begin(), GFonts.begin() + static_cast<std::ptrdiff_t>(I),
                  GFonts.begin() + static_cast<std::ptrdiff_t>(I) + 1);
    return GFonts.front();
  }
  QFont Font(ToQString(AFont.GetName()));
  Font.setPixelSize(Pixels);
  Font.setBold(AFont.GetStyle().Contains(fsBold));
  Font.setItalic(AFont.GetStyle().Contains(fsItalic));
  Font.setUnderline(AFont.GetStyle().Contains(fsUnderline));
  Font.setStrikeOut(AFont.GetStyle().Contains(fsStrikeOut));
  // Text is drawn without smoothing, with glyphs fitted to whole pixels by full hinting. Kerning
  // is off, so pairs of letters are not moved closer together.
  Font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
  Font.setHintingPreference(QFont::PreferFullHinting);
  Font.setKerning(false);
  // The oldest entry goes before the new one comes in, which keeps the list at 16 fonts at most.
  // Widths and glyphs stored under the dropped entry's id stay until their own maps are cleared.
  if (GFonts.size() >= kFontCacheSize) GFonts.pop_back();
  GFonts.insert(GFonts.begin(), TFontEntry{AFont.GetName(), Pixels, Style, std::move(Font), ++GFontIds});
  return GFonts.front();
}

// Advance widths of texts already measured, per font (the entry's id) and text: a caption or a
// cell's text is measured again on every repaint. Cleared whole when full.
struct TAdvanceKey {
  std::uint64_t Font;
  QString Text;
  bool operator==(const TAdvanceKey& B) const noexcept { return Font == B.Font && Text == B.Text; }
};
// The font id seeds the hash of the text, so one caption in two fonts normally lands in different
// buckets.
struct TAdvanceHash {
  std::size_t operator()(const TAdvanceKey& K) const noexcept {
    return static_cast<std::size_t>(qHash(K.Text, static_cast<std::size_t>(K.Font)));
  }
};
// The limit for GAdvances and also for GGlyphs; each map is counted and cleared on its own.
constexpr std::size_t kAdvanceCacheSize = 4096;
thread_local std::unordered_map<TAdvanceKey, int, TAdvanceHash> GAdvances;

// The glyphs of texts already drawn, per font and text, with the ascent they were laid out at:
// shaping a text costs more than drawing its glyphs. Cleared whole when full.
struct TGlyphs {
  QList<QGlyphRun> Runs;
  qreal Ascent = 0;
};
thread_local std::unordered_map<TAdvanceKey, TGlyphs, TAdvanceHash> GGlyphs;
}  // namespace

// Gives out a copy, which stays valid when the cache is reordered; Qt fonts share their data, so
// copying is cheap.
QFont ToQFont(const TFont& AFont) {
  return FontEntry(AFont).Font;
}

// Draws one line of text with its baseline at ABaseline, shaping it only the first time. The
// colour comes from the painter's pen and is not cached, so the same glyphs serve for every
// colour. The caller must also have set the painter's font, since the path for decorated fonts
// uses drawText.
void DrawTextAt(QPainter* APainter, const TFont& AFont, const QPoint& ABaseline, const QString& AText) {
  const TFontEntry& E = FontEntry(AFont);
  // Glyph runs of a layout carry no decoration of the font: underlined and struck-out texts are
  // drawn as they are.
  if (E.Font.underline() || E.Font.strikeOut()) {
    APainter->drawText(ABaseline, AText);
    return;
  }
  TAdvanceKey Key{E.Id, AText};
  auto It = GGlyphs.find(Key);
  if (It == GGlyphs.end()) {
    // The layout is a single line placed at its own origin, so the glyph positions count from the
    // top left of the line and not from the baseline.
    QTextLayout Layout(AText, E.Font);
    Layout.beginLayout();
    const QTextLine Line = Layout.createLine();
    Layout.endLayout();
    TGlyphs Glyphs;
    Glyphs.Runs = Layout.glyphRuns();
    Glyphs.Ascent = Line.isValid() ? Line.ascent() : 0;
    // Cleared before the new entry goes in, and the iterator is taken from the insertion, so it
    // never refers to an entry that was cleared.
    if (GGlyphs.size() >= kAdvanceCacheSize) GGlyphs.clear();
    It = GGlyphs.emplace(std::move(Key), std::move(Glyphs)).first;
  }
  // Goes from the baseline up to the top of the line, where the glyph positions start: baseline 20
  // with ascent 11 puts the origin at 9.
  const QPointF Origin(ABaseline.x(), ABaseline.y() - It->second.Ascent);
  for (const QGlyphRun& Run : It->second.Runs) APainter->drawGlyphRun(Origin, Run);
}

// The width of AText in whole pixels, from the cache when this font entry has measured it before.
// The key carries the entry's id, so a change of name, height or style cannot return an old width.
int TextAdvance(const TFont& AFont, const QString& AText) {
  const TFontEntry& E = FontEntry(AFont);
  TAdvanceKey Key{E.Id, AText};
  const auto It = GAdvances.find(Key);
  if (It != GAdvances.end()) return It->second;
  const int Width = static_cast<int>(QFontMetrics(E.Font).horizontalAdvance(AText));
  if (GAdvances.size() >= kAdvanceCacheSize) GAdvances.clear();
  GAdvances.emplace(std::move(Key), Width);
  return Width;
}

// A TRect excludes its right and bottom edge, so the differences are the width and height: {2, 3,
// 10, 8} becomes a rectangle at (2, 3), 8 wide and 5 high.
QRect ToQRect(const TRect& R) noexcept {
  return QRect(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top);
}
TRect FromQRect(const QRect& R) noexcept {
  // QRect::right() is the last column inside, one less than the edge wanted here, so the edge is
  // computed from left and width.
  return {R.left(), R.top(), R.left() + R.width(), R.top() + R.height()};
}

// Brings the painter into line with the context's origin and clip; code that changes either must
// call it afterwards. A logical point is shifted by Offset - WindowOrg: with Offset 5 and
// WindowOrg 10, logical x 10 lands on device x 5.
void TDeviceContext::Apply() {
  if (!Painter) return;
  // The clip is kept in client device coordinates; the painter takes it in logical ones.
  const QPoint T(Offset.x() - WindowOrg.X, Offset.y() - WindowOrg.Y);
  // Subtracting O adds WindowOrg to the clip, turning client coordinates into logical ones.
  const QPoint O(-WindowOrg.X, -WindowOrg.Y);
  const QRegion Region = EffectiveClip();
  // The painter keeps what was applied last (every other change of its clip is undone by restore):
  // the same origin and clip again change nothing.
  if (Applied && T == AppliedOffset && Region == AppliedClip) return;
  // The transform goes first because the painter reads the clip that follows in the coordinates of
  // its current transform.
  Painter->setTransform(QTransform::fromTranslate(T.x(), T.y()));
  // A region of one rectangle is passed as a plain rectangle. An empty region takes this path too
  // and clips everything away.
  if (Region.rectCount() <= 1)
    Painter->setClipRect(Region.boundingRect().translated(-O));
  else
    Painter->setClipRegion(Region.translated(-O));
  Applied = true;
  AppliedOffset = T;
  AppliedClip = Region;
}

// Sets the origin and a clip given in client device coordinates straight on the painter, leaving
// the context's own clip fields alone. The painter must exist.
void TDeviceContext::ApplyRect(const QRect& AClip) {
  // The painter no longer matches what Apply remembered, so the next Apply must not skip its work.
  Applied = false;
  const QPoint T(Offset.x() - WindowOrg.X, Offset.y() - WindowOrg.Y);
  Painter->setTransform(QTransform::fromTranslate(T.x(), T.y()));
  Painter->setClipRect(AClip.translated(WindowOrg.X, WindowOrg.Y));
}

// Closes the painter on the image and detaches the canvases that use it; calling it with nothing
// open has no effect. The context goes with its origin, clip and saved states, and the next
// drawing call starts a fresh one.
void TBitmapImage::EndPaint() {
  // Detached while the context still exists, because SetHandle looks up the old context through
  // the handle.
  if (DC && DC->Canvas) DC->Canvas->SetHandle(nullptr);
  // The bitmap's canvas may still hold the handle when another canvas has taken its place in the
  // context. If both are the same canvas, the line above has already cleared it.
  if (DC && Owner && Owner->GetHandle() == DC->Handle()) Owner->SetHandle(nullptr);
  Owner = nullptr;
  if (Painter) Painter->end();
  Painter.reset();
  DC.reset();
}

// Painting is ended first, so the caller reads an image on which no painter is active.
const QImage& ImageOf(const TBitmap* ABitmap) {
  ABitmap->Image()->EndPaint();
  return ABitmap->Image()->Image;
}

}  // namespace detail

using detail::TDeviceContext;
using detail::ToQColor;
using detail::ToQRect;

// ---- TCanvas

namespace {
// A bitmap's canvas: its device context is a painter on the bitmap's image, made on first use.
class TBitmapCanvas : public TCanvas {
 public:
  explicit TBitmapCanvas(TBitmap* ABitmap) : FBitmap(ABitmap) {}
  void Ensure() { RequiredState(); }

 protected:
  // What is drawn on the canvas changes the bitmap: its owner hears of it.
  void Changed() override { FBitmap->Changed(); }
  // Opens a painter on the bitmap's image. The image record owns both painter and context, so
  // EndPaint can close them without going through the canvas. An empty bitmap gets no handle, and
  // RequiredState then throws.
  void CreateHandle() override {
    detail::TBitmapImage* Image = FBitmap->Image();
    if (Image->Image.isNull()) return;
    Image->Painter = std::make_unique<QPainter>(&Image->Image);
    Image->DC = std::make_unique<TDeviceContext>();
    Image->DC->Painter = Image->Painter.get();
    Image->DC->BaseClip = QRegion(Image->Image.rect());
    Image->DC->Canvas = this;
    // Remembered so that EndPaint can clear this canvas's handle even if the context has since
    // been given to another canvas.
    Image->Owner = this;
    Image->DC->Apply();
    SetHandle(Image->DC->Handle());
  }

 private:
  // Not owned: the bitmap owns this canvas and ends painting in its destructor.
  TBitmap* FBitmap;
};
}  // namespace

TCanvas::TCanvas()
    : FFont(std::make_unique<TFont>()), FPen(std::make_unique<TPen>()), FBrush(std::make_unique<TBrush>()) {}

// Clears the context's pointer to this canvas, which would otherwise dangle; a context already
// taken over by another canvas is left alone.
TCanvas::~TCanvas() {
  if (TDeviceContext* Context = DC(); Context && Context->Canvas == this) Context->Canvas = nullptr;
}

HDC TCanvas::GetHandle() const noexcept {
  return FHandle;
}
bool TCanvas::HandleAllocated() const noexcept {
  return FHandle != nullptr;
}
TDeviceContext* TCanvas::DC() const noexcept {
  return TDeviceContext::Of(FHandle);
}

// Keeps handle and back pointer in step: the old context forgets this canvas, the new one points
// to it. The canvas set last wins, and nullptr just detaches.
void TCanvas::SetHandle(HDC AValue) {
  if (TDeviceContext* Old = DC(); Old && Old->Canvas == this) Old->Canvas = nullptr;
  FHandle = AValue;
  if (TDeviceContext* New = DC()) New->Canvas = this;
}

// Every call that needs the painter goes through here first; after it, DC() has a handle to work
// with.
void TCanvas::RequiredState() {
  if (!FHandle) CreateHandle();
  if (!FHandle) throw EInvalidOperation("Canvas does not allow drawing");
}

namespace {
QPen PenOf(const TPen& APen) {
  if (APen.GetStyle() == psClear) return QPen(Qt::NoPen);
  QPen Pen(ToQColor(APen.GetColor()));
  // In Qt width 0 is a cosmetic pen, one device pixel wide whatever the transform; widths up to 1
  // use it.
  Pen.setWidth(APen.GetWidth() <= 1 ? 0 : APen.GetWidth());
  switch (APen.GetStyle()) {
    case psDash: Pen.setStyle(Qt::DashLine); break;
    case psDot: Pen.setStyle(Qt::DotLine); break;
    case psDashDot: Pen.setStyle(Qt::DashDotLine); break;
    case psDashDotDot: Pen.setStyle(Qt::DashDotDotLine); break;
    default: break;
  }
  return Pen;
}

// Modes without a case of their own paint as an ordinary copy. Callers set SourceOver again after
// drawing, since the mode stays on the painter and would affect later fills.
void SetMode(QPainter* P, TPenMode AMode) {
  switch (AMode) {
    case pmNot: P->setCompositionMode(QPainter::RasterOp_NotDestination); break;
    case pmXor: P->setCompositionMode(QPainter::RasterOp_SourceXorDestination); break;
    case pmNotCopy: P->setCompositionMode(QPainter::RasterOp_NotSource); break;
    default: P->setCompositionMode(QPainter::CompositionMode_SourceOver); break;
  }
}
}  // namespace

void TCanvas::FillRect(const TRect& ARect) {
  RequiredState();
  if (FBrush->GetStyle() == bsClear) return;
  DC()->Painter->fillRect(ToQRect(ARect), ToQColor(FBrush->GetColor()));
  Changed();
}

// Draws a frame one pixel wide in the brush colour, inside the rectangle; the pen plays no part.
// For {0, 0, 10, 5} the lower line is row 4 and the right one column 9.
void TCanvas::FrameRect(const TRect& R) {
  RequiredState();
  if (R.Right <= R.Left || R.Bottom <= R.Top) return;
  QPainter* P = DC()->Painter;
  const QColor C = ToQColor(FBrush->GetColor());
  P->fillRect(QRect(R.Left, R.Top, R.Right - R.Left, 1), C);
  P->fillRect(QRect(R.Left, R.Bottom - 1, R.Right - R.Left, 1), C);
  P->fillRect(QRect(R.Left, R.Top, 1, R.Bottom - R.Top), C);
  P->fillRect(QRect(R.Right - 1, R.Top, 1, R.Bottom - R.Top), C);
  Changed();
}

void TCanvas::Rectangle(Integer X1, Integer Y1, Integer X2, Integer Y2) {
  RequiredState();
  QPainter* P = DC()->Painter;
  if (FBrush->GetStyle() != bsClear) P->fillRect(QRect(X1, Y1, X2 - X1, Y2 - Y1), ToQColor(FBrush->GetColor()));
  if (FPen->GetStyle() != psClear && X2 - X1 > 0 && Y2 - Y1 > 0) {
    SetMode(P, FPen->GetMode());
    P->setPen(PenOf(*FPen));
    P->setBrush(Qt::NoBrush);
    // Qt's outline covers one pixel more than the size given, hence the -1: a rectangle from (0,
    // 0) to (10, 5) is outlined over columns 0 to 9 and rows 0 to 4, exactly the area filled
    // above.
    P->drawRect(X1, Y1, X2 - X1 - 1, Y2 - Y1 - 1);
    P->setCompositionMode(QPainter::CompositionMode_SourceOver);
  }
  Changed();
}

void TCanvas::Ellipse(Integer X1, Integer Y1, Integer X2, Integer Y2) {
  RequiredState();
  QPainter* P = DC()->Painter;
  P->setPen(PenOf(*FPen));
  if (FBrush->GetStyle() == bsClear)
    P->setBrush(Qt::NoBrush);
  else
    P->setBrush(ToQColor(FBrush->GetColor()));
  // One less in each direction, as in Rectangle, because the outline adds a pixel.
  P->drawEllipse(X1, Y1, X2 - X1 - 1, Y2 - Y1 - 1);
  Changed();
}

void TCanvas::MoveTo(Integer X, Integer Y) {
  FPenPos = {X, Y};
}

void TCanvas::LineTo(Integer X, Integer Y) {
  RequiredState();
  QPainter* P = DC()->Painter;
  if (FPen->GetStyle() != psClear) {
    SetMode(P, FPen->GetMode());
    P->setPen(PenOf(*FPen));
    // The end point is not drawn: draw to the pixel before it.
    const int DX = X - FPenPos.X, DY = Y - FPenPos.Y;
    if (DX != 0 || DY != 0) {
      // On a straight line the end is pulled back by one pixel against the direction: from (2, 5)
      // to (6, 5) columns 2 to 5 are drawn, and from (6, 5) to (2, 5) columns 6 to 3. The next
      // LineTo then starts on the pixel left out, which matters when the mode inverts.
      if (DX == 0 || DY == 0)
        P->drawLine(FPenPos.X, FPenPos.Y, X - (DX > 0) + (DX < 0), Y - (DY > 0) + (DY < 0));
      else
        P->drawLine(QLineF(FPenPos.X, FPenPos.Y, X, Y));
    }
    P->setCompositionMode(QPainter::CompositionMode_SourceOver);
  }
  // The position moves on even when a clear pen or a zero length drew nothing.
  FPenPos = {X, Y};
  Changed();
}

// Leaves the pen position on the last point. A single point only moves it, and an empty list does
// nothing at all.
void TCanvas::Polyline(const std::vector<TPoint>& APoints) {
  if (APoints.empty()) return;
  MoveTo(APoints[0].X, APoints[0].Y);
  for (std::size_t I = 1; I < APoints.size(); ++I) LineTo(APoints[I].X, APoints[I].Y);
}

void TCanvas::Polygon(const std::vector<TPoint>& APoints) {
  RequiredState();
  QPainter* P = DC()->Painter;
  QPolygon Poly;
  for (const TPoint& Pt : APoints) Poly << QPoint(Pt.X, Pt.Y);
  P->setPen(PenOf(*FPen));
  if (FBrush->GetStyle() == bsClear)
    P->setBrush(Qt::NoBrush);
  else
    P->setBrush(ToQColor(FBrush->GetColor()));
  // Qt closes the outline from the last point back to the first. The pen position is not used or
  // moved.
  P->drawPolygon(Poly);
  Changed();
}

void TCanvas::DrawFocusRect(const TRect& R) {
  RequiredState();
  if (R.Right <= R.Left || R.Bottom <= R.Top) return;
  QPainter* P = DC()->Painter;
  P->setCompositionMode(QPainter::RasterOp_NotDestination);
  P->setPen(QPen(Qt::white, 0));
  // Every other pixel of the outline, in a pattern fixed to the device (x + y even); each pixel of
  // the outline is inverted once, so a second call restores it.
  const QPoint Org = P->transform().map(QPoint(0, 0));
  auto Dot = [&](int X, int Y) {
    if (((X + Org.x() + Y + Org.y()) & 1) == 0) P->drawPoint(X, Y);
  };
  // The top and bottom rows take the corners, and the side columns below start one row in and stop
  // one row short. The inner tests cover a rectangle one pixel high or wide, where a second
  // inversion would wipe out the first.
  for (int X = R.Left; X < R.Right; ++X) {
    Dot(X, R.Top);
    if (R.Bottom - 1 > R.Top) Dot(X, R.Bottom - 1);
  }
  for (int Y = R.Top + 1; Y < R.Bottom - 1; ++Y) {
    Dot(R.Left, Y);
    if (R.Right - 1 > R.Left) Dot(R.Right - 1, Y);
  }
  P->setCompositionMode(QPainter::CompositionMode_SourceOver);
  Changed();
}

// Draws up to two nested lines and shrinks R past them, so the caller gets back the inner area.
// Sides missing from AFlags are neither drawn nor shrunk. With all sides, raised outer and raised
// inner, {0, 0, 20, 10} comes back as {2, 2, 18, 8}.
void TCanvas::DrawEdge(TRect& R, Cardinal AEdge, Cardinal AFlags) {
  RequiredState();
  QPainter* P = DC()->Painter;
  auto Side = [&](TColor ATopLeft, TColor ABottomRight) {
    const QColor TL = ToQColor(ATopLeft), BR = ToQColor(ABottomRight);
    if (R.Right <= R.Left || R.Bottom <= R.Top) return;
    if (AFlags & BF_TOP) P->fillRect(QRect(R.Left, R.Top, R.Right - R.Left, 1), TL);
    if (AFlags & BF_LEFT) P->fillRect(QRect(R.Left, R.Top, 1, R.Bottom - R.Top), TL);
    // Drawn after the top and left lines, so the shared corners take the lower right colour.
    if (AFlags & BF_BOTTOM) P->fillRect(QRect(R.Left, R.Bottom - 1, R.Right - R.Left, 1), BR);
    if (AFlags & BF_RIGHT) P->fillRect(QRect(R.Right - 1, R.Top, 1, R.Bottom - R.Top), BR);
    if (AFlags & BF_LEFT) ++R.Left;
    if (AFlags & BF_TOP) ++R.Top;
    if (AFlags & BF_RIGHT) --R.Right;
    if (AFlags & BF_BOTTOM) --R.Bottom;
  };
  // Outer lines come before inner ones, because each call of Side works on what the one before has
  // left of R.
  if (AEdge & BDR_RAISEDOUTER) Side(cl3DLight, cl3DDkShadow);
  if (AEdge & BDR_SUNKENOUTER) Side(clBtnShadow, clBtnHighlight);
  if (AEdge & BDR_RAISEDINNER) Side(clBtnHighlight, clBtnShadow);
  if (AEdge & BDR_SUNKENINNER) Side(cl3DDkShadow, cl3DLight);
  Changed();
}

// ---- text

namespace {
struct TTextLine {
  QString Text;
  int Accel = -1;  // index of the underlined character, or -1
};

// Removes accelerator marks: "&x" underlines x, "&&" is one '&'.
TTextLine StripPrefix(const QString& AText, bool APrefix) {
  TTextLine Line;
  if (!APrefix) {
    Line.Text = AText;
    return Line;
  }
  for (qsizetype I = 0; I < AText.size(); ++I) {
    // A mark counts only with a character after it, so a single '&' at the very end stays as text.
    if (AText[I] == u'&' && I + 1 < AText.size()) {
      ++I;
      // The index counts in the stripped text, whose length at this moment is the place of the
      // next character: "Save &As" gives "Save As" and 5. Only the first mark is remembered; later
      // ones are removed without underlining.
      if (AText[I] != u'&' && Line.Accel < 0) Line.Accel = static_cast<int>(Line.Text.size());
    }
    Line.Text += AText[I];
  }
  return Line;
}

// Splits a text into the lines to draw, with accelerator marks already removed and an Accel index
// for each line. There is at least one line, even for an empty text.
std::vector<TTextLine> BreakLines(const QString& AText, const QFontMetrics& AMetrics, int AWidth, Cardinal AFlags) {
  std::vector<TTextLine> Lines;
  const bool Prefix = !(AFlags & DT_NOPREFIX);
  if (AFlags & DT_SINGLELINE) {
    QString Text = AText;
    // Each character becomes a space of its own, so "\r\n" leaves two.
    Text.replace(u'\r', u' ').replace(u'\n', u' ');
    Lines.push_back(StripPrefix(Text, Prefix));
    return Lines;
  }
  QString Normal = AText;
  // The pair must be replaced before the single '\r', or one line end would count as two.
  Normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
  for (const QString& Paragraph : Normal.split(u'\n')) {
    if (!(AFlags & DT_WORDBREAK)) {
      Lines.push_back(StripPrefix(Paragraph, Prefix));
      continue;
    }
    // Words are kept whole; a line takes words while they fit, at least one.
    const QStringList Words = Paragraph.split(u' ');
    // Keeps its '&' marks while it grows and is stripped only when finished, so the accelerator
    // index fits the final line.
    QString Current;
    bool Has = false;
    for (const QString& Word : Words) {
      const QString Candidate = Has ? Current + u' ' + Word : Word;
      // Measured without marks, since they are not drawn. With width 50, words 30 wide and a space
      // of 5, the second word would need 65 and starts a new line. The first word is taken
      // unmeasured, so a word that is too wide stands alone and sticks out.
      if (Has && AMetrics.horizontalAdvance(StripPrefix(Candidate, Prefix).Text) > AWidth) {
        Lines.push_back(StripPrefix(Current, Prefix));
        Current = Word;
      } else {
        Current = Candidate;
      }
      Has = true;
    }
    // The rest of the paragraph; an empty paragraph yields an empty line here and so keeps its
    // height.
    Lines.push_back(StripPrefix(Current, Prefix));
  }
  return Lines;
}
}  // namespace

Integer TCanvas::TextWidth(const AnsiString& AText) {
  return TextExtent(AText).X;
}
Integer TCanvas::TextHeight(const AnsiString& AText) {
  return TextExtent(AText).Y;
}

// Works without a device, as only the font is used. The height is that of the font's line,
// whatever the text.
TPoint TCanvas::TextExtent(const AnsiString& AText) {
  const QFontMetrics Metrics(detail::ToQFont(*FFont));
  return {static_cast<Integer>(detail::TextAdvance(*FFont, ToQString(AText))), static_cast<Integer>(Metrics.height())};
}

void TCanvas::TextOut(Integer X, Integer Y, const AnsiString& AText) {
  RequiredState();
  QPainter* P = DC()->Painter;
  const QFont Font = detail::ToQFont(*FFont);
  const QFontMetrics Metrics(Font);
  const QString Text = ToQString(AText);
  // The background is filled only if the brush is not clear and the context is in OPAQUE mode, as
  // wide as the text's advance and one line high.
  if (FBrush->GetStyle() != bsClear && DC()->BkMode == OPAQUE)
    P->fillRect(QRect(X, Y, detail::TextAdvance(*FFont, Text), Metrics.height()), ToQColor(FBrush->GetColor()));
  P->setFont(Font);
  P->setPen(ToQColor(FFont->GetColor()));
  // Y is the top of the text while Qt draws from the baseline, so the ascent is added.
  P->drawText(QPoint(X, Y + Metrics.ascent()), Text);
  // The pen position ends behind the text: 40 pixels of text at (10, 5) leave it at (50, 5).
  FPenPos = {X + static_cast<Integer>(detail::TextAdvance(*FFont, Text)), Y};
  Changed();
}

void TCanvas::TextRect(const TRect& ARect, Integer X, Integer Y, const AnsiString& AText) {
  RequiredState();
  QPainter* P = DC()->Painter;
  // The narrower clip below must be undone by restore, since Apply relies on the painter still
  // having the clip it set last.
  P->save();
  P->setClipRect(ToQRect(ARect), Qt::IntersectClip);
  // Fills the whole rectangle, not just the area behind the text, and does not look at the
  // background mode.
  if (FBrush->GetStyle() != bsClear) P->fillRect(ToQRect(ARect), ToQColor(FBrush->GetColor()));
  const QFont Font = detail::ToQFont(*FFont);
  P->setFont(Font);
  P->setPen(ToQColor(FFont->GetColor()));
  P->drawText(QPoint(X, Y + QFontMetrics(Font).ascent()), ToQString(AText));
  P->restore();
  Changed();
}

// Lays out and draws text in ARect and returns the height of all lines together. With DT_CALCRECT
// nothing is drawn and no device is needed: ARect keeps its top left corner and is resized to the
// widest line and the total height. Its width on entry still limits word breaking.
Integer TCanvas::DrawText(const AnsiString& AText, TRect& ARect, Cardinal AFlags) {
  const QFont Font = detail::ToQFont(*FFont);
  const QFontMetrics Metrics(Font);
  const std::vector<TTextLine> Lines = BreakLines(ToQString(AText), Metrics, ARect.Right - ARect.Left, AFlags);
  const int LineHeight = Metrics.height();
  const int Height = LineHeight * static_cast<int>(Lines.size());
  if (AFlags & DT_CALCRECT) {
    int Width = 0;
    for (const TTextLine& Line : Lines) Width = std::max(Width, detail::TextAdvance(*FFont, Line.Text));
    ARect.Right = ARect.Left + Width;
    ARect.Bottom = ARect.Top + Height;
    return Height;
  }
  RequiredState();
  QPainter* P = DC()->Painter;
  P->save();
  if (!(AFlags & DT_NOCLIP)) P->setClipRect(ToQRect(ARect), Qt::IntersectClip);
  // Font and pen are set on the painter before the loop because DrawTextAt depends on both.
  P->setFont(Font);
  const QColor TextColor = ToQColor(FFont->GetColor());
  P->setPen(TextColor);
  int Y = ARect.Top;
  if (AFlags & DT_SINGLELINE) {
    if (AFlags & DT_VCENTER)
      Y = ARect.Top + (ARect.Bottom - ARect.Top - LineHeight) / 2;
    else if (AFlags & DT_BOTTOM)
      Y = ARect.Bottom - LineHeight;
  }
  const bool Opaque = FBrush->GetStyle() != bsClear && DC()->BkMode == OPAQUE;
  for (const TTextLine& Line : Lines) {
    const int Width = detail::TextAdvance(*FFont, Line.Text);
    int X = ARect.Left;
    if (AFlags & DT_CENTER)
      X = ARect.Left + (ARect.Right - ARect.Left - Width) / 2;
    else if (AFlags & DT_RIGHT)
      X = ARect.Right - Width;
    if (Opaque) P->fillRect(QRect(X, Y, Width, LineHeight), ToQColor(FBrush->GetColor()));
    detail::DrawTextAt(P, *FFont, QPoint(X, Y + Metrics.ascent()), Line.Text);
    if (Line.Accel >= 0) {
      // The mark is a filled row just under the baseline, placed by measuring the text before the
      // character. It is drawn by hand because the font itself is not underlined.
      const int AX = X + static_cast<int>(Metrics.horizontalAdvance(Line.Text.left(Line.Accel)));
      const int AW = static_cast<int>(Metrics.horizontalAdvance(Line.Text.mid(Line.Accel, 1)));
      P->fillRect(QRect(AX, Y + Metrics.ascent() + 1, AW, 1), TextColor);
    }
    Y += LineHeight;
  }
  P->restore();
  Changed();
  return Height;
}

// ---- bitmaps on the canvas

namespace {
// The image to paint for ABitmap. A bitmap that is not transparent is returned as it is, sharing
// its pixels; otherwise a masked copy is made and the bitmap stays unchanged.
QImage Drawable(const TBitmap* ABitmap) {
  const QImage& Image = detail::ImageOf(ABitmap);
  if (!ABitmap->GetTransparent() || Image.isNull()) return Image;
  QImage Masked = Image.convertToFormat(QImage::Format_ARGB32);
  // Alpha is forced to full on both sides of the comparison, so only red, green and blue decide. A
  // matching pixel becomes 0, which is fully transparent.
  const QRgb Key = ToQColor(ABitmap->GetTransparentColor()).rgb() | 0xFF000000u;
  for (int Y = 0; Y < Masked.height(); ++Y) {
    auto* Line = reinterpret_cast<QRgb*>(Masked.scanLine(Y));
    for (int X = 0; X < Masked.width(); ++X)
      if ((Line[X] | 0xFF000000u) == Key) Line[X] = 0;
  }
  return Masked;
}
}  // namespace

void TCanvas::Draw(Integer X, Integer Y, const TBitmap* ABitmap) {
  if (!ABitmap || ABitmap->Empty()) return;
  RequiredState();
  DC()->Painter->drawImage(QPoint(X, Y), Drawable(ABitmap));
  Changed();
}

void TCanvas::StretchDraw(const TRect& ARect, const TBitmap* ABitmap) {
  if (!ABitmap || ABitmap->Empty()) return;
  RequiredState();
  DC()->Painter->drawImage(ToQRect(ARect), Drawable(ABitmap));
  Changed();
}

// Copies part of a bitmap's canvas, scaled if the two rectangles differ in size. ASource counts in
// pixels of the source image, and the bitmap's transparent colour is not applied. A null source is
// refused like any other canvas that is not a bitmap's.
void TCanvas::CopyRect(const TRect& ADest, TCanvas* ACanvas, const TRect& ASource) {
  RequiredState();
  auto* Source = dynamic_cast<TBitmapCanvas*>(ACanvas);
  if (!Source) throw EInvalidOperation("CopyRect needs a bitmap canvas as its source");
  Source->Ensure();
  TDeviceContext* SourceDC = TDeviceContext::Of(Source->GetHandle());
  if (!SourceDC || !SourceDC->Painter) return;
  // Read through the open painter's device and not through ImageOf, which would end painting on
  // the source and discard its context.
  const QImage* Image = dynamic_cast<QImage*>(SourceDC->Painter->device());
  if (Image) DC()->Painter->drawImage(ToQRect(ADest), *Image, ToQRect(ASource));
  Changed();
}

TColor TCanvas::GetPixel(Integer X, Integer Y) {
  RequiredState();
  QPainter* P = DC()->Painter;
  // The image is read in device pixels, so the logical point is first moved by the current origin.
  // Points outside the image, and devices that are not images, give clNone.
  const QPoint Device = P->transform().map(QPoint(X, Y));
  if (auto* Image = dynamic_cast<QImage*>(P->device())) {
    if (!Image->rect().contains(Device)) return clNone;
    return detail::FromQColor(QColor(Image->pixel(Device)));
  }
  return clNone;
}

void TCanvas::SetPixel(Integer X, Integer Y, TColor AColor) {
  RequiredState();
  DC()->Painter->fillRect(QRect(X, Y, 1, 1), ToQColor(AColor));
  Changed();
}

// ---- clip, origin, state

TRect TCanvas::GetClipRect() const {
  TDeviceContext* Context = DC();
  if (!Context) return {0, 0, 0, 0};
  // FastRect stands in for the region while FastClip is set. For a clip of several rectangles the
  // result is their bounding box, then moved into logical coordinates.
  QRect Bounds = Context->HasClip && Context->FastClip ? Context->FastRect : Context->EffectiveClip().boundingRect();
  Bounds.translate(Context->WindowOrg.X, Context->WindowOrg.Y);
  return detail::FromQRect(Bounds);
}

// Replaces the clip. ARect is stored as it comes, in client device coordinates, whereas
// IntersectClipRect takes logical ones.
void TCanvas::SetClipRect(const TRect& ARect) {
  RequiredState();
  DC()->HasClip = true;
  DC()->FastClip = false;
  DC()->Clip = QRegion(ToQRect(ARect));
  DC()->Apply();
}

void TCanvas::IntersectClipRect(const TRect& ARect) {
  RequiredState();
  TDeviceContext* Context = DC();
  // From logical to device coordinates: with WindowOrg.Y at 100, a top of 110 becomes 10.
  QRect Device = ToQRect(ARect).translated(-Context->WindowOrg.X, -Context->WindowOrg.Y);
  // Comes before Clip is read, because the clip may so far be held in FastRect alone.
  Context->Materialize();
  Context->Clip = Context->HasClip ? Context->Clip.intersected(Device) : QRegion(Device);
  Context->HasClip = true;
  Context->Apply();
}

// Drops only the clip set through the canvas; the context's BaseClip is not touched.
void TCanvas::ResetClip() {
  RequiredState();
  DC()->HasClip = false;
  DC()->FastClip = false;
  DC()->Clip = QRegion();
  DC()->Apply();
}

// The clip is stored in device coordinates, so it keeps its place on the device while the drawing
// moves.
void TCanvas::SetWindowOrg(const TPoint& AOrigin) {
  RequiredState();
  DC()->WindowOrg = AOrigin;
  DC()->Apply();
}

TPoint TCanvas::GetWindowOrg() const noexcept {
  return DC() ? DC()->WindowOrg : TPoint{0, 0};
}

// Saves origin, clip and background mode, not the tools or the pen position. The result is the new
// depth, counted from 1, to be passed to RestoreState.
int TCanvas::SaveState() {
  RequiredState();
  TDeviceContext* Context = DC();
  Context->Materialize();
  Context->Saved.push_back({Context->WindowOrg, Context->HasClip, Context->Clip, Context->BkMode});
  return static_cast<int>(Context->Saved.size());
}

// Goes back to a saved level and discards it with all later ones. With three saved, 2 restores the
// second and leaves one; a negative number takes the last one only. A level deeper than the stack,
// or an empty stack, changes nothing.
void TCanvas::RestoreState(int ASaved) {
  TDeviceContext* Context = DC();
  if (!Context || Context->Saved.empty()) return;
  std::size_t Keep = ASaved < 0 ? Context->Saved.size() - 1 : static_cast<std::size_t>(std::max(ASaved - 1, 0));
  if (Keep >= Context->Saved.size()) return;
  // Copied before the resize, which destroys the saved entry.
  const TDeviceContext::TState State = Context->Saved[Keep];
  Context->Saved.resize(Keep);
  Context->WindowOrg = State.WindowOrg;
  Context->HasClip = State.HasClip;
  Context->FastClip = false;
  Context->Clip = State.Clip;
  Context->BkMode = State.BkMode;
  Context->Apply();
}

int TCanvas::GetBkMode() const noexcept {
  return DC() ? DC()->BkMode : OPAQUE;
}
void TCanvas::SetBkMode(int AMode) {
  RequiredState();
  DC()->BkMode = AMode;
}
TColor TCanvas::GetTextColor() const noexcept {
  return FFont->GetColor();
}

// ---- TBitmap

TBitmap::TBitmap() : FImage(std::make_unique<detail::TBitmapImage>()) {}

// Ended here so that canvas and painter let go of the image before the members are destroyed.
TBitmap::~TBitmap() {
  FImage->EndPaint();
}

// Null empties the bitmap. From another bitmap the pixels and both transparency settings are taken
// over.
void TBitmap::Assign(const TPersistent* ASource) {
  if (ASource == nullptr) {
    FImage->EndPaint();
    FImage->Image = QImage();
    Changed();
    return;
  }
  if (const auto* Source = dynamic_cast<const TBitmap*>(ASource)) {
    if (Source == this) return;
    FImage->EndPaint();
    // ImageOf also ends painting on the source; copy() gives this bitmap pixels of its own.
    FImage->Image = detail::ImageOf(Source).copy();
    FTransparent = Source->FTransparent;
    FTransparentColor = Source->FTransparentColor;
    Changed();
    return;
  }
  TGraphicsObject::Assign(ASource);
}

Integer TBitmap::GetWidth() const noexcept {
  return FImage->Image.width();
}
Integer TBitmap::GetHeight() const noexcept {
  return FImage->Image.height();
}
bool TBitmap::Empty() const noexcept {
  return FImage->Image.isNull();
}
void TBitmap::SetWidth(Integer AValue) {
  SetSize(AValue, GetHeight());
}
void TBitmap::SetHeight(Integer AValue) {
  SetSize(GetWidth(), AValue);
}

// The old picture stays at the top left, cropped if the new size is smaller, and new area is
// white. A width or height of zero or less empties the bitmap.
void TBitmap::SetSize(Integer AWidth, Integer AHeight) {
  if (AWidth == GetWidth() && AHeight == GetHeight()) return;
  FImage->EndPaint();
  if (AWidth <= 0 || AHeight <= 0) {
    FImage->Image = QImage();
  } else {
    QImage Image(AWidth, AHeight, QImage::Format_RGB32);
    Image.fill(Qt::white);
    if (!FImage->Image.isNull()) {
      QPainter P(&Image);
      P.drawImage(0, 0, FImage->Image);
    }
    FImage->Image = Image;
  }
  Changed();
}

// Made on first request and owned by the bitmap. The painter is not opened until something is
// drawn.
TCanvas* TBitmap::GetCanvas() {
  if (!FCanvas) FCanvas = std::make_unique<TBitmapCanvas>(this);
  return FCanvas.get();
}

void TBitmap::SetTransparent(bool AValue) {
  if (Change(FTransparent, AValue)) Changed();
}

// With clDefault the colour is read from the bottom left pixel on each call, so it follows changes
// to the picture. An empty bitmap has no such pixel and returns clDefault.
TColor TBitmap::GetTransparentColor() const {
  if (FTransparentColor != clDefault) return FTransparentColor;
  const QImage& Image = FImage->Image;
  if (Image.isNull()) return clDefault;
  return detail::FromQColor(QColor(Image.pixel(0, Image.height() - 1)));
}

void TBitmap::SetTransparentColor(TColor AValue) {
  if (Change(FTransparentColor, AValue)) Changed();
}

void TBitmap::LoadFromXpm(const char* const* AXpm) {
  // Read into a local image first: if that fails, the exception leaves the bitmap as it was.
  QImage Image(AXpm);
  if (Image.isNull()) throw EInvalidGraphic("Invalid XPM image");
  FImage->EndPaint();
  // The same format SetSize creates; it has no alpha channel.
  FImage->Image = Image.convertToFormat(QImage::Format_RGB32);
  Changed();
}

void TBitmap::LoadFromResourceName(const AnsiString& AModule, const AnsiString& AName) {
  const char* const* Xpm = detail::FindBitmapResource(AModule, AName);
  if (!Xpm) throw EResNotFound("Resource " + AName + " not found");
  LoadFromXpm(Xpm);
}

// Numbered resources are looked up by a name made of '#' and the number: 101 becomes "#101".
void TBitmap::LoadFromResourceID(const AnsiString& AModule, Word AId) {
  AnsiString Name = "#";
  Name += std::to_string(AId);
  LoadFromResourceName(AModule, Name);
}

void TBitmap::Changed() {
  TGraphicsObject::Changed();
}

// ---- device context functions

TCanvas* CanvasOf(HDC ADC) noexcept {
  TDeviceContext* Context = TDeviceContext::Of(ADC);
  if (!Context) return nullptr;
  if (!Context->Canvas) {
    try {
      if (!Context->Own) Context->Own = std::make_unique<TCanvas>();
      Context->Own->SetHandle(ADC);
    } catch (...) {
      return nullptr;
    }
  }
  return Context->Canvas;
}

// Levels count from 1, so 0 can only mean failure.
int SaveDC(HDC ADC) {
  TCanvas* Canvas = CanvasOf(ADC);
  return Canvas ? Canvas->SaveState() : 0;
}

// The result tells that a canvas was found, not that the level existed.
bool RestoreDC(HDC ADC, int ASaved) {
  TCanvas* Canvas = CanvasOf(ADC);
  if (!Canvas) return false;
  Canvas->RestoreState(ASaved);
  return true;
}

bool DrawEdge(HDC ADC, TRect& ARect, Cardinal AEdge, Cardinal AFlags) {
  TCanvas* Canvas = CanvasOf(ADC);
  if (!Canvas) return false;
  Canvas->DrawEdge(ARect, AEdge, AFlags);
  return true;
}

bool DrawFocusRect(HDC ADC, const TRect& ARect) {
  TCanvas* Canvas = CanvasOf(ADC);
  if (!Canvas) return false;
  Canvas->DrawFocusRect(ARect);
  return true;
}

int DrawTextA(HDC ADC, const AnsiString& AText, TRect& ARect, Cardinal AFlags) {
  TCanvas* Canvas = CanvasOf(ADC);
  return Canvas ? Canvas->DrawText(AText, ARect, AFlags) : 0;
}

// A null rectangle removes the clip instead of setting an empty one.
bool SelectClipRect(HDC ADC, const TRect* ARect) {
  TCanvas* Canvas = CanvasOf(ADC);
  if (!Canvas) return false;
  if (ARect)
    Canvas->SetClipRect(*ARect);
  else
    Canvas->ResetClip();
  return true;
}

int SetBkMode(HDC ADC, int AMode) {
  TCanvas* Canvas = CanvasOf(ADC);
  if (!Canvas) return 0;
  // Read before the change, because the caller gets the previous mode back.
  const int Old = Canvas->GetBkMode();
  Canvas->SetBkMode(AMode);
  return Old;
}

bool SetWindowOrgEx(HDC ADC, int X, int Y, TPoint* AOld) {
  TCanvas* Canvas = CanvasOf(ADC);
  if (!Canvas) return false;
  // AOld is optional and receives the origin as it was before the change.
  if (AOld) *AOld = Canvas->GetWindowOrg();
  Canvas->SetWindowOrg({X, Y});
  return true;
}

int IntersectClipRect(HDC ADC, int ALeft, int ATop, int ARight, int ABottom) {
  TCanvas* Canvas = CanvasOf(ADC);
  if (!Canvas) return 0;
  Canvas->IntersectClipRect({ALeft, ATop, ARight, ABottom});
  return 1;
}

}  // namespace vcl
