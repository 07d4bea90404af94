// Filing of the system catalogue record, all four stored versions.
#include "settings/SystemDetails.h"

// Files the record behind its version number and brings older records up to the present form while
// reading. Values that a stored version lacks are derived from ones already read or from a
// constant, so the order of the reads matters as well as their match with the writing.
const Adesk::UInt16 SystemDetails::m_ui16Version = 4;

Acad::ErrorStatus SystemDetails::DwgOutFields(AcDbDwgFiler* filer) const
{
    WriteDwgUInt16(filer, m_ui16Version);
    WriteDwgString(filer, m_strId);
    WriteDwgString(filer, m_strName);
    WriteDwgString(filer, m_strText2);
    WriteDwgBool(filer, m_bFlag);
    WriteDwgString(filer, m_strKind);
    return filer->filerStatus();
}

Acad::ErrorStatus SystemDetails::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    if (const Acad::ErrorStatus es = CheckDwgVersion(filer, version, m_ui16Version); es != Acad::eOk)
        return es;
    ReadDwgString(filer, m_strId);
    ReadDwgString(filer, m_strName);
    if (version >= 2)
        ReadDwgString(filer, m_strText2);
    else
        m_strText2 = m_strName;
    // A version 2 record holds a numeric identifier and no flag: the identifier is converted and
    // the flag stays as it was.
    if (version >= 3)
        ReadDwgBool(filer, m_bFlag);
    else
        m_strId = NumericIdToGuidString(m_strId);
    if (version >= 4)
        ReadDwgString(filer, m_strKind);
    else
        m_strKind = kOlderRecordsKind;
    return filer->filerStatus();
}
