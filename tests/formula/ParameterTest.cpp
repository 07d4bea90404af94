// The part parameter record: value formatting, display types, equations without an owner and the filing of
// every stored version.
#include "formula/Evaluator.h"
#include "formula/Parameter.h"
#include "formula/SolvedEquation.h"
#include "frame/DwgFilingHelpers.h"
#include "frame/DwgTextFiler.h"
#include "settings/AreaDetails.h"
#include "document/DocData.h"
#include "settings/TKVRDrawingSettings.h"
#include "db/AcDbDatabase.h"
#include "support/ProductSettings.h"
#include "formula/ScriptEngine.h"
#include "win/HostSink.h"
#include "FormulaTestSupport.h"

#include <gtest/gtest.h>

namespace
{
TEST(Parameter, FormatValueDropsTrailingZerosUpToThePoint)
{
    // The number is written with six decimals, then zeros are dropped from the end, but none
    // before the point: 100 keeps its two. Rounding comes first, so 0.0000006 becomes 0.000001,
    // and -0.0000001 becomes -0.000000 and then "-0", sign included.
    struct
    {
        double value;
        const wchar_t* text;
    } cases[] = {
        {0, L"0"},           {0.1, L"0.1"},     {1.5, L"1.5"},
        {2, L"2"},           {100, L"100"},     {1234567.0000004, L"1234567"},
        {-0.0000001, L"-0"}, {-2.25, L"-2.25"}, {0.0000006, L"0.000001"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CString(c.text), Parameter::FormatValue(c.value)) << c.value;
}

TEST(Parameter, ValuesAndNumbers)
{
    Parameter typed;
    typed.m_eType = Parameter::kLength;
    typed.SetValue(-0.0000001, false);
    EXPECT_EQ(CString(L"-0"), typed.m_sValue);
    // For a length, the stored text keeps its "-0" and only the text handed out is corrected to
    // "0". The parameter below, whose type is never set, returns the same "-0" unchanged.
    EXPECT_EQ(CString(L"0"), typed.ValueAsString());
    Parameter text;
    text.SetValue(CString(L"-0"), false);
    EXPECT_EQ(CString(L"-0"), text.ValueAsString());
    text.SetValue(CString(L"12.5 mm"), false);
    // The number at the start is read and the unit behind it ignored. A text that starts with no
    // number gives 0 instead of an error.
    EXPECT_EQ(12.5, text.ValueAsDouble());
    text.SetValue(CString(L"Round"), false);
    EXPECT_EQ(0.0, text.ValueAsDouble());

    EXPECT_TRUE(Parameter::IsNumber(L"12.5"));
    // The check goes by characters and not by value: three points pass, while a sign, an exponent
    // or an empty text does not.
    EXPECT_TRUE(Parameter::IsNumber(L"..."));
    EXPECT_FALSE(Parameter::IsNumber(L"-1"));
    EXPECT_FALSE(Parameter::IsNumber(L""));
    EXPECT_FALSE(Parameter::IsNumber(L"1e3"));
}

TEST(Parameter, DisplayTypes)
{
    Parameter parameter;
    for (const wchar_t* hide : {L"Hide", L"", L"edit", L"[Edit]", L"Other"})
        EXPECT_EQ(Parameter::kHide, parameter.FormatDisplayType(hide)) << hide; // no owner: formulas hide
    EXPECT_EQ(Parameter::kEdit, parameter.FormatDisplayType(L"Edit"));
    EXPECT_EQ(Parameter::kView, parameter.FormatDisplayType(L"View"));
    EXPECT_EQ(CString(L"Edit"), Parameter::UnformatDisplayType(Parameter::kEdit));
    EXPECT_EQ(CString(L"View"), Parameter::UnformatDisplayType(Parameter::kView));
    // 7 matches neither Edit nor View, and anything else is written as Hide.
    EXPECT_EQ(CString(L"Hide"), Parameter::UnformatDisplayType(static_cast<Parameter::DisplayType>(7)));
    // Nothing has set the create type yet, so this is what a new parameter starts with.
    EXPECT_EQ(CString(L"Hide"), parameter.CreateString());
    parameter.SetModify(L"View");
    EXPECT_EQ(Parameter::kView, parameter.Modify());
}

TEST(Parameter, EquationNeedsAnOwner)
{
    Parameter parameter;
    parameter.m_eType = Parameter::kLength;
    parameter.m_sEquation = L"[2*3]";
    parameter.m_sValue = L"1";
    // [2*3] uses no symbol at all, but without an owner the call returns early and the value stays
    // 1 instead of becoming 6.
    parameter.EvaluateEquation();
    EXPECT_EQ(CString(L"1"), parameter.m_sValue);
}

TEST(Parameter, ClampsToEvaluatedLimits)
{
    SymbolMap symbols;
    symbols[L"A"] = Symbol(L"10", 10);
    // Limits are texts, either plain numbers or formulas in square brackets, and A is 10 here. So
    // 5 is raised to 10, 25 is lowered to 20, and 12.5 passes. An empty text sets no limit. The
    // minimum is applied before the maximum, which therefore wins when the two contradict each
    // other.
    struct
    {
        double value;
        const wchar_t* minimum;
        const wchar_t* maximum;
        double expected;
    } cases[] = {
        {12.5, L"[A]", L"20", 12.5},
        {25, L"[A]", L"20", 20},
        {5, L"[A]", L"20", 10},
        {25, L"[A]", L"[IF(A>1,5)]", 25}, // a maximum that cannot be evaluated is ignored
        {5, L"", L"", 5},
        {5, L"30", L"20", 20}, // raised first, then lowered
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, Parameter::ClampToLimits(c.value, c.minimum, c.maximum, symbols)) << c.value;
}

TEST(Parameter, EquationsByType)
{
    SymbolMap symbols;
    symbols[L"W"] = Symbol(L"2", 2);
    symbols[L"Shape"] = Symbol(L"Round", 0);
    // The type decides how the equation is read. A length is calculated: W*2.5 is 5. A text
    // resolves its IF and loses the quotes around the result, where a typographic quote or a
    // backtick counts as well. Names in braces are replaced by their texts, so {Shape}-[W] gives
    // Round-2.
    struct
    {
        int type;
        const wchar_t* name;
        const wchar_t* symbol;
        const wchar_t* equation;
        const wchar_t* expected;
    } cases[] = {
        {3, L"Length", L"L", L"[W*2.5]", L"5"},
        {3, L"Length", L"L", L"[IF(W>5,1)]", L"7.25"}, // fails: the current value is kept
        {0, L"Text", L"", L"[IF(W>1){'x'}IF(1){'y'}]", L"x"},
        {0, L"Text", L"", L"[IF(W>1){\u2018x'}IF(1){'y'}]", L"x"},
        {0, L"Text", L"", L"[IF(W>1){`x\u2019}IF(1){'y'}]", L"x"},
        {0, L"Text", L"", L"'", L"'"}, // one quote alone is kept
        {0, L"Text", L"", L"[Shape]", L"Round"},
        {0, L"Description", L"IN", L"{Shape} [W%in]", L"Round 2\""},
        {0, L"Text", L"", L"{Shape}-[W]", L"Round-2"},
    };
    for (const auto& c : cases)
    {
        Parameter parameter;
        parameter.m_eType = static_cast<Parameter::ParameterType>(c.type);
        parameter.m_sName = c.name;
        parameter.m_sSymbol = c.symbol;
        parameter.m_sEquation = c.equation;
        // The value before evaluation. A failed equation has to leave exactly this text behind.
        parameter.m_sValue = L"7.25";
        // This form receives the symbols directly, so it works without the owner that the call
        // without arguments needs.
        parameter.EvaluateEquation(symbols);
        EXPECT_EQ(CString(c.expected), parameter.m_sValue) << c.equation;
    }
}

TEST(Parameter, DisplayFormulas)
{
    SymbolMap symbols;
    symbols[L"A"] = Symbol(L"2", 2);
    // The text of this symbol is itself written like a formula, which matters for the [Mode] check
    // further down.
    symbols[L"Mode"] = Symbol(L"[Edit]", 0);
    EXPECT_EQ(Parameter::kEdit, Parameter::FormatDisplayType(L"[IF(A>1){Edit}IF(1){View}]", &symbols));
    symbols[L"A"] = Symbol(L"0", 0);
    EXPECT_EQ(Parameter::kView, Parameter::FormatDisplayType(L"[IF(A>1){Edit}IF(1){View}]", &symbols));
    // A is now 0, so the first block is chosen, but its quotes stay part of the result. 'Edit'
    // with quotes is not the word Edit and falls back to Hide.
    EXPECT_EQ(Parameter::kHide, Parameter::FormatDisplayType(L"[IF(A<1){'Edit'}IF(1){View}]", &symbols));
    // A formula yielding a formula maps to Hide.
    EXPECT_EQ(Parameter::kHide, Parameter::FormatDisplayType(L"[Mode]", &symbols));
    EXPECT_EQ(Parameter::kHide, Parameter::FormatDisplayType(L"[IF(A<1){Edit}]", nullptr));
}

TEST(Parameter, CacheSwitch)
{
    Parameter::SolvedEquationCacheSetState(true);
    SymbolMap symbols;
    symbols[L"A"] = Symbol(L"1", 1);
    double result = 0;
    Evaluator(L"A+A*2", &symbols).Evaluate(result);
    // At least one, not exactly one: the cache is shared, and earlier tests may have left entries
    // in it.
    EXPECT_GE(Parameter::SolvedEquationCacheSize(), 1);
    // Switching off also empties the cache, so switching on again below starts from zero.
    Parameter::SolvedEquationCacheSetState(false);
    EXPECT_EQ(0, Parameter::SolvedEquationCacheSize());
    Parameter::SolvedEquationCacheSetState(true);
    EXPECT_EQ(0, Parameter::SolvedEquationCacheSize());
}

// Sets nearly every filed field to something recognisable. m_bFlag2 alone is left as constructed,
// between two flags set to true, so that flags filed in the wrong order would show up.
Parameter Filled()
{
    Parameter parameter;
    parameter.m_eType = static_cast<Parameter::ParameterType>(26);
    parameter.m_sName = L"Length";
    parameter.m_sSymbol = L"L";
    parameter.m_sValue = L"12.5";
    parameter.m_bFlag1 = true;
    parameter.m_bFlag3 = true;
    parameter.m_bAffectsItemNumber = true;
    parameter.m_bFlag5 = true;
    parameter.m_sEquation = L"[W*2]";
    parameter.m_sMinimum = L"1";
    parameter.m_sMaximum = L"[W*10]";
    parameter.m_saTexts.Add(L"first");
    parameter.m_saTexts.Add(L"second");
    parameter.m_sCreate = L"Edit";
    parameter.m_sModify = L"[IF(W>1){View}IF(1){Hide}]";
    parameter.m_iUpdateMode = 1;
    return parameter;
}

void ExpectSameRecord(const Parameter& a, const Parameter& b)
{
    EXPECT_EQ(a.m_eType, b.m_eType);
    EXPECT_EQ(a.m_sName, b.m_sName);
    EXPECT_EQ(a.m_sSymbol, b.m_sSymbol);
    EXPECT_EQ(a.m_sValue, b.m_sValue);
    EXPECT_EQ(a.m_bFlag1, b.m_bFlag1);
    EXPECT_EQ(a.m_bFlag2, b.m_bFlag2);
    EXPECT_EQ(a.m_bFlag3, b.m_bFlag3);
    EXPECT_EQ(a.m_bAffectsItemNumber, b.m_bAffectsItemNumber);
    EXPECT_EQ(a.m_bFlag5, b.m_bFlag5);
    EXPECT_EQ(a.m_sEquation, b.m_sEquation);
    EXPECT_EQ(a.m_sMinimum, b.m_sMinimum);
    EXPECT_EQ(a.m_sMaximum, b.m_sMaximum);
    // The sizes must match before the loop indexes both lists. ASSERT leaves only this helper, so
    // the calling test carries on and reports its other checks.
    ASSERT_EQ(a.m_saTexts.GetSize(), b.m_saTexts.GetSize());
    for (int i = 0; i < a.m_saTexts.GetSize(); ++i)
        EXPECT_EQ(a.m_saTexts[i], b.m_saTexts[i]);
    EXPECT_EQ(a.m_sCreate, b.m_sCreate);
    EXPECT_EQ(a.m_sModify, b.m_sModify);
    EXPECT_EQ(a.m_iUpdateMode, b.m_iUpdateMode);
}

TEST(ParameterFiling, RoundTripsTheVersion8Layout)
{
    const Parameter written = Filled();
    DwgTextFiler filer;
    ASSERT_EQ(Acad::eOk, written.DwgOutFields(&filer));
    // The same filer is read back, so it has to be rewound to the version number first.
    filer.seek(0, 0);
    Parameter read;
    ASSERT_EQ(Acad::eOk, read.DwgInFields(&filer));
    ExpectSameRecord(written, read);

    // Fields 1 to 5 and 8 to 15 (the text list as its count and two texts): no numeric display types.
    ASSERT_EQ(19, filer.Tags().GetSize());
}

// An older record built by hand, field by field as that version filed it.
DwgTextFiler OldRecord(Adesk::UInt16 version, int type, const wchar_t* value)
{
    // Records carry no field names, so the order of these calls is the layout. Each condition adds
    // what a version introduced, and moving a line would shift everything read after it. Version 8
    // writes the same fields as version 7; the two differ in how the value is understood.
    DwgTextFiler filer;
    WriteDwgUInt16(&filer, version);
    WriteDwgUInt8(&filer, type);
    WriteDwgString(&filer, L"Name");
    WriteDwgString(&filer, L"N");
    WriteDwgString(&filer, value);
    // Up to version 5 the display types were two small numbers placed before the flags. From
    // version 6 on they are texts near the end of the record, so a reader has to pick the place by
    // version.
    if (version < 6)
    {
        WriteDwgUInt8(&filer, 2); // create: Edit
        WriteDwgUInt8(&filer, 9); // modify: unknown, Hide
    }
    WriteDwgBool(&filer, true);
    WriteDwgBool(&filer, false);
    WriteDwgBool(&filer, true);
    if (version >= 2)
        WriteDwgBool(&filer, true);
    if (version >= 3)
        WriteDwgString(&filer, L"[A]");
    if (version >= 4)
    {
        WriteDwgString(&filer, L"0");
        WriteDwgString(&filer, L"9");
    }
    if (version >= 5)
    {
        WriteDwgBool(&filer, true);
        CStringArray texts;
        texts.Add(L"t");
        // A list of one text, which the version test expects to find from version 5 on.
        WriteDwgStringArray(&filer, texts);
    }
    if (version >= 6)
    {
        WriteDwgString(&filer, L"View");
        WriteDwgString(&filer, L"Edit");
    }
    if (version >= 7)
        WriteDwgUInt8(&filer, 1);
    // The caller gets the filer positioned at the version number, ready for DwgInFields.
    filer.seek(0, 0);
    return filer;
}

TEST(ParameterFiling, ReadsEveryOlderVersion)
{
    // A field that a version did not file yet must keep its default: no equation before 3, no
    // maximum before 4, no texts before 5, update mode 0 before 7.
    for (Adesk::UInt16 version = 1; version <= 8; ++version)
    {
        DwgTextFiler filer = OldRecord(version, 5, L"123");
        Parameter read;
        ASSERT_EQ(Acad::eOk, read.DwgInFields(&filer)) << version;
        EXPECT_EQ(CString(L"Name"), read.m_sName);
        EXPECT_TRUE(read.m_bFlag1);
        EXPECT_TRUE(read.m_bFlag3);
        EXPECT_EQ(version >= 2, read.m_bAffectsItemNumber) << version;
        EXPECT_EQ(CString(version >= 3 ? L"[A]" : L""), read.m_sEquation) << version;
        EXPECT_EQ(CString(version >= 4 ? L"9" : L""), read.m_sMaximum) << version;
        EXPECT_EQ(version >= 5, read.m_bFlag5) << version;
        EXPECT_EQ(version >= 5 ? 1 : 0, read.m_saTexts.GetSize()) << version;
        // Old records hold the number 2, which is read as Edit, and 9, which is unknown and read
        // as Hide. Newer ones hold View and Edit as texts. The different words show which of the
        // two places was read.
        EXPECT_EQ(CString(version >= 6 ? L"View" : L"Edit"), read.m_sCreate) << version;
        EXPECT_EQ(CString(version >= 6 ? L"Edit" : L"Hide"), read.m_sModify) << version;
        EXPECT_EQ(version >= 7 ? 1 : 0, read.m_iUpdateMode) << version;
        // Catalogue references filed before version 8 are numeric ids, upgraded on reading.
        EXPECT_EQ(CString(version < 8 ? L"00000000-0000-0000-0000-000000000123" : L"123"), read.m_sValue)
            << version;
    }
}

TEST(ParameterFiling, UpgradesOnlyCatalogueReferences)
{
    // Types 36 and 5 hold references, types 3 and 0 do not, and so 123 stays 123 for them. An old
    // id is padded with zeros to the twelve digits of the last group, so 7 becomes
    // ...000000000007. Thirteen digits would not fit there, and 12a is not a number; both stay as
    // they are.
    struct
    {
        int type;
        const wchar_t* value;
        const wchar_t* expected;
    } cases[] = {
        {36, L"7", L"00000000-0000-0000-0000-000000000007"},
        {5, L"1234567890123", L"1234567890123"}, // 13 digits: not an old id
        {5, L"12a", L"12a"},
        {3, L"123", L"123"},
        {0, L"123", L"123"},
        {24, L"", L""}, // the first area of the working drawing, none here
    };
    for (const auto& c : cases)
    {
        DwgTextFiler filer = OldRecord(5, c.type, c.value);
        Parameter read;
        ASSERT_EQ(Acad::eOk, read.DwgInFields(&filer));
        EXPECT_EQ(CString(c.expected), read.m_sValue) << c.type;
    }
}

TEST(ParameterFiling, NewerOrTruncatedRecordsStop)
{
    ResetNewerVersionWarning();
    cadhost::HostSinkRecorder messages;
    DwgTextFiler newer;
    // One version above the newest one read here. eMakeMeProxy tells the host to keep the object
    // as a proxy, and reading stops before the name is filled.
    WriteDwgUInt16(&newer, 9);
    WriteDwgUInt8(&newer, 3);
    newer.seek(0, 0);
    Parameter read;
    EXPECT_EQ(Acad::eMakeMeProxy, read.DwgInFields(&newer));
    EXPECT_EQ(CString(), read.m_sName);

    DwgTextFiler shortened;
    WriteDwgUInt16(&shortened, 8);
    WriteDwgUInt8(&shortened, 3);
    WriteDwgString(&shortened, L"Cut");
    shortened.seek(0, 0);
    Parameter cut;
    // The record ends after the name. The missing fields must lead to an error status, but what
    // was read before the end stays in the parameter.
    EXPECT_NE(Acad::eOk, cut.DwgInFields(&shortened));
    EXPECT_EQ(CString(L"Cut"), cut.m_sName);
}
// A drawing that is the working one while the test runs, with its settings working copy.
class WorkingDrawingSettings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The previous working database has to be remembered before it is replaced. TearDown puts
        // it back while m_drawing still exists, so the host is never left pointing to a destroyed
        // drawing.
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&m_drawing);
    }
    void TearDown() override { acdbHostApplicationServices()->setWorkingDatabase(m_previous); }
    // Returns a reference to the drawing's own working copy, so changes made through it are seen
    // by the code under test.
    TKVRDrawingSettings& Settings() { return *DocData::GetDocData(&m_drawing)->GetDrawingSettings(); }

    AcDbDatabase m_drawing;
    AcDbDatabase* m_previous = nullptr;
};

