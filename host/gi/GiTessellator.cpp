// GiTessellator: world-coordinate line runs and faces of display-list items.
#include "gi/GiTessellator.h"

#include "ge/AcGeMatrix3d.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr double kMaxChordAngle = std::numbers::pi / 36.0; // 5 degrees
// A sweep within rounding of a whole number of chord angles takes that many chords: an arc of a right angle
// through three points comes out a hair over or under it, and must not gain a chord by that.
constexpr double kChordSlack = 1e-9;

// The sign of the sweep does not matter. A right angle takes 18 chords and a full turn 72; at
// least two are used, even for a tiny or zero sweep.
int ChordCount(double sweep)
{
    return std::max(2, static_cast<int>(std::ceil(std::fabs(sweep) / kMaxChordAngle - kChordSlack)));
}

// The average advance of a character, as a fraction of the text height (box estimate only).
constexpr double kCharAdvance = 0.7;

// Curves are flattened in model coordinates and only then brought here, so a transform with
// unequal scales turns a circle's points into those of the right ellipse.
std::vector<AcGePoint3d> ToWorld(const GiDisplayItem& item, const std::vector<AcGePoint3d>& points)
{
    std::vector<AcGePoint3d> out;
    out.reserve(points.size());
    for (const AcGePoint3d& p : points)
        out.push_back(item.modelToWorld * p);
    return out;
}

// Closes an arc according to its arc type (sector: through the centre; chord: straight back).
void AddArc(const GiDisplayItem& item, const AcGePoint3d& center, std::vector<AcGePoint3d> arc,
            GiShape& shape)
{
    // GiArcPoints answers refused input with no points; front() below needs at least one.
    if (arc.empty())
        return;
    // A simple arc matches neither case and stays an open run.
    if (item.arcType == kAcGiArcSector)
    {
        arc.push_back(center);
        arc.push_back(arc.front());
    }
    else if (item.arcType == kAcGiArcChord)
    {
        arc.push_back(arc.front());
    }
    shape.lines.push_back(ToWorld(item, arc));
}

// The outline repeats its first point to close the run, while the face loop does not, because its
// users wrap from the last point to the first. Two points give a line there and back but no face.
void AddPolygon(const GiDisplayItem& item, GiShape& shape)
{
    if (item.points.size() < 2)
        return;
    std::vector<AcGePoint3d> loop = ToWorld(item, item.points);
    std::vector<AcGePoint3d> outline = loop;
    outline.push_back(loop.front());
    shape.lines.push_back(std::move(outline));
    if (loop.size() >= 3)
        shape.faces.push_back(GiFace{{std::move(loop)}});
}

// Edges without a flag are visible, so a short or empty flag list hides nothing beyond its end.
bool EdgeVisible(const GiDisplayItem& item, std::size_t edge)
{
    if (item.edgeVisibility.empty() || edge >= item.edgeVisibility.size())
        return true;
    return item.edgeVisibility[edge] == kAcGiVisible;
}

// The face list is a series of loops, each a count followed by that many vertex indices; a
// negative count marks a hole of the face before it. In 4,0,1,2,3,-3,4,5,6 the square takes edges
// 0 to 3 and its hole edges 4 to 6.
void AddShell(const GiDisplayItem& item, GiShape& shape)
{
    const std::vector<AcGePoint3d> vertices = ToWorld(item, item.points);
    const std::vector<Adesk::Int32>& list = item.faceList;
    std::size_t edge = 0;
    std::size_t i = 0;
    while (i < list.size())
    {
        const Adesk::Int32 entry = list[i];
        // |entry| computed in 64 bits: the most negative count cannot overflow.
        const std::size_t count = static_cast<std::size_t>(std::llabs(static_cast<long long>(entry)));
        // A count running past the end of the list stops the shell; the loops read before it stay
        // in the shape.
        if (count > list.size() - i - 1)
            return;
        std::vector<AcGePoint3d> loop;
        bool valid = true;
        for (std::size_t k = 0; k < count; ++k)
        {
            const Adesk::Int32 index = list[i + 1 + k];
            if (index < 0 || static_cast<std::size_t>(index) >= vertices.size())
            {
                valid = false;
                break;
            }
            loop.push_back(vertices[static_cast<std::size_t>(index)]);
        }
        if (valid && count > 0)
        {
            // The edges are written before the loop is moved into a face below, since it is empty
            // afterwards. A loop of one or two points adds its edges but no face of its own.
            for (std::size_t k = 0; k < count; ++k)
            {
                if (EdgeVisible(item, edge + k))
                    shape.lines.push_back({loop[k], loop[(k + 1) % count]});
            }
            if (entry < 0 && !shape.faces.empty())
                shape.faces.back().loops.push_back(std::move(loop));
            else if (count >= 3)
                shape.faces.push_back(GiFace{{std::move(loop)}});
        }
        // Both counters advance for a skipped loop as well; otherwise the visibility flags of all
        // later edges would be shifted.
        edge += count;
        i += count + 1;
    }
}

