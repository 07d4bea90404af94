// Filing of the fabrication-standard catalogue record (materials, gauges and connectors a service is built
// to), all seven stored versions.
#include "settings/SpecificationDetails.h"

// Writes the record as a version number followed by its fields in one fixed order, and reads them
// back in that order, passing over the fields that the stored version predates. Both methods have
// to change together, because a value written but not read would shift everything filed after it.
// A field passed over keeps what the object already held, except text 6.
const Adesk::UInt16 SpecificationDetails::m_ui16Version = 7;

Acad::ErrorStatus SpecificationDetails::DwgOutFields(AcDbDwgFiler* filer) const
{
    WriteDwgUInt16(filer, m_ui16Version);
    WriteDwgString(filer, m_strId);
    WriteDwgString(filer, m_strText2);
    WriteDwgString(filer, m_strText3);
    WriteDwgString(filer, m_strText4);
    WriteDwgString(filer, m_strText5);
    WriteDwgBool(filer, m_bFlag1);
    WriteDwgString(filer, m_strText6);
    WriteDwgBool(filer, m_bFlag2);
    WriteDwgString(filer, CString()); // a field of version 6 that was never used: always empty
    WriteDwgBool(filer, m_bFlag3);
    return filer->filerStatus();
}

Acad::ErrorStatus SpecificationDetails::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    if (const Acad::ErrorStatus es = CheckDwgVersion(filer, version, m_ui16Version); es != Acad::eOk)
        return es;
    ReadDwgString(filer, m_strId);
    ReadDwgString(filer, m_strText2);
    ReadDwgString(filer, m_strText3);
    ReadDwgString(filer, m_strText4);
    if (version >= 2)
        ReadDwgString(filer, m_strText5);
    if (version >= 3)
        ReadDwgBool(filer, m_bFlag1);
    // Text 5 has to be read by now: a version 3 record takes it as text 6 too.
    if (version >= 4)
        ReadDwgString(filer, m_strText6);
    else
        m_strText6 = m_strText5;
    if (version >= 5)
        ReadDwgBool(filer, m_bFlag2);
    if (version >= 6)
    {
        CString unused;
        ReadDwgString(filer, unused);
    }
    if (version >= 7)
        ReadDwgBool(filer, m_bFlag3);
    return filer->filerStatus();
}
