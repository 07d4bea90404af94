// GeomBoxParker: evaluation and drawing of the rectangular run that ends in a quarter-round turn and leaves
// through its throat-side wall: the plan outline seen along local Z, the fixed 22-vertex shell otherwise.
#include "geometry/FittingFrame.h"
#include "geometry/GeomHelper.h"
#include "geometry/GeomPrimitiveEvaluation.h"
#include "geometry/rectangular/GeomBoxParker.h"

#include <cmath>

namespace
{
// The heel arc in steps of 15 degrees: turn points 1 to 5 between its ends.
constexpr int kTurnSteps = 6;
constexpr double kTurnStep = 0.2617993877991494;
constexpr double kSin45 = 0.7071067811865476;
constexpr int kVertexCount = 22;
// Edges that join an inner turn point to its level's fan centre or to its partner on the other level:
// seams inside the curved heel and the flat top and bottom.
constexpr int kHiddenEdges[] = {13, 17, 21, 23, 24, 25, 27, 30, 31, 33, 34, 35, 37, 40, 41,
                                43, 44, 45, 47, 50, 51, 53, 54, 55, 57, 60, 61, 64, 65, 70};

struct Parker
{
    double width = 1.0;
    double inletDepth = 1.0;
    double length = 1.0;
    double outletWidth = 1.0;
    double outletDepth = 1.0;
    double outletRise = 0.0;
    AcGeMatrix3d placement;
};

// Top level 0 to 10, bottom level 11 to 21: the heel wall, the turn points, the outlet's far and near edges,
// the turn's centre and the throat corner at the inlet.
AcGePoint3dArray Vertices(const Parker& p)
{
    const double W = p.width;
    const double L = p.length;
    AcGePoint3dArray vertices;
    vertices.setPhysicalLength(kVertexCount);
    for (const double sign : {1.0, -1.0})
    {
        const double z1 = sign * p.inletDepth / 2;
        const double z2 = p.outletRise + sign * p.outletDepth / 2;
        vertices.append(AcGePoint3d(0, -W / 2, z1));
        vertices.append(AcGePoint3d(L, -W / 2, z1));
        // Depth and centre height change linearly with the step from the inlet's to the outlet's.
        for (int j = 1; j < kTurnSteps; ++j)
        {
            const double angle = j * kTurnStep;
            vertices.append(AcGePoint3d(L + W * std::sin(angle), W / 2 - W * std::cos(angle),
                                        ((kTurnSteps - j) * z1 + j * z2) / kTurnSteps));
        }
        vertices.append(AcGePoint3d(L + W, W / 2, z2));
        vertices.append(AcGePoint3d(L + W - p.outletWidth, W / 2, z2));
        vertices.append(AcGePoint3d(L, W / 2, z1));
        vertices.append(AcGePoint3d(0, W / 2, z1));
    }
    return vertices;
}

FittingShell Shell(const AcGePoint3dArray& vertices)
{
    FittingShell shell(true);
    shell.SetVertices(vertices);
    // The straight piece: heel wall, top, bottom.
    shell.AddFace({0, 11, 12, 1});
    shell.AddFace({0, 1, 9, 10});
    shell.AddFace({11, 21, 20, 12});
    // The turn: a top fan triangle, a heel wall facet and a bottom fan triangle per 15-degree step.
    for (int j = 1; j <= kTurnSteps; ++j)
    {
        shell.AddFace({j, j + 1, 9});
        shell.AddFace({j, j + 11, j + 12, j + 1});
        shell.AddFace({j + 12, j + 11, 20});
    }
    // The throat-side wall as one face around the outlet opening, its top and bottom edges reaching the end
    // of the turn.
    shell.AddFace({10, 9, 7, 8, 19, 18, 20, 21});
    for (const int edge : kHiddenEdges)
        shell.SetEdgeVisibility(edge, 0);
    return shell;
}
} // namespace

void GeomBoxParker::EvaluateData(double& width, double& inletDepth, double& length, double& outletWidth,
                                 double& outletDepth, double& outletRise, AcGeMatrix3d& placement) const
{
    const FittingFrame frame(*this);
    if (!frame.HasOwner())
        return;
    AcGePoint3d origin;
    AcGeVector3d axis;
    frame.Point(m_strOrigin, origin);
    frame.Vector(m_strAxis, axis);
    frame.Number(m_strWidth, width);
    frame.Number(m_strInletDepth, inletDepth);
    frame.Number(m_strLength, length);
    frame.Number(m_strOutletWidth, outletWidth);
    frame.Number(m_strOutletDepth, outletDepth);
    frame.Number(m_strOutletRise, outletRise);
    placement = FittingFrame::DirectionAsZPlacement(origin, axis);
}

void GeomBoxParker::Draw(AcGiCommonDraw* draw, const int&, const AcGeVector3d& viewDir, const bool&,
                         const bool& hideOrShade, TKVREntity::DrawType drawType) const
{
    if (draw == nullptr || !DrawsBody(drawType))
        return;
    Parker p;
    EvaluateData(p.width, p.inletDepth, p.length, p.outletWidth, p.outletDepth, p.outletRise, p.placement);
    const AcGePoint3dArray vertices = Vertices(p);
    if (!FittingFrame::AllFinite(vertices) || FittingFrame::IsDegenerate(p.placement))
        return;
    const FittingFrame frame(*this);
    using Axis = FittingFrame::ViewAxis;
    const Axis seen = frame.FindViewAxis(p.placement, viewDir, hideOrShade, {Axis::kPlusZ, Axis::kMinusZ});
    if (seen == Axis::kNoAxis)
    {
        Shell(vertices).Draw(draw, frame, p.placement);
        return;
    }
    // The plan outline at the top or bottom level; the outlet opening does not show in it.
    const bool top = seen == Axis::kPlusZ;
    const double W = p.width;
    const double L = p.length;
    const double z1 = top ? p.inletDepth / 2 : -p.inletDepth / 2;
    const double z2 = top ? p.outletDepth / 2 + p.outletRise : p.outletRise - p.outletDepth / 2;
    if (L > 0.0)
    {
        const AcGePoint3d straight[] = {AcGePoint3d(L, W / 2, z1), AcGePoint3d(0, W / 2, z1),
                                        AcGePoint3d(0, -W / 2, z1), AcGePoint3d(L, -W / 2, z1)};
        GeomHelper::DrawPolyline(draw, p.placement, 4, straight, nullptr, -1);
    }
    const AcGePoint3d throat[] = {AcGePoint3d(L, -W / 2, z1), AcGePoint3d(L, W / 2, z1),
                                  AcGePoint3d(L + W, W / 2, z2)};
    GeomHelper::DrawPolyline(draw, p.placement, 3, throat, nullptr, -1);
    GeomHelper::DrawCircularArc(draw, p.placement, AcGePoint3d(L, -W / 2, z1),
                                AcGePoint3d(L + W * kSin45, W / 2 - W * kSin45, (z1 + z2) / 2),
                                AcGePoint3d(L + W, W / 2, z2), kAcGiArcSimple);
}
