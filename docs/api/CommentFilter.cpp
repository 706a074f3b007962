#include "CommentFilter.h"

#include <cctype>
#include <vector>

namespace lomadoc {
namespace {

struct TLine {
  std::string Text;
  bool Pre = false;                           // a preprocessor line or its continuation
  std::size_t CommentAt = std::string::npos;  // the // outside literals
  std::string Code;                           // the text before it, literals emptied
  std::size_t Indent = 0;                     // the first character that is not a space
};

bool IsBlank(std::string_view A) {
  for (char C : A)
    if (!std::isspace(static_cast<unsigned char>(C))) return false;
  return true;
}

std::string_view Trim(std::string_view A) {
  while (!A.empty() && std::isspace(static_cast<unsigned char>(A.front()))) A.remove_prefix(1);
  while (!A.empty() && std::isspace(static_cast<unsigned char>(A.back()))) A.remove_suffix(1);
  return A;
}

bool StartsWithWord(std::string_view A, std::string_view AWord) {
  if (A.substr(0, AWord.size()) != AWord) return false;
  return A.size() == AWord.size() ||
         !(std::isalnum(static_cast<unsigned char>(A[AWord.size()])) || A[AWord.size()] == '_');
}

// Splits a line into its code (string and character literals emptied) and its trailing comment.
void Scan(TLine& ALine) {
  const std::string& T = ALine.Text;
  ALine.Indent = T.find_first_not_of(" \t");
  if (ALine.Indent == std::string::npos) ALine.Indent = T.size();
  char Quote = 0;
  for (std::size_t I = 0; I < T.size(); ++I) {
    const char C = T[I];
    if (Quote) {
      if (C == '\\') {
        ++I;
      } else if (C == Quote) {
        Quote = 0;
        ALine.Code += C;
      }
      continue;
    }
    if (C == '/' && I + 1 < T.size() && T[I + 1] == '/') {
      ALine.CommentAt = I;
      return;
    }
    // A quote between digits is a digit separator (1'000), not a character literal.
    if (C == '"' || (C == '\'' && !(I > 0 && std::isalnum(static_cast<unsigned char>(T[I - 1]))))) Quote = C;
    ALine.Code += C;
  }
}

bool IsCommentOnly(const TLine& A) {
  return !A.Pre && A.CommentAt != std::string::npos && A.CommentAt == A.Indent;
}

bool IsAccessLabel(std::string_view ACode) {
  ACode = Trim(ACode);
  for (std::string_view L : {"public:", "protected:", "private:"})
    if (ACode == L) return true;
  return false;
}

// Class macros that declare nothing Doxygen shows: a comment above them belongs to no declaration.
bool IsSilentMacro(std::string_view ACode) {
  ACode = Trim(ACode);
  for (std::string_view M : {"VCL_ENUM_INFO", "LOMA_DECLARE_CLASS", "VCL_DECLARE_CLASS", "VCL_DECLARE_COMPONENT",
                             "VCL_DECLARE_PERSISTENT", "VCL_DECLARE_COLLECTION_ITEM", "VCL_NEW_OF_CLASS"})
    if (ACode.substr(0, M.size()) == M && ACode.size() > M.size() && ACode[M.size()] == '(') return true;
  return false;
}

// The text before a brace opens a scope whose members are documented (a namespace, a class, an
// enumeration), not a function body or an initializer.
bool OpensScope(std::string_view APending) {
  std::string_view P = Trim(APending);
  for (bool Again = true; Again;) {
    Again = false;
    for (std::string_view L : {"public:", "protected:", "private:"})
      if (P.substr(0, L.size()) == L) {
        P = Trim(P.substr(L.size()));
        Again = true;
      }
  }
  if (StartsWithWord(P, "template")) {
    const std::size_t Open = P.find('<');
    if (Open == std::string_view::npos) return false;
    int Depth = 0;
    std::size_t I = Open;
    for (; I < P.size(); ++I) {
      if (P[I] == '<') ++Depth;
      if (P[I] == '>' && --Depth == 0) break;
    }
    if (I >= P.size()) return false;
    P = Trim(P.substr(I + 1));
  }
  if (StartsWithWord(P, "typedef")) P = Trim(P.substr(7));
  if (StartsWithWord(P, "inline")) P = Trim(P.substr(6));
  if (StartsWithWord(P, "namespace") || P.substr(0, 8) == "extern \"") return true;
  for (std::string_view K : {"class", "struct", "union", "enum"})
    if (StartsWithWord(P, K)) return P.find_first_of("=(") == std::string_view::npos;
  return false;
}

// The comment text made literal for Doxygen: its command and markup characters escaped outside
// `code spans` and "quoted texts" (Doxygen shows both as written; a quote without its closing quote
// on the line opens nothing). An underscore after a backslash is escaped too: Doxygen 1.9 reads
// \\_ as the unknown command \_ when it makes the brief description.
std::string Escape(std::string_view AText) {
  std::string Result;
  char Span = 0;  // the quote or backtick of the span the text is in
  char Last = 0;
  for (std::size_t I = 0; I < AText.size(); ++I) {
    const char C = AText[I];
    if (Span) {
      if (C == Span) Span = 0;
    } else if ((C == '`' || C == '"') && AText.find(C, I + 1) != std::string_view::npos) {
      Span = C;
    } else {
      if (C == '_' && Last == '\\') Result += '\\';
      switch (C) {
        case '\\':
        case '@':
        case '<':
        case '>':
        case '&':
        case '#':
        case '$':
        case '%': Result += '\\'; break;
        default: break;
      }
    }
    Result += C;
    Last = C;
  }
  return Result;
}

std::string AsDoc(const TLine& A, std::string_view AMark) {
  return A.Text.substr(0, A.CommentAt) + std::string(AMark) + Escape(std::string_view(A.Text).substr(A.CommentAt + 2));
}

// A line of a comment block indented beyond the block's text (three spaces or more after the //)
// belongs to an example or a table.
bool IsIndentedText(const TLine& A) {
  return A.Text.compare(A.CommentAt + 2, 3, "   ") == 0 && !IsBlank(std::string_view(A.Text).substr(A.CommentAt + 2));
}

// A comment block turned into documentation: its indented lines become code blocks, shown as they
// are written (the \code and \endcode commands join the first and the last line of each run).
void AsDocBlock(std::vector<TLine>& ALines, std::size_t ABegin, std::size_t AEnd) {
  for (std::size_t K = ABegin; K < AEnd;) {
    if (!IsIndentedText(ALines[K])) {
      ALines[K].Text = AsDoc(ALines[K], "///");
      ++K;
      continue;
    }
    std::size_t Last = K;
    while (Last + 1 < AEnd && IsIndentedText(ALines[Last + 1])) ++Last;
    for (std::size_t J = K; J <= Last; ++J) {
      TLine& L = ALines[J];
      const std::size_t Text = L.Text.find_first_not_of(' ', L.CommentAt + 2);
      std::string Line = L.Text.substr(0, L.CommentAt) + "///" + L.Text.substr(L.CommentAt + 2, Text - L.CommentAt - 2);
      if (J == K) Line += "\\code ";
      Line += L.Text.substr(Text);
      if (J == Last) Line += " \\endcode";  // after a space: Doxygen misses it after a parenthesis
      L.Text = Line;
    }
    K = Last + 1;
  }
}

class TFilter {
 public:
  explicit TFilter(std::vector<TLine>& ALines) : FLines(ALines) {}

