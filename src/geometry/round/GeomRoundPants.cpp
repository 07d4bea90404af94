// GeomRoundPants: class version, factory registration and filing (version, base block, texts in member
// order).
#include "geometry/round/GeomRoundPants.h"

#include "db/AcDbDwgFiler.h"

const Adesk::UInt16 GeomRoundPants::m_ui16Version = 1;

REGISTER_GEOMETRY_CLASS(GeomRoundPants)

Acad::ErrorStatus GeomRoundPants::DwgOutFields(AcDbDwgFiler* filer) const
{
    if (const Acad::ErrorStatus status = WriteFrame(filer, m_ui16Version); status != Acad::eOk)
        return status;
    WriteTexts(filer, {&m_strOrigin, &m_strValue1, &m_strValue2, &m_strValue3, &m_strValue4, &m_strValue5,
                       &m_strValue6, &m_strValue7, &m_strValue8, &m_strValue9, &m_strAngle1, &m_strAngle2});
    return filer->filerStatus();
}

Acad::ErrorStatus GeomRoundPants::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    if (const Acad::ErrorStatus status = ReadFrame(filer, m_ui16Version, version); status != Acad::eOk)
        return status;
    ReadTexts(filer, {&m_strOrigin, &m_strValue1, &m_strValue2, &m_strValue3, &m_strValue4, &m_strValue5,
                      &m_strValue6, &m_strValue7, &m_strValue8, &m_strValue9, &m_strAngle1, &m_strAngle2});
    return filer->filerStatus();
}
