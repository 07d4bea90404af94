// EntitySystem: building the graph from parts and answering questions about it. A normal connection is one
// record (end 1 the part added first, end 2 the part that closed it); a tap's or hanger's record has the tap
// or hanger at end 1 and its host, or nothing, at end 2.
#include "connectivity/EntitySystem.h"

#include "connectivity/Connector.h"
#include "connectivity/PartPlacementQueries.h"
#include "db/AcDbObjectPointer.h"
#include "formula/Parameter.h"
#include "part/TKVREntity.h"

#include <vector>

namespace
{
// A record keeps its connector type as a plain integer; casting it back lets Connector's own test
// decide, so records and connectors are classed as taps by one rule.
bool IsTapRecordType(Adesk::UInt32 type)
{
    return Connector::IsTapType(static_cast<Connector::ConnectorType>(type));
}

// Tap records a host binds and whose closed state IsConnectionClosed reports; the phenolic tap is not
// among them.
bool IsClosingTapType(Adesk::UInt32 type)
{
    return type == Connector::kRectangularTap || type == Connector::kRoundTap ||
           type == Connector::kFlatOvalTap || type == Connector::kPipingTap;
}

// The ends of a closed joint may lie a gap apart, so the middle stands for the place where they
// meet: x values 10 and 10.25 give 10.125.
AcGePoint3d Midpoint(const AcGePoint3d& a, const AcGePoint3d& b)
{
    return AcGePoint3d((a.x + b.x) / 2.0, (a.y + b.y) / 2.0, (a.z + b.z) / 2.0);
}

// The eight fields of one end of a record.
struct EndData
{
    AcDbObjectId id;
    CString name;
    AcGePoint3d location;
    // Together with the null id and the empty name these defaults make up an empty end;
    // RemoveConnectionsFor writes a fresh EndData into end 2 to open a record again.
    AcGeVector3d out = AcGeVector3d::kXAxis;
    AcGeVector3d up = AcGeVector3d::kZAxis;
    CString joints[Connection::kJointCount];
    bool flag = false;
};

// Reads or writes one end of a record (1 or 2) through the same field list.
template <class Record, class Fn> void WithEnd(Record& record, int end, Fn fn)
{
    // Every end number other than 1 is taken as end 2. Record is deduced as const when GetEnd
    // calls, so the same field list serves reading and writing.
    if (end == 1)
        fn(record.m_entityId1, record.m_strConnectorName1, record.m_ptLocation1, record.m_vecOut1,
           record.m_vecUp1, record.m_strJoints1, record.m_bEntityFlag1);
    else
        fn(record.m_entityId2, record.m_strConnectorName2, record.m_ptLocation2, record.m_vecOut2,
           record.m_vecUp2, record.m_strJoints2, record.m_bEntityFlag2);
}

// Overwrites the whole of one end and nothing else: the record's type and sizes belong to neither
// end and stay as they were when an end is filled, moved or emptied.
void SetEnd(Connection& record, int end, const EndData& data)
{
    WithEnd(record, end,
            [&](AcDbObjectId& id, CString& name, AcGePoint3d& location, AcGeVector3d& out, AcGeVector3d& up,
                CString* joints, bool& flag)
            {
                id = data.id;
                name = data.name;
                location = data.location;
                out = data.out;
                up = data.up;
                for (int j = 0; j < Connection::kJointCount; ++j)
                    joints[j] = data.joints[j];
                flag = data.flag;
            });
}

// Hands back a copy, so the values outlive a later change of that end. RemoveConnectionsFor relies
// on this when it moves end 2 to end 1 and then empties end 2.
EndData GetEnd(const Connection& record, int end)
{
    EndData data;
    WithEnd(record, end,
            [&](const AcDbObjectId& id, const CString& name, const AcGePoint3d& location,
                const AcGeVector3d& out, const AcGeVector3d& up, const CString* joints, bool flag)
            {
                data.id = id;
                data.name = name;
                data.location = location;
                data.out = out;
                data.up = up;
                for (int j = 0; j < Connection::kJointCount; ++j)
                    data.joints[j] = joints[j];
                data.flag = flag;
            });
    return data;
}

// A piece of the same library that is uniform, straight and not a tap continues a straight run.
bool IsStraightEntityOfLibrary(const AcDbObjectId& id, const CString& library)
{
    // A part that cannot be opened for reading ends the run here instead of failing the whole
    // query. The pointer object closes the part again on every return.
    AcDbObjectPointer<TKVREntity> part(id, AcDb::kForRead);
    if (part.openStatus() != Acad::eOk)
        return false;
    return part->m_strLibrary == library && PartPlacementQueries::IsUniformAndStraight(part.object()) &&
           !part->IsTap();
}

// Expects part to be at one of the two ends: for a part at neither end it gives the end-1 part.
// The result is null when the other end is empty.
AcDbObjectId OtherEnd(const Connection& record, const AcDbObjectId& part)
{
    return record.m_entityId1 == part ? record.m_entityId2 : record.m_entityId1;
}
} // namespace