  void Run() {
    std::size_t TrailingColumn = std::string::npos;  // the column of the last line's documenting comment
    bool SeenCode = false;
    for (std::size_t I = 0; I < FLines.size();) {
      TLine& L = FLines[I];
      if (IsCommentOnly(L)) {
        std::size_t End = I;
        while (End < FLines.size() && IsCommentOnly(FLines[End])) ++End;
        // Lines that continue the comment at the end of the line above.
        while (I < End && TrailingColumn != std::string::npos && FLines[I].CommentAt == TrailingColumn) {
          FLines[I].Text = AsDoc(FLines[I], "///<");
          ++I;
        }
        TrailingColumn = std::string::npos;
        if (I == End) continue;
        if (!SeenCode) {
          AsDocBlock(FLines, I, End);
          FLines[End - 1].Text += " \\file";
          SeenCode = true;  // only the first block describes the file
        } else if (!InBody() && End < FLines.size() && Documentable(FLines[End])) {
          AsDocBlock(FLines, I, End);
        }
        I = End;
        continue;
      }
      TrailingColumn = std::string::npos;
      if (!IsBlank(L.Text) && !(L.Pre && StartsWithWord(Trim(L.Code), "#pragma"))) SeenCode = true;
      if (L.Pre) {
        if (L.CommentAt != std::string::npos && StartsWithWord(Trim(L.Code), "#define") &&
            Trim(L.Code).back() != '\\') {
          L.Text = AsDoc(L, "///<");
          TrailingColumn = L.CommentAt;
        }
        ++I;
        continue;
      }
      const bool BodyBefore = InBody();
      Braces(L.Code);
      if (L.CommentAt != std::string::npos && !BodyBefore && !InBody()) {
        const std::string_view Code = Trim(L.Code);
        if (!Code.empty() && Code.front() != '}' && Code.back() != '{' && !IsAccessLabel(Code) &&
            !StartsWithWord(Code, "namespace")) {
          L.Text = AsDoc(L, "///<");
          TrailingColumn = L.CommentAt;
        }
      }
      ++I;
    }
  }

