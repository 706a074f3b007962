/*
 * Checks how stored objects find the way back to their class. An object is written as its class
 * name followed by its fields; loading reads the name, looks it up in a process-wide registry and
 * lets the class found build itself from the rest of the stream. Small test classes, registered
 * once by the fixture, take that path, also with nil, unknown or doubled names and cut streams.
 * Further tests cover copying, error texts, growth steps and a read-only stream over a caller's
 * block.
 */
#include "lomaunit/core/LClasses.h"

#include <gtest/gtest.h>

#include "TempDir.h"
#include "lomaunit/core/DaxClass.h"
#include "lomaunit/core/LConst.h"
#include "platform/rtl/CodePage.h"

using namespace loma;
using loma::test::Bytes;
using loma::test::Hex;
using vcl::TMemoryStream;

namespace {

// A small stored class: one level with a version word and two fields, and a counter of live objects.
class TTestPoint : public TLomaObject {
  LOMA_DECLARE_CLASS()
 public:
  static inline int Alive = 0;
  vcl::LongInt X = 0;
  AnsiString Name;
  TTestPoint() { ++Alive; }
  TTestPoint(TStream* AStream, void*& AData) : TLomaObject(AStream, AData) {
    ++Alive;
    // C++ runs no destructor for an object whose constructor throws, so the catch block takes back
    // the count made above. Without it a failed load would leave Alive one too high.
    try {
      ReadVersion(AStream);
      X = ReadLongInt(AStream);
      Name = ReadString(AStream);
      SeenData = AData;
    } catch (...) {
      --Alive;
      throw;
    }
  }
  ~TTestPoint() override { --Alive; }
  void Store(TStream* AStream) const override {
    // The order must mirror the stream constructor: base part, own version word, X, Name. The
    // format has no field tags, so a swapped pair would be read as the wrong values.
    TLomaObject::Store(AStream);
    WriteVersion(AStream, 0);
    WriteLongInt(AStream, X);
    WriteString(AStream, Name);
  }
  // Starts as a non-null marker, so a null found here after a load proves that the constructor was
  // handed a null AData.
  void* SeenData = reinterpret_cast<void*>(1);
};
LOMA_IMPLEMENT_CLASS(TTestPoint, TLomaObject)

class TTestPoint3 : public TTestPoint {
  LOMA_DECLARE_CLASS()
 public:
  using TTestPoint::TTestPoint;
};
LOMA_IMPLEMENT_CLASS(TTestPoint3, TTestPoint)

namespace other {
// A distinct class that bears the name of the TTestPoint3 above.
class TTestPoint3 : public TLomaObject {
  LOMA_DECLARE_CLASS()
 public:
  TTestPoint3() = default;
  TTestPoint3(TStream* AStream, void*& AData) : TLomaObject(AStream, AData) {}
};
LOMA_IMPLEMENT_CLASS(TTestPoint3, TLomaObject)
}  // namespace other

VCL_DECLARE_EXCEPTION(, ETestError, vcl::Exception, "")

class TTestRegistry : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static bool Done = false;
    // The registry outlives the suite and accepts repeated names, while SetUpTestSuite runs again
    // under --gtest_repeat; the flag keeps these two classes from being registered twice.
    if (!Done) RegisterLomaClasses({TTestPoint::StaticClass(), TTestPoint3::StaticClass()});
    Done = true;
  }
};

TEST_F(TTestRegistry, NilIsSevenBytesAndLoadsAsNilLeavingDataAlone) {
  TMemoryStream S;
  TLomaObject::StoreStream(&S, nullptr);
  EXPECT_EQ(Hex(Bytes(S)), "03 00 00 00 4E 49 4C");
  S.SetPosition(0);
  int Marker;
  void* Data = &Marker;
  EXPECT_EQ(TLomaObject::LoadStream(&S, Data), nullptr);
  EXPECT_EQ(Data, &Marker);
}

TEST_F(TTestRegistry, StoredFramingAndLoadingThroughTheRegistry) {
  TTestPoint P;
  P.X = -2;
  P.Name = "ab";
  TMemoryStream S;
  TLomaObject::StoreStream(&S, &P);
  // The name comes first as a four-byte little-endian length, 0A for ten letters, and its bytes.
  // After the version words, X = -2 is FE FF FF FF, and Name is again a length, 2, with "ab".
  EXPECT_EQ(Hex(Bytes(S)),
            "0A 00 00 00 54 54 65 73 74 50 6F 69 6E 74 "  // "TTestPoint"
            "00 00 00 00 00 00 00 00 "                    // base and own version words
            "FE FF FF FF 02 00 00 00 61 62");
  S.SetPosition(0);
  int Marker;
  void* Data = &Marker;
  std::unique_ptr<TLomaObject> Back(TLomaObject::LoadStream(&S, Data));
  ASSERT_NE(Back, nullptr);
  EXPECT_EQ(Back->ClassName(), "TTestPoint");
  auto* Q = dynamic_cast<TTestPoint*>(Back.get());
  EXPECT_EQ(Q->X, -2);
  EXPECT_EQ(Q->Name, "ab");
  EXPECT_EQ(Q->SeenData, nullptr);  // set to nil before the constructor runs
  EXPECT_EQ(Data, nullptr);
  // The class the load is called through does not restrict what comes back.
  S.SetPosition(0);
  std::unique_ptr<TLomaObject> Again(TTestPoint3::LoadStream(&S));
  EXPECT_EQ(Again->ClassType(), TTestPoint::StaticClass());
}

