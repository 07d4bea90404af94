// The formula evaluator's results, the odd ones included: stored drawings rely on them.
#include "formula/Evaluator.h"
#include "formula/PostfixStack.h"
#include "formula/ElementArray.h"
#include "formula/SolvedEquation.h"
#include "FormulaTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// Rows expecting this value need their own branch in ExpectValue, because NaN compares unequal
// even to itself.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct EvaluatorCase
{
    // Handed to the Evaluator as it stands and repeated in each failure message, so a failing row
    // can be found by its formula.
    const wchar_t* text;
    double expected;
    // The return value Evaluate must give. It defaults to true because nearly all rows succeed,
    // even those yielding NaN or infinity; the two-argument IF sets it to false.
    bool ok = true;
};

SymbolMap TestSymbols()
{
    SymbolMap symbols;
    // Text and number both carry eight digits, more than "%g" keeps. That makes the reading path
    // visible: "A" gives 1234.5678, while "A+0" gives 1234.57.
    symbols[L"A"] = Symbol(L"1234.5678", 1234.5678);
    symbols[L"B"] = Symbol(L"3", 3.0);
    symbols[L"Length"] = Symbol(L"1234.5678", 1234.5678);
    // The name is found only when it is the whole text. In "L_1+0" the underscore splits it into L
    // and 1, and the row expects 1 instead of 7.
    symbols[L"L_1"] = Symbol(L"7", 7.0);
    // A second key differing from "A" only in case. The rows for "a" expect 5, so a lookup that
    // ignored case would break them.
    symbols[L"a"] = Symbol(L"5", 5.0);
    return symbols;
}

void ExpectValue(double expected, double actual, const wchar_t* text)
{
    // NaN and infinity must be sorted out before EXPECT_NEAR, whose difference would be NaN for
    // two equal infinities. For finite values the tolerance grows with the expected number but
    // never drops below 1e-9: 1234.57 allows about 1.2e-6, while 0.5 allows 1e-9.
    if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(actual)) << text;
    else if (std::isinf(expected))
        EXPECT_EQ(expected, actual) << text;
    else
        EXPECT_NEAR(expected, actual, 1e-9 * std::max(1.0, std::fabs(expected))) << text;
}

class EvaluatorTable : public ::testing::TestWithParam<EvaluatorCase>
{
};

TEST_P(EvaluatorTable, GivesTheSystemsResult)
{
    const EvaluatorCase& c = GetParam();
    const SymbolMap symbols = TestSymbols();
    for (bool cache : {false, true})
    {
        // The switch is static, so it outlives the evaluators made here and stays on after the
        // last round. Tests that depend on its state have to set it themselves.
        Evaluator::UseSolvedEquationCache = cache;
        for (int pass = 0; pass < 2; ++pass) // the second pass may come from the cache
        {
            Evaluator evaluator(c.text, &symbols);
            // No row expects -99, so an Evaluate that left the result untouched would be noticed.
            // Even the failing IF row must overwrite it with 0.
            double result = -99.0;
            EXPECT_EQ(c.ok, evaluator.Evaluate(result)) << c.text;
            ExpectValue(c.expected, result, c.text);
        }
    }
}

// Short texts naming a symbol give its exact number; everything the parser reads passes through "%g".
INSTANTIATE_TEST_SUITE_P(ShortPathsAndSixDigits, EvaluatorTable,
                         ::testing::Values(EvaluatorCase{L"A", 1234.5678}, EvaluatorCase{L"-A", -1234.5678},
                                           EvaluatorCase{L"A+0", 1234.57}, EvaluatorCase{L"Length", 1234.57},
                                           EvaluatorCase{L"[A]", 1234.5678},
                                           EvaluatorCase{L"  A  ", 1234.5678}, EvaluatorCase{L"10-2", 8},
                                           EvaluatorCase{L"-12", -12}, EvaluatorCase{L"", 0},
                                           EvaluatorCase{L"1.2.3", 1.2}, EvaluatorCase{L"1.5e3", 0},
                                           EvaluatorCase{L"a", 5}, EvaluatorCase{L"a+0", 5},
                                           EvaluatorCase{L"C", 0}, EvaluatorCase{L"L_1", 7},
                                           EvaluatorCase{L"L_1+0", 1}));

// Priorities, associativity and the unary minus.
INSTANTIATE_TEST_SUITE_P(Operators, EvaluatorTable,
                         ::testing::Values(EvaluatorCase{L"2+3*4", 14}, EvaluatorCase{L"2^3^2", 512},
                                           EvaluatorCase{L"-2^2", 4}, EvaluatorCase{L"2*-3", -6},
                                           EvaluatorCase{L"2*{-3}", 0}, EvaluatorCase{L"8/4/2", 1},
                                           EvaluatorCase{L"10-4-3", 3}, EvaluatorCase{L"--3", -3},
                                           EvaluatorCase{L"2 * (B + 1)", 8}, EvaluatorCase{L"1/0", kInf}));

