#pragma once
// The small types the validating edits share: the set of byte characters an edit accepts, the
// inactive alignment, the exit checks, the handler types of the edits' events, and the border inset
// that edit and edit button compute alike.
#include <bitset>

#include "lomacomp/Export.h"
#include "platform/rtl/Delegate.h"
#include "platform/rtl/Set.h"
#include "platform/vcl/Controls.h"

namespace loma {

// A set of the 256 byte characters (code page 1250).
class TCharSet {
 public:
  TCharSet() = default;
  // The characters of AChars.
  TCharSet(std::initializer_list<char> AChars) {
    for (char C : AChars) Include(C);
  }
  static TCharSet All() {
    TCharSet S;
    S.FBits.set();
    return S;
  }
  // The characters AFirst..ALast.
  static TCharSet Range(char AFirst, char ALast) {
    TCharSet S;
    for (int C = static_cast<unsigned char>(AFirst); C <= static_cast<unsigned char>(ALast); ++C) S.FBits.set(C);
    return S;
  }
  bool Contains(char C) const noexcept { return FBits.test(static_cast<unsigned char>(C)); }
  TCharSet& Include(char C) noexcept {
    FBits.set(static_cast<unsigned char>(C));
    return *this;
  }
  TCharSet& Exclude(char C) noexcept {
    FBits.reset(static_cast<unsigned char>(C));
    return *this;
  }
  std::size_t Count() const noexcept { return FBits.count(); }
  TCharSet operator+(const TCharSet& A) const noexcept {
    TCharSet S;
    S.FBits = FBits | A.FBits;
    return S;
  }
  TCharSet operator-(const TCharSet& A) const noexcept {
    TCharSet S;
    S.FBits = FBits & ~A.FBits;
    return S;
  }
  bool operator==(const TCharSet&) const = default;

 private:
  std::bitset<256> FBits;
};

// How the text is aligned while the edit does not have the focus.
enum TInactiveAlign { iaLeft, iaRight };
VCL_ENUM_INFO(TInactiveAlign, iaLeft, iaRight)

// The checks run when the user leaves the edit.
enum TExitCheck { ecFormat, ecRange };
VCL_ENUM_INFO(TExitCheck, ecFormat, ecRange)
using TExitChecks = vcl::TSet<TExitCheck>;

// Handlers of the edits' events; Sender is the edit.
using TConvertCharEvent = vcl::TDelegate<char(vcl::TObject* Sender, char Key)>;
using TCheckValueEvent = vcl::TDelegate<bool(vcl::TObject* Sender)>;
using TFormatValueEvent = vcl::TDelegate<void(vcl::TObject* Sender)>;
using TInvalidValueEvent = vcl::TDelegate<void(vcl::TObject* Sender, const vcl::AnsiString& Text)>;
using TChangedValueEvent = vcl::TDelegate<void(vcl::TObject* Sender)>;
using TEditButtonClickEvent = vcl::TDelegate<void(vcl::TObject* Sender)>;

// The border inset e of an edit or edit button: 2 for a sunken (3D) single border, 1 for a flat one,
// 0 without a border.
constexpr vcl::Integer BorderInset(vcl::TBorderStyle AStyle, bool ACtl3D) noexcept {
  return AStyle == vcl::bsSingle ? 1 + (ACtl3D ? 1 : 0) : 0;
}

}  // namespace loma
