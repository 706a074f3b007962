#pragma once
// Basic value types of the platform: byte strings and fixed-size integers.
#include <cstdint>
#include <string>
#include <string_view>

namespace vcl {

// Byte string; every text of the libraries and applications is code page 1250.
using AnsiString = std::string;

using Byte = std::uint8_t;
using Word = std::uint16_t;
using ShortInt = std::int8_t;
using SmallInt = std::int16_t;
using LongInt = std::int32_t;
using Integer = std::int32_t;
using Cardinal = std::uint32_t;
using Comp = std::int64_t;
using Int64 = std::int64_t;

// An interface identifier.
struct TGUID {
  std::uint32_t D1;
  std::uint16_t D2;
  std::uint16_t D3;
  std::uint8_t D4[8];
};

}  // namespace vcl
