// Filing and factory registration of the rectangular square cross.
#include "db/AcDbDwgFiler.h"
#include "geometry/rectangular/GeomBoxSquareCross.h"

// Files the square cross as six expression texts, unevaluated, behind a frame that carries the
// version number. Writer and reader stop early with the frame's own status if it fails.
const Adesk::UInt16 GeomBoxSquareCross::m_ui16Version = 1;

REGISTER_GEOMETRY_CLASS(GeomBoxSquareCross)

Acad::ErrorStatus GeomBoxSquareCross::DwgOutFields(AcDbDwgFiler* filer) const
{
    if (const Acad::ErrorStatus status = WriteFrame(filer, m_ui16Version); status != Acad::eOk)
        return status;
    WriteTexts(filer, {&m_strOrigin, &m_strDepth, &m_strWidth, &m_strMainLength, &m_strBranchWidth,
                       &m_strBranchLength});
    return filer->filerStatus();
}

Acad::ErrorStatus GeomBoxSquareCross::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    if (const Acad::ErrorStatus status = ReadFrame(filer, m_ui16Version, version); status != Acad::eOk)
        return status;
    // Texts are matched by position, so this list must keep the writer's order.
    ReadTexts(filer, {&m_strOrigin, &m_strDepth, &m_strWidth, &m_strMainLength, &m_strBranchWidth,
                      &m_strBranchLength});
    return filer->filerStatus();
}
