// Filing and factory registration of the rectangular radius branch.
#include "db/AcDbDwgFiler.h"
#include "geometry/rectangular/GeomBoxRadiusBranch.h"

const Adesk::UInt16 GeomBoxRadiusBranch::m_ui16Version = 2;

REGISTER_GEOMETRY_CLASS(GeomBoxRadiusBranch)

Acad::ErrorStatus GeomBoxRadiusBranch::DwgOutFields(AcDbDwgFiler* filer) const
{
    if (const Acad::ErrorStatus status = WriteFrame(filer, m_ui16Version); status != Acad::eOk)
        return status;
    // Fields added by later versions follow the original ones.
    WriteTexts(filer, {&m_strOrigin, &m_strInletWidth, &m_strDepth, &m_strThroatLength, &m_strMainDistance,
                       &m_strBranchWidth, &m_strMainOffset, &m_strMainWidth, &m_strBranchRadius,
                       &m_strBranchAngle, &m_strSecondLength, &m_strCrotchDistance, &m_strBranchLength});
    return filer->filerStatus();
}

Acad::ErrorStatus GeomBoxRadiusBranch::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    if (const Acad::ErrorStatus status = ReadFrame(filer, m_ui16Version, version); status != Acad::eOk)
        return status;
    ReadTexts(filer, {&m_strOrigin, &m_strInletWidth, &m_strDepth, &m_strThroatLength, &m_strMainDistance,
                      &m_strBranchWidth, &m_strMainOffset, &m_strMainWidth, &m_strBranchRadius,
                      &m_strBranchAngle, &m_strSecondLength, &m_strCrotchDistance});
    // The branch extension came with version 2; older fittings used the second length for it.
    if (version >= 2)
        ReadTexts(filer, {&m_strBranchLength});
    else
        m_strBranchLength = m_strSecondLength;
    return filer->filerStatus();
}
