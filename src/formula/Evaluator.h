// Evaluator: turns one formula text into a number against a part's SymbolMap. The text is tokenized,
// converted to postfix order and evaluated; IF statements are rewritten first (IfExpression) and finished
// results may come from the solved-equation cache (SolvedEquation). Nothing throws or reports: bad text
// yields a number, usually 0.
//
// The bound text is a working buffer (the IF rewriting replaces it, comparisons load their operands into it),
// so callers make a fresh Evaluator for each top-level evaluation.
#pragma once

#include "formula/Element.h"
#include "formula/SymbolMap.h"
#include "mfc/CArray.h"

#include <map>
#include <vector>

class Evaluator
{
public:
    // Texts longer than this are not parsed (the IF rewriting is quadratic in the length): such a text
    // evaluates to 0 and false. Real field texts are a few hundred characters at most.
    static constexpr int kMaxExpressionLength = 16384;
    // Deepest nesting of evaluations inside evaluations (IF conditions, nested IF values, legacy brackets and
    // function arguments); deeper text evaluates to 0 and false instead of exhausting the stack.
    static constexpr int kMaxNestingDepth = 64;
    // Most nested evaluations one top-level evaluation may enter (see NestingGuard).
    static constexpr int kMaxNestedEvaluations = 20000;

    Evaluator() = default;
    Evaluator(const CString& expression, const SymbolMap* symbols);

    // Writes the result (0 first). False only when the text is emptied by an IF that cannot be parsed (and
    // for texts beyond the size and nesting limits above).
    bool Evaluate(double& result);
    // Rewrites the IF statements of the bound text in place and answers the result (empty when an IF could
    // not be parsed).
    CString EvaluateIfString();
    CString Expression() const { return m_sExpression; }
    // Binds the text trimmed at both ends; a text wholly inside one pair of square brackets (no other "[")
    // binds its inside, trimmed again.
    void SetExpression(const CString& expression);
    // Appends (without clearing) every symbol name the text refers to. May leave the bound text changed.
    void ExpressionDependsOnSymbols(CStringArray& names);
    // Empty when every symbol the text names is in the map, else an error text naming the first missing one.
    CString ExpressionIsValid();
    // The symbol's number / value text; 0 / empty when there is no map or no such symbol.
    double GetSymbolValue(const CString& name);
    CString GetSymbolValueString(const CString& name);
    // The postfix form of the text after IF rewriting, tokens separated by single blanks.
    CString PostfixNotation();

    const SymbolMap* Symbols() const { return m_pSymbols; }

    // Appends the name unless an equal entry is present.
    static void AddSymbol(const CString& name, CStringArray& names);
    static const std::map<wchar_t, ElementOperator>& Operators();
    static const std::map<CString, ElementFunction>& Functions();

    // The solved-equation cache switch (on when the module loads).
    static bool UseSolvedEquationCache;

    // Looks a symbol up, noting the name for the solved-equation cache. Every read of the map goes through
    // here so that a cached result records exactly the names its evaluation read.
    const Symbol* FindSymbol(const CString& name);
    // Names read so far during this evaluator's life (only while the cache is on).
    std::vector<CString>& SymbolsRead() { return m_SymbolsRead; }

    // Counts nested evaluations process-wide. Entering fails once kMaxNestingDepth evaluations are open, or
    // once the outermost evaluation has entered kMaxNestedEvaluations nested ones: sibling evaluations over
    // overlapping parts of a text (IF conditions and the names they use) could otherwise multiply at every
    // level. A text that reaches either limit yields 0 for the parts beyond it.
    class NestingGuard
    {
    public:
        NestingGuard()
        {
            if (m_iDepth == 0)
                m_iEvaluations = 0;
            m_bEntered = m_iDepth < kMaxNestingDepth && m_iEvaluations < kMaxNestedEvaluations;
            if (!m_bEntered)
            {
                ++m_iRefusals;
                return;
            }
            ++m_iDepth;
            ++m_iEvaluations;
        }
        ~NestingGuard()
        {
            if (m_bEntered)
                --m_iDepth;
        }
        NestingGuard(const NestingGuard&) = delete;
        NestingGuard& operator=(const NestingGuard&) = delete;
        bool Entered() const { return m_bEntered; }
        // How many evaluations were refused so far: a result computed while one was refused depends on where
        // it was evaluated and is not cached.
        static long long Refusals() { return m_iRefusals; }

    private:
        static int m_iDepth;
        static int m_iEvaluations;
        static long long m_iRefusals;
        bool m_bEntered = false;
    };

private:
    CString m_sExpression;
    const SymbolMap* m_pSymbols = nullptr;
    std::vector<CString> m_SymbolsRead;

    static std::map<wchar_t, ElementOperator> m_OperatorMap;
    static std::map<CString, ElementFunction> m_FunctionMap;
};
