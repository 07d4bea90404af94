// GeomBoxElbowRadius: evaluation of the rectangular radius elbow and its drawing: the plan outline with its
// splitter vanes when seen along the bend axis, the faceted shell from anywhere else.
#include "geometry/BendOutline.h"
#include "geometry/FittingFrame.h"
#include "geometry/GeomHelper.h"
#include "geometry/GeomPrimitiveEvaluation.h"
#include "geometry/SplitterVanes.h"
#include "geometry/rectangular/GeomBoxElbowRadius.h"

#include <algorithm>
#include <cmath>

namespace
{
// A throat radius of exactly 0 is drawn with this one, so that the throat keeps a centre of its own.
constexpr double kZeroThroatRadius = 0.001;
// One facet of the shell per 10 degrees of bend.
constexpr double kFacetAngle = 0.17453292519943295;
// Vertices per ring: heel bottom, throat bottom, throat top, heel top.
constexpr int kRing = 4;

// The three heights of the plan outline (inlet, middle of the bend, outlet) on the top or the bottom face.
struct Levels
{
    double inlet;
    double middle;
    double outlet;
};

Levels PlanLevels(bool top, double inletDepth, double outletDepth, double rise)
{
    if (top)
        return {inletDepth / 2.0, (inletDepth + outletDepth) / 4.0 + rise / 2.0, outletDepth / 2.0 + rise};
    return {-inletDepth / 2.0, rise / 2.0 - (inletDepth + outletDepth) / 4.0, rise - outletDepth / 2.0};
}

bool AllFinite(const BendOutline::Plan& p)
{
    const AcGePoint3d points[] = {p.g0, p.g1, p.f0, p.f1, p.e0, p.e1, p.d0, p.d1, p.c0, p.c1};
    return FittingFrame::AllFinite(points, static_cast<int>(std::size(points)));
}
} // namespace

void GeomBoxElbowRadius::EvaluateData(double& throatRadius, double& angle, double& inletWidth,
                                      double& inletDepth, double& inletLength, double& outletWidth,
                                      double& outletDepth, double& outletLength, double& rise,
                                      AcGeMatrix3d& placement, bool& openEnds) const
{
    const FittingFrame frame(*this);
    if (!frame.HasOwner())
        return;
    AcGePoint3d origin;
    frame.Point(m_strOrigin, origin);
    AcGeVector3d axis;
    frame.Vector(m_strAxis, axis);
    frame.Number(m_strThroatRadius, throatRadius);
    frame.Angle(m_strAngle, angle);
    frame.Number(m_strInletWidth, inletWidth);
    frame.Number(m_strInletDepth, inletDepth);
    frame.Number(m_strInletLength, inletLength);
    frame.Number(m_strOutletWidth, outletWidth);
    frame.Number(m_strOutletDepth, outletDepth);
    frame.Number(m_strOutletLength, outletLength);
    frame.Number(m_strOutletRise, rise);
    placement = FittingFrame::DirectionAsZPlacement(origin, axis);
    frame.Flag(m_strOpenEnds, openEnds);
}

GeomBoxElbowRadius::Evaluation GeomBoxElbowRadius::Evaluate() const
{
    Evaluation e;
    EvaluateData(e.throatRadius, e.angle, e.inletWidth, e.inletDepth, e.inletLength, e.outletWidth,
                 e.outletDepth, e.outletLength, e.rise, e.placement, e.openEnds);
    return e;
}

bool GeomBoxElbowRadius::BuildBend(const Evaluation& e, BendOutline& bend)
{
    // An elbow turns by more than nothing and at most half a turn; NaN fails both tests.
    if (!(e.angle > 0.0 && e.angle <= std::numbers::pi))
        return false;
    BendOutline::Sizes sizes;
    sizes.inletLength = e.inletLength;
    sizes.throatRadius = e.throatRadius;
    sizes.angle = e.angle;
    sizes.inletSize = e.inletWidth;
    sizes.outletSize = e.outletWidth;
    sizes.outletLength = e.outletLength;
    return bend.Build(sizes) && FittingFrame::AllFinite({e.inletDepth, e.outletDepth, e.rise});
}

