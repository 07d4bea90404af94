// The truss's diagonal nodes and grips, its verticals at top or bottom nodes, the width symbols it hands its
// members and the plan outline of a top view.
#include "formula/Parameter.h"
#include "geometry/GeomExtrusion.h"
#include "geometry/GeomTruss.h"
#include "db/AcDbExtents.h"
#include "gi/GiRecordingDraw.h"
#include "part/TKVREntity.h"

#include "GeometryTestSupport.h"
#include "part/PartTestSupport.h"
#include "support/DisplayedKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace
{
GeomExtrusion* NewMember(const wchar_t* size)
{
    auto* member = new GeomExtrusion();
    member->m_strProfile.Format(L"0 0 0,0 %s 0,0 %s %s,0 0 %s,0 0 0", size, size, size, size);
    member->m_strLength = L"[L]";
    return member;
}

// A truss of length "[LEN]" (100), end offset 5, spacing 20 and height 10 added to the part, its lengths
// written k times larger (k = 25.4 for a metric part).
GeomTruss* AddTruss(TKVREntity& part, double k = 1.0)
{
    for (const auto& [name, symbol, value] :
         {std::tuple{L"Length", L"LEN", 100.0}, std::tuple{L"Overhang", L"OH", 5.0},
          std::tuple{L"Displacement", L"DSP", 0.0}, std::tuple{L"Height", L"HT", 10.0}})
        part.AddParameter(name, symbol, std::to_wstring(value * k).c_str(), Parameter::kLength, L"", L"",
                          false, false, false, false, L"");
    auto* truss = new GeomTruss();
    truss->m_strLength = L"[LEN]";
    truss->m_strEndOffset = L"[OH]";
    truss->m_strDiagonalSpacing = std::to_wstring(20.0 * k).c_str();
    truss->m_strHeight = L"[HT]";
    truss->m_strDisplacement = L"[DSP]";
    part.AddGeometry(truss);
    return truss;
}

// A part holding one truss (AddTruss).
class TrussTest : public GeometryTest
{
protected:
    TrussTest() { m_truss = AddTruss(*m_part); }

    AcArray<AcGePoint3d> Grips() const
    {
        m_part->ResetParameterValueMapCache();
        AcArray<AcGePoint3d> grips;
        m_truss->GetGripPoints(grips);
        return grips;
    }

    std::unique_ptr<TKVREntity> m_part{new TKVREntity()};
    GeomTruss* m_truss = nullptr;
};

int CountShells(const GiDisplayList& list)
{
    int shells = 0;
    for (std::size_t i = 0; i < list.size(); ++i)
        shells += list[i].primitive == GiPrimitive::kShell ? 1 : 0;
    return shells;
}
} // namespace

// Span 90 in panels of at most 20: 5 panels, 11 nodes 9 apart, the odd ones on the bottom chord; the grips
// are the bottom chord's start, the end, and every node but the last.
TEST_F(TrussTest, DiagonalNodesAndGrips)
{
    EXPECT_EQ(m_truss->NumGripPoints(), 12);
    const AcArray<AcGePoint3d> grips = Grips();
    ASSERT_EQ(grips.length(), 12);
    ExpectPointNear(grips[0], AcGePoint3d(0, 0, -10));
    ExpectPointNear(grips[1], AcGePoint3d(100, 0, 0));
    for (int i = 0; i < 10; ++i)
        ExpectPointNear(grips[2 + i], AcGePoint3d(5 + 9 * i, 0, i % 2 == 0 ? 0 : -10));

    m_truss->m_strDiagonalSpacing = L"0";
    EXPECT_EQ(m_truss->NumGripPoints(), 1);
    EXPECT_EQ(Grips().length(), 1);
}

// A moved node keeps its x; shortening the truss past it forgets it.
TEST_F(TrussTest, MovedNodesAndShortening)
{
    GeomTruss::DiagonalOffsets offsets;
    offsets.SetAt(3, 30.0);
    m_truss->SetDiagonalOffsetsMap(offsets);
    AcArray<AcGePoint3d> grips = Grips();
    EXPECT_DOUBLE_EQ(grips[2 + 3].x, 30.0);
    EXPECT_DOUBLE_EQ(grips[2 + 4].x, 41.0);

    // A node grip moves its node between its neighbours.
    m_truss->MoveGripPoint(2 + 4, AcGeVector3d(100, 0, 0));
    m_truss->GetDiagonalOffsetsMap(offsets);
    double x = 0.0;
    ASSERT_TRUE(offsets.Lookup(4, x));
    EXPECT_DOUBLE_EQ(x, 50.0);

    m_truss->MoveGripPoint(1, AcGeVector3d(-66, 0, 0)); // length 34: nodes beyond 29 are forgotten
    EXPECT_DOUBLE_EQ(m_part->GetParameterNamed(L"Length")->ValueAsDouble(), 34.0);
    m_truss->GetDiagonalOffsetsMap(offsets);
    EXPECT_FALSE(offsets.Lookup(3, x));
    EXPECT_FALSE(offsets.Lookup(4, x));
}

