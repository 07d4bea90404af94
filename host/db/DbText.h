// The name comparison of tables and dictionaries, which ignores case.
#pragma once

#include "rx/adesk.h"

#include <string>
#include <string_view>

namespace DbText
{
bool EqualNoCase(std::wstring_view a, std::wstring_view b);
// Strict weak order ignoring case (ASCII and Latin letters through towupper).
bool LessNoCase(std::wstring_view a, std::wstring_view b);
} // namespace DbText
