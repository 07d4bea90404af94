// The platform's text formatting (wide %s, narrow %S, %I64d, ...) done conversion by conversion with the
// C library, so that the result never depends on how this system's wide printf reads %s.
#include "win/PlatformFormat.h"

#include "rx/TextConversion.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace
{
// Appends text padded to width (spaces; on the left unless left-aligned).
void AppendPadded(std::wstring& out, std::wstring_view text, long long width, bool leftAlign)
{
    const auto size = static_cast<long long>(text.size());
    const auto pad = width > size ? width - size : 0;
    if (!leftAlign)
        out.append(static_cast<std::size_t>(pad), L' ');
    out.append(text);
    if (leftAlign)
        out.append(static_cast<std::size_t>(pad), L' ');
}

// Formats one numeric conversion with the narrow C library (its output is plain ASCII) and widens it.
template <typename T> void AppendNumber(std::wstring& out, const std::string& spec, T value)
{
    const int needed = std::snprintf(nullptr, 0, spec.c_str(), value);
    if (needed <= 0)
        return;
    std::vector<char> buffer(static_cast<std::size_t>(needed) + 1);
    std::snprintf(buffer.data(), buffer.size(), spec.c_str(), value);
    out.append(buffer.begin(), buffer.begin() + needed);
}

enum class Length
{
    None,
    Char,     // hh
    Short,    // h
    Long,     // l, w
    LongLong, // ll, I64, q
    Int32,    // I32
    Pointer,  // I, z, t
    IntMax,   // j
    LongDouble
};

// Reads an integer argument of the given length, widened to 64 bits.
std::int64_t SignedArg(Length length, va_list& args)
{
    switch (length)
    {
    case Length::Char:
        return static_cast<signed char>(va_arg(args, int));
    case Length::Short:
        return static_cast<short>(va_arg(args, int));
    case Length::Long:
        return va_arg(args, long);
    case Length::LongLong:
        return va_arg(args, long long);
    case Length::Int32:
        return va_arg(args, std::int32_t);
    case Length::Pointer:
        return va_arg(args, std::intptr_t);
    case Length::IntMax:
        return va_arg(args, std::intmax_t);
    default:
        return va_arg(args, int);
    }
}

std::uint64_t UnsignedArg(Length length, va_list& args)
{
    switch (length)
    {
    case Length::Char:
        return static_cast<unsigned char>(va_arg(args, unsigned));
    case Length::Short:
        return static_cast<unsigned short>(va_arg(args, unsigned));
    case Length::Long:
        return va_arg(args, unsigned long);
    case Length::LongLong:
        return va_arg(args, unsigned long long);
    case Length::Int32:
        return va_arg(args, std::uint32_t);
    case Length::Pointer:
        return va_arg(args, std::uintptr_t);
    case Length::IntMax:
        return va_arg(args, std::uintmax_t);
    default:
        return va_arg(args, unsigned);
    }
}

// Parses the length modifiers at p (MFC and C99 forms); advances p.
Length ParseLength(const wchar_t*& p, bool& narrow, bool& wide)
{
    if (p[0] == L'h' && p[1] == L'h')
    {
        p += 2;
        return Length::Char;
    }
    if (p[0] == L'h')
    {
        ++p;
        narrow = true;
        return Length::Short;
    }
    if (p[0] == L'l' && p[1] == L'l')
    {
        p += 2;
        return Length::LongLong;
    }
    if (p[0] == L'l' || p[0] == L'w')
    {
        ++p;
        wide = true;
        return Length::Long;
    }
    if (p[0] == L'I' && p[1] == L'6' && p[2] == L'4')
    {
        p += 3;
        return Length::LongLong;
    }
    if (p[0] == L'I' && p[1] == L'3' && p[2] == L'2')
    {
        p += 3;
        return Length::Int32;
    }
    if (p[0] == L'I' || p[0] == L'z' || p[0] == L't')
    {
        ++p;
        return Length::Pointer;
    }
    if (p[0] == L'j')
    {
        ++p;
        return Length::IntMax;
    }
    if (p[0] == L'q')
    {
        ++p;
        return Length::LongLong;
    }
    if (p[0] == L'L')
    {
        ++p;
        return Length::LongDouble;
    }
    return Length::None;
}

void FormatInto(std::wstring& out, const wchar_t* format, va_list args)
{
    if (!format)
        return;
    // A local copy, so that the helpers can advance it through a reference on every ABI.
    va_list ap;
    va_copy(ap, args);
    for (const wchar_t* p = format; *p;)
    {
        if (*p != L'%')
        {
            const wchar_t* next = std::wcschr(p, L'%');
            const std::size_t count = next ? static_cast<std::size_t>(next - p) : std::wcslen(p);
            out.append(p, count);
            p += count;
            continue;
        }
        const wchar_t* const specStart = p++;
        if (*p == L'%')
        {
            out += L'%';
            ++p;
            continue;
        }
        // Flags, width, precision: collected into a narrow C spec with '*' resolved.
        std::string spec = "%";
        bool leftAlign = false;
        while (*p && std::wcschr(L"-+ #0", *p))
        {
            leftAlign = leftAlign || *p == L'-';
            spec += static_cast<char>(*p++);
        }
        // Widths and precisions are capped so that a stray format cannot ask for a huge text.
        constexpr long long kLimit = 1 << 20;
        long long width = 0;
        if (*p == L'*')
        {
            width = va_arg(ap, int);
            ++p;
        }
        else
        {
            for (; *p >= L'0' && *p <= L'9'; ++p)
                width = std::min(width * 10 + (*p - L'0'), kLimit);
        }
        if (width < 0)
        {
            leftAlign = true;
            spec += '-';
            width = -width;
        }
        width = std::min(width, kLimit);
        if (width > 0)
            spec += std::to_string(width);
        long long precision = -1;
        if (*p == L'.')
        {
            ++p;
            precision = 0;
            if (*p == L'*')
            {
                // A negative precision counts as none.
                precision = std::max(va_arg(ap, int), -1);
                ++p;
            }
            else
            {
                for (; *p >= L'0' && *p <= L'9'; ++p)
                    precision = std::min(precision * 10 + (*p - L'0'), kLimit);
            }
            precision = std::min(precision, kLimit);
            if (precision >= 0)
                spec += '.' + std::to_string(precision);
        }
        bool narrow = false;
        bool wide = false;
        const Length length = ParseLength(p, narrow, wide);
        const wchar_t conversion = *p;
        if (!conversion)
        {
            out.append(specStart);
            break;
        }
        ++p;
        switch (conversion)
        {
        case L'd':
        case L'i':
            AppendNumber(out, spec + "lld", static_cast<long long>(SignedArg(length, ap)));
            break;
        case L'u':
        case L'o':
        case L'x':
        case L'X':
            AppendNumber(out, spec + "ll" + static_cast<char>(conversion),
                         static_cast<unsigned long long>(UnsignedArg(length, ap)));
            break;
        case L'f':
        case L'F':
        case L'e':
        case L'E':
        case L'g':
        case L'G':
        case L'a':
        case L'A':
            if (length == Length::LongDouble)
                AppendNumber(out, spec + 'L' + static_cast<char>(conversion), va_arg(ap, long double));
            else
                AppendNumber(out, spec + static_cast<char>(conversion), va_arg(ap, double));
            break;
        case L'p':
            AppendNumber(out, spec + 'p', va_arg(ap, void*));
            break;
        case L'c':
        case L'C':
        {
            // %c is wide unless h is given; %C is narrow unless l/w is given.
            const bool isNarrow = conversion == L'C' ? !wide : narrow;
            const wchar_t ch = isNarrow ? static_cast<wchar_t>(static_cast<unsigned char>(va_arg(ap, int)))
                                        : static_cast<wchar_t>(va_arg(ap, wint_t));
            AppendPadded(out, std::wstring_view(&ch, 1), width, leftAlign);
            break;
        }
        case L's':
        case L'S':
        {
            const bool isNarrow = conversion == L'S' ? !wide : narrow;
            std::wstring text;
            if (isNarrow)
            {
                const char* s = va_arg(ap, const char*);
                if (!s)
                    text = L"(null)";
                else if (precision >= 0)
                    text = Utf8ToWide(std::string_view(s, strnlen(s, static_cast<std::size_t>(precision))));
                else
                    text = Utf8ToWide(s);
            }
            else
            {
                const wchar_t* s = va_arg(ap, const wchar_t*);
                if (!s)
                    text = L"(null)";
                else if (precision >= 0)
                    text.assign(s, wcsnlen(s, static_cast<std::size_t>(precision)));
                else
                    text = s;
            }
            if (precision >= 0 && static_cast<long long>(text.size()) > precision)
                text.resize(static_cast<std::size_t>(precision));
            AppendPadded(out, text, width, leftAlign);
            break;
        }
        case L'n':
            // Writing through a pointer argument is refused; the pointer is consumed.
            (void)va_arg(ap, void*);
            break;
        default:
            // Not a conversion: printed as written.
            out.append(specStart, p);
            break;
        }
    }
    va_end(ap);
}
} // namespace

namespace cadhost
{
std::wstring FormatTextV(const wchar_t* format, va_list args)
{
    std::wstring out;
    FormatInto(out, format, args);
    return out;
}

std::wstring FormatTextC(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    std::wstring text = FormatTextV(format, args);
    va_end(args);
    return text;
}
} // namespace cadhost
