// acrx_abort: the run time's fatal abort, for states a module cannot go on from ("Class mismatch").
#pragma once

#include "rx/adesk.h"

// Fatal abort of the run time: prints the formatted message (C printf rules for a narrow format, the
// platform's rules of win/PlatformFormat.h for a wide one: %s takes a wide text) and ends the process. Tests
// may install a handler instead; when the handler returns, acrx_abort returns to its caller, which must then
// carry on sensibly.
[[gnu::format(printf, 1, 2)]] void acrx_abort(const char* format, ...);
void acrx_abort(const ACHAR* format, ...);
using AcRxAbortHandler = void (*)(const char* message);
// Installs handler (null: the default, which ends the process) and answers the previous one.
AcRxAbortHandler acrxSetAbortHandler(AcRxAbortHandler handler);
