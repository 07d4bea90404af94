// The connection graph built part by part: closing and reopening ends, taps bound to and freed from their
// hosts, the queries over closed records and straight runs.
#include "GraphTestDrawing.h"
#include "capture/CaptureTestSupport.h"

#include "document/DocData.h"

#include <gtest/gtest.h>

namespace
{
Connection Record(EntitySystem* graph, const AcDbObjectId& part, const wchar_t* name)
{
    Connection record;
    EXPECT_TRUE(graph->GetConnection(part, name, record));
    return record;
}

// A round tap whose connector sits at (x, 0, 1) facing down into a host's top face.
AcDbObjectId AddTap(GraphTestDrawing& drawing, double x, const wchar_t* type = L"RoundTap")
{
    return drawing.Add({{L"1", type, GraphTestDrawing::Point(x, 0, 1).c_str(), L"0 0 -1", L"1 0 0"}});
}

// A host duct from 0 to 10, 2 x 2 across, drawn as a closed shell: taps find its top face at z = 1 through
// the search over its geometry's cached body; hangers are answered on its bottom face.
AcDbObjectId AddHost(GraphTestDrawing& drawing)
{
    return drawing.Add(
        {{L"1", L"Round", L"0 0 0", L"-1 0 0"}, {L"2", L"Round", L"10 0 0", L"1 0 0"}},
        {NewBoxFaceSet(AcGePoint3d(0, -1, -1), AcGeVector3d(10, 2, 2)), new HangerSurfaceGeometry(10, 1)});
}
} // namespace

// A then B: B's end closes A's open record and gets no record of its own for it; removing A turns the record
// into B's open end with B at end 1, and A's other open end goes with A.
TEST(EntitySystemGraph, SecondPartClosesTheFirstPartsRecordAndSurvivesItsRemoval)
{
    GraphTestDrawing drawing;
    EntitySystem* graph = drawing.Graph();
    const AcDbObjectId a = drawing.AddDuct(0, 10);
    ASSERT_EQ(graph->Count(), 2);
    const AcDbObjectId b = drawing.AddDuct(10, 20);
    ASSERT_EQ(graph->Count(), 3);

    const Connection joint = Record(graph, a, L"2");
    EXPECT_TRUE(joint.IsClosed());
    EXPECT_EQ(joint.m_entityId1, a);
    EXPECT_EQ(joint.m_entityId2, b);
    EXPECT_EQ(joint.m_strConnectorName2, CString(L"1"));
    EXPECT_TRUE(joint.m_vecOut2.isEqualTo(-AcGeVector3d::kXAxis));
    AcGePoint3d point(99, 99, 99);
    EXPECT_TRUE(graph->IsConnectionClosed(b, L"1", point));
    EXPECT_TRUE(point.isEqualTo(AcGePoint3d(10, 0, 0)));
    point.set(99, 99, 99);
    EXPECT_FALSE(graph->IsConnectionClosed(b, L"2", point));
    EXPECT_TRUE(point.isEqualTo(AcGePoint3d(20, 0, 0))) << "an open end answers its own location";

    Connection found;
    EXPECT_TRUE(graph->FindConnection(b, a, found));
    EXPECT_FALSE(graph->FindConnection(a, a, found));
    AcArray<Connection> open;
    graph->GetOpenConnectionsFor(b, open);
    ASSERT_EQ(open.length(), 1);
    EXPECT_EQ(open[0].m_strConnectorName1, CString(L"2"));

    drawing.Remove(a);
    ASSERT_EQ(graph->Count(), 2);
    const Connection reopened = Record(graph, b, L"1");
    EXPECT_FALSE(reopened.IsClosed());
    EXPECT_EQ(reopened.m_entityId1, b);
    EXPECT_TRUE(reopened.m_ptLocation1.isEqualTo(AcGePoint3d(10, 0, 0)));
    EXPECT_TRUE(reopened.m_vecOut1.isEqualTo(-AcGeVector3d::kXAxis));
    EXPECT_TRUE(reopened.m_strConnectorName2.IsEmpty());
    EXPECT_EQ(graph->GetConnection(a, L"1"), nullptr);
}

