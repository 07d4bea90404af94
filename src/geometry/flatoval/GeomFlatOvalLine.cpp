// GeomFlatOvalLine: class version, factory registration, filing (version, base block, texts in member
// order) and the drawing of the outline.
#include "geometry/flatoval/GeomFlatOvalLine.h"

#include "db/AcDbDwgFiler.h"
#include "geometry/FittingFrame.h"
#include "geometry/GeomPrimitiveEvaluation.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiGeometry.h"

#include <numbers>

// Files the five texts of a flat-oval outline and draws it from them. Draw evaluates the texts
// through the owner's frame, drops sizes and directions that give no outline, and then emits
// either one circle or two half circles joined by two straight lines. Nothing evaluated is kept,
// so each draw works from the current texts.
const Adesk::UInt16 GeomFlatOvalLine::m_ui16Version = 1;

REGISTER_GEOMETRY_CLASS(GeomFlatOvalLine)

Acad::ErrorStatus GeomFlatOvalLine::DwgOutFields(AcDbDwgFiler* filer) const
{
    if (const Acad::ErrorStatus status = WriteFrame(filer, m_ui16Version); status != Acad::eOk)
        return status;
    WriteTexts(filer, {&m_strCenter, &m_strNormal, &m_strMajorDirection, &m_strRadius, &m_strWidth});
    return filer->filerStatus();
}

Acad::ErrorStatus GeomFlatOvalLine::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    if (const Acad::ErrorStatus status = ReadFrame(filer, m_ui16Version, version); status != Acad::eOk)
        return status;
    // Same members in the same order as DwgOutFields; a text added to one list alone would shift
    // those after it.
    ReadTexts(filer, {&m_strCenter, &m_strNormal, &m_strMajorDirection, &m_strRadius, &m_strWidth});
    return filer->filerStatus();
}

void GeomFlatOvalLine::Draw(AcGiCommonDraw* draw, const int&, const AcGeVector3d&, const bool&, const bool&,
                            TKVREntity::DrawType drawType) const
{
    const FittingFrame frame(*this);
    // The major direction is not tested here, since the circle case below never uses it.
    if (draw == nullptr || !frame.HasOwner() || m_strCenter.IsEmpty() || m_strNormal.IsEmpty() ||
        m_strRadius.IsEmpty() || m_strWidth.IsEmpty())
        return;
    AcGePoint3d centre;
    AcGeVector3d normal = AcGeVector3d::kZAxis;
    AcGeVector3d major = AcGeVector3d::kYAxis;
    double radius = 1.0;
    double width = 3.0;
    frame.Point(m_strCenter, centre);
    frame.Vector(m_strNormal, normal);
    frame.Vector(m_strMajorDirection, major);
    frame.Number(m_strRadius, radius);
    frame.Number(m_strWidth, width);
    // Both directions must have unit length, because the points below are offset along them by
    // real distances.
    normal.normalize(AcGeContext::gTol);
    major.normalize(AcGeContext::gTol);
    AcGiGeometry* geometry = draw->rawGeometry();
    // NaN fails both size tests.
    if (!(radius > 0.0 && width >= 2 * radius) || !DrawsBody(drawType) || geometry == nullptr)
        return;
    // A zero normal gives the outline no plane.
    if (normal.isZeroLength() ||
        !FittingFrame::AllFinite({centre.x, centre.y, centre.z, normal.x, normal.y, normal.z, width}))
        return;
    // Without a straight part the semicircles meet: radius 0.5 and width 1 give a circle. This
    // comes before the major direction is checked, so a circle needs no valid one.
    if (width == 2 * radius)
    {
        geometry->circle(centre, radius, normal);
        return;
    }
    // A width direction along the normal, or none, leaves no direction across the outline: nothing is drawn
    // rather than an outline collapsed onto one line.
    const AcGeVector3d across = normal.crossProduct(major).normal(AcGeContext::gTol);
    if (across.isZeroLength() || !FittingFrame::AllFinite({major.x, major.y, major.z}))
        return;
    // Distance from the centre to each semicircle's centre: width 3 and radius 1 give 0.5, so the
    // ends lie 1.5 out.
    const double half = width / 2 - radius;
    const AcGePoint3d plus = centre + major * half;
    const AcGePoint3d minus = centre - major * half;
    // The half turn about the normal starts at -across, passes the outer end along major and stops
    // at +across, where the first line begins. With normal Z and major Y, across is -X, so it runs
    // from +X over +Y to -X.
    geometry->circularArc(plus, radius, normal, -across, std::numbers::pi, kAcGiArcSimple);
    const AcGePoint3d first[2] = {plus + across * radius, minus + across * radius};
    geometry->polyline(2, first, nullptr, -1);
    // Starting from +across carries this arc round the opposite end; the second line then closes
    // the loop at the first arc's start.
    geometry->circularArc(minus, radius, normal, across, std::numbers::pi, kAcGiArcSimple);
    const AcGePoint3d second[2] = {minus - across * radius, plus - across * radius};
    geometry->polyline(2, second, nullptr, -1);
}
