// Part display into the recording context: the empty-part circle, the world transform, selection markers, the
// world draw that stores no proxy graphics and the callout's edge lines.
#include "connectivity/Connector.h"
#include "settings/DisplayDetails.h"
#include "document/DocDataLoadHooks.h"
#include "geometry/GeomCircle.h"
#include "geometry/GeomHelper.h"
#include "geometry/SetDisplayOverride.h"
#include "gi/GiRecordingDraw.h"
#include "part/TKVREntity.h"
#include "support/DisplayedKeys.h"
#include "support/ScriptedCallbackARX.h"

#include "PartTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

TEST(TKVREntityDisplay, EmptyPartDrawsAHalfUnitCircleAtItsOrigin)
{
    PartPtr part = NewPart();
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
    PartPtr part = NewPart();
    RecordDrawable(part.get(), AcGeVector3d(0, 0, -1));
    EXPECT_FALSE(part->m_bPlanView);
    RecordDrawable(part.get(), AcGeVector3d(0, 0, 3));
    EXPECT_TRUE(part->m_bPlanView);
}

TEST(TKVREntityDisplay, EveryConnectorTakesAMarker)
{
    PartPtr part = NewPart();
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
    PartPtr part = NewPart();
    GiRegenOptions options;
    options.regenType = kAcGiSaveWorldDrawForProxy;
    GiDisplayList list;
    GiRecordingDraw recorder(list, options);
    EXPECT_FALSE(part->worldDraw(&recorder.worldDraw()));
    EXPECT_TRUE(list.empty());
}

// Geometries draw under the part's world transform, one marker each in list order; a named geometry needs its
// display record and a view-mode-2 geometry draws only in plan.
TEST(TKVREntityDisplay, GeometriesDrawUnderTheWorldTransformWithTheirOwnMarkers)
{
    PartPtr part = NewPart();
    part->m_rawXform = AcGeMatrix3d::translation(AcGeVector3d(100, 0, 0));
    part->AddParameter(L"Radius", L"R", L"2", 1, L"", L"", false, false, false, false, L"");
    const struct
    {
        const wchar_t* radius;
        const wchar_t* viewMode;
        const wchar_t* name;
    } geometries[] = {{L"[R]", L"0", L""}, {L"5", L"0", L"CenterLines"}, {L"7", L"2", L""}};
    for (const auto& g : geometries)
    {
        auto* circle = new GeomCircle();
        circle->m_strRadius = g.radius;
        circle->m_strViewMode = g.viewMode;
        circle->m_strName = g.name;
        part->AddGeometry(circle);
    }
    // In plan the circles come as closed polygons (the recording context is not the bare viewport class).
    const GiDisplayList plan = RecordDrawable(part.get(), AcGeVector3d::kZAxis);
    ASSERT_EQ(plan.size(), 2u) << plan.describe();
    EXPECT_TRUE(plan[0].worldPoint(0).isEqualTo(AcGePoint3d(102, 0, 0))) << plan.describe();
    EXPECT_EQ(plan[0].traits.selectionMarker, 2);
    EXPECT_TRUE(plan[1].worldPoint(0).isEqualTo(AcGePoint3d(107, 0, 0))) << plan.describe();
    EXPECT_EQ(plan[1].traits.selectionMarker, 3);

    const GiDisplayList side = RecordDrawable(part.get(), AcGeVector3d(1, 1, 1));
    ASSERT_EQ(side.selectionMarkers().size(), 1u) << side.describe();
    EXPECT_EQ(side.selectionMarkers()[0], 2);
}

namespace
{

PartPtr PartWithNamedCircle()
{
    PartPtr part = NewPart();
    auto* body = new GeomCircle();
    part->AddGeometry(body);
    auto* named = new GeomCircle();
    named->m_strName = L"CenterLines";
    named->m_strRadius = L"3";
    part->AddGeometry(named);
    return part;
}
} // namespace

TEST(TKVREntityDisplay, NamedGeometriesFollowTheirDisplayRecords)
{
    {
        DisplayedKeys settings({L"CenterLines"});
        PartPtr part = PartWithNamedCircle();
        const GiDisplayList shown = RecordDrawable(part.get(), AcGeVector3d(1, 1, 1));
        EXPECT_EQ(shown.selectionMarkers().size(), 2u) << shown.describe();
    }
    // With the HiddenLines display on in plan and no product, the body alone is drawn.
    DisplayedKeys settings({L"CenterLines", L"HiddenLines"});
    PartPtr part = PartWithNamedCircle();
    const GiDisplayList plan = RecordDrawable(part.get(), AcGeVector3d::kZAxis);
    ASSERT_EQ(plan.selectionMarkers().size(), 1u) << plan.describe();
    EXPECT_EQ(plan.selectionMarkers()[0], 2);
}

