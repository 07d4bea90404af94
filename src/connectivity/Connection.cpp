// Connection record: its filed form (one version), type tests and the frame an open end asks of the
// connector that is to meet it.
#include "connectivity/Connection.h"

#include "frame/DwgDigestFiler.h"

#include "connectivity/Connector.h"
#include "connectivity/EntitySystem.h"
#include "db/AcDbObjectPointer.h"
#include "part/TKVREntity.h"
#include "settings/JointDetails.h"
#include "settings/TKVRDrawingSettings.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Keeps what two joined ends know of each other, files it, and works out from end 1 where a
// meeting connector has to sit. GetWcsXformForConnector2 takes end 1's location and vectors, adds
// a gap from the drawing settings and may turn the axes, for which SpecialCheckFor90DegreeOffset
// follows the run through the EntitySystem. DwgOutFields and Digest share WriteFields, so both
// cover the same fields in the same order, and DwgInFields must read in exactly that order.
const Adesk::UInt16 Connection::m_ui16Version = 1;

namespace
{
// A vector counts as horizontal when its Z component is this small.
constexpr double kHorizontal = 1e-6;
// A quarter turn between two up vectors, within 0.01 radian either way.
constexpr double kQuarterTurnLow = 1.5607963267948965;
constexpr double kQuarterTurnHigh = 1.5807963267948966;

// None of these types is in KeepsUpVertical, so a frame given a quarter turn is not reset by the
// vertical rule afterwards.
bool TakesQuarterTurn(Adesk::UInt32 type)
{
    return type == Connector::kRectangular || type == Connector::kRectangularTap ||
           type == Connector::kPhenolic;
}

// Round kinds keep their up vertical whenever they run horizontally.
bool KeepsUpVertical(Adesk::UInt32 type)
{
    return type == Connector::kRound || type == Connector::kRoundTap || type == Connector::kConduit ||
           type == Connector::kPiping || type == Connector::kPipingTap;
}
} // namespace

bool Connection::IsTapConnection() const
{
    // The cases are values of m_eType, which is filed as a number, so renumbering the types would
    // change the answer for saved drawings. Any value not listed counts as no tap.
    switch (m_eType)
    {
    case 4:
    case 5:
    case 6:
    case 10:
    case 13:
        return true;
    default:
        return false;
    }
}

// The frame has x along end 1's out vector, z along its up vector and y completing a right-handed
// set. noTurn holds back only the quarter turn; the later flip and the vertical rule still apply.
AcGeMatrix3d Connection::GetWcsXformForConnector2(const CString& jointName, const bool& noTurn) const
{
    if (m_entityId1.isNull())
        return AcGeMatrix3d::kIdentity;
    const TKVRDrawingSettings* settings = DrawingSettingsOf(m_entityId1.database());
    double gap = 0.0;
    if (settings != nullptr)
    {
        if (Connector::IsPipingType(static_cast<Connector::ConnectorType>(m_eType)))
        {
            // The size is of end 1's part's units, which a standard of the other unit system lists at its
            // true size.
            const AcDbObjectPointer<TKVREntity> part(m_entityId1, AcDb::kForRead);
            // When the part cannot be opened, the gap is looked up without a unit system instead
            // of being dropped.
            gap = part.openStatus() == Acad::eOk
                      ? settings->GetPipingGap(m_strJoints1[2], m_dSize1,
                                               TKVRDrawingSettings::UnitSystem(part->GetUnitSystem()))
                      : settings->GetPipingGap(m_strJoints1[2], m_dSize1);
        }
        else
        {
            auto* lookup = const_cast<TKVRDrawingSettings*>(settings);
            // A joint that is not found leaves the gap at 0.
            if (const JointDetails* joint = lookup->GetJointDetails(m_strJoints1[0], false))
                gap = JointGapInDrawingUnits(*joint, settings->m_eUnitSystem);
            // The larger gap wins: 2 for end 1's joint and 5 for the other give 5. Equal names
            // need no second lookup.
            if (jointName != m_strJoints1[0])
                if (const JointDetails* other = lookup->GetJointDetails(jointName, false))
                    gap = std::max(gap, JointGapInDrawingUnits(*other, settings->m_eUnitSystem));
        }
    }
    // The out vector is normalized first, so its stored length does not scale the gap.
    const AcGePoint3d origin = m_ptLocation1 + m_vecOut1.normal() * gap;
    const AcGeVector3d x = m_vecOut1.normal();
    AcGeVector3d z = m_vecUp1.normal();
    AcGeVector3d y = z.crossProduct(x).normalize();
    // The turn applies when both the run and its up vector lie horizontal, or else when the walk
    // along the run finds a twist. The walk comes last in the test, so it is made only when the
    // cheaper conditions leave the question open.
    if (TakesQuarterTurn(m_eType) && !noTurn &&
        ((std::fabs(x.z) < kHorizontal && std::fabs(z.z) < kHorizontal) || SpecialCheckFor90DegreeOffset()))
    {
        const AcGeVector3d oldZ = z;
        // With x (1,0,0) and up (0,1,0), y is (0,0,-1); the swap gives z (0,0,1) and y (0,1,0),
        // still right-handed.
        z = -y;
        y = oldZ;
    }
    if (z.z < -kHorizontal)
    {
        // Negating both axes is a half turn about x, which brings up above the horizontal and
        // keeps the frame right-handed; negating z alone would mirror it.
        y.negate();
        z.negate();
    }
    if (KeepsUpVertical(m_eType) && std::fabs(x.z) < kHorizontal)
    {
        // For a horizontal x this makes z the world Z axis, whatever up vector was stored.
        y = AcGeVector3d::kZAxis.crossProduct(x).normalize();
        z = x.crossProduct(y).normalize();
    }
    AcGeMatrix3d frame;
    frame.setCoordSystem(origin, x, y, z);
    return frame;
}

