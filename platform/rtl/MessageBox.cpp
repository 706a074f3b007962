/*
 * Routes message boxes through an atomic handler pointer, with a second pointer for the visual box
 * that only the default handler consults. Either can be replaced while other threads show boxes.
 */
#include "platform/rtl/MessageBox.h"

#include <atomic>
#include <cstdio>

#include "platform/rtl/CodePage.h"

namespace vcl {

namespace {

std::atomic<detail::TVisualMessageBox> GVisualBox{nullptr};

int DefaultHandler(HWND AOwner, const AnsiString& AText, const AnsiString& ACaption, Cardinal AType) {
  // Loaded once, so the pointer tested is the one called.
  if (const auto Box = GVisualBox.load()) return Box(AOwner, AText, ACaption, AType);
  std::fprintf(stderr, "[%s] %s\n", Cp1250ToUtf8(ACaption).c_str(), Cp1250ToUtf8(AText).c_str());
  std::fflush(stderr);
  return DefaultMessageBoxAnswer(AType);
}

std::atomic<TMessageBoxHandler> GHandler{&DefaultHandler};

}  // namespace

TMessageBoxHandler SetMessageBoxHandler(TMessageBoxHandler AHandler) noexcept {
  // Null is replaced before the exchange, so MessageBoxA can call the handler unchecked.
  return GHandler.exchange(AHandler ? AHandler : &DefaultHandler);
}

int MessageBoxA(HWND AOwner, const AnsiString& AText, const AnsiString& ACaption, Cardinal AType) {
  return GHandler.load()(AOwner, AText, ACaption, AType);
}

int DefaultMessageBoxAnswer(Cardinal AType) noexcept {
  // The low four bits select the buttons: 0x24 (MB_YESNO with MB_ICONQUESTION) masks to 4 and
  // answers IDYES.
  switch (AType & 0x0F) {
    case MB_ABORTRETRYIGNORE: return IDABORT;
    case MB_YESNOCANCEL:
    case MB_YESNO: return IDYES;
    case MB_RETRYCANCEL: return IDRETRY;
    default: return IDOK;
  }
}

namespace detail {
void SetVisualMessageBox(TVisualMessageBox ABox) noexcept {
  GVisualBox.store(ABox);
}
}  // namespace detail

}  // namespace vcl
