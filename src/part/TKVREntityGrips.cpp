// TKVREntity: grips as the host sees them (the origin, the grip records, the geometries' grips and the anchor
// points), moving and stretching them, the grip-to-connector look-ups, the rotation jig and the text shown
// beside a part being placed.
#include "part/TKVREntity.h"

#include "connectivity/Connector.h"
#include "connectivity/EntitySystem.h"
#include "db/AcDbObjectPointer.h"
#include "formula/Parameter.h"
#include "frame/ICallbackARX.h"
#include "ge/AcGe.h"
#include "ge/AcGePlane.h"
#include "geometry/GeomBase.h"
#include "part/Grip.h"
#include "part/PartGripState.h"

AcDbObjectIdArray g_TapConnectedEntityIds;
AcDbObjectIdArray g_HangerConnectedEntityIds;

namespace
{
// The rotation jig's vectors count only when they are (nearly) of unit length.
constexpr double kJigVectorLength = 0.999;
constexpr double kJigAxisTolerance = 0.0001;
// A jig angle this close below a full turn is shown as no turn.
constexpr double kFullTurnShown = 6.2830853071795865;
constexpr double kDegreesPerRadian = 57.29577951308232;
// The part's Y axis rising or falling by more than this is told as " UP" or " DOWN".
constexpr double kSlopeShown = 0.001;
constexpr double kDefaultTextHeight = 3.0;
constexpr double kDefaultWidthFactor = 0.75;
// The product's jig text size is scaled by this into a text height.
constexpr double kJigTextScale = 0.025;
constexpr double kEighthTurn = 0.39269908169872414; // pi / 8

void ToLocal(const TKVREntity& part, AcGeVector3d& vector)
{
    vector.transformBy(part.WcsXform().inverse());
}
} // namespace

// --- the host's grip list ----------------------------------------------------------------------------------

Acad::ErrorStatus TKVREntity::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&,
                                               AcDbIntArray&) const
{
    assertReadEnabled();
    // With the module alone a part offers nothing to drag: the product owns what a grip edit means.
    if (GetCallbackARX() == nullptr)
        return Acad::eOk;
    const AcGeMatrix3d xform = WcsXform();
    m_bReverseFlow = false;
    m_eMethod = kByFlowAndAngle;
    m_dTapAngle = 0.0;
    if (m_bOriginGrip)
        gripPoints.append(xform * AcGePoint3d::kOrigin);
    for (Grip* grip : m_grips)
        if (grip != nullptr)
            gripPoints.append(xform * grip->GetGripPoint());
    for (const GeomBase* geometry : m_geometries)
    {
        if (geometry == nullptr)
            continue;
        const int before = gripPoints.length();
        geometry->GetGripPoints(gripPoints);
        for (int i = before; i < gripPoints.length(); ++i)
            gripPoints[i].transformBy(xform);
    }
    if (database() == nullptr || m_connectors.isEmpty())
        return Acad::eOk;
    g_TapConnectedEntityIds.removeAll();
    g_HangerConnectedEntityIds.removeAll();
    const Connector* first = m_connectors.first();
    const Connector::ConnectorType type = first == nullptr ? Connector::kUnknownType : first->Type();
    EntitySystem* graph = EntitySystem::GetEntitySystem(database());
    AcDbObjectId host;
    if (Connector::IsTapType(type))
    {
        // A tap moves over its host's connected run, placed by the host's flow and its angle about the
        // host's axis; without a host it goes to the nearest side of whatever it is dragged over.
        m_eMethod = kNearestSide;
        if (graph != nullptr && graph->GetEntityForTap(this, host))
        {
            graph->GetConnectedEntitiesFor(host, g_TapConnectedEntityIds, true);
            AcGeVector3d tapX = AcGeVector3d::kXAxis;
            tapX.transformBy(xform);
            AcDbObjectPointer<TKVREntity> hostPart(host, AcDb::kForRead);
            if (hostPart.openStatus() == Acad::eOk)
            {
                const Parameter* flow = hostPart->GetParameterNamed(L"Flow Direction");
                if (flow != nullptr && flow->ValueAsString() == L"Reverse")
                    m_bReverseFlow = true;
                const AcGeMatrix3d hostXform = hostPart->WcsXform();
                const AcGeVector3d hostX = hostXform.getCsXAxis();
                const AcGeVector3d hostY = hostXform.getCsYAxis();
                m_eMethod = kByFlowAndAngle;
                m_dTapAngle = hostY.angleTo(tapX, hostX);
            }
        }
    }
    if (Connector::IsHangerType(type) && graph != nullptr && graph->GetEntityForHanger(this, host))
        graph->GetConnectedEntitiesFor(host, g_HangerConnectedEntityIds, true);
    if (!Connector::IsTapType(type))
        gripPoints.append(CalculateAnchorPoints());
    return Acad::eOk;
}