// The bill-of-materials description is formatted with the working drawing's second precision.
TEST_F(WorkingDrawingSettings, BomDescriptionTakesTheDrawingsPrecision)
{
    SymbolMap symbols;
    symbols[L"W"] = Symbol(L"2.125", 2.125);
    const CString equation = L"[W%in]";
    // Builds a new parameter on each call, so the second call picks up the changed precision
    // instead of an earlier value. This name selects the description formatting, and the type is
    // left as constructed.
    auto described = [&]
    {
        Parameter parameter;
        parameter.m_sName = L"BOM Report Description";
        parameter.m_sEquation = equation;
        parameter.EvaluateEquation(symbols);
        return parameter.m_sValue;
    };
    // Formats the same equation directly with a given precision, passed in both places, to get the
    // text to compare with.
    auto formatted = [&](int precision)
    {
        const ScriptEngine::InchPrecision p = ScriptEngine::GetInchPrecisionFromInt(precision);
        return ScriptEngine::GetComplexStringFromString(symbols, equation, false, p, p, false);
    };
    // Guards the comparisons below: if both precisions gave the same text for 2.125, they could
    // not show which one was used.
    ASSERT_NE(formatted(1), formatted(4));
    // Nothing has been set yet, so 4 is the precision of a new drawing.
    EXPECT_EQ(described(), formatted(4));
    Settings().m_iPrecision2 = 1;
    EXPECT_EQ(described(), formatted(1));
}

