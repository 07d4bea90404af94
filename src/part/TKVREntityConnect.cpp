// TKVREntity: connecting a part: its connector look-ups, its anchor points, the snapping into the drawing's
// connection graph after a grip edit, and the parameter changes that make a fitting meet the connection it
// snapped to.
#include "part/TKVREntity.h"
#include "part/FlagScope.h"

#include "connectivity/Connector.h"
#include "connectivity/EntitySystem.h"
#include "db/AcDbObjectPointer.h"
#include "formula/Parameter.h"
#include "formula/ScriptEngine.h"
#include "document/CADUtils.h"
#include "document/DocData.h"
#include "frame/ICallbackARX.h"
#include "settings/TKVRDrawingSettings.h"
#include "ge/AcGe.h"
#include "ge/AcGePlane.h"
#include "ge/AcGeRay3d.h"
#include "part/Grip.h"
#include "part/PartGripState.h"

#include <algorithm>
#include <cwchar>

namespace
{
// Nearest-connector search: the starting distance.
constexpr double kFarAway = 999999999999.0;
// Anchor points: equal within this point tolerance, rays compared at this vector tolerance.
constexpr double kAnchorPointTolerance = 0.001;
constexpr double kAnchorVectorTolerance = 0.0001;

using Dorvantix::CAD::CADUtils;

// The adjusting methods below use this to decide that a gap along one axis needs no parameter
// change.
bool IsZero(double value)
{
    return CADUtils::valsAreEqual(value, 0.0);
}

// The value of a parameter that must exist; false (and nothing read) when it does not.
bool Value(const TKVREntity& part, const wchar_t* name, Parameter*& parameter, double& value)
{
    // The pointer is overwritten even on failure, when it becomes null, while value then keeps
    // what the caller put in it.
    parameter = part.GetParameterNamed(name);
    if (parameter == nullptr)
        return false;
    value = parameter->ValueAsDouble();
    return true;
}

// Whether the part has the reference parameter and its value text is other than the given one.
bool ReferenceOtherThan(const TKVREntity& part, const wchar_t* name, const wchar_t* value)
{
    const Parameter* reference = part.GetParameterNamed(name);
    return reference != nullptr && reference->ValueAsString() != value;
}

// Not the opposite of ReferenceOtherThan: when the part lacks the reference parameter both answer
// false, so the choice between them decides which sign such a part gets.
bool ReferenceIs(const TKVREntity& part, const wchar_t* name, const wchar_t* value)
{
    const Parameter* reference = part.GetParameterNamed(name);
    return reference != nullptr && reference->ValueAsString() == value;
}

// A world length in the part's own unit system.
double InPartUnits(const TKVREntity& part, double value)
{
    const TKVRDrawingSettings* settings = DocData::GetDocData(part.database())->GetDrawingSettings();
    // Without drawing settings the length comes back unconverted. The conversion works on the
    // by-value argument, so the caller's number stays as it was.
    if (settings != nullptr)
        TKVRDrawingSettings::ConvertDistance(value, settings->m_eUnitSystem,
                                             TKVRDrawingSettings::UnitSystem(part.GetUnitSystem()));
    return value;
}

// The connector names a joint parameter belongs to.
struct ParameterConnector
{
    const wchar_t* connector;
    // Each row must fill all five names: a shorter row would leave null entries, which the loop in
    // GetConnectorForParameterNamed does not test for.
    const wchar_t* parameters[5];
};
// The connector is given by its name as text, not by its index in the part. "Connector D1", for
// example, stands in the second row and so leads to the connector named "2".
const ParameterConnector kParameterConnectors[] = {
    {L"1", {L"Connector A", L"Connector A1", L"Connector A2", L"Connector B1", L"Connector B2"}},
    {L"2", {L"Connector C", L"Connector C1", L"Connector C2", L"Connector D1", L"Connector D2"}},
    {L"3", {L"Connector E", L"Connector E1", L"Connector E2", L"Connector F1", L"Connector F2"}},
    {L"4", {L"Connector G", L"Connector G1", L"Connector G2", L"Connector H1", L"Connector H2"}},
};

} // namespace

