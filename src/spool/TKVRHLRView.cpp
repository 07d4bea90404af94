// TKVRHLRView: registration, construction, the view's properties and its lists of candidates, pending
// parts, spool tags and pipe-gap tags.
#include "spool/TKVRHLRView.h"

#include "spool/Helper.h"
#include "spool/SpoolLayerNames.h"
#include "spool/View.h"

// Keeps the state of a hidden-line spool view and gives access to it through members that check
// the open mode of the entity. A stored definition comes in through setView and goes out through
// getView. The curve maps are changed here only when they are released, so a new direction, scale
// or transform leaves the curves already held as they were. Pending parts are filtered against the
// candidates, which therefore have to be set first. Adding a single tag also registers it as a
// persistent reactor of the view, while the setters that replace a whole tag list change the list
// alone.
const Adesk::UInt16 TKVRHLRView::m_ui16Version = 4;

TKVR_DEFINE_MEMBERS(TKVRHLRView, L"AcDbEntity", L"TKVRHLRVIEW", kAllProxyEdits, CompactApplicationName())

TKVRHLRView::TKVRHLRView()
{
    // The map lists are still empty at this point, so the release that starts the reset finds
    // nothing to do.
    initializeAllMemberData();
}

TKVRHLRView::~TKVRHLRView()
{
    deleteAllMemberData();
}

// Releases the curve maps only, whatever the name suggests: names, transforms, tags and candidates
// keep their values. A second call is harmless because both lists are empty after the first.
void TKVRHLRView::deleteAllMemberData()
{
    // Each map is told to release its data while it is still in the list; once removeAll has run,
    // the list can no longer reach it.
    for (int i = 0; i < m_visibleMaps.length(); ++i)
        m_visibleMaps[i].deleteAllMemberData();
    for (int i = 0; i < m_hiddenMaps.length(); ++i)
        m_hiddenMaps[i].deleteAllMemberData();
    m_visibleMaps.removeAll();
    m_hiddenMaps.removeAll();
}

void TKVRHLRView::initializeAllMemberData()
{
    // Comes first so that the curves of an earlier run are released before the rest of the view
    // returns to its defaults.
    deleteAllMemberData();
    m_bOn = true;
    m_dHeight = 0.0;
    m_dWidth = 0.0;
    m_viewDirection = AcGeVector3d::kZAxis;
    m_dViewHeight = 0.0;
    m_viewTarget = AcGePoint3d::kOrigin;
    m_viewCenter = AcGePoint2d::kOrigin;
    // All five outline points coincide, so the border has no area until real corners are stored.
    for (AcGePoint3d& point : m_borderPoints)
        point = AcGePoint3d::kOrigin;
    m_viewTransform = AcGeMatrix3d::kIdentity;
    m_strViewName.Empty();
    m_strAcadViewName.Empty();
    m_bShowVisibleGeometry = true;
    m_bShowHiddenGeometry = true;
    m_bBorderSnap = false;
    m_borderLayerId = AcDbObjectId::kNull;
    // Colour 0 and line weight 0 can also be set on purpose, so the separate flags record whether
    // a setter has been called. The linetype has no flag and starts as a null id.
    m_ui16HiddenColor = 0;
    m_bHiddenColorSet = false;
    m_hiddenLinetypeId = AcDbObjectId::kNull;
    m_eHiddenLineWeight = static_cast<AcDb::LineWeight>(0);
    m_bHiddenLineWeightSet = false;
    m_strVisibleLayerSuffix = g_sVisibleLayerSuffix;
    m_strHiddenLayerSuffix = g_sHiddenLayerSuffix;
    m_spoolTagIds.removeAll();
    m_connectionTagMaps.removeAll();
    m_candidateEntities.removeAll();
    m_windowSelection.removeAll();
    m_edgeFilter.removeAll();
    m_lastAppliedTransform = AcGeMatrix3d::kIdentity;
    m_pendingTransform = AcGeMatrix3d::kIdentity;
    m_modelToView = AcGeMatrix3d::kIdentity;
    m_bInsertInModelSpace = false;
    m_bScaledToFit = false;
    m_strSpoolName.Empty();
    m_scale = Dorvantix::Spool::Scale();
    m_layoutId = AcDbObjectId::kNull;
    m_pendingUpdatePartIds.removeAll();
    m_bHasHadAnyTags = false;
    m_bAutoUpdate = true;
}

