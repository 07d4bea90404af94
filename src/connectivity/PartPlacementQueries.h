// PartPlacementQueries: the questions the connection graph asks of a part about where a tap or hanger would
// sit on it and whether it is a uniform straight piece, answered from the part's geometries and connectors.
#pragma once

#include "connectivity/Connector.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "part/TKVREntity.h"
#include "rx/AcArray.h"

class PartPlacementQueries
{
public:
    // The tap placement frame nearest the pick point seen along direction, from the geometry (not named
    // "DuctWrap") that answers nearest; false for a part that is itself a tap or when no geometry answers.
    static bool FindNearestTapLocation(const TKVREntity* part, const AcGePoint3d& pick,
                                       const AcGeVector3d& direction, bool project, AcGeMatrix3d& placement,
                                       TKVREntity::NearestTapMethod method);
    // The hanger frame and rod offsets of the nearest answering geometry; false for a hanger part.
    static bool FindNearestHangerLocation(const TKVREntity* part, const AcGePoint3d& pick,
                                          const AcGeVector3d& direction, bool project,
                                          AcGeMatrix3d& placement, AcArray<AcGeVector3d>& rodOffsets);
    // Whether any connector of the part is of a kind (Connector::IsTapType, Connector::IsHangerType).
    static bool HasConnectorOf(const TKVREntity* part, bool (*kind)(Connector::ConnectorType));
    // Exactly two connectors with equal size texts, the second lying behind the first along its out vector.
    static bool IsUniformAndStraight(const TKVREntity* part);
};
