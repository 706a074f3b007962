// A cursor of a cursor list: its image, the platform cursor made from it, and its place on the screen.
//
// The screen owns (and destroys) every handle stored with it, so the item never gives it its own
// handle: it registers a cursor made afresh from the image, and keeps its own one for GetHandle. Taking
// the identifier off the screen therefore never destroys the item's handle under its feet.
#include <cstring>

#include "lomacomp/display/DaxCursor.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Forms.h"

namespace loma {

using namespace vcl;

namespace {

HCURSOR MakeCursor(const TCursorImage& AImage) {
  // The masks hold exactly 32 x 32 pixels: the cursor is made at that size whatever the system's
  // cursor size, so no more than the 128 bytes of each mask are read.
  return CreateCursor(AImage.HotSpotX, AImage.HotSpotY, TCursorImage::Size, TCursorImage::Size, AImage.AndMask.data(),
                      AImage.XorMask.data());
}

bool ScreenDesigning() {
  return Screen() && Screen()->GetDesigning();
}

void PutInt(std::uint8_t* P, std::int32_t V) {
  const auto U = static_cast<std::uint32_t>(V);
  for (int I = 0; I < 4; ++I) P[I] = static_cast<std::uint8_t>(U >> (8 * I));
}

std::int32_t GetInt(const std::uint8_t* P) {
  std::uint32_t U = 0;
  for (int I = 0; I < 4; ++I) U |= std::uint32_t{P[I]} << (8 * I);
  return static_cast<std::int32_t>(U);
}

}  // namespace

TCursorImage TCursorImage::Transparent() noexcept {
  TCursorImage Image;
  Image.AndMask.fill(0xFF);
  Image.XorMask.fill(0x00);
  return Image;
}

std::array<std::uint8_t, TCursorImage::ByteSize> TCursorImage::ToBytes() const noexcept {
  std::array<std::uint8_t, ByteSize> Bytes{};
  PutInt(Bytes.data(), HotSpotX);
  PutInt(Bytes.data() + 4, HotSpotY);
  std::memcpy(Bytes.data() + 8, AndMask.data(), MaskBytes);
  std::memcpy(Bytes.data() + 8 + MaskBytes, XorMask.data(), MaskBytes);
  return Bytes;
}

TCursorImage TCursorImage::FromBytes(const std::uint8_t* ABytes) noexcept {
  TCursorImage Image;
  Image.HotSpotX = GetInt(ABytes);
  Image.HotSpotY = GetInt(ABytes + 4);
  std::memcpy(Image.AndMask.data(), ABytes + 8, MaskBytes);
  std::memcpy(Image.XorMask.data(), ABytes + 8 + MaskBytes, MaskBytes);
  return Image;
}

VCL_IMPLEMENT_COLLECTION_ITEM(TCursorListItem, TCollectionItem, Published)

TCursorListItem::TCursorListItem(TCollection* ACollection) : TCollectionItem(ACollection) {
  AnsiString ListName;
  if (auto* Items = dynamic_cast<TCursorListItems*>(ACollection))
    if (Items->GetCursorList()) ListName = Items->GetCursorList()->GetName();
  FName = "cr";
  FName += ListName;
  FName += IntToStr(GetID());
}

TCursorListItem::~TCursorListItem() {
  RemoveFromScreen();
  if (FHandle) DestroyCursor(FHandle);
}

TPublished TCursorListItem::Published() {
  using namespace published;
  return {
      Property<&TCursorListItem::GetName, &TCursorListItem::SetName>("Name"),
      Property<&TCursorListItem::GetCursorID, &TCursorListItem::SetCursorID>("CursorID").Default(0),
  };
}

void TCursorListItem::SetName(const AnsiString& AValue) {
  if (FName != AValue) FName = AValue;
}

void TCursorListItem::ShowOnScreen() const {
  if (FCursorID == 0 || !FHandle || !Screen()) return;
  Screen()->SetCursors(FCursorID, MakeCursor(FImage));
}

void TCursorListItem::RemoveFromScreen() const noexcept {
  if (FCursorID == 0 || !FHandle || !Screen()) return;
  Screen()->SetCursors(FCursorID, nullptr);
}

void TCursorListItem::SetCursorID(TCursor AValue) {
  if (FCursorID == AValue) return;
  RemoveFromScreen();
  FCursorID = AValue;
  ShowOnScreen();
}

void TCursorListItem::SetImage(const TCursorImage& AImage) {
  FImage = AImage;
  if (ScreenDesigning()) return;
  if (FHandle) {
    DestroyCursor(FHandle);
    FHandle = nullptr;
  }
  FHandle = MakeCursor(FImage);
  ShowOnScreen();
}

void TCursorListItem::DefineProperties(TFiler* AFiler) {
  TCollectionItem::DefineProperties(AFiler);
  AFiler->DefineBinaryProperty(
      "Image", [this](TStream* AStream) { ReadImage(AStream); }, [this](TStream* AStream) { WriteImage(AStream); },
      true);
}

void TCursorListItem::ReadImage(TStream* AStream) {
  std::array<std::uint8_t, TCursorImage::ByteSize> Bytes{};
  AStream->ReadBuffer(Bytes.data(), TCursorImage::ByteSize);
  // A longer image is not one this component wrote: refused like a short one, rather than cut.
  if (AStream->GetPosition() != AStream->GetSize()) {
    AnsiString Message = "Image of ";
    Message += FName;
    Message += ": ";
    Message += IntToStr(static_cast<Integer>(AStream->GetSize()));
    Message += " bytes instead of 264";
    throw EReadError(Message);
  }
  SetImage(TCursorImage::FromBytes(Bytes.data()));
}

void TCursorListItem::WriteImage(TStream* AStream) const {
  const auto Bytes = FImage.ToBytes();
  AStream->WriteBuffer(Bytes.data(), TCursorImage::ByteSize);
}

}  // namespace loma
