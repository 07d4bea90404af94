// CString operations and the platform's text formatting (wide %s, %I64d, ...) on top of the C library.
#include "mfc/CString.h"

#include "win/WinCrt.h"
#include "win/WinText.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <vector>

namespace
{
int Sign(int value)
{
    return (value > 0) - (value < 0);
}

bool InSet(wchar_t ch, LPCTSTR set)
{
    return set && *set && std::wcschr(set, ch) != nullptr && ch != L'\0';
}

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

void FormatInto(std::wstring& out, LPCTSTR format, va_list args)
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
                    text = cadhost::Utf8ToWide(
                        std::string_view(s, strnlen(s, static_cast<std::size_t>(precision))));
                else
                    text = cadhost::Utf8ToWide(s);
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

std::wstring FormatPlatformText(LPCTSTR format, va_list args)
{
    std::wstring out;
    FormatInto(out, format, args);
    return out;
}

CString::CString(const wchar_t* text, int length)
{
    if (text && length > 0)
        m_text.assign(text, static_cast<std::size_t>(length));
}

CString::CString(const char* text)
{
    if (text)
        m_text = cadhost::Utf8ToWide(text);
}

CString& CString::operator=(const wchar_t* text)
{
    SetString(text);
    return *this;
}

CString& CString::operator=(const char* text)
{
    m_text = text ? cadhost::Utf8ToWide(text) : std::wstring();
    return *this;
}

CString& CString::operator=(wchar_t ch)
{
    m_text.assign(1, ch);
    return *this;
}

wchar_t CString::GetAt(int index) const
{
    assert(index >= 0 && index < GetLength());
    if (index < 0 || index >= GetLength())
        return L'\0';
    return m_text[static_cast<std::size_t>(index)];
}

void CString::SetAt(int index, wchar_t ch)
{
    assert(index >= 0 && index < GetLength());
    if (index < 0 || index >= GetLength())
        return;
    m_text[static_cast<std::size_t>(index)] = ch;
}

LPTSTR CString::GetBuffer()
{
    return m_text.data();
}

LPTSTR CString::GetBuffer(int minLength)
{
    if (minLength > GetLength())
        m_text.resize(static_cast<std::size_t>(minLength));
    return m_text.data();
}

LPTSTR CString::GetBufferSetLength(int length)
{
    m_text.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return m_text.data();
}

void CString::ReleaseBuffer(int newLength)
{
    if (newLength < 0)
        newLength = static_cast<int>(wcsnlen(m_text.data(), m_text.size()));
    Truncate(newLength);
}

void CString::Preallocate(int length)
{
    if (length > 0)
        m_text.reserve(static_cast<std::size_t>(length));
}

CString CString::Mid(int first) const
{
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const
{
    first = std::max(first, 0);
    count = std::max(count, 0);
    if (first >= GetLength())
        return {};
    count = std::min(count, GetLength() - first);
    return CString(m_text.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(count)));
}

CString CString::Left(int count) const
{
    return Mid(0, count);
}

CString CString::Right(int count) const
{
    count = std::clamp(count, 0, GetLength());
    return Mid(GetLength() - count, count);
}

CString CString::SpanIncluding(LPCTSTR charSet) const
{
    int n = 0;
    while (n < GetLength() && InSet(m_text[static_cast<std::size_t>(n)], charSet))
        ++n;
    return Left(n);
}

CString CString::SpanExcluding(LPCTSTR charSet) const
{
    int n = 0;
    while (n < GetLength() && !InSet(m_text[static_cast<std::size_t>(n)], charSet))
        ++n;
    return Left(n);
}

CString CString::Tokenize(LPCTSTR delimiters, int& start) const
{
    if (start < 0 || start >= GetLength())
    {
        start = -1;
        return {};
    }
    if (!delimiters || !*delimiters)
    {
        // No delimiters: the rest is one token. (MFC leaves start unchanged here, which loops forever in
        // the usual while-loop; moving it to the end ends the loop on the next call.)
        CString rest = Mid(start);
        start = GetLength();
        return rest;
    }
    int from = start;
    while (from < GetLength() && InSet(m_text[static_cast<std::size_t>(from)], delimiters))
        ++from;
    if (from >= GetLength())
    {
        start = -1;
        return {};
    }
    int until = from;
    while (until < GetLength() && !InSet(m_text[static_cast<std::size_t>(until)], delimiters))
        ++until;
    start = until + 1;
    return Mid(from, until - from);
}

int CString::Find(wchar_t ch, int start) const
{
    if (start < 0 || start >= GetLength())
        return -1;
    const auto pos = m_text.find(ch, static_cast<std::size_t>(start));
    return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(LPCTSTR sub, int start) const
{
    // As on the platform: an empty text is found at start, and start may equal the length.
    if (!sub || start < 0 || start > GetLength())
        return -1;
    const auto pos = m_text.find(sub, static_cast<std::size_t>(start));
    return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(wchar_t ch) const
{
    const auto pos = m_text.rfind(ch);
    return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CString::FindOneOf(LPCTSTR charSet) const
{
    if (!charSet || !*charSet)
        return -1;
    const auto pos = m_text.find_first_of(charSet);
    return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CString::Compare(LPCTSTR other) const
{
    return Sign(std::wcscmp(m_text.c_str(), other ? other : L""));
}

int CString::CompareNoCase(LPCTSTR other) const
{
    return Sign(_wcsicmp(m_text.c_str(), other));
}

CString& CString::MakeUpper()
{
    for (auto& ch : m_text)
        ch = cadhost::ToUpperChar(ch);
    return *this;
}

CString& CString::MakeLower()
{
    for (auto& ch : m_text)
        ch = cadhost::ToLowerChar(ch);
    return *this;
}

CString& CString::MakeReverse()
{
    std::reverse(m_text.begin(), m_text.end());
    return *this;
}

CString& CString::Trim()
{
    return TrimRight().TrimLeft();
}

CString& CString::Trim(wchar_t target)
{
    return TrimRight(target).TrimLeft(target);
}

CString& CString::Trim(LPCTSTR targets)
{
    return TrimRight(targets).TrimLeft(targets);
}

CString& CString::TrimLeft()
{
    const auto it =
        std::find_if(m_text.begin(), m_text.end(), [](wchar_t ch) { return !cadhost::IsSpaceChar(ch); });
    m_text.erase(m_text.begin(), it);
    return *this;
}

CString& CString::TrimLeft(wchar_t target)
{
    m_text.erase(0, m_text.find_first_not_of(target));
    return *this;
}

CString& CString::TrimLeft(LPCTSTR targets)
{
    if (!targets || !*targets)
        return *this;
    m_text.erase(0, m_text.find_first_not_of(targets));
    return *this;
}

CString& CString::TrimRight()
{
    while (!m_text.empty() && cadhost::IsSpaceChar(m_text.back()))
        m_text.pop_back();
    return *this;
}

CString& CString::TrimRight(wchar_t target)
{
    while (!m_text.empty() && m_text.back() == target)
        m_text.pop_back();
    return *this;
}

CString& CString::TrimRight(LPCTSTR targets)
{
    while (!m_text.empty() && InSet(m_text.back(), targets))
        m_text.pop_back();
    return *this;
}

int CString::Replace(wchar_t oldChar, wchar_t newChar)
{
    int count = 0;
    for (auto& ch : m_text)
    {
        if (ch == oldChar)
        {
            ch = newChar;
            ++count;
        }
    }
    return count;
}

int CString::Replace(LPCTSTR oldText, LPCTSTR newText)
{
    if (!oldText || !*oldText)
        return 0;
    const std::wstring_view from(oldText);
    const std::wstring_view to(newText ? newText : L"");
    std::wstring result;
    int count = 0;
    std::size_t pos = 0;
    for (std::size_t hit; (hit = m_text.find(from, pos)) != std::wstring::npos; pos = hit + from.size())
    {
        result.append(m_text, pos, hit - pos);
        result.append(to);
        ++count;
    }
    if (count == 0)
        return 0;
    result.append(m_text, pos);
    m_text = std::move(result);
    return count;
}

int CString::Remove(wchar_t ch)
{
    const auto before = m_text.size();
    std::erase(m_text, ch);
    return static_cast<int>(before - m_text.size());
}

int CString::Insert(int index, wchar_t ch)
{
    index = std::clamp(index, 0, GetLength());
    m_text.insert(static_cast<std::size_t>(index), 1, ch);
    return GetLength();
}

int CString::Insert(int index, LPCTSTR text)
{
    index = std::clamp(index, 0, GetLength());
    if (text)
        m_text.insert(static_cast<std::size_t>(index), text);
    return GetLength();
}

int CString::Delete(int index, int count)
{
    index = std::max(index, 0);
    if (count > 0 && index < GetLength())
        m_text.erase(static_cast<std::size_t>(index),
                     static_cast<std::size_t>(std::min(count, GetLength() - index)));
    return GetLength();
}

void CString::Append(LPCTSTR text)
{
    if (text)
        m_text += text;
}

void CString::Append(LPCTSTR text, int length)
{
    if (text && length > 0)
        m_text.append(text, wcsnlen(text, static_cast<std::size_t>(length)));
}

void CString::Truncate(int length)
{
    if (length >= 0 && length < GetLength())
        m_text.resize(static_cast<std::size_t>(length));
}

void CString::SetString(LPCTSTR text)
{
    // Assigning from a pointer into this text itself is fine: assign copies before it frees.
    m_text.assign(text ? text : L"");
}

void CString::SetString(LPCTSTR text, int length)
{
    if (!text || length <= 0)
    {
        m_text.clear();
        return;
    }
    m_text.assign(text, static_cast<std::size_t>(length));
}

void CString::Format(LPCTSTR format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::FormatV(LPCTSTR format, va_list args)
{
    // Formatted into a fresh text first: an argument may point into this text.
    m_text = FormatPlatformText(format, args);
}

void CString::AppendFormat(LPCTSTR format, ...)
{
    va_list args;
    va_start(args, format);
    AppendFormatV(format, args);
    va_end(args);
}

void CString::AppendFormatV(LPCTSTR format, va_list args)
{
    m_text += FormatPlatformText(format, args);
}

CString& CString::operator+=(LPCTSTR text)
{
    Append(text);
    return *this;
}

CString& CString::operator+=(const char* text)
{
    if (text)
        m_text += cadhost::Utf8ToWide(text);
    return *this;
}

CString operator+(const CString& a, LPCTSTR b)
{
    CString result(a);
    result.Append(b);
    return result;
}

CString operator+(LPCTSTR a, const CString& b)
{
    CString result(a);
    result.Append(b);
    return result;
}
