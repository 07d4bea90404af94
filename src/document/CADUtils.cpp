// Dorvantix::CAD::CADUtils: comparisons, layer and viewport helpers, connected parts, connection tags and
// annotation sizes over the host's drawing database.
#include "document/CADUtils.h"

#include "connectivity/Connection.h"
#include "connectivity/Connector.h"
#include "connectivity/EntitySystem.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbTransactionManager.h"
#include "formula/Parameter.h"
#include "frame/ICallbackARX.h"
#include "part/TKVREntity.h"
#include "spool/SpoolDetails.h"

#include <cmath>

namespace Dorvantix::CAD
{
using Spool::ConnectionTag;
using Spool::TKVREntityId2ConnectionTagMap;

// Largest difference at which two values still count as equal; the limit itself is included. It
// applies to each coordinate separately in the point comparisons.
const double CADUtils::k_doubleTolerance = 0.00001;
// While this is null, both window selections return false and isPiping recognises only the logical
// piping library.
ICallbackARX* CADUtils::m_pCallbackARX = nullptr;

namespace
{
// The logical library whose parts are piping whatever the product lists.
constexpr const wchar_t* kPipingLibrary = L"Piping";
// A gap of this size or less is no gap: its tag is left out unless every connection is asked for.
constexpr double kSmallestTaggedGap = 0.00001;

// Opens a viewport for write; eNullObjectId for a null id, otherwise the open's status.
Acad::ErrorStatus OpenViewportForWrite(const AcDbObjectId& viewportId, AcDbViewport*& viewport)
{
    // Cleared first, so the caller never sees a stale pointer after a failure. On eOk the caller
    // owns the open viewport and has to close it.
    viewport = nullptr;
    if (viewportId.isNull())
        return Acad::eNullObjectId;
    return acdbOpenObject(viewport, viewportId, AcDb::kForWrite);
}

// Each id once: appends id unless it is already in ids.
void AppendUnique(AcDbObjectIdArray& ids, const AcDbObjectId& id)
{
    if (!ids.contains(id))
        ids.append(id);
}
} // namespace

// --- comparisons ------------------------------------------------------------------------------------------

bool CADUtils::valsAreEqual(double a, double b)
{
    // This equality does not carry over: 0 equals 0.000008 and that equals 0.000016, but 0 does
    // not equal 0.000016. Do not use it as a key or sort criterion. A NaN equals nothing.
    return std::fabs(a - b) <= k_doubleTolerance;
}

bool CADUtils::valIsGreaterThanOrEqualTo(double a, double b)
{
    // Slightly smaller values pass as well: 0.999995 against 1.0 differs by 0.000005 and gives
    // true. For such a pair the less-or-equal test is true too.
    return a > b || valsAreEqual(a, b);
}

bool CADUtils::valIsLessThanOrEqualTo(double a, double b)
{
    return a < b || valsAreEqual(a, b);
}

bool CADUtils::points2dAreEqual(const AcGePoint3d& p, const AcGePoint3d& q)
{
    // The z values are ignored, so points above one another are equal here.
    return valsAreEqual(p.x, q.x) && valsAreEqual(p.y, q.y);
}

bool CADUtils::points3dAreEqual(const AcGePoint3d& p, const AcGePoint3d& q)
{
    return points2dAreEqual(p, q) && valsAreEqual(p.z, q.z);
}

bool CADUtils::point2dIsGreaterThanOrEqualTo(const AcGePoint3d& p, const AcGePoint3d& q)
{
    // Both coordinates must pass, so this is no full ordering: for (1, 0) and (0, 1) neither this
    // test nor its counterpart holds. A false result does not mean that p is the smaller point.
    return valIsGreaterThanOrEqualTo(p.x, q.x) && valIsGreaterThanOrEqualTo(p.y, q.y);
}

bool CADUtils::point2dIsLessThanOrEqualTo(const AcGePoint3d& p, const AcGePoint3d& q)
{
    return valIsLessThanOrEqualTo(p.x, q.x) && valIsLessThanOrEqualTo(p.y, q.y);
}

bool CADUtils::point3dIsGreaterThanOrEqualTo(const AcGePoint3d& p, const AcGePoint3d& q)
{
    return point2dIsGreaterThanOrEqualTo(p, q) && valIsGreaterThanOrEqualTo(p.z, q.z);
}

bool CADUtils::point3dIsLessThanOrEqualTo(const AcGePoint3d& p, const AcGePoint3d& q)
{
    // Together with the opposite test this checks whether a point lies in a box: at or beyond the
    // lower corner and at or before the upper one, with the borders widened by the tolerance.
    return point2dIsLessThanOrEqualTo(p, q) && valIsLessThanOrEqualTo(p.z, q.z);
}

// --- database helpers -------------------------------------------------------------------------------------

bool CADUtils::objectExists(const AcDbObjectId& id)
{
    if (id.isNull())
        return false;
    AcDbObject* object = nullptr;
    // The test is a real open for read, so an erased object counts as missing, and so does one
    // that cannot be opened at the moment, for example because it is open for write.
    if (acdbOpenAcDbObject(object, id, AcDb::kForRead) != Acad::eOk)
        return false;
    object->close();
    return true;
}

AcDbObjectId CADUtils::getModelSpaceLayoutId()
{
    AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
    if (database == nullptr)
        return AcDbObjectId::kNull;
    AcDbBlockTable* table = nullptr;
    if (database->getBlockTable(table, AcDb::kForRead) != Acad::eOk)
        return AcDbObjectId::kNull;
    AcDbBlockTableRecord* modelSpace = nullptr;
    const Acad::ErrorStatus es = table->getAt(ACDB_MODEL_SPACE, modelSpace, AcDb::kForRead);
    // Closed before the status is looked at, so the table is released on the failure path too. The
    // record stays open independently of its table.
    table->close();
    if (es != Acad::eOk)
        return AcDbObjectId::kNull;
    // The id has to be read while the record is still open.
    const AcDbObjectId layoutId = modelSpace->getLayoutId();
    modelSpace->close();
    return layoutId;
}

void CADUtils::refreshScreen()
{
    AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
    if (database == nullptr)
        return;
    const bool tilemode = database->tilemode();
    // Two changes are made so that the mode really switches and then returns to the value read
    // above; the drawing ends as it began.
    database->setTilemode(!tilemode);
    database->setTilemode(tilemode);
}

void CADUtils::getLayerIds(const AcDbObjectIdArray& entityIds, AcDbObjectIdArray& layerIds)
{
    // The result replaces what the array held, so the same array must not be passed for both
    // parameters.
    layerIds.removeAll();
    for (const AcDbObjectId& id : entityIds)
    {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk)
            continue;
        // Layers are not made unique and unopenable entities are skipped, so the result may hold
        // repeats and need not line up with entityIds.
        layerIds.append(entity->layerId());
        entity->close();
    }
}