void AddMesh(const GiDisplayItem& item, GiShape& shape)
{
    const std::size_t rows = item.rows;
    const std::size_t columns = item.columns;
    // The points must fill the grid exactly, row by row, as at() relies on it. A single row or
    // column passes and gives edges but no faces.
    if (rows < 1 || columns < 1 || item.points.size() != rows * columns)
        return;
    const std::vector<AcGePoint3d> v = ToWorld(item, item.points);
    auto at = [&](std::size_t r, std::size_t c) { return v[r * columns + c]; };
    for (std::size_t r = 0; r + 1 < rows; ++r)
        for (std::size_t c = 0; c + 1 < columns; ++c)
            shape.faces.push_back(GiFace{{{at(r, c), at(r, c + 1), at(r + 1, c + 1), at(r + 1, c)}}});
    // Edges: along the rows first (rows × (columns - 1)), then across ((rows - 1) × columns).
    std::size_t edge = 0;
    // The edge number advances for hidden edges too, keeping step with the flags. With 3 rows of 4
    // columns, edges 0 to 8 run along the rows and 9 to 16 across them.
    for (std::size_t r = 0; r < rows; ++r)
        for (std::size_t c = 0; c + 1 < columns; ++c, ++edge)
            if (EdgeVisible(item, edge))
                shape.lines.push_back({at(r, c), at(r, c + 1)});
    for (std::size_t r = 0; r + 1 < rows; ++r)
        for (std::size_t c = 0; c < columns; ++c, ++edge)
            if (EdgeVisible(item, edge))
                shape.lines.push_back({at(r, c), at(r + 1, c)});
}

AcGeVector3d UnitOr(const AcGeVector3d& v, const AcGeVector3d& fallback)
{
    return v.isZeroLength() ? fallback : v.normal();
}

// Adds no lines or faces, only the four corners of an estimated box. A text of 5 characters,
// height 10 and width factor 1 gives a box 35 long and 10 high.
void AddText(const GiDisplayItem& item, GiShape& shape)
{
    if (item.points.empty())
        return;
    const AcGeVector3d normal = UnitOr(item.normal, AcGeVector3d::kZAxis);
    const AcGeVector3d along = UnitOr(item.direction, normal.perpVector());
    // Normal, along and up are right-handed: with the normal on Z and the text along X, up is Y.
    const AcGeVector3d up = normal.crossProduct(along).normal();
    const double widthFactor = item.width > 0.0 ? item.width : 1.0;
    const double length = kCharAdvance * item.height * widthFactor * static_cast<double>(item.text.size());
    const AcGePoint3d& p = item.points[0];
    shape.boundsOnly.push_back(item.modelToWorld * p);
    shape.boundsOnly.push_back(item.modelToWorld * (p + along * length));
    shape.boundsOnly.push_back(item.modelToWorld * (p + up * item.height));
    shape.boundsOnly.push_back(item.modelToWorld * (p + along * length + up * item.height));
}

