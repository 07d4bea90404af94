// TKVRHLRView's spool operations: applying a view definition from the drawing settings, tag queries and
// audits, and the placement of the spool's parts-list table.
#include "spool/TKVRHLRView.h"

#include "annotation/TKVRMLeader.h"
#include "db/AcDbTable.h"
#include "db/AcDbTransactionManager.h"
#include "document/CADUtils.h"
#include "document/DocData.h"
#include "geometry/GeomHelper.h"
#include "settings/TKVRDrawingSettings.h"
#include "spool/SpoolDetails.h"
#include "spool/SpoolTable.h"
#include "spool/View.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
using Dorvantix::CAD::CADUtils;
using Dorvantix::Spool::SpoolErrors;

// The margin a fitted view leaves around its parts.
constexpr double kFitMargin = 1.1;
// The scale factor that asks for the parts to be fitted into the rectangle.
constexpr double kFitScaleFactor = -1.0;

// The factor that fits the x and y spans into the rectangle with the margin. A span of nothing (a riser seen
// from the front, a run along one axis) fits by the other span alone; 0 when neither gives a usable factor
// (both spans nothing, a rectangle without size).
double FitFactor(double width, double height, const AcGeVector2d& span)
{
    // Infinity stands for "no limit yet": a zero span leaves it untouched, and std::min then takes
    // the other span's factor. If both spans are zero it stays infinite, and the finite check at
    // the end turns it into 0.
    double factor = std::numeric_limits<double>::infinity();
    if (std::fabs(span.x) > 0.0)
        factor = width / std::fabs(span.x);
    if (std::fabs(span.y) > 0.0)
        factor = std::min(factor, height / std::fabs(span.y));
    // With a 200 by 100 rectangle and spans of 50 and 40, the factors are 4 and 2.5; the smaller
    // one wins, and 2.5 / 1.1 gives about 2.27.
    factor /= kFitMargin;
    return std::isfinite(factor) && factor > 0.0 ? factor : 0.0;
}

// Removes, from the last, the ids that cannot be opened for read inside a transaction; answers how many are
// left. Without a transaction manager the list stays as it is.
int DropIdsThatDoNotOpen(AcDbObjectIdArray& ids)
{
    AcDbTransactionManager* manager = acdbTransactionManager;
    if (ids.isEmpty())
        return 0;
    if (manager == nullptr)
        return ids.length();
    manager->startTransaction();
    // Walking from the end means a removal shifts only entries that have already been tested, so
    // no id is skipped.
    for (int i = ids.length() - 1; i >= 0; --i)
    {
        AcDbObject* object = nullptr;
        // The object is not closed here: what a transaction hands out is released when the
        // transaction ends.
        if (manager->getObject(object, ids[i], AcDb::kForRead) != Acad::eOk)
            ids.removeAt(i);
    }
    manager->endTransaction();
    return ids.length();
}

TKVRDrawingSettings* WorkingSettings(AcDbDatabase* database)
{
    return DocData::GetDocData(database)->GetDrawingSettings();
}
} // namespace

