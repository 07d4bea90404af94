// GeomBoxWyeBranch3: evaluation of the rectangular three-way wye, its outline (two side branches whose heels
// run to the straight middle branch), and its drawing: the plan outline with both side branches' splitter
// vanes seen along local Z, the outline's prism from anywhere else.
#include "geometry/FittingFrame.h"
#include "geometry/ProfilePrism.h"
#include "geometry/rectangular/GeomBoxWyeBranch3.h"
#include "geometry/rectangular/WyeBranches.h"

namespace
{
constexpr int kOutlinePoints = 28;

} // namespace

void GeomBoxWyeBranch3::EvaluateData(double& width, double& depth, double& branch1Start, double& branch2Start,
                                     double& middleWidth, double& branch1Radius, double& branch1Angle,
                                     double& branch1OldLength, double& middle1Start, double& branch1Width,
                                     double& middleLength, double& branch2Width, double& branch2Radius,
                                     double& branch2Angle, double& branch1Length, double& branch2Length,
                                     double& middle2Start, AcGeMatrix3d& placement) const
{
    const FittingFrame frame(*this);
    if (!frame.HasOwner())
        return;
    frame.Number(m_strWidth, width);
    frame.Number(m_strDepth, depth);
    frame.Number(m_strBranch1Start, branch1Start);
    frame.Number(m_strBranch2Start, branch2Start);
    frame.Number(m_strMiddleWidth, middleWidth);
    frame.Number(m_strBranch1Radius, branch1Radius);
    frame.Angle(m_strBranch1Angle, branch1Angle);
    frame.Number(m_strBranch1OldLength, branch1OldLength);
    frame.Number(m_strMiddle1Start, middle1Start);
    frame.Number(m_strBranch1Width, branch1Width);
    frame.Number(m_strMiddleLength, middleLength);
    frame.Number(m_strBranch2Width, branch2Width);
    frame.Number(m_strBranch2Radius, branch2Radius);
    frame.Angle(m_strBranch2Angle, branch2Angle);
    frame.Number(m_strBranch1Length, branch1Length);
    frame.Number(m_strBranch2Length, branch2Length);
    frame.Number(m_strMiddle2Start, middle2Start);
    AcGePoint3d origin;
    frame.Point(m_strOrigin, origin);
    placement = FittingFrame::FixedPlacement(origin);
}

GeomBoxWyeBranch3::Evaluation GeomBoxWyeBranch3::Evaluate() const
{
    Evaluation e;
    EvaluateData(e.width, e.depth, e.branch1Start, e.branch2Start, e.middleWidth, e.branch1Radius,
                 e.branch1Angle, e.branch1OldLength, e.middle1Start, e.branch1Width, e.middleLength,
                 e.branch2Width, e.branch2Radius, e.branch2Angle, e.branch1Length, e.branch2Length,
                 e.middle2Start, e.placement);
    return e;
}

AcGePoint3dArray GeomBoxWyeBranch3::Outline(const Evaluation& e)
{
    const double z = e.depth / 2.0;
    const double half = e.width / 2.0;
    const double middleHalf = e.middleWidth / 2.0;
    const WyeBranches branches = Branches(e);
    AcGePoint3d p[kOutlinePoints];
    p[0] = AcGePoint3d(0, -half, z);
    branches.Branch2Points(&p[1]);
    // The middle branch takes the crotch's place: each heel runs to the start of its wall.
    p[12] = AcGePoint3d(e.middle2Start, -middleHalf, z);
    p[13] = AcGePoint3d(e.middleLength, -middleHalf, z);
    p[14] = AcGePoint3d(e.middleLength, middleHalf, z);
    p[15] = AcGePoint3d(e.middle1Start, middleHalf, z);
    branches.Branch1Points(&p[26]);
    p[27] = AcGePoint3d(0, half, z);
    ProfileOutline::BlendedArc(p, 9, 1, branches.Centre2(), p[8], p[12], AcGeVector3d::kZAxis);
    ProfileOutline::BlendedArc(p, 18, -1, branches.Centre1(), p[19], p[15], -AcGeVector3d::kZAxis);

    return ProfileOutline::Array(p, kOutlinePoints);
}

WyeBranches GeomBoxWyeBranch3::Branches(const Evaluation& e)
{
    return WyeBranches::Of(e);
}

bool GeomBoxWyeBranch3::HasSilhouetteLines() const
{
    return FittingFrame::SilhouetteToggle();
}

void GeomBoxWyeBranch3::Draw(AcGiCommonDraw* draw, const int&, const AcGeVector3d& viewDir, const bool&,
                             const bool& hideOrShade, TKVREntity::DrawType drawType) const
{
    // Walking round from the inlet's +Y corner: the inlet, branch 2's throat, outlet and heel, the middle
    // branch, branch 1's heel, outlet and throat; a draw of the line extras draws them with the vanes.
    const auto plan = [](const AcGePoint3dArray&, bool)
    {
        return std::vector<ProfileOutline::Piece>{
            {false, {26, 27, 0, 1}},   {true, {1, 3, 5}},    {false, {5, 6, 7, 8}},     {true, {8, 10, 12}},
            {false, {12, 13, 14, 15}}, {true, {15, 17, 19}}, {false, {19, 20, 21, 22}}, {true, {22, 24, 26}}};
    };
    const auto faces = [](ProfilePrism& prism)
    {
        // The top: the inlet, the middle branch, the throat fans and the outlets (a branch whose fans would
        // fold over themselves as a strip); then the bottom, the same faces turned over.
        WyeBranches::AddTopAndBottom(
            prism.Shell(), kOutlinePoints, 15,
            {{{1, 0}, {12, 0}, {15, 0}, {26, 0}}, {{12, 1}, {13, 1}, {14, 1}, {15, 0}}},
            {{{54, 0}, {43, 0}, {40, 0}, {29, 0}}, {{43, 1}, {42, 1}, {41, 1}, {40, 0}}}, true);
        // The walls; the outlets (6-7, 13-14, 20-21) and the inlet (27-0) stay open. Verticals show at the
        // corners of the inlet, the outlets and the middle branch, and at the throat ends.
        for (int n = 0; n <= 26; ++n)
        {
            if (n == 6 || n == 13 || n == 20)
                continue;
            const bool both =
                n == 0 || n == 5 || n == 7 || n == 12 || n == 14 || n == 19 || n == 21 || n == 26;
            prism.AddWall(n, both || n == 1 || n == 15, both || n == 11 || n == 25);
        }
    };
    const Evaluation e = Evaluate();
    Branches(e).Draw(draw, *this, e.placement, Outline(e), viewDir, hideOrShade, drawType, true, plan, faces);
}
