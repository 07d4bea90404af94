// Filing of the flexible-duct catalogue record, all four stored versions.
#include "settings/FlexDuctDetails.h"

// Writes a flexible-duct record in its newest layout and reads any of the four. Later versions
// append their field at the end, so the reader takes the common fields first and then tests the
// version for each addition. A further field needs a higher version number and its own test.
const Adesk::UInt16 FlexDuctDetails::m_ui16Version = 4;

Acad::ErrorStatus FlexDuctDetails::DwgOutFields(AcDbDwgFiler* filer) const
{
    WriteDwgUInt16(filer, m_ui16Version);
    WriteDwgString(filer, m_strId);
    WriteDwgString(filer, m_strName);
    WriteDwgDouble(filer, m_dNumber1);
    WriteDwgUInt8(filer, m_uiKind);
    WriteDwgString(filer, m_strText2);
    WriteDwgBool(filer, m_bFlag);
    WriteDwgDouble(filer, m_dNumber2);
    return filer->filerStatus();
}

Acad::ErrorStatus FlexDuctDetails::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    if (const Acad::ErrorStatus es = CheckDwgVersion(filer, version, m_ui16Version); es != Acad::eOk)
        return es;
    ReadDwgString(filer, m_strId);
    ReadDwgString(filer, m_strName);
    ReadDwgDouble(filer, m_dNumber1);
    ReadDwgUInt8(filer, m_uiKind);
    if (version >= 2)
        ReadDwgString(filer, m_strText2);
    else
        m_strText2 = m_strName;
    // Before version 3 identifiers were numeric.
    if (version >= 3)
        ReadDwgBool(filer, m_bFlag);
    else
        m_strId = NumericIdToGuidString(m_strId);
    // Before version 4 the member keeps the value it had, 0.0 in a newly constructed record.
    if (version >= 4)
        ReadDwgDouble(filer, m_dNumber2);
    return filer->filerStatus();
}
