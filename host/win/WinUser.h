// The Win32 user-interface calls the module makes: message boxes, shown through the host's message sink.
#pragma once

#include "win/WinTypes.h"

// A null caption shows "Error", as the platform does. The owner window is ignored (there are no windows).
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);

#ifndef MessageBox
#define MessageBox MessageBoxW
#endif
