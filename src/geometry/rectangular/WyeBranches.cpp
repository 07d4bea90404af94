// WyeBranches: the side branches of the rectangular wyes, their outline points and their splitter vanes.
#include "geometry/rectangular/WyeBranches.h"

#include "geometry/FittingFrame.h"
#include "geometry/GeomPrimitiveEvaluation.h"
#include "geometry/ProfilePrism.h"
#include "geometry/SplitterVanes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace
{
// A fan's triangle that turns against the outline by more than this part of the fan's size squared folds
// over its neighbours; one of no extent does not.
constexpr double kFanTolerance = 1e-9;

// Twice the signed area of the triangle a, b, c of the shell's top level seen from +Z: positive when it turns
// counter-clockwise as the outline does.
double Turning(const FittingShell& shell, int a, int b, int c)
{
    const AcGeVector3d ab = shell.Vertex(b) - shell.Vertex(a);
    const AcGeVector3d ac = shell.Vertex(c) - shell.Vertex(a);
    return ab.x * ac.y - ab.y * ac.x;
}

// Whether every triangle of a fan turns as the outline does (a triangle of no extent, where a heel shrank
// to a point, counts as turning so).
bool FanHolds(const FittingShell& shell, const std::vector<std::array<int, 3>>& triangles)
{
    double size = 0.0;
    for (const auto& t : triangles)
        size = std::max({size, shell.Vertex(t[0]).distanceTo(shell.Vertex(t[1])),
                         shell.Vertex(t[0]).distanceTo(shell.Vertex(t[2]))});
    for (const auto& t : triangles)
    {
        if (Turning(shell, t[0], t[1], t[2]) < -kFanTolerance * size * size)
            return false;
    }
    return true;
}

// A branch's part of the top (or, turned over, the bottom) as a strip: the twelve outline points v[0] to
// v[11] walk round it counter-clockwise from the seam v[11]-v[0], v[0] to v[4] along one wall's arc, v[4] to
// v[7] round the outlet, v[7] to v[11] along the other wall's arc. Point k of the first arc is paired with
// point 11 - k of the second, and each pair of rungs bounds two triangles; the outlet's four points the last
// two. The arcs and the outlet show, the rungs and the diagonals do not.
void StripFaces(FittingShell& shell, int first, int n, bool top)
{
    const auto v = [&](int k) { return first + k + (top ? 0 : n); };
    const auto triangle =
        [&](int d, int a, int b, Adesk::UInt8 seamByte, Adesk::UInt8 middleByte, Adesk::UInt8 lastByte)
    {
        if (top)
            shell.AddFace({{d, seamByte}, {a, middleByte}, {b, lastByte}});
        else
            shell.AddFace({{d, lastByte}, {b, middleByte}, {a, seamByte}});
    };
    for (int k = 0; k < 4; ++k)
    {
        triangle(v(11 - k), v(k), v(k + 1), 0, 1, 0);
        triangle(v(11 - k), v(k + 1), v(10 - k), 0, 0, 1);
    }
    triangle(v(7), v(4), v(5), 0, 1, 0);
    triangle(v(7), v(5), v(6), 0, 1, 1);
}

// Twice the area of a face of the shell's top level seen from +Z, signed as Turning.
double TwiceArea(const FittingShell& shell, const int* corners, int count)
{
    double area = 0.0;
    for (int k = 1; k + 1 < count; ++k)
        area += Turning(shell, corners[0], corners[k], corners[k + 1]);
    return area;
}

// Whether the faces of the shell's top level (those whose corners all lie below count) tile the outline of
// its first count points: together they cover its area once, none turning against it or overlapping
// another.
bool TilesTheOutline(const FittingShell& shell, int count)
{
    std::vector<int> outline(static_cast<std::size_t>(count));
    double size = 0.0;
    for (int k = 0; k < count; ++k)
    {
        outline[static_cast<std::size_t>(k)] = k;
        size = std::max(size, shell.Vertex(0).distanceTo(shell.Vertex(k)));
    }
    double covered = 0.0;
    const std::vector<int>& faces = shell.FaceList();
    for (std::size_t f = 0; f < faces.size(); f += static_cast<std::size_t>(faces[f]) + 1)
    {
        const int* corners = faces.data() + f + 1;
        if (std::all_of(corners, corners + faces[f], [&](int c) { return c < count; }))
            covered += std::fabs(TwiceArea(shell, corners, faces[f]));
    }
    return covered <= TwiceArea(shell, outline.data(), count) + kFanTolerance * size * size;
}

// The outline of the shell's first count points (counter-clockwise seen from +Z) cut into triangles by
// clipping ears: a corner whose triangle with its two neighbours turns as the outline does and holds no
// other point is cut off, until three points are left. Where no corner is such an ear, one of no extent
// that holds no other point strictly inside it is taken. Empty when neither is found or the last three
// points turn against the outline (an outline that crosses itself).
std::vector<std::array<int, 3>> Ears(const FittingShell& shell, int count)
{
    double size = 0.0;
    for (int k = 1; k < count; ++k)
        size = std::max(size, shell.Vertex(0).distanceTo(shell.Vertex(k)));
    const double tolerance = kFanTolerance * size * size;
    std::vector<int> left;
    for (int k = 0; k < count; ++k)
        left.push_back(k);
    std::vector<std::array<int, 3>> triangles;
    while (left.size() > 3)
    {
        const std::size_t n = left.size();
        bool clipped = false;
        for (const bool strict : {true, false})
        {
            for (std::size_t i = 0; i < n && !clipped; ++i)
            {
                const int a = left[(i + n - 1) % n];
                const int b = left[i];
                const int c = left[(i + 1) % n];
                const double turn = Turning(shell, a, b, c);
                if (strict ? turn <= tolerance : turn < -tolerance)
                    continue;
                // Strictly: no other point inside the triangle or on its sides; else none strictly inside.
                const double margin = strict ? -tolerance : tolerance;
                const bool holds = std::any_of(left.begin(), left.end(),
                                               [&](int p)
                                               {
                                                   return p != a && p != b && p != c &&
                                                          Turning(shell, a, b, p) > margin &&
                                                          Turning(shell, b, c, p) > margin &&
                                                          Turning(shell, c, a, p) > margin;
                                               });
                if (holds)
                    continue;
                triangles.push_back({a, b, c});
                left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
                clipped = true;
            }
            if (clipped)
                break;
        }
        if (!clipped)
            return {};
    }
    if (Turning(shell, left[0], left[1], left[2]) < -tolerance)
        return {};
    triangles.push_back({left[0], left[1], left[2]});
    return triangles;
}
} // namespace

