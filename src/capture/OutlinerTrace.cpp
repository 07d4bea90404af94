// Outliner: tracing the outer boundary of a set of point lists, the body outline seen from above, and the
// split-and-offset of an outline at the part's open ends. The trace starts at the lowest leftmost point
// looking along +Y and always takes the smallest counter-clockwise turn from the way back, so it runs round
// the outer boundary counter-clockwise; it is capped at 1000 steps.
#include "capture/Outliner.h"

#include "capture/BodyPolylineCallback.h"
#include "capture/OutlinerArrangement.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGe.h"
#include "ge/AcGeContext.h"
#include "modeler/AModeler.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
using PointList = Outliner::PointList;
using PointLists = Outliner::PointLists;

constexpr int kMaximumTraceSteps = 1000;
// Corners of a body's faces this close, as a share of the body's extent, are one: only rounding parts them.
constexpr double kBodyCornerShare = 1e-7;
// Points this close in x and in y are the same point of the outline.
constexpr double kTraceTolerance = 1e-4;
// Each failed search widens its net by this factor, at most this many times in all.
constexpr double kWideningFactor = 5.0;
constexpr int kSearchTries = 5;
// Turns and lengths closer than this count as equal or as none.
constexpr double kTurnTolerance = 0.001;
constexpr double kNoTurn = 3.0 * AcGe::kPi;
constexpr double kNoLength = 99999999999.0;

bool NearInPlan(const AcGePoint3d& a, const AcGePoint3d& b, double tolerance)
{
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

// The lists holding a point within tolerance of the point in x and y.
AcArray<int> ListsNear(const PointLists& lists, const AcGePoint3d& point, double tolerance)
{
    AcArray<int> near;
    for (int i = 0; i < lists.length(); ++i)
    {
        for (const AcGePoint3d& candidate : lists[i])
        {
            if (NearInPlan(candidate, point, tolerance))
            {
                near.append(i);
                break;
            }
        }
    }
    return near;
}

// Where a line that the hidden-line display broke off ends against another line, the other runs on unbroken:
// the end touches it between two of its points (a rod seen over a bar ends the bar's edge where its own side
// crosses it). The other line is split there, at that very end (the same point in both lines, whatever
// their heights there), so that the trace, which looks on along whole lines, can turn at it. An end whose
// line runs on along the other in plan is no place to turn: the other is left whole there.
void SplitLinesAtEndsTheyTouch(PointLists& lists)
{
    // Each end with the way its line leaves it.
    std::vector<std::pair<AcGePoint3d, AcGeVector3d>> ends;
    for (const PointList& list : lists)
        if (list.length() > 1)
        {
            ends.emplace_back(list.first(), list[1] - list.first());
            ends.emplace_back(list.last(), list[list.length() - 2] - list.last());
        }
    PointLists split;
    for (const PointList& list : lists)
    {
        PointList piece;
        for (int k = 0; k < list.length(); ++k)
        {
            piece.append(list[k]);
            if (k + 1 == list.length())
                break;
            const AcGePoint3d a = list[k], b = list[k + 1];
            const double dx = b.x - a.x, dy = b.y - a.y;
            const double length = std::hypot(dx, dy);
            if (length <= 2.0 * kTraceTolerance)
                continue;
            std::vector<std::pair<double, AcGePoint3d>> touching;
            for (const auto& [end, way] : ends)
            {
                const double along = ((end.x - a.x) * dx + (end.y - a.y) * dy) / length;
                const double off = std::fabs((end.x - a.x) * dy - (end.y - a.y) * dx) / length;
                // A line that runs on along this one in plan (a face seen edge-on) need not turn the trace.
                const double wayLength = std::hypot(way.x, way.y);
                const bool alongside =
                    std::fabs(way.x * dy - way.y * dx) <= kTurnTolerance * wayLength * length;
                if (off <= kTraceTolerance && along > kTraceTolerance && along < length - kTraceTolerance &&
                    !alongside)
                    touching.emplace_back(along, end);
            }
            std::sort(touching.begin(), touching.end(),
                      [](const auto& p, const auto& q) { return p.first < q.first; });
            for (const auto& [along, point] : touching)
            {
                if (NearInPlan(point, piece.last(), kTraceTolerance))
                    continue;
                piece.append(point);
                split.append(piece);
                piece.removeAll();
                piece.append(point);
            }
        }
        split.append(piece);
    }
    lists = split;
}

// When the two closed loops, each of corners only, go round the same corners in the same order, the traced
// loop takes the boundary's heights (the highest of what is drawn at each corner) and the answer is true.
bool TakeBoundaryHeights(PointList& traced, const PointList& boundary, double tolerance)
{
    const int count = traced.length() - 1;
    if (count < 3 || boundary.length() != traced.length())
        return false;
    for (int shift = 0; shift < count; ++shift)
    {
        if (!NearInPlan(boundary[shift], traced[0], tolerance))
            continue;
        for (int i = 0; i < count; ++i)
        {
            if (!NearInPlan(traced[i], boundary[(shift + i) % count], tolerance))
                return false;
        }
        for (int i = 0; i <= count; ++i)
            traced[i].z = boundary[(shift + i) % count].z;
        return true;
    }
    return false;
}

AcArray<int> AllLists(const PointLists& lists)
{
    AcArray<int> all;
    for (int i = 0; i < lists.length(); ++i)
        all.append(i);
    return all;
}
} // namespace