// --- connector look-ups ------------------------------------------------------------------------------------

const Connector* TKVREntity::GetConnectorNearPointRead(const AcGePoint3d& point, const AcGeVector3d& viewDir,
                                                       const bool& openOnly) const
{
    assertReadEnabled();
    if (m_connectors.isEmpty())
        return nullptr;
    // The graph doubles as the switch for the filter below: it is null when all connectors are
    // wanted, and if the drawing yields no graph the open-only request falls back to considering
    // every connector.
    const EntitySystem* graph = openOnly ? EntitySystem::GetEntitySystem(database()) : nullptr;
    const Connector* nearest = nullptr;
    double best = kFarAway;
    for (const Connector* connector : m_connectors)
    {
        if (connector == nullptr)
            continue;
        if (graph != nullptr)
        {
            const Connector::ConnectorType type = connector->Type();
            AcGePoint3d meeting;
            // In an open-only search taps and hangers drop out by type, before the graph is asked
            // whether the connector is already joined.
            if (Connector::IsTapType(type) || Connector::IsHangerType(type) ||
                graph->IsConnectionClosed(objectId(), connector->m_strName, meeting))
                continue;
        }
        // Measured in the view: the point is carried along the view direction into the plane of the
        // connector's location.
        const AcGePoint3d location = connector->WcsLocation(false);
        AcGePoint3d projected = point;
        // This takes depth out of the comparison. Looking along Z, a point at (3, 4, 100) and a
        // connector at the origin give (3, 4, 0) and a distance of 5, however far apart they are
        // in Z.
        AcGePlane(location, viewDir).project(point, viewDir, projected);
        const double distance = location.distanceTo(projected);
        // The strict comparison lets the earlier connector win when two lie equally near, as when
        // one sits behind the other in the view.
        if (distance < best)
        {
            best = distance;
            nearest = connector;
        }
    }
    return nearest;
}

Connector* TKVREntity::GetConnectorNearPointWrite(const AcGePoint3d& point, const AcGeVector3d& viewDir)
{
    // The undo test has to come before the write assertion, so a caller gets null during undo and
    // must be ready for it.
    if (isUndoing())
        return nullptr;
    assertWriteEnabled();
    const bool openOnly = false;
    // The search is shared with the read version and covers closed connectors, taps and hangers
    // too. Casting const away fits here because the part itself is non-const and was just asserted
    // open for write.
    return const_cast<Connector*>(GetConnectorNearPointRead(point, viewDir, openOnly));
}

const Connector* TKVREntity::GetConnectorAtMarkerRead(const int& marker) const
{
    assertReadEnabled();
    // Markers are not checked for being unique: if two connectors carry the same one, the first in
    // the list is answered.
    for (const Connector* connector : m_connectors)
        if (connector != nullptr && connector->GetGSMarker() == marker)
            return connector;
    return nullptr;
}

Connector* TKVREntity::GetConnectorAtMarkerWrite(const int& marker)
{
    if (isUndoing())
        return nullptr;
    assertWriteEnabled();
    return const_cast<Connector*>(GetConnectorAtMarkerRead(marker));
}

// Matches the whole name against the table and then looks the connector up by the name in that
// row. The result is null for an empty name or one outside the table.
const Connector* TKVREntity::GetConnectorForParameterNamed(const CString& name) const
{
    if (name.IsEmpty())
        return nullptr;
    for (const ParameterConnector& entry : kParameterConnectors)
        for (const wchar_t* parameter : entry.parameters)
            if (name == parameter)
                return GetConnectorRead(entry.connector);
    return nullptr;
}

// Finds the origin connector by evaluating each location expression with the part's current
// parameter values and comparing in the part's own coordinates, so where the part stands in the
// drawing plays no role. The first match wins.
Connector* TKVREntity::GetOriginConnector() const
{
    assertReadEnabled();
    const SymbolMap& symbols = GetParameterValueMap(false);
    for (Connector* connector : m_connectors)
    {
        // The point below starts out at the origin, so a connector without a location expression
        // is passed over rather than compared.
        if (connector == nullptr || connector->m_strLocation.IsEmpty())
            continue;
        AcGePoint3d location;
        ScriptEngine::GetPointFromString(symbols, connector->m_strLocation, location);
        if (location.isEqualTo(AcGePoint3d::kOrigin))
            return connector;
    }
    return nullptr;
}

