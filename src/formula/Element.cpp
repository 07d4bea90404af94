// Token classification and the operator and function tables' arithmetic.
#include "formula/Element.h"

#include "formula/CharHelper.h"
#include "formula/Evaluator.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cwchar>

namespace
{
constexpr double kPi = 3.141592653589793;

// The number a "%g" text of x reads back as: six significant digits.
double RoundToSixDigits(double x)
{
    // Sixty-four characters are ample for a "%g" text. For example, 1234567 is written as
    // "1.23457e+06" and reads back as 1234570.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", x);
    return std::strtod(buffer, nullptr);
}
} // namespace

// IsOperator, Priority, NumOperands and RightAssociative all go through this look-up, so they
// share its null answer for an empty text, a longer text or an unlisted character. The pointer
// refers to the entry in the shared table, not to a copy.
const ElementOperator* ElementOperator::Find(const CString& op)
{
    if (op.GetLength() != 1)
        return nullptr;
    const auto& table = Evaluator::Operators();
    auto it = table.find(op[0]);
    return it == table.end() ? nullptr : &it->second;
}

bool ElementOperator::IsOperator(const CString& op)
{
    return Find(op) != nullptr;
}

int ElementOperator::Priority(const CString& op)
{
    // An answer of 0 does not prove that the operator is unknown, because 0 is also the table's
    // priority for "~"; IsOperator tells the two apart.
    const ElementOperator* entry = Find(op);
    return entry ? entry->m_iPriority : 0;
}

int ElementOperator::NumOperands(const CString& op)
{
    const ElementOperator* entry = Find(op);
    return entry ? entry->m_iNumOperands : 0;
}

bool ElementOperator::RightAssociative(const CString& op)
{
    const ElementOperator* entry = Find(op);
    return entry ? entry->m_bRightAssociative : false;
}

double ElementOperator::Evaluate(const CString& op, double a, double b)
{
    if (op.GetLength() != 1)
        return 0.0;
    // The cases must match the keys of Evaluator::Operators(): a table operator without a case
    // here would evaluate to 0.
    switch (op[0])
    {
    case L'*':
        return a * b;
    case L'/':
        return a / b;
    case L'+':
        return a + b;
    case L'-':
        return a - b;
    case L'^':
        return std::pow(a, b);
    case L'~':
        return -a;
    default:
        return 0.0;
    }
}

bool ElementFunction::IsFunction(const CString& name)
{
    // Every table name has three or four letters; longer names are not lower-cased to be looked up.
    if (name.GetLength() < 3 || name.GetLength() > 4)
        return false;
    // The table's keys are lower case, so "SIN" is found as "sin".
    CString lower = name;
    lower.MakeLower();
    const auto& table = Evaluator::Functions();
    return table.find(lower) != table.end();
}

double ElementFunction::Evaluate(const CString& name, double x)
{
    // A new branch also needs its name in Evaluator::Functions(), or EvaluateType will not
    // classify the token as a function. Degrees are converted on the way in for sin, cos and tan
    // and on the way out for their inverses: sin of 30 takes 30 * kPi / 180, about 0.5236, and
    // gives 0.5.
    CString lower = name;
    lower.MakeLower();
    if (lower == L"sin")
        return std::sin(x * kPi / 180.0);
    if (lower == L"cos")
        return std::cos(x * kPi / 180.0);
    if (lower == L"tan")
        return std::tan(x * kPi / 180.0);
    if (lower == L"asin")
        return std::asin(x) * 180.0 / kPi;
    if (lower == L"acos")
        return std::acos(x) * 180.0 / kPi;
    if (lower == L"atan")
        return std::atan(x) * 180.0 / kPi;
    if (lower == L"abs")
        return std::fabs(x);
    if (lower == L"sqrt")
        return std::sqrt(x);
    return 0.0;
}

Element::Element(Evaluator* evaluator, const CString& text) : m_pEvaluator(evaluator), m_sValue(text)
{
    EvaluateType();
}

Element::ElementType Element::EvaluateType()
{
    m_eType = kUnknown;
    if (m_sValue.IsEmpty())
        return m_eType;
    const wchar_t first = m_sValue[0];
    // The order matters: "sin" also starts with a letter, so testing for a letter first would make
    // it a symbol.
    if (ElementOperator::IsOperator(m_sValue))
        m_eType = kOperator;
    else if (CharHelper::IsDigit(first) || first == L'.')
        m_eType = kNumber;
    else if (ElementFunction::IsFunction(m_sValue))
        m_eType = kFunction;
    else if (CharHelper::IsLetter(first))
        m_eType = kSymbol;
    else if (m_sValue == L"(" || m_sValue == L"{")
        m_eType = kOpeningBracket;
    else if (m_sValue == L")" || m_sValue == L"}")
        m_eType = kClosingBracket;
    return m_eType;
}

CString Element::Value() const
{
    if (m_eType != kSymbol || !m_pEvaluator)
        return m_sValue;
    CString text;
    text.Format(L"%g", m_pEvaluator->GetSymbolValue(m_sValue));
    return text;
}

double Element::NumericValue() const
{
    if (m_eType == kSymbol && m_pEvaluator)
        return RoundToSixDigits(m_pEvaluator->GetSymbolValue(m_sValue));
    // The conversion stops at the first character it cannot use. The tokenizer keeps "1.2.3" as
    // one number token, which reads as 1.2 here.
    return std::wcstod(m_sValue.GetString(), nullptr);
}
