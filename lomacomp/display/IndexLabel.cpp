// The index label: the caption's markup, drawn piece by piece with the pen advancing by each piece.
#include "lomacomp/ModuleHooks_p.h"
#include "lomacomp/display/IndLabel.h"
#include "lomacomp/display/detail/SymbolFont.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/vcl/WideText.h"
#include "platform/vcl/Windows.h"

namespace loma {

using namespace vcl;

namespace modules {
void IndLabelInitialization() {
  RegisterClasses<TIndexLabel>();
}
void IndLabelFinalization() {
  UnRegisterClass(TIndexLabel::StaticClass());
}
}  // namespace modules

VCL_IMPLEMENT_COMPONENT(TIndexLabel, TCustomLabel, Published)

TPublished TIndexLabel::Published() {
  using namespace published;
  return {
      Property<&TIndexLabel::GetHeight, &TIndexLabel::SetHeight>("Height").Default(16),
      Property<&TIndexLabel::GetAutoSize, &TIndexLabel::SetAutoSize>("AutoSize").Default(false),
      Property<&TIndexLabel::GetSymbolFont, &TIndexLabel::SetSymbolFont>("SymbolFont"),
      Property<&TIndexLabel::GetIndexSize, &TIndexLabel::SetIndexSize>("IndexSize").AlwaysStored(),
      Property<&TIndexLabel::GetSymbolIndexSize, &TIndexLabel::SetSymbolIndexSize>("SymbolIndexSize").AlwaysStored(),
  };
}

TIndexLabel::TIndexLabel(TComponent* AOwner) : TCustomLabel(AOwner), FSymbolFont(std::make_unique<TFont>()) {
  FSymbolFont->Assign(GetFont());
  FSymbolFont->SetName("Symbol");
  FSymbolFont->SetOnChange(TNotifyEvent(this, &TIndexLabel::SymbolFontChanged));
  SetAutoSize(false);
  SetHeight(16);
}

TIndexLabel::~TIndexLabel() = default;

void TIndexLabel::SetSymbolFont(const TFont* AValue) {
  FSymbolFont->Assign(AValue);
}

void TIndexLabel::SymbolFontChanged(TObject*) {
  Invalidate();
}

void TIndexLabel::SetIndexSize(Integer AValue) {
  if (FIndexSize == AValue) return;
  FIndexSize = AValue;
  Invalidate();
}

void TIndexLabel::SetSymbolIndexSize(Integer AValue) {
  if (FSymbolIndexSize == AValue) return;
  FSymbolIndexSize = AValue;
  Invalidate();
}

// One pass over the caption in one colour; answers the pen's final x (pixels from ARect's left).
Integer TIndexLabel::DrawPass(const AnsiString& AText, const TRect& ARect, TColor AColor, bool AMeasure) {
  enum TPosition { pUp, pNormal, pDown };
  TCanvas* Canvas = GetCanvas();
  bool Symbol = false, Index = false;
  TPosition Position = pNormal;
  Integer PenX = 0, Offset = 0;
  auto Apply = [&] {
    Canvas->SetFont(Symbol ? FSymbolFont.get() : GetFont());
    const Integer Size = Symbol ? FSymbolIndexSize : FIndexSize;
    if (Index) Canvas->GetFont()->SetSize(Size);
    // A pixel height minus a point size, exactly so: it lowers a 7-point index in an 11-pixel font
    // by 4 pixels.
    Offset = Position == pDown ? GetFont()->PixelHeight() - Size : 0;
    Canvas->GetFont()->SetColor(AColor);
  };
  auto Flush = [&](const AnsiString& APending) {
    // Text in the Symbol font is in its character codes: shown with their Unicode characters, in the
    // pinned default font, which has the Greek letters and the mathematical signs.
    const bool Mapped = Symbol && detail::IsSymbolFontName(FSymbolFont->GetName());
    if (Mapped) {
      Canvas->GetFont()->SetName(DefaultFontName);
      const std::string Utf8 = detail::SymbolTextToUtf8(APending);
      if (!AMeasure) TextOutUtf8(Canvas, ARect.Left + PenX, ARect.Top + Offset, Utf8);
      PenX += TextWidthUtf8(Canvas, Utf8);
      Canvas->GetFont()->SetName(FSymbolFont->GetName());
    } else {
      if (!AMeasure) Canvas->TextOut(ARect.Left + PenX, ARect.Top + Offset, APending);
      PenX += Canvas->TextWidth(APending);
    }
  };
  Apply();
  std::size_t Pos = 0;
  AnsiString Pending;
  while (Pos < AText.size() || !Pending.empty()) {
    const std::size_t Slash = AText.find('\\', Pos);
    const std::size_t End = Slash == AnsiString::npos ? AText.size() : Slash;
    Pending.append(AText, Pos, End - Pos);
    Pos = End;
    if (!Pending.empty()) {
      Flush(Pending);
      Pending.clear();
    }
    if (Pos < AText.size() && AText[Pos] == '\\') {
      ++Pos;
      if (Pos < AText.size()) {
        const char Command = AText[Pos++];
        switch (Command) {
          case '^':
            Index = true;
            Position = pUp;
            break;
          case '_':
            Index = true;
            Position = pDown;
            break;
          case '-':
            Index = false;
            Position = pNormal;
            break;
          case 'S': Symbol = true; break;
          case 'N': Symbol = false; break;
          case '\\': Pending.push_back('\\'); break;  // (Pending is empty here)
          default:
            Pending.push_back('\\');
            Pending.push_back(Command);
            break;
        }
        Apply();
      }
    }
  }
  return PenX;
}

void TIndexLabel::DoDrawText(TRect& ARect, Cardinal AFlags) {
  AnsiString Text = GetCaption();
  if ((AFlags & DT_CALCRECT) && (Text.empty() || (GetShowAccelChar() && Text == "&"))) Text += ' ';
  TCanvas* Canvas = GetCanvas();
  Canvas->SetFont(GetFont());
  if (AFlags & DT_CALCRECT) {
    const Integer Width = DrawPass(Text, ARect, GetFont()->GetColor(), true);
    ARect.Right = ARect.Left + Width;
    ARect.Bottom = ARect.Top + Canvas->TextHeight("0");
    return;
  }
  if (GetEnabled()) {
    DrawPass(Text, ARect, GetFont()->GetColor(), false);
    return;
  }
  // Disabled: engraved, the highlight one pixel below and right, the shadow over it.
  TRect Moved = ARect;
  OffsetRect(Moved, 1, 1);
  DrawPass(Text, Moved, clBtnHighlight, false);
  DrawPass(Text, ARect, clBtnShadow, false);
}

void TIndexLabel::Paint() {
  TCanvas* Canvas = GetCanvas();
  const TRect Client = GetClientRect();
  if (!GetTransparent()) {
    Canvas->GetBrush()->SetColor(GetColor());
    Canvas->GetBrush()->SetStyle(bsSolid);
    Canvas->FillRect(Client);
  }
  Canvas->GetBrush()->SetStyle(bsClear);
  TRect R = Client;
  DoDrawText(R, 0);
}

}  // namespace loma