// 1. The on flag, the definition, the candidates.

Acad::ErrorStatus TKVRHLRView::setOn()
{
    // In ObjectARX this call also records the object's state for undo and marks it modified, so it
    // has to come before the member changes. The same order holds in the other setters that make
    // the call.
    assertWriteEnabled();
    m_bOn = true;
    return Acad::eOk;
}

Acad::ErrorStatus TKVRHLRView::setOff()
{
    assertWriteEnabled();
    m_bOn = false;
    return Acad::eOk;
}

AcDbObjectIdArray TKVRHLRView::candidateEntities() const
{
    assertReadEnabled();
    return m_candidateEntities;
}

// Replaces the whole list and leaves the pending parts alone, so ids that are no longer candidates
// can remain pending after this call.
Acad::ErrorStatus TKVRHLRView::setCandidateEntities(const AcDbObjectIdArray& ids)
{
    assertWriteEnabled();
    m_candidateEntities = ids;
    return Acad::eOk;
}

// True as soon as either list holds a map, so visible curves alone are enough for a true result.
bool TKVRHLRView::foundHiddenGeometry() const
{
    assertReadEnabled();
    return !m_visibleMaps.isEmpty() || !m_hiddenMaps.isEmpty();
}

// 2. What is shown and how.

Acad::ErrorStatus TKVRHLRView::setShowVisibleGeometry(bool show)
{
    assertWriteEnabled();
    m_bShowVisibleGeometry = show;
    return Acad::eOk;
}

bool TKVRHLRView::showVisibleGeometry() const
{
    assertReadEnabled();
    return m_bShowVisibleGeometry;
}

Acad::ErrorStatus TKVRHLRView::setShowHiddenGeometry(bool show)
{
    assertWriteEnabled();
    m_bShowHiddenGeometry = show;
    return Acad::eOk;
}

bool TKVRHLRView::showHiddenGeometry() const
{
    assertReadEnabled();
    return m_bShowHiddenGeometry;
}

Acad::ErrorStatus TKVRHLRView::setBorderLayerId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_borderLayerId = id;
    return Acad::eOk;
}

AcDbObjectId TKVRHLRView::borderLayerId() const
{
    assertReadEnabled();
    return m_borderLayerId;
}

Acad::ErrorStatus TKVRHLRView::setHiddenSubEntityColor(Adesk::UInt16 colorIndex)
{
    assertWriteEnabled();
    m_ui16HiddenColor = colorIndex;
    // Marks the colour as explicitly chosen, which keeps a chosen index of 0 distinct from the
    // default 0. Only the full reset in this class's initializer clears the mark here.
    m_bHiddenColorSet = true;
    return Acad::eOk;
}

Adesk::UInt16 TKVRHLRView::hiddenSubEntityColor() const
{
    assertReadEnabled();
    return m_ui16HiddenColor;
}

Acad::ErrorStatus TKVRHLRView::setHiddenSubEntityLineTypeId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_hiddenLinetypeId = id;
    return Acad::eOk;
}

AcDbObjectId TKVRHLRView::hiddenSubEntityLineTypeId() const
{
    assertReadEnabled();
    return m_hiddenLinetypeId;
}

Acad::ErrorStatus TKVRHLRView::setHiddenSubEntityLineWeight(AcDb::LineWeight weight)
{
    assertWriteEnabled();
    m_eHiddenLineWeight = weight;
    // Same pairing as for the colour: the flag tells a weight of 0 that was set from the 0 the
    // view starts with.
    m_bHiddenLineWeightSet = true;
    return Acad::eOk;
}

AcDb::LineWeight TKVRHLRView::hiddenSubEntityLineWeight() const
{
    assertReadEnabled();
    return m_eHiddenLineWeight;
}

Acad::ErrorStatus TKVRHLRView::setVisibleLayerSuffix(const CString& suffix)
{
    assertWriteEnabled();
    m_strVisibleLayerSuffix = suffix;
    return Acad::eOk;
}

CString TKVRHLRView::visibleLayerSuffix() const
{
    assertReadEnabled();
    return m_strVisibleLayerSuffix;
}

Acad::ErrorStatus TKVRHLRView::setHiddenLayerSuffix(const CString& suffix)
{
    assertWriteEnabled();
    m_strHiddenLayerSuffix = suffix;
    return Acad::eOk;
}

CString TKVRHLRView::hiddenLayerSuffix() const
{
    assertReadEnabled();
    return m_strHiddenLayerSuffix;
}

