// The connection graph's look-up tables (see ConnectionIndex.h). An open end is an open record of an end
// type: taps' and hangers' records never close on a connector, so they are only listed, not placed.
#include "connectivity/ConnectionIndex.h"

#include "connectivity/Connector.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Locations farther out than this on any axis are kept apart, so that cell numbers stay exact integers.
constexpr double kFarthest = 1e12;
// What round-off may take from a distance, relative to the sizes it was worked out from.
constexpr double kRelativeRoundOff = 1e-9;
// A search box may span at most this many cells along each axis.
constexpr std::int64_t kMaxCellsPerAxis = 4;
// A line-of-sight search may look at this many cells beyond the number of ends in the grid before trying
// every record is the quicker way.
constexpr std::size_t kLineSearchSlack = 256;

bool IsHostedType(Adesk::UInt32 type)
{
    const auto kind = static_cast<Connector::ConnectorType>(type);
    return Connector::IsTapType(kind) || Connector::IsHangerType(kind);
}

bool IsOpenEnd(const Connection& record)
{
    return !record.IsClosed() && !IsHostedType(record.m_eType);
}

bool IsNear(double value)
{
    return std::fabs(value) <= kFarthest;
}

std::uint64_t Mix(std::int64_t x, std::int64_t y, std::int64_t z)
{
    return static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ULL ^
           static_cast<std::uint64_t>(y) * 0xC2B2AE3D27D4EB4FULL ^
           static_cast<std::uint64_t>(z) * 0x165667B19E3779F9ULL;
}

void Shift(std::vector<int>& indices, int removed)
{
    for (int& i : indices)
        if (i > removed)
            --i;
}

bool Erase(std::vector<int>& indices, int index)
{
    const auto found = std::find(indices.begin(), indices.end(), index);
    if (found == indices.end())
        return false;
    indices.erase(found);
    return true;
}
} // namespace

void ConnectionIndex::Invalidate()
{
    m_valid = false;
    m_cells.clear();
    m_apart.clear();
    m_partRecords.clear();
    m_hosted.clear();
    m_hasBox = false;
    m_snapCells.clear();
    m_hasSnapGrid = false;
    m_gridEnds = 0;
}

void ConnectionIndex::Rebuild(const AcArray<Connection>& records, const AcDbDatabase* database,
                              double cellSize)
{
    Invalidate();
    m_valid = true;
    m_database = database;
    m_cellSize = std::max(cellSize, kMinCellSize);
    for (int i = 0; i < records.length(); ++i)
        Added(records[i], i);
}

bool ConnectionIndex::InGrid(const Connection& record) const
{
    const AcGePoint3d& p = record.m_ptLocation1;
    return !record.m_entityId1.isNull() && record.m_entityId1.database() == m_database && IsNear(p.x) &&
           IsNear(p.y) && IsNear(p.z);
}

ConnectionIndex::CellKey ConnectionIndex::KeyOf(const AcGePoint3d& point, double cellSize)
{
    auto cell = [cellSize](double value) { return static_cast<std::int64_t>(std::floor(value / cellSize)); };
    return Mix(cell(point.x), cell(point.y), cell(point.z));
}

const std::vector<int>* ConnectionIndex::RecordsOf(const AcDbObjectId& part) const
{
    const auto found = m_partRecords.find(part);
    return found == m_partRecords.end() ? nullptr : &found->second;
}

void ConnectionIndex::ListRecord(const AcDbObjectId& part, int index)
{
    if (part.isNull())
        return;
    std::vector<int>& indices = m_partRecords[part];
    indices.insert(std::lower_bound(indices.begin(), indices.end(), index), index);
}

bool ConnectionIndex::UnlistRecord(const AcDbObjectId& part, int index)
{
    if (part.isNull())
        return true;
    const auto found = m_partRecords.find(part);
    if (found == m_partRecords.end())
        return false;
    std::vector<int>& indices = found->second;
    const auto at = std::lower_bound(indices.begin(), indices.end(), index);
    if (at == indices.end() || *at != index)
        return false;
    indices.erase(at);
    if (indices.empty())
        m_partRecords.erase(found);
    return true;
}

void ConnectionIndex::Added(const Connection& record, int index)
{
    if (!m_valid)
        return;
    if (IsHostedType(record.m_eType))
        m_hosted.push_back(index);
    Remember(record, index);
}

