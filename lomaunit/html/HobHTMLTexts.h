#pragma once
// The texts of the HTML report writer, in code page 1250, and the message box it reports with.
#include "lomaunit/Export.h"
#include "platform/rtl/Types.h"

namespace loma::html {

LOMA_UNIT_API const vcl::AnsiString& SGeneratorName();        // "HobHTML Creator version 2.8"
LOMA_UNIT_API const vcl::AnsiString& SMessageCaption();       // "HobHTML Creator"
LOMA_UNIT_API const vcl::AnsiString& SCannotCreateFile();     // "Nelze vytvořit soubor pro výstup."
LOMA_UNIT_API const vcl::AnsiString& SFontAllNone();          // FONT with nothing set
LOMA_UNIT_API const vcl::AnsiString& SBaseFontAllNone();      // BASEFONT with nothing set
LOMA_UNIT_API const vcl::AnsiString& STableColorsNoBorder();  // border colours without a border
LOMA_UNIT_API const vcl::AnsiString& SUnknownCommand();       // followed by the letter
LOMA_UNIT_API const vcl::AnsiString& SObjectWithoutClassID();

// A modal box without owner window, captioned "HobHTML Creator", with an OK button and AType's icon.
LOMA_UNIT_API void ShowMessage(const vcl::AnsiString& AText, vcl::Cardinal AType);

}  // namespace loma::html
