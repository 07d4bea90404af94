// ScriptEngine's getters of single values, lists and texts.
#include "formula/Parameter.h"
#include "formula/ScriptEngine.h"
#include "FormulaTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Checks ScriptEngine in two stages: reading values out of text, and building the symbol table
// such text refers to. The getter tests each start from a fresh copy of the small symbol map made
// here and mostly run tables of input and expected result. The table tests go the other way: they
// pass lengths, elevations and parameters in and look the resulting symbols up by name. No state
// is shared between tests, so they can run in any order.
SymbolMap Symbols()
{
    SymbolMap symbols;
    symbols[L"A"] = Symbol(L"2", 2.0);
    symbols[L"B"] = Symbol(L"3", 3.0);
    symbols[L"Shape"] = Symbol(L"Round", 0.0);
    // Round is both the text of Shape and a symbol of its own, which shows that lookup goes one
    // step only: "[Shape]" gives Round and does not go on to Square, while a bare "Round" gives
    // Square.
    symbols[L"Round"] = Symbol(L"Square", 0.0);
    return symbols;
}

TEST(ScriptEngineGetters, Doubles)
{
    const SymbolMap symbols = Symbols();
    // The flag and the value are separate results. "abc" yields 0 and still succeeds, "12abc"
    // keeps its leading 12, and "[A+B" without its closing bracket gives 2, the value of A. Blank
    // text and an IF with no branch for its outcome fail: A is 2, so A>1 holds in "[IF(A>1,10)]",
    // yet the two-argument form is refused.
    struct
    {
        const wchar_t* text;
        double value;
        bool ok;
    } cases[] = {
        {L"", 0, false},     {L"   ", 0, false},          {L"12abc", 12, true}, {L"abc", 0, true},
        {L"[A+B]", 5, true}, {L" [A*B] ", 6, true},       {L"[A+B", 2, true},   {L"2.5", 2.5, true},
        {L"[", 0, true},     {L"[IF(A>1,10)]", 0, false},
    };
    for (const auto& c : cases)
    {
        // Starting from -1, which no case expects, proves that the getter writes 0 even when it
        // returns false.
        double value = -1;
        EXPECT_EQ(c.ok, ScriptEngine::GetDoubleFromString(symbols, c.text, value)) << c.text;
        EXPECT_DOUBLE_EQ(c.value, value) << c.text;
    }
}

TEST(ScriptEngineGetters, IntsRoundHalfUpByTruncation)
{
    const SymbolMap symbols = Symbols();
    // A bracketed result gets 0.5 added and is then cut toward zero: 2.5 becomes 3.0 and gives 3,
    // -2.7 becomes -2.2 and gives -2. Plain text is only cut, so 7.9 gives 7. Results too large
    // for an int, division by zero included, stop at 2147483647, and the root of a negative number
    // gives 0.
    struct
    {
        const wchar_t* text;
        int value;
    } cases[] = {
        {L"[2.5]", 3},
        {L"[-2.5]", -2},
        {L"[-2.7]", -2},
        {L"7.9", 7},
        {L"[IF(A>1,2,3)]", 2},
        {L"[IF(A>5,2,3)]", 3},
        {L"", 0},
        {L"[1/0]", 2147483647},
        {L"[sqrt(-1)]", 0},
        {L"99999999999", 2147483647},
    };
    for (const auto& c : cases)
    {
        int value = -1;
        ScriptEngine::GetIntFromString(symbols, c.text, value);
        EXPECT_EQ(c.value, value) << c.text;
    }
}

TEST(ScriptEngineGetters, Bools)
{
    const SymbolMap symbols = Symbols();
    // Case does not matter for the words, and text that is neither a known word nor a number, such
    // as "x", counts as true.
    for (const wchar_t* yes : {L"yes", L"On", L"TRUE", L"1", L"[A]", L"x"})
    {
        // Preset to the opposite of the expected answer, so a getter that wrote nothing would fail
        // the test.
        bool value = false;
        ScriptEngine::GetBoolFromString(symbols, yes, value);
        EXPECT_TRUE(value) << yes;
    }
    // A number close enough to zero is false, as 0.0000001 shows, and so is empty text.
    for (const wchar_t* no : {L"No", L"OFF", L"False", L"0.0", L"0", L"[0.0000001]", L"[A-A]", L""})
    {
        bool value = true;
        ScriptEngine::GetBoolFromString(symbols, no, value);
        EXPECT_FALSE(value) << no;
    }
}

