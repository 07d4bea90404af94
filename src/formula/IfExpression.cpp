// IF rewriting, IF parsing, comparisons and the names IF statements use.
#include "formula/IfExpression.h"

#include "formula/Evaluator.h"

namespace
{
// First occurrence at or after from (a negative from counts as 0); -1 when there is none.
int FindFrom(const CString& text, wchar_t what, int from)
{
    // Callers chain these searches without testing each result: a -1 fed into the next search
    // simply restarts it at 0. They must therefore check the order of the positions afterwards, as
    // in w < c < k1 < k2, before using them.
    return text.Find(what, from < 0 ? 0 : from);
}

// The text strictly between positions first and last.
CString Between(const CString& text, int first, int last)
{
    // Positions 2 and 5 give the two characters at 3 and 4; neighbouring or reversed positions
    // give an empty text.
    return last - first - 1 > 0 ? text.Mid(first + 1, last - first - 1) : CString();
}

CString Trimmed(CString text)
{
    text.Trim();
    return text;
}

// Splits a condition at every " AND ".
std::vector<CString> SplitAtAnd(const CString& condition)
{
    // The result has at least one part, even for a text without " AND ". "A=1 AND B=2" gives "A=1"
    // and "B=2": the five characters skipped include both blanks, which matters because the
    // comparison does not trim its sides.
    std::vector<CString> parts;
    int start = 0;
    for (;;)
    {
        const int at = condition.Find(L" AND ", start);
        if (at < 0)
        {
            parts.push_back(condition.Mid(start));
            return parts;
        }
        parts.push_back(condition.Mid(start, at - start));
        start = at + 5;
    }
}

// Scans one block-form IF from position from (just after its "IF("): the ")" closing the condition at depth
// 0, then the block's "{" and its matching "}". False when the text ends first.
bool ScanBlockIf(const CString& text, int from, int& conditionEnd, int& blockOpen, int& blockClose)
{
    const int length = text.GetLength();
    // The scan starts inside the condition's bracket, so the ")" met at depth 0 is the one that
    // closes it. For "IF(A=(1)){B}" with from = 3, the ")" at 7 only ends the inner bracket;
    // conditionEnd becomes 8, blockOpen 9 and blockClose 11.
    int depth = 0;
    int i = from;
    for (; i < length; ++i)
    {
        const wchar_t ch = text[i];
        if (ch == L'(')
            ++depth;
        else if (ch == L')')
        {
            if (depth == 0)
                break;
            --depth;
        }
    }
    if (i >= length)
        return false;
    conditionEnd = i;
    i = text.Find(L'{', conditionEnd + 1);
    if (i < 0)
        return false;
    blockOpen = i;
    // The count starts afresh for braces, so the block of an IF nested inside this one raises the
    // depth and its "}" does not end the outer block. The positions are complete only when the
    // answer is true.
    depth = 0;
    for (++i; i < length; ++i)
    {
        const wchar_t ch = text[i];
        if (ch == L'{')
            ++depth;
        else if (ch == L'}')
        {
            if (depth == 0)
            {
                blockClose = i;
                return true;
            }
            --depth;
        }
    }
    return false;
}

enum class Comparison
{
    kNone,
    kEqual,
    kNotEqual,
    kLess,
    kLessOrEqual,
    kGreater,
    kGreaterOrEqual,
};
} // namespace

