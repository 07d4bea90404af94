// AcString: the platform's own wide text class, used by a few filer and drawing calls.
#pragma once

#include "rx/adesk.h"

#include <string>

class AcString
{
public:
    AcString() = default;
    AcString(const ACHAR* text) : m_text(text ? text : L"") {}
    AcString(std::wstring text) : m_text(std::move(text)) {}

    const ACHAR* kwszPtr() const { return m_text.c_str(); }
    const ACHAR* constPtr() const { return m_text.c_str(); }
    operator const ACHAR*() const { return m_text.c_str(); }
    unsigned length() const { return static_cast<unsigned>(m_text.size()); }
    bool isEmpty() const { return m_text.empty(); }
    const std::wstring& str() const { return m_text; }
    bool operator==(const AcString& other) const { return m_text == other.m_text; }

private:
    std::wstring m_text;
};
