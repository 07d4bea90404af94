// EntitySystem: the matching tests. Whether a connector meets an open end (place, facing, orientation, sizes,
// joints), whether a tap or hanger sits on a host part, and which parts can carry taps or hangers.
#include "connectivity/EntitySystem.h"

#include "connectivity/Connector.h"
#include "connectivity/PartPlacementQueries.h"
#include "db/AcDbObjectPointer.h"
#include "formula/Parameter.h"
#include "document/DocData.h"
#include "settings/JointDetails.h"
#include "settings/PipingConnectorDetails.h"
#include "settings/TKVRDrawingSettings.h"
#include "ge/AcGe.h"
#include "ge/AcGeContext.h"
#include "part/TKVREntity.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// Two ends face each other when their out vectors are more than pi - 0.01 apart.
constexpr double kFacingAngle = 3.1315926535897933;
// Up vectors of meeting ends are compared at this tolerance.
constexpr double kUpTolerance = 0.01;
// Rectangular sizes match within this; the other kinds compare sizes exactly.
constexpr double kRectangularSizeTolerance = 1e-5;
// A connector lies on the place an open end asks for within this distance.
constexpr double kLocationTolerance = 0.01;
// Room for rounding in the line test that precedes the location test.
constexpr double kRoundOff = 1e-9;
// A tap or hanger frame must reproduce the connector's place and direction within this.
constexpr double kPlacementTolerance = 0.001;
// Unit out vectors of facing ends are closer than this to opposite: a little over the chord
// 2 sin((pi - kFacingAngle) / 2) of the angle by which they may miss it.
constexpr double kFacingChord = 0.0101;
// The index searches for gaps up to this size; a catalogue with a larger gap makes every record a
// candidate.
constexpr double kLargestIndexedGap = 1e6;
// Room for rounding in the index search, relative to the size of the coordinates and the gap.
constexpr double kRelativeRoundOff = 1e-9;

AcGeTol VectorTolerance(double value)
{
    AcGeTol tolerance;
    tolerance.setEqualVector(value);
    return tolerance;
}

AcGeTol PointTolerance(double value)
{
    AcGeTol tolerance;
    tolerance.setEqualPoint(value);
    return tolerance;
}

bool IsTapOrHanger(Connector::ConnectorType type)
{
    return Connector::IsTapType(type) || type == Connector::kHanger;
}

// A placement frame from a host's tap or hanger query fits a connector at point facing along out when it
// puts its origin on the point and its X axis against out.
bool FrameFits(const AcGeMatrix3d& frame, const AcGePoint3d& point, const AcGeVector3d& out)
{
    const AcGePoint3d origin = frame * AcGePoint3d::kOrigin;
    AcGeVector3d xAxis = AcGeVector3d::kXAxis;
    xAxis.transformBy(frame);
    return origin.isEqualTo(point, PointTolerance(kPlacementTolerance)) &&
           xAxis.isCodirectionalTo(-out, VectorTolerance(kPlacementTolerance));
}

// The turn that brings a part's up onto an open end's up, angle x measured about the end's out vector, for
// the orientations each kind allows: rectangular kinds snap to the nearest quarter, flat ovals to the
// nearest half turn, round kinds never turn.
double TurnFor(Connector::ConnectorType type, double x)
{
    const double pi = AcGe::kPi;
    switch (type)
    {
    case Connector::kRectangular:
    case Connector::kCableTray:
    case Connector::kPhenolic:
        if (x == 0.0 || x == pi / 2.0 || x == pi || x == 3.0 * pi / 2.0 || x == 2.0 * pi)
            return 0.0;
        if (x <= pi / 4.0 || x > 7.0 * pi / 4.0)
            return x;
        if (x <= 3.0 * pi / 4.0)
            return x - pi / 2.0;
        if (x <= 5.0 * pi / 4.0)
            return x - pi;
        return x - 3.0 * pi / 2.0;
    case Connector::kFlatOval:
        if (x == 0.0 || x == pi || x == 2.0 * pi)
            return 0.0;
        if (x <= pi / 2.0 || x > 3.0 * pi / 2.0)
            return x;
        return x - pi;
    case Connector::kRound:
    case Connector::kConduit:
    case Connector::kPiping:
        return 0.0;
    default:
        return x;
    }
}

