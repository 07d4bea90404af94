// Filing of the piping standard record (one version).
#include "settings/PipingStandardDetails.h"

// Files a piping standard in a single layout: identifier, name, sizes, gaps, unit and flag, read
// back in the order they were written.
const Adesk::UInt16 PipingStandardDetails::m_ui16Version = 1;

Acad::ErrorStatus PipingStandardDetails::DwgOutFields(AcDbDwgFiler* filer) const
{
    WriteDwgUInt16(filer, m_ui16Version);
    WriteDwgString(filer, m_strId);
    WriteDwgString(filer, m_strName);
    WriteDwgStringArray(filer, m_saSizes);
    // The gaps are filed as a list of their own and no length is compared with the sizes, so
    // whoever fills the lists must keep them in step.
    WriteDwgStringArray(filer, m_saGaps);
    WriteDwgUInt8(filer, m_uiUnitSystem);
    WriteDwgBool(filer, m_bFlag);
    return filer->filerStatus();
}

Acad::ErrorStatus PipingStandardDetails::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    if (const Acad::ErrorStatus es = CheckDwgVersion(filer, version, m_ui16Version); es != Acad::eOk)
        return es;
    ReadDwgString(filer, m_strId);
    ReadDwgString(filer, m_strName);
    ReadDwgStringArray(filer, m_saSizes);
    ReadDwgStringArray(filer, m_saGaps);
    ReadDwgUInt8(filer, m_uiUnitSystem);
    ReadDwgBool(filer, m_bFlag);
    return filer->filerStatus();
}
