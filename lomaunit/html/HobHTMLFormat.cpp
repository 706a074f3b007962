#include "lomaunit/html/HobHTMLFormat.h"

namespace loma::html {

vcl::AnsiString FormatedTextToHTML(const vcl::AnsiString& AText, void (*AOnUnknown)(char ALetter)) {
  // The closing commands appended last end whatever the text left open; they also guarantee that a
  // backslash which starts a command always has a letter after it.
  const vcl::AnsiString S = AText + "\\N\\-";
  bool Symbol = false, Bold = false, Italic = false, Sup = false, Sub = false;
  vcl::AnsiString Out;
  Out.reserve(S.size() + 32);
  for (std::size_t I = 0; I < S.size(); ++I) {
    const char C = S[I];
    const bool AfterBackslash = I > 0 && S[I - 1] == '\\';
    if (C != '\\' && !AfterBackslash) {
      Out += C;
    } else if (AfterBackslash) {
      // The command letter (or a second backslash) was handled with the backslash before it.
    } else {
      const char K = S[I + 1];
      switch (K) {
        case 'B':
          if (Bold) Out += "</B>";
          Out += "<B>", Bold = true;
          break;
        case 'I':
          if (Italic) Out += "</I>";
          Out += "<I>", Italic = true;
          break;
        case '^':
          if (Sup) Out += "</SUP>";
          Out += "<SUP>", Sup = true;
          break;
        case '_':
          if (Sub) Out += "</SUB>";
          Out += "<SUB>", Sub = true;
          break;
        case 'S':
          if (Symbol) Out += "</FONT>";
          Out += "<FONT Face=Symbol>", Symbol = true;
          break;
        case 'N':
          if (Symbol) Out += "</FONT>";
          Symbol = false;
          break;
        case '-':
          if (Bold) Out += "</B>";
          if (Italic) Out += "</I>";
          if (Sup) Out += "</SUP>";
          if (Sub) Out += "</SUB>";
          Bold = Italic = Sup = Sub = false;
          break;
        default:
          if (AOnUnknown) AOnUnknown(K);
          break;
      }
    }
  }
  return Out;
}

}  // namespace loma::html
