// Filing and factory registration of the rectangular radius elbow.
#include "db/AcDbDwgFiler.h"
#include "geometry/rectangular/GeomBoxElbowRadius.h"

const Adesk::UInt16 GeomBoxElbowRadius::m_ui16Version = 1;

REGISTER_GEOMETRY_CLASS(GeomBoxElbowRadius)

Acad::ErrorStatus GeomBoxElbowRadius::DwgOutFields(AcDbDwgFiler* filer) const
{
    if (const Acad::ErrorStatus status = WriteFrame(filer, m_ui16Version); status != Acad::eOk)
        return status;
    // The twelve expression texts are filed as text, not as evaluated sizes, in the same order
    // DwgInFields reads them. Adding, dropping or moving one here without the same change there
    // would put later texts into the wrong members.
    WriteTexts(filer, {&m_strOrigin, &m_strAxis, &m_strThroatRadius, &m_strAngle, &m_strInletWidth,
                       &m_strInletDepth, &m_strInletLength, &m_strOutletWidth, &m_strOutletDepth,
                       &m_strOutletLength, &m_strOutletRise, &m_strOpenEnds});
    return filer->filerStatus();
}

Acad::ErrorStatus GeomBoxElbowRadius::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    // A status other than eOk returns before ReadTexts, so the twelve texts keep the values they
    // had, such as the header's presets.
    if (const Acad::ErrorStatus status = ReadFrame(filer, m_ui16Version, version); status != Acad::eOk)
        return status;
    ReadTexts(filer, {&m_strOrigin, &m_strAxis, &m_strThroatRadius, &m_strAngle, &m_strInletWidth,
                      &m_strInletDepth, &m_strInletLength, &m_strOutletWidth, &m_strOutletDepth,
                      &m_strOutletLength, &m_strOutletRise, &m_strOpenEnds});
    return filer->filerStatus();
}