// Works in a fixed order: candidates, their extents, the view's size when it is scaled to fit,
// then target, scale and transform, then runHLR, and last the tags and the table. The view must be
// open for write. A null settings pointer, an empty name or an unknown spool is no error; the run
// then uses the candidates the view already holds, and the tags are left alone.
TKVRHLRView::ErrorStatus TKVRHLRView::applyView(TKVRDrawingSettings* settings, const CString& spoolName,
                                                bool updateTags, bool allTags, bool deleteTags)
{
    assertWriteEnabled();
    SpoolDetails* spool =
        settings != nullptr && !spoolName.IsEmpty() ? settings->GetSpoolDetails(spoolName, false) : nullptr;
    if (spool != nullptr)
        m_candidateEntities = spool->GetEntityIds();

    const bool fitted = m_bScaledToFit;
    const AcGeVector3d direction = m_viewDirection;
    AcDbExtents extents;
    GeomHelper::GetExtents(m_candidateEntities, extents);
    double factor = m_scale.getScaleFactor();
    // Fitting needs the candidates' extents; without them nothing is filed (the run answers a view without
    // candidates).
    if ((fitted || factor == kFitScaleFactor) && !extents.isValidExtents())
        return m_candidateEntities.isEmpty() ? runHLR() : SpoolErrors::kOperationFailed;
    // The extents may still be invalid here when the view is not fitted and has an explicit scale.
    // That does no harm because the middle is used solely in the two fitting branches, which the
    // test above has guarded.
    const AcGePoint3d middle = extents.minPoint() + (extents.maxPoint() - extents.minPoint()) / 2.0;
    if (fitted)
    {
        const AcGeMatrix3d toView =
            GeomHelper::GetModelToViewTransform(middle, direction, factor, AcGeMatrix3d::kIdentity);
        AcGePoint2d lo;
        AcGePoint2d hi;
        GeomHelper::GetXYProjectedExtents(extents, toView, lo, hi);
        double h = std::fabs(hi.y - lo.y);
        double w = std::fabs(hi.x - lo.x);
        CADUtils::fudgeHeightAndWidth(h, w, kFitMargin);
        setViewHeight(h);
        setHeight(h);
        setWidth(w);
        setCenterPoint(m_modelToView * middle);
    }

    AcGePoint3d target = getModelViewCenter();
    // This test is separate from the scaled-to-fit flag: the flag sizes the view around its parts,
    // while this factor sizes the parts to the view's rectangle. Both can apply in one call, and
    // the rectangle is then sized first.
    if (factor == kFitScaleFactor)
    {
        // The spans are those the view sees: the extents taken into the frame of the view direction (for a
        // view from above, the model's x and y spans).
        AcGePoint2d lo;
        AcGePoint2d hi;
        GeomHelper::GetXYProjectedExtents(
            extents, GeomHelper::GetModelToViewTransform(middle, direction, 1.0, AcGeMatrix3d::kIdentity), lo,
            hi);
        factor = FitFactor(m_dWidth, m_dHeight, hi - lo);
        // Zero is FitFactor's sign of failure and would be a divisor in the next step. Leaving
        // here also skips runHLR, the tag and table updates and the record of the applied
        // transform.
        if (factor == 0.0)
            return SpoolErrors::kOperationFailed;
        // The view height is the paper height expressed in model units. For a height of 100 and
        // spans of 50 and 40 in a width of 200, the factor is about 2.27 and the view height 44,
        // which is the 40 span plus its ten percent margin.
        setViewHeight(m_dHeight / factor);
        target = middle;
    }
    setViewTarget(target);
    setScaleFactor(factor);
    // Built from the same target and factor that were just stored, so the matrix agrees with the
    // view's properties. It has to follow the fitting above, which may replace both values. Here
    // the view's own m_viewTransform goes in, whereas the measuring calls use the identity.
    m_modelToView = GeomHelper::GetModelToViewTransform(target, direction, factor, m_viewTransform);

    const ErrorStatus status = runHLR();
    if (status == SpoolErrors::kSuccess)
    {
        // Existing tags are refreshed, but a view that has none gets none from this call. The
        // spool is needed because SpoolTable works from it.
        if (updateTags && (hasSpoolTags() || hasPipeGapTags()) && spool != nullptr)
        {
            Dorvantix::Spool::View view = getView();
            SpoolTable tags(spool, &view, Dorvantix::Spool::kExisting2dView, this);
            // Deletion comes before the update, so that it cannot remove what the update has just
            // produced. The audits come last, because they judge the tags against the candidates
            // and tag lists as the update leaves them.
            if (deleteTags)
                tags.DeleteTags();
            tags.UpdateTags(allTags);
            auditAttachedSpoolTags();
            auditAttachedPipeGapTags();
            auditPendingUpdateParts();
        }
        // The table is refreshed whatever the tag flags say, and its result is not passed on: a
        // table that could not be replaced does not change the returned status.
        if (hasSpoolTable())
            updateSpoolTable();
    }
    // Reached after a failed runHLR as well; the early returns above are what leave the previous
    // value standing.
    m_lastAppliedTransform = m_pendingTransform;
    return status;
}

// Takes the spool name from the view itself and the settings from the document data found for a
// null database.
TKVRHLRView::ErrorStatus TKVRHLRView::applyView(bool updateTags, bool allTags, bool deleteTags)
{
    return applyView(WorkingSettings(nullptr), spoolName(), updateTags, allTags, deleteTags);
}

// The tag leaders hang on the view as persistent reactors, so the reactor list is searched.
// Opening through a TKVRMLeader pointer fails for objects of other classes, and these are passed
// over along with ids that do not open.
bool TKVRHLRView::hasTags(int annotationType) const
{
    assertReadEnabled();
    for (const AcDbObjectId& id : persistentReactorIds())
    {
        TKVRMLeader* leader = nullptr;
        if (acdbOpenObject(leader, id, AcDb::kForRead) != Acad::eOk || leader == nullptr)
            continue;
        // The type is compared before the close because the pointer must not be used afterwards.
        const bool match = leader->GetAnnotationType() == annotationType;
        leader->close();
        if (match)
            return true;
    }
    return false;
}

