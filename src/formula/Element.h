// The tokens of the formula evaluator: Element (one token and its kind) with the operator and function
// tables' entries, ElementOperator and ElementFunction.
#pragma once

#include "mfc/CString.h"

class Evaluator;

// One entry of the operator table. Smaller priority binds tighter; "~" is the unary minus that only the
// tokenizer produces.
class ElementOperator
{
public:
    ElementOperator() = default;
    ElementOperator(int priority, int numOperands, bool rightAssociative)
        : m_iPriority(priority), m_iNumOperands(numOperands), m_bRightAssociative(rightAssociative)
    {
    }

    // Each takes the operator as a one-character text; a text that is not one table character answers 0 or
    // false.
    static bool IsOperator(const CString& op);
    static int Priority(const CString& op);
    static int NumOperands(const CString& op);
    static bool RightAssociative(const CString& op);
    // Applies the operator; a unary operator ignores b. Division has no zero test (IEEE results).
    static double Evaluate(const CString& op, double a, double b);

    int m_iPriority = 0;
    int m_iNumOperands = 0;
    bool m_bRightAssociative = false;

private:
    static const ElementOperator* Find(const CString& op);
};

// The function table only records which names exist. Trigonometric functions work in degrees.
class ElementFunction
{
public:
    static bool IsFunction(const CString& name);
    // Any name the table does not hold answers 0.
    static double Evaluate(const CString& name, double x);
};

class Element
{
public:
    // Filed nowhere; the values follow the classification order of EvaluateType.
    enum ElementType
    {
        kUnknown = 0,
        kNumber = 1,
        kSymbol = 2,
        kOperator = 3,
        kFunction = 4,
        kOpeningBracket = 5,
        kClosingBracket = 6,
    };

    Element() = default;
    Element(Evaluator* evaluator, const CString& text);

    ElementType Type() const { return m_eType; }
    // Classifies the token again from its text: operator, number, function, symbol, brackets, else unknown.
    ElementType EvaluateType();
    const CString& ValueString() const { return m_sValue; }
    // For a symbol bound to an evaluator, its number written with "%g" (six significant digits); the token
    // text for everything else.
    CString Value() const;
    // The number the postfix evaluation reads from Value(), computed without the round trip through a text
    // (same result: a symbol's number keeps six significant digits).
    double NumericValue() const;

private:
    Evaluator* m_pEvaluator = nullptr;
    CString m_sValue;
    ElementType m_eType = kUnknown;
};
