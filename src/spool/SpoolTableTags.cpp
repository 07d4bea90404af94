// SpoolTable's balloons and pipe-gap tags: inserting them for every part of a spool, refreshing them
// (keeping what still matches, making what is missing, rebuilding what changed), deleting them, and finding
// a part's balloon again. Each operation runs in one transaction of the working drawing.
#include "spool/SpoolTable.h"

#include "annotation/TKVRMLeader.h"
#include "connectivity/Connection.h"
#include "connectivity/Connector.h"
#include "connectivity/EntitySystem.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbTransactionManager.h"
#include "document/CADUtils.h"
#include "frame/ICallbackARX.h"
#include "part/TKVREntity.h"
#include "spool/SpoolDetails.h"
#include "spool/TKVRHLRView.h"
#include "spool/View.h"

namespace
{
using Dorvantix::CAD::CADUtils;
using Dorvantix::Spool::ConnectionTag;
using Dorvantix::Spool::ObjectId2ObjectIdMap;
using TagList = AcArray<Dorvantix::Spool::TKVREntityId2ConnectionTagMap>;

// A part without this parameter gets no balloon, whatever number its item has.
constexpr const wchar_t* kItemNumberParameter = L"Item Number";
// An item numbered "0" is passed over in the same way as one with an empty number.
constexpr const wchar_t* kUnlistedItemNumber = L"0";

AcDbDatabase* WorkingDatabase()
{
    return acdbHostApplicationServices()->workingDatabase();
}

// Gets the object through the transaction when one is given, else opens it (the caller then closes it).
Acad::ErrorStatus GetObject(AcDbObject*& object, const AcDbObjectId& id, AcDb::OpenMode mode,
                            AcTransaction* transaction)
{
    // Cleared first, so that a null id leaves the caller with a null pointer and not with the
    // object of an earlier call.
    object = nullptr;
    if (id.isNull())
        return Acad::eNullObjectId;
    if (transaction != nullptr)
        return transaction->getObject(object, id, mode);
    return acdbOpenAcDbObject(object, id, mode);
}

// Null stands both for an object that cannot be got and for one of another class, so callers need
// a single test. The calls in this file pass a started transaction, which holds the object until
// it ends.
template <typename T> T* GetAs(const AcDbObjectId& id, AcDb::OpenMode mode, AcTransaction* transaction)
{
    AcDbObject* object = nullptr;
    if (GetObject(object, id, mode, transaction) != Acad::eOk)
        return nullptr;
    return T::cast(object);
}

// Erases the object when it can be got for write.
void EraseObject(const AcDbObjectId& id, AcTransaction* transaction)
{
    AcDbObject* object = nullptr;
    if (GetObject(object, id, AcDb::kForWrite, transaction) != Acad::eOk)
        return;
    object->erase();
    // An object got through a transaction is left open for that transaction to close; only one
    // opened directly is closed here.
    if (transaction == nullptr)
        object->close();
}

// Detaches the annotation from the part (each from the other's reactors) and erases it.
void DetachAndErase(TKVREntity* part, TKVRMLeader* leader)
{
    // Both objects must be open for write. The links are cut before the erase, as otherwise the
    // part would keep the id of an erased annotation among its reactors, where findAttachedTag
    // looks.
    if (part->hasPersistentReactor(leader->objectId()))
        part->removePersistentReactor(leader->objectId());
    if (leader->hasPersistentReactor(part->objectId()))
        leader->removePersistentReactor(part->objectId());
    leader->erase();
}

// Starts a transaction of the working drawing's manager; null (any started one ended again) when none.
AcTransaction* StartTransaction(AcDbTransactionManager*& manager)
{
    // The manager is handed back because the caller has to end the transaction through it on each
    // path that follows a non-null result.
    manager = acdbTransactionManager;
    if (WorkingDatabase() == nullptr || manager == nullptr)
        return nullptr;
    AcTransaction* transaction = manager->startTransaction();
    if (transaction == nullptr)
        manager->endTransaction();
    return transaction;
}
} // namespace

