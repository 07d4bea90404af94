// UTF-8 encoding and decoding of wide texts (wchar_t holds one code point on this platform).
#include "rx/TextConversion.h"

#include <algorithm>

namespace
{
// Converts between wide texts, one code point per character, and UTF-8. Neither direction reports
// an error: what cannot be converted is replaced by U+FFFD, and both share one test for valid code
// points. Encoding picks one to four bytes by the size of the code point. Decoding takes the
// length from the lead byte, gathers the continuation bytes and then checks the result.
constexpr char32_t kReplacement = 0xFFFD;

// Surrogates, D800 to DFFF, are not characters by themselves, and nothing lies above 10FFFF.
bool IsScalar(char32_t c)
{
    return c < 0xD800 || (c > 0xDFFF && c <= 0x10FFFF);
}
} // namespace

std::string WideToUtf8(std::wstring_view text)
{
    std::string out;
    out.reserve(text.size());
    for (wchar_t wc : text)
    {
        char32_t c = static_cast<char32_t>(wc);
        if (!IsScalar(c))
            c = kReplacement;
        if (c < 0x80)
        {
            out.push_back(static_cast<char>(c));
        }
        else if (c < 0x800)
        {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
        else if (c < 0x10000)
        {
            // U+20AC gives E2 82 AC: the top four bits, then two groups of six.
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
        else
        {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

std::wstring Utf8ToWide(std::string_view text)
{
    // Plain ASCII, the usual case, widens byte by byte.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::wstring(text.begin(), text.end());
    std::wstring out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size())
    {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = lead < 0x80           ? 0
                    : (lead >> 5) == 0x6  ? 1
                    : (lead >> 4) == 0xE  ? 2
                    : (lead >> 3) == 0x1E ? 3
                                          : -1;
        if (extra < 0)
        {
            out.push_back(static_cast<wchar_t>(kReplacement));
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead: 1F, 0F or 07 for one, two or three
        // following bytes.
        char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k)
        {
            if (i + k >= text.size())
            {
                ok = false;
                break;
            }
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
            {
                ok = false;
                break;
            }
            c = (c << 6) | (next & 0x3F);
        }
        // Overlong forms and non-scalar values are malformed too.
        static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
        if (!ok || c < kMinimum[extra] || !IsScalar(c))
        {
            out.push_back(static_cast<wchar_t>(kReplacement));
            // Only the lead is skipped, so C0 80 gives two U+FFFD: it decodes to 0, below the
            // minimum 80, and then the 80 fails as a lead.
            ++i;
            continue;
        }
        out.push_back(static_cast<wchar_t>(c));
        i += extra + 1;
    }
    return out;
}