void CADUtils::freezeLayers(const AcDbObjectIdArray& layerIds)
{
    freezeOrThawLayers(layerIds, true);
}

void CADUtils::thawLayers(const AcDbObjectIdArray& layerIds)
{
    freezeOrThawLayers(layerIds, false);
}

void CADUtils::freezeOrThawLayers(const AcDbObjectIdArray& layerIds, bool freeze)
{
    for (const AcDbObjectId& id : layerIds)
    {
        if (id.isNull())
            continue;
        AcDbLayerTableRecord* layer = nullptr;
        // A layer that cannot be opened is passed over without a report, and the remaining ones
        // are still handled.
        if (acdbOpenObject(layer, id, AcDb::kForRead) != Acad::eOk)
            continue;
        // Opened for write only when it changes: a layer left as it is sends no modification.
        if (layer->isFrozen() != freeze && layer->upgradeOpen() == Acad::eOk)
            layer->setIsFrozen(freeze);
        layer->close();
    }
}

Acad::ErrorStatus CADUtils::freezeLayersInViewport(const AcDbObjectId& viewportId,
                                                   const AcDbObjectIdArray& layerIds,
                                                   bool freezeViewportLayer)
{
    AcDbViewport* viewport = nullptr;
    Acad::ErrorStatus es = OpenViewportForWrite(viewportId, viewport);
    if (es != Acad::eOk)
        return es;
    es = viewport->freezeLayersInViewport(layerIds);
    // This freezes the layer the viewport itself lies on, for the whole drawing and not just
    // inside the viewport. It is tried even if the freeze above failed; the first error is the one
    // returned.
    if (freezeViewportLayer)
    {
        AcDbLayerTableRecord* layer = nullptr;
        const Acad::ErrorStatus openStatus = acdbOpenObject(layer, viewport->layerId(), AcDb::kForWrite);
        if (openStatus == Acad::eOk)
        {
            layer->setIsFrozen(true);
            layer->close();
        }
        else if (es == Acad::eOk)
            es = openStatus;
    }
    viewport->close();
    return es;
}

