// Display record: filing of its two stored versions and the linetype look-up in the working drawing.
#include "settings/DisplayDetails.h"

const Adesk::UInt16 DisplayDetails::m_ui16Version = 2;

Acad::ErrorStatus DisplayDetails::DwgOutFields(AcDbDwgFiler* filer) const
{
    WriteDwgUInt16(filer, m_ui16Version);
    WriteDwgString(filer, m_strKey);
    WriteDwgBool(filer, m_bShowOnScreen);
    filer->writeUInt16(m_ui16ColorIndex);
    WriteDwgString(filer, m_strLinetype);
    WriteDwgSoftPointerId(filer, m_linetypeId);
    WriteDwgInt32(filer, m_iLineweight);
    WriteDwgBool(filer, m_bShowWhenPlotting);
    WriteDwgDouble(filer, m_dTransparencyPercent);
    return filer->filerStatus();
}

Acad::ErrorStatus DisplayDetails::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    if (const Acad::ErrorStatus es = CheckDwgVersion(filer, version, m_ui16Version); es != Acad::eOk)
        return es;
    ReadDwgString(filer, m_strKey);
    ReadDwgBool(filer, m_bShowOnScreen);
    ReadDwgUInt16(filer, m_ui16ColorIndex);
    ReadDwgString(filer, m_strLinetype);
    ReadDwgSoftPointerId(filer, m_linetypeId);
    ReadDwgInt32(filer, m_iLineweight); // a failed read leaves "by block"
    ReadDwgBool(filer, m_bShowWhenPlotting);
    if (version >= 2)
        ReadDwgDouble(filer, m_dTransparencyPercent);
    return filer->filerStatus();
}

void DisplayDetails::SetLinetype(const CString& name)
{
    m_strLinetype = name;
    m_linetypeId = GetLinetypeIdByName(name);
}

AcDbObjectId DisplayDetails::GetLinetypeIdByName(const CString&)
{
    // The stand-in platform's drawings have no linetype table yet: every name answers the null id, as a
    // drawing without that linetype would.
    return AcDbObjectId();
}
