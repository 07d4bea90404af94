// Host command-line printing: acutPrintf formats with the platform's rules (win/PlatformFormat.h: %s is a
// wide text; a CString may be passed for it) and writes to the host's command line (cadhost::HostSink).
#pragma once

#include "rx/adesk.h"
#include "win/HostSink.h"
#include "win/PlatformFormat.h"

#include <cstdarg>

// Answers the number of characters printed.
template <typename... Args> int acutPrintf(const ACHAR* format, const Args&... args)
{
    const std::wstring text = cadhost::FormatText(format, args...);
    cadhost::HostSink::WriteCommandLine(text);
    return static_cast<int>(text.size());
}

int acutPrintfV(const ACHAR* format, va_list args);
