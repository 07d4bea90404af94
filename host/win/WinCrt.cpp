// Wide-text run-time functions of the stand-in platform.
#include "win/WinCrt.h"

#include <cerrno>
#include <climits>
#include <cwchar>
#include <limits>
#include <locale.h>
#include <wctype.h>

namespace
{
// Case mapping and white space follow Unicode through a fixed UTF-8 locale, whatever locale the process
// runs in, so that upper-casing a text gives the same answer everywhere (ASCII rules if it is missing).
locale_t TextLocale()
{
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return locale;
}

template <typename T> T ParseInteger(const wchar_t* text)
{
    if (!text)
        return 0;
    const wchar_t* p = text;
    while (cadhost::IsSpaceChar(*p))
        ++p;
    const bool negative = *p == L'-';
    if (*p == L'-' || *p == L'+')
        ++p;
    // Accumulated as a negative number so that the type's minimum is reachable.
    constexpr T lowest = std::numeric_limits<T>::min();
    T value = 0;
    bool overflow = false;
    for (; *p >= L'0' && *p <= L'9'; ++p)
    {
        const T digit = static_cast<T>(*p - L'0');
        if (value < (lowest + digit) / 10)
        {
            overflow = true;
            break;
        }
        value = static_cast<T>(value * 10 - digit);
    }
    if (overflow)
        return negative ? lowest : std::numeric_limits<T>::max();
    if (negative)
        return value;
    return value == lowest ? std::numeric_limits<T>::max() : static_cast<T>(-value);
}
} // namespace

namespace cadhost
{
wchar_t ToUpperChar(wchar_t ch)
{
    if (const locale_t locale = TextLocale())
        return static_cast<wchar_t>(towupper_l(static_cast<wint_t>(ch), locale));
    return ch >= L'a' && ch <= L'z' ? static_cast<wchar_t>(ch - L'a' + L'A') : ch;
}

wchar_t ToLowerChar(wchar_t ch)
{
    if (const locale_t locale = TextLocale())
        return static_cast<wchar_t>(towlower_l(static_cast<wint_t>(ch), locale));
    return ch >= L'A' && ch <= L'Z' ? static_cast<wchar_t>(ch - L'A' + L'a') : ch;
}

bool IsSpaceChar(wchar_t ch)
{
    if (const locale_t locale = TextLocale())
        return iswspace_l(static_cast<wint_t>(ch), locale) != 0;
    return ch == L' ' || (ch >= L'\t' && ch <= L'\r');
}
} // namespace cadhost

int _wtoi(const wchar_t* text)
{
    return ParseInteger<int>(text);
}

long _wtol(const wchar_t* text)
{
    // The platform's long is 32 bits wide.
    return ParseInteger<std::int32_t>(text);
}

std::int64_t _wtoi64(const wchar_t* text)
{
    return ParseInteger<std::int64_t>(text);
}

double _wtof(const wchar_t* text)
{
    if (!text)
        return 0.0;
    const int savedErrno = errno;
    const double value = std::wcstod(text, nullptr);
    errno = savedErrno;
    return value;
}

int _wcsnicmp(const wchar_t* a, const wchar_t* b, std::size_t count)
{
    a = a ? a : L"";
    b = b ? b : L"";
    for (std::size_t i = 0; i < count; ++i)
    {
        const auto ca = static_cast<std::uint32_t>(cadhost::ToLowerChar(a[i]));
        const auto cb = static_cast<std::uint32_t>(cadhost::ToLowerChar(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (!ca)
            return 0;
    }
    return 0;
}

int _wcsicmp(const wchar_t* a, const wchar_t* b)
{
    return _wcsnicmp(a, b, std::numeric_limits<std::size_t>::max());
}
