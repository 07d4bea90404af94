// GeomRoundWye: class version, factory registration and filing (version, base block, texts in member order).
#include "geometry/round/GeomRoundWye.h"

#include "db/AcDbDwgFiler.h"

// Changing the filed texts needs a higher number here and a case for the old one in DwgInFields.
const Adesk::UInt16 GeomRoundWye::m_ui16Version = 1;

REGISTER_GEOMETRY_CLASS(GeomRoundWye)

Acad::ErrorStatus GeomRoundWye::DwgOutFields(AcDbDwgFiler* filer) const
{
    if (const Acad::ErrorStatus status = WriteFrame(filer, m_ui16Version); status != Acad::eOk)
        return status;
    // Order is the contract with DwgInFields: swapping the two branch lengths in one list alone
    // would exchange the branches on reload.
    WriteTexts(filer, {&m_strOrigin, &m_strRadius, &m_strInletLength, &m_strBranchLengthPlusY,
                       &m_strBranchLengthMinusY, &m_strBranchAngle});
    return filer->filerStatus();
}

Acad::ErrorStatus GeomRoundWye::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    // Stopping here leaves the six texts unread.
    if (const Acad::ErrorStatus status = ReadFrame(filer, m_ui16Version, version); status != Acad::eOk)
        return status;
    ReadTexts(filer, {&m_strOrigin, &m_strRadius, &m_strInletLength, &m_strBranchLengthPlusY,
                      &m_strBranchLengthMinusY, &m_strBranchAngle});
    // Errors met while reading the texts reach the caller through the filer's status.
    return filer->filerStatus();
}
