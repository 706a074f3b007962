#pragma once
// The user's decimal separator, which the float edit accepts and reads besides ".".
//
// It is taken once, on first use, from the numeric convention of the environment's locale: the
// locale that LC_ALL, else LC_NUMERIC, else LANG names (the C library's resolution of the empty
// locale name). The separator must be one character of code page 1250 that is not a digit, a sign or
// an exponent letter; otherwise (and when the locale is unknown or is C/POSIX) it is ".".
#include "lomacomp/Export.h"

namespace loma {

LOMA_COMP_API char GetDecimalSeparator();
// Replaces the separator for the whole program (a program with its own setting, or a test); a
// character that cannot be a separator (see above) gives ".".
LOMA_COMP_API void SetDecimalSeparator(char AValue);
// The separator of the named locale ("" for the environment's), as described above.
LOMA_COMP_API char DecimalSeparatorOfLocale(const char* ALocaleName);

}  // namespace loma