// With the index, only the part's own list is walked; without it (or for a null id, which the index never
// lists) every record is looked at.
template <class Visit> void EntitySystem::ForEachRecordOf(const AcDbObjectId& part, Visit visit) const
{
    // The list walked below belongs to the index, so visit must not change a record or the index
    // while the walk runs; callers that change records gather or copy the indices first.
    if (const ConnectionIndex* index = Index(); index != nullptr && !part.isNull())
    {
        // No list means that no record names the part. The method still returns here and does not
        // fall back to looking at every record.
        if (const std::vector<int>* indices = index->RecordsOf(part))
            for (const int i : *indices)
                if (!visit(i))
                    return;
        return;
    }
    // A null id would match every record with an empty end in this loop, which is why the queries
    // turn a null part away before they get here.
    for (int i = 0; i < m_connections.length(); ++i)
    {
        const Connection& record = m_connections[i];
        if ((record.m_entityId1 == part || record.m_entityId2 == part) && !visit(i))
            return;
    }
}

// A record changes in place between the index forgetting and remembering it.
template <class Change> void EntitySystem::ChangeRecord(int index, Change change)
{
    // The order matters: the index must forget the record while it still holds the values it was
    // filed under, and remember it only once the new ones are in place. Otherwise an entry for the
    // old values would stay behind.
    Connection& record = m_connections[index];
    m_index.Forget(record, index);
    change(record);
    m_index.Remember(record, index);
}

// Each enabled connector ends up in one record: an end connector that meets an open record fills
// that record's end 2, and any other gets a new record with the part at end 1. Records the part
// already has are not looked for, so they must be removed first, as UpdateConnectionsForEntity
// does, or its connectors would be filed again.
void EntitySystem::AddConnectionsFor(const TKVREntity* part)
{
    if (part == nullptr || part->objectId().isNull())
        return;
    const AcDbObjectId partId = part->objectId();
    for (const Connector* connector : part->Connectors())
    {
        if (connector == nullptr || !connector->Enabled())
            continue;
        EndData end;
        end.id = partId;
        end.name = connector->m_strName;
        end.flag = part->m_bProductFlag1;
        // Evaluated once per connector; the same values serve the search for an open record and
        // the end that is stored.
        const ConnectorData data = EvaluateConnector(connector);
        end.location = data.location;
        end.out = data.out;
        end.up = data.up;
        for (int j = 0; j < Connection::kJointCount; ++j)
            end.joints[j] = data.joints[j];
        const Connector::ConnectorType type = static_cast<Connector::ConnectorType>(data.type);
        // For piping all four joint names start out as the piping connector name. The last two are
        // replaced by the text of the Standard parameter, so the stored end holds name, name,
        // standard, standard; without that parameter the four names stay. Only the stored end
        // changes: the search below still gets the names in data.
        if (Connector::IsPipingType(type))
            if (const Parameter* standard = part->GetParameterNamed(L"Standard"))
                end.joints[2] = end.joints[3] = standard->ValueAsString();
        const bool isTap = Connector::IsTapType(type);
        const bool isHanger = Connector::IsHangerType(type);
        // Taps and hangers do not close open ends; they always get a record of their own and are
        // tied to a host by its id.
        if (!isTap && !isHanger)
        {
            const int open = FindOpenRecordFor(connector, data, partId);
            if (open >= 0)
            {
                // Filling end 2 closes the record. Its type and sizes remain those of the part
                // that opened it, and this connector gets no record of its own.
                ChangeRecord(open, [&end](Connection& record) { SetEnd(record, 2, end); });
                continue;
            }
        }
        Connection record;
        record.m_eType = static_cast<Adesk::UInt32>(type);
        record.m_dSize1 = data.largerSize;
        record.m_dSize2 = data.smallerSize;
        SetEnd(record, 1, end);
        AcDbObjectId host;
        // Only the host's id is set and the connector name of end 2 stays empty.
        // IsConnectionClosed tells a hosted record from a joint of two connectors by that empty
        // name.
        if ((isTap || isHanger) && FindHostFor(part, isHanger, host))
            record.m_entityId2 = host;
        AppendRecord(record);
    }
    // A tap or hanger may have been added before its host, so a part that can carry them also goes
    // through the records already in the list.
    if (EntitySupportsTaps(part))
        UpdateTapsForEntity(part);
    if (EntitySupportsHangers(part))
        UpdateHangersForEntity(part);
}