 private:
  bool InBody() const {
    for (bool Scope : FScopes)
      if (!Scope) return true;
    return false;
  }

  bool Documentable(const TLine& A) const {
    if (IsBlank(A.Text)) return false;
    const std::string_view Code = Trim(A.Code);
    if (A.Pre) return StartsWithWord(Code, "#define");
    return !Code.empty() && Code.front() != '}' && !IsAccessLabel(Code) && !IsSilentMacro(Code);
  }

  void Braces(std::string_view ACode) {
    for (char C : ACode) {
      if (C == '{') {
        FScopes.push_back(!InBody() && OpensScope(FPending));
        FPending.clear();
      } else if (C == '}') {
        if (!FScopes.empty()) FScopes.pop_back();
        FPending.clear();
      } else if (C == ';') {
        FPending.clear();
      } else {
        FPending += C;
      }
    }
    FPending += ' ';
  }

  std::vector<TLine>& FLines;
  std::vector<bool> FScopes;  // the open braces: true for a scope, false for a body or initializer
  std::string FPending;       // the code since the last brace or semicolon
};

}  // namespace

std::string FilterHeader(std::string_view AText) {
  std::vector<TLine> Lines;
  bool Continued = false;
  for (std::size_t Start = 0; Start < AText.size();) {
    std::size_t End = AText.find('\n', Start);
    if (End == std::string_view::npos) End = AText.size();
    TLine L;
    L.Text = std::string(AText.substr(Start, End - Start));
    Scan(L);
    const std::string_view Trimmed = Trim(L.Text);
    L.Pre = Continued || (!Trimmed.empty() && Trimmed.front() == '#');
    Continued = L.Pre && !L.Text.empty() && L.Text.back() == '\\';
    Lines.push_back(std::move(L));
    Start = End + 1;
  }
  TFilter(Lines).Run();
  std::string Result;
  for (const TLine& L : Lines) {
    Result += L.Text;
    Result += '\n';
  }
  if (!AText.empty() && AText.back() != '\n' && !Result.empty()) Result.pop_back();
  return Result;
}

}  // namespace lomadoc
