// Filing and factory registration of the rectangular pants.
#include "db/AcDbDwgFiler.h"
#include "geometry/rectangular/GeomBoxPants.h"

// Saves and loads the pants as a frame followed by twelve expression texts. No evaluated size is
// filed, since the texts are evaluated again on every use.
const Adesk::UInt16 GeomBoxPants::m_ui16Version = 1;

REGISTER_GEOMETRY_CLASS(GeomBoxPants)

Acad::ErrorStatus GeomBoxPants::DwgOutFields(AcDbDwgFiler* filer) const
{
    if (const Acad::ErrorStatus status = WriteFrame(filer, m_ui16Version); status != Acad::eOk)
        return status;
    // The order must match the list in DwgInFields: the entries are all CStrings, so a swap in one
    // list alone still compiles and loads one size into another's field.
    WriteTexts(filer, {&m_strOrigin, &m_strWidth, &m_strDepth, &m_strInletLength, &m_strPlusWidth,
                       &m_strPlusLength, &m_strPlusRise, &m_strMinusWidth, &m_strMinusLength, &m_strMinusRise,
                       &m_strLength, &m_strCrotch});
    // No result of WriteTexts is looked at, so the filer's own status is what reports a failure.
    return filer->filerStatus();
}

Acad::ErrorStatus GeomBoxPants::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    if (const Acad::ErrorStatus status = ReadFrame(filer, m_ui16Version, version); status != Acad::eOk)
        return status;
    ReadTexts(filer, {&m_strOrigin, &m_strWidth, &m_strDepth, &m_strInletLength, &m_strPlusWidth,
                      &m_strPlusLength, &m_strPlusRise, &m_strMinusWidth, &m_strMinusLength, &m_strMinusRise,
                      &m_strLength, &m_strCrotch});
    return filer->filerStatus();
}
