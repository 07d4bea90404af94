// Conversions between the platform's wide texts (wchar_t, 32-bit code points here) and UTF-8, both as the
// Win32 calls the module may use (code page CP_UTF8 only) and as plain C++ helpers for the stand-in itself.
#pragma once

#include "win/WinTypes.h"

#include <string>
#include <string_view>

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
// Invalid UTF-8 sequences decode to U+FFFD, one per bad byte; they never stop the conversion.
std::wstring Utf8ToWide(std::string_view text);
// Code points that are not Unicode scalar values (surrogates, above U+10FFFF) encode as U+FFFD.
std::string WideToUtf8(std::wstring_view text);
} // namespace cadhost
