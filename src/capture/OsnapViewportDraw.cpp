// Snap-point capture: each primitive adds the snap points of the request's mode, in world coordinates of
// the current model transform. Host exceptions while a temporary entity is built or asked are caught and
// that primitive adds nothing more.
#include "capture/OsnapViewportDraw.h"

#include "db/AcDbCircle.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeLineSeg3d.h"
#include "gi/AcGiEdgeData.h"
#include "rx/AcRxClass.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace
{
// Each array built with it starts with no storage and grows eight elements at a time.
constexpr int kPointGrowLength = 8;
// A shell's segment list grows by a tenth of its vertex count once it has more than this many vertices.
constexpr Adesk::UInt32 kLargeShell = 100;

// A free function because the direction is needed in OsnapViewport's initializer list, before the
// base class exists. Normalizing takes out any scale in the matrix: a third row of (0, 0, 2) gives
// (0, 0, 1), the same direction as a plan request.
AcGeVector3d RequestViewDirection(bool planView, const AcGeMatrix3d& viewTransform)
{
    if (planView)
        return AcGeVector3d::kZAxis;
    return AcGeVector3d(viewTransform(2, 0), viewTransform(2, 1), viewTransform(2, 2)).normal();
}

// The end-point mode is the one most primitives answer themselves, without a temporary entity, so
// they branch on this test.
bool EndPointMode(AcDb::OsnapMode mode)
{
    return mode == AcDb::kOsModeEnd;
}

// The point of a circle's plane at the angle from the unit start vector, counter-clockwise about the normal.
AcGePoint3d OnCircle(const AcGePoint3d& centre, double radius, const AcGeVector3d& normal,
                     const AcGeVector3d& start, double angle)
{
    // rotateBy turns the vector in place, so the scaled start vector is held in a local of its
    // own. With radius 2, start along X, normal along Z and a quarter turn, the result is the
    // centre plus (0, 2, 0).
    AcGeVector3d v = start * radius;
    return centre + v.rotateBy(angle, normal);
}
} // namespace

OsnapViewport::OsnapViewport(bool planView, const AcGeMatrix3d& viewTransform)
    : CaptureViewport(RequestViewDirection(planView, viewTransform))
{
}

OsnapSubEntityTraits::OsnapSubEntityTraits()
    : CaptureSubEntityTraits(AcCmEntityColor::kACIbyBlock, AcDb::kLnWtByBlock)
{
}

// The request's points and matrix are copied into members, so the caller's originals need not
// outlive the constructor. The owner is kept as a plain pointer and has to stay alive as long as
// this geometry does.
OsnapViewportGeometry::OsnapViewportGeometry(OsnapViewportDraw* owner, bool planView, AcDb::OsnapMode mode,
                                             Adesk::GsMarker marker, const AcGePoint3d& pickPoint,
                                             const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewTransform,
                                             bool edgeVisibility)
    : m_pOwner(owner), m_geometryIds(0, kPointGrowLength), m_points(0, kPointGrowLength),
      m_bPlanView(planView), m_eMode(mode), m_marker(marker), m_pickPoint(pickPoint), m_lastPoint(lastPoint),
      m_viewTransform(viewTransform), m_bEdgeVisibility(edgeVisibility)
{
}

// The point and id arrays are mutable because the drawing primitives that end up here are const.
// Results pile up in m_points across all primitives of the drawing. The entity's points are stored
// as the host gives them, so a caller passes an entity already in world coordinates or moves the
// new points itself, as pline does.
void OsnapViewportGeometry::Ask(const AcDbEntity& entity) const
{
    try
    {
        entity.getOsnapPoints(m_eMode, m_marker, m_pickPoint, m_lastPoint, m_viewTransform, m_points,
                              m_geometryIds);
    }
    catch (...)
    {
        // The host's failure for this primitive leaves the points collected so far.
    }
}