TEST_F(TTestRegistry, UnregisteredNamesFailWithTheInternalErrorInCodePageBytes) {
  using namespace vcl::literals;
  struct TCase {
    // The last three names show that the lookup is exact: "nil" is not the NIL marker, and neither
    // a prefix nor another letter case finds TTestPoint.
    const char* Name;
  } Cases[] = {{"TCustomDataVector"}, {"nil"}, {"TTestPoin"}, {"ttestpoint"}};
  for (const auto& C : Cases) {
    TMemoryStream S;
    WriteString(&S, C.Name);
    WriteLongInt(&S, 0);
    S.SetPosition(0);
    try {
      TLomaObject::LoadStream(&S);
      FAIL() << C.Name;
    } catch (const ELomaException& E) {
      EXPECT_EQ(E.GetMessage(), "Interní chyba: LClasses (5): Čtení neregistrovaného objektu "_cp + C.Name + "!");
      // The position right after the name, a four-byte length plus its characters, shows that the
      // load failed before touching the integer written behind it.
      EXPECT_EQ(S.GetPosition(), 4 + static_cast<vcl::Int64>(std::strlen(C.Name)));
    }
  }
  try {
    CreateLomaError("LClasses", 5, "");
  } catch (const ELomaException& E) {
    // GetMessage holds code page bytes, so the í is the single byte ED, whereas what() is compared
    // with the plain source literal. An empty text also drops the colon after the number.
    EXPECT_EQ(Hex(E.GetMessage().substr(0, 7)), "49 6E 74 65 72 6E ED");
    EXPECT_STREQ(E.what(), "Interní chyba: LClasses (5)");
  }
  try {
    CreateLomaError("LClasses", 0, "");
  } catch (const ELomaException& E) {
    EXPECT_STREQ(E.what(), "Interní chyba: LClasses (0)");
  }
  try {
    CreateLomaError("X", -3, "text");
  } catch (const ELomaException& E) {
    EXPECT_STREQ(E.what(), "Interní chyba: X (-3): text");
  }
}

TEST_F(TTestRegistry, FirstRegisteredClassOfANameIsFound) {
  // Only the growth is compared, because other tests and repeated runs add to the same registry.
  const auto Before = RegisteredLomaClasses().size();
  // A distinct class of the same name, registered later, is never found.
  ASSERT_STREQ(other::TTestPoint3::StaticClass()->Name(), "TTestPoint3");
  ASSERT_NE(static_cast<vcl::TClass>(other::TTestPoint3::StaticClass()), TTestPoint3::StaticClass());
  RegisterLomaClass(other::TTestPoint3::StaticClass());
  EXPECT_EQ(RegisteredLomaClasses().size(), Before + 1);
  EXPECT_EQ(RegisteredLomaClasses().back(), other::TTestPoint3::StaticClass());
  // Storing writes only the name, so the load below has to rely on this rule: both classes are
  // called TTestPoint3, and just the first one registered has an X to read back.
  EXPECT_EQ(FindLomaClass("TTestPoint3"), TTestPoint3::StaticClass());
  TTestPoint3 P;
  P.X = 4;
  TMemoryStream S;
  TLomaObject::StoreStream(&S, &P);
  S.SetPosition(0);
  std::unique_ptr<TLomaObject> Back(TLomaObject::LoadStream(&S));
  const auto* Loaded = dynamic_cast<const TTestPoint3*>(Back.get());
  ASSERT_NE(Loaded, nullptr);
  EXPECT_EQ(Loaded->X, 4);
  EXPECT_EQ(FindLomaClass("TTestPoint"), TTestPoint::StaticClass());
  EXPECT_EQ(FindLomaClass("TLomaObject"), nullptr);
  EXPECT_EQ(FindLomaClass(""), nullptr);
}