// Places the balloon in three steps: getSpoolTagAttachmentParameters works out the points,
// rotation and directions, createLeader makes the annotation, and the view records it. If the
// first step fails, nothing is created. No status is returned, so a caller cannot tell a part that
// was passed over from one that got its balloon.
void SpoolTable::CreateItemNumberBalloon(TKVREntity* part, TKVRDrawingSettings::UnitSystem unitSystem,
                                         const CString& itemNumber)
{
    m_saErrorMsgs.RemoveAll();
    // A part of item "12" goes on to get a balloon, while "0" or an empty number returns here
    // without one.
    if (part == nullptr || part->GetParameterNamed(kItemNumberParameter) == nullptr || itemNumber.IsEmpty() ||
        itemNumber == kUnlistedItemNumber)
        return;
    AcGePoint3d arrowPoint;
    AcGePoint3d textPoint;
    double rotation = 0.0;
    AcGeVector3d normal;
    AcGeVector3d direction;
    if (!getSpoolTagAttachmentParameters(part, unitSystem, itemNumber, arrowPoint, textPoint, rotation,
                                         normal, direction))
        return;
    // The normal is handed to createLeader only for an existing 2D view; for the other targets a
    // null pointer is passed in its place.
    const bool sheet = m_eTarget == Dorvantix::Spool::kExisting2dView;
    const AcDbObjectId id =
        createLeader(part, kBalloonLayerKey, kBalloonEquation, itemNumber, arrowPoint, textPoint, rotation,
                     AcDbMText::kMiddleCenter, sheet ? &normal : nullptr, &direction);
    // The pair of part id and balloon id is what UpdateTags later searches through findTag and
    // what deleteTags walks, so a balloon that is not recorded here is out of reach for both.
    if (!id.isNull() && m_pView != nullptr)
        m_pView->AddSpoolTagId(part->objectId(), id);
}

// Labels one connection, seen from the first part of its tag. It returns without a tag when the
// part or connector cannot be got, when the gap is too small or when no position is found. The
// transaction must already be started, since the part is read through it and not closed here.
void SpoolTable::insertPipingGapTag(AcTransaction* transaction, ConnectionTagMap& pair,
                                    const UnitSystem& unitSystem)
{
    if (transaction == nullptr)
        return;
    // A reference into the pair, so the id set at the end also reaches the element the caller
    // passed in.
    ConnectionTag& tag = pair.GetConnectionTagForUpdate();
    const TKVREntity* part = GetAs<TKVREntity>(tag.GetEntityId1(), AcDb::kForRead, transaction);
    const double gap = tag.GetGapDistance();
    // Parts that touch need no tag: a gap of 0 is below the tolerance, and so is a negative one.
    if (part == nullptr || part->Connectors().isEmpty() || gap < k_doubleTolerance)
        return;
    const Connector* connector = CADUtils::getConnector(tag, part);
    if (connector == nullptr)
        return;
    // The product's text; without the product, or when it has none, the gap itself.
    CString text;
    if (ICallbackARX* callback = CADUtils::getCallbackARX())
        text = callback->GetPipingGapTagText(gap, unitSystem, part->GetUnitSystem());
    // Three decimals are written, so a gap of 2.5 becomes "2.500".
    if (text.IsEmpty())
        text.Format(L"%.3lf", gap);
    AcGePoint3d arrowPoint;
    AcGePoint3d textPoint;
    double rotation = 0.0;
    AcGeVector3d normal;
    AcGeVector3d direction;
    if (!getPipingGapTagAttachmentParameters(connector, unitSystem, text, arrowPoint, textPoint, rotation,
                                             normal, direction))
        return;
    const bool sheet = m_eTarget == Dorvantix::Spool::kExisting2dView;
    // Unlike a balloon, this leader is created for the connector and not for the part, and it
    // takes the finished text without an equation.
    const AcDbObjectId id = createLeader(connector, kBalloonLayerKey, text, arrowPoint, textPoint, rotation,
                                         AcDbMText::kMiddleCenter, sheet ? &normal : nullptr, &direction);
    if (id.isNull() || m_pView == nullptr)
        return;
    // The id has to be in the tag before the view receives it: deleteTags passes over entries
    // whose tag id is null, so the annotation would stay in the drawing.
    tag.SetTagId(id);
    m_pView->AddTKVREntityId2ConnectionTagMap(pair.GetTKVREntityId(), tag);
}

// The list is taken by value, so the tag ids are set in this copy and the caller's list keeps the
// tags as they were collected.
void SpoolTable::insertPipingGapTags(AcTransaction* transaction, AcArray<ConnectionTagMap> tags,
                                     const UnitSystem& unitSystem)
{
    for (int i = 0; i < tags.length(); ++i)
        insertPipingGapTag(transaction, tags[i], unitSystem);
}