// The major axis is the normal's perpendicular vector turned by the tilt, and the minor axis lies
// a quarter turn further about the normal. The points are flattened in model coordinates and
// AddArc closes them by the arc type.
void AddEllipticalArc(const GiDisplayItem& item, GiShape& shape)
{
    if (item.points.empty())
        return;
    const AcGeVector3d normal = UnitOr(item.normal, AcGeVector3d::kZAxis);
    AcGeVector3d major = normal.perpVector().normal();
    major.rotateBy(item.tilt, normal);
    const AcGeVector3d minor = normal.crossProduct(major);
    double sweep = item.endAngle - item.startAngle;
    if (!std::isfinite(sweep))
        return;
    // An end at or before the start means passing through zero: from 270 to 90 degrees the sweep
    // of -180 becomes 180. Equal angles give the full ellipse.
    if (sweep <= 0.0)
        sweep += 2.0 * std::numbers::pi;
    sweep = std::clamp(sweep, 0.0, 2.0 * std::numbers::pi);
    const int segments = ChordCount(sweep);
    std::vector<AcGePoint3d> arc;
    for (int s = 0; s <= segments; ++s)
    {
        // t is the ellipse's parameter, not the angle seen from the centre; the two agree between
        // the quarter points only when both axes are equal.
        const double t = item.startAngle + sweep * s / segments;
        arc.push_back(item.points[0] + major * (item.majorAxis * std::cos(t)) +
                      minor * (item.minorAxis * std::sin(t)));
    }
    AddArc(item, item.points[0], std::move(arc), shape);
}
} // namespace

// The length of startVector is the radius and the sign of the sweep the sense of rotation about
// the normal. Both ends are included, so a full circle has 73 points, the last falling on the
// first. A non-finite sweep or a zero normal gives no points.
std::vector<AcGePoint3d> GiArcPoints(const AcGePoint3d& center, const AcGeVector3d& normal,
                                     const AcGeVector3d& startVector, double sweepAngle)
{
    if (!std::isfinite(sweepAngle) || normal.isZeroLength())
        return {};
    // More than one turn would only retrace the circle; the limit also bounds the number of
    // chords.
    const double sweep = std::clamp(sweepAngle, -2.0 * std::numbers::pi, 2.0 * std::numbers::pi);
    const int segments = ChordCount(sweep);
    const AcGeVector3d axis = normal.normal();
    std::vector<AcGePoint3d> points;
    points.reserve(static_cast<std::size_t>(segments) + 1);
    for (int s = 0; s <= segments; ++s)
    {
        // Each point is turned afresh from the start vector, so rounding does not build up along
        // the arc.
        AcGeVector3d v = startVector;
        v.rotateBy(sweep * s / segments, axis);
        points.push_back(center + v);
    }
    return points;
}