bool GeomBoxElbowRadius::HasSilhouetteLines() const
{
    return FittingFrame::SilhouetteToggle();
}

void GeomBoxElbowRadius::Draw(AcGiCommonDraw* draw, const int&, const AcGeVector3d& viewDir, const bool&,
                              const bool& hideOrShade, TKVREntity::DrawType drawType) const
{
    if (draw == nullptr)
        return;
    const bool silhouettes = FittingFrame::SilhouetteToggle(hideOrShade);
    Evaluation e = Evaluate();
    if (FittingFrame::IsDegenerate(e.placement))
        return;
    if (e.throatRadius == 0.0)
        e.throatRadius = kZeroThroatRadius;
    BendOutline bend;
    if (!BuildBend(e, bend))
        return;
    const FittingFrame frame(*this);
    using Axis = FittingFrame::ViewAxis;
    const Axis seen = frame.FindViewAxis(e.placement, viewDir, hideOrShade, {Axis::kPlusZ, Axis::kMinusZ});
    if (seen != Axis::kNoAxis)
    {
        const Levels levels = PlanLevels(seen == Axis::kPlusZ, e.inletDepth, e.outletDepth, e.rise);
        const BendOutline::Plan plan = bend.PlanAt(levels.inlet, levels.middle, levels.outlet);
        if (!AllFinite(plan))
            return;
        if (DrawsBody(drawType))
        {
            if (frame.Owner()->DrawPolygonInPlan())
            {
                AcGePoint3dArray points = bend.PolygonPoints(*this, plan, BendOutline::kEndsUnlessCoincident);
                // The polygon lies flat at the height of the end corner nearest the viewer's top.
                const double z = std::max({plan.g0.z, plan.g1.z, plan.c0.z, plan.c1.z});
                for (AcGePoint3d& point : points)
                    point.z = z;
                GeomHelper::DrawPolygon(draw, e.placement, static_cast<unsigned int>(points.length()),
                                        points.asArrayPtr(), false);
            }
            else
            {
                bend.DrawLinesAndArcs(draw, e.placement, plan);
            }
        }
        if (DrawsLineExtras(drawType))
            SplitterVanes::Draw(draw, frame.Owner(), e.placement,
                                {{SplitterVanes::kElbowRadii, bend.Centre(), AcGeVector3d::kZAxis,
                                  -AcGeVector3d::kYAxis, e.angle}});
        return;
    }
    if (!DrawsBody(drawType))
        return;

    const int facets = std::max(1, static_cast<int>(e.angle / kFacetAngle));
    const double step = e.angle / facets;
    const int last = kRing * facets;
    const int count = last + 3 * kRing;
    FittingShell shell(true);
    shell.Reserve(count, 5 * (kRing * facets + 2 + 2 * kRing));
    for (int k = 0; k <= facets; ++k)
    {
        const AcGePoint3d heel = k == facets ? bend.HeelEnd() : bend.HeelPoint(k * step);
        const AcGePoint3d throat = bend.ThroatPoint(k * step);
        // Depth and rise change evenly from ring to ring.
        const double depth = (e.inletDepth * (facets - k) + e.outletDepth * k) / facets;
        const double rise = e.rise * k / facets;
        shell.AddVertex(AcGePoint3d(heel.x, heel.y, rise - depth / 2.0));
        shell.AddVertex(AcGePoint3d(throat.x, throat.y, rise - depth / 2.0));
        shell.AddVertex(AcGePoint3d(throat.x, throat.y, rise + depth / 2.0));
        shell.AddVertex(AcGePoint3d(heel.x, heel.y, rise + depth / 2.0));
    }
    const double halfWidth = e.inletWidth / 2.0;
    const double halfDepth = e.inletDepth / 2.0;
    for (const AcGePoint3d& corner :
         {AcGePoint3d(0, -halfWidth, -halfDepth), AcGePoint3d(0, halfWidth, -halfDepth),
          AcGePoint3d(0, halfWidth, halfDepth), AcGePoint3d(0, -halfWidth, halfDepth)})
        shell.AddVertex(corner);
    const AcGeVector3d along = bend.OutletDirection() * e.outletLength;
    const AcGeVector3d across = bend.OutletAcross() * e.outletWidth;
    const AcGePoint3d throatBottom = shell.Vertex(last + 1) + along;
    const AcGePoint3d throatTop = shell.Vertex(last + 2) + along;
    for (const AcGePoint3d& corner : {throatBottom + across, throatBottom, throatTop, throatTop + across})
        shell.AddVertex(corner);

    for (int k = 0; k < facets; ++k)
    {
        // Bottom, throat side, top, heel side of each facet.
        for (int i = 0; i < kRing; ++i)
        {
            const int a = kRing * k;
            shell.AddFace({a + i, a + (i + 1) % kRing, a + kRing + (i + 1) % kRing, a + kRing + i});
        }
    }
    if (!e.openEnds)
    {
        shell.AddFace({0, 3, 2, 1});
        shell.AddFace({last, last + 1, last + 2, last + 3});
    }
    // A widening heel starts beyond the bend and a narrowing one ends short of it: the straight rest of the
    // outer wall belongs to the extension there.
    const bool inletPiece = bend.InletStraight();
    const bool outletPiece = bend.OutletStraight();
    const int n = count;
    if (inletPiece)
    {
        shell.AddFace({1, 0, n - 8, n - 7});
        shell.AddFace({0, 3, n - 5, n - 8});
        shell.AddFace({3, 2, n - 6, n - 5});
        shell.AddFace({2, 1, n - 7, n - 6});
    }
    if (outletPiece)
    {
        shell.AddFace({last, last + 1, n - 3, n - 4});
        shell.AddFace({last + 1, last + 2, n - 2, n - 3});
        shell.AddFace({last + 2, last + 3, n - 1, n - 2});
        shell.AddFace({last + 3, last, n - 4, n - 1});
    }
    // The ring edges between facets are hidden; the bend's four corner lines and its end rings show.
    const int bendEdges = 4 * kRing * facets;
    for (int edge = 0; edge < bendEdges; edge += 2)
        shell.SetEdgeVisibility(edge, 0);
    for (const int edge : {4, 12, bendEdges - 10, bendEdges - 2})
        shell.SetEdgeVisibility(edge, 1);
    if (!inletPiece)
    {
        shell.SetEdgeVisibility(0, 1);
        shell.SetEdgeVisibility(8, 1);
    }
    if (!outletPiece)
    {
        shell.SetEdgeVisibility(bendEdges - 14, 1);
        shell.SetEdgeVisibility(bendEdges - 6, 1);
    }
    // Where an extension goes on, the ring it joins is a seam: its bottom and top edges are hidden there.
    const int edges = shell.EdgeCount();
    if (inletPiece)
    {
        const int first = outletPiece ? edges - 32 : edges - 16;
        shell.SetEdgeVisibility(first, 0);
        shell.SetEdgeVisibility(first + 8, 0);
    }
    if (outletPiece)
    {
        shell.SetEdgeVisibility(edges - 16, 0);
        shell.SetEdgeVisibility(edges - 8, 0);
    }
    shell.Draw(draw, frame, e.placement, silhouettes, &viewDir);
    if (frame.InInterferenceCheck())
    {
        shell.DrawOutline(draw, e.placement, {0, 1, 2, 3});
        shell.DrawOutline(draw, e.placement, {last, last + 1, last + 2, last + 3});
    }
}
