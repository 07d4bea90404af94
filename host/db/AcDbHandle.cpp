// Text forms of the handle.
#include "db/AcDbHandle.h"

// Converts between the handle's value and hexadecimal text. Parsing builds the value in a local
// and stores it only after the whole text is accepted, so null, malformed or overlong text leaves
// the handle null.
AcDbHandle::AcDbHandle(const ACHAR* hexText)
{
    if (hexText == nullptr)
        return;
    Adesk::UInt64 value = 0;
    int digits = 0;
    for (const ACHAR* c = hexText; *c != 0; ++c, ++digits)
    {
        int digit = -1;
        if (*c >= L'0' && *c <= L'9')
            digit = *c - L'0';
        else if (*c >= L'a' && *c <= L'f')
            digit = *c - L'a' + 10;
        else if (*c >= L'A' && *c <= L'F')
            digit = *c - L'A' + 10;
        // Sixteen digits fill 64 bits; a seventeenth would push the first one out.
        if (digit < 0 || digits >= 16)
            return;
        // "1F" gives 1, then 1 * 16 + 15 = 31.
        value = (value << 4) | static_cast<Adesk::UInt64>(digit);
    }
    m_value = value;
}

bool AcDbHandle::getIntoAsciiBuffer(ACHAR* buffer, size_t bufferLength) const
{
    if (buffer == nullptr || bufferLength == 0)
        return false;
    ACHAR digits[17];
    int count = 0;
    Adesk::UInt64 rest = m_value;
    // Digits come out lowest first, and the loop runs at least once so that zero yields "0".
    do
    {
        digits[count++] = L"0123456789ABCDEF"[rest & 0xF];
        rest >>= 4;
    } while (rest != 0);
    size_t written = 0;
    while (count > 0 && written + 1 < bufferLength)
        buffer[written++] = digits[--count];
    buffer[written] = 0;
    // False when the buffer was too short; it then holds the leading digits, terminated.
    return count == 0;
}
