// The platform's printf-style formatting, shared by CString::Format and acutPrintf.
//
// Conversions as on the platform: %s, %ls and %ws take wide texts (wchar_t*), %S and %hs narrow UTF-8 texts
// (char*); %c takes a wide and %C / %hc a narrow character; %I64d, %I32d and %Id give the integer size, %ld
// takes a long; %d %i %u %o %x %X %f %e %g %a %p and %% with flags, widths (also '*') and precisions follow
// C. A null text prints "(null)"; %n prints nothing; anything else after '%' prints as written.
//
// The typed entry (FormatText) also takes what MFC code passes for %s: a CString or any other text object
// that converts to const wchar_t* is passed as that pointer (on the platform this works by the text
// object's layout; here it is done explicitly). Other class objects do not compile.
#pragma once

#include <cstdarg>
#include <string>
#include <type_traits>

namespace cadhost
{
std::wstring FormatTextV(const wchar_t* format, va_list args);
std::wstring FormatTextC(const wchar_t* format, ...);

// One argument as it goes through the C variable-argument list.
template <typename T> auto FormatArgument(const T& value)
{
    if constexpr (std::is_array_v<T>)
        return static_cast<const std::remove_extent_t<T>*>(value);
    else if constexpr (std::is_class_v<T>)
    {
        static_assert(std::is_convertible_v<const T&, const wchar_t*>,
                      "a formatted argument must be a number, a character, a pointer or a wide text object");
        return static_cast<const wchar_t*>(value);
    }
    else
    {
        static_assert(std::is_scalar_v<T>, "a formatted argument must be a number, a character or a pointer");
        return value;
    }
}

template <typename... Args> std::wstring FormatText(const wchar_t* format, const Args&... args)
{
    return FormatTextC(format, FormatArgument(args)...);
}
} // namespace cadhost
