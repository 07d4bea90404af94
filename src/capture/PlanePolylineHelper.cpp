// PlanePolylineHelper: a chain is a point list of at least two points (its segments join consecutive
// points). Points are compared with the global tolerance throughout.
#include "capture/PlanePolylineHelper.h"

#include "ge/AcGeContext.h"
#include "ge/AcGeLineSeg3d.h"
#include "geometry/GeomHelper.h"

namespace
{
using PointList = PlanePolylineHelper::PointList;
using PointLists = PlanePolylineHelper::PointLists;

constexpr int kListGrowLength = 8;

PointList Slice(const PointList& chain, int from, int to)
{
    PointList part(to - from + 1, 1);
    for (int i = from; i <= to; ++i)
        part.append(chain[i]);
    return part;
}

// Cuts the chain at the point on its first segment that holds it: the chain keeps the part from the point
// on and upTo receives the part up to it. Nothing happens (false) when no segment holds the point or one of
// the parts would have no segment.
bool SplitChain(PointList& chain, const AcGePoint3d& point, PointList& upTo)
{
    for (int k = 0; k + 1 < chain.length(); ++k)
    {
        if (!AcGeLineSeg3d(chain[k], chain[k + 1]).isOn(point))
            continue;
        PointList before;
        PointList after;
        if (point.isEqualTo(chain[k]))
        {
            before = Slice(chain, 0, k);
            after = Slice(chain, k, chain.length() - 1);
        }
        else if (point.isEqualTo(chain[k + 1]))
        {
            before = Slice(chain, 0, k + 1);
            after = Slice(chain, k + 1, chain.length() - 1);
        }
        else
        {
            before = Slice(chain, 0, k);
            before.append(point);
            after = Slice(chain, k + 1, chain.length() - 1);
            after.insertAt(0, point);
        }
        if (before.length() < 2 || after.length() < 2)
            return false;
        chain = after;
        upTo = before;
        return true;
    }
    return false;
}

// Replaces the chain at position by the part from the point on, followed by the part up to it.
void SplitAt(PointLists& chains, int position, const AcGePoint3d& point)
{
    PointList upTo;
    if (SplitChain(chains[position], point, upTo))
        chains.insertAt(position + 1, upTo);
}

AcArray<AcGePoint3d> Crossings(const PointList& outline, const PointList& cut)
{
    AcArray<AcGePoint3d> points;
    for (int i = 0; i + 1 < outline.length(); ++i)
    {
        const AcGeLineSeg3d side(outline[i], outline[i + 1]);
        for (int j = 0; j + 1 < cut.length(); ++j)
        {
            AcGePoint3d crossing;
            if (side.intersectWith(AcGeLineSeg3d(cut[j], cut[j + 1]), crossing))
                points.append(crossing);
        }
    }
    return points;
}

void ProjectOnto(AcArray<PointLists>& groups, const AcGePlane& plane)
{
    for (PointLists& group : groups)
        for (PointList& polyline : group)
            for (AcGePoint3d& point : polyline)
                point = point.orthoProject(plane);
}

// A single cut segment P-Q lengthens the first touch chain it meets end to end.
void OfferToTouchChains(const PointList& cut, PointLists& touch)
{
    const AcGePoint3d& P = cut[0];
    const AcGePoint3d& Q = cut[1];
    for (PointList& chain : touch)
    {
        if (chain.length() < 2)
            continue;
        if (P.isEqualTo(chain.first()))
            chain.insertAt(0, Q);
        else if (P.isEqualTo(chain.last()))
            chain.append(Q);
        else if (Q.isEqualTo(chain.first()))
            chain.insertAt(0, P);
        else if (Q.isEqualTo(chain.last()))
            chain.append(P);
        else
            continue;
        return;
    }
}

bool ChainHolds(const PointList& chain, const AcGePoint3d& point)
{
    for (int k = 0; k + 1 < chain.length(); ++k)
    {
        if (AcGeLineSeg3d(chain[k], chain[k + 1]).isOn(point))
            return true;
    }
    // An open chain is read as closed from its last point back to its first.
    return !chain.first().isEqualTo(chain.last()) && AcGeLineSeg3d(chain.last(), chain.first()).isOn(point);
}
} // namespace

PlanePolylineHelper::PlanePolylineHelper(const PointLists& primary, const AcGePlane& plane,
                                         const AcArray<PointLists>& firstGroups,
                                         const AcArray<PointLists>& secondGroups)
    : m_primary(primary), m_plane(plane), m_firstGroups(firstGroups), m_secondGroups(secondGroups)
{
    m_primary.setGrowLength(kListGrowLength);
    m_firstGroups.setGrowLength(kListGrowLength);
    m_secondGroups.setGrowLength(kListGrowLength);
    m_unused.setGrowLength(kListGrowLength);
}

PlanePolylineHelper::~PlanePolylineHelper() = default;

void PlanePolylineHelper::Draw(AcGiCommonDraw* draw)
{
    PointLists outline;
    for (const PointList& polyline : m_primary)
    {
        if (polyline.length() >= 2)
            outline.append(polyline);
    }
    ProjectOnto(m_firstGroups, m_plane);
    PointLists touch;
    for (const PointLists& group : m_firstGroups)
        for (int i = 0; i < group.length() && i < 2; ++i)
        {
            if (group[i].length() >= 2)
                touch.append(group[i]);
        }
    ProjectOnto(m_secondGroups, m_plane);
    PointLists cut;
    for (const PointLists& group : m_secondGroups)
    {
        if (!group.isEmpty() && group.first().length() >= 2)
            cut.append(group.first());
    }

    // Outline and cut chains are split where they cross, each at its own position.
    for (int i = 0; i < outline.length(); ++i)
        for (int j = 0; j < cut.length(); ++j)
        {
            for (const AcGePoint3d& crossing : Crossings(outline[i], cut[j]))
            {
                SplitAt(outline, i, crossing);
                SplitAt(cut, j, crossing);
            }
        }

    for (int j = 0; j < cut.length();)
    {
        if (cut[j].length() != 2)
        {
            ++j;
            continue;
        }
        OfferToTouchChains(cut[j], touch);
        cut.removeAt(j);
    }

    for (int i = 0; i < outline.length();)
    {
        if (outline[i].length() != 2)
        {
            ++i;
            continue;
        }
        const AcGePoint3d S = outline[i][0];
        const AcGePoint3d E = outline[i][1];
        const AcGePoint3d M = S + (E - S) * 0.5;
        bool removed = false;
        for (const PointList& chain : cut)
        {
            const bool sameEnds = (chain.first().isEqualTo(S) && chain.last().isEqualTo(E)) ||
                                  (chain.first().isEqualTo(E) && chain.last().isEqualTo(S));
            if (sameEnds)
            {
                touch.append(outline[i]);
                removed = true;
                break;
            }
            if (ChainHolds(chain, M))
            {
                removed = true;
                break;
            }
        }
        if (removed)
            outline.removeAt(i);
        else
            ++i;
    }

    outline.append(cut);
    for (const PointList& chain : GeomHelper::JoinPolylines(outline))
    {
        if (!chain.isEmpty())
            GeomHelper::DrawPolygon(draw, AcGeMatrix3d::kIdentity, static_cast<unsigned int>(chain.length()),
                                    chain.asArrayPtr(), false);
    }
    for (const PointList& chain : touch)
    {
        if (!chain.isEmpty())
            GeomHelper::DrawPolyline(draw, AcGeMatrix3d::kIdentity, static_cast<unsigned int>(chain.length()),
                                     chain.asArrayPtr(), nullptr, -1);
    }
}
