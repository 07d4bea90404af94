// BooleanBoundary: drawing a profile (flat, or as the outline of its extrusion) and its grips, which resize a
// circle or an ellipse or move a polyline vertex.
#include "db/AcDbCircle.h"
#include "db/AcDbEllipse.h"
#include "db/AcDbPolyline.h"
#include "geometry/BooleanBoundary.h"
#include "geometry/GeomHelper.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiGeometry.h"
#include "gi/AcGiSubEntityTraits.h"

#include <algorithm>
#include <memory>
#include <numbers>

namespace
{
// Thicknesses up to this draw the profile flat.
constexpr double kMinimumThickness = 1e-6;
// A circle grip never shrinks the radius below this.
constexpr double kMinimumRadius = 0.1;
// Limits of an ellipse's minor-to-major ratio.
constexpr double kMinimumRatio = 1e-6;
// At 1 the ellipse is a circle; a larger ratio would make the minor axis the longer one.
constexpr double kMaximumRatio = 1.0;

// The directions of the four axis grips of a circle, in grip order.
const AcGeVector3d kQuarterDirections[4] = {AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, -AcGeVector3d::kXAxis,
                                            -AcGeVector3d::kYAxis};

// Each arc starts at one axis grip and sweeps a quarter turn about the circle's normal, so the
// four together close the circle with their joints on the grips.
void DrawQuarterArcs(AcGiGeometry& geometry, const AcDbCircle& circle)
{
    for (const AcGeVector3d& start : kQuarterDirections)
        geometry.circularArc(circle.center(), circle.radius(), circle.normal(), start,
                             std::numbers::pi / 2.0);
}

// A copy of the curve moved up by the thickness; the copy belongs to the caller.
template <class Curve> std::unique_ptr<Curve> RaisedCopy(const Curve& curve, double thickness)
{
    auto copy = std::make_unique<Curve>();
    copy->copyFrom(&curve);
    // Only the copy is moved, so drawing the top leaves the stored profile in its plane.
    copy->transformBy(AcGeMatrix3d::translation(thickness * AcGeVector3d::kZAxis));
    return copy;
}

double ClampRatio(double ratio)
{
    return std::clamp(ratio, kMinimumRatio, kMaximumRatio);
}
} // namespace

// Draws the base first, then, for a thick profile, the uprights and a raised copy of the curve.
// The thickness is measured along +Z of the part's coordinates.
void BooleanBoundary::Draw(AcGiCommonDraw* draw, const int& marker, const double& thickness)
{
    if (draw == nullptr)
        return;
    // Stored before the geometry check, so the marker is remembered even when nothing can be
    // drawn.
    m_iGSMarker = marker;
    // Set ahead of the drawing calls because the traits apply to the primitives that follow.
    draw->subEntityTraits().setSelectionMarker(marker);
    AcGiGeometry* geometry = draw->rawGeometry();
    if (geometry == nullptr)
        return;
    if (m_pCircle != nullptr)
        DrawQuarterArcs(*geometry, *m_pCircle);
    else if (m_pEllipse != nullptr)
        geometry->draw(m_pEllipse);
    else if (m_pPolyline != nullptr)
        GeomHelper::DrawPolylineWithoutGSMarkers(draw, m_pPolyline);
    // Written as a negated comparison so that a NaN thickness stops here too, along with zero and
    // negative ones.
    if (!(thickness > kMinimumThickness))
        return;

    AcArray<AcGePoint3d> grips;
    GetGripPoints(grips);
    // Uprights stand on the grips: four for a circle or an ellipse, one per vertex for a polyline,
    // none without a curve.
    for (const AcGePoint3d& grip : grips)
    {
        const AcGePoint3d edge[2] = {grip, grip + thickness * AcGeVector3d::kZAxis};
        geometry->polyline(2, edge);
    }
    if (m_pCircle != nullptr)
    {
        const std::unique_ptr<AcDbCircle> top = RaisedCopy(*m_pCircle, thickness);
        geometry->draw(top.get());
        DrawQuarterArcs(*geometry, *top);
    }
    else if (m_pEllipse != nullptr)
    {
        const std::unique_ptr<AcDbEllipse> top = RaisedCopy(*m_pEllipse, thickness);
        geometry->draw(top.get());
    }
    else if (m_pPolyline != nullptr)
    {
        const std::unique_ptr<AcDbPolyline> top = RaisedCopy(*m_pPolyline, thickness);
        GeomHelper::DrawPolylineWithoutGSMarkers(draw, top.get());
    }
}

