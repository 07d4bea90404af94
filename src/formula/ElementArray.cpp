// Tokenizer of the formula evaluator.
#include "formula/ElementArray.h"

#include "formula/CharHelper.h"
#include "formula/Evaluator.h"

#include <cwchar>

namespace
{
// A minus after one of these (or at the start) is the unary minus "~".
bool IsUnaryMinusContext(wchar_t previous)
{
    return std::wcschr(L"(*+-/^", previous) != nullptr && previous != L'\0';
}
} // namespace

ElementArray::ElementArray(Evaluator* evaluator) : m_pEvaluator(evaluator)
{
    if (!m_pEvaluator)
        return;
    m_sExpression = m_pEvaluator->Expression();
    m_sExpression.Remove(L' ');
    ParseExpression();
}

void ElementArray::ParseExpression()
{
    m_Elements.clear();
    std::wstring text = m_sExpression.str();
    const std::size_t length = text.size();
    std::size_t i = 0;
    auto add = [&](std::size_t first, std::size_t count)
    { m_Elements.emplace_back(m_pEvaluator, CString(std::wstring_view(text).substr(first, count))); };

    while (i < length)
    {
        const wchar_t ch = text[i];
        if (CharHelper::IsDigit(ch) || ch == L'.')
        {
            std::size_t end = i;
            while (end < length && (CharHelper::IsDigit(text[end]) || text[end] == L'.'))
                ++end;
            add(i, end - i);
            i = end;
        }
        else if (ch == L'-')
        {
            // The previous character is read from the working copy, where an earlier unary minus is
            // already "~": so "--3" is a unary then a binary minus.
            if (i == 0 || IsUnaryMinusContext(text[i - 1]))
                text[i] = L'~';
            add(i, 1);
            ++i;
        }
        else if (std::wcschr(L"+()*/^{}", ch) && ch != L'\0')
        {
            add(i, 1);
            ++i;
        }
        else if (CharHelper::IsLetter(ch))
        {
            std::size_t end = i;
            while (end < length && (CharHelper::IsLetter(text[end]) || CharHelper::IsDigit(text[end])))
                ++end;
            add(i, end - i);
            i = end;
        }
        else if (ch == L'\'')
        {
            // A quoted text is skipped whole; a lone quote only itself.
            const std::size_t close = text.find(L'\'', i + 1);
            i = close == std::wstring::npos ? i + 1 : close + 1;
        }
        else
        {
            ++i;
        }
    }
    m_sExpression = CString(std::move(text));
}
