// Symbol: one named value of a part as formulas see it. The value text is what text results, text
// comparisons and templates use; the number is what arithmetic uses. The two are filled together but kept
// independent (a length's text may be rounded for display while its number is exact).
#pragma once

#include "mfc/CString.h"

class Symbol
{
public:
    Symbol() = default;
    Symbol(const CString& valueText, double value) : m_sValue(valueText), m_dValue(value) {}

    const CString& ValueString() const { return m_sValue; }
    double Value() const { return m_dValue; }

    bool operator==(const Symbol& other) const = default;

    CString m_sValue;
    double m_dValue = 0.0;
};