void EntitySystem::UpdateTapsForEntity(const TKVREntity* part)
{
    UpdateHostedRecordsFor(part, false);
}

void EntitySystem::UpdateHangersForEntity(const TKVREntity* part)
{
    UpdateHostedRecordsFor(part, true);
}

// Binds a record to part when its tap or hanger sits there, and clears the binding when it no
// longer does. A record bound to another part is left alone even if it would sit on this one too.
// For example, a tap bound to duct A gets a null host when A has moved away, and can then be bound
// by a duct B that is updated later.
void EntitySystem::UpdateHostedRecordsFor(const TKVREntity* part, bool hangers)
{
    const AcDbObjectId partId = part->objectId();
    auto update = [&](int i)
    {
        const Connection& record = m_connections[i];
        const bool kind = hangers ? record.m_eType == Connector::kHanger : IsTapRecordType(record.m_eType);
        if (!kind || !(record.m_entityId2.isNull() || record.m_entityId2 == partId))
            return;
        // The test works from the location and out vector stored in the record, so the tap or
        // hanger part itself need not be opened.
        const bool sits = hangers ? HangerIsAlignedWithEntity(record.m_ptLocation1, record.m_vecOut1, part)
                                  : TapIsAlignedWithEntity(record.m_ptLocation1, record.m_vecOut1, part);
        const AcDbObjectId host = sits ? partId : AcDbObjectId::kNull;
        // An unchanged host is not written again, which spares the index from forgetting and
        // remembering the record for nothing.
        if (host != record.m_entityId2)
            ChangeRecord(i, [&host](Connection& changed) { changed.m_entityId2 = host; });
    };
    // Only taps' and hangers' records can change; the index lists them.
    if (const ConnectionIndex* index = Index())
    {
        // A copy, because ChangeRecord updates the index while this loop is still running and the
        // index's own list could change under it.
        const std::vector<int> hosted = index->HostedRecords();
        for (const int i : hosted)
            update(i);
        return;
    }
    for (int i = 0; i < m_connections.length(); ++i)
        update(i);
}

void EntitySystem::RemoveConnectionsFor(const TKVREntity* part)
{
    if (part == nullptr)
        return;
    const AcDbObjectId partId = part->objectId();
    // Each record's change depends on that record alone; the last goes first, so that a removal leaves
    // the indices still to visit as they are.
    std::vector<int> named;
    // The indices are gathered before anything changes, since the walk may run over the index's
    // own list, which the changes below update.
    ForEachRecordOf(partId,
                    [&named](int i)
                    {
                        named.push_back(i);
                        return true;
                    });
    // With records 2, 5 and 9 gathered, removing 9 and then 5 leaves record 2 at its index; going
    // forward, removing 2 would shift the other two down by one.
    for (auto at = named.rbegin(); at != named.rend(); ++at)
    {
        const int i = *at;
        const Connection& record = m_connections[i];
        if (record.m_entityId1 == partId)
        {
            // A tap's or hanger's own record, or an open end, goes with its part; a closed connection
            // survives as the other part's open end.
            if (record.m_entityId2.isNull() || IsTapRecordType(record.m_eType) ||
                record.m_eType == Connector::kHanger)
            {
                RemoveRecordAt(i);
                continue;
            }
            ChangeRecord(i,
                         [](Connection& changed)
                         {
                             // An open record has its only part at end 1, where
                             // GetOpenConnectionsFor looks for it, so the surviving end moves
                             // there before end 2 is emptied. A joint of A and B thus becomes an
                             // open end of B when A goes.
                             SetEnd(changed, 1, GetEnd(changed, 2));
                             SetEnd(changed, 2, EndData());
                         });
            continue;
        }
        // The part closed this record or is the host in it. Emptying end 2 leaves an open end of
        // the other part, or a tap or hanger without a host that UpdateHostedRecordsFor can bind
        // again.
        ChangeRecord(i, [](Connection& changed) { SetEnd(changed, 2, EndData()); });
    }
}

