// TKVRHLRView as a host entity: drawing its stored curves, snap and grip points, transforms (which carry
// the curves, the border and the view's placement), open, close and erase.
#include "spool/TKVRHLRView.h"

#include "annotation/TKVRMLeader.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbTransactionManager.h"
#include "document/CADUtils.h"
#include "frame/FiniteEntries.h"
#include "frame/ICallbackARX.h"
#include "ge/AcGe.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeEllipArc3d.h"
#include "ge/AcGePlane.h"
#include "geometry/GeomHelper.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiGeometry.h"
#include "gi/AcGiSubEntityTraits.h"
#include "rx/acutads.h"
#include "spool/Helper.h"

#include <cmath>
#include <vector>

namespace
{
using Dorvantix::CAD::CADUtils;

// Drawable flags the view adds to the entity's own.
constexpr Adesk::UInt32 kViewDrawableFlags = 0x48;
// A transform whose determinant lies in this open interval mirrors.
constexpr double kMirrorDetLow = -1.000001;
// The margins around -1 are uneven, 1e-6 below and 1e-5 above, so the interval catches a mirror
// that does not change the size: a determinant of -1.0000005 lies inside, +1 for a plain move or
// turn lies outside.
constexpr double kMirrorDetHigh = -0.99999;

// Commands whose moves of the view are not passed on to its annotations.
constexpr const wchar_t* kCommandsNotMovingAnnotations[] = {L"COPYCLIP",  L"ERASE",     L"COPY",
                                                            L"PASTECLIP", L"PASTEORIG", L"PASTEBLOCK"};

// With no callback the answer is an empty string, which equals none of the command names compared
// here, so callers then act as if no special command were running.
CString ActiveCommandName()
{
    ICallbackARX* callback = CADUtils::getCallbackARX();
    return callback == nullptr ? CString() : callback->GetActiveCommandName();
}

AcGePlane ViewPlane(const AcGeMatrix3d& viewTransform)
{
    // All four parts have to be read because getCoordSystem hands them out together; the plane
    // needs just the origin and the Z axis, so a turn of the view about its own Z axis leaves the
    // plane as it was.
    AcGePoint3d origin;
    AcGeVector3d xAxis, yAxis, zAxis;
    viewTransform.getCoordSystem(origin, xAxis, yAxis, zAxis);
    return AcGePlane(origin, zAxis);
}

// The arc is drawn with its stored sweep (end angle less start angle), so that an arc of more than half a
// turn keeps its length; a sweep of nothing (start and end directions the same) is a full circle.
void DrawCircularArc(AcGiGeometry& geometry, const AcGeCircArc3d& arc)
{
    // The stored angles are measured from refVec about the normal, while circularArc wants the
    // direction of the start point itself. With normal Z, refVec X and a start angle of a quarter
    // turn, the start direction becomes Y.
    const AcGeVector3d normal = arc.normal();
    const AcGeVector3d startDirection = arc.refVec().rotateBy(arc.startAng(), normal);
    double sweep = arc.endAng() - arc.startAng();
    if (CADUtils::valsAreEqual(sweep, 0.0))
        sweep = AcGe::kTwoPi;
    geometry.circularArc(arc.center(), arc.radius(), normal, startDirection, sweep, kAcGiArcSimple);
}

// The tilt is the major axis's angle from the X axis of the normal's own coordinate system.
void DrawEllipticalArc(AcGiGeometry& geometry, const AcGeEllipArc3d& arc)
{
    const AcGeVector3d normal = arc.normal();
    AcGePoint3d origin;
    AcGeVector3d xAxis, yAxis, zAxis;
    GeomHelper::GetCoordinateSystemFromNormalVector(normal).getCoordSystem(origin, xAxis, yAxis, zAxis);
    // Giving the normal as reference makes angleTo answer over the full turn instead of the
    // smaller angle between the vectors. A major axis along -Y then gives three quarters of a
    // turn, not one quarter, which matters because the start and end angles are counted from that
    // axis.
    const double tilt = xAxis.angleTo(arc.majorAxis(), normal);
    geometry.ellipticalArc(arc.center(), normal, arc.majorRadius(), arc.minorRadius(), arc.startAng(),
                           arc.endAng(), tilt, kAcGiArcSimple);
}
} // namespace

