// BodyTriangleCallback: the surface point of the kept mesh nearest a pick point, and the tap or hanger
// placement frame there. Faces seen face-on compete apart from faces seen edge-on, so that a face the pick
// lies over wins against a side face that is nearer only in 3D. Each body face competes as a whole, whatever
// triangles it was cut into, and ties go the way part terms decide: the answer moves with the part.
#include "capture/BodyTriangleCallback.h"

#include "ge/AcGeBoundedPlane.h"
#include "ge/AcGeContext.h"

#include <algorithm>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace
{
constexpr double kNoDistance = 99999999999.0;
// An on-plane face is preferred unless an edge-on face is nearer by more than this.
constexpr double kOnPlanePreference = 0.001;
// A triangle narrower than this share of its longest side is a needle: it covers no area to speak of, and
// its normal comes from the rounding of its corners more than from the surface.
constexpr double kNeedleShare = 1e-6;
// Faces whose normals lie within this angle (radians) of the one most nearly up or down tie with it; a
// face within it of standing upright or lying level counts as such when the frame is set up. A part far from
// the origin has its corners rounded more coarsely: a level face's normal then leans by about 1e-12.
constexpr double kFacingTie = 1e-6;
// Distances (and coordinates in part terms) closer than this share of themselves, and as much again of a
// drawing unit, tie. The mesh is only as exact as its corner merging (1e-8): a pick on a symmetric part's
// plane of symmetry is as near two faces, and which comes out nearer by a hair is the rounding of where the
// part stands and which nearby corners that rounding merged.
constexpr double kTie = 1e-7;
// A coordinate's rounding as a share of itself, with room for the few operations a projection takes.
constexpr double kCoordinateRounding = 1e-14;
// Whether the body lies beyond a point is asked from this far off the surface: a share of the body's size,
// and a share of the coordinates' size for the rounding far from the origin.
constexpr double kClearanceShare = 1e-7;
constexpr double kClearanceRounding = 1e-11;
// A ray closer than this (as a share of the triangle's sides) to running along a triangle does not meet it;
// one that passes within this share of a triangle's edges meets it (a ray that grazes an edge is blocked
// whichever way the rounding goes).
constexpr double kParallelRay = 1e-12;
constexpr double kEdgeGraze = 1e-9;
// A face whose nearest point has the body beyond it offers, in turn, the point of it nearest these shares of
// the way from there towards its middle (a point where it meets a wall rising over it is hidden, a point a
// little off that edge is not).
constexpr double kTowardsMiddle[] = {0.001, 0.01, 0.1, 0.5, 1.0};

// The best candidate of one class (faces seen face-on, faces seen edge-on).
struct Candidate
{
    double distance = kNoDistance;
    bool taken = false;
    AcGePoint3d point;
    AcGeVector3d xAxis;
    AcGeVector3d zAxis;
    int face = -1;
};

// -1 when a comes before b coordinate by coordinate (coordinates within the tie passed over), 1 when after,
// 0 when they tie throughout.
int Order(const AcGeVector3d& a, const AcGeVector3d& b)
{
    const double pairs[3][2] = {{a.x, b.x}, {a.y, b.y}, {a.z, b.z}};
    for (const auto& [u, v] : pairs)
    {
        if (std::fabs(u - v) > kTie * (1.0 + std::fabs(u) + std::fabs(v)))
            return u < v ? -1 : 1;
    }
    return 0;
}

// Whether the candidate takes the place of the best so far: nearer, or as near and first in part terms (by
// surface point, then X axis, then Z axis), so that a tie goes the same way wherever the part stands and
// however its faces are cut into triangles.
bool Replaces(const Candidate& candidate, const Candidate& best, const AcGeMatrix3d& toPart)
{
    const double tie = kTie * (1.0 + best.distance);
    if (!best.taken || candidate.distance < best.distance - tie)
        return true;
    if (candidate.distance > best.distance + tie)
        return false;
    int order = Order((toPart * candidate.point).asVector(), (toPart * best.point).asVector());
    if (order == 0)
        order = Order(toPart * candidate.xAxis, toPart * best.xAxis);
    if (order == 0)
        order = Order(toPart * candidate.zAxis, toPart * best.zAxis);
    return order < 0;
}

// A triangle with area: its corners distinct, and as wide as a share of its length.
bool HasArea(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c)
{
    if (!BodyTriangleCallback::TriangleIsValid(a, b, c))
        return false;
    const double longest = std::max({a.distanceTo(b), b.distanceTo(c), c.distanceTo(a)});
    const double width = (b - a).crossProduct(c - a).length() / longest;
    return width > kNeedleShare * longest;
}

// Calls visit(A, B, C, polygon) for the candidate triangles of the face list: a triangle as it is, a
// quadrilateral P, Q, R, S as (P, Q, R) and (R, S, P); polygon counts the kept polygons.
template <typename Visit>
void ForEachCandidate(const AcArray<int>& faceList, const AcArray<AcGePoint3d>& vertices, Visit visit)
{
    int polygon = 0;
    for (int p = 0; p < faceList.length(); p += std::abs(faceList[p]) + 1, ++polygon)
    {
        const int n = faceList[p];
        if (n != 3 && n != 4)
            continue;
        const AcGePoint3d& P = vertices[faceList[p + 1]];
        const AcGePoint3d& Q = vertices[faceList[p + 2]];
        const AcGePoint3d& R = vertices[faceList[p + 3]];
        visit(P, Q, R, polygon);
        if (n == 4)
            visit(R, vertices[faceList[p + 4]], P, polygon);
    }
}
} // namespace

