// BendOutline: the throat and heel of a radius bend, its plan points and the plan's two drawn forms.
#include "geometry/BendOutline.h"

#include "geometry/FittingFrame.h"
#include "geometry/GeomBase.h"
#include "geometry/GeomHelper.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeLine3d.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// The tangent heel of a reducing bend is built only where its walls meet more than this part of the bend's
// size (throat radius plus the larger section) within the bend; nearer its end its radius shrinks to nothing.
constexpr double kTangentReach = 1e-9;

AcGePoint3d Turned(const AcGePoint3d& point, double angle, const AcGePoint3d& centre)
{
    AcGePoint3d turned = point;
    turned.rotateBy(angle, AcGeVector3d::kZAxis, centre);
    return turned;
}

AcGePoint3d AtLevel(const AcGePoint3d& point, double z)
{
    return AcGePoint3d(point.x, point.y, z);
}

void DrawLine(AcGiCommonDraw* draw, const AcGeMatrix3d& matrix, const AcGePoint3d& from,
              const AcGePoint3d& to)
{
    const AcGePoint3d points[2] = {from, to};
    GeomHelper::DrawPolyline(draw, matrix, 2, points, nullptr, -1);
}

void DrawArc(AcGiCommonDraw* draw, const AcGeMatrix3d& matrix, const AcGePoint3d& start,
             const AcGePoint3d& middle, const AcGePoint3d& end)
{
    GeomHelper::DrawCircularArc(draw, matrix, start, middle, end, kAcGiArcSimple);
}
} // namespace

bool BendOutline::Build(const Sizes& sizes, HalfTurnWidening widening)
{
    m_sizes = sizes;
    const double theta = sizes.angle;
    const double s1 = sizes.inletSize;
    const double s2 = sizes.outletSize;
    const double x = sizes.inletLength;
    m_centre = AcGePoint3d(x, sizes.throatRadius + s1 / 2.0, 0.0);
    m_throatStart = AcGePoint3d(x, s1 / 2.0, 0.0);
    const AcGePoint3d cornerStart(x, -s1 / 2.0, 0.0);
    m_pivot = m_centre;
    m_heelStart = cornerStart;
    m_cornerToCorner = false;
    bool turnFromStart = true;
    if (s1 != s2)
    {
        // Unequal sizes need a heel pivot of their own, which only a turn of up to a half turn has.
        if (!(theta > 0.0) || theta > std::numbers::pi)
            return false;
        if (theta == std::numbers::pi)
        {
            if (s1 < s2 && widening == kHeelAboutBendCentre)
                m_heelStart = AcGePoint3d(x, -s2 / 2.0, 0.0);
            else
                m_pivot = AcGePoint3d(x, sizes.throatRadius + s2 / 2.0, 0.0);
        }
        else
        {
            // The heel is tangent to the inlet's and the outlet's outer walls: its radius follows from where
            // the two walls meet.
            const AcGePoint3d outletCorner(x, s1 / 2.0 - s2, 0.0);
            const AcGeLine3d inletWall(cornerStart, AcGeVector3d::kXAxis);
            AcGeVector3d outletAlong = -AcGeVector3d::kXAxis;
            outletAlong.rotateBy(theta, AcGeVector3d::kZAxis);
            const AcGePoint3d cornerEnd = Turned(outletCorner, theta, m_centre);
            const AcGeLine3d outletWall(cornerEnd, outletAlong);
            AcGePoint3d meet;
            if (!inletWall.intersectWith(outletWall, meet, AcGeContext::gTol))
                return false;
            const double halfTan = std::tan(theta / 2.0);
            // How far the walls meet beyond the bend's start along the inlet (narrowing) or short of its end
            // along the outlet (widening): the tangent heel lies within the bend only when that is positive.
            const double within = s1 > s2 ? (meet - cornerStart).dotProduct(AcGeVector3d::kXAxis)
                                          : (cornerEnd - meet).dotProduct(-outletAlong);
            if (!(within > kTangentReach * (sizes.throatRadius + std::max(s1, s2))))
            {
                // The walls meet beyond an end of the bend: the arc through theta from corner to corner.
                const AcGeVector3d chord = cornerEnd - cornerStart;
                const AcGeVector3d left = AcGeVector3d::kZAxis.crossProduct(chord);
                m_pivot = cornerStart + chord / 2.0 + left / (2.0 * halfTan);
                m_heelMiddle = Turned(cornerStart, theta / 2.0, m_pivot);
                m_heelEnd = cornerEnd;
                m_cornerToCorner = true;
                turnFromStart = false;
            }
            else if (s1 > s2)
            {
                m_pivot = cornerStart + AcGeVector3d::kYAxis * (meet.distanceTo(cornerStart) / halfTan);
            }
            else
            {
                const double radius = meet.distanceTo(cornerEnd) / halfTan;
                m_pivot = Turned(outletCorner + AcGeVector3d::kYAxis * radius, theta, m_centre);
                m_heelEnd = cornerEnd;
                m_heelMiddle = Turned(cornerEnd, -theta / 2.0, m_pivot);
                m_heelStart = Turned(cornerEnd, -theta, m_pivot);
                turnFromStart = false;
            }
        }
    }
    if (turnFromStart)
    {
        m_heelMiddle = Turned(m_heelStart, theta / 2.0, m_pivot);
        m_heelEnd = Turned(m_heelStart, theta, m_pivot);
    }
    return FittingFrame::AllFinite({m_centre.x, m_centre.y, m_pivot.x, m_pivot.y, m_heelStart.x,
                                    m_heelStart.y, m_heelMiddle.x, m_heelMiddle.y, m_heelEnd.x, m_heelEnd.y,
                                    theta, sizes.outletLength});
}

