// Filing and factory registration of the rectangular radius offset.
#include "db/AcDbDwgFiler.h"
#include "geometry/rectangular/GeomBoxOffsetRadius.h"

const Adesk::UInt16 GeomBoxOffsetRadius::m_ui16Version = 3;

REGISTER_GEOMETRY_CLASS(GeomBoxOffsetRadius)

Acad::ErrorStatus GeomBoxOffsetRadius::DwgOutFields(AcDbDwgFiler* filer) const
{
    if (const Acad::ErrorStatus status = WriteFrame(filer, m_ui16Version); status != Acad::eOk)
        return status;
    // Fields added by later versions follow the original ones.
    WriteTexts(filer,
               {&m_strOrigin, &m_strAxis, &m_strInletWidth, &m_strInletDepth, &m_strInletLength,
                &m_strOutletWidth, &m_strOutletLength, &m_strLength, &m_strOffset, &m_strInletEdgesHidden,
                &m_strOutletEdgesHidden, &m_strOutletDepth, &m_strOutletRise, &m_strDepthPlane});
    return filer->filerStatus();
}

Acad::ErrorStatus GeomBoxOffsetRadius::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    if (const Acad::ErrorStatus status = ReadFrame(filer, m_ui16Version, version); status != Acad::eOk)
        return status;
    ReadTexts(filer, {&m_strOrigin, &m_strAxis, &m_strInletWidth, &m_strInletDepth, &m_strInletLength,
                      &m_strOutletWidth, &m_strOutletLength, &m_strLength, &m_strOffset,
                      &m_strInletEdgesHidden, &m_strOutletEdgesHidden});
    // Fields added later are filed after the original ones; older records keep their defaults.
    if (version >= 2)
        ReadTexts(filer, {&m_strOutletDepth, &m_strOutletRise});
    if (version >= 3)
        ReadTexts(filer, {&m_strDepthPlane});
    return filer->filerStatus();
}
