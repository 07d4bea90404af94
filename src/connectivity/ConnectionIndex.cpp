// The connection graph's look-up tables (see ConnectionIndex.h). An open end is an open record of an end
// type: taps' and hangers' records never close on a connector, so they are only listed, not placed.
#include "connectivity/ConnectionIndex.h"

#include "connectivity/Connector.h"

#include <algorithm>
#include <cmath>

namespace
{
// Locations farther out than this on any axis are kept apart, so that cell numbers stay exact integers.
constexpr double kFarthest = 1e12;
// A search box may span at most this many cells along each axis.
constexpr std::int64_t kMaxCellsPerAxis = 4;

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

ConnectionIndex::CellKey ConnectionIndex::KeyOf(const AcGePoint3d& point) const
{
    auto cell = [this](double value) { return static_cast<std::int64_t>(std::floor(value / m_cellSize)); };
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
    const auto cell = m_cells.find(KeyOf(record.m_ptLocation1));
    if (cell == m_cells.end() || !Erase(cell->second, index))
    {
        // The record is not where the tables put it: it changed behind the graph's back.
        Invalidate();
        return;
    }
    if (cell->second.empty())
        m_cells.erase(cell);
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
    if (InGrid(record))
        m_cells[KeyOf(record.m_ptLocation1)].push_back(index);
    else
        m_apart.insert(std::upper_bound(m_apart.begin(), m_apart.end(), index), index);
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