bool BodyTriangleCallback::FindNearestTapLocation(const TKVREntity* part, const AcGePoint3d& pick,
                                                  const AcGeVector3d& viewDir, const bool& project,
                                                  AcGeMatrix3d& placement, double& distance,
                                                  TKVREntity::NearestTapMethod method) const
{
    if (method == TKVREntity::kUpperSide || method == TKVREntity::kLowerSide)
        return FindNearestOnSide(part, pick, viewDir, project, placement, distance,
                                 method == TKVREntity::kUpperSide ? 1.0 : -1.0);
    // 0 to 2 take any face, other values none.
    if (method != TKVREntity::kByFlowAndAngle && method != TKVREntity::kCircumferenceAtStation &&
        method != TKVREntity::kNearestSide)
        return false;
    return FindNearestLocation(part, pick, viewDir, project, placement, distance, nullptr, nullptr);
}

bool BodyTriangleCallback::FindNearestHangerLocation(const TKVREntity* part, const AcGePoint3d& pick,
                                                     const AcGeVector3d& viewDir, const bool& project,
                                                     AcGeMatrix3d& placement, AcArray<AcGeVector3d>&,
                                                     double& distance) const
{
    return FindNearestLocation(part, pick, viewDir, project, placement, distance, nullptr, nullptr);
}

std::vector<double> BodyTriangleCallback::FaceAngles(double sign) const
{
    // Each face's outward area vector, summed over its triangles with area.
    std::vector<AcGeVector3d> outward(static_cast<size_t>(m_faceCount));
    ForEachCandidate(m_faceList, m_vertices,
                     [&](const AcGePoint3d& A, const AcGePoint3d& B, const AcGePoint3d& C, int polygon)
                     {
                         if (HasArea(A, B, C))
                             outward[static_cast<size_t>(m_polygonFaces[polygon])] +=
                                 (B - A).crossProduct(C - A);
                     });
    const AcGeVector3d wanted = AcGeVector3d::kZAxis * sign;
    std::vector<double> angle(outward.size(), kNoDistance);
    for (size_t f = 0; f < outward.size(); ++f)
    {
        if (!outward[f].isZeroLength())
            angle[f] = outward[f].angleTo(wanted);
    }
    return angle;
}