void EntitySystem::UpdateConnectionsForEntity(const TKVREntity* part)
{
    if (part == nullptr || part->database() != m_pDatabase || part->objectId().isNull() ||
        !part->objectId().isValid())
        return;
    // Removing comes first even for an erased part, so its neighbours get their open ends back.
    // When the part is added again, those open ends are there to be closed, so a part that was at
    // end 1 of a joint can come back at end 2.
    RemoveConnectionsFor(part);
    if (!part->isErased())
        AddConnectionsFor(part);
}

// Sets the host of the tap's first tap record without testing whether the tap sits there; that is
// up to the caller. A null host unbinds the tap. False means a null tap or one with no tap record.
bool EntitySystem::UpdateTapConnection(const AcDbObjectId& tap, const AcDbObjectId& host)
{
    if (tap.isNull())
        return false;
    int found = -1;
    ForEachRecordOf(tap,
                    [&](int i)
                    {
                        const Connection& record = m_connections[i];
                        if (record.m_entityId1 == tap && IsTapRecordType(record.m_eType))
                            found = i;
                        return found < 0;
                    });
    if (found < 0)
        return false;
    ChangeRecord(found, [&host](Connection& changed) { changed.m_entityId2 = host; });
    return true;
}

int EntitySystem::IndexOfConnection(const AcDbObjectId& part, const CString& connectorName) const
{
    // An empty name must be refused: a hosted record has its host at end 2 with an empty connector
    // name, so a host asked for with an empty name would match it.
    if (part.isNull() || connectorName.IsEmpty())
        return -1;
    int found = -1;
    ForEachRecordOf(part,
                    [&](int i)
                    {
                        const Connection& record = m_connections[i];
                        if ((record.m_entityId1 == part && record.m_strConnectorName1 == connectorName) ||
                            (record.m_entityId2 == part && record.m_strConnectorName2 == connectorName))
                            found = i;
                        return found < 0;
                    });
    return found;
}

Connection* EntitySystem::GetConnection(const AcDbObjectId& part, const CString& connectorName)
{
    const int found = IndexOfConnection(part, connectorName);
    if (found < 0)
        return nullptr;
    // The caller may change the record: the index is built again before its next use.
    m_index.Invalidate();
    // The pointer leads into the list itself, so it must not be kept across anything that adds or
    // removes records.
    return &m_connections[found];
}

bool EntitySystem::GetConnection(const AcDbObjectId& part, const CString& connectorName,
                                 Connection& connection) const
{
    const int found = IndexOfConnection(part, connectorName);
    if (found < 0)
        return false;
    connection = m_connections[found];
    return true;
}

Connection* EntitySystem::GetConnectionFor(const TKVREntity* part, int connectorIndex)
{
    if (part == nullptr)
        return nullptr;
    // A part without an id of its own is looked up under its cached id, so it can still find the
    // records filed for that id.
    const AcDbObjectId id = part->objectId().isNull() ? part->GetCachedObjectId() : part->objectId();
    if (id.isNull() || connectorIndex < 0 || connectorIndex >= part->Connectors().length())
        return nullptr;
    const Connector* connector = part->Connectors()[connectorIndex];
    if (connector == nullptr)
        return nullptr;
    for (int i = 0; i < m_connections.length(); ++i)
    {
        Connection& record = m_connections[i];
        if (record.m_entityId1 == id && record.m_strConnectorName1 == connector->m_strName)
            return &record;
    }
    return nullptr;
}

// Goes through the changeable GetConnection, so each hit makes the index stale even if the caller
// only reads; FindConnectionFor avoids that cost.
Connection* EntitySystem::GetConnectionFor(const TKVREntity* part, const Connector* connector)
{
    if (part == nullptr || connector == nullptr)
        return nullptr;
    const AcDbObjectId id = part->objectId().isNull() ? part->GetCachedObjectId() : part->objectId();
    return id.isNull() ? nullptr : GetConnection(id, connector->m_strName);
}