// Gives the longest way round any one connector's section, worked out from its two evaluated
// sizes. Types without a formula count as zero, so a part that has nothing else answers 0.
double TKVREntity::LargestConnectorCrossSectionPerimeter() const
{
    assertReadEnabled();
    double largest = 0.0;
    for (const Connector* connector : m_connectors)
    {
        if (connector == nullptr)
            continue;
        AcGeMatrix3d frame;
        AcGePoint3d location;
        AcGeVector3d out, up;
        double size1 = 0.0, size2 = 0.0;
        connector->EvaluateData(false, frame, location, out, up, size1, size2);
        double perimeter = 0.0;
        switch (connector->Type())
        {
        case Connector::kRound:
        case Connector::kRoundTap:
        case Connector::kConduit:
        case Connector::kPiping:
        case Connector::kPipingTap:
            // For round sections size1 is the diameter and size2 is not used: a diameter of 10
            // gives about 31.4.
            perimeter = size1 * AcGe::kPi;
            break;
        case Connector::kFlatOval:
        case Connector::kFlatOvalTap:
            // Two straight flats plus two half circles whose diameter is size2. For 20 by 8 that
            // is 12 * 2 + 8 * pi, about 49.1.
            perimeter = (size1 - size2) * 2.0 + size2 * AcGe::kPi;
            break;
        case Connector::kRectangular:
        case Connector::kRectangularTap:
        case Connector::kCableTray:
        case Connector::kPhenolic:
        case Connector::kPhenolicTap:
            perimeter = 2.0 * size1 + 2.0 * size2;
            break;
        default:
            break;
        }
        largest = std::max(largest, perimeter);
    }
    return largest;
}

// --- anchor points -----------------------------------------------------------------------------------------

AcGePoint3dArray TKVREntity::CalculateAnchorPoints() const
{
    AcGePoint3dArray anchors;
    const int count = m_connectors.length();
    // Parts with more than four connectors get no anchors, just like parts with none; callers must
    // cope with an empty array.
    if (count == 0 || count > 4)
        return anchors;
    if (count == 1)
    {
        if (m_connectors[0] != nullptr)
            anchors.append(m_connectors[0]->WcsLocation(false));
        return anchors;
    }
    AcGeTol tolerance;
    tolerance.setEqualPoint(kAnchorPointTolerance);
    tolerance.setEqualVector(kAnchorVectorTolerance);
    // Each pair of rays is tried in both orders below, and several pairs may meet in one point, so
    // without this check the same anchor would be stored repeatedly.
    const auto appendOnce = [&](const AcGePoint3d& point)
    {
        for (const AcGePoint3d& anchor : anchors)
            if (anchor.isEqualTo(point, tolerance))
                return;
        anchors.append(point);
    };
    // Each connector looks into the part from its location.
    AcArray<AcGeRay3d> rays;
    // Null connectors leave no ray, so from here on the number of rays counts and not the number
    // of connectors.
    for (const Connector* connector : m_connectors)
        if (connector != nullptr)
            rays.append(AcGeRay3d(connector->WcsLocation(false), -connector->WcsOutVector()));
    for (int i = 0; i < rays.length(); ++i)
        for (int j = 0; j < rays.length(); ++j)
        {
            AcGePoint3d crossing;
            if (i != j && rays[i].intersectWith(rays[j], crossing))
                appendOnce(crossing);
        }
    // The fallbacks below handle exactly two rays. Three or four rays that do not cross leave the
    // result empty.
    if (!anchors.isEmpty() || rays.length() != 2)
        return anchors;
    if (rays[0].isParallelTo(rays[1]))
    {
        // Opposite ends of a straight piece: the section halfway between them, on each ray.
        const AcGePoint3d a = rays[0].pointOnLine();
        const AcGePoint3d b = rays[1].pointOnLine();
        // With ends at (0, 0, 0) and (10, 4, 0) looking at each other along X, the middle is (5,
        // 2, 0) and the section is the plane x = 5. The rays meet it at (5, 0, 0) and (5, 4, 0),
        // giving two anchors; with both ends on one line the two points coincide and one is kept.
        const AcGePoint3d middle(a.x + (b.x - a.x) / 2.0, a.y + (b.y - a.y) / 2.0, a.z + (b.z - a.z) / 2.0);
        const AcGePlane section(middle, rays[0].direction());
        AcGePoint3d first, second;
        const bool hasFirst = rays[0].intersectWith(section, first);
        if (hasFirst)
            anchors.append(first);
        if (rays[1].intersectWith(section, second) && !(hasFirst && second.isEqualTo(first, tolerance)))
            anchors.append(second);
        return anchors;
    }
    // Rays that pass each other at different heights meet in the plan: seen along the direction square to
    // both (world Z for a part lying level, its own up when it is tilted), where they pass closest, so that
    // the points move and turn with the part.
    const AcGeVector3d across = rays[0].direction().crossProduct(rays[1].direction());
    AcGePoint3d onFirst, onSecond;
    if (rays[0].projIntersectWith(rays[1], across, onFirst, onSecond, tolerance))
    {
        anchors.append(onFirst);
        if (!onSecond.isEqualTo(onFirst, tolerance))
            anchors.append(onSecond);
    }
    return anchors;
}

