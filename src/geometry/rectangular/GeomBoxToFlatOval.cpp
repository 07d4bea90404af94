// Filing and factory registration of the rectangular-to-flat-oval transition.
#include "db/AcDbDwgFiler.h"
#include "geometry/rectangular/GeomBoxToFlatOval.h"

const Adesk::UInt16 GeomBoxToFlatOval::m_ui16Version = 2;

REGISTER_GEOMETRY_CLASS(GeomBoxToFlatOval)

Acad::ErrorStatus GeomBoxToFlatOval::DwgOutFields(AcDbDwgFiler* filer) const
{
    if (const Acad::ErrorStatus status = WriteFrame(filer, m_ui16Version); status != Acad::eOk)
        return status;
    // Fields added by later versions follow the original ones.
    WriteTexts(filer,
               {&m_strOrigin, &m_strLength, &m_strWidth, &m_strDepth, &m_strRectangularCollar, &m_strRadius,
                &m_strOvalWidth, &m_strOvalCollar, &m_strOffsetY, &m_strOffsetZ, &m_strDirection});
    return filer->filerStatus();
}

Acad::ErrorStatus GeomBoxToFlatOval::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    if (const Acad::ErrorStatus status = ReadFrame(filer, m_ui16Version, version); status != Acad::eOk)
        return status;
    ReadTexts(filer, {&m_strOrigin, &m_strLength, &m_strWidth, &m_strDepth, &m_strRectangularCollar,
                      &m_strRadius, &m_strOvalWidth, &m_strOvalCollar, &m_strOffsetY, &m_strOffsetZ});
    // The direction was added in version 2 and is filed last; older records keep "1 0 0".
    if (version >= 2)
        ReadTexts(filer, {&m_strDirection});
    return filer->filerStatus();
}