// Replaces one IF per pass, the first in the text, by the value its condition selects, until none
// is left. The work happens on a local copy because evaluating a condition loads its operands into
// the evaluator's own buffer. A text without "IF(" stays bound unchanged.
void IfExpression::Evaluate(Evaluator* evaluator)
{
    if (!evaluator)
        return;
    CString work = evaluator->Expression();
    if (work.IsEmpty() || work.Find(L"IF(") < 0)
        return;
    // Emptying the buffer first makes every early return below leave it empty, which is how
    // Evaluator::Evaluate and ExpressionDependsOnSymbols learn that the rewriting failed.
    evaluator->SetExpression(CString());
    // The rewriting is quadratic in the length; longer texts are refused (left empty) rather than parsed.
    if (work.GetLength() > Evaluator::kMaxExpressionLength)
        return;

    // Each pass removes at least four more characters than it adds, so the loop ends.
    for (;;)
    {
        // The first IF decides the form by its punctuation. "IF(A>1,2,3)" has c = 2, k1 = 6, k2 =
        // 8, e = 10 and no "{", so it takes the spreadsheet branch; a "{" with a "}" after it
        // leads to the block branch. The parsers repeat the position tests because they search the
        // text themselves.
        const int w = work.Find(L"IF(");
        const int c = FindFrom(work, L'(', w);
        const int k1 = FindFrom(work, L',', c);
        const int k2 = FindFrom(work, L',', k1 + 1);
        const int e = FindFrom(work, L')', c);
        const int f = FindFrom(work, L'{', c);
        const int g = FindFrom(work, L'}', c);
        if (w < 0 || c <= w)
            return;

        CString before, condition, trueValue, otherValue, after;
        if (c < k1 && k1 < k2 && c < e && f < 0)
        {
            if (!ParseExcelIfStatements(work, before, condition, trueValue, otherValue, after))
                return;
        }
        else if (c < e && c < f && f < g)
        {
            if (!ParseDorvantixIfStatements(work, before, condition, trueValue, otherValue, after))
                return;
        }
        else
        {
            return;
        }

        // The reference points to one of this pass's local texts, so it must be used before the
        // pass ends.
        const CString& chosen = EvaluateIfExpression(condition, evaluator) ? trueValue : otherValue;
        // The brackets keep the value together as one operand: "2*IF(A>1,B+1,3)" becomes "2*(B+1)"
        // when the condition holds, where plain insertion would give "2*B+1". An empty value gets
        // no brackets, so no "()" is left behind, and a value standing alone needs none.
        if (chosen.IsEmpty())
            work = before + after;
        else if (!before.IsEmpty() || !after.IsEmpty())
            work = before + L"(" + chosen + L")" + after;
        else
            work = chosen;

        // Further IFs can come from the chosen value, from a chain handed back as the else text or
        // from the text after this IF. The result is bound only once all of them are gone.
        if (work.Find(L"IF(") < 0)
        {
            evaluator->SetExpression(work);
            return;
        }
    }
}

bool IfExpression::ParseExcelIfStatements(const CString& text, CString& before, CString& condition,
                                          CString& trueValue, CString& falseValue, CString& after)
{
    const int w = text.Find(L"IF(");
    const int c = FindFrom(text, L'(', w);
    const int k1 = FindFrom(text, L',', c);
    const int k2 = FindFrom(text, L',', k1 + 1);
    const int e = FindFrom(text, L')', c);
    if (!(0 <= w && w < c && c < k1 && k1 < k2 && c < e))
        return false;
    before = text.Left(w);

    const int length = text.GetLength();
    int depth = 0;
    // Finds the comma that ends the condition. For "IF(A>1,IF(B>1,2,3),4)" that is a = 6. The
    // second scan skips the commas at 13 and 15, which lie inside the nested bracket, and ends
    // with b = 18 and z = 20: the values are "IF(B>1,2,3)" and "4".
    int a = -1;
    for (int i = c + 1; i < length && a < 0; ++i)
    {
        const wchar_t ch = text[i];
        if (ch == L'(')
            ++depth;
        else if (ch == L')')
            --depth;
        else if (ch == L',' && depth == 0)
            a = i;
    }
    if (a < 0)
        return false;

    // The last comma at depth 0 before the closing bracket separates the two values.
    depth = 0;
    int b = -1;
    int z = -1;
    for (int i = a + 1; i < length && z < 0; ++i)
    {
        const wchar_t ch = text[i];
        if (ch == L'(')
            ++depth;
        else if (ch == L')')
        {
            // A ")" at depth 0 closes the IF only after a separating comma has been seen; without
            // one it lowers the depth instead.
            if (depth == 0 && b >= 0)
                z = i;
            else
                --depth;
        }
        else if (ch == L',' && depth == 0)
            b = i;
    }
    if (z < 0)
        return false;

    // Only the outer ends are trimmed; blanks around a comparison sign inside the condition stay.
    // The text after the IF is passed on untouched, so that it can be joined again.
    condition = Trimmed(Between(text, c, a));
    trueValue = Trimmed(Between(text, a, b));
    falseValue = Trimmed(Between(text, b, z));
    after = text.Mid(z + 1);
    return true;
}

