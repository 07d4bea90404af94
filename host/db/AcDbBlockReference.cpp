// Block references and viewports: placement, transforms, extents, drawing and filing; a viewport's own list
// of frozen layers.
#include "db/AcDbBlockReference.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbSymbolTable.h"
#include "db/DbGeometry.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiGeometry.h"
#include "rx/AcRxClass.h"

#include <algorithm>
#include <cmath>

namespace
{
// Whether every id of the list names a layer table record (the ids a viewport may freeze).
bool AllAreLayers(const AcDbObjectIdArray& ids)
{
    // An empty list passes, so freezing or thawing no layers succeeds and changes nothing. One bad
    // id fails the whole list.
    for (const AcDbObjectId& id : ids)
    {
        AcRxClass* cls = id.objectClass();
        if (id.isNull() || cls == nullptr || !cls->isDerivedFrom(AcDbLayerTableRecord::desc()))
            return false;
    }
    return true;
}
} // namespace

// INSERT and VIEWPORT are the names these entities carry in DXF.
ACRX_CONS_DEFINE_MEMBERS(AcDbBlockReference, AcDbEntity, L"INSERT")
ACRX_CONS_DEFINE_MEMBERS(AcDbViewport, AcDbEntity, L"VIEWPORT")

// --- block reference --------------------------------------------------------------------------------------

AcDbBlockReference::AcDbBlockReference(const AcGePoint3d& position, AcDbObjectId blockTableRecord)
    : m_block(blockTableRecord), m_position(position)
{
}

AcDbObjectId AcDbBlockReference::blockTableRecord() const
{
    assertReadEnabled();
    return m_block;
}

// The id is stored without opening it. If it can't be opened as a block table record,
// subGetGeomExtents returns eInvalidExtents and subWorldDraw draws nothing.
Acad::ErrorStatus AcDbBlockReference::setBlockTableRecord(AcDbObjectId id)
{
    // This comes before the change because on the platform it also sets up undo recording, which
    // must catch the old value. The other setters keep the same order.
    assertWriteEnabled();
    m_block = id;
    return Acad::eOk;
}

AcGePoint3d AcDbBlockReference::position() const
{
    assertReadEnabled();
    return m_position;
}

Acad::ErrorStatus AcDbBlockReference::setPosition(const AcGePoint3d& position)
{
    assertWriteEnabled();
    m_position = position;
    return Acad::eOk;
}

AcGeScale3d AcDbBlockReference::scaleFactors() const
{
    assertReadEnabled();
    return m_scale;
}

Acad::ErrorStatus AcDbBlockReference::setScaleFactors(const AcGeScale3d& scale)
{
    // A zero factor would flatten the block and make blockTransform singular. Negative factors are
    // accepted and mirror the block along that axis. The test precedes assertWriteEnabled, so a
    // refused call leaves the entity untouched.
    if (scale.sx == 0.0 || scale.sy == 0.0 || scale.sz == 0.0)
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_scale = scale;
    return Acad::eOk;
}

double AcDbBlockReference::rotation() const
{
    assertReadEnabled();
    return m_rotation;
}

Acad::ErrorStatus AcDbBlockReference::setRotation(double rotation)
{
    assertWriteEnabled();
    m_rotation = DbGeometry::NormalizeAngle(rotation);
    return Acad::eOk;
}

AcGeVector3d AcDbBlockReference::normal() const
{
    assertReadEnabled();
    return m_normal;
}

Acad::ErrorStatus AcDbBlockReference::setNormal(const AcGeVector3d& normal)
{
    if (normal.isZeroLength())
        return Acad::eInvalidInput;
    assertWriteEnabled();
    // Kept at unit length, since only the direction counts; size belongs to the scale factors.
    m_normal = normal.normal();
    return Acad::eOk;
}

AcGeMatrix3d AcDbBlockReference::blockTransform() const
{
    assertReadEnabled();
    AcGeMatrix3d rotation;
    rotation.setToRotation(m_rotation, AcGeVector3d::kZAxis);
    // The product acts from right to left: scale, turn about the block's own Z, tilt into the
    // plane of the normal, then move. With scale 2, rotation 90 degrees, normal Z and position
    // (10,0,0), block point (1,0,0) goes to (2,0,0), then (0,2,0), then (10,2,0). Another order
    // would scale or turn the position too.
    return AcGeMatrix3d::translation(m_position.asVector()) * AcGeMatrix3d::planeToWorld(m_normal) *
           rotation * AcGeMatrix3d::scaling(m_scale);
}

