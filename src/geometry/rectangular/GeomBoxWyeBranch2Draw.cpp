// GeomBoxWyeBranch2: evaluation of the rectangular two-branch wye, its outline with the crotch where the two
// heels meet, and its drawing: the plan outline with both branches' splitter vanes seen along local Z, the
// outline's prism from anywhere else.
#include "db/AcDbCircle.h"
#include "db/AcDbLine.h"
#include "geometry/FittingFrame.h"
#include "geometry/ProfilePrism.h"
#include "geometry/rectangular/GeomBoxWyeBranch2.h"
#include "geometry/rectangular/WyeBranches.h"

#include <numbers>
#include <vector>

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

// The first point common to the two curves, or false when they have none.
bool FirstCommonPoint(const AcDbEntity& first, const AcDbEntity& second, AcGePoint3d& point)
{
    AcGePoint3dArray points;
    if (first.intersectWith(&second, AcDb::kOnBothOperands, points) != Acad::eOk || points.isEmpty())
        return false;
    point = points.first();
    return true;
}

// One branch's heel as the crotch search walks it from the inlet: the line from where the heel turns off
// back along the inlet (to x = 0), the arc the heel turns on through the branch's own angle, and the
// straight run after it to the outlet's heel corner. The arc's ends are the heel's real ends whatever the
// angle: from the inlet's side it turns clockwise for branch 2 and counter-clockwise for branch 1.
struct Heel
{
    Heel(const AcGePoint3d& centre, double radius, double startAngle, double endAngle,
         const AcGePoint3d& turnOff, const AcGePoint3d& arcEnd, const AcGePoint3d& outletCorner)
        : start(turnOff), back(turnOff, AcGePoint3d(0, turnOff.y, turnOff.z)),
          arc(centre, AcGeVector3d::kZAxis, radius, startAngle, endAngle), run(arcEnd, outletCorner)
    {
    }

    AcGePoint3d start;
    AcDbLine back;
    AcDbArc arc;
    AcDbLine run;
};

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

    // The crotch: where the two heels meet. Walking out from the inlet, each heel turns off the inlet's line
    // on its arc, then runs straight on to its outlet.
    const double quarter = std::numbers::pi / 2.0;
    const Heel heel2(c2, e.branch2Radius + e.branch2Width, quarter - a2, quarter,
                     ProfileOutline::Turned(p[8], a2, c2, up), p[8], p[7]);
    const Heel heel1(c1, e.branch1Radius + e.branch1Width, -quarter, a1 - quarter,
                     ProfileOutline::Turned(p[17], a1, c1, down), p[17], p[18]);
    const AcGeVector3d gap(0, kCrotchGap, 0);
    const bool secondLater = e.branch2Start > e.branch1Start;
    const bool firstLater = e.branch1Start > e.branch2Start;
    AcGePoint3d common;
    if (FirstCommonPoint(heel1.arc, heel2.arc, common))
    {
        p[12] = common;
        p[13] = common + gap;
    }
    else if (secondLater && FirstCommonPoint(heel2.back, heel1.arc, common))
    {
        // The arcs do not meet: the later heel runs back parallel to the inlet from where it turns off, to
        // the other heel's arc.
        p[12] = heel2.start;
        p[13] = common;
    }
    else if (firstLater && FirstCommonPoint(heel1.back, heel2.arc, common))
    {
        p[13] = heel1.start;
        p[12] = common;
    }
    else if (secondLater && FirstCommonPoint(heel2.back, heel1.run, common))
    {
        // The other heel's arc ends short of that line and its run crosses it: the arc lies inside the later
        // branch and shrinks to the crossing.
        p[12] = heel2.start;
        p[13] = p[17] = common;
    }
    else if (firstLater && FirstCommonPoint(heel1.back, heel2.run, common))
    {
        p[13] = heel1.start;
        p[12] = p[8] = common;
    }
    else if (FirstCommonPoint(heel2.run, heel1.arc, common))
    {
        // A shallow branch's heel crosses into the other branch before its bend ends: its arc lies inside
        // the other branch and its run carries it to the crotch, so the arc shrinks to that point.
        p[8] = p[12] = common;
        p[13] = common + gap;
    }
    else if (FirstCommonPoint(heel1.run, heel2.arc, common))
    {
        p[12] = common;
        p[13] = p[17] = common + gap;
    }
    else if (FirstCommonPoint(heel2.run, heel1.run, common))
    {
        p[8] = p[12] = common;
        p[13] = p[17] = common + gap;
    }
    else if (secondLater && p[18].y < heel2.start.y)
    {
        // The other heel ends short of the later one's line back: its branch lies inside the later one
        // up to its outlet, and the crotch line runs from the later heel's start to that outlet's corner.
        p[12] = heel2.start;
        p[13] = p[17] = p[18];
    }
    else if (firstLater && p[7].y > heel1.start.y)
    {
        p[13] = heel1.start;
        p[12] = p[8] = p[7];
    }
    else
    {
        // The heels do not meet at all (branches narrower together than the inlet): each keeps its own arc
        // to its start, and the crotch line joins the two starts.
        p[12] = heel2.start;
        p[13] = heel1.start;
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
    const auto plan = [](const AcGePoint3dArray& p, bool polygon)
    {
        // Walking round from the inlet's +Y corner: the inlet, branch 2's throat, outlet and heel, the
        // crotch, branch 1's heel, outlet and throat. A heel whose arc shrank to the crotch (a shallow branch
        // reaching the crotch on its run) has no arc to draw; heels that do not meet are joined across the
        // crotch by a line, which the polygon draws by itself.
        std::vector<ProfileOutline::Piece> pieces = {
            {false, {24, 25, 0, 1}}, {true, {1, 3, 5}}, {false, {5, 6, 7, 8}}};
        if (!p[8].isEqualTo(p[12]))
            pieces.push_back({true, {8, 10, 12}});
        if (!polygon && !p[12].isEqualTo(p[13], CrotchTolerance()))
            pieces.push_back({false, {12, 13}});
        if (!p[13].isEqualTo(p[17]))
            pieces.push_back({true, {13, 15, 17}});
        pieces.push_back({false, {17, 18, 19, 20}});
        pieces.push_back({true, {20, 22, 24}});
        return pieces;
    };
    const auto faces = [](ProfilePrism& prism)
    {
        // The top: the inlet, the quadrilateral across the crotch, the throat fans and the outlets; then the
        // bottom, the same faces turned over.
        WyeBranches::AddTopAndBottom(prism.Shell(), kOutlinePoints, 13, {{{1, 0}, {12, 1}, {13, 0}, {24, 0}}},
                                     {{{50, 0}, {39, 0}, {38, 0}, {27, 0}}}, true);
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
    };
    const Evaluation e = Evaluate();
    Branches(e).Draw(draw, *this, e.placement, Outline(e), viewDir, hideOrShade, drawType, false, plan,
                     faces);
}