Adesk::Boolean OsnapViewportGeometry::circle(const AcGePoint3d& center, const double radius,
                                             const AcGeVector3d& normal) const
{
    // The whole circle cannot go to AppendWholeArc in one piece: its start and end would coincide,
    // and three points with two of them equal fix no circle. The radius and normal tests keep
    // degenerate circles away from the vector arithmetic.
    if (m_bWholeCurves && EndPointMode(m_eMode) && radius > 0.0 && !normal.isZeroLength())
    {
        // Two half circles.
        const AcGeVector3d axis = normal.normal();
        // It does not matter which perpendicular is chosen, since AppendWholeArc works out the
        // extreme points along the world axes from the arc itself.
        const AcGeVector3d start = axis.perpVector().normal();
        const AcGePoint3d quarter = OnCircle(center, radius, axis, start, std::numbers::pi / 2);
        const AcGePoint3d half = OnCircle(center, radius, axis, start, std::numbers::pi);
        const AcGePoint3d threeQuarters = OnCircle(center, radius, axis, start, 3 * std::numbers::pi / 2);
        AppendWholeArc(center + start * radius, quarter, half);
        AppendWholeArc(half, threeQuarters, center + start * radius);
    }
    try
    {
        // Built from local values and then moved as an entity, so that centre, normal and radius
        // all follow the current transform together. This runs in every mode, after the extra
        // points of whole curves as well.
        AcDbCircle temporary(center, normal, radius);
        temporary.transformBy(CurrentTransform());
        Ask(temporary);
    }
    catch (...)
    {
        // A circle the host cannot build adds nothing.
    }
    return Adesk::kFalse;
}

Adesk::Boolean OsnapViewportGeometry::circularArc(const AcGePoint3d& start, const AcGePoint3d& point,
                                                  const AcGePoint3d& end, const AcGiArcType) const
{
    if (m_bWholeCurves && EndPointMode(m_eMode))
    {
        // AppendWholeArc adds both ends itself; returning here keeps them from being added a
        // second time below.
        AppendWholeArc(start, point, end);
        return Adesk::kFalse;
    }
    if (EndPointMode(m_eMode))
    {
        const AcGeMatrix3d transform = CurrentTransform();
        m_points.append(transform * start);
        m_points.append(transform * end);
    }
    return Adesk::kFalse;
}

Adesk::Boolean OsnapViewportGeometry::circularArc(const AcGePoint3d& center, const double radius,
                                                  const AcGeVector3d& normal, const AcGeVector3d& startVector,
                                                  const double sweepAngle, const AcGiArcType) const
{
    // A zero-length vector has no direction to normalize, and an infinite or NaN sweep would
    // spread into every computed point.
    if (m_bWholeCurves && EndPointMode(m_eMode) && radius > 0.0 && !normal.isZeroLength() &&
        !startVector.isZeroLength() && std::isfinite(sweepAngle))
    {
        // A sweep of a whole turn or more is the circle; a shorter one is taken in two halves, so that
        // every part of it is an arc of less than a half turn.
        if (std::fabs(sweepAngle) >= 2 * std::numbers::pi)
            return circle(center, radius, normal);
        const AcGeVector3d axis = normal.normal();
        // The start vector is first laid into the arc's plane, so one that leans out of it still
        // gives points on the circle: with a normal along Z, (1, 0, 1) becomes (1, 0, 0).
        const AcGeVector3d start = startVector.orthoProject(axis).normal();
        // Gives the point at a share of the sweep. A sweep of 270 degrees yields 0, 67.5 and 135
        // degrees for the first half and 135, 202.5 and 270 for the second. A negative sweep runs
        // clockwise by the same shares.
        const auto at = [&](double share)
        { return OnCircle(center, radius, axis, start, sweepAngle * share); };
        AppendWholeArc(at(0), at(0.25), at(0.5));
        AppendWholeArc(at(0.5), at(0.75), at(1));
    }
    if (m_eMode == AcDb::kOsModeCen)
        m_points.append(CurrentTransform() * center);
    return Adesk::kFalse;
}

void OsnapViewportGeometry::AppendWholeArc(const AcGePoint3d& start, const AcGePoint3d& middle,
                                           const AcGePoint3d& end) const
{
    const AcGeMatrix3d transform = CurrentTransform();
    // The points are transformed before the arc is fitted, because the extremes sought are along
    // the world axes, not the local ones.
    const AcGePoint3d from = transform * start;
    const AcGePoint3d to = transform * end;
    // Both ends go in before the fit, so that three points on one line, which fix no arc, still
    // leave the ends.
    m_points.append(from);
    m_points.append(to);
    AcGe::ErrorCondition error = AcGe::kOk;
    AcGeCircArc3d arc;
    arc.set(from, transform * middle, to, error);
    if (error != AcGe::kOk)
        return;
    // Along world axis i the arc reaches furthest where its tangent runs across the axis: at the angle
    // whose direction from the centre lies in the plane of the axis and the normal, and half a turn on.
    const AcGeVector3d x = arc.refVec();
    // With these two unit vectors the arc's point at angle t is centre + radius * (x cos t + y sin
    // t), so coordinate i peaks at atan2(y[i], x[i]) and is lowest half a turn on.
    const AcGeVector3d y = arc.normal().crossProduct(x);
    for (int i = 0; i < 3; ++i)
    {
        const double first = std::atan2(y[i], x[i]);
        for (const double angle : {first, first + std::numbers::pi})
        {
            // atan2 can answer below zero, while the test against the end angle needs a value from
            // 0 up to a full turn: -90 degrees becomes 270. For a half circle from 0 to 180
            // degrees, 90 is then kept and 270 is rejected.
            const double turn = std::fmod(angle + 2 * std::numbers::pi, 2 * std::numbers::pi);
            if (turn <= arc.endAng())
                m_points.append(arc.evalPoint(turn));
        }
    }
}

