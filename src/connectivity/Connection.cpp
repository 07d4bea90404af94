// Connection record: its filed form (one version) and type tests.
#include "connectivity/Connection.h"

const Adesk::UInt16 Connection::m_ui16Version = 1;

bool Connection::IsTapConnection() const
{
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

Acad::ErrorStatus Connection::DwgOutFields(AcDbDwgFiler* filer) const
{
    WriteDwgUInt16(filer, m_ui16Version);
    WriteDwgUInt8(filer, m_eType);
    WriteDwgDouble(filer, m_dSize1);
    WriteDwgDouble(filer, m_dSize2);
    WriteDwgSoftPointerId(filer, m_entityId1);
    WriteDwgString(filer, m_strConnectorName1);
    WriteDwgPoint3d(filer, m_ptLocation1);
    WriteDwgVector3d(filer, m_vecOut1);
    WriteDwgVector3d(filer, m_vecUp1);
    for (const CString& joint : m_strJoints1)
        WriteDwgString(filer, joint);
    WriteDwgBool(filer, m_bEntityFlag1);
    WriteDwgSoftPointerId(filer, m_entityId2);
    WriteDwgString(filer, m_strConnectorName2);
    WriteDwgPoint3d(filer, m_ptLocation2);
    WriteDwgVector3d(filer, m_vecOut2);
    WriteDwgVector3d(filer, m_vecUp2);
    for (const CString& joint : m_strJoints2)
        WriteDwgString(filer, joint);
    WriteDwgBool(filer, m_bEntityFlag2);
    return filer->filerStatus();
}

Acad::ErrorStatus Connection::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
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
    return filer->filerStatus();
}
