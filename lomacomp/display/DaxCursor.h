#pragma once
// Cursor lists: named 32 x 32 monochrome cursors kept in the form file and registered with the screen
// under numeric cursor identifiers, so that any control shows one by setting its Cursor to the
// identifier. Every cursor list of the application is entered in one register (CursorListRegister),
// which finds a cursor by name or identifier across all lists.
#include <array>
#include <cstdint>

#include "lomacomp/Export.h"
#include "platform/rtl/Collection.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Stream.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Resources.h"

namespace loma {

using vcl::AnsiString;
using vcl::Integer;
using vcl::TCursor;

// The image of a cursor, 264 bytes, also the exact bytes of the stored "Image" property: hot spot x and
// y (32-bit signed, little-endian), then the AND mask and the XOR mask, each 32 rows of 4 bytes, top row
// first, the most significant bit leftmost. AND 1 / XOR 0 leaves the screen pixel, AND 0 / XOR 0 is
// black, AND 0 / XOR 1 white, AND 1 / XOR 1 inverts.
struct LOMA_COMP_API TCursorImage {
  static constexpr int Size = 32;
  static constexpr int MaskBytes = Size * Size / 8;
  static constexpr int ByteSize = 8 + 2 * MaskBytes;

  std::int32_t HotSpotX = 0;
  std::int32_t HotSpotY = 0;
  std::array<std::uint8_t, MaskBytes> AndMask{};
  std::array<std::uint8_t, MaskBytes> XorMask{};

  // A fully transparent cursor: hot spot (0, 0), AND all ones, XOR all zeros.
  static TCursorImage Transparent() noexcept;
  // The stored layout, and back (ABytes holds ByteSize bytes).
  std::array<std::uint8_t, ByteSize> ToBytes() const noexcept;
  static TCursorImage FromBytes(const std::uint8_t* ABytes) noexcept;
  bool operator==(const TCursorImage&) const = default;
};
static_assert(TCursorImage::ByteSize == 264);

// The results of the list operations.
enum TCursorListError { cleSuccess = 0, cleInvalidName = 1, cleInvalidCursorID = 2, cleInvalidIndex = 3 };

// The identifiers a cursor list gives its cursors.
inline constexpr Integer MinCursorListID = 1;
inline constexpr Integer MaxCursorListID = 0x3FFF;

class TCustomCursorList;
class TCursorListItems;

// One cursor of a list: its name, identifier and image, and the platform cursor made from the image.
class LOMA_COMP_API TCursorListItem : public vcl::TCollectionItem {
  VCL_DECLARE_COLLECTION_ITEM()

 public:
  // A transparent cursor named "cr" + the list's name + the item's running number, identifier 0.
  explicit TCursorListItem(vcl::TCollection* ACollection);
  // Takes the cursor off the screen and destroys it.
  ~TCursorListItem() override;
  static vcl::TPublished Published();

  // The item's own cursor made from the image (the screen holds a copy of its own), or nil.
  vcl::HCURSOR GetHandle() const noexcept { return FHandle; }
  const AnsiString& GetName() const noexcept { return FName; }
  void SetName(const AnsiString& AValue);
  TCursor GetCursorID() const noexcept { return FCursorID; }
  // Moves the cursor on the screen from the old identifier to the new one (0: off the screen).
  void SetCursorID(TCursor AValue);
  const TCursorImage& GetImage() const noexcept { return FImage; }
  // Copies the image and, unless the screen is in design state, makes the cursor anew and registers
  // it under the identifier.
  void SetImage(const TCursorImage& AImage);
  AnsiString GetDisplayName() const override { return FName; }

 protected:
  // The custom property "Image": the 264 bytes of the image, always written.
  void DefineProperties(vcl::TFiler* AFiler) override;

 private:
  void ReadImage(vcl::TStream* AStream);
  void WriteImage(vcl::TStream* AStream) const;
  void ShowOnScreen() const;
  void RemoveFromScreen() const noexcept;

  vcl::HCURSOR FHandle = nullptr;
  AnsiString FName;
  TCursor FCursorID = 0;
  TCursorImage FImage = TCursorImage::Transparent();
};

// The items of a cursor list; reports the list as its owner.
class LOMA_COMP_API TCursorListItems : public vcl::TCollection {
  VCL_DECLARE_PERSISTENT()

