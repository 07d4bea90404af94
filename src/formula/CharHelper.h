// CharHelper: the character classes of the formula tokenizer. Only ASCII digits and letters count; the
// underscore is not a letter, so it ends a name.
#pragma once

class CharHelper
{
public:
    static bool IsDigit(wchar_t ch) { return ch >= L'0' && ch <= L'9'; }
    static bool IsLetter(wchar_t ch) { return (ch >= L'A' && ch <= L'Z') || (ch >= L'a' && ch <= L'z'); }
};
