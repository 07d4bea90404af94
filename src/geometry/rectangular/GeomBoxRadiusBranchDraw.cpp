// GeomBoxRadiusBranch: evaluation of the rectangular radius branch, its sixteen-point profile, and its
// drawing: the plan outline with the branch's splitter vanes seen along local Z, the profile's prism from
// anywhere else.
#include "geometry/FittingFrame.h"
#include "geometry/GeomHelper.h"
#include "geometry/GeomPrimitiveEvaluation.h"
#include "geometry/ProfilePrism.h"
#include "geometry/SplitterVanes.h"
#include "geometry/rectangular/GeomBoxRadiusBranch.h"

#include <cmath>
#include <numbers>
#include <set>
#include <vector>

namespace
{
constexpr int kProfilePoints = 16;

// The arc's tessellation without its own last point, which the caller replaces.
void AppendArcPointsButLast(const GeomBase& geometry, AcGePoint3dArray& points, const AcGePoint3d& start,
                            const AcGePoint3d& middle, const AcGePoint3d& end)
{
    const int before = points.length();
    geometry.AppendArcPoints(points, start, middle, end);
    if (points.length() > before)
        points.removeLast();
}

// The crotch as the arc tangent to the main's inner edge line at point 3 and to the branch's outer wall (the
// line through point 7 along the branch), lying in the wedge between them where the wall leaves the main
// (X): it turns clockwise from point 3 by the half turn less the branch angle to the wall, which point 7
// moves to, and points 4 to 6 divide it evenly. Where the wall leaves the main no sooner than point 3 the
// crotch is that corner itself: points 3 to 7 all lie on X.
void CrotchFillet(AcGePoint3d* p, const AcGeVector3d& along, double theta)
{
    const double edge = p[3].y;
    const AcGePoint3d meet = p[7] + along * ((edge - p[7].y) / along.y);
    const double reach = p[3].x - meet.x;
    if (!(reach > 0.0))
    {
        for (int i = 3; i <= 7; ++i)
            p[i] = meet;
        return;
    }
    const double turn = std::numbers::pi - theta;
    const AcGePoint3d centre = p[3] + AcGeVector3d::kYAxis * (reach * std::tan(theta / 2.0));
    for (int step = 1; step <= 3; ++step)
        p[3 + step] = ProfileOutline::Turned(p[3], -turn * step / 4.0, centre);
    p[7] = meet + along * reach;
}
} // namespace

void GeomBoxRadiusBranch::EvaluateData(double& inletWidth, double& depth, double& throatLength,
                                       double& mainDistance, double& branchWidth, double& mainOffset,
                                       double& mainWidth, double& branchRadius, double& branchAngle,
                                       double& secondLength, double& branchLength, double& crotchDistance,
                                       AcGeMatrix3d& placement) const
{
    const FittingFrame frame(*this);
    if (!frame.HasOwner())
        return;
    frame.Number(m_strInletWidth, inletWidth);
    frame.Number(m_strDepth, depth);
    frame.Number(m_strThroatLength, throatLength);
    frame.Number(m_strMainDistance, mainDistance);
    frame.Number(m_strBranchWidth, branchWidth);
    frame.Number(m_strMainOffset, mainOffset);
    frame.Number(m_strMainWidth, mainWidth);
    frame.Number(m_strBranchRadius, branchRadius);
    frame.Angle(m_strBranchAngle, branchAngle);
    frame.Number(m_strSecondLength, secondLength);
    frame.Number(m_strBranchLength, branchLength);
    frame.Number(m_strCrotchDistance, crotchDistance);
    AcGePoint3d origin;
    frame.Point(m_strOrigin, origin);
    placement = FittingFrame::FixedPlacement(origin);
}

GeomBoxRadiusBranch::Evaluation GeomBoxRadiusBranch::Evaluate() const
{
    Evaluation e;
    EvaluateData(e.inletWidth, e.depth, e.throatLength, e.mainDistance, e.branchWidth, e.mainOffset,
                 e.mainWidth, e.branchRadius, e.branchAngle, e.secondLength, e.branchLength, e.crotchDistance,
                 e.placement);
    return e;
}

AcGePoint3d GeomBoxRadiusBranch::BranchCentre(const Evaluation& e)
{
    return AcGePoint3d(e.throatLength, e.inletWidth / 2.0 + e.branchRadius, e.depth / 2.0);
}

