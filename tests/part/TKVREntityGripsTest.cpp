// Grips of a part as the host sees them: none without the product; the origin, the grip records and the
// anchor points in this order; moving and stretching them; the grip-to-connector look-up; the tap statics a
// tap's grip collection leaves; the rotation jig and the text shown beside a part being placed.
#include "connectivity/Connector.h"
#include "connectivity/EntitySystem.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbSymbolTable.h"
#include "formula/Parameter.h"
#include "part/Grip.h"
#include "part/TKVREntity.h"
#include "support/ScriptedCallbackARX.h"

#include "PartTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
void Add(TKVREntity& part, const wchar_t* name, const wchar_t* symbol, const wchar_t* value,
         const wchar_t* maximum = L"")
{
    ASSERT_TRUE(part.AddParameter(name, symbol, value, Parameter::kLength, L"Edit", L"Edit", false, false,
                                  false, false, L""));
    part.GetParameterNamed(name)->m_sMaximum = maximum;
}

Grip* AddGrip(TKVREntity& part, const wchar_t* parameter, const wchar_t* base, const wchar_t* direction,
              const wchar_t* connector = L"", bool moveOrigin = false)
{
    auto* grip = new Grip();
    grip->m_sParameterName = parameter;
    grip->m_sBasePoint = base;
    grip->m_sDirection = direction;
    grip->SetConnectorName(connector);
    grip->SetMoveOrigin(moveOrigin);
    part.AddGrip(grip);
    return grip;
}

class PartGripsTest : public PartDrawingFixture
{
protected:
    // A straight piece of length L from its origin along X, at (100, 0, 0): a grip on L at its end (driving
    // connector "2"), a width grip that carries the part, and its two ends.
    AcDbObjectId AddStraight(bool originGrip = true)
    {
        auto* part = new TKVREntity();
        part->m_strLibrary = L"Rectangular";
        part->m_bOriginGrip = originGrip;
        Add(*part, L"Length", L"L", L"40", L"50");
        Add(*part, L"Width", L"W", L"10", L"12");
        AddGrip(*part, L"Length", L"0 0 0", L"1 0 0", L"2");
        AddGrip(*part, L"Width", L"0 5 0", L"0 1 0", L"", true);
        AddTestConnector(*part, L"1", L"Rectangular", L"0 0 0", L"-1 0 0");
        AddTestConnector(*part, L"2", L"Rectangular", L"[L] 0 0", L"1 0 0");
        part->SetRawXform(AcGeMatrix3d::translation(AcGeVector3d(100, 0, 0)), false);
        return Append(part);
    }

    AcDbObjectId Append(AcDbEntity* entity) { return AppendToModelSpace(entity); }

    AcGePoint3dArray Grips(const AcDbObjectId& id)
    {
        AcDbObjectPointer<TKVREntity> part(id, AcDb::kForRead);
        AcGePoint3dArray points;
        AcDbIntArray modes, ids;
        EXPECT_EQ(part->getGripPoints(points, modes, ids), Acad::eOk);
        return points;
    }

    void Move(const AcDbObjectId& id, std::initializer_list<int> indices, const AcGeVector3d& offset,
              bool stretch = false)
    {
        AcDbObjectPointer<TKVREntity> part(id, AcDb::kForWrite);
        AcDbIntArray list;
        for (int index : indices)
            list.append(index);
        EXPECT_EQ(stretch ? part->moveStretchPointsAt(list, offset) : part->moveGripPointsAt(list, offset),
                  Acad::eOk);
    }

    double Value(const AcDbObjectId& id, const wchar_t* name)
    {
        AcDbObjectPointer<TKVREntity> part(id, AcDb::kForRead);
        return part->GetParameterNamed(name)->ValueAsDouble();
    }

    AcGePoint3d Location(const AcDbObjectId& id)
    {
        AcDbObjectPointer<TKVREntity> part(id, AcDb::kForRead);
        return part->WcsLocation();
    }
};
} // namespace

// With the module alone a part offers nothing to drag or stretch.
TEST_F(PartGripsTest, NoGripsWithoutTheProduct)
{
    const AcDbObjectId id = AddStraight();
    EXPECT_TRUE(Grips(id).isEmpty());
    AcDbObjectPointer<TKVREntity> part(id, AcDb::kForRead);
    AcGePoint3dArray stretch;
    EXPECT_EQ(part->getStretchPoints(stretch), Acad::eOk);
    EXPECT_TRUE(stretch.isEmpty());
}

