// Host command-line printing.
#include "rx/acutads.h"

#include "mfc/CString.h"
#include "win/HostSink.h"

int acutPrintf(const ACHAR* format, ...)
{
    va_list args;
    va_start(args, format);
    const int printed = acutPrintfV(format, args);
    va_end(args);
    return printed;
}

int acutPrintfV(const ACHAR* format, va_list args)
{
    const std::wstring text = FormatPlatformText(format, args);
    cadhost::HostSink::WriteCommandLine(text);
    return static_cast<int>(text.size());
}
