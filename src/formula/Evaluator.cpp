// The formula evaluator: short paths (direct symbol look-up, plain numbers, the solved-equation cache), then
// IF rewriting, tokenizing, postfix conversion and evaluation.
#include "formula/Evaluator.h"

#include "formula/CharHelper.h"
#include "formula/ElementArray.h"
#include "formula/IfExpression.h"
#include "formula/PostfixStack.h"
#include "formula/SolvedEquation.h"

#include <cwchar>

bool Evaluator::UseSolvedEquationCache = true;
int Evaluator::NestingGuard::m_iDepth = 0;
int Evaluator::NestingGuard::m_iEvaluations = 0;
long long Evaluator::NestingGuard::m_iRefusals = 0;
std::map<wchar_t, ElementOperator> Evaluator::m_OperatorMap;
std::map<CString, ElementFunction> Evaluator::m_FunctionMap;

namespace
{
// Texts of at most this many characters that name a symbol give its exact number; longer names pass
// through "%g" (six significant digits) in the parser. Stored drawings rely on both.
constexpr int kDirectLookupLength = 4;

// Digits and decimal points, with a minus sign allowed only first. The empty text counts.
bool IsPlainNumber(const CString& text)
{
    const int length = text.GetLength();
    for (int i = 0; i < length; ++i)
    {
        const wchar_t ch = text[i];
        if (CharHelper::IsDigit(ch) || ch == L'.' || (ch == L'-' && i == 0))
            continue;
        return false;
    }
    return true;
}
} // namespace

Evaluator::Evaluator(const CString& expression, const SymbolMap* symbols) : m_pSymbols(symbols)
{
    SetExpression(expression);
}

const std::map<wchar_t, ElementOperator>& Evaluator::Operators()
{
    if (m_OperatorMap.empty())
    {
        // The arguments are priority, operand count and right associativity. "~" has the smallest
        // number and so binds tighter than "^". A new operator also needs a case in
        // ElementOperator::Evaluate and a place in the tokenizer's character list.
        m_OperatorMap[L'*'] = ElementOperator(2, 2, false);
        m_OperatorMap[L'/'] = ElementOperator(2, 2, false);
        m_OperatorMap[L'+'] = ElementOperator(3, 2, false);
        m_OperatorMap[L'-'] = ElementOperator(3, 2, false);
        m_OperatorMap[L'^'] = ElementOperator(1, 2, true);
        m_OperatorMap[L'~'] = ElementOperator(0, 1, false);
    }
    return m_OperatorMap;
}

const std::map<CString, ElementFunction>& Evaluator::Functions()
{
    if (m_FunctionMap.empty())
    {
        for (const wchar_t* name : {L"sin", L"cos", L"tan", L"asin", L"acos", L"atan", L"abs", L"sqrt"})
            m_FunctionMap[CString(name)] = ElementFunction();
    }
    return m_FunctionMap;
}

const Symbol* Evaluator::FindSymbol(const CString& name)
{
    // The name is noted before the search, so a name that is not in the map is recorded too: a
    // result depends on a symbol's absence as much as on its value.
    if (UseSolvedEquationCache)
        m_SymbolsRead.push_back(name);
    if (!m_pSymbols)
        return nullptr;
    return m_pSymbols->Find(name);
}

