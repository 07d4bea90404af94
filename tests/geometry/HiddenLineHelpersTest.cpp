// Hidden-line helpers: the point-in-curve test (crossings, touching corners, tangent rays), projected
// extents, the replay of a part's stored line sets, and the one-time computation of the sets with the host's
// engine.
#include "db/AcDbCircle.h"
#include "db/AcDbExtents.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSymbolTable.h"
#include "geometry/GeomHelper.h"
#include "geometry/GeomPolyline.h"

#include "GeometryTestSupport.h"
#include "part/PartTestSupport.h"
#include "support/BlockAppend.h"
#include "support/ScriptedCallbackARX.h"

#include <gtest/gtest.h>

#include <memory>
#include <numbers>

namespace
{
std::unique_ptr<AcDbPolyline> Polygon(std::initializer_list<AcGePoint2d> corners, bool closed = true)
{
    auto polyline = std::make_unique<AcDbPolyline>();
    unsigned int i = 0;
    for (const AcGePoint2d& corner : corners)
        polyline->addVertexAt(i++, corner);
    polyline->setClosed(closed ? Adesk::kTrue : Adesk::kFalse);
    return polyline;
}
} // namespace

TEST(IsInsideCurve, CrossingsTouchingCornersAndTangentRays)
{
    const auto square = Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    const auto diamond = Polygon({{0, -5}, {5, 0}, {0, 5}, {-5, 0}});
    const auto open = Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, false);
    AcDbCircle circle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 3.0);
    struct Case
    {
        const char* what;
        AcDbCurve* curve;
        AcGePoint3d point;
        bool inside;
    };
    // Rays start along +X (the in-plane axis of the normal Z).
    const Case cases[] = {
        {"inside the square", square.get(), {5, 5, 0}, true},
        {"outside the square", square.get(), {15, 5, 0}, false},
        {"on a side", square.get(), {10, 5, 0}, true},
        {"on a corner", square.get(), {0, 0, 0}, true},
        {"ray along the top side", square.get(), {-5, 10, 0}, false},
        {"ray touching the diamond's top corner", diamond.get(), {-10, 5, 0}, false},
        {"ray through the diamond's right corner", diamond.get(), {-1, 0, 0}, true},
        {"open polyline", open.get(), {5, 5, 0}, false},
        {"inside the circle", &circle, {1, 1, 0}, true},
        {"outside the circle", &circle, {-4, 0, 0}, false},
        {"null curve", nullptr, {0, 0, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GeomHelper::IsInsideCurve(c.curve, c.point), c.inside) << c.what;
}

TEST(GetXYProjectedExtents, IdentityKeepsTheBoxAndATurnTurnsIt)
{
    AcDbExtents box;
    box.addPoint(AcGePoint3d(0, 0, 0));
    box.addPoint(AcGePoint3d(2, 1, 5));
    AcGePoint2d min;
    AcGePoint2d max;
    GeomHelper::GetXYProjectedExtents(box, AcGeMatrix3d::kIdentity, min, max);
    EXPECT_TRUE(min.isEqualTo(AcGePoint2d(0, 0)));
    EXPECT_TRUE(max.isEqualTo(AcGePoint2d(2, 1)));
    GeomHelper::GetXYProjectedExtents(box, AcGeMatrix3d::rotation(std::numbers::pi / 2, AcGeVector3d::kZAxis),
                                      min, max);
    EXPECT_NEAR(min.x, -1, 1e-12);
    EXPECT_NEAR(max.y, 2, 1e-12);
}

class HiddenLineSetsTest : public PartDrawingFixture
{
protected:
    // A part in the drawing that draws a closed square outline in plan.
    TKVREntity* AddPart()
    {
        auto* part = new TKVREntity();
        auto* outline = new GeomPolyline();
        outline->m_strPoints = L"0 0 0,10 0 0,10 10 0,0 10 0,0 0 0";
        part->AddGeometry(outline);
        m_partId = AppendToBlock(m_database, ACDB_MODEL_SPACE, part);
        return part;
    }

    AcDbObjectId m_partId;
};

TEST_F(HiddenLineSetsTest, StoredSetsAreReplayedOneMarkerPerRecord)
{
    auto part = NewPart();
    part->SetFoundHiddenGeometry(true);
    HiddenLineArcHelper arc(AcGePoint3d(0, 0, 0), 2.0, AcGeVector3d::kZAxis, 0.0, std::numbers::pi);
    HiddenLineLineHelper line(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0));
    HiddenLineCircleHelper circle(AcGePoint3d(1, 1, 0), AcGeVector3d::kZAxis, 0.5);
    part->AddVisibleArc(arc);
    part->AddVisibleLine(line);
    part->AddVisibleLine(line);
    part->AddHiddenCircle(circle);

    RecordingContext context;
    bool extras = false;
    int marker = 5;
    auto* vd = static_cast<AcGiViewportDraw*>(context.Draw());
    EXPECT_TRUE(GeomHelper::DrawHiddenGeometry(vd, part.get(), extras, marker));
    EXPECT_TRUE(extras);
    EXPECT_EQ(marker, 9);
    const GiDisplayList& list = context.List();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].primitive, GiPrimitive::kArc);
    EXPECT_NEAR(list[0].sweepAngle, std::numbers::pi, 1e-12);
    EXPECT_EQ(list[1].primitive, GiPrimitive::kPolyline);
    EXPECT_EQ(list[3].primitive, GiPrimitive::kCircle);
    EXPECT_EQ(list.selectionMarkers(), (std::vector<Adesk::LongPtr>{5, 6, 7, 8}));

    // Nothing stored draws nothing; without a part the extras are still asked for.
    auto empty = NewPart();
    empty->SetFoundHiddenGeometry(true);
    EXPECT_FALSE(GeomHelper::DrawHiddenGeometry(vd, empty.get(), extras, marker));
    extras = false;
    EXPECT_FALSE(GeomHelper::DrawHiddenGeometry(vd, nullptr, extras, marker));
    EXPECT_TRUE(extras);
}

