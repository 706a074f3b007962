#pragma once
// One input for the index label: the label's settings decoded from the input's first bytes, the rest
// its caption (at most 200 bytes), painted into an offscreen bitmap. Beside painting without a fault
// in bounded time, the markup must mean what it says: the caption is rewritten in a canonical form —
// every run of state commands between two pieces of text replaced by the fewest commands that reach
// the same state (at least one, so that the text stays split there), a run after the last text
// dropped, a backslash at the end dropped — and the canonical caption must paint the same pixels.
// Anything else aborts, so that the fuzzer and the corpus replay report it.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "VisualInput.h"
#include "lomacomp/display/IndLabel.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Messages.h"

namespace loma::fuzz {

inline constexpr const char* kIndexLabel = "index label";

struct TIndexLabelCase {
  enum : vcl::Byte { fDisabled = 1, fTransparent = 2, fOtherSymbolFont = 4, fBold = 8 };
  vcl::Byte Flags = 0;
  vcl::ShortInt IndexSize = 7;
  vcl::ShortInt SymbolIndexSize = 7;
  vcl::ShortInt FontSize = 8;
  std::string Caption;
};

inline constexpr std::size_t kIndexLabelHead = 4;
inline constexpr std::size_t kIndexLabelCaption = 200;

inline std::string EncodeIndexLabelCase(const TIndexLabelCase& A) {
  std::string Out(kIndexLabelHead, '\0');
  Out[0] = static_cast<char>(A.Flags);
  Out[1] = static_cast<char>(A.IndexSize);
  Out[2] = static_cast<char>(A.SymbolIndexSize);
  Out[3] = static_cast<char>(A.FontSize);
  return Out + A.Caption;
}

inline TIndexLabelCase DecodeIndexLabelCase(const unsigned char* AData, std::size_t ASize) {
  unsigned char Head[kIndexLabelHead] = {};
  std::memcpy(Head, AData, std::min(ASize, kIndexLabelHead));
  TIndexLabelCase C;
  C.Flags = Head[0];
  C.IndexSize = static_cast<vcl::ShortInt>(Head[1]);
  C.SymbolIndexSize = static_cast<vcl::ShortInt>(Head[2]);
  C.FontSize = static_cast<vcl::ShortInt>(Head[3]);
  if (ASize > kIndexLabelHead)
    C.Caption.assign(reinterpret_cast<const char*>(AData) + kIndexLabelHead,
                     std::min(ASize - kIndexLabelHead, kIndexLabelCaption));
  return C;
}

// The caption with each run of state commands reduced to the fewest commands reaching the same state.
inline std::string CanonicalMarkup(const std::string& ACaption) {
  enum TLine { lUp, lNormal, lDown };
  bool Symbol = false, RunSymbol = false;
  TLine Line = lNormal, RunLine = lNormal;
  bool InRun = false;
  std::string Out;
  auto LineCommand = [](TLine L) { return L == lUp ? "\\^" : L == lDown ? "\\_" : "\\-"; };
  auto EndRun = [&] {
    if (!InRun) return;
    InRun = false;
    const bool SymbolChanged = RunSymbol != Symbol, LineChanged = RunLine != Line;
    if (SymbolChanged) Out += RunSymbol ? "\\S" : "\\N";
    if (LineChanged || !SymbolChanged) Out += LineCommand(RunLine);
    Symbol = RunSymbol;
    Line = RunLine;
  };
  for (std::size_t I = 0; I < ACaption.size(); ++I) {
    const char C = ACaption[I];
    if (C != '\\') {
      EndRun();
      Out += C;
      continue;
    }
    if (I + 1 == ACaption.size()) break;  // dropped
    const char Command = ACaption[++I];
    if (!InRun) {
      InRun = true;
      RunSymbol = Symbol;
      RunLine = Line;
    }
    switch (Command) {
      case '^': RunLine = lUp; break;
      case '_': RunLine = lDown; break;
      case '-': RunLine = lNormal; break;
      case 'S': RunSymbol = true; break;
      case 'N': RunSymbol = false; break;
      default:  // text: one backslash, or the backslash and the character
        EndRun();
        Out += '\\';
        Out += Command;
        break;
    }
  }
  return Out;  // a run after the last text draws nothing
}

inline constexpr int kIndexLabelWidth = 160, kIndexLabelHeight = 24;

// The label painted with ACaption, pixel by pixel.
inline std::vector<vcl::TColor> PaintIndexLabel(TIndexLabel& ALabel, const std::string& ACaption) {
  ALabel.SetCaption(ACaption);
  vcl::TBitmap Bitmap;
  Bitmap.SetSize(kIndexLabelWidth, kIndexLabelHeight);
  vcl::TCanvas* Canvas = Bitmap.GetCanvas();
  Canvas->GetBrush()->SetColor(vcl::clFuchsia);
  Canvas->FillRect({0, 0, kIndexLabelWidth, kIndexLabelHeight});
  Outcome(kIndexLabel, [&] { ALabel.Perform(vcl::WM_PAINT, reinterpret_cast<vcl::WPARAM>(Canvas->GetHandle()), 0); });
  std::vector<vcl::TColor> Pixels;
  Pixels.reserve(kIndexLabelWidth * kIndexLabelHeight);
  for (int Y = 0; Y < kIndexLabelHeight; ++Y)
    for (int X = 0; X < kIndexLabelWidth; ++X) Pixels.push_back(Canvas->GetPixel(X, Y));
  return Pixels;
}

inline void PaintIndexLabelInput(const unsigned char* AData, std::size_t ASize) {
  EnsureApplication();
  const TIndexLabelCase C = DecodeIndexLabelCase(AData, ASize);
  TIndexLabel Label(nullptr);
  Label.SetBounds(0, 0, kIndexLabelWidth, kIndexLabelHeight);
  Label.SetColor(vcl::clWhite);
  Label.SetEnabled((C.Flags & TIndexLabelCase::fDisabled) == 0);
  Label.SetTransparent((C.Flags & TIndexLabelCase::fTransparent) != 0);
  Label.GetFont()->SetSize(C.FontSize);
  if (C.Flags & TIndexLabelCase::fBold) Label.GetFont()->SetStyle({vcl::fsBold});
  Label.GetSymbolFont()->SetSize(C.FontSize);
  if (C.Flags & TIndexLabelCase::fOtherSymbolFont) Label.GetSymbolFont()->SetName(vcl::DefaultFontName);
  Label.SetIndexSize(C.IndexSize);
  Label.SetSymbolIndexSize(C.SymbolIndexSize);
  const auto Painted = PaintIndexLabel(Label, C.Caption);
  const std::string Canonical = CanonicalMarkup(C.Caption);
  if (Canonical != C.Caption && PaintIndexLabel(Label, Canonical) != Painted) {
    std::fprintf(stderr, "caption [%s], canonical [%s]\n", C.Caption.c_str(), Canonical.c_str());
    VisualFinding(kIndexLabel, "a caption and its canonical markup paint different pixels");
  }
  // Qt trims its font and glyph caches from the event loop, as an application's loop would.
  vcl::Application()->ProcessMessages();
}

}  // namespace loma::fuzz
