// BodyTriangleCallback: the surface point of the kept mesh nearest a pick point, and the tap or hanger
// placement frame there. Faces seen face-on compete apart from faces seen edge-on, so that a face the pick
// lies over wins against a side face that is nearer only in 3D.
#include "capture/BodyTriangleCallback.h"

#include "ge/AcGeBoundedPlane.h"
#include "ge/AcGeContext.h"

#include <cstdlib>

namespace
{
constexpr double kNoDistance = 99999999999.0;
// An on-plane face is preferred unless an edge-on face is nearer by more than this.
constexpr double kOnPlanePreference = 0.001;
constexpr int kAnyFace = -1;

// The best candidate of one class (faces seen face-on, faces seen edge-on).
struct Candidate
{
    double distance = kNoDistance;
    bool taken = false;
    AcGePoint3d point;
    AcGeVector3d xAxis;
    AcGeVector3d zAxis;
};

// Tap methods 3 and 4 take only downward or upward faces; 0 to 2 take any face; other values none.
bool MethodAccepts(int method, const AcGeVector3d& normal)
{
    switch (method)
    {
    case kAnyFace:
    case TKVREntity::kByFlowAndAngle:
    case TKVREntity::kCircumferenceAtStation:
    case TKVREntity::kNearestSide:
        return true;
    case TKVREntity::kUpperSide:
        return normal.isCodirectionalTo(-AcGeVector3d::kZAxis);
    case TKVREntity::kLowerSide:
        return normal.isCodirectionalTo(AcGeVector3d::kZAxis);
    default:
        return false;
    }
}
} // namespace

bool BodyTriangleCallback::FindNearestTapLocation(const TKVREntity* part, const AcGePoint3d& pick,
                                                  const AcGeVector3d& viewDir, const bool& project,
                                                  AcGeMatrix3d& placement, double& distance,
                                                  TKVREntity::NearestTapMethod method) const
{
    return FindNearestLocation(part, pick, viewDir, project, placement, distance, static_cast<int>(method));
}

bool BodyTriangleCallback::FindNearestHangerLocation(const TKVREntity* part, const AcGePoint3d& pick,
                                                     const AcGeVector3d& viewDir, const bool& project,
                                                     AcGeMatrix3d& placement, AcArray<AcGeVector3d>&,
                                                     double& distance) const
{
    return FindNearestLocation(part, pick, viewDir, project, placement, distance, kAnyFace);
}

bool BodyTriangleCallback::FindNearestLocation(const TKVREntity* part, const AcGePoint3d& pick,
                                               const AcGeVector3d& viewDir, bool project,
                                               AcGeMatrix3d& placement, double& distance, int method) const
{
    if (m_faceList.isEmpty() || part == nullptr)
        return false;
    Candidate onPlane;
    Candidate edgeOn;
    bool found = false;
    bool hit = false;
    const AcGePlane viewPlane(pick, viewDir);

    auto examine = [&](const AcGePoint3d& A, const AcGePoint3d& B, const AcGePoint3d& C)
    {
        // A triangle of no area (corners equal, or three distinct corners on one line) has no normal to
        // give the frame its axis: it takes no part.
        if (!TriangleIsValid(A, B, C) || (B - A).crossProduct(C - A).isZeroLength())
            return;
        const AcGePlane plane(A, B, C);
        const AcGeBoundedPlane parallelogram(A, B, C);
        const AcGeVector3d normal = (A - B).crossProduct(C - B).normal();
        const AcGePoint3d query = normal.isPerpendicularTo(viewDir) ? pick : pick.project(plane, viewDir);
        bool isOnPlane = false;
        if (parallelogram.isOn(query))
        {
            hit = true;
            isOnPlane = true;
        }
        else if (plane.isOn(query))
            isOnPlane = true;
        const AcGePoint3d surface = ClosestPointOnTriangle(query, A, B, C);
        const AcGePoint3d measured = project ? surface.project(viewPlane, viewDir) : surface;
        const double d = pick.distanceTo(measured);
        Candidate& best = isOnPlane ? onPlane : edgeOn;
        if (!(d < best.distance) || !MethodAccepts(method, normal))
            return;
        found = true;
        best.taken = true;
        best.distance = d;
        best.point = surface;
        best.xAxis = -normal;
        best.zAxis = (-normal).crossProduct(B - A).normal();
    };

    for (int p = 0; p < m_faceList.length(); p += std::abs(m_faceList[p]) + 1)
    {
        const int n = m_faceList[p];
        if (n != 3 && n != 4)
            continue;
        const AcGePoint3d& P = m_vertices[m_faceList[p + 1]];
        const AcGePoint3d& Q = m_vertices[m_faceList[p + 2]];
        const AcGePoint3d& R = m_vertices[m_faceList[p + 3]];
        examine(P, Q, R);
        if (n == 4)
            examine(R, m_vertices[m_faceList[p + 4]], P);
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
    AcGeVector3d z = best.zAxis;
    if (x.isPerpendicularTo(AcGeVector3d::kZAxis))
    {
        // A side face: the frame stands upright, at the part's own height when seen from above.
        z = AcGeVector3d::kZAxis;
        if (viewDir.isParallelTo(AcGeVector3d::kZAxis))
            point.z = origin.z;
    }
    else if (x.isParallelTo(AcGeVector3d::kZAxis))
    {
        // A top or bottom face: Z runs across the part's run.
        z = partX.isPerpendicularTo(AcGeVector3d::kZAxis) ? AcGeVector3d::kZAxis.crossProduct(partX).normal()
                                                          : AcGeVector3d::kYAxis;
    }
    const AcGeVector3d y = z.crossProduct(x);
    placement.setCoordSystem(point, x, y, z);
    return true;
}