Adesk::UInt32 TKVRHLRView::subSetAttributes(AcGiDrawableTraits* traits)
{
    return AcDbEntity::subSetAttributes(traits) | kViewDrawableFlags;
}

// Answering false tells the graphics system that the drawing depends on the viewport, so it goes
// on to call subViewportDraw. Answering true would leave the view without its curves.
Adesk::Boolean TKVRHLRView::subWorldDraw(AcGiWorldDraw*)
{
    return Adesk::kFalse;
}

void TKVRHLRView::subViewportDraw(AcGiViewportDraw* viewportDraw)
{
    assertReadEnabled();
    if (viewportDraw == nullptr || !foundHiddenGeometry() || !m_bOn)
        return;
    AcGiSubEntityTraits& traits = viewportDraw->subEntityTraits();
    // Each map drawn gets the next marker, counted on from the visible maps into the hidden ones.
    // With three visible and two hidden maps the hidden ones get 4 and 5; with the visible ones
    // switched off they get 1 and 2. Marker 1 is also the value subGetOsnapPoints compares for
    // border snapping.
    Adesk::LongPtr marker = 1;
    const AcDbObjectId ownLayer = layerId();
    if (m_bShowVisibleGeometry)
    {
        for (int i = 0; i < m_visibleMaps.length(); ++i)
        {
            const SubEntityMap& map = m_visibleMaps[i];
            traits.setSelectionMarker(marker++);
            // Traits stay in force until they are set again, so a map without a layer must be
            // given the view's own layer here; otherwise it would be drawn on the layer of the map
            // before it.
            if (!map.m_layerId.isNull())
                traits.setLayer(map.m_layerId);
            else if (!ownLayer.isNull())
                traits.setLayer(ownLayer);
            traits.setColor(map.m_ui16ColorIndex);
            traits.setLineType(map.m_linetypeId);
            traits.setLineWeight(map.m_eLineWeight);
            traits.setLineTypeScale(map.m_dLinetypeScale);
            draw(viewportDraw, map.m_curves);
        }
    }
    if (!m_bShowHiddenGeometry)
        return;
    for (int i = 0; i < m_hiddenMaps.length(); ++i)
    {
        const SubEntityMap& map = m_hiddenMaps[i];
        traits.setSelectionMarker(marker++);
        if (!map.m_layerId.isNull())
            traits.setLayer(map.m_layerId);
        else if (!ownLayer.isNull())
            traits.setLayer(ownLayer);
        // The view's hidden colour and line weight replace those of the map just when their flags
        // are set; each flag works alone, so a view can override the colour and still keep the
        // line weights of its sources.
        traits.setColor(m_bHiddenColorSet ? m_ui16HiddenColor : map.m_ui16ColorIndex);
        traits.setLineType(map.m_linetypeId.isNull() ? AcDbObjectId::kNull : m_hiddenLinetypeId);
        traits.setLineWeight(m_bHiddenLineWeightSet ? m_eHiddenLineWeight : map.m_eLineWeight);
        traits.setLineTypeScale(map.m_dLinetypeScale);
        draw(viewportDraw, map.m_curves);
    }
}

// The kinds handled are those convertToAcGeCurveGeometry makes: line segments, circular arcs (full
// circles included) and elliptical arcs. A null entry or a curve of another kind is passed over
// without an error, so a new kind made there needs its own case here. The type tag tested by the
// switch is what makes the static casts valid.
void TKVRHLRView::draw(AcGiViewportDraw* viewportDraw, const AcArray<AcGeCurve3d*>& curves) const
{
    AcGiGeometry& geometry = viewportDraw->geometry();
    for (int i = 0; i < curves.length(); ++i)
    {
        const AcGeCurve3d* curve = curves[i];
        if (curve == nullptr)
            continue;
        switch (curve->type())
        {
        case AcGe::kLineSeg3d:
        {
            const auto* line = static_cast<const AcGeLineSeg3d*>(curve);
            const AcGePoint3d points[2] = {line->startPoint(), line->endPoint()};
            geometry.polyline(2, points, nullptr, -1);
            break;
        }
        case AcGe::kCircArc3d:
            DrawCircularArc(geometry, *static_cast<const AcGeCircArc3d*>(curve));
            break;
        case AcGe::kEllipArc3d:
            DrawEllipticalArc(geometry, *static_cast<const AcGeEllipArc3d*>(curve));
            break;
        default:
            break;
        }
    }
}