bool BendOutline::InletStraight() const
{
    return m_sizes.inletLength > 0.0 || (m_sizes.outletSize > m_sizes.inletSize && !m_cornerToCorner);
}

bool BendOutline::OutletStraight() const
{
    return m_sizes.outletLength > 0.0 || (m_sizes.inletSize > m_sizes.outletSize && !m_cornerToCorner);
}

AcGePoint3d BendOutline::ThroatPoint(double turn) const
{
    return Turned(m_throatStart, turn, m_centre);
}

AcGePoint3d BendOutline::HeelPoint(double turn) const
{
    return Turned(m_heelStart, turn, m_pivot);
}

double BendOutline::HeelDistance(double turn) const
{
    const Sizes& s = m_sizes;
    if (s.inletSize == s.outletSize)
        return s.throatRadius + s.inletSize;
    // Turns are measured about C from the start of the bend's radial line (-Y), counter-clockwise.
    const auto turnOf = [this](const AcGePoint3d& point)
    {
        const AcGeVector3d radial = point - m_centre;
        const double angle = std::atan2(radial.x, -radial.y);
        // A half turn's end lies on +Y, where rounding may put it at -pi.
        return angle < -std::numbers::pi / 2.0 ? angle + 2.0 * std::numbers::pi : angle;
    };
    const AcGeVector3d ray(std::sin(turn), -std::cos(turn), 0.0);
    // Where the radial line meets the line through from along (in the bend plane).
    const auto meet = [&](const AcGePoint3d& from, AcGeVector3d along, const AcGeVector3d& otherwise)
    {
        if (along.isZeroLength())
            along = otherwise;
        return (from - m_centre).crossProduct(along).z / ray.crossProduct(along).z;
    };
    // Before the heel starts: the plan's straight piece from the inlet section's outer corner g0 (on the
    // inlet's outer wall, unless the heel's construction left it).
    if (turn < turnOf(m_heelStart))
    {
        const AcGePoint3d inletCorner(0.0, -s.inletSize / 2.0, 0.0);
        return meet(m_heelStart, m_heelStart - inletCorner, AcGeVector3d::kXAxis);
    }
    // After it ends: the plan's straight piece to the outlet section's outer corner c0.
    if (turn > turnOf(m_heelEnd))
    {
        const AcGePoint3d outletCorner =
            ThroatPoint(s.angle) + OutletDirection() * s.outletLength + OutletAcross() * s.outletSize;
        return meet(m_heelEnd, outletCorner - m_heelEnd, OutletDirection());
    }
    // Otherwise the far meeting with the heel's circle about P, which holds C.
    const AcGeVector3d fromPivot = m_centre - m_pivot;
    const double heel = m_heelStart.distanceTo(m_pivot);
    const double half = fromPivot.dotProduct(ray);
    const double rest = fromPivot.lengthSqrd() - heel * heel;
    return -half + std::sqrt(std::max(0.0, half * half - rest));
}

