#pragma once
// Registration of components on the palette pages of a form designer.
#include <initializer_list>
#include <vector>

#include "platform/Export.h"
#include "platform/rtl/Component.h"

namespace vcl {

// Registers the component classes on the palette page APage (and as classes the form files can
// create). Registering a class on the same page again keeps one entry.
LOMA_PLATFORM_API void RegisterComponents(const AnsiString& APage,
                                          std::initializer_list<const TComponentClass*> AClasses);
// The classes registered on a page, in registration order.
LOMA_PLATFORM_API std::vector<const TComponentClass*> GetPaletteComponents(const AnsiString& APage);
LOMA_PLATFORM_API std::vector<AnsiString> GetPalettePages();

}  // namespace vcl
