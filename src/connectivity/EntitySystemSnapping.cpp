// EntitySystem: snapping a part onto an open end of the graph. The open record nearest the pick point (within
// the drawing's snap distance, measured in the view) whose end lies nearest the part's connector is chosen;
// the part is turned and moved so that the connector faces that end across the joint gap, couplings are made
// where the catalogue asks for them, and the part may take over the parameters of the part it meets.
#include "connectivity/EntitySystem.h"

#include "connectivity/Connector.h"
#include "connectivity/NameLists.h"
#include "db/AcDbObjectPointer.h"
#include "formula/Parameter.h"
#include "document/CADUtils.h"
#include "settings/TKVRDrawingSettings.h"
#include "ge/AcGePlane.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace
{
// Best distances of the open-end search start here.
constexpr double kFarAway = 999999999.0;
// The snap distance of drawings whose settings are not reachable.
constexpr double kDefaultSnapDistance = 12.0;
// Axes of the frames that are compared while the part keeps its orientation.
constexpr double kFrameTolerance = 1e-6;

bool IsOneOf(Connector::ConnectorType type, std::initializer_list<Connector::ConnectorType> types)
{
    return std::find(types.begin(), types.end(), type) != types.end();
}

// The kinds that turn freely about their axis, and the flat ovals, which may only turn about their up axis.
bool IsRoundLike(Connector::ConnectorType type)
{
    return IsOneOf(type, {Connector::kRound, Connector::kRoundTap, Connector::kConduit, Connector::kPiping,
                          Connector::kPipingTap});
}

bool IsFlatOvalKind(Connector::ConnectorType type)
{
    return type == Connector::kFlatOval || type == Connector::kFlatOvalTap;
}

// Distance between two points seen along the view direction: the second is carried into the plane through
// the first normal to the view.
double InViewDistance(const AcGePoint3d& from, const AcGePoint3d& to, const AcGeVector3d& viewDir)
{
    if (viewDir.isZeroLength())
        return from.distanceTo(to);
    return from.distanceTo(AcGePlane(from, viewDir).closestPointTo(to));
}

// The world frame of a connector at location with the given out and up vectors: axes out, up x out, up.
AcGeMatrix3d ConnectorFrame(const AcGePoint3d& location, const AcGeVector3d& out, const AcGeVector3d& up)
{
    return AcGeMatrix3d().setCoordSystem(location, out, up.crossProduct(out).normal(), up);
}

// Library and part names of fittings that change size or shape: their sizes may differ from what they meet.
bool IsTransitionLike(const TKVREntity& part, Connector::ConnectorType type)
{
    if (!IsOneOf(type,
                 {Connector::kRectangular, Connector::kRound, Connector::kFlatOval, Connector::kPhenolic}))
        return false;
    if (part.m_strLibrary == L"Rectangular" || part.m_strLibrary == L"Phenolic")
        return IsOneOfNames(part.m_strPart,
                            {L"Transition", L"Square To Round", L"Square To Round On Pitch",
                             L"Square To Flat Oval", L"Radius Offset", L"Rectangular Offset", L"Z Offset"});
    if (part.m_strLibrary == L"Round")
        return IsOneOfNames(part.m_strPart,
                            {L"Square To Round", L"Reducer", L"Flat Oval To Round", L"Offset"});
    if (part.m_strLibrary == L"Flat Oval")
        return IsOneOfNames(part.m_strPart, {L"Square To Flat Oval", L"Flat Oval To Round", L"Reducer"});
    return false;
}
} // namespace

// The index offers the open ends within the snap distance of the line of sight through the pick point (of
// the pick point itself without a view direction), every end the distance test in the view accepts among
// them.
bool EntitySystem::FindOpenEndsNearSightLine(const AcGePoint3d& pickPoint, const AcGeVector3d& viewDir,
                                             double snapDistance, std::vector<int>& indices) const
{
    ConnectionIndex* index = Index();
    if (index == nullptr)
        return false;
    const AcGeVector3d along = viewDir.isZeroLength() ? AcGeVector3d(0.0, 0.0, 0.0) : viewDir;
    return index->NearLine(m_connections, pickPoint, along, snapDistance, indices);
}

