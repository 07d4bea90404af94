// GeomBoxOffsetRadius: evaluation and drawing of the rectangular radius offset: an S of two opposite radius
// bends between a straight inlet and a straight outlet. Its points are built in the part's coordinates and
// drawn with the identity: a plan outline seen from above or below, the 44-vertex shell otherwise.
#include "geometry/FittingFrame.h"
#include "geometry/GeomHelper.h"
#include "geometry/GeomPrimitiveEvaluation.h"
#include "geometry/rectangular/GeomBoxOffsetRadius.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace
{
constexpr const wchar_t* kDepthPlaneOn = L"Yes";
// Bends turning less than this (radians) are no bends: the wall stays straight.
constexpr double kStraightBend = 1e-4;
constexpr int kOutlinePoints = 22;
constexpr int kShellVertices = 44;
// The first bend's outer wall in six steps, the second's inner wall in two.
constexpr double kOuterSteps = 6.0;

struct Offset
{
    double inletWidth = 1.0;
    double inletDepth = 1.0;
    double inletLength = 1.0;
    double outletWidth = 1.0;
    double outletDepth = 1.0;
    double outletLength = 1.0;
    double length = 1.0;
    double offset = 1.0;
    double rise = 0.0;
    bool inletHidden = false;
    bool outletHidden = false;
    AcGeMatrix3d placement;
};

// One wall's two bends: the turn of each, the centre line's radius, which way the wall shifts (+1 toward +Y,
// -1 toward -Y) and whether it has any bend at all.
struct Wall
{
    double angle = 0.0;
    double radius = 0.0;
    double sense = 1.0;
    bool straight = true;
};

// The centre line of one path of the S from its start to its end: two equal arcs turning by the same angle
// and back, of the radius that spans the chord. The run (L - L1 - L2) is taken as the chord's own extent
// along X, so that a path with no sideways shift has a ratio of exactly 1 and stays straight: computed in
// another order the two round apart, the ratio comes out above 1 and asin answers NaN.
Wall PathWall(const AcGePoint3d& start, const AcGePoint3d& end, double wallWidth)
{
    const double chord = start.distanceTo(end);
    const double run = end.x - start.x;
    Wall wall;
    wall.angle = 2.0 * (std::numbers::pi / 2 - std::asin(std::clamp(run / chord, -1.0, 1.0)));
    wall.radius = chord / (4.0 * std::sin(wall.angle / 2));
    wall.sense = end.y < start.y ? -1.0 : 1.0;
    // Both wall radii are 0 for a bend of no turn; both 0 only for no turn or no width and radius.
    const bool noTurn = std::fabs(wall.angle) < kStraightBend;
    wall.straight = noTurn || (wall.radius - wallWidth / 2 == 0.0 && wall.radius + wallWidth / 2 == 0.0);
    return wall;
}

// The point moved along local Z onto the plane through a, b and c; unchanged when that plane stands upright.
AcGePoint3d OntoPlaneAlongZ(const AcGePoint3d& point, const AcGePoint3d& a, const AcGePoint3d& b,
                            const AcGePoint3d& c)
{
    const AcGeVector3d normal = (b - a).crossProduct(c - a);
    if (normal.z == 0.0)
        return point;
    const double z = a.z - (normal.x * (point.x - a.x) + normal.y * (point.y - a.y)) / normal.z;
    return AcGePoint3d(point.x, point.y, z);
}

// The 22 outline points of the top level in local coordinates: 0 to 10 along the -Y wall from inlet to
// outlet, 11 to 21 back along the +Y wall.
AcGePoint3dArray OutlinePoints(const Offset& o, Wall& plusY, Wall& minusY)
{
    const double W1 = o.inletWidth;
    const double W2 = o.outletWidth;
    const double L1 = o.inletLength;
    const double L = o.length;
    const double S = o.offset;
    const double x2 = L - o.outletLength;
    const double z1 = o.inletDepth / 2;
    const double z2 = o.outletDepth / 2 + o.rise;
    // Path 1 carries the +Y wall, path 2 the -Y wall; the narrower end sets the centre lines' width.
    AcGePoint3d a, b, c, d;
    double wallWidth = W1;
    if (W2 >= W1)
    {
        a.set(L1, 0, 0);
        b = a;
        c.set(x2, S + (W2 - W1) / 2, 0);
        d.set(x2, S - (W2 - W1) / 2, 0);
    }
    else
    {
        a.set(L1, (W1 - W2) / 2, 0);
        b.set(L1, -(W1 - W2) / 2, 0);
        c.set(x2, S, 0);
        d = c;
        wallWidth = W2;
    }
    plusY = PathWall(a, c, wallWidth);
    minusY = PathWall(b, d, wallWidth);

    AcGePoint3dArray p;
    p.setLogicalLength(kOutlinePoints);
    p[0].set(0, -W1 / 2, z1);
    p[1].set(L1, -W1 / 2, z1);
    p[9].set(x2, S - W2 / 2, z2);
    p[10].set(L, S - W2 / 2, z2);
    p[11].set(L, S + W2 / 2, z2);
    p[12].set(x2, S + W2 / 2, z2);
    p[20].set(L1, W1 / 2, z1);
    p[21].set(0, W1 / 2, z1);
    for (int j = 2; j <= 6; ++j)
        p[j] = p[1];
    p[7] = p[8] = p[9];
    for (int j = 13; j <= 17; ++j)
        p[j] = p[12];
    p[18] = p[19] = p[20];
    // Each wall turns first toward the side it shifts to and then back: its first bend's centre lies the
    // centre line's radius to that side of its path's start, its second bend's as far to the other side of
    // the path's end, and both bends turn by the angle in that wall's own sense (counter-clockwise about +Z
    // for a wall that shifts toward +Y). Every wall thus runs on steadily from its start to its end.
    const AcGeVector3d up = AcGeVector3d::kZAxis;
    if (!minusY.straight)
    {
        const double turn = minusY.sense * minusY.angle;
        const AcGeVector3d toCentre = AcGeVector3d::kYAxis * (minusY.sense * minusY.radius);
        const AcGePoint3d f = AcGePoint3d(b.x, b.y, z1) + toCentre;
        const AcGePoint3d g = AcGePoint3d(d.x, d.y, z1) - toCentre;
        for (int j = 1; j <= 5; ++j)
            p[1 + j] = AcGePoint3d(p[1]).rotateBy(j * turn / kOuterSteps, up, f);
        p[7] = AcGePoint3d(p[9]).rotateBy(turn, up, g);
        p[8] = AcGePoint3d(p[9]).rotateBy(turn / 2, up, g);
    }
    if (!plusY.straight)
    {
        const double turn = plusY.sense * plusY.angle;
        const AcGeVector3d toCentre = AcGeVector3d::kYAxis * (plusY.sense * plusY.radius);
        const AcGePoint3d h = AcGePoint3d(a.x, a.y, z1) + toCentre;
        const AcGePoint3d l = AcGePoint3d(c.x, c.y, z1) - toCentre;
        for (int j = 1; j <= 5; ++j)
            p[12 + j] = AcGePoint3d(p[12]).rotateBy(j * turn / kOuterSteps, up, l);
        p[18] = AcGePoint3d(p[20]).rotateBy(turn, up, h);
        p[19] = AcGePoint3d(p[20]).rotateBy(turn / 2, up, h);
    }
    // With a rise the arcs' middle and end points follow the sloping top.
    if (o.rise != 0.0)
    {
        for (const int k : {4, 7, 8, 15, 18, 19})
            p[k] = OntoPlaneAlongZ(p[k], p[1], p[9], p[20]);
    }
    return p;
}

AcGePoint3dArray ToPart(const AcGeMatrix3d& placement, const AcGePoint3dArray& local)
{
    return FittingSearch::Transformed(local, placement);
}

void DrawLine(AcGiCommonDraw* draw, const AcGePoint3dArray& p, int first, int second)
{
    const AcGePoint3d line[] = {p[first], p[second]};
    GeomHelper::DrawPolyline(draw, AcGeMatrix3d::kIdentity, 2, line, nullptr, -1);
}

// A wall of the S: its two arcs (start to joint through middle, joint to end through turn), or one line.
void DrawWall(AcGiCommonDraw* draw, const AcGePoint3dArray& p, const Wall& wall, int start, int middle,
              int joint, int turn, int end)
{
    if (wall.straight)
    {
        DrawLine(draw, p, start, end);
        return;
    }
    GeomHelper::DrawCircularArc(draw, AcGeMatrix3d::kIdentity, p[start], p[middle], p[joint], kAcGiArcSimple);
    GeomHelper::DrawCircularArc(draw, AcGeMatrix3d::kIdentity, p[joint], p[turn], p[end], kAcGiArcSimple);
}

// The S's wall as arc points: the first arc without its last point, then the second; or its two ends.
void AppendWall(const GeomBase& geometry, AcGePoint3dArray& polygon, const AcGePoint3dArray& p,
                const Wall& wall, int start, int middle, int joint, int turn, int end)
{
    if (wall.straight)
    {
        polygon.append(p[start]);
        polygon.append(p[end]);
        return;
    }
    geometry.AppendArcPoints(polygon, p[start], p[middle], p[joint]);
    if (!polygon.isEmpty())
        polygon.removeLast();
    geometry.AppendArcPoints(polygon, p[joint], p[turn], p[end]);
}

void DrawPolygon(AcGiCommonDraw* draw, const AcGePoint3dArray& p, std::initializer_list<int> indices)
{
    AcGePoint3dArray points;
    for (const int index : indices)
        points.append(p[index]);
    GeomHelper::DrawPolygon(draw, AcGeMatrix3d::kIdentity, static_cast<unsigned int>(points.length()),
                            points.asArrayPtr(), false);
}

void DrawPlan(AcGiCommonDraw* draw, const GeomBase& geometry, const Offset& o, const AcGePoint3dArray& p,
              const Wall& plusY, const Wall& minusY, bool top)
{
    const bool inlet = o.inletLength > 0.0;
    const bool outlet = o.outletLength > 0.0;
    if (geometry.m_pOwner->DrawPolygonInPlan())
    {
        if (inlet)
            DrawPolygon(draw, p, {0, 1, 20, 21});
        AcGePoint3dArray s;
        AppendWall(geometry, s, p, minusY, 1, 4, 7, 8, 9);
        AppendWall(geometry, s, p, plusY, 12, 15, 18, 19, 20);
        GeomHelper::DrawPolygon(draw, AcGeMatrix3d::kIdentity, static_cast<unsigned int>(s.length()),
                                s.asArrayPtr(), false);
        if (outlet)
            DrawPolygon(draw, p, {9, 10, 11, 12});
        return;
    }
    // The level changes across the fitting: the ends of the straight pieces show.
    const bool levelsDiffer = top ? o.inletDepth / 2 != o.outletDepth / 2 + o.rise
                                  : -o.inletDepth / 2 != o.rise - o.outletDepth / 2;
    if (inlet)
        DrawLine(draw, p, 0, 1);
    DrawWall(draw, p, minusY, 1, 4, 7, 8, 9);
    if (outlet)
        DrawLine(draw, p, 9, 10);
    if (!o.outletHidden)
        DrawLine(draw, p, 11, 10);
    if (outlet)
        DrawLine(draw, p, 11, 12);
    DrawWall(draw, p, plusY, 12, 15, 18, 19, 20);
    if (inlet)
        DrawLine(draw, p, 20, 21);
    if (!o.inletHidden)
        DrawLine(draw, p, 0, 21);
    if (inlet && levelsDiffer)
        DrawLine(draw, p, 1, 20);
    if (outlet && levelsDiffer)
        DrawLine(draw, p, 9, 12);
}

// Forty quads around the S, its straight pieces and its two walls; no faces over the inlet or outlet.
FittingShell Shell(const Offset& o, const AcGePoint3dArray& vertices)
{
    using E = Adesk::UInt8;
    const E on = 1;
    const E off = 0;
    const E I = o.inletHidden ? 0 : 1;
    const E Q = o.outletHidden ? 0 : 1;
    FittingShell shell(true);
    shell.SetVertices(vertices);
    // Top of the S.
    shell.AddFace({{1, on}, {2, off}, {19, on}, {20, I}});
    for (int j = 2; j <= 7; ++j)
        shell.AddFace({{j, on}, {j + 1, off}, {20 - j, on}, {21 - j, off}});
    shell.AddFace({{8, on}, {9, Q}, {12, on}, {13, off}});
    // Bottom of the S.
    shell.AddFace({{42, on}, {41, off}, {24, on}, {23, I}});
    for (int j = 41; j >= 36; --j)
        shell.AddFace({{j, on}, {j - 1, off}, {66 - j, on}, {65 - j, off}});
    shell.AddFace({{35, on}, {34, Q}, {31, on}, {30, off}});
    // The straight pieces, top and bottom.
    shell.AddFace({{0, on}, {1, I}, {20, on}, {21, I}});
    shell.AddFace({{43, on}, {42, I}, {23, on}, {22, I}});
    shell.AddFace({{9, on}, {10, Q}, {11, on}, {12, off}});
    shell.AddFace({{34, on}, {33, Q}, {32, on}, {31, off}});
    // The -Y wall.
    shell.AddFace({{0, I}, {22, on}, {23, I}, {1, on}});
    shell.AddFace({{1, I}, {23, on}, {24, off}, {2, on}});
    for (int j = 2; j <= 7; ++j)
        shell.AddFace({{j, off}, {j + 22, on}, {j + 23, off}, {j + 1, on}});
    shell.AddFace({{8, off}, {30, on}, {31, Q}, {9, on}});
    shell.AddFace({{9, Q}, {31, on}, {32, Q}, {10, on}});
    // The +Y wall.
    shell.AddFace({{11, Q}, {33, on}, {34, Q}, {12, on}});
    shell.AddFace({{12, Q}, {34, on}, {35, off}, {13, on}});
    for (int j = 13; j <= 18; ++j)
        shell.AddFace({{j, off}, {j + 22, on}, {j + 23, off}, {j + 1, on}});
    shell.AddFace({{19, off}, {41, on}, {42, I}, {20, on}});
    shell.AddFace({{20, I}, {42, on}, {43, I}, {21, on}});
    // Where a level or a wall runs on flat across the end of a straight piece, no seam shows there.
    shell.HideCoplanarSeams();
    return shell;
}

// The 44 shell vertices in local coordinates: the top level, then the same points lowered by the depth of
// their end, the sloping walls' inner points laid onto each level's plane.
AcGePoint3dArray ShellVertices(const Offset& o, const AcGePoint3dArray& top)
{
    AcGePoint3dArray v = top;
    v.setPhysicalLength(kShellVertices);
    for (int k = 0; k < kOutlinePoints; ++k)
    {
        const bool outletEnd = k >= 9 && k <= 12;
        v.append(top[k] - AcGeVector3d::kZAxis * (outletEnd ? o.outletDepth : o.inletDepth));
    }
    for (int k = 2; k <= 8; ++k)
    {
        v[k] = OntoPlaneAlongZ(v[k], v[1], v[9], v[20]);
        v[k + 11] = OntoPlaneAlongZ(v[k + 11], v[1], v[9], v[20]);
        v[k + 22] = OntoPlaneAlongZ(v[k + 22], v[23], v[31], v[42]);
        v[k + 33] = OntoPlaneAlongZ(v[k + 33], v[23], v[31], v[42]);
    }
    return v;
}
} // namespace

