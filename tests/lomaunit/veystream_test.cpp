/*
 * Pins down the binary format behind the stream read and write helpers: little-endian numbers,
 * ten-byte extended values, strings as a four-byte length plus bytes, and string lists as a
 * four-byte count plus strings. Nothing in the data marks its type, so values must be read in the
 * order they were written. Most tests write to a memory stream or preload one with literal bytes,
 * move the position back, then compare values, positions and raw bytes. Others cover malformed or
 * short input, a forward-only stream and a file on disk.
 */
#include "lomaunit/core/VeyStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ForwardStream.h"
#include "TempDir.h"
#include "platform/rtl/Checked.h"
#include "platform/rtl/FileStream.h"

using namespace loma;
using loma::test::Bytes;
using loma::test::Hex;
using vcl::TMemoryStream;

namespace {

// The caller owns the returned stream, and the tests hold it in a unique_ptr. The size comes from
// the string object, so zero bytes inside ABytes are kept.
TMemoryStream* StreamOf(const std::string& ABytes) {
  auto* S = new TMemoryStream;
  S->WriteBuffer(ABytes.data(), static_cast<vcl::LongInt>(ABytes.size()));
  // Writing leaves the position at the end; without this step the first read would find no data.
  S->SetPosition(0);
  return S;
}

TEST(StreamPrimitives, ByteImagesOfEveryType) {
  struct TCase {
    void (*Write)(TStream*);
    const char* Image;
  } Cases[] = {
      {[](TStream* S) { WriteChar(S, 'A'); }, "41"},
      {[](TStream* S) { WriteBoolean(S, true); }, "01"},
      {[](TStream* S) { WriteBoolean(S, false); }, "00"},
      {[](TStream* S) { WriteShortInt(S, -2); }, "FE"},
      {[](TStream* S) { WriteSmallInt(S, -2); }, "FE FF"},
      {[](TStream* S) { WriteLongInt(S, 0x12345678); }, "78 56 34 12"},
      {[](TStream* S) { WriteByte(S, 200); }, "C8"},
      {[](TStream* S) { WriteWord(S, 0xBEEF); }, "EF BE"},
      {[](TStream* S) { WriteComp(S, -1); }, "FF FF FF FF FF FF FF FF"},
      {[](TStream* S) { WriteSingle(S, 1.0f); }, "00 00 80 3F"},
      {[](TStream* S) { WriteDouble(S, -2.0); }, "00 00 00 00 00 00 00 C0"},
      {[](TStream* S) { WriteExtended(S, 1.0L); }, "00 00 00 00 00 00 00 80 FF 3F"},
      {[](TStream* S) { WriteExtended(S, -0.0L); }, "00 00 00 00 00 00 00 00 00 80"},
      {[](TStream* S) { WriteString(S, "abc"); }, "03 00 00 00 61 62 63"},
      {[](TStream* S) { WriteString(S, ""); }, "00 00 00 00"},
      {[](TStream* S) { WriteString(S, std::string("a\0b", 3)); }, "03 00 00 00 61 00 62"},
      {[](TStream* S) {
         // The image is count 2, then length 1 with 61, then length 0 with no body. The empty
         // string still takes its four length bytes.
         vcl::TStringList L;
         L.Add("a");
         L.Add("");
         StoreStringList(S, &L);
       },
       "02 00 00 00 01 00 00 00 61 00 00 00 00"},
  };
  for (const auto& C : Cases) {
    // A new stream for each case, so the hex dump holds that one write and nothing else.
    TMemoryStream S;
    C.Write(&S);
    EXPECT_EQ(Hex(Bytes(S)), C.Image);
  }
}

// Uses extreme values, so a reader with the wrong width or sign shows up: byte 255 must not come
// back as -1, nor word 65535.
TEST(StreamPrimitives, ValuesReadBackAsWritten) {
  TMemoryStream S;
  WriteChar(&S, '\xE8');
  WriteShortInt(&S, INT8_MIN);
  WriteSmallInt(&S, INT16_MIN);
  WriteLongInt(&S, INT32_MIN);
  WriteByte(&S, 255);
  WriteWord(&S, 65535);
  WriteComp(&S, INT64_MIN);
  WriteSingle(&S, -1.5f);
  WriteDouble(&S, 1e300);
  // The explicit length 2 matters: built from the bare literal, the string would stop at its
  // leading zero byte and be empty.
  WriteString(&S, std::string("\0\xFF", 2));
  S.SetPosition(0);
  EXPECT_EQ(ReadChar(&S), '\xE8');
  EXPECT_EQ(ReadShortInt(&S), INT8_MIN);
  EXPECT_EQ(ReadSmallInt(&S), INT16_MIN);
  EXPECT_EQ(ReadLongInt(&S), INT32_MIN);
  EXPECT_EQ(ReadByte(&S), 255);
  EXPECT_EQ(ReadWord(&S), 65535);
  EXPECT_EQ(ReadComp(&S), INT64_MIN);
  EXPECT_EQ(ReadSingle(&S), -1.5f);
  EXPECT_EQ(ReadDouble(&S), 1e300);
  EXPECT_EQ(ReadString(&S), std::string("\0\xFF", 2));
  // Ending exactly at the size shows that the readers together consumed as many bytes as the
  // writers produced.
  EXPECT_EQ(S.GetPosition(), S.GetSize());
}

TEST(StreamPrimitives, ExtendedRoundTripsBitExact) {
  using L = std::numeric_limits<long double>;
  // Includes values a detour through double would damage: 1e-4000 would become zero and the
  // largest long double would become infinity.
  const long double Values[] = {0.0L,
                                -0.0L,
                                L::infinity(),
                                -L::infinity(),
                                L::quiet_NaN(),
                                -L::quiet_NaN(),
                                L::signaling_NaN(),
                                L::denorm_min(),
                                -L::denorm_min(),
                                L::min() / 3,
                                L::max(),
                                L::lowest(),
                                1.0L / 3,
                                1e-4000L};
  for (long double V : Values) {
    TMemoryStream S;
    WriteExtended(&S, V);
    // The stored form is ten bytes even where long double occupies 12 or 16 bytes in memory, so
    // padding must not reach the stream.
    ASSERT_EQ(S.GetSize(), 10);
    S.SetPosition(0);
    const long double Back = ReadExtended(&S);
    // Plain equality would not do here: a NaN never equals itself, and 0.0 equals -0.0. The sign
    // is checked separately below.
    EXPECT_TRUE(vcl::SameExtended(Back, V)) << Hex(Bytes(S));
    EXPECT_EQ(std::signbit(Back), std::signbit(V));
  }
  // A NaN payload survives unchanged.
  const std::string Payload("\x01\x02\x03\x04\x05\x06\x07\xC0\xFF\x7F", 10);
  // Read from the high end, the bytes are 7FFF for sign and exponent, then a mantissa starting
  // with C0, which is a positive quiet NaN whose low bytes carry the payload.
  std::unique_ptr<TMemoryStream> S(StreamOf(Payload));
  const long double V = ReadExtended(S.get());
  TMemoryStream Out;
  WriteExtended(&Out, V);
  EXPECT_EQ(Bytes(Out), Payload);
  // The blank pattern of ten FF bytes too.
  std::unique_ptr<TMemoryStream> Blank(StreamOf(std::string(10, '\xFF')));
  TMemoryStream BlankOut;
  WriteExtended(&BlankOut, ReadExtended(Blank.get()));
  EXPECT_EQ(Bytes(BlankOut), std::string(10, '\xFF'));
}

// Extended values and strings written over the middle of a stream's data (the window open) and read
// back with many bytes after them and with none: the same images as through WriteBuffer, and the
// bytes around them untouched.
TEST(StreamPrimitives, WindowPathsKeepTheImagesAndTheBytesAround) {
  // Images are std::string with explicit lengths because they contain zero bytes. Write and Check
  // are paired so that one value goes through both directions.
  struct TCase {
    void (*Write)(TStream*);
    void (*Check)(TStream*);
    std::string Image;
  } Cases[] = {
      {[](TStream* S) { WriteExtended(S, 1.0L); }, [](TStream* S) { EXPECT_EQ(ReadExtended(S), 1.0L); },
       std::string("\0\0\0\0\0\0\0\x80\xFF\x3F", 10)},
      {[](TStream* S) { WriteExtended(S, -std::numeric_limits<long double>::infinity()); },
       [](TStream* S) { EXPECT_EQ(ReadExtended(S), -std::numeric_limits<long double>::infinity()); },
       std::string("\0\0\0\0\0\0\0\x80\xFF\xFF", 10)},
      {[](TStream* S) { WriteString(S, "abc"); }, [](TStream* S) { EXPECT_EQ(ReadString(S), "abc"); },
       std::string("\x03\0\0\0abc", 7)},
      {[](TStream* S) { WriteString(S, ""); }, [](TStream* S) { EXPECT_EQ(ReadString(S), ""); }, std::string(4, '\0')},
  };
  for (const auto& C : Cases) {
    for (const std::size_t After : {std::size_t{0}, std::size_t{1}, std::size_t{6}, std::size_t{40}}) {
      SCOPED_TRACE(Hex(C.Image) + ", " + std::to_string(After) + " bytes after");
      const std::string Before(3, 'Z');
      TMemoryStream S;
      // The filler already has the final length, so the write replaces bytes and never grows the
      // stream. For "abc" with 6 bytes after, it is 3 + 7 + 6 = 16 bytes; the write covers offsets
      // 3 to 9 and leaves the position at 10.
      const std::string Filler = Before + std::string(C.Image.size() + After, 'Y');
      S.WriteBuffer(Filler.data(), static_cast<vcl::LongInt>(Filler.size()));
      S.SetPosition(3);
      C.Write(&S);
      EXPECT_EQ(S.GetPosition(), static_cast<vcl::Int64>(3 + C.Image.size()));
      EXPECT_EQ(Bytes(S), Before + C.Image + std::string(After, 'Y'));
      S.SetPosition(3);
      C.Check(&S);
      EXPECT_EQ(S.GetPosition(), static_cast<vcl::Int64>(3 + C.Image.size()));
      // A stream that only reads forward gives the same value.
      loma::test::TForwardStream F(C.Image + std::string(After, 'Y'));
      C.Check(&F);
    }
  }
}

// A zero or negative length reads as an empty string and consumes just the four length bytes,
// leaving xyz unread. Length 1 consumes 4 + 1 = 5 bytes and leaves yz.
TEST(StreamPrimitives, StoredLengthsAndCountsAtTheirEdges) {
  struct TCase {
    std::string Stored;
    std::string Text;
    vcl::Int64 Consumed;
  } Cases[] = {
      {std::string("\xFF\xFF\xFF\xFFxyz", 7), "", 4},  // length -1
      {std::string("\x00\x00\x00\x80xyz", 7), "", 4},  // most negative length
      {std::string("\x00\x00\x00\x00xyz", 7), "", 4},
      {std::string("\x01\x00\x00\x00xyz", 7), "x", 5},
  };
  for (const auto& C : Cases) {
    std::unique_ptr<TMemoryStream> S(StreamOf(C.Stored));
    EXPECT_EQ(ReadString(S.get()), C.Text);
    EXPECT_EQ(S->GetPosition(), C.Consumed);
  }
  // The second count is -2 in little-endian form. Like zero, it adds nothing to the list and stops
  // after the count, before "more".
  for (const char* Count : {"\x00\x00\x00\x00", "\xFE\xFF\xFF\xFF"}) {
    std::unique_ptr<TMemoryStream> S(StreamOf(std::string(Count, 4) + "more"));
    vcl::TStringList L;
    ReadStringList(S.get(), &L);
    EXPECT_EQ(L.GetCount(), 0);
    EXPECT_EQ(S->GetPosition(), 4);
  }
  // WriteBoolean stores true as 1, but the reader also accepts 2 as true.
  std::unique_ptr<TMemoryStream> B(StreamOf("\x02"));
  EXPECT_TRUE(ReadBoolean(B.get()));
}

TEST(StreamPrimitives, StringListsAppendAndLoad) {
  TMemoryStream S;
  vcl::TStringList Three;
  for (const char* T : {"x", "y", "z"}) Three.Add(T);
  StoreStringList(&S, &Three);
  S.SetPosition(0);
  vcl::TStringList L;
  L.Add("a");
  L.Add("b");
  // Reading appends to what the list already holds and returns the same list, so x lands at index
  // 2 after a and b.
  EXPECT_EQ(ReadStringList(&S, &L), &L);
  ASSERT_EQ(L.GetCount(), 5);
  EXPECT_EQ(L.Get(2), "x");
  EXPECT_EQ(L.Get(4), "z");
  S.SetPosition(0);
  // Unlike ReadStringList, this call supplies the list itself, and the caller must free it.
  std::unique_ptr<vcl::TStringList> Loaded(LoadStringList(&S));
  EXPECT_EQ(Loaded->GetText(), "x\r\ny\r\nz\r\n");
  // A sorted list places the strings by its own rule.
  S.SetPosition(0);
  // The yy added beforehand ends up between y and z, so the strings read are inserted in sort
  // order and not put at the end.
  vcl::TStringList Sorted;
  Sorted.SetSorted(true);
  Sorted.Add("yy");
  ReadStringList(&S, &Sorted);
  EXPECT_EQ(Sorted.GetText(), "x\r\ny\r\nyy\r\nz\r\n");
}

TEST(StreamPrimitives, ShortStreamsFailWithTheReadError) {
  // Each case stops inside a value: 3 of 4 integer bytes, 9 of 10 extended bytes, 3 of 5 body
  // bytes, and 2 of 4 length bytes. The literal before abc is split because those letters are hex
  // digits and would otherwise join the preceding escape.
  struct TCase {
    std::string Stored;
    std::function<void(TStream*)> Read;
  } Cases[] = {
      {"\x01\x02\x03", [](TStream* S) { ReadLongInt(S); }},
      {std::string(9, '\0'), [](TStream* S) { ReadExtended(S); }},
      {std::string("\x05\x00\x00\x00"
                   "abc",
                   7),
       [](TStream* S) { ReadString(S); }},
      {std::string("\x02\x00", 2), [](TStream* S) { ReadString(S); }},
  };
  for (const auto& C : Cases) {
    std::unique_ptr<TMemoryStream> S(StreamOf(C.Stored));
    EXPECT_THROW(C.Read(S.get()), vcl::EReadError);
  }
  // A list that fails part-way keeps the strings read so far.
  std::unique_ptr<TMemoryStream> S(StreamOf(std::string("\x03\x00\x00\x00\x01\x00\x00\x00q\x09\x00\x00\x00", 13)));
  // The 13 bytes are count 3, length 1 with q, then length 9 with no body. The second string
  // fails, after q has already been added.
  vcl::TStringList L;
  EXPECT_THROW(ReadStringList(S.get(), &L), vcl::EReadError);
  EXPECT_EQ(L.GetCount(), 1);
  EXPECT_EQ(L.Get(0), "q");
}

TEST(StreamPrimitives, ImplausibleLengthsFailWithTheReadErrorAfterTheBytesThatCame) {
  // Lengths far beyond the stream: the stream's read error once its bytes run out, without trying to
  // allocate what the length claims (the body is read in growing chunks).
  for (const char* Len : {"\xFF\xFF\xFF\x7F", "\x00\x00\x10\x00"}) {
    // The two lengths are 2147483647 and 1048576, while three body bytes follow.
    std::unique_ptr<TMemoryStream> S(StreamOf(std::string(Len, 4) + "abc"));
    EXPECT_THROW(ReadString(S.get()), vcl::EReadError);
  }
  // A list count beyond the stream: the strings that came stay in the list.
  std::unique_ptr<TMemoryStream> S(StreamOf(std::string("\xFF\xFF\xFF\x7F", 4) + std::string(100, '\0')));
  // The 100 zero bytes form 25 empty strings of four bytes each; the read of the 26th length finds
  // the stream at its end.
  vcl::TStringList L;
  EXPECT_THROW(ReadStringList(S.get(), &L), vcl::EReadError);
  EXPECT_EQ(L.GetCount(), 25);
  // Long strings that the stream does hold are read, at and around the chunk sizes.
  for (std::size_t N : {std::size_t{65535}, std::size_t{65536}, std::size_t{65537}, std::size_t{200000}}) {
    TMemoryStream Big;
    const std::string Text(N, 'q');
    WriteString(&Big, Text);
    // The second string would come back wrong if reading the long one took a byte too many or too
    // few.
    WriteString(&Big, "next");
    Big.SetPosition(0);
    EXPECT_EQ(ReadString(&Big), Text);
    EXPECT_EQ(ReadString(&Big), "next");
  }
}

TEST(StreamPrimitives, WorkThroughAFileStream) {
  // Declared before the streams, so it is destroyed after them and outlives the open file handles.
  loma::test::TTempDir Dir;
  {
    // The inner scope closes the writing stream before the same file is opened for reading.
    vcl::TFileStream F(Dir.File("p.bin"), vcl::fmCreate);
    WriteString(&F, "abc");
    WriteExtended(&F, -1.5L);
    WriteLongInt(&F, 7);
  }
  vcl::TFileStream F(Dir.File("p.bin"), vcl::fmOpenRead);
  // 4 + 3 bytes for the string, 10 for the extended value and 4 for the integer make 21.
  EXPECT_EQ(F.GetSize(), 21);
  EXPECT_EQ(ReadString(&F), "abc");
  EXPECT_EQ(ReadExtended(&F), -1.5L);
  EXPECT_EQ(ReadLongInt(&F), 7);
  // All 21 bytes are used up by now, so even a one-byte read must raise the read error.
  EXPECT_THROW(ReadByte(&F), vcl::EReadError);
}

}  // namespace
