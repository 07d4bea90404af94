// Connection: one link of a drawing's connection graph: a connector of one part (end 1) and, once closed,
// the connector of the part that meets it (end 2), or the host part of a tap or hanger. Held by value in the
// drawing's EntitySystem and filed with the drawing settings.
#pragma once

#include "frame/DwgFilingHelpers.h"

class Connection
{
public:
    static const Adesk::UInt16 m_ui16Version;
    // Joint names kept per end.
    static constexpr int kJointCount = 4;

    Connection() = default;
    Connection(const Connection&) = default;
    Connection& operator=(const Connection&) = default;
    virtual ~Connection() = default;

    // Both ends name a part.
    bool IsClosed() const { return !m_entityId1.isNull() && !m_entityId2.isNull(); }
    // Tap connections: types 4, 5, 6, 10 and 13.
    bool IsTapConnection() const;

    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer);

    // The end-1 connector's type (a Connector::ConnectorType value).
    Adesk::UInt32 m_eType = 0;
    double m_dSize1 = 0.0; // the larger of end 1's connector sizes
    double m_dSize2 = 0.0; // the smaller
    AcDbObjectId m_entityId1;
    CString m_strConnectorName1;
    AcGePoint3d m_ptLocation1;
    AcGeVector3d m_vecOut1 = AcGeVector3d::kXAxis;
    AcGeVector3d m_vecUp1 = AcGeVector3d::kZAxis;
    CString m_strJoints1[kJointCount];
    bool m_bEntityFlag1 = false;
    AcDbObjectId m_entityId2;
    CString m_strConnectorName2;
    AcGePoint3d m_ptLocation2;
    AcGeVector3d m_vecOut2 = AcGeVector3d::kXAxis;
    AcGeVector3d m_vecUp2 = AcGeVector3d::kZAxis;
    CString m_strJoints2[kJointCount];
    bool m_bEntityFlag2 = false;
};
