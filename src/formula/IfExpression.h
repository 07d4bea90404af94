// IfExpression: rewrites the IF statements of an evaluator's text into the text of the branch that holds for
// the current symbol values, before any arithmetic, and lists the names IF statements use. Two syntaxes:
// IF(condition, value, value) and chained blocks IF(condition){value}IF(condition){value}... IF and AND are
// matched in capitals only; a condition without a comparison sign holds, so IF(1){value} ends a chain.
#pragma once

#include "mfc/CString.h"
#include "mfc/CArray.h"

class Evaluator;

class IfExpression
{
public:
    // Rewrites every IF of the evaluator's text. On a text that cannot be parsed the evaluator is left bound
    // to the empty text (its evaluation then yields 0 and false).
    static void Evaluate(Evaluator* evaluator);
    // Split the first IF of the text; false when the text does not hold one of that form.
    static bool ParseExcelIfStatements(const CString& text, CString& before, CString& condition,
                                       CString& trueValue, CString& falseValue, CString& after);
    static bool ParseDorvantixIfStatements(const CString& text, CString& before, CString& condition,
                                           CString& trueValue, CString& elseText, CString& after);
    // The AND of the comparisons of a condition; true for an empty condition.
    static bool EvaluateIfExpression(const CString& condition, Evaluator* evaluator);
    // One comparison. Numeric when neither side holds a quote (exact, no tolerance); otherwise a text
    // comparison of quoted texts and symbol value texts, where only equality and inequality can hold.
    static bool EvaluateExpression(const CString& comparison, Evaluator* evaluator);
    // Appends the names one comparison uses.
    static void DependsOnSymbols(const CString& comparison, Evaluator* evaluator, CStringArray& names);
    // Appends the names used by the IF statements of the evaluator's text.
    static void GetSymbolsFromIfExpression(Evaluator* evaluator, CStringArray& names);
};
