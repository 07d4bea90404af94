// Part parameters: look-ups, adding, the symbol map, re-evaluation through the dependency search, conditions,
// item-number texts, and copying and comparing part data.
#include "connectivity/Connector.h"
#include "formula/ScriptEngine.h"
#include "part/Grip.h"
#include "formula/Parameter.h"
#include "part/TKVREntity.h"

#include "PartTestSupport.h"
#include "support/ScriptedCallbackARX.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace
{
// Exercises the parameters of a part through its public calls: each test builds a part, fills it
// through this helper, changes a value or calls the part, and compares the stored value texts.
// Values are kept as text, and equations, written in square brackets, are evaluated against the
// symbols of the same part. A change therefore travels from one parameter through its symbol to
// the equations that use it, in an order that depends on how the parameters are listed. The last
// test places its part in a drawing, because it is about the open state of the object.
void Add(TKVREntity& part, const wchar_t* name, const wchar_t* symbol, const wchar_t* value,
         const wchar_t* equation = L"", int type = Parameter::kNumber1, bool affectsItemNumber = false)
{
    // A failed assertion leaves only this helper; the calling test goes on with the failure
    // recorded, so later expectations may fail as a consequence.
    ASSERT_TRUE(part.AddParameter(name, symbol, value, type, L"Edit", L"Edit", false, false, false,
                                  affectsItemNumber, equation));
}

CString Value(const TKVREntity& part, const wchar_t* name)
{
    // An absent parameter yields a text that no test expects, so a comparison fails readably
    // instead of dereferencing null.
    const Parameter* parameter = part.GetParameterNamed(name);
    return parameter == nullptr ? CString(L"<missing>") : parameter->m_sValue;
}
} // namespace

TEST(TKVREntityParameters, UpdatingASymbolReevaluatesItsDependentsTransitively)
{
    PartPtr part = NewPart();
    Add(*part, L"A", L"A", L"10");
    Add(*part, L"C", L"C", L"0", L"[B+1]"); // listed before B: reached through B
    Add(*part, L"B", L"B", L"0", L"[A*2]");
    // Evaluating this equation would give 5, so a value still at 7 proves that the search left the
    // parameter alone.
    Add(*part, L"D", L"D", L"7", L"[5]");
    part->UpdateParametersReferencing(L"A", false);
    EXPECT_EQ(Value(*part, L"B"), L"20");
    // C was evaluated before B changed, with the B of that moment.
    EXPECT_EQ(Value(*part, L"C"), L"1");
    EXPECT_EQ(Value(*part, L"D"), L"7"); // does not depend on A
    // The second pass starts with B already at 20, so C becomes 20+1=21. One pass does not settle
    // a chain whose dependents are listed before what they depend on.
    part->UpdateParametersReferencing(L"A", false);
    EXPECT_EQ(Value(*part, L"C"), L"21");
}

TEST(TKVREntityParameters, CyclicEquationsEndTheSearch)
{
    PartPtr part = NewPart();
    Add(*part, L"A", L"A", L"1");
    Add(*part, L"B", L"B", L"2", L"[C]");
    Add(*part, L"C", L"C", L"3", L"[B]");
    // B and C refer only to each other, so following their references never arrives at A and has
    // to stop by itself. Evaluating either one would show: B would take 3 from C, or C would take
    // 2 from B.
    part->UpdateParametersReferencing(L"A", false);
    EXPECT_EQ(Value(*part, L"B"), L"2");
    EXPECT_EQ(Value(*part, L"C"), L"3");
}

