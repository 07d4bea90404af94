// EdgeMap and EdgeMapCache: the visible edges of one part for the current view direction, and the
// process-wide cache of them that a hidden-line run fills so that each part's edges are computed once per
// run. Used on the host thread only; no lock guards the cache.
#pragma once

#include "db/AcDbObjectId.h"
#include "ge/AcGeLineSeg3d.h"
#include "rx/AcArray.h"

class EdgeMap
{
public:
    EdgeMap() = default;
    EdgeMap(const AcDbObjectId& id, const AcArray<AcGeLineSeg3d>& edges) : m_id(id), m_edges(edges) {}

    AcDbObjectId m_id;
    AcArray<AcGeLineSeg3d> m_edges;
};

// A stateless front of the static cache.
class EdgeMapCache
{
public:
    // Appends unless a record of that id is there.
    void add(const AcDbObjectId& id, const AcArray<AcGeLineSeg3d>& edges);
    void add(const EdgeMap& map);
    bool exists(const AcDbObjectId& id) const;
    // Copies the first record of the id; false when there is none.
    bool find(const AcDbObjectId& id, AcArray<AcGeLineSeg3d>& edges) const;
    bool find(const AcDbObjectId& id, EdgeMap& map) const;
    void removeAll();

    static AcArray<EdgeMap> m_aEdgeMap;
};
