// The legacy expression syntax kept beside the evaluator (chosen by ScriptEngine::m_bUseNewScriptEngine):
// functions and brackets are replaced by the text of their values, then the rest is read strictly from
// left to right with no operator priorities. IF statements have only the block form.
#include "formula/ScriptEngine.h"

#include "formula/Element.h"
#include "formula/Evaluator.h"

#include <cmath>
#include <cwchar>
#include <vector>

namespace
{
// A text holding any of these evaluates to 0.
constexpr const wchar_t* kRefusedCharacters = L" ,[]{}<>?~!#$%^&=|;:@\\`\"";

// Intermediate values are written back into the text with eight decimals.
CString ValueText(double value)
{
    CString text;
    text.Format(L"%.8lf", value);
    return text;
}

bool IsOperatorCharacter(wchar_t ch)
{
    return ch == L'-' || ch == L'+' || ch == L'*' || ch == L'/';
}

// For every "(" of the text, the index of its closing ")" (as FindClosingParenthesis finds it), else -1; one
// pass, so that looking through many unclosed calls stays linear.
std::vector<int> MatchBrackets(const CString& text)
{
    const int length = text.GetLength();
    std::vector<int> match(static_cast<std::size_t>(length), -1);
    std::vector<int> open;
    for (int i = 0; i < length; ++i)
    {
        if (text[i] == L'(')
            open.push_back(i);
        else if (text[i] == L')' && !open.empty())
        {
            match[static_cast<std::size_t>(open.back())] = i;
            open.pop_back();
        }
    }
    return match;
}

bool IsNumberCharacter(wchar_t ch)
{
    return (ch >= L'0' && ch <= L'9') || ch == L'.';
}
} // namespace

int ScriptEngine::FindClosingParenthesis(const CString& text, int position)
{
    if (position < 0 || position >= text.GetLength() || text[position] != L'(')
        return -1;
    int depth = 0;
    const int length = text.GetLength();
    for (int i = position; i < length; ++i)
    {
        if (text[i] == L'(')
            ++depth;
        else if (text[i] == L')' && --depth == 0)
            return i;
    }
    return -1;
}

bool ScriptEngine::EvaluateOldVersion(const SymbolMap& symbols, CString text, double& value)
{
    // IF conditions, function arguments and brackets evaluate their parts through here again.
    Evaluator::NestingGuard guard;
    if (!guard.Entered())
    {
        value = 0.0;
        return false;
    }
    if (text.Find(L"IF(") == 0)
        return EvaluateIf(symbols, text, value);
    value = 0.0;
    if (text.IsEmpty() || text.FindOneOf(kRefusedCharacters) >= 0)
        return true;
    if (text.GetLength() > Evaluator::kMaxExpressionLength)
        return false;

    // Function pass. A word is looked for as written, so "sin(" is also met inside "asin(". A call whose
    // bracket is never closed is passed over (the first closed call of the word is taken), and a sweep that
    // replaces nothing ends the pass: every replacement removes at least one "(", so the pass ends.
    for (bool replaced = true; replaced;)
    {
        replaced = false;
        for (const wchar_t* word : {L"abs", L"asin", L"acos", L"atan", L"sin", L"cos", L"tan", L"sqrt"})
        {
            const CString call = CString(word) + L"(";
            if (text.Find(call) < 0)
                continue;
            const std::vector<int> match = MatchBrackets(text);
            for (int at = text.Find(call); at >= 0; at = text.Find(call, at + 1))
            {
                const int open = at + call.GetLength() - 1;
                const int close = match[static_cast<std::size_t>(open)];
                if (close < 0)
                    continue;
                double argument = 0.0;
                EvaluateOldVersion(symbols, text.Mid(open + 1, close - open - 1), argument);
                text.Replace(text.Mid(at, close - at + 1),
                             ValueText(ElementFunction::Evaluate(word, argument)));
                replaced = true;
                break;
            }
        }
    }

    // Bracket pass: every "(" replaced removes at least one from the text.
    for (int open = text.Find(L'('); open >= 0; open = text.Find(L'('))
    {
        const int close = FindClosingParenthesis(text, open);
        if (close < 0)
            break;
        const CString inside = text.Mid(open + 1, close - open - 1);
        double inner = 0.0;
        EvaluateOldVersion(symbols, inside, inner);
        text.Replace(CString(L"(") + inside + L")", ValueText(inner));
    }

    // Left-to-right scan. The pending operation stays until the next operator, so a number directly after a
    // name is combined by the same operation; dividing by exactly 0 leaves the running value.
    wchar_t pending = L'+';
    auto combine = [&value, &pending](double operand)
    {
        switch (pending)
        {
        case L'+':
            value += operand;
            break;
        case L'-':
            value -= operand;
            break;
        case L'*':
            value *= operand;
            break;
        default:
            if (operand != 0.0)
                value /= operand;
            break;
        }
    };
    const int length = text.GetLength();
    for (int i = 0; i < length;)
    {
        const wchar_t ch = text[i];
        if (IsOperatorCharacter(ch))
        {
            pending = ch;
            ++i;
            continue;
        }
        int end = i;
        if (IsNumberCharacter(ch))
        {
            while (end < length && IsNumberCharacter(text[end]))
                ++end;
            combine(std::wcstod(text.Mid(i, end - i).GetString(), nullptr));
        }
        else
        {
            while (end < length && !IsOperatorCharacter(text[end]))
                ++end;
            if (const Symbol* symbol = symbols.Find(text.Mid(i, end - i)))
                combine(symbol->m_dValue);
        }
        i = end;
    }
    return true;
}