const Connection* EntitySystem::FindConnectionFor(const TKVREntity* part, const Connector* connector) const
{
    if (part == nullptr || connector == nullptr)
        return nullptr;
    const AcDbObjectId id = part->objectId().isNull() ? part->GetCachedObjectId() : part->objectId();
    const int found = id.isNull() ? -1 : IndexOfConnection(id, connector->m_strName);
    return found < 0 ? nullptr : &m_connections[found];
}

void EntitySystem::GetClosedConnectionsFor(const AcDbObjectId& part, AcArray<Connection>& connections) const
{
    if (part.isNull())
        return;
    ForEachRecordOf(part,
                    [&](int i)
                    {
                        // Matches are added to what the array already holds; it is not emptied
                        // first.
                        if (m_connections[i].IsClosed())
                            connections.append(m_connections[i]);
                        return true;
                    });
}

void EntitySystem::GetOpenConnectionsFor(const AcDbObjectId& part, AcArray<Connection>& connections) const
{
    if (part.isNull())
        return;
    ForEachRecordOf(part,
                    [&](int i)
                    {
                        const Connection& record = m_connections[i];
                        // An open record's part is at end 1, so end 2 need not be looked at. The
                        // end type test keeps out records of other types that merely have no host.
                        if (!record.IsClosed() && record.m_entityId1 == part &&
                            Connector::IsEndType(static_cast<Connector::ConnectorType>(record.m_eType)))
                            connections.append(record);
                        return true;
                    });
}

bool EntitySystem::FindConnection(const AcDbObjectId& partA, const AcDbObjectId& partB,
                                  Connection& connection) const
{
    // The same part twice must be refused: every record found for partA names partA, so the first
    // closed one would pass as a connection of the part with itself.
    if (partA.isNull() || partB.isNull() || partA == partB)
        return false;
    AcArray<Connection> closed;
    GetClosedConnectionsFor(partA, closed);
    for (int i = 0; i < closed.length(); ++i)
    {
        if (closed[i].m_entityId1 == partB || closed[i].m_entityId2 == partB)
        {
            connection = closed[i];
            return true;
        }
    }
    return false;
}

// The first record with this connector decides. A false answer has two forms: with an open record
// point still receives the connector's own location, and with no record at all it is left as it
// was.
bool EntitySystem::IsConnectionClosed(const AcDbObjectId& part, const CString& connectorName,
                                      AcGePoint3d& point) const
{
    if (part.isNull() || connectorName.IsEmpty())
        return false;
    bool closed = false;
    ForEachRecordOf(part,
                    [&](int i)
                    {
                        const Connection& record = m_connections[i];
                        if (record.m_entityId1 == part && record.m_strConnectorName1 == connectorName)
                        {
                            // A part and a connector name at end 2 mean that two connectors are
                            // joined, and the meeting point is halfway between them.
                            if (!record.m_entityId2.isNull() && !record.m_strConnectorName2.IsEmpty())
                            {
                                point = Midpoint(record.m_ptLocation1, record.m_ptLocation2);
                                closed = true;
                                return false;
                            }
                            // Here end 2 is empty or holds only a host, which has no location of
                            // its own in the record, so the point is that of end 1. A hosted tap
                            // of the listed types counts as closed; a hosted hanger does not.
                            point = record.m_ptLocation1;
                            closed = !record.m_entityId2.isNull() && IsClosingTapType(record.m_eType);
                            return false;
                        }
                        // A connector name is stored at end 2 only when a connector has closed the
                        // record, so no further test is needed.
                        if (record.m_entityId2 == part && record.m_strConnectorName2 == connectorName)
                        {
                            point = Midpoint(record.m_ptLocation1, record.m_ptLocation2);
                            closed = true;
                            return false;
                        }
                        return true;
                    });
    return closed;
}

