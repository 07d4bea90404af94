// Spool view definition, the operations that open host objects: the paper-space viewport the view is taken
// from, and the hidden-line view entity that draws it (its border, connection tags and pending parts).
#include "spool/View.h"

#include "annotation/TKVRMLeader.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbTransactionManager.h"
#include "geometry/GeomHelper.h"
#include "spool/TKVRHLRView.h"
#include "spool/TransformHelper.h"

namespace Dorvantix::Spool
{
namespace
{
// Links a spool view to two host objects that it holds by id. Viewport data is copied into the
// view's own placement, size and matrix, so later calls work without the viewport open. Changes to
// the hidden-line entity go through one transaction helper, which answers false when the entity
// can't be got. Connection tags and pending part ids are held by both the view and the entity:
// edits go to both, while a propagating read copies the entity's list over the view's.
constexpr const wchar_t* kViewportNamePrefix = L"VP-";
// The host writes a handle's hexadecimal text into a buffer of this many characters.
constexpr size_t kHandleBufferLength = 17;
// The border polygon is the first four of the entity's stored border points.
constexpr int kBorderCorners = 4;

// Gets the hidden-line view entity within a transaction of the working transaction manager and hands it to
// use; answers whether it was got (and is a hidden-line view).
template <class Use> bool WithHLRView(const AcDbObjectId& id, AcDb::OpenMode mode, Use use)
{
    AcDbTransactionManager* manager = acdbTransactionManager;
    if (id.isNull() || manager == nullptr)
        return false;
    // From here each path reaches endTransaction, also when the open or the cast fails, so
    // transactions stay paired. The transaction owns the opened object, which is why nothing
    // closes it here.
    manager->startTransaction();
    AcDbObject* object = nullptr;
    TKVRHLRView* entity = nullptr;
    if (manager->getObject(object, id, mode) == Acad::eOk)
        entity = TKVRHLRView::cast(object);
    if (entity != nullptr)
        use(*entity);
    manager->endTransaction();
    return entity != nullptr;
}
} // namespace

void View::SetViewName(const AcDbViewport* viewport)
{
    if (viewport == nullptr)
        return;
    SetViewName(viewport->objectId().handle());
}

void View::SetViewName(const AcDbObjectId& viewportId)
{
    SetViewName(viewportId.handle());
}

void View::SetViewName(const AcDbHandle& handle)
{
    ACHAR buffer[kHandleBufferLength] = {};
    handle.getIntoAsciiBuffer(buffer, kHandleBufferLength);
    // A handle whose text is 2A3 gives the name VP-2A3.
    SetViewName(CString(kViewportNamePrefix) + buffer);
}

void View::SetPaperSpaceViewport(const AcDbViewport* viewport)
{
    if (viewport == nullptr)
        return;
    m_paperSpaceViewportId = viewport->objectId();
    AcGeMatrix3d placement;
    // The axes are fixed, so the placement is a pure move to the viewport's centre.
    placement.setCoordSystem(viewport->centerPoint(), AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                             AcGeVector3d::kZAxis);
    SetViewTransform(placement);
    SetHeight(viewport->height());
    SetWidth(viewport->width());
    SetViewDirection(viewport->viewDirection());
    SetViewTarget(viewport->viewTarget());
    SetViewCenter(viewport->viewCenter());
    SetViewHeight(viewport->viewHeight());
    AcGeMatrix3d modelToPaper;
    TransformHelper::ms2ps(viewport, modelToPaper);
    SetModelSpaceToViewSpaceTransform(modelToPaper);
}

void View::SetPaperSpaceViewportId(const AcDbObjectId& id)
{
    // The id is stored before the open is tried: if that fails, the view keeps the new id with its
    // former geometry.
    m_paperSpaceViewportId = id;
    if (id.isNull())
        return;
    AcDbViewport* viewport = nullptr;
    if (acdbOpenObject(viewport, id, AcDb::kForRead) != Acad::eOk)
        return;
    SetPaperSpaceViewport(viewport);
    viewport->close();
}

bool View::DoesPaperSpaceViewportExist()
{
    const AcDbObjectId id = PaperSpaceViewportId();
    if (id.isNull() || id.isErased() || id.isEffectivelyErased() || !id.isValid())
        return false;
    AcDbViewport* viewport = nullptr;
    if (acdbOpenObject(viewport, id, AcDb::kForRead) != Acad::eOk)
    {
        // Only a failed open forgets the id. An id found erased above is kept, so it can answer
        // true again once the viewport is un-erased.
        m_paperSpaceViewportId.setNull();
        return false;
    }
    viewport->close();
    return true;
}

void View::UpdateModelSpaceToViewSpaceTransform()
{
    // A height of 10 at scale 0.5 shows 20 model units. This is set before ms2ps gets the view, so
    // the matrix is computed from the new height.
    SetViewHeight(Height() / ScaleFactor());
    AcGeMatrix3d modelToPaper;
    TransformHelper::ms2ps(*this, modelToPaper);
    SetModelSpaceToViewSpaceTransform(modelToPaper);
}

// A border that can't be read, or has fewer than four points, counts as containing every point.
bool View::IsWorldPointInsideViewBorder(const AcGePoint3d& point) const
{
    TKVRHLRView* entity = nullptr;
    if (TKVRHLRViewId().isNull() || acdbOpenObject(entity, TKVRHLRViewId(), AcDb::kForRead) != Acad::eOk)
        return true;
    AcGePoint3dArray border = entity->borderPoints();
    entity->close();
    if (border.length() < kBorderCorners)
        return true;

    // Border and point go through the same inverse placement, so the test runs in the view's own
    // plane, with the corners' z dropped.
    const AcGeMatrix3d toViewPlane = ViewTransform().inverse();
    AcDbPolyline outline;
    for (int i = 0; i < kBorderCorners; ++i)
    {
        const AcGePoint3d corner = toViewPlane * border[i];
        outline.addVertexAt(static_cast<unsigned int>(i), AcGePoint2d(corner.x, corner.y), 0.0, -1.0, -1.0);
    }
    outline.setClosed(Adesk::kTrue);
    return GeomHelper::IsInsideCurve(&outline, toViewPlane * point);
}

void View::RemoveConnection(const AcDbObjectId& partId, TKVRMLeader* leader, bool detachReactor,
                            bool eraseLeader)
{
    if (partId.isNull() && leader == nullptr)
        return;
    const bool entityGot = WithHLRView(
        TKVRHLRViewId(), AcDb::kForWrite,
        [&](TKVRHLRView& entity) { entity.removeConnection(partId, leader, detachReactor, eraseLeader); });

    AcArray<TKVREntityId2ConnectionTagMap>& mapping = GetTKVREntityId2ConnectionTagMappingForUpdate();
    const AcDbObjectId leaderId = leader != nullptr ? leader->objectId() : AcDbObjectId::kNull;
    // Runs backwards so that removing a row doesn't shift those still to be visited.
    for (int i = mapping.length() - 1; i >= 0; --i)
    {
        const bool partMatches = partId.isNull() || mapping[i].GetTKVREntityId() == partId;
        if (leader == nullptr)
        {
            // The guard at the top ensures a part id here, so a call without a leader can't empty
            // the whole mapping.
            if (partMatches)
                mapping.removeAt(i);
            continue;
        }
        // With both arguments given, a row must match both. A leader with a null id isn't
        // compared, which leaves the decision to the part.
        if (!partMatches || (!leaderId.isNull() && mapping[i].GetConnectionTag().GetTagId() != leaderId))
            continue;
        mapping.removeAt(i);
        // The view erases the leader itself only when the entity wasn't got to do it, and only if
        // the leader is open for write.
        if (entityGot || !eraseLeader || !leader->isWriteEnabled())
            continue;
        if (!partId.isNull() && leader->hasPersistentReactor(partId))
            leader->removePersistentReactor(partId);
        // Several rows may name the same leader, so a later match must not erase it twice.
        if (!leader->isErased())
            leader->erase();
    }
}

void View::AddPendingUpdatePartIds(const AcDbObjectIdArray& ids, bool propagate)
{
    if (ids.isEmpty())
        return;
    for (const AcDbObjectId& id : ids)
    {
        // Adding A, B, A to a list holding B gives B, A. The entity receives the ids unfiltered.
        if (!m_pendingUpdatePartIds.contains(id))
            m_pendingUpdatePartIds.append(id);
    }
    if (propagate)
        WithHLRView(TKVRHLRViewId(), AcDb::kForWrite,
                    [&ids](TKVRHLRView& entity) { entity.addPendingUpdatePartIds(ids); });
}

void View::SetPendingUpdatePartIds(const AcDbObjectIdArray& ids, bool propagate)
{
    m_pendingUpdatePartIds = ids;
    if (propagate)
        WithHLRView(TKVRHLRViewId(), AcDb::kForWrite,
                    [&ids](TKVRHLRView& entity) { entity.setPendingUpdatePartIds(ids); });
}

void View::ClearPendingUpdatePartIds(bool propagate)
{
    m_pendingUpdatePartIds.removeAll();
    if (propagate)
        WithHLRView(TKVRHLRViewId(), AcDb::kForWrite,
                    [](TKVRHLRView& entity) { entity.clearPendingUpdatePartIds(); });
}

const AcDbObjectIdArray& View::GetPendingUpdatePartIds(bool propagate)
{
    return GetPendingUpdatePartIdsForUpdate(propagate);
}

AcDbObjectIdArray& View::GetPendingUpdatePartIdsForUpdate(bool propagate)
{
    // Here the copy runs from entity to view and replaces ids not yet propagated. Without an
    // entity the view's own list stands. Changes made through the returned reference stay in the
    // view until a propagating call sends them.
    if (propagate)
        WithHLRView(TKVRHLRViewId(), AcDb::kForRead,
                    [this](TKVRHLRView& entity) { m_pendingUpdatePartIds = entity.pendingUpdatePartIds(); });
    return m_pendingUpdatePartIds;
}
} // namespace Dorvantix::Spool
