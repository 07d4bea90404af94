// GeomOval: class version, factory registration and filing (version, base block, texts in member order).
#include "geometry/round/GeomOval.h"

#include "db/AcDbDwgFiler.h"

// Files the oval's eight texts unevaluated behind a frame of version and base block, so their
// values are worked out again at each Evaluate. A DWG filer is read back in sequence, so both
// methods must list the same members in the same order.
const Adesk::UInt16 GeomOval::m_ui16Version = 1;

REGISTER_GEOMETRY_CLASS(GeomOval)

Acad::ErrorStatus GeomOval::DwgOutFields(AcDbDwgFiler* filer) const
{
    if (const Acad::ErrorStatus status = WriteFrame(filer, m_ui16Version); status != Acad::eOk)
        return status;
    WriteTexts(filer, {&m_strOrigin, &m_strAxis, &m_strCrossDirection, &m_strSemiAxis1A, &m_strSemiAxis1B,
                       &m_strSemiAxis2A, &m_strSemiAxis2B, &m_strOpenEnds});
    return filer->filerStatus();
}

Acad::ErrorStatus GeomOval::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    if (const Acad::ErrorStatus status = ReadFrame(filer, m_ui16Version, version); status != Acad::eOk)
        return status;
    ReadTexts(filer, {&m_strOrigin, &m_strAxis, &m_strCrossDirection, &m_strSemiAxis1A, &m_strSemiAxis1B,
                      &m_strSemiAxis2A, &m_strSemiAxis2B, &m_strOpenEnds});
    // Failures while the texts are read surface here, through the status the filer keeps.
    return filer->filerStatus();
}
