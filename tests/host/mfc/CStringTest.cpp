// CString: the platform's clamping, search, trim, replace and tokenising rules, and Format with the
// platform's conversions (wide %s, narrow %S, %I64d) translated for this C library.
#include "mfc/CString.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>

namespace
{
// The tests compare CString results with expected text, either row by row from a table or by
// walking one string through edits where each step starts from the last result. F formats into a
// fresh string, so a whole conversion case fits in one table row. Together they pin how
// out-of-range positions are treated: extraction and editing clamp them, while searching and
// tokenising answer with -1.
template <typename... Args> CString F(const wchar_t* format, const Args&... args)
{
    CString s;
    s.Format(format, args...);
    return s;
}

// Formatting happens while the table is being built; the loop afterwards only compares.
struct FormatCase
{
    const wchar_t* expected;
    CString actual;
};

TEST(CStringFormat, PlatformConversions)
{
    const wchar_t* wide = L"wide";
    const char* narrow = "n\xC3\xA4rrow"; // UTF-8 "närrow"
    // In the starred row the arguments 6 and 2 are width and then precision: "wide" is cut to "wi"
    // and padded to six characters, on the left or, with the minus flag, on the right.
    const FormatCase cases[] = {
        {L"wide|närrow|närrow", F(L"%s|%S|%hs", wide, narrow, narrow)},
        {L"wide|wide", F(L"%ls|%ws", wide, wide)},
        {L"[  wide][wide  ][wi]", F(L"[%6s][%-6s][%.2s]", wide, wide, wide)},
        {L"[    wi][wi    ]", F(L"[%*.*s][%-*.*s]", 6, 2, wide, 6, 2, wide)},
        {L"-12|34|4294967295|ff|FF|17", F(L"%d|%i|%u|%x|%X|%o", -12, 34, 0xFFFFFFFFu, 255, 255, 15)},
        {L"-9223372036854775807|9223372036854775807|-2147483648|-5",
         F(L"%I64d|%lld|%I32d|%ld", -9223372036854775807LL, 9223372036854775807LL, INT_MIN, -5L)},
        {L"18446744073709551615|123",
         F(L"%I64u|%Iu", 18446744073709551615ULL, static_cast<std::size_t>(123))},
        {L"3.142|2.500000|1.5e+03|0.0001|1e+20|2.50",
         F(L"%.3f|%lf|%.1e|%g|%g|%.2lf", 3.14159, 2.5, 1500.0, 0.0001, 1e20, 2.5)},
        {L"000000000001|+7|   42|42   |00042", F(L"%012.0lf|%+d|%5d|%-5d|%05d", 1.0, 7, 42, 42, 42)},
        {L"A|B|C|100%", F(L"%c|%C|%hc|100%%", L'A', 'B', 'C')},
        {L"(null)|(null)",
         F(L"%s|%S", static_cast<const wchar_t*>(nullptr), static_cast<const char*>(nullptr))},
        // Not a conversion, and a format cut short: printed as written.
        {L"%y|50%", F(L"%y|50%")},
        {L"\u00e9\u4e2d", F(L"%s%c", L"\u00e9", L'\u4e2d')},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.expected, c.actual.GetString());
}

TEST(CStringFormat, AppendFormatAndSelfArgument)
{
    CString s(L"abc");
    s.AppendFormat(L"-%d", 5);
    EXPECT_EQ(s, L"abc-5");
    // An argument that points into the text being formatted.
    s.Format(L"%s%s", s.GetString(), s.GetString());
    // Both arguments point into the buffer of s itself, so Format has to finish reading them
    // before it replaces the text.
    EXPECT_EQ(s, L"abc-5abc-5");
}

TEST(CStringFormat, TextObjectsAndArraysPassForPercentS)
{
    // MFC code passes CString objects straight to %s; they go through as their text.
    const CString name(L"Alpha");
    // Only the text up to the terminator counts, not the 16 elements of the array.
    wchar_t buffer[16] = L"buf";
    CString s;
    s.Format(L"%s|%s|%-7s|%d", name, buffer, CString(L"tmp"), 3);
    EXPECT_EQ(s, L"Alpha|buf|tmp    |3");
    s.Format(name);
    EXPECT_EQ(s, L"Alpha");
}

TEST(CStringFormat, HugeWidthIsCapped)
{
    CString s;
    // A negative starred width means left-justify, and INT_MIN has no positive counterpart in int.
    // The width is held to 1 << 20, with the digit first and padding after it.
    s.Format(L"%*d", INT_MIN, 1);
    EXPECT_EQ(s.GetLength(), 1 << 20);
    EXPECT_EQ(s[0], L'1');
}

TEST(CString, ExtractionClamps)
{
    const CString s(L"abcdef");
    struct Case
    {
        CString actual;
        const wchar_t* expected;
    };
    // A negative start moves to 0 without shortening the count: Mid(-3, 2) gives "ab", not an
    // empty text. Negative counts give an empty text, and counts that are too large stop at the
    // end.
    const Case cases[] = {
        {s.Mid(2), L"cdef"},
        {s.Mid(2, 2), L"cd"},
        {s.Mid(-3, 2), L"ab"},
        {s.Mid(4, 100), L"ef"},
        {s.Mid(6), L""},
        {s.Mid(100, 2), L""},
        {s.Mid(1, -1), L""},
        {s.Left(3), L"abc"},
        {s.Left(-1), L""},
        {s.Left(99), L"abcdef"},
        {s.Right(2), L"ef"},
        {s.Right(99), L"abcdef"},
        {s.Right(-2), L""},
        {s.SpanIncluding(L"bac"), L"abc"},
        {s.SpanExcluding(L"dx"), L"abc"},
        {s.SpanIncluding(L""), L""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.expected, c.actual.GetString());
}

TEST(CString, Search)
{
    const CString s(L"a.b.c");
    EXPECT_EQ(s.Find(L'.'), 1);
    EXPECT_EQ(s.Find(L'.', 2), 3);
    EXPECT_EQ(s.Find(L'x'), -1);
    // Unlike Mid, Find does not clamp a negative start: it reports nothing found although the text
    // has dots.
    EXPECT_EQ(s.Find(L'.', -1), -1);
    EXPECT_EQ(s.Find(L'.', 5), -1);
    EXPECT_EQ(s.Find(L"b.c"), 2);
    EXPECT_EQ(s.Find(L"b", 3), -1);
    EXPECT_EQ(s.Find(L"", 5), 5); // the empty text is found at start, which may equal the length
    EXPECT_EQ(s.Find(L"", 6), -1);
    EXPECT_EQ(s.Find(static_cast<const wchar_t*>(nullptr)), -1);
    EXPECT_EQ(s.ReverseFind(L'.'), 3);
    EXPECT_EQ(s.ReverseFind(L'x'), -1);
    // The position in the text decides, not the order of the set: 'b' at 2 comes before 'c' at 4.
    EXPECT_EQ(s.FindOneOf(L"cb"), 2);
    EXPECT_EQ(s.FindOneOf(L""), -1);
    // The "found at a position above 0" test of the module.
    EXPECT_EQ(CString(L"Host R24.3").Find(L"Host"), 0);
}

TEST(CString, CompareAndOrder)
{
    // The tests expect exactly -1, 0 or 1, not just a sign.
    EXPECT_EQ(CString(L"abc").Compare(L"abd"), -1);
    EXPECT_EQ(CString(L"abc").Compare(L"abc"), 0);
    EXPECT_EQ(CString(L"b").Compare(L"abc"), 1);
    EXPECT_EQ(CString(L"ABC").CompareNoCase(L"abc"), 0);
    EXPECT_EQ(CString(L"ABC").CompareNoCase(L"abd"), -1);
    // A null argument compares as empty text.
    EXPECT_EQ(CString(L"").Compare(nullptr), 0);
    // Case-blind order compares lower-cased characters: '_' (0x5F) sorts after 'A' but before 'a'.
    EXPECT_EQ(CString(L"_").CompareNoCase(L"A"), -1);

    const CString a(L"a");
    EXPECT_TRUE(a == L"a");
    EXPECT_TRUE(L"a" == a);
    EXPECT_TRUE(a != L"b");
    EXPECT_TRUE(a < L"b");
    EXPECT_TRUE(L"B" < a);
    EXPECT_TRUE(CString(L"B") < a); // code-point order, upper case first

    // The map orders its keys through operator<, so "a" comes first although "b" was listed first.
    std::map<CString, int> m{{L"b", 2}, {L"a", 1}};
    EXPECT_EQ(m.begin()->first, L"a");
}

TEST(CString, Trim)
{
    struct Case
    {
        const wchar_t* input;
        const wchar_t* both;
        const wchar_t* left;
        const wchar_t* right;
    };
    const Case cases[] = {
        {L"  a b \t\n", L"a b", L"a b \t\n", L"  a b"},
        {L"   ", L"", L"", L""},
        {L"", L"", L"", L""},
        {L"x", L"x", L"x", L"x"},
    };
    for (const auto& c : cases)
    {
        // Each variant starts from a new CString, because trimming changes the string it is called
        // on.
        EXPECT_STREQ(CString(c.input).Trim().GetString(), c.both) << c.input;
        EXPECT_STREQ(CString(c.input).TrimLeft().GetString(), c.left) << c.input;
        EXPECT_STREQ(CString(c.input).TrimRight().GetString(), c.right) << c.input;
    }
    EXPECT_EQ(CString(L"xxaxx").Trim(L'x'), L"a");
    // The argument is a set of characters, not a prefix or suffix: brackets and parentheses are
    // stripped in whatever order they occur.
    EXPECT_EQ(CString(L"[(a)]").Trim(L"[]()"), L"a");
    EXPECT_EQ(CString(L"[(a)]").TrimRight(L")]"), L"[(a");
    EXPECT_EQ(CString(L"ab").Trim(L""), L"ab");
}

TEST(CString, Modification)
{
    CString s(L"a-b-c");
    // The inserted text contains the pattern itself, so the search must go on after it; the result
    // is the number of replacements.
    EXPECT_EQ(s.Replace(L"-", L"--"), 2);
    EXPECT_EQ(s, L"a--b--c");
    // A null replacement removes the matches.
    EXPECT_EQ(s.Replace(L"--", nullptr), 2);
    EXPECT_EQ(s, L"abc");
    EXPECT_EQ(s.Replace(L"", L"x"), 0);
    EXPECT_EQ(s.Replace(L"zz", L"x"), 0);
    EXPECT_EQ(CString(L"aaa").Replace(L"aa", L"b"), 1); // non-overlapping, left to right
    EXPECT_EQ(s.Replace(L'b', L'B'), 1);
    EXPECT_EQ(s, L"aBc");
    EXPECT_EQ(s.Remove(L'B'), 1);
    EXPECT_EQ(s, L"ac");

    // Insert returns the new length and clamps its position: 99 appends, and -4 puts the text in
    // front, taking "ac" through "abc" and "abcde" to "_abcde".
    EXPECT_EQ(s.Insert(1, L'b'), 3);
    EXPECT_EQ(s.Insert(99, L"de"), 5);
    EXPECT_EQ(s.Insert(-4, L"_"), 6);
    EXPECT_EQ(s, L"_abcde");
    // Delete also returns the new length. The steps go from "_abcde" to "abcde" and "abc";
    // position 9 removes nothing, and -2 counts as 0, leaving "bc".
    EXPECT_EQ(s.Delete(0), 5);
    EXPECT_EQ(s.Delete(3, 99), 3);
    EXPECT_EQ(s.Delete(9, 1), 3);
    EXPECT_EQ(s.Delete(-2, 1), 2);
    EXPECT_EQ(s, L"bc");
    EXPECT_EQ(s.MakeUpper(), L"BC");
    EXPECT_EQ(s.MakeLower(), L"bc");
    EXPECT_EQ(CString(L"\u00e9").MakeUpper(), L"\u00c9");

    CString t = CString(L"x") + L"y" + L'z' + CString(L"!");
    t += L"1";
    t += L'2';
    // Narrow text is widened as it is appended.
    t += "3";
    EXPECT_EQ(t, L"xyz!123");
    EXPECT_EQ(L"<" + t + L">", L"<xyz!123>");
}

TEST(CString, Tokenize)
{
    struct Case
    {
        const wchar_t* text;
        const wchar_t* delimiters;
        std::vector<std::wstring> tokens;
    };
    const Case cases[] = {
        {L"0 0 0,36 0 -24", L" ,", {L"0", L"0", L"0", L"36", L"0", L"-24"}},
        {L",,a,,b,,", L",", {L"a", L"b"}},
        {L"", L",", {}},
        {L",,,", L",", {}},
        {L"abc", L",", {L"abc"}},
        // No delimiters: the rest is one token, and the loop ends.
        {L"a b", L"", {L"a b"}},
    };
    for (const auto& c : cases)
    {
        const CString text(c.text);
        std::vector<std::wstring> tokens;
        // Tokenize keeps its place in pos, and -1 means that no token was found. The last token
        // still comes back with another value, so the loop tests pos after each call and before
        // storing the token.
        int pos = 0;
        for (CString token = text.Tokenize(c.delimiters, pos); pos != -1;
             token = text.Tokenize(c.delimiters, pos))
        {
            tokens.push_back(token.str());
            // Stops the test if pos never reaches -1, which would otherwise loop forever.
            ASSERT_LE(tokens.size(), 10u);
        }
        EXPECT_EQ(tokens, c.tokens) << c.text;
    }
    // A negative start is taken as already finished.
    int pos = -3;
    EXPECT_TRUE(CString(L"a").Tokenize(L",", pos).IsEmpty());
    EXPECT_EQ(pos, -1);
}

TEST(CString, BufferAndConstruction)
{
    CString s;
    wchar_t* buffer = s.GetBuffer(255);
    std::wcscpy(buffer, L"profile");
    // Without a length the text is measured up to the terminator that wcscpy wrote, so the unused
    // part of the 255 characters is not counted.
    s.ReleaseBuffer();
    EXPECT_EQ(s.GetLength(), 7);
    EXPECT_EQ(s, L"profile");
    // The terminator at index 2 cuts "profile" down to "pr" once the length is measured again.
    s.GetBuffer(10)[2] = L'\0';
    s.ReleaseBuffer(-1);
    EXPECT_EQ(s, L"pr");
    // The earlier "pr" must survive the resize, since only index 2 is written before the length 3
    // is confirmed.
    wchar_t* set = s.GetBufferSetLength(3);
    set[2] = L'x';
    s.ReleaseBuffer(3);
    EXPECT_EQ(s, L"prx");

    EXPECT_TRUE(CString(static_cast<const wchar_t*>(nullptr)).IsEmpty());
    EXPECT_EQ(CString(L"abcdef", 3), L"abc");
    EXPECT_EQ(CString(L'-', 3), L"---");
    EXPECT_EQ(CString("caf\xC3\xA9"), L"caf\u00e9");
    // A byte that is not valid UTF-8 becomes the replacement character instead of ending the text.
    EXPECT_EQ(CString("bad\xFF"), L"bad\uFFFD");
    const wchar_t* p = CString(L"x");
    EXPECT_NE(p, nullptr);
}
} // namespace
