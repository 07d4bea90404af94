// ProfilePrism: vertices, caps and walls of an extruded flat profile; ProfileOutline: its points and lines.
#include "geometry/ProfilePrism.h"

#include "geometry/GeomBase.h"
#include "geometry/GeomHelper.h"

#include <vector>

// Turns a flat outline of numbered points into a shell of caps and chosen walls, or into plan
// linework. For the solid, the constructor lays the points down in two layers, top first, and the
// face methods then add faces that index those layers, so they rely on that order. For the plan
// view, PlanLevel picks the height and DrawPlanPolygon flattens the outline to it. The outline
// helpers build profile points or pick them by index, and leave the drawing to GeomHelper.
ProfilePrism::ProfilePrism(const AcGePoint3dArray& profile, double topLevel, double bottomLevel,
                           bool withEdgeData)
    : m_count(profile.length()), m_shell(withEdgeData)
{
    // Room for two caps of n + 1 entries and n walls of 5, a count before the indices each time: 4
    // points give 8 vertices and 30 entries.
    m_shell.Reserve(2 * m_count, 2 * (m_count + 1) + 5 * m_count);
    for (const double level : {topLevel, bottomLevel})
    {
        for (const AcGePoint3d& point : profile)
            m_shell.AddVertex(AcGePoint3d(point.x, point.y, level));
    }
}

void ProfilePrism::AddTopAndBottom()
{
    std::vector<int> top;
    std::vector<int> bottom;
    for (int k = 0; k < m_count; ++k)
    {
        top.push_back(k);
        // Counts down through the lower layer to reverse the winding: with 4 points the bottom
        // reads 7, 6, 5, 4.
        bottom.push_back(2 * m_count - 1 - k);
    }
    m_shell.AddFace(top);
    m_shell.AddFace(bottom);
}

void ProfilePrism::AddWall(int k, bool verticalAtStart, bool verticalAtEnd)
{
    // The last edge wraps to point 0: with 4 points, k = 3 gives the wall 3, 7, 4, 0.
    const int next = (k + 1) % m_count;
    // Each byte belongs to the edge that leaves its vertex, so the flag for the end vertical sits
    // on the lower vertex, next + m_count.
    m_shell.AddFace({{k, Adesk::UInt8(verticalAtStart ? 1 : 0)},
                     {k + m_count, Adesk::UInt8(1)},
                     {next + m_count, Adesk::UInt8(verticalAtEnd ? 1 : 0)},
                     {next, Adesk::UInt8(1)}});
}

void ProfilePrism::AddWalls(std::initializer_list<int> edges)
{
    for (const int k : edges)
        AddWall(k);
}

bool ProfilePrism::PlanLevel(const FittingFrame& frame, const AcGeMatrix3d& placement,
                             const AcGeVector3d& viewDir, bool hideOrShade, double depth, double& level)
{
    using Axis = FittingFrame::ViewAxis;
    const Axis seen = frame.FindViewAxis(placement, viewDir, hideOrShade, {Axis::kPlusZ, Axis::kMinusZ});
    // The caller's level is left untouched here, so it may be read only after a true result.
    if (seen == Axis::kNoAxis)
        return false;
    level = seen == Axis::kPlusZ ? depth / 2.0 : -depth / 2.0;
    return true;
}

void ProfilePrism::DrawPlanPolygon(AcGiCommonDraw* draw, const AcGeMatrix3d& placement,
                                   const AcGePoint3dArray& profile, double level)
{
    ProfileOutline::DrawClosed(draw, placement, AtLevel(profile, level));
}

void ProfilePrism::DrawPrism(AcGiCommonDraw* draw, const FittingFrame& frame, const AcGeMatrix3d& placement,
                             const AcGePoint3dArray& profile, double depth, std::initializer_list<int> walls)
{
    ProfilePrism prism(profile, depth / 2.0, -depth / 2.0, false);
    prism.AddTopAndBottom();
    prism.AddWalls(walls);
    prism.Draw(draw, frame, placement);
}

AcGePoint3dArray ProfilePrism::AtLevel(const AcGePoint3dArray& profile, double level)
{
    AcGePoint3dArray points;
    points.setPhysicalLength(profile.length());
    for (const AcGePoint3d& point : profile)
        points.append(AcGePoint3d(point.x, point.y, level));
    return points;
}