void EntitySystem::GetOpenConnectionIndexNearSnapPoint(TKVREntity* part, const AcGePoint3d& pickPoint,
                                                       const AcGeVector3d& viewDir, bool allConnectors,
                                                       int& recordIndex, int& connectorIndex,
                                                       bool makeCouplings)
{
    recordIndex = -1;
    connectorIndex = -1;
    const TKVRDrawingSettings* settings = DrawingSettingsOf(nullptr);
    const double snapDistance = settings == nullptr ? kDefaultSnapDistance : settings->m_dSnapDistance;
    const AcArray<Connector*>& connectors = part->Connectors();
    const auto first =
        std::find_if(connectors.begin(), connectors.end(), [](const Connector* c) { return c; });
    if (first == connectors.end() || !Connector::IsEndType((*first)->Type()))
        return;
    // Among the open ends within the snap distance (in the view) of the pick point, the one nearest the
    // part's connector wins; an end farther from the pick point than the best so far is never considered.
    const AcDbObjectId self = part->GetCachedObjectId();
    const bool airTerminal = part->IsFromAirTerminalLibrary();
    double bestPick = kFarAway;
    double bestConnector = kFarAway;
    bool pipingCheck = true;
    std::vector<int> near;
    const bool searched = FindOpenEndsNearSightLine(pickPoint, viewDir, snapDistance, near);
    const int candidates = allConnectors ? connectors.length() : int(first - connectors.begin()) + 1;
    for (int c = int(first - connectors.begin()); c < candidates; ++c)
    {
        const Connector* connector = connectors[c];
        if (connector == nullptr)
            continue;
        const Connector::ConnectorType type = connector->Type();
        if (!Connector::IsEndType(type))
        {
            pipingCheck = false;
            break;
        }
        const AcGePoint3d location = connector->WcsLocation(false);
        const auto consider = [&](int r)
        {
            const Connection& record = m_connections[r];
            if (!record.m_entityId2.isNull() || record.m_entityId1 == self ||
                (!airTerminal && record.m_eType != static_cast<Adesk::UInt32>(type)))
                return;
            const double fromPick = InViewDistance(pickPoint, record.m_ptLocation1, viewDir);
            if (!(fromPick <= snapDistance && fromPick <= bestPick))
                return;
            const double fromConnector = InViewDistance(location, record.m_ptLocation1, viewDir);
            if (fromConnector < bestConnector)
            {
                recordIndex = r;
                connectorIndex = c;
                bestConnector = fromConnector;
                bestPick = fromPick;
            }
        };
        // The records near the line of sight are tried in list order, as trying every record would.
        if (searched)
            for (const int r : near)
                consider(r);
        else
            for (int r = 0; r < m_connections.length(); ++r)
                consider(r);
    }
    if (!pipingCheck || part->m_strLogicalLibrary != L"Piping" || recordIndex < 0 || connectorIndex < 0 ||
        connectors.length() <= 1)
        return;
    // A pipe meets the open end by whichever of its two ends can be joined to it, directly or through a
    // coupling; by its second end it is flipped by the placement jig.
    const Connection& record = m_connections[recordIndex];
    // The open end's size is of its part's units: a pipe of the other unit system meets it at its true size.
    const double scale = RecordToPartUnits(record, part);
    for (int end = 0; end < 2; ++end)
    {
        const ConnectorData data = EvaluateConnector(connectors[end]);
        const double openSize =
            scale == 1.0 || !TKVRDrawingSettings::SameTrueSize(data.largerSize, record.m_dSize1, scale, 0.0)
                ? record.m_dSize1 * scale
                : data.largerSize;
        if (TKVRDrawingSettings::CanPipePartsConnect(openSize, data.largerSize, record.m_strJoints1[0],
                                                     data.joints[0]))
        {
            connectorIndex = end;
            part->DeletePartAssembly();
        }
        else if (makeCouplings &&
                 part->CreatePipeCoupling(openSize, data.largerSize, record.m_strJoints1[0], data.joints[0]))
            connectorIndex = end;
        else
            continue;
        if (end == 1)
            part->SetWillJigFlipEntity(true);
        return;
    }
    recordIndex = -1;
    connectorIndex = -1;
    part->DeletePartAssembly();
}

Connector* EntitySystem::GetConnectorNearSnapPoint(TKVREntity* part, const AcGePoint3d& pickPoint,
                                                   const AcGeVector3d& viewDir, bool allConnectors)
{
    int connectorIndex = 0;
    CString flowDirection;
    return GetConnectorNearSnapPoint(part, pickPoint, viewDir, allConnectors, connectorIndex, flowDirection);
}

