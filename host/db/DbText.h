// Text helpers of the database: UTF-8 conversion of the platform's wide texts (files store UTF-8) and the
// name comparison of tables and dictionaries, which ignores case.
#pragma once

#include "rx/adesk.h"

#include <string>
#include <string_view>

namespace DbText
{
std::string ToUtf8(std::wstring_view text);
// Invalid sequences become U+FFFD; never reads outside the input.
std::wstring FromUtf8(std::string_view bytes);
bool EqualNoCase(std::wstring_view a, std::wstring_view b);
// Strict weak order ignoring case (ASCII and Latin letters through towupper).
bool LessNoCase(std::wstring_view a, std::wstring_view b);
} // namespace DbText
