// ConnectionIndex: look-up tables over a connection graph's record list, so that adding a part or asking
// about one costs about the same whatever the drawing's size: the open ends by place (record indices
// hashed by the grid cell of their end-1 location), the records that name each part, and which records
// are taps' and hangers'. Snapping asks for the open ends near a line of sight: a second grid of the open
// ends, its cells as large as the snap distance, is made on the first such question and kept up to date
// from then on.
// The graph tells the tables of every change it makes to the list; anything else makes them stale, and
// the graph builds them again from the list before it next asks them.
#pragma once

#include "connectivity/Connection.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "rx/AcArray.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class AcDbDatabase;

class ConnectionIndex
{
public:
    // Cells are never smaller than this (drawing units): small against any part, large against the
    // tolerance at which connectors meet.
    static constexpr double kMinCellSize = 1.0;

    bool IsValid() const { return m_valid; }
    double CellSize() const { return m_cellSize; }
    // Stale: forgets everything until the next Rebuild.
    void Invalidate();
    // The tables of the whole list. Open ends of parts of another drawing than database, or lying too far
    // out for the grid, are kept apart and offered to every search.
    void Rebuild(const AcArray<Connection>& records, const AcDbDatabase* database, double cellSize);

    // The record was appended at index.
    void Added(const Connection& record, int index);
    // The record at index, as the tables know it, is about to be removed from the list.
    void Removed(const Connection& record, int index);
    // Around a change of the record at index in place: Forget with the record as it was, Remember with
    // the record as it is now.
    void Forget(const Connection& record, int index);
    void Remember(const Connection& record, int index);

    // Indices of the records naming the part at either end, in list order; null when none does (and for
    // a null id, which is never listed).
    const std::vector<int>* RecordsOf(const AcDbObjectId& part) const;
    // Indices of the tap and hanger records, in list order.
    const std::vector<int>& HostedRecords() const { return m_hosted; }

    // Indices, ascending and each once, of every open end whose end-1 location lies within radius of the
    // segment from..to, and of the open ends kept apart; possibly more. False, with nothing found, when
    // the segment's box is not finite or spans too many cells for a quick search.
    bool Candidates(const AcGePoint3d& from, const AcGePoint3d& to, double radius,
                    std::vector<int>& indices) const;
    // Indices, ascending and each once, of every open end whose end-1 location lies within radius of the
    // line through point along direction (of the point itself when direction is exactly zero), as far as
    // round-off lets a distance be told, of every record kept apart and of every tap's and hanger's record;
    // possibly more. The records are the list the tables were made from. False, with nothing found, when
    // the point, the direction or the radius is not finite, or when the search would look at more cells than
    // the grid holds ends: then trying every record is as quick.
    bool NearLine(const AcArray<Connection>& records, const AcGePoint3d& point, const AcGeVector3d& direction,
                  double radius, std::vector<int>& indices);

private:
    using CellKey = std::uint64_t;
    using Cells = std::unordered_map<CellKey, std::vector<int>>;
    bool InGrid(const Connection& record) const;
    static CellKey KeyOf(const AcGePoint3d& point, double cellSize);
    CellKey KeyOf(const AcGePoint3d& point) const { return KeyOf(point, m_cellSize); }
    // The snap grid of the records' open ends with cells of the given size.
    void MakeSnapGrid(const AcArray<Connection>& records, double cellSize);
    void ListRecord(const AcDbObjectId& part, int index);
    bool UnlistRecord(const AcDbObjectId& part, int index);

    bool m_valid = false;
    const AcDbDatabase* m_database = nullptr;
    double m_cellSize = kMinCellSize;
    Cells m_cells;
    std::vector<int> m_apart; // open ends outside the grid, ascending
    // The box of every open end in the grid (empty while there is none); it grows with the ends remembered
    // and shrinks only when the tables are made again.
    AcGePoint3d m_low;
    AcGePoint3d m_high;
    bool m_hasBox = false;
    // The snap grid: the open ends of the grid again, by cells of m_snapCellSize; kept only once made.
    Cells m_snapCells;
    double m_snapCellSize = 0.0;
    bool m_hasSnapGrid = false;
    std::size_t m_gridEnds = 0;
    std::unordered_map<AcDbObjectId, std::vector<int>> m_partRecords;
    std::vector<int> m_hosted;
};
