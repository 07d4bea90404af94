// TKVREntity: the refresh of connected parts after a change, run when a part open for write is closed while
// the product's main application is absent (the product refreshes them itself when present).
#include "connectivity/EntitySystem.h"
#include "db/AcDbDatabase.h"
#include "document/DocData.h"
#include "document/EventReactor.h"
#include "part/TKVREntity.h"
#include "part/FlagScope.h"

namespace
{
void AppendOnce(AcDbObjectIdArray& ids, const AcDbObjectIdArray& more)
{
    for (const AcDbObjectId& id : more)
        if (!ids.contains(id))
            ids.append(id);
}
} // namespace

Acad::ErrorStatus TKVREntity::subClose()
{
    const Acad::ErrorStatus es = AcDbEntity::subClose();
    if (es != Acad::eOk)
        return es;
    if (GetCallbackARX() == nullptr)
        UpdateVisibility();
    UpdateAttachedEntities();
    // The next open compares with the placement as closed, so each open moves the annotations only by the
    // change made while it lasted.
    m_openedRawXform = m_rawXform;
    // Parts this module opens to update them keep their caches; anything else may have changed the shape.
    if (isWriteEnabled() && !DocData::GetDocData(database())->m_bUpdatingParts)
        ClearShapeCaches();
    return Acad::eOk;
}

void TKVREntity::UpdateVisibility()
{
    const CString command = ActiveCommandName();
    if (command == kCopyClipCommand || !isWriteEnabled() || database() == nullptr)
        return;
    // A save writes the drawing as it stands: parts closed meanwhile change nothing else.
    if (IsDatabaseBeingSaved(database()))
        return;
    DocData* docData = DocData::GetDocData(database());
    if (docData->m_bUpdatingParts)
        return;
    docData->UpdateTKVREntityId(objectId());
    AcDbObjectIdArray ids;
    GetEntityIdsToUpdateVisibilityFor(*docData, command, ids);
    {
        // The parts opened here close while the flag is set, so they do not refresh their own neighbours.
        const FlagScope updating(docData->m_bUpdatingParts, true);
        for (const AcDbObjectId& id : ids)
        {
            if (id == objectId())
                continue;
            AcDbObject* object = nullptr;
            if (acdbOpenObject(object, id, AcDb::kForWrite) != Acad::eOk || object == nullptr)
                continue;
            // Opening for modify is what marks the neighbour's graphics for regeneration.
            if (TKVREntity::cast(object) != nullptr)
                object->assertWriteEnabled();
            object->close();
        }
    }
    // Cached elevations and extents follow the new shape and connections.
    double startTop = 0.0, startBottom = 0.0, endTop = 0.0, endBottom = 0.0;
    GetTopAndBottomElevs(startTop, startBottom, endTop, endBottom, true);
    m_cachedExtents = AcDbExtents();
    getGeomExtents(m_cachedExtents);
}

void TKVREntity::GetEntityIdsToUpdateVisibilityFor(DocData& docData, const wchar_t*, AcDbObjectIdArray& ids)
{
    if (!isWriteEnabled())
        return;
    EntitySystem* graph = docData.GetEntitySystem();
    AcDbObjectIdArray before;
    graph->GetConnectedEntitiesFor(objectId(), before, false);
    graph->UpdateConnectionsForEntity(this);
    docData.EntityModified(this);
    AcDbObjectIdArray after;
    graph->GetConnectedEntitiesFor(objectId(), after, false);
    AppendOnce(ids, before);
    AppendOnce(ids, after);
}
