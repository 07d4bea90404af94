// A grip edit that snaps a fitting's end onto a nearby open end, and the fitting's parameters adjusted to
// meet it: an offset fitting takes up the offsets, a connected elbow its offset and straight length (unless
// the length would fall below its minimum), a loose elbow moves; a fitting facing the wrong way is left
// alone. A hanger's grip searches the run it hangs from.
#include "connectivity/Connector.h"
#include "connectivity/EntitySystem.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbSymbolTable.h"
#include "formula/Parameter.h"
#include "geometry/GeomHanger.h"
#include "geometry/rectangular/GeomBox.h"
#include "part/Grip.h"
#include "part/TKVREntity.h"
#include "support/ScriptedCallbackARX.h"

#include "PartTestSupport.h"

#include <gtest/gtest.h>

namespace
{
void Add(TKVREntity& part, const wchar_t* name, const wchar_t* symbol, const wchar_t* value,
         const wchar_t* minimum = L"")
{
    ASSERT_TRUE(part.AddParameter(name, symbol, value, Parameter::kLength, L"Edit", L"Edit", false, false,
                                  false, false, L""));
    part.GetParameterNamed(name)->m_sMinimum = minimum;
}

void AddGrip(TKVREntity& part, const wchar_t* parameter, const wchar_t* direction, const wchar_t* connector)
{
    auto* grip = new Grip();
    grip->m_sParameterName = parameter;
    grip->m_sDirection = direction;
    grip->SetConnectorName(connector);
    part.AddGrip(grip);
}

class AdjustTest : public PartDrawingFixture
{
protected:
    AcDbObjectId Append(AcDbEntity* entity) { return AppendToModelSpace(entity); }

    // An open end of the given type at the point, facing along out.
    AcDbObjectId AddEnd(const wchar_t* type, const AcGePoint3d& at, const wchar_t* out)
    {
        auto* cap = new TKVREntity();
        AddTestConnector(*cap, L"1", type, L"0 0 0", out);
        cap->SetRawXform(AcGeMatrix3d::translation(at.asVector()), false);
        return Append(cap);
    }

    // Collects the part's grips and moves one, as the host's grip edit does.
    void MoveGrip(const AcDbObjectId& id, int index, const AcGeVector3d& offset)
    {
        AcDbObjectPointer<TKVREntity> part(id, AcDb::kForWrite);
        AcGePoint3dArray points;
        AcDbIntArray modes, ids, indices;
        ASSERT_EQ(part->getGripPoints(points, modes, ids), Acad::eOk);
        indices.append(index);
        ASSERT_EQ(part->moveGripPointsAt(indices, offset), Acad::eOk);
    }

    double Value(const AcDbObjectId& id, const wchar_t* name)
    {
        AcDbObjectPointer<TKVREntity> part(id, AcDb::kForRead);
        return part->GetParameterNamed(name)->ValueAsDouble();
    }
};
} // namespace

// Stretched near an open end 5 to the side and 3 up, the offset fitting takes up the offsets and its length
// reaches the end; facing the same way as the end it is left as the grip put it.
TEST_F(AdjustTest, AnOffsetFittingTakesUpTheOffsets)
{
    for (const bool facing : {true, false})
    {
        Data().GetEntitySystem()->RemoveAll();
        AddEnd(L"Rectangular", AcGePoint3d(100, 5, 3), facing ? L"-1 0 0" : L"1 0 0");
        auto* made = new TKVREntity();
        made->m_strLibrary = L"Rectangular";
        made->m_strPart = L"Rectangular Offset";
        Add(*made, L"Length", L"L", L"80");
        Add(*made, L"Offset X", L"OX", L"0");
        Add(*made, L"Offset Z", L"OZ", L"0");
        AddTestConnector(*made, L"1", L"Rectangular", L"0 0 0", L"-1 0 0");
        AddTestConnector(*made, L"2", L"Rectangular", L"[L] [OX] [0-OZ]", L"1 0 0");
        AddGrip(*made, L"Length", L"1 0 0", L"2");
        const AcDbObjectId fitting = Append(made);

        ScriptedCallbackARX product;
        product.m_bInheritParameters = true;
        MoveGrip(fitting, 1, AcGeVector3d(19, 0, 0));
        EXPECT_EQ(Value(fitting, L"Length"), facing ? 100.0 : 99.0);
        EXPECT_EQ(Value(fitting, L"Offset X"), facing ? 5.0 : 0.0);
        EXPECT_EQ(Value(fitting, L"Offset Z"), facing ? -3.0 : 0.0);
        AcDbObjectPointer<TKVREntity> part(fitting, AcDb::kForRead);
        EXPECT_EQ(part->Connectors()[1]->WcsLocation(false).isEqualTo(AcGePoint3d(100, 5, 3)), facing);
    }
}

