#pragma once
// One input for the cursor list's "Image" property: the first two bytes are the item's CursorID
// (little-endian), the rest the property's bytes, read from a form text with a cursor list of one
// item. Only the library's own exceptions may leave the reader; exactly the images of 264 bytes are
// accepted; an accepted image is the item's image byte for byte, its cursor exists and shows the masks
// (AND 1 / XOR 0 transparent, AND 0 / XOR 0 black, AND 0 / XOR 1 white), the screen holds a cursor
// under a non-zero identifier, and the list written again reads back to the same image and the same
// text. Anything else aborts, so that the fuzzer and the corpus replay report it.
#include <QCursor>
#include <QImage>
#include <QPixmap>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "VisualInput.h"
#include "lomacomp/display/DaxCursor.h"
#include "platform/rtl/FormFile.h"

namespace loma::fuzz {

inline constexpr const char* kCursor = "cursor image";

// The form text of a cursor list whose one item has the identifier AId and the image bytes AImage.
inline std::string CursorListText(std::int16_t AId, const std::string& AImage) {
  static const char Hex[] = "0123456789ABCDEF";
  std::string Text = "object Cursors: TCursorList\n  Items = <\n    item\n      Name = 'crFuzz'\n";
  if (AId != 0) Text += "      CursorID = " + std::to_string(AId) + "\n";
  Text += "      Image = {";
  for (const unsigned char C : AImage) {
    Text += Hex[C >> 4];
    Text += Hex[C & 15];
  }
  Text += "}\n    end>\nend\n";
  return Text;
}

inline std::unique_ptr<TCursorList> ReadCursorList(const std::string& AText) {
  std::unique_ptr<vcl::TComponent> Root;
  if (!Outcome(kCursor, [&] { Root.reset(vcl::TextToComponent(AText)); })) return nullptr;
  auto* List = dynamic_cast<TCursorList*>(Root.get());
  if (!List) VisualFinding(kCursor, "the form read is not a cursor list");
  Root.release();
  return std::unique_ptr<TCursorList>(List);
}

// The item's cursor shows its masks where they mean one thing on every platform.
inline void CheckCursorPixels(const TCursorListItem& AItem) {
  const auto* Cursor = reinterpret_cast<const QCursor*>(AItem.GetHandle());
  const QImage Image = Cursor->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
  if (Image.width() != TCursorImage::Size || Image.height() != TCursorImage::Size)
    VisualFinding(kCursor, "a cursor not of 32 x 32 pixels");
  const TCursorImage& I = AItem.GetImage();
  for (int Y = 0; Y < TCursorImage::Size; ++Y)
    for (int X = 0; X < TCursorImage::Size; ++X) {
      const int Byte = Y * 4 + X / 8, Bit = 7 - X % 8;
      const bool A = (I.AndMask[Byte] >> Bit) & 1, B = (I.XorMask[Byte] >> Bit) & 1;
      const QRgb P = Image.pixel(X, Y);
      if (A && !B && qAlpha(P) != 0) VisualFinding(kCursor, "a transparent pixel is drawn");
      if (!A && !B && P != 0xFF000000u) VisualFinding(kCursor, "a black pixel is not black");
      if (!A && B && P != 0xFFFFFFFFu) VisualFinding(kCursor, "a white pixel is not white");
    }
}

inline void LoadCursorInput(const unsigned char* AData, std::size_t ASize) {
  EnsureApplication();
  std::int16_t Id = 0;
  if (ASize >= 2) std::memcpy(&Id, AData, 2);
  const std::string Image = ASize > 2 ? std::string(reinterpret_cast<const char*>(AData) + 2, ASize - 2) : "";
  const std::unique_ptr<TCursorList> List = ReadCursorList(CursorListText(Id, Image));
  if (static_cast<int>(Image.size()) != TCursorImage::ByteSize) {
    if (List) VisualFinding(kCursor, "an image that is not 264 bytes long is accepted");
    return;
  }
  if (!List) VisualFinding(kCursor, "an image of 264 bytes is refused");
  if (List->GetCount() != 1) VisualFinding(kCursor, "the list read has not one item");
  const TCursorListItem* Item = List->GetItems()->GetItems(0);
  const auto Bytes = Item->GetImage().ToBytes();
  if (std::memcmp(Bytes.data(), Image.data(), Bytes.size()) != 0) VisualFinding(kCursor, "the image read differs");
  if (Item->GetCursorID() != Id) VisualFinding(kCursor, "the identifier read differs");
  if (!Item->GetHandle()) VisualFinding(kCursor, "an image read makes no cursor");
  CheckCursorPixels(*Item);
  if (Id != 0 && !vcl::Screen()->GetCursors(Id))
    VisualFinding(kCursor, "the screen has no cursor under the identifier");
  if (Id != 0 && CursorListRegister()->FindCursorByCursorID(Id) != Item)
    VisualFinding(kCursor, "the register does not find the item by its identifier");

  std::string Text;
  if (!Outcome(kCursor, [&] { Text = vcl::ComponentToText(List.get()); }))
    VisualFinding(kCursor, "a cursor list read does not write");
  const std::unique_ptr<TCursorList> Back = ReadCursorList(Text);
  if (!Back) VisualFinding(kCursor, "a cursor list written by the library does not read back");
  if (Back->GetCount() != 1 || !(Back->GetItems()->GetItems(0)->GetImage() == Item->GetImage()))
    VisualFinding(kCursor, "the image read back differs");
  if (vcl::ComponentToText(Back.get()) != Text) VisualFinding(kCursor, "a cursor list read back writes another text");
}

}  // namespace loma::fuzz