Acad::ErrorStatus CADUtils::freezeEntityLayersInViewport(const AcDbObjectId& viewportId,
                                                         const AcDbObjectIdArray& entityIds,
                                                         bool freezeViewportLayer)
{
    AcDbObjectIdArray layerIds;
    // Entities that cannot be opened contribute no layer and do not change the returned status.
    getLayerIds(entityIds, layerIds);
    return freezeLayersInViewport(viewportId, layerIds, freezeViewportLayer);
}

Acad::ErrorStatus CADUtils::thawLayersInViewport(const AcDbObjectId& viewportId, bool& viewportLayerWasFrozen,
                                                 AcDbObjectIdArray& layerIds, bool thawViewportLayer)
{
    AcDbViewport* viewport = nullptr;
    Acad::ErrorStatus es = OpenViewportForWrite(viewportId, viewport);
    if (es != Acad::eOk)
        return es;

    AcDbObjectIdArray frozen;
    // The list must be read before the thaw, which empties it. It is handed out only if the thaw
    // succeeded, and is appended, so earlier entries of layerIds stay. Passing it to
    // freezeLayersInViewport later restores the state.
    viewport->getFrozenLayerList(frozen);
    es = viewport->thawAllLayersInViewport();
    if (es == Acad::eOk)
        layerIds.append(frozen);

    AcDbLayerTableRecord* layer = nullptr;
    // Opened for read first because the frozen state is reported even when the layer is not to be
    // thawed.
    const Acad::ErrorStatus openStatus = acdbOpenObject(layer, viewport->layerId(), AcDb::kForRead);
    if (openStatus != Acad::eOk)
    {
        if (es == Acad::eOk)
            es = openStatus;
    }
    else
    {
        // Recorded before the thaw below changes it. When the viewport or its layer cannot be
        // opened, the caller's variable keeps its old value, so it should be initialised.
        viewportLayerWasFrozen = layer->isFrozen();
        if (thawViewportLayer)
        {
            const Acad::ErrorStatus upgradeStatus = layer->upgradeOpen();
            if (upgradeStatus == Acad::eOk)
                layer->setIsFrozen(false);
            else if (es == Acad::eOk)
                es = upgradeStatus;
        }
        layer->close();
    }
    viewport->close();
    return es;
}

Acad::ErrorStatus CADUtils::lockViewport(const AcDbObjectId& viewportId, bool lock)
{
    AcDbViewport* viewport = nullptr;
    Acad::ErrorStatus es = OpenViewportForWrite(viewportId, viewport);
    if (es != Acad::eOk)
        return es;
    es = lock ? viewport->setLocked() : viewport->setUnlocked();
    viewport->close();
    return es;
}

// --- selection through the product ------------------------------------------------------------------------

bool CADUtils::getSelectionSetByCrossingWindow(AcDbObjectIdArray& ids, const AcGeExtents3d& extents,
                                               bool flag)
{
    return m_pCallbackARX != nullptr && m_pCallbackARX->SelectByCrossingWindow(ids, extents, flag);
}

bool CADUtils::getSelectionSetInPaperSpaceViewportByCrossingWindow(AcDbObjectIdArray& ids,
                                                                   const AcDbObjectId& viewportId)
{
    return m_pCallbackARX != nullptr && m_pCallbackARX->SelectInViewportByCrossingWindow(ids, viewportId);
}

// --- parts and connections --------------------------------------------------------------------------------

bool CADUtils::isPiping(const TKVREntity* part)
{
    if (part == nullptr)
        return false;
    // Asked first because this answer needs no callback. The list from the product is compared
    // with m_strLibrary instead, not with the logical library name.
    if (part->GetLogicalLibraryName() == kPipingLibrary)
        return true;
    if (m_pCallbackARX == nullptr)
        return false;
    CStringArray pipingLibraries;
    m_pCallbackARX->GetPipingLibraryNames(pipingLibraries, 0);
    for (int i = 0; i < pipingLibraries.GetSize(); ++i)
    {
        if (part->m_strLibrary == pipingLibraries[i])
            return true;
    }
    return false;
}

