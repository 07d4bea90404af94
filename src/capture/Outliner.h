// Outliner: the 2D outline of a part as seen from above (closed loops of points around its plan footprint),
// traced from what the part draws: first from its own plan drawing captured as host entities, then from the
// hidden-line projection of its solid, last geometry by geometry. It also splits an outline at the part's
// open ends and offsets it. Two process-wide flags keep the part's drawing from re-entering the outline.
#pragma once

#include "ge/AcGePlane.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeTol.h"
#include "ge/AcGeVector3d.h"
#include "rx/AcArray.h"

class AcDbEntity;
class AcGiCommonDraw;
class OutlinerArrangement;
class TKVREntity;

namespace AModeler
{
class Body;
}

class Outliner
{
public:
    using PointList = AcArray<AcGePoint3d>;
    using PointLists = AcArray<PointList>;

    virtual ~Outliner() = default;

    // The part's outline loops (each ends on its first point). Answers false at once while an outline is
    // being computed, leaving loops as they were. A plan outline without wrap is kept in the part's cache
    // and answered from it next time. The draw context is not drawn into.
    static bool GetPartOutlines(AcGiCommonDraw* draw, const AcDbEntity* part, PointLists& loops,
                                const bool& usePlanDrawing, const bool& allowPerGeometry,
                                const bool& includeWrap);
    // Splits the loop into runs at its segments that lie on an opening plane not parallel to direction (a
    // run ending where the loop starts is joined to the first), and appends each run offset by distance in
    // the XY plane (0: the run with z set to 0; positive offsets lie outside a counter-clockwise loop).
    static void OffsetOutlines(const PointList& loop, const AcArray<AcGePlane>& openingPlanes,
                               const double& distance, AcGeVector3d direction, PointLists& result,
                               AcGeTol tolerance);
    // The part's plan drawing (drawn along +Z) as point lists: lines, 3D faces and the lines of regions,
    // and the wrap lines at its connectors; appended to lists.
    static void GetPlanSegments(TKVREntity* part, PointLists& lists);
    // Traces the outer loop of the body's hidden-line outline seen from above (prune first drops lines with
    // a loose end), checked against the outer boundary of all its faces seen from above.
    static bool GetBodyOutline(AcGiCommonDraw* draw, AModeler::Body* body, PointList& loop, bool prune);
    // Traces the outer boundary of the lists counter-clockwise from its lowest leftmost point, corners
    // only; where that trace does not close within 1000 steps, or leaves out or cuts across some of what
    // the lists draw, the outer boundary of the lists cut where they cross is answered.
    static bool TraceOutline(AcGiCommonDraw* draw, const PointLists& lists, PointList& loop);
    // Drops, in one pass, each list with an end that no other list touches.
    static void RemoveDanglingPolylines(PointLists& lists);

    static bool IsOutlining() { return m_bOutlining; }
    static void SetOutlining(const bool& value) { m_bOutlining = value; }
    static bool IsInsulationSuppressed() { return m_bInsulationSuppressed; }
    static void SetInsulationSuppressed(const bool& value) { m_bInsulationSuppressed = value; }

    // Set while GetPartOutlines works; connectors draw nothing meanwhile.
    static bool m_bOutlining;
    // While set, the insulation drawing draws nothing and plan outlines get no wrap lines.
    static bool m_bInsulationSuppressed;

private:
    // The three roads of GetPartOutlines, run while the outlining flag is set.
    static bool ComputeOutlines(AcGiCommonDraw* draw, TKVREntity& part, PointLists& loops,
                                bool usePlanDrawing, bool allowPerGeometry, bool includeWrap);
    // The first two points of the trace.
    static void StartOutline(const PointLists& lists, const AcArray<int>& candidates, double minimumX,
                             double minimumY, PointList& loop);
    // One further point of the trace.
    static void ExtendOutline(const PointLists& lists, PointList& loop);
    // The point of the candidate lists at the smallest counter-clockwise turn from reference (the longest
    // of nearly equal turns); start itself when there is none.
    static AcGePoint3d FindNextOutlinePoint(const AcGePoint3d& start, const AcGeVector3d& reference,
                                            const PointLists& lists, const AcArray<int>& candidates);
    static bool Trace(const PointLists& lists, PointList& loop);
    // The trace of the lists, its corners kept when they go round the outer boundary of what is drawn, that
    // boundary otherwise.
    static bool TraceChecked(const PointLists& lists, OutlinerArrangement& drawn, PointList& loop);
};