Acad::ErrorStatus TKVREntity::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    if (isUndoing())
        return Acad::eOk;
    assertWriteEnabled();
    const int gripCount = m_grips.length();
    for (const int index : indices)
    {
        // 0 is always the origin and 1 the first grip record, whether the origin grip is shown or not.
        const int i = m_bOriginGrip ? index : index + 1;
        AcGeVector3d correction;
        int connectorIndex = -1;
        int connectionIndex = -1;
        if (i == 0)
        {
            transformBy(AcGeMatrix3d::translation(offset));
            SnapEntityToClosestLocationInDrawing(-1, correction, connectorIndex, connectionIndex);
            return Acad::eOk;
        }
        if (i >= 1 && i <= gripCount)
        {
            Grip* grip = m_grips[i - 1];
            if (grip == nullptr)
                continue;
            AcGeVector3d local = offset;
            ToLocal(*this, local);
            grip->MoveGripPoint(local);
            SnapEntityToClosestLocationInDrawing(i - 1, correction, connectorIndex, connectionIndex);
            if (!correction.isZeroLength())
            {
                // The correction is taken into the part as it lies after the snap.
                ToLocal(*this, correction);
                if (AdjustEntityForConnection(connectorIndex, connectionIndex))
                    grip->MoveGripPoint(correction);
            }
            ICallbackARX* callback = GetCallbackARX();
            if (!objectId().isNull() && callback != nullptr)
                callback->GripMoved(this, CString(), L"L");
            return Acad::eOk;
        }
        if (i < 0)
            continue;
        int k = i - gripCount - 1;
        AcGeVector3d local = offset;
        ToLocal(*this, local);
        for (GeomBase* geometry : m_geometries)
        {
            if (geometry == nullptr)
                continue;
            const int count = geometry->NumGripPoints();
            if (k >= 0 && k < count)
            {
                geometry->MoveGripPoint(k, local);
                return Acad::eOk;
            }
            k -= count;
        }
        // Beyond the geometries' grips: an anchor point, which carries the whole part.
        transformBy(AcGeMatrix3d::translation(offset));
        return Acad::eOk;
    }
    return Acad::eOk;
}

Acad::ErrorStatus TKVREntity::subGetStretchPoints(AcGePoint3dArray& stretchPoints) const
{
    AcDbIntArray osnapModes;
    AcDbIntArray geometryIds;
    return getGripPoints(stretchPoints, osnapModes, geometryIds);
}

Acad::ErrorStatus TKVREntity::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    return moveGripPointsAt(indices, offset);
}

// --- grips and connectors ----------------------------------------------------------------------------------

int TKVREntity::GetConnectorIndexForGripIndex(int gripIndex) const
{
    if (gripIndex < 0 || gripIndex >= m_grips.length() || m_grips[gripIndex] == nullptr ||
        m_grips[gripIndex]->GetConnectorName().IsEmpty())
        return -1;
    const CString& name = m_grips[gripIndex]->GetConnectorName();
    int found = -1;
    for (int i = 0; i < m_connectors.length(); ++i)
        if (m_connectors[i] != nullptr && m_connectors[i]->m_strName == name)
            found = i;
    return found;
}

Connector* TKVREntity::GetConnectorForGripIndex(int gripIndex) const
{
    const int index = GetConnectorIndexForGripIndex(gripIndex);
    return index < 0 ? nullptr : m_connectors[index];
}

// --- rotation jig and placement text -----------------------------------------------------------------------

void TKVREntity::SetRotationJigData(TKVREntity* part, const AcGeVector3d& axis,
                                    const AcGeVector3d& zeroVector, const double angleOffset)
{
    g_pRotateJigEntity = part;
    g_RotateAxis = axis;
    g_RotateAxis.normalize();
    g_RotateZeroVector = zeroVector;
    g_RotateZeroVector.normalize();
    g_dRotateAngleOffset = angleOffset;
}

double TKVREntity::GetRotationJigAngle()
{
    if (g_pRotateJigEntity == nullptr || !(g_RotateAxis.length() > kJigVectorLength) ||
        !(g_RotateZeroVector.length() > kJigVectorLength))
        return 0.0;
    AcGePoint3d origin;
    AcGeVector3d x, y, z;
    g_pRotateJigEntity->WcsXform().getCoordSystem(origin, x, y, z);
    x.normalize();
    y.normalize();
    // Measured in the plane the jig turns in, from its zero direction.
    const AcGePlane plane(AcGePoint3d::kOrigin, g_RotateZeroVector,
                          g_RotateAxis.crossProduct(g_RotateZeroVector));
    AcGeTol tolerance;
    tolerance.setEqualVector(kJigAxisTolerance);
    double angle = g_RotateAxis.isParallelTo(x, tolerance) ? y.angleOnPlane(plane) : x.angleOnPlane(plane);
    angle += g_dRotateAngleOffset;
    if (angle >= AcGe::kTwoPi)
        angle -= AcGe::kTwoPi;
    else if (angle <= -AcGe::kTwoPi)
        angle += AcGe::kTwoPi;
    return angle;
}

