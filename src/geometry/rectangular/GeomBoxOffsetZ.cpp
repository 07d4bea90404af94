// Filing and factory registration of the rectangular Z offset.
#include "db/AcDbDwgFiler.h"
#include "geometry/rectangular/GeomBoxOffsetZ.h"

// Files the eight expression texts of the Z offset as text, behind a frame that takes the class
// version. The reader mirrors the writer step by step and returns early when the frame fails,
// leaving the texts as they were.
const Adesk::UInt16 GeomBoxOffsetZ::m_ui16Version = 1;

REGISTER_GEOMETRY_CLASS(GeomBoxOffsetZ)

Acad::ErrorStatus GeomBoxOffsetZ::DwgOutFields(AcDbDwgFiler* filer) const
{
    if (const Acad::ErrorStatus status = WriteFrame(filer, m_ui16Version); status != Acad::eOk)
        return status;
    WriteTexts(filer, {&m_strOrigin, &m_strInletWidth, &m_strDepth, &m_strInletLength, &m_strOutletWidth,
                       &m_strOutletLength, &m_strLength, &m_strRise});
    return filer->filerStatus();
}

Acad::ErrorStatus GeomBoxOffsetZ::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    if (const Acad::ErrorStatus status = ReadFrame(filer, m_ui16Version, version); status != Acad::eOk)
        return status;
    // Same order as in DwgOutFields: position alone decides which member receives which text.
    ReadTexts(filer, {&m_strOrigin, &m_strInletWidth, &m_strDepth, &m_strInletLength, &m_strOutletWidth,
                      &m_strOutletLength, &m_strLength, &m_strRise});
    return filer->filerStatus();
}