// Balloons are made part by part, while the gaps are only collected on the way and tagged after
// the last part. Existing annotations are not looked for, so a second run does not reuse what the
// first one made; UpdateTags is the method that does.
bool SpoolTable::InsertTags()
{
    m_saErrorMsgs.RemoveAll();
    if (m_pSpool == nullptr || m_pSpool->GetSpoolItems().isEmpty())
        return false;
    AcDbTransactionManager* manager = nullptr;
    AcTransaction* transaction = StartTransaction(manager);
    if (transaction == nullptr)
        return false;
    AcDbDatabase* database = WorkingDatabase();
    // The connections are brought up to date before any are collected below, since the gap tags
    // are built from them.
    if (m_eTarget == Dorvantix::Spool::kSpoolDrawing)
        UpdateAllSpoolItemsConnections(database, transaction);
    SpoolCenter = FindCenterOfSpool(database, transaction);
    if (m_eTarget == Dorvantix::Spool::kModelSpace)
        m_pSpool->SetHasModelSpaceSpoolTags(true);

    // Turns false when a part's id cannot be opened, but the loop goes on: with three parts and
    // one bad id, the other two are still handled and the result is false. An object that opens
    // but is no TKVREntity is skipped without affecting the result.
    bool allParts = true;
    TagList candidates;
    // A copy, so the loops do not depend on the spool's own list staying unchanged while
    // annotations are created.
    const AcArray<SpoolItem> items = m_pSpool->GetSpoolItems();
    for (const SpoolItem& item : items)
        for (const ItemID2ObjectIdMap& entry : item.m_parts)
        {
            AcDbObject* object = nullptr;
            if (transaction->getObject(object, entry.m_partId, AcDb::kForRead) != Acad::eOk)
            {
                allParts = false;
                continue;
            }
            TKVREntity* part = TKVREntity::cast(object);
            if (part == nullptr)
                continue;
            // The candidates serve both as the list of connections already taken and as the
            // output. If pipes A and B are joined, A adds the connection, and when B is reached it
            // is already listed, so it gets one tag.
            if (CADUtils::isPiping(part))
                CADUtils::addConnectionsFor(candidates, candidates, part, AcDbObjectId::kNull, false);
            // Balloons need a view, but the gaps of the part have already been collected by now
            // and are tagged even without one.
            if (m_pView == nullptr)
                continue;
            if (m_eTarget == Dorvantix::Spool::kModelSpace)
            {
                AcGePoint3d center;
                AcGeVector3d direction;
                getEntityCenterAndDirectionInWorldSpace(part, center, direction);
                // In model space the view has no fixed place: its transform is set anew for each
                // part, so it has to precede that part's balloon. A part centred at (10, 5, 0)
                // gets a translation by that vector, which moves the origin there. The direction
                // is not used.
                m_pView->SetViewTransform(AcGeMatrix3d::translation(center.asVector()));
            }
            CreateItemNumberBalloon(part, m_eUnitSystem, item.m_strItemNumber);
        }
    if (!candidates.isEmpty())
        insertPipingGapTags(transaction, candidates, m_eUnitSystem);
    manager->endTransaction();

    if (m_pView != nullptr)
    {
        // The entity takes over the view's whole mapping, so this must come after the gap tags are
        // inserted; earlier it would receive a list without the new ones.
        if (TKVRHLRView* entity = openHLRViewEntity(AcDb::kForWrite))
        {
            entity->setTKVREntityId2ConnectionTagMapping(m_pView->GetTKVREntityId2ConnectionTagMapping());
            closeHLRViewEntity(entity);
        }
    }
    return allParts;
}