bool IfExpression::ParseDorvantixIfStatements(const CString& text, CString& before, CString& condition,
                                              CString& trueValue, CString& elseText, CString& after)
{
    const int w = text.Find(L"IF(");
    const int c = FindFrom(text, L'(', w);
    const int e = FindFrom(text, L')', c);
    const int f = FindFrom(text, L'{', c);
    const int g = FindFrom(text, L'}', c);
    // The first ")" must come before the first "{", since the condition has to be closed before
    // its block opens.
    if (!(0 <= w && w < c && c < e && e < f && f < g))
        return false;
    before = text.Left(w);

    int a = 0, m = 0, t = 0;
    if (!ScanBlockIf(text, c + 1, a, m, t))
        return false;
    condition = Trimmed(Between(text, c, a));
    trueValue = Trimmed(Between(text, m, t));

    // Chained blocks are handed back whole as the else text; the next rewriting pass evaluates them.
    int j = t;
    // A chained IF must follow the "}" directly; after a blank it belongs to the after text
    // instead. In "IF(A=1){2}IF(A=2){3}" the first block closes at t = 9, the scan resumes at 13,
    // behind the second "IF(", and moves j to 19. The else text is then "IF(A=2){3}", and it is
    // empty when there is no chain. A chained IF that is cut short fails the whole parse.
    while (text.Mid(j + 1, 3) == L"IF(")
    {
        int chainedEnd = 0, chainedOpen = 0;
        if (!ScanBlockIf(text, j + 4, chainedEnd, chainedOpen, j))
            return false;
    }
    elseText = Trimmed(text.Mid(t + 1, j - t));
    after = text.Mid(j + 1);
    return true;
}

bool IfExpression::EvaluateIfExpression(const CString& condition, Evaluator* evaluator)
{
    // An empty condition counts as true, so its IF takes the first value.
    if (!evaluator || condition.IsEmpty())
        return true;
    // The parts are tested from left to right and the first false one ends the test, so symbols in
    // later parts are not read and not noted for the cache.
    for (const CString& part : SplitAtAnd(condition))
    {
        if (!EvaluateExpression(part, evaluator))
            return false;
    }
    return true;
}

