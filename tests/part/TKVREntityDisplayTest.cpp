// Part display into the recording context: the empty-part circle, the world transform, selection markers and
// the world draw that stores no proxy graphics.
#include "connectivity/Connector.h"
#include "gi/GiRecordingDraw.h"
#include "part/TKVREntity.h"

#include "PartTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

TEST(TKVREntityDisplay, EmptyPartDrawsAHalfUnitCircleAtItsOrigin)
{
    PartPtr part(new TKVREntity());
    part->m_rawXform = AcGeMatrix3d::translation(AcGeVector3d(5, 6, 7));
    const GiDisplayList list = RecordDrawable(part.get());
    ASSERT_EQ(list.size(), 1u) << list.describe();
    const GiDisplayItem& circle = list[0];
    EXPECT_EQ(circle.primitive, GiPrimitive::kCircle);
    EXPECT_DOUBLE_EQ(circle.radius, 0.5);
    EXPECT_TRUE(circle.worldPoint(0).isEqualTo(AcGePoint3d(5, 6, 7)));
    EXPECT_EQ(circle.traits.selectionMarker, 2);
    EXPECT_TRUE(part->m_bPlanView);
    EXPECT_TRUE(part->DrawPolygonInPlan());
}

TEST(TKVREntityDisplay, ViewDirectionDecidesThePlanState)
{
    PartPtr part(new TKVREntity());
    RecordDrawable(part.get(), AcGeVector3d(0, 0, -1));
    EXPECT_FALSE(part->m_bPlanView);
    RecordDrawable(part.get(), AcGeVector3d(0, 0, 3));
    EXPECT_TRUE(part->m_bPlanView);
}

TEST(TKVREntityDisplay, EveryConnectorTakesAMarker)
{
    PartPtr part(new TKVREntity());
    for (const wchar_t* name : {L"1", L"2"})
    {
        auto* connector = new Connector();
        connector->m_strName = name;
        part->AddConnector(connector);
    }
    RecordDrawable(part.get());
    EXPECT_EQ(part->Connectors()[0]->GetGSMarker(), 3);
    EXPECT_EQ(part->Connectors()[1]->GetGSMarker(), 4);
}

TEST(TKVREntityDisplay, ProxyGraphicsAreNotStored)
{
    PartPtr part(new TKVREntity());
    GiRegenOptions options;
    options.regenType = kAcGiSaveWorldDrawForProxy;
    GiDisplayList list;
    GiRecordingDraw recorder(list, options);
    EXPECT_FALSE(part->worldDraw(&recorder.worldDraw()));
    EXPECT_TRUE(list.empty());
}
