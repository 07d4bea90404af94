// GeomRoundFlex: class version, factory registration and filing (version, base block, texts in member order).
#include "geometry/round/GeomRoundFlex.h"

#include "db/AcDbDwgFiler.h"

const Adesk::UInt16 GeomRoundFlex::m_ui16Version = 1;

REGISTER_GEOMETRY_CLASS(GeomRoundFlex)

Acad::ErrorStatus GeomRoundFlex::DwgOutFields(AcDbDwgFiler* filer) const
{
    if (const Acad::ErrorStatus status = WriteFrame(filer, m_ui16Version); status != Acad::eOk)
        return status;
    WriteTexts(filer, {&m_strDiameter, &m_strStartTangent, &m_strEndTangent, &m_strFitPoints});
    return filer->filerStatus();
}

Acad::ErrorStatus GeomRoundFlex::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    if (const Acad::ErrorStatus status = ReadFrame(filer, m_ui16Version, version); status != Acad::eOk)
        return status;
    ReadTexts(filer, {&m_strDiameter, &m_strStartTangent, &m_strEndTangent, &m_strFitPoints});
    return filer->filerStatus();
}
