// Filing and factory registration of the rectangular square-throat elbow.
#include "db/AcDbDwgFiler.h"
#include "geometry/rectangular/GeomBoxElbowSquare.h"

const Adesk::UInt16 GeomBoxElbowSquare::m_ui16Version = 1;

REGISTER_GEOMETRY_CLASS(GeomBoxElbowSquare)

Acad::ErrorStatus GeomBoxElbowSquare::DwgOutFields(AcDbDwgFiler* filer) const
{
    if (const Acad::ErrorStatus status = WriteFrame(filer, m_ui16Version); status != Acad::eOk)
        return status;
    // Nine texts, matched by position with the list in DwgInFields, so both lists must change
    // together. Depth is filed once because both legs share it, while the outlet has its own
    // width.
    WriteTexts(filer, {&m_strOrigin, &m_strAxis, &m_strAngle, &m_strInletLength, &m_strWidth, &m_strDepth,
                       &m_strOutletLength, &m_strOutletWidth, &m_strOpenEnds});
    return filer->filerStatus();
}

Acad::ErrorStatus GeomBoxElbowSquare::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    // The frame is read first because DwgOutFields writes it ahead of the texts; on failure the
    // nine texts stay as they were.
    if (const Acad::ErrorStatus status = ReadFrame(filer, m_ui16Version, version); status != Acad::eOk)
        return status;
    ReadTexts(filer, {&m_strOrigin, &m_strAxis, &m_strAngle, &m_strInletLength, &m_strWidth, &m_strDepth,
                      &m_strOutletLength, &m_strOutletWidth, &m_strOpenEnds});
    return filer->filerStatus();
}