// The name of the part's assembly end (start first) on which the part's first (else second) connector
// lies, each measured with its joint gap; empty when none.
CString AssemblyEndAt(TKVREntity& part)
{
    const Connector* ends[2] = {part.PartAssemblyConnector0(), part.PartAssemblyConnector1()};
    const AcGeTol tolerance = PointTolerance(kLocationTolerance);
    for (int own = 0; own < 2 && own < part.Connectors().length(); ++own)
    {
        const Connector* connector = part.Connectors()[own];
        if (connector == nullptr)
            continue;
        const AcGePoint3d location = connector->WcsLocation(true);
        for (const Connector* end : ends)
            if (end != nullptr && end->WcsLocation(true).isEqualTo(location, tolerance))
                return end->m_strName;
    }
    return CString();
}
} // namespace

void EntitySystem::GetJointDataForConnector(const Connector* connector, double& largerSize,
                                            double& smallerSize, AcGePoint3d& location, AcGeVector3d& out,
                                            AcGeVector3d& up, CString& joint1, CString& joint2,
                                            CString& joint3, CString& joint4)
{
    largerSize = 0.0;
    smallerSize = 0.0;
    location = AcGePoint3d::kOrigin;
    out = AcGeVector3d::kXAxis;
    up = AcGeVector3d::kZAxis;
    CString* names[4] = {&joint1, &joint2, &joint3, &joint4};
    for (CString* name : names)
        name->Empty();
    if (connector == nullptr)
        return;
    AcGeMatrix3d frame;
    double size1 = 0.0;
    double size2 = 0.0;
    connector->EvaluateData(true, frame, location, out, up, size1, size2);
    largerSize = size1 >= size2 ? size1 : size2;
    smallerSize = size1 >= size2 ? size2 : size1;
    if (Connector::IsPipingType(connector->Type()))
    {
        // Piping ends carry the part's piping connector name instead of joints.
        const CString parameterName = Connector::JointParameterName(connector->m_strName);
        const Parameter* parameter = parameterName.IsEmpty() || connector->m_pEntity == nullptr
                                         ? nullptr
                                         : connector->m_pEntity->GetParameterNamed(parameterName);
        if (parameter != nullptr)
            for (CString* name : names)
                *name = parameter->ValueAsString();
        return;
    }
    JointDetails* joints[4] = {nullptr, nullptr, nullptr, nullptr};
    connector->GetJointInfo(size1, size2, joints[0], joints[1], joints[2], joints[3]);
    for (int i = 0; i < 4; ++i)
        if (joints[i] != nullptr)
            *names[i] = joints[i]->m_strId;
}

bool EntitySystem::LocationsAreAligned(const Connection* record, const AcGePoint3d& point,
                                       const CString& jointName) const
{
    const AcGePoint3d wanted = record->GetWcsXformForConnector2(jointName, false) * AcGePoint3d::kOrigin;
    return wanted.isEqualTo(point, PointTolerance(kLocationTolerance));
}

EntitySystem::ConnectorData EntitySystem::EvaluateConnector(const Connector* connector)
{
    ConnectorData data;
    if (connector != nullptr)
        data.type = static_cast<Adesk::UInt32>(connector->Type());
    GetJointDataForConnector(connector, data.largerSize, data.smallerSize, data.location, data.out, data.up,
                             data.joints[0], data.joints[1], data.joints[2], data.joints[3]);
    return data;
}