// The extents come from the four stored border corners and not from the curves, so they hold even
// for a view that has no geometry yet. They are right as long as the border points are kept in
// step with the placement, which transform() and calculateBorderPoints() do.
Acad::ErrorStatus TKVRHLRView::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    for (int i = 0; i < 4; ++i)
        extents.addPoint(m_borderPoints[i]);
    return Acad::eOk;
}

Acad::ErrorStatus TKVRHLRView::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&,
                                                AcDbIntArray&) const
{
    assertReadEnabled();
    // The stored outline has a fifth point equal to the first; stopping at four keeps two grips
    // from landing on the same corner.
    for (int i = 0; i < 4; ++i)
        gripPoints.append(m_borderPoints[i]);
    return Acad::eOk;
}

Acad::ErrorStatus TKVRHLRView::subGetStretchPoints(AcGePoint3dArray& stretchPoints) const
{
    AcDbIntArray modes;
    AcDbIntArray ids;
    return getGripPoints(stretchPoints, modes, ids);
}

// The indices are ignored: dragging one corner moves the whole view by the offset and never
// resizes it. An offset that is not finite is refused before the view is touched.
Acad::ErrorStatus TKVRHLRView::subMoveGripPointsAt(const AcDbIntArray&, const AcGeVector3d& offset)
{
    if (!IsFinite(offset))
        return Acad::eInvalidInput;
    // During undo the host restores the filed placement, matrices and curves included, so applying
    // the move here as well would shift the view a second time.
    if (isUndoing())
        return Acad::eOk;
    assertWriteEnabled();
    // The move is left in a member because transform() reads it from there, and
    // updateAttachedEntities() later hands the same matrix to the annotations.
    m_pendingTransform = AcGeMatrix3d::translation(offset);
    return transform();
}

Acad::ErrorStatus TKVRHLRView::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    return moveGripPointsAt(indices, offset);
}

// Records the matrix in m_pendingTransform and lets transform() apply it. A mirror is reduced to
// its translation part, so the view moves but is not reflected: mirroring about the plane x = 5
// maps x to 10 - x, which has determinant -1 and translation (10, 0, 0), and the view is shifted
// by that vector alone.
Acad::ErrorStatus TKVRHLRView::subTransformBy(const AcGeMatrix3d& xform)
{
    // A placement with an infinite or NaN entry is refused before anything is recorded.
    if (!IsFinite(xform))
        return Acad::eInvalidInput;
    if (isUndoing())
        return Acad::eOk;
    assertWriteEnabled();
    const double det = xform.det();
    if (det > kMirrorDetLow && det < kMirrorDetHigh)
    {
        // A view without an id is not in a drawing, as with a temporary copy being dragged, and is
        // moved without the message.
        if (!objectId().isNull())
            acutPrintf(L"\nMirroring Dorvantix entities is not allowed.");
        m_pendingTransform = AcGeMatrix3d::translation(xform.translation());
    }
    else
        m_pendingTransform = xform;
    return transform();
}

// Applies m_pendingTransform to everything that stores the placement: the curves of both map
// lists, the border points and the two matrices. These must change together, because snapping and
// the next hidden-line run work from the matrices while drawing and grips use the stored curves
// and points. Callers must have set m_pendingTransform and opened the view for write.
Acad::ErrorStatus TKVRHLRView::transform()
{
    const double oldFactor = m_scale.getScaleFactor();
    for (AcArray<SubEntityMap>* maps : {&m_visibleMaps, &m_hiddenMaps})
        for (int i = 0; i < maps->length(); ++i)
            for (int c = 0; c < (*maps)[i].m_curves.length(); ++c)
                (*maps)[i].m_curves[c]->transformBy(m_pendingTransform);
    for (AcGePoint3d& point : m_borderPoints)
        point.transformBy(m_pendingTransform);
    // The pending matrix is in world coordinates, so it has to act after the stored one, which is
    // what multiplying from the left does. A view whose origin sits at (10, 0, 0), moved by (5, 0,
    // 0), ends at (15, 0, 0) even when its axes are turned.
    m_modelToView.preMultBy(m_pendingTransform);
    m_viewTransform.preMultBy(m_pendingTransform);
    // The SCALE command alone changes the stored scale; scaleTo() sets its own scale, and
    // adjusting it here too would count it twice. The factor is the length of the transformed X
    // axis: a view at 0.5 enlarged by 2 ends at 1.0.
    if (ActiveCommandName() == L"SCALE")
    {
        AcGePoint3d origin;
        AcGeVector3d xAxis, yAxis, zAxis;
        m_pendingTransform.getCoordSystem(origin, xAxis, yAxis, zAxis);
        m_scale.setScaleFactor(oldFactor * xAxis.length(), Dorvantix::Spool::Scale::m_iCustomIndex);
    }
    return Acad::eOk;
}