TEST(ScriptEngineGetters, SimpleStrings)
{
    const SymbolMap symbols = Symbols();
    EXPECT_EQ(CString(L"Round"), ScriptEngine::GetSimpleStringFromString(symbols, L"[Shape]"));
    EXPECT_EQ(CString(L"Square"), ScriptEngine::GetSimpleStringFromString(symbols, L"Round"));
    EXPECT_EQ(CString(L"Oval"), ScriptEngine::GetSimpleStringFromString(symbols, L"Oval"));
    // An unknown name comes back with its brackets, whereas a known one loses them.
    EXPECT_EQ(CString(L"[Missing]"), ScriptEngine::GetSimpleStringFromString(symbols, L"[Missing]"));
    // Both conditions hold here, and the first branch wins. With A>5 in the next line the first
    // fails, so the second is taken. The quotes stay in the result.
    EXPECT_EQ(CString(L"'x'"), ScriptEngine::GetSimpleStringFromString(symbols, L"[IF(A>1){'x'}IF(1){'y'}]"));
    EXPECT_EQ(CString(L"'y'"), ScriptEngine::GetSimpleStringFromString(symbols, L"[IF(A>5){'x'}IF(1){'y'}]"));
}
TEST(ScriptEngineGetters, PointsVectorsAndLists)
{
    const SymbolMap symbols = Symbols();
    // Exactly three numbers are needed: two or four give the origin, not a partial point. Runs of
    // commas and blanks count as one separator, and a bracket ends a token by itself, so
    // "[A+B][A*B]7" splits into 5, 6 and 7.
    struct
    {
        const wchar_t* text;
        double x, y, z;
    } points[] = {
        {L"1 2 3", 1, 2, 3},       {L"1,2,3", 1, 2, 3},
        {L" [A] [B] 0", 2, 3, 0},  {L"1 2", 0, 0, 0},
        {L"[A, B] 0 0", 3, 0, 0}, // "[A, B]" is one token, and A,B reads B
        {L"1 2 3 4", 0, 0, 0},     {L"", 0, 0, 0},
        {L"1,,2 ,3", 1, 2, 3},     {L"IF(A>1){1 2 3}", 1, 2, 3},
        {L"[A+B][A*B]7", 5, 6, 7},
    };
    for (const auto& c : points)
    {
        AcGePoint3d point(9, 9, 9);
        ScriptEngine::GetPointFromString(symbols, c.text, point);
        EXPECT_EQ(AcGePoint3d(c.x, c.y, c.z), point) << c.text;
        AcGeVector3d vector(9, 9, 9);
        ScriptEngine::GetVectorFromString(symbols, c.text, vector);
        EXPECT_EQ(AcGeVector3d(c.x, c.y, c.z), vector) << c.text;
    }

    AcGePoint3dArray list;
    // Seven numbers make two whole points, and the left-over 7 is dropped.
    ScriptEngine::GetPointArrayFromString(symbols, L"1 2 3 4 5 6 7", list);
    ASSERT_EQ(2, list.length());
    EXPECT_EQ(AcGePoint3d(4, 5, 6), list[1]);

    AcGeIntArray ints;
    // Each item follows the rules for a single int: plain 2.7 is cut to 2, while bracketed 2.5
    // rounds to 3.
    ScriptEngine::GetIntArrayFromString(symbols, L"1 [A*B] 2.7,[2.5]", ints);
    ASSERT_EQ(4, ints.length());
    EXPECT_EQ(6, ints[1]);
    EXPECT_EQ(2, ints[2]);
    EXPECT_EQ(3, ints[3]);

    CArray<BOOL, BOOL> bools;
    ScriptEngine::GetBoolArrayFromString(symbols, L"yes,0 [A-A] Off x", bools);
    ASSERT_EQ(5, bools.GetSize());
    EXPECT_TRUE(bools[0]);
    EXPECT_FALSE(bools[1]);
    EXPECT_FALSE(bools[2]);
    EXPECT_FALSE(bools[3]);
    EXPECT_TRUE(bools[4]);
}
} // namespace

