// GeomRoundTee: class version, factory registration and filing (version, base block, texts in member order).
#include "geometry/round/GeomRoundTee.h"

#include "db/AcDbDwgFiler.h"

// Saves and loads the tee's eleven dimensions as unevaluated texts, base block first. A base block
// that fails ends either direction before a text is filed.
const Adesk::UInt16 GeomRoundTee::m_ui16Version = 1;

REGISTER_GEOMETRY_CLASS(GeomRoundTee)

Acad::ErrorStatus GeomRoundTee::DwgOutFields(AcDbDwgFiler* filer) const
{
    if (const Acad::ErrorStatus status = WriteFrame(filer, m_ui16Version); status != Acad::eOk)
        return status;
    WriteTexts(filer, {&m_strOrigin, &m_strMainAxis, &m_strMainRadius1, &m_strMainRadius2,
                       &m_strBranchPosition, &m_strBranchHeight, &m_strBranchLength, &m_strBranchCollar,
                       &m_strBranchAngle, &m_strBranchRadius1, &m_strBranchRadius2});
    return filer->filerStatus();
}

Acad::ErrorStatus GeomRoundTee::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    if (const Acad::ErrorStatus status = ReadFrame(filer, m_ui16Version, version); status != Acad::eOk)
        return status;
    // Must match the list in DwgOutFields entry for entry. The kept bodies need no reset after
    // loading: BodiesFor compares the new evaluation with the one they were built for and rebuilds
    // them when anything but the placement differs.
    ReadTexts(filer, {&m_strOrigin, &m_strMainAxis, &m_strMainRadius1, &m_strMainRadius2,
                      &m_strBranchPosition, &m_strBranchHeight, &m_strBranchLength, &m_strBranchCollar,
                      &m_strBranchAngle, &m_strBranchRadius1, &m_strBranchRadius2});
    return filer->filerStatus();
}