bool IfExpression::EvaluateExpression(const CString& comparison, Evaluator* evaluator)
{
    if (!evaluator || comparison.IsEmpty())
        return true;

    const int length = comparison.GetLength();
    Comparison sign = Comparison::kNone;
    int signAt = -1;
    int signLength = 1;
    int depth = 0;
    // Stops at the first sign outside brackets; signAt is meaningful only once a sign is found.
    // The two-character signs are tested before the single "<" and ">" that begin them: "A<=5"
    // gives signAt = 1 and signLength = 2, so the sides are "A" and "5".
    for (int i = 0; i < length && sign == Comparison::kNone; ++i)
    {
        const wchar_t ch = comparison[i];
        const wchar_t next = i + 1 < length ? comparison[i + 1] : L'\0';
        if (ch == L'(')
            ++depth;
        else if (ch == L')')
            --depth;
        if (depth != 0)
            continue;
        signAt = i;
        if (ch == L'=')
            sign = Comparison::kEqual;
        else if (ch == L'!' && next == L'=')
            sign = Comparison::kNotEqual, signLength = 2;
        else if (ch == L'<' && next == L'>')
            sign = Comparison::kNotEqual, signLength = 2;
        else if (ch == L'<' && next == L'=')
            sign = Comparison::kLessOrEqual, signLength = 2;
        else if (ch == L'<')
            sign = Comparison::kLess;
        else if (ch == L'>' && next == L'=')
            sign = Comparison::kGreaterOrEqual, signLength = 2;
        else if (ch == L'>')
            sign = Comparison::kGreater;
    }
    // A part without a sign outside brackets counts as true, whereas a sign with an empty side, as
    // in "A=", makes the comparison false below.
    if (sign == Comparison::kNone)
        return true;

    // The sides are not trimmed: a text comparison with blanks around its sign compares the blanks too.
    const CString left = comparison.Left(signAt);
    const CString right = comparison.Mid(signAt + signLength);
    if (left.IsEmpty() || right.IsEmpty())
        return false;

    if (left.Find(L'\'') < 0 && right.Find(L'\'') < 0)
    {
        // Reusing the caller's evaluator notes the symbols read here in the same list, so the
        // enclosing result is cached together with the names its conditions depend on. The answers
        // of Evaluate are not needed: it writes 0 first, so a side that fails compares as 0.
        double a = 0.0, b = 0.0;
        evaluator->SetExpression(left);
        evaluator->Evaluate(a);
        evaluator->SetExpression(right);
        evaluator->Evaluate(b);
        // Empties the buffer again, so that a later parse failure in Evaluate still leaves an
        // empty text and not the last operand.
        evaluator->SetExpression(CString());
        switch (sign)
        {
        case Comparison::kEqual:
            // The numbers are compared exactly, without a tolerance.
            return a == b;
        case Comparison::kNotEqual:
            return a != b;
        case Comparison::kLess:
            return a < b;
        case Comparison::kLessOrEqual:
            return a <= b;
        case Comparison::kGreater:
            return a > b;
        case Comparison::kGreaterOrEqual:
            return a >= b;
        case Comparison::kNone:
            break;
        }
        return true;
    }

    // A side with a quote loses its first and last character, so "'oak'" becomes "oak". A side
    // without one is taken whole as a symbol name and gives that symbol's value text, or an empty
    // text when the symbol is missing.
    auto textOf = [evaluator](const CString& side)
    {
        if (side.Find(L'\'') >= 0)
            return side.GetLength() >= 2 ? side.Mid(1, side.GetLength() - 2) : CString();
        return evaluator->GetSymbolValueString(side);
    };
    const CString a = textOf(left);
    const CString b = textOf(right);
    // Texts can only be equal or different; an ordering sign between texts makes the condition
    // false.
    if (sign == Comparison::kEqual)
        return a == b;
    if (sign == Comparison::kNotEqual)
        return !(a == b);
    return false;
}

void IfExpression::DependsOnSymbols(const CString& comparison, Evaluator* evaluator, CStringArray& names)
{
    // This test also guarantees that the searches below find a sign: one of "=", "<" and ">" is
    // present, so the position is valid when the sides are cut.
    if (!evaluator || comparison.IsEmpty() || comparison.FindOneOf(L"=<>") < 0)
        return;
    int at = -1;
    int signLength = 2;
    // The longer signs are searched first, because splitting "A>=5" at its "=" would leave "A>" as
    // the left side.
    for (const wchar_t* sign : {L"!=", L">=", L"<="})
    {
        at = comparison.Find(sign);
        if (at >= 0)
            break;
    }
    if (at < 0)
    {
        signLength = 1;
        for (const wchar_t* sign : {L"=", L">", L"<"})
        {
            at = comparison.Find(sign);
            if (at >= 0)
                break;
        }
    }
    const CString left = comparison.Left(at);
    const CString right = comparison.Mid(at + signLength);
    if (left.IsEmpty() || right.IsEmpty())
        return;

    if (left.Find(L'\'') < 0 && right.Find(L'\'') < 0)
    {
        // Collecting names overwrites the bound text, so it is put back afterwards: for the block
        // form, ExpressionDependsOnSymbols goes on to rewrite that very text.
        const CString previous = evaluator->Expression();
        for (const CString& side : {left, right})
        {
            evaluator->SetExpression(side);
            evaluator->ExpressionDependsOnSymbols(names);
        }
        evaluator->SetExpression(previous);
        return;
    }
    for (const CString& side : {left, right})
    {
        // The quoted side is literal text and adds no name; the other side is a symbol name as a
        // whole and is not tokenized.
        if (side.Find(L'\'') < 0)
            Evaluator::AddSymbol(Trimmed(side), names);
    }
}

