// Filing and factory registration of the rectangular angle piece.
#include "db/AcDbDwgFiler.h"
#include "geometry/rectangular/GeomBoxAngle.h"

// Files the angle piece as a version frame and then eleven expression texts, angles included as
// unevaluated text, with reading mirroring writing.
const Adesk::UInt16 GeomBoxAngle::m_ui16Version = 1;

REGISTER_GEOMETRY_CLASS(GeomBoxAngle)

Acad::ErrorStatus GeomBoxAngle::DwgOutFields(AcDbDwgFiler* filer) const
{
    if (const Acad::ErrorStatus status = WriteFrame(filer, m_ui16Version); status != Acad::eOk)
        return status;
    WriteTexts(filer, {&m_strOrigin, &m_strAxis, &m_strStartWidth, &m_strStartDepth, &m_strStartAngle,
                       &m_strEndWidth, &m_strEndDepth, &m_strEndAngle, &m_strEndTilt, &m_strEndOffsetY,
                       &m_strEndOffsetZ});
    return filer->filerStatus();
}

Acad::ErrorStatus GeomBoxAngle::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    // A frame that fails to read returns here, before ReadTexts, so the eleven texts keep their
    // earlier values.
    if (const Acad::ErrorStatus status = ReadFrame(filer, m_ui16Version, version); status != Acad::eOk)
        return status;
    ReadTexts(filer,
              {&m_strOrigin, &m_strAxis, &m_strStartWidth, &m_strStartDepth, &m_strStartAngle, &m_strEndWidth,
               &m_strEndDepth, &m_strEndAngle, &m_strEndTilt, &m_strEndOffsetY, &m_strEndOffsetZ});
    // Nothing is taken from ReadTexts itself, so the filer's status is what tells the caller about
    // a failure among the texts.
    return filer->filerStatus();
}
