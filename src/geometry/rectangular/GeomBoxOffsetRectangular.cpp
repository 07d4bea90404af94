// Filing and factory registration of the rectangular offset.
#include "db/AcDbDwgFiler.h"
#include "geometry/rectangular/GeomBoxOffsetRectangular.h"

// Files the twelve expression texts that define the offset, not the numbers they evaluate to, so a
// restored offset still follows its owner's parameters. Writing and reading both pass the frame
// first and stop there if it fails, then go through the texts in the same order.
const Adesk::UInt16 GeomBoxOffsetRectangular::m_ui16Version = 1;

REGISTER_GEOMETRY_CLASS(GeomBoxOffsetRectangular)

Acad::ErrorStatus GeomBoxOffsetRectangular::DwgOutFields(AcDbDwgFiler* filer) const
{
    if (const Acad::ErrorStatus status = WriteFrame(filer, m_ui16Version); status != Acad::eOk)
        return status;
    WriteTexts(filer, {&m_strOrigin, &m_strAxis, &m_strInletWidth, &m_strDepth, &m_strInletLength,
                       &m_strOutletWidth, &m_strOutletLength, &m_strLength, &m_strRise, &m_strConstantWidth,
                       &m_strInletOpen, &m_strOutletOpen});
    return filer->filerStatus();
}

Acad::ErrorStatus GeomBoxOffsetRectangular::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    if (const Acad::ErrorStatus status = ReadFrame(filer, m_ui16Version, version); status != Acad::eOk)
        return status;
    // The list carries no names, so its order must match DwgOutFields; a text moved in one list
    // only would land in another member.
    ReadTexts(filer, {&m_strOrigin, &m_strAxis, &m_strInletWidth, &m_strDepth, &m_strInletLength,
                      &m_strOutletWidth, &m_strOutletLength, &m_strLength, &m_strRise, &m_strConstantWidth,
                      &m_strInletOpen, &m_strOutletOpen});
    return filer->filerStatus();
}