void ConnectionIndex::Removed(const Connection& record, int index)
{
    if (!m_valid)
        return;
    Forget(record, index);
    if (IsHostedType(record.m_eType) && !Erase(m_hosted, index))
        Invalidate();
    if (!m_valid)
        return;
    for (auto& [key, indices] : m_cells)
        Shift(indices, index);
    for (auto& [key, indices] : m_snapCells)
        Shift(indices, index);
    for (auto& [part, indices] : m_partRecords)
        Shift(indices, index);
    Shift(m_apart, index);
    Shift(m_hosted, index);
}

void ConnectionIndex::Forget(const Connection& record, int index)
{
    if (!m_valid)
        return;
    // A record naming one part at both ends is listed once for it.
    if (!UnlistRecord(record.m_entityId1, index) ||
        (record.m_entityId2 != record.m_entityId1 && !UnlistRecord(record.m_entityId2, index)))
    {
        Invalidate();
        return;
    }
    if (!IsOpenEnd(record))
        return;
    if (!InGrid(record))
    {
        if (!Erase(m_apart, index))
            Invalidate();
        return;
    }
    // A record that is not where the tables put it changed behind the graph's back.
    const auto unlist = [&](Cells& cells, double cellSize)
    {
        const auto cell = cells.find(KeyOf(record.m_ptLocation1, cellSize));
        if (cell == cells.end() || !Erase(cell->second, index))
            return false;
        if (cell->second.empty())
            cells.erase(cell);
        return true;
    };
    if (!unlist(m_cells, m_cellSize) || (m_hasSnapGrid && !unlist(m_snapCells, m_snapCellSize)))
    {
        Invalidate();
        return;
    }
    --m_gridEnds;
}

void ConnectionIndex::Remember(const Connection& record, int index)
{
    if (!m_valid)
        return;
    ListRecord(record.m_entityId1, index);
    if (record.m_entityId2 != record.m_entityId1)
        ListRecord(record.m_entityId2, index);
    if (!IsOpenEnd(record))
        return;
    if (!InGrid(record))
    {
        m_apart.insert(std::upper_bound(m_apart.begin(), m_apart.end(), index), index);
        return;
    }
    const AcGePoint3d& at = record.m_ptLocation1;
    m_cells[KeyOf(at)].push_back(index);
    if (m_hasSnapGrid)
        m_snapCells[KeyOf(at, m_snapCellSize)].push_back(index);
    ++m_gridEnds;
    if (!m_hasBox)
    {
        m_low = m_high = at;
        m_hasBox = true;
        return;
    }
    for (unsigned axis = 0; axis < 3; ++axis)
    {
        m_low[axis] = std::min(m_low[axis], at[axis]);
        m_high[axis] = std::max(m_high[axis], at[axis]);
    }
}

bool ConnectionIndex::Candidates(const AcGePoint3d& from, const AcGePoint3d& to, double radius,
                                 std::vector<int>& indices) const
{
    indices.clear();
    if (!m_valid)
        return false;
    std::int64_t low[3];
    std::int64_t high[3];
    for (unsigned axis = 0; axis < 3; ++axis)
    {
        const double lo = std::min(from[axis], to[axis]) - radius;
        const double hi = std::max(from[axis], to[axis]) + radius;
        // Beyond the grid's reach the cell numbers would not be exact; the caller searches every record.
        if (!(lo >= -2.0 * kFarthest && hi <= 2.0 * kFarthest))
            return false;
        low[axis] = static_cast<std::int64_t>(std::floor(lo / m_cellSize));
        high[axis] = static_cast<std::int64_t>(std::floor(hi / m_cellSize));
        if (high[axis] - low[axis] >= kMaxCellsPerAxis)
            return false;
    }
    for (std::int64_t x = low[0]; x <= high[0]; ++x)
        for (std::int64_t y = low[1]; y <= high[1]; ++y)
            for (std::int64_t z = low[2]; z <= high[2]; ++z)
                if (const auto cell = m_cells.find(Mix(x, y, z)); cell != m_cells.end())
                    indices.insert(indices.end(), cell->second.begin(), cell->second.end());
    indices.insert(indices.end(), m_apart.begin(), m_apart.end());
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    return true;
}

