// Message boxes of the stand-in platform.
#include "win/WinUser.h"

#include "win/HostSink.h"

int MessageBoxW(HWND, LPCWSTR text, LPCWSTR caption, UINT type)
{
    return cadhost::HostSink::ShowMessageBox(text ? text : L"", caption ? caption : L"Error", type);
}
