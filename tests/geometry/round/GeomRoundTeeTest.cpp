// The round tee drawn from modeler bodies: the plan outline of a branch in the main's plane, the plan of a
// lifted branch and the 3D triangles with and without silhouettes; where the branch reaches for angles,
// collars and a reducing main; the guards.
#include "geometry/round/GeomRoundTee.h"

#include "../BendHangerCases.h"
#include "RoundTestSupport.h"

#include <algorithm>
#include <cmath>

namespace
{
class GeomRoundTeeTest : public FittingTest
{
protected:
    GeomRoundTeeTest() { m_tee = Add(new GeomRoundTee()); }

    // The largest reach of the branch's shell (the second shell) along its direction from where its axis
    // crosses the main's axis.
    static double BranchReach(const GiDisplayItem& branch, const AcGePoint3d& crossing,
                              const AcGeVector3d& along)
    {
        double reach = -1e300;
        for (const AcGePoint3d& p : branch.points)
            reach = std::max(reach, (p - crossing).dotProduct(along));
        return reach;
    }

    GeomRoundTee* m_tee = nullptr;
};

std::string Kinds(const GiDisplayList& list)
{
    std::string kinds;
    for (const GiDisplayItem& item : list)
        kinds += item.primitive == GiPrimitive::kShell      ? 'S'
                 : item.primitive == GiPrimitive::kPolyline ? 'l'
                                                            : '?';
    return kinds;
}
} // namespace

TEST_F(GeomRoundTeeTest, PlanOutlineOfABranchInTheMainsPlane)
{
    const GiDisplayList plan = DrawOf(*m_tee, AcGeVector3d::kZAxis);
    ASSERT_FALSE(plan.empty());
    EXPECT_EQ(Kinds(plan), std::string(plan.size(), 'l'));
    AcGePoint3d low;
    AcGePoint3d high;
    ASSERT_TRUE(plan.worldExtents(low, high));
    // The main from x = 0 to 1, the branch around x = 0.9 reaching y = 1.0, everything flattened.
    EXPECT_NEAR(low.x, 0.0, 1e-6);
    EXPECT_NEAR(low.y, -0.5, 0.01);
    EXPECT_NEAR(high.y, 1.0, 1e-6);
    EXPECT_NEAR(high.x, 1.3, 0.01);
    EXPECT_NEAR(low.z, 0.0, 1e-9);
    EXPECT_NEAR(high.z, 0.0, 1e-9);
    // No edge of the main is drawn across the branch's mouth (beyond the main's end the trimmed branch
    // shows its own edge there).
    for (const GiDisplayItem& item : plan)
    {
        const AcGePoint3d middle = item.points[0] + (item.points[1] - item.points[0]) / 2.0;
        EXPECT_FALSE(middle.x > 0.55 && middle.x < 0.95 && std::fabs(middle.y - 0.5) < 0.01)
            << plan.describe();
    }
}

TEST_F(GeomRoundTeeTest, PathsByViewAndLift)
{
    m_tee->m_strBranchHeight = L"0.1";
    const GiDisplayList lifted = DrawOf(*m_tee, AcGeVector3d::kZAxis);
    ASSERT_EQ(Kinds(lifted), "SS");
    // No silhouettes in plan, whatever the toggle: the same edges with the toggle off.
    GeomHelper::PushEdgeLineToggles(false, false, false);
    const GiDisplayList liftedPlain = DrawOf(*m_tee, AcGeVector3d::kZAxis);
    EXPECT_EQ(VisibleEdges(lifted[1]), VisibleEdges(liftedPlain[1]));
    GeomHelper::PopEdgeLineToggles();

    m_tee->m_strBranchHeight = L"0";
    const GiDisplayList iso = DrawOf(*m_tee, AcGeVector3d(1, 1, 1));
    ASSERT_EQ(Kinds(iso), "SS");
    GeomHelper::PushEdgeLineToggles(true, false, true);
    const GiDisplayList isoPlain = DrawOf(*m_tee, AcGeVector3d(1, 1, 1));
    ASSERT_EQ(Kinds(isoPlain), "SS");
    EXPECT_GT(VisibleEdges(iso[0]), VisibleEdges(isoPlain[0]));
    EXPECT_FALSE(m_tee->HasSilhouetteLines());
    // hideOrShade leaves the plan paths for the triangles.
    EXPECT_EQ(Kinds(DrawOf(*m_tee, AcGeVector3d::kZAxis, true)), "SS");
}

