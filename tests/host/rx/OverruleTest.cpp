// Overrule registration and the chain of overrules that applies to an object through its class's parents.
#include "rx/AcRxClass.h"
#include "rx/AcRxOverrule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// An overrule with a label to recognise it by and a fixed answer to isApplicable, so a test can
// state the expected chain as a list of names.
class Named : public AcRxOverrule
{
public:
    explicit Named(std::string name, bool applicable = true)
        : m_name(std::move(name)), m_applicable(applicable)
    {
    }
    bool isApplicable(const AcRxObject*) const override { return m_applicable; }
    std::string m_name;
    bool m_applicable;
};

} // namespace

// A second kind of overrule, as the drawing interfaces derive their own.
class OverruleTestOtherKind : public Named
{
public:
    ACRX_DECLARE_MEMBERS(OverruleTestOtherKind);
    using Named::Named;
};
// The run-time parent is AcRxOverrule although the C++ base is Named, because Named declares no
// run-time class of its own. Asking for AcRxOverrule therefore finds this kind too, while asking
// for this kind leaves plain Named overrules out.
ACRX_NO_CONS_DEFINE_MEMBERS(OverruleTestOtherKind, AcRxOverrule)

class OverruleTestBase : public AcRxObject
{
public:
    ACRX_DECLARE_MEMBERS(OverruleTestBase);
};
ACRX_CONS_DEFINE_MEMBERS(OverruleTestBase, AcRxObject, L"")

class OverruleTestDerived : public OverruleTestBase
{
public:
    ACRX_DECLARE_MEMBERS(OverruleTestDerived);
};
// The parent named here is the link by which a chain climbs from the derived class to
// OverruleTestBase.
ACRX_CONS_DEFINE_MEMBERS(OverruleTestDerived, OverruleTestBase, L"")

namespace
{
// The cast is valid only for chains made of Named objects, so every overrule registered in these
// tests has to derive from Named.
std::vector<std::string> Names(const std::vector<AcRxOverrule*>& chain)
{
    std::vector<std::string> names;
    for (AcRxOverrule* o : chain)
        names.push_back(static_cast<Named*>(o)->m_name);
    return names;
}

// Registrations and the overruling switch are static and outlive a test, while the overrules
// themselves are members of the fixture. Each test therefore starts with overruling on and ends
// with its overrules unregistered and the switch off.
class RxOverrule : public ::testing::Test
{
protected:
    void SetUp() override { AcRxOverrule::setIsOverruling(true); }
    void TearDown() override
    {
        // Covers all five overrules whether or not the test registered them, because the
        // registrations are pointers to members that are destroyed right after this. An overrule
        // added to the fixture has to be added to this list too.
        for (Named* o :
             std::initializer_list<Named*>{&onDerived, &onDerivedLast, &onBase, &inapplicable, &other})
            AcRxOverrule::removeEverywhere(o);
        AcRxOverrule::setIsOverruling(false);
    }