Acad::ErrorStatus TKVRHLRView::setScaledToFit(bool value)
{
    assertWriteEnabled();
    m_bScaledToFit = value;
    return Acad::eOk;
}

bool TKVRHLRView::scaledToFit() const
{
    assertReadEnabled();
    return m_bScaledToFit;
}

// 3. Names, scale and layout.

Acad::ErrorStatus TKVRHLRView::setSpoolName(const CString& name)
{
    assertWriteEnabled();
    m_strSpoolName = name;
    return Acad::eOk;
}

CString TKVRHLRView::spoolName() const
{
    assertReadEnabled();
    return m_strSpoolName;
}

Acad::ErrorStatus TKVRHLRView::setViewName(const CString& name)
{
    assertWriteEnabled();
    m_strViewName = name;
    return Acad::eOk;
}

CString TKVRHLRView::viewName() const
{
    assertReadEnabled();
    return m_strViewName;
}

Acad::ErrorStatus TKVRHLRView::setAcadViewName(const CString& name)
{
    assertWriteEnabled();
    m_strAcadViewName = name;
    return Acad::eOk;
}

CString TKVRHLRView::acadViewName() const
{
    assertReadEnabled();
    return m_strAcadViewName;
}

Acad::ErrorStatus TKVRHLRView::setScaleFactor(double factor)
{
    assertWriteEnabled();
    // Stores the factor under the custom index, so the scale no longer carries the index it had
    // before. The width, the height and the stored curves are not adjusted; scaleTo is the member
    // that rescales the view.
    m_scale.setScaleFactor(factor, Dorvantix::Spool::Scale::m_iCustomIndex);
    return Acad::eOk;
}

double TKVRHLRView::scaleFactor() const
{
    assertReadEnabled();
    return m_scale.getScaleFactor();
}

Acad::ErrorStatus TKVRHLRView::setScale(const Dorvantix::Spool::Scale& scale)
{
    assertWriteEnabled();
    // Takes over the whole scale object, unlike the overloads for a number or a text, which pass
    // the custom index.
    m_scale = scale;
    return Acad::eOk;
}

Acad::ErrorStatus TKVRHLRView::setScale(const CString& ratio)
{
    assertWriteEnabled();
    m_scale.setScaleFactor(ratio, Dorvantix::Spool::Scale::m_iCustomIndex);
    return Acad::eOk;
}

Dorvantix::Spool::Scale TKVRHLRView::scale() const
{
    assertReadEnabled();
    return m_scale;
}

Acad::ErrorStatus TKVRHLRView::applyViewDirection(const AcGeVector3d& direction)
{
    // Stores the direction and nothing more: no hidden-line run starts, and the model-to-view
    // transform stays as it was.
    return setViewDirection(direction);
}

AcDbObjectId TKVRHLRView::layoutId() const
{
    assertReadEnabled();
    return m_layoutId;
}

Acad::ErrorStatus TKVRHLRView::setLayoutId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_layoutId = id;
    return Acad::eOk;
}

// 4. Pending parts.

Acad::ErrorStatus TKVRHLRView::setPendingUpdatePartIds(const AcDbObjectIdArray& ids)
{
    assertWriteEnabled();
    // The old list is emptied before the new ids are read, so ids must not be the reference
    // returned by pendingUpdatePartIds(); it would be empty by the time it is copied.
    m_pendingUpdatePartIds.removeAll();
    return addPendingUpdatePartIds(ids);
}

Acad::ErrorStatus TKVRHLRView::addPendingUpdatePartIds(const AcDbObjectIdArray& ids)
{
    assertWriteEnabled();
    // With candidates A and B and A already pending, the input A, B, B, C appends only B: A and
    // the second B are already pending, and C is no candidate. Skipped ids are not reported; the
    // result is still eOk.
    for (int i = 0; i < ids.length(); ++i)
        if (m_candidateEntities.contains(ids[i]) && !m_pendingUpdatePartIds.contains(ids[i]))
            m_pendingUpdatePartIds.append(ids[i]);
    return Acad::eOk;
}

// Returns a reference to the member, so the caller sees later changes to the list and must not use
// it beyond the life of the view.
const AcDbObjectIdArray& TKVRHLRView::pendingUpdatePartIds() const
{
    assertReadEnabled();
    return m_pendingUpdatePartIds;
}