TEST_F(TTestRegistry, CopyObjectMakesAnIndependentObjectOfTheSameClass) {
  TTestPoint3 P;
  P.X = 9;
  P.Name = "n";
  std::unique_ptr<TLomaObject> Copy(P.CopyObject());
  auto* Q = dynamic_cast<TTestPoint3*>(Copy.get());
  ASSERT_NE(Q, nullptr);
  EXPECT_NE(Q, &P);
  EXPECT_EQ(Q->X, 9);
  Q->X = 1;
  EXPECT_EQ(P.X, 9);
  // An unregistered class cannot be copied.
  TLomaObject Plain;
  EXPECT_THROW(Plain.CopyObject(), ELomaException);
}

TEST_F(TTestRegistry, AFailingStreamConstructorLeavesNothingAlive) {
  TTestPoint P;
  P.Name = "abcdef";
  TMemoryStream S;
  TLomaObject::StoreStream(&S, &P);
  const int AliveBefore = TTestPoint::Alive;
  // The image has 36 bytes: 14 for the name, 8 for two version words, 4 for X and 10 for Name.
  // Cuts below 18 fail before Alive is raised; from 18 on they fail inside the try block, which
  // must undo the count.
  for (vcl::Int64 Cut = 0; Cut < S.GetSize(); ++Cut) {
    TMemoryStream Short;
    Short.WriteBuffer(S.GetMemory(), static_cast<vcl::LongInt>(Cut));
    Short.SetPosition(0);
    EXPECT_THROW(TLomaObject::LoadStream(&Short), vcl::EReadError) << Cut;
    EXPECT_EQ(TTestPoint::Alive, AliveBefore);
  }
}

TEST(LomaObject, ErrorsNameTheActualClass) {
  TTestPoint3 P;
  try {
    P.Error("GetItem - AIndex out of range");
  } catch (const ELomaException& E) {
    EXPECT_EQ(E.GetMessage(), "TTestPoint3: GetItem - AIndex out of range.");
  }
  try {
    // Called without an object, CreateError takes the name from the class it is qualified with;
    // Error above reports the object's real class. Both end the text with a period.
    TTestPoint::CreateError<ETestError>("SetCount - AValue < 0");
  } catch (const ETestError& E) {
    EXPECT_EQ(E.GetMessage(), "TTestPoint: SetCount - AValue < 0.");
  }
  // Obj starts non-null to show that a refused query clears it. The -1 from _AddRef and _Release
  // means that no references are counted, so interface use does not end the life of P.
  void* Obj = &P;
  EXPECT_EQ(P.QueryInterface(vcl::TGUID{}, &Obj), E_NOINTERFACE);
  EXPECT_EQ(Obj, nullptr);
  EXPECT_EQ(P._AddRef(), -1);
  EXPECT_EQ(P._Release(), -1);
}

TEST(LConst, GrowthStepAndTolerance) {
  // The pairs sit on both sides of each step: 4 still gives 4 and 5 gives 8, 8 still gives 8 and 9
  // gives 16.
  const std::pair<int, int> Steps[] = {{0, 4}, {4, 4}, {5, 8}, {8, 8}, {9, 16}, {1000, 16}};
  for (auto [N, Delta] : Steps) EXPECT_EQ(GetDelta(N), Delta) << N;
  EXPECT_EQ(EpsSouradnice, 1e-6L);
}

TEST(AbsoluteMemoryStream, ReadsTheCallersBlockAndRefusesWrites) {
  char Block[6] = {'a', 'b', 'c', 'd', 'e', 'f'};
  {
    TAbsoluteMemoryStream S(Block, 6);
    EXPECT_EQ(S.GetSize(), 6);
    char Buf[4];
    S.ReadBuffer(Buf, 4);
    EXPECT_EQ(std::string(Buf, 4), "abcd");
    // Only two of the six bytes are left, and ReadBuffer raises an error when it cannot deliver
    // the full count.
    EXPECT_THROW(S.ReadBuffer(Buf, 4), vcl::EReadError);
    S.SetPosition(0);
    // Write reports the refusal as a count of 0; WriteBuffer, and WriteLongInt with it, turn that
    // short count into an exception.
    EXPECT_EQ(S.Write("XY", 2), 0);
    EXPECT_THROW(S.WriteBuffer("XY", 2), vcl::EWriteError);
    EXPECT_THROW(WriteLongInt(&S, 1), vcl::EWriteError);
    EXPECT_EQ(S.Seek(0, vcl::soEnd), 6);
  }
  // Checked after the stream is gone: the block still belongs to the caller, neither changed nor
  // freed.
  EXPECT_EQ(std::string(Block, 6), "abcdef");
  // 0x80000000 is one more than a signed 32-bit size can hold; 0x7FFFFFFF below is the largest
  // that fits.
  EXPECT_THROW(TAbsoluteMemoryStream(Block, 0x80000000u), vcl::ERangeError);
  TAbsoluteMemoryStream Largest(Block, 0x7FFFFFFFu);  // never read past the real block
  EXPECT_EQ(Largest.GetSize(), 0x7FFFFFFF);
}

}  // namespace
