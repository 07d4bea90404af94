// Case-insensitive comparison of names.
#include "db/DbText.h"

#include <algorithm>
#include <cwctype>

namespace DbText
{
// Compares names character by character after raising both sides with towupper. Both functions
// fold the same way, so two names are equal exactly when neither is less than the other.
bool EqualNoCase(std::wstring_view a, std::wstring_view b)
{
    // The sizes are compared first because std::equal reads as many characters of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](wchar_t x, wchar_t y) {
                                                  return std::towupper(static_cast<wint_t>(x)) ==
                                                         std::towupper(static_cast<wint_t>(y));
                                              });
}

bool LessNoCase(std::wstring_view a, std::wstring_view b)
{
    // A name that is a prefix of another sorts before it: "wall" comes before "WALLS".
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(),
        [](wchar_t x, wchar_t y)
        { return std::towupper(static_cast<wint_t>(x)) < std::towupper(static_cast<wint_t>(y)); });
}
} // namespace DbText
