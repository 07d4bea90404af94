// Filing and factory registration of the rectangular mitred elbow.
#include "db/AcDbDwgFiler.h"
#include "geometry/rectangular/GeomBoxMiter.h"

// Writes and reads back the elbow's nine expression texts, unevaluated, after a frame step that is
// given this class version and must succeed first.
const Adesk::UInt16 GeomBoxMiter::m_ui16Version = 1;

REGISTER_GEOMETRY_CLASS(GeomBoxMiter)

Acad::ErrorStatus GeomBoxMiter::DwgOutFields(AcDbDwgFiler* filer) const
{
    if (const Acad::ErrorStatus status = WriteFrame(filer, m_ui16Version); status != Acad::eOk)
        return status;
    // The order here is the record's layout: DwgInFields reads the same nine texts in the same
    // sequence, so the two lists must change together.
    WriteTexts(filer, {&m_strOrigin, &m_strAxis, &m_strAngle, &m_strLength, &m_strInletWidth,
                       &m_strInletDepth, &m_strOutletWidth, &m_strOutletDepth, &m_strOpenEnds});
    return filer->filerStatus();
}

Acad::ErrorStatus GeomBoxMiter::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    // On a failed frame the texts keep the values they had.
    if (const Acad::ErrorStatus status = ReadFrame(filer, m_ui16Version, version); status != Acad::eOk)
        return status;
    // Read whatever the version, since version 1 already files all nine.
    ReadTexts(filer, {&m_strOrigin, &m_strAxis, &m_strAngle, &m_strLength, &m_strInletWidth, &m_strInletDepth,
                      &m_strOutletWidth, &m_strOutletDepth, &m_strOpenEnds});
    return filer->filerStatus();
}
