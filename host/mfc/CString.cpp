// CString operations with MFC's clamping rules.
#include "mfc/CString.h"

#include "win/WinCrt.h"
#include "rx/TextConversion.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <vector>

namespace
{
// Folds a value down to -1, 0 or 1, because the C comparison calls promise just the sign of their
// result. For 32 it is 1 - 0 = 1, for -7 it is 0 - 1 = -1.
int Sign(int value)
{
    return (value > 0) - (value < 0);
}

// A null or empty set contains nothing. wcschr also matches the set's own terminator, so without
// the last test an embedded L'\0' would count as a member of every set.
bool InSet(wchar_t ch, LPCTSTR set)
{
    return set && *set && std::wcschr(set, ch) != nullptr && ch != L'\0';
}

} // namespace

// Copies exactly length characters without looking for a terminator, so the caller must have that
// many readable. A null text or a length of 0 or less leaves the text empty.
CString::CString(const wchar_t* text, int length)
{
    if (text && length > 0)
        m_text.assign(text, static_cast<std::size_t>(length));
}

CString::CString(const char* text)
{
    if (text)
        m_text = Utf8ToWide(text);
}

CString& CString::operator=(const wchar_t* text)
{
    SetString(text);
    return *this;
}

CString& CString::operator=(const char* text)
{
    m_text = text ? Utf8ToWide(text) : std::wstring();
    return *this;
}

CString& CString::operator=(wchar_t ch)
{
    m_text.assign(1, ch);
    return *this;
}

// The assert stops a debug build. The check after it repeats the condition because assert vanishes
// under NDEBUG and m_text[] does no range check.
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

// The pointer goes straight into m_text, so a later call that makes the string reallocate leaves
// it dangling.
LPTSTR CString::GetBuffer()
{
    return m_text.data();
}

// The length changes here at once: new room is filled with L'\0' and counts in GetLength() until
// ReleaseBuffer cuts it. With "ab", GetBuffer(10) reports length 10; after the caller writes
// "hello", ReleaseBuffer() brings it to 5. A smaller minLength never shortens the text.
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
    // wcsnlen is bounded by the current size, so a buffer filled to the end without a terminator
    // keeps its full length.
    if (newLength < 0)
        newLength = static_cast<int>(wcsnlen(m_text.data(), m_text.size()));
    // Truncate can't lengthen, so a newLength beyond the buffer leaves the size unchanged.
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
    // A negative first becomes 0 without shortening count: Mid(-2, 3) gives the first three
    // characters.
    first = std::max(first, 0);
    count = std::max(count, 0);
    // This must come before substr, which throws when the position lies past the end.
    if (first >= GetLength())
        return {};
    // Comparing with the remaining length avoids computing first + count, which could overflow for
    // a huge count.
    count = std::min(count, GetLength() - first);
    return CString(m_text.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(count)));
}

CString CString::Left(int count) const
{
    return Mid(0, count);
}

CString CString::Right(int count) const
{
    // Clamping first keeps the start below in range. Right(10) on four characters becomes Mid(0,
    // 4).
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

// A null or empty set excludes nothing, so the whole text comes back, whereas SpanIncluding gives
// the empty text for such a set.
CString CString::SpanExcluding(LPCTSTR charSet) const
{
    int n = 0;
    while (n < GetLength() && !InSet(m_text[static_cast<std::size_t>(n)], charSet))
        ++n;
    return Left(n);
}

// The caller passes the same start back until it becomes -1. For "a,,b" with "," from 0: the first
// call gives "a" and start 2, the second skips the comma at 2 and gives "b" with start 5, and the
// third sees 5 past the length 4 and sets -1.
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
    // Steps over the delimiter that ended the token. For a token at the very end this is length +
    // 1, which the range check at the top of the next call accepts as finished.
    start = until + 1;
    return Mid(from, until - from);
}

int CString::Find(wchar_t ch, int start) const
{
    // Unlike the substring search, start equal to the length is refused, since no character can be
    // found there.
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

// Gives the earliest position in this text, whatever the order of the set: "hello" with "ol" gives
// 2.
int CString::FindOneOf(LPCTSTR charSet) const
{
    if (!charSet || !*charSet)
        return -1;
    const auto pos = m_text.find_first_of(charSet);
    return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CString::Compare(LPCTSTR other) const
{
    // wcscmp reads up to the first terminator, so characters after an embedded L'\0' take no part.
    // A null other compares as the empty text.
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
    // With the right end cut first, TrimLeft has fewer characters to move down.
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
    // When the text holds nothing but target, the search gives npos and erase(0, npos) clears
    // everything.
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
    // InSet is false for a null or empty set, so the loop then ends at once and the text stays as
    // it is.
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

// Matches are taken left to right, don't overlap, and inserted text isn't searched again:
// replacing "aa" by "b" in "aaa" gives "ba" and a count of 1.
int CString::Replace(LPCTSTR oldText, LPCTSTR newText)
{
    if (!oldText || !*oldText)
        return 0;
    // Both views may point into m_text itself. That works because the result is built apart and
    // m_text isn't changed until the loop is done.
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
    // The tail after the last match still has to be copied.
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
    // A negative index becomes 0 with count unchanged, so Delete(-2, 3) removes the first three
    // characters.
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
    // Stops at a terminator inside the first length characters, whereas SetString with a length
    // copies them all.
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

void CString::FormatV(LPCTSTR format, va_list args)
{
    m_text = cadhost::FormatTextV(format, args);
}

void CString::AppendFormatV(LPCTSTR format, va_list args)
{
    // The formatted text is complete before m_text grows, so an argument may point into this text.
    m_text += cadhost::FormatTextV(format, args);
}

CString& CString::operator+=(LPCTSTR text)
{
    Append(text);
    return *this;
}

CString& CString::operator+=(const char* text)
{
    if (text)
        m_text += Utf8ToWide(text);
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
    // Picks the CString overload of Append, so characters after an embedded L'\0' in b are kept.
    result.Append(b);
    return result;
}
