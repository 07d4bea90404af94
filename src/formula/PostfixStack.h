// PostfixStack: tokens in postfix order (operator-precedence conversion) and their evaluation from the end.
// Missing operands count 0, an opening bracket left over evaluates to 0, and elements below the evaluated
// part are ignored; so a malformed text still yields a number.
#pragma once

#include "formula/Element.h"

#include <deque>
#include <vector>

class PostfixStack
{
public:
    PostfixStack(Evaluator* evaluator, const std::vector<Element>& elements);

    // Evaluates the sequence (left as it is); an empty sequence gives 0.
    double Evaluate() const;
    // Consumes the last complete value of the sequence (from its end) and answers it. Works with an explicit
    // stack, so the depth of the text cannot exhaust the call stack.
    static double EvaluateStackTop(std::deque<Element>& sequence);
    // The elements in order, each as Element::Value(), separated by single blanks.
    CString Notation() const;

private:
    // Evaluates the last complete value before position end, moving end to its first element.
    static double EvaluateFromEnd(const std::deque<Element>& sequence, std::size_t& end);
    void Convert(const std::vector<Element>& elements);

    Evaluator* m_pEvaluator = nullptr;
    std::deque<Element> m_ElementStack;
};