// The first node's grip (the overhang) stops at the second node and at 0.
TEST_F(TrussTest, OverhangGripStaysBetweenZeroAndTheSecondNode)
{
    Grips();
    m_truss->MoveGripPoint(2, AcGeVector3d(50, 0, 0));
    EXPECT_DOUBLE_EQ(m_part->GetParameterNamed(L"Overhang")->ValueAsDouble(), 14.0);
    Grips();
    m_truss->MoveGripPoint(2, AcGeVector3d(-100, 0, 0));
    EXPECT_DOUBLE_EQ(m_part->GetParameterNamed(L"Overhang")->ValueAsDouble(), 0.0);
}

TEST_F(TrussTest, VerticalsAtTopOrBottomNodes)
{
    m_truss->m_strVerticalBeamName = L"Post";
    m_truss->m_verticalBeams.append(NewMember(L"0.5"));
    const struct
    {
        const wchar_t* atTop;
        const wchar_t* atBottom;
        int members;
    } cases[] = {{L"No", L"Yes", 5}, {L"Yes", L"No", 4}, {L"Yes", L"Yes", 9}, {L"No", L"No", 0}};
    for (const auto& c : cases)
    {
        m_truss->m_strVerticalsAtTopNodes = c.atTop;
        m_truss->m_strVerticalsAtBottomNodes = c.atBottom;
        EXPECT_EQ(CountShells(RecordDrawable(m_part.get(), AcGeVector3d(1, 1, 1))), c.members)
            << c.atTop << "/" << c.atBottom;
    }
}

// Chords take the web's width in "S" only where their map has that entry; a top view without hiding draws
// the 4-point outline of the extents, and draw type 1 draws nothing.
TEST_F(TrussTest, WidthSymbolsAndTopView)
{
    m_truss->m_strTopBeamName = L"Chord";
    m_truss->m_topBeams.append(NewMember(L"2"));
    m_truss->m_strAngleBeamName = L"Web";
    m_truss->m_angleBeams.append(NewMember(L"1"));
    m_truss->m_topMap[L"S"] = Symbol(L"0", 0.0);

    const GiDisplayList side = RecordDrawable(m_part.get(), AcGeVector3d(1, 1, 1));
    EXPECT_EQ(CountShells(side), 1 + 10); // the top chord and one web member per panel
    const Symbol* width = m_truss->m_topMap.Find(L"S");
    ASSERT_NE(width, nullptr);
    EXPECT_DOUBLE_EQ(width->Value(), 1.0);
    EXPECT_FALSE(m_truss->m_bottomMap.Contains(L"S"));

    const GiDisplayList top = RecordDrawable(m_part.get(), AcGeVector3d::kZAxis);
    ASSERT_EQ(top.size(), 1u) << top.describe();
    EXPECT_EQ(top[0].primitive, GiPrimitive::kPolygon);
    EXPECT_EQ(top[0].points.size(), 4u);

    m_truss->Draw(m_context.Draw(), 2, AcGeVector3d(1, 1, 1), false, false, TKVREntity::kDrawLineExtras);
    EXPECT_TRUE(m_context.List().empty());
}

// The extents are what the members show: a named member whose display is off (a clearance around the top
// chord) adds nothing, so the plan outline of a top view keeps to the chord.
TEST_F(TrussTest, ExtentsAndPlanOutlineCountOnlyTheMembersOnDisplay)
{
    m_truss->m_strTopBeamName = L"Chord";
    m_truss->m_topBeams.append(NewMember(L"2"));
    GeomExtrusion* clearance = NewMember(L"50");
    clearance->m_strName = L"Clearance";
    m_truss->m_topBeams.append(clearance);
    const auto across = [&]()
    {
        AcDbExtents extents;
        m_truss->getGeomExtents(extents);
        EXPECT_NEAR(extents.maxPoint().x - extents.minPoint().x, 100.0, 1e-9);
        return extents.maxPoint().y - extents.minPoint().y;
    };
    {
        const DisplayedKeys shown({L"Clearance"});
        EXPECT_NEAR(across(), 50.0, 1e-9);
    }
    const DisplayedKeys hidden({});
    EXPECT_NEAR(across(), 2.0, 1e-9);
    const GiDisplayList top = RecordDrawable(m_part.get(), AcGeVector3d::kZAxis);
    ASSERT_EQ(top.size(), 1u) << top.describe();
    AcDbExtents outline;
    for (const AcGePoint3d& p : top[0].worldPoints())
        outline.addPoint(p);
    EXPECT_NEAR(outline.maxPoint().y - outline.minPoint().y, 2.0, 1e-9);
}