// --- snapping after a grip edit ----------------------------------------------------------------------------

void TKVREntity::SnapEntityToClosestLocationInDrawing(int gripIndex, AcGeVector3d& correction,
                                                      int& connectorIndex, int& connectionIndex)
{
    ICallbackARX* callback = GetCallbackARX();
    EntitySystem* graph = EntitySystem::GetEntitySystem(database());
    if (m_connectors.isEmpty() || callback == nullptr || graph == nullptr)
        return;
    AcGePoint3d snapPoint = AcGePoint3d::kOrigin;
    // Without a usable grip these starting values stand: the first connector is snapped, measured
    // from the part's own origin.
    int k = 0;
    bool originGrip = true;
    if (gripIndex >= 0 && gripIndex < m_grips.length() && m_grips[gripIndex] != nullptr)
    {
        snapPoint = m_grips[gripIndex]->GetGripPoint();
        k = GetConnectorIndexForGripIndex(gripIndex);
        originGrip = false;
    }
    // Grip points and the default origin are both in the part's coordinates, while the graph is
    // searched in the drawing's.
    snapPoint = WcsXform() * snapPoint;
    // A negative index means the grip belongs to no connector, so there is nothing to snap. The
    // test must precede the array access below.
    if (k < 0)
        return;
    const AcGeVector3d viewDir = callback->GetViewDirection();
    const Connector* connector = m_connectors[k];
    if (connector == nullptr)
        return;
    AcDbObjectId host;
    bool snapped = false;
    const Connector::ConnectorType type = connector->Type();
    if (Connector::IsTapType(type))
    {
        // The tap and hanger branches leave correction, connectorIndex and connectionIndex
        // untouched, so the caller should set them beforehand. An empty list of connected entities
        // is passed as null.
        snapped = graph->SnapTapEntityToClosestLocationInDrawing(
            this, host, snapPoint, viewDir, true,
            g_TapConnectedEntityIds.isEmpty() ? nullptr : &g_TapConnectedEntityIds, m_eMethod);
    }
    else if (Connector::IsHangerType(type))
    {
        snapped = graph->SnapHangerEntityToClosestLocationInDrawing(
            this, host, snapPoint, viewDir, true,
            g_HangerConnectedEntityIds.isEmpty() ? nullptr : &g_HangerConnectedEntityIds, nullptr);
    }
    else
    {
        // The part first takes over the parameters of the part it meets when the drawing asks for it.
        const TKVRDrawingSettings* settings = DrawingSettingsOf(database());
        const bool inherit = settings == nullptr || settings->m_bFlag37;
        graph->SnapEntityToOpenConnection(this, snapPoint, viewDir, inherit, false, host, true,
                                          connectorIndex, connectionIndex, originGrip, &correction,
                                          gripIndex);
        // This branch does not look at a result of the call; whether a neighbour was met shows in
        // host, which is tested next.
        snapped = true;
    }
    if (!snapped || objectId().isNull() || host.isNull())
        return;
    // The host redraws with what now sits on it; opened here, it closes without refreshing its neighbours.
    DocData* docData = DocData::GetDocData(database());
    const FlagScope updating(docData->m_bUpdatingParts, true);
    AcDbEntity* hostPart = nullptr;
    if (acdbOpenObject(hostPart, host, AcDb::kForWrite) != Acad::eOk)
        return;
    // Writing the visibility back unchanged has no visible effect of its own; it marks the host as
    // modified, which is what makes it redraw. This needs the open for write above.
    hostPart->setVisibility(hostPart->visibility());
    hostPart->close();
}