AcGePoint3dArray GeomBoxRadiusBranch::Profile(const Evaluation& e)
{
    const double z = e.depth / 2.0;
    const double half = e.inletWidth / 2.0;
    const double mainOuter = -half - e.mainOffset;
    const double mainInner = mainOuter + e.mainWidth;
    const AcGePoint3d centre = BranchCentre(e);
    const double theta = e.branchAngle;
    AcGeVector3d along = AcGeVector3d::kXAxis;
    along.rotateBy(theta, AcGeVector3d::kZAxis);
    AcGeVector3d across = -AcGeVector3d::kYAxis;
    across.rotateBy(theta, AcGeVector3d::kZAxis);

    AcGePoint3d p[kProfilePoints];
    p[0] = AcGePoint3d(0, -half, z);
    p[1] = AcGePoint3d(e.mainDistance, mainOuter, z);
    p[2] = AcGePoint3d(e.mainDistance, mainInner, z);
    p[3] = AcGePoint3d(e.crotchDistance, mainInner, z);
    p[14] = AcGePoint3d(e.throatLength, half, z);
    p[15] = AcGePoint3d(0, half, z);
    // The throat arc in four equal steps from the inlet's throat wall.
    for (int step = 1; step <= 4; ++step)
        p[14 - step] = ProfileOutline::Turned(p[14], theta * step / 4.0, centre);
    p[9] = p[10] + along * e.branchLength;
    p[8] = p[9] + across * e.branchWidth;
    p[7] = p[8] - along * e.branchLength;
    // The crotch runs clockwise from the branch's outer wall back to the main outlet's inner edge line, its
    // radius changing evenly from one end's to the other's. That holds where the main's edge point lies
    // clockwise of the wall's start about the branch centre and the wall starts outside the main (90 degrees
    // and more). Below that the clockwise turn would swing into the main duct: the crotch is then the arc
    // tangent to the main's inner edge at point 3 and to the branch's outer wall, which stays between the
    // two (Crotch).
    const AcGeVector3d toMain = p[3] - centre;
    const AcGeVector3d toBranch = p[7] - centre;
    if (toBranch.crossProduct(toMain).z > 0.0 || p[7].y < mainInner)
    {
        CrotchFillet(p, along, theta);
        return ProfileOutline::Array(p, kProfilePoints);
    }
    const double sweep = toMain.angleTo(toBranch);
    const AcGeVector3d outward = toBranch.normal();
    const double mainRadius = toMain.length();
    const double branchRadius = toBranch.length();
    for (int step = 1; step <= 3; ++step)
    {
        const double radius = (step * mainRadius + (4 - step) * branchRadius) / 4.0;
        p[7 - step] = ProfileOutline::Turned(centre + outward * radius, sweep * step / 4.0, centre,
                                             -AcGeVector3d::kZAxis);
    }
    return ProfileOutline::Array(p, kProfilePoints);
}

void GeomBoxRadiusBranch::Draw(AcGiCommonDraw* draw, const int&, const AcGeVector3d& viewDir, const bool&,
                               const bool& hideOrShade, TKVREntity::DrawType drawType) const
{
    if (draw == nullptr)
        return;
    const Evaluation e = Evaluate();
    AcGePoint3dArray p = Profile(e);
    if (!FittingFrame::AllFinite(p) || !FittingFrame::AllFinite({e.branchAngle}))
        return;
    const FittingFrame frame(*this);
    double level = 0.0;
    if (ProfilePrism::PlanLevel(frame, e.placement, viewDir, hideOrShade, e.depth, level))
    {
        p = ProfilePrism::AtLevel(p, level);
        if (DrawsBody(drawType) && frame.Owner()->DrawPolygonInPlan())
        {
            AcGePoint3dArray polygon;
            for (const int i : {14, 15, 0, 1, 2})
                polygon.append(p[i]);
            // The crotch's tessellation ends on its own last point, replaced by point 7 exactly; the throat's
            // last point is point 14, which opens the list.
            AppendArcPointsButLast(*this, polygon, p[3], p[5], p[7]);
            for (const int i : {7, 8, 9})
                polygon.append(p[i]);
            AppendArcPointsButLast(*this, polygon, p[10], p[12], p[14]);
            ProfileOutline::DrawClosed(draw, e.placement, polygon);
        }
        else if (DrawsBody(drawType))
        {
            // A crotch drawn in to the corner where the branch's wall leaves the main has no arc.
            std::vector<ProfileOutline::Piece> pieces = {{false, {14, 15, 0, 1, 2, 3}}};
            if (!p[3].isEqualTo(p[7]))
                pieces.push_back({true, {3, 5, 7}});
            pieces.push_back({false, {7, 8, 9, 10}});
            pieces.push_back({true, {10, 12, 14}});
            ProfileOutline::DrawPieces(draw, e.placement, p, pieces);
        }
        // The vanes keep to the top level in both plan views.
        if (DrawsLineExtras(drawType))
            SplitterVanes::Draw(draw, frame.Owner(), e.placement,
                                {{SplitterVanes::kElbowRadii, BranchCentre(e), AcGeVector3d::kZAxis,
                                  -AcGeVector3d::kYAxis, e.branchAngle}});
        return;
    }
    if (!DrawsBody(drawType))
        return;
    ProfilePrism prism(p, e.depth / 2.0, -e.depth / 2.0, true);
    prism.AddTopAndBottom();
    // The corners of the profile show as vertical edges; the steps of the crotch and throat arcs do not.
    const std::set<int> corners = {0, 1, 2, 3, 7, 8, 9, 10, 14, 15};
    // The main outlet (1-2), the branch outlet (8-9) and the inlet (15-0) stay open.
    for (const int k : {0, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14})
        prism.AddWall(k, corners.count(k) > 0, corners.count(k + 1) > 0);
    prism.Draw(draw, frame, e.placement);
}
