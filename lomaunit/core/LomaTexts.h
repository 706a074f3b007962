#pragma once
// The library's own texts (code page 1250), each converted once from its UTF-8 source.
#include "lomaunit/Export.h"
#include "platform/rtl/Types.h"

namespace loma::texts {

// "Interní chyba: ", the prefix of internal errors.
LOMA_UNIT_API const vcl::AnsiString& InternalErrorPrefix();
// "Čtení neregistrovaného objektu %s!", the text of loading an unregistered class.
LOMA_UNIT_API const vcl::AnsiString& UnregisteredObject();

}  // namespace loma::texts