void CADUtils::findConnectedParts(const AcDbObjectId& partId, AcDbObjectIdArray& ids, bool pipingOnly)
{
    if (partId.isNull())
        return;
    TKVREntity* part = nullptr;
    if (acdbOpenObject(part, partId, AcDb::kForRead) != Acad::eOk)
        return;
    // The graph of the part's own drawing, which need not be the working one.
    EntitySystem* graph = EntitySystem::GetEntitySystem(part->database());
    // The piping condition applies to the part asked about; its neighbours are not filtered.
    if (graph == nullptr || (pipingOnly && !isPiping(part)))
    {
        part->close();
        return;
    }
    CStringArray names;
    part->GetConnectorNames(names);
    for (int i = 0; i < names.GetSize(); ++i)
    {
        Connection connection;
        if (!graph->GetConnection(partId, names[i], connection))
            continue;
        for (const AcDbObjectId& other : {connection.m_entityId1, connection.m_entityId2})
        {
            // The part may be on either side of the connection, so its own id is skipped. Nothing
            // is cleared or made unique: a neighbour joined through two connectors appears twice
            // in ids.
            if (!other.isNull() && other != partId)
                ids.append(other);
        }
    }
    part->close();
}

void CADUtils::findConnectedParts(SpoolDetails* spool, const AcDbObjectId& partId, AcDbObjectIdArray& ids,
                                  bool)
{
    if (spool == nullptr || partId.isNull())
        return;
    for (int v = 0; v < spool->GetViewCount(); ++v)
    {
        // The tags stored in the spool's views are the source here, not the connection graph. One
        // connection can be tagged in several views, hence the unique append below, which also
        // respects ids the caller already had.
        for (const TKVREntityId2ConnectionTagMap& pair :
             spool->GetViewReadOnly(v).GetTKVREntityId2ConnectionTagMapping())
        {
            const ConnectionTag& tag = pair.GetConnectionTag();
            AcDbObjectId other;
            if (tag.GetEntityId1() == partId)
                other = tag.GetEntityId2();
            else if (tag.GetEntityId2() == partId)
                other = tag.GetEntityId1();
            else
                continue;
            if (!other.isNull())
                AppendUnique(ids, other);
        }
    }
}

const Connector* CADUtils::getConnector(const ConnectionTag& tag, const TKVREntity* part)
{
    if (part == nullptr)
        return nullptr;
    // All connectors are tried against the first location before the second is considered, so a
    // connector at location 1 wins if the part has one at each. isEqualTo uses the library's
    // default tolerance, not k_doubleTolerance. Use the result only while the part is open.
    for (const AcGePoint3d& location : {tag.GetLocation1(), tag.GetLocation2()})
    {
        for (const Connector* connector : part->Connectors())
        {
            if (connector != nullptr && connector->WcsLocation(false).isEqualTo(location))
                return connector;
        }
    }
    return nullptr;
}

double CADUtils::getGapDistance(ConnectionTag& tag, const TKVREntity* part, bool store)
{
    double gap = 0.0;
    if (tag.IsClosed() && part != nullptr)
    {
        if (const Connector* connector = getConnector(tag, part))
            gap = connector->GetGapDistance();
    }
    // An open tag, a null part or no matching connector gives 0, and storing then overwrites the
    // tag's earlier gap with that 0.
    if (store)
        tag.SetGapDistance(gap);
    return gap;
}

double CADUtils::getGapDistance(ConnectionTag& tag, AcTransaction* transaction, bool store)
{
    double gap = 0.0;
    if (tag.IsClosed())
    {
        AcDbObject* object = nullptr;
        // The gap is read from the part on side 1 of the tag. Without a transaction the object is
        // opened directly and has to be closed here.
        const Acad::ErrorStatus es = transaction != nullptr
                                         ? transaction->getObject(object, tag.GetEntityId1(), AcDb::kForRead)
                                         : acdbOpenAcDbObject(object, tag.GetEntityId1(), AcDb::kForRead);
        if (es == Acad::eOk)
        {
            // Called without storing, because the store below covers every path, including a
            // failed open or an object that is no TKVREntity, where the gap is 0.
            if (const TKVREntity* part = TKVREntity::cast(object))
                gap = getGapDistance(tag, part, false);
            // An object got through the transaction stays with it.
            if (transaction == nullptr)
                object->close();
        }
    }
    if (store)
        tag.SetGapDistance(gap);
    return gap;
}

