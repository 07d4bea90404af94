// GeomRoundPants: class version, factory registration and filing (version, base block, texts in member
// order), its evaluation and its empty drawing.
#include "geometry/round/GeomRoundPants.h"

#include "db/AcDbDwgFiler.h"
#include "geometry/FittingFrame.h"
#include "geometry/round/RoundFitting.h"

// Keeps the fitting's twelve dimensions as texts and turns them into numbers only when
// EvaluateData is called. Saving and loading pass through the base block first and then the same
// list of texts, so the two filing methods have to change together. The silhouette answer comes
// from a shared toggle and depends on no member.
const Adesk::UInt16 GeomRoundPants::m_ui16Version = 1;

REGISTER_GEOMETRY_CLASS(GeomRoundPants)

Acad::ErrorStatus GeomRoundPants::DwgOutFields(AcDbDwgFiler* filer) const
{
    if (const Acad::ErrorStatus status = WriteFrame(filer, m_ui16Version); status != Acad::eOk)
        return status;
    // The position in this list is what ties a text to its member, so DwgInFields must name the
    // same twelve in the same order.
    WriteTexts(filer, {&m_strOrigin, &m_strValue1, &m_strValue2, &m_strValue3, &m_strValue4, &m_strValue5,
                       &m_strValue6, &m_strValue7, &m_strValue8, &m_strValue9, &m_strAngle1, &m_strAngle2});
    return filer->filerStatus();
}

Acad::ErrorStatus GeomRoundPants::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    // A failure here returns before ReadTexts, so the twelve texts keep their former values.
    if (const Acad::ErrorStatus status = ReadFrame(filer, m_ui16Version, version); status != Acad::eOk)
        return status;
    ReadTexts(filer, {&m_strOrigin, &m_strValue1, &m_strValue2, &m_strValue3, &m_strValue4, &m_strValue5,
                      &m_strValue6, &m_strValue7, &m_strValue8, &m_strValue9, &m_strAngle1, &m_strAngle2});
    return filer->filerStatus();
}

void GeomRoundPants::Draw(AcGiCommonDraw*, const int&, const AcGeVector3d&, const bool&, const bool&,
                          TKVREntity::DrawType) const
{
}

bool GeomRoundPants::HasSilhouetteLines() const
{
    return RoundFitting::SilhouetteToggle();
}

void GeomRoundPants::EvaluateData(double (&values)[9], double& angle1, double& angle2,
                                  AcGeMatrix3d& placement) const
{
    const FittingFrame frame(*this);
    if (!frame.HasOwner())
        return;
    // The order pairs each text with its output slot: m_strValue1 goes to values[0] and
    // m_strValue9 to values[8].
    const CString* texts[] = {&m_strValue1, &m_strValue2, &m_strValue3, &m_strValue4, &m_strValue5,
                              &m_strValue6, &m_strValue7, &m_strValue8, &m_strValue9};
    for (int i = 0; i < 9; ++i)
        frame.Number(*texts[i], values[i]);
    frame.Angle(m_strAngle1, angle1);
    frame.Angle(m_strAngle2, angle2);
    AcGePoint3d origin;
    frame.Point(m_strOrigin, origin);
    // Replaces the translation alone; a rotation or scale already in the caller's matrix stays.
    placement.setTranslation(origin.asVector());
}