TEST(EntitySystemGraph, RemovingTheSecondPartReopensTheFirstPartsRecord)
{
    GraphTestDrawing drawing;
    EntitySystem* graph = drawing.Graph();
    const AcDbObjectId a = drawing.AddDuct(0, 10);
    const AcDbObjectId b = drawing.AddDuct(10, 20);
    drawing.Remove(b);
    ASSERT_EQ(graph->Count(), 2);
    const Connection record = Record(graph, a, L"2");
    EXPECT_FALSE(record.IsClosed());
    EXPECT_TRUE(record.m_vecUp2.isEqualTo(AcGeVector3d::kZAxis));
}

// Updating a part replaces its records; an erased part only loses them; a part of another drawing is not
// this graph's business.
TEST(EntitySystemGraph, UpdateRebuildsOnlyLivePartsOfItsOwnDrawing)
{
    GraphTestDrawing drawing;
    EntitySystem* graph = drawing.Graph();
    const AcDbObjectId a = drawing.AddDuct(0, 10);
    drawing.AddDuct(10, 20);
    drawing.Update(a);
    EXPECT_EQ(graph->Count(), 3) << "the rebuilt part closes the other part's reopened end again";
    EXPECT_TRUE(Record(graph, a, L"2").IsClosed());

    {
        AcDbObjectPointer<TKVREntity> part(a, AcDb::kForWrite);
        ASSERT_EQ(part->erase(), Acad::eOk);
    }
    {
        AcDbObjectPointer<TKVREntity> part(a, AcDb::kForRead, true);
        graph->UpdateConnectionsForEntity(part.object());
    }
    EXPECT_EQ(graph->Count(), 2);
    EXPECT_EQ(graph->GetConnection(a, L"1"), nullptr);

    GraphTestDrawing other;
    const AcDbObjectId foreign =
        other.Append(GraphTestDrawing::NewPart({{L"1", L"Round", L"0 0 0", L"1 0 0"}}));
    AcDbObjectPointer<TKVREntity> part(foreign, AcDb::kForRead);
    graph->UpdateConnectionsForEntity(part.object());
    EXPECT_EQ(graph->Count(), 2);
}

// A tap added before its duct stays open until the duct's own update binds it; the duct's removal frees it
// again and the tap's removal takes its record away.
TEST(EntitySystemGraph, TapBindsToADuctAddedLaterAndIsFreedWhenTheDuctGoes)
{
    GraphTestDrawing drawing;
    EntitySystem* graph = drawing.Graph();
    const AcDbObjectId tap = AddTap(drawing, 5);
    ASSERT_EQ(graph->Count(), 1);
    EXPECT_FALSE(Record(graph, tap, L"1").IsClosed());

    const AcDbObjectId duct = AddHost(drawing);
    EXPECT_EQ(Record(graph, tap, L"1").m_entityId2, duct);
    AcGePoint3d point;
    EXPECT_TRUE(graph->IsConnectionClosed(tap, L"1", point));
    EXPECT_TRUE(point.isEqualTo(AcGePoint3d(5, 0, 1)));
    {
        AcDbObjectPointer<TKVREntity> tapPart(tap, AcDb::kForRead);
        AcDbObjectId host;
        EXPECT_TRUE(graph->GetEntityForTap(tapPart.object(), host));
        EXPECT_EQ(host, duct);
        AcDbObjectIdArray ids;
        ids.append(duct);
        EXPECT_FALSE(graph->GetTapsFor(tapPart.object(), ids)) << "a tap part carries no taps";
        EXPECT_TRUE(ids.isEmpty());
        AcDbObjectPointer<TKVREntity> ductPart(duct, AcDb::kForRead);
        ASSERT_TRUE(graph->GetTapsFor(ductPart.object(), ids));
        ASSERT_EQ(ids.length(), 1);
        EXPECT_EQ(ids[0], tap);
    }

    drawing.Remove(duct);
    EXPECT_TRUE(Record(graph, tap, L"1").m_entityId2.isNull());
    drawing.Remove(tap);
    EXPECT_EQ(graph->GetConnection(tap, L"1"), nullptr);
}

