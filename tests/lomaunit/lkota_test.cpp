/*
 * Pins the stored byte form of the two dimension classes, TKTKota and TKTKacena. Objects are
 * filled through their setters, stored to a byte string and compared with literal bytes or loaded
 * back through the class registry and stored again. Damaged images, with a wrong set size or cut
 * at any byte, must fail with a definite exception.
 */
#include "lomaunit/dimensions/LKota.h"

#include <gtest/gtest.h>

#include <memory>

#include "TempDir.h"

using namespace loma;
using loma::test::Bytes;
using loma::test::Hex;
using loma::test::Stored;
using vcl::TMemoryStream;

namespace {

// Loads one object and expects the image to be used up exactly, so a loader that reads too little
// fails here. Ownership passes from Obj to the returned pointer, which is null if the object is
// not a T.
template <class T>
std::unique_ptr<T> Load(const std::string& AImage) {
  TMemoryStream S;
  S.WriteBuffer(AImage.data(), static_cast<vcl::LongInt>(AImage.size()));
  S.SetPosition(0);
  std::unique_ptr<TLomaObject> Obj(TLomaObject::LoadStream(&S));
  EXPECT_EQ(S.GetPosition(), S.GetSize());
  auto* Typed = dynamic_cast<T*>(Obj.get());
  EXPECT_NE(Typed, nullptr);
  Obj.release();
  return std::unique_ptr<T>(Typed);
}

TEST(DimensionObjects, RegisteredFirstInTheirModuleOrder) {
  const auto Classes = RegisteredLomaClasses();
  ASSERT_GE(Classes.size(), 2u);
  // The indexes are absolute: a class registered ahead of these two breaks the test, while later
  // ones are appended behind them.
  EXPECT_EQ(Classes[0], TKTKota::StaticClass());
  EXPECT_EQ(Classes[1], TKTKacena::StaticClass());
}

TEST(DimensionObjects, DefaultKotaStoredForm) {
  const TKTKota K;
  // Real numbers take ten bytes in the x87 extended format, low byte first. For 1 that is the
  // mantissa 80 00 .. 00 and the exponent word 3FFF, seen as FF 3F; a point is two such numbers,
  // 20 bytes.
  EXPECT_EQ(Hex(Stored(K)),
            "07 00 00 00 54 4B 54 4B 6F 74 61 "                             // "TKTKota"
            "00 00 00 00 00 00 00 00 "                                      // base and own version words
            "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "  // begin point
            "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "  // end point
            "00 00 00 00 "                                                  // text
            "00 00 00 00 00 00 00 80 FF 3F "                                // factor 1
            "00 00 00 00 "                                                  // dimension direction
            "01 00 00 00 03 "                                               // set size, {mlBegin, mlEnd}
            "00 00 00 00 00 00 00 00");                                     // text direction, location
  const auto Back = Load<TKTKota>(Stored(K));
  EXPECT_EQ(Back->GetFactor(), 1.0L);
  EXPECT_EQ(Back->GetMarkLines(), (TMarkLineSet{mlBegin, mlEnd}));
  // The OR is 0 only if all three values are 0.
  EXPECT_EQ(Back->GetDimDirection() | Back->GetTextDirection() | Back->GetTextLocation(), 0);
  EXPECT_TRUE(Back->GetText().empty());
}

TEST(DimensionObjects, KotaFieldsRoundTrip) {
  struct TCase {
    TMarkLineSet Marks;
    const char* Byte;
  } Cases[] = {{{mlEnd}, "02"}, {{}, "00"}, {{mlBegin}, "01"}, {TMarkLineSet(0xFF), "FF"}};
  for (const auto& C : Cases) {
    TKTKota K;
    K.SetBeginPoint(XYPt(1, 2));
    K.SetEndPoint(XYPt(-2, 1));
    K.SetText("k\xF3ta");
    K.SetFactor(-0.5L);
    K.SetDimDirection(ddVertical);
    K.SetMarkLines(C.Marks);
    K.SetTextDirection(tdHorizontal);
    K.SetTextLocation(-7);
    const std::string Image = Stored(K);
    // The image ends with the set size (4 bytes), the set byte, the text direction (4) and the
    // location (4), 13 in all; the first five of them are compared.
    EXPECT_EQ(Hex(Image.substr(Image.size() - 13, 5)), std::string("01 00 00 00 ") + C.Byte);
    const auto Back = Load<TKTKota>(Image);
    // Comparing the whole image again also covers the fields that have no check of their own
    // below.
    EXPECT_EQ(Stored(*Back), Image);
    EXPECT_EQ(Back->GetMarkLines(), C.Marks);
    EXPECT_EQ(Back->GetEndPoint().X, -2.0L);
    EXPECT_EQ(Back->GetText(), "k\xF3ta");
    EXPECT_EQ(Back->GetTextLocation(), -7);
    std::unique_ptr<TLomaObject> Copy(K.CopyObject());
    EXPECT_EQ(Stored(*Copy), Image);
  }
}

TEST(DimensionObjects, KotaRefusesASetSizeOtherThanOne) {
  const std::string Image = Stored(TKTKota());
  const std::size_t SizeAt = Image.size() - 13;  // the set size, then the set byte and two integers
  for (vcl::LongInt Size : {2, 0, -1, 256}) {
    std::string Bad = Image.substr(0, SizeAt);
    Bad.append(reinterpret_cast<const char*>(&Size), 4);  // and nothing after it: the byte is never read
    TMemoryStream S;
    S.WriteBuffer(Bad.data(), static_cast<vcl::LongInt>(Bad.size()));
    S.SetPosition(0);
    try {
      delete TLomaObject::LoadStream(&S);
      FAIL() << Size;
    } catch (const ELomaException& E) {
      // If the loader went on to the set byte, the stream would run dry and raise a read error
      // instead, so this message shows that the size is checked first.
      EXPECT_EQ(E.GetMessage(), "TKTKota: Chyba TKTKota.Load: 1.");
      EXPECT_EQ(S.GetPosition(), S.GetSize());
    }
  }
}

TEST(DimensionObjects, KacenaStoredFormAndLongText) {
  TKTKacena M;
  M.SetPoint(XYPt(2, 1));
  M.SetValue(2);
  M.SetText("ab");
  M.SetAttribute(-2);
  EXPECT_EQ(Hex(Stored(M)),
            "09 00 00 00 54 4B 54 4B 61 63 65 6E 61 "  // "TKTKacena"
            "00 00 00 00 00 00 00 00 "
            "00 00 00 00 00 00 00 80 00 40 00 00 00 00 00 00 00 80 FF 3F "  // point (2, 1)
            "00 00 00 00 00 00 00 80 00 40 "                                // value 2
            "02 00 00 00 61 62 "                                            // text
            "FE FF FF FF");                                                 // attribute

  std::string Long;
  // The values run from 1 to 255 and start over, so each byte except zero occurs, and a length of
  // 700 does not fit in one byte.
  for (int I = 0; I < 700; ++I) Long += static_cast<char>(1 + I % 255);
  M.SetText(Long);
  const auto Back = Load<TKTKacena>(Stored(M));
  EXPECT_EQ(Back->GetText(), Long);
  EXPECT_EQ(Back->GetValue(), 2.0L);
  EXPECT_EQ(Back->GetAttribute(), -2);
  EXPECT_EQ(Back->GetPoint().Y, 1.0L);
  const TKTKacena Empty;
  EXPECT_EQ(Stored(*Load<TKTKacena>(Stored(Empty))), Stored(Empty));
}

TEST(DimensionObjects, EveryTruncationFailsWithTheReadError) {
  TKTKota K;
  K.SetText("xyz");
  TKTKacena M;
  M.SetText("xyz");
  for (const std::string& Image : {Stored(K), Stored(M)}) {
    // N is the number of bytes kept, from none to all but the last, so each field gets cut at its
    // start and inside. The failure text skips the four length bytes to show the start of the
    // class name.
    for (std::size_t N = 0; N < Image.size(); ++N) {
      TMemoryStream S;
      S.WriteBuffer(Image.data(), static_cast<vcl::LongInt>(N));
      S.SetPosition(0);
      EXPECT_THROW(delete TLomaObject::LoadStream(&S), vcl::EReadError) << Image.substr(4, 7) << " " << N;
    }
  }
}

}  // namespace