// Hands out the list itself for editing. Ids appended through it bypass the candidate and
// duplicate checks of addPendingUpdatePartIds, so the caller has to keep those rules.
AcDbObjectIdArray& TKVRHLRView::pendingUpdatePartIdsForUpdate()
{
    assertWriteEnabled();
    return m_pendingUpdatePartIds;
}

Acad::ErrorStatus TKVRHLRView::clearPendingUpdatePartIds()
{
    assertWriteEnabled();
    m_pendingUpdatePartIds.removeAll();
    return Acad::eOk;
}

// 5. Geometry of the view.

AcGePoint3d TKVRHLRView::centerPoint() const
{
    assertReadEnabled();
    // The centre is not stored separately: it is the translation part of the view transform, so
    // setViewTransform moves it too.
    return AcGePoint3d::kOrigin + m_viewTransform.translation();
}

Acad::ErrorStatus TKVRHLRView::setCenterPoint(const AcGePoint3d& point)
{
    assertWriteEnabled();
    AcGePoint3d origin;
    AcGeVector3d xAxis, yAxis, zAxis;
    // The axes are read out and written back unchanged, which preserves the rotation and scale
    // held in the transform. The border points are not moved along.
    m_viewTransform.getCoordSystem(origin, xAxis, yAxis, zAxis);
    m_viewTransform.setCoordSystem(point, xAxis, yAxis, zAxis);
    return Acad::eOk;
}

double TKVRHLRView::height() const
{
    assertReadEnabled();
    return m_dHeight;
}

Acad::ErrorStatus TKVRHLRView::setHeight(double value)
{
    assertWriteEnabled();
    m_dHeight = value;
    return Acad::eOk;
}

double TKVRHLRView::width() const
{
    assertReadEnabled();
    return m_dWidth;
}

Acad::ErrorStatus TKVRHLRView::setWidth(double value)
{
    assertWriteEnabled();
    m_dWidth = value;
    return Acad::eOk;
}

AcGeVector3d TKVRHLRView::viewDirection() const
{
    assertReadEnabled();
    return m_viewDirection;
}

Acad::ErrorStatus TKVRHLRView::setViewDirection(const AcGeVector3d& direction)
{
    assertWriteEnabled();
    m_viewDirection = direction;
    return Acad::eOk;
}

double TKVRHLRView::viewHeight() const
{
    assertReadEnabled();
    return m_dViewHeight;
}

Acad::ErrorStatus TKVRHLRView::setViewHeight(double value)
{
    assertWriteEnabled();
    m_dViewHeight = value;
    return Acad::eOk;
}

double TKVRHLRView::viewWidth() const
{
    assertReadEnabled();
    if (m_dHeight == 0.0)
        return 0.0;
    // Converts the width on the sheet to model units: a width of 12 at a scale factor of 0.5 gives
    // 24.
    return m_dWidth / m_scale.getScaleFactor();
}

AcGePoint3d TKVRHLRView::viewTarget() const
{
    assertReadEnabled();
    return m_viewTarget;
}

Acad::ErrorStatus TKVRHLRView::setViewTarget(const AcGePoint3d& target)
{
    assertWriteEnabled();
    m_viewTarget = target;
    return Acad::eOk;
}

AcGePoint2d TKVRHLRView::viewCenter() const
{
    assertReadEnabled();
    return m_viewCenter;
}

Acad::ErrorStatus TKVRHLRView::setViewCenter(const AcGePoint2d& center)
{
    assertWriteEnabled();
    m_viewCenter = center;
    return Acad::eOk;
}

Acad::ErrorStatus TKVRHLRView::setModelSpaceToViewSpaceTransform(const AcGeMatrix3d& transform)
{
    assertWriteEnabled();
    m_modelToView = transform;
    return Acad::eOk;
}

AcGeMatrix3d TKVRHLRView::modelSpaceToViewSpaceTransform() const
{
    assertReadEnabled();
    return m_modelToView;
}

AcGeMatrix3d TKVRHLRView::viewSpacetoModelSpaceTransform() const
{
    assertReadEnabled();
    // Computed afresh on each call, so it cannot fall out of step with the stored transform, which
    // has to be invertible.
    return m_modelToView.inverse();
}

Acad::ErrorStatus TKVRHLRView::setInsertInModelSpace(bool value)
{
    assertWriteEnabled();
    m_bInsertInModelSpace = value;
    return Acad::eOk;
}

