// PartPlacementQueries: connector questions of the connection graph.
#include "connectivity/PartPlacementQueries.h"

namespace
{
// Tolerance of the straightness test of a piece's two connectors.
constexpr double kStraightTolerance = 0.0001;
} // namespace

// The part must not be null here, unlike in IsUniformAndStraight. Null entries in its connector
// list are skipped, so a part without usable connectors gives false.
bool PartPlacementQueries::HasConnectorOf(const TKVREntity* part, bool (*kind)(Connector::ConnectorType))
{
    for (const Connector* connector : part->Connectors())
        if (connector != nullptr && kind(connector->Type()))
            return true;
    return false;
}

bool PartPlacementQueries::IsUniformAndStraight(const TKVREntity* part)
{
    if (part == nullptr || part->Connectors().length() != 2)
        return false;
    const Connector* first = part->Connectors()[0];
    const Connector* second = part->Connectors()[1];
    // Sizes are compared as text, not as numbers: "4" and "4.0" count as different sizes.
    if (first == nullptr || second == nullptr || first->m_strSize1 != second->m_strSize1 ||
        first->m_strSize2 != second->m_strSize2)
        return false;
    AcGeTol tolerance;
    tolerance.setEqualVector(kStraightTolerance);
    const AcGeVector3d along = first->WcsLocation(false) - second->WcsLocation(false);
    // isParallelTo accepts opposite directions too, so the sign of the difference does not matter.
    return along.isParallelTo(first->WcsOutVector(), tolerance);
}
