// UTF-8 <-> wide text conversions of the stand-in platform.
#include "win/WinText.h"

#include <cstring>
#include <cwchar>

namespace
{
constexpr char32_t kReplacement = 0xFFFD;

bool IsScalarValue(char32_t c)
{
    return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

// Decodes one sequence at text[i]; advances i past it (one byte for a bad sequence).
char32_t DecodeOne(std::string_view text, std::size_t& i)
{
    const auto b0 = static_cast<unsigned char>(text[i]);
    if (b0 < 0x80)
    {
        ++i;
        return b0;
    }
    int extra = 0;
    char32_t c = 0;
    char32_t minimum = 0;
    if ((b0 & 0xE0) == 0xC0)
    {
        extra = 1;
        c = b0 & 0x1F;
        minimum = 0x80;
    }
    else if ((b0 & 0xF0) == 0xE0)
    {
        extra = 2;
        c = b0 & 0x0F;
        minimum = 0x800;
    }
    else if ((b0 & 0xF8) == 0xF0)
    {
        extra = 3;
        c = b0 & 0x07;
        minimum = 0x10000;
    }
    else
    {
        ++i;
        return kReplacement;
    }
    if (i + extra >= text.size())
    {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k <= extra; ++k)
    {
        const auto b = static_cast<unsigned char>(text[i + k]);
        if ((b & 0xC0) != 0x80)
        {
            ++i;
            return kReplacement;
        }
        c = (c << 6) | (b & 0x3F);
    }
    if (c < minimum || !IsScalarValue(c))
    {
        ++i;
        return kReplacement;
    }
    i += extra + 1;
    return c;
}

void EncodeOne(char32_t c, std::string& out)
{
    if (!IsScalarValue(c))
        c = kReplacement;
    if (c < 0x80)
    {
        out += static_cast<char>(c);
        return;
    }
    if (c < 0x800)
    {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
        return;
    }
    if (c < 0x10000)
    {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
        return;
    }
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
}
} // namespace

namespace cadhost
{
std::wstring Utf8ToWide(std::string_view text)
{
    std::wstring out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();)
        out += static_cast<wchar_t>(DecodeOne(text, i));
    return out;
}

std::string WideToUtf8(std::wstring_view text)
{
    std::string out;
    out.reserve(text.size());
    for (wchar_t ch : text)
        EncodeOne(static_cast<char32_t>(ch), out);
    return out;
}
} // namespace cadhost

int MultiByteToWideChar(UINT, DWORD, LPCSTR text, int bytes, LPWSTR out, int outChars)
{
    if (!text || bytes < -1 || outChars < 0 || (outChars > 0 && !out))
        return 0;
    const std::size_t length = bytes == -1 ? std::strlen(text) + 1 : static_cast<std::size_t>(bytes);
    const std::wstring wide = cadhost::Utf8ToWide(std::string_view(text, length));
    const auto needed = static_cast<int>(wide.size());
    if (outChars == 0)
        return needed;
    if (needed > outChars)
        return 0;
    std::wmemcpy(out, wide.data(), wide.size());
    return needed;
}

int WideCharToMultiByte(UINT, DWORD, LPCWSTR text, int chars, LPSTR out, int outBytes, LPCSTR,
                        BOOL* usedDefault)
{
    if (usedDefault)
        *usedDefault = FALSE;
    if (!text || chars < -1 || outBytes < 0 || (outBytes > 0 && !out))
        return 0;
    const std::size_t length = chars == -1 ? std::wcslen(text) + 1 : static_cast<std::size_t>(chars);
    const std::string narrow = cadhost::WideToUtf8(std::wstring_view(text, length));
    const auto needed = static_cast<int>(narrow.size());
    if (outBytes == 0)
        return needed;
    if (needed > outBytes)
        return 0;
    std::memcpy(out, narrow.data(), narrow.size());
    return needed;
}
