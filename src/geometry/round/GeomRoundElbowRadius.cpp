// GeomRoundElbowRadius: class version, factory registration and filing (version, base block, then the texts
// with the version 2 ones last).
#include "geometry/round/GeomRoundElbowRadius.h"

#include "db/AcDbDwgFiler.h"

const Adesk::UInt16 GeomRoundElbowRadius::m_ui16Version = 2;

REGISTER_GEOMETRY_CLASS(GeomRoundElbowRadius)

Acad::ErrorStatus GeomRoundElbowRadius::DwgOutFields(AcDbDwgFiler* filer) const
{
    if (const Acad::ErrorStatus status = WriteFrame(filer, m_ui16Version); status != Acad::eOk)
        return status;
    // The start direction and the gored flag came with version 2 and are filed after the older texts; a
    // version 1 record keeps "1 0 0" and not gored.
    WriteTexts(filer, {&m_strOrigin, &m_strBendAxis, &m_strThroatRadius, &m_strAngle, &m_strSegments,
                       &m_strDiameter1, &m_strDiameter2, &m_strExtension1, &m_strExtension2, &m_strOpenEnds,
                       &m_strStartDirection, &m_strGored});
    return filer->filerStatus();
}

Acad::ErrorStatus GeomRoundElbowRadius::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    if (const Acad::ErrorStatus status = ReadFrame(filer, m_ui16Version, version); status != Acad::eOk)
        return status;
    ReadTexts(filer, {&m_strOrigin, &m_strBendAxis, &m_strThroatRadius, &m_strAngle, &m_strSegments,
                      &m_strDiameter1, &m_strDiameter2, &m_strExtension1, &m_strExtension2, &m_strOpenEnds});
    if (version >= 2)
        ReadTexts(filer, {&m_strStartDirection, &m_strGored});
    return filer->filerStatus();
}