// One tee that exercises the branch's construction at once: a reducing main (its radius where the branch
// meets it interpolated) and a branch at 45 degrees (crossing the main's axis short of where it meets the
// surface), moved by the origin through the model transform; then a square branch with a collar.
TEST_F(GeomRoundTeeTest, BranchReachOnAReducingMainForAnAngleAndACollar)
{
    m_tee->m_strOrigin = L"10 20 30";
    m_tee->m_strMainAxis = L"2 0 0";
    m_tee->m_strMainRadius1 = L".6";
    m_tee->m_strMainRadius2 = L".4";
    m_tee->m_strBranchAngle = L"45";
    const GiDisplayList list = DrawOf(*m_tee, AcGeVector3d(1, 1, 1));
    ASSERT_EQ(Kinds(list), "SS");
    ExpectPointNear(list[0].modelToWorld * AcGePoint3d::kOrigin, AcGePoint3d(10, 20, 30));
    const double sine = std::sin(std::numbers::pi / 4);
    const double meet = 0.5 + 0.4 / sine;
    const double radius = (0.6 * (2 - meet) + 0.4 * meet) / 2;
    const double crossing = meet - radius;
    const AcGeVector3d along(sine, sine, 0);
    EXPECT_NEAR(BranchReach(list[1], AcGePoint3d(crossing, 0, 0), along), radius * std::sqrt(2.0) + 0.5,
                1e-6);

    m_tee->m_strBranchAngle = L"90";
    m_tee->m_strBranchCollar = L".25";
    const GiDisplayList collared = DrawOf(*m_tee, AcGeVector3d(1, 1, 1));
    ASSERT_EQ(Kinds(collared), "SS");
    const double square = (0.6 * 1.1 + 0.4 * 0.9) / 2;
    EXPECT_NEAR(BranchReach(collared[1], AcGePoint3d(0.9, 0, 0), AcGeVector3d::kYAxis), square + 0.5 + 0.25,
                1e-6);
}

TEST_F(GeomRoundTeeTest, GuardsAndTheBalancedTransform)
{
    const struct
    {
        const char* name;
        const wchar_t* axis;
        const wchar_t* angle;
        const wchar_t* length;
        TKVREntity::DrawType drawType;
    } cases[] = {
        {"a main of no length", L"0 0 0", L"90", L".5", TKVREntity::kDrawAll},
        {"line extras", L"1 0 0", L"90", L".5", TKVREntity::kDrawLineExtras},
        {"a branch along the main", L"1 0 0", L"0", L".5", TKVREntity::kDrawAll},
        {"a branch turned back along it", L"1 0 0", L"180", L".5", TKVREntity::kDrawAll},
        {"a branch of no length", L"1 0 0", L"90", L"0", TKVREntity::kDrawAll},
    };
    for (const auto& c : cases)
    {
        m_tee->m_strMainAxis = c.axis;
        m_tee->m_strBranchAngle = c.angle;
        m_tee->m_strBranchLength = c.length;
        GiDisplayList list;
        GiRecordingDraw recorder(list);
        m_tee->Draw(&recorder.viewportDraw(), 1, AcGeVector3d(1, 1, 1), false, false, c.drawType);
        EXPECT_TRUE(list.empty()) << c.name;
        EXPECT_EQ(recorder.modelTransformDepth(), 0u) << c.name;
        EXPECT_EQ(recorder.unbalancedPops(), 0) << c.name;
    }
    // A radius the modeler refuses (a cone of no size) ends the drawing with the transform popped.
    m_tee->m_strMainAxis = L"1 0 0";
    m_tee->m_strBranchAngle = L"90";
    m_tee->m_strBranchLength = L".5";
    m_tee->m_strMainRadius1 = m_tee->m_strMainRadius2 = L"0";
    GiDisplayList list;
    GiRecordingDraw recorder(list);
    m_tee->Draw(&recorder.viewportDraw(), 1, AcGeVector3d(1, 1, 1), false, false, TKVREntity::kDrawAll);
    EXPECT_EQ(recorder.modelTransformDepth(), 0u);
}