AcGePoint3d Outliner::FindNextOutlinePoint(const AcGePoint3d& start, const AcGeVector3d& reference,
                                           const PointLists& lists, const AcArray<int>& candidates)
{
    double bestTurn = kNoTurn;
    double bestLength = kNoLength;
    AcGePoint3d next = start;
    for (const int index : candidates)
    {
        for (const AcGePoint3d& point : lists[index])
        {
            const AcGeVector3d step(point.x - start.x, point.y - start.y, 0.0);
            const double length = step.length();
            if (step.isEqualTo(reference, AcGeContext::gTol) || length <= kTurnTolerance)
                continue;
            const double turn = reference.angleTo(step, AcGeVector3d::kZAxis);
            const bool smaller = turn > kTurnTolerance && turn < bestTurn;
            const bool longerAlike = std::fabs(turn - bestTurn) <= kTurnTolerance && length > bestLength;
            if (!smaller && !longerAlike)
                continue;
            bestTurn = turn;
            bestLength = length;
            next = point;
        }
    }
    return next;
}

void Outliner::StartOutline(const PointLists& lists, const AcArray<int>& candidates, double minimumX,
                            double minimumY, PointList& loop)
{
    AcGePoint3d start(minimumX, minimumY, 0.0);
    double nearest = kNoLength;
    for (const int index : candidates)
    {
        for (const AcGePoint3d& point : lists[index])
        {
            if (point.x != minimumX)
                continue;
            const double distance = std::hypot(point.x - minimumX, point.y - minimumY);
            if (distance < nearest)
            {
                nearest = distance;
                start = point;
            }
        }
    }
    loop.append(start);
    AcGePoint3d next =
        FindNextOutlinePoint(start, AcGeVector3d::kYAxis, lists, ListsNear(lists, start, kTraceTolerance));
    if (next.isEqualTo(start, AcGeContext::gTol) && !start.isEqualTo(AcGePoint3d::kOrigin, AcGeContext::gTol))
        next = FindNextOutlinePoint(start, AcGeVector3d::kYAxis, lists, AllLists(lists));
    loop.append(next);
}

void Outliner::ExtendOutline(const PointLists& lists, PointList& loop)
{
    const AcGePoint3d last = loop.last();
    AcGeVector3d back = loop[loop.length() - 2] - last;
    back.z = 0.0;
    double tolerance = kTraceTolerance;
    AcGePoint3d next = last;
    for (int attempt = 0; attempt < kSearchTries; ++attempt, tolerance *= kWideningFactor)
    {
        next = FindNextOutlinePoint(last, back, lists, ListsNear(lists, last, tolerance));
        if (!next.isEqualTo(last, AcGeContext::gTol))
            break;
    }
    loop.append(next);
}