void TKVREntity::SetWillJigFlipEntity(bool willFlip)
{
    m_bWillJigFlipEntity = willFlip;
}

CString TKVREntity::PlacementJigText(AcGePoint3d& position, AcGeVector3d& normal, AcGeVector3d& direction,
                                     double& height, double& widthFactor, const bool& atPartEnd)
{
    position = AcGePoint3d::kOrigin;
    normal = AcGeVector3d::kZAxis;
    direction = AcGeVector3d::kXAxis;
    height = kDefaultTextHeight;
    widthFactor = kDefaultWidthFactor;
    CString text;
    ICallbackARX* callback = GetCallbackARX();
    if (callback == nullptr)
        return text;
    AcGePoint3d origin;
    AcGeVector3d x, y, z;
    WcsXform().getCoordSystem(origin, x, y, z);
    x.normalize();
    y.normalize();
    // The size of the part's start: width x height for rectangular kinds, the diameter for round ones.
    const Parameter* width = GetParameterFor(L"Width", 1);
    const Parameter* depth = GetParameterFor(L"Height", 1);
    const Connector* first = m_connectors.isEmpty() ? nullptr : m_connectors.first();
    if (width != nullptr && first != nullptr)
    {
        switch (first->Type())
        {
        case Connector::kRectangular:
        case Connector::kFlatOval:
        case Connector::kPhenolic:
            text = width->ValueAsString();
            if (depth != nullptr)
                text += L"x" + depth->ValueAsString();
            break;
        case Connector::kRound:
        case Connector::kPiping:
            text = width->ValueAsString();
            break;
        default:
            break;
        }
    }
    // While the rotation jig turns this part, its angle is shown instead.
    if (this == g_pRotateJigEntity && !atPartEnd)
    {
        double angle = GetRotationJigAngle();
        if (angle > kFullTurnShown)
            angle -= AcGe::kTwoPi;
        else if (angle < 0.0)
            angle += AcGe::kTwoPi;
        const double degrees = std::max(0.0, angle * kDegreesPerRadian);
        text.Format(L"%.1lf\u00B0", degrees);
        if (y.z > kSlopeShown)
            text += L" UP";
        else if (y.z < -kSlopeShown)
            text += L" DOWN";
    }
    if (text.IsEmpty())
        return text;
    height = callback->GetJigTextSize() * kJigTextScale;
    normal = callback->GetViewDirection();
    normal.normalize();
    direction = normal.perpVector();
    direction.normalize();
    const AcGeVector3d up = normal.crossProduct(direction).normal();
    const double h = height;
    const double w = height * widthFactor * text.GetLength();
    const Parameter* length = GetParameterNamed(L"Length");
    if (!atPartEnd || length == nullptr)
    {
        position = origin - direction * (w + 0.25 * h) + up * 0.25 * h;
        return text;
    }
    if (x.isParallelTo(normal))
    {
        position = origin + up * 0.25 * h + direction * 0.25 * h;
        return text;
    }
    // Beside the part's end, on the side the part points to in the view, in sectors of an eighth turn.
    const double t = x.angleOnPlane(AcGePlane(origin, normal));
    AcGeVector3d offset;
    if (t >= kEighthTurn && t <= 3 * kEighthTurn)
        offset = up * 0.5 * h + direction * 0.25 * h;
    else if (t > 3 * kEighthTurn && t < 5 * kEighthTurn)
        offset = up * h - direction * 0.5 * w;
    else if (t >= 5 * kEighthTurn && t <= 7 * kEighthTurn)
        offset = up * 0.5 * h - direction * (w + 0.25 * h);
    else if (t > 7 * kEighthTurn && t < 9 * kEighthTurn)
        offset = up * 0.25 * h - direction * (w + 0.5 * h);
    else if (t >= 9 * kEighthTurn && t <= 11 * kEighthTurn)
        offset = -up * 1.5 * h - direction * (w + 0.25 * h);
    else if (t > 11 * kEighthTurn && t < 13 * kEighthTurn)
        offset = -up * 2.0 * h - direction * 0.5 * w;
    else if (t >= 13 * kEighthTurn && t <= 15 * kEighthTurn)
        offset = direction * 0.25 * h - up * 1.5 * h;
    else
        offset = up * 0.25 * h + direction * 0.5 * h;
    // The part's length is one of its units, the position a world point.
    position = origin + offset + x * (length->ValueAsDouble() * PartToDrawingUnits());
    return text;
}
