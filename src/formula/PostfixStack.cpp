// Operator-precedence conversion to postfix order and evaluation of the postfix sequence.
#include "formula/PostfixStack.h"

#include "formula/Evaluator.h"

#include <vector>

// Reorders an infix element list into postfix once, when the object is built, and later computes
// from that sequence without changing it. Conversion holds operators, functions and opening
// brackets back on a pending stack until their operands have gone out. Evaluation walks the result
// from its end with an explicit stack of frames instead of recursion, so deep nesting does not use
// up the call stack. The static form works on a caller's sequence and removes what it has
// consumed.
PostfixStack::PostfixStack(Evaluator* evaluator, const std::vector<Element>& elements)
    : m_pEvaluator(evaluator)
{
    Convert(elements);
}

void PostfixStack::Convert(const std::vector<Element>& elements)
{
    m_ElementStack.clear();
    // Points into the caller's vector, which must not change while the loop runs.
    std::vector<const Element*> pending;
    for (const Element& element : elements)
    {
        switch (element.Type())
        {
        case Element::kNumber:
        case Element::kSymbol:
            m_ElementStack.push_back(element);
            break;
        case Element::kFunction:
        case Element::kOpeningBracket:
            pending.push_back(&element);
            break;
        case Element::kOperator:
        {
            const int priority = ElementOperator::Priority(element.ValueString());
            const bool right = ElementOperator::RightAssociative(element.ValueString());
            while (!pending.empty() && pending.back()->Type() == Element::kOperator)
            {
                const int top = ElementOperator::Priority(pending.back()->ValueString());
                // A smaller priority number binds tighter. A left-associative operator sends a
                // waiting equal one out first, so a - b - c becomes a b - c - when minus is
                // left-associative; a right-associative one leaves it waiting.
                if (right ? !(top < priority) : !(top <= priority))
                    break;
                m_ElementStack.push_back(*pending.back());
                pending.pop_back();
            }
            pending.push_back(&element);
            break;
        }
        case Element::kClosingBracket:
        {
            bool matched = false;
            while (!pending.empty())
            {
                const Element* top = pending.back();
                pending.pop_back();
                if (top->Type() == Element::kOpeningBracket)
                {
                    matched = true;
                    break;
                }
                m_ElementStack.push_back(*top);
            }
            // The function was pushed just before its opening bracket, so it is on top now and
            // follows its argument: f(a + b) becomes a b + f.
            if (matched && !pending.empty() && pending.back()->Type() == Element::kFunction)
            {
                m_ElementStack.push_back(*pending.back());
                pending.pop_back();
            }
            break;
        }
        case Element::kUnknown:
            break;
        }
    }
    // Unmatched opening brackets go out too; one at the end makes the whole result 0.
    while (!pending.empty())
    {
        m_ElementStack.push_back(*pending.back());
        pending.pop_back();
    }
}

// Only the expression that ends the sequence counts: 2 3 without an operator gives 3.
double PostfixStack::Evaluate() const
{
    std::size_t end = m_ElementStack.size();
    return EvaluateFromEnd(m_ElementStack, end);
}

double PostfixStack::EvaluateStackTop(std::deque<Element>& sequence)
{
    std::size_t end = sequence.size();
    const double value = EvaluateFromEnd(sequence, end);
    // Here end marks where the consumed expression began: 5 2 3 + loses 2 3 + and keeps 5 for the
    // next call.
    sequence.erase(sequence.begin() + static_cast<std::ptrdiff_t>(end), sequence.end());
    return value;
}

// On entry end is one past the last element to read; on return it is the index of the first
// element consumed.
double PostfixStack::EvaluateFromEnd(const std::deque<Element>& sequence, std::size_t& end)
{
    // Reading the postfix sequence from its end is reading a prefix expression: an operator takes its right
    // operand first, then its left one. Each frame waits for the operands of one operator or function.
    struct Frame
    {
        const Element* element;
        int needed;
        double right;
        double left;
        int have;
    };
    std::vector<Frame> frames;
    for (;;)
    {
        double value = 0.0;
        bool haveValue = false;
        // An empty sequence also comes through here and returns 0, because no frame is waiting.
        if (end == 0)
        {
            // A missing operand counts 0.
            haveValue = true;
        }
        else
        {
            const Element& element = sequence[--end];
            switch (element.Type())
            {
            case Element::kNumber:
            case Element::kSymbol:
                value = element.NumericValue();
                haveValue = true;
                break;
            case Element::kOperator:
                frames.push_back(
                    {&element, ElementOperator::NumOperands(element.ValueString()), 0.0, 0.0, 0});
                break;
            case Element::kFunction:
                frames.push_back({&element, 1, 0.0, 0.0, 0});
                break;
            default:
                haveValue = true; // an opening bracket left in the sequence
                break;
            }
        }
        // Hand the value up through every frame it completes.
        while (haveValue)
        {
            if (frames.empty())
                return value;
            Frame& frame = frames.back();
            // For 8 3 - the 3 arrives first and becomes right, then 8 becomes left, so the
            // operator gets 8 and 3 in written order.
            if (frame.have == 0)
                frame.right = value;
            else
                frame.left = value;
            ++frame.have;
            if (frame.have < frame.needed)
                break;
            const CString& name = frame.element->ValueString();
            if (frame.element->Type() == Element::kFunction)
                value = ElementFunction::Evaluate(name, frame.right);
            else if (frame.needed == 2)
                value = ElementOperator::Evaluate(name, frame.left, frame.right);
            else
                value = ElementOperator::Evaluate(name, frame.right, 0.0);
            frames.pop_back();
        }
    }
}

CString PostfixStack::Notation() const
{
    CString text;
    for (const Element& element : m_ElementStack)
    {
        if (!text.IsEmpty())
            text += L' ';
        text += element.Value();
    }
    return text;
}