bool TKVRHLRView::insertInModelSpace() const
{
    assertReadEnabled();
    return m_bInsertInModelSpace;
}

Acad::ErrorStatus TKVRHLRView::setViewTransform(const AcGeMatrix3d& transform)
{
    assertWriteEnabled();
    m_viewTransform = transform;
    return Acad::eOk;
}

AcGeMatrix3d TKVRHLRView::viewTransform() const
{
    assertReadEnabled();
    return m_viewTransform;
}

AcGePoint3dArray TKVRHLRView::borderPoints() const
{
    assertReadEnabled();
    AcGePoint3dArray points;
    for (const AcGePoint3d& point : m_borderPoints)
        points.append(point);
    return points;
}

// Finds the border rectangle in the coordinates of the view plane and carries its corners back.
// Boxing the points directly in world coordinates would give too large a rectangle for a rotated
// view.
Acad::ErrorStatus TKVRHLRView::borderPoints(AcGePoint3dArray& corners) const
{
    assertReadEnabled();
    const AcGeMatrix3d toPlane = m_viewTransform.inverse();
    AcDbExtents extents;
    for (const AcGePoint3d& point : m_borderPoints)
        extents.addPoint(toPlane * point);
    const AcGePoint3d lo = extents.minPoint();
    const AcGePoint3d hi = extents.maxPoint();
    // Earlier contents of the caller's array are dropped. For plane extents from (-2, -1) to (2,
    // 1) the corners follow as (-2, -1), (-2, 1), (2, 1), (2, -1), each then mapped by the view
    // transform. The outline is not closed: the first corner is not repeated.
    corners.removeAll();
    corners.append(m_viewTransform * lo);
    corners.append(m_viewTransform * AcGePoint3d(lo.x, hi.y, lo.z));
    corners.append(m_viewTransform * hi);
    corners.append(m_viewTransform * AcGePoint3d(hi.x, lo.y, lo.z));
    return Acad::eOk;
}

AcGePoint3d TKVRHLRView::getModelViewCenter() const
{
    // The view centre lies in view space, so the inverse transform takes it to the model point
    // shown there.
    return viewSpacetoModelSpaceTransform() * centerPoint();
}

double TKVRHLRView::getDIMLFAC() const
{
    // The inverse scale turns lengths measured in the view back into model lengths: a
    // model-to-view scale of 0.25 gives -4. AutoCAD applies a negative DIMLFAC only to dimensions
    // in paper space, hence the sign.
    return -viewSpacetoModelSpaceTransform().scale();
}

bool TKVRHLRView::autoUpdate() const
{
    assertReadEnabled();
    return m_bAutoUpdate;
}

Acad::ErrorStatus TKVRHLRView::setAutoUpdate(bool value)
{
    assertWriteEnabled();
    m_bAutoUpdate = value;
    return Acad::eOk;
}

// 6. Spool tags and pipe-gap tags.

Acad::ErrorStatus TKVRHLRView::setSpoolTagIds(const AcArray<ObjectId2ObjectIdMap>& ids)
{
    assertWriteEnabled();
    // Replaces the pairs without attaching or detaching reactors; a caller that needs the link to
    // the tags has to see to it separately.
    m_spoolTagIds = ids;
    return Acad::eOk;
}

AcArray<TKVRHLRView::ObjectId2ObjectIdMap> TKVRHLRView::spoolTagIds() const
{
    assertReadEnabled();
    return m_spoolTagIds;
}

Acad::ErrorStatus TKVRHLRView::addSpoolTagId(const ObjectId2ObjectIdMap& pair)
{
    assertWriteEnabled();
    // A pair already listed counts as success and returns before the reactor is added a second
    // time.
    if (m_spoolTagIds.contains(pair))
        return Acad::eOk;
    m_spoolTagIds.append(pair);
    // The second id of a pair is the tag. A pair with a null tag is still recorded, but there is
    // nothing to attach.
    if (!pair.ObjectId2().isNull())
        addPersistentReactor(pair.ObjectId2());
    return Acad::eOk;
}

Acad::ErrorStatus TKVRHLRView::addSpoolTagId(const AcDbObjectId& partId, const AcDbObjectId& tagId)
{
    return addSpoolTagId(ObjectId2ObjectIdMap(partId, tagId));
}

void TKVRHLRView::removeReactor(const AcDbObjectId& id)
{
    // Lets callers pass any tag id, including null, and does nothing when the view has no reactors
    // at all.
    if (id.isNull() || persistentReactorIds().empty())
        return;
    removePersistentReactor(id);
}