WyeBranches::WyeBranches(double width, double depth, const Branch& first, const Branch& second)
    : m_dHalfWidth(width / 2.0), m_dLevel(depth / 2.0), m_first(first), m_second(second),
      m_centre1(first.start, width / 2.0 + first.radius, depth / 2.0),
      m_centre2(second.start, -width / 2.0 - second.radius, depth / 2.0)
{
}

void WyeBranches::BranchPoints(AcGePoint3d* points, int step, const Branch& branch, const AcGePoint3d& throat,
                               const AcGePoint3d& centre, const AcGeVector3d& turn,
                               const AcGeVector3d& across) const
{
    // The outlet runs along +X turned with the branch; across it from throat to heel.
    AcGeVector3d along = AcGeVector3d::kXAxis;
    along.rotateBy(branch.angle, turn);
    AcGeVector3d outward = across;
    outward.rotateBy(branch.angle, turn);
    points[0] = throat;
    for (int k = 1; k <= 4; ++k)
        points[k * step] = ProfileOutline::Turned(throat, branch.angle * k / 4.0, centre, turn);
    points[5 * step] = points[4 * step] + along * branch.length;
    points[6 * step] = points[5 * step] + outward * branch.width;
    points[7 * step] = points[6 * step] - along * branch.length;
}

void WyeBranches::Branch2Points(AcGePoint3d* points) const
{
    BranchPoints(points, 1, m_second, AcGePoint3d(m_second.start, -m_dHalfWidth, m_dLevel), m_centre2,
                 -AcGeVector3d::kZAxis, AcGeVector3d::kYAxis);
}