// Without recreate, balloons that are found and tags that still match stay. With it, model space
// annotations found on a part are rebuilt, while in a 2D view only those of parts pending update
// are. Missing ones are made in both modes. Unlike InsertTags it needs a view, and parts that
// cannot be got do not change the result.
bool SpoolTable::UpdateTags(bool recreate)
{
    m_saErrorMsgs.RemoveAll();
    if (m_pSpool == nullptr || m_pSpool->GetSpoolItems().isEmpty() || m_pView == nullptr)
        return false;
    AcDbTransactionManager* manager = nullptr;
    AcTransaction* transaction = StartTransaction(manager);
    if (transaction == nullptr)
        return false;
    TKVRHLRView* entity = openHLRViewEntity(AcDb::kForWrite);
    const bool modelSpace = m_eTarget == Dorvantix::Spool::kModelSpace;
    if (modelSpace)
        m_pSpool->SetHasModelSpaceSpoolTags(true);
    TagList candidates;
    // New balloons come from a table like this one that also holds the entity at hand, so that they are
    // registered with it and sized alike.
    SpoolTable maker(*this);
    maker.m_pEntity = entity;

    // Balloons.
    const AcArray<SpoolItem> items = m_pSpool->GetSpoolItems();
    for (const SpoolItem& item : items)
        for (const ItemID2ObjectIdMap& entry : item.m_parts)
        {
            // Opened for write because DetachAndErase may have to change the part's reactor list.
            TKVREntity* part = GetAs<TKVREntity>(entry.m_partId, AcDb::kForWrite, transaction);
            if (part == nullptr)
                continue;
            bool kept = false;
            if (modelSpace)
            {
                AcGePoint3d center;
                AcGeVector3d direction;
                getEntityCenterAndDirectionInWorldSpace(part, center, direction);
                m_pView->SetViewTransform(AcGeMatrix3d::translation(center.asVector()));
                // In model space the balloon is found through the part's reactors and not through
                // the view's list of pairs.
                if (TKVRMLeader* balloon =
                        findAttachedTag(part, transaction, AcDb::kForWrite, kSpoolTagAnnotationType))
                {
                    if (recreate)
                        DetachAndErase(part, balloon);
                    else
                        kept = true;
                }
                TKVRMLeader* gapTag =
                    CADUtils::isPiping(part)
                        ? findAttachedTag(part, transaction, AcDb::kForWrite, kPipeGapTagAnnotationType)
                        : nullptr;
                if (gapTag != nullptr && recreate)
                {
                    // The connections of the part go back to the candidates, so the final loop
                    // tags them again. Only the candidates count as already taken here, because
                    // the view's list may still name the tag just erased and would hold the
                    // connection back.
                    DetachAndErase(part, gapTag);
                    CADUtils::addConnectionsFor(candidates, candidates, part, AcDbObjectId::kNull, false);
                }
            }
            else if (entity != nullptr)
            {
                int index = -1;
                // The index refers to the view's list of pairs and is used for the removal below,
                // so that list must not change in between.
                TKVRMLeader* balloon = findTag(part->objectId(), m_pView->GetSpoolTagIds(),
                                               kSpoolTagAnnotationType, transaction, AcDb::kForWrite, index);
                kept = balloon != nullptr;
                if (kept && recreate && entity->pendingUpdatePartIdsForUpdate().contains(part->objectId()))
                {
                    // The id is read before the erase because the entity's list is searched by it.
                    // The balloon has to go from three places: the drawing, the view's pairs and
                    // the entity's pairs.
                    const AcDbObjectId balloonId = balloon->objectId();
                    balloon->erase();
                    m_pView->GetSpoolTagIdsForUpdate().removeAt(index);
                    entity->removeSpoolTagId(part->objectId(), balloonId, true);
                    kept = false;
                }
            }
            // Reached with kept false either because no balloon was found or because the old one
            // was just erased; both cases end in exactly one new balloon.
            if (!kept)
                maker.CreateItemNumberBalloon(part, m_eUnitSystem, item.m_strItemNumber);
        }

    // Tags: those of parts pending update are rebuilt with recreate; those whose connection is gone go.
    EntitySystem* graph = EntitySystem::GetEntitySystem(nullptr);
    // The entity at hand is open here, so the definition could not get it to take its list: the list is
    // taken from it directly.
    if (entity != nullptr)
        m_pView->SetPendingUpdatePartIds(entity->pendingUpdatePartIds(), false);
    // A copy, so that whatever the removals below do to the view's own list cannot change which
    // parts count as pending.
    const AcDbObjectIdArray pending = m_pView->GetPendingUpdatePartIdsForUpdate(entity == nullptr);
    TagList& mapping = m_pView->GetTKVREntityId2ConnectionTagMappingForUpdate();
    for (int i = mapping.length() - 1; i >= 0; --i)
    {
        // The mapping is the view's own list, which RemoveConnection can shorten while the loop
        // runs, so the index is checked against the present length before it is used.
        if (i >= mapping.length())
            continue;
        const AcDbObjectId partId = mapping[i].GetTKVREntityId();
        // Copied and not referenced, since the entry itself may be gone once RemoveConnection has
        // run.
        const ConnectionTag tag = mapping[i].GetConnectionTag();
        const AcDbObjectId tagId = tag.GetTagId();
        if (recreate && pending.contains(partId) && !tagId.isNull())
        {
            if (TKVRMLeader* leader = GetAs<TKVRMLeader>(tagId, AcDb::kForWrite, transaction))
            {
                m_pView->RemoveConnection(partId, leader, true, true);
                if (const TKVREntity* part = GetAs<TKVREntity>(partId, AcDb::kForRead, transaction))
                    CADUtils::addConnectionsFor(candidates, candidates, part, AcDbObjectId::kNull, false);
                // The old tag is gone and its connections are candidates again, so comparing it
                // with the present connections would serve no purpose.
                continue;
            }
        }
        const TKVREntity* part = GetAs<TKVREntity>(partId, AcDb::kForRead, transaction);
        if (part == nullptr)
            continue;
        // The stored tag is compared with the present connection at each connector of the part
        // until one agrees. With two connectors of which only the second agrees, the first pass
        // gives false, the second true, and the loop ends. Without a graph nothing matches.
        bool matches = false;
        CStringArray names;
        part->GetConnectorNames(names);
        for (int n = 0; n < names.GetSize() && !matches && graph != nullptr; ++n)
        {
            Connection connection;
            matches = graph->GetConnection(partId, names[n], connection) &&
                      ConnectionTag(connection).Compare(tag, true, true);
        }
        AcDbObject* label = nullptr;
        // A matching connection is not enough to keep the entry as it is; its annotation must also
        // still be there to be got.
        if (matches && GetObject(label, tagId, AcDb::kForRead, transaction) == Acad::eOk)
            continue;
        // Outdated tags are removed before the loop below runs, so that an old entry does not hold
        // back the connection that has taken its place.
        if (TKVRMLeader* leader = GetAs<TKVRMLeader>(tagId, AcDb::kForWrite, transaction))
            m_pView->RemoveConnection(partId, leader, true, true);
    }

    // Closed connections of piping parts that no tag labels yet. The tagged list grows with every part, so
    // that a connection between two parts of one item gets one tag, not two.
    for (const SpoolItem& item : items)
        for (const ItemID2ObjectIdMap& entry : item.m_parts)
        {
            TKVREntity* part = GetAs<TKVREntity>(entry.m_partId, AcDb::kForWrite, transaction);
            if (part == nullptr || !CADUtils::isPiping(part))
                continue;
            // Joins what the view already lists with what is waiting. With 3 listed tags and 2
            // candidates, 5 connections count as taken; a sixth is added to the candidates alone,
            // so the listed ones are not inserted again.
            TagList tagged = m_pView->GetTKVREntityId2ConnectionTagMapping();
            tagged.append(candidates);
            CADUtils::addConnectionsFor(tagged, candidates, part, AcDbObjectId::kNull, false);
        }
    // Insertion waits until the collecting is done, because each new tag is also added to the
    // view's mapping.
    for (int i = 0; i < candidates.length(); ++i)
        insertPipingGapTag(transaction, candidates[i], m_eUnitSystem);

    // Cleared only now that the pending parts have been dealt with; the entity then takes over the
    // cleared list together with the new mapping.
    m_pView->ClearPendingUpdatePartIds(true);
    if (entity != nullptr)
    {
        entity->setPendingUpdatePartIds(m_pView->GetPendingUpdatePartIds());
        entity->setTKVREntityId2ConnectionTagMapping(m_pView->GetTKVREntityId2ConnectionTagMapping());
        closeHLRViewEntity(entity);
    }
    manager->endTransaction();
    return true;
}

