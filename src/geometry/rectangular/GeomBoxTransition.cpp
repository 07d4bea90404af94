// Filing and factory registration of the rectangular transition.
#include "frame/DwgFilingHelpers.h"
#include "geometry/rectangular/GeomBoxTransition.h"

// Files the transition's eleven expression texts, unevaluated, behind a frame that carries the
// version; a text is known only by its position, so the writing and reading lists must keep the
// same order.
const Adesk::UInt16 GeomBoxTransition::m_ui16Version = 3;

REGISTER_GEOMETRY_CLASS(GeomBoxTransition)

Acad::ErrorStatus GeomBoxTransition::DwgOutFields(AcDbDwgFiler* filer) const
{
    if (const Acad::ErrorStatus status = WriteFrame(filer, m_ui16Version); status != Acad::eOk)
        return status;
    WriteTexts(filer,
               {&m_strOrigin, &m_strAxis, &m_strLength, &m_strStartWidth, &m_strStartDepth, &m_strStartCollar,
                &m_strEndWidth, &m_strEndDepth, &m_strEndCollar, &m_strEndOffsetY, &m_strEndOffsetZ});
    return filer->filerStatus();
}

Acad::ErrorStatus GeomBoxTransition::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    if (const Acad::ErrorStatus status = ReadFrame(filer, m_ui16Version, version); status != Acad::eOk)
        return status;
    ReadTexts(filer,
              {&m_strOrigin, &m_strAxis, &m_strLength, &m_strStartWidth, &m_strStartDepth, &m_strStartCollar,
               &m_strEndWidth, &m_strEndDepth, &m_strEndCollar, &m_strEndOffsetY, &m_strEndOffsetZ});
    // Version 2 records carried two more texts after these; nothing uses them any more.
    if (version == 2)
    {
        // Both texts are read only to move the filer past them, so that whatever follows starts at
        // the right place. The test is for exactly 2: a version 3 record ends at the eleventh
        // text.
        CString discarded;
        ReadDwgString(filer, discarded);
        ReadDwgString(filer, discarded);
    }
    return filer->filerStatus();
}
