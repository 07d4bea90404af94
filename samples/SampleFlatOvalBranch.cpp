// The flat-oval branch of the sample system: flat-oval duct that comes to the system's inlet (the
// rectangular run's transition to flat oval), laid upstream from it: a straight, a radius elbow turning the
// branch aside, a second straight, a square-throat elbow turning it back, two angle-cut pieces making a
// shallow turn between their cut ends, and a last straight whose far end is the system's start. Each part
// starts where the one before ends, their connectors meeting. Sizes in inches; the oval is the inlet's.
#include "SampleFlatOvalBranch.h"

#include "geometry/flatoval/GeomFlatOval.h"
#include "geometry/flatoval/GeomFlatOvalAngle.h"
#include "geometry/flatoval/GeomFlatOvalElbowRadius.h"
#include "geometry/flatoval/GeomFlatOvalElbowSquare.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace
{
// The oval: 28 wide (level), 10 high.
constexpr double kWidth = 28.0;
constexpr double kRadius = 5.0;
// The elbows' straight extensions and throat radii.
constexpr double kExtension = 4.0;
constexpr double kRadiusElbowThroat = 12.0;
constexpr double kSquareElbowThroat = 6.0;
constexpr int kRadiusElbowGores = 6;
// The two angle-cut pieces turn the branch by twice this, each cut by it at their common end.
constexpr double kHalfTurnDegrees = 15.0;
constexpr double kAngleLength = 20.0;

CString Number(double value)
{
    CString text;
    text.Format(L"%g", value);
    return text;
}

SampleConnector Oval(const wchar_t* name, const AcGePoint3d& location, const AcGeVector3d& out)
{
    return {name, L"FlatOval", location, out, AcGeVector3d::kZAxis, kWidth, 2 * kRadius};
}

// A flat-oval part laid at the system's start, its first connector there, heading on along the start's out
// direction; turned a half turn about its own axis when rolled, so that an elbow that turns left turns
// right. Its outlet (in the part's coordinates) becomes the system's start.
Acad::ErrorStatus LayPart(SampleDrawing& sample, const wchar_t* name, GeomBase* geometry,
                          const SampleConnector& outlet, std::vector<SampleParameter> parameters = {},
                          bool rolled = false)
{
    const SampleEnd start = sample.m_systemStart;
    AcGeMatrix3d placement = SamplePlacement(start.point, start.out);
    if (rolled)
        placement = placement * AcGeMatrix3d::rotation(std::numbers::pi, AcGeVector3d::kXAxis);
    SamplePart part;
    part.library = L"Flat Oval";
    part.part = name;
    part.placement = placement;
    part.parameters = std::move(parameters);
    part.geometries = {geometry};
    part.connectors = {Oval(L"1", AcGePoint3d::kOrigin, -AcGeVector3d::kXAxis), outlet};
    const Acad::ErrorStatus status = sample.AppendPart(part);
    if (status != Acad::eOk)
        return status;
    sample.m_systemStart.point = placement * outlet.location;
    sample.m_systemStart.out = (placement * outlet.out).normal();
    return Acad::eOk;
}

// A straight whose body reads the part's own parameters.
Acad::ErrorStatus LayStraight(SampleDrawing& sample, double length)
{
    auto* body = new GeomFlatOval();
    body->m_strDirection = L"[L] 0 0";
    body->m_strWidth1 = body->m_strWidth2 = L"[W]";
    body->m_strRadius1 = body->m_strRadius2 = L"[R]";
    return LayPart(sample, L"Straight", body, Oval(L"2", AcGePoint3d(length, 0, 0), AcGeVector3d::kXAxis),
                   {{L"Width", L"W", kWidth}, {L"Radius", L"R", kRadius}, {L"Length", L"L", length}});
}

// A quarter turn in gores with straight extensions, rolled so that it turns right.
Acad::ErrorStatus LayRadiusElbow(SampleDrawing& sample)
{
    auto* elbow = new GeomFlatOvalElbowRadius();
    elbow->m_strThroatRadius = Number(kRadiusElbowThroat);
    elbow->m_strSegments = Number(kRadiusElbowGores);
    elbow->m_strWidth1 = elbow->m_strWidth2 = Number(kWidth);
    elbow->m_strRadius1 = elbow->m_strRadius2 = Number(kRadius);
    elbow->m_strExtension1 = elbow->m_strExtension2 = Number(kExtension);
    // The centre line turns about (e1, R + W/2) and leaves along +Y after the outlet extension.
    const double centreLine = kRadiusElbowThroat + kWidth / 2;
    return LayPart(
        sample, L"Radius Elbow", elbow,
        Oval(L"2", AcGePoint3d(kExtension + centreLine, centreLine + kExtension, 0), AcGeVector3d::kYAxis),
        {}, true);
}

// A quarter turn of two gores about a tight throat, turning left.
Acad::ErrorStatus LaySquareElbow(SampleDrawing& sample)
{
    auto* elbow = new GeomFlatOvalElbowSquare();
    elbow->m_strThroatRadius = Number(kSquareElbowThroat);
    elbow->m_strWidth1 = elbow->m_strWidth2 = Number(kWidth);
    elbow->m_strRadius1 = elbow->m_strRadius2 = Number(kRadius);
    elbow->m_strExtension1 = elbow->m_strExtension2 = Number(kExtension);
    const double centreLine = kSquareElbowThroat + kWidth / 2;
    return LayPart(
        sample, L"Square Throat Elbow", elbow,
        Oval(L"2", AcGePoint3d(kExtension + centreLine, centreLine + kExtension, 0), AcGeVector3d::kYAxis));
}

// Two angle-cut pieces meeting on a plane turned by half the turn about the vertical: the first cut at its
// end, the second, laid along the turned direction, cut back by as much at its start.
Acad::ErrorStatus LayAnglePieces(SampleDrawing& sample)
{
    const double turn = 2 * kHalfTurnDegrees * std::numbers::pi / 180;
    auto* first = new GeomFlatOvalAngle();
    first->m_strDirection = Number(kAngleLength) + L" 0 0";
    first->m_strWidth1 = first->m_strWidth2 = Number(kWidth);
    first->m_strRadius1 = first->m_strRadius2 = Number(kRadius);
    first->m_strAngle2 = Number(kHalfTurnDegrees);
    Acad::ErrorStatus status =
        LayPart(sample, L"Angle", first,
                Oval(L"2", AcGePoint3d(kAngleLength, 0, 0), AcGeVector3d(std::cos(turn), std::sin(turn), 0)));
    if (status != Acad::eOk)
        return status;
    auto* second = new GeomFlatOvalAngle();
    second->m_strDirection = first->m_strDirection;
    second->m_strWidth1 = second->m_strWidth2 = Number(kWidth);
    second->m_strRadius1 = second->m_strRadius2 = Number(kRadius);
    second->m_strAngle1 = Number(-kHalfTurnDegrees);
    return LayPart(sample, L"Angle", second,
                   Oval(L"2", AcGePoint3d(kAngleLength, 0, 0), AcGeVector3d::kXAxis));
}
} // namespace

Acad::ErrorStatus AddFlatOvalBranch(SampleDrawing& sample)
{
    Acad::ErrorStatus status = LayStraight(sample, 36);
    if (status == Acad::eOk)
        status = LayRadiusElbow(sample);
    if (status == Acad::eOk)
        status = LayStraight(sample, 48);
    if (status == Acad::eOk)
        status = LaySquareElbow(sample);
    if (status == Acad::eOk)
        status = LayAnglePieces(sample);
    if (status == Acad::eOk)
        status = LayStraight(sample, 30);
    return status;
}
