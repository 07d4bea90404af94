// Filing and factory registration of the rectangular square tee.
#include "db/AcDbDwgFiler.h"
#include "geometry/rectangular/GeomBoxSquareTee.h"

// Files the bull-head tee as nine expression texts, unevaluated, behind a frame that carries the
// version number. A failed frame ends either direction before a text is touched.
const Adesk::UInt16 GeomBoxSquareTee::m_ui16Version = 1;

REGISTER_GEOMETRY_CLASS(GeomBoxSquareTee)

Acad::ErrorStatus GeomBoxSquareTee::DwgOutFields(AcDbDwgFiler* filer) const
{
    if (const Acad::ErrorStatus status = WriteFrame(filer, m_ui16Version); status != Acad::eOk)
        return status;
    WriteTexts(filer, {&m_strOrigin, &m_strWidth, &m_strDepth, &m_strPlusStart, &m_strMinusStart,
                       &m_strPlusWidth, &m_strPlusLength, &m_strMinusWidth, &m_strMinusLength});
    return filer->filerStatus();
}

Acad::ErrorStatus GeomBoxSquareTee::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    if (const Acad::ErrorStatus status = ReadFrame(filer, m_ui16Version, version); status != Acad::eOk)
        return status;
    // Same order as in DwgOutFields, since nothing but position tells the texts apart; changing
    // one list alone would put values into the wrong fields.
    ReadTexts(filer, {&m_strOrigin, &m_strWidth, &m_strDepth, &m_strPlusStart, &m_strMinusStart,
                      &m_strPlusWidth, &m_strPlusLength, &m_strMinusWidth, &m_strMinusLength});
    return filer->filerStatus();
}