TEST(TKVREntityParameters, UpdateModeOneWaitsForAForcedUpdate)
{
    PartPtr part = NewPart();
    Add(*part, L"A", L"A", L"4");
    Add(*part, L"B", L"B", L"0", L"[A+1]");
    // Mode 1 holds the equation back both in an unforced update of all parameters and in an update
    // started by a symbol it uses. Only the call with true evaluates it, giving 4+1=5.
    part->GetParameterNamed(L"B")->m_iUpdateMode = 1;
    part->UpdateAllParametersWithEquations(false);
    EXPECT_EQ(Value(*part, L"B"), L"0");
    part->UpdateParametersReferencing(L"A", false);
    EXPECT_EQ(Value(*part, L"B"), L"0");
    part->UpdateAllParametersWithEquations(true);
    EXPECT_EQ(Value(*part, L"B"), L"5");
}

TEST(TKVREntityParameters, NumericEquationsAreClampedToTheLimits)
{
    PartPtr part = NewPart();
    Add(*part, L"A", L"A", L"10");
    Add(*part, L"L", L"L", L"0", L"[A*3]");
    Parameter* length = part->GetParameterNamed(L"L");
    // A limit may itself be an equation: the minimum follows A and is 10 here, while the maximum
    // is a plain number. The equation gives 10*3=30, which is cut to 20.
    length->m_sMinimum = L"[A]";
    length->m_sMaximum = L"20";
    part->UpdateAllParametersWithEquations(true);
    EXPECT_EQ(Value(*part, L"L"), L"20");
    // Values set directly pass through the same limits: 12.5 lies between 10 and 20 and stays,
    // while 2 is raised to 10.
    length->SetValue(12.5, false);
    EXPECT_EQ(Value(*part, L"L"), L"12.5");
    length->SetValue(2.0, false);
    EXPECT_EQ(Value(*part, L"L"), L"10");
}

TEST(TKVREntityParameters, SymbolMapFollowsValueChanges)
{
    PartPtr part = NewPart();
    Add(*part, L"Length", L"L", L"2", L"", Parameter::kLength);
    Add(*part, L"Name", L"", L"no symbol", L"", Parameter::kUntypedText);
    const Symbol* symbol = part->GetParameterValueMap(false).Find(L"L");
    ASSERT_NE(symbol, nullptr);
    EXPECT_DOUBLE_EQ(symbol->Value(), 2.0);
    EXPECT_EQ(symbol->ValueString(), L"2.000");
    // No parameter here has the symbol TE, so the map also holds symbols that do not come from the
    // parameter list.
    EXPECT_NE(part->GetParameterValueMap(false).Find(L"TE"), nullptr);
    part->GetParameterNamed(L"Length")->SetValue(L"3", false);
    EXPECT_DOUBLE_EQ(part->GetParameterValueMap(false).Find(L"L")->Value(), 3.0);
    // A part in inches seen in millimetres.
    SymbolMap metric;
    // The last argument asks for millimetres: 3 inches become 3*25.4=76.2. The text is rounded to
    // a whole number, where the text in inches has three decimals.
    ScriptEngine::FillSymbolMap(part.get(), metric, 1);
    EXPECT_DOUBLE_EQ(metric.Find(L"L")->Value(), 76.2);
    EXPECT_EQ(metric.Find(L"L")->ValueString(), L"76");
}

TEST(TKVREntityParameters, AddingAndRemoving)
{
    PartPtr part = NewPart();
    Add(*part, L"Width", L"W", L"5");
    // The name alone decides what counts as a duplicate: a different symbol and value do not help,
    // and the existing parameter keeps its 5.
    EXPECT_FALSE(part->AddParameter(L"Width", L"X", L"9", Parameter::kNumber1, L"", L"", false, false, false,
                                    false, L""));
    EXPECT_FALSE(
        part->AddParameter(L"", L"X", L"9", Parameter::kNumber1, L"", L"", false, false, false, false, L""));
    EXPECT_EQ(part->Parameters().length(), 1);
    EXPECT_EQ(Value(*part, L"Width"), L"5");
    EXPECT_EQ(part->GetParameterNamedIgnoringCase(L"WIDTH"), part->GetParameterNamed(L"Width"));
    EXPECT_EQ(part->GetParameterSymbol(L"W"), part->GetParameterNamed(L"Width"));
    EXPECT_EQ(part->GetParameterSymbol(L""), nullptr);
    // Removal compares the case of the name, unlike the look-up that ignores it, so this call must
    // leave the parameter in place.
    EXPECT_FALSE(part->RemoveParameterNamed(L"width"));
    EXPECT_TRUE(part->RemoveParameterNamed(L"Width"));
    EXPECT_TRUE(part->Parameters().isEmpty());
}

