/*
 * Takes over from the inline primitives when a value does not go through the stream's window, and
 * builds string lists on top of them. A list is its count followed by its strings, and the readers
 * consume exactly that order, so both sides must change together.
 */
#include "lomaunit/core/VeyStream.h"

#include <memory>
#include <new>

#include "platform/rtl/Checked.h"
#include "platform/rtl/Format.h"

namespace loma {

void CheckReadLength(TStream* AStream, vcl::Int64 ABytes, const char* AWhat, vcl::Int64 AValue) {
  // Up to 65536 bytes pass without asking the stream for its size or position.
  if (ABytes <= kCheckedLength) return;
  const vcl::Int64 Left = AStream->GetSize() - AStream->GetPosition();
  if (ABytes > Left)
    throw vcl::EReadError(vcl::Format("Stream read error: %s %d exceeds the %d bytes left in the stream",
                                      {AWhat, AValue, Left < 0 ? 0 : Left}));
}

void detail::WriteExtendedSlow(TStream* AStream, Extended AValue) {
  AStream->WriteBuffer(&AValue, vcl::ExtendedImageSize);
}

void detail::WriteStringSlow(TStream* AStream, std::string_view AValue) {
  // Cast before the first write, so a string that is too long fails without leaving a length in
  // the stream.
  const auto N = vcl::CheckedCast<vcl::LongInt>(AValue.size());
  WriteLongInt(AStream, N);
  if (N > 0) AStream->WriteBuffer(AValue.data(), N);
}

AnsiString detail::ReadStringBody(TStream* AStream, vcl::LongInt N) {
  if (N <= 0) return AnsiString();
  AnsiString Result;
  try {
    // A length of 100000 resizes first to 65536 and then to 100000; resize keeps the bytes already
    // read.
    detail::ReadInChunks(AStream, N, [&Result](vcl::Int64 ABytes) {
      Result.resize(static_cast<std::size_t>(ABytes));
      return Result.data();
    });
  } catch (const std::bad_alloc&) {
    throw vcl::EOutOfMemory();
  }
  return Result;
}

void StoreStringList(TStream* AStream, const vcl::TStrings* AList) {
  const vcl::Integer C = AList->GetCount();
  WriteLongInt(AStream, C);
  for (vcl::Integer I = 0; I < C; ++I) WriteString(AStream, AList->Get(I));
}

vcl::TStrings* ReadStringList(TStream* AStream, vcl::TStrings* AList) {
  const vcl::LongInt C = ReadLongInt(AStream);
  try {
    // A zero or negative count adds nothing.
    for (vcl::LongInt I = 0; I < C; ++I) AList->Add(ReadString(AStream));
  } catch (const std::bad_alloc&) {
    throw vcl::EOutOfMemory();
  }
  return AList;
}

vcl::TStringList* LoadStringList(TStream* AStream) {
  auto List = std::make_unique<vcl::TStringList>();
  ReadStringList(AStream, List.get());
  return List.release();
}

}  // namespace loma
