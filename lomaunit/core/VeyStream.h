#pragma once
// Stream primitives: the byte image of every stored value. Each value goes to the stream as its
// little-endian in-memory image through WriteBuffer, and comes back through ReadBuffer; a short read
// raises the stream's EReadError. A string is a signed 32-bit length and its bytes; a string list is a
// signed 32-bit count and its strings.
//
// Lengths read from a stream: reading never asks the stream for its size or position and never seeks,
// so a stream that can only be read forward (a pipe, a decompressor, a socket) loads like any other.
// A long body (a string, the items of a container) is read in chunks that grow with what has
// arrived, kCheckedLength bytes first and then as much again as has been read, so a stored length
// that the stream cannot back costs at most about twice the bytes that really came before the
// stream's EReadError, never the memory the length claims.
#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <new>
#include <string_view>

#include "lomaunit/Export.h"
#include "platform/rtl/Extended.h"
#include "platform/rtl/Stream.h"
#include "platform/rtl/StringList.h"

namespace loma {

static_assert(std::endian::native == std::endian::little, "stored images are little-endian");

using vcl::AnsiString;
using vcl::Extended;
using vcl::TStream;

// The first chunk of a long body.
inline constexpr vcl::Int64 kCheckedLength = 64 * 1024;

// Raises EReadError when ABytes (the bytes that AWhat needs) exceed what remains in AStream from its
// position. AWhat names the value, e.g. "string length 100000". It asks the stream for its size and
// position, so it needs a seekable stream; the loaders of the library do not use it.
LOMA_UNIT_API void CheckReadLength(TStream* AStream, vcl::Int64 ABytes, const char* AWhat, vcl::Int64 AValue);

namespace detail {
// Reads ABytes (at most 2^31 - 1) into a destination that grows with the bytes that arrived:
// AReserve(N) makes it hold at least N bytes, keeping the bytes read so far, and returns its start.
template <class F>
void ReadInChunks(TStream* AStream, vcl::Int64 ABytes, F&& AReserve) {
  vcl::Int64 Done = 0;
  while (Done < ABytes) {
    const vcl::Int64 Next = std::min(ABytes, Done + std::max(kCheckedLength, Done));
    char* Base = AReserve(Next);
    AStream->ReadBuffer(Base + Done, static_cast<vcl::LongInt>(Next - Done));
    Done = Next;
  }
}

// The out-of-line halves of the primitives below, for what the stream's window cannot take.
LOMA_UNIT_API void WriteStringSlow(TStream* AStream, std::string_view AValue);
LOMA_UNIT_API void WriteExtendedSlow(TStream* AStream, Extended AValue);
LOMA_UNIT_API AnsiString ReadStringBody(TStream* AStream, vcl::LongInt ALength);
inline AnsiString StringFromWindow(const char* AData, vcl::LongInt ALength) {
  try {
    return AnsiString(AData, static_cast<std::size_t>(ALength));
  } catch (const std::bad_alloc&) {
    throw vcl::EOutOfMemory();
  }
}
}  // namespace detail

inline void WriteChar(TStream* AStream, char AValue) {
  AStream->WriteBuffer(&AValue, 1);
}
inline void WriteBoolean(TStream* AStream, bool AValue) {
  const char B = AValue ? 1 : 0;
  AStream->WriteBuffer(&B, 1);
}
inline void WriteShortInt(TStream* AStream, vcl::ShortInt AValue) {
  AStream->WriteBuffer(&AValue, 1);
}
inline void WriteSmallInt(TStream* AStream, vcl::SmallInt AValue) {
  AStream->WriteBuffer(&AValue, 2);
}
inline void WriteLongInt(TStream* AStream, vcl::LongInt AValue) {
  AStream->WriteBuffer(&AValue, 4);
}
inline void WriteByte(TStream* AStream, vcl::Byte AValue) {
  AStream->WriteBuffer(&AValue, 1);
}
inline void WriteWord(TStream* AStream, vcl::Word AValue) {
  AStream->WriteBuffer(&AValue, 2);
}
inline void WriteComp(TStream* AStream, vcl::Comp AValue) {
  AStream->WriteBuffer(&AValue, 8);
}
inline void WriteSingle(TStream* AStream, float AValue) {
  AStream->WriteBuffer(&AValue, 4);
}
inline void WriteDouble(TStream* AStream, double AValue) {
  AStream->WriteBuffer(&AValue, 8);
}
// The x87 unit stores the 10-byte image straight into the window, so that no copy reads it back from a
// temporary before the store has landed.
inline void WriteExtended(TStream* AStream, Extended AValue) {
#if defined(__x86_64__) && defined(__GNUC__)
  if (char* P = AStream->WriteWindow(vcl::ExtendedImageSize)) {
    asm("fstpt %0" : "=m"(*reinterpret_cast<char(*)[vcl::ExtendedImageSize]>(P)) : "t"(AValue) : "st");
    return;
  }
#endif
  detail::WriteExtendedSlow(AStream, AValue);
}

// A string longer than 2^31 - 1 bytes cannot be stored: ERangeError. The length and the bytes go to the
// stream's window in one step when it has room for both, else through WriteBuffer one after the other.
inline void WriteString(TStream* AStream, std::string_view AValue) {
  if (AValue.size() <= static_cast<std::size_t>(std::numeric_limits<vcl::LongInt>::max() - 4)) {
    const auto N = static_cast<vcl::LongInt>(AValue.size());
    if (char* P = AStream->WriteWindow(4 + N)) {
      std::memcpy(P, &N, 4);
      if (N > 0) std::memcpy(P + 4, AValue.data(), AValue.size());
      return;
    }
  }
  detail::WriteStringSlow(AStream, AValue);
}

// The window's bytes go straight to the result, which thus stays in a register; only the fallback
// reads into memory.
template <class T>
inline T ReadValue(TStream* AStream) {
  T Value;
  if (const char* P = AStream->ReadWindow(sizeof(T))) {
    std::memcpy(&Value, P, sizeof(T));
    return Value;
  }
  AStream->ReadBuffer(&Value, sizeof(T));
  return Value;
}
inline char ReadChar(TStream* AStream) {
  return ReadValue<char>(AStream);
}
inline bool ReadBoolean(TStream* AStream) {
  return ReadValue<vcl::Byte>(AStream) != 0;
}
inline vcl::ShortInt ReadShortInt(TStream* AStream) {
  return ReadValue<vcl::ShortInt>(AStream);
}
inline vcl::SmallInt ReadSmallInt(TStream* AStream) {
  return ReadValue<vcl::SmallInt>(AStream);
}
inline vcl::LongInt ReadLongInt(TStream* AStream) {
  return ReadValue<vcl::LongInt>(AStream);
}
inline vcl::Byte ReadByte(TStream* AStream) {
  return ReadValue<vcl::Byte>(AStream);
}
inline vcl::Word ReadWord(TStream* AStream) {
  return ReadValue<vcl::Word>(AStream);
}
inline vcl::Comp ReadComp(TStream* AStream) {
  return ReadValue<vcl::Comp>(AStream);
}
inline float ReadSingle(TStream* AStream) {
  return ReadValue<float>(AStream);
}
inline double ReadDouble(TStream* AStream) {
  return ReadValue<double>(AStream);
}
// With a whole Extended's size left in the window, the image and the bytes after it are copied in one
// piece, so that loading the value does not wait on a partly stored copy; the bytes after the image
// only fill the value's padding.
inline Extended ReadExtended(TStream* AStream) {
  static_assert(sizeof(Extended) >= vcl::ExtendedImageSize);
  Extended Value;
  if (const char* P = AStream->ReadWindow(vcl::ExtendedImageSize, sizeof(Extended))) {
    std::memcpy(&Value, P, sizeof(Extended));
    return Value;
  }
  Value = 0;
  AStream->ReadBuffer(&Value, vcl::ExtendedImageSize);
  return Value;
}
// A string whose bytes are all in the stream's window is made from them at once; any other goes through
// ReadBuffer in chunks.
inline AnsiString ReadString(TStream* AStream) {
  const vcl::LongInt N = ReadLongInt(AStream);
  if (const char* P = AStream->ReadWindow(N)) return detail::StringFromWindow(P, N);
  return detail::ReadStringBody(AStream, N);
}

LOMA_UNIT_API void StoreStringList(TStream* AStream, const vcl::TStrings* AList);
// Appends the stored strings to AList with its own Add; returns AList. A failure part-way leaves the
// strings read so far in the list.
LOMA_UNIT_API vcl::TStrings* ReadStringList(TStream* AStream, vcl::TStrings* AList);
// A new TStringList filled from the stream; the caller owns it.
LOMA_UNIT_API vcl::TStringList* LoadStringList(TStream* AStream);

}  // namespace loma