bool Evaluator::Evaluate(double& result)
{
    result = 0.0;
    const int length = m_sExpression.GetLength();
    // The limit counts the whole text, minus sign included: "-W1" is answered from the exact value
    // of W1, but "-ABCD" has five characters and goes on to the parser. Symbols are tried before
    // numbers, so a symbol named "12" would hide the number 12.
    if (length <= kDirectLookupLength)
    {
        if (const Symbol* symbol = FindSymbol(m_sExpression))
        {
            result = symbol->m_dValue;
            return true;
        }
        if (length > 0 && m_sExpression[0] == L'-')
        {
            if (const Symbol* symbol = FindSymbol(m_sExpression.Mid(1)))
            {
                result = -symbol->m_dValue;
                return true;
            }
        }
    }
    // An empty text that names no symbol also ends here and gives 0 with true.
    if (IsPlainNumber(m_sExpression))
    {
        result = std::wcstod(m_sExpression.GetString(), nullptr);
        return true;
    }
    if (length > kMaxExpressionLength)
        return false;
    // The guard comes after the short paths, so plain numbers and short symbol names use up none
    // of the nesting limits.
    NestingGuard guard;
    if (!guard.Entered())
        return false;

    // These are captured before the IF rewriting, which replaces m_sExpression and reads symbols
    // of its own. If five names were already noted, firstRead is 5 and only the entries from index
    // 5 on are stored with this result.
    const bool useCache = UseSolvedEquationCache;
    const CString key = m_sExpression;
    const std::size_t firstRead = m_SymbolsRead.size();
    const long long refusals = NestingGuard::Refusals();
    if (useCache && SolvedEquation::FindResult(key, m_pSymbols, result, m_SymbolsRead))
        return true;

    IfExpression::Evaluate(this);
    if (m_sExpression.IsEmpty())
    {
        result = 0.0;
        return false;
    }
    ElementArray elements(this);
    PostfixStack postfix(this, elements.Elements());
    result = postfix.Evaluate();

    // An unchanged count means that neither this evaluation nor one nested inside it was refused.
    if (useCache && refusals == NestingGuard::Refusals())
    {
        const std::vector<CString> reads(m_SymbolsRead.begin() + static_cast<std::ptrdiff_t>(firstRead),
                                         m_SymbolsRead.end());
        SolvedEquation::StoreResult(key, m_pSymbols, reads, result);
    }
    return true;
}

CString Evaluator::EvaluateIfString()
{
    IfExpression::Evaluate(this);
    return m_sExpression;
}

void Evaluator::SetExpression(const CString& expression)
{
    m_sExpression = expression;
    m_sExpression.Trim();
    const int length = m_sExpression.GetLength();
    // "[A+B]" binds "A+B", while "[A]+[B]" stays as it is because a second "[" follows the first.
    if (length >= 2 && m_sExpression[0] == L'[' && m_sExpression[length - 1] == L']' &&
        m_sExpression.Find(L'[', 1) < 0)
    {
        m_sExpression = m_sExpression.Mid(1, length - 2);
        m_sExpression.Trim();
    }
}

void Evaluator::ExpressionDependsOnSymbols(CStringArray& names)
{
    NestingGuard guard;
    if (!guard.Entered())
        return;
    const CString kept = m_sExpression;
    // The names in the conditions are collected before the rewriting, which drops the conditions
    // and keeps only the chosen value.
    IfExpression::GetSymbolsFromIfExpression(this, names);
    IfExpression::Evaluate(this);
    if (m_sExpression.IsEmpty())
    {
        // The original text is bound again when nothing is left to tokenize; names gathered up to
        // here stay in the list.
        m_sExpression = kept;
        return;
    }
    ElementArray elements(this);
    for (const Element& element : elements.Elements())
    {
        if (element.Type() == Element::kSymbol)
            AddSymbol(element.ValueString(), names);
    }
}

CString Evaluator::ExpressionIsValid()
{
    // Without a map even "1+2" is reported as an error.
    if (!m_pSymbols)
        return L"Error: Symbols not found";
    CStringArray names;
    ExpressionDependsOnSymbols(names);
    for (int i = 0; i < names.GetSize(); ++i)
    {
        if (!m_pSymbols->Contains(names[i]))
            return CString(L"Error: Symbol ") + names[i] + L" is not found";
    }
    return CString();
}

double Evaluator::GetSymbolValue(const CString& name)
{
    const Symbol* symbol = FindSymbol(name);
    // A missing symbol counts as 0, so "Width+5" without a Width gives 5.
    return symbol ? symbol->m_dValue : 0.0;
}

CString Evaluator::GetSymbolValueString(const CString& name)
{
    const Symbol* symbol = FindSymbol(name);
    return symbol ? symbol->m_sValue : CString();
}

CString Evaluator::PostfixNotation()
{
    // The rewriting replaces the bound text, so a later call on this evaluator starts from the
    // rewritten form.
    IfExpression::Evaluate(this);
    if (m_sExpression.IsEmpty())
        return CString();
    ElementArray elements(this);
    return PostfixStack(this, elements.Elements()).Notation();
}

void Evaluator::AddSymbol(const CString& name, CStringArray& names)
{
    // The linear search keeps names in the order they were first met, which decides the missing
    // name that ExpressionIsValid reports.
    for (int i = 0; i < names.GetSize(); ++i)
    {
        if (names[i] == name)
            return;
    }
    names.Add(name);
}