Connector* EntitySystem::GetConnectorNearSnapPoint(TKVREntity* part, const AcGePoint3d& pickPoint,
                                                   const AcGeVector3d& viewDir, bool allConnectors,
                                                   int& connectorIndex, CString& flowDirection)
{
    connectorIndex = 0;
    flowDirection.Empty();
    if (part == nullptr || part->Connectors().isEmpty())
        return nullptr;
    int recordIndex = -1;
    int ownIndex = -1;
    GetOpenConnectionIndexNearSnapPoint(part, pickPoint, viewDir, allConnectors, recordIndex, ownIndex,
                                        false);
    if (recordIndex < 0 || ownIndex < 0)
        return nullptr;
    const Connection& record = m_connections[recordIndex];
    AcDbObjectPointer<TKVREntity> other(record.m_entityId1, AcDb::kForRead);
    if (other.openStatus() != Acad::eOk)
        return nullptr;
    // The other part's connector that lies at the open end.
    Connector* nearest = nullptr;
    double best = 9999.0;
    for (int i = 0; i < other->Connectors().length(); ++i)
    {
        Connector* connector = other->Connectors()[i];
        if (connector == nullptr)
            continue;
        const double distance = connector->WcsLocation(false).distanceTo(record.m_ptLocation1);
        if (distance < best)
        {
            best = distance;
            nearest = connector;
            connectorIndex = i;
        }
    }
    if (const Parameter* flow = other->GetParameterNamed(L"Flow Direction"))
        flowDirection = flow->ValueAsString();
    return nearest;
}

bool EntitySystem::IsCandidateConnectionAllowed(TKVREntity* part, int connectorIndex, int gripIndex,
                                                int recordIndex)
{
    if (part == nullptr || part->Connectors().isEmpty() || connectorIndex < 0 ||
        connectorIndex >= part->Connectors().length() || gripIndex >= part->Grips().length() ||
        part->Connectors()[connectorIndex] == nullptr)
        return false;
    // An index outside the list names no open end: it is refused rather than read.
    if (recordIndex < 0 || recordIndex >= m_connections.length())
        return false;
    const Connector* connector = part->Connectors()[connectorIndex];
    const Connection& record = m_connections[recordIndex];
    const Connector::ConnectorType type = connector->Type();
    if (!part->IsFromAirTerminalLibrary() && static_cast<Adesk::UInt32>(type) != record.m_eType)
        return false;
    if (gripIndex < 0)
        return true;
    // A part already joined at its origin end keeps its sizes: it may not meet an end of other sizes.
    if (IsTransitionLike(*part, type))
        return true;
    const Connector* origin = part->GetOriginConnector();
    const Connection* originRecord = origin == nullptr ? nullptr : FindConnectionFor(part, origin);
    if (originRecord == nullptr || !originRecord->IsClosed())
        return true;
    AcDbObjectPointer<TKVREntity> other(record.m_entityId1, AcDb::kForRead);
    if (other.openStatus() != Acad::eOk || other->visibility() != AcDb::kInvisible)
        return true;
    const Connector* otherEnd = other->GetConnectorRead(record.m_strConnectorName1);
    if (otherEnd == nullptr)
        return true;
    AcGeMatrix3d frame;
    AcGePoint3d location;
    AcGeVector3d out, up;
    double size1 = 0.0, size2 = 0.0, originSize1 = 0.0, originSize2 = 0.0;
    otherEnd->EvaluateData(true, frame, location, out, up, size1, size2);
    origin->EvaluateData(true, frame, location, out, up, originSize1, originSize2);
    using Dorvantix::CAD::CADUtils;
    return CADUtils::valsAreEqual(size1, originSize1) && CADUtils::valsAreEqual(size2, originSize2);
}

