// GeomHelper: helpers over captured geometry: joining point chains end to end, and a part's visible edges
// through the edge capture.
#include "geometry/GeomHelper.h"

#include "capture/EdgeViewportDraw.h"
#include "ge/AcGeContext.h"
#include "part/TKVREntity.h"

namespace
{
using Chain = AcArray<AcGePoint3d>;

// The chain is taken by value, so the caller's points keep their order.
Chain Reversed(Chain chain)
{
    chain.reverse();
    return chain;
}

// Joins input to result when an end of one meets an end of the other; false when none meets.
bool Join(const Chain& input, Chain& result)
{
    if (input.isEmpty() || result.isEmpty())
        return false;
    const AcGeTol& tolerance = AcGeContext::gTol;
    if (input.first().isEqualTo(result.last(), tolerance))
    {
        // Both chains hold the shared point, so one copy goes: result A,B,C and input C,D give
        // A,B,C,D.
        result.removeLast();
        result.append(input);
        return true;
    }
    if (input.last().isEqualTo(result.last(), tolerance))
    {
        result.removeLast();
        result.append(Reversed(input));
        return true;
    }
    if (input.first().isEqualTo(result.first(), tolerance))
    {
        // The input goes in front, built up separately because append only adds at the end: result
        // A,B and input A,Z give Z,A,B.
        Chain joined = Reversed(input);
        joined.removeLast();
        joined.append(result);
        result = joined;
        return true;
    }
    if (input.last().isEqualTo(result.first(), tolerance))
    {
        Chain joined = input;
        joined.removeLast();
        joined.append(result);
        result = joined;
        return true;
    }
    return false;
}
} // namespace

// Empties chains: each pass merges one chain into a result or moves the first one over as a new
// result, so the loop ends.
AcArray<AcArray<AcGePoint3d>> GeomHelper::JoinPolylines(AcArray<AcArray<AcGePoint3d>>& chains)
{
    AcArray<Chain> result(0, 1);
    while (!chains.isEmpty())
    {
        bool joined = false;
        for (int i = 0; i < chains.length() && !joined; ++i)
        {
            for (int j = 0; j < result.length() && !joined; ++j)
            {
                // A join restarts the scan, since the longer result can meet chains that missed
                // before: with A,B then C,D then B,C, the second joins only after the third.
                if (Join(chains[i], result[j]))
                {
                    chains.removeAt(i);
                    joined = true;
                }
            }
        }
        if (joined)
            continue;
        result.append(chains.first());
        chains.removeFirst();
    }
    return result;
}

void GeomHelper::GetVisibleEdges(TKVREntity* part, AcArray<AcGeLineSeg3d>& edges, const AcGeVector3d& viewDir,
                                 bool force)
{
    // A null part leaves edges as the caller passed them.
    if (part == nullptr)
        return;
    edges.removeAll();
    edges.setGrowLength(1);
    EdgeViewportDraw capture(viewDir);
    part->viewportDraw(&capture);
    const EdgeViewportGeometry* geometry = capture.GetEdgeViewportGeometry();
    // Without a shell the list stays empty unless force is set.
    if (geometry->HasShell() || force)
        edges.append(geometry->GetEdges());
}