// Depth first from start, with an explicit stack so that a long run cannot exhaust the call stack: for each
// closed record of the current part, in list order, the part at the other end is appended and walked in turn
// when accept (previous part, that part) lets it.
template <class Accept>
void EntitySystem::WalkClosedRecordsFrom(const AcDbObjectId& start, AcDbObjectIdArray& ids,
                                         Accept accept) const
{
    // Each step resumes the current part's records where it left them: the records naming it, in list
    // order (from the index, else every record with a test).
    struct Step
    {
        AcDbObjectId previous;
        AcDbObjectId current;
        const std::vector<int>* records = nullptr;
        // Position in records when the index is used, otherwise in the whole list.
        std::size_t next = 0;
    };
    // Fetched once for the whole walk: the steps keep pointers to lists inside the index, so
    // neither the records nor the index may change until the walk ends.
    const ConnectionIndex* index = Index();
    auto step = [index](const AcDbObjectId& previous, const AcDbObjectId& current) {
        return Step{previous, current, index != nullptr ? index->RecordsOf(current) : nullptr, 0};
    };
    const std::size_t scanned = static_cast<std::size_t>(m_connections.length());
    // The start is not added to ids here. Callers put it there beforehand, or a loop of parts
    // would reach and add it as a neighbour.
    std::vector<Step> stack{step(AcDbObjectId::kNull, start)};
    while (!stack.empty())
    {
        // The current step is addressed by its position, not held by reference, because push_back
        // may move the stack's elements.
        const std::size_t top = stack.size() - 1;
        bool descended = false;
        // Without the index every record is scanned; with it, a part that has no list has nothing
        // to visit.
        const std::size_t count = index == nullptr                ? scanned
                                  : stack[top].records == nullptr ? 0
                                                                  : stack[top].records->size();
        while (stack[top].next < count && !descended)
        {
            // The position advances before the walk descends, so that after the return this part
            // goes on with its following record.
            const std::size_t at = stack[top].next++;
            const Connection& record =
                m_connections[index == nullptr ? static_cast<int>(at) : (*stack[top].records)[at]];
            const AcDbObjectId current = stack[top].current;
            if (!record.IsClosed() || (record.m_entityId1 != current && record.m_entityId2 != current))
                continue;
            const AcDbObjectId other = OtherEnd(record, current);
            // The ids gathered so far also mark the parts visited, which ends the walk on loops.
            // That test comes before accept, which may have to open the part. A refused part is
            // not added, so another neighbour may offer it again.
            if (other.isNull() || ids.contains(other) || !accept(stack[top].previous, other))
                continue;
            // With A joined first to B and then to D, and B joined to C, the order becomes A, B,
            // C, D.
            ids.append(other);
            stack.push_back(step(current, other));
            descended = true;
        }
        if (!descended)
            stack.pop_back();
    }
}

void EntitySystem::GetConnectedEntitiesFor(const AcDbObjectId& part, AcDbObjectIdArray& ids,
                                           bool recursive) const
{
    // A part already in the array is taken as done and nothing is added. In the recursive form,
    // ids the caller left in the array likewise stop the walk at those parts.
    if (part.isNull() || ids.contains(part))
        return;
    ids.append(part);
    if (recursive)
    {
        WalkClosedRecordsFrom(part, ids,
                              [](const AcDbObjectId&, const AcDbObjectId& next) { return next.isValid(); });
        return;
    }
    // The neighbours only, as often as records join them.
    ForEachRecordOf(part,
                    [&](int i)
                    {
                        const Connection& record = m_connections[i];
                        const AcDbObjectId other = OtherEnd(record, part);
                        if (record.IsClosed() && !other.isNull() && other.isValid())
                            ids.append(other);
                        return true;
                    });
}

// The run goes on through pieces of the part's library that are uniform, straight and not taps; it never
// turns back to the piece it came from, and a run that closes on itself ends where it started.
void EntitySystem::GetConnectedStraightEntitiesFor(const TKVREntity* part, AcDbObjectIdArray& ids) const
{
    // The array is emptied before the part is tested, so a part that is not uniform and straight
    // gives an empty list, not one with itself.
    ids.removeAll();
    if (part == nullptr || !PartPlacementQueries::IsUniformAndStraight(part))
        return;
    ids.append(part->objectId());
    const CString library = part->m_strLibrary;
    WalkClosedRecordsFrom(part->objectId(), ids,
                          [&library](const AcDbObjectId& previous, const AcDbObjectId& next)
                          { return next != previous && IsStraightEntityOfLibrary(next, library); });
}

