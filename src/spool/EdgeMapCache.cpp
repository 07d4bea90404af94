// The process-wide cache of parts' visible edges used by hidden-line runs.
#include "spool/EdgeMapCache.h"

// Keeps the records in one static array that all instances share; both add overloads and exists
// rely on the linear search in find, and records stay until removeAll empties the array.
AcArray<EdgeMap> EdgeMapCache::m_aEdgeMap;

void EdgeMapCache::add(const AcDbObjectId& id, const AcArray<AcGeLineSeg3d>& edges)
{
    add(EdgeMap(id, edges));
}

// A record already there wins, so changed edges of a part are taken up only after removeAll.
void EdgeMapCache::add(const EdgeMap& map)
{
    if (!exists(map.m_id))
        m_aEdgeMap.append(map);
}

bool EdgeMapCache::exists(const AcDbObjectId& id) const
{
    EdgeMap unused;
    return find(id, unused);
}

bool EdgeMapCache::find(const AcDbObjectId& id, AcArray<AcGeLineSeg3d>& edges) const
{
    EdgeMap map;
    if (!find(id, map))
        return false;
    edges = map.m_edges;
    return true;
}

bool EdgeMapCache::find(const AcDbObjectId& id, EdgeMap& map) const
{
    for (int i = 0; i < m_aEdgeMap.length(); ++i)
    {
        if (m_aEdgeMap[i].m_id != id)
            continue;
        map = m_aEdgeMap[i];
        return true;
    }
    return false;
}

void EdgeMapCache::removeAll()
{
    m_aEdgeMap.removeAll();
}
