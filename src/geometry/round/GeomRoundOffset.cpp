// GeomRoundOffset: class version, factory registration and filing (version, base block, texts in member
// order).
#include "geometry/round/GeomRoundOffset.h"

#include "db/AcDbDwgFiler.h"

const Adesk::UInt16 GeomRoundOffset::m_ui16Version = 2;

REGISTER_GEOMETRY_CLASS(GeomRoundOffset)

Acad::ErrorStatus GeomRoundOffset::DwgOutFields(AcDbDwgFiler* filer) const
{
    if (const Acad::ErrorStatus status = WriteFrame(filer, m_ui16Version); status != Acad::eOk)
        return status;
    // The Z offset came with version 2; a version 1 record keeps "0".
    WriteTexts(filer, {&m_strOrigin, &m_strDirection, &m_strRadius, &m_strLength, &m_strCollar1,
                       &m_strCollar2, &m_strOffsetY, &m_strOffsetZ});
    return filer->filerStatus();
}

Acad::ErrorStatus GeomRoundOffset::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    if (const Acad::ErrorStatus status = ReadFrame(filer, m_ui16Version, version); status != Acad::eOk)
        return status;
    ReadTexts(filer, {&m_strOrigin, &m_strDirection, &m_strRadius, &m_strLength, &m_strCollar1, &m_strCollar2,
                      &m_strOffsetY});
    if (version >= 2)
        ReadTexts(filer, {&m_strOffsetZ});
    return filer->filerStatus();
}
