// SolvedEquation: the process-wide cache of finished formula results. Formulas are evaluated on every draw of
// every part, mostly with unchanged values, so a result is kept under its expression text together with what
// its evaluation read from the symbol map: every symbol name it looked up, with the value text and the exact
// number found (or the absence of the symbol). A stored result is reused only when each of those names reads
// the same now. Evaluation is a pure function of the text and of what it reads, so equal keys mean equal
// inputs, whatever rounding the value texts carry.
#pragma once

#include "formula/SymbolMap.h"

#include <vector>

class SolvedEquation
{
public:
    // Bounds on what the cache holds (it has no eviction otherwise): past either, it is emptied before the
    // next result is stored. Per expression only the newest kMaxResultsPerExpression results are kept.
    static constexpr int kMaxResults = 100000;
    static constexpr long long kMaxCharacters = 16LL * 1024 * 1024;
    static constexpr int kMaxResultsPerExpression = 16;

    // Finds a result stored for the expression whose recorded reads all answer as they do in the map now. On
    // a hit the recorded names are appended to namesRead (so an enclosing evaluation records them too).
    static bool FindResult(const CString& expression, const SymbolMap* symbols, double& result,
                           std::vector<CString>& namesRead);
    // Stores the result with the current state of each name read; an empty expression is ignored, and an
    // entry with the same reads is replaced.
    static void StoreResult(const CString& expression, const SymbolMap* symbols,
                            const std::vector<CString>& namesRead, double result);
    static void ClearSolvedEquationCache();
    static int GetSolvedEquationCount();
};