// The product names the hiding parts once; the engine's curves are stored and the next plan draw replays
// them. Without the product nothing is computed.
class HidingProduct : public ScriptedCallbackARX
{
public:
    void FindHidingParts(TKVREntity* part) override
    {
        ScriptedCallbackARX::FindHidingParts(part);
        part->SetFoundHiddenByEntityIds(true);
    }
};

TEST_F(HiddenLineSetsTest, ComputedOnceWithTheProductAndStoredInThePart)
{
    AddPart();
    {
        TKVREntity* part = nullptr;
        ASSERT_EQ(acdbOpenObject(part, m_partId, AcDb::kForRead), Acad::eOk);
        GeomHelper::FindHiddenGeometry(part);
        EXPECT_FALSE(part->GetFoundHiddenGeometry());
        part->close();
    }
    HidingProduct product;
    TKVREntity* part = nullptr;
    ASSERT_EQ(acdbOpenObject(part, m_partId, AcDb::kForRead), Acad::eOk);
    // The product is handed the part open for write: what it stores breaks no open rule.
    testing::internal::CaptureStderr();
    GeomHelper::FindHiddenGeometry(part);
    GeomHelper::FindHiddenGeometry(part);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(product.Calls("FindHidingParts"), 1);
    EXPECT_TRUE(part->GetFoundHiddenGeometry());
    // The square's four sides, all visible (the part has no shell, so no edge filter applies).
    EXPECT_EQ(part->GetVisibleLines().length(), 4);
    EXPECT_EQ(part->GetHiddenLines().length(), 0);
    EXPECT_FALSE(TKVREntity::InHLRRun());
    EXPECT_TRUE(DocData::GetDocData(nullptr)->m_idPartInHiddenLineCalculation.isNull());
    EXPECT_TRUE(m_database.undoRecording());
    // The part was open for read: it was upgraded to store the sets and is back to read.
    EXPECT_FALSE(part->isWriteEnabled());
    part->close();
}