bool TKVRHLRView::hasSpoolTags() const
{
    return hasTags(SpoolTable::kSpoolTagAnnotationType);
}

bool TKVRHLRView::hasPipeGapTags() const
{
    return hasTags(TKVRMLeader::kPipeGap);
}

// Stops at the first candidate that opens and changes nothing, unlike auditCandidateEntities,
// which removes the ones that do not. Without a transaction manager the answer is false, while the
// audit would then report the whole list as remaining.
bool TKVRHLRView::hasValidCandidateEntities() const
{
    assertReadEnabled();
    AcDbTransactionManager* manager = acdbTransactionManager;
    if (m_candidateEntities.isEmpty() || manager == nullptr)
        return false;
    manager->startTransaction();
    bool found = false;
    for (int i = 0; i < m_candidateEntities.length() && !found; ++i)
    {
        AcDbObject* object = nullptr;
        found = manager->getObject(object, m_candidateEntities[i], AcDb::kForRead) == Acad::eOk;
    }
    manager->endTransaction();
    return found;
}

int TKVRHLRView::auditCandidateEntities()
{
    assertWriteEnabled();
    return DropIdsThatDoNotOpen(m_candidateEntities);
}

int TKVRHLRView::auditPendingUpdateParts()
{
    assertWriteEnabled();
    return DropIdsThatDoNotOpen(m_pendingUpdatePartIds);
}

int TKVRHLRView::auditAttachedSpoolTags()
{
    return auditAttachedTags(SpoolTable::kSpoolTagAnnotationType);
}

int TKVRHLRView::auditAttachedPipeGapTags()
{
    return auditAttachedTags(TKVRMLeader::kPipeGap);
}

// Counts the view's tag leaders of the type that still label a candidate; the others (and reactors that no
// longer open) are erased and dropped from the view's lists.
int TKVRHLRView::auditAttachedTags(int annotationType)
{
    assertWriteEnabled();
    AcDbTransactionManager* manager = acdbTransactionManager;
    // Without a transaction manager nothing can be checked, so 0 is returned and the lists stay
    // untouched. A result of 0 therefore does not prove that tags were removed.
    if (persistentReactorIds().empty() || manager == nullptr)
        return 0;
    manager->startTransaction();
    const bool spoolTags = annotationType == SpoolTable::kSpoolTagAnnotationType;
    int valid = 0;
    // A copy is walked because the loop removes reactors from the view, which would invalidate
    // iterators into the live list.
    const std::vector<AcDbObjectId> reactors = persistentReactorIds();
    for (auto it = reactors.rbegin(); it != reactors.rend(); ++it)
    {
        const AcDbObjectId id = *it;
        if (id.isNull())
        {
            removePersistentReactor(id);
            continue;
        }
        AcDbObject* object = nullptr;
        const bool opens = manager->getObject(object, id, AcDb::kForRead) == Acad::eOk && object != nullptr;
        if (opens)
        {
            const TKVRMLeader* leader = TKVRMLeader::cast(object);
            // Reactors that are not tag leaders, and leaders of another type, are neither counted
            // nor touched. An id that does not open never gets this far: its type cannot be read,
            // so it is dropped for whichever type was asked.
            if (leader == nullptr || leader->GetAnnotationType() != annotationType)
                continue;
            bool labelsCandidate = false;
            if (spoolTags)
            {
                // A pair holds the part in ObjectId1 and the tag in ObjectId2. The tag survives if
                // at least one pair names it together with a part that is still a candidate; a
                // pair whose part has left the candidates does not count.
                for (int i = 0; i < m_spoolTagIds.length() && !labelsCandidate; ++i)
                    labelsCandidate = m_spoolTagIds[i].ObjectId2() == id &&
                                      m_candidateEntities.contains(m_spoolTagIds[i].ObjectId1());
            }
            else
            {
                for (int i = 0; i < m_connectionTagMaps.length() && !labelsCandidate; ++i)
                    labelsCandidate = m_connectionTagMaps[i].GetConnectionTag().GetTagId() == id &&
                                      m_candidateEntities.contains(m_connectionTagMaps[i].GetTKVREntityId());
            }
            if (labelsCandidate)
            {
                ++valid;
                continue;
            }
            // The leader was fetched for read, and erasing needs write access, so it is fetched
            // again. Its entry is dropped below whether or not this succeeds.
            if (manager->getObject(object, id, AcDb::kForWrite) == Acad::eOk)
                object->erase();
        }
        if (spoolTags)
            removeSpoolTagId(AcDbObjectId::kNull, id, true);
        else
            removePipeGapTagId(AcDbObjectId::kNull, id, true);
    }
    manager->endTransaction();
    return valid;
}