void WyeBranches::Branch1Points(AcGePoint3d* points) const
{
    BranchPoints(points, -1, m_first, AcGePoint3d(m_first.start, m_dHalfWidth, m_dLevel), m_centre1,
                 AcGeVector3d::kZAxis, -AcGeVector3d::kYAxis);
}

void WyeBranches::DrawVanes(AcGiCommonDraw* draw, const TKVREntity* owner,
                            const AcGeMatrix3d& placement) const
{
    SplitterVanes::Draw(draw, owner, placement,
                        {{SplitterVanes::kBranch1Radii, m_centre1, AcGeVector3d::kZAxis,
                          -AcGeVector3d::kYAxis, m_first.angle},
                         {SplitterVanes::kBranch2Radii, m_centre2, -AcGeVector3d::kZAxis,
                          AcGeVector3d::kYAxis, m_second.angle}});
}

void WyeBranches::Draw(AcGiCommonDraw* draw, const GeomBase& wye, const AcGeMatrix3d& placement,
                       const AcGePoint3dArray& outline, const AcGeVector3d& viewDir, bool hideOrShade,
                       TKVREntity::DrawType drawType, bool planWithLineExtras, const PlanPieces& plan,
                       const PrismFaces& faces) const
{
    if (draw == nullptr)
        return;
    const bool silhouettes = FittingFrame::SilhouetteToggle(hideOrShade);
    if (!FittingFrame::AllFinite(outline) || !FittingFrame::AllFinite({m_first.angle, m_second.angle}))
        return;
    const FittingFrame frame(wye);
    double level = 0.0;
    if (ProfilePrism::PlanLevel(frame, placement, viewDir, hideOrShade, 2.0 * m_dLevel, level))
    {
        const bool body = DrawsBody(drawType);
        if (body || planWithLineExtras)
        {
            const AcGePoint3dArray atLevel = ProfilePrism::AtLevel(outline, level);
            const bool polygon = body && frame.Owner()->DrawPolygonInPlan();
            const std::vector<ProfileOutline::Piece> pieces = plan(atLevel, polygon);
            if (polygon)
                ProfileOutline::DrawPiecesAsPolygon(draw, wye, placement, atLevel, pieces);
            else
                ProfileOutline::DrawPieces(draw, placement, atLevel, pieces);
        }
        if (DrawsLineExtras(drawType))
            DrawVanes(draw, frame.Owner(), placement);
        return;
    }
    if (!DrawsBody(drawType))
        return;
    ProfilePrism prism(outline, m_dLevel, -m_dLevel, true);
    faces(prism);
    prism.Draw(draw, frame, placement, silhouettes, &viewDir);
}

void WyeBranches::AddTopAndBottom(FittingShell& shell, int count, int branch1Heel,
                                  std::initializer_list<Face> top, std::initializer_list<Face> bottom,
                                  bool stripsWhereFansFold)
{
    // Each branch is fanned from its crotch end and its outlet's throat corner; where those fans would fold
    // over themselves (branches narrower together than the inlet, whose heels end far along the crotch line)
    // and the wye asks for it, the branch is laid as a strip of rungs instead.
    const int b = branch1Heel;
    std::vector<std::array<int, 3>> firstFans;
    std::vector<std::array<int, 3>> secondFans;
    for (int i = b; i <= b + 3; ++i)
        firstFans.push_back({b + 6, i, i + 1});
    firstFans.push_back({b + 6, b + 4, b + 5});
    for (int i = b + 6; i <= b + 10; ++i)
        firstFans.push_back({b, i, i + 1});
    for (int i = 1; i <= 5; ++i)
        secondFans.push_back({12, i, i + 1});
    secondFans.push_back({6, 7, 8});
    for (int i = 8; i <= 11; ++i)
        secondFans.push_back({6, i, i + 1});
    const bool strips[2] = {stripsWhereFansFold && !FanHolds(shell, firstFans),
                            stripsWhereFansFold && !FanHolds(shell, secondFans)};
    if (stripsWhereFansFold)
    {
        // Where even so the top's faces would not tile the outline (a heel that runs far along the crotch
        // bulges past the line from the crotch to its throat), the outline is cut into triangles whole: its
        // edges show, the cuts across it do not.
        FittingShell trial(true);
        trial.SetVertices(shell.Vertices());
        InletFace(trial, count, true);
        for (const Face& face : top)
            trial.AddFace(face);
        BranchFaces(trial, count, branch1Heel, true, strips);
        const std::vector<std::array<int, 3>> ears =
            TilesTheOutline(trial, count) ? std::vector<std::array<int, 3>>() : Ears(shell, count);
        if (!ears.empty())
        {
            const auto shows = [count](int from, int to)
            { return to == (from + 1) % count ? Adesk::UInt8(1) : Adesk::UInt8(0); };
            for (const auto& [a, b, c] : ears)
                shell.AddFace({{a, shows(a, b)}, {b, shows(b, c)}, {c, shows(c, a)}});
            for (const auto& [a, b, c] : ears)
                shell.AddFace({{count + c, shows(b, c)}, {count + b, shows(a, b)}, {count + a, shows(c, a)}});
            return;
        }
    }
    for (const bool upper : {true, false})
    {
        InletFace(shell, count, upper);
        for (const Face& face : upper ? top : bottom)
            shell.AddFace(face);
        BranchFaces(shell, count, branch1Heel, upper, strips);
    }
}