namespace
{
class TrussPlanTest : public PartDrawingFixture
{
};
} // namespace

// Seen from above, a truss however it lies (turned about X or Y, turned over, turned about Z) in a part of
// either unit system in a drawing of either shows one rectangle at its members' top that just covers their
// projection: a truss lying on its side shows its full height, not its top face seen edge-on.
TEST_F(TrussPlanTest, PlanOutlineCoversTheMembersProjectionHoweverTheTrussLies)
{
    const struct
    {
        const char* name;
        AcGeMatrix3d turn;
    } placements[] = {
        {"level", AcGeMatrix3d::kIdentity},
        {"30 degrees about X", AcGeMatrix3d::rotation(M_PI / 6.0, AcGeVector3d::kXAxis)},
        {"lying on its side", AcGeMatrix3d::rotation(M_PI / 2.0, AcGeVector3d::kXAxis)},
        {"turned over", AcGeMatrix3d::rotation(M_PI, AcGeVector3d::kXAxis)},
        {"30 degrees about Y", AcGeMatrix3d::rotation(M_PI / 6.0, AcGeVector3d::kYAxis)},
        {"standing on end", AcGeMatrix3d::rotation(M_PI / 2.0, AcGeVector3d::kYAxis)},
        {"on its side, turned about Z", AcGeMatrix3d::rotation(M_PI / 4.0, AcGeVector3d::kZAxis) *
                                            AcGeMatrix3d::rotation(M_PI / 2.0, AcGeVector3d::kXAxis)},
    };
    for (const UnitPairing& pairing : kUnitPairings)
        for (const auto& placement : placements)
        {
            Data().GetDrawingSettings()->m_eUnitSystem = pairing.drawingUnits;
            const double k = PerInch(pairing.partUnits);
            const double d = PerInch(pairing.drawingUnits);
            std::unique_ptr<TKVREntity> part(new TKVREntity());
            part->m_eUnitSystem = pairing.partUnits;
            GeomTruss* truss = AddTruss(*part, k);
            truss->m_strTopBeamName = L"Chord";
            truss->m_topBeams.append(NewMember(std::to_wstring(2.0 * k).c_str()));
            truss->m_strBottomBeamName = L"Chord";
            truss->m_bottomBeams.append(NewMember(std::to_wstring(2.0 * k).c_str()));
            truss->m_strAngleBeamName = L"Web";
            truss->m_angleBeams.append(NewMember(std::to_wstring(1.0 * k).c_str()));
            const AcGeMatrix3d world = AcGeMatrix3d::translation(AcGeVector3d(7, -3, 4) * d) * placement.turn;
            part->SetRawXform(
                TKVRDrawingSettings::ConvertFromDrawingToObject(
                    pairing.drawingUnits, TKVRDrawingSettings::UnitSystem(pairing.partUnits), world),
                false);
            const std::string where = std::string(pairing.name) + ", " + placement.name;

            std::vector<AcGePoint3d> members;
            for (const GiDisplayItem& item : RecordDrawable(part.get(), AcGeVector3d(1, 2, 3)))
                for (const AcGePoint3d& p : item.worldPoints())
                    members.push_back(p);
            ASSERT_FALSE(members.empty()) << where;
            const GiDisplayList plan = RecordDrawable(part.get(), AcGeVector3d::kZAxis);
            ASSERT_EQ(plan.size(), 1u) << where << plan.describe();
            const std::vector<AcGePoint3d> outline = plan[0].worldPoints();
            ASSERT_EQ(outline.size(), 4u) << where;

            const double tolerance = 1e-7 * d;
            double top = -HUGE_VAL;
            for (const AcGePoint3d& p : members)
                top = std::max(top, p.z);
            for (const AcGePoint3d& corner : outline)
                EXPECT_NEAR(corner.z, top, tolerance) << where;
            // The rectangle's sides, and how far the members reach along them.
            const AcGeVector3d along = outline[1] - outline[0];
            const AcGeVector3d across = outline[3] - outline[0];
            EXPECT_NEAR(along.dotProduct(across), 0.0, tolerance * along.length()) << where;
            EXPECT_NEAR((outline[2] - outline[1] - across).length(), 0.0, tolerance) << where;
            for (const auto& [side, name] : {std::pair{along, "along"}, std::pair{across, "across"}})
            {
                ASSERT_GT(side.length(), tolerance) << where << ", " << name;
                const AcGeVector3d unit = side.normal();
                double lo = HUGE_VAL, hi = -HUGE_VAL;
                for (const AcGePoint3d& p : members)
                {
                    const double at = (p - outline[0]).dotProduct(unit);
                    lo = std::min(lo, at);
                    hi = std::max(hi, at);
                }
                EXPECT_NEAR(lo, 0.0, tolerance) << where << ", " << name;
                EXPECT_NEAR(hi, side.length(), tolerance) << where << ", " << name;
            }
        }
}