// Without a leader, this removes each entry of the part and ignores both flags. With a leader, an
// entry must match both the part and the leader's id, where a null id matches anything. Nothing to
// remove also counts as eOk.
Acad::ErrorStatus TKVRHLRView::removeConnection(const AcDbObjectId& partId, TKVRMLeader* leader,
                                                bool reactorFlag, bool eraseFlag)
{
    if ((partId.isNull() && leader == nullptr) || m_connectionTagMaps.isEmpty())
        return Acad::eOk;
    assertWriteEnabled();
    if (leader == nullptr)
    {
        for (int i = m_connectionTagMaps.length() - 1; i >= 0; --i)
            if (m_connectionTagMaps[i].GetTKVREntityId() == partId)
                m_connectionTagMaps.removeAt(i);
        return Acad::eOk;
    }
    const AcDbObjectId leaderId = leader->objectId();
    for (int i = m_connectionTagMaps.length() - 1; i >= 0; --i)
    {
        const ConnectionTagMap& map = m_connectionTagMaps[i];
        if (!partId.isNull() && map.GetTKVREntityId() != partId)
            continue;
        if (!leaderId.isNull() && map.GetConnectionTag().GetTagId() != leaderId)
            continue;
        // The reference map points into this array, so it must not be read after the removal.
        m_connectionTagMaps.removeAt(i);
        // The leader is erased only if the caller already holds it open for write; this method
        // does not upgrade it. Several entries can match one leader, hence the isErased test
        // before erasing.
        if (eraseFlag && leader->isWriteEnabled())
        {
            if (!partId.isNull() && leader->hasPersistentReactor(partId))
                leader->removePersistentReactor(partId);
            if (!leader->isErased())
                leader->erase();
        }
    }
    // Done once after the loop, and also when no entry matched.
    if (reactorFlag)
        removeReactor(leaderId);
    return Acad::eOk;
}

bool TKVRHLRView::paperSpaceViewportBoundaryExists(const AcDbObjectId& id)
{
    if (id.isNull() || !id.isValid() || id.isErased())
        return false;
    AcDbObject* object = nullptr;
    if (acdbOpenAcDbObject(object, id, AcDb::kForRead) != Acad::eOk)
        return false;
    // Testing for derivation lets classes based on AcDbViewport pass too. The answer is taken
    // before the close, while the object may still be read.
    const bool viewport = object->isA()->isDerivedFrom(acrxFindAcRxClass(L"AcDbViewport"));
    object->close();
    return viewport;
}

// True as soon as one of the spool's recorded tables opens, whichever layout it belongs to.
// updateSpoolTable looks up this view's own layout, so it can still return false after a true
// answer here.
bool TKVRHLRView::hasSpoolTable() const
{
    SpoolDetails* spool = WorkingSettings(database())->GetSpoolDetails(spoolName(), false);
    if (spool == nullptr)
        return false;
    for (const auto& entry : spool->GetTableIdsForUpdate())
    {
        AcDbTable* table = nullptr;
        if (acdbOpenObject(table, entry.second, AcDb::kForRead) != Acad::eOk || table == nullptr)
            continue;
        table->close();
        return true;
    }
    return false;
}

// Replaces the table instead of editing it: a new one is inserted at the old one's position and
// orientation, then the old one is erased. Returns true only when both steps succeed.
bool TKVRHLRView::updateSpoolTable()
{
    SpoolDetails* spool = WorkingSettings(database())->GetSpoolDetails(spoolName(), false);
    if (spool == nullptr)
        return false;
    std::map<AcDbObjectId, AcDbObjectId>& tables = spool->GetTableIdsForUpdate();
    const auto entry = tables.find(layoutId());
    if (entry == tables.end() || entry->second.isNull())
        return false;
    AcDbTable* old = nullptr;
    if (acdbOpenObject(old, entry->second, AcDb::kForRead) != Acad::eOk || old == nullptr)
        return false;
    const AcGeVector3d normal = old->normal();
    const AcGeVector3d direction = old->direction();
    AcGeMatrix3d placement;
    // The normal crossed with the direction gives the y axis of a right-handed frame: normal
    // (0,0,1) and direction (1,0,0) give (0,1,0).
    placement.setCoordSystem(old->position(), direction, normal.crossProduct(direction), normal);
    Dorvantix::Spool::View view = getView();
    SpoolTable table(
        spool, &view,
        m_bInsertInModelSpace ? Dorvantix::Spool::kModelSpace : Dorvantix::Spool::kExisting2dView, this);
    bool replaced = false;
    // The insertion is tried first, so a failure leaves the old table in the drawing. The old
    // table is open for read up to this point and needs the upgrade before it can be erased.
    if (!table.InsertSpoolTable(placement).isNull() && old->upgradeOpen() == Acad::eOk)
    {
        old->erase();
        replaced = true;
    }
    old->close();
    return replaced;
}