void CADUtils::addConnectionsFor(const AcArray<TKVREntityId2ConnectionTagMap>& taggedList,
                                 AcArray<TKVREntityId2ConnectionTagMap>& newList, const TKVREntity* part,
                                 const AcDbObjectId& tagId, bool includeAll)
{
    if (part == nullptr)
        return;
    CStringArray names;
    part->GetConnectorNames(names);
    if (names.GetSize() == 0)
        return;
    EntitySystem* graph = EntitySystem::GetEntitySystem(part->database());
    if (graph == nullptr)
        return;
    const AcDbObjectId partId = part->objectId();
    for (int i = 0; i < names.GetSize(); ++i)
    {
        Connection connection;
        // Open connections get no tag, even when includeAll is set.
        if (!graph->GetConnection(partId, names[i], connection) || !connection.IsClosed())
            continue;
        bool alreadyTagged = false;
        // Only taggedList is searched, not newList. Running this for both parts of one connection
        // with the same newList can therefore add that connection twice.
        for (const TKVREntityId2ConnectionTagMap& pair : taggedList)
        {
            const ConnectionTag& tagged = pair.GetConnectionTag();
            if (tagged.IsClosed() && tagged.Compare(&connection, true, true))
            {
                alreadyTagged = true;
                break;
            }
        }
        if (alreadyTagged)
            continue;
        ConnectionTag tag(connection);
        tag.SetTagId(tagId);
        // The gap is stored in the tag before the tag goes into its pair. Without includeAll a gap
        // of 0.00001 is left out and one of 0.00002 is kept.
        const double gap = getGapDistance(tag, part, true);
        if (includeAll || gap > kSmallestTaggedGap)
            newList.append(TKVREntityId2ConnectionTagMap(partId, tag));
    }
}

int CADUtils::lookupConnection(const TKVREntityId2ConnectionTagMap& pair,
                               const AcArray<TKVREntityId2ConnectionTagMap>& list, bool ignoreTagId)
{
    for (int i = 0; i < list.length(); ++i)
    {
        // The first match wins; -1 means that no entry matches, so check the result before using
        // it as an index.
        if (list[i].Compare(pair, ignoreTagId, true, false))
            return i;
    }
    return -1;
}

double CADUtils::calculateLeaderOffset(const TKVREntity* part, double factor, double margin,
                                       int annotationType)
{
    return calculateLeaderOffset(part, factor, margin, annotationType, 1.0);
}

double CADUtils::calculateLeaderOffset(const TKVREntity* part, double factor, double margin,
                                       int annotationType, double least)
{
    static const wchar_t* const kSizeParameters[] = {L"Size", L"Size 1", L"Size 2", L"A", L"B", L"C", L"D"};
    // The floor is used undoubled when no parameter exceeds it; a null part gives the same result.
    double size = least;
    if (part != nullptr)
    {
        for (const wchar_t* name : kSizeParameters)
        {
            // A size beyond the running one counts double; later sizes are compared with the doubled value.
            const Parameter* parameter = part->GetParameterNamed(name);
            // The order of the names matters. With a floor of 1, Size 4 becomes 8, and A 6 is then
            // not larger, so 8 remains; Size 6 and A 4 would give 12. Parameters the part lacks
            // are skipped.
            if (parameter != nullptr && parameter->ValueAsDouble() > size)
                size = 2.0 * parameter->ValueAsDouble();
        }
    }
    // For a size of 8, a factor of 0.5 and a margin of 1 this is 8 * 0.5 + 2 = 6; a pipe gap
    // annotation doubles the whole sum, margin included, to 12.
    double offset = size * factor + 2.0 * margin;
    if (annotationType == kPipeGapAnnotationType)
        offset *= 2.0;
    return offset;
}

void CADUtils::fudgeHeightAndWidth(double& height, double& width, double factor)
{
    // Both growths are taken from the original values before either side changes. The larger one
    // is then added to both sides, so the border is even. Height 2 and width 10 with factor 1.5
    // grow by 1 and 5, giving height 7 and width 15. With a factor of 0.5 the growths are -1 and
    // -5, so both shrink by just 1.
    const double heightGrowth = height * factor - height;
    const double widthGrowth = width * factor - width;
    if (heightGrowth > widthGrowth)
    {
        height *= factor;
        width += heightGrowth;
        return;
    }
    width *= factor;
    height += widthGrowth;
}
} // namespace Dorvantix::CAD