// An area reference filed empty before version 8 becomes the first area of the working drawing's settings:
// the working copy's when it has been made, else the stored settings object's.
TEST_F(WorkingDrawingSettings, OldEmptyAreaReferenceTakesTheFirstArea)
{
    // Reads a fresh version 5 record of type 24 with an empty value each time, so each result
    // depends only on the drawing's settings at that moment.
    auto readOld = []
    {
        DwgTextFiler filer = OldRecord(5, 24, L"");
        Parameter read;
        EXPECT_EQ(Acad::eOk, read.DwgInFields(&filer));
        return read.m_sValue;
    };
    // With neither stored settings nor an area in a working copy, there is nothing to take and the
    // reference stays empty.
    EXPECT_EQ(readOld(), L"");

    auto* stored = new TKVRDrawingSettings();
    auto* area = new AreaDetails();
    area->m_strId = L"stored-area";
    stored->m_areas.append(area);
    AddProductSettings(m_drawing, stored);
    TKVRDrawingSettings::rxInit(); // opening the stored object casts to the class
    // This check has to come before the test's first call of Settings(), because a working copy,
    // once made, takes precedence over the stored object.
    EXPECT_EQ(readOld(), L"stored-area");

    auto* copied = new AreaDetails();
    copied->m_strId = L"copy-area";
    // Inserted at the front because only the first area is taken, whatever the copy already holds.
    Settings().m_areas.insertAt(0, copied);
    EXPECT_EQ(readOld(), L"copy-area");
}
} // namespace