bool EntitySystem::SnapEntityToOpenConnection(TKVREntity* part, const AcGePoint3d& pickPoint,
                                              const AcGeVector3d& viewDir, bool inheritParameters, bool exact,
                                              AcDbObjectId& connectedId, bool allConnectors,
                                              int& connectorIndex, int& recordIndex, bool move,
                                              AcGeVector3d* offset, int gripIndex)
{
    connectedId = AcDbObjectId::kNull;
    connectorIndex = -1;
    recordIndex = -1;
    if (part == nullptr || part->Connectors().isEmpty())
        return false;
    GetOpenConnectionIndexNearSnapPoint(part, pickPoint, viewDir, allConnectors, recordIndex, connectorIndex,
                                        exact);
    if (recordIndex < 0 || connectorIndex < 0)
    {
        part->DeletePartAssembly();
        return false;
    }
    if (gripIndex >= 0 && !IsCandidateConnectionAllowed(part, connectorIndex, gripIndex, recordIndex))
        return false;
    // A copy: making couplings and moving the part may change the list.
    const Connection record = m_connections[recordIndex];
    AcDbObjectPointer<AcDbEntity> other(record.m_entityId1, AcDb::kForRead);
    if (other.openStatus() != Acad::eOk || other->visibility() == AcDb::kInvisible)
        return false;
    const TKVREntity* otherPart = TKVREntity::cast(other.object());
    const Connector* connector = part->Connectors()[connectorIndex];
    const Connector::ConnectorType type = connector->Type();
    if (exact && (type == Connector::kRound || type == Connector::kFlatOval) && otherPart != nullptr)
        if (const Parameter* standard = otherPart->GetParameterNamed(L"Standard"))
            part->CreateDuctCoupling(otherPart->m_strLibrary, otherPart->m_strPart,
                                     standard->ValueAsString());
    ConnectorData data = EvaluateConnector(connector);
    connectedId = record.m_entityId1;
    const AcGeMatrix3d remembered = part->RawXform();
    const bool noTurn = part->m_bProductFlag1;
    AcGeMatrix3d desired = record.GetWcsXformForConnector2(data.joints[0], noTurn);
    if (move)
        MoveEntityToDesiredXform(part, ConnectorFrame(data.location, data.out, data.up), desired, exact);
    if (offset != nullptr)
        *offset = desired.getCsOrigin() - data.location;
    bool inherited = true;
    if (inheritParameters && otherPart != nullptr)
    {
        Parameter* length = part->GetParameterNamed(L"Length");
        const double ownLength = length == nullptr ? 0.0 : length->ValueAsDouble();
        inherited = part->InheritParametersFrom(otherPart, record.m_strConnectorName1, connector->m_strName);
        // The part keeps its own length unless its length parameter asks to be taken over.
        length = part->GetParameterNamed(L"Length");
        if (length != nullptr && !length->m_bFlag1)
            length->SetValue(ownLength, false);
    }
    if (move)
    {
        // The part may have changed with the parameters: its connector is measured again and turned to face
        // the open end.
        data = EvaluateConnector(connector);
        desired = record.GetWcsXformForConnector2(data.joints[0], noTurn);
        MoveEntityToDesiredXform(part, ConnectorFrame(data.location, -data.out, data.up), desired, exact);
    }
    if (!inherited)
    {
        part->SetRawXform(remembered, true);
        return false;
    }
    return true;
}

void EntitySystem::MoveEntityToDesiredXform(TKVREntity* part, const AcGeMatrix3d& connectorFrame,
                                            const AcGeMatrix3d& desiredFrame, bool exact)
{
    AcGePoint3d o1, o2;
    AcGeVector3d x1, y1, z1, x2, y2, z2;
    connectorFrame.getCoordSystem(o1, x1, y1, z1);
    desiredFrame.getCoordSystem(o2, x2, y2, z2);
    for (AcGeVector3d* axis : {&x1, &y1, &z1, &x2, &y2, &z2})
        axis->normalize();
    AcGeVector3d tx = x2, ty = y2, tz = z2;
    if (!exact)
    {
        AcGeTol tolerance;
        tolerance.setEqualPoint(kFrameTolerance);
        tolerance.setEqualVector(kFrameTolerance);
        const Connector* first = part->Connectors().isEmpty() ? nullptr : part->Connectors().first();
        const Connector::ConnectorType type = first == nullptr ? Connector::kUnknownType : first->Type();
        const bool roundLike = IsRoundLike(type);
        const bool flatOval = IsFlatOvalKind(type);
        // The connector frame turned about an axis by the angle from its X axis to the wanted one.
        const auto turnAbout = [&](const AcGeVector3d& axis)
        {
            const double angle = x1.angleTo(x2, axis);
            tx = x1;
            ty = y1;
            tz = z1;
            tx.rotateBy(angle, axis);
            ty.rotateBy(angle, axis);
            tz.rotateBy(angle, axis);
        };
        bool turnAboutAnAxis = false;
        if (!x1.isEqualTo(x2, tolerance))
        {
            if (roundLike)
            {
                // Round parts turn freely: the shortest turn from x1 onto x2, about the vertical for a level
                // half turn.
                AcGeVector3d axis = x1.crossProduct(x2);
                if (x1.isEqualTo(-x2, tolerance))
                    axis = x1.isPerpendicularTo(AcGeVector3d::kZAxis, tolerance) ? AcGeVector3d::kZAxis
                                                                                 : x1.perpVector();
                axis.normalize();
                turnAbout(axis);
            }
            else
                turnAboutAnAxis = true;
        }
        else if (roundLike || z1.isParallelTo(z2, tolerance) || (!flatOval && y1.isParallelTo(z2, tolerance)))
        {
            tx = x1;
            ty = y1;
            tz = z1;
        }
        else
            turnAboutAnAxis = true;
        if (turnAboutAnAxis)
        {
            // Other kinds keep their up (or side) axis when it lines up with the wanted up.
            if (z1.isParallelTo(z2, tolerance))
                turnAbout(z1);
            else if (!flatOval && y1.isParallelTo(z2, tolerance))
                turnAbout(y1);
        }
    }
    part->transformBy(AcGeMatrix3d::alignCoordSys(o1, x1, y1, z1, o2, tx, ty, tz));
}