AcGePoint3d ProfileOutline::Turned(const AcGePoint3d& point, double angle, const AcGePoint3d& centre,
                                   const AcGeVector3d& axis)
{
    AcGePoint3d turned = point;
    turned.rotateBy(angle, axis, centre);
    return turned;
}

// The angle between the two vectors comes without a sign, so the cross product measured along axis
// supplies the direction. Exactly opposite vectors give zero there and turn counter-clockwise
// about axis. The end points themselves are not written, and a negative step fills the array
// backwards: first 5 with step -1 writes 5, 4, 3.
void ProfileOutline::BlendedArc(AcGePoint3d* points, int first, int step, const AcGePoint3d& centre,
                                const AcGePoint3d& from, const AcGePoint3d& to, const AcGeVector3d& axis)
{
    const AcGeVector3d start = from - centre;
    const AcGeVector3d end = to - centre;
    // The shorter way round from one to the other: against the axis when the end lies that way.
    const double sweep =
        start.crossProduct(end).dotProduct(axis) < 0.0 ? -end.angleTo(start) : end.angleTo(start);
    const AcGeVector3d outward = start.normal();
    for (int k = 1; k <= 3; ++k)
    {
        // Radii of 8 and 12 give 9, 10 and 11; with a sweep of 90 degrees these lie at 22.5, 45
        // and 67.5 degrees.
        const double radius = ((4 - k) * start.length() + k * end.length()) / 4.0;
        points[first + (k - 1) * step] = Turned(centre + outward * radius, sweep * k / 4.0, centre, axis);
    }
}

void ProfileOutline::DrawPolyline(AcGiCommonDraw* draw, const AcGeMatrix3d& placement,
                                  const AcGePoint3dArray& profile, const std::vector<int>& indices)
{
    AcGePoint3dArray points;
    points.setPhysicalLength(static_cast<int>(indices.size()));
    for (const int i : indices)
        points.append(profile[i]);
    GeomHelper::DrawPolyline(draw, placement, static_cast<unsigned int>(points.length()), points.asArrayPtr(),
                             nullptr, -1);
}

void ProfileOutline::DrawClosed(AcGiCommonDraw* draw, const AcGeMatrix3d& placement,
                                const AcGePoint3dArray& points)
{
    GeomHelper::DrawPolygon(draw, placement, static_cast<unsigned int>(points.length()), points.asArrayPtr(),
                            false);
}

void ProfileOutline::DrawArc(AcGiCommonDraw* draw, const AcGeMatrix3d& placement,
                             const AcGePoint3dArray& profile, int start, int middle, int end)
{
    GeomHelper::DrawCircularArc(draw, placement, profile[start], profile[middle], profile[end],
                                kAcGiArcSimple);
}

AcGePoint3dArray ProfileOutline::Array(const AcGePoint3d* points, int count)
{
    AcGePoint3dArray array;
    array.setPhysicalLength(count);
    for (int i = 0; i < count; ++i)
        array.append(points[i]);
    return array;
}

void ProfileOutline::DrawPieces(AcGiCommonDraw* draw, const AcGeMatrix3d& placement,
                                const AcGePoint3dArray& profile, const std::vector<Piece>& pieces)
{
    for (const Piece& piece : pieces)
    {
        // An arc piece must list at least three indices, as start, middle and end; further ones
        // are ignored.
        if (piece.arc)
            DrawArc(draw, placement, profile, piece.points[0], piece.points[1], piece.points[2]);
        else
            DrawPolyline(draw, placement, profile, piece.points);
    }
}

void ProfileOutline::DrawPiecesAsPolygon(AcGiCommonDraw* draw, const GeomBase& geometry,
                                         const AcGeMatrix3d& placement, const AcGePoint3dArray& profile,
                                         const std::vector<Piece>& pieces)
{
    AcGePoint3dArray polygon;
    for (const Piece& piece : pieces)
    {
        if (piece.arc)
        {
            geometry.AppendArcPoints(polygon, profile[piece.points[0]], profile[piece.points[1]],
                                     profile[piece.points[2]]);
            continue;
        }
        for (const int i : piece.points)
            polygon.append(profile[i]);
    }
    // The pieces must end on the starting point, or a real corner is lost: 0, 1, 2, 0 leaves 0, 1,
    // 2. The test keeps removeLast off an empty array when there are no pieces.
    if (!polygon.isEmpty())
        polygon.removeLast();
    DrawClosed(draw, placement, polygon);
}
