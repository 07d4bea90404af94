// Filing and factory registration of the straight rectangular duct.
#include "db/AcDbDwgFiler.h"
#include "geometry/rectangular/GeomBox.h"

// Saves the duct as a version frame followed by its seven expression texts and loads them in the
// same order; evaluated sizes are not filed.
const Adesk::UInt16 GeomBox::m_ui16Version = 1;

REGISTER_GEOMETRY_CLASS(GeomBox)

Acad::ErrorStatus GeomBox::DwgOutFields(AcDbDwgFiler* filer) const
{
    if (const Acad::ErrorStatus status = WriteFrame(filer, m_ui16Version); status != Acad::eOk)
        return status;
    // This order is the stored layout: DwgInFields must list the same members identically, or a
    // width would load as a depth.
    WriteTexts(filer, {&m_strOrigin, &m_strAxis, &m_strStartWidth, &m_strStartDepth, &m_strEndWidth,
                       &m_strEndDepth, &m_strOpenEnds});
    return filer->filerStatus();
}

Acad::ErrorStatus GeomBox::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    if (const Acad::ErrorStatus status = ReadFrame(filer, m_ui16Version, version); status != Acad::eOk)
        return status;
    ReadTexts(filer, {&m_strOrigin, &m_strAxis, &m_strStartWidth, &m_strStartDepth, &m_strEndWidth,
                      &m_strEndDepth, &m_strOpenEnds});
    return filer->filerStatus();
}
