// GeomFlatOvalElbowRadius: class version, factory registration and filing (version, base block, then the
// texts with the version 2 ones last).
#include "geometry/flatoval/GeomFlatOvalElbowRadius.h"

#include "db/AcDbDwgFiler.h"

const Adesk::UInt16 GeomFlatOvalElbowRadius::m_ui16Version = 2;

REGISTER_GEOMETRY_CLASS(GeomFlatOvalElbowRadius)

Acad::ErrorStatus GeomFlatOvalElbowRadius::DwgOutFields(AcDbDwgFiler* filer) const
{
    if (const Acad::ErrorStatus status = WriteFrame(filer, m_ui16Version); status != Acad::eOk)
        return status;
    // The start direction and the mitred-gore flag came with version 2 and are filed after the older texts;
    // a version 1 record keeps "1 0 0" and the smooth form.
    WriteTexts(filer,
               {&m_strOrigin, &m_strBendAxis, &m_strThroatRadius, &m_strAngle, &m_strSegments,
                &m_strOrientation, &m_strRadius1, &m_strRadius2, &m_strWidth1, &m_strWidth2, &m_strExtension1,
                &m_strExtension2, &m_strOpenEnds, &m_strStartDirection, &m_strMitredGores});
    return filer->filerStatus();
}

Acad::ErrorStatus GeomFlatOvalElbowRadius::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    if (const Acad::ErrorStatus status = ReadFrame(filer, m_ui16Version, version); status != Acad::eOk)
        return status;
    ReadTexts(filer, {&m_strOrigin, &m_strBendAxis, &m_strThroatRadius, &m_strAngle, &m_strSegments,
                      &m_strOrientation, &m_strRadius1, &m_strRadius2, &m_strWidth1, &m_strWidth2,
                      &m_strExtension1, &m_strExtension2, &m_strOpenEnds});
    if (version >= 2)
        ReadTexts(filer, {&m_strStartDirection, &m_strMitredGores});
    return filer->filerStatus();
}