// The bodies a tee keeps for its next draw follow its evaluation, whether its texts or the part's values
// change: drawn again in plan and in 3D, in either order, after a change and after the change is undone, it
// draws what a copy of it that never drew draws.
TEST_F(GeomRoundTeeTest, KeptBodiesFollowTheEvaluation)
{
    AddParameter(L"BR", L".3", Parameter::kLength);
    m_tee->m_strBranchRadius1 = L"[BR]";
    m_tee->m_strBranchAngle = L"70";
    const auto same = [&](const char* step)
    {
        GeomRoundTee fresh(*m_tee);
        for (const AcGeVector3d& view : {AcGeVector3d(1, 1, 1), AcGeVector3d::kZAxis, AcGeVector3d(-1, 2, 1)})
            EXPECT_EQ(DrawOf(*m_tee, view).describe(), DrawOf(fresh, view).describe()) << step;
    };
    same("first draws");
    same("drawn again");
    m_part->GetParameterNamed(L"BR")->SetValue(0.35, true);
    same("a value of the part changed");
    m_tee->m_strMainRadius2 = L".45";
    same("a text changed");
    m_tee->m_strMainRadius2 = L".5";
    m_part->GetParameterNamed(L"BR")->SetValue(0.3, true);
    same("both changed back");
}

// A branch collar (a straight piece of the end radius at the branch end) is an ordinary feature: collared
// tees of a straight or widening branch, slanted either way, on a straight or reducing main, in the main's
// plane or lifted off it, draw their plan and their 3D shells, and the branch reaches through the collar to
// its end, as far as the same tee without a collar reaches plus the collar.
TEST_F(GeomRoundTeeTest, CollaredTeesDraw)
{
    const struct
    {
        const wchar_t* main1;
        const wchar_t* main2;
        const wchar_t* branch1;
        const wchar_t* branch2;
        double degrees;
        const wchar_t* lift;
    } cases[] = {
        {L".5", L".5", L".4", L".4", 45, L"0"},
        {L".6", L".4", L".3", L".35", 60, L"0"},
        {L".5", L".5", L".4", L".4", 120, L"0.05"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message()
                     << "main " << CString(c.main1).GetString() << ", branch "
                     << CString(c.branch1).GetString() << " to " << CString(c.branch2).GetString() << ", "
                     << c.degrees << " degrees, lift " << CString(c.lift).GetString());
        m_tee->m_strMainAxis = L"2 0 0";
        m_tee->m_strMainRadius1 = c.main1;
        m_tee->m_strMainRadius2 = c.main2;
        m_tee->m_strBranchRadius1 = c.branch1;
        m_tee->m_strBranchRadius2 = c.branch2;
        m_tee->m_strBranchAngle = std::to_wstring(c.degrees).c_str();
        m_tee->m_strBranchHeight = c.lift;
        m_tee->m_strBranchPosition = L".6";
        m_tee->m_strBranchCollar = L"0";
        const GiDisplayList plain = DrawOf(*m_tee, AcGeVector3d(1, 1, 1));
        ASSERT_EQ(Kinds(plain), "SS");
        EXPECT_FALSE(DrawOf(*m_tee, AcGeVector3d::kZAxis).empty());
        const double radians = c.degrees * std::numbers::pi / 180;
        const AcGeVector3d along(std::cos(radians), std::sin(radians), 0);
        const double reach = BranchReach(plain[1], AcGePoint3d::kOrigin, along);
        m_tee->m_strBranchCollar = L"0.25";
        const GiDisplayList collared = DrawOf(*m_tee, AcGeVector3d(1, 1, 1));
        ASSERT_EQ(Kinds(collared), "SS");
        EXPECT_NEAR(BranchReach(collared[1], AcGePoint3d::kOrigin, along), reach + 0.25, 1e-6);
        EXPECT_FALSE(DrawOf(*m_tee, AcGeVector3d::kZAxis).empty());
    }
}