CString ScriptEngine::EvaluateIfString(const SymbolMap& symbols, CString text)
{
    if (text.Find(L"IF(") != 0)
        return text;
    if (text.GetLength() > Evaluator::kMaxExpressionLength)
        return CString();

    auto comparisonHolds = [&symbols](const CString& comparison)
    {
        for (const wchar_t* sign : {L">=", L"<=", L"=", L">", L"<"})
        {
            const int at = comparison.Find(sign, 1);
            if (at < 1)
                continue;
            const CString left = comparison.Left(at);
            const CString right = comparison.Mid(at + static_cast<int>(std::wcslen(sign)));
            if (left.IsEmpty() || right.IsEmpty())
                return true;
            const CString op = sign;
            if (op == L"=")
            {
                // A text comparison: the symbol's value text against the quoted text.
                const Symbol* symbol = symbols.Find(left);
                const CString value = symbol ? symbol->m_sValue : CString();
                return value == (right.GetLength() >= 2 ? right.Mid(1, right.GetLength() - 2) : CString());
            }
            double a = 0.0, b = 0.0;
            GetDoubleFromString(symbols, CString(L"[") + left + L"]", a);
            GetDoubleFromString(symbols, CString(L"[") + right + L"]", b);
            if (op == L">=")
                return a >= b;
            if (op == L"<=")
                return a <= b;
            if (op == L">")
                return a > b;
            return a < b;
        }
        return true;
    };

    // Blocks are tried in their order; an IF inside a failed block's value is met as well.
    for (int from = 0;;)
    {
        const int at = text.Find(L"IF(", from);
        if (at < 0)
            return CString();
        const int u = at + 3;
        const int close = text.Find(L"){", u);
        if (close < 0 || close - u < 2)
            return CString();
        const CString condition = text.Mid(u, close - u);

        bool holds = true;
        for (int start = 0; holds;)
        {
            const int andAt = condition.Find(L" AND ", start);
            holds = comparisonHolds(andAt < 0 ? condition.Mid(start) : condition.Mid(start, andAt - start));
            if (andAt < 0)
                break;
            start = andAt + 5;
        }
        if (holds)
        {
            const int open = text.Find(L'{', close - 1);
            const int end = open < 0 ? -1 : text.Find(L'}', open + 1);
            if (end < 0 || end == open + 1)
                return CString();
            return text.Mid(open + 1, end - open - 1);
        }
        from = u;
    }
}