void OsnapViewportGeometry::AskPolyline(Adesk::UInt32 count, const AcGePoint3d* points, int minimum,
                                        bool closed) const
{
    if (points == nullptr)
        return;
    const AcGeMatrix3d transform = CurrentTransform();
    AcGePoint3dArray kept;
    for (Adesk::UInt32 i = 0; i < count; ++i)
    {
        // Repeats are judged in world coordinates, against the last point kept rather than the
        // last one read, so a run of tiny steps still yields a point once it has moved far enough.
        const AcGePoint3d point = transform * points[i];
        if (kept.isEmpty() || !point.isEqualTo(kept.last(), AcGeContext::gTol))
            kept.append(point);
    }
    // Counted after the repeats are gone: a polygon given as A, A, B keeps two points, short of
    // its minimum of three, and adds nothing.
    if (kept.length() < minimum)
        return;
    try
    {
        // The points are already in world coordinates, so the entity is not transformed again.
        const AcDb3dPolyline temporary(AcDb::k3dSimplePoly, kept, closed);
        Ask(temporary);
    }
    catch (...)
    {
        // A polyline the host cannot build adds nothing.
    }
}

Adesk::Boolean OsnapViewportGeometry::polyline(const Adesk::UInt32 nbPoints, const AcGePoint3d* vertexList,
                                               const AcGeVector3d*, Adesk::LongPtr) const
{
    AskPolyline(nbPoints, vertexList, 2, false);
    return Adesk::kFalse;
}

Adesk::Boolean OsnapViewportGeometry::polygon(const Adesk::UInt32 nbPoints,
                                              const AcGePoint3d* vertexList) const
{
    AskPolyline(nbPoints, vertexList, 3, true);
    return Adesk::kFalse;
}

Adesk::Boolean OsnapViewportGeometry::mesh(const Adesk::UInt32 rows, const Adesk::UInt32 columns,
                                           const AcGePoint3d* vertexList, const AcGiEdgeData*,
                                           const AcGiFaceData*, const AcGiVertexData*, const bool) const
{
    if (!EndPointMode(m_eMode) || vertexList == nullptr)
        return Adesk::kFalse;
    const AcGeMatrix3d transform = CurrentTransform();
    // Multiplied in 64 bits, since two 32-bit counts can overflow: 70,000 by 70,000 is
    // 4,900,000,000.
    const unsigned long long count = static_cast<unsigned long long>(rows) * columns;
    for (unsigned long long i = 0; i < count; ++i)
        m_points.append(transform * vertexList[i]);
    return Adesk::kFalse;
}

Adesk::Boolean OsnapViewportGeometry::shell(const Adesk::UInt32 nbVertex, const AcGePoint3d* vertexList,
                                            const Adesk::UInt32 faceListSize, const Adesk::Int32* faceList,
                                            const AcGiEdgeData* edgeData, const AcGiFaceData*,
                                            const AcGiVertexData*, const struct resbuf*, const bool) const
{
    if (vertexList == nullptr)
        return Adesk::kFalse;
    const AcGeMatrix3d transform = CurrentTransform();
    // The marks count only when the request asks for edge visibility; otherwise the null pointer
    // withholds them from the edge walk.
    const Adesk::UInt8* visibility = edgeData != nullptr ? edgeData->visibility() : nullptr;
    if (!m_bEdgeVisibility)
        visibility = nullptr;
    AcArray<AcGeLineSeg3d> segments(0, nbVertex > kLargeShell ? static_cast<int>(nbVertex / 10)
                                                              : kPointGrowLength);
    // Edges are only gathered here and turned into points after the walk has succeeded. Adding
    // points during the walk would leave some behind from a list that turns out malformed later
    // on.
    const bool wellFormed = ForEachVisibleShellEdge(
        nbVertex, faceListSize, faceList, visibility,
        [&](int first, int second)
        { segments.append(AcGeLineSeg3d(transform * vertexList[first], transform * vertexList[second])); });
    // A malformed face list makes the whole shell contribute nothing.
    if (!wellFormed)
        return Adesk::kFalse;
    if (EndPointMode(m_eMode))
    {
        // Neighbouring edges share corners, so each corner is taken once: a triangle's three edges
        // have six ends but give three points. The comparison covers this shell only, not points
        // that earlier primitives added.
        AcGePoint3dArray taken;
        for (const AcGeLineSeg3d& segment : segments)
        {
            for (const AcGePoint3d& point : {segment.startPoint(), segment.endPoint()})
            {
                bool seen = false;
                for (const AcGePoint3d& earlier : taken)
                    seen = seen || earlier.isEqualTo(point, AcGeContext::gTol);
                if (!seen)
                    taken.append(point);
            }
        }
        m_points.append(taken);
        return Adesk::kFalse;
    }
    for (const AcGeLineSeg3d& segment : segments)
    {
        // The try sits inside the loop, so a failing edge costs only itself and the remaining
        // edges are still asked.
        try
        {
            const AcDbLine temporary(segment.startPoint(), segment.endPoint());
            Ask(temporary);
        }
        catch (...)
        {
            // A line the host cannot build adds nothing.
        }
    }
    return Adesk::kFalse;
}

