// GeomFlatOvalElbowSquare: class version, factory registration and filing (version, base block, texts in
// member order).
#include "geometry/flatoval/GeomFlatOvalElbowSquare.h"

#include "db/AcDbDwgFiler.h"

// Registers the elbow class and files its twelve expression texts. Writing and reading both handle
// the frame first and return its error before touching a text; otherwise the result is the filer's
// own status after the texts.
const Adesk::UInt16 GeomFlatOvalElbowSquare::m_ui16Version = 1;

REGISTER_GEOMETRY_CLASS(GeomFlatOvalElbowSquare)

Acad::ErrorStatus GeomFlatOvalElbowSquare::DwgOutFields(AcDbDwgFiler* filer) const
{
    if (const Acad::ErrorStatus status = WriteFrame(filer, m_ui16Version); status != Acad::eOk)
        return status;
    WriteTexts(filer, {&m_strOrigin, &m_strBendAxis, &m_strThroatRadius, &m_strAngle, &m_strOrientation,
                       &m_strRadius1, &m_strRadius2, &m_strWidth1, &m_strWidth2, &m_strExtension1,
                       &m_strExtension2, &m_strOpenEnds});
    return filer->filerStatus();
}

Acad::ErrorStatus GeomFlatOvalElbowSquare::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    if (const Acad::ErrorStatus status = ReadFrame(filer, m_ui16Version, version); status != Acad::eOk)
        return status;
    // This list must match the one in DwgOutFields in members and order, or texts land in the
    // wrong members. The version read is not consulted, as both methods use one layout.
    ReadTexts(filer, {&m_strOrigin, &m_strBendAxis, &m_strThroatRadius, &m_strAngle, &m_strOrientation,
                      &m_strRadius1, &m_strRadius2, &m_strWidth1, &m_strWidth2, &m_strExtension1,
                      &m_strExtension2, &m_strOpenEnds});
    return filer->filerStatus();
}