// Tests the curves in the same order as GetGripPoints and must keep matching the number of points
// appended there.
int BooleanBoundary::NumGripPoints() const
{
    if (m_pCircle != nullptr || m_pEllipse != nullptr)
        return 4;
    if (m_pPolyline != nullptr)
        return int(m_pPolyline->numVerts());
    return 0;
}

// Appends without clearing, so points already in the array stay in front. The order of the points
// is what gives an index its meaning in MoveGripPoint.
void BooleanBoundary::GetGripPoints(AcArray<AcGePoint3d>& points) const
{
    if (m_pCircle != nullptr)
    {
        for (const AcGeVector3d& direction : kQuarterDirections)
            points.append(m_pCircle->center() + m_pCircle->radius() * direction);
        return;
    }
    if (m_pEllipse != nullptr)
    {
        const AcGePoint3d center = m_pEllipse->center();
        const AcGeVector3d major = m_pEllipse->majorAxis();
        const AcGeVector3d minor = m_pEllipse->minorAxis();
        // Even indices are the major axis ends and odd ones the minor ends; MoveGripPoint picks
        // the axis to resize by this.
        points.append(center + major);
        points.append(center + minor);
        points.append(center - major);
        points.append(center - minor);
        return;
    }
    if (m_pPolyline == nullptr)
        return;
    for (unsigned int i = 0; i < m_pPolyline->numVerts(); ++i)
    {
        AcGePoint3d vertex;
        m_pPolyline->getPointAt(i, vertex);
        points.append(vertex);
    }
}

void BooleanBoundary::MoveGripPoint(const int& index, const AcGeVector3d& offset)
{
    if (m_pCircle != nullptr)
    {
        // An index outside 0 to 3 is treated as grip 3.
        const AcGeVector3d& direction = kQuarterDirections[std::clamp(index, 0, 3) == index ? index : 3];
        // Only the part of the offset along the grip's outward direction counts, and the centre
        // stays put. With radius 2, grip 2 moved by (-0.5, 3, 0) gives 2.5; pushed inward by 5 it
        // would give -3 and stops at 0.1.
        m_pCircle->setRadius(std::max(kMinimumRadius, m_pCircle->radius() + offset.dotProduct(direction)));
    }
    else if (m_pEllipse != nullptr)
    {
        const AcGeVector3d majorAxis = m_pEllipse->majorAxis();
        const AcGeVector3d minorAxis = m_pEllipse->minorAxis();
        const AcGeVector3d unitMajor = majorAxis.normal();
        const AcGeVector3d unitMinor = minorAxis.normal();
        const double major = majorAxis.length();
        const double minor = minorAxis.length();
        if (index == 0 || index == 2)
        {
            const double along = offset.dotProduct(unitMajor);
            // The major axis points at grip 0, so an outward drag of grip 2 has a negative
            // component along it and is subtracted to lengthen the axis.
            const double newMajor = index == 0 ? major + along : major - along;
            // Pulled past the centre the major axis has no length left: the ellipse becomes the circle of
            // its minor axis (a clamped tiny ratio would blow the major axis up instead).
            const double ratio = newMajor > 0.0 ? ClampRatio(minor / newMajor) : kMaximumRatio;
            // The major length is worked back from the clamped ratio, which keeps the minor axis
            // unchanged. With major 4 and minor 2, grip 0 dragged out by 1 gives ratio 0.4 and
            // major 5; dragged in by 3, 2/1 is clamped to 1 and the major axis stops at 2.
            m_pEllipse->set(m_pEllipse->center(), m_pEllipse->normal(), unitMajor * (minor / ratio), ratio,
                            m_pEllipse->startAngle(), m_pEllipse->endAngle());
            if (index == 0)
                m_pEllipse->setRadiusRatio(ratio);
        }
        else
        {
            const double across = offset.dotProduct(unitMinor);
            // The major axis is kept and only the ratio changes: with major 4 and minor 2, grip 3
            // dragged outward by 1 gives 3/4. Pulling past the centre makes the quotient negative,
            // and the clamp leaves a sliver of ratio 1e-6.
            m_pEllipse->setRadiusRatio(ClampRatio((index == 1 ? minor + across : minor - across) / major));
        }
    }
    else if (m_pPolyline != nullptr && index >= 0 && index < int(m_pPolyline->numVerts()))
    {
        AcGePoint2d vertex;
        m_pPolyline->getPointAt(unsigned(index), vertex);
        // The offset's z is dropped, so the vertex stays at the polyline's elevation.
        m_pPolyline->setPointAt(unsigned(index), AcGePoint2d(vertex.x + offset.x, vertex.y + offset.y));
    }
    // The old regions are deleted here, even when the index matched no vertex, so a pointer taken
    // earlier from GetRegion must not be used after this call.
    RebuildRegions();
}
