// Connecting a part: its anchor points, its connector look-ups (origin, joint parameter, nearest in the view,
// selection marker) and the largest cross-section perimeter.
#include "connectivity/Connector.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbSymbolTable.h"
#include "part/TKVREntity.h"

#include "PartTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace
{
struct End
{
    const wchar_t* name;
    const wchar_t* type;
    const wchar_t* location;
    const wchar_t* out;
    const wchar_t* size1 = L"10";
    const wchar_t* size2 = L"10";
};

TKVREntity* MakePart(std::initializer_list<End> ends, const AcGeMatrix3d& placement = AcGeMatrix3d::kIdentity)
{
    auto* part = new TKVREntity();
    for (const End& end : ends)
    {
        auto* connector = new Connector();
        connector->m_strName = end.name;
        connector->m_strType = end.type;
        connector->m_strLocation = end.location;
        connector->m_strOutVector = end.out;
        connector->m_strSize1 = end.size1;
        connector->m_strSize2 = end.size2;
        part->AddConnector(connector);
    }
    part->SetRawXform(placement, false);
    return part;
}

PartPtr PartWith(std::initializer_list<End> ends, const AcGeMatrix3d& placement = AcGeMatrix3d::kIdentity)
{
    return PartPtr(MakePart(ends, placement));
}
} // namespace

// Where the connectors' inward rays meet: one end gives its own place, opposite ends of a straight piece the
// point halfway, parallel offset ends one point on each ray, rays passing at different heights their meeting
// in plan on each (where they pass closest: a tilted part's points are its level points carried); more than
// four connectors give none. In world coordinates, moved and turned with the part.
TEST(PartAnchorPoints, WhereTheInwardRaysMeet)
{
    const AcGeMatrix3d level = AcGeMatrix3d::translation(AcGeVector3d(100, 0, 0));
    const AcGeMatrix3d tilts[] = {
        AcGeMatrix3d::kIdentity,
        AcGeMatrix3d::rotation(std::numbers::pi / 2, AcGeVector3d::kXAxis, AcGePoint3d(100, 0, 0)),
        AcGeMatrix3d::rotation(std::numbers::pi / 3, AcGeVector3d::kYAxis, AcGePoint3d(100, 0, 0)),
        AcGeMatrix3d::rotation(std::numbers::pi / 6, AcGeVector3d(1, 1, 0), AcGePoint3d(100, 0, 0))};
    const struct
    {
        const char* name;
        std::initializer_list<End> ends;
        std::vector<AcGePoint3d> expected;
    } cases[] = {
        {"one end", {{L"1", L"Round", L"5 0 0", L"-1 0 0"}}, {{105, 0, 0}}},
        {"straight",
         {{L"1", L"Round", L"0 0 0", L"-1 0 0"}, {L"2", L"Round", L"40 0 0", L"1 0 0"}},
         {{120, 0, 0}}},
        {"offset ends",
         {{L"1", L"Round", L"0 0 0", L"-1 0 0"}, {L"2", L"Round", L"40 10 0", L"1 0 0"}},
         {{120, 0, 0}, {120, 10, 0}}},
        {"elbow",
         {{L"1", L"Round", L"0 0 0", L"-1 0 0"}, {L"2", L"Round", L"10 10 0", L"0 1 0"}},
         {{110, 0, 0}}},
        {"rising elbow",
         {{L"1", L"Round", L"0 0 0", L"-1 0 0"}, {L"2", L"Round", L"10 10 5", L"0 1 0"}},
         {{110, 0, 0}, {110, 0, 5}}},
        {"tee",
         {{L"1", L"Round", L"0 0 0", L"-1 0 0"},
          {L"2", L"Round", L"20 0 0", L"1 0 0"},
          {L"3", L"Round", L"10 10 0", L"0 1 0"}},
         {{110, 0, 0}}},
        {"five ends",
         {{L"1", L"Round", L"0 0 0", L"-1 0 0"},
          {L"2", L"Round", L"20 0 0", L"1 0 0"},
          {L"3", L"Round", L"10 10 0", L"0 1 0"},
          {L"4", L"Round", L"10 -10 0", L"0 -1 0"},
          {L"5", L"Round", L"10 0 10", L"0 0 1"}},
         {}},
    };
    for (const AcGeMatrix3d& tilt : tilts)
        for (const auto& c : cases)
        {
            PartPtr part = PartWith(c.ends, tilt * level);
            const AcGePoint3dArray anchors = part->CalculateAnchorPoints();
            ASSERT_EQ(anchors.length(), int(c.expected.size())) << c.name;
            for (std::size_t i = 0; i < c.expected.size(); ++i)
                EXPECT_TRUE(anchors[int(i)].isEqualTo(tilt * c.expected[i]))
                    << c.name << " " << i << " tilted " << tilt(2, 2);
        }
}

