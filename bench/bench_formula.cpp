// The formula engine beside muparser on the same expressions: parse-and-evaluate per call (what the module
// does on every draw), muparser's evaluation of a parsed expression, the solved-equation cache, and the
// typed getter geometry code calls.
// muparser first: it defines _T for narrow texts, the platform headers for wide ones.
#include <muParser.h>
#undef _T

#include "formula/Evaluator.h"
#include "formula/ScriptEngine.h"
#include "formula/SolvedEquation.h"

#include <benchmark/benchmark.h>

namespace
{
struct Expression
{
    const wchar_t* ours;
    const char* muparser;
};

// Arithmetic with functions, and a choice (IF in the module's syntax, the ternary in muparser's).
const Expression kExpressions[] = {
    {L"(Width+2)*Height-Depth/4+sin(Angle)*Width", "(Width+2)*Height-Depth/4+sin(Angle*_pi/180)*Width"},
    {L"IF(Width>10,Width*2,Height+1)+Depth", "(Width>10 ? Width*2 : Height+1)+Depth"},
};

SymbolMap MakeSymbols()
{
    SymbolMap symbols;
    symbols[L"Width"] = Symbol(L"12", 12.0);
    symbols[L"Height"] = Symbol(L"8", 8.0);
    symbols[L"Depth"] = Symbol(L"30", 30.0);
    symbols[L"Angle"] = Symbol(L"30", 30.0);
    for (int i = 0; i < 40; ++i) // a part has some dozens of symbols besides those a formula names
    {
        CString name;
        name.Format(L"Other%d", i);
        symbols[name] = Symbol(L"1", 1.0);
    }
    return symbols;
}

void BM_Evaluator(benchmark::State& state)
{
    const Expression& expression = kExpressions[state.range(0)];
    const SymbolMap symbols = MakeSymbols();
    Evaluator::UseSolvedEquationCache = state.range(1) != 0;
    SolvedEquation::ClearSolvedEquationCache();
    for (auto _ : state)
    {
        double result = 0.0;
        Evaluator evaluator(expression.ours, &symbols);
        evaluator.Evaluate(result);
        benchmark::DoNotOptimize(result);
    }
    Evaluator::UseSolvedEquationCache = true;
    SolvedEquation::ClearSolvedEquationCache();
}
// Arguments: expression, cache on.
BENCHMARK(BM_Evaluator)->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1});

struct MuVariables
{
    double width = 12, height = 8, depth = 30, angle = 30;

    void Define(mu::Parser& parser)
    {
        parser.DefineVar("Width", &width);
        parser.DefineVar("Height", &height);
        parser.DefineVar("Depth", &depth);
        parser.DefineVar("Angle", &angle);
    }
};

void BM_MuParserParseAndEvaluate(benchmark::State& state)
{
    const Expression& expression = kExpressions[state.range(0)];
    MuVariables variables;
    mu::Parser parser;
    variables.Define(parser);
    for (auto _ : state)
    {
        parser.SetExpr(expression.muparser);
        benchmark::DoNotOptimize(parser.Eval());
    }
}
BENCHMARK(BM_MuParserParseAndEvaluate)->Arg(0)->Arg(1);

void BM_MuParserEvaluateParsed(benchmark::State& state)
{
    const Expression& expression = kExpressions[state.range(0)];
    MuVariables variables;
    mu::Parser parser;
    variables.Define(parser);
    parser.SetExpr(expression.muparser);
    parser.Eval();
    for (auto _ : state)
        benchmark::DoNotOptimize(parser.Eval());
}
BENCHMARK(BM_MuParserEvaluateParsed)->Arg(0)->Arg(1);

// The getter geometry code calls for a bracketed field, cache on (the module's default).
void BM_GetDoubleFromString(benchmark::State& state)
{
    const SymbolMap symbols = MakeSymbols();
    SolvedEquation::ClearSolvedEquationCache();
    const CString field = L"[(Width+2)*Height-Depth/4]";
    for (auto _ : state)
    {
        double value = 0.0;
        ScriptEngine::GetDoubleFromString(symbols, field, value);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_GetDoubleFromString);
} // namespace

BENCHMARK_MAIN();
