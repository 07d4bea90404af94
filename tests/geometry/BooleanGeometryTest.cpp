// Boolean geometry: profiles taken from the drawing into the part's plane, their grips, removal by marker,
// and their drawing flat in plan or with the extrusion's edges.
#include "db/AcDbCircle.h"
#include "db/AcDbEllipse.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSymbolTable.h"
#include "geometry/BooleanBoundary.h"
#include "geometry/GeomBoolean.h"

#include "GeometryTestSupport.h"
#include "part/PartTestSupport.h"
#include "support/BlockAppend.h"

#include <gtest/gtest.h>

#include <numbers>

class BooleanGeometryTest : public PartDrawingFixture
{
protected:
    // The part stands at (0, 0, 5), so a profile drawn at z = 5 lies in its plane.
    void SetUp() override
    {
        PartDrawingFixture::SetUp();
        m_part->SetRawXform(AcGeMatrix3d::translation(AcGeVector3d(0, 0, 5)), false);
        m_part->AddGeometry(m_boolean);
    }

    // Adds the entity to model space and hands it to the boolean geometry open for write.
    AcDbObjectId Add(AcDbEntity* entity, AcDb::BoolOperType operation = AcDb::kBoolUnite)
    {
        const AcDbObjectId id = AppendToBlock(m_database, ACDB_MODEL_SPACE, entity);
        AcDbEntity* opened = nullptr;
        if (acdbOpenObject(opened, id, AcDb::kForWrite) != Acad::eOk)
            return id;
        m_boolean->AddBoundary(opened, operation);
        opened->close();
        return id;
    }

    bool IsErased(const AcDbObjectId& id)
    {
        AcDbObject* object = nullptr;
        if (acdbOpenObject(object, id, AcDb::kForRead, true) != Acad::eOk)
            return false;
        const bool erased = object->isErased();
        object->close();
        return erased;
    }

    PartPtr m_part = NewPart();
    GeomBoolean* m_boolean = new GeomBoolean();
};

TEST_F(BooleanGeometryTest, CurvesBecomeProfilesInThePartsPlaneOtherEntitiesStay)
{
    const AcDbObjectId line = Add(new AcDbLine(AcGePoint3d(0, 0, 5), AcGePoint3d(1, 0, 5)));
    EXPECT_TRUE(m_boolean->m_Boundaries.isEmpty());
    EXPECT_FALSE(IsErased(line));

    const AcDbObjectId circle = Add(new AcDbCircle(AcGePoint3d(3, 4, 5), AcGeVector3d::kZAxis, 2.0));
    ASSERT_EQ(m_boolean->m_Boundaries.length(), 1);
    EXPECT_TRUE(IsErased(circle));
    const BooleanBoundary& profile = *m_boolean->m_Boundaries[0];
    ASSERT_NE(profile.GetCircle(), nullptr);
    ExpectPointNear(profile.GetCircle()->center(), AcGePoint3d(3, 4, 0));
    EXPECT_NE(profile.GetRegion(), nullptr);

    // A polyline off the plane is closed and laid at elevation 0; an ellipse's centre goes to z = 0.
    auto* polyline = new AcDbPolyline();
    polyline->addVertexAt(0, AcGePoint2d(0, 0));
    polyline->addVertexAt(1, AcGePoint2d(4, 0));
    polyline->addVertexAt(2, AcGePoint2d(4, 3));
    polyline->setElevation(8.0);
    Add(polyline, AcDb::kBoolSubtract);
    Add(new AcDbEllipse(AcGePoint3d(10, 0, 9), AcGeVector3d::kZAxis, AcGeVector3d(3, 0, 0), 0.5));
    ASSERT_EQ(m_boolean->m_Boundaries.length(), 3);
    EXPECT_EQ(m_boolean->m_Boundaries[1]->GetBoolOperation(), AcDb::kBoolSubtract);
    EXPECT_TRUE(m_boolean->m_Boundaries[1]->GetPolyline()->isClosed());
    EXPECT_EQ(m_boolean->m_Boundaries[1]->GetPolyline()->elevation(), 0.0);
    ExpectPointNear(m_boolean->m_Boundaries[2]->GetEllipse()->center(), AcGePoint3d(10, 0, 0));
    EXPECT_EQ(m_boolean->NumGripPoints(), 4 + 3 + 4);
}