TEST(TKVREntityParameters, DimensionParameterLookUp)
{
    PartPtr part = NewPart();
    Add(*part, L"Diameter", L"D", L"8");
    struct Case
    {
        const wchar_t* dimension;
        int index;
        bool found;
    };
    // Diameter is the only parameter at this point, so both cases that succeed resolve to it. The
    // dimension name is compared with its case, and indices 0 and 5 find nothing.
    const Case cases[] = {{L"Height", 2, true},  {L"Width", 4, true},  {L"Depth", 1, false},
                          {L"Height", 5, false}, {L"Width", 0, false}, {L"height", 1, false}};
    for (const Case& c : cases)
        EXPECT_EQ(part->GetParameterFor(c.dimension, c.index) != nullptr, c.found) << c.dimension << c.index;
    Add(*part, L"A", L"A", L"1");
    // The index selects the parameter: Width with 1 gives A, while Height with 2 still gives
    // Diameter after A has been added.
    EXPECT_EQ(part->GetParameterFor(L"Width", 1), part->GetParameterNamed(L"A"));
    EXPECT_EQ(part->GetParameterFor(L"Height", 2), part->GetParameterNamed(L"Diameter"));
}

TEST(TKVREntityParameters, Conditions)
{
    PartPtr part = NewPart();
    Add(*part, L"A", L"A", L"6");
    struct Case
    {
        const wchar_t* condition;
        bool expected;
    };
    // Brackets around a condition are optional, an empty condition holds, and the comparison is
    // strict: with A at 6, A>6 is false.
    const Case cases[] = {{L"A>5", true}, {L"[A>5]", true}, {L"A>6", false}, {L"", true}, {L"[A<1]", false}};
    for (const Case& c : cases)
        EXPECT_EQ(part->EvaluateIfExpression(c.condition), c.expected) << CString(c.condition).GetString();
}

TEST(TKVREntityParameters, ItemNumberComparisonText)
{
    PartPtr part = NewPart();
    part->m_strLibrary = L"Round";
    part->m_strPart = L"Straight";
    Add(*part, L"Diameter", L"D", L"8", L"", Parameter::kNumber1, true);
    Add(*part, L"Number", L"N", L"3", L"", Parameter::kNumber1, true);
    Add(*part, L"Length", L"L", L"60", L"", Parameter::kNumber1, false);
    EXPECT_EQ(part->GetItemNumberComparisonString(false), L"Round:Straight Diameter=8 Number=3");
    // With true the Number parameter is left out although it is marked as affecting the item
    // number. Length is missing from both texts because it is not marked.
    EXPECT_EQ(part->GetItemNumberComparisonString(true), L"Round:Straight Diameter=8");
}

TEST(TKVREntityParameters, BatchLockedPartsKeepItemNumberValues)
{
    PartPtr part = NewPart();
    Add(*part, L"Diameter", L"D", L"8", L"", Parameter::kNumber1, true);
    Add(*part, L"Batch", L"", L"B1", L"", Parameter::kUntypedText);
    Parameter* diameter = part->GetParameterNamed(L"Diameter");
    // With a Batch value present, an unforced change to a parameter that affects the item number
    // is dropped and 8 stays. Passing true as the second argument overrides the lock.
    diameter->SetValue(10.0, false);
    EXPECT_EQ(diameter->m_sValue, L"8");
    diameter->SetValue(10.0, true);
    EXPECT_EQ(diameter->m_sValue, L"10");
}

