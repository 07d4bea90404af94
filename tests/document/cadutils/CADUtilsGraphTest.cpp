// CAD utilities over a drawing's connection graph: the parts connected to a part and the new connection
// tags of a part's closed connections with their joint gaps.
#include "connectivity/EntitySystem.h"
#include "db/AcDbTransactionManager.h"
#include "document/CADUtils.h"
#include "document/DocData.h"
#include "settings/PipingStandardDetails.h"
#include "settings/TKVRDrawingSettings.h"

#include "CADUtilsTestDrawing.h"
#include "support/ScriptedCallbackARX.h"

using Dorvantix::CAD::CADUtils;
using Dorvantix::Spool::ConnectionTag;
using Dorvantix::Spool::TKVREntityId2ConnectionTagMap;
using TagList = AcArray<TKVREntityId2ConnectionTagMap>;

// A small graph: P meets Q at its connector 1 and R at its connector 2; its connector 3 is open.
class CADUtilsGraph : public CADUtilsTestDrawing
{
protected:
    void SetUp() override
    {
        CADUtilsTestDrawing::SetUp();
        p = AddPart({{L"1", L"0 0 0"}, {L"2", L"10 0 0"}, {L"3", L"0 10 0"}}, L"Pipe Lib");
        q = AddPart({{L"1", L"-5 0 0"}, {L"2", L"0 0 0"}});
        r = AddPart({{L"1", L"10 0 0"}});
        graph = EntitySystem::GetEntitySystem(&m_db);
        ASSERT_NE(graph, nullptr);
        graph->RemoveAll(); // only the records below, whatever adding the parts recorded
        graph->Append(MakeConnection(q, L"2", AcGePoint3d(0, 0, 0), p, L"1"));
        graph->Append(MakeConnection(p, L"2", AcGePoint3d(10, 0, 0), r, L"1"));
        graph->Append(MakeConnection(p, L"3", AcGePoint3d(0, 10, 0)));
    }

    AcDbObjectId p, q, r;
    EntitySystem* graph = nullptr;
};

TEST_F(CADUtilsGraph, ConnectedPartsAreAppendedAsFound)
{
    AcDbObjectIdArray ids{q};
    CADUtils::findConnectedParts(p, ids, false);
    EXPECT_EQ(ids, (AcDbObjectIdArray{q, q, r})); // the output is not searched for what it holds

    ids.removeAll();
    CADUtils::findConnectedParts(r, ids, false);
    EXPECT_EQ(ids, AcDbObjectIdArray{p});

    ids.removeAll();
    CADUtils::findConnectedParts(AcDbObjectId::kNull, ids, false);
    CADUtils::findConnectedParts(AddLine(), ids, false);
    CADUtils::findConnectedParts(p, ids, true); // its library is not piping without the product's word
    EXPECT_TRUE(ids.isEmpty());

    ScriptedCallbackARX product;
    product.m_saPipingLibraryNames.Add(L"Pipe Lib");
    CADUtils::findConnectedParts(p, ids, true);
    EXPECT_EQ(ids, (AcDbObjectIdArray{q, r}));
}