double Connection::GreatestGap(AcDbDatabase* database, Adesk::UInt32 type)
{
    const TKVRDrawingSettings* settings = DrawingSettingsOf(database);
    if (settings == nullptr)
        return 0.0;
    if (Connector::IsPipingType(static_cast<Connector::ConnectorType>(type)))
        return settings->GreatestPipingGap();
    // Another kind takes the gap of its own first joint or of the meeting connector's, both catalogue joints.
    double greatest = 0.0;
    for (int i = 0; i < settings->m_joints.length(); ++i)
    {
        const JointDetails* joint = settings->m_joints[i];
        if (joint == nullptr)
            continue;
        // Taken by size, since a negative gap would shift the origin just as far the other way.
        const double gap = std::fabs(JointGapInDrawingUnits(*joint, settings->m_eUnitSystem));
        // std::max would silently pass over a NaN here, so infinity is returned to keep the result
        // from coming out too small.
        if (std::isnan(gap))
            return std::numeric_limits<double>::infinity();
        greatest = std::max(greatest, gap);
    }
    return greatest;
}

bool Connection::SpecialCheckFor90DegreeOffset() const
{
    // Only an open record whose end 1 has its flag set and whose up vector is off the vertical is
    // worth a walk.
    if (IsClosed() || m_entityId1.isNull() || m_entityId1.database() == nullptr || !m_bEntityFlag1 ||
        m_vecUp1.isParallelTo(AcGeVector3d::kZAxis))
        return false;
    const EntitySystem* system = EntitySystem::GetEntitySystem(m_entityId1.database());
    if (system == nullptr)
        return false;
    AcDbObjectIdArray visited(0, 8);
    bool found = false;
    bool twisted = false;
    Recursive90DegreeOffsetSearch(system, m_entityId1, m_strConnectorName1, found, twisted, visited);
    // A twist counts only if the walk reached its goal; a run that breaks off or closes on itself
    // gives false.
    return found && twisted;
}