bool BodyTriangleCallback::IsClearBeyond(const AcGePoint3d& point, const AcGeVector3d& direction,
                                         double clearance) const
{
    const AcGePoint3d from = point + direction * clearance;
    bool clear = true;
    auto meets = [&](const AcGePoint3d& A, const AcGePoint3d& B, const AcGePoint3d& C)
    {
        if (!HasArea(A, B, C))
            return false;
        const AcGeVector3d e1 = B - A;
        const AcGeVector3d e2 = C - A;
        const AcGeVector3d p = direction.crossProduct(e2);
        const double det = e1.dotProduct(p);
        // A triangle the ray runs along (a wall standing in its plane) is not met.
        if (std::fabs(det) <= kParallelRay * e1.length() * e2.length())
            return false;
        const AcGeVector3d s = from - A;
        const double u = s.dotProduct(p) / det;
        if (u < -kEdgeGraze || u > 1.0 + kEdgeGraze)
            return false;
        const AcGeVector3d q = s.crossProduct(e1);
        const double v = direction.dotProduct(q) / det;
        if (v < -kEdgeGraze || u + v > 1.0 + kEdgeGraze)
            return false;
        return e2.dotProduct(q) / det > 0.0;
    };
    ForEachCandidate(m_faceList, m_vertices,
                     [&](const AcGePoint3d& A, const AcGePoint3d& B, const AcGePoint3d& C, int)
                     { clear = clear && !meets(A, B, C); });
    for (size_t i = 0; clear && i + 2 < m_rejectedTriangles.size(); i += 3)
        clear = !meets(m_rejectedTriangles[i], m_rejectedTriangles[i + 1], m_rejectedTriangles[i + 2]);
    return clear;
}

std::vector<AcGePoint3d> BodyTriangleCallback::FaceMiddles() const
{
    // The area-weighted middles of the triangles with area, whatever the cut.
    std::vector<AcGeVector3d> sums(static_cast<size_t>(m_faceCount));
    std::vector<double> areas(sums.size(), 0.0);
    ForEachCandidate(m_faceList, m_vertices,
                     [&](const AcGePoint3d& A, const AcGePoint3d& B, const AcGePoint3d& C, int polygon)
                     {
                         if (!HasArea(A, B, C))
                             return;
                         const size_t face = static_cast<size_t>(m_polygonFaces[polygon]);
                         const double area = (B - A).crossProduct(C - A).length();
                         sums[face] += (A.asVector() + B.asVector() + C.asVector()) * (area / 3.0);
                         areas[face] += area;
                     });
    std::vector<AcGePoint3d> middles(sums.size());
    for (size_t f = 0; f < sums.size(); ++f)
    {
        if (areas[f] > 0.0)
            middles[f] = AcGePoint3d::kOrigin + sums[f] / areas[f];
    }
    return middles;
}

BodyTriangleCallback::SideClearance BodyTriangleCallback::ClearanceTowards(double sign) const
{
    // The ray starts a hair off the surface: a share of the body's size, and the rounding of coordinates far
    // from the origin.
    SideClearance side;
    side.sign = sign;
    side.middles = FaceMiddles();
    if (m_vertices.isEmpty())
        return side;
    AcGePoint3d low = m_vertices[0], high = m_vertices[0];
    for (const AcGePoint3d& v : m_vertices)
    {
        low.set(std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z));
        high.set(std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z));
    }
    const double reach = std::max({std::fabs(low.x), std::fabs(low.y), std::fabs(low.z), std::fabs(high.x),
                                   std::fabs(high.y), std::fabs(high.z)});
    side.clearance = kClearanceShare * low.distanceTo(high) + kClearanceRounding * reach;
    return side;
}

AcGePoint3d BodyTriangleCallback::NearestOnFace(int face, const AcGePoint3d& point) const
{
    AcGePoint3d nearest = point;
    double gap = kNoDistance;
    ForEachCandidate(m_faceList, m_vertices,
                     [&](const AcGePoint3d& A, const AcGePoint3d& B, const AcGePoint3d& C, int polygon)
                     {
                         if (m_polygonFaces[polygon] != face || !HasArea(A, B, C))
                             return;
                         const AcGePoint3d on = ClosestPointOnTriangle(point, A, B, C);
                         if (on.distanceTo(point) < gap)
                         {
                             gap = on.distanceTo(point);
                             nearest = on;
                         }
                     });
    return nearest;
}

