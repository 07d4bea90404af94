// Filing of the batch-status catalogue record, both stored versions.
#include "settings/BatchStatusDetails.h"

// Stores a batch-status record in the newest layout and reads back either layout. The reader
// follows the writer's order field for field.
const Adesk::UInt16 BatchStatusDetails::m_ui16Version = 2;

Acad::ErrorStatus BatchStatusDetails::DwgOutFields(AcDbDwgFiler* filer) const
{
    WriteDwgUInt16(filer, m_ui16Version);
    WriteDwgString(filer, m_strId);
    WriteDwgString(filer, m_strName);
    WriteDwgBool(filer, m_bFlag1);
    filer->writeUInt16(m_ui16Number);
    WriteDwgBool(filer, m_bFlag2);
    return filer->filerStatus();
}

Acad::ErrorStatus BatchStatusDetails::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    if (const Acad::ErrorStatus es = CheckDwgVersion(filer, version, m_ui16Version); es != Acad::eOk)
        return es;
    ReadDwgString(filer, m_strId);
    ReadDwgString(filer, m_strName);
    ReadDwgBool(filer, m_bFlag1);
    ReadDwgUInt16(filer, m_ui16Number);
    // A version 1 record ends before the second flag, so that member keeps its current value and
    // the numeric identifier is converted instead.
    if (version >= 2)
        ReadDwgBool(filer, m_bFlag2);
    else
        m_strId = NumericIdToGuidString(m_strId);
    return filer->filerStatus();
}