// A hanger whose connector sits under the host's bottom face is bound by the host's hanger update and
// answered by every hanger query.
TEST(EntitySystemGraph, HangerBindsToItsHost)
{
    GraphTestDrawing drawing;
    EntitySystem* graph = drawing.Graph();
    const AcDbObjectId hanger = drawing.Add({{L"1", L"Hanger", L"3 0 -1", L"0 0 1", L"1 0 0"}});
    EXPECT_FALSE(Record(graph, hanger, L"1").IsClosed());
    const AcDbObjectId duct = AddHost(drawing);
    EXPECT_EQ(Record(graph, hanger, L"1").m_entityId2, duct);

    AcDbObjectPointer<TKVREntity> hangerPart(hanger, AcDb::kForRead);
    AcDbObjectId host;
    EXPECT_TRUE(graph->GetEntityForHanger(hangerPart.object(), host));
    EXPECT_EQ(host, duct);
    AcDbObjectIdArray ids;
    EXPECT_FALSE(graph->GetHangersFor(hangerPart.object(), ids)) << "a hanger part carries no hangers";
    AcDbObjectPointer<TKVREntity> ductPart(duct, AcDb::kForRead);
    ASSERT_TRUE(graph->GetHangersFor(ductPart.object(), ids));
    EXPECT_EQ(ids[0], hanger);
    EXPECT_TRUE(graph->GetHangerEntitiesFor(duct, ids));
    EXPECT_FALSE(graph->GetEntityForTap(hangerPart.object(), host));
}

// A tap added after its duct finds it among the drawing's parts.
TEST(EntitySystemGraph, TapAddedAfterItsDuctFindsIt)
{
    GraphTestDrawing drawing;
    const AcDbObjectId duct = AddHost(drawing);
    DocData* data = DocData::GetDocData(drawing.Database());
    data->UpdateTKVREntityId(duct);
    ASSERT_TRUE(data->TKVREntityIds().contains(duct));
    const AcDbObjectId tap = AddTap(drawing, 5);
    EXPECT_EQ(Record(drawing.Graph(), tap, L"1").m_entityId2, duct);
}

// A tap away from every tap location of the duct stays open.
TEST(EntitySystemGraph, TapOffTheDuctStaysOpen)
{
    GraphTestDrawing drawing;
    const AcDbObjectId tap = AddTap(drawing, 15);
    AddHost(drawing);
    EXPECT_TRUE(Record(drawing.Graph(), tap, L"1").m_entityId2.isNull());
}

// A phenolic tap is bound like any tap but never reports its connection closed, and only the part-based
// tap query lists it.
TEST(EntitySystemGraph, PhenolicTapIsBoundButNotReportedClosed)
{
    GraphTestDrawing drawing;
    EntitySystem* graph = drawing.Graph();
    const AcDbObjectId tap = AddTap(drawing, 5, L"PhenolicTap");
    const AcDbObjectId duct = AddHost(drawing);
    const Connection record = Record(graph, tap, L"1");
    EXPECT_TRUE(record.IsTapConnection());
    EXPECT_EQ(record.m_entityId2, duct);
    AcGePoint3d point;
    EXPECT_FALSE(graph->IsConnectionClosed(tap, L"1", point));

    AcDbObjectIdArray ids;
    EXPECT_FALSE(graph->GetTapEntitiesFor(duct, ids));
    AcDbObjectPointer<TKVREntity> ductPart(duct, AcDb::kForRead);
    EXPECT_TRUE(graph->GetTapsFor(ductPart.object(), ids));
}

TEST(EntitySystemGraph, UpdateTapConnectionSetsTheHostOfTheTapsRecord)
{
    GraphTestDrawing drawing;
    EntitySystem* graph = drawing.Graph();
    const AcDbObjectId duct = drawing.AddDuct(0, 10);
    const AcDbObjectId tap = AddTap(drawing, 50);
    EXPECT_FALSE(graph->UpdateTapConnection(AcDbObjectId::kNull, duct));
    EXPECT_FALSE(graph->UpdateTapConnection(duct, tap)) << "the duct has no tap record";
    EXPECT_TRUE(graph->UpdateTapConnection(tap, duct));
    EXPECT_EQ(Record(graph, tap, L"1").m_entityId2, duct);
}

