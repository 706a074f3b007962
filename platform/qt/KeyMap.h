#pragma once
// Translation of Qt key events into the platform's virtual key codes and code page 1250 characters.
#include <QString>
#include <vector>

#include "platform/Export.h"
#include "platform/vcl/Messages.h"

namespace vcl::detail {

// The virtual key of a Qt key (Qt::Key); AKeypad for keys of the numeric keypad. 0 when the key has no
// virtual key (it still types its characters).
LOMA_PLATFORM_API Word QtKeyToVirtualKey(int AQtKey, bool AKeypad) noexcept;
// The code page 1250 characters of a key's text; characters that code page 1250 cannot hold are left
// out, and so is the delete character that some keyboards type.
LOMA_PLATFORM_API std::vector<unsigned char> KeyTextToCp1250(const QString& AText);

}  // namespace vcl::detail