TEST_F(BooleanGeometryTest, GripsResizeWithinTheirLimits)
{
    Add(new AcDbCircle(AcGePoint3d(0, 0, 5), AcGeVector3d::kZAxis, 2.0));
    Add(new AcDbEllipse(AcGePoint3d(10, 0, 5), AcGeVector3d::kZAxis, AcGeVector3d(4, 0, 0), 0.5));
    const AcDbEllipse* ellipse = m_boolean->m_Boundaries[1]->GetEllipse();

    // The circle's -X grip (index 2) pulled past the centre leaves a radius of 0.1.
    m_boolean->MoveGripPoint(2, AcGeVector3d(5, 0, 0));
    EXPECT_NEAR(m_boolean->m_Boundaries[0]->GetCircle()->radius(), 0.1, 1e-12);
    // The ellipse's minor grip (index 4 + 1) pulled outward beyond the major length keeps the ratio at 1.
    m_boolean->MoveGripPoint(5, AcGeVector3d(0, 10, 0));
    EXPECT_NEAR(ellipse->radiusRatio(), 1.0, 1e-12);
    // The major grip pulled out grows the major axis, keeping the minor length (now 4).
    m_boolean->MoveGripPoint(4, AcGeVector3d(4, 0, 0));
    EXPECT_NEAR(ellipse->majorAxis().length(), 8.0, 1e-12);
    EXPECT_NEAR(ellipse->radiusRatio(), 0.5, 1e-12);
    // Pulled past the centre, the major axis shrinks to the minor one: a circle, not a huge ellipse.
    m_boolean->MoveGripPoint(4, AcGeVector3d(-20, 0, 0));
    EXPECT_NEAR(ellipse->majorAxis().length(), 4.0, 1e-12);
    EXPECT_NEAR(ellipse->radiusRatio(), 1.0, 1e-12);
    // Out of range: nothing moves.
    m_boolean->MoveGripPoint(8, AcGeVector3d(1, 1, 0));
    m_boolean->MoveGripPoint(-1, AcGeVector3d(1, 1, 0));
    EXPECT_NEAR(ellipse->majorAxis().length(), 4.0, 1e-12);
}

TEST_F(BooleanGeometryTest, BaseProfileIsNeverRemovedByItsMarker)
{
    Add(new AcDbCircle(AcGePoint3d(0, 0, 5), AcGeVector3d::kZAxis, 2.0));
    Add(new AcDbCircle(AcGePoint3d(1, 0, 5), AcGeVector3d::kZAxis, 0.5), AcDb::kBoolSubtract);
    RecordingContext context;
    m_boolean->Draw(context.Draw(), 7, AcGeVector3d::kZAxis, true, false, TKVREntity::kDrawAll);
    EXPECT_FALSE(m_boolean->RemoveBoundaryAtGSMarker(7));
    EXPECT_TRUE(m_boolean->RemoveBoundaryAtGSMarker(8));
    EXPECT_EQ(m_boolean->m_Boundaries.length(), 1);
    EXPECT_FALSE(m_boolean->RemoveBoundaryAtGSMarker(8));
}

TEST_F(BooleanGeometryTest, ProfilesDrawFlatInPlanAndWithTheirEdgesOtherwise)
{
    Add(new AcDbCircle(AcGePoint3d(0, 0, 5), AcGeVector3d::kZAxis, 2.0));
    struct Case
    {
        const wchar_t* thickness;
        bool planView;
        std::size_t arcs;
        std::size_t lines;
    };
    const Case cases[] = {
        {L"3", true, 4, 0},  // plan: flat, whatever the thickness
        {L"0", false, 4, 0}, // no thickness: the profile once
        {L"3", false, 8, 4}, // the profile, four vertical edges and the profile on top
    };
    for (const Case& c : cases)
    {
        m_boolean->m_sThickness = c.thickness;
        RecordingContext context;
        m_boolean->Draw(context.Draw(), 2, AcGeVector3d(1, 1, 1), c.planView, false, TKVREntity::kDrawAll);
        EXPECT_EQ(context.List().count(GiPrimitive::kArc), c.arcs) << c.thickness;
        EXPECT_EQ(context.List().count(GiPrimitive::kPolyline), c.lines) << c.thickness;
        for (const GiDisplayItem* arc : context.List().ofType(GiPrimitive::kArc))
            EXPECT_NEAR(arc->sweepAngle, std::numbers::pi / 2.0, 1e-12);
        for (const GiDisplayItem* line : context.List().ofType(GiPrimitive::kPolyline))
            EXPECT_NEAR(line->points[1].z - line->points[0].z, 3.0, 1e-12);
        EXPECT_EQ(context.List().selectionMarkers().front(), 2);
    }
}

// A profile whose filed operation is none of the modeler's (a damaged drawing) combines nothing: the shaded
// solid is the other profiles' alone.
TEST_F(BooleanGeometryTest, AProfileOfAnUnknownOperationCombinesNothing)
{
    Add(new AcDbCircle(AcGePoint3d(0, 0, 5), AcGeVector3d::kZAxis, 2.0));
    m_boolean->m_sThickness = L"3";
    const auto shaded = [&]
    {
        RecordingContext context;
        m_boolean->Draw(context.Draw(), 2, AcGeVector3d(1, 1, 1), false, true, TKVREntity::kDrawAll);
        const std::vector<const GiDisplayItem*> shells = context.List().ofType(GiPrimitive::kShell);
        return shells.empty() ? std::vector<AcGePoint3d>() : shells.back()->points;
    };
    const std::vector<AcGePoint3d> alone = shaded();
    ASSERT_FALSE(alone.empty());
    Add(new AcDbCircle(AcGePoint3d(1, 0, 5), AcGeVector3d::kZAxis, 2.0), AcDb::kBoolSubtract);
    m_boolean->m_Boundaries[m_boolean->m_Boundaries.length() - 1]->m_iBoolOperation = 1026;
    EXPECT_EQ(shaded(), alone);
}