TEST(TKVREntityParameters, CopyPartDataMatchesCountsFromTheFront)
{
    PartPtr source = NewPart();
    Add(*source, L"X", L"X", L"1");
    Add(*source, L"Y", L"Y", L"2");
    auto* connector = new Connector();
    connector->m_strName = L"1";
    connector->m_strType = L"Round";
    source->AddConnector(connector);
    source->m_strProductText3 = L"p3";

    PartPtr target = NewPart();
    Add(*target, L"P", L"P", L"7");
    Add(*target, L"Q", L"Q", L"8");
    Add(*target, L"R", L"R", L"9");
    // Taken before the copy, so that the later comparison shows the same object being reused
    // rather than replaced.
    Parameter* q = target->GetParameterNamed(L"Q");
    target->m_strLibrary = L"Kept";
    // The target has one parameter more than the source, so P is removed from the front; Q then
    // takes the data of X, and R that of Y.
    target->CopyPartDataFrom(source.get());
    ASSERT_EQ(target->Parameters().length(), 2);
    // The first parameter went; the others were overwritten by index.
    EXPECT_EQ(target->Parameters()[0], q);
    EXPECT_EQ(q->m_sName, L"X");
    // Overwriting must not carry over the source's back pointer: the parameter still belongs to
    // the target.
    EXPECT_EQ(q->m_pEntity, target.get());
    EXPECT_EQ(target->Connectors().length(), 1);
    EXPECT_EQ(target->Connectors()[0]->m_pEntity, target.get());
    EXPECT_EQ(target->m_strProductText3, L"p3");
    EXPECT_EQ(target->m_strLibrary, L"Kept");
    EXPECT_TRUE(target->PartDataMatches(source.get()));
}

TEST(TKVREntityParameters, PartDataMatchesIgnoresValuesAndAMissingOtherMinimum)
{
    PartPtr a = NewPart();
    PartPtr b = NewPart();
    Add(*a, L"X", L"X", L"1");
    Add(*b, L"X", L"X", L"2");
    EXPECT_TRUE(a->PartDataMatches(b.get()));
    a->GetParameterNamed(L"X")->m_sMinimum = L"0";
    EXPECT_TRUE(a->PartDataMatches(b.get()));
    // The comparison is not symmetric: a minimum missing from the argument is tolerated, but one
    // missing from the part that is asked is a difference.
    EXPECT_FALSE(b->PartDataMatches(a.get()));
    b->GetParameterNamed(L"X")->m_sMinimum = L"0";
    // The minimums are equal by now, so the equation alone makes the parts differ.
    b->GetParameterNamed(L"X")->m_sEquation = L"[1]";
    EXPECT_FALSE(a->PartDataMatches(b.get()));
}

TEST(TKVREntityParameters, GripsMoveTheirParameter)
{
    PartPtr part = NewPart();
    Add(*part, L"Length", L"L", L"10");
    Add(*part, L"Double", L"D", L"0", L"[L*2]");
    auto* grip = new Grip();
    grip->m_sParameterName = L"Length";
    grip->m_sBasePoint = L"1 0 0";
    grip->m_sDirection = L"2 0 0";
    part->AddGrip(grip);
    // The direction counts as a unit vector: base 1 plus the length 10 gives 11, whereas the
    // unscaled direction of length 2 would give 21.
    EXPECT_TRUE(grip->GetGripPoint().isEqualTo(AcGePoint3d(11, 0, 0)));
    // Only the part of the drag along the direction counts: 5 is added to 10 and the sideways 3 is
    // ignored. Double follows to 30, so a drag also re-evaluates dependents.
    grip->MoveGripPoint(AcGeVector3d(5, 3, 0));
    EXPECT_EQ(Value(*part, L"Length"), L"15");
    EXPECT_EQ(Value(*part, L"Double"), L"30");
    grip->m_sParameterName = L"Missing";
    // Without its parameter the grip falls back to the origin, not to its base point.
    EXPECT_TRUE(grip->GetGripPoint().isEqualTo(AcGePoint3d::kOrigin));
}