// The display records come from the drawing's own settings through the look-up start-up installs: a named
// geometry is drawn while its record is on for the screen, in the record's colour.
class TKVREntityDrawingDisplay : public PartDrawingFixture
{
protected:
    void SetUp() override
    {
        PartDrawingFixture::SetUp();
        DocDataLoadHooks::Install();
    }
    void TearDown() override
    {
        DocDataLoadHooks::Remove();
        PartDrawingFixture::TearDown();
    }
};

TEST_F(TKVREntityDrawingDisplay, NamedGeometriesFollowTheDrawingsDisplayRecords)
{
    auto* record = new DisplayDetails();
    record->m_strKey = L"CenterLines";
    record->m_bShowOnScreen = true;
    record->m_ui16ColorIndex = 3;
    Data().GetDrawingSettings()->m_displays.append(record);
    PartPtr part = PartWithNamedCircle();

    const GiDisplayList shown = RecordDrawable(part.get(), AcGeVector3d(1, 1, 1));
    ASSERT_EQ(shown.selectionMarkers().size(), 2u) << shown.describe();
    // The named circle, drawn under the second marker, takes the record's colour; the body keeps its own.
    EXPECT_EQ(shown[0].traits.color, AcCmEntityColor::kACIbyLayer);
    EXPECT_EQ(shown[1].traits.selectionMarker, 3);
    EXPECT_EQ(shown[1].traits.color, 3);

    record->m_bShowOnScreen = false;
    const GiDisplayList hidden = RecordDrawable(part.get(), AcGeVector3d(1, 1, 1));
    EXPECT_EQ(hidden.selectionMarkers().size(), 1u) << hidden.describe();
}

namespace
{
// Records the edge-line toggles in force and the hide-or-shade flag it is drawn with.
class ProbeGeometry : public GeomBase
{
public:
    void Draw(AcGiCommonDraw*, const int&, const AcGeVector3d&, const bool&, const bool& hide,
              TKVREntity::DrawType) const override
    {
        bool onHideOrShade = false;
        GeomHelper::GetEdgeLineToggles(edgeLines, silhouettes, onHideOrShade);
        hideOrShade = hide;
    }
    mutable bool edgeLines = false;
    mutable bool silhouettes = false;
    mutable bool hideOrShade = false;
};
} // namespace

// During a callout the part draws bodies showing only their fixed edge lines; the toggles are put back after.
TEST(TKVREntityDisplay, CalloutDrawsBodiesWithEdgeLinesOnly)
{
    ScriptedCallbackARX product;
    PartPtr part = NewPart();
    auto* probe = new ProbeGeometry();
    part->AddGeometry(probe);
    RecordDrawable(part.get(), AcGeVector3d(1, 1, 1));
    const std::size_t depth = GeomHelper::EdgeLineToggleDepth(); // the first read sets up the defaults
    EXPECT_FALSE(probe->hideOrShade);
    EXPECT_FALSE(probe->edgeLines);
    EXPECT_TRUE(probe->silhouettes);

    product.m_strActiveCommand = L"AECCALLOUT";
    RecordDrawable(part.get(), AcGeVector3d(1, 1, 1));
    EXPECT_TRUE(probe->hideOrShade);
    EXPECT_TRUE(probe->edgeLines);
    EXPECT_FALSE(probe->silhouettes);
    EXPECT_EQ(GeomHelper::EdgeLineToggleDepth(), depth);
}

// A part dragged from the product's palette shows its size beside it; not when it is merely drawn, nor
// during another command.
TEST(TKVREntityDisplay, PlacementTextWhileDraggedFromThePalette)
{
    PartPtr part = NewPart();
    part->AddParameter(L"A", L"A", L"14", 0, L"", L"", false, false, false, false, L"");
    auto* connector = new Connector();
    connector->m_strName = L"1";
    connector->m_strType = L"Round";
    part->AddConnector(connector);
    ScriptedCallbackARX product;
    product.m_dJigTextSize = 40.0;
    GiRegenOptions dragging;
    dragging.isDragging = true;
    const auto texts = [&](const GiRegenOptions& options)
    {
        const GiDisplayList list = RecordDrawable(part.get(), AcGeVector3d::kZAxis, options);
        std::vector<std::wstring> found;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].primitive == GiPrimitive::kText)
                found.push_back(list[i].text);
        return found;
    };
    product.m_strActiveCommand = L"TKVRCREATEFROMPALETTE";
    EXPECT_EQ(texts(dragging), std::vector<std::wstring>{L"14"});
    EXPECT_TRUE(texts({}).empty());
    product.m_strActiveCommand = L"MOVE";
    EXPECT_TRUE(texts(dragging).empty());
}