// With no view there is nothing to delete, which counts as success; deleteTags itself would return
// false in that case.
bool SpoolTable::DeleteTags()
{
    m_saErrorMsgs.RemoveAll();
    AcDbTransactionManager* manager = nullptr;
    AcTransaction* transaction = StartTransaction(manager);
    if (transaction == nullptr)
        return false;
    const bool deleted = m_pView == nullptr || deleteTags(transaction);
    manager->endTransaction();
    return deleted;
}

// Every pair and tag goes from the lists, also when its annotation can no longer be got.
bool SpoolTable::deleteTags(AcTransaction* transaction)
{
    if (m_pView == nullptr)
        return false;
    // May be null; the view's own lists are then still emptied, and only the entity's are left
    // out.
    TKVRHLRView* entity = openHLRViewEntity(AcDb::kForWrite);
    AcArray<ObjectId2ObjectIdMap>& pairs = m_pView->GetSpoolTagIdsForUpdate();
    // Runs from the end so that a removal does not shift entries still to be visited: with three
    // pairs, 2, 1 and 0 are removed in turn.
    for (int i = pairs.length() - 1; i >= 0; --i)
    {
        const AcDbObjectId partId = pairs[i].ObjectId1();
        const AcDbObjectId balloonId = pairs[i].ObjectId2();
        // A pair without a balloon has nothing to erase and stays in the list.
        if (balloonId.isNull())
            continue;
        EraseObject(balloonId, transaction);
        pairs.removeAt(i);
        if (entity != nullptr)
            entity->removeSpoolTagId(partId, balloonId, true);
    }
    TagList& mapping = m_pView->GetTKVREntityId2ConnectionTagMappingForUpdate();
    for (int i = mapping.length() - 1; i >= 0; --i)
    {
        // Both ids are copied out first, because the entry no longer exists when the entity is
        // told of the removal.
        const AcDbObjectId partId = mapping[i].GetTKVREntityId();
        const AcDbObjectId tagId = mapping[i].GetConnectionTag().GetTagId();
        if (tagId.isNull())
            continue;
        EraseObject(tagId, transaction);
        mapping.removeAt(i);
        if (entity != nullptr)
            entity->removePipeGapTagId(partId, tagId, true);
    }
    closeHLRViewEntity(entity);
    return true;
}