 public:
  explicit TCursorListItems(TCustomCursorList* AList = nullptr);
  TCustomCursorList* GetCursorList() const noexcept { return FList; }
  vcl::TPersistent* GetOwner() const override;
  TCursorListItem* GetItems(Integer AIndex) const;
  // Items are not copied (EConvertError): a copy would carry an identifier another item holds.
  void SetItems(Integer AIndex, const TCursorListItem* AItem);
  // Assigning a collection with items raises the assignment error before anything changes (the
  // items and their cursors stay); an empty one clears the list.
  void Assign(const vcl::TPersistent* ASource) override;

 private:
  TCustomCursorList* FList;
};

// A non-visual component with a list of cursors; registered in CursorListRegister while it lives.
// The operations check names ("cr..." and unique in the list) and identifiers (1..16383 and unique in
// every registered list) and answer with a TCursorListError; nothing changes unless it is cleSuccess.
class LOMA_COMP_API TCustomCursorList : public vcl::TComponent {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TCustomCursorList(vcl::TComponent* AOwner);
  ~TCustomCursorList() override;

  TCursorListItems* GetItems() const noexcept { return FItems; }
  void SetItems(const TCursorListItems* AValue);
  Integer GetCount() const noexcept { return FItems->GetCount(); }

  // The first item of this list with exactly that name (or identifier), or nil.
  TCursorListItem* FindCursorByName(const AnsiString& AName) const;
  TCursorListItem* FindCursorByCursorID(TCursor AID) const;

  TCursorListError AddCursor(const AnsiString& AName, TCursor ACursorID, const TCursorImage& AImage,
                             TCursorListItem*& AItem);
  // EListError for an index outside the list.
  TCursorListError ModifyCursor(Integer AIndex, const AnsiString& AName, TCursor ACursorID, const TCursorImage& AImage);
  TCursorListError DeleteCursor(Integer AIndex);
  TCursorListError MoveUpCursor(Integer AIndex);
  TCursorListError MoveDownCursor(Integer AIndex);

  // Raised after every operation that changed the list (add, modify, delete, move).
  const vcl::TNotifyEvent& GetOnChange() const noexcept { return FOnChange; }
  void SetOnChange(const vcl::TNotifyEvent& AValue) { FOnChange = AValue; }

 protected:
  void Change();

 private:
  TCursorListItems* FItems = nullptr;
  vcl::TNotifyEvent FOnChange;
};

class LOMA_COMP_API TCursorList : public TCustomCursorList {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TCursorList(vcl::TComponent* AOwner) : TCustomCursorList(AOwner) {}
  static vcl::TPublished Published();
};

// One entry of the register: a reference to a cursor list (not owned).
class LOMA_COMP_API TCursorListRegisterItem : public vcl::TCollectionItem {
  VCL_DECLARE_COLLECTION_ITEM()

 public:
  explicit TCursorListRegisterItem(vcl::TCollection* ACollection) : vcl::TCollectionItem(ACollection) {}
  TCustomCursorList* GetCursorList() const noexcept { return FList; }
  void SetCursorList(TCustomCursorList* AList) noexcept { FList = AList; }

 private:
  TCustomCursorList* FList = nullptr;
};

class LOMA_COMP_API TCursorListRegister : public vcl::TCollection {
  VCL_DECLARE_PERSISTENT()

 public:
  TCursorListRegister();
  TCursorListRegisterItem* RegisterCursorList(TCustomCursorList* AList);
  // Frees the first entry of AList; EListError when AList is not registered.
  void UnRegisterCursorList(TCustomCursorList* AList);
  // Asks every registered list in registration order; the first item found, or nil.
  TCursorListItem* FindCursorByName(const AnsiString& AName) const;
  TCursorListItem* FindCursorByCursorID(TCursor AID) const;
  TCursorListRegisterItem* GetItems(Integer AIndex) const;
  void SetItems(Integer AIndex, const TCursorListRegisterItem* AItem);
};

// The register of all cursor lists: created when LomaComp is initialized, freed when it is finalized
// (nil outside that time).
LOMA_COMP_API TCursorListRegister* CursorListRegister() noexcept;

}  // namespace loma
