// The Win32 text-conversion calls the module may use, between the platform's wide texts (wchar_t, 32-bit
// code points here) and UTF-8, over the host's own conversions (rx/TextConversion.h).
#pragma once

#include "rx/TextConversion.h"
#include "win/WinTypes.h"

constexpr UINT CP_ACP = 0;
constexpr UINT CP_UTF8 = 65001;

// Both calls treat every code page as UTF-8 (the only narrow encoding of this platform). A length of -1 means
// "up to and including the terminator"; a zero output size asks for the size needed. Answer: the number of
// units written (or needed), 0 on a short buffer or bad argument.
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int bytes, LPWSTR out, int outChars);
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR text, int chars, LPSTR out, int outBytes,
                        LPCSTR defaultChar, BOOL* usedDefaultChar);

namespace cadhost
{
// The host's UTF-8 conversions, for the stand-in's own file names and output.
using ::Utf8ToWide;
using ::WideToUtf8;
} // namespace cadhost
