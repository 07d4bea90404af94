// PartPlacementQueries: each geometry answers with its own distance; the strictly nearest wins, so the
// first of equally near geometries keeps the place.
#include "connectivity/PartPlacementQueries.h"

#include "geometry/GeomBase.h"

namespace
{
constexpr double kFarAway = 999999999999.0;
// Tolerance of the straightness test of a piece's two connectors.
constexpr double kStraightTolerance = 0.0001;

struct HangerPlacement
{
    AcGeMatrix3d frame;
    AcArray<AcGeVector3d> rods;
};

// Asks every geometry (but a duct wrap when skipDuctWrap) for its answer and distance and keeps the
// strictly nearest answer in best.
template <class Result, class Ask>
bool NearestAnswer(const TKVREntity* part, bool skipDuctWrap, Result& best, Ask ask)
{
    bool found = false;
    double bestDistance = kFarAway;
    for (const GeomBase* geometry : part->Geometries())
    {
        if (geometry == nullptr || (skipDuctWrap && geometry->m_strName == L"DuctWrap"))
            continue;
        Result result;
        double distance = kFarAway;
        if (!ask(*geometry, result, distance))
            continue;
        if (!found || distance < bestDistance)
        {
            bestDistance = distance;
            best = result;
        }
        found = true;
    }
    return found;
}
} // namespace

bool PartPlacementQueries::HasConnectorOf(const TKVREntity* part, bool (*kind)(Connector::ConnectorType))
{
    for (const Connector* connector : part->Connectors())
        if (connector != nullptr && kind(connector->Type()))
            return true;
    return false;
}

bool PartPlacementQueries::FindNearestTapLocation(const TKVREntity* part, const AcGePoint3d& pick,
                                                  const AcGeVector3d& direction, bool project,
                                                  AcGeMatrix3d& placement,
                                                  TKVREntity::NearestTapMethod method)
{
    if (part == nullptr || HasConnectorOf(part, &Connector::IsTapType))
        return false;
    return NearestAnswer(
        part, true, placement,
        [&](const GeomBase& geometry, AcGeMatrix3d& frame, double& distance)
        { return geometry.FindNearestTapLocation(pick, direction, project, frame, distance, method); });
}

bool PartPlacementQueries::FindNearestHangerLocation(const TKVREntity* part, const AcGePoint3d& pick,
                                                     const AcGeVector3d& direction, bool project,
                                                     AcGeMatrix3d& placement,
                                                     AcArray<AcGeVector3d>& rodOffsets)
{
    if (part == nullptr || HasConnectorOf(part, &Connector::IsHangerType))
        return false;
    HangerPlacement best;
    const bool found = NearestAnswer(part, false, best,
                                     [&](const GeomBase& geometry, HangerPlacement& result, double& distance)
                                     {
                                         return geometry.FindNearestHangerLocation(
                                             pick, direction, project, result.frame, result.rods, distance);
                                     });
    if (found)
    {
        placement = best.frame;
        rodOffsets = best.rods;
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
