// AcDbHandle: the 64-bit handle that names an object permanently inside its drawing. Handles are given out
// from the database's handle seed and are what the drawing file stores in place of object ids.
#pragma once

#include "rx/adesk.h"

#include <cstddef>

class AcDbHandle
{
public:
    AcDbHandle() = default;
    AcDbHandle(Adesk::UInt64 value) : m_value(value) {}
    AcDbHandle(int low, int high)
        : m_value((static_cast<Adesk::UInt64>(static_cast<Adesk::UInt32>(high)) << 32) |
                  static_cast<Adesk::UInt32>(low))
    {
    }
    // From hexadecimal text ("1F"); text that is not hexadecimal gives the null handle.
    explicit AcDbHandle(const ACHAR* hexText);

    AcDbHandle& operator=(Adesk::UInt64 value)
    {
        m_value = value;
        return *this;
    }
    operator Adesk::UInt64() const { return m_value; }
    Adesk::UInt64 value() const { return m_value; }

    bool isNull() const { return m_value == 0; }
    void setNull() { m_value = 0; }
    Adesk::UInt32 low() const { return static_cast<Adesk::UInt32>(m_value); }
    Adesk::UInt32 high() const { return static_cast<Adesk::UInt32>(m_value >> 32); }
    void setLow(Adesk::UInt32 low) { m_value = (m_value & 0xFFFFFFFF00000000ull) | low; }
    void setHigh(Adesk::UInt32 high) { m_value = (m_value & 0xFFFFFFFFull) | (Adesk::UInt64(high) << 32); }

    AcDbHandle& operator++()
    {
        ++m_value;
        return *this;
    }
    AcDbHandle operator++(int)
    {
        AcDbHandle before = *this;
        ++m_value;
        return before;
    }
    AcDbHandle operator+(const AcDbHandle& other) const { return AcDbHandle(m_value + other.m_value); }

    // Upper-case hexadecimal text without leading zeros ("0" for the null handle). The buffer must hold
    // at least 17 characters; the text is cut to the buffer otherwise.
    bool getIntoAsciiBuffer(ACHAR* buffer, size_t bufferLength) const;

    bool operator==(const AcDbHandle& other) const { return m_value == other.m_value; }
    bool operator!=(const AcDbHandle& other) const { return m_value != other.m_value; }
    bool operator<(const AcDbHandle& other) const { return m_value < other.m_value; }
    bool operator>(const AcDbHandle& other) const { return m_value > other.m_value; }
    bool operator<=(const AcDbHandle& other) const { return m_value <= other.m_value; }
    bool operator>=(const AcDbHandle& other) const { return m_value >= other.m_value; }

private:
    Adesk::UInt64 m_value = 0;
};