void IfExpression::GetSymbolsFromIfExpression(Evaluator* evaluator, CStringArray& names)
{
    if (!evaluator)
        return;
    CString work = evaluator->Expression();
    if (work.IsEmpty() || work.Find(L"IF(") < 0 || work.GetLength() > Evaluator::kMaxExpressionLength)
        return;
    // This method and ExpressionDependsOnSymbols call each other on ever smaller pieces, so both
    // enter the guard to bound the recursion. A refusal leaves the names found so far in place.
    Evaluator::NestingGuard guard;
    if (!guard.Entered())
        return;

    // Spreadsheet form: the names of everything in and around the first IF.
    {
        const int w = work.Find(L"IF(");
        const int c = FindFrom(work, L'(', w);
        const int k1 = FindFrom(work, L',', c);
        const int k2 = FindFrom(work, L',', k1 + 1);
        const int e = FindFrom(work, L')', c);
        CString before, condition, trueValue, falseValue, after;
        if (0 <= w && w < c && c < k1 && k1 < k2 && c < e &&
            ParseExcelIfStatements(work, before, condition, trueValue, falseValue, after))
        {
            // The text must be bound before either call, since both read it from the evaluator.
            // Both values are searched, whichever one the condition would choose.
            auto namesOf = [evaluator, &names](const CString& text)
            {
                evaluator->SetExpression(text);
                if (text.Find(L"IF(") >= 0)
                    GetSymbolsFromIfExpression(evaluator, names);
                else
                    evaluator->ExpressionDependsOnSymbols(names);
            };
            evaluator->SetExpression(before);
            evaluator->ExpressionDependsOnSymbols(names);
            DependsOnSymbols(condition, evaluator, names);
            namesOf(trueValue);
            namesOf(falseValue);
            evaluator->SetExpression(after);
            evaluator->ExpressionDependsOnSymbols(names);
            // Leaves a text without any IF, so the caller's rewriting has nothing to do and
            // tokenizing it only meets names that AddSymbol already holds. When this text is
            // empty, the caller binds its own saved copy again.
            evaluator->SetExpression(before);
            return;
        }
    }

    // Block form at the start of the text: the names in every condition of the chain.
    while (work.Find(L"IF(") == 0)
    {
        const int c = work.Find(L'(');
        const int e = FindFrom(work, L')', c);
        const int f = FindFrom(work, L'{', c);
        const int g = FindFrom(work, L'}', c);
        if (!(0 < c && c < e && c < f && f < g))
            return;
        // The length assumes that ")" stands directly before "{". For "IF(A=1){2}", c = 2 and f =
        // 7 give three characters from position 3, "A=1".
        const CString condition = f - 2 - c > 0 ? work.Mid(c + 1, f - 2 - c) : CString();
        for (const CString& part : SplitAtAnd(condition))
            DependsOnSymbols(part, evaluator, names);
        // Moves on to the next IF, be it nested in the block or chained after it, and cuts the
        // local copy so that it starts there, as the loop condition requires. The bound text keeps
        // its full length, and the names in the chosen block are left to the caller's tokenizing
        // after the rewriting.
        const int next = work.Find(L"IF(", 1);
        if (next < 0)
            return;
        work = work.Mid(next);
    }
}
