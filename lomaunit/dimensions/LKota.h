#pragma once
// Dimension and marker objects of drawings: data only, stored to streams and re-created from them
// through the class registry. Drawing them is the application's business.
//
// Own part of a stored TKTKota, after the framing and its version word (0): begin point and end point
// (20 raw bytes each), text (string), factor (Extended), dimension direction (LongInt), the size of the
// mark-line set (LongInt, always 1) and the set itself (1 byte), text direction and text location
// (LongInt each). A TKTKacena stores its point (20 bytes), value (Extended), text (string) and attribute
// (LongInt).
#include <initializer_list>

#include "lomaunit/Export.h"
#include "lomaunit/containers/LTypes.h"
#include "lomaunit/core/LClasses.h"

namespace loma {

enum TMarkLine : vcl::Byte { mlBegin, mlEnd };
enum TDimDirection : vcl::Byte { ddAligned, ddHorizontal, ddVertical };
enum TTextDirection : vcl::Byte { tdAligned, tdHorizontal, tdVertical };
enum TTextLocation : vcl::Byte { tlBetween, tlBeginSide, tlEndSide };

// A set of TMarkLine in one byte: bit 0 mlBegin, bit 1 mlEnd. A set read from a stream keeps every bit
// of its byte.
struct TMarkLineSet {
  vcl::Byte Bits = 0;
  constexpr TMarkLineSet() noexcept = default;
  constexpr explicit TMarkLineSet(vcl::Byte ABits) noexcept : Bits(ABits) {}
  constexpr TMarkLineSet(std::initializer_list<TMarkLine> AMembers) noexcept {
    for (TMarkLine M : AMembers) Include(M);
  }
  constexpr bool Contains(TMarkLine AMember) const noexcept { return (Bits >> AMember) & 1; }
  constexpr void Include(TMarkLine AMember) noexcept { Bits = static_cast<vcl::Byte>(Bits | (1u << AMember)); }
  constexpr void Exclude(TMarkLine AMember) noexcept { Bits = static_cast<vcl::Byte>(Bits & ~(1u << AMember)); }
  friend constexpr bool operator==(TMarkLineSet, TMarkLineSet) noexcept = default;
};
static_assert(sizeof(TMarkLineSet) == 1);

// A dimension between two points: a text, a factor, mark lines at its ends and three style attributes
// holding the ordinals of a TDimDirection, a TTextDirection and a TTextLocation.
class LOMA_UNIT_API TKTKota : public TLomaObject {
  LOMA_DECLARE_CLASS()

 public:
  // Points (0, 0), empty text, factor 1, both mark lines, every style attribute 0.
  TKTKota();
  // A stored mark-line set size other than 1 raises ELomaException "TKTKota: Chyba TKTKota.Load: 1.".
  TKTKota(TStream* AStream, void*& AData);
  ~TKTKota() override;
  void Store(TStream* AStream) const override;

  const TXYPt& GetBeginPoint() const noexcept { return FBeginPoint; }
  void SetBeginPoint(const TXYPt& AValue) noexcept { FBeginPoint = AValue; }
  const TXYPt& GetEndPoint() const noexcept { return FEndPoint; }
  void SetEndPoint(const TXYPt& AValue) noexcept { FEndPoint = AValue; }
  const AnsiString& GetText() const noexcept { return FText; }
  void SetText(const AnsiString& AValue) { FText = AValue; }
  Extended GetFactor() const noexcept { return FFactor; }
  void SetFactor(Extended AValue) noexcept { FFactor = AValue; }
  TMarkLineSet GetMarkLines() const noexcept { return FMarkLines; }
  void SetMarkLines(TMarkLineSet AValue) noexcept { FMarkLines = AValue; }
  // Style attributes 1 to 3 of the stored form, as stored (an ordinal of the enumeration named).
  vcl::LongInt GetDimDirection() const noexcept { return FDimDirection; }
  void SetDimDirection(vcl::LongInt AValue) noexcept { FDimDirection = AValue; }
  vcl::LongInt GetTextDirection() const noexcept { return FTextDirection; }
  void SetTextDirection(vcl::LongInt AValue) noexcept { FTextDirection = AValue; }
  vcl::LongInt GetTextLocation() const noexcept { return FTextLocation; }
  void SetTextLocation(vcl::LongInt AValue) noexcept { FTextLocation = AValue; }

 private:
  TXYPt FBeginPoint{};
  TXYPt FEndPoint{};
  AnsiString FText;
  Extended FFactor = 1.0L;
  vcl::LongInt FDimDirection = 0;
  TMarkLineSet FMarkLines{mlBegin, mlEnd};
  vcl::LongInt FTextDirection = 0;
  vcl::LongInt FTextLocation = 0;
};

// A marker at one point with a value, a text and an attribute.
class LOMA_UNIT_API TKTKacena : public TLomaObject {
  LOMA_DECLARE_CLASS()

 public:
  // Point (0, 0), value 0, empty text, attribute 0.
  TKTKacena();
  TKTKacena(TStream* AStream, void*& AData);
  ~TKTKacena() override;
  void Store(TStream* AStream) const override;

  const TXYPt& GetPoint() const noexcept { return FPoint; }
  void SetPoint(const TXYPt& AValue) noexcept { FPoint = AValue; }
  Extended GetValue() const noexcept { return FValue; }
  void SetValue(Extended AValue) noexcept { FValue = AValue; }
  const AnsiString& GetText() const noexcept { return FText; }
  void SetText(const AnsiString& AValue) { FText = AValue; }
  vcl::LongInt GetAttribute() const noexcept { return FAttribute; }
  void SetAttribute(vcl::LongInt AValue) noexcept { FAttribute = AValue; }

 private:
  TXYPt FPoint{};
  Extended FValue = 0;
  AnsiString FText;
  vcl::LongInt FAttribute = 0;
};

}  // namespace loma
