// The operations of a spool view definition that reach host objects: the hidden-line view entity showing
// it (the pending part lists passed on to it, removing connection tags, the border test of a sheet point)
// and the paper-space viewport it was taken from.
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
// Runs the operation on the view's entity got in the given mode inside a transaction of the working
// drawing; false (nothing run) when there is no entity to get.
template <typename Operation>
bool WithEntity(const AcDbObjectId& entityId, AcDb::OpenMode mode, Operation operation)
{
    AcDbTransactionManager* manager = acdbTransactionManager;
    if (entityId.isNull() || manager == nullptr)
        return false;
    // The transaction owns the opening of the entity: it is not closed by hand, and the pointer is
    // used only before endTransaction, which is why the operation runs in between.
    AcTransaction* transaction = manager->startTransaction();
    AcDbObject* object = nullptr;
    TKVRHLRView* entity = nullptr;
    // An id that cannot be got in this mode, or an object of another class, leaves entity null;
    // the transaction is still ended and the result is false.
    if (transaction != nullptr && transaction->getObject(object, entityId, mode) == Acad::eOk)
        entity = TKVRHLRView::cast(object);
    if (entity != nullptr)
        operation(*entity);
    manager->endTransaction();
    return entity != nullptr;
}
} // namespace

void View::SetPendingUpdatePartIds(const AcDbObjectIdArray& ids, bool propagate)
{
    m_pendingUpdatePartIds = ids;
    if (propagate)
        WithEntity(m_hlrViewId, AcDb::kForWrite,
                   [&ids](TKVRHLRView& entity) { entity.setPendingUpdatePartIds(ids); });
}

void View::AddPendingUpdatePartIds(const AcDbObjectIdArray& ids, bool propagate)
{
    if (ids.isEmpty())
        return;
    // Each append is seen by the next test, so repeats within ids are dropped too: A, B plus B, C,
    // C gives A, B, C.
    for (const AcDbObjectId& id : ids)
        if (!m_pendingUpdatePartIds.contains(id))
            m_pendingUpdatePartIds.append(id);
    if (propagate)
        WithEntity(m_hlrViewId, AcDb::kForWrite,
                   [&ids](TKVRHLRView& entity) { entity.addPendingUpdatePartIds(ids); });
}

void View::ClearPendingUpdatePartIds(bool propagate)
{
    m_pendingUpdatePartIds.removeAll();
    if (propagate)
        WithEntity(m_hlrViewId, AcDb::kForWrite,
                   [](TKVRHLRView& entity) { entity.clearPendingUpdatePartIds(); });
}

const AcDbObjectIdArray& View::GetPendingUpdatePartIds(bool propagate)
{
    return GetPendingUpdatePartIdsForUpdate(propagate);
}

AcDbObjectIdArray& View::GetPendingUpdatePartIdsForUpdate(bool propagate)
{
    // The entity's list replaces the local one whole; without an entity the local list stays.
    // Changes made through the returned reference remain in this view until
    // SetPendingUpdatePartIds passes them on.
    if (propagate)
        WithEntity(m_hlrViewId, AcDb::kForRead,
                   [this](TKVRHLRView& entity) { m_pendingUpdatePartIds = entity.pendingUpdatePartIds(); });
    return m_pendingUpdatePartIds;
}

void View::RemoveConnection(const AcDbObjectId& partId, TKVRMLeader* leader, bool detachReactor,
                            bool eraseLeader)
{
    if (partId.isNull() && leader == nullptr)
        return;
    // The entity comes first, because the result decides below whether the leader is detached and
    // erased here.
    const bool entityDone = WithEntity(
        m_hlrViewId, AcDb::kForWrite,
        [&](TKVRHLRView& entity) { entity.removeConnection(partId, leader, detachReactor, eraseLeader); });
    const AcDbObjectId leaderId = leader != nullptr ? leader->objectId() : AcDbObjectId::kNull;
    // Runs backwards, since removeAt shifts the later entries down and a forward loop would skip
    // one.
    for (int i = m_partToTag.length() - 1; i >= 0; --i)
    {
        const TKVREntityId2ConnectionTagMap& pair = m_partToTag[i];
        if (!partId.isNull() && pair.GetTKVREntityId() != partId)
            continue;
        if (leader != nullptr && !leaderId.isNull() && pair.GetConnectionTag().GetTagId() != leaderId)
            continue;
        // The reference pair points into the array and must not be used after this.
        m_partToTag.removeAt(i);
        // Without the entity the leader is let go of here.
        if (leader == nullptr || entityDone || !eraseLeader || !leader->isWriteEnabled())
            continue;
        if (!partId.isNull() && leader->hasPersistentReactor(partId))
            leader->removePersistentReactor(partId);
        // Several removed tags can lead to the same leader; the test keeps it from being erased
        // twice.
        if (!leader->isErased())
            leader->erase();
    }
}