// Queries answer nothing for null ids, empty names and indices outside the list.
TEST(EntitySystemGraph, QueriesRefuseEmptyKeys)
{
    GraphTestDrawing drawing;
    EntitySystem* graph = drawing.Graph();
    const AcDbObjectId a = drawing.AddDuct(0, 10);
    Connection record;
    AcGePoint3d point(1, 2, 3);
    EXPECT_EQ(graph->GetConnection(AcDbObjectId::kNull, L"1"), nullptr);
    EXPECT_EQ(graph->GetConnection(a, L""), nullptr);
    EXPECT_FALSE(graph->GetConnection(a, L"3", record));
    EXPECT_FALSE(graph->GetConnection(-1, record));
    EXPECT_FALSE(graph->GetConnection(2, record));
    EXPECT_FALSE(graph->IsConnectionClosed(a, L"9", point));
    EXPECT_TRUE(point.isEqualTo(AcGePoint3d(1, 2, 3)));
    AcDbObjectIdArray ids;
    graph->GetConnectedEntitiesFor(AcDbObjectId::kNull, ids, true);
    EXPECT_TRUE(ids.isEmpty());
}

// The connected run: the recursive walk yields each part once, depth first; the flat form lists the
// neighbours. The straight run follows uniform straight pieces of the part's library and stops at others.
TEST(EntitySystemGraph, ConnectedAndStraightRuns)
{
    GraphTestDrawing drawing;
    EntitySystem* graph = drawing.Graph();
    const AcDbObjectId a = drawing.AddDuct(0, 10);
    const AcDbObjectId b = drawing.AddDuct(10, 20);
    const AcDbObjectId c = drawing.AddDuct(20, 30);
    // A reducer: its two ends differ in size, so it is not uniform.
    const AcDbObjectId d = drawing.Add({{L"1", L"Rectangular", L"30 0 0", L"-1 0 0"},
                                        {L"2", L"Rectangular", L"40 0 0", L"1 0 0", L"0 0 1", L"8", L"8"}});
    const AcDbObjectId e = drawing.Add({{L"1", L"Rectangular", L"40 0 0", L"-1 0 0", L"0 0 1", L"8", L"8"},
                                        {L"2", L"Rectangular", L"50 0 0", L"1 0 0", L"0 0 1", L"8", L"8"}});

    AcDbObjectIdArray ids;
    graph->GetConnectedEntitiesFor(b, ids, false);
    ASSERT_EQ(ids.length(), 3);
    EXPECT_EQ(ids[0], b);
    ids.removeAll();
    graph->GetConnectedEntitiesFor(a, ids, true);
    ASSERT_EQ(ids.length(), 5);
    EXPECT_EQ(ids[4], e);

    AcDbObjectPointer<TKVREntity> middle(b, AcDb::kForRead);
    graph->GetConnectedStraightEntitiesFor(middle.object(), ids);
    ASSERT_EQ(ids.length(), 3);
    EXPECT_EQ(ids[0], b);
    EXPECT_TRUE(ids.contains(a) && ids.contains(c));
    EXPECT_FALSE(ids.contains(d));
}

// Records read from a drawing can join parts in a ring; the recursive walk still lists each part once.
TEST(EntitySystemGraph, ConnectedWalkEndsOnARing)
{
    GraphTestDrawing drawing;
    EntitySystem* graph = drawing.Graph();
    AcDbObjectId parts[3];
    for (AcDbObjectId& part : parts)
        part = drawing.Append(GraphTestDrawing::NewPart({}));
    for (int i = 0; i < 3; ++i)
    {
        Connection record;
        record.m_eType = Connector::kRound;
        record.m_entityId1 = parts[i];
        record.m_strConnectorName1 = L"2";
        record.m_entityId2 = parts[(i + 1) % 3];
        record.m_strConnectorName2 = L"1";
        graph->Append(record);
    }
    AcDbObjectIdArray ids;
    graph->GetConnectedEntitiesFor(parts[1], ids, true);
    ASSERT_EQ(ids.length(), 3);
    EXPECT_EQ(ids[0], parts[1]);
    EXPECT_EQ(ids[1], parts[0]) << "depth first, in list order";
    EXPECT_EQ(ids[2], parts[2]);
}
