// GeomPipeElbowRadius: class version, factory registration and filing (version, base block, texts in member
// order).
#include "geometry/round/GeomPipeElbowRadius.h"

#include "db/AcDbDwgFiler.h"

// Stores and restores the elbow as its nine texts after the version and base block. No evaluated
// number is filed, so an empty segment text comes back empty and the drawing again takes its count
// from the angle.
const Adesk::UInt16 GeomPipeElbowRadius::m_ui16Version = 1;

REGISTER_GEOMETRY_CLASS(GeomPipeElbowRadius)

Acad::ErrorStatus GeomPipeElbowRadius::DwgOutFields(AcDbDwgFiler* filer) const
{
    if (const Acad::ErrorStatus status = WriteFrame(filer, m_ui16Version); status != Acad::eOk)
        return status;
    WriteTexts(filer, {&m_strOrigin, &m_strBendAxis, &m_strAngle, &m_strDiameter1, &m_strDiameter2,
                       &m_strCenterToEnd1, &m_strCenterToEnd2, &m_strSegments, &m_strOpenEnds});
    return filer->filerStatus();
}

Acad::ErrorStatus GeomPipeElbowRadius::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    if (const Acad::ErrorStatus status = ReadFrame(filer, m_ui16Version, version); status != Acad::eOk)
        return status;
    // Same order as in DwgOutFields: with the two diameters swapped here, a reducing elbow would
    // come back with its ends exchanged.
    ReadTexts(filer, {&m_strOrigin, &m_strBendAxis, &m_strAngle, &m_strDiameter1, &m_strDiameter2,
                      &m_strCenterToEnd1, &m_strCenterToEnd2, &m_strSegments, &m_strOpenEnds});
    return filer->filerStatus();
}