void ConnectionIndex::MakeSnapGrid(const AcArray<Connection>& records, double cellSize)
{
    m_snapCells.clear();
    m_snapCellSize = cellSize;
    m_hasSnapGrid = true;
    for (const auto& [key, indices] : m_cells)
        for (const int index : indices)
            m_snapCells[KeyOf(records[index].m_ptLocation1, cellSize)].push_back(index);
}

// The line is cut to the stretch that passes within reach of the box of the grid's ends (beyond it no end
// can be near), and that stretch is walked in steps no longer than a cell: every end within reach of the
// line lies within reach of one step, so in the cells of that step's box grown by reach. The reach is the
// radius and a little more than round-off can take from a distance measured among points of this size,
// and the stretch is widened by as much.
bool ConnectionIndex::NearLine(const AcArray<Connection>& records, const AcGePoint3d& point,
                               const AcGeVector3d& direction, double radius, std::vector<int>& indices)
{
    indices.clear();
    if (!m_valid || !(radius >= 0.0 && radius <= kFarthest))
        return false;
    for (unsigned axis = 0; axis < 3; ++axis)
        if (!IsNear(point[axis]) || !std::isfinite(direction[axis]))
            return false;
    const double cellSize = std::max(kMinCellSize, radius);
    if (!m_hasSnapGrid || m_snapCellSize != cellSize)
        MakeSnapGrid(records, cellSize);
    indices = m_hosted;
    indices.insert(indices.end(), m_apart.begin(), m_apart.end());

    double size = 1.0 + radius;
    for (unsigned axis = 0; axis < 3 && m_hasBox; ++axis)
        size = std::max({size, std::fabs(point[axis]), std::fabs(m_low[axis]), std::fabs(m_high[axis])});
    const double reach = radius + kRelativeRoundOff * size;
    const double length = direction.length();
    const bool along = length > 0.0;
    const AcGeVector3d unit = along ? direction / length : AcGeVector3d();
    double from = along ? -std::numeric_limits<double>::infinity() : 0.0;
    double to = along ? std::numeric_limits<double>::infinity() : 0.0;
    bool crosses = m_hasBox;
    for (unsigned axis = 0; axis < 3 && crosses; ++axis)
    {
        const double low = m_low[axis] - reach;
        const double high = m_high[axis] + reach;
        if (unit[axis] == 0.0)
        {
            crosses = point[axis] >= low && point[axis] <= high;
            continue;
        }
        const double enter = (low - point[axis]) / unit[axis];
        const double leave = (high - point[axis]) / unit[axis];
        from = std::max(from, std::min(enter, leave));
        to = std::min(to, std::max(enter, leave));
        crosses = from <= to;
    }
    if (crosses)
    {
        const double widen = kRelativeRoundOff * (size + std::fabs(from) + std::fabs(to));
        from -= widen;
        to += widen;
        const auto steps = static_cast<std::size_t>(std::ceil((to - from) / cellSize)) + 1;
        // Each step's box spans at most this many cells along each axis.
        const auto perAxis = static_cast<std::size_t>(std::ceil(2.0 * (cellSize + reach) / cellSize)) + 1;
        if (!(to - from <= cellSize * static_cast<double>(m_gridEnds + kLineSearchSlack)) ||
            steps * perAxis * perAxis * perAxis > m_gridEnds + kLineSearchSlack)
        {
            indices.clear();
            return false;
        }
        const double step = (to - from) / static_cast<double>(steps);
        for (std::size_t k = 0; k < steps; ++k)
        {
            const AcGePoint3d a = point + unit * (from + step * static_cast<double>(k));
            const AcGePoint3d b = point + unit * (from + step * static_cast<double>(k + 1));
            std::int64_t low[3];
            std::int64_t high[3];
            for (unsigned axis = 0; axis < 3; ++axis)
            {
                low[axis] =
                    static_cast<std::int64_t>(std::floor((std::min(a[axis], b[axis]) - reach) / cellSize));
                high[axis] =
                    static_cast<std::int64_t>(std::floor((std::max(a[axis], b[axis]) + reach) / cellSize));
            }
            for (std::int64_t x = low[0]; x <= high[0]; ++x)
                for (std::int64_t y = low[1]; y <= high[1]; ++y)
                    for (std::int64_t z = low[2]; z <= high[2]; ++z)
                        if (const auto cell = m_snapCells.find(Mix(x, y, z)); cell != m_snapCells.end())
                            indices.insert(indices.end(), cell->second.begin(), cell->second.end());
        }
    }
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    return true;
}
