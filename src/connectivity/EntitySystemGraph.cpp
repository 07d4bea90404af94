// EntitySystem: building the graph from parts and answering questions about it. Interim bodies: every
// query answers "nothing connected" until the graph code lands.
#include "connectivity/EntitySystem.h"

void EntitySystem::AddConnectionsFor(const TKVREntity*) {}
void EntitySystem::RemoveConnectionsFor(const TKVREntity*) {}
void EntitySystem::UpdateConnectionsForEntity(const TKVREntity*) {}
bool EntitySystem::UpdateTapConnection(const AcDbObjectId&, const AcDbObjectId&)
{
    return false;
}
Connection* EntitySystem::GetConnection(const AcDbObjectId&, const CString&)
{
    return nullptr;
}
bool EntitySystem::GetConnection(const AcDbObjectId&, const CString&, Connection&) const
{
    return false;
}
void EntitySystem::GetClosedConnectionsFor(const AcDbObjectId&, AcArray<Connection>&) const {}
void EntitySystem::GetOpenConnectionsFor(const AcDbObjectId&, AcArray<Connection>&) const {}
bool EntitySystem::FindConnection(const AcDbObjectId&, const AcDbObjectId&, Connection&) const
{
    return false;
}
bool EntitySystem::IsConnectionClosed(const AcDbObjectId&, const CString&, AcGePoint3d&) const
{
    return false;
}
void EntitySystem::GetConnectedEntitiesFor(const AcDbObjectId&, AcDbObjectIdArray&, bool) const {}
void EntitySystem::GetConnectedStraightEntitiesFor(const TKVREntity*, AcDbObjectIdArray& ids) const
{
    ids.removeAll();
}
bool EntitySystem::GetTapsFor(const TKVREntity*, AcDbObjectIdArray& ids) const
{
    ids.removeAll();
    return false;
}
bool EntitySystem::GetTapEntitiesFor(const AcDbObjectId&, AcDbObjectIdArray& ids) const
{
    ids.removeAll();
    return false;
}
bool EntitySystem::GetHangersFor(const TKVREntity*, AcDbObjectIdArray& ids) const
{
    ids.removeAll();
    return false;
}
bool EntitySystem::GetHangerEntitiesFor(const AcDbObjectId&, AcDbObjectIdArray& ids) const
{
    ids.removeAll();
    return false;
}
bool EntitySystem::GetEntityForTap(const TKVREntity*, AcDbObjectId& host) const
{
    host = AcDbObjectId::kNull;
    return false;
}
bool EntitySystem::GetEntityForHanger(const TKVREntity*, AcDbObjectId& host) const
{
    host = AcDbObjectId::kNull;
    return false;
}
