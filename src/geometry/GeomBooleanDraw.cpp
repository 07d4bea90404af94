// GeomBoolean: adding and removing profiles, the solid they build, the draw and the grips.
#include "capture/BodyTriangleCallback.h"
#include "capture/BodyViewportDraw.h"
#include "db/AcDb3dSolid.h"
#include "geometry/BooleanBoundary.h"
#include "geometry/GeomBoolean.h"
#include "geometry/GeomPrimitiveEvaluation.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiGeometry.h"
#include "modeler/AModeler.h"

// Without an owner there are no symbols to evaluate against, so the caller must preset thickness;
// Draw and ConstructSolid both start from 0.0.
void GeomBoolean::EvaluateData(double& thickness) const
{
    if (m_pOwner == nullptr)
        return;
    ScriptEngine::GetDoubleFromString(*OwnerSymbols(), m_sThickness, thickness);
}

void GeomBoolean::AddBoundary(AcDbEntity* source, AcDb::BoolOperType operation)
{
    if (m_pOwner == nullptr || m_pOwner->isUndoing())
        return;
    // Must come before m_Boundaries changes, so that undo can record the part as it was.
    m_pOwner->assertWriteEnabled();
    auto* boundary = new BooleanBoundary(source, operation, m_pOwner->WcsXform());
    // The region decides whether the entity is usable as a profile; on failure only the new
    // boundary is deleted and the source is left unerased.
    if (boundary->GetRegion() == nullptr)
    {
        delete boundary;
        return;
    }
    m_Boundaries.append(boundary);
    source->erase(true);
}

bool GeomBoolean::RemoveBoundaryAtGSMarker(const int& marker)
{
    // The base profile at index 0 always stays.
    for (int i = 1; i < m_Boundaries.length(); ++i)
    {
        // Compares the marker stored in the boundary, not one worked out from the index, since
        // removals shift later profiles down.
        if (m_Boundaries[i] == nullptr || m_Boundaries[i]->GetGSMarker() != marker)
            continue;
        delete m_Boundaries[i];
        m_Boundaries.removeAt(i);
        return true;
    }
    return false;
}

// Works strictly in array order: with profiles A, B (subtract) and C (unite) the result is (A - B)
// + C, so reordering the array changes the shape.
void GeomBoolean::ConstructSolid(AcDb3dSolid& solid) const
{
    double thickness = 0.0;
    EvaluateData(thickness);
    for (int i = 0; i < m_Boundaries.length(); ++i)
    {
        const BooleanBoundary* boundary = m_Boundaries[i];
        if (boundary == nullptr || boundary->GetRegion() == nullptr)
            continue;
        if (i == 0)
        {
            solid.extrude(boundary->GetRegion(), thickness, 0.0);
            continue;
        }
        // An operation that is none of the modeler's (a damaged drawing's) combines nothing, as the modeler
        // keeps the solid as it was when it cannot combine them.
        const int operation = boundary->GetBoolOperation();
        // The range test relies on unite, intersect and subtract being the consecutive values 0 to
        // 2; a filed 3 is skipped before the cast below.
        if (operation < AcDb::kBoolUnite || operation > AcDb::kBoolSubtract)
            continue;
        AcDb3dSolid tool;
        if (tool.extrude(boundary->GetRegion(), thickness, 0.0) != Acad::eOk)
            continue;
        solid.booleanOper(static_cast<AcDb::BoolOperType>(operation), &tool);
    }
}

void GeomBoolean::Draw(AcGiCommonDraw* draw, const int& gsMarker, const AcGeVector3d&, const bool& planView,
                       const bool& hideOrShade, TKVREntity::DrawType drawType) const
{
    if (m_pOwner == nullptr || draw == nullptr || m_Boundaries.isEmpty())
        return;
    try
    {
        double thickness = 0.0;
        // Only plan view without hiding or shading keeps 0.0, which draws the profiles flat; the
        // other three combinations evaluate the expression.
        if (!(planView && !hideOrShade))
            EvaluateData(thickness);
        if (!DrawsBody(drawType))
            return;
        // Markers follow the slot index, so an empty slot still uses one up: from marker 10 with
        // slot 1 empty, slots 0 and 2 get 10 and 12.
        for (int i = 0; i < m_Boundaries.length(); ++i)
            if (m_Boundaries[i] != nullptr)
                m_Boundaries[i]->Draw(draw, gsMarker + i, thickness);
        if (hideOrShade)
            DrawSolid(draw);
    }
    catch (...)
    {
        // A failure of the modeler ends this draw; the part stays drawable.
    }
}

int GeomBoolean::NumGripPoints() const
{
    int count = 0;
    for (const BooleanBoundary* boundary : m_Boundaries)
        if (boundary != nullptr)
            count += boundary->NumGripPoints();
    return count;
}

void GeomBoolean::GetGripPoints(AcArray<AcGePoint3d>& points) const
{
    for (const BooleanBoundary* boundary : m_Boundaries)
        if (boundary != nullptr)
            boundary->GetGripPoints(points);
}

// The index runs over all boundaries' grips in the order GetGripPoints appends them. With 3 and 4
// grips, index 5 leaves 5 - 3 = 2, which is grip 2 of the second boundary.
void GeomBoolean::MoveGripPoint(const int& index, const AcGeVector3d& offset)
{
    if (index < 0 || index >= NumGripPoints())
        return;
    int remaining = index;
    for (BooleanBoundary* boundary : m_Boundaries)
    {
        if (boundary == nullptr)
            continue;
        const int count = boundary->NumGripPoints();
        if (remaining < count)
        {
            boundary->MoveGripPoint(remaining, offset);
            return;
        }
        remaining -= count;
    }
}

// Relies on Draw having checked the owner and on its catch for whatever the modeler throws; the
// solid is rebuilt on each call.
void GeomBoolean::DrawSolid(AcGiCommonDraw* draw) const
{
    AcDb3dSolid solid;
    ConstructSolid(solid);
    AModeler::Body body;
    {
        // The inner scope ends the capture before the body is triangulated.
        BodyViewportDraw capture(&body, m_pOwner->database());
        capture.rawGeometry()->draw(&solid);
    }
    BodyTriangleCallback triangles(nullptr, nullptr, nullptr, nullptr,
                                   BodyTriangleCallback::kInsideAndBoundaryTests);
    body.triangulate(&triangles, AModeler::kGenerateTrianglesAndQuads, false);
    triangles.Draw(draw, false, nullptr, nullptr);
}