Acad::ErrorStatus TKVRHLRView::removeSpoolTagId(const AcDbObjectId& partId, const AcDbObjectId& tagId,
                                                bool reactorFlag)
{
    // A null id matches anything, so two null ids would empty the whole list. That request is
    // turned into a successful no-op; clearSpoolTagIds is the way to drop everything.
    if (partId.isNull() && tagId.isNull())
        return Acad::eOk;
    assertWriteEnabled();
    // Runs backwards so that removeAt shifts only entries already visited. With pairs (A, T1), (A,
    // T2), (B, T3), part A and a null tag remove the first two, while a null part and T3 remove
    // only the last.
    for (int i = m_spoolTagIds.length() - 1; i >= 0; --i)
    {
        // Held by value because the tag id is still needed after the entry has been removed from
        // the list.
        const ObjectId2ObjectIdMap pair = m_spoolTagIds[i];
        if (!partId.isNull() && pair.ObjectId1() != partId)
            continue;
        if (!tagId.isNull() && pair.ObjectId2() != tagId)
            continue;
        m_spoolTagIds.removeAt(i);
        if (reactorFlag)
            removeReactor(pair.ObjectId2());
    }
    return Acad::eOk;
}

Acad::ErrorStatus TKVRHLRView::clearSpoolTagIds()
{
    m_spoolTagIds.removeAll();
    return Acad::eOk;
}

Acad::ErrorStatus TKVRHLRView::removePipeGapTagId(const AcDbObjectId& partId, const AcDbObjectId& tagId,
                                                  bool reactorFlag)
{
    // Same rule as for spool tags: two null ids would match every entry, so nothing is removed.
    if (partId.isNull() && tagId.isNull())
        return Acad::eOk;
    assertWriteEnabled();
    for (int i = m_connectionTagMaps.length() - 1; i >= 0; --i)
    {
        const Dorvantix::Spool::ConnectionTag& tag = m_connectionTagMaps[i].GetConnectionTag();
        // The part is compared with the first entity id inside the connection tag, not with the id
        // the map was built with.
        if (!partId.isNull() && tag.GetEntityId1() != partId)
            continue;
        if (!tagId.isNull() && tag.GetTagId() != tagId)
            continue;
        // The tag above is a reference into the list, and removeAt invalidates it, so the id is
        // copied out first.
        const AcDbObjectId removedTag = tag.GetTagId();
        m_connectionTagMaps.removeAt(i);
        if (reactorFlag)
            removeReactor(removedTag);
    }
    return Acad::eOk;
}

Acad::ErrorStatus TKVRHLRView::setTKVREntityId2ConnectionTagMapping(const AcArray<ConnectionTagMap>& maps)
{
    assertWriteEnabled();
    m_connectionTagMaps = maps;
    return Acad::eOk;
}

const AcArray<TKVRHLRView::ConnectionTagMap>& TKVRHLRView::getTKVREntityId2ConnectionTagMapping() const
{
    assertReadEnabled();
    return m_connectionTagMaps;
}

// Entries added through this reference skip the duplicate check and get no reactor;
// addTKVREntityId2ConnectionTagMap does both.
AcArray<TKVRHLRView::ConnectionTagMap>& TKVRHLRView::getTKVREntityId2ConnectionTagMappingForUpdate()
{
    assertWriteEnabled();
    return m_connectionTagMaps;
}

Acad::ErrorStatus TKVRHLRView::addTKVREntityId2ConnectionTagMap(const ConnectionTagMap& map)
{
    assertWriteEnabled();
    // The first map that compares equal ends the call with eOk, leaving the list and the reactors
    // unchanged.
    for (int i = 0; i < m_connectionTagMaps.length(); ++i)
        if (m_connectionTagMaps[i].Compare(map, true, true, true))
            return Acad::eOk;
    m_connectionTagMaps.append(map);
    const AcDbObjectId tagId = map.GetConnectionTag().GetTagId();
    if (!tagId.isNull())
        addPersistentReactor(tagId);
    return Acad::eOk;
}

Acad::ErrorStatus TKVRHLRView::addTKVREntityId2ConnectionTagMap(const AcDbObjectId& partId,
                                                                const Dorvantix::Spool::ConnectionTag& tag)
{
    return addTKVREntityId2ConnectionTagMap(ConnectionTagMap(partId, tag));
}

