// DbCurvePieces: splitting the host's curve entities into segments and conic arcs, and the exact queries on
// them (points, derivatives, closest points, crossings with a line or a ray).
#include "db/DbCurvePieces.h"

#include "db/AcDbCircle.h"
#include "db/AcDbEllipse.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbRay.h"
#include "db/DbGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace DbCurvePieces
{
namespace
{
// Crossings within this distance of a piece's ends are counted on that piece.
constexpr double kParameterSlack = 1e-9;
// Samples of a conic arc from which its closest point is refined.
constexpr int kClosestSamples = 64;
constexpr int kRefineSteps = 60;

// Maps the curve parameter to the conic's angle: a polyline half circle over [2, 3] with rate pi
// is at pi/2 for t = 2.5.
double Angle(const Piece& piece, double t)
{
    return piece.angle0 + piece.rate * (t - piece.start);
}

// end must differ from start, because Point and FirstDeriv divide by the difference.
Piece Segment(double start, double end, const AcGePoint3d& a, const AcGePoint3d& b)
{
    Piece piece;
    piece.start = start;
    piece.end = end;
    piece.a = a;
    piece.b = b;
    return piece;
}

// major and minor carry the radii as their lengths and must be perpendicular, since Crossings
// projects onto each on its own. angle0 is the angle at start, and rate is the change of angle per
// unit of parameter, negative for a clockwise arc.
Piece Conic(double start, double end, const AcGePoint3d& center, const AcGeVector3d& major,
            const AcGeVector3d& minor, double angle0, double rate)
{
    Piece piece;
    piece.conic = true;
    piece.start = start;
    piece.end = end;
    piece.center = center;
    piece.major = major;
    piece.minor = minor;
    piece.angle0 = angle0;
    piece.rate = rate;
    return piece;
}

// The circle of centre, normal and radius as a conic whose angle is the curve's own parameter.
Piece CirclePiece(double start, double end, const AcGePoint3d& center, const AcGeVector3d& normal,
                  double radius)
{
    const AcGeVector3d major = DbGeometry::PointAtAngle(center, normal, radius, 0.0) - center;
    const AcGeVector3d minor =
        DbGeometry::PointAtAngle(center, normal, radius, std::numbers::pi / 2.0) - center;
    return Conic(start, end, center, major, minor, start, 1.0);
}

// A polyline segment from a to b bulging by bulge, over the parameter range [i, i + 1].
Piece PolylinePiece(double i, const AcGePoint3d& a, const AcGePoint3d& b, double bulge,
                    const AcGeVector3d& normal)
{
    const AcGeVector3d chord = b - a;
    const double length = chord.length();
    // A zero bulge would make the sine below zero, and a zero chord has no direction.
    if (bulge == 0.0 || length == 0.0)
        return Segment(i, i + 1.0, a, b);
    // Included angle 4 atan(bulge), counter-clockwise about the normal for a positive bulge; the centre lies
    // left of the chord then.
    const double angle = 4.0 * std::atan(bulge);
    // From (0, 0) to (2, 0) with bulge 0.4142 the angle is pi/2, the radius 2 / (2 * 0.7071) =
    // 1.414, and the centre lies 1 to the left, at (1, 1). A bulge between -1 and 0 makes angle
    // and radius negative, which moves the centre to the right of the chord.
    const double radius = length / (2.0 * std::sin(angle / 2.0));
    const AcGeVector3d left = normal.crossProduct(chord) / length;
    const AcGePoint3d center = a + chord / 2.0 + left * (radius * std::cos(angle / 2.0));
    // major points from the centre to a, so angle 0 is at a, and running through the whole
    // included angle over a parameter length of 1 ends at b.
    const AcGeVector3d major = a - center;
    const AcGeVector3d minor = normal.normal().crossProduct(major);
    return Conic(i, i + 1.0, center, major, minor, 0.0, angle);
}
} // namespace

AcGePoint3d Piece::Point(double t) const
{
    if (!conic)
        return a + (b - a) * ((t - start) / (end - start));
    const double angle = Angle(*this, t);
    return center + major * std::cos(angle) + minor * std::sin(angle);
}

AcGeVector3d Piece::FirstDeriv(double t) const
{
    if (!conic)
        return (b - a) / (end - start);
    const double angle = Angle(*this, t);
    // The factor rate comes from the chain rule: the derivative is by curve parameter, not by
    // angle.
    return (minor * std::cos(angle) - major * std::sin(angle)) * rate;
}

AcGeVector3d Piece::SecondDeriv(double t) const
{
    if (!conic)
        return AcGeVector3d();
    const double angle = Angle(*this, t);
    return (major * std::cos(angle) + minor * std::sin(angle)) * -(rate * rate);
}

double Piece::ClosestParam(const AcGePoint3d& point) const
{
    if (!conic)
    {
        const AcGeVector3d along = b - a;
        const double squared = along.dotProduct(along);
        // Clamped, so a point beyond an end answers that end. With a at x = 0, b at x = 10 and the
        // range [2, 3], a point above x = 4 gives 2.4.
        const double fraction =
            squared == 0.0 ? 0.0 : std::clamp((point - a).dotProduct(along) / squared, 0.0, 1.0);
        return start + fraction * (end - start);
    }
    // The nearest sample, then a narrowing search around it.
    double best = start;
    double bestDistance = std::numeric_limits<double>::max();
    for (int i = 0; i <= kClosestSamples; ++i)
    {
        const double t = start + (end - start) * i / kClosestSamples;
        const double distance = Point(t).distanceTo(point);
        if (distance < bestDistance)
        {
            bestDistance = distance;
            best = t;
        }
    }
    // One sample interval: the search starts between the best sample's neighbours.
    double step = (end - start) / kClosestSamples;
    for (int i = 0; i < kRefineSteps; ++i)
    {
        const double lower = std::max(start, best - step);
        const double upper = std::min(end, best + step);
        if (Point(lower).distanceTo(point) < bestDistance)
        {
            best = lower;
            bestDistance = Point(lower).distanceTo(point);
        }
        else if (Point(upper).distanceTo(point) < bestDistance)
        {
            best = upper;
            bestDistance = Point(upper).distanceTo(point);
        }
        else
            step /= 2.0;
    }
    return best;
}

// Appends the parameters where origin + s direction meets the piece with s >= rayStart. direction
// needn't be a unit vector, so s counts in its lengths.
void Piece::Crossings(const AcGePoint3d& origin, const AcGeVector3d& direction, double rayStart,
                      std::vector<double>& parameters) const
{
    auto keep = [&](double t)
    {
        // The slack catches a crossing that rounding puts just past an end, and the clamp keeps
        // the stored parameter inside the piece.
        if (t >= start - kParameterSlack && t <= end + kParameterSlack)
            parameters.push_back(std::clamp(t, start, end));
    };
    if (!conic)
    {
        // a + u (b - a) = origin + s direction, solved in the plane of the two directions.
        const AcGeVector3d along = b - a;
        const AcGeVector3d normal = along.crossProduct(direction);
        const double squared = normal.dotProduct(normal);
        // Parallel lines give nothing, even when they overlap.
        if (squared == 0.0)
            return;
        const AcGeVector3d offset = origin - a;
        // Divided by the normal's length this is the gap between the two lines, allowed to grow
        // with the distance from the origin to a.
        if (std::fabs(offset.dotProduct(normal)) > 1e-9 * std::sqrt(squared) * (1.0 + offset.length()))
            return;
        // Crossing both sides with one direction removes the other unknown. For a = (0, 0), b =
        // (4, 0), origin (1, -2) and direction (0, 1), squared is 16, u = 4 / 16 = 0.25 and s = 32
        // / 16 = 2.
        const double u = offset.crossProduct(direction).dotProduct(normal) / squared;
        const double s = offset.crossProduct(along).dotProduct(normal) / squared;
        if (s >= rayStart)
            keep(start + u * (end - start));
        return;
    }
    // In the conic's own axes the line is x(s)^2 + y(s)^2 = 1.
    const double majorSquared = major.dotProduct(major);
    const double minorSquared = minor.dotProduct(minor);
    if (majorSquared == 0.0 || minorSquared == 0.0)
        return;
    const AcGeVector3d offset = origin - center;
    // Only a line in the conic's plane is crossed here.
    const AcGeVector3d normal = major.crossProduct(minor).normal();
    if (std::fabs(direction.dotProduct(normal)) > 1e-9 * direction.length() ||
        std::fabs(offset.dotProduct(normal)) > 1e-9 * (1.0 + offset.length()))
        return;
    // Projections divided by the squared lengths, so a point on the conic has x = cos and y = sin
    // of its angle.
    const double x0 = offset.dotProduct(major) / majorSquared;
    const double y0 = offset.dotProduct(minor) / minorSquared;
    const double dx = direction.dotProduct(major) / majorSquared;
    const double dy = direction.dotProduct(minor) / minorSquared;
    const double qa = dx * dx + dy * dy;
    const double qb = 2.0 * (x0 * dx + y0 * dy);
    const double qc = x0 * x0 + y0 * y0 - 1.0;
    const double discriminant = qb * qb - 4.0 * qa * qc;
    if (qa == 0.0 || discriminant < 0.0)
        return;
    const double root = std::sqrt(discriminant);
    const double roots[2] = {(-qb - root) / (2.0 * qa), (-qb + root) / (2.0 * qa)};
    for (int k = 0; k < (root == 0.0 ? 1 : 2); ++k)
    {
        const double s = roots[k];
        if (s < rayStart)
            continue;
        const double angle = std::atan2(y0 + s * dy, x0 + s * dx);
        // The angle taken a whole number of turns into the piece's sweep.
        const double sweep = rate * (end - start);
        // A clockwise piece has a negative sweep, so its lowest angle is at its end. For angle0 =
        // 0 and a sweep of -pi, low is -pi; a crossing at -pi/2 falls half way along, while one at
        // pi/2 lands before start and keep() drops it.
        const double low = std::min(angle0, angle0 + sweep);
        double turned = angle;
        while (turned < low - kParameterSlack)
            turned += 2.0 * std::numbers::pi;
        while (turned > low + 2.0 * std::numbers::pi - kParameterSlack)
            turned -= 2.0 * std::numbers::pi;
        keep(start + (turned - angle0) / rate);
    }
}

// An empty result means the parameters couldn't be read, the type isn't handled, or there is
// nothing to divide, such as a line whose end parameter isn't above its start or a polyline with
// one vertex.
std::vector<Piece> Split(const AcDbCurve& curve)
{
    std::vector<Piece> pieces;
    double start = 0.0;
    double end = 0.0;
    if (curve.getStartParam(start) != Acad::eOk || curve.getEndParam(end) != Acad::eOk)
        return pieces;
    if (const AcDbLine* line = AcDbLine::cast(&curve))
    {
        if (end > start)
            pieces.push_back(Segment(start, end, line->startPoint(), line->endPoint()));
        return pieces;
    }
    if (const AcDbCircle* circle = AcDbCircle::cast(&curve))
    {
        pieces.push_back(CirclePiece(start, end, circle->center(), circle->normal(), circle->radius()));
        return pieces;
    }
    if (const AcDbArc* arc = AcDbArc::cast(&curve))
    {
        pieces.push_back(CirclePiece(start, end, arc->center(), arc->normal(), arc->radius()));
        return pieces;
    }
    if (const AcDbEllipse* ellipse = AcDbEllipse::cast(&curve))
    {
        pieces.push_back(
            Conic(start, end, ellipse->center(), ellipse->majorAxis(), ellipse->minorAxis(), start, 1.0));
        return pieces;
    }
    const AcDbPolyline* polyline = AcDbPolyline::cast(&curve);
    if (polyline == nullptr)
        return pieces;
    const unsigned int count = polyline->numVerts();
    // Tested first because count - 1 would wrap for an empty polyline. Three vertices give pieces
    // [0, 1] and [1, 2], and when closed also [2, 3] back to vertex 0.
    const unsigned int segments = count < 2 ? 0 : (polyline->isClosed() ? count : count - 1);
    for (unsigned int i = 0; i < segments; ++i)
    {
        AcGePoint3d a;
        AcGePoint3d b;
        double bulge = 0.0;
        polyline->getPointAt(i, a);
        polyline->getPointAt((i + 1) % count, b);
        polyline->getBulgeAt(i, bulge);
        pieces.push_back(PolylinePiece(double(i), a, b, bulge, polyline->normal()));
    }
    return pieces;
}

// At a joint the earlier piece is answered: t = 1 belongs to [0, 1]. The pointer leads into pieces
// and is good only while that vector stays unchanged; null means t is outside.
const Piece* At(const std::vector<Piece>& pieces, double t)
{
    for (const Piece& piece : pieces)
        if (t >= piece.start - kParameterSlack && t <= piece.end + kParameterSlack)
            return &piece;
    return nullptr;
}

Acad::ErrorStatus IntersectWithLine(const AcDbCurve& curve, const AcDbEntity* pEnt, AcDb::Intersect intType,
                                    AcGePoint3dArray& points)
{
    AcGePoint3d origin;
    AcGeVector3d direction;
    double rayStart = 0.0;
    if (const AcDbRay* ray = AcDbRay::cast(pEnt))
    {
        origin = ray->basePoint();
        direction = ray->unitDir();
    }
    else if (const AcDbLine* line = AcDbLine::cast(pEnt))
    {
        origin = line->startPoint();
        direction = line->endPoint() - line->startPoint();
        // Zero drops what lies before the start point, and minus infinity lets s take any value.
        rayStart = intType == AcDb::kOnBothOperands ? 0.0 : -std::numeric_limits<double>::infinity();
    }
    else
        return Acad::eNotImplementedYet;
    const std::vector<Piece> pieces = Split(curve);
    if (pieces.empty())
        return Acad::eNotImplementedYet;
    for (const Piece& piece : pieces)
    {
        std::vector<double> parameters;
        piece.Crossings(origin, direction, rayStart, parameters);
        for (double t : parameters)
        {
            const AcGePoint3d point = piece.Point(t);
            // A segment of a line stops at its end point.
            if (const AcDbLine* line = AcDbLine::cast(pEnt);
                line != nullptr && intType == AcDb::kOnBothOperands &&
                (point - origin).length() > direction.length() + AcGeContext::gTol.equalPoint())
                continue;
            // Two pieces meeting at a crossing give it once.
            bool known = false;
            // Points the caller had in the array before count as known too.
            for (const AcGePoint3d& other : points)
                known = known || other.isEqualTo(point);
            if (!known)
                points.append(point);
        }
    }
    return Acad::eOk;
}
} // namespace DbCurvePieces
