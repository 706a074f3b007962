/*
 * Checks the attribute objects that hold an edit's format and range settings: their constructed
 * defaults, copying with Assign, the link from Places to an edit's maximum length, and the round
 * trip through form text. TFakeEdit records what a linked attribute sends to its edit, while
 * TAttrHolder publishes the attributes so that ComponentToText can write them and TextToComponent
 * can read them into a second holder. Extended values are mostly compared through Image, which
 * shows every bit, because numeric equality cannot tell -0 from 0.
 */
#include "lomaunit/numerics/EditAttr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>

#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/FormFile.h"
#include "platform/rtl/StringList.h"

using namespace loma;
using vcl::AnsiString;

namespace {

// An edit as the attributes see it: only its maximum length.
class TFakeEdit final : public vcl::IEditLength {
 public:
  int GetMaxLength() const override { return FMaxLength; }
  void SetMaxLength(int AValue) override {
    FMaxLength = AValue;
    // Counts every call, even one that repeats the current length, so a test can detect a
    // redundant update as well as a missing one.
    ++Calls;
  }
  int FMaxLength = 0;
  int Calls = 0;
};

// A component that owns attributes of every kind and publishes them, as the edits do.
class TAttrHolder : public vcl::TComponent {
  VCL_DECLARE_COMPONENT()

 public:
  // The member initialisers have already run when this body executes, so FFloatFormat exists. Only
  // this attribute is linked to Edit; the other four keep no owner.
  explicit TAttrHolder(vcl::TComponent* AOwner) : vcl::TComponent(AOwner) { FFloatFormat->OwnerEdit = &Edit; }
  static vcl::TPublished Published();
  TFloatFormatAttr* GetFloatFormat() const { return FFloatFormat.get(); }
  // Like the other setters, this copies the contents into the holder's own object. The pointer
  // held by the holder never changes, and the caller keeps ownership of AValue.
  void SetFloatFormat(TFloatFormatAttr* AValue) { FFloatFormat->Assign(AValue); }
  TFloatRangeAttr* GetFloatRange() const { return FFloatRange.get(); }
  void SetFloatRange(TFloatRangeAttr* AValue) { FFloatRange->Assign(AValue); }
  TIntFormatAttr* GetIntFormat() const { return FIntFormat.get(); }
  void SetIntFormat(TIntFormatAttr* AValue) { FIntFormat->Assign(AValue); }
  TIntRangeAttr* GetIntRange() const { return FIntRange.get(); }
  void SetIntRange(TIntRangeAttr* AValue) { FIntRange->Assign(AValue); }
  TTextRangeAttr* GetTextRange() const { return FTextRange.get(); }
  void SetTextRange(TTextRangeAttr* AValue) { FTextRange->Assign(AValue); }

