/*
 * Implements the format and range attributes of edits: their starting values, their published
 * properties and how they are copied. Each Assign calls its ancestor's first and then copies its
 * own fields if the source has them, so a copy between sibling classes transfers just the shared
 * part. Places is the one value with a side effect, as it is passed on to the linked edit. The
 * float limits bypass normal property storage and go through their own reader and writer
 * procedures.
 */
#include "lomaunit/numerics/EditAttr.h"

#include <cstdint>
#include <cstring>

#include "platform/rtl/FormReader.h"
#include "platform/rtl/FormWriter.h"

namespace loma {

using namespace vcl::published;

namespace {

// Builds an Extended from its bit pattern, so no decimal conversion can round it. The image is the
// x87 layout: 8 bytes of significand, then 2 bytes of sign and exponent. Copying the integers
// directly relies on a little-endian machine.
Extended FromImage(std::uint64_t AMantissa, std::uint16_t ASignExponent) noexcept {
  unsigned char Image[vcl::ExtendedImageSize];
  std::memcpy(Image, &AMantissa, 8);
  std::memcpy(Image + 8, &ASignExponent, 2);
  return vcl::ImageToExtended(Image);
}

}  // namespace

Extended FloatRangeDefaultMin() noexcept {
  // 0xFFFE is the exponent field 7FFE with the sign bit set, so this is the exact negative of the
  // maximum. 7FFE is the highest finite exponent; 7FFF would mean infinity or NaN.
  return FromImage(0xECB12AED7F5875E1ull, 0xFFFE);
}

Extended FloatRangeDefaultMax() noexcept {
  return FromImage(0xECB12AED7F5875E1ull, 0x7FFE);
}

// ----- TEditAttr -----

VCL_IMPLEMENT_PERSISTENT(TEditAttr, vcl::TPersistent)

void TEditAttr::Assign(const vcl::TPersistent*) {}

// ----- TTextFormatAttr -----

VCL_IMPLEMENT_PERSISTENT(TTextFormatAttr, TEditAttr, Published)

vcl::TPublished TTextFormatAttr::Published() {
  // The starting width depends on the class (0 for text, 5 for integers, 11 for floats), so no
  // single default would fit the descendants that inherit this property.
  return {
      Property<&TTextFormatAttr::GetPlaces, &TTextFormatAttr::SetPlaces>("Places").AlwaysStored(),
  };
}

void TTextFormatAttr::SetPlaces(vcl::Integer AValue) {
  FPlaces = AValue;
  // During construction OwnerEdit is still null and only the field is set. Linking an edit later
  // does not send it the width by itself; SetPlaces has to run for that.
  if (OwnerEdit) OwnerEdit->SetMaxLength(AValue);
}

void TTextFormatAttr::Assign(const vcl::TPersistent* ASource) {
  TEditAttr::Assign(ASource);
  // Going through SetPlaces rather than copying the field keeps the maximum length of this
  // object's own edit in step. The cast gives null for a null or unrelated source, and then
  // nothing changes.
  if (const auto* Source = dynamic_cast<const TTextFormatAttr*>(ASource)) SetPlaces(Source->FPlaces);
}

// ----- TIntFormatAttr -----

VCL_IMPLEMENT_PERSISTENT(TIntFormatAttr, TTextFormatAttr, Published)

TIntFormatAttr::TIntFormatAttr() {
  SetPlaces(5);
}

vcl::TPublished TIntFormatAttr::Published() {
  return {
      Property<&TIntFormatAttr::FixedLength, &TIntFormatAttr::FixedLength>("FixedLength").Default(false),
  };
}

void TIntFormatAttr::Assign(const vcl::TPersistent* ASource) {
  TTextFormatAttr::Assign(ASource);
  // A TFloatFormatAttr source fails this cast but passes the one in the ancestor, so Places is
  // copied and FixedLength stays as it was.
  if (const auto* Source = dynamic_cast<const TIntFormatAttr*>(ASource)) FixedLength = Source->FixedLength;
}

// ----- TFloatFormatAttr -----

VCL_IMPLEMENT_PERSISTENT(TFloatFormatAttr, TTextFormatAttr, Published)

TFloatFormatAttr::TFloatFormatAttr() {
  SetPlaces(11);
}

vcl::TPublished TFloatFormatAttr::Published() {
  // The defaults given here must equal the initial values of the members. A property at its
  // default is left out of the form, and on loading it keeps what the constructor gave it.
  return {
      Property<&TFloatFormatAttr::AbsMin, &TFloatFormatAttr::AbsMin>("AbsMin").AlwaysStored(),
      Property<&TFloatFormatAttr::DecPlaces, &TFloatFormatAttr::DecPlaces>("DecPlaces").Default(3),
      Property<&TFloatFormatAttr::ExpPlaces, &TFloatFormatAttr::ExpPlaces>("ExpPlaces").Default(2),
      Property<&TFloatFormatAttr::ExpSigned, &TFloatFormatAttr::ExpSigned>("ExpSigned").Default(true),
      Property<&TFloatFormatAttr::ExpAlways, &TFloatFormatAttr::ExpAlways>("ExpAlways").Default(false),
  };
}

void TFloatFormatAttr::Assign(const vcl::TPersistent* ASource) {
  TTextFormatAttr::Assign(ASource);
  if (const auto* Source = dynamic_cast<const TFloatFormatAttr*>(ASource)) {
    AbsMin = Source->AbsMin;
    DecPlaces = Source->DecPlaces;
    ExpPlaces = Source->ExpPlaces;
    ExpSigned = Source->ExpSigned;
    ExpAlways = Source->ExpAlways;
  }
}

// ----- TTextRangeAttr -----

VCL_IMPLEMENT_PERSISTENT(TTextRangeAttr, TEditAttr, Published)

vcl::TPublished TTextRangeAttr::Published() {
  // AllowEmpty starts as true here but as false in the integer and float ranges, so it is stored
  // regardless of its value.
  return {
      Property<&TTextRangeAttr::AllowEmpty, &TTextRangeAttr::AllowEmpty>("AllowEmpty").AlwaysStored(),
  };
}

void TTextRangeAttr::Assign(const vcl::TPersistent* ASource) {
  TEditAttr::Assign(ASource);
  if (const auto* Source = dynamic_cast<const TTextRangeAttr*>(ASource)) AllowEmpty = Source->AllowEmpty;
}

// ----- TIntRangeAttr -----

VCL_IMPLEMENT_PERSISTENT(TIntRangeAttr, TTextRangeAttr, Published)

TIntRangeAttr::TIntRangeAttr() {
  // Overrides the inherited initial value of true: numeric ranges refuse an empty entry unless
  // told otherwise.
  AllowEmpty = false;
}

vcl::TPublished TIntRangeAttr::Published() {
  // The default Min is one above the lowest 32-bit integer, which makes the default range
  // symmetric around zero. As with the formats, these defaults must match the member initializers.
  return {
      Property<&TIntRangeAttr::Min, &TIntRangeAttr::Min>("Min").Default(-2147483647),
      Property<&TIntRangeAttr::Max, &TIntRangeAttr::Max>("Max").Default(2147483647),
      Property<&TIntRangeAttr::IncludeMin, &TIntRangeAttr::IncludeMin>("IncludeMin").Default(true),
      Property<&TIntRangeAttr::IncludeMax, &TIntRangeAttr::IncludeMax>("IncludeMax").Default(true),
      Property<&TIntRangeAttr::IncludeZero, &TIntRangeAttr::IncludeZero>("IncludeZero").Default(true),
  };
}

void TIntRangeAttr::Assign(const vcl::TPersistent* ASource) {
  TTextRangeAttr::Assign(ASource);
  if (const auto* Source = dynamic_cast<const TIntRangeAttr*>(ASource)) {
    Min = Source->Min;
    Max = Source->Max;
    IncludeMin = Source->IncludeMin;
    IncludeMax = Source->IncludeMax;
    IncludeZero = Source->IncludeZero;
  }
}

// ----- TFloatRangeAttr -----

VCL_IMPLEMENT_PERSISTENT(TFloatRangeAttr, TTextRangeAttr, Published)

TFloatRangeAttr::TFloatRangeAttr() : Min(FloatRangeDefaultMin()), Max(FloatRangeDefaultMax()) {
  AllowEmpty = false;
}

vcl::TPublished TFloatRangeAttr::Published() {
  // Stored(false) keeps the ordinary property writer away from Min and Max, because
  // DefineProperties writes them under the same names. Without it they would be written twice.
  return {
      Property<&TFloatRangeAttr::Min, &TFloatRangeAttr::Min>("Min").Stored(false),
      Property<&TFloatRangeAttr::Max, &TFloatRangeAttr::Max>("Max").Stored(false),
      Property<&TFloatRangeAttr::IncludeMin, &TFloatRangeAttr::IncludeMin>("IncludeMin").Default(true),
      Property<&TFloatRangeAttr::IncludeMax, &TFloatRangeAttr::IncludeMax>("IncludeMax").Default(true),
      Property<&TFloatRangeAttr::IncludeZero, &TFloatRangeAttr::IncludeZero>("IncludeZero").Default(true),
  };
}

void TFloatRangeAttr::Assign(const vcl::TPersistent* ASource) {
  TTextRangeAttr::Assign(ASource);
  // An integer range as source fails this cast, so its limits are not converted to Extended; only
  // AllowEmpty arrives, through the ancestor.
  if (const auto* Source = dynamic_cast<const TFloatRangeAttr*>(ASource)) {
    Min = Source->Min;
    Max = Source->Max;
    IncludeMin = Source->IncludeMin;
    IncludeMax = Source->IncludeMax;
    IncludeZero = Source->IncludeZero;
  }
}

void TFloatRangeAttr::DefineProperties(vcl::TFiler* AFiler) {
  // The ancestor goes first so that custom properties it may define are kept.
  TTextRangeAttr::DefineProperties(AFiler);
  // The final true means that there is data to write even when the limit still has its default
  // value.
  AFiler->DefineProperty("Min", vcl::TReaderProc(this, &TFloatRangeAttr::MinReaderProc),
                         vcl::TWriterProc(this, &TFloatRangeAttr::MinWriterProc), true);
  AFiler->DefineProperty("Max", vcl::TReaderProc(this, &TFloatRangeAttr::MaxReaderProc),
                         vcl::TWriterProc(this, &TFloatRangeAttr::MaxWriterProc), true);
}

void TFloatRangeAttr::MinReaderProc(vcl::TReader* AReader) {
  Min = AReader->ReadFloat();
}

void TFloatRangeAttr::MaxReaderProc(vcl::TReader* AReader) {
  Max = AReader->ReadFloat();
}

void TFloatRangeAttr::MinWriterProc(vcl::TWriter* AWriter) {
  // Writes exactly one float, matching the single ReadFloat in MinReaderProc. Change the two
  // together, or the reader loses its place in the stream; the same goes for the Max pair.
  AWriter->WriteFloat(Min);
}

void TFloatRangeAttr::MaxWriterProc(vcl::TWriter* AWriter) {
  AWriter->WriteFloat(Max);
}

}  // namespace loma
