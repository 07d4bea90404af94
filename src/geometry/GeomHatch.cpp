// GeomHatch: class constants, factory registration and filing (six Strings after the base block).
#include "geometry/GeomHatch.h"

#include "frame/DwgFilingHelpers.h"

// Passed to both WriteFrame and ReadFrame, so filing out and filing in work from the same number.
const Adesk::UInt16 GeomHatch::m_ui16Version = 1;

REGISTER_GEOMETRY_CLASS(GeomHatch)

Acad::ErrorStatus GeomHatch::DwgOutFields(AcDbDwgFiler* filer) const
{
    if (const Acad::ErrorStatus status = WriteFrame(filer, m_ui16Version); status != Acad::eOk)
        return status;
    // The order is the layout: DwgInFields reads these six texts in the same sequence, so a change
    // to one list alone puts texts into the wrong members.
    WriteTexts(filer, {&m_strPlanePoint, &m_strUsePartOutline, &m_strBoundaryPoints, &m_strPatternName,
                       &m_strPatternScale, &m_strPatternAngle});
    return filer->filerStatus();
}

Acad::ErrorStatus GeomHatch::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    // A failed frame returns before any text member is touched.
    if (const Acad::ErrorStatus status = ReadFrame(filer, m_ui16Version, version); status != Acad::eOk)
        return status;
    ReadTexts(filer, {&m_strPlanePoint, &m_strUsePartOutline, &m_strBoundaryPoints, &m_strPatternName,
                      &m_strPatternScale, &m_strPatternAngle});
    return filer->filerStatus();
}