// The transform's columns give the scaled axes; the rotation is read in the plane of the new normal.
Acad::ErrorStatus AcDbBlockReference::setBlockTransform(const AcGeMatrix3d& xform)
{
    const AcGeVector3d x = xform.getCsXAxis();
    const AcGeVector3d y = xform.getCsYAxis();
    const AcGeVector3d z = xform.getCsZAxis();
    const double sx = x.length(), sy = y.length(), sz = z.length();
    // A column of zero length has no direction to read an axis from, and the division by sz below
    // would fail.
    if (sx == 0.0 || sy == 0.0 || sz == 0.0)
        return Acad::eInvalidInput;
    assertWriteEnabled();
    const double handedness = x.crossProduct(y).dotProduct(z) < 0.0 ? -1.0 : 1.0;
    m_normal = z / sz;
    m_position = xform.getCsOrigin();
    m_scale.set(sx, sy, sz * handedness);
    // The rotation isn't stored in the matrix, so it is measured as the angle of the X column
    // against the plane's own axes px and py. With normal Z and columns (0,2,0), (-2,0,0),
    // (0,0,2), the scales are 2 and atan2(2, 0) gives 90 degrees. The length of x cancels out in
    // atan2, so x needs no normalizing.
    AcGeVector3d px, py;
    DbGeometry::PlaneAxes(m_normal, px, py);
    m_rotation = DbGeometry::NormalizeAngle(std::atan2(x.dotProduct(py), x.dotProduct(px)));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::subTransformBy(const AcGeMatrix3d& xform)
{
    // xform works in world coordinates, so it stands on the left and applies after the block's own
    // placement. A result with a collapsed axis comes back as eInvalidInput, with the reference
    // unchanged.
    return setBlockTransform(xform * blockTransform());
}

Acad::ErrorStatus AcDbBlockReference::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    // Cleared first, so that a caller's old box neither mixes into the result nor survives a
    // failed open.
    extents = AcDbExtents();
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, m_block, AcDb::kForRead) != Acad::eOk)
        return Acad::eInvalidExtents;
    const AcGeMatrix3d toWorld = blockTransform();
    for (const AcDbObjectId& id : block->entityIds())
    {
        AcDbEntity* entity = nullptr;
        // An entity that can't be opened is left out of the box rather than failing the whole
        // call.
        if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk)
            continue;
        AcDbExtents part;
        // The box in block coordinates is transformed, not the geometry itself, so a turned
        // reference can report more than its tight extents. Entities without extents add nothing;
        // if none adds any, the call ends in eInvalidExtents.
        if (entity->getGeomExtents(part) == Acad::eOk && part.transformBy(toWorld) == Acad::eOk)
            extents.addExt(part);
        // Closed even when its extents failed, because every successful open needs its own close.
        entity->close();
    }
    block->close();
    return extents.isValidExtents() ? Acad::eOk : Acad::eInvalidExtents;
}

