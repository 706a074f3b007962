/*
 * Each text is a local static returned by reference, so it is built on the first call and shared
 * by later ones. ShowMessage puts a given text into a modal box and takes its caption from the
 * same set of texts.
 */
#include "lomaunit/html/HobHTMLTexts.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/MessageBox.h"

namespace loma::html {

using vcl::literals::operator""_cp;

const vcl::AnsiString& SGeneratorName() {
  static const vcl::AnsiString S = "HobHTML Creator version 2.8";
  return S;
}
const vcl::AnsiString& SMessageCaption() {
  static const vcl::AnsiString S = "HobHTML Creator";
  return S;
}
const vcl::AnsiString& SCannotCreateFile() {
  // The accented letters need the _cp conversion; the other literals are plain ASCII and do
  // without it.
  static const vcl::AnsiString S = "Nelze vytvořit soubor pro výstup."_cp;
  return S;
}
const vcl::AnsiString& SFontAllNone() {
  static const vcl::AnsiString S = "Nastaveno vse na NONE a tak se prikaz FONT nemusi pouzit.";
  return S;
}
const vcl::AnsiString& SBaseFontAllNone() {
  static const vcl::AnsiString S = "Nastaveno vse na NONE a tak se prikaz BASEFONT nemusi pouzit.";
  return S;
}
const vcl::AnsiString& STableColorsNoBorder() {
  static const vcl::AnsiString S =
      "Nastaveny barvy pro tabulku, ale k tomu se musi take nastavit border. HTML to vyzaduje.";
  return S;
}
const vcl::AnsiString& SUnknownCommand() {
  static const vcl::AnsiString S = "Chybny znak v textu, neumim rozpoznat - ";
  return S;
}
const vcl::AnsiString& SObjectWithoutClassID() {
  static const vcl::AnsiString S = "Musite zadat ClassID objektu. Prazdny objekt nelze vlozit.\n\rPrikaz ignoruji.";
  return S;
}

void ShowMessage(const vcl::AnsiString& AText, vcl::Cardinal AType) {
  // MB_OK is zero, so button bits passed in AType would change the buttons; pass icon bits only.
  vcl::MessageBoxA(nullptr, AText, SMessageCaption(), vcl::MB_OK | AType);
}

}  // namespace loma::html
