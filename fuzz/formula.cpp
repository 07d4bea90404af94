// Formula text is outside input (it comes from drawings): every entry of the formula engine must end without
// a crash, a hang or unbounded memory, whatever the text. Each input byte is one character; a few bytes stand
// for the typographic quotes and a character beyond the basic plane.
#include "formula/Evaluator.h"
#include "formula/ScriptEngine.h"
#include "formula/SolvedEquation.h"

#include <cstddef>
#include <cstdint>

namespace
{
CString TextFromBytes(const std::uint8_t* data, std::size_t size)
{
    std::wstring text;
    text.reserve(size);
    for (std::size_t i = 0; i < size; ++i)
    {
        switch (data[i])
        {
        case 0x80:
            text += L'\u2018';
            break;
        case 0x81:
            text += L'\u2019';
            break;
        case 0x82:
            text += static_cast<wchar_t>(0x1F600);
            break;
        default:
            text += static_cast<wchar_t>(data[i]);
            break;
        }
    }
    return CString(std::move(text));
}

const SymbolMap& Symbols()
{
    static const SymbolMap symbols = []
    {
        SymbolMap map;
        map[L"A"] = Symbol(L"2", 2.0);
        map[L"B"] = Symbol(L"0", 0.0);
        map[L"Length"] = Symbol(L"12.5", 12.5);
        map[L"Shape"] = Symbol(L"Round", 0.0);
        map[L"Edit"] = Symbol(L"[Edit]", 0.0);
        return map;
    }();
    return symbols;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const CString text = TextFromBytes(data, size);
    const SymbolMap& symbols = Symbols();

    for (bool cache : {false, true})
    {
        Evaluator::UseSolvedEquationCache = cache;
        double result = 0.0;
        Evaluator(text, &symbols).Evaluate(result);
        Evaluator(text, nullptr).Evaluate(result);
    }
    CStringArray names;
    Evaluator(text, &symbols).ExpressionDependsOnSymbols(names);
    Evaluator(text, &symbols).ExpressionIsValid();
    Evaluator(text, &symbols).PostfixNotation();

    for (bool newEngine : {true, false})
    {
        ScriptEngine::m_bUseNewScriptEngine = newEngine;
        double value = 0.0;
        ScriptEngine::GetDoubleFromString(symbols, CString(L"[") + text + L"]", value);
        int number = 0;
        ScriptEngine::GetIntFromString(symbols, CString(L"[") + text + L"]", number);
        AcGePoint3dArray points;
        ScriptEngine::GetPointArrayFromString(symbols, text, points);
    }
    ScriptEngine::m_bUseNewScriptEngine = true;
    ScriptEngine::GetSimpleStringFromString(symbols, text);
    ScriptEngine::GetComplexStringFromString(symbols, text, true, ScriptEngine::kInchPrecisionSixteenth,
                                             ScriptEngine::kInchPrecision32nd, true);
    // The cache must stay bounded across inputs; emptying it now and then keeps runs comparable.
    if (SolvedEquation::GetSolvedEquationCount() > 10000)
        SolvedEquation::ClearSolvedEquationCache();
    return 0;
}