// Takes the old scale out about the base point, sets the new ratio, then puts the new scale in
// about the same point, so that point stays where it is. Going from factor 0.5 to 0.25 first
// enlarges by 2 and then shrinks by 0.25, a net change of 0.5. The old factor must not be zero,
// since it is inverted.
Acad::ErrorStatus TKVRHLRView::scaleTo(const CString& ratio, const AcGePoint3d& basePoint)
{
    assertWriteEnabled();
    AcGeMatrix3d scaling;
    scaling.setToScaling(m_scale.getScaleFactor(), basePoint);
    transformBy(scaling.inverse());
    // The next transformBy overwrites m_pendingTransform, so the annotations must be given the
    // first step now; the second is left for the close.
    updateAttachedEntities();
    setScale(ratio);
    scaling.setToScaling(m_scale.getScaleFactor(), basePoint);
    return transformBy(scaling);
}

Acad::ErrorStatus TKVRHLRView::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                                 const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                 const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                 AcDbIntArray& geomIds) const
{
    assertReadEnabled();
    // Marker 1 with border snapping on answers with corners or side midpoints and does not ask the
    // source entities.
    if (m_bBorderSnap && gsSelectionMark == 1)
    {
        if (osnapMode == AcDb::kOsModeEnd || osnapMode == AcDb::kOsModeNode)
            for (const AcGePoint3d& point : m_borderPoints)
                snapPoints.append(point);
        else if (osnapMode == AcDb::kOsModeMid)
            for (int i = 0; i < 4; ++i)
                snapPoints.append(m_borderPoints[i] + (m_borderPoints[i + 1] - m_borderPoints[i]) / 2.0);
        return Acad::eOk;
    }
    getSubEntityMapOsnapPoints(m_visibleMaps, osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform,
                               snapPoints, geomIds);
    getSubEntityMapOsnapPoints(m_hiddenMaps, osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform,
                               snapPoints, geomIds);
    ICallbackARX* callback = CADUtils::getCallbackARX();
    // A pending request is served once: the drawing's linear dimension factor is set from this
    // view, and the request is marked done so that later snaps leave it alone.
    if (callback != nullptr && callback->IsDimensionScalingRequested())
    {
        if (AcDbDatabase* drawing = database())
            drawing->setDimlfac(getDIMLFAC());
        callback->SetDimensionScalingDone(true);
    }
    return Acad::eOk;
}

// The stored curves carry no snap logic, so each map's source entity is asked for its own points,
// which are then brought onto the view. A source that cannot be opened is passed over. Maps of one
// source differ by marker, so a source may be asked several times and the same point may be added
// more than once.
void TKVRHLRView::getSubEntityMapOsnapPoints(const AcArray<SubEntityMap>& maps, AcDb::OsnapMode osnapMode,
                                             Adesk::GsMarker gsSelectionMark, const AcGePoint3d& pickPoint,
                                             const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewXform,
                                             AcGePoint3dArray& snapPoints, AcDbIntArray& geomIds) const
{
    const AcGePlane plane = ViewPlane(m_viewTransform);
    for (int i = 0; i < maps.length(); ++i)
    {
        AcDbEntity* source = nullptr;
        if (acdbOpenAcDbEntity(source, maps[i].m_sourceId, AcDb::kForRead) != Acad::eOk)
            continue;
        AcGePoint3dArray points;
        if (source->getOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, points,
                                   geomIds) == Acad::eOk)
            for (int p = 0; p < points.length(); ++p)
                snapPoints.append((m_modelToView * points[p]).orthoProject(plane));
        source->close();
    }
}

