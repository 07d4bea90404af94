// Base answers of the placement and edge queries that a geometry class does not answer itself, and the
// release of the geometry's cached modeler body.
#include "geometry/GeomBase.h"

#include "ge/AcGePlane.h"
#include "modeler/AModeler.h"

namespace
{
// Clearance and wrap geometries never carry taps, hangers or visible edges.
bool IsAuxiliaryName(const CString& name)
{
    return name == L"DuctWrap" || name == L"EquipmentClearance";
}

bool TakesPlacementQueries(const GeomBase& geometry)
{
    if (geometry.m_pOwner == nullptr || IsAuxiliaryName(geometry.m_strName))
        return false;
    const int viewMode = geometry.GetViewMode();
    return viewMode == 0 || viewMode == 3;
}
} // namespace

void DeleteCachedBody(AModeler::Body* body)
{
    delete body;
}

bool GeomBase::FindNearestHangerLocation(const AcGePoint3d&, const AcGeVector3d&, const bool&, AcGeMatrix3d&,
                                         AcArray<AcGeVector3d>&, double&) const
{
    // Face-set elbows answer from the part outline, which the capture adapters provide; without them there is
    // no location.
    return false;
}

bool GeomBase::FindNearestTapLocation(const AcGePoint3d&, const AcGeVector3d&, const bool& project,
                                      AcGeMatrix3d&, double&, TKVREntity::NearestTapMethod method) const
{
    const bool recordsOutcome = !project && method == TKVREntity::kCircumferenceAtStation;
    const GeomType type = Type();
    const bool bodyType = (type >= kBox && type <= kBoxWyeBranch3) || type == kFaceSet ||
                          type == kExtrusion || type == kBoxSquareCross;
    if (!bodyType)
        return false;
    if (recordsOutcome)
        const_cast<GeomBase*>(this)->m_bTapCacheValid = false;
    return false;
}

bool GeomBase::GetTapCuttingPlane(AcGePlane& plane, const AcGePoint3d& point,
                                  const AcGeVector3d& vector) const
{
    // The cut lies a thousandth behind the point so that the tap's own face is not cut away.
    const AcGeVector3d normal = vector.normal();
    plane.set(point - normal * 0.001, vector);
    return true;
}

bool GeomBase::GetVisibleEdges(AcArray<AcGeLineSeg3d>&, const AcGePlane*, bool) const
{
    if (!TakesPlacementQueries(*this))
        return false;
    return false;
}

bool GeomBase::HasTwoOrthogonalDrawMethods() const
{
    return false;
}