bool View::IsWorldPointInsideViewBorder(const AcGePoint3d& point) const
{
    TKVRHLRView* entity = nullptr;
    if (m_hlrViewId.isNull() || acdbOpenObject(entity, m_hlrViewId, AcDb::kForRead) != Acad::eOk ||
        entity == nullptr)
        return true;
    const AcGePoint3dArray border = entity->borderPoints();
    entity->close();
    // Undoes the placement on the sheet. With a transform made by SetPaperSpaceViewport for the
    // centre (10, 5, 0), the sheet point (12, 6, 0) becomes (2, 1, 0), and the border corners are
    // moved alike.
    const AcGeMatrix3d toPlane = m_viewTransform.inverse();
    AcDbPolyline outline;
    constexpr int kCorners = 4;
    constexpr double kNoWidth = -1.0;
    for (int i = 0; i < kCorners && i < border.length(); ++i)
    {
        const AcGePoint3d corner = toPlane * border[i];
        outline.addVertexAt(static_cast<unsigned int>(i), AcGePoint2d(corner.x, corner.y), 0.0, kNoWidth,
                            kNoWidth);
    }
    outline.setClosed(Adesk::kTrue);
    return GeomHelper::IsInsideCurve(&outline, toPlane * point);
}

void View::SetPaperSpaceViewport(const AcDbViewport* viewport)
{
    if (viewport == nullptr)
        return;
    m_paperSpaceViewportId = viewport->objectId();
    // A pure shift to the sheet centre, which CenterPoint reads back.
    SetViewTransform(AcGeMatrix3d::translation(viewport->centerPoint().asVector()));
    SetHeight(viewport->height());
    SetWidth(viewport->width());
    SetViewDirection(viewport->viewDirection());
    SetViewTarget(viewport->viewTarget());
    SetViewCenter(viewport->viewCenter());
    SetViewHeight(viewport->viewHeight());
    AcGeMatrix3d toSheet;
    // Computed from the viewport itself, so its twist and perspective count. The view stores
    // neither, and UpdateModelSpaceToViewSpaceTransform works without them.
    TransformHelper::ms2ps(viewport, toSheet);
    SetModelSpaceToViewSpaceTransform(toSheet);
}

void View::SetPaperSpaceViewportId(const AcDbObjectId& id)
{
    // The id is kept even if the viewport does not open; the sizes, view values and transforms
    // then stay as they were.
    m_paperSpaceViewportId = id;
    AcDbViewport* viewport = nullptr;
    if (id.isNull() || acdbOpenObject(viewport, id, AcDb::kForRead) != Acad::eOk || viewport == nullptr)
        return;
    SetPaperSpaceViewport(viewport);
    viewport->close();
}

bool View::DoesPaperSpaceViewportExist()
{
    const AcDbObjectId id = m_paperSpaceViewportId;
    // An erased id gives false but is not forgotten, so the viewport can be found again once it is
    // unerased.
    if (id.isNull() || !id.isValid() || id.isErased())
        return false;
    AcDbViewport* viewport = nullptr;
    if (acdbOpenObject(viewport, id, AcDb::kForRead) != Acad::eOk || viewport == nullptr)
    {
        m_paperSpaceViewportId.setNull();
        return false;
    }
    viewport->close();
    return true;
}

void View::UpdateModelSpaceToViewSpaceTransform()
{
    // Has to come before ms2ps, which scales by the stored view height. A paper height of 10 at
    // factor 0.5 gives a view height of 20; the factor must not be zero.
    SetViewHeight(Height() / ScaleFactor());
    AcGeMatrix3d toSheet;
    TransformHelper::ms2ps(*this, toSheet);
    SetModelSpaceToViewSpaceTransform(toSheet);
}
} // namespace Dorvantix::Spool