// --- adjusting a fitting to its connection -----------------------------------------------------------------

bool TKVREntity::AdjustEntityForConnection(int connectorIndex, int connectionIndex)
{
    if (connectorIndex < 0 || connectorIndex >= m_connectors.length() || connectionIndex < 0)
        return false;
    const Connector* connector = m_connectors[connectorIndex];
    if (connector == nullptr || connector->m_strLocation.IsEmpty())
        return false;
    EntitySystem* graph = EntitySystem::GetEntitySystem(database());
    Connection record;
    if (graph == nullptr || !graph->GetConnection(connectionIndex, record))
        return false;
    const SymbolMap& symbols = GetParameterValueMap(false);
    const AcGeMatrix3d xform = WcsXform();
    AcGePoint3d own;
    AcGeVector3d out;
    ScriptEngine::GetPointFromString(symbols, connector->m_strLocation, own);
    ScriptEngine::GetVectorFromString(symbols, connector->m_strOutVector, out);
    // The expressions evaluate in the part's coordinates, whereas the connection record is
    // compared in the drawing's, so both point and direction are transformed first.
    own.transformBy(xform);
    out.transformBy(xform);
    AcGePoint3d target;
    AcGeVector3d targetOut;
    // The first side of the record that holds an entity supplies the target; the second side is a
    // fallback, and a record with neither cannot be used.
    if (!record.m_entityId1.isNull())
    {
        target = record.m_ptLocation1;
        targetOut = record.m_vecOut1;
    }
    else if (!record.m_entityId2.isNull())
    {
        target = record.m_ptLocation2;
        targetOut = record.m_vecOut2;
    }
    else
        return false;
    // The two openings must face each other: an out vector of (1, 0, 0) needs a target vector of
    // (-1, 0, 0). The adjusters correct position and not rotation, so a turned connection is
    // refused here.
    if (!out.isCodirectionalTo(-targetOut))
        return false;
    bool adjusted = false;
    const bool ductLibrary = m_strLibrary == L"Rectangular" || m_strLibrary == L"Phenolic" ||
                             m_strLibrary == L"Round" || m_strLibrary == L"Flat Oval";
    // The order of these tests matters because they search within the name: a name containing both
    // "Offset" and "Elbow" is treated as an offset.
    if (ductLibrary && m_strPart.Find(L"Offset") >= 0)
        adjusted = AdjustOffsetForConnection(own, target);
    else if (ductLibrary && m_strPart.Find(L"Elbow") >= 0)
        adjusted = AdjustElbowForConnection(own, target, connector);
    else if (ductLibrary && (m_strPart.Find(L"To Round") >= 0 || m_strPart.Find(L"To Flat Oval") >= 0 ||
                             m_strPart.Find(L"Reducer") >= 0 || m_strPart == L"Cut"))
        adjusted = AdjustRestForConnection(own, target);
    else if (m_strPart == L"Transition")
        adjusted = AdjustRestForConnection(own, target);
    // Runs whatever the adjuster answered, so parameters that refer to these symbols are brought
    // up to date in every case that gets this far.
    for (const wchar_t* symbol : {L"X", L"Z", L"T1", L"T2"})
        UpdateParametersReferencing(symbol, false);
    return adjusted;
}

