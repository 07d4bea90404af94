// Filing and factory registration of the rectangular quarter-round side-outlet fitting.
#include "db/AcDbDwgFiler.h"
#include "geometry/rectangular/GeomBoxParker.h"

// Files the fitting as a frame followed by its eight expression texts, and reads them back in the
// same order. A frame that fails ends either method before the texts are reached.
const Adesk::UInt16 GeomBoxParker::m_ui16Version = 1;

REGISTER_GEOMETRY_CLASS(GeomBoxParker)

Acad::ErrorStatus GeomBoxParker::DwgOutFields(AcDbDwgFiler* filer) const
{
    if (const Acad::ErrorStatus status = WriteFrame(filer, m_ui16Version); status != Acad::eOk)
        return status;
    WriteTexts(filer, {&m_strOrigin, &m_strAxis, &m_strWidth, &m_strInletDepth, &m_strLength,
                       &m_strOutletWidth, &m_strOutletDepth, &m_strOutletRise});
    return filer->filerStatus();
}

Acad::ErrorStatus GeomBoxParker::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    if (const Acad::ErrorStatus status = ReadFrame(filer, m_ui16Version, version); status != Acad::eOk)
        return status;
    // Keep this list in step with DwgOutFields; the texts share one type, so the compiler cannot
    // catch a depth read into a width.
    ReadTexts(filer, {&m_strOrigin, &m_strAxis, &m_strWidth, &m_strInletDepth, &m_strLength,
                      &m_strOutletWidth, &m_strOutletDepth, &m_strOutletRise});
    return filer->filerStatus();
}
