// Fixed-size integer types and the wide character type of the host platform.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Adesk
{
using Int8 = std::int8_t;
using Int16 = std::int16_t;
using Int32 = std::int32_t;
using Int64 = std::int64_t;
using UInt8 = std::uint8_t;
using UInt16 = std::uint16_t;
using UInt32 = std::uint32_t;
using UInt64 = std::uint64_t;
using IntPtr = std::intptr_t;
using UIntPtr = std::uintptr_t;
using LongPtr = std::intptr_t;
using ULongPtr = std::uintptr_t;
using Boolean = bool;
constexpr Boolean kFalse = false;
constexpr Boolean kTrue = true;
using GsMarker = std::intptr_t;
} // namespace Adesk

// Texts of the platform are wide texts. On this platform wchar_t is 32 bits wide.
using ACHAR = wchar_t;

#ifndef ACRX_NO_MACROS
#define ACRX_T(x) L##x
#endif
