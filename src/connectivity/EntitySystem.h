// EntitySystem: the connection graph of one drawing, the list of its Connection records. This holds the
// list, its filing inside the drawing settings and its plain list operations; building the graph from parts
// belongs to the connectivity code that works on parts.
#pragma once

#include "connectivity/Connection.h"
#include "rx/AcArray.h"

class AcDbDatabase;

class EntitySystem
{
public:
    static const Adesk::UInt16 m_ui16Version;

    explicit EntitySystem(AcDbDatabase* database = nullptr);
    EntitySystem(const EntitySystem&) = default;
    EntitySystem& operator=(const EntitySystem&) = default;
    virtual ~EntitySystem() = default;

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

    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const;
    // Empties the list, reads the records (stopping at the first that fails) and drops every record whose
    // end-1 part is null.
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer);

private:
    AcDbDatabase* m_pDatabase = nullptr;
    AcArray<Connection> m_connections = AcArray<Connection>(0, 1000);
};