void GeomBoxOffsetRadius::EvaluateData(double& inletWidth, double& inletDepth, double& inletLength,
                                       double& outletWidth, double& outletDepth, double& outletLength,
                                       double& length, double& offset, double& rise, bool& inletEdgesHidden,
                                       bool& outletEdgesHidden, AcGeMatrix3d& placement) const
{
    const FittingFrame frame(*this);
    if (!frame.HasOwner())
        return;
    frame.Number(m_strInletWidth, inletWidth);
    frame.Number(m_strInletDepth, inletDepth);
    frame.Number(m_strInletLength, inletLength);
    frame.Number(m_strOutletWidth, outletWidth);
    frame.Number(m_strOutletDepth, outletDepth);
    frame.Number(m_strOutletLength, outletLength);
    frame.Number(m_strLength, length);
    frame.Number(m_strOffset, offset);
    frame.Number(m_strOutletRise, rise);
    frame.Flag(m_strInletEdgesHidden, inletEdgesHidden);
    frame.Flag(m_strOutletEdgesHidden, outletEdgesHidden);
    CString depthPlane;
    frame.Text(m_strDepthPlane, depthPlane);
    AcGePoint3d origin;
    AcGeVector3d axis;
    frame.Point(m_strOrigin, origin);
    frame.Vector(m_strAxis, axis);
    AcGePoint3d unused;
    AcGeVector3d x0, y0, z0;
    FittingFrame::DirectionAsZPlacement(origin, axis).getCoordSystem(unused, x0, y0, z0);
    AcGeVector3d y = y0;
    AcGeVector3d z = z0;
    if (depthPlane != kDepthPlaneOn)
    {
        // The offset is kept positive: a negative one turns the frame a half turn about X.
        if (offset < 0.0)
        {
            offset = -offset;
            rise = -rise;
            y = -y0;
            z = -z0;
        }
    }
    else
    {
        // The S turns into the depth plane: the old depths act as widths, the old offset becomes the rise.
        std::swap(inletWidth, inletDepth);
        std::swap(outletWidth, outletDepth);
        const double oldOffset = offset;
        if (rise < 0.0)
        {
            offset = -rise;
            rise = oldOffset;
            y = -z0;
            z = y0;
        }
        else
        {
            offset = rise;
            rise = -oldOffset;
            y = z0;
            z = -y0;
        }
    }
    placement.setCoordSystem(origin, x0, y, z);
}

