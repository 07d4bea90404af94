// Conversion between the platform's wide texts and UTF-8, for file names and terminal output.
#pragma once

#include <string>
#include <string_view>

// UTF-8 form of a wide text; characters that are not Unicode scalar values become U+FFFD.
std::string WideToUtf8(std::wstring_view text);
// Wide form of a UTF-8 text; malformed bytes become U+FFFD.
std::wstring Utf8ToWide(std::string_view text);
