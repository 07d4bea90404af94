// CString: the platform's wide text class (MFC semantics) over std::wstring. Positions and lengths are in
// wchar_t units (32-bit here); every position argument is clamped as MFC clamps it, never trusted.
#pragma once

#include "win/PlatformFormat.h"
#include "win/WinTypes.h"

#include <compare>
#include <cstdarg>
#include <functional>
#include <string>
#include <string_view>

class CString
{
public:
    CString() = default;
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    // A null pointer gives the empty text.
    CString(const wchar_t* text) : m_text(text ? text : L"") {}
    CString(const wchar_t* text, int length);
    CString(wchar_t ch, int repeat = 1) : m_text(repeat > 0 ? static_cast<std::size_t>(repeat) : 0, ch) {}
    // Narrow texts are UTF-8 on this platform.
    CString(const char* text);
    CString(std::wstring text) : m_text(std::move(text)) {}
    CString(std::wstring_view text) : m_text(text) {}

    CString& operator=(const wchar_t* text);
    CString& operator=(const char* text);
    CString& operator=(wchar_t ch);

    // Access.
    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    // Index out of range is a programming error (asserted); release builds answer 0 / do nothing.
    wchar_t GetAt(int index) const;
    void SetAt(int index, wchar_t ch);
    wchar_t operator[](int index) const { return GetAt(index); }
    operator LPCTSTR() const { return m_text.c_str(); }
    LPCTSTR GetString() const { return m_text.c_str(); }
    const std::wstring& str() const { return m_text; }

    // Buffer access: GetBuffer(n) gives room for n characters plus the terminator; ReleaseBuffer(-1) takes
    // the length up to the first terminator, ReleaseBuffer(n) sets it to n (clamped to the buffer).
    LPTSTR GetBuffer();
    LPTSTR GetBuffer(int minLength);
    LPTSTR GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);
    void ReleaseBufferSetLength(int newLength) { ReleaseBuffer(newLength); }
    void Preallocate(int length);
    void FreeExtra() { m_text.shrink_to_fit(); }

    // Extraction (MFC clamping: a negative start or count counts as 0, a count past the end is cut).
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;
    CString SpanIncluding(LPCTSTR charSet) const;
    CString SpanExcluding(LPCTSTR charSet) const;
    // Next token after start, skipping leading delimiters; start is set past the token, or to -1 (with the
    // empty text answered) when no token is left.
    CString Tokenize(LPCTSTR delimiters, int& start) const;

    // Searching: -1 when not found or when start is out of range.
    int Find(wchar_t ch, int start = 0) const;
    int Find(LPCTSTR sub, int start = 0) const;
    int ReverseFind(wchar_t ch) const;
    int FindOneOf(LPCTSTR charSet) const;

    // Comparison: negative, 0 or positive (-1, 0, 1).
    int Compare(LPCTSTR other) const;
    int CompareNoCase(LPCTSTR other) const;
    int Collate(LPCTSTR other) const { return Compare(other); }
    int CollateNoCase(LPCTSTR other) const { return CompareNoCase(other); }

    // Modification; each answers *this or the count / length MFC answers.
    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();
    CString& Trim();
    CString& Trim(wchar_t target);
    CString& Trim(LPCTSTR targets);
    CString& TrimLeft();
    CString& TrimLeft(wchar_t target);
    CString& TrimLeft(LPCTSTR targets);
    CString& TrimRight();
    CString& TrimRight(wchar_t target);
    CString& TrimRight(LPCTSTR targets);
    int Replace(wchar_t oldChar, wchar_t newChar);
    // An empty or null old text replaces nothing; a null new text counts as empty.
    int Replace(LPCTSTR oldText, LPCTSTR newText);
    int Remove(wchar_t ch);
    // The index is clamped into [0, length]; answers the new length.
    int Insert(int index, wchar_t ch);
    int Insert(int index, LPCTSTR text);
    int Delete(int index, int count = 1);
    void Append(LPCTSTR text);
    void Append(const CString& text) { m_text += text.m_text; }
    void Append(LPCTSTR text, int length);
    void AppendChar(wchar_t ch) { m_text += ch; }
    void Truncate(int length);
    void SetString(LPCTSTR text);
    void SetString(LPCTSTR text, int length);

    // Formatting with the platform's conversions (win/PlatformFormat.h: %s is a wide text). A CString may be
    // passed for %s, as MFC code does.
    template <typename... Args> void Format(LPCTSTR format, const Args&... args)
    {
        // Formatted into a fresh text first: an argument may point into this text.
        m_text = cadhost::FormatText(format, args...);
    }
    template <typename... Args> void AppendFormat(LPCTSTR format, const Args&... args)
    {
        m_text += cadhost::FormatText(format, args...);
    }
    void FormatV(LPCTSTR format, va_list args);
    void AppendFormatV(LPCTSTR format, va_list args);

    CString& operator+=(const CString& text)
    {
        m_text += text.m_text;
        return *this;
    }
    CString& operator+=(LPCTSTR text);
    CString& operator+=(wchar_t ch)
    {
        m_text += ch;
        return *this;
    }
    CString& operator+=(const char* text);

    friend CString operator+(const CString& a, const CString& b) { return CString(a.m_text + b.m_text); }
    friend CString operator+(const CString& a, LPCTSTR b);
    friend CString operator+(LPCTSTR a, const CString& b);
    friend CString operator+(const CString& a, wchar_t b) { return CString(a.m_text + b); }
    friend CString operator+(wchar_t a, const CString& b) { return CString(a + b.m_text); }

    // Exact (case-sensitive) comparison; operator< orders by code point so CString can key ordered maps.
    friend bool operator==(const CString& a, const CString& b) { return a.m_text == b.m_text; }
    friend bool operator==(const CString& a, LPCTSTR b) { return a.Compare(b) == 0; }
    friend std::strong_ordering operator<=>(const CString& a, const CString& b)
    {
        return a.m_text.compare(b.m_text) <=> 0;
    }
    friend std::strong_ordering operator<=>(const CString& a, LPCTSTR b) { return a.Compare(b) <=> 0; }

private:
    std::wstring m_text;
};

template <> struct std::hash<CString>
{
    std::size_t operator()(const CString& text) const noexcept
    {
        return std::hash<std::wstring>{}(text.str());
    }
};

// The Unicode build's names of the same class.
using CStringW = CString;
