// GeomBoxParker: evaluation and drawing of the rectangular run that ends in a quarter-round turn and leaves
// through its throat-side wall: the plan outline seen along local Z, the fixed 22-vertex shell otherwise.
#include "geometry/FittingFrame.h"
#include "geometry/GeomHelper.h"
#include "geometry/GeomPrimitiveEvaluation.h"
#include "geometry/rectangular/GeomBoxParker.h"

#include <cmath>
#include <initializer_list>
#include <vector>

namespace
{
// The heel arc in steps of 15 degrees: turn points 1 to 5 between its ends.
constexpr int kTurnSteps = 6;
constexpr double kTurnStep = 0.2617993877991494;
constexpr double kSin45 = 0.7071067811865476;
constexpr int kVertexCount = 22;
// An outlet this close to the turn's radius (relative to it) spans the whole turn.
constexpr double kWholeTurn = 1e-9;
// The vertices the faces name: the top level's throat corner at the inlet, the turn's centre, and the
// outlet's far and near top edges; the bottom level's are these plus kBottom.
constexpr int kBottom = 11;
constexpr int kFarEdge = 7;
constexpr int kNearEdge = 8;
constexpr int kCentre = 9;
constexpr int kThroatCorner = 10;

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

// Where the outlet's near edge lies along the throat-side wall: inside the turn (the usual case), at the
// turn's start, or back along the straight piece (an outlet wider than the turn), where it can open no more
// of the wall than the straight piece has, nor reach back past the inlet. An outlet of no width opens
// nothing.
enum class NearEdge
{
    kNoOpening,
    kInTurn,
    kAtTurnStart,
    kOnStraight,
    kAtInlet,
};

NearEdge NearEdgeOf(const Parker& p)
{
    const double W = p.width;
    const double w = p.outletWidth;
    if (!(w > 0.0))
        return NearEdge::kNoOpening;
    if (std::fabs(w - W) <= kWholeTurn * std::fabs(W))
        return NearEdge::kAtTurnStart;
    if (w < W)
        return NearEdge::kInTurn;
    return w < W + p.length ? NearEdge::kOnStraight : NearEdge::kAtInlet;
}

// Whether the straight piece's throat side takes the outlet's levels: an outlet whose near edge lies at or
// before the turn's start (short of the inlet), deeper, shallower or higher than the inlet. The opening is
// then the outlet's section, its top and bottom edges level from the near edge to the end of the turn, and
// the straight piece's top and bottom slope across to them from the inlet and the heel side.
bool Stepped(const Parker& p)
{
    const NearEdge near = NearEdgeOf(p);
    return (near == NearEdge::kAtTurnStart || near == NearEdge::kOnStraight) &&
           (p.outletRise + p.outletDepth / 2 != p.inletDepth / 2 ||
            p.outletRise - p.outletDepth / 2 != -p.inletDepth / 2);
}

// Top level 0 to 10, bottom level 11 to 21: the heel wall, the turn points, the outlet's far and near edges,
// the turn's centre and the throat corner at the inlet. An outlet whose near edge lies at or before the
// turn's start has that edge on the straight piece's top and bottom edges (at the inlet at the farthest),
// where the straight piece's throat side is stepped to the outlet's levels, the turn's centre with it;
// without an opening it stands at the far edge.
AcGePoint3dArray Vertices(const Parker& p)
{
    const double W = p.width;
    const double L = p.length;
    const NearEdge near = NearEdgeOf(p);
    double nearX = L + W - p.outletWidth;
    if (near == NearEdge::kNoOpening)
        nearX = L + W;
    else if (near == NearEdge::kAtTurnStart)
        nearX = L;
    else if (near == NearEdge::kAtInlet)
        nearX = 0.0;
    const bool onStraight =
        near == NearEdge::kAtTurnStart || near == NearEdge::kOnStraight || near == NearEdge::kAtInlet;
    const bool stepped = Stepped(p);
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
        vertices.append(AcGePoint3d(nearX, W / 2, onStraight && !stepped ? z1 : z2));
        vertices.append(AcGePoint3d(L, W / 2, stepped ? z2 : z1));
        vertices.append(AcGePoint3d(0, W / 2, z1));
    }
    return vertices;
}

