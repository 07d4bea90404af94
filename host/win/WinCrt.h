// The Windows C run-time's wide-text functions that the module calls (_wtoi, _wtof, _wcsicmp, ...) and the
// locale-independent character rules they, CString and the registry share.
#pragma once

#include "win/PlatformFormat.h"
#include "win/WinTypes.h"

#include <cstdint>
#include <cwchar>

// Leading white space, an optional sign and decimal digits; no digits give 0. Values out of range are clamped
// to the type's limits, as the platform's run-time library does. A null text gives 0.
int _wtoi(const wchar_t* text);
long _wtol(const wchar_t* text);
std::int64_t _wtoi64(const wchar_t* text);
// The leading decimal number of the text (wcstod rules), 0 when there is none.
double _wtof(const wchar_t* text);
// Case-blind comparison of lower-cased characters; negative, 0 or positive. Null counts as empty.
int _wcsicmp(const wchar_t* a, const wchar_t* b);
int _wcsnicmp(const wchar_t* a, const wchar_t* b, std::size_t count);

// Formats with the platform's rules (%s is a wide text, see win/PlatformFormat.h) into a buffer of `size`
// characters; answers the length written. A text that does not fit leaves the buffer empty and answers -1
// (the platform would stop the program; a host must not).
template <typename... Args>
int swprintf_s(wchar_t* buffer, std::size_t size, const wchar_t* format, const Args&... args)
{
    if (!buffer || size == 0)
        return -1;
    const std::wstring text = cadhost::FormatText(format, args...);
    if (text.size() + 1 > size)
    {
        buffer[0] = L'\0';
        return -1;
    }
    std::wmemcpy(buffer, text.c_str(), text.size() + 1);
    return static_cast<int>(text.size());
}
template <std::size_t N, typename... Args>
int swprintf_s(wchar_t (&buffer)[N], const wchar_t* format, const Args&... args)
{
    return swprintf_s(buffer, N, format, args...);
}

namespace cadhost
{
// Unicode simple case mapping and white space, the same in every process locale.
wchar_t ToUpperChar(wchar_t ch);
wchar_t ToLowerChar(wchar_t ch);
bool IsSpaceChar(wchar_t ch);
} // namespace cadhost