// Works with or without a transaction: when none is given, each part is opened directly and closed
// again before the next. Parts that cannot be got are skipped.
void SpoolTable::UpdateAllSpoolItemsConnections(AcDbDatabase* database, AcTransaction* transaction)
{
    EntitySystem* graph = EntitySystem::GetEntitySystem(nullptr);
    if (database == nullptr || graph == nullptr || m_pSpool == nullptr)
        return;
    for (const SpoolItem& item : m_pSpool->GetSpoolItems())
        for (const ItemID2ObjectIdMap& entry : item.m_parts)
        {
            AcDbObject* object = nullptr;
            if (GetObject(object, entry.m_partId, AcDb::kForRead, transaction) != Acad::eOk)
                continue;
            if (const TKVREntity* part = TKVREntity::cast(object))
                graph->UpdateConnectionsForEntity(part);
            if (transaction == nullptr)
                object->close();
        }
}

void SpoolTable::UpdateAllSpoolItemsConnections()
{
    AcDbTransactionManager* manager = nullptr;
    AcTransaction* transaction = StartTransaction(manager);
    if (transaction == nullptr)
        return;
    UpdateAllSpoolItemsConnections(WorkingDatabase(), transaction);
    manager->endTransaction();
}

// Returns the first annotation of the wanted type that is paired with the part and can be got,
// along with its position. For pairs (A, null), (B, x), (A, y) and part A, entry 0 has no
// annotation, entry 1 belongs to another part, and y is returned with index 2. Without a
// transaction the result is still open and the caller must close it.
TKVRMLeader* SpoolTable::findTag(const AcDbObjectId& partId, const AcArray<ObjectId2ObjectIdMap>& pairs,
                                 int annotationType, AcTransaction* transaction, AcDb::OpenMode mode,
                                 int& index)
{
    index = -1;
    for (int i = 0; i < pairs.length(); ++i)
    {
        if (pairs[i].ObjectId1() != partId || pairs[i].ObjectId2().isNull())
            continue;
        AcDbObject* object = nullptr;
        if (GetObject(object, pairs[i].ObjectId2(), mode, transaction) != Acad::eOk)
            continue;
        TKVRMLeader* leader = TKVRMLeader::cast(object);
        if (leader != nullptr && leader->GetAnnotationType() == annotationType)
        {
            index = i;
            return leader;
        }
        // An annotation of another type is closed before the search goes on; only the one returned
        // stays open.
        if (transaction == nullptr)
            object->close();
    }
    return nullptr;
}

// Looks among the objects attached to the part as reactors, which may be of other kinds, hence the
// cast and the type check. Without a transaction the caller must close the result.
TKVRMLeader* SpoolTable::findAttachedTag(const TKVREntity* part, AcTransaction* transaction,
                                         AcDb::OpenMode mode, int annotationType)
{
    if (part == nullptr)
        return nullptr;
    const std::vector<AcDbObjectId> reactors = part->persistentReactorIds();
    // Searched from the back, so when several annotations of the type are attached, the one last
    // in the list is returned.
    for (auto it = reactors.rbegin(); it != reactors.rend(); ++it)
    {
        AcDbObject* object = nullptr;
        if (GetObject(object, *it, mode, transaction) != Acad::eOk)
            continue;
        TKVRMLeader* leader = TKVRMLeader::cast(object);
        if (leader != nullptr && leader->GetAnnotationType() == annotationType)
            return leader;
        if (transaction == nullptr)
            object->close();
    }
    return nullptr;
}