namespace
{
// How far the part's own point lies from the target across (y) and up (z) the part, in its coordinates.
void LocalOffsets(const TKVREntity& part, const AcGePoint3d& own, const AcGePoint3d& target, double& dy,
                  double& dz)
{
    const AcGeMatrix3d toPart = part.WcsXform().inverse();
    // The sign is own minus target: an own point at y = 5 and a target at y = 3 give dy = 2. The
    // gap along the part's x is not reported, so these adjusters leave it alone. The elbow
    // measures the other way round.
    const AcGeVector3d d = toPart * own - toPart * target;
    dy = d.y;
    dz = d.z;
}
} // namespace

// Closes the gap by changing Offset X and Offset Z instead of moving the part. The kind of offset
// and the side each offset is measured from decide whether the gap is added or subtracted.
bool TKVREntity::AdjustOffsetForConnection(const AcGePoint3d& own, const AcGePoint3d& target)
{
    double dy = 0.0, dz = 0.0;
    LocalOffsets(*this, own, target, dy, dz);
    // The offset kinds: 0 rectangular, 1 radius, 2 Z, 3 round, 4 flat-oval easy, 5 flat-oval hard.
    int kind = -1;
    if (m_strLibrary == L"Rectangular" || m_strLibrary == L"Phenolic")
    {
        if (m_strPart.Find(L"Radius Offset") >= 0)
            kind = 1;
        else if (m_strPart.Find(L"Rectangular Offset") >= 0)
            kind = 0;
        else if (m_strPart.Find(L"Z Offset") >= 0)
            kind = 2;
    }
    else if (m_strLibrary == L"Round")
        kind = 3;
    else if (m_strLibrary == L"Flat Oval")
    {
        if (m_strPart.Find(L"Offset Easy") >= 0)
            kind = 4;
        else if (m_strPart.Find(L"Offset Hard") >= 0)
            kind = 5;
    }
    // A rectangular or flat-oval part whose name matches none of the kinds is left unchanged.
    if (kind < 0)
        return false;
    Parameter* offsetX = nullptr;
    double x = 0.0;
    // Offset X is required even if just the height differs, and it is looked up first so that a
    // part without it is refused before Offset Z is written.
    if (!Value(*this, L"Offset X", offsetX, x))
        return false;
    if (!IsZero(dz))
    {
        Parameter* offsetZ = nullptr;
        double z = 0.0;
        if (!Value(*this, L"Offset Z", offsetZ, z))
            return false;
        // With z = 10 and dz = 2 a round offset becomes 8 and the other kinds 12. A reference
        // other than Top then makes it 8 for all kinds; a missing reference keeps the first
        // choice.
        double changed = kind == 3 ? z - dz : z + dz;
        if (ReferenceOtherThan(*this, L"Offset Z Reference", L"Top"))
            changed = z - dz;
        offsetZ->SetValue(changed, false);
    }
    if (IsZero(dy))
        return true;
    // The same scheme across the part, but here the radius offset is the one that adds: x = 10 and
    // dy = 2 give 12 for it and 8 for the rest. A reference other than Left gives 8 throughout.
    double changed = kind == 1 ? x + dy : x - dy;
    if (ReferenceOtherThan(*this, L"Offset X Reference", L"Left"))
        changed = x - dy;
    offsetX->SetValue(changed, false);
    return true;
}

// Serves reducers, shape changes, cuts and transitions. Unlike the offset version it adds the gap
// just when the reference is explicitly Top or Left, so a part without the reference parameter
// subtracts: z = 10 and dz = 2 give 8.
bool TKVREntity::AdjustRestForConnection(const AcGePoint3d& own, const AcGePoint3d& target)
{
    double dy = 0.0, dz = 0.0;
    LocalOffsets(*this, own, target, dy, dz);
    if (!IsZero(dz))
    {
        Parameter* offsetZ = nullptr;
        double z = 0.0;
        if (!Value(*this, L"Offset Z", offsetZ, z))
            return false;
        offsetZ->SetValue(ReferenceIs(*this, L"Offset Z Reference", L"Top") ? z + dz : z - dz, false);
    }
    // Offset X is looked up after this test, so a part without it can still be adjusted in height.
    if (IsZero(dy))
        return true;
    Parameter* offsetX = nullptr;
    double x = 0.0;
    if (!Value(*this, L"Offset X", offsetX, x))
        return false;
    offsetX->SetValue(ReferenceIs(*this, L"Offset X Reference", L"Left") ? x + dy : x - dy, false);
    return true;
}

