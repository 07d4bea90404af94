// ElementArray: the tokens of an evaluator's text in text order. Blanks (U+0020) are removed from the working
// copy first, so "A B" is the one name AB; other separators only end a token.
#pragma once

#include "formula/Element.h"

#include <vector>

class ElementArray
{
public:
    // A null evaluator gives an empty text and no tokens.
    explicit ElementArray(Evaluator* evaluator);

    const std::vector<Element>& Elements() const { return m_Elements; }
    // The working copy, with binary-position minus signs left and unary ones turned into "~".
    const CString& Expression() const { return m_sExpression; }

private:
    void ParseExpression();

    Evaluator* m_pEvaluator = nullptr;
    CString m_sExpression;
    std::vector<Element> m_Elements;
};