bool EntitySystem::GetTapsFor(const TKVREntity* part, AcDbObjectIdArray& ids) const
{
    ids.removeAll();
    // A part that has a tap connector is not asked for taps of its own: the answer is false and
    // the list empty.
    if (part == nullptr || part->objectId().isNull() ||
        PartPlacementQueries::HasConnectorOf(part, &Connector::IsTapType))
        return false;
    return GetTapEntitiesFor(part->objectId(), ids, true);
}

bool EntitySystem::GetTapEntitiesFor(const AcDbObjectId& part, AcDbObjectIdArray& ids) const
{
    ids.removeAll();
    // Phenolic taps are left out here, while GetTapsFor includes them.
    return GetTapEntitiesFor(part, ids, false);
}

// The answer tells whether ids holds anything at the end, not whether this call added something;
// both callers empty the array first.
bool EntitySystem::GetTapEntitiesFor(const AcDbObjectId& part, AcDbObjectIdArray& ids, bool phenolic) const
{
    if (part.isNull())
        return !ids.isEmpty();
    ForEachRecordOf(part,
                    [&](int i)
                    {
                        const Connection& record = m_connections[i];
                        const bool tapType = IsClosingTapType(record.m_eType) ||
                                             (phenolic && record.m_eType == Connector::kPhenolicTap);
                        // Only records with part as the host at end 2 count, so a tap's own
                        // record, which has it at end 1, does not list it.
                        if (tapType && record.m_entityId2 == part)
                            ids.append(record.m_entityId1);
                        return true;
                    });
    return !ids.isEmpty();
}

bool EntitySystem::GetHangersFor(const TKVREntity* part, AcDbObjectIdArray& ids) const
{
    ids.removeAll();
    if (part == nullptr || part->objectId().isNull() ||
        PartPlacementQueries::HasConnectorOf(part, &Connector::IsHangerType))
        return false;
    // False means either that no hanger sits on the part or that it was turned away above; the
    // list is empty in both cases.
    return GetHangerEntitiesFor(part->objectId(), ids);
}

bool EntitySystem::GetHangerEntitiesFor(const AcDbObjectId& part, AcDbObjectIdArray& ids) const
{
    ids.removeAll();
    if (part.isNull())
        return false;
    ForEachRecordOf(part,
                    [&](int i)
                    {
                        const Connection& record = m_connections[i];
                        if (record.m_eType == Connector::kHanger && record.m_entityId2 == part)
                            ids.append(record.m_entityId1);
                        return true;
                    });
    return !ids.isEmpty();
}

bool EntitySystem::GetEntityForTap(const TKVREntity* tap, AcDbObjectId& host) const
{
    // Cleared at the start, so a host left over from an earlier call cannot be mistaken for an
    // answer when this returns false.
    host = AcDbObjectId::kNull;
    if (tap == nullptr || tap->objectId().isNull() || tap->Connectors().isEmpty() ||
        tap->Connectors()[0] == nullptr)
        return false;
    const Connector::ConnectorType type = tap->Connectors()[0]->Type();
    if (!Connector::IsTapType(type))
        return false;
    // The connector's present type is compared with the one stored in the record, so a tap whose
    // type has changed is found only after its connections are updated.
    return GetEntityFor(tap->objectId(), type, host);
}

bool EntitySystem::GetEntityForHanger(const TKVREntity* hanger, AcDbObjectId& host) const
{
    host = AcDbObjectId::kNull;
    if (hanger == nullptr || hanger->objectId().isNull() || hanger->Connectors().isEmpty() ||
        hanger->Connectors()[0] == nullptr || hanger->Connectors()[0]->Type() != Connector::kHanger)
        return false;
    return GetEntityFor(hanger->objectId(), Connector::kHanger, host);
}

// Stops at the first record with the part at end 1 and this type, even if it has no host; a later
// record with a host is not considered. When no record matches, host keeps the value it came with.
bool EntitySystem::GetEntityFor(const AcDbObjectId& part, Adesk::UInt32 type, AcDbObjectId& host) const
{
    bool found = false;
    ForEachRecordOf(part,
                    [&](int i)
                    {
                        const Connection& record = m_connections[i];
                        found = record.m_entityId1 == part && record.m_eType == type;
                        if (found)
                            host = record.m_entityId2;
                        return !found;
                    });
    return found && !host.isNull();
}