// An inner turn point (2 to 6 on top, 13 to 17 below) joined to its level's fan centre, to its partner on
// the other level, or to the outlet's near edge where that splits the turn's last fan triangle: a seam in
// the curved heel or the flat top and bottom, drawn hidden. So is the heel-side inlet corner joined to the
// turn's centre or the near edge, across a stepped straight piece's top or bottom. Every other edge shows.
bool IsSeam(int a, int b)
{
    const auto across = [](int corner, int other)
    {
        const int level = corner == kBottom ? kBottom : 0;
        return (corner == 0 || corner == kBottom) && (other == kCentre + level || other == kNearEdge + level);
    };
    if (across(a, b) || across(b, a))
        return true;
    const auto inner = [](int v) { return (v >= 2 && v <= 6) || (v >= 2 + kBottom && v <= 6 + kBottom); };
    const auto joins = [](int v, int other)
    {
        const int level = v >= kBottom ? kBottom : 0;
        return other == kCentre + level || other == kNearEdge + level || other == v + kBottom ||
               other == v - kBottom;
    };
    return (inner(a) && joins(a, b)) || (inner(b) && joins(b, a));
}

void AddFace(FittingShell& shell, std::initializer_list<int> corners)
{
    std::vector<int> list(corners);
    shell.AddFace(list);
    const int last = shell.EdgeCount() - static_cast<int>(list.size());
    for (std::size_t k = 0; k < list.size(); ++k)
    {
        if (IsSeam(list[k], list[(k + 1) % list.size()]))
            shell.SetEdgeVisibility(last + static_cast<int>(k), 0);
    }
}

// The straight piece (heel wall, top, bottom), a top fan triangle, a heel wall facet and a bottom fan
// triangle per 15-degree step of the turn, and the throat-side wall up to the outlet's near edge. The wall's
// top and bottom edges reach the near edge, where the opening begins: the face that holds that edge on its
// side is split there, so that the wall, the top and the bottom meet edge to edge around the opening. Seams
// between faces of one plane are hidden.
FittingShell Shell(const Parker& p, const AcGePoint3dArray& vertices)
{
    const NearEdge near = NearEdgeOf(p);
    const int b = kBottom;
    FittingShell shell(true);
    shell.SetVertices(vertices);
    AddFace(shell, {0, b, b + 1, 1});
    if (Stepped(p))
    {
        // The top and bottom slope across to the outlet's levels: fans from the heel-side inlet corner.
        AddFace(shell, {0, 1, kCentre});
        if (near == NearEdge::kOnStraight)
        {
            AddFace(shell, {0, kCentre, kNearEdge});
            AddFace(shell, {0, kNearEdge, kThroatCorner});
            AddFace(shell, {b, kThroatCorner + b, kNearEdge + b});
            AddFace(shell, {b, kNearEdge + b, kCentre + b});
        }
        else
        {
            AddFace(shell, {0, kCentre, kThroatCorner});
            AddFace(shell, {b, kThroatCorner + b, kCentre + b});
        }
        AddFace(shell, {b, kCentre + b, b + 1});
    }
    else if (near == NearEdge::kOnStraight)
    {
        AddFace(shell, {0, 1, kCentre, kNearEdge});
        AddFace(shell, {0, kNearEdge, kThroatCorner});
        AddFace(shell, {b, kThroatCorner + b, kNearEdge + b});
        AddFace(shell, {b, kNearEdge + b, kCentre + b, b + 1});
    }
    else
    {
        AddFace(shell, {0, 1, kCentre, kThroatCorner});
        AddFace(shell, {b, kThroatCorner + b, kCentre + b, b + 1});
    }
    for (int j = 1; j <= kTurnSteps; ++j)
    {
        const bool split = j == kTurnSteps && near == NearEdge::kInTurn;
        if (split)
        {
            AddFace(shell, {j, j + 1, kNearEdge});
            AddFace(shell, {j, kNearEdge, kCentre});
        }
        else
        {
            AddFace(shell, {j, j + 1, kCentre});
        }
        AddFace(shell, {j, j + b, j + b + 1, j + 1});
        if (split)
        {
            AddFace(shell, {j + b + 1, j + b, kNearEdge + b});
            AddFace(shell, {kNearEdge + b, j + b, kCentre + b});
        }
        else
        {
            AddFace(shell, {j + b + 1, j + b, kCentre + b});
        }
    }
    switch (near)
    {
    case NearEdge::kNoOpening:
        AddFace(shell, {kThroatCorner, kCentre, kFarEdge, kFarEdge + b, kCentre + b, kThroatCorner + b});
        break;
    case NearEdge::kInTurn:
        AddFace(shell, {kThroatCorner, kCentre, kNearEdge, kNearEdge + b, kCentre + b, kThroatCorner + b});
        break;
    case NearEdge::kAtTurnStart:
        AddFace(shell, {kThroatCorner, kCentre, kCentre + b, kThroatCorner + b});
        break;
    case NearEdge::kOnStraight:
        AddFace(shell, {kThroatCorner, kNearEdge, kNearEdge + b, kThroatCorner + b});
        break;
    case NearEdge::kAtInlet:
        // The opening takes the whole wall.
        break;
    }
    shell.HideCoplanarSeams();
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
        Shell(p, vertices).Draw(draw, frame, p.placement);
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