    // "inapplicable" refuses every object, so it can be registered on a class and still must not
    // turn up among the applicable overrules.
    Named onDerived{"derived"}, onDerivedLast{"derivedLast"}, onBase{"base"}, inapplicable{"no", false};
    OverruleTestOtherKind other{"other"};
    OverruleTestDerived derivedObject;
    OverruleTestBase baseObject;
};

TEST_F(RxOverrule, ChainRunsFromTheObjectsClassUpThroughItsParents)
{
    // Without the last argument an overrule goes to the front of its class's list, and with true
    // to the end. The derived class's list thus grows from derivedLast to derived, derivedLast,
    // and then gets "no" and "other" behind them.
    ASSERT_EQ(AcRxOverrule::addOverrule(OverruleTestBase::desc(), &onBase), Acad::eOk);
    ASSERT_EQ(AcRxOverrule::addOverrule(OverruleTestDerived::desc(), &onDerivedLast), Acad::eOk);
    ASSERT_EQ(AcRxOverrule::addOverrule(OverruleTestDerived::desc(), &onDerived), Acad::eOk); // put first
    ASSERT_EQ(AcRxOverrule::addOverrule(OverruleTestDerived::desc(), &inapplicable, true), Acad::eOk);
    ASSERT_EQ(AcRxOverrule::addOverrule(OverruleTestDerived::desc(), &other, true), Acad::eOk);

    // overrulesOf gives one class's own list as registered: "no" is in it although it applies to
    // nothing, and the parent's "base" is not.
    EXPECT_EQ(Names(AcRxOverrule::overrulesOf(OverruleTestDerived::desc())),
              (std::vector<std::string>{"derived", "derivedLast", "no", "other"}));
    // For an object, "no" is filtered out and the parent's list follows the class's own, so "base"
    // comes last although it was registered first.
    EXPECT_EQ(Names(AcRxOverrule::applicableOverrules(&derivedObject, AcRxOverrule::desc())),
              (std::vector<std::string>{"derived", "derivedLast", "other", "base"}));
    // Only overrules of the kind asked for; the parent's overrules apply to a parent object only.
    EXPECT_EQ(Names(AcRxOverrule::applicableOverrules(&derivedObject, OverruleTestOtherKind::desc())),
              (std::vector<std::string>{"other"}));
    EXPECT_EQ(Names(AcRxOverrule::applicableOverrules(&baseObject, AcRxOverrule::desc())),
              (std::vector<std::string>{"base"}));

    // Walking the chain one overrule at a time, as an overrule's default operation calls the next.
    std::vector<std::string> walked;
    // Null starts the walk, each overrule found is handed back to get the one after it, and null
    // ends it. The result must match the list from applicableOverrules.
    for (AcRxOverrule* o = AcRxOverrule::nextOverrule(&derivedObject, AcRxOverrule::desc(), nullptr);
         o != nullptr; o = AcRxOverrule::nextOverrule(&derivedObject, AcRxOverrule::desc(), o))
        walked.push_back(static_cast<Named*>(o)->m_name);
    EXPECT_EQ(walked, (std::vector<std::string>{"derived", "derivedLast", "other", "base"}));
    EXPECT_TRUE(AcRxOverrule::hasOverrule(&baseObject, AcRxOverrule::desc()));
    // "other" is registered on the derived class only, and a chain climbs to parents but not down
    // to children, so a base object has none of that kind.
    EXPECT_FALSE(AcRxOverrule::hasOverrule(&baseObject, OverruleTestOtherKind::desc()));
}

TEST_F(RxOverrule, OverrulingSwitchDuplicatesAndRemoval)
{
    // onBase goes on both classes here, so the chain of a derived object meets it twice. A second
    // registration on the same class is refused instead.
    ASSERT_EQ(AcRxOverrule::addOverrule(OverruleTestBase::desc(), &onBase), Acad::eOk);
    // The same overrule on the parent class too is called once.
    ASSERT_EQ(AcRxOverrule::addOverrule(OverruleTestDerived::desc(), &onBase), Acad::eOk);
    EXPECT_EQ(AcRxOverrule::addOverrule(OverruleTestBase::desc(), &onBase), Acad::eDuplicateKey);
    EXPECT_EQ(AcRxOverrule::addOverrule(nullptr, &onBase), Acad::eNullPtr);
    EXPECT_EQ(Names(AcRxOverrule::applicableOverrules(&derivedObject, nullptr)),
              (std::vector<std::string>{"base"}));

    // Switching off hides the overrules from lookups but keeps the registrations: the removals
    // further down still find them.
    AcRxOverrule::setIsOverruling(false);
    EXPECT_FALSE(AcRxOverrule::isOverruling());
    EXPECT_TRUE(AcRxOverrule::applicableOverrules(&derivedObject, nullptr).empty());
    EXPECT_EQ(AcRxOverrule::nextOverrule(&derivedObject, nullptr, nullptr), nullptr);
    AcRxOverrule::setIsOverruling(true);

    // Removal concerns one class at a time. After it a second try finds nothing, yet the derived
    // object still gets "base" through its parent class.
    EXPECT_EQ(AcRxOverrule::removeOverrule(OverruleTestDerived::desc(), &onBase), Acad::eOk);
    EXPECT_EQ(AcRxOverrule::removeOverrule(OverruleTestDerived::desc(), &onBase), Acad::eKeyNotFound);
    EXPECT_EQ(Names(AcRxOverrule::applicableOverrules(&derivedObject, nullptr)),
              (std::vector<std::string>{"base"}));
    EXPECT_EQ(AcRxOverrule::removeOverrule(OverruleTestBase::desc(), &onBase), Acad::eOk);
    // Looks at the registrations of the whole process, so it also relies on earlier tests having
    // taken theirs out in TearDown.
    EXPECT_TRUE(AcRxOverrule::allOverrules().empty());
}

TEST_F(RxOverrule, DeletingAClassDropsItsOverrules)
{
    // A class made at run time can be deleted without harming the classes that the other tests
    // share. TearDown later calls removeEverywhere for onBase although its registration went with
    // the class.
    AcRxClass* transient = newAcRxClass(L"OverruleTransientClass", L"AcRxObject");
    ASSERT_EQ(AcRxOverrule::addOverrule(transient, &onBase), Acad::eOk);
    deleteAcRxClass(transient);
    EXPECT_TRUE(AcRxOverrule::allOverrules().empty());
}
} // namespace
