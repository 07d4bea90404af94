// Host command-line printing: acutPrintf formats with the platform's rules (those of CString::Format: %s is
// a wide text) and writes to the host's command line (cadhost::HostSink).
#pragma once

#include "rx/adesk.h"

#include <cstdarg>

// Answers the number of characters printed.
int acutPrintf(const ACHAR* format, ...);
int acutPrintfV(const ACHAR* format, va_list args);