Adesk::Boolean OsnapViewportGeometry::pline(const AcDbPolyline& polyline, Adesk::UInt32, Adesk::UInt32) const
{
    // The polyline is asked in its own coordinates, so only the points it adds may be transformed
    // afterwards. With five points present and three added, indices 5 to 7 are moved; the first
    // five are already in world coordinates and must not be moved twice.
    const int before = m_points.length();
    Ask(polyline);
    const AcGeMatrix3d transform = CurrentTransform();
    for (int i = before; i < m_points.length(); ++i)
        m_points[i] = transform * m_points[i];
    return Adesk::kTrue;
}

Adesk::Boolean OsnapViewportGeometry::draw(AcGiDrawable* drawable) const
{
    // The nested drawable's points land in this same object's m_points. The const_cast is needed
    // because draw is const while OsnapWorldDraw takes a target it may change.
    DrawNestedDroppingFailures<OsnapWorldDraw>(
        drawable, m_pOwner, m_pOwner, const_cast<OsnapViewportGeometry*>(this), m_bPlanView, m_viewTransform);
    return Adesk::kTrue;
}

OsnapWorldGeometry::OsnapWorldGeometry(OsnapWorldDraw* worldDraw, OsnapViewportDraw* owner,
                                       OsnapViewportGeometry* target)
    : CaptureForwardingWorldGeometry(worldDraw, owner, target, true)
{
}

OsnapViewportDraw::OsnapViewportDraw(bool planView, AcDb::OsnapMode mode, Adesk::GsMarker marker,
                                     const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                     const AcGeMatrix3d& viewTransform, bool edgeVisibility)
    : CaptureViewportDrawFrame(kAcGiStandardDisplay, AcGiViewportDraw::desc()), m_bPlanView(planView)
{
    auto* viewport = new OsnapViewport(planView, viewTransform);
    // Gets the same view arguments as the viewport, and passes them on to nested world draws, so
    // that nested drawables are seen from the same direction.
    auto* geometry = new OsnapViewportGeometry(this, planView, mode, marker, pickPoint, lastPoint,
                                               viewTransform, edgeVisibility);
    auto* traits = new OsnapSubEntityTraits();
    auto* context = new OsnapContext();
    Adopt(viewport, geometry, traits, context);
}

OsnapViewportGeometry* OsnapViewportDraw::GetOsnapViewportGeometry() const
{
    // The cast rests on the constructor, which adopts an OsnapViewportGeometry and no other kind;
    // changing what is adopted there means changing this too.
    return static_cast<OsnapViewportGeometry*>(m_pGeometry);
}

OsnapWorldDraw::OsnapWorldDraw(OsnapViewportDraw* owner, OsnapViewportGeometry* target, bool planView,
                               const AcGeMatrix3d& viewTransform)
    : CaptureWorldDrawFrame(kAcGiHideOrShadeCommand)
{
    auto* viewport = new OsnapViewport(planView, viewTransform);
    // Viewport, traits and context are this draw's own; the geometry alone ties it to the target
    // that collects the points.
    auto* geometry = new OsnapWorldGeometry(this, owner, target);
    auto* traits = new OsnapSubEntityTraits();
    auto* context = new OsnapContext();
    Adopt(viewport, geometry, traits, context);
}