void WyeBranches::InletFace(FittingShell& shell, int count, bool top)
{
    const int n = count;
    if (top)
        shell.AddFace({{0, 1}, {1, 0}, {n - 2, 1}, {n - 1, 1}});
    else
        shell.AddFace({{2 * n - 1, 1}, {2 * n - 2, 0}, {n + 1, 1}, {n, 1}});
}

void WyeBranches::BranchFaces(FittingShell& shell, int count, int branch1Heel, bool top, const bool strips[2])
{
    const int b = branch1Heel;
    const int n = count;
    if (top)
    {
        if (strips[1])
        {
            StripFaces(shell, 1, n, true);
        }
        else
        {
            // Branch 2: its throat fanned from the crotch side, its outlet from the outlet's throat corner.
            for (int i = 1; i <= 5; ++i)
                shell.AddFace({{12, 0}, {i, 1}, {i + 1, 0}});
            shell.AddFace({{6, 1}, {7, 0}, {8, 0}});
            for (int i = 8; i <= 11; ++i)
                shell.AddFace({{6, 0}, {i, 1}, {i + 1, 0}});
        }
        if (strips[0])
        {
            StripFaces(shell, b, n, true);
        }
        else
        {
            // Branch 1: its heel fanned from its outlet's throat corner, its throat from the crotch side.
            for (int i = b; i <= b + 3; ++i)
                shell.AddFace({{b + 6, 0}, {i, 1}, {i + 1, 0}});
            shell.AddFace({{b + 6, 0}, {b + 4, 1}, {b + 5, 1}});
            for (int i = b + 6; i <= b + 10; ++i)
                shell.AddFace({{b, 0}, {i, 1}, {i + 1, 0}});
        }
        return;
    }
    // The same faces turned over, below.
    if (strips[1])
    {
        StripFaces(shell, 1, n, false);
    }
    else
    {
        for (int i = n + 1; i <= n + 5; ++i)
            shell.AddFace({{n + 12, 0}, {i + 1, 1}, {i, 0}});
        shell.AddFace({{n + 6, 0}, {n + 8, 1}, {n + 7, 1}});
        for (int i = n + 8; i <= n + 11; ++i)
            shell.AddFace({{n + 6, 0}, {i + 1, 1}, {i, 0}});
    }
    if (strips[0])
    {
        StripFaces(shell, b, n, false);
    }
    else
    {
        for (int i = n + b; i <= n + b + 3; ++i)
            shell.AddFace({{n + b + 6, 0}, {i + 1, 1}, {i, 0}});
        shell.AddFace({{n + b + 6, 1}, {n + b + 5, 1}, {n + b + 4, 0}});
        for (int i = n + b + 6; i <= n + b + 10; ++i)
            shell.AddFace({{n + b, 0}, {i + 1, 0}, {i, 0}});
    }
}