Acad::ErrorStatus TKVRHLRView::clearTKVREntityId2ConnectionTagMapping()
{
    assertWriteEnabled();
    // Only the list is emptied. Reactors of the dropped tags stay attached; removePipeGapTagId
    // with reactorFlag set detaches them one by one.
    m_connectionTagMaps.removeAll();
    return Acad::eOk;
}

void TKVRHLRView::setHasHadAnyTags(bool value)
{
    m_bHasHadAnyTags = value;
}

bool TKVRHLRView::hasHadAnyTags()
{
    // The flag latches: once a spool tag or pipe-gap tag has been found it stays true, even after
    // the tags are gone, and the reactors are no longer searched. Since asking can change the
    // view, the method is not const.
    if (!m_bHasHadAnyTags && (hasSpoolTags() || hasPipeGapTags()))
        m_bHasHadAnyTags = true;
    return m_bHasHadAnyTags;
}

// Copying to and from the stored definition.

Acad::ErrorStatus TKVRHLRView::setView(const Dorvantix::Spool::View& view)
{
    // Copies the settings only: no run starts and the stored curves remain. Candidates,
    // visible-geometry display and hidden-line styling are not taken from the definition and keep
    // their present values.
    assertWriteEnabled();
    m_strSpoolName = view.SpoolName();
    m_strViewName = view.ViewName();
    m_strAcadViewName = view.SelectedAcadViewName();
    m_dHeight = view.Height();
    m_dWidth = view.Width();
    m_scale = view.GetScale();
    m_viewDirection = view.ViewDirection();
    m_viewTarget = view.ViewTarget();
    m_viewCenter = view.ViewCenter();
    m_dViewHeight = view.ViewHeight();
    m_modelToView = view.ModelSpaceToViewSpaceTransform();
    m_bInsertInModelSpace = view.InsertInModelSpace();
    m_viewTransform = view.ViewTransform();
    m_bShowHiddenGeometry = view.ShowHiddenLines();
    m_bScaledToFit = view.ScaledToFit();
    m_spoolTagIds = view.GetSpoolTagIds();
    m_layoutId = view.GetLayoutId();
    m_bAutoUpdate = view.GetAutoUpdate();
    m_connectionTagMaps = view.GetTKVREntityId2ConnectionTagMapping();
    // Goes through the filter against the view's own candidates, which this method does not copy.
    // Ids that are not yet candidates are dropped here, so setCandidateEntities has to be called
    // beforehand.
    setPendingUpdatePartIds(view.GetPendingUpdatePartIds());
    // Asked of a copy: the definition's getter switches its flag on when it holds balloons.
    Dorvantix::Spool::View copy(view);
    m_bHasHadAnyTags = copy.HasHadAnyTags();
    return Acad::eOk;
}

Dorvantix::Spool::View TKVRHLRView::getView() const
{
    assertReadEnabled();
    Dorvantix::Spool::View view(m_strSpoolName);
    view.SetHeight(m_dHeight);
    view.SetWidth(m_dWidth);
    view.SetViewHeight(m_dViewHeight);
    view.SetViewDirection(m_viewDirection);
    view.SetViewTransform(m_viewTransform);
    view.SetModelSpaceToViewSpaceTransform(m_modelToView);
    view.SetViewName(m_strViewName);
    view.SetSelectedAcadViewName(m_strAcadViewName);
    view.SetScale(m_scale);
    view.SetShowHiddenLines(m_bShowHiddenGeometry);
    view.SetInsertInModelSpace(m_bInsertInModelSpace);
    view.SetScaledToFit(m_bScaledToFit);
    // Ties the definition to this entity; the id is null while the view is not yet in a database.
    // setView does not read it back.
    view.SetTKVRHLRViewId(objectId());
    view.SetSpoolTagIds(m_spoolTagIds);
    view.SetSpoolName(m_strSpoolName);
    view.SetLayoutId(m_layoutId);
    view.SetAutoUpdate(m_bAutoUpdate);
    view.SetTKVREntityId2ConnectionTagMapping(m_connectionTagMaps);
    view.SetPendingUpdatePartIds(m_pendingUpdatePartIds, false);
    // Passes the stored flag as it stands. This const method cannot call hasHadAnyTags(), so tags
    // added since the last query do not show in the flag yet.
    view.SetHasHadAnyTags(m_bHasHadAnyTags);
    return view;
}