// The same tee given in inches and in millimetres, in a drawing of either unit system, draws the same plan
// outline and the same triangles: the modeler works on the tee's size in the drawing, not on its units.
TEST_F(PartInOtherUnitsTest, RoundTeeDrawsAlikeInEitherUnitSystem)
{
    // Every drawn point, item by item.
    const auto draw = [&](const OtherUnits& units, const AcGeVector3d& view)
    {
        auto* tee = Place<GeomRoundTee>(units);
        const auto text = [&](double inch)
        { return CString(std::to_wstring(inch * units.partPerInch).c_str()); };
        tee->m_strMainAxis = text(30) + L" 0 0";
        tee->m_strMainRadius1 = tee->m_strMainRadius2 = text(7);
        tee->m_strBranchPosition = text(10);
        tee->m_strBranchLength = text(8);
        tee->m_strBranchRadius1 = tee->m_strBranchRadius2 = text(5);
        GiDisplayList list;
        GiRecordingDraw recorder(list);
        tee->Draw(&recorder.viewportDraw(), 1, view, false, false, TKVREntity::kDrawAll);
        // In the drawing's units.
        std::vector<std::vector<AcGePoint3d>> items;
        for (const GiDisplayItem& item : list)
        {
            items.emplace_back();
            for (const AcGePoint3d& p : item.points)
                items.back().push_back(AcGePoint3d::kOrigin +
                                       ((item.modelToWorld * p) - AcGePoint3d::kOrigin) *
                                           (units.drawingPerInch / units.partPerInch));
        }
        return items;
    };
    for (const AcGeVector3d& view : {AcGeVector3d::kZAxis, AcGeVector3d(1, 1, 1)})
    {
        for (const OtherUnits& c : kOtherUnits)
        {
            SCOPED_TRACE(c.name);
            // The reference: a part of the drawing's own units.
            const OtherUnits own = {"", c.drawingUnits, c.drawingUnits, c.drawingPerInch, c.drawingPerInch};
            const auto reference = draw(own, view);
            ASSERT_FALSE(reference.empty());
            const auto other = draw(c, view);
            ASSERT_EQ(other.size(), reference.size());
            // Item for item, in whatever order the modeler reports them: each is one of the reference's.
            const double tol = 1e-6 * c.drawingPerInch;
            const auto same = [&](const std::vector<AcGePoint3d>& a, const std::vector<AcGePoint3d>& b)
            {
                if (a.size() != b.size())
                    return false;
                // A shell's triangles come in the modeler's order: the same count over the same extents.
                if (a.size() > 2)
                {
                    const auto extents = [](const std::vector<AcGePoint3d>& points)
                    {
                        AcGePoint3d low(1e300, 1e300, 1e300), high(-1e300, -1e300, -1e300);
                        for (const AcGePoint3d& p : points)
                        {
                            low.set(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
                            high.set(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
                        }
                        return std::pair{low, high};
                    };
                    const auto [lowA, highA] = extents(a);
                    const auto [lowB, highB] = extents(b);
                    return lowA.distanceTo(lowB) <= tol && highA.distanceTo(highB) <= tol;
                }
                const auto along = [&](bool reversed)
                {
                    for (std::size_t k = 0; k < a.size(); ++k)
                        if (a[k].distanceTo(b[reversed ? b.size() - 1 - k : k]) > tol)
                            return false;
                    return true;
                };
                return along(false) || along(true);
            };
            for (std::size_t i = 0; i < other.size(); ++i)
                EXPECT_TRUE(std::any_of(reference.begin(), reference.end(),
                                        [&](const std::vector<AcGePoint3d>& r) { return same(other[i], r); }))
                    << "item " << i;
        }
    }
}

// The open borders of the two shells together: the stretches of polygon edges no other polygon runs along,
// each edge first split at every corner lying on it (a neighbour's longer edge met at a T).
std::vector<std::pair<AcGePoint3d, AcGePoint3d>> OpenBorders(const GiDisplayList& shells, double tol)
{
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> edges;
    std::vector<AcGePoint3d> corners;
    for (const GiDisplayItem& shell : shells)
        for (std::size_t i = 0; i < shell.faceList.size();)
        {
            const std::size_t count = static_cast<std::size_t>(std::abs(shell.faceList[i]));
            for (std::size_t k = 0; k < count; ++k)
            {
                const AcGePoint3d& a = shell.points[static_cast<std::size_t>(shell.faceList[i + 1 + k])];
                const AcGePoint3d& b =
                    shell.points[static_cast<std::size_t>(shell.faceList[i + 1 + (k + 1) % count])];
                edges.emplace_back(a, b);
                corners.push_back(a);
            }
            i += count + 1;
        }
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> pieces;
    for (const auto& [a, b] : edges)
    {
        std::vector<double> cuts = {0.0, 1.0};
        const AcGeVector3d along = b - a;
        for (const AcGePoint3d& c : corners)
        {
            const double t = (c - a).dotProduct(along) / along.lengthSqrd();
            if (t * along.length() > tol && (1 - t) * along.length() > tol &&
                c.distanceTo(a + along * t) <= tol)
                cuts.push_back(t);
        }
        std::sort(cuts.begin(), cuts.end());
        for (std::size_t i = 0; i + 1 < cuts.size(); ++i)
            if ((cuts[i + 1] - cuts[i]) * along.length() > tol)
                pieces.emplace_back(a + along * cuts[i], a + along * cuts[i + 1]);
    }
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> open;
    for (const auto& [a, b] : pieces)
    {
        const auto same = [&](const std::pair<AcGePoint3d, AcGePoint3d>& other)
        {
            return (other.first.distanceTo(a) <= tol && other.second.distanceTo(b) <= tol) ||
                   (other.first.distanceTo(b) <= tol && other.second.distanceTo(a) <= tol);
        };
        if (std::count_if(pieces.begin(), pieces.end(), same) == 1)
            open.emplace_back(a, b);
    }
    return open;
}

// Branches whose mouth reaches past the main's far end (square and at 45 degrees, as wide as the main) or
// ends at it (a branch square to the main whose side runs in the end plane): the shells close on each other,
// their only open borders the main's end rims and the branch's end rim. The main outside the branch opens up
// to the end plane, and the branch's wall beyond the end starts at the end rim.
TEST_F(GeomRoundTeeTest, ShellsCloseWhereTheMouthReachesTheMainsEnd)
{
    const struct
    {
        const wchar_t* radius;
        const wchar_t* angle;
    } cases[] = {{L".4", L"90"}, {L".5", L"90"}, {L".25", L"90"}, {L".375", L"45"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "branch " << c.radius << " at " << c.angle);
        m_tee->m_strBranchRadius1 = m_tee->m_strBranchRadius2 = c.radius;
        m_tee->m_strBranchAngle = c.angle;
        const GiDisplayList iso = DrawOf(*m_tee, AcGeVector3d(1, 1, 1), true);
        ASSERT_EQ(Kinds(iso), "SS");
        const double theta = std::stod(c.angle) * std::numbers::pi / 180;
        const double rb = std::stod(c.radius);
        const double crossing = 0.5 + rb / std::sin(theta) - 0.5 / std::tan(theta);
        const AcGeVector3d along(std::cos(theta), std::sin(theta), 0);
        const AcGePoint3d end =
            AcGePoint3d(crossing, 0, 0) + along * (std::hypot(0.5 / std::tan(theta), 0.5) + 0.5);
        const double tol = 1e-7;
        for (const auto& [a, b] : OpenBorders(iso, tol))
            for (const AcGePoint3d& p : {a, b})
                EXPECT_TRUE(std::fabs(p.x) <= tol || std::fabs(p.x - 1) <= tol ||
                            std::fabs((p - end).dotProduct(along)) <= tol)
                    << "open border at " << p.x << " " << p.y << " " << p.z;
    }
}

// A narrowing branch carried back to the main's axis at its taper may reach the main's wall with its root
// (0.4 to 0.3 and 0.3 to 0.1 on a main of 0.5, square to it, touch it there): the tee draws its plan out to
// the branch's end all the same, and its shells, the branch ending in its own end ring.
TEST_F(GeomRoundTeeTest, NarrowingBranchesThatReachTheMainsWallStillDraw)
{
    for (const auto& [branch1, branch2] : {std::pair{L".4", L".3"}, std::pair{L".3", L".1"}})
    {
        SCOPED_TRACE(::testing::Message() << branch1 << " to " << branch2);
        m_tee->m_strBranchRadius1 = branch1;
        m_tee->m_strBranchRadius2 = branch2;
        const GiDisplayList plan = DrawOf(*m_tee, AcGeVector3d::kZAxis);
        AcGePoint3d low;
        AcGePoint3d high;
        ASSERT_TRUE(plan.worldExtents(low, high));
        // The main's radius and the branch's length out from the main's surface.
        EXPECT_NEAR(high.y, 1.0, 1e-6);
        const GiDisplayList iso = DrawOf(*m_tee, AcGeVector3d(1, 1, 1));
        ASSERT_EQ(Kinds(iso), "SS");
        // The branch's end ring, at y = 1, has the branch's end radius about the branch axis.
        const double crossing = 0.5 + std::stod(branch1);
        double widest = 0.0;
        for (const AcGePoint3d& p : iso[1].points)
            if (std::fabs(p.y - 1.0) < 1e-9)
                widest = std::max(widest, std::hypot(p.x - crossing, p.z));
        EXPECT_NEAR(widest, std::stod(branch2), 1e-6);
    }
}
