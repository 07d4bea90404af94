// GeomHelper's construction helpers: a host ellipse from centre, axes and radii, the closed 19-point circle
// ring, and the vertex grid of a mesh swept along four rails of curves.
#include "geometry/GeomHelper.h"

#include "db/AcDbEllipse.h"
#include "ge/AcGeCurve3d.h"
#include "ge/AcGeInterval.h"
#include "gi/AcGiCommonDraw.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// The circle ring: 18 steps of 20 degrees.
constexpr int kCircleRingSteps = 18;
// The swept mesh has one row per rail and a fifth that closes the four sides.
constexpr int kMeshRows = 5;
// A curve sampled at a deviation never gets more points than this (a tiny or zero deviation must not
// allocate without bound).
constexpr int kMaxCurveSamples = 1025;

// The number of points that sample the curve's whole interval at equal parameter steps so that no chord
// strays farther than the deviation from the curve: lines and unbounded curves take their two ends.
int SampleCountAtDeviation(const AcGeCurve3d& curve, double deviation)
{
    AcGeInterval interval;
    curve.getInterval(interval);
    if (curve.isKindOf(AcGe::kLinearEnt3d) || !interval.isBounded())
        return 2;
    const double lower = interval.lowerBound();
    const double upper = interval.upperBound();
    for (int segments = 1; segments + 1 < kMaxCurveSamples; segments *= 2)
    {
        bool close = true;
        for (int i = 0; i < segments && close; ++i)
        {
            const double t0 = lower + (upper - lower) * i / segments;
            const double t1 = lower + (upper - lower) * (i + 1) / segments;
            const AcGePoint3d a = curve.evalPoint(t0);
            const AcGePoint3d b = curve.evalPoint(t1);
            // The chord's deviation measured at the quarter points and the middle of its parameter span.
            for (const double f : {0.25, 0.5, 0.75})
            {
                const AcGePoint3d onCurve = curve.evalPoint(t0 + (t1 - t0) * f);
                const AcGeVector3d chord = b - a;
                const double length = chord.length();
                const double distance = length == 0.0 ? onCurve.distanceTo(a)
                                                      : (onCurve - a).crossProduct(chord).length() / length;
                if (distance > deviation)
                {
                    close = false;
                    break;
                }
            }
        }
        if (close)
            return segments + 1;
    }
    return kMaxCurveSamples;
}
} // namespace

bool GeomHelper::ConstructEllipse(AcDbEllipse* ellipse, const AcGePoint3d& center, AcGeVector3d normal,
                                  AcGeVector3d direction, const double& radiusAlong,
                                  const double& radiusAcross)
{
    if (ellipse == nullptr || !(radiusAlong > 0.0) || !(radiusAcross > 0.0))
        return false;
    if (normal.length() == 0.0 || direction.length() == 0.0)
        return false;
    normal.normalize();
    direction.normalize();
    if (!direction.isPerpendicularTo(normal))
        return false;
    const AcGeVector3d across = normal.crossProduct(direction).normal();
    // The major axis is the longer of the two; the ratio is minor over major.
    if (radiusAlong < radiusAcross)
        ellipse->set(center, normal, across * radiusAcross, radiusAlong / radiusAcross, 0.0,
                     2.0 * std::numbers::pi);
    else
        ellipse->set(center, normal, direction * radiusAlong, radiusAcross / radiusAlong, 0.0,
                     2.0 * std::numbers::pi);
    return true;
}

void GeomHelper::GetCirclePoints(const AcGeMatrix3d& matrix, const AcGePoint3d& center, const double& radius,
                                 AcGePoint3dArray& out)
{
    if (!(radius > 0.0) || !out.isEmpty())
        return;
    const AcGePoint3d start = center + AcGeVector3d(radius, 0.0, 0.0);
    for (int i = 0; i < kCircleRingSteps; ++i)
    {
        AcGePoint3d point = start;
        point.rotateBy(i * 2.0 * std::numbers::pi / kCircleRingSteps, AcGeVector3d::kZAxis, center);
        out.append(matrix * point);
    }
    out.append(out[0]);
}

bool GeomHelper::Construct4SidedMeshExtrusionFromCurves(AcGiCommonDraw* draw, int& rows, int& columns,
                                                        AcGePoint3dArray& points,
                                                        const AcArray<AcGeCurve3d*>& rail1,
                                                        const AcArray<AcGeCurve3d*>& rail2,
                                                        const AcArray<AcGeCurve3d*>& rail3,
                                                        const AcArray<AcGeCurve3d*>& rail4)
{
    rows = 0;
    columns = 0;
    points.removeAll();
    const AcArray<AcGeCurve3d*>* rails[] = {&rail1, &rail2, &rail3, &rail4};
    const int curveCount = rail1.length();
    if (curveCount == 0 || draw == nullptr)
        return false;
    for (const AcArray<AcGeCurve3d*>* rail : rails)
    {
        if (rail->length() != curveCount)
            return false;
        for (const AcGeCurve3d* curve : *rail)
        {
            if (curve == nullptr)
                return false;
        }
    }
    AcGePoint3d firstPoint;
    rail1[0]->hasStartPoint(firstPoint);
    const double deviation = draw->deviation(kAcGiMaxDevForFacet, firstPoint);
    rows = kMeshRows;

    // Every rail samples curve i with the largest count any rail needs there, so that the rows line up.
    AcArray<int> counts;
    for (int i = 0; i < curveCount; ++i)
    {
        int count = 0;
        for (const AcArray<AcGeCurve3d*>* rail : rails)
            count = std::max(count, SampleCountAtDeviation(*(*rail)[i], deviation));
        counts.append(count);
    }
    columns = counts[0];
    for (int i = 1; i < curveCount; ++i)
        columns += counts[i] - 1;

    points.setPhysicalLength(kMeshRows * columns);
    for (const AcArray<AcGeCurve3d*>* rail : rails)
    {
        for (int i = 0; i < curveCount; ++i)
        {
            AcGePoint3dArray samples;
            (*rail)[i]->getSamplePoints(counts[i], samples);
            if (samples.length() != counts[i])
            {
                points.removeAll();
                return false;
            }
            // Each curve after the first starts where the previous one ended.
            for (int k = i == 0 ? 0 : 1; k < samples.length(); ++k)
                points.append(samples[k]);
        }
    }
    for (int k = 0; k < columns; ++k)
        points.append(points[k]);
    return true;
}