bool Outliner::Trace(const PointLists& lists, PointList& loop)
{
    loop.removeAll();
    if (lists.isEmpty())
        return false;
    const AcGePoint3d seed = lists.first().isEmpty() ? AcGePoint3d::kOrigin : lists.first().first();
    double minimumX = seed.x;
    double minimumY = seed.y;
    for (const PointList& list : lists)
    {
        for (const AcGePoint3d& point : list)
        {
            minimumX = std::min(minimumX, point.x);
            minimumY = std::min(minimumY, point.y);
        }
    }
    AcArray<int> candidates;
    for (int i = 0; i < lists.length(); ++i)
    {
        for (const AcGePoint3d& point : lists[i])
        {
            if (std::fabs(point.x - minimumX) <= kTraceTolerance)
            {
                candidates.append(i);
                break;
            }
        }
    }
    StartOutline(lists, candidates, minimumX, minimumY, loop);
    for (int step = 0; step < kMaximumTraceSteps; ++step)
    {
        ExtendOutline(lists, loop);
        if (loop.length() > 2 && NearInPlan(loop.first(), loop.last(), kTraceTolerance))
        {
            loop.last() = loop.first();
            return true;
        }
    }
    return false;
}

bool Outliner::TraceChecked(const PointLists& lists, OutlinerArrangement& drawn, PointList& loop)
{
    PointList traced;
    const bool closed = Trace(lists, traced);
    PointList boundary;
    const bool bounded = drawn.TraceOuterBoundary(boundary);
    if (closed)
        OutlinerArrangement::KeepCorners(traced, drawn.Tolerance());
    if (closed && bounded && TakeBoundaryHeights(traced, boundary, drawn.Tolerance()))
    {
        loop = traced;
        return true;
    }
    // The trace went astray: the boundary answers when it holds all that is drawn. Lines across a duct's
    // ends that stand out past its sides lead nowhere and are no part of it; something drawn apart, or a
    // loose line apart, does not close with the rest and the trace fails as a trace that does not close.
    if (bounded && drawn.HoldsEverything())
    {
        loop = boundary;
        return true;
    }
    // Without a boundary to check it against, a trace that closes is answered as it is.
    loop = traced;
    return closed && !bounded;
}

bool Outliner::TraceOutline(AcGiCommonDraw*, const PointLists& lists, PointList& loop)
{
    OutlinerArrangement drawn(kTraceTolerance, 0.0);
    for (const PointList& list : lists)
        drawn.AddPolyline(list, false);
    return TraceChecked(lists, drawn, loop);
}

void Outliner::RemoveDanglingPolylines(PointLists& lists)
{
    const auto touching = [&](const AcGePoint3d& end)
    {
        int count = 0;
        for (const PointList& other : lists)
        {
            for (const AcGePoint3d& point : other)
            {
                if (NearInPlan(point, end, kTraceTolerance))
                {
                    ++count;
                    break;
                }
            }
        }
        return count;
    };
    for (int i = 0; i < lists.length();)
    {
        const PointList& list = lists[i];
        if (list.isEmpty() || touching(list.first()) < 2 || touching(list.last()) < 2)
        {
            lists.removeAt(i);
            continue;
        }
        ++i;
    }
}

