// Filing of the reinforcement catalogue record, all four stored versions.
#include "settings/ReinforcementDetails.h"

// Files a reinforcement record, writing version 4 and reading versions 1 to 4. Newer fields stand
// behind older ones, so a version 2 record supplies m_strText2 but neither the flag nor the long
// text.
const Adesk::UInt16 ReinforcementDetails::m_ui16Version = 4;

Acad::ErrorStatus ReinforcementDetails::DwgOutFields(AcDbDwgFiler* filer) const
{
    WriteDwgUInt16(filer, m_ui16Version);
    WriteDwgString(filer, m_strId);
    WriteDwgString(filer, m_strName);
    WriteDwgString(filer, m_strText2);
    WriteDwgBool(filer, m_bFlag);
    WriteDwgLongString(filer, m_strLongText);
    return filer->filerStatus();
}

Acad::ErrorStatus ReinforcementDetails::DwgInFields(AcDbDwgFiler* filer)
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
    // The flag and the new identifier form both start with version 3, so a record without the flag
    // still has a numeric identifier to convert.
    if (version >= 3)
        ReadDwgBool(filer, m_bFlag);
    else
        m_strId = NumericIdToGuidString(m_strId);
    if (version >= 4)
        ReadDwgLongString(filer, m_strLongText);
    return filer->filerStatus();
}