TEST(TKVREntityParameters, ParameterValueTexts)
{
    struct Case
    {
        double value;
        const wchar_t* text;
    };
    // Trailing zeros and a bare decimal point are dropped after rounding, and a tiny negative
    // number keeps its sign as -0.
    const Case cases[] = {
        {0.0, L"0"},        {0.1, L"0.1"}, {1.5, L"1.5"}, {100.0, L"100"}, {1234567.0000004, L"1234567"},
        {-0.0000001, L"-0"}};
    for (const Case& c : cases)
        EXPECT_EQ(Parameter::FormatValue(c.value), c.text) << c.value;
    Parameter typed;
    typed.m_eType = Parameter::kNumber1;
    typed.m_sValue = L"-0";
    // Reading a numeric parameter drops the sign that formatting can leave on zero.
    EXPECT_EQ(typed.ValueAsString(), L"0");
}

TEST(TKVREntityParameters, InheritingParametersIsTheProductsWork)
{
    PartPtr source = NewPart();
    PartPtr part = NewPart();
    EXPECT_TRUE(part->InheritParametersFrom(source.get(), L"1", L"2"));
    // From its construction on, this object receives the call and its answer is returned, so the
    // call without a product has to come first.
    ScriptedCallbackARX product;
    EXPECT_FALSE(part->InheritParametersFrom(source.get(), L"1", L"2"));
    EXPECT_EQ(product.Calls("InheritParameters"), 1);
}

namespace
{
class ParameterAccessTest : public PartDrawingFixture
{
};
} // namespace

// The read-only look-ups check that the part is open for read: on a closed part of a drawing each one is a
// fault of the open protocol, on the part open for read none is.
TEST_F(ParameterAccessTest, ReadOnlyLookUpsAssertThePartOpenForRead)
{
    auto* made = new TKVREntity();
    // Parameters are added before the part joins the drawing, since afterwards it is closed and
    // changing it would need an open for write.
    Add(*made, L"Width", L"A", L"10");
    const AcDbObjectId id = AppendToModelSpace(made);
    const TKVREntity* part = made;
    const struct
    {
        const char* name;
        std::function<void()> lookUp;
    } lookUps[] = {
        {"GetParameterNamed", [&] { part->GetParameterNamed(L"Width"); }},
        {"GetParameterNamedIgnoringCase", [&] { part->GetParameterNamedIgnoringCase(L"width"); }},
        {"GetParameterSymbol", [&] { part->GetParameterSymbol(L"A"); }},
        {"GetParameterFor", [&] { part->GetParameterFor(L"Width", 1); }},
        {"GetPointInfo",
         [&]
         {
             AcGePoint3dArray points;
             AcGeDoubleArray numbers;
             CStringArray names, descriptions;
             part->GetPointInfo(TKVREntity::kHangerPoints, points, numbers, names, descriptions);
         }},
    };
    for (const auto& c : lookUps)
    {
        // Each look-up has a capture of its own, so a missing message can be traced to the look-up
        // by name.
        testing::internal::CaptureStderr();
        c.lookUp();
        EXPECT_NE(testing::internal::GetCapturedStderr().find("read of an object that is not open"),
                  std::string::npos)
            << c.name;
    }
    // Stays open until the end of the test, so the whole second loop runs on a part open for read.
    AcDbObjectPointer<TKVREntity> open(id, AcDb::kForRead);
    // The look-ups hold the earlier pointer, so the second loop proves something only if the
    // opened object is that same part.
    ASSERT_EQ(open.object(), part);
    for (const auto& c : lookUps)
    {
        testing::internal::CaptureStderr();
        c.lookUp();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.name;
    }
}
