// OutlinerArrangement: segments seen from above (x and y; z is carried along), cut where they cross and where
// one ends on another, with ends closer than the tolerance taken as one corner and every run that leads
// nowhere (an end no other segment reaches) taken away. Its outer boundary is the outline of what the
// segments draw, whatever order they come in, however they cross and however the part stands: the outliner
// checks its trace against it and answers it when the trace went astray (Outliner, OutlinerTrace.cpp).
#pragma once

#include "capture/Outliner.h"

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

class OutlinerArrangement
{
public:
    // Points closer in x and in y than the larger of distance and share times the segments' extent are one
    // corner.
    OutlinerArrangement(double distance, double share);

    // The sides of a polyline: from each point to the next (closed: and from the last back to the first).
    void AddPolyline(const Outliner::PointList& points, bool closed);
    void AddSegment(const AcGePoint3d& start, const AcGePoint3d& end);

    // The outer boundary, counter-clockwise from its leftmost (then lowest) corner and ending on its first
    // point, with the corners where it runs straight on left out. A corner lies at the highest of the
    // segments meeting there (as seen from above). False when no closed boundary is left.
    bool TraceOuterBoundary(Outliner::PointList& loop);
    // How close two corners are to be one (known once the boundary is traced).
    double Tolerance() const { return m_tolerance; }
    // Does the boundary traced last hold every corner of what was drawn (inside it or on it, within the
    // tolerance)? Runs that lead nowhere from a corner of what closes (lines across a duct's ends that
    // stand out past its sides) are not asked; a part drawn apart, or a loose run apart, is.
    bool HoldsEverything() const;

    // Leaves out of a closed loop the points where it runs straight on: those within the tolerance of the
    // side between the corners before and after them. It stays closed; its first point stays unless it is
    // one of them.
    static void KeepCorners(Outliner::PointList& loop, double tolerance);

private:
    struct Corner
    {
        double x, y, z;
    };
    // A segment between two corners, with its own heights at them.
    struct Segment
    {
        int a, b;
        double za, zb;
    };
    // A corner on a segment, at a fraction of its length from its start.
    struct Split
    {
        double at;
        int corner;
    };
    using Splits = std::vector<std::vector<Split>>;

    // The corner at (x, y) relative to the first point: an existing one within the tolerance (raised to z
    // when z is higher) or a new one.
    int CornerAt(double x, double y, double z);
    // The corners and the segments between them, with the tolerance the segments' extent gives.
    void MergeCorners();
    // Where each segment is crossed by another or another ends on it.
    Splits FindSplits();
    void SplitPair(int first, int second, Splits& splits);
    // Splits the segment at the corner when the corner lies on it away from its ends.
    bool SplitAt(int segment, int corner, Splits& splits);
    // Links the pieces of the split segments, then takes away, one after another, the corners with one link.
    void Link(Splits& splits);
    // The corner linked to at that turns least counter-clockwise from the way back to from.
    int NextAround(int from, int at, double backX, double backY) const;

    double m_distance;
    double m_share;
    double m_tolerance = 0.0;
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> m_added;
    AcGePoint3d m_origin;
    std::vector<Corner> m_corners;
    std::unordered_map<std::int64_t, std::vector<int>> m_cornerCells;
    std::vector<Segment> m_segments;
    std::unordered_map<std::int64_t, int> m_segmentKeys;
    // Each corner's linked corners, once the segments are cut.
    std::vector<std::vector<int>> m_links;
    // For a corner taken away with a run that leads nowhere, the corner the run went on to (-1: none).
    std::vector<int> m_prunedTo;
    // The corners of the boundary traced last, in order.
    std::vector<int> m_boundary;
};