TEST(PartConnectorLookups, OriginJointParameterAndMarker)
{
    PartPtr part = PartWith({{L"1", L"Round", L"5 0 0", L"-1 0 0"}, {L"2", L"Round", L"[0] 0 0", L"1 0 0"}});
    EXPECT_EQ(part->GetOriginConnector(), part->Connectors()[1]);
    PartPtr offOrigin = PartWith({{L"1", L"Round", L"5 0 0", L"-1 0 0"}});
    EXPECT_EQ(offOrigin->GetOriginConnector(), nullptr);

    const struct
    {
        const wchar_t* parameter;
        const wchar_t* connector; // null: none
    } cases[] = {{L"Connector A", L"1"},  {L"Connector B2", L"1"},  {L"Connector D1", L"2"},
                 {L"Connector E2", L"3"}, {L"Connector H2", L"4"},  {L"Connector I", nullptr},
                 {L"", nullptr},          {L"connector a", nullptr}};
    PartPtr four = PartWith({{L"1", L"Round", L"0 0 0", L"-1 0 0"},
                             {L"2", L"Round", L"0 0 0", L"1 0 0"},
                             {L"3", L"Round", L"0 0 0", L"0 1 0"},
                             {L"4", L"Round", L"0 0 0", L"0 -1 0"}});
    for (const auto& c : cases)
    {
        const Connector* found = four->GetConnectorForParameterNamed(c.parameter);
        EXPECT_EQ(found == nullptr ? CString(L"none") : found->m_strName,
                  c.connector == nullptr ? CString(L"none") : CString(c.connector))
            << c.parameter;
    }

    four->Connectors()[2]->m_iGSMarker = 7;
    EXPECT_EQ(four->GetConnectorAtMarkerRead(7), four->Connectors()[2]);
    EXPECT_EQ(four->GetConnectorAtMarkerWrite(7), four->Connectors()[2]);
    EXPECT_EQ(four->GetConnectorAtMarkerRead(8), nullptr);
}

// Perimeters by kind: round ends pi x size, flat ovals two straights and a circle, rectangular ends their
// four sides, hangers none; the largest counts.
TEST(PartConnectorLookups, LargestCrossSectionPerimeter)
{
    const struct
    {
        const wchar_t* type;
        double expected;
    } cases[] = {{L"Round", 10 * M_PI},
                 {L"PipingTap", 10 * M_PI},
                 {L"FlatOval", 2 * 6 + 4 * M_PI},
                 {L"Rectangular", 28},
                 {L"CableTray", 28},
                 {L"Hanger", 0},
                 {L"", 0}};
    for (const auto& c : cases)
    {
        PartPtr part = PartWith({{L"1", c.type, L"0 0 0", L"-1 0 0", L"10", L"4"}});
        EXPECT_NEAR(part->LargestConnectorCrossSectionPerimeter(), c.expected, 1e-9) << c.type;
    }
    PartPtr two = PartWith({{L"1", L"Round", L"0 0 0", L"-1 0 0", L"2", L"2"},
                            {L"2", L"Rectangular", L"0 0 0", L"1 0 0", L"10", L"4"}});
    EXPECT_NEAR(two->LargestConnectorCrossSectionPerimeter(), 28.0, 1e-9);
    EXPECT_EQ(PartWith({})->LargestConnectorCrossSectionPerimeter(), 0.0);
}

class PartNearestConnectorTest : public PartDrawingFixture
{
protected:
    AcDbObjectId Append(AcDbEntity* entity) { return AppendToModelSpace(entity); }
};

// The nearest connector as seen along the view: height does not count in a top view. Asked for open ends
// only, a connector whose connection is closed, and a tap, are passed over.
TEST_F(PartNearestConnectorTest, NearestInTheViewAndOpenOnly)
{
    const AcDbObjectId first = Append(MakePart({{L"1", L"Rectangular", L"0 0 0", L"-1 0 0"},
                                                {L"2", L"Rectangular", L"40 0 0", L"1 0 0"},
                                                {L"3", L"RectangularTap", L"38 0 0", L"0 1 0"}}));
    Append(MakePart(
        {{L"1", L"Rectangular", L"40 0 0", L"-1 0 0"}, {L"2", L"Rectangular", L"80 0 0", L"1 0 0"}}));
    AcDbObjectPointer<TKVREntity> part(first, AcDb::kForRead);
    const AcGePoint3d pick(39, 0, 500);
    const bool any = false;
    const bool openOnly = true;
    EXPECT_EQ(part->GetConnectorNearPointRead(pick, AcGeVector3d::kZAxis, any), part->Connectors()[1]);
    EXPECT_EQ(part->GetConnectorNearPointRead(pick, AcGeVector3d::kZAxis, openOnly), part->Connectors()[0]);
}

namespace
{
// Asks the write look-ups while the host undoes the part: the undo opens the part for write, reads its
// earlier state back and closes it.
class UndoneLookupsPart : public TKVREntity
{
public:
    bool m_bAskedWhileUndoing = false;
    std::vector<const Connector*> m_answers;

protected:
    Acad::ErrorStatus subClose() override
    {
        if (isUndoing() && isWriteEnabled())
        {
            m_bAskedWhileUndoing = true;
            m_answers = {GetConnectorWrite(L"1"),
                         GetConnectorNearPointWrite(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis)};
        }
        return TKVREntity::subClose();
    }
};
} // namespace

class PartConnectorUndoTest : public PartDrawingFixture
{
};

TEST_F(PartConnectorUndoTest, WriteLookUpsAnswerNothingWhileThePartIsUndone)
{
    auto* part = new UndoneLookupsPart();
    AddTestConnector(*part, L"1", L"Round", L"0 0 0", L"-1 0 0");
    const AcDbObjectId id = AppendToModelSpace(part);
    m_database.beginUndoGroup();
    {
        AcDbObjectPointer<TKVREntity> opened(id, AcDb::kForWrite);
        opened->SetRawXform(AcGeMatrix3d::translation(AcGeVector3d(5, 0, 0)), false);
    }
    m_database.endUndoGroup();
    ASSERT_EQ(m_database.undo(), Acad::eOk);
    ASSERT_TRUE(part->m_bAskedWhileUndoing);
    for (const Connector* answer : part->m_answers)
        EXPECT_EQ(answer, nullptr);
}