  // Declared before the attributes because members are destroyed in reverse order: FFloatFormat
  // holds a plain pointer to Edit and must go first.
  TFakeEdit Edit;
  std::unique_ptr<TFloatFormatAttr> FFloatFormat = std::make_unique<TFloatFormatAttr>();
  std::unique_ptr<TFloatRangeAttr> FFloatRange = std::make_unique<TFloatRangeAttr>();
  std::unique_ptr<TIntFormatAttr> FIntFormat = std::make_unique<TIntFormatAttr>();
  std::unique_ptr<TIntRangeAttr> FIntRange = std::make_unique<TIntRangeAttr>();
  std::unique_ptr<TTextRangeAttr> FTextRange = std::make_unique<TTextRangeAttr>();
};

VCL_IMPLEMENT_COMPONENT(TAttrHolder, vcl::TComponent, Published)

vcl::TPublished TAttrHolder::Published() {
  using namespace vcl::published;
  // The form text lists the attributes in this order, so reordering the entries changes the text
  // expected by FormFileStoresWhatTheDefaultsDoNotCover.
  return {
      Property<&TAttrHolder::GetFloatFormat, &TAttrHolder::SetFloatFormat>("AttrFormat"),
      Property<&TAttrHolder::GetFloatRange, &TAttrHolder::SetFloatRange>("AttrRange"),
      Property<&TAttrHolder::GetIntFormat, &TAttrHolder::SetIntFormat>("IntFormat"),
      Property<&TAttrHolder::GetIntRange, &TAttrHolder::SetIntRange>("IntRange"),
      Property<&TAttrHolder::GetTextRange, &TAttrHolder::SetTextRange>("TextRange"),
  };
}

struct TRegister {
  TRegister() { vcl::RegisterClass(TAttrHolder::StaticClass()); }
} GRegister;

// Walks the ten bytes from the last to the first, giving 20 hex digits with the most significant
// byte in front. For example, 1.0 gives 3FFF8000000000000000.
std::string Image(Extended AValue) {
  unsigned char Bytes[10];
  vcl::ExtendedToImage(AValue, Bytes);
  std::string R;
  for (int I = 9; I >= 0; --I) {
    // Two hex digits and the terminating zero.
    char Buf[3];
    std::snprintf(Buf, sizeof Buf, "%02X", Bytes[I]);
    R += Buf;
  }
  return R;
}

TEST(EditAttr, DefaultsAfterConstruction) {
  TTextFormatAttr Text;
  TIntFormatAttr Int;
  TFloatFormatAttr Float;
  TTextRangeAttr TextRange;
  TIntRangeAttr IntRange;
  TFloatRangeAttr FloatRange;
  EXPECT_EQ(Text.OwnerEdit, nullptr);
  EXPECT_EQ(Text.GetPlaces(), 0);
  EXPECT_EQ(Int.GetPlaces(), 5);
  EXPECT_FALSE(Int.FixedLength);
  EXPECT_EQ(Float.GetPlaces(), 11);
  EXPECT_EQ(Image(Float.AbsMin), "00000000000000000000");
  EXPECT_EQ(Float.DecPlaces, 3);
  EXPECT_EQ(Float.ExpPlaces, 2);
  EXPECT_TRUE(Float.ExpSigned);
  EXPECT_FALSE(Float.ExpAlways);
  EXPECT_TRUE(TextRange.AllowEmpty);
  EXPECT_FALSE(IntRange.AllowEmpty);
  EXPECT_FALSE(FloatRange.AllowEmpty);
  // One above the lowest 32-bit value, so the default range is symmetric around zero.
  EXPECT_EQ(IntRange.Min, -2147483647);
  EXPECT_EQ(IntRange.Max, 2147483647);
  EXPECT_TRUE(IntRange.IncludeMin && IntRange.IncludeMax && IntRange.IncludeZero);
  EXPECT_TRUE(FloatRange.IncludeMin && FloatRange.IncludeMax && FloatRange.IncludeZero);
  // The exact 80-bit images, sign and exponent first.
  EXPECT_EQ(Image(FloatRange.Min), "FFFEECB12AED7F5875E1");
  // Differs from the image of Min only in the sign bit: 7FFE against FFFE.
  EXPECT_EQ(Image(FloatRange.Max), "7FFEECB12AED7F5875E1");
  // The L suffix is needed, since 1.1E4932 is far beyond the range of a double.
  EXPECT_EQ(FloatRange.Max, 1.1E4932L);
  EXPECT_EQ(FloatRange.Min, -1.1E4932L);
}

TEST(EditAttr, PlacesFollowTheOwnerEditOnlyWhenLinked) {
  TFakeEdit Edit;
  TIntFormatAttr Attr;  // the constructor set Places 5 without an owner
  EXPECT_EQ(Edit.Calls, 0);
  Attr.SetPlaces(7);
  EXPECT_EQ(Edit.Calls, 0);
  Attr.OwnerEdit = &Edit;
  TTextFormatAttr Source;
  Source.SetPlaces(8);
  // The source is a different attribute class, yet Places is copied and the new value also reaches
  // the linked edit.
  Attr.Assign(&Source);
  EXPECT_EQ(Attr.GetPlaces(), 8);
  EXPECT_EQ(Edit.FMaxLength, 8);
  Attr.SetPlaces(0);
  EXPECT_EQ(Edit.FMaxLength, 0);
  // The two calls come from Assign with 8 and SetPlaces with 0. Linking the edit while Places was
  // 7 sent nothing.
  EXPECT_EQ(Edit.Calls, 2);
  EXPECT_EQ(Source.OwnerEdit, nullptr);  // the owner is never copied
}

TEST(EditAttr, AssignCopiesWhatTheCommonAncestorHolds) {
  TIntFormatAttr Int;
  Int.SetPlaces(9);
  Int.FixedLength = true;
  TFloatFormatAttr Float;
  // Deliberately not the default of 3, so the check below would also catch an Assign that reset
  // the field.
  Float.DecPlaces = 6;
  Float.Assign(&Int);  // Places only
  EXPECT_EQ(Float.GetPlaces(), 9);
  EXPECT_EQ(Float.DecPlaces, 6);

  TTextRangeAttr Text;  // AllowEmpty True
  TIntRangeAttr Range;
  Range.Min = 3;
  Range.IncludeZero = false;
  Range.Assign(&Text);
  EXPECT_TRUE(Range.AllowEmpty);
  EXPECT_EQ(Range.Min, 3);
  EXPECT_FALSE(Range.IncludeZero);

  TFloatRangeAttr FloatSource, FloatDest;
  // Numerically equal to 0, so only the image comparison below proves that the sign was copied.
  FloatSource.Min = -0.0L;
  FloatSource.Max = 100;
  FloatSource.IncludeMax = false;
  FloatSource.AllowEmpty = true;
  FloatDest.Assign(&FloatSource);
  EXPECT_EQ(Image(FloatDest.Min), Image(-0.0L));
  EXPECT_EQ(FloatDest.Max, 100);
  EXPECT_FALSE(FloatDest.IncludeMax);
  EXPECT_TRUE(FloatDest.AllowEmpty);

  // A nil or unrelated source changes nothing and reports nothing.
  vcl::TStringList Unrelated;
  TFloatFormatAttr After;
  After.DecPlaces = 1;
  After.Assign(nullptr);
  After.Assign(&Unrelated);
  After.Assign(&Text);
  EXPECT_EQ(After.DecPlaces, 1);
  EXPECT_EQ(After.GetPlaces(), 11);
}

TEST(EditAttr, FormFileStoresWhatTheDefaultsDoNotCover) {
  TAttrHolder Holder(nullptr);
  Holder.SetName("Holder");
  const AnsiString Text = vcl::ComponentToText(&Holder);
  // Some values appear although they are still as constructed, such as Places and AllowEmpty.
  // Others, such as DecPlaces, the Include flags and the integer Min and Max, are left out.
  EXPECT_EQ(Text,
            "object Holder: TAttrHolder\n"
            "  AttrFormat.Places = 11\n"
            "  AttrFormat.AbsMin = 0.0\n"
            "  AttrRange.AllowEmpty = False\n"
            "  AttrRange.Min = -1.1E4932\n"
            "  AttrRange.Max = 1.1E4932\n"
            "  IntFormat.Places = 5\n"
            "  IntRange.AllowEmpty = False\n"
            "  TextRange.AllowEmpty = True\n"
            "end\n");
  // The defaults written as decimals read back to their exact images.
  TAttrHolder Read(nullptr);
  // Clears the constructor's values first, so the images checked below can only have come from the
  // text.
  Read.FFloatRange->Min = 0;
  Read.FFloatRange->Max = 0;
  vcl::TextToComponent(Text, &Read);
  EXPECT_EQ(Image(Read.FFloatRange->Min), "FFFEECB12AED7F5875E1");
  EXPECT_EQ(Image(Read.FFloatRange->Max), "7FFEECB12AED7F5875E1");
}

TEST(EditAttr, FloatRangeReadsBackBitForBit) {
  TAttrHolder Holder(nullptr);
  Holder.SetName("Holder");
  // Values no short decimal reaches exactly: a denormal, the largest finite value, one below 1, -0.
  const Extended Min = std::numeric_limits<Extended>::denorm_min() * 3;
  // The neighbour of 1 towards zero has every mantissa bit set, and its image is
  // 3FFEFFFFFFFFFFFFFFFF. Rounding in the last place would turn it into 1.
  const Extended Max = std::nextafter(1.0L, 0.0L);
  Holder.FFloatRange->Min = Min;
  Holder.FFloatRange->Max = Max;
  Holder.FFloatRange->IncludeZero = false;
  Holder.FFloatFormat->AbsMin = std::numeric_limits<Extended>::max();
  // Differs from the constructed 11, so finding 14 in Read shows that the value travelled through
  // the text.
  Holder.FFloatFormat->SetPlaces(14);
  Holder.FIntRange->Min = -5;
  const AnsiString Text = vcl::ComponentToText(&Holder);

  TAttrHolder Read(nullptr);
  vcl::TextToComponent(Text, &Read);
  EXPECT_EQ(Image(Read.FFloatRange->Min), Image(Min));
  EXPECT_EQ(Image(Read.FFloatRange->Max), Image(Max));
  EXPECT_FALSE(Read.FFloatRange->IncludeZero);
  EXPECT_TRUE(Read.FFloatRange->IncludeMin);
  EXPECT_EQ(Image(Read.FFloatFormat->AbsMin), Image(std::numeric_limits<Extended>::max()));
  EXPECT_EQ(Read.FFloatFormat->GetPlaces(), 14);
  EXPECT_EQ(Read.Edit.FMaxLength, 14);  // the linked edit followed Places as it was read
  EXPECT_EQ(Read.FIntRange->Min, -5);
  // Max was left at its default, which the form text omits, so this value comes from Read's own
  // constructor.
  EXPECT_EQ(Read.FIntRange->Max, 2147483647);
}

// The text has no lines for the flags, so they must keep their constructed values; storing a
// bound, even a zero one, must not alter them.
TEST(EditAttr, ReadingMinAndMaxLeavesTheFlagsAtTheirDefaults) {
  TAttrHolder Read(nullptr);
  vcl::TextToComponent(
      "object Holder: TAttrHolder\n"
      "  AttrRange.Min = 0\n"
      "  AttrRange.Max = 100\n"
      "end\n",
      &Read);
  // Whole numbers are accepted for Extended properties, and a plain 0 must read as positive zero.
  EXPECT_EQ(Image(Read.FFloatRange->Min), Image(0.0L));
  EXPECT_EQ(Read.FFloatRange->Max, 100);
  EXPECT_TRUE(Read.FFloatRange->IncludeMin);
  EXPECT_TRUE(Read.FFloatRange->IncludeMax);
  EXPECT_TRUE(Read.FFloatRange->IncludeZero);
}

}  // namespace