// A connected elbow meets an end 3 across and 2 up by its "Offset Z" and a shorter "Straight Out", moving by
// the difference; one whose "Straight Out" would fall below its minimum keeps its length and place (the
// "Offset Z" change stays); a loose elbow just moves.
TEST_F(AdjustTest, AnElbowAdjustsItsOffsetAndStraightLength)
{
    const struct
    {
        const char* name;
        const wchar_t* straight;
        bool connected;
        double straightAfter;
        double offsetAfter;
        AcGeVector3d moved;
    } cases[] = {
        {"connected", L"5", true, 2.0, 2.0, AcGeVector3d(0, 3, 2)},
        {"below the minimum", L"2", true, 2.0, 2.0, AcGeVector3d(0, 0, 0)},
        {"loose", L"5", false, 5.0, 0.0, AcGeVector3d(0, 3, 2)},
    };
    for (const auto& c : cases)
    {
        Data().GetEntitySystem()->RemoveAll();
        auto* made = new TKVREntity();
        made->m_strLibrary = L"Round";
        made->m_strPart = L"Radius Elbow";
        Add(*made, L"Straight Out", L"SO", c.straight, L"0");
        Add(*made, L"Offset Z", L"OZ", L"0");
        AddTestConnector(*made, L"1", L"Round", L"[0-SO] 0 0", L"-1 0 0");
        AddTestConnector(*made, L"2", L"Round", L"10 10 0", L"0 1 0");
        AddGrip(*made, L"Straight Out", L"-1 0 0", L"1");
        const AcDbObjectId elbow = Append(made);
        // Its other end joined to a duct, or left open.
        if (c.connected)
            AddEnd(L"Round", AcGePoint3d(10, 10, 0), L"0 -1 0");
        const double straight = Value(elbow, L"Straight Out");
        AddEnd(L"Round", AcGePoint3d(-straight, 3, 2), L"1 0 0");

        ScriptedCallbackARX product;
        product.m_bInheritParameters = true;
        MoveGrip(elbow, 1, AcGeVector3d(0, 0, 0));
        EXPECT_EQ(Value(elbow, L"Straight Out"), c.straightAfter) << c.name;
        EXPECT_EQ(Value(elbow, L"Offset Z"), c.offsetAfter) << c.name;
        AcDbObjectPointer<TKVREntity> part(elbow, AcDb::kForRead);
        EXPECT_TRUE(part->WcsLocation().isEqualTo(AcGePoint3d::kOrigin + c.moved)) << c.name;
    }
}

// A hanger's grips remember the run its host belongs to: dragged, it searches that run only, even past a
// nearer duct; a hanger hanging from nothing searches every part.
TEST_F(AdjustTest, AHangerGripSearchesItsRun)
{
    const auto duct = [&](double y)
    {
        auto* made = new TKVREntity();
        made->m_strLibrary = L"Rectangular";
        auto* box = new GeomBox();
        box->m_strAxis = L"60 0 0";
        box->m_strStartWidth = box->m_strEndWidth = L"20";
        box->m_strStartDepth = box->m_strEndDepth = L"10";
        made->AddGeometry(box);
        made->SetRawXform(AcGeMatrix3d::translation(AcGeVector3d(0, y, 0)), false);
        return Append(made);
    };
    const AcDbObjectId run = duct(0);
    duct(40); // nearer to where the hanger is dragged
    auto* made = new TKVREntity();
    made->AddGeometry(new GeomHanger());
    AddTestConnector(*made, L"1", L"Hanger", L"0 0 0", L"-1 0 0");
    const AcDbObjectId hanger = Append(made);
    {
        AcDbObjectPointer<TKVREntity> part(hanger, AcDb::kForWrite);
        AcDbObjectId host;
        ASSERT_TRUE(Data().GetEntitySystem()->SnapHangerEntityToClosestLocationInDrawing(
            part.object(), host, AcGePoint3d(10, 0, 30), AcGeVector3d::kZAxis, false, nullptr, nullptr));
        ASSERT_EQ(host, run);
    }
    {
        // Refreshed as a change does without the product: it now hangs from the run.
        AcDbObjectPointer<TKVREntity> part(hanger, AcDb::kForWrite);
        part->assertWriteEnabled();
    }
    ScriptedCallbackARX product;
    MoveGrip(hanger, 0, AcGeVector3d(20, 35, 0));
    {
        AcDbObjectPointer<TKVREntity> part(hanger, AcDb::kForRead);
        EXPECT_TRUE(part->WcsLocation().isEqualTo(AcGePoint3d(30, 0, 0)));
    }
    Data().GetEntitySystem()->RemoveAll();
    MoveGrip(hanger, 0, AcGeVector3d(0, 38, 0));
    AcDbObjectPointer<TKVREntity> part(hanger, AcDb::kForRead);
    EXPECT_TRUE(part->WcsLocation().isEqualTo(AcGePoint3d(30, 40, 0)));
}
