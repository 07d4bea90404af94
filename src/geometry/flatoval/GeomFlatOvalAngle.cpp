// GeomFlatOvalAngle: class version, factory registration and filing (version, base block, texts in member
// order).
#include "geometry/flatoval/GeomFlatOvalAngle.h"

#include "db/AcDbDwgFiler.h"

// Goes out through WriteFrame and is handed to ReadFrame when the piece is read back.
const Adesk::UInt16 GeomFlatOvalAngle::m_ui16Version = 1;

REGISTER_GEOMETRY_CLASS(GeomFlatOvalAngle)

Acad::ErrorStatus GeomFlatOvalAngle::DwgOutFields(AcDbDwgFiler* filer) const
{
    if (const Acad::ErrorStatus status = WriteFrame(filer, m_ui16Version); status != Acad::eOk)
        return status;
    // The order of this list is the filed layout. DwgInFields names the same twelve members in the
    // same order, so adding, dropping or moving a text in one list needs the same change in the
    // other.
    WriteTexts(filer, {&m_strOrigin, &m_strDirection, &m_strUpVector, &m_strRadius1, &m_strRadius2,
                       &m_strWidth1, &m_strWidth2, &m_strRotationAxis, &m_strAngle1, &m_strAngle2,
                       &m_strOpenStart, &m_strOpenEnd});
    return filer->filerStatus();
}

Acad::ErrorStatus GeomFlatOvalAngle::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    // A frame that fails to read ends the call before ReadTexts, so the texts keep their values.
    if (const Acad::ErrorStatus status = ReadFrame(filer, m_ui16Version, version); status != Acad::eOk)
        return status;
    ReadTexts(filer,
              {&m_strOrigin, &m_strDirection, &m_strUpVector, &m_strRadius1, &m_strRadius2, &m_strWidth1,
               &m_strWidth2, &m_strRotationAxis, &m_strAngle1, &m_strAngle2, &m_strOpenStart, &m_strOpenEnd});
    return filer->filerStatus();
}
