// Shared helpers of the formula tests: readable CString output in failure messages.
#pragma once

#include "mfc/CString.h"

#include <ostream>
#include <string>

inline void PrintTo(const CString& text, std::ostream* os)
{
    std::string narrow;
    for (wchar_t ch : text.str())
        narrow += ch < 128 ? static_cast<char>(ch) : '?';
    *os << '"' << narrow << '"';
}