// The origin, each grip record (a carrying grip at its base), then the anchor point halfway along; the
// stretch points are the same list.
TEST_F(PartGripsTest, GripListOrder)
{
    ScriptedCallbackARX product;
    const AcDbObjectId id = AddStraight();
    const AcGePoint3dArray points = Grips(id);
    const AcGePoint3d expected[] = {{100, 0, 0}, {140, 0, 0}, {100, 5, 0}, {120, 0, 0}};
    ASSERT_EQ(points.length(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(points[i].isEqualTo(expected[i])) << i;
    AcDbObjectPointer<TKVREntity> part(id, AcDb::kForRead);
    AcGePoint3dArray stretch;
    part->getStretchPoints(stretch);
    EXPECT_EQ(stretch.length(), 4);
}

// A grip changes its parameter by the move along its direction; only the first listed index that acts is
// moved; with the origin grip hidden index 0 is the first grip; an anchor point carries the whole part, as
// does the origin.
TEST_F(PartGripsTest, MovingGripsAndStretchPoints)
{
    ScriptedCallbackARX product;
    const AcGeVector3d move(5, 3, 0);
    const struct
    {
        const char* name;
        bool originGrip;
        std::initializer_list<int> indices;
        bool stretch;
        AcGeVector3d offset;
        double length;
        AcGePoint3d location;
    } cases[] = {
        {"length grip", true, {1}, false, move, 45, {100, 0, 0}},
        {"first acting index", true, {1, 0, 3}, false, move, 45, {100, 0, 0}},
        {"origin hidden", false, {0}, false, move, 45, {100, 0, 0}},
        {"stretched", true, {1}, true, move, 45, {100, 0, 0}},
        {"origin", true, {0}, false, move, 40, {105, 3, 0}},
        {"anchor", true, {3}, false, move, 40, {105, 3, 0}},
        {"clamped at the maximum", true, {1}, false, AcGeVector3d(30, 0, 0), 50, {100, 0, 0}},
    };
    for (const auto& c : cases)
    {
        const AcDbObjectId id = AddStraight(c.originGrip);
        Move(id, c.indices, c.offset, c.stretch);
        EXPECT_DOUBLE_EQ(Value(id, L"Length"), c.length) << c.name;
        EXPECT_TRUE(Location(id).isEqualTo(c.location)) << c.name;
    }
    EXPECT_GT(product.Calls("GripMoved"), 0);
}

// A grip that carries the part sits at its base point; moved by d along its direction it changes its
// parameter by d and the part by the change it got: at its maximum the part stays.
TEST_F(PartGripsTest, CarryingGripMovesThePartByTheClampedChange)
{
    ScriptedCallbackARX product;
    const AcDbObjectId id = AddStraight();
    Move(id, {2}, AcGeVector3d(0, 1.5, 0));
    EXPECT_DOUBLE_EQ(Value(id, L"Width"), 11.5);
    EXPECT_TRUE(Location(id).isEqualTo(AcGePoint3d(100, 1.5, 0)));
    Move(id, {2}, AcGeVector3d(0, 3, 0));
    EXPECT_DOUBLE_EQ(Value(id, L"Width"), 12.0);
    EXPECT_TRUE(Location(id).isEqualTo(AcGePoint3d(100, 2, 0)));
    Move(id, {2}, AcGeVector3d(0, 3, 0));
    EXPECT_TRUE(Location(id).isEqualTo(AcGePoint3d(100, 2, 0)));
    EXPECT_TRUE(Grips(id)[2].isEqualTo(AcGePoint3d(100, 7, 0)));
}

// The grip's connector is the last one of its name; none for an empty name or an index outside the list.
TEST(PartGripConnectors, LastConnectorOfTheGripsName)
{
    PartPtr part = NewPart();
    AddTestConnector(*part, L"2", L"Round", L"0 0 0", L"1 0 0");
    AddTestConnector(*part, L"1", L"Round", L"0 0 0", L"1 0 0");
    AddTestConnector(*part, L"2", L"Round", L"0 0 0", L"1 0 0");
    AddGrip(*part, L"A", L"0 0 0", L"1 0 0", L"2");
    AddGrip(*part, L"A", L"0 0 0", L"1 0 0");
    EXPECT_EQ(part->GetConnectorIndexForGripIndex(0), 2);
    EXPECT_EQ(part->GetConnectorForGripIndex(0), part->Connectors()[2]);
    EXPECT_EQ(part->GetConnectorIndexForGripIndex(1), -1);
    EXPECT_EQ(part->GetConnectorIndexForGripIndex(2), -1);
    EXPECT_EQ(part->GetConnectorIndexForGripIndex(-1), -1);
    EXPECT_EQ(part->GetConnectorForGripIndex(1), nullptr);
}

// A tap's grip collection sets how it will be placed: on its host, by the host's flow and the tap's angle
// about the host's axis; with a host that cannot be opened, on the nearest side.
TEST_F(PartGripsTest, TapGripsChooseThePlacementMethod)
{
    ScriptedCallbackARX product;
    auto* host = new TKVREntity();
    ASSERT_TRUE(host->AddParameter(L"Flow Direction", L"FD", L"Reverse", 0, L"", L"", false, false, false,
                                   false, L""));
    const AcDbObjectId hostId = Append(host);
    auto* tap = new TKVREntity();
    AddTestConnector(*tap, L"1", L"RoundTap", L"0 0 0", L"-1 0 0");
    tap->SetRawXform(AcGeMatrix3d::rotation(-M_PI / 2, AcGeVector3d::kYAxis), false); // X up
    const AcDbObjectId tapId = Append(tap);
    EntitySystem* graph = Data().GetEntitySystem();
    graph->RemoveAll();
    Connection record;
    record.m_eType = Connector::kRoundTap;
    record.m_entityId1 = tapId;
    record.m_strConnectorName1 = L"1";
    record.m_entityId2 = hostId;
    graph->Append(record);

    Grips(tapId);
    EXPECT_EQ(TKVREntity::m_eMethod, TKVREntity::kByFlowAndAngle);
    EXPECT_TRUE(TKVREntity::m_bReverseFlow);
    EXPECT_NEAR(TKVREntity::m_dTapAngle, M_PI / 2, 1e-12);

    {
        AcDbObjectPointer<TKVREntity> gone(hostId, AcDb::kForWrite);
        ASSERT_EQ(gone->erase(), Acad::eOk);
    }
    graph->RemoveAll();
    graph->Append(record);
    Grips(tapId);
    EXPECT_EQ(TKVREntity::m_eMethod, TKVREntity::kNearestSide);
    EXPECT_FALSE(TKVREntity::m_bReverseFlow);
}

// The jig angle is the part's turn about the jig's axis from its zero direction, plus the offset; shown with
// one decimal in 0 to 360 degrees, with the part's slope. Otherwise the text is the part's start size.
TEST_F(PartGripsTest, PlacementTextShowsTheSizeOrTheJigAngle)
{
    PartPtr part = NewPart();
    Add(*part, L"A", L"A", L"24");
    Add(*part, L"B", L"B", L"12");
    Add(*part, L"Length", L"L", L"40");
    AddTestConnector(*part, L"1", L"Rectangular", L"0 0 0", L"-1 0 0");
    AcGePoint3d position;
    AcGeVector3d normal, direction;
    double height = 0.0, widthFactor = 0.0;
    const bool notAtEnd = false;
    const bool atEnd = true;
    EXPECT_EQ(part->PlacementJigText(position, normal, direction, height, widthFactor, notAtEnd), L"");
    EXPECT_EQ(height, 3.0);
    EXPECT_EQ(widthFactor, 0.75);

    ScriptedCallbackARX product;
    product.m_dJigTextSize = 100.0; // a text height of 2.5
    EXPECT_EQ(part->PlacementJigText(position, normal, direction, height, widthFactor, notAtEnd), L"24x12");
    EXPECT_EQ(height, 2.5);
    EXPECT_TRUE(position.isEqualTo(AcGePoint3d(-10.0, 0.625, 0))) << position.x << " " << position.y;
    part->PlacementJigText(position, normal, direction, height, widthFactor, atEnd);
    EXPECT_TRUE(position.isEqualTo(AcGePoint3d(41.25, 0.625, 0))) << position.x << " " << position.y;

    const struct
    {
        double offset;
        double tilt;
        const wchar_t* text;
    } jig[] = {{-0.2, 0.0, L"348.5\u00B0"},
               {6.28309, 0.0, L"0.0\u00B0"},
               {0.5, 0.3, L"28.6\u00B0 UP"},
               {0.5, -0.3, L"28.6\u00B0 DOWN"}};
    for (const auto& c : jig)
    {
        part->SetRawXform(AcGeMatrix3d::rotation(c.tilt, AcGeVector3d::kXAxis), false);
        TKVREntity::SetRotationJigData(part.get(), AcGeVector3d(0, 0, 2), AcGeVector3d::kXAxis, c.offset);
        EXPECT_EQ(part->PlacementJigText(position, normal, direction, height, widthFactor, notAtEnd), c.text);
        // At the part's end the size is shown, not the angle.
        EXPECT_EQ(part->PlacementJigText(position, normal, direction, height, widthFactor, atEnd), L"24x12");
    }
    TKVREntity::SetRotationJigData(nullptr, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 0.0);
    EXPECT_EQ(TKVREntity::GetRotationJigAngle(), 0.0);

    // A round start shows its diameter only.
    part->Connectors()[0]->m_strType = L"Round";
    EXPECT_EQ(part->PlacementJigText(position, normal, direction, height, widthFactor, notAtEnd), L"24");
}

// At the part's end the text stands beside it on the side it points to in the view, by eighths of a turn:
// text height h = 2.5, width w = 9.375 (five characters), seen from above (across X, up Y), the part's end
// 40 along its X. A metric part 1016 mm long in an inch drawing ends 40 inches along.
TEST_F(PartGripsTest, PlacementTextBesideThePartsEndByEighthsOfATurn)
{
    ScriptedCallbackARX product;
    product.m_dJigTextSize = 100.0;
    const double h = 2.5;
    const double w = 9.375;
    const struct
    {
        double turn; // about Z
        int units;
        double across, up; // the offset beside the end
    } cases[] = {
        {0.3, 0, 0.5 * h, 0.25 * h},         {M_PI / 4, 0, 0.25 * h, 0.5 * h},
        {M_PI / 2, 0, -0.5 * w, h},          {3 * M_PI / 4, 0, -(w + 0.25 * h), 0.5 * h},
        {M_PI, 0, -(w + 0.5 * h), 0.25 * h}, {5 * M_PI / 4, 0, -(w + 0.25 * h), -1.5 * h},
        {3 * M_PI / 2, 0, -0.5 * w, -2 * h}, {7 * M_PI / 4, 0, 0.25 * h, -1.5 * h},
        {6.1, 0, 0.5 * h, 0.25 * h},         {0.0, 1, 0.5 * h, 0.25 * h},
    };
    for (const auto& c : cases)
    {
        PartPtr part = NewPart();
        const bool metric = c.units == TKVRDrawingSettings::kMillimetres;
        part->m_eUnitSystem = c.units;
        Add(*part, L"A", L"A", metric ? L"61" : L"24");
        Add(*part, L"B", L"B", metric ? L"30" : L"12");
        Add(*part, L"Length", L"L", metric ? L"1016" : L"40");
        AddTestConnector(*part, L"1", L"Rectangular", L"0 0 0", L"-1 0 0");
        part->SetRawXform(AcGeMatrix3d::rotation(c.turn, AcGeVector3d::kZAxis), false);
        AcGePoint3d position;
        AcGeVector3d normal, direction;
        double height = 0.0, widthFactor = 0.0;
        const bool atEnd = true;
        ASSERT_EQ(part->PlacementJigText(position, normal, direction, height, widthFactor, atEnd).GetLength(),
                  5);
        const AcGePoint3d expected(40 * std::cos(c.turn) + c.across, 40 * std::sin(c.turn) + c.up, 0);
        EXPECT_TRUE(position.isEqualTo(expected)) << c.turn << ": " << position.x << " " << position.y
                                                  << " for " << expected.x << " " << expected.y;
    }
}