// The block's entities drawn nested under the reference's transform.
Adesk::Boolean AcDbBlockReference::subWorldDraw(AcGiWorldDraw* wd)
{
    if (wd == nullptr)
        return Adesk::kTrue;
    AcDbBlockTableRecord* block = nullptr;
    // kTrue is returned here as well: on the platform it means that no separate drawing per
    // viewport is needed.
    if (acdbOpenObject(block, m_block, AcDb::kForRead) != Acad::eOk)
        return Adesk::kTrue;
    // Push and pop must stay paired around the draw, or whatever is drawn next would inherit this
    // reference's placement.
    wd->geometry().pushModelTransform(blockTransform());
    wd->geometry().draw(block);
    wd->geometry().popModelTransform();
    block->close();
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDbBlockReference::dwgOutFields(AcDbDwgFiler* filer) const
{
    Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // A hard pointer keeps the block table record from being purged while this reference exists.
    // The order of the writes from here on is the file layout, and dwgInFields must read in the
    // same order.
    filer->writeHardPointerId(m_block);
    filer->writePoint3d(m_position);
    filer->writeScale3d(m_scale);
    filer->writeDouble(m_rotation);
    filer->writeVector3d(m_normal);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbBlockReference::dwgInFields(AcDbDwgFiler* filer)
{
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    // The filer reads into a hard pointer id, while the member is a plain object id, hence the
    // local and the assignment after the reads.
    AcDbHardPointerId block;
    filer->readHardPointerId(&block);
    filer->readPoint3d(&m_position);
    filer->readScale3d(&m_scale);
    filer->readDouble(&m_rotation);
    filer->readVector3d(&m_normal);
    m_block = block;
    // Filed data bypasses the setters, so their rules are restored here: a zero normal becomes Z,
    // and a single zero factor resets all three, so (2,0,2) becomes (1,1,1).
    if (m_normal.isZeroLength())
        m_normal = AcGeVector3d::kZAxis;
    if (m_scale.sx == 0.0 || m_scale.sy == 0.0 || m_scale.sz == 0.0)
        m_scale.set(1.0, 1.0, 1.0);
    return filer->filerStatus();
}

// --- viewport ---------------------------------------------------------------------------------------------

double AcDbViewport::twistAngle() const
{
    assertReadEnabled();
    return m_twist;
}

Acad::ErrorStatus AcDbViewport::setTwistAngle(double angle)
{
    assertWriteEnabled();
    // Stored as given, without the normalizing that a block reference's rotation gets, so a full
    // turn or more reads back unchanged.
    m_twist = angle;
    return Acad::eOk;
}

AcGePoint3d AcDbViewport::centerPoint() const
{
    assertReadEnabled();
    return m_center;
}

Acad::ErrorStatus AcDbViewport::setCenterPoint(const AcGePoint3d& point)
{
    assertWriteEnabled();
    m_center = point;
    return Acad::eOk;
}

double AcDbViewport::width() const
{
    assertReadEnabled();
    return m_width;
}

Acad::ErrorStatus AcDbViewport::setWidth(double width)
{
    // Written as a negated comparison so that NaN is refused too. Zero is allowed and is the
    // default.
    if (!(width >= 0.0))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_width = width;
    return Acad::eOk;
}

double AcDbViewport::height() const
{
    assertReadEnabled();
    return m_height;
}

Acad::ErrorStatus AcDbViewport::setHeight(double height)
{
    if (!(height >= 0.0))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_height = height;
    return Acad::eOk;
}

AcGePoint3d AcDbViewport::viewTarget() const
{
    assertReadEnabled();
    return m_target;
}

Acad::ErrorStatus AcDbViewport::setViewTarget(const AcGePoint3d& target)
{
    assertWriteEnabled();
    m_target = target;
    return Acad::eOk;
}

AcGeVector3d AcDbViewport::viewDirection() const
{
    assertReadEnabled();
    return m_direction;
}

Acad::ErrorStatus AcDbViewport::setViewDirection(const AcGeVector3d& direction)
{
    if (direction.isZeroLength())
        return Acad::eInvalidInput;
    assertWriteEnabled();
    // The length of the vector is kept as well; readers that need a unit direction must normalize
    // it themselves.
    m_direction = direction;
    return Acad::eOk;
}

AcGePoint2d AcDbViewport::viewCenter() const
{
    assertReadEnabled();
    return m_viewCenter;
}

Acad::ErrorStatus AcDbViewport::setViewCenter(const AcGePoint2d& center)
{
    assertWriteEnabled();
    m_viewCenter = center;
    return Acad::eOk;
}

double AcDbViewport::viewHeight() const
{
    assertReadEnabled();
    return m_viewHeight;
}

Acad::ErrorStatus AcDbViewport::setViewHeight(double height)
{
    // Zero is refused here, unlike for the sheet box, because customScale divides by this value.
    if (!(height > 0.0))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_viewHeight = height;
    return Acad::eOk;
}

bool AcDbViewport::isOn() const
{
    assertReadEnabled();
    return m_on;
}

Acad::ErrorStatus AcDbViewport::setOn()
{
    assertWriteEnabled();
    m_on = true;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbViewport::setOff()
{
    assertWriteEnabled();
    m_on = false;
    return Acad::eOk;
}

bool AcDbViewport::isLocked() const
{
    assertReadEnabled();
    return m_locked;
}

// Only records the flag: the view setters here change the view whether or not it is set.
Acad::ErrorStatus AcDbViewport::setLocked()
{
    assertWriteEnabled();
    m_locked = true;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbViewport::setUnlocked()
{
    assertWriteEnabled();
    m_locked = false;
    return Acad::eOk;
}

double AcDbViewport::customScale() const
{
    assertReadEnabled();
    // The result is sheet units per model unit: a box 10 high showing 100 model units gives 0.1.
    // The scale isn't stored, so setHeight(20) on that viewport makes it 0.2.
    return m_viewHeight > 0.0 ? m_height / m_viewHeight : 1.0;
}

Acad::ErrorStatus AcDbViewport::setCustomScale(double scale)
{
    if (!(scale > 0.0) || !(m_height > 0.0))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    // Solves customScale for the view height and leaves the box on the sheet alone: height 10 at
    // scale 0.1 shows 100 model units. This is why a viewport with no height yet is refused above;
    // set the height first.
    m_viewHeight = m_height / scale;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbViewport::freezeLayersInViewport(const AcDbObjectIdArray& layerIds)
{
    if (!AllAreLayers(layerIds))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    for (const AcDbObjectId& id : layerIds)
    {
        // The search runs on the growing list, so repeats within the argument are dropped as well:
        // with A frozen, freezing B, A, B leaves A, B.
        if (std::find(m_frozenLayers.begin(), m_frozenLayers.end(), id) == m_frozenLayers.end())
            m_frozenLayers.push_back(id);
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbViewport::thawLayersInViewport(const AcDbObjectIdArray& layerIds)
{
    if (!AllAreLayers(layerIds))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    for (const AcDbObjectId& id : layerIds)
        std::erase(m_frozenLayers, id);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbViewport::thawAllLayersInViewport()
{
    assertWriteEnabled();
    m_frozenLayers.clear();
    return Acad::eOk;
}

bool AcDbViewport::isLayerFrozenInViewport(const AcDbObjectId& layerId) const
{
    assertReadEnabled();
    // The id's class isn't checked here; an id that isn't a layer simply isn't found and gives
    // false.
    return std::find(m_frozenLayers.begin(), m_frozenLayers.end(), layerId) != m_frozenLayers.end();
}

Acad::ErrorStatus AcDbViewport::getFrozenLayerList(AcDbObjectIdArray& layerIds) const
{
    assertReadEnabled();
    layerIds.removeAll();
    for (const AcDbObjectId& id : m_frozenLayers)
        layerIds.append(id);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbViewport::subTransformBy(const AcGeMatrix3d& xform)
{
    // The box is held as a centre and two lengths, which can't express shear or unequal scaling.
    if (!xform.isUniScaledOrtho())
        return Acad::eNotApplicable;
    assertWriteEnabled();
    m_center.transformBy(xform);
    // The view height isn't scaled along, so the custom scale follows the box: 0.1 becomes 0.2
    // when the viewport is scaled by 2.
    m_width *= xform.scale();
    m_height *= xform.scale();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbViewport::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    extents = AcDbExtents();
    // Two opposite corners are enough for a box parallel to the sheet axes: centre (10,5), width 4
    // and height 2 give (8,4) to (12,6). With no size set, the box is a single point and still
    // valid.
    extents.addPoint(m_center + AcGeVector3d(-m_width / 2.0, -m_height / 2.0, 0.0));
    extents.addPoint(m_center + AcGeVector3d(m_width / 2.0, m_height / 2.0, 0.0));
    return Acad::eOk;
}

// The viewport's border on the sheet.
Adesk::Boolean AcDbViewport::subWorldDraw(AcGiWorldDraw* wd)
{
    if (wd == nullptr)
        return Adesk::kTrue;
    const double w = m_width / 2.0, h = m_height / 2.0;
    // The first corner is repeated as the fifth point, because a polyline doesn't close itself.
    const AcGePoint3d border[5] = {m_center + AcGeVector3d(-w, -h, 0), m_center + AcGeVector3d(w, -h, 0),
                                   m_center + AcGeVector3d(w, h, 0), m_center + AcGeVector3d(-w, h, 0),
                                   m_center + AcGeVector3d(-w, -h, 0)};
    wd->geometry().polyline(5, border);
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDbViewport::dwgOutFields(AcDbDwgFiler* filer) const
{
    Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writePoint3d(m_center);
    filer->writeDouble(m_width);
    filer->writeDouble(m_height);
    filer->writePoint3d(m_target);
    filer->writeVector3d(m_direction);
    filer->writePoint2d(m_viewCenter);
    filer->writeDouble(m_viewHeight);
    filer->writeDouble(m_twist);
    filer->writeBool(m_on);
    filer->writeBool(m_locked);
    // The frozen layers go last and as hard pointers, which keeps those layers from being purged.
    // Any field added must take the same place here and in dwgInFields.
    DbGeometry::WriteIdList(filer, m_frozenLayers, DbGeometry::IdKind::kHardPointer);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbViewport::dwgInFields(AcDbDwgFiler* filer)
{
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->readPoint3d(&m_center);
    filer->readDouble(&m_width);
    filer->readDouble(&m_height);
    filer->readPoint3d(&m_target);
    filer->readVector3d(&m_direction);
    filer->readPoint2d(&m_viewCenter);
    filer->readDouble(&m_viewHeight);
    filer->readDouble(&m_twist);
    filer->readBool(&m_on);
    filer->readBool(&m_locked);
    DbGeometry::ReadIdList(filer, m_frozenLayers, DbGeometry::IdKind::kHardPointer);
    // The same floor as the setters give: the direction must not be zero, and the view height must
    // be positive for customScale to divide by it.
    if (m_direction.isZeroLength())
        m_direction = AcGeVector3d::kZAxis;
    if (!(m_viewHeight > 0.0))
        m_viewHeight = 1.0;
    return filer->filerStatus();
}
