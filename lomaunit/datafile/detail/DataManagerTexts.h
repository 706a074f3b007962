/*
 * Gives the data manager its Czech message texts from one shared constant table. Each text is a
 * literal put through the _cp suffix, so the table holds strings ready to use in the code page.
 * DataManagerTexts builds the table on its first call and hands out the same read-only instance
 * afterwards.
 */
#pragma once
// The data manager's messages and error-list lines (code page 1250).
#include <string>

#include "platform/rtl/CodePage.h"

namespace loma::detail {

using namespace vcl::literals;

struct TDataManagerTexts {
  vcl::AnsiString BadMode = "Chybný mód pro Create."_cp;
  vcl::AnsiString NotExists = "Soubor nelze otevřít - neexistuje."_cp;
  vcl::AnsiString InUse = "Soubor nelze otevřít - je právě používán."_cp;
  vcl::AnsiString InitFailed = "Chyba při inicializaci obslužných dat."_cp;
  vcl::AnsiString WrongProgram = "Soubor neobsahuje data pro tento program."_cp;
  vcl::AnsiString ServiceUnreadable = "Chyba při načítání obslužných dat."_cp;
  vcl::AnsiString LoadFromHandle = "LoadFromHandle - nepodařilo se načíst data."_cp;
  vcl::AnsiString BlocksOpen = "Některé bloky jsou otevřeny."_cp;
  vcl::AnsiString StoreToHandle = "StoreToHandle - nepodařilo se předat data."_cp;
  vcl::AnsiString Closed = "Správce dat je již uzavřen."_cp;
  vcl::AnsiString NotOpenRead = "PrepareRead - pokus o čtení z neotevřeného bloku."_cp;
  // A fragment, not a whole message: it leaves a parenthesis open, so the number and the closing
  // bracket have to follow it.
  vcl::AnsiString OutsideBlock = " - pozice mimo blok (číslo "_cp;
  vcl::AnsiString Occupied = " je obsazen."_cp;
  vcl::AnsiString NotRegistered = " není registrován."_cp;
  vcl::AnsiString ForWriting = " je zpřístupněn pro zápis."_cp;
  vcl::AnsiString ForReading = " je zpřístupněn pro čtení."_cp;
  vcl::AnsiString ToDelete = " je určen ke smazání."_cp;
  vcl::AnsiString Accessed = " je již zpřístupněn."_cp;
};

// The function-local static is built on first use, so code running during static initialisation
// can call this too.
inline const TDataManagerTexts& DataManagerTexts() {
  static const TDataManagerTexts Texts;
  return Texts;
}

}  // namespace loma::detail
