// IF rewriting in both syntaxes, comparisons, the names IF statements use, and the solved-equation cache.
#include "formula/Evaluator.h"
#include "formula/IfExpression.h"
#include "formula/SolvedEquation.h"
#include "FormulaTestSupport.h"

#include <gtest/gtest.h>

namespace
{
struct IfCase
{
    const wchar_t* text;
    // Bound to the symbol A before the text is evaluated, so the same formula can appear in
    // several rows and take a different branch in each.
    double a;
    double expected;
    bool ok = true;
};

SymbolMap SymbolsWithA(double a)
{
    SymbolMap symbols;
    CString text;
    // Six digits are enough for the values the rows use (0, 0.5, 1, 2 and 3), so A's text and
    // number agree.
    text.Format(L"%g", a);
    symbols[L"A"] = Symbol(text, a);
    symbols[L"B"] = Symbol(L"1", 1.0);
    // The number is 0 and only the text says Round. A comparison with a quoted word therefore has
    // to use the text: Shape='Round' holds, while the number could not tell one shape from
    // another.
    symbols[L"Shape"] = Symbol(L"Round", 0.0);
    return symbols;
}

class IfTable : public ::testing::TestWithParam<IfCase>
{
};

TEST_P(IfTable, RewritesToTheBranchThatHolds)
{
    const IfCase& c = GetParam();
    const SymbolMap symbols = SymbolsWithA(c.a);
    // One uncached round, then two cached ones: the first may store the result and the second may
    // be answered from the store. All of them must agree.
    for (bool cache : {false, true, true})
    {
        Evaluator::UseSolvedEquationCache = cache;
        Evaluator evaluator(c.text, &symbols);
        // A value no row expects, so a failed evaluation must be seen to write its 0.
        double result = -99.0;
        EXPECT_EQ(c.ok, evaluator.Evaluate(result)) << c.text;
        EXPECT_DOUBLE_EQ(c.expected, result) << c.text << " with A=" << c.a;
    }
}

// All three arguments are required: IF(A>1,10) fails although its condition holds for A=2. Text
// around the statement takes part in the calculation, so 3+IF(A>=1,1,2) with A=1 becomes 3+1,
// which is 4. Commas of a nested IF belong to that IF, and both <> and != mean unequal.
INSTANTIATE_TEST_SUITE_P(SpreadsheetForm, IfTable,
                         ::testing::Values(IfCase{L"IF(A>1,10,20)", 2, 10}, IfCase{L"IF(A>1,10,20)", 1, 20},
                                           IfCase{L"IF(A>1,10,20)*2", 2, 20}, IfCase{L"3+IF(A>=1,1,2)", 1, 4},
                                           IfCase{L"IF(A>1,IF(A>2,3,2),1)", 3, 3},
                                           IfCase{L"IF(A>1,IF(A>2,3,2),1)", 2, 2},
                                           IfCase{L"IF(A>1,IF(A>2,3,2),1)", 1, 1},
                                           IfCase{L"IF(A>1,(A+1)*2,0)", 2, 6},
                                           IfCase{L"IF(A>1,10)", 2, 0, false},
                                           IfCase{L"[IF(A<>2,1,0)]", 2, 0}, IfCase{L"IF(A!=2,1,0)", 3, 1}));

// Blocks are tried in order and the first that holds supplies the value: with A=0.5 the test A>1
// fails, A>0 holds, and the result is 5. There is no else, so a closing IF(1){...} plays that
// part. Without it, a text made only of blocks that all fail gives 0 and false, as does a block
// whose brace is never closed.
INSTANTIATE_TEST_SUITE_P(BlockForm, IfTable,
                         ::testing::Values(IfCase{L"IF(A>1){10}IF(A>0){5}", 2, 10},
                                           IfCase{L"IF(A>1){10}IF(A>0){5}", 0.5, 5},
                                           IfCase{L"IF(A>1){10}IF(A>0){5}", 0, 0, false},
                                           IfCase{L"IF(A>1){10}IF(A>0){5}IF(1){7}", 0, 7},
                                           IfCase{L"IF(A>1){IF(A>2){3}IF(1){2}}IF(1){1}", 3, 3},
                                           IfCase{L"IF(A>1){IF(A>2){3}IF(1){2}}IF(1){1}", 2, 2},
                                           IfCase{L"2*IF(A>1){4}IF(1){5}", 2, 8},
                                           IfCase{L"IF(A>1){10", 2, 0, false}));

// AND only (no OR), exact equality, trimmed numeric sides, untrimmed text sides.
INSTANTIATE_TEST_SUITE_P(
    Conditions, IfTable,
    ::testing::Values(IfCase{L"IF(A>1 AND B<2,1,0)", 2, 1}, IfCase{L"IF(A>1 AND B<1,1,0)", 2, 0},
                      IfCase{L"IF(A<1 OR B<2,1,0)", 2, 0}, IfCase{L"IF(0.1+0.2=0.3,1,0)", 0, 0},
                      IfCase{L"IF( A > 1 ,1,0)", 2, 1}, IfCase{L"IF(Shape='Round',1,0)", 0, 1},
                      IfCase{L"IF(Shape = 'Round',1,0)", 0, 0}, IfCase{L"IF(Shape!='Square',1,0)", 0, 1},
                      IfCase{L"IF(Shape<'Square',1,0)", 0, 0}, IfCase{L"IF(Other='',1,0)", 0, 1},
                      IfCase{L"IF(=1,1,0)", 0, 0}, IfCase{L"IF(1,1,0)", 0, 1},
                      IfCase{L"IF(sqrt(0-1)!=1,1,0)", 0, 1}, IfCase{L"IF(sqrt(0-1)=sqrt(0-1),1,0)", 0, 0},
                      IfCase{L"IF((A>1),1,0)", 0, 1}));

TEST(IfExpression, FailedParseEmptiesTheText)
{
    const SymbolMap symbols = SymbolsWithA(2);
    Evaluator evaluator(L"IF(A>1,10)", &symbols);
    // The two-argument IF cannot be parsed, and the caller gets an empty text rather than the
    // original formula.
    EXPECT_EQ(CString(), evaluator.EvaluateIfString());
    Evaluator block(L"[IF(A>1){'x'}IF(1){'y'}]", &symbols);
    // The outer square brackets are gone, but the quotes around the chosen value stay. A caller
    // that wants the bare word has to remove them.
    EXPECT_EQ(CString(L"'x'"), block.EvaluateIfString());
}

TEST(IfExpression, SplitsChainedBlocksIntoTheElseText)
{
    // Both parsers fill the same five texts, so the second call below must overwrite what the
    // first one left.
    CString before, condition, value, elseText, after;
    // Inner brackets are matched, so the condition is A>(1) and not A>(1. The value is trimmed but
    // keeps its own braces. An IF directly behind a closing brace continues the chain and lands in
    // the else text; the blank before IF(C) ends the chain, so that statement stays in the text
    // after it.
    ASSERT_TRUE(IfExpression::ParseDorvantixIfStatements(L"x+IF(A>(1)){ {2} }IF(B){3} IF(C){4}+y", before,
                                                         condition, value, elseText, after));
    EXPECT_EQ(CString(L"x+"), before);
    EXPECT_EQ(CString(L"A>(1)"), condition);
    EXPECT_EQ(CString(L"{2}"), value);
    EXPECT_EQ(CString(L"IF(B){3}"), elseText);
    EXPECT_EQ(CString(L" IF(C){4}+y"), after);

    // Only commas outside inner brackets separate the arguments, so f(A,B) and g(1,2) stay whole.
    // Each part is trimmed.
    ASSERT_TRUE(IfExpression::ParseExcelIfStatements(L"1+IF(f(A,B), g(1,2) ,3)*2", before, condition, value,
                                                     elseText, after));
    EXPECT_EQ(CString(L"f(A,B)"), condition);
    EXPECT_EQ(CString(L"g(1,2)"), value);
    EXPECT_EQ(CString(L"3"), elseText);
    EXPECT_EQ(CString(L"*2"), after);
}

CString Joined(const CStringArray& names)
{
    CString text;
    // The separator follows each name, the last included, so the expected strings show order,
    // number and duplicates at once.
    for (int i = 0; i < names.GetSize(); ++i)
        text += names[i] + L";";
    return text;
}

TEST(IfExpression, DependsOnSymbolsFindsTheNamesOfIfStatements)
{
    const SymbolMap symbols = SymbolsWithA(2);
    // The comma form reports the names of both branches: C and D, or P, Q and R. The block form
    // reports its conditions but only the chosen value: with A=2 the first block holds, so W is
    // listed and V is not, while B and H from the second condition still are. L_1 splits at the
    // underscore, and its 1 is a number, not a name.
    struct
    {
        const wchar_t* text;
        const wchar_t* names;
    } cases[] = {
        {L"X+IF(A>B,C,D)*E", L"A;X;B;C;D;E;"},     {L"IF(A>1){W}IF(B<2 AND H>1){V}", L"A;B;H;W;"},
        {L"IF(Shape='Round',1,0)", L"A;Shape;"},   {L"K*2+IF(A>1){W}IF(1){V}", L"A;K;W;"},
        {L"IF(A>1,IF(B>1,P,Q),R)", L"A;B;P;Q;R;"}, {L"L_1+Height", L"A;L;Height;"},
    };
    for (const auto& c : cases)
    {
        CStringArray names;
        // Each expected list therefore begins with a single A, although the formulas mention it
        // again.
        names.Add(L"A"); // never cleared, never duplicated
        Evaluator evaluator(c.text, &symbols);
        evaluator.ExpressionDependsOnSymbols(names);
        EXPECT_EQ(CString(c.names), Joined(names)) << c.text;
    }
}

TEST(SolvedEquationCache, KeepsOneEntryPerInputAndEmptiesWhenSwitchedOff)
{
    // The cache is shared by all evaluators of the process. It has to be emptied first, since the
    // counts below are absolute.
    SolvedEquation::ClearSolvedEquationCache();
    Evaluator::UseSolvedEquationCache = true;
    SymbolMap symbols = SymbolsWithA(2);
    double result = 0;
    Evaluator(L"A*3+B", &symbols).Evaluate(result);
    // The same text with the same symbols must find the first entry instead of adding another. The
    // value is 2*3+1, which is 7.
    Evaluator(L"A*3+B", &symbols).Evaluate(result);
    EXPECT_EQ(1, SolvedEquation::GetSolvedEquationCount());
    EXPECT_EQ(7.0, result);

    Evaluator::UseSolvedEquationCache = false;
    SolvedEquation::ClearSolvedEquationCache();
    EXPECT_EQ(0, SolvedEquation::GetSolvedEquationCount());
    // Switching on again brings no old entries back; the next evaluation has to fill the cache
    // anew.
    Evaluator::UseSolvedEquationCache = true;
    EXPECT_EQ(0, SolvedEquation::GetSolvedEquationCount());
    Evaluator(L"A*3+B", &symbols).Evaluate(result);
    EXPECT_EQ(1, SolvedEquation::GetSolvedEquationCount());
}

// Value texts may be rounded while the numbers are not: two inputs with equal texts but different numbers
// must not share a result, nor may a symbol that comes into existence be hidden by an older result.
TEST(SolvedEquationCache, EqualKeysMeanEqualInputs)
{
    SolvedEquation::ClearSolvedEquationCache();
    Evaluator::UseSolvedEquationCache = true;
    double result = 0;
    SymbolMap first;
    first[L"Width"] = Symbol(L"2.000", 2.0);
    SymbolMap second;
    // Same text as in the first map but another number. A key built from texts alone would return
    // the stored 2000 instead of 2000.4.
    second[L"Width"] = Symbol(L"2.000", 2.0004);
    EXPECT_TRUE(Evaluator(L"Width*1000", &first).Evaluate(result));
    EXPECT_DOUBLE_EQ(2000.0, result);
    EXPECT_TRUE(Evaluator(L"Width*1000", &second).Evaluate(result));
    EXPECT_DOUBLE_EQ(2000.4, result);

    // "A B" reads the symbol AB (blanks are removed), which is no substring of the text.
    SymbolMap late;
    late[L"A"] = Symbol(L"1", 1.0);
    // AB does not exist yet and counts as 0, so the result is 1. That absence must be part of what
    // the entry remembers: once AB is 5, the same text has to give 6.
    EXPECT_TRUE(Evaluator(L"A B+1", &late).Evaluate(result));
    EXPECT_EQ(1.0, result);
    late[L"AB"] = Symbol(L"5", 5.0);
    EXPECT_TRUE(Evaluator(L"A B+1", &late).Evaluate(result));
    EXPECT_EQ(6.0, result);

    // An IF whose branch holds nothing joins the texts around it into a new name.
    late[L"XY"] = Symbol(L"9", 9.0);
    // A is 1, so the block does not hold and vanishes. X and Y then meet as XY, giving 1+9. The
    // name appears nowhere in the formula, yet changing its value must lead to a new result, 20.
    EXPECT_TRUE(Evaluator(L"1+X IF(A>5){2}Y", &late).Evaluate(result));
    EXPECT_EQ(10.0, result);
    late[L"XY"] = Symbol(L"19", 19.0);
    EXPECT_TRUE(Evaluator(L"1+X IF(A>5){2}Y", &late).Evaluate(result));
    EXPECT_EQ(20.0, result);
}

TEST(SolvedEquationCache, IsBounded)
{
    SolvedEquation::ClearSolvedEquationCache();
    Evaluator::UseSolvedEquationCache = true;
    SymbolMap symbols;
    double result = 0;
    for (int i = 0; i < SolvedEquation::kMaxResultsPerExpression + 5; ++i)
    {
        // The text stays "x" and only the number changes, so each round is a new input for the
        // same expression. The last five exceed the limit and must still be calculated correctly,
        // while the count stops at the limit.
        symbols[L"Width"] = Symbol(L"x", i);
        Evaluator(L"Width+1", &symbols).Evaluate(result);
        EXPECT_EQ(i + 1.0, result);
    }
    EXPECT_EQ(SolvedEquation::kMaxResultsPerExpression, SolvedEquation::GetSolvedEquationCount());
    SolvedEquation::ClearSolvedEquationCache();
}

TEST(IfExpression, HostileNestingEndsWithoutExhaustingTheStack)
{
    CString text;
    // 6000 statements are opened and none is closed. No result is checked: the test passes if both
    // calls return.
    for (int i = 0; i < 3000; ++i)
        text += L"IF(IF(";
    text += L"1";
    double result = 0;
    Evaluator evaluator(text, nullptr);
    evaluator.Evaluate(result);
    CStringArray names;
    Evaluator(text, nullptr).ExpressionDependsOnSymbols(names);
    CString nested;
    // Each repetition puts an IF into the condition of another and the next repetition into that
    // inner IF's else argument. Unlike the text above, this one is complete, with 1000 statements
    // properly closed.
    for (int i = 0; i < 500; ++i)
        nested += L"IF(1>IF(0,1,";
    nested += L"0";
    for (int i = 0; i < 500; ++i)
        nested += L"),1,0)";
    Evaluator(nested, nullptr).Evaluate(result);
    Evaluator(nested, nullptr).ExpressionDependsOnSymbols(names);

    // A result cut short by the nesting limit is not cached: evaluated alone the inner text gives its value.
    SolvedEquation::ClearSolvedEquationCache();
    CString deep = L"1";
    // Each round wraps the text in a further condition: 1 becomes IF(1>0,1,0), then
    // IF(IF(1>0,1,0)>0,1,0). Five rounds more than the limit make sure that it is reached.
    for (int i = 0; i < Evaluator::kMaxNestingDepth + 5; ++i)
        deep = L"IF(" + deep + L">0,1,0)";
    Evaluator(deep, nullptr).Evaluate(result);
    EXPECT_EQ(0, SolvedEquation::GetSolvedEquationCount());
}
} // namespace