// Walks the run from part to part (a loop, not nested calls, so that a long run cannot exhaust the call
// stack); the visited list ends the walk on a closed loop of parts.
void Connection::Recursive90DegreeOffsetSearch(const EntitySystem* system, const AcDbObjectId& part,
                                               const CString& connectorName, bool& found, bool& twisted,
                                               AcDbObjectIdArray& visited)
{
    AcDbObjectId current = part;
    CString name = connectorName;
    while (!current.isNull() && !name.IsEmpty() && !visited.contains(current))
    {
        visited.append(current);
        // Each part is entered at one connector and left by the other: in at "1" means out at "2",
        // and any other name leads to "1".
        const CString other = name == L"1" ? L"2" : L"1";
        Connection next;
        if (!system->GetConnection(current, other, next) || !next.IsClosed())
            return;
        const double angle = next.m_vecUp1.angleTo(next.m_vecUp2);
        // Toggled, not counted, so two quarter turns cancel out and three act as one. A half turn
        // lies outside the range and changes nothing.
        if (angle > kQuarterTurnLow && angle < kQuarterTurnHigh)
            twisted = !twisted;
        // The record may hold the current part at either end, so the flag, part and name below are
        // taken from the opposite end.
        const bool atEnd1 = current == next.m_entityId1;
        if (!(atEnd1 ? next.m_bEntityFlag2 : next.m_bEntityFlag1))
        {
            // The turn at this last joint has already been counted in twisted.
            found = true;
            return;
        }
        current = atEnd1 ? next.m_entityId2 : next.m_entityId1;
        name = atEnd1 ? next.m_strConnectorName2 : next.m_strConnectorName1;
    }
}

Acad::ErrorStatus Connection::DwgOutFields(AcDbDwgFiler* filer) const
{
    return WriteFields(filer, false);
}

std::uint64_t Connection::Digest() const
{
    DwgDigestFiler filer;
    WriteFields(&filer, true);
    return filer.Digest();
}

Acad::ErrorStatus Connection::WriteFields(AcDbDwgFiler* filer, bool anyPart) const
{
    const auto writePart = [filer, anyPart](const AcDbObjectId& part)
    {
        // The digest writes the id straight to the filer, while the drawing form goes through
        // WriteDwgSoftPointerId.
        if (anyPart)
            return filer->writeSoftPointerId(AcDbSoftPointerId(part));
        return WriteDwgSoftPointerId(filer, part);
    };
    WriteDwgUInt16(filer, m_ui16Version);
    WriteDwgUInt8(filer, m_eType);
    WriteDwgDouble(filer, m_dSize1);
    WriteDwgDouble(filer, m_dSize2);
    writePart(m_entityId1);
    WriteDwgString(filer, m_strConnectorName1);
    WriteDwgPoint3d(filer, m_ptLocation1);
    WriteDwgVector3d(filer, m_vecOut1);
    WriteDwgVector3d(filer, m_vecUp1);
    // No count is written, so the number of joints is part of the format and must be the same when
    // read.
    for (const CString& joint : m_strJoints1)
        WriteDwgString(filer, joint);
    WriteDwgBool(filer, m_bEntityFlag1);
    writePart(m_entityId2);
    WriteDwgString(filer, m_strConnectorName2);
    WriteDwgPoint3d(filer, m_ptLocation2);
    WriteDwgVector3d(filer, m_vecOut2);
    WriteDwgVector3d(filer, m_vecUp2);
    for (const CString& joint : m_strJoints2)
        WriteDwgString(filer, joint);
    WriteDwgBool(filer, m_bEntityFlag2);
    // Single writes are not checked; the caller learns of a failure from the filer's status.
    return filer->filerStatus();
}

Acad::ErrorStatus Connection::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    // The version comes first so that a refused record returns before any field is overwritten.
    if (const Acad::ErrorStatus es = CheckDwgVersion(filer, version, m_ui16Version); es != Acad::eOk)
        return es;
    ReadDwgUInt8(filer, m_eType);
    ReadDwgDouble(filer, m_dSize1);
    ReadDwgDouble(filer, m_dSize2);
    ReadDwgSoftPointerId(filer, m_entityId1);
    ReadDwgString(filer, m_strConnectorName1);
    ReadDwgPoint3d(filer, m_ptLocation1);
    ReadDwgVector3d(filer, m_vecOut1);
    ReadDwgVector3d(filer, m_vecUp1);
    for (CString& joint : m_strJoints1)
        ReadDwgString(filer, joint);
    ReadDwgBool(filer, m_bEntityFlag1);
    ReadDwgSoftPointerId(filer, m_entityId2);
    ReadDwgString(filer, m_strConnectorName2);
    ReadDwgPoint3d(filer, m_ptLocation2);
    ReadDwgVector3d(filer, m_vecOut2);
    ReadDwgVector3d(filer, m_vecUp2);
    for (CString& joint : m_strJoints2)
        ReadDwgString(filer, joint);
    ReadDwgBool(filer, m_bEntityFlag2);
    // Fields are assigned as they are read, so on a failed status the record may be partly filled.
    return filer->filerStatus();
}
