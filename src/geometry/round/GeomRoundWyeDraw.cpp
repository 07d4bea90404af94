// GeomRoundWye: evaluation of the round wye and its drawing: the nine-point outline seen along local Z, the
// shell of the inlet ring and the two branch-end rings joined through the seams where the inlet meets each
// branch and the branches meet each other.
#include "ge/AcGeLine3d.h"
#include "geometry/FittingFrame.h"
#include "geometry/GeomHelper.h"
#include "geometry/GeomPrimitiveEvaluation.h"
#include "geometry/round/GeomRoundWye.h"
#include "geometry/round/RoundFitting.h"

#include <cmath>

namespace
{
constexpr int kRing = RoundFitting::kRingPoints;
constexpr int kHalfRing = kRing / 2;
constexpr int kVertexCount = 162;
// First vertex of each group: the three rings, then the seams (inlet with -Y branch, inlet with +Y branch,
// between the branches).
constexpr int kPlusYRing = 36;
constexpr int kMinusYRing = 72;
constexpr int kMinusYSeam = 108;
constexpr int kPlusYSeam = 126;
constexpr int kCrotchSeam = 144;
static_assert(kCrotchSeam + kHalfRing == kVertexCount, "the crotch seam is the last group of vertices");
// A branch angle whose sine is smaller than this (0 or 180 degrees) has no crotch: its construction divides
// by it.
constexpr double kMinimumBranchSine = 1e-9;

struct Layout
{
    AcGeVector3d d1, u1, d2, u2;
    AcGePoint3d crotch;
};

Layout LayoutOf(const GeomRoundWye::Evaluation& e)
{
    const double r = e.radius;
    const double theta = e.branchAngle;
    Layout l;
    l.d1 = AcGeVector3d(AcGeVector3d::kXAxis).rotateBy(-theta, AcGeVector3d::kZAxis);
    l.u1 = AcGeVector3d(-AcGeVector3d::kYAxis).rotateBy(-theta, AcGeVector3d::kZAxis);
    l.d2 = AcGeVector3d(AcGeVector3d::kXAxis).rotateBy(theta, AcGeVector3d::kZAxis);
    l.u2 = AcGeVector3d(AcGeVector3d::kYAxis).rotateBy(theta, AcGeVector3d::kZAxis);
    // The inner side of each branch is its outer side moved 2r inwards; the two meet on the axis.
    const double x =
        2.0 * r * std::cos(theta) > r
            ? e.inletLength + r * std::tan(theta) + (2.0 * r - r / std::cos(theta)) / std::sin(theta)
            : e.inletLength + 2.0 * r * std::sin(theta) - (r - 2.0 * r * std::cos(theta)) / std::tan(theta);
    l.crotch.set(x, 0, 0);
    return l;
}

AcGePoint3dArray Outline(const GeomRoundWye::Evaluation& e, const Layout& l)
{
    const double r = e.radius;
    const AcGePoint3d innerMinusY = l.crotch + l.d1 * e.branchLengthMinusY;
    const AcGePoint3d innerPlusY = l.crotch + l.d2 * e.branchLengthPlusY;
    AcGePoint3dArray points;
    for (const AcGePoint3d& p :
         {AcGePoint3d(0, -r, 0), AcGePoint3d(e.inletLength, -r, 0), innerMinusY + l.u1 * (2.0 * r),
          innerMinusY, l.crotch, innerPlusY, innerPlusY + l.u2 * (2.0 * r), AcGePoint3d(e.inletLength, r, 0),
          AcGePoint3d(0, r, 0)})
        points.append(p);
    return points;
}

AcGePoint3dArray ShellVertices(const GeomRoundWye::Evaluation& e, const Layout& l)
{
    const double r = e.radius;
    const AcGeVector3d up = AcGeVector3d::kZAxis * r;
    AcGePoint3dArray v;
    v.setPhysicalLength(kVertexCount);
    RoundFitting::AppendRing(v, AcGePoint3d::kOrigin, up, AcGeVector3d::kXAxis);
    RoundFitting::AppendRing(v, l.crotch + l.d2 * e.branchLengthPlusY + l.u2 * r, up, l.d2);
    RoundFitting::AppendRing(v, l.crotch + l.d1 * e.branchLengthMinusY + l.u1 * r, up, l.d1);
    for (int i = 0; i < kHalfRing; ++i)
        v.append(GeomRoundWye::SeamPoint(v[i], AcGeVector3d::kXAxis, v[kMinusYRing + i], -l.d1));
    for (int i = 0; i < kHalfRing; ++i)
        v.append(GeomRoundWye::SeamPoint(v[kHalfRing + i], AcGeVector3d::kXAxis,
                                         v[kPlusYRing + kHalfRing + i], -l.d2));
    // The crotch seam: each inner line of the +Y branch with its mirror image on the -Y branch. The two meet
    // in the wye's plane of symmetry (local y = 0), where the seam is taken: at a quarter turn the branches
    // run on as one straight duct, their inner lines coincide, and the seam still divides them there.
    for (int i = 0; i < kHalfRing; ++i)
    {
        const AcGePoint3d& inner = v[kPlusYRing + i];
        v.append(inner - l.d2 * (inner.y / l.d2.y));
    }
    return v;
}

// The 108 quadrilaterals: the inlet ring to its seams, each branch ring to the seams it meets (the seam with
// the inlet on its outer half, the crotch seam on its inner half).
void AddFaces(FittingShell& shell)
{
    using Byte = Adesk::UInt8;
    const auto add = [&shell](int a, int b, int c, int d) {
        shell.AddFace({{a, Byte(1)}, {b, Byte(0)}, {c, Byte(1)}, {d, Byte(0)}});
    };
    for (int i = 0; i < kRing; ++i)
        add(i, (i + 1) % kRing, (i + 1) % kRing + kMinusYSeam, i + kMinusYSeam);
    for (int i = kPlusYRing; i < kMinusYRing; ++i)
    {
        int a = i + 108;
        int b = i + 109;
        if (i == 53)
        {
            a = 161;
            b = kPlusYSeam;
        }
        else if (i >= 54 && i <= 70)
        {
            a = i + 72;
            b = i + 73;
        }
        else if (i == 71)
        {
            a = 143;
            b = kMinusYSeam;
        }
        add(a, b, i == 71 ? kPlusYRing : i + 1, i);
    }
    for (int i = kMinusYRing; i < kMinusYSeam; ++i)
    {
        int a = i + 36;
        int b = i + 37;
        if (i == 90)
        {
            a = kPlusYSeam;
            b = 161;
        }
        else if (i >= 91 && i <= 106)
        {
            a = 252 - i;
            b = 251 - i;
        }
        else if (i == 107)
        {
            a = 145;
            b = kMinusYSeam;
        }
        add(a, b, i == 107 ? kMinusYRing : i + 1, i);
    }
}
} // namespace

