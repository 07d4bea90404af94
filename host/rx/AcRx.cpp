// The run time's fatal abort.
#include "rx/AcRx.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>

namespace
{
// Formats a fatal message and ends the process with it, or gives it to an installed handler
// instead. Both acrx_abort overloads reduce their text to a narrow string and meet in Abort, which
// reads the shared handler pointer.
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
    char buffer[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof(buffer), format ? format : "", args);
    va_end(args);
    Abort(buffer);
}

void acrx_abort(const ACHAR* format, ...)
{
    wchar_t wide[1024];
    va_list args;
    va_start(args, format);
    // On overflow vswprintf answers a negative number instead of a cut text, so the buffer is made
    // a valid empty string before the loop reads it.
    if (std::vswprintf(wide, sizeof(wide) / sizeof(wide[0]), format ? format : L"", args) < 0)
        wide[0] = 0;
    va_end(args);
    // The message is for a terminal: plain conversion of the wide text, one character at a time.
    std::string narrow;
    // For example, L"é" (0xE9) becomes '?'.
    for (const wchar_t* p = wide; *p != 0; ++p)
        narrow.push_back(*p < 0x80 ? static_cast<char>(*p) : '?');
    Abort(narrow);
}

AcRxAbortHandler acrxSetAbortHandler(AcRxAbortHandler handler)
{
    AcRxAbortHandler previous = g_abortHandler;
    g_abortHandler = handler;
    return previous;
}
