// GeomFlatOvalLine: class version, factory registration and filing (version, base block, texts in member
// order).
#include "geometry/flatoval/GeomFlatOvalLine.h"

#include "db/AcDbDwgFiler.h"

const Adesk::UInt16 GeomFlatOvalLine::m_ui16Version = 1;

REGISTER_GEOMETRY_CLASS(GeomFlatOvalLine)

Acad::ErrorStatus GeomFlatOvalLine::DwgOutFields(AcDbDwgFiler* filer) const
{
    if (const Acad::ErrorStatus status = WriteFrame(filer, m_ui16Version); status != Acad::eOk)
        return status;
    WriteTexts(filer, {&m_strCenter, &m_strNormal, &m_strMajorDirection, &m_strRadius, &m_strWidth});
    return filer->filerStatus();
}

Acad::ErrorStatus GeomFlatOvalLine::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    if (const Acad::ErrorStatus status = ReadFrame(filer, m_ui16Version, version); status != Acad::eOk)
        return status;
    ReadTexts(filer, {&m_strCenter, &m_strNormal, &m_strMajorDirection, &m_strRadius, &m_strWidth});
    return filer->filerStatus();
}
