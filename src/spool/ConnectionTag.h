// ConnectionTag and TKVREntityId2ConnectionTagMap: the tag data of one connection between two parts of a
// spool view (which parts meet, where, with which connectors, the gap between them and the tag annotation
// that labels it), and such a tag filed under the part that owns it.
#pragma once

#include "connectivity/Connector.h"
#include "frame/DwgFilingHelpers.h"

class Connection;

namespace Dorvantix::Spool
{
class ConnectionTag
{
public:
    static const Adesk::UInt16 m_ui16Version;

    ConnectionTag() = default;
    ConnectionTag(const ConnectionTag&) = default;
    explicit ConnectionTag(const Connection& connection);
    ConnectionTag& operator=(const ConnectionTag&) = default;

    // Equal as Compare with the tag ids and gap distances ignored.
    bool operator==(const ConnectionTag& other) const { return Compare(other, true, true); }
    // The same connection: same type and both ends equal, in order or crosswise (parts, connector names
    // exactly, points and vectors within the host's tolerance); unless ignored, also the same tag id and gap
    // distances within 1e-5.
    bool Compare(const ConnectionTag& other, bool ignoreTagId, bool ignoreGapDistance) const;
    bool Compare(const Connection* connection, bool ignoreTagId, bool ignoreGapDistance) const;
    bool IsClosed() const { return !m_entityId1.isNull() && !m_entityId2.isNull(); }
    // Takes type and both ends from the connection; tag id and gap distance stay.
    void SetFromConnection(const Connection& connection);

    const AcDbObjectId& GetTagId() const { return m_tagId; }
    void SetTagId(const AcDbObjectId& id) { m_tagId = id; }
    Connector::ConnectorType GetConnectorType() const { return m_eConnectorType; }
    void SetConnectorType(const Connector::ConnectorType& type) { m_eConnectorType = type; }
    const AcDbObjectId& GetEntityId1() const { return m_entityId1; }
    void SetEntityId1(const AcDbObjectId& id) { m_entityId1 = id; }
    const AcGePoint3d& GetLocation1() const { return m_ptLocation1; }
    void SetLocation1(const AcGePoint3d& point) { m_ptLocation1 = point; }
    const AcGeVector3d& GetOutVector1() const { return m_vecOut1; }
    void SetOutVector1(const AcGeVector3d& vector) { m_vecOut1 = vector; }
    const CString& GetConnectorName1() const { return m_strConnectorName1; }
    void SetConnectorName1(const CString& name) { m_strConnectorName1 = name; }
    const AcDbObjectId& GetEntityId2() const { return m_entityId2; }
    void SetEntityId2(const AcDbObjectId& id) { m_entityId2 = id; }
    const AcGePoint3d& GetLocation2() const { return m_ptLocation2; }
    void SetLocation2(const AcGePoint3d& point) { m_ptLocation2 = point; }
    const AcGeVector3d& GetOutVector2() const { return m_vecOut2; }
    void SetOutVector2(const AcGeVector3d& vector) { m_vecOut2 = vector; }
    const CString& GetConnectorName2() const { return m_strConnectorName2; }
    void SetConnectorName2(const CString& name) { m_strConnectorName2 = name; }
    double GetGapDistance() const { return m_dGapDistance; }
    void SetGapDistance(double distance) { m_dGapDistance = distance; }

    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer);

private:
    AcDbObjectId m_tagId;
    // A new tag is a piping tag.
    Connector::ConnectorType m_eConnectorType = Connector::kPiping;
    AcDbObjectId m_entityId1;
    AcGePoint3d m_ptLocation1;
    AcGeVector3d m_vecOut1 = AcGeVector3d::kXAxis;
    CString m_strConnectorName1;
    AcDbObjectId m_entityId2;
    AcGePoint3d m_ptLocation2;
    AcGeVector3d m_vecOut2 = -AcGeVector3d::kXAxis;
    CString m_strConnectorName2;
    double m_dGapDistance = 0.0;
};

class TKVREntityId2ConnectionTagMap
{
public:
    static const Adesk::UInt16 m_ui16Version;

    TKVREntityId2ConnectionTagMap() = default;
    TKVREntityId2ConnectionTagMap(const AcDbObjectId& partId, const ConnectionTag& tag)
        : m_partId(partId), m_tag(tag)
    {
    }

    bool operator==(const TKVREntityId2ConnectionTagMap& other) const
    {
        return m_partId == other.m_partId && m_tag.Compare(other.m_tag, true, true);
    }
    bool Compare(const TKVREntityId2ConnectionTagMap& other, bool ignoreTagId, bool ignoreGapDistance,
                 bool ignorePartId) const;

    const AcDbObjectId& GetTKVREntityId() const { return m_partId; }
    void SetTKVREntityId(const AcDbObjectId& id) { m_partId = id; }
    const ConnectionTag& GetConnectionTag() const { return m_tag; }
    ConnectionTag& GetConnectionTagForUpdate() { return m_tag; }
    void SetConnectionTag(const ConnectionTag& tag) { m_tag = tag; }

    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer);

private:
    AcDbObjectId m_partId;
    ConnectionTag m_tag;
};
} // namespace Dorvantix::Spool
