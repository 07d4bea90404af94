// PartPlacementQueries: the questions the connection graph asks of a part about its connectors: whether it
// has a connector of a kind and whether it is a uniform straight piece.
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
    // Whether any connector of the part is of a kind (Connector::IsTapType, Connector::IsHangerType).
    static bool HasConnectorOf(const TKVREntity* part, bool (*kind)(Connector::ConnectorType));
    // Exactly two connectors with equal size texts, the second lying behind the first along its out vector.
    static bool IsUniformAndStraight(const TKVREntity* part);
};