// Marks the transform left from earlier as already handed on, so that a view opened and closed
// without being moved finds both matrices equal and leaves its annotations alone.
Acad::ErrorStatus TKVRHLRView::subOpen(AcDb::OpenMode mode)
{
    const Acad::ErrorStatus es = AcDbEntity::subOpen(mode);
    if (es == Acad::eOk)
        m_lastAppliedTransform = m_pendingTransform;
    return es;
}

Acad::ErrorStatus TKVRHLRView::subClose()
{
    const Acad::ErrorStatus es = AcDbEntity::subClose();
    if (es != Acad::eOk)
        return es;
    updateAttachedEntities();
    m_lastAppliedTransform = m_pendingTransform;
    return es;
}

// Hands the pending transform to the leaders that are persistent reactors of the view, and to the
// reactors of those leaders. Nothing happens when the view is not open for write, has no reactors
// or is being undone, since undo restores the annotations from their own records.
void TKVRHLRView::updateAttachedEntities()
{
    if (!isWriteEnabled() || persistentReactorIds().empty() || isUndoing())
        return;
    if (m_pendingTransform.isEqualTo(m_lastAppliedTransform))
        return;
    ICallbackARX* callback = CADUtils::getCallbackARX();
    if (callback == nullptr)
        return;
    const CString command = callback->GetActiveCommandName();
    for (const wchar_t* name : kCommandsNotMovingAnnotations)
        if (command == name)
            return;
    // What the running command moves by itself must be left out here. A leader selected together
    // with the view and moved by (5, 0, 0) would otherwise end up at (10, 0, 0).
    AcDbObjectIdArray movedByCommand;
    callback->GetIdsMovedByCommand(movedByCommand);
    const std::vector<AcDbObjectId> reactors = persistentReactorIds();
    for (const AcDbObjectId& id : reactors)
    {
        if (id.isNull() || movedByCommand.contains(id))
            continue;
        AcDbObject* object = nullptr;
        if (acdbOpenAcDbObject(object, id, AcDb::kForWrite) != Acad::eOk)
            continue;
        // Reactors of other classes are opened and closed again unchanged.
        if (TKVRMLeader* leader = TKVRMLeader::cast(object))
        {
            leader->transformBy(m_pendingTransform);
            // Entities hanging on the leader take the same matrix directly, with the same test
            // against the command's own list.
            const std::vector<AcDbObjectId> attached = leader->persistentReactorIds();
            for (const AcDbObjectId& attachedId : attached)
            {
                if (attachedId.isNull() || movedByCommand.contains(attachedId))
                    continue;
                AcDbEntity* entity = nullptr;
                if (acdbOpenAcDbEntity(entity, attachedId, AcDb::kForWrite) != Acad::eOk)
                    continue;
                entity->transformBy(m_pendingTransform);
                entity->close();
            }
        }
        object->close();
    }
}

Acad::ErrorStatus TKVRHLRView::subErase(Adesk::Boolean erasing)
{
    const Acad::ErrorStatus es = AcDbEntity::subErase(erasing);
    AcDbTransactionManager* manager = acdbTransactionManager;
    if (m_candidateEntities.isEmpty() || manager == nullptr)
        return es;
    manager->startTransaction();
    // Takes the view off the candidates it was attached to as a reactor during runHLR. Objects got
    // through the transaction are closed when it ends, so there is no close call in the loop.
    for (int i = 0; i < m_candidateEntities.length(); ++i)
    {
        AcDbObject* part = nullptr;
        if (manager->getObject(part, m_candidateEntities[i], AcDb::kForWrite) != Acad::eOk || part == nullptr)
            continue;
        // A reactor can be listed more than once on a part, so removal is repeated until no entry
        // of this view is left.
        while (part->hasPersistentReactor(objectId()))
            part->removePersistentReactor(objectId());
    }
    manager->endTransaction();
    return es;
}

Acad::ErrorStatus TKVRHLRView::subDeepClone(AcDbObject* owner, AcDbObject*& clonedObject,
                                            AcDbIdMapping& idMap, Adesk::Boolean isPrimary) const
{
    return AcDbObject::subDeepClone(owner, clonedObject, idMap, isPrimary);
}

void TKVRHLRView::subList() const
{
    AcDbEntity::subList();
    acutPrintf(L"\nPRQ TKVRHLRView Entity\n");
}