bool Outliner::GetBodyOutline(AcGiCommonDraw*, AModeler::Body* body, PointList& loop, bool prune)
{
    if (body == nullptr)
        return false;
    const bool flatten = false;
    BodyPolylineCallback outline(nullptr, nullptr, nullptr, nullptr, nullptr, flatten, nullptr);
    PointLists lines;
    try
    {
        body->hideDisplay(AModeler::Transf3d(), &outline, true, AModeler::kConnectDrawingImprove, nullptr);
        lines = outline.Segments();
    }
    catch (...)
    {
        // A body the modeler cannot display has no outline.
        lines.removeAll();
    }
    SplitLinesAtEndsTheyTouch(lines);
    if (prune)
        RemoveDanglingPolylines(lines);
    // What the body covers seen from above: the sides of all its faces, hidden or not.
    OutlinerArrangement covered(kTraceTolerance, kBodyCornerShare);
    for (int f = 0; f < body->faceCount(); ++f)
    {
        const std::vector<AModeler::Point3d>& corners = body->face(f)->points();
        for (size_t i = 0; i < corners.size(); ++i)
            covered.AddSegment(corners[i].toAcGe(), corners[(i + 1) % corners.size()].toAcGe());
    }
    return TraceChecked(lines, covered, loop);
}

void Outliner::OffsetOutlines(const PointList& loop, const AcArray<AcGePlane>& openingPlanes,
                              const double& distance, AcGeVector3d direction, PointLists& result,
                              AcGeTol tolerance)
{
    // Split: the runs between the sides that lie on an opening plane across the direction.
    PointLists runs;
    runs.append(PointList());
    for (int i = 0; i + 1 < loop.length(); ++i)
    {
        const AcGePoint3d& from = loop[i];
        const AcGePoint3d& to = loop[i + 1];
        const AcGePlane* opening = nullptr;
        for (const AcGePlane& plane : openingPlanes)
        {
            if (plane.isOn(from, tolerance) && plane.isOn(to, tolerance))
            {
                opening = &plane;
                break;
            }
        }
        if (opening != nullptr && !opening->normal().isParallelTo(direction, tolerance))
        {
            if (!runs.last().isEmpty())
                runs.append(PointList());
            continue;
        }
        PointList& run = runs.last();
        if (run.isEmpty())
            run.append(from);
        run.append(to);
        // A run that reaches the loop's start continues into the first run.
        const bool lastSide = i + 2 == loop.length();
        if (opening == nullptr && lastSide && runs.length() > 1 && !runs.first().isEmpty() &&
            to.isEqualTo(runs.first().first(), AcGeContext::gTol))
        {
            PointList joined = runs.last();
            joined.removeLast();
            joined.append(runs.first());
            runs.first() = joined;
            runs.removeLast();
        }
    }
    if (runs.last().isEmpty())
        runs.removeLast();

    for (PointList& run : runs)
    {
        if (distance == 0.0)
        {
            for (AcGePoint3d& point : run)
                point.z = 0.0;
            result.append(run);
            continue;
        }
        // A run that comes back to its start is the whole outline (no side of it is an opening): it is offset
        // as the closed loop it is, all round, wherever the trace happened to start it.
        const bool closed = run.length() > 3 && NearInPlan(run.first(), run.last(), kTraceTolerance);
        AcDbPolyline polyline;
        for (int k = 0; k < run.length() - (closed ? 1 : 0); ++k)
            polyline.addVertexAt(polyline.numVerts(), AcGePoint2d(run[k].x, run[k].y), 0.0, -1.0, -1.0);
        polyline.setClosed(closed);
        AcDbVoidPtrArray curves;
        if (polyline.getOffsetCurves(distance, curves) != Acad::eOk || curves.isEmpty())
        {
            for (void* curve : curves)
                delete static_cast<AcRxObject*>(curve);
            continue;
        }
        PointList offset;
        for (void* pointer : curves)
        {
            std::unique_ptr<AcRxObject> curve(static_cast<AcRxObject*>(pointer));
            const AcDbPolyline* piece = AcDbPolyline::cast(curve.get());
            if (piece == nullptr)
                continue;
            AcGePoint3d vertex;
            for (unsigned int k = 0; k < piece->numVerts(); ++k)
            {
                if (piece->getPointAt(k, vertex) == Acad::eOk)
                    offset.append(vertex);
            }
            if (piece->isClosed() && piece->numVerts() > 2 && piece->getPointAt(0, vertex) == Acad::eOk)
                offset.append(vertex);
        }
        result.append(offset);
    }
}