// Every connector gap is zero here (no joint records), so only include-all tags them.
TEST_F(CADUtilsGraph, NewTagsForUntaggedClosedConnections)
{
    TKVREntity* part = nullptr;
    ASSERT_EQ(acdbOpenObject(part, p, AcDb::kForRead), Acad::eOk);
    const AcDbObjectId tagId = AddLine();
    TagList newList;
    CADUtils::addConnectionsFor(TagList(), newList, part, tagId, false);
    EXPECT_TRUE(newList.isEmpty()); // gaps of 1e-5 or less are left out

    // Q-P is tagged already (ends the other way round, another gap): only P-R is new; the open end never is.
    ConnectionTag tagged(MakeConnection(p, L"1", AcGePoint3d(0, 0, 0), q, L"2", -AcGeVector3d::kXAxis));
    tagged.SetGapDistance(3.0);
    const TagList taggedList{TKVREntityId2ConnectionTagMap(q, tagged)};
    CADUtils::addConnectionsFor(taggedList, newList, part, tagId, true);
    ASSERT_EQ(newList.length(), 1);
    EXPECT_EQ(newList[0].GetTKVREntityId(), p);
    const ConnectionTag& tag = newList[0].GetConnectionTag();
    EXPECT_EQ(tag.GetTagId(), tagId);
    EXPECT_EQ(tag.GetEntityId1(), p);
    EXPECT_EQ(tag.GetEntityId2(), r);
    EXPECT_EQ(tag.GetConnectorName1(), CString(L"2"));
    EXPECT_EQ(tag.GetGapDistance(), 0.0);

    // An open tag in the tagged list does not count as tagging the connection.
    ConnectionTag open = tagged;
    open.SetEntityId2(AcDbObjectId::kNull);
    newList.removeAll();
    CADUtils::addConnectionsFor(TagList{TKVREntityId2ConnectionTagMap(q, open)}, newList, part, tagId, true);
    EXPECT_EQ(newList.length(), 2);

    newList.removeAll();
    CADUtils::addConnectionsFor(TagList(), newList, nullptr, tagId, true);
    std::unique_ptr<TKVREntity> bare(NewPart({}));
    CADUtils::addConnectionsFor(TagList(), newList, bare.get(), tagId, true);
    EXPECT_TRUE(newList.isEmpty());
    part->close();
}

// With the drawing's piping standard P's connector 2 (size 2) has a gap of 0.5 and its connector 1 (size 4)
// one of 0.000001: without include-all only the first is tagged.
TEST_F(CADUtilsGraph, TinyGapsAreLeftOutUnlessEveryConnectionIsAsked)
{
    TKVRDrawingSettings* settings = DocData::GetDocData(&m_db)->GetDrawingSettings(false);
    ASSERT_NE(settings, nullptr);
    auto* standard = new PipingStandardDetails();
    standard->m_strName = L"Std";
    standard->m_saSizes.Add(L"2");
    standard->m_saSizes.Add(L"4");
    standard->m_saGaps.Add(L"0.5");
    standard->m_saGaps.Add(L"0.000001");
    settings->m_pipingStandards.append(standard);

    TKVREntity* part = nullptr;
    ASSERT_EQ(acdbOpenObject(part, p, AcDb::kForWrite), Acad::eOk);
    part->AddParameter(L"Standard", L"ST", L"Std", 0, L"", L"", false, false, false, false, L"");
    for (Connector* connector : part->Connectors())
    {
        connector->m_strType = L"Piping";
        connector->m_strSize1 = connector->m_strName == L"2" ? L"2" : L"4";
    }
    part->GetParameterValueMap(true);

    TagList newList;
    CADUtils::addConnectionsFor(TagList(), newList, part, AcDbObjectId::kNull, false);
    ASSERT_EQ(newList.length(), 1);
    EXPECT_EQ(newList[0].GetConnectionTag().GetEntityId2(), r);
    EXPECT_DOUBLE_EQ(newList[0].GetConnectionTag().GetGapDistance(), 0.5);

    newList.removeAll();
    CADUtils::addConnectionsFor(TagList(), newList, part, AcDbObjectId::kNull, true);
    ASSERT_EQ(newList.length(), 2);
    EXPECT_DOUBLE_EQ(newList[0].GetConnectionTag().GetGapDistance(), 0.000001);
    part->close();

    // The stored gap of a tag read back through its first part.
    ConnectionTag tag = newList[1].GetConnectionTag();
    tag.SetGapDistance(0.0);
    EXPECT_DOUBLE_EQ(CADUtils::getGapDistance(tag, static_cast<AcTransaction*>(nullptr), true), 0.5);
    EXPECT_DOUBLE_EQ(tag.GetGapDistance(), 0.5);
}
