// GeomBoxWyeBranch2: evaluation of the rectangular two-branch wye, its outline with the crotch where the two
// heels meet, and its drawing: the plan outline with both branches' splitter vanes seen along local Z, the
// outline's prism from anywhere else.
#include "db/AcDbCircle.h"
#include "db/AcDbLine.h"
#include "geometry/FittingFrame.h"
#include "geometry/GeomHelper.h"
#include "geometry/GeomPrimitiveEvaluation.h"
#include "geometry/ProfilePrism.h"
#include "geometry/SplitterVanes.h"
#include "geometry/rectangular/GeomBoxWyeBranch2.h"
#include "geometry/rectangular/WyeBranches.h"

#include <memory>

namespace
{
constexpr int kOutlinePoints = 26;
// The crotch point on branch 1's side lies this far beyond the one on branch 2's side, so that the two heels
// stay two points of the outline.
constexpr double kCrotchGap = 1e-8;

// Crotch points no farther apart than their own gap are one point: no line joins them. (The global point
// tolerance is finer than the gap and would draw a line 1e-8 long where the heels meet.)
AcGeTol CrotchTolerance()
{
    AcGeTol tol = AcGeContext::gTol;
    tol.setEqualPoint(10.0 * kCrotchGap);
    return tol;
}

// The first point common to the two curves, or fallback when they have none.
AcGePoint3d FirstCommonPoint(const AcDbEntity& first, const AcDbEntity& second, const AcGePoint3d& fallback)
{
    AcGePoint3dArray points;
    if (first.intersectWith(&second, AcDb::kOnBothOperands, points) != Acad::eOk || points.isEmpty())
        return fallback;
    return points.first();
}

} // namespace

void GeomBoxWyeBranch2::EvaluateData(double& width, double& depth, double& branch1Start, double& branch2Start,
                                     double& branch1Width, double& branch1Radius, double& branch1Angle,
                                     double& branch1Length, double& branch2Width, double& branch2Radius,
                                     double& branch2Angle, double& branch2Length,
                                     AcGeMatrix3d& placement) const
{
    const FittingFrame frame(*this);
    if (!frame.HasOwner())
        return;
    frame.Number(m_strWidth, width);
    frame.Number(m_strDepth, depth);
    frame.Number(m_strBranch1Start, branch1Start);
    frame.Number(m_strBranch2Start, branch2Start);
    frame.Number(m_strBranch1Width, branch1Width);
    frame.Number(m_strBranch1Radius, branch1Radius);
    frame.Angle(m_strBranch1Angle, branch1Angle);
    frame.Number(m_strBranch1Length, branch1Length);
    frame.Number(m_strBranch2Width, branch2Width);
    frame.Number(m_strBranch2Radius, branch2Radius);
    frame.Angle(m_strBranch2Angle, branch2Angle);
    frame.Number(m_strBranch2Length, branch2Length);
    AcGePoint3d origin;
    frame.Point(m_strOrigin, origin);
    placement = FittingFrame::FixedPlacement(origin);
}

GeomBoxWyeBranch2::Evaluation GeomBoxWyeBranch2::Evaluate() const
{
    Evaluation e;
    EvaluateData(e.width, e.depth, e.branch1Start, e.branch2Start, e.branch1Width, e.branch1Radius,
                 e.branch1Angle, e.branch1Length, e.branch2Width, e.branch2Radius, e.branch2Angle,
                 e.branch2Length, e.placement);
    return e;
}

AcGePoint3dArray GeomBoxWyeBranch2::Outline(const Evaluation& e)
{
    const double z = e.depth / 2.0;
    const double half = e.width / 2.0;
    const AcGeVector3d up = AcGeVector3d::kZAxis;
    const AcGeVector3d down = -AcGeVector3d::kZAxis;
    const WyeBranches branches = Branches(e);
    const AcGePoint3d& c1 = branches.Centre1();
    const AcGePoint3d& c2 = branches.Centre2();
    const double a1 = e.branch1Angle;
    const double a2 = e.branch2Angle;
    AcGePoint3d p[kOutlinePoints];
    p[0] = AcGePoint3d(0, -half, z);
    branches.Branch2Points(&p[1]);
    branches.Branch1Points(&p[24]);
    p[25] = AcGePoint3d(0, half, z);

    // The crotch: where the two heel circles meet, taken as the host's arc entities do (branch 2's heel arc
    // about +Z from angle 0 to its branch angle, branch 1's about -Z from 0 to minus its angle).
    const std::unique_ptr<AcDbArc> heel2(new AcDbArc(c2, up, e.branch2Radius + e.branch2Width, 0.0, a2));
    const std::unique_ptr<AcDbArc> heel1(new AcDbArc(c1, down, e.branch1Radius + e.branch1Width, 0.0, -a1));
    AcGePoint3dArray common;
    if (heel1->intersectWith(heel2.get(), AcDb::kOnBothOperands, common) == Acad::eOk && !common.isEmpty())
    {
        p[12] = common.first();
        p[13] = p[12] + AcGeVector3d(0, kCrotchGap, 0);
    }
    else if (e.branch2Start > e.branch1Start)
    {
        // The heels do not meet: the later heel's start runs back parallel to the inlet to the other heel.
        p[12] = ProfileOutline::Turned(p[8], a2, c2, up);
        const std::unique_ptr<AcDbLine> back(new AcDbLine(p[12], AcGePoint3d(0, p[12].y, z)));
        p[13] = FirstCommonPoint(*back, *heel1, p[12]);
    }
    else
    {
        p[13] = ProfileOutline::Turned(p[17], a1, c1, down);
        const std::unique_ptr<AcDbLine> back(new AcDbLine(p[13], AcGePoint3d(0, p[13].y, z)));
        p[12] = FirstCommonPoint(*back, *heel2, p[13]);
    }
    // Each heel from its arc's end to the crotch.
    ProfileOutline::BlendedArc(p, 9, 1, c2, p[8], p[12], up);
    ProfileOutline::BlendedArc(p, 16, -1, c1, p[17], p[13], down);

    return ProfileOutline::Array(p, kOutlinePoints);
}