namespace
{
TEST(SymbolTable, LengthsFollowTheRequestedUnitSystem)
{
    // The number keeps full precision and only the text is rounded: 2 inches give 50.8 beside
    // "51". Millimetres are written without decimals, the other systems here with three.
    struct
    {
        int partUnits;
        int units;
        const wchar_t* text;
        double value;
        const wchar_t* expected;
        double expectedValue;
    } cases[] = {
        {0, 1, L"2", 2, L"51", 50.8},         // inches part, millimetre table
        {0, 0, L"2", 2, L"2.000", 2},         // inches part, inch table
        {1, 0, L"25.4", 25.4, L"1.000", 1.0}, // millimetre part, inch table
        {1, 1, L"12.5", 12.5, L"12", 12.5}, // an exact tie is written to even, as the platform's printf does
        {0, 7, L"3", 3, L"3.000", 3},       // an unknown unit system converts by 1
    };
    for (const auto& c : cases)
    {
        SymbolMap symbols;
        const double factor = ScriptEngine::UnitConversionFactor(c.partUnits, c.units);
        ScriptEngine::SetParameterSymbol(symbols, L"L", c.text, true, factor, c.units);
        ASSERT_NE(nullptr, symbols.Find(L"L"));
        EXPECT_EQ(CString(c.expected), symbols.Find(L"L")->m_sValue) << c.text;
        EXPECT_NEAR(c.expectedValue, symbols.Find(L"L")->m_dValue, 1e-12) << c.text;
    }
    SymbolMap symbols;
    // The false flag marks a value that is not a length, so the factor 25.4 has no effect: the
    // text is kept and the number is 0.
    ScriptEngine::SetParameterSymbol(symbols, L"Shape", L"Round", false, 25.4, 1);
    // An empty symbol name adds no entry, hence the count of 1 below.
    ScriptEngine::SetParameterSymbol(symbols, L"", L"ignored", false, 1, 0);
    EXPECT_EQ(1, symbols.GetCount());
    EXPECT_EQ(Symbol(L"Round", 0.0), *symbols.Find(L"Shape"));
}

TEST(SymbolTable, ElevationsAreMeasuredFromTheArea)
{
    SymbolMap symbols;
    // With the area at 10, the top 120 reads 110, the bottom 100 reads 90, and the centre is their
    // mean, 110 - 10 = 100. The second pair, 60 and 40, gives 50, 40 and 30 in the same way.
    ScriptEngine::SetElevationSymbols(symbols, 120, 100, 60, 40, 10, 0);
    EXPECT_EQ(Symbol(L"110.000", 110), *symbols.Find(L"TE"));
    EXPECT_EQ(Symbol(L"100.000", 100), *symbols.Find(L"CE"));
    EXPECT_EQ(Symbol(L"90.000", 90), *symbols.Find(L"BE"));
    EXPECT_EQ(Symbol(L"50.000", 50), *symbols.Find(L"TE2"));
    EXPECT_EQ(Symbol(L"40.000", 40), *symbols.Find(L"CE2"));
    EXPECT_EQ(Symbol(L"30.000", 30), *symbols.Find(L"BE2"));
    // The map still holds the first set, so this also shows that existing elevation symbols are
    // overwritten.
    ScriptEngine::SetElevationSymbols(symbols, 0, 0, 0, 0, 1000.4, 1);
    EXPECT_EQ(Symbol(L"-1000", -1000.4), *symbols.Find(L"TE"));
}
} // namespace

