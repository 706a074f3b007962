/*
 * Builds the Czech message that tells the user the permitted range, with brackets showing whether
 * each bound is included.
 */
#include "lomacomp/edits/detail/RangeMessage_p.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Format.h"

namespace loma::detail {

using namespace vcl::literals;

vcl::AnsiString RangeMessage(bool AIncludeMin, const vcl::AnsiString& AMin, const vcl::AnsiString& AMax,
                             bool AIncludeMax, bool AIncludeZero) {
  static const vcl::AnsiString Pattern = "Hodnota musí být v rozsahu %s%s, %s%s%s."_cp;
  static const vcl::AnsiString ZeroNote = " mimo nulu";
  // An excluded 0, an included 10 and a forbidden zero give "(0, 10> mimo nulu".
  return vcl::Format(Pattern, {AIncludeMin ? "<" : "(", AMin, AMax, AIncludeMax ? ">" : ")",
                               AIncludeZero ? vcl::AnsiString() : ZeroNote});
}

}  // namespace loma::detail
