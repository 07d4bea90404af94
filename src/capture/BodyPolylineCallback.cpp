// BodyPolylineCallback: segment filters, duplicate removal and the two ways of handing the segments back.
#include "capture/BodyPolylineCallback.h"

#include "capture/BodyContainment.h"
#include "ge/AcGeTol.h"
#include "geometry/GeomHelper.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiGeometry.h"
#include "modeler/AModeler.h"

#include <cmath>

namespace
{
// Distance from the on-plane plane within which a segment end counts as on it.
constexpr double kOnPlaneDistance = 0.001;
// Two segments with the same ends within this distance (in either order) are one.
constexpr double kDuplicateTolerance = 0.0001;
constexpr int kSegmentGrowLength = 8;

AcArray<AcGePoint3d> Segment(const AcGePoint3d& start, const AcGePoint3d& end)
{
    AcArray<AcGePoint3d> segment(2, 1);
    segment.append(start);
    segment.append(end);
    return segment;
}
} // namespace

// The bodies, planes and translation are kept as pointers, not copied, so they must stay alive as
// long as this object is fed or read. The flatten flag is copied, so changing the caller's
// variable later has no effect here.
BodyPolylineCallback::BodyPolylineCallback(AModeler::Body* insideBody, AModeler::Body* allOnBoundaryBody,
                                           AModeler::Body* onBoundaryBody, const AcGePlane* onPlane,
                                           const AcGePlane* frontPlane, const bool& flatten,
                                           AModeler::Vector3d* translation)
    : m_segments(0, kSegmentGrowLength), m_pInsideBody(insideBody), m_pAllOnBoundaryBody(allOnBoundaryBody),
      m_pOnBoundaryBody(onBoundaryBody), m_pOnPlane(onPlane), m_pFrontPlane(frontPlane), m_bFlatten(flatten),
      m_pTranslation(translation)
{
}

// Runs once per displayed polyline and feeds ProcessPolyline one segment at a time, so a polyline
// can be kept in part. Edges and bulges are ignored: each segment is the straight line between
// neighbouring points.
void BodyPolylineCallback::outputPolyline(AModeler::Edge*[], const AModeler::Point3d points[], const double[],
                                          int count, bool closed, bool visible)
{
    if (!visible || count < 2 || points == nullptr)
        return;
    // One place more than the points received, for the repeated first point of a closed polyline.
    AcArray<AcGePoint3d> copy(count + 1, 1);
    for (int i = 0; i < count; ++i)
        copy.append(points[i].toAcGe());
    if (closed)
        copy.append(copy.first());
    // Three points give two segments when open and three when closed.
    for (int i = 0; i + 1 < copy.length(); ++i)
        ProcessPolyline(copy[i], copy[i + 1]);
}

void BodyPolylineCallback::outputArc(AModeler::Edge*, const AModeler::Point3d&, const AModeler::Point3d&,
                                     const AModeler::Point3d&, const AModeler::Vector3d&, bool)
{
}

// The order matters: the filters see the points at their real height, flattening comes next, and
// duplicates are looked for last among the flattened results. The ends are taken by value because
// flattening changes them.
void BodyPolylineCallback::ProcessPolyline(AcGePoint3d start, AcGePoint3d end)
{
    if (m_pInsideBody != nullptr)
    {
        // The middle catches a segment that runs through the body with both ends outside it or on
        // its boundary.
        const AcGePoint3d middle = start + (end - start) * 0.5;
        if (IsInsideBody(m_pInsideBody, start) || IsInsideBody(m_pInsideBody, end) ||
            IsInsideBody(m_pInsideBody, middle))
            return;
    }
    if (m_pAllOnBoundaryBody != nullptr && IsOnBodyBoundary(m_pAllOnBoundaryBody, start) &&
        IsOnBodyBoundary(m_pAllOnBoundaryBody, end))
        return;
    if (m_pOnBoundaryBody != nullptr &&
        !(IsOnBodyBoundary(m_pOnBoundaryBody, start) && IsOnBodyBoundary(m_pOnBoundaryBody, end)))
        return;
    // Both ends must be near the plane, on either side of it: distances of 0.0005 and -0.0005
    // pass, while 0.002 at one end drops the segment.
    if (m_pOnPlane != nullptr && (std::fabs(m_pOnPlane->signedDistanceTo(start)) > kOnPlaneDistance ||
                                  std::fabs(m_pOnPlane->signedDistanceTo(end)) > kOnPlaneDistance))
        return;
    // A distance of exactly 0 passes. A segment that crosses the plane is dropped whole, not
    // clipped.
    if (m_pFrontPlane != nullptr &&
        (m_pFrontPlane->signedDistanceTo(start) < 0.0 || m_pFrontPlane->signedDistanceTo(end) < 0.0))
        return;
    // Edges that differ only in height, say at z = 0 and z = 3, become equal here, and the search
    // below keeps just the first.
    if (m_bFlatten)
    {
        start.z = 0.0;
        end.z = 0.0;
    }
    AcGeTol tolerance;
    tolerance.setEqualPoint(kDuplicateTolerance);
    tolerance.setEqualVector(kDuplicateTolerance);
    for (const AcArray<AcGePoint3d>& kept : m_segments)
    {
        const bool same = kept[0].isEqualTo(start, tolerance) && kept[1].isEqualTo(end, tolerance);
        // Neighbouring faces can run along a shared edge in opposite directions.
        const bool reversed = kept[0].isEqualTo(end, tolerance) && kept[1].isEqualTo(start, tolerance);
        if (same || reversed)
            return;
    }
    m_segments.append(Segment(start, end));
}

AcArray<AcArray<AcGePoint3d>> BodyPolylineCallback::GetTranslatedPolylines() const
{
    // The offset goes into a copy, so repeated calls don't add it twice and later duplicate checks
    // still compare untranslated points.
    AcArray<AcArray<AcGePoint3d>> copy = m_segments;
    if (m_pTranslation == nullptr)
        return copy;
    const AcGeVector3d offset = m_pTranslation->toAcGe();
    for (AcArray<AcGePoint3d>& segment : copy)
        for (AcGePoint3d& point : segment)
            point += offset;
    return copy;
}

// Leaves the collection as it is. Without a translation, call it before getPolylines, which uses
// the collection up.
void BodyPolylineCallback::Draw(AcGiCommonDraw* draw)
{
    if (draw == nullptr || draw->rawGeometry() == nullptr)
        return;
    const AcArray<AcArray<AcGePoint3d>> segments = GetTranslatedPolylines();
    for (const AcArray<AcGePoint3d>& segment : segments)
        draw->rawGeometry()->polyline(static_cast<Adesk::UInt32>(segment.length()), segment.asArrayPtr(),
                                      nullptr, -1);
}

AcArray<AcArray<AcGePoint3d>> BodyPolylineCallback::getPolylines()
{
    if (m_pTranslation == nullptr)
        return GeomHelper::JoinPolylines(m_segments);
    AcArray<AcArray<AcGePoint3d>> translated = GetTranslatedPolylines();
    return GeomHelper::JoinPolylines(translated);
}