bool BodyTriangleCallback::FindNearestOnSide(const TKVREntity* part, const AcGePoint3d& pick,
                                             const AcGeVector3d& viewDir, bool project,
                                             AcGeMatrix3d& placement, double& distance, double sign) const
{
    // The faces most nearly facing the side asked for (within a hair of it) offer their points; where the
    // body lies beyond every such point (the face is under another part of the body), the faces next most
    // nearly facing that way are asked, and so on while a face still looks that way at all.
    const std::vector<double> angles = FaceAngles(sign);
    const SideClearance side = ClearanceTowards(sign);
    std::vector<bool> facing(angles.size(), false);
    double below = -1.0;
    while (true)
    {
        double level = kNoDistance;
        for (const double angle : angles)
        {
            if (angle > below + kFacingTie)
                level = std::min(level, angle);
        }
        if (level > std::numbers::pi / 2 + kFacingTie)
            return false;
        for (size_t f = 0; f < angles.size(); ++f)
            facing[f] = angles[f] <= level + kFacingTie;
        if (FindNearestLocation(part, pick, viewDir, project, placement, distance, &facing, &side))
            return true;
        below = level;
    }
}

bool BodyTriangleCallback::FindNearestLocation(const TKVREntity* part, const AcGePoint3d& pick,
                                               const AcGeVector3d& viewDir, bool project,
                                               AcGeMatrix3d& placement, double& distance,
                                               const std::vector<bool>* faces,
                                               const SideClearance* side) const
{
    if (m_faceList.isEmpty() || part == nullptr)
        return false;
    Candidate onPlane;
    Candidate edgeOn;
    bool found = false;
    bool hit = false;
    const AcGePlane viewPlane(pick, viewDir);
    const AcGeMatrix3d toPart = part->WcsXform().inverse();
    auto accepts = [&](int polygon)
    { return faces == nullptr || (*faces)[static_cast<size_t>(m_polygonFaces[polygon])]; };

    // Each body face offers the point of it nearest the pick seen along the view (of the triangles it is cut
    // into, the one that comes nearest the pick's projection onto it), in its class: how the modeler cuts a
    // face into triangles does not change what the face offers.
    struct Offer
    {
        Candidate candidate;
        double gap = kNoDistance; // from the pick's projection onto the face to the point
    };
    std::vector<Offer> offers(2 * static_cast<size_t>(m_faceCount));
    // Far from the origin the corners are rounded more coarsely: a face seen edge-on is so within a hair, and
    // a point projected onto a face lies on it within the rounding of the coordinates there.
    AcGeTol rounding;
    rounding.setEqualVector(kFacingTie);
    rounding.setEqualPoint(AcGeContext::gTol.equalPoint() +
                           kCoordinateRounding *
                               std::max({std::fabs(pick.x), std::fabs(pick.y), std::fabs(pick.z)}));
    auto examine = [&](const AcGePoint3d& A, const AcGePoint3d& B, const AcGePoint3d& C, int polygon)
    {
        // A triangle of no area to speak of has no normal of its own to give the frame its axis: it takes
        // no part.
        if (!HasArea(A, B, C))
            return;
        const AcGePlane plane(A, B, C);
        const AcGeBoundedPlane parallelogram(A, B, C);
        const AcGeVector3d normal = (A - B).crossProduct(C - B).normal();
        const AcGePoint3d query =
            normal.isPerpendicularTo(viewDir, rounding) ? pick : pick.project(plane, viewDir);
        bool isOnPlane = false;
        if (parallelogram.isOn(query, rounding))
        {
            hit = true;
            isOnPlane = true;
        }
        else if (plane.isOn(query, rounding))
            isOnPlane = true;
        if (!accepts(polygon))
            return;
        const int face = m_polygonFaces[polygon];
        Offer& offer = offers[2 * static_cast<size_t>(face) + (isOnPlane ? 1 : 0)];
        const AcGePoint3d point = ClosestPointOnTriangle(query, A, B, C);
        const double gap = query.distanceTo(point);
        if (!(gap < offer.gap - kTie * (1.0 + offer.gap)))
            return;
        offer.gap = gap;
        Candidate& candidate = offer.candidate;
        candidate.taken = true;
        candidate.face = face;
        candidate.point = point;
        candidate.distance = pick.distanceTo(project ? point.project(viewPlane, viewDir) : point);
        candidate.xAxis = -normal;
        // Across the face's own first side (not the triangle's, which depends on the cut); the triangle's
        // where a warped face's first side leaves its plane square to it.
        const AcGeVector3d across = (-normal).crossProduct(m_faceFirstSides[face]);
        candidate.zAxis = (across.isZeroLength() ? (-normal).crossProduct(B - A) : across).normal();
    };
    ForEachCandidate(m_faceList, m_vertices, examine);
    // A point on a side of the body must have nothing of the body beyond it that way.
    // The face's point, or the first point towards its middle, with nothing of the body beyond it.
    auto clearOffer = [&](Candidate& candidate, int face)
    {
        const AcGeVector3d beyond = AcGeVector3d::kZAxis * side->sign;
        if (IsClearBeyond(candidate.point, beyond, side->clearance))
            return true;
        const AcGePoint3d start = candidate.point;
        for (const double share : kTowardsMiddle)
        {
            const AcGePoint3d point =
                NearestOnFace(face, start + (side->middles[static_cast<size_t>(face)] - start) * share);
            if (IsClearBeyond(point, beyond, side->clearance))
            {
                candidate.point = point;
                candidate.distance = pick.distanceTo(project ? point.project(viewPlane, viewDir) : point);
                return true;
            }
        }
        return false;
    };
    for (size_t k = 0; k < offers.size(); ++k)
    {
        Candidate candidate = offers[k].candidate;
        Candidate& best = k % 2 == 1 ? onPlane : edgeOn;
        if (!candidate.taken || (side != nullptr && !clearOffer(candidate, static_cast<int>(k / 2))))
            continue;
        if (Replaces(candidate, best, toPart))
        {
            found = true;
            best = candidate;
        }
    }
    if (!found)
        return false;
    // A pick over a face prefers the face-on class, but only when a face of that class was accepted: the
    // hit may come from a face the method refused, and an empty record has no frame.
    const bool takeOnPlane =
        onPlane.taken && (hit || onPlane.distance < edgeOn.distance - kOnPlanePreference);
    const Candidate& best = takeOnPlane ? onPlane : edgeOn;
    distance = best.distance;

    AcGePoint3d origin;
    AcGeVector3d partX, partY, partZ;
    part->WcsXform().getCoordSystem(origin, partX, partY, partZ);
    const AcGeVector3d& x = best.xAxis;
    AcGePoint3d point = best.point;
    if (!takeOnPlane)
    {
        // A face seen edge-on shows no depth along the view: the point stands at the part's own depth (its
        // own height, seen from above), or where the face comes nearest that depth when it does not reach
        // it. Taken from the part's origin, the place moves and turns with the part.
        const AcGeVector3d along = viewDir.normal(AcGeContext::gTol);
        point = NearestOnFace(best.face, point + along * along.dotProduct(origin - point));
    }
    AcGeVector3d z = best.zAxis;
    AcGeTol upright;
    upright.setEqualVector(kFacingTie);
    if (x.isPerpendicularTo(AcGeVector3d::kZAxis, upright))
    {
        // A side face: the frame stands upright.
        z = AcGeVector3d::kZAxis;
    }
    else if (x.isParallelTo(AcGeVector3d::kZAxis, upright))
    {
        // A top or bottom face: Z runs across the part's run.
        z = partX.isPerpendicularTo(AcGeVector3d::kZAxis, upright)
                ? AcGeVector3d::kZAxis.crossProduct(partX).normal()
                : AcGeVector3d::kYAxis;
    }
    const AcGeVector3d y = z.crossProduct(x);
    placement.setCoordSystem(point, x, y, z);
    return true;
}
