// EntitySystem: the connection graph of one drawing, the list of its Connection records. This holds the
// list, its filing inside the drawing settings and its plain list operations; building the graph from parts
// belongs to the connectivity code that works on parts.
#pragma once

#include "connectivity/Connection.h"
#include "db/AcDbArrays.h"
#include "rx/AcArray.h"

class AcDbDatabase;
class TKVREntity;

class EntitySystem
{
public:
    static const Adesk::UInt16 m_ui16Version;

    explicit EntitySystem(AcDbDatabase* database = nullptr);
    EntitySystem(const EntitySystem&) = default;
    EntitySystem& operator=(const EntitySystem&) = default;
    virtual ~EntitySystem() = default;

    // The drawing's graph, created on first use through its per-drawing data; null means the host's
    // working drawing.
    static EntitySystem* GetEntitySystem(AcDbDatabase* database = nullptr);

    AcDbDatabase* database() const { return m_pDatabase; }
    void RemoveAll() { m_connections.removeAll(); }
    int Count() const { return m_connections.length(); }
    // Copy of the record at index; false for an index outside the list.
    bool GetConnection(int index, Connection& connection) const;
    // The whole list, replacing what the array held.
    void GetConnections(AcArray<Connection>& connections) const { connections = m_connections; }
    void Append(const Connection& connection) { m_connections.append(connection); }
    // Scales both end points of every record about the origin: by 1/25.4 into inches (0), by 25.4 into
    // millimetres (1); other values change nothing.
    void ConvertUnitSystemTo(const Adesk::UInt32& unitSystem);

    // Building the graph from parts.
    void AddConnectionsFor(const TKVREntity* part);
    void RemoveConnectionsFor(const TKVREntity* part);
    // Removes the part's connections and, unless it is erased, adds them again; only for a database-resident
    // part of this graph's drawing.
    void UpdateConnectionsForEntity(const TKVREntity* part);
    bool UpdateTapConnection(const AcDbObjectId& tap, const AcDbObjectId& host);

    // Queries.
    Connection* GetConnection(const AcDbObjectId& part, const CString& connectorName);
    bool GetConnection(const AcDbObjectId& part, const CString& connectorName, Connection& connection) const;
    void GetClosedConnectionsFor(const AcDbObjectId& part, AcArray<Connection>& connections) const;
    void GetOpenConnectionsFor(const AcDbObjectId& part, AcArray<Connection>& connections) const;
    bool FindConnection(const AcDbObjectId& partA, const AcDbObjectId& partB, Connection& connection) const;
    // Whether the connection at the part's connector is closed; point receives where it meets.
    bool IsConnectionClosed(const AcDbObjectId& part, const CString& connectorName, AcGePoint3d& point) const;
    void GetConnectedEntitiesFor(const AcDbObjectId& part, AcDbObjectIdArray& ids, bool recursive) const;
    void GetConnectedStraightEntitiesFor(const TKVREntity* part, AcDbObjectIdArray& ids) const;
    bool GetTapsFor(const TKVREntity* part, AcDbObjectIdArray& ids) const;
    bool GetTapEntitiesFor(const AcDbObjectId& part, AcDbObjectIdArray& ids) const;
    bool GetHangersFor(const TKVREntity* part, AcDbObjectIdArray& ids) const;
    bool GetHangerEntitiesFor(const AcDbObjectId& part, AcDbObjectIdArray& ids) const;
    bool GetEntityForTap(const TKVREntity* tap, AcDbObjectId& host) const;
    bool GetEntityForHanger(const TKVREntity* hanger, AcDbObjectId& host) const;

    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const;
    // Empties the list, reads the records (stopping at the first that fails) and drops every record whose
    // end-1 part is null.
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer);

private:
    AcDbDatabase* m_pDatabase = nullptr;
    AcArray<Connection> m_connections = AcArray<Connection>(0, 1000);
};
