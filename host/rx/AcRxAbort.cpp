// The run time's fatal abort.
#include "rx/AcRxAbort.h"

#include "win/PlatformFormat.h"
#include "rx/TextConversion.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
// Formats a fatal message and passes it to the installed handler, or prints it and ends the
// process when there is none. Both acrx_abort overloads end in Abort, the wide one after
// conversion to UTF-8.
AcRxAbortHandler g_abortHandler = nullptr;

void Abort(const std::string& message)
{
    if (g_abortHandler != nullptr)
    {
        g_abortHandler(message.c_str());
        return;
    }
    std::fprintf(stderr, "fatal: %s\n", message.c_str());
    std::fflush(stderr);
    std::abort();
}
} // namespace

void acrx_abort(const char* format, ...)
{
    // Starts empty so that a null format still gives Abort a terminated string; longer messages
    // are cut at 1023 characters.
    char buffer[1024] = "";
    if (format != nullptr)
    {
        va_list args;
        va_start(args, format);
        std::vsnprintf(buffer, sizeof(buffer), format, args);
        va_end(args);
    }
    Abort(buffer);
}

void acrx_abort(const ACHAR* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::wstring text = cadhost::FormatTextV(format ? format : L"", args);
    va_end(args);
    Abort(WideToUtf8(text));
}

AcRxAbortHandler acrxSetAbortHandler(AcRxAbortHandler handler)
{
    AcRxAbortHandler previous = g_abortHandler;
    g_abortHandler = handler;
    return previous;
}