// The open record a connector closes lies where the record's frame, its location moved out by a joint gap
// g, puts the connector: within kLocationTolerance of location1 + g * out1, with out1 within kFacingChord of
// the connector's -out (or shorter than the vector tolerance, which normal() leaves as it is). So location1
// lies within kLocationTolerance + kFacingChord * |g| of location + g * out / |out|, and no catalogue gap
// exceeds GreatestGap in size: the index is searched along that stretch of the connector's axis.
int EntitySystem::FindOpenRecordFor(const Connector* connector, const ConnectorData& data,
                                    const AcDbObjectId& partId)
{
    auto closes = [&](int i)
    {
        const Connection& record = m_connections[i];
        return !record.IsClosed() && record.m_entityId1 != partId &&
               ConnectorsAreAligned(&record, connector, data, true, true, true);
    };
    if (ConnectionIndex* index = Index())
    {
        const double gap =
            Connection::GreatestGap(m_pDatabase, data.type) * std::max(1.0, AcGeContext::gTol.equalVector());
        const double length = data.out.length();
        if (gap <= kLargestIndexedGap && length > 0.0 && std::isfinite(length))
        {
            const double cellSize = std::max(ConnectionIndex::kMinCellSize, 2.0 * gap);
            if (index->CellSize() < cellSize)
                index->Rebuild(m_connections, m_pDatabase, cellSize);
            const AcGePoint3d& at = data.location;
            const AcGeVector3d along = data.out * (gap / length);
            const double size = std::max({std::fabs(at.x), std::fabs(at.y), std::fabs(at.z)});
            const double radius =
                kLocationTolerance + kFacingChord * gap + kRelativeRoundOff * (1.0 + gap + size);
            std::vector<int> candidates;
            if (index->Candidates(at - along, at + along, radius, candidates))
            {
                for (const int i : candidates)
                    if (closes(i))
                        return i;
                return -1;
            }
        }
    }
    for (int i = 0; i < m_connections.length(); ++i)
        if (closes(i))
            return i;
    return -1;
}

bool EntitySystem::ConnectorsAreAligned(const Connection* record, const Connector* connector,
                                        bool orientationCheck, bool sizeCheck, bool jointCheck) const
{
    if (record == nullptr || connector == nullptr ||
        record->m_eType != static_cast<Adesk::UInt32>(connector->Type()))
        return false;
    return ConnectorsAreAligned(record, connector, EvaluateConnector(connector), orientationCheck, sizeCheck,
                                jointCheck);
}

bool EntitySystem::ConnectorsAreAligned(const Connection* record, const Connector* connector,
                                        const ConnectorData& data, bool orientationCheck, bool sizeCheck,
                                        bool jointCheck) const
{
    const Connector::ConnectorType type = static_cast<Connector::ConnectorType>(data.type);
    if (record == nullptr || connector == nullptr || record->m_eType != data.type || IsTapOrHanger(type))
        return false;
    const double size1 = data.largerSize;
    const double size2 = data.smallerSize;
    const AcGeVector3d& out = data.out;
    const AcGeVector3d& up = data.up;
    const CString(&j)[Connection::kJointCount] = data.joints;
    // The cheap tests first: the two must face each other, and the connector must lie on the line the open
    // end looks along (the place LocationsAreAligned asks for is on it), before the joint gap is looked up.
    if (!(record->m_vecOut1.angleTo(out) > kFacingAngle))
        return false;
    const AcGeVector3d offset = data.location - record->m_ptLocation1;
    if (offset.crossProduct(record->m_vecOut1.normal()).length() > kLocationTolerance + kRoundOff)
        return false;
    if (!LocationsAreAligned(record, data.location, j[0]))
        return false;
    if (!orientationCheck)
        return true;
    if (jointCheck && !ConnectorsAreCompatible(record, connector, j[0], j[2], j[1], j[3]))
        return false;
    const AcGeTol upTolerance = VectorTolerance(kUpTolerance);
    const bool parallel = record->m_vecUp1.isParallelTo(up, upTolerance);
    const bool perpendicular = record->m_vecUp1.isPerpendicularTo(up, upTolerance);
    const bool sameSizes = size1 == record->m_dSize1 && size2 == record->m_dSize2;
    // Sizes are compared by each kind's rule; when they differ, a record of a part of the other unit system
    // is compared by true size.
    switch (type)
    {
    case Connector::kRectangular:
    case Connector::kPhenolic:
        if (!parallel && !perpendicular)
            return false;
        return !sizeCheck ||
               (std::fabs(size1 - record->m_dSize1) <= kRectangularSizeTolerance &&
                std::fabs(size2 - record->m_dSize2) <= kRectangularSizeTolerance) ||
               SizesMatchAcrossUnits(record, connector, data, true, kRectangularSizeTolerance);
    case Connector::kRound:
    case Connector::kConduit:
    case Connector::kPiping:
        return !sizeCheck || size1 == record->m_dSize1 ||
               SizesMatchAcrossUnits(record, connector, data, false, 0.0);
    case Connector::kFlatOval:
        return parallel &&
               (!sizeCheck || sameSizes || SizesMatchAcrossUnits(record, connector, data, true, 0.0));
    case Connector::kCableTray:
        return (parallel || perpendicular) &&
               (!sizeCheck || sameSizes || SizesMatchAcrossUnits(record, connector, data, true, 0.0));
    default:
        return false;
    }
}

