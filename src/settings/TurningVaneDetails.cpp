// Filing of the turning-vane catalogue record, all five stored versions.
#include "settings/TurningVaneDetails.h"

// Files the record as a version number followed by its fields in one fixed order, which the reader
// must repeat exactly. Fields added later are read only when the stored version has them, so a new
// field needs a higher version and its own gate.
const Adesk::UInt16 TurningVaneDetails::m_ui16Version = 5;

Acad::ErrorStatus TurningVaneDetails::DwgOutFields(AcDbDwgFiler* filer) const
{
    WriteDwgUInt16(filer, m_ui16Version);
    WriteDwgString(filer, m_strId);
    WriteDwgString(filer, m_strName);
    WriteDwgDouble(filer, m_dVaneSpacing);
    WriteDwgDouble(filer, m_dOffset1);
    WriteDwgString(filer, m_strText2);
    WriteDwgBool(filer, m_bFlag);
    WriteDwgDouble(filer, m_dNumber2);
    return filer->filerStatus();
}

Acad::ErrorStatus TurningVaneDetails::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    if (const Acad::ErrorStatus es = CheckDwgVersion(filer, version, m_ui16Version); es != Acad::eOk)
        return es;
    ReadDwgString(filer, m_strId);
    ReadDwgString(filer, m_strName);
    if (version >= 2)
    {
        ReadDwgDouble(filer, m_dVaneSpacing);
        ReadDwgDouble(filer, m_dOffset1);
    }
    if (version >= 3)
        ReadDwgString(filer, m_strText2);
    else
        m_strText2 = m_strName;
    // A version 2 record, for example, reads spacing and offset, copies the name into m_strText2,
    // converts its id here and leaves m_dNumber2 as it was before the call.
    if (version >= 4)
        ReadDwgBool(filer, m_bFlag);
    else
        m_strId = NumericIdToGuidString(m_strId);
    if (version >= 5)
        ReadDwgDouble(filer, m_dNumber2);
    return filer->filerStatus();
}