// Newell's sum over every edge, which copes with concave loops and collinear corners where a cross
// product of two edges could fail. A loop running counter-clockwise seen from +Z gives +Z; one
// without area gives the zero vector.
AcGeVector3d GiLoopNormal(const std::vector<AcGePoint3d>& loop)
{
    AcGeVector3d n;
    for (std::size_t i = 0; i < loop.size(); ++i)
    {
        const AcGePoint3d& a = loop[i];
        const AcGePoint3d& b = loop[(i + 1) % loop.size()];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    return n.isZeroLength() ? AcGeVector3d() : n.normal();
}

// The circle's normal points to the side from which a, b, c run counter-clockwise; GiTessellate
// relies on this for three-point arcs. On false the outputs are left untouched.
bool GiCircleThrough(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c, AcGePoint3d& center,
                     AcGeVector3d& normal, double& radius)
{
    const AcGeVector3d ab = b - a;
    const AcGeVector3d ac = c - a;
    const AcGeVector3d n = ab.crossProduct(ac);
    const double n2 = n.lengthSqrd();
    // Refuses collinear or coincident points, for which n vanishes. For longer vectors the test
    // amounts to a sine of at most 1e-12 between ab and ac; the floor of 1.0 makes it absolute for
    // short ones.
    if (n2 <= 1e-24 * std::max(1.0, ab.lengthSqrd() * ac.lengthSqrd()))
        return false;
    // Circumcentre: a + ((|ac|² (n × ab)) + (|ab|² (ac × n))) / (2 |n|²).
    const AcGeVector3d offset =
        (n.crossProduct(ab) * ac.lengthSqrd() + ac.crossProduct(n) * ab.lengthSqrd()) / (2.0 * n2);
    // For (0,0), (2,0), (0,2) n is (0,0,4) and the offset (32,32,0) / 32, so the centre is (1,1)
    // and the radius about 1.414.
    center = a + offset;
    normal = n.normal();
    radius = offset.length();
    return true;
}

// Appends to the shape and clears nothing, so several items can be gathered in one. An item
// lacking the points, radius or direction it needs adds nothing.
void GiTessellate(const GiDisplayItem& item, GiShape& shape)
{
    switch (item.primitive)
    {
    case GiPrimitive::kCircle:
    {
        if (item.points.empty() || item.radius <= 0.0)
            return;
        const AcGeVector3d normal = UnitOr(item.normal, AcGeVector3d::kZAxis);
        shape.lines.push_back(
            ToWorld(item, GiArcPoints(item.points[0], normal, normal.perpVector().normal() * item.radius,
                                      2.0 * std::numbers::pi)));
        return;
    }
    case GiPrimitive::kCircle3P:
    {
        AcGePoint3d center;
        AcGeVector3d normal;
        double radius = 0.0;
        if (item.points.size() < 3 ||
            !GiCircleThrough(item.points[0], item.points[1], item.points[2], center, normal, radius))
            return;
        shape.lines.push_back(
            ToWorld(item, GiArcPoints(center, normal, item.points[0] - center, 2.0 * std::numbers::pi)));
        return;
    }
    case GiPrimitive::kArc:
    {
        // The direction sets where the arc starts, so unlike the normal it has no fallback.
        if (item.points.empty() || item.radius <= 0.0 || item.direction.isZeroLength())
            return;
        const AcGeVector3d normal = UnitOr(item.normal, AcGeVector3d::kZAxis);
        AddArc(item, item.points[0],
               GiArcPoints(item.points[0], normal, item.direction.normal() * item.radius, item.sweepAngle),
               shape);
        return;
    }
    case GiPrimitive::kArc3P:
    {
        AcGePoint3d center;
        AcGeVector3d normal;
        double radius = 0.0;
        if (item.points.size() < 3 ||
            !GiCircleThrough(item.points[0], item.points[1], item.points[2], center, normal, radius))
            return;
        // The normal of start, point, end taken in order makes the arc run counter-clockwise about it.
        const double sweep = (item.points[0] - center).angleTo(item.points[2] - center, normal);
        // Only the first and third points set the sweep; the middle one acts through the normal.
        // Points (1,0), (0,1), (-1,0) give half a turn in 36 chords.
        AddArc(item, center, GiArcPoints(center, normal, item.points[0] - center, sweep), shape);
        return;
    }
    case GiPrimitive::kPolyline:
    case GiPrimitive::kPline:
        if (!item.points.empty())
            shape.lines.push_back(ToWorld(item, item.points));
        return;
    case GiPrimitive::kRowOfDots:
        // Each dot becomes a run of a single point, so users of the lines must accept runs without
        // a segment.
        for (const AcGePoint3d& p : item.points)
            shape.lines.push_back({item.modelToWorld * p});
        return;
    case GiPrimitive::kPolygon:
        AddPolygon(item, shape);
        return;
    case GiPrimitive::kShell:
        AddShell(item, shape);
        return;
    case GiPrimitive::kMesh:
        AddMesh(item, shape);
        return;
    case GiPrimitive::kText:
        AddText(item, shape);
        return;
    case GiPrimitive::kEllipticalArc:
        AddEllipticalArc(item, shape);
        return;
    // These add nothing: xlines and rays have no finite extent, and the eye and display primitives
    // are not given in model coordinates, which modelToWorld expects.
    case GiPrimitive::kXline:
    case GiPrimitive::kRay:
    case GiPrimitive::kPolylineEye:
    case GiPrimitive::kPolygonEye:
    case GiPrimitive::kPolylineDc:
    case GiPrimitive::kPolygonDc:
        return;
    }
}
