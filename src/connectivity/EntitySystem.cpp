// The connection graph's list, its unit conversion and its filing (one version).
#include "connectivity/EntitySystem.h"

#include "frame/DwgDigestFiler.h"

// Keeps the list of connection records for one drawing and, beside it, a lookup index that is
// rebuilt only on demand. Single appends and removals are passed on to the index, while wholesale
// changes (clearing, unit conversion, reading, a new search mode) just invalidate it, and Index()
// rebuilds it from the list at its next use. Code that changes the list must do one or the other,
// or the index no longer matches the records.
const Adesk::UInt16 EntitySystem::m_ui16Version = 1;

namespace
{
constexpr double kMillimetresPerInch = 25.4;
// The kind a record's digest is folded as into its parts' digests.
constexpr std::uint8_t kRecordDigest = 1;
} // namespace

EntitySystem::EntitySystem(AcDbDatabase* database) : m_pDatabase(database) {}

void EntitySystem::SetOpenEndSearch(OpenEndSearch search)
{
    m_search = search;
    m_index.Invalidate();
}

void EntitySystem::RemoveAll()
{
    m_connections.removeAll();
    m_index.Invalidate();
}

void EntitySystem::Append(const Connection& connection)
{
    AppendRecord(connection);
}

ConnectionIndex* EntitySystem::Index() const
{
    // Null tells the caller that the indexed search is not selected; nothing is rebuilt then.
    if (m_search != OpenEndSearch::kIndexed)
        return nullptr;
    if (!m_index.IsValid())
        m_index.Rebuild(m_connections, m_pDatabase, m_index.CellSize());
    return &m_index;
}

void EntitySystem::AppendRecord(const Connection& record)
{
    m_index.Added(record, m_connections.append(record));
}

void EntitySystem::RemoveRecordAt(int index)
{
    // The index is told first, while the position still refers to the record being removed. The
    // position is not checked here, so it must be within the list.
    m_index.Removed(m_connections[index], index);
    m_connections.removeAt(index);
}

bool EntitySystem::GetConnection(int index, Connection& connection) const
{
    if (index < 0 || index >= m_connections.length())
        return false;
    connection = m_connections[index];
    return true;
}

void EntitySystem::ConvertUnitSystemTo(const Adesk::UInt32& unitSystem)
{
    // The argument is the target system, and the present one is not checked, so call this once per
    // actual change: to millimetres, 10 becomes 254, and a second call would scale again. Other
    // values leave list and index untouched.
    double factor = 0.0;
    if (unitSystem == 0)
        factor = 1.0 / kMillimetresPerInch;
    else if (unitSystem == 1)
        factor = kMillimetresPerInch;
    else
        return;
    m_index.Invalidate();
    for (int i = 0; i < m_connections.length(); ++i)
    {
        Connection& c = m_connections[i];
        c.m_ptLocation1.set(c.m_ptLocation1.x * factor, c.m_ptLocation1.y * factor,
                            c.m_ptLocation1.z * factor);
        c.m_ptLocation2.set(c.m_ptLocation2.x * factor, c.m_ptLocation2.y * factor,
                            c.m_ptLocation2.z * factor);
    }
}

void EntitySystem::RecordDigestsByPart(std::unordered_map<AcDbObjectId, std::uint64_t>& digests) const
{
    // Parts without a record get no entry.
    digests.clear();
    std::unordered_map<AcDbObjectId, DwgDigestFiler> filers;
    for (int i = 0; i < m_connections.length(); ++i)
    {
        const Connection& record = m_connections[i];
        const std::uint64_t digest = record.Digest();
        // A record naming one part at both ends is folded once into its digest.
        if (!record.m_entityId1.isNull())
            filers[record.m_entityId1].Fold(kRecordDigest, digest);
        if (!record.m_entityId2.isNull() && record.m_entityId2 != record.m_entityId1)
            filers[record.m_entityId2].Fold(kRecordDigest, digest);
    }
    for (const auto& [part, filer] : filers)
        digests.emplace(part, filer.Digest());
}

Acad::ErrorStatus EntitySystem::DwgOutFields(AcDbDwgFiler* filer) const
{
    WriteDwgUInt16(filer, m_ui16Version);
    WriteDwgInt32(filer, m_connections.length());
    for (int i = 0; i < m_connections.length(); ++i)
        m_connections[i].DwgOutFields(filer);
    return filer->filerStatus();
}

Acad::ErrorStatus EntitySystem::DwgInFields(AcDbDwgFiler* filer)
{
    m_connections.removeAll();
    m_index.Invalidate();
    Adesk::UInt16 version = 0;
    if (const Acad::ErrorStatus es = CheckDwgVersion(filer, version, m_ui16Version); es != Acad::eOk)
        return es;
    Adesk::Int32 count = 0;
    ReadDwgInt32(filer, count);
    // Records are read one by one: a corrupt count stops at the end of the data.
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        Connection connection;
        if (const Acad::ErrorStatus es = connection.DwgInFields(filer); es != Acad::eOk)
            return es;
        m_connections.append(connection);
    }
    // Records without a first part are dropped. The position advances only when a record stays,
    // because a removal moves the next one into its place. An earlier error return skips this pass
    // and keeps the records read so far.
    for (int i = 0; i < m_connections.length();)
    {
        if (m_connections[i].m_entityId1.isNull())
            m_connections.removeAt(i);
        else
            ++i;
    }
    return filer->filerStatus();
}