void GeomBoxOffsetRadius::Draw(AcGiCommonDraw* draw, const int&, const AcGeVector3d& viewDir, const bool&,
                               const bool& hideOrShade, TKVREntity::DrawType drawType) const
{
    if (draw == nullptr)
        return;
    Offset o;
    EvaluateData(o.inletWidth, o.inletDepth, o.inletLength, o.outletWidth, o.outletDepth, o.outletLength,
                 o.length, o.offset, o.rise, o.inletHidden, o.outletHidden, o.placement);
    Wall plusY;
    Wall minusY;
    const AcGePoint3dArray top = OutlinePoints(o, plusY, minusY);
    const AcGePoint3dArray local = ShellVertices(o, top);
    // A path with no extent at all (no run and no shift) has no bend angle (0 / 0): nothing to draw.
    if (!FittingFrame::AllFinite(local) || FittingFrame::IsDegenerate(o.placement))
        return;
    const FittingFrame frame(*this);
    if (!hideOrShade && frame.HasOwner())
    {
        const AcGeVector3d z = frame.WorldAxis(o.placement, FittingFrame::kPlusZ);
        if (viewDir.isParallelTo(AcGeVector3d::kZAxis, AcGeContext::gTol) &&
            z.isParallelTo(viewDir, AcGeContext::gTol))
        {
            if (!DrawsBody(drawType))
                return;
            AcGePoint3dArray plan = ToPart(o.placement, top);
            const bool fromBelow = z.isEqualTo(-viewDir, AcGeContext::gTol);
            if (fromBelow)
            {
                for (AcGePoint3d& point : plan)
                    point.z = -o.inletDepth / 2;
            }
            DrawPlan(draw, *this, o, plan, plusY, minusY, !fromBelow);
            return;
        }
    }
    if (!DrawsBody(drawType))
        return;
    Shell(o, ToPart(o.placement, local)).Draw(draw, frame, AcGeMatrix3d::kIdentity);
}
