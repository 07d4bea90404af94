// GeomRound: class version, factory registration and filing (version, base block, texts in member order).
#include "geometry/round/GeomRound.h"

#include "db/AcDbDwgFiler.h"

// Files the seven texts behind a frame of version and base block. The two filing methods mirror
// each other, so a member added to one list needs the same place in the other, and drawings filed
// without it still have to be readable.
const Adesk::UInt16 GeomRound::m_ui16Version = 1;

REGISTER_GEOMETRY_CLASS(GeomRound)

Acad::ErrorStatus GeomRound::DwgOutFields(AcDbDwgFiler* filer) const
{
    if (const Acad::ErrorStatus status = WriteFrame(filer, m_ui16Version); status != Acad::eOk)
        return status;
    WriteTexts(filer, {&m_strOrigin, &m_strAxis, &m_strRadius1, &m_strRadius2, &m_strOffset, &m_strOpenEnd1,
                       &m_strOpenEnd2});
    return filer->filerStatus();
}

Acad::ErrorStatus GeomRound::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    // A frame that cannot be read ends here, before any of the texts is touched.
    if (const Acad::ErrorStatus status = ReadFrame(filer, m_ui16Version, version); status != Acad::eOk)
        return status;
    ReadTexts(filer, {&m_strOrigin, &m_strAxis, &m_strRadius1, &m_strRadius2, &m_strOffset, &m_strOpenEnd1,
                      &m_strOpenEnd2});
    return filer->filerStatus();
}