// Angles are in degrees both ways: sin(30) is 0.5 and atan(1) is 45. Arguments outside a
// function's domain, as in sqrt(-1) or asin(2), give NaN while Evaluate still returns true.
INSTANTIATE_TEST_SUITE_P(Functions, EvaluatorTable,
                         ::testing::Values(EvaluatorCase{L"sin(30)", 0.5}, EvaluatorCase{L"SIN(30)", 0.5},
                                           EvaluatorCase{L"cos(60)", 0.5}, EvaluatorCase{L"atan(1)", 45},
                                           EvaluatorCase{L"asin(1)", 90}, EvaluatorCase{L"abs(-3)", 3},
                                           EvaluatorCase{L"sqrt(16)+1", 5}, EvaluatorCase{L"sqrt(-1)", kNaN},
                                           EvaluatorCase{L"asin(2)", kNaN}));

// Malformed texts still yield a number.
INSTANTIATE_TEST_SUITE_P(Malformed, EvaluatorTable,
                         ::testing::Values(EvaluatorCase{L"2(3)", 3}, EvaluatorCase{L"(1+2", 0},
                                           EvaluatorCase{L"1+2)*3", 9}, EvaluatorCase{L"5%2", 2},
                                           EvaluatorCase{L"A,B", 3}, EvaluatorCase{L"'word'", 0},
                                           EvaluatorCase{L"'", 0}, EvaluatorCase{L"+", 0},
                                           EvaluatorCase{L"*", 0}, EvaluatorCase{L"sin", 0},
                                           EvaluatorCase{L"IF(A>1,10)", 0, false}));

TEST(Evaluator, PostfixNotationWritesSymbolsWithSixDigits)
{
    const SymbolMap symbols = TestSymbols();
    Evaluator evaluator(L"(A+2)*sin(B)", &symbols);
    // Operands come before their operator and an argument before its function, so the brackets
    // disappear: A and 2 are added, sin is applied to 3, and the product comes last.
    EXPECT_EQ(CString(L"1234.57 2 + 3 sin *"), evaluator.PostfixNotation());
}

TEST(Evaluator, ExpressionIsValidNamesTheFirstMissingSymbol)
{
    SymbolMap symbols;
    symbols[L"A"] = Symbol(L"1", 1);
    // A is known, so the message names B. An empty string means that no symbol is missing, and a
    // null map has a message of its own.
    EXPECT_EQ(CString(L"Error: Symbol B is not found"), Evaluator(L"A+B", &symbols).ExpressionIsValid());
    EXPECT_EQ(CString(), Evaluator(L"A*2", &symbols).ExpressionIsValid());
    EXPECT_EQ(CString(L"Error: Symbols not found"), Evaluator(L"A", nullptr).ExpressionIsValid());
}

TEST(Evaluator, SetExpressionRemovesOnlyOneWholeBracketPair)
{
    Evaluator evaluator;
    // Blanks are trimmed both outside and inside the brackets.
    evaluator.SetExpression(L"  [ A+B ] ");
    EXPECT_EQ(CString(L"A+B"), evaluator.Expression());
    // The text starts with [ and ends with ], but those two belong to different pairs. Stripping
    // them would leave "A]+[B".
    evaluator.SetExpression(L"[A]+[B]");
    EXPECT_EQ(CString(L"[A]+[B]"), evaluator.Expression());
}

TEST(Evaluator, TokenizerTurnsOnlyLeadingMinusesIntoUnaryOnes)
{
    Evaluator evaluator(L"-1 - (-2) * x_y 'quoted' 3", nullptr);
    ElementArray elements(&evaluator);
    // A minus at the start or after an opening bracket becomes ~, while the one between 1 and the
    // bracket stays a subtraction. Blanks are gone, but the quoted word is still in the text.
    EXPECT_EQ(CString(L"~1-(~2)*x_y'quoted'3"), elements.Expression());
    CString tokens;
    for (const Element& element : elements.Elements())
        tokens += element.ValueString() + L"|";
    // The underscore separates x and y without becoming a token, and the quoted word is dropped
    // altogether. The 3 behind it is still read.
    EXPECT_EQ(CString(L"~|1|-|(|~|2|)|*|x|y|3|"), tokens);
}

TEST(Evaluator, DeepTextsNeitherOverflowNorHang)
{
    // A long chain of operators is evaluated without recursion.
    CString chain = L"1";
    // The leading 1 plus 4000 additions makes the 4001 expected below.
    for (int i = 0; i < 4000; ++i)
        chain += L"+1";
    double result = 0;
    EXPECT_TRUE(Evaluator(chain, nullptr).Evaluate(result));
    EXPECT_EQ(4001.0, result);
    CString brackets;
    // 4000 brackets on each side of the 2 make 8001 characters, and this depth must still evaluate
    // normally.
    for (int i = 0; i < 4000; ++i)
        brackets += L"(";
    brackets += L"2";
    for (int i = 0; i < 4000; ++i)
        brackets += L")";
    EXPECT_TRUE(Evaluator(brackets, nullptr).Evaluate(result));
    EXPECT_EQ(2.0, result);
    // Beyond the size limit nothing is parsed.
    CString huge(L'1', Evaluator::kMaxExpressionLength);
    // Two characters more than the limit allows.
    huge += L"+1";
    EXPECT_FALSE(Evaluator(huge, nullptr).Evaluate(result));
    // The result still held 2 from the brackets above, so 0 shows that the refused text overwrote
    // it.
    EXPECT_EQ(0.0, result);
}
} // namespace
