// Host command-line printing from a variable-argument list.
#include "rx/acutads.h"

int acutPrintfV(const ACHAR* format, va_list args)
{
    const std::wstring text = cadhost::FormatTextV(format, args);
    cadhost::HostSink::WriteCommandLine(text);
    return static_cast<int>(text.size());
}
