// The truss's diagonal nodes and grips, its verticals at top or bottom nodes, the width symbols it hands its
// members and the plan outline of a top view.
#include "formula/Parameter.h"
#include "geometry/GeomExtrusion.h"
#include "geometry/GeomTruss.h"
#include "db/AcDbExtents.h"
#include "gi/GiRecordingDraw.h"
#include "part/TKVREntity.h"

#include "GeometryTestSupport.h"
#include "support/DisplayedKeys.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

namespace
{
GeomExtrusion* NewMember(const wchar_t* size)
{
    auto* member = new GeomExtrusion();
    member->m_strProfile.Format(L"0 0 0,0 %s 0,0 %s %s,0 0 %s,0 0 0", size, size, size, size);
    member->m_strLength = L"[L]";
    return member;
}

// A part holding one truss of length "[LEN]" (100), end offset 5, spacing 20 and height 10.
class TrussTest : public GeometryTest
{
protected:
    TrussTest()
    {
        for (const auto& [name, symbol, value] :
             {std::tuple{L"Length", L"LEN", L"100"}, std::tuple{L"Overhang", L"OH", L"5"},
              std::tuple{L"Displacement", L"DSP", L"0"}, std::tuple{L"Height", L"HT", L"10"}})
            m_part->AddParameter(name, symbol, value, Parameter::kLength, L"", L"", false, false, false,
                                 false, L"");
        m_truss = new GeomTruss();
        m_truss->m_strLength = L"[LEN]";
        m_truss->m_strEndOffset = L"[OH]";
        m_truss->m_strDiagonalSpacing = L"20";
        m_truss->m_strHeight = L"[HT]";
        m_truss->m_strDisplacement = L"[DSP]";
        m_part->AddGeometry(m_truss);
    }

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