// Splits the gap into one part along the connector's up vector and one sideways, then either moves
// the elbow or turns the two parts into parameter changes, depending on whether it already has a
// closed connection.
bool TKVREntity::AdjustElbowForConnection(const AcGePoint3d& own, const AcGePoint3d& target,
                                          const Connector* connector)
{
    const bool square = m_strPart == L"Square Elbow" || m_strPart == L"Square Throat Radius Elbow";
    const bool easy = m_strPart.Find(L"Easy") >= 0;
    bool connected = false;
    if (const EntitySystem* graph = EntitySystem::GetEntitySystem(database()))
    {
        AcArray<Connection> closed;
        // A part that has no object id of its own is looked up under the cached one, so its
        // existing connections still count.
        graph->GetClosedConnectionsFor(objectId().isNull() ? m_cachedObjectId : objectId(), closed);
        connected = !closed.isEmpty();
    }
    const AcGeVector3d d = target - own;
    if (IsZero(d.length()))
        return true;
    const AcGeVector3d up = connector->WcsUpVector();
    // For an out vector along X and up along Z, the side points along negative Y.
    const AcGeVector3d side = connector->WcsOutVector().crossProduct(up).normal();
    // k is the direction taken up by the straight or throat length, m the one taken up by Offset
    // Z. An easy elbow swaps the two.
    const AcGeVector3d k = easy ? up : side;
    const AcGeVector3d m = easy ? side : up;
    const double dk = d.dotProduct(k);
    const double dm = d.dotProduct(m);
    // The gap along the out vector is left out. With the out vector on X, up on Z and d = (4, -3,
    // 2), the shift is (0, -3, 2), and the 4 remains.
    const AcGeMatrix3d shift = AcGeMatrix3d::translation(k * dk + m * dm);
    // A loose elbow just moves; one already connected changes its offset and straight lengths instead.
    if (!connected)
    {
        transformBy(shift);
        return true;
    }
    // The parameters are lengths of the part's own unit system; the distances were measured in the world.
    const double partDk = InPartUnits(*this, dk);
    const double partDm = InPartUnits(*this, dm);
    const bool first = connector->m_strName == L"1";
    if (!IsZero(dm))
    {
        Parameter* offsetZ = nullptr;
        double z = 0.0;
        if (!Value(*this, L"Offset Z", offsetZ, z))
            return false;
        const bool fromTop = !ReferenceOtherThan(*this, L"Offset Z Reference", L"Top");
        // Connector 1 measured from Top adds, and so does another connector not measured from Top;
        // the two mixed cases subtract. A missing reference counts as Top. With z = 10 and partDm
        // = 2 the result is 12 or 8.
        offsetZ->SetValue(first == fromTop ? z + partDm : z - partDm, false);
    }
    const wchar_t* lengthName =
        first ? (square ? L"Throat Out" : L"Straight Out") : (square ? L"Throat In" : L"Straight In");
    Parameter* straight = nullptr;
    double length = 0.0;
    if (!Value(*this, lengthName, straight, length))
        return true;
    // With a length of 12 and partDk = 3, connector 1 and every easy elbow come to 9, while the
    // far end of other elbows comes to 15.
    const double changed = first || easy ? length - partDk : length + partDk;
    // The minimum is stored as text. Text that does not start with a number reads as 0, so then
    // just negative lengths are refused.
    if (std::wcstod(straight->m_sMinimum, nullptr) > changed)
        return false;
    straight->SetValue(changed, false);
    // At connector 1 the whole part moves as well as changing its length. The shift is built from
    // the world distances, not the converted ones, because it is applied in the drawing.
    if (first)
        transformBy(shift);
    return true;
}
