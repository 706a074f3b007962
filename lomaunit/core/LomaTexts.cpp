/*
 * Holds two message texts; each is converted on the first call to its function and returned by
 * reference from then on.
 */
#include "lomaunit/core/LomaTexts.h"

#include "platform/rtl/CodePage.h"

namespace loma::texts {

using namespace vcl::literals;

const vcl::AnsiString& InternalErrorPrefix() {
  static const vcl::AnsiString Text = "Interní chyba: "_cp;
  return Text;
}

const vcl::AnsiString& UnregisteredObject() {
  static const vcl::AnsiString Text = "Čtení neregistrovaného objektu %s!"_cp;
  return Text;
}

}  // namespace loma::texts