double EntitySystem::RecordToPartUnits(const Connection& record, const TKVREntity* part) const
{
    if (part == nullptr || record.m_entityId1.isNull())
        return 1.0;
    AcDbObjectPointer<TKVREntity> other(record.m_entityId1, AcDb::kForRead);
    if (other.openStatus() != Acad::eOk || other->m_eUnitSystem == part->m_eUnitSystem)
        return 1.0;
    double factor = 1.0;
    TKVRDrawingSettings::ConvertDistance(factor, TKVRDrawingSettings::UnitSystem(other->m_eUnitSystem),
                                         TKVRDrawingSettings::UnitSystem(part->m_eUnitSystem));
    return factor;
}

bool EntitySystem::SizesMatchAcrossUnits(const Connection* record, const Connector* connector,
                                         const ConnectorData& data, bool both, double tolerance) const
{
    const double scale = RecordToPartUnits(*record, connector->m_pEntity);
    return scale != 1.0 &&
           TKVRDrawingSettings::SameTrueSize(data.largerSize, record->m_dSize1, scale, tolerance) &&
           (!both || TKVRDrawingSettings::SameTrueSize(data.smallerSize, record->m_dSize2, scale, tolerance));
}

bool EntitySystem::ConnectorsAreCompatible(const Connection* record, const Connector* connector,
                                           const CString& c1, const CString& c2, const CString& c3,
                                           const CString& c4) const
{
    if (record == nullptr || connector == nullptr || connector->m_pEntity == nullptr)
        return false;
    TKVRDrawingSettings* settings = DrawingSettingsOf(nullptr);
    auto joint = [settings](const CString& name)
    { return settings == nullptr ? nullptr : settings->GetJointDetails(name, false); };
    switch (record->m_eType)
    {
    case Connector::kRectangular:
    case Connector::kPhenolic:
    {
        const TKVREntity* part = connector->m_pEntity;
        // A bird-screen frame hem fits whatever rectangular end it meets.
        if (part->m_strLibrary == L"Rectangular" && part->m_strPart == L"Bird Screen Frame Hem")
            return true;
        const JointDetails* a[4];
        const JointDetails* c[4] = {joint(c1), joint(c2), joint(c3), joint(c4)};
        for (int i = 0; i < 4; ++i)
            a[i] = joint(record->m_strJoints1[i]);
        for (int i = 0; i < 4; ++i)
            if (a[i] == nullptr || c[i] == nullptr)
                return true;
        // The four ways the two ends' joint letters can face each other.
        static const int kPairings[4][4] = {{0, 2, 3, 1}, {2, 0, 1, 3}, {1, 3, 2, 0}, {3, 1, 0, 2}};
        for (const auto& pairing : kPairings)
        {
            bool holds = true;
            for (int i = 0; i < 4 && holds; ++i)
                holds = a[i]->IsCompatibleWith(c[pairing[i]]);
            if (holds)
                return true;
        }
        return false;
    }
    case Connector::kRound:
    case Connector::kFlatOval:
    {
        const JointDetails* a1 = joint(record->m_strJoints1[0]);
        const JointDetails* own = joint(c1);
        return a1 == nullptr || own == nullptr || a1->IsCompatibleWith(own);
    }
    case Connector::kCableTray:
    case Connector::kConduit:
        return true;
    case Connector::kPiping:
    {
        if (settings == nullptr)
            return true;
        const PipingConnectorDetails* a1 =
            settings->GetPipingConnectorDetails(record->m_strJoints1[0], false);
        const PipingConnectorDetails* own = settings->GetPipingConnectorDetails(c1, false);
        return a1 == nullptr || own == nullptr || a1->IsCompatibleWith(own);
    }
    default:
        return false;
    }
}

