// The Win32 text-conversion calls of the stand-in platform.
#include "win/WinText.h"

#include "rx/TextConversion.h"

#include <cstring>
#include <cwchar>

int MultiByteToWideChar(UINT, DWORD, LPCSTR text, int bytes, LPWSTR out, int outChars)
{
    if (!text || bytes < -1 || outChars < 0 || (outChars > 0 && !out))
        return 0;
    // With -1, "abc" counts as 4 bytes and its terminator is converted too. An explicit length
    // adds none, so the caller must terminate the output itself.
    const std::size_t length = bytes == -1 ? std::strlen(text) + 1 : static_cast<std::size_t>(bytes);
    const std::wstring wide = Utf8ToWide(std::string_view(text, length));
    const auto needed = static_cast<int>(wide.size());
    if (outChars == 0)
        return needed;
    // A short buffer is left untouched, not filled in part; 0 is the only sign of it.
    if (needed > outChars)
        return 0;
    std::wmemcpy(out, wide.data(), wide.size());
    return needed;
}

int WideCharToMultiByte(UINT, DWORD, LPCWSTR text, int chars, LPSTR out, int outBytes, LPCSTR,
                        BOOL* usedDefault)
{
    // Cleared before the arguments are checked, so the caller reads FALSE after a failed call too.
    // UTF-8 can express every code point, which leaves no use for a default character.
    if (usedDefault)
        *usedDefault = FALSE;
    if (!text || chars < -1 || outBytes < 0 || (outBytes > 0 && !out))
        return 0;
    const std::size_t length = chars == -1 ? std::wcslen(text) + 1 : static_cast<std::size_t>(chars);
    const std::string narrow = WideToUtf8(std::wstring_view(text, length));
    const auto needed = static_cast<int>(narrow.size());
    if (outBytes == 0)
        return needed;
    if (needed > outBytes)
        return 0;
    std::memcpy(out, narrow.data(), narrow.size());
    return needed;
}
