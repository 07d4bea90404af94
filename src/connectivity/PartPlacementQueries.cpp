// PartPlacementQueries: each geometry answers with its own distance; the strictly nearest wins, so the
// first of equally near geometries keeps the place.
#include "connectivity/PartPlacementQueries.h"

#include "connectivity/Connector.h"
#include "geometry/GeomBase.h"

namespace
{
constexpr double kFarAway = 999999999999.0;
// Tolerance of the straightness test of a piece's two connectors.
constexpr double kStraightTolerance = 0.0001;

bool HasConnectorOf(const TKVREntity* part, bool (*kind)(Connector::ConnectorType))
{
    for (const Connector* connector : part->Connectors())
        if (connector != nullptr && kind(connector->Type()))
            return true;
    return false;
}

bool IsHangerType(Connector::ConnectorType type)
{
    return type == Connector::kHanger;
}
} // namespace

bool PartPlacementQueries::FindNearestTapLocation(const TKVREntity* part, const AcGePoint3d& pick,
                                                  const AcGeVector3d& direction, bool project,
                                                  AcGeMatrix3d& placement,
                                                  TKVREntity::NearestTapMethod method)
{
    if (part == nullptr || HasConnectorOf(part, &Connector::IsTapType))
        return false;
    bool found = false;
    double best = kFarAway;
    for (const GeomBase* geometry : part->Geometries())
    {
        if (geometry == nullptr || geometry->m_strName == L"DuctWrap")
            continue;
        AcGeMatrix3d frame;
        double distance = kFarAway;
        if (!geometry->FindNearestTapLocation(pick, direction, project, frame, distance, method))
            continue;
        if (!found || distance < best)
        {
            best = distance;
            placement = frame;
        }
        found = true;
    }
    return found;
}

bool PartPlacementQueries::FindNearestHangerLocation(const TKVREntity* part, const AcGePoint3d& pick,
                                                     const AcGeVector3d& direction, bool project,
                                                     AcGeMatrix3d& placement,
                                                     AcArray<AcGeVector3d>& rodOffsets)
{
    if (part == nullptr || HasConnectorOf(part, &IsHangerType))
        return false;
    bool found = false;
    double best = kFarAway;
    for (const GeomBase* geometry : part->Geometries())
    {
        if (geometry == nullptr)
            continue;
        AcGeMatrix3d frame;
        AcArray<AcGeVector3d> rods;
        double distance = kFarAway;
        if (!geometry->FindNearestHangerLocation(pick, direction, project, frame, rods, distance))
            continue;
        if (!found || distance < best)
        {
            best = distance;
            placement = frame;
            rodOffsets = rods;
        }
        found = true;
    }
    return found;
}

bool PartPlacementQueries::IsUniformAndStraight(const TKVREntity* part)
{
    if (part == nullptr || part->Connectors().length() != 2)
        return false;
    const Connector* first = part->Connectors()[0];
    const Connector* second = part->Connectors()[1];
    if (first == nullptr || second == nullptr || first->m_strSize1 != second->m_strSize1 ||
        first->m_strSize2 != second->m_strSize2)
        return false;
    AcGeTol tolerance;
    tolerance.setEqualVector(kStraightTolerance);
    const AcGeVector3d along = first->WcsLocation(false) - second->WcsLocation(false);
    return along.isParallelTo(first->WcsOutVector(), tolerance);
}