CString EntitySystem::EntityIsAlignedWithAnOpenConnection(TKVREntity* part, AcDbObjectId& id, bool turn) const
{
    id = AcDbObjectId::kNull;
    if (part == nullptr || !part->objectId().isNull())
        return CString();
    for (int c = 0; c < part->Connectors().length(); ++c)
    {
        const Connector* connector = part->Connectors()[c];
        if (connector == nullptr || !Connector::IsEndType(connector->Type()))
            return CString();
        for (int i = 0; i < m_connections.length(); ++i)
        {
            const Connection& record = m_connections[i];
            if (!record.m_entityId2.isNull() ||
                !ConnectorsAreAligned(&record, connector, !turn, false, false))
                continue;
            id = record.m_entityId1;
            if (turn)
            {
                const double x = connector->WcsUpVector().angleTo(record.m_vecUp1, record.m_vecOut1);
                const double angle = TurnFor(connector->Type(), x);
                if (angle != 0.0)
                    part->transformBy(AcGeMatrix3d::rotation(angle, record.m_vecOut1, record.m_ptLocation1));
            }
            return record.m_strConnectorName1;
        }
        // A part being placed with its coupling members is aligned when one of its ends sits on an end of
        // its own assembly; the name of that assembly end is told.
        if (c == 0)
        {
            const CString assemblyEnd = AssemblyEndAt(*part);
            if (!assemblyEnd.IsEmpty())
                return assemblyEnd;
        }
    }
    return CString();
}

bool EntitySystem::TapIsAlignedWithEntity(const AcGePoint3d& point, const AcGeVector3d& out,
                                          const TKVREntity* host) const
{
    AcGeMatrix3d frame;
    if (host == nullptr ||
        !host->FindNearestTapLocation(point, -out, false, frame, TKVREntity::kCircumferenceAtStation))
        return false;
    return FrameFits(frame, point, out);
}

bool EntitySystem::HangerIsAlignedWithEntity(const AcGePoint3d& point, const AcGeVector3d& out,
                                             const TKVREntity* host) const
{
    AcGeMatrix3d frame;
    AcArray<AcGeVector3d> rods;
    if (host == nullptr || !host->FindNearestHangerLocation(point, -AcGeVector3d::kZAxis, false, frame, rods))
        return false;
    return FrameFits(frame, point, out);
}

bool EntitySystem::TapIsAlignedWithEntity(const TKVREntity* tap, AcDbObjectId& host) const
{
    return FindHostFor(tap, false, host);
}

bool EntitySystem::HangerIsAlignedWithEntity(const TKVREntity* hanger, AcDbObjectId& host) const
{
    return FindHostFor(hanger, true, host);
}

bool EntitySystem::FindHostFor(const TKVREntity* part, bool hanger, AcDbObjectId& host) const
{
    host = AcDbObjectId::kNull;
    if (part == nullptr || part->Connectors().isEmpty() || part->Connectors()[0] == nullptr)
        return false;
    const Connector* connector = part->Connectors()[0];
    const Connector::ConnectorType type = connector->Type();
    if (hanger ? type != Connector::kHanger : !Connector::IsTapType(type))
        return false;
    const AcGePoint3d point = connector->WcsLocation(false);
    const AcGeVector3d out = connector->WcsOutVector();
    const AcDbObjectIdArray& ids = DocData::GetDocData(m_pDatabase)->TKVREntityIds();
    for (int i = 0; i < ids.length(); ++i)
    {
        if (ids[i].isNull() || ids[i] == part->objectId())
            continue;
        AcDbObjectPointer<TKVREntity> candidate(ids[i], AcDb::kForRead);
        if (candidate.openStatus() != Acad::eOk)
            continue;
        const bool sits = hanger ? HangerIsAlignedWithEntity(point, out, candidate.object())
                                 : TapIsAlignedWithEntity(point, out, candidate.object());
        if (sits)
        {
            host = ids[i];
            return true;
        }
    }
    return false;
}

bool EntitySystem::EntitySupportsTaps(const TKVREntity* part)
{
    AcGeMatrix3d frame;
    return part != nullptr && part->FindNearestTapLocation(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, true,
                                                           frame, TKVREntity::kNearestSide);
}

bool EntitySystem::EntitySupportsHangers(const TKVREntity* part)
{
    AcGeMatrix3d frame;
    AcArray<AcGeVector3d> rods;
    return part != nullptr &&
           part->FindNearestHangerLocation(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, true, frame, rods);
}
