// Filing of the seam catalogue record, all four stored versions.
#include "settings/SeamDetails.h"

// Files a seam record, writing version 4 and reading versions 1 to 4. Members an older record
// lacks stay as they were, except m_strText2, which takes the name.
const Adesk::UInt16 SeamDetails::m_ui16Version = 4;

Acad::ErrorStatus SeamDetails::DwgOutFields(AcDbDwgFiler* filer) const
{
    WriteDwgUInt16(filer, m_ui16Version);
    WriteDwgString(filer, m_strId);
    WriteDwgString(filer, m_strName);
    // This text goes before m_strText2 because version 1 already holds it, and newer fields stand
    // behind the older ones.
    WriteDwgString(filer, m_strText3);
    WriteDwgString(filer, m_strText2);
    WriteDwgDouble(filer, m_dNumber1);
    WriteDwgDouble(filer, m_dNumber2);
    WriteDwgBool(filer, m_bFlag);
    return filer->filerStatus();
}

Acad::ErrorStatus SeamDetails::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    if (const Acad::ErrorStatus es = CheckDwgVersion(filer, version, m_ui16Version); es != Acad::eOk)
        return es;
    ReadDwgString(filer, m_strId);
    ReadDwgString(filer, m_strName);
    ReadDwgString(filer, m_strText3);
    if (version >= 2)
        ReadDwgString(filer, m_strText2);
    else
        m_strText2 = m_strName;
    if (version >= 3)
    {
        ReadDwgDouble(filer, m_dNumber1);
        ReadDwgDouble(filer, m_dNumber2);
    }
    // A version 3 record has both numbers but no flag, and its identifier is still numeric.
    if (version >= 4)
        ReadDwgBool(filer, m_bFlag);
    else
        m_strId = NumericIdToGuidString(m_strId);
    return filer->filerStatus();
}
