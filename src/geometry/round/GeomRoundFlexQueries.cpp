// GeomRoundFlex: the hanger search along the flexible duct's centre line, the geometry library's cubic
// spline through the two fit points with the end directions as its end derivatives (the curve the drawn
// spline follows), in world coordinates; the rods reach the hose's section in the hanger's vertical plane.
#include "ge/AcGeCubicSplineCurve3d.h"
#include "ge/AcGePointOnCurve3d.h"
#include "geometry/FittingFrame.h"
#include "geometry/round/GeomRoundFlex.h"

#include <cmath>

namespace
{
// A centre line within this of world Z is vertical: the hanger frame then runs along world Y.
constexpr double kVerticalTolerance = 1e-6;
} // namespace

bool GeomRoundFlex::FindNearestHangerLocation(const AcGePoint3d& pick, const AcGeVector3d& viewDir,
                                              const bool&, AcGeMatrix3d& placement,
                                              AcArray<AcGeVector3d>& rodOffsets, double& distance) const
{
    const Evaluation e = Evaluate();
    if (!IsValid(e))
        return false;
    // The drawn spline's centre line: the end directions, whatever the tangents' lengths.
    AcGeCubicSplineCurve3d centreLine(e.fitPoints, EndDirection(e.startTangent), EndDirection(e.endTangent),
                                      AcGeContext::gTol);
    centreLine.transformBy(m_pOwner->WcsXform());
    AcGePointOnCurve3d found;
    centreLine.getProjClosestPointTo(pick, viewDir, found, AcGeContext::gTol);
    const AcGePoint3d point = found.point();
    const AcGeVector3d tangent = found.deriv(1).normal(AcGeContext::gTol);
    AcGeTol vertical;
    vertical.setEqualVector(kVerticalTolerance);
    AcGeVector3d side = AcGeVector3d::kYAxis;
    if (!tangent.isParallelTo(AcGeVector3d::kZAxis, vertical))
    {
        side = tangent.crossProduct(AcGeVector3d::kZAxis);
        side.z = 0.0;
        side.normalize(AcGeContext::gTol);
    }
    if (!FittingFrame::AllFinite({point.x, point.y, point.z, side.x, side.y}))
        return false;
    distance = point.distanceTo(pick);
    placement = FittingSearch::HangerFrame(point, side, AcGeVector3d::kZAxis);
    // The hose about the point as the straight run along its tangent there: on a sloped stretch the
    // hanger's vertical plane cuts it aslant, its section reaching farther up and down than the radius. A
    // level stretch answers the radius all round, and a vertical one (no section under the point) too.
    const double half = e.diameter / 2.0;
    double halfAcross = half;
    double below = half;
    const AcGeMatrix3d& world = m_pOwner->WcsXform();
    const AcGeVector3d along = (world.inverse() * tangent).normal(AcGeContext::gTol);
    const AcGeVector3d sectionY = along.perpVector().normal(AcGeContext::gTol);
    const AcGeVector3d sectionZ = along.crossProduct(sectionY).normal(AcGeContext::gTol);
    if (!FittingSearch::SectionUnderHanger(
            world, along, along, sectionY, sectionZ, side,
            [half](double vy, double vz) { return half * std::hypot(vy, vz); },
            m_pOwner->PartToDrawingUnits(), halfAcross, below))
    {
        halfAcross = half;
        below = half;
    }
    rodOffsets.removeAll();
    rodOffsets.append(AcGeVector3d(0, 0, below));
    rodOffsets.append(AcGeVector3d(halfAcross, 0, 0));
    rodOffsets.append(AcGeVector3d(-halfAcross, 0, 0));
    return true;
}