AcDbObjectId TKVRHLRView::insertTableIntoSpoolDwg(SpoolDetails* spool, const AcGeMatrix3d& placement,
                                                  Dorvantix::Spool::ModelSpaceOrExisting2dView target)
{
    // An unknown spool and one without items both yield the null id, so the callers below can pass
    // on a failed lookup unchecked.
    if (spool == nullptr || spool->GetSpoolItemCount(false) == 0)
        return AcDbObjectId::kNull;
    // For model space this is the address of the spool's own view, not of a local copy; for the
    // other targets SpoolTable gets no view.
    Dorvantix::Spool::View* view =
        target == Dorvantix::Spool::kModelSpace ? &spool->GetModelSpaceView(true) : nullptr;
    SpoolTable table(spool, view, target, nullptr);
    return table.InsertSpoolTable(placement);
}

AcDbObjectId TKVRHLRView::insertTableIntoSpoolDwgModelSpace(const CString& spoolName,
                                                            const AcGeMatrix3d& placement)
{
    return insertTableIntoSpoolDwg(WorkingSettings(database())->GetSpoolDetails(spoolName, false), placement,
                                   Dorvantix::Spool::kModelSpace);
}

AcDbObjectId TKVRHLRView::insertTableIntoSpoolDwgPaperSpace(const CString& spoolName,
                                                            const AcGeMatrix3d& placement)
{
    return insertTableIntoSpoolDwg(WorkingSettings(database())->GetSpoolDetails(spoolName, false), placement,
                                   Dorvantix::Spool::kExisting2dView);
}

Acad::ErrorStatus TKVRHLRView::insertTagsIntoSpoolDwg(SpoolDetails* spool, const AcDbObjectId& viewportId,
                                                      const CString& viewName)
{
    if (spool == nullptr)
        return Acad::eOk;
    Dorvantix::Spool::View view(viewName);
    view.SetInsertInModelSpace(false);
    view.SetViewTransform(AcGeMatrix3d::kIdentity);
    view.SetModelSpaceToViewSpaceTransform(AcGeMatrix3d::kIdentity);
    view.SetScaledToFit(true);
    view.SetPaperSpaceViewportId(viewportId);
    view.SetSpoolName(spool->GetSpoolName());
    // The view is added before the items are counted, so a spool without items still gets its
    // view, just no tags. A negative index means there is no stored view to use, and the local one
    // serves instead.
    const int index = spool->AddView(view, true);
    if (spool->GetSpoolItemCount(false) == 0)
        return Acad::eOk;
    // The balloons are recorded in the spool's own copy of the view.
    Dorvantix::Spool::View& added = index >= 0 ? spool->GetView(index) : view;
    SpoolTable tags(spool, &added, Dorvantix::Spool::kSpoolDrawing, nullptr);
    tags.InsertTags();
    return Acad::eOk;
}

Acad::ErrorStatus TKVRHLRView::insertTagsIntoSpoolDwg(const CString& spoolName,
                                                      const AcDbObjectId& viewportId, const CString& viewName)
{
    return insertTagsIntoSpoolDwg(WorkingSettings(database()), spoolName, viewportId, viewName);
}

// Missing settings or an unknown spool end in eOk with nothing inserted, so eOk does not tell the
// caller that tags exist.
Acad::ErrorStatus TKVRHLRView::insertTagsIntoSpoolDwg(TKVRDrawingSettings* settings, const CString& spoolName,
                                                      const AcDbObjectId& viewportId, const CString& viewName)
{
    if (settings == nullptr)
        return Acad::eOk;
    return insertTagsIntoSpoolDwg(settings->GetSpoolDetails(spoolName, false), viewportId, viewName);
}