void GeomRoundWye::EvaluateData(double& radius, double& inletLength, double& branchLengthPlusY,
                                double& branchLengthMinusY, double& branchAngle,
                                AcGeMatrix3d& placement) const
{
    const FittingFrame frame(*this);
    if (!frame.HasOwner())
        return;
    frame.Number(m_strRadius, radius);
    frame.Number(m_strInletLength, inletLength);
    frame.Number(m_strBranchLengthPlusY, branchLengthPlusY);
    frame.Number(m_strBranchLengthMinusY, branchLengthMinusY);
    frame.Angle(m_strBranchAngle, branchAngle);
    AcGePoint3d origin;
    frame.Point(m_strOrigin, origin);
    placement.setTranslation(origin.asVector());
}

GeomRoundWye::Evaluation GeomRoundWye::Evaluate() const
{
    Evaluation e;
    EvaluateData(e.radius, e.inletLength, e.branchLengthPlusY, e.branchLengthMinusY, e.branchAngle,
                 e.placement);
    return e;
}

AcGePoint3d GeomRoundWye::SeamPoint(const AcGePoint3d& first, const AcGeVector3d& firstDirection,
                                    const AcGePoint3d& second, const AcGeVector3d& secondDirection)
{
    AcGePoint3d meet;
    if (AcGeLine3d(first, firstDirection)
            .intersectWith(AcGeLine3d(second, secondDirection), meet, AcGeContext::gTol))
        return meet;
    // Lines that miss each other (by rounding, or parallel): the point halfway between their nearest points,
    // not a spike to the origin.
    const AcGeVector3d w = first - second;
    const double a = firstDirection.dotProduct(firstDirection);
    const double b = firstDirection.dotProduct(secondDirection);
    const double c = secondDirection.dotProduct(secondDirection);
    const double d = firstDirection.dotProduct(w);
    const double f = secondDirection.dotProduct(w);
    const double denominator = a * c - b * b;
    double s = 0.0;
    double t = c > 0.0 ? f / c : 0.0;
    if (std::fabs(denominator) > AcGeContext::gTol.equalVector() * a * c)
    {
        s = (b * f - c * d) / denominator;
        t = (a * f - b * d) / denominator;
    }
    const AcGePoint3d onFirst = first + firstDirection * s;
    const AcGePoint3d onSecond = second + secondDirection * t;
    return onFirst + (onSecond - onFirst) / 2.0;
}

bool GeomRoundWye::HasSilhouetteLines() const
{
    return RoundFitting::SilhouetteToggle();
}

void GeomRoundWye::Draw(AcGiCommonDraw* draw, const int&, const AcGeVector3d& viewDir, const bool&,
                        const bool& hideOrShade, TKVREntity::DrawType drawType) const
{
    if (draw == nullptr)
        return;
    const RoundFitting::EdgeToggles toggles = RoundFitting::ReadToggles(hideOrShade);
    const Evaluation e = Evaluate();
    if (!(std::fabs(std::sin(e.branchAngle)) >= kMinimumBranchSine))
        return;
    const Layout layout = LayoutOf(e);
    const FittingFrame frame(*this);
    using Axis = FittingFrame::ViewAxis;
    if (frame.FindViewAxis(e.placement, viewDir, hideOrShade, {Axis::kPlusZ, Axis::kMinusZ}) != Axis::kNoAxis)
    {
        const AcGePoint3dArray outline = Outline(e, layout);
        if (DrawsBody(drawType) && FittingFrame::AllFinite(outline))
            GeomHelper::DrawPolygon(draw, e.placement, static_cast<unsigned int>(outline.length()),
                                    outline.asArrayPtr(), false);
        return;
    }
    if (!DrawsBody(drawType))
        return;
    FittingShell shell(true);
    shell.SetVertices(ShellVertices(e, layout));
    AddFaces(shell);
    // The quarter lines: edge 3 of faces 0, 9, 18 and 27 of each group of 36 faces.
    if (toggles.quarterLines)
    {
        for (int group = 0; group < 3; ++group)
            RoundFitting::ShowQuarterLines(shell, 4 * kRing * group);
    }
    // At a quarter turn the branches run on as one straight duct: no crotch seam shows across its walls.
    shell.HideCoplanarSeams();
    shell.Draw(draw, frame, e.placement, toggles.silhouettes, &viewDir);
}
