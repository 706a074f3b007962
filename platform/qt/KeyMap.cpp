/*
 * Two stateless translations of a Qt key event: the key number becomes a virtual key by range
 * arithmetic and a switch, and the key's text becomes code page 1250 bytes. They do not depend on
 * each other, so a key may give text without having a virtual key, or a virtual key without text.
 * Several Qt keys can share one result, because Qt numbers the shifted and the unshifted character
 * apart while the virtual key is the same, as for '=' and '+'.
 */
#include "platform/qt/KeyMap.h"

#include "platform/rtl/CodePage.h"

namespace vcl::detail {

Word QtKeyToVirtualKey(int AQtKey, bool AKeypad) noexcept {
  if (AQtKey >= Qt::Key_A && AQtKey <= Qt::Key_Z) return static_cast<Word>('A' + (AQtKey - Qt::Key_A));
  // Letters, digits and function keys run in sequence on both sides, so an offset is enough:
  // Qt::Key_5 gives '5', or VK_NUMPAD0 + 5 from the keypad.
  if (AQtKey >= Qt::Key_0 && AQtKey <= Qt::Key_9)
    return static_cast<Word>(AKeypad ? VK_NUMPAD0 + (AQtKey - Qt::Key_0) : '0' + (AQtKey - Qt::Key_0));
  if (AQtKey >= Qt::Key_F1 && AQtKey <= Qt::Key_F24) return static_cast<Word>(VK_F1 + (AQtKey - Qt::Key_F1));
  switch (AQtKey) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Clear: return VK_CLEAR;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt:
    case Qt::Key_AltGr: return VK_MENU;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_CapsLock: return VK_CAPITAL;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_NumLock: return VK_NUMLOCK;
    case Qt::Key_ScrollLock: return VK_SCROLL;
    case Qt::Key_Asterisk: return AKeypad ? Word{VK_MULTIPLY} : Word{'8'};
    case Qt::Key_Plus: return AKeypad ? VK_ADD : VK_OEM_PLUS;
    case Qt::Key_Minus: return AKeypad ? VK_SUBTRACT : VK_OEM_MINUS;
    case Qt::Key_Period: return AKeypad ? VK_DECIMAL : VK_OEM_PERIOD;
    case Qt::Key_Slash: return AKeypad ? VK_DIVIDE : VK_OEM_2;
    case Qt::Key_Equal: return VK_OEM_PLUS;
    case Qt::Key_Comma:
    case Qt::Key_Less: return VK_OEM_COMMA;
    case Qt::Key_Underscore: return VK_OEM_MINUS;
    case Qt::Key_Greater: return VK_OEM_PERIOD;
    case Qt::Key_Question: return VK_OEM_2;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return VK_OEM_1;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return VK_OEM_3;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return VK_OEM_4;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return VK_OEM_5;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return VK_OEM_6;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return VK_OEM_7;
    default: return 0;
  }
}

std::vector<unsigned char> KeyTextToCp1250(const QString& AText) {
  std::vector<unsigned char> Result;
  for (qsizetype I = 0; I < AText.size(); ++I) {
    char32_t Code = AText[I].unicode();
    if (AText[I].isHighSurrogate() && I + 1 < AText.size() && AText[I + 1].isLowSurrogate()) {
      Code = QChar::surrogateToUcs4(AText[I], AText[I + 1]);
      ++I;
    }
    unsigned char Byte = 0;
    // A skipped character does not end the loop, so the result may be shorter than the text, or
    // empty.
    if (Code == 0x7F || !UnicodeToCp1250(Code, Byte)) continue;
    Result.push_back(Byte);
  }
  return Result;
}

}  // namespace vcl::detail
