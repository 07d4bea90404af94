// StripEnclosingQuotes: one pair of enclosing quote characters removed.
#include "formula/QuoteText.h"

namespace
{
bool IsQuoteCharacter(wchar_t c)
{
    return c == L'\'' || c == L'`' || c == 0x2018 || c == 0x2019;
}
} // namespace

CString StripEnclosingQuotes(const CString& text)
{
    const int length = text.GetLength();
    if (length >= 2 && IsQuoteCharacter(text[0]) && IsQuoteCharacter(text[length - 1]))
        return text.Mid(1, length - 2);
    return text;
}