namespace
{
Parameter MakeParameter(int type, const wchar_t* name, const wchar_t* symbol, const wchar_t* value)
{
    Parameter parameter;
    parameter.m_eType = static_cast<Parameter::ParameterType>(type);
    parameter.m_sName = name;
    parameter.m_sSymbol = symbol;
    parameter.m_sValue = value;
    return parameter;
}

TEST(SymbolTable, FillsElevationsThenParameters)
{
    const Parameter length = MakeParameter(3, L"Length", L"L", L"2");
    const Parameter shape = MakeParameter(0, L"Shape", L"Shape", L"Round");
    const Parameter hidden = MakeParameter(0, L"Notes", L"", L"x");
    const Parameter top = MakeParameter(1, L"Top", L"TE", L"-0"); // replaces the elevation symbol
    // The null entry and the parameter with an empty symbol must both be passed over without
    // adding anything.
    const Parameter* parameters[] = {&length, &shape, &hidden, nullptr, &top};
    ScriptEngine::SymbolTableInputs inputs;
    inputs.partUnitSystem = 0;
    inputs.drawingUnitSystem = 1; // an inch part in a metric drawing, read in millimetres
    inputs.top = 20;
    inputs.bottom = 10;
    inputs.parameters = parameters;
    inputs.parameterCount = 5;

    SymbolMap symbols;
    // Filling starts from an empty table, so this entry must be gone afterwards.
    symbols[L"Stale"] = Symbol(L"1", 1);
    ScriptEngine::FillSymbolMap(inputs, symbols, 1);
    EXPECT_EQ(nullptr, symbols.Find(L"Stale"));
    EXPECT_EQ(Symbol(L"51", 50.8), *symbols.Find(L"L"));
    EXPECT_EQ(Symbol(L"Round", 0), *symbols.Find(L"Shape"));
    EXPECT_EQ(Symbol(L"0", 0), *symbols.Find(L"TE")); // "-0" of a typed parameter reads as "0"
    // Elevations are already in drawing units, and millimetres are asked for, so the mean of 20
    // and 10 is not scaled, unlike the part's length L.
    EXPECT_EQ(Symbol(L"15", 15), *symbols.Find(L"CE"));
    // The parameter TE replaces one of the six elevations, so it does not raise the count.
    EXPECT_EQ(8, symbols.GetCount()); // six elevations, L and Shape
}

TEST(SymbolTable, InsulationWidensTheElevations)
{
    const Parameter wrapThickness = MakeParameter(3, L"Wrap Thickness", L"", L"2");
    const Parameter wrap = MakeParameter(0, L"Wrap", L"", L"Foam");
    const Parameter noWrap = MakeParameter(0, L"Wrap", L"", L"");
    const Parameter fire = MakeParameter(3, L"Fire Stopping", L"", L"3");
    struct
    {
        bool on;
        const Parameter* thickness;
        const Parameter* wrap;
        const Parameter* fire;
        double expectedTop;
    } cases[] = {
        {true, &wrapThickness, &wrap, nullptr, 12},   // the thickness parameter first
        {true, nullptr, &wrap, &fire, 15},            // then the insulation record "Wrap" names
        {true, nullptr, &noWrap, &fire, 13},          // then fire stopping
        {true, &wrapThickness, &noWrap, nullptr, 10}, // a thickness alone widens nothing
        {false, &wrapThickness, &wrap, &fire, 10},    // switch off
    };
    for (const auto& c : cases)
    {
        ScriptEngine::SymbolTableInputs inputs;
        inputs.top = 10;
        inputs.bottom = 5;
        inputs.areaElevation = 0;
        inputs.wrapInPartElevations = c.on;
        inputs.wrapThickness = c.thickness;
        inputs.wrap = c.wrap;
        // Set in every case, so whether it is used depends on the parameters alone: the first case
        // still widens by 2, not 5.
        inputs.wrapRecordThickness = 5;
        inputs.fireStopping = c.fire;
        SymbolMap symbols;
        ScriptEngine::FillSymbolMap(inputs, symbols, 0);
        EXPECT_EQ(c.expectedTop, symbols.Find(L"TE")->m_dValue);
        // Widening raises the top and lowers the bottom by the same amount, so their sum stays 10
        // + 5 = 15. With a thickness of 2 that is 12 and 3.
        EXPECT_EQ(15 - c.expectedTop, symbols.Find(L"BE")->m_dValue);
        // The second top is left unset and counts as 0, so TE2 is the widening itself.
        EXPECT_EQ(c.expectedTop - 10, symbols.Find(L"TE2")->m_dValue);
    }
}

// The elevations, the area's elevation and the insulation record are the drawing's; the part's own wrap
// thickness and fire stopping are in the part's units. The elevation symbols are written in the unit system
// asked for, as the part's lengths are. A part 100 to 50 inches high over an area at 10 inches, widened by
// an inch each way: 91, 65 and 39 inches, whichever system part and drawing are in.
TEST(SymbolTable, ElevationsAreWrittenInTheRequestedUnits)
{
    constexpr int kInches = 0;
    constexpr int kMillimetres = 1;
    const struct
    {
        const char* name;
        int part;
        int drawing;
        double perInch; // drawing units per inch
        const wchar_t* partInch;
        const wchar_t* thicknessParameter;
        double recordThickness;
    } cases[] = {
        {"a metric part in an inch drawing, its wrap thickness", kMillimetres, kInches, 1.0, L"25.4",
         L"Wrap Thickness", 0.0},
        {"an inch part in a metric drawing, its wrap thickness", kInches, kMillimetres, 25.4, L"1",
         L"Wrap Thickness", 0.0},
        {"a metric part in an inch drawing, its fire stopping", kMillimetres, kInches, 1.0, L"25.4",
         L"Fire Stopping", 0.0},
        {"an inch part in a metric drawing, its fire stopping", kInches, kMillimetres, 25.4, L"1",
         L"Fire Stopping", 0.0},
        {"a metric part in an inch drawing, the drawing's record", kMillimetres, kInches, 1.0, L"", L"", 1.0},
        {"an inch part in a metric drawing, the drawing's record", kInches, kMillimetres, 25.4, L"", L"",
         25.4},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Parameter thickness = MakeParameter(3, c.thicknessParameter, L"", c.partInch);
        const Parameter wrap = MakeParameter(0, L"Wrap", L"", L"Foam");
        // Compared as std::wstring because comparing the raw pointers would test addresses, not
        // text.
        const bool fire = std::wstring(c.thicknessParameter) == L"Fire Stopping";
        ScriptEngine::SymbolTableInputs inputs;
        inputs.partUnitSystem = c.part;
        inputs.drawingUnitSystem = c.drawing;
        inputs.top = 100 * c.perInch;
        inputs.bottom = 50 * c.perInch;
        inputs.secondTop = 80 * c.perInch;
        inputs.secondBottom = 70 * c.perInch;
        inputs.areaElevation = 10 * c.perInch;
        inputs.wrapInPartElevations = true;
        inputs.wrap = fire ? nullptr : &wrap;
        // Left null in the record cases, since a thickness parameter would take precedence over
        // the record.
        inputs.wrapThickness = !fire && c.recordThickness == 0.0 ? &thickness : nullptr;
        inputs.fireStopping = fire ? &thickness : nullptr;
        inputs.wrapRecordThickness = c.recordThickness;
        for (const int requested : {kInches, kMillimetres})
        {
            const double scale = requested == kMillimetres ? 25.4 : 1.0;
            SymbolMap symbols;
            ScriptEngine::FillSymbolMap(inputs, symbols, requested);
            // In inches, TE is 100 - 10 + 1 = 91 and BE is 50 - 10 - 1 = 39. CE stays at 75 - 10 =
            // 65 because the widening cancels out.
            EXPECT_NEAR(symbols.Find(L"TE")->m_dValue, 91 * scale, 1e-9) << requested;
            EXPECT_NEAR(symbols.Find(L"CE")->m_dValue, 65 * scale, 1e-9) << requested;
            EXPECT_NEAR(symbols.Find(L"BE")->m_dValue, 39 * scale, 1e-9) << requested;
            EXPECT_NEAR(symbols.Find(L"TE2")->m_dValue, 71 * scale, 1e-9) << requested;
            EXPECT_NEAR(symbols.Find(L"BE2")->m_dValue, 59 * scale, 1e-9) << requested;
            // 91 inches are 2311.4 millimetres, written without decimals as 2311.
            EXPECT_EQ(symbols.Find(L"TE")->ValueString(), requested == kMillimetres ? L"2311" : L"91.000");
        }
    }
}
} // namespace
