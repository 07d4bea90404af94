// A part's plan view with the HiddenLines display on: its stored line sets stand in for its body, with its
// centre lines drawn over them, when hidden lines are allowed; otherwise the body alone is drawn.
#include "capture/CaptureTestSupport.h"
#include "geometry/GeomPolyline.h"
#include "gi/GiRecordingDraw.h"
#include "settings/DisplayDetails.h"
#include "support/BlockAppend.h"
#include "support/DisplayedKeys.h"
#include "support/ScriptedCallbackARX.h"

#include "PartTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// A square outline, a named centre line and one stored visible line from (0, 0) to (7, 0).
TKVREntity* StoredPart()
{
    auto* part = new TKVREntity();
    auto* outline = new GeomPolyline();
    outline->m_strPoints = L"0 0 0,10 0 0,10 10 0,0 10 0,0 0 0";
    auto* centre = new GeomPolyline();
    centre->m_strName = L"CenterLines";
    centre->m_strPoints = L"0 5 0,10 5 0";
    part->AddGeometry(outline);
    part->AddGeometry(centre);
    HiddenLineLineHelper stored(AcGePoint3d(0, 0, 0), AcGePoint3d(7, 0, 0));
    part->AddVisibleLine(stored);
    part->SetFoundHiddenGeometry(true);
    return part;
}

bool Drew(const GiDisplayList& list, const AcGePoint3d& end, Adesk::LongPtr* marker = nullptr)
{
    for (const GiDisplayItem& item : list)
    {
        if (item.primitive != GiPrimitive::kPolyline || item.points.size() != 2 ||
            !item.worldPoint(1).isEqualTo(end))
            continue;
        if (marker != nullptr)
            *marker = item.traits.selectionMarker;
        return true;
    }
    return false;
}
} // namespace

class PartHiddenLineViewTest : public PartDrawingFixture
{
protected:
    DisplayedKeys m_keys{{L"HiddenLines", L"CenterLines"}};
};

TEST_F(PartHiddenLineViewTest, StoredLinesAndCentreLinesReplaceTheBody)
{
    ScriptedCallbackARX product;
    const AcDbObjectId id = AppendToBlock(m_database, ACDB_MODEL_SPACE, StoredPart());
    TKVREntity* part = nullptr;
    ASSERT_EQ(acdbOpenObject(part, id, AcDb::kForRead), Acad::eOk);
    const GiDisplayList list = RecordDrawable(part, AcGeVector3d::kZAxis);
    part->close();
    Adesk::LongPtr marker = 0;
    ASSERT_TRUE(Drew(list, AcGePoint3d(7, 0, 0), &marker));
    EXPECT_EQ(marker, 1);
    // The centre line takes the marker after the stored set's own and the one that follows it.
    ASSERT_TRUE(Drew(list, AcGePoint3d(10, 5, 0), &marker));
    EXPECT_EQ(marker, 3);
    EXPECT_EQ(list.count(GiPrimitive::kPolyline), 2u) << list.describe();
}

// Without the product, a HiddenLines record off on screen but on when plotting keeps hidden lines for
// paper: the screen shows the body (and no centre lines).
TEST_F(PartHiddenLineViewTest, PlotOnlyHiddenLinesLeaveTheBodyOnScreen)
{
    DisplayDetails* record = Data().GetDrawingSettings()->GetDisplayDetails(L"HiddenLines", true);
    record->m_bShowOnScreen = false;
    record->m_bShowWhenPlotting = true;
    const AcDbObjectId id = AppendToBlock(m_database, ACDB_MODEL_SPACE, StoredPart());
    TKVREntity* part = nullptr;
    ASSERT_EQ(acdbOpenObject(part, id, AcDb::kForRead), Acad::eOk);
    const GiDisplayList list = RecordDrawable(part, AcGeVector3d::kZAxis);
    part->close();
    EXPECT_FALSE(Drew(list, AcGePoint3d(7, 0, 0)));
    EXPECT_FALSE(Drew(list, AcGePoint3d(10, 5, 0)));
    EXPECT_FALSE(list.empty());
}

// On screen, a part with a 2D fill colour is filled first, under marker 1, in that colour.
TEST_F(PartHiddenLineViewTest, FillColourFillsThePlanOutlineFirst)
{
    DisplayedKeys keys({L"Fill2D"});
    TKVREntity* part = StoredPart();
    part->AddGeometry(NewBoxFaceSet(AcGePoint3d(0, 0, 0), AcGeVector3d(10, 10, 2)));
    part->AddParameter(L"Fill Color 2D", L"", L"5", 0, L"", L"", false, false, false, false, L"");
    const AcDbObjectId id = AppendToBlock(m_database, ACDB_MODEL_SPACE, part);
    ASSERT_EQ(acdbOpenObject(part, id, AcDb::kForRead), Acad::eOk);
    const GiDisplayList list = RecordDrawable(part, AcGeVector3d::kZAxis);
    part->close();
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list[0].primitive, GiPrimitive::kPolygon) << list.describe();
    EXPECT_EQ(list[0].traits.fillType, kAcGiFillAlways);
    EXPECT_EQ(list[0].traits.color, 5);
    EXPECT_EQ(list[0].traits.selectionMarker, 1);
}
