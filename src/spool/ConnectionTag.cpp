// Connection tags of spool views: comparison (in order or crosswise) and their filed records.
#include "spool/ConnectionTag.h"

#include "connectivity/Connection.h"

#include <cmath>

namespace Dorvantix::Spool
{
// Holds connection tags as two described ends plus a connector type, tag id and gap distance, and
// compares and files them. A tag can be filled from a Connection, and comparing with a Connection
// goes through such a temporary tag. The map entry pairs a part id with one tag and delegates to
// it for both comparison and filing. Each of the two record kinds writes its own version first, so
// an entry's data holds two version numbers, and reads must follow the order of writes.
const Adesk::UInt16 ConnectionTag::m_ui16Version = 1;
const Adesk::UInt16 TKVREntityId2ConnectionTagMap::m_ui16Version = 1;

namespace
{
// Gap distances closer than this are the same gap.
constexpr double kGapTolerance = 1e-5;

// Points and directions are compared within the AcGe default tolerance, while ids must be
// identical and names must agree including case.
bool EndsMatch(const AcDbObjectId& idA, const AcGePoint3d& pointA, const AcGeVector3d& outA,
               const CString& nameA, const AcDbObjectId& idB, const AcGePoint3d& pointB,
               const AcGeVector3d& outB, const CString& nameB)
{
    return idA == idB && pointA.isEqualTo(pointB) && outA.isEqualTo(outB) && nameA == nameB;
}
} // namespace

ConnectionTag::ConnectionTag(const Connection& connection)
{
    SetFromConnection(connection);
}

// Copies only the connector type and the two ends. The tag id and gap distance keep their earlier
// values, so a caller that needs them must set them separately.
void ConnectionTag::SetFromConnection(const Connection& connection)
{
    m_eConnectorType = static_cast<Connector::ConnectorType>(connection.m_eType);
    m_entityId1 = connection.m_entityId1;
    m_ptLocation1 = connection.m_ptLocation1;
    m_vecOut1 = connection.m_vecOut1;
    m_strConnectorName1 = connection.m_strConnectorName1;
    m_entityId2 = connection.m_entityId2;
    m_ptLocation2 = connection.m_ptLocation2;
    m_vecOut2 = connection.m_vecOut2;
    m_strConnectorName2 = connection.m_strConnectorName2;
}

bool ConnectionTag::Compare(const ConnectionTag& other, bool ignoreTagId, bool ignoreGapDistance) const
{
    if (!ignoreTagId && m_tagId != other.m_tagId)
        return false;
    // Gaps of 0.5 and 0.500005 pass, since they differ by 0.000005; 0.5 and 0.50002 do not.
    if (!ignoreGapDistance && std::fabs(m_dGapDistance - other.m_dGapDistance) > kGapTolerance)
        return false;
    if (m_eConnectorType != other.m_eConnectorType)
        return false;
    const bool inOrder =
        EndsMatch(m_entityId1, m_ptLocation1, m_vecOut1, m_strConnectorName1, other.m_entityId1,
                  other.m_ptLocation1, other.m_vecOut1, other.m_strConnectorName1) &&
        EndsMatch(m_entityId2, m_ptLocation2, m_vecOut2, m_strConnectorName2, other.m_entityId2,
                  other.m_ptLocation2, other.m_vecOut2, other.m_strConnectorName2);
    if (inOrder)
        return true;
    // The same joint may have been recorded from the other side, so a tag with ends A, B also
    // equals one with ends B, A. Both ends must match under the same pairing; one matching end is
    // not enough.
    return EndsMatch(m_entityId1, m_ptLocation1, m_vecOut1, m_strConnectorName1, other.m_entityId2,
                     other.m_ptLocation2, other.m_vecOut2, other.m_strConnectorName2) &&
           EndsMatch(m_entityId2, m_ptLocation2, m_vecOut2, m_strConnectorName2, other.m_entityId1,
                     other.m_ptLocation1, other.m_vecOut1, other.m_strConnectorName1);
}

bool ConnectionTag::Compare(const Connection* connection, bool ignoreTagId, bool ignoreGapDistance) const
{
    if (connection == nullptr)
        return false;
    // The temporary tag gets no tag id or gap distance from the connection, so unless the ignore
    // flags are set, this tag's values are checked against the initial ones of a new tag.
    return Compare(ConnectionTag(*connection), ignoreTagId, ignoreGapDistance);
}

Acad::ErrorStatus ConnectionTag::DwgOutFields(AcDbDwgFiler* filer) const
{
    WriteDwgUInt16(filer, m_ui16Version);
    WriteDwgSoftPointerId(filer, m_tagId);
    WriteDwgUInt8(filer, m_eConnectorType);
    WriteDwgSoftPointerId(filer, m_entityId1);
    WriteDwgPoint3d(filer, m_ptLocation1);
    WriteDwgVector3d(filer, m_vecOut1);
    WriteDwgString(filer, m_strConnectorName1);
    WriteDwgSoftPointerId(filer, m_entityId2);
    WriteDwgPoint3d(filer, m_ptLocation2);
    WriteDwgVector3d(filer, m_vecOut2);
    WriteDwgString(filer, m_strConnectorName2);
    WriteDwgDouble(filer, m_dGapDistance);
    return filer->filerStatus();
}

Acad::ErrorStatus ConnectionTag::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    // A rejected version returns before any field is changed. Later read errors show only in the
    // final filer status, when some fields may already be overwritten.
    if (const Acad::ErrorStatus es = CheckDwgVersion(filer, version, m_ui16Version); es != Acad::eOk)
        return es;
    ReadDwgSoftPointerId(filer, m_tagId);
    ReadDwgUInt8(filer, m_eConnectorType);
    ReadDwgSoftPointerId(filer, m_entityId1);
    ReadDwgPoint3d(filer, m_ptLocation1);
    ReadDwgVector3d(filer, m_vecOut1);
    ReadDwgString(filer, m_strConnectorName1);
    ReadDwgSoftPointerId(filer, m_entityId2);
    ReadDwgPoint3d(filer, m_ptLocation2);
    ReadDwgVector3d(filer, m_vecOut2);
    ReadDwgString(filer, m_strConnectorName2);
    ReadDwgDouble(filer, m_dGapDistance);
    return filer->filerStatus();
}

bool TKVREntityId2ConnectionTagMap::Compare(const TKVREntityId2ConnectionTagMap& other, bool ignoreTagId,
                                            bool ignoreGapDistance, bool ignorePartId) const
{
    // The part id belongs to the entry and not to the tag, hence its separate ignore flag.
    if (!ignorePartId && m_partId != other.m_partId)
        return false;
    return m_tag.Compare(other.m_tag, ignoreTagId, ignoreGapDistance);
}

Acad::ErrorStatus TKVREntityId2ConnectionTagMap::DwgOutFields(AcDbDwgFiler* filer) const
{
    WriteDwgUInt16(filer, m_ui16Version);
    WriteDwgSoftPointerId(filer, m_partId);
    // The tag writes its own version after the part id, so its layout can change without raising
    // the entry's version.
    return m_tag.DwgOutFields(filer);
}

Acad::ErrorStatus TKVREntityId2ConnectionTagMap::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    if (const Acad::ErrorStatus es = CheckDwgVersion(filer, version, m_ui16Version); es != Acad::eOk)
        return es;
    ReadDwgSoftPointerId(filer, m_partId);
    return m_tag.DwgInFields(filer);
}
} // namespace Dorvantix::Spool