WyeBranches GeomBoxWyeBranch2::Branches(const Evaluation& e)
{
    return WyeBranches::Of(e);
}

bool GeomBoxWyeBranch2::HasSilhouetteLines() const
{
    return FittingFrame::SilhouetteToggle();
}

void GeomBoxWyeBranch2::Draw(AcGiCommonDraw* draw, const int&, const AcGeVector3d& viewDir, const bool&,
                             const bool& hideOrShade, TKVREntity::DrawType drawType) const
{
    if (draw == nullptr)
        return;
    const bool silhouettes = FittingFrame::SilhouetteToggle(hideOrShade);
    const Evaluation e = Evaluate();
    AcGePoint3dArray p = Outline(e);
    if (!FittingFrame::AllFinite(p) || !FittingFrame::AllFinite({e.branch1Angle, e.branch2Angle}))
        return;
    const FittingFrame frame(*this);
    double level = 0.0;
    if (ProfilePrism::PlanLevel(frame, e.placement, viewDir, hideOrShade, e.depth, level))
    {
        p = ProfilePrism::AtLevel(p, level);
        if (DrawsBody(drawType))
        {
            // Walking round from the inlet's +Y corner: the inlet, branch 2's throat, outlet and heel, the
            // crotch, branch 1's heel, outlet and throat.
            std::vector<ProfileOutline::Piece> pieces = {{false, {24, 25, 0, 1}}, {true, {1, 3, 5}},
                                                         {false, {5, 6, 7, 8}},   {true, {8, 10, 12}},
                                                         {true, {13, 15, 17}},    {false, {17, 18, 19, 20}},
                                                         {true, {20, 22, 24}}};
            if (frame.Owner()->DrawPolygonInPlan())
            {
                ProfileOutline::DrawPiecesAsPolygon(draw, *this, e.placement, p, pieces);
            }
            else
            {
                // Heels that do not meet are joined across the crotch.
                if (!p[12].isEqualTo(p[13], CrotchTolerance()))
                    pieces.insert(pieces.begin() + 4, {false, {12, 13}});
                ProfileOutline::DrawPieces(draw, e.placement, p, pieces);
            }
        }
        if (DrawsLineExtras(drawType))
            Branches(e).DrawVanes(draw, frame.Owner(), e.placement);
        return;
    }
    if (!DrawsBody(drawType))
        return;
    ProfilePrism prism(p, e.depth / 2.0, -e.depth / 2.0, true);
    FittingShell& shell = prism.Shell();
    // The top: the inlet, the quadrilateral across the crotch, the throat fans and the outlets; then the
    // bottom, the same faces turned over.
    WyeBranches::InletFace(shell, kOutlinePoints, true);
    shell.AddFace({{1, 0}, {12, 1}, {13, 0}, {24, 0}});
    WyeBranches::BranchFaces(shell, kOutlinePoints, 13, true);
    WyeBranches::InletFace(shell, kOutlinePoints, false);
    shell.AddFace({{50, 0}, {39, 0}, {38, 0}, {27, 0}});
    WyeBranches::BranchFaces(shell, kOutlinePoints, 13, false);
    // The walls; the outlets (6-7, 18-19) and the inlet (25-0) stay open. Verticals show at the inlet
    // corners, the throat ends and the crotch.
    for (int n = 0; n <= 24; ++n)
    {
        if (n == 6 || n == 18)
            continue;
        const bool atStart = n == 0 || n == 12 || n == 24 || n == 1 || n == 13 || n == 19;
        const bool atEnd = n == 0 || n == 12 || n == 24 || n == 11 || n == 23;
        prism.AddWall(n, atStart, atEnd);
    }
    prism.Draw(draw, frame, e.placement, silhouettes, &viewDir);
}
