// The legacy expression syntax, reached through the getters with the engine switch off.
#include "formula/ScriptEngine.h"
#include "FormulaTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
class LegacySyntax : public ::testing::Test
{
protected:
    // The switch is static, so it is set before each test rather than relied on from an earlier
    // one.
    void SetUp() override { ScriptEngine::m_bUseNewScriptEngine = false; }

    // Adds the square brackets that mark a formula and expects success. Formulas meant to fail
    // have to call the getter directly.
    static double Value(const CString& expression, const SymbolMap& symbols = {})
    {
        double value = -99;
        EXPECT_TRUE(ScriptEngine::GetDoubleFromString(symbols, L"[" + expression + L"]", value))
            << expression.GetString();
        return value;
    }
};

TEST_F(LegacySyntax, ReadsLeftToRightAfterFunctionsAndBrackets)
{
    SymbolMap symbols;
    symbols[L"B"] = Symbol(L"3", 3);
    symbols[L"A2"] = Symbol(L"10", 10);
    // Without priorities, 2+3*4 is (2+3)*4, or 20. Dividing by zero leaves the 10 as it was, and
    // an unknown name counts as 0, so A+B is 3. 2B adds its parts to 5, while A2 is a name of its
    // own. In the last row the new subtraction replaces the multiplication: 2-3 is -1.
    struct
    {
        const wchar_t* text;
        double value;
    } cases[] = {
        {L"2+3*4", 20},     {L"-5", -5},      {L"10/0", 10},          {L"2*(3+4)", 14},
        {L"sin(30)", 0.5},  {L"atan(1)", 45}, {L"abs(0-2)", 2},       {L"A+B", 3},
        {L"A2", 10},        {L"2B", 5},       {L"A + B", 0},          {L"A=B", 0},
        {L"2^3", 0},        {L"5%2", 0},      {L"((1+1)*(2+1))", 6},  {L"asin(1)", 90},
        {L"sqrt(16)/2", 2}, {L"abs(3", 0},    {L"abs(3+abs(0-2)", 2}, {L"", 0},
        {L"2*(0-3)", -1}, // the spliced -3.00000000 reads as a new subtraction
    };
    // Intermediate results are written back with eight decimals, so the tolerance lies just above
    // that rounding.
    for (const auto& c : cases)
        EXPECT_NEAR(c.value, Value(c.text, symbols), 1e-7) << c.text;
    // The root of a negative number is written back as "-nan", which then reads as minus an unknown name.
    EXPECT_EQ(0, Value(L"sqrt(0-1)"));
}

TEST_F(LegacySyntax, BlockIfChoosesTheFirstBlockThatHolds)
{
    SymbolMap symbols;
    symbols[L"W"] = Symbol(L"12", 12);
    symbols[L"M"] = Symbol(L"ABC", 0);
    EXPECT_EQ(5, Value(L"IF(W>10){5}IF(W<=10){7}", symbols));
    symbols[L"W"] = Symbol(L"8", 8);
    EXPECT_EQ(7, Value(L"IF(W>10){5}IF(W<=10){7}", symbols));
    EXPECT_EQ(1, Value(L"IF(M='ABC'){1}IF(W>0){2}", symbols));
    EXPECT_EQ(2, Value(L"IF(M='ABD'){1}IF(W>0){2}", symbols));
    EXPECT_EQ(3, Value(L"IF(W>1 AND W<9){3}", symbols));

    double value = -1;
    // W is still 8, no block holds, and the getter reports failure.
    EXPECT_FALSE(ScriptEngine::GetDoubleFromString(symbols, L"[IF(W>10){5}]", value));
    int number = -1;
    ScriptEngine::GetIntFromString(symbols, L"[IF(W>10){5}IF(W<10){6.5}]", number);
    // The 6.5 is rounded to 7, not cut to 6.
    EXPECT_EQ(7, number);
}

TEST_F(LegacySyntax, HostileTextsEnd)
{
    CString open;
    for (int i = 0; i < 2000; ++i)
        open += L"abs(sin(";
    open += L"1";
    CString nested;
    for (int i = 0; i < 2000; ++i)
        nested += L"(";
    nested += L"1";
    for (int i = 0; i < 2000; ++i)
        nested += L")";
    CString ifs;
    // Each condition holds an IF of its own, and the outer braces are never closed.
    for (int i = 0; i < 2000; ++i)
        ifs += L"IF(IF(1>0){1}>0){";
    SymbolMap symbols;
    double value = 0;
    for (const CString& text : {open, nested, ifs})
        ScriptEngine::GetDoubleFromString(symbols, L"[" + text + L"]", value);
    // The values are not checked; reaching this line is the whole test.
    SUCCEED();
}
} // namespace
