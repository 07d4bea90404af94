// Drawable overrules: they take over the host's entry points only while overruling is on and they apply,
// in registration order, and their base operations continue down the chain to the drawable itself.
#include "TestDrawable.h"

#include "gi/AcGiDrawableOverrule.h"
#include "gi/GiRecordingDraw.h"
#include "rx/AcRxClass.h"

#include <gtest/gtest.h>

namespace
{
const AcGePoint3d kLine[2] = {{0, 0, 0}, {1, 0, 0}};

// A drawable of a run-time class of its own, so that overrules can be registered for it alone.
class OverruledDrawable : public TestDrawable
{
public:
    static AcRxClass* Class()
    {
        static AcRxClass* const cls = newAcRxClass(L"GiOverruledDrawable", L"AcGiDrawable");
        return cls;
    }
    AcRxClass* isA() const override { return Class(); }
};

// Draws a circle of its own colour first, then lets the chain go on (or stops it).
class CircleOverrule : public AcGiDrawableOverrule
{
public:
    CircleOverrule(Adesk::UInt16 color, bool applicable = true, bool goOn = true)
        : m_color(color), m_applicable(applicable), m_goOn(goOn)
    {
    }
    bool isApplicable(const AcRxObject*) const override { return m_applicable; }
    Adesk::Boolean worldDraw(AcGiDrawable* subject, AcGiWorldDraw* wd) override
    {
        wd->subEntityTraits().setColor(m_color);
        wd->geometry().circle(AcGePoint3d::kOrigin, 1.0, AcGeVector3d::kZAxis);
        return m_goOn ? AcGiDrawableOverrule::worldDraw(subject, wd) : Adesk::kTrue;
    }

private:
    Adesk::UInt16 m_color;
    bool m_applicable;
    bool m_goOn;
};

class DrawableOverrule : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_drawable.viewport = [](AcGiViewportDraw* vd) { vd->geometry().polyline(2, kLine); };
    }
    void TearDown() override
    {
        for (AcRxOverrule* overrule : m_added)
            AcRxOverrule::removeOverrule(OverruledDrawable::Class(), overrule);
        AcRxOverrule::setIsOverruling(false);
    }
    void Add(AcRxOverrule* overrule, bool last = false)
    {
        ASSERT_EQ(AcRxOverrule::addOverrule(OverruledDrawable::Class(), overrule, last), Acad::eOk);
        m_added.push_back(overrule);
    }
    std::vector<Adesk::UInt16> CircleColors(const GiDisplayList& list) const
    {
        std::vector<Adesk::UInt16> colors;
        for (const GiDisplayItem* item : list.ofType(GiPrimitive::kCircle))
            colors.push_back(item->traits.color);
        return colors;
    }

    OverruledDrawable m_drawable;
    std::vector<AcRxOverrule*> m_added;
};
} // namespace

TEST_F(DrawableOverrule, AppliesOnlyWhileOverrulingIsOn)
{
    CircleOverrule overrule(1);
    Add(&overrule);
    GiDisplayList list = RecordDrawable(&m_drawable);
    EXPECT_EQ(list.count(GiPrimitive::kCircle), 0u);

    AcRxOverrule::setIsOverruling(true);
    list = RecordDrawable(&m_drawable);
    EXPECT_EQ(list.count(GiPrimitive::kCircle), 1u);
    EXPECT_EQ(list.count(GiPrimitive::kPolyline), 1u)
        << "the base operation reaches the drawable's own drawing";
    EXPECT_EQ(m_drawable.worldCalls, 2);

    TestDrawable other; // a plain drawable is not of the overruled class
    EXPECT_EQ(RecordDrawable(&other).count(GiPrimitive::kCircle), 0u);
}

TEST_F(DrawableOverrule, ChainRunsInRegistrationOrderAndSkipsInapplicableOverrules)
{
    CircleOverrule first(1), skipped(2, false), last(3);
    Add(&first);
    Add(&skipped, true);
    Add(&last, true);
    AcRxOverrule::setIsOverruling(true);
    const GiDisplayList list = RecordDrawable(&m_drawable);
    EXPECT_EQ(CircleColors(list), (std::vector<Adesk::UInt16>{1, 3}));
    EXPECT_EQ(list.count(GiPrimitive::kPolyline), 1u);
}

// An overrule that completes the world draw without calling the base stops the chain: neither later
// overrules nor the drawable's own drawing run.
TEST_F(DrawableOverrule, OverruleThatDoesNotCallTheBaseStopsTheChain)
{
    CircleOverrule stop(1, true, false), later(3);
    Add(&stop);
    Add(&later, true);
    AcRxOverrule::setIsOverruling(true);
    const GiDisplayList list = RecordDrawable(&m_drawable);
    EXPECT_EQ(CircleColors(list), (std::vector<Adesk::UInt16>{1}));
    EXPECT_EQ(m_drawable.worldCalls, 0);
    EXPECT_EQ(m_drawable.viewportCalls, 0);
}