AcGeVector3d BendOutline::OutletDirection() const
{
    AcGeVector3d u = AcGeVector3d::kXAxis;
    return u.rotateBy(m_sizes.angle, AcGeVector3d::kZAxis);
}

AcGeVector3d BendOutline::OutletAcross() const
{
    AcGeVector3d o = -AcGeVector3d::kYAxis;
    return o.rotateBy(m_sizes.angle, AcGeVector3d::kZAxis);
}

BendOutline::Plan BendOutline::PlanAt(double inletLevel, double middleLevel, double outletLevel) const
{
    const double halfInlet = m_sizes.inletSize / 2.0;
    Plan plan;
    plan.g0 = AcGePoint3d(0.0, -halfInlet, inletLevel);
    plan.g1 = AcGePoint3d(0.0, halfInlet, inletLevel);
    plan.f0 = AtLevel(m_heelStart, inletLevel);
    plan.f1 = AtLevel(m_throatStart, inletLevel);
    plan.e0 = AtLevel(m_heelMiddle, middleLevel);
    plan.e1 = AtLevel(ThroatPoint(m_sizes.angle / 2.0), middleLevel);
    plan.d0 = AtLevel(m_heelEnd, outletLevel);
    plan.d1 = AtLevel(ThroatPoint(m_sizes.angle), outletLevel);
    plan.c1 = plan.d1 + OutletDirection() * m_sizes.outletLength;
    plan.c0 = plan.c1 + OutletAcross() * m_sizes.outletSize;
    return plan;
}

void BendOutline::DrawLinesAndArcs(AcGiCommonDraw* draw, const AcGeMatrix3d& matrix, const Plan& plan) const
{
    const Sizes& s = m_sizes;
    DrawLine(draw, matrix, plan.g0, plan.g1);
    DrawLine(draw, matrix, plan.c0, plan.c1);
    DrawArc(draw, matrix, plan.f0, plan.e0, plan.d0);
    DrawArc(draw, matrix, plan.f1, plan.e1, plan.d1);
    // A widening heel starts beyond the inlet section and a narrowing one ends short of the outlet section:
    // the straight rest of the outer wall is drawn even without an extension.
    if (InletStraight())
    {
        DrawLine(draw, matrix, plan.g0, plan.f0);
        if (s.inletLength > 0.0)
            DrawLine(draw, matrix, plan.g1, plan.f1);
    }
    if (OutletStraight())
    {
        DrawLine(draw, matrix, plan.d0, plan.c0);
        if (s.outletLength > 0.0)
            DrawLine(draw, matrix, plan.d1, plan.c1);
    }
}

AcGePoint3dArray BendOutline::PolygonPoints(const GeomBase& geometry, const Plan& plan,
                                            PolygonEnds ends) const
{
    const Sizes& s = m_sizes;
    bool outletCorners[2] = {true, true};
    bool inletCorners[2] = {true, true};
    switch (ends)
    {
    case kEndsUnlessCoincident:
        outletCorners[0] = !plan.c0.isEqualTo(plan.d0, AcGeContext::gTol);
        outletCorners[1] = !plan.c1.isEqualTo(plan.d1, AcGeContext::gTol);
        inletCorners[1] = !plan.g1.isEqualTo(plan.f1, AcGeContext::gTol);
        inletCorners[0] = !plan.g0.isEqualTo(plan.f0, AcGeContext::gTol);
        break;
    case kEndsWithExtensions:
        outletCorners[0] = outletCorners[1] = s.outletLength > 0.0;
        inletCorners[0] = inletCorners[1] = s.inletLength > 0.0;
        break;
    case kEndsWithStraightPieces:
        outletCorners[0] = outletCorners[1] = OutletStraight();
        inletCorners[0] = inletCorners[1] = InletStraight();
        break;
    }
    AcGePoint3dArray points;
    geometry.AppendArcPoints(points, plan.f0, plan.e0, plan.d0);
    if (outletCorners[0])
        points.append(plan.c0);
    if (outletCorners[1])
        points.append(plan.c1);
    geometry.AppendArcPoints(points, plan.d1, plan.e1, plan.f1);
    if (inletCorners[1])
        points.append(plan.g1);
    if (inletCorners[0])
        points.append(plan.g0);
    return points;
}
