// Regions and 3D solids over the modeler's opaque bodies.
#include "db/AcDb3dSolid.h"

#include "db/AcDbBinaryFiler.h"
#include "db/AcDbLine.h"
#include "rx/AcRxClass.h"

// Implements regions and solids as thin entities around an AcDbBodyHolder, which keeps either a
// live modeler body or the bytes of one that could not be loaded. Creating, extruding, combining
// and loading bodies go through the function pointers of one shared AcDbModelerServices, each
// tested for null before use. Filing turns the body into one byte item and back, and bytes that
// did not load are written out again unchanged.
ACRX_CONS_DEFINE_MEMBERS(AcDbRegion, AcDbEntity, L"REGION")
ACRX_CONS_DEFINE_MEMBERS(AcDb3dSolid, AcDbEntity, L"3DSOLID")

AcDbModelerServices& acdbModelerServices()
{
    // Built on first use, so whoever fills in the pointers gets a ready object whatever the order
    // of static initialisation.
    static AcDbModelerServices services;
    return services;
}

// --- body holder ------------------------------------------------------------------------------------------

AcDbBodyHolder::AcDbBodyHolder(const AcDbBodyHolder& other)
    : m_body(other.m_body ? other.m_body->copy() : nullptr), m_bytes(other.m_bytes)
{
}

AcDbBodyHolder& AcDbBodyHolder::operator=(const AcDbBodyHolder& other)
{
    if (this != &other)
    {
        // The copy gives each holder a body of its own, so moving one entity leaves the other
        // where it is.
        m_body.reset(other.m_body ? other.m_body->copy() : nullptr);
        m_bytes = other.m_bytes;
    }
    return *this;
}

// Takes ownership of the body; null empties the holder. The kept bytes go too, because a holder
// has a body or bytes but not both. The body must not be the one already held, since reset would
// delete it.
void AcDbBodyHolder::setBody(AcDbModelerBody* body)
{
    m_body.reset(body);
    m_bytes.clear();
}

Acad::ErrorStatus AcDbBodyHolder::transformBy(const AcGeMatrix3d& xform)
{
    // An empty holder has nothing to move and succeeds. Kept bytes cannot be moved without a body,
    // and answering eOk would hide that the geometry stayed in its old place.
    if (m_body == nullptr)
        return m_bytes.empty() ? Acad::eOk : Acad::eNotImplementedYet;
    return m_body->transformBy(xform);
}

Acad::ErrorStatus AcDbBodyHolder::getExtents(AcDbExtents& extents) const
{
    // Reset first, so that a holder without a body does not leave the caller's earlier extents in
    // place.
    extents = AcDbExtents();
    return m_body != nullptr ? m_body->getExtents(extents) : Acad::eInvalidExtents;
}

void AcDbBodyHolder::draw(AcGiWorldDraw* wd) const
{
    if (m_body != nullptr && wd != nullptr)
        m_body->draw(wd);
}

// The body's bytes as one byte item (empty for no body).
void AcDbBodyHolder::writeTo(AcDbDwgFiler* filer) const
{
    // A live body is saved afresh, with its changes; otherwise the kept bytes go back as they were
    // read, so saving without a modeler does not lose the geometry.
    const std::vector<std::uint8_t> bytes = m_body != nullptr ? m_body->save() : m_bytes;
    filer->writeBytes(bytes.data(), bytes.size());
}

void AcDbBodyHolder::readFrom(AcDbDwgFiler* filer)
{
    // The old content goes first, so each early return below leaves the holder empty instead of
    // holding the previous body.
    m_body.reset();
    m_bytes.clear();
    auto* binary = AcDbBinaryFiler::cast(filer);
    if (binary == nullptr)
    {
        // This method returns nothing, so the failure is left on the filer, where dwgInFields
        // picks it up through filerStatus.
        filer->setFilerStatus(Acad::eNotApplicable);
        return;
    }
    std::vector<std::uint8_t> bytes;
    // An empty item is what writeTo files for a holder without a body, so it is no error.
    if (binary->readByteItem(bytes) != Acad::eOk || bytes.empty())
        return;
    AcDbModelerServices& services = acdbModelerServices();
    // A missing loader and a loader that returns null end the same way: the bytes are kept for the
    // next writeTo.
    AcDbModelerBody* body = services.load != nullptr ? services.load(bytes) : nullptr;
    if (body != nullptr)
        m_body.reset(body);
    else
        m_bytes = std::move(bytes);
}

// --- region -----------------------------------------------------------------------------------------------

Acad::ErrorStatus AcDbRegion::createFromCurves(const AcDbVoidPtrArray& curveSegments,
                                               AcDbVoidPtrArray& regions)
{
    AcDbModelerServices& services = acdbModelerServices();
    if (services.regionsFromCurves == nullptr)
        return Acad::eNotImplementedYet;
    std::vector<AcDbModelerBody*> bodies;
    Acad::ErrorStatus es = services.regionsFromCurves(curveSegments, bodies);
    // Bodies that came back are wrapped even when es is an error, so the caller must look after
    // the regions in the array whatever the status.
    for (AcDbModelerBody* body : bodies)
    {
        auto* region = new AcDbRegion();
        region->m_body.setBody(body);
        regions.append(region);
    }
    return es;
}

bool AcDbRegion::isNull() const
{
    assertReadEnabled();
    return m_body.isNull();
}

Acad::ErrorStatus AcDbRegion::getArea(double& area) const
{
    assertReadEnabled();
    // The area is set to 0.0 even on failure. A region with only kept bytes fails just as an empty
    // one does, although isNull tells them apart.
    area = m_body.body() != nullptr ? m_body.body()->area() : 0.0;
    return m_body.body() != nullptr ? Acad::eOk : Acad::eNotImplementedYet;
}

Acad::ErrorStatus AcDbRegion::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    return m_body.transformBy(xform);
}

Acad::ErrorStatus AcDbRegion::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    return m_body.getExtents(extents);
}

Adesk::Boolean AcDbRegion::subWorldDraw(AcGiWorldDraw* wd)
{
    m_body.draw(wd);
    // kTrue tells the platform that drawing is complete, so no separate drawing per viewport
    // follows.
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDbRegion::subExplode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    if (m_body.body() == nullptr)
        return Acad::eNotApplicable;
    for (const auto& [start, end] : m_body.body()->boundaryEdges())
    {
        // The lines are not added to a database here; they pass to the caller through the array.
        auto* line = new AcDbLine(start, end);
        line->setPropertiesFrom(this);
        entitySet.append(line);
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbRegion::dwgOutFields(AcDbDwgFiler* filer) const
{
    Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // The body follows the entity's own fields, and dwgInFields reads in the same order; a change
    // to one needs the same change in the other.
    m_body.writeTo(filer);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbRegion::dwgInFields(AcDbDwgFiler* filer)
{
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    m_body.readFrom(filer);
    return filer->filerStatus();
}

// --- solid ------------------------------------------------------------------------------------------------

Acad::ErrorStatus AcDb3dSolid::extrude(const AcDbRegion* region, double height, double taperAngle)
{
    // A region that has only kept bytes is refused too, since the modeler needs a live body to
    // sweep.
    if (region == nullptr || region->bodyHolder().body() == nullptr)
        return Acad::eInvalidInput;
    AcDbModelerServices& services = acdbModelerServices();
    if (services.extrude == nullptr)
        return Acad::eNotImplementedYet;
    AcDbModelerBody* solid = nullptr;
    Acad::ErrorStatus es = services.extrude(*region->bodyHolder().body(), height, taperAngle, solid);
    // Covers a modeler that fails yet hands back a body, and one that reports eOk without a body.
    // Deleting null does nothing, and this solid still has its former body.
    if (es != Acad::eOk || solid == nullptr)
    {
        delete solid;
        return es != Acad::eOk ? es : Acad::eGeneralModelingFailure;
    }
    assertWriteEnabled();
    m_body.setBody(solid);
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dSolid::booleanOper(AcDb::BoolOperType operation, AcDb3dSolid* solid)
{
    if (solid == nullptr || solid->m_body.body() == nullptr)
        return Acad::eInvalidInput;
    AcDbModelerServices& services = acdbModelerServices();
    if (services.boolean == nullptr)
        return Acad::eNotImplementedYet;
    if (m_body.body() == nullptr)
        return Acad::eInvalidInput;
    assertWriteEnabled();
    // Both bodies are passed by reference and the result stays in this solid's body. The other
    // solid is emptied only on success, so after a failure it still holds its body.
    Acad::ErrorStatus es = services.boolean(operation, *m_body.body(), *solid->m_body.body());
    if (es == Acad::eOk)
        solid->m_body.setBody(nullptr);
    return es;
}

bool AcDb3dSolid::isNull() const
{
    assertReadEnabled();
    return m_body.isNull();
}

Acad::ErrorStatus AcDb3dSolid::getArea(double& area) const
{
    assertReadEnabled();
    area = m_body.body() != nullptr ? m_body.body()->area() : 0.0;
    return m_body.body() != nullptr ? Acad::eOk : Acad::eNotImplementedYet;
}

Acad::ErrorStatus AcDb3dSolid::subTransformBy(const AcGeMatrix3d& xform)
{
    // Asserted before the holder is asked, so write access is needed even when there is no body to
    // move.
    assertWriteEnabled();
    return m_body.transformBy(xform);
}

Acad::ErrorStatus AcDb3dSolid::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    return m_body.getExtents(extents);
}

Adesk::Boolean AcDb3dSolid::subWorldDraw(AcGiWorldDraw* wd)
{
    m_body.draw(wd);
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDb3dSolid::dwgOutFields(AcDbDwgFiler* filer) const
{
    Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    m_body.writeTo(filer);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDb3dSolid::dwgInFields(AcDbDwgFiler* filer)
{
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    // Without a loader this still succeeds: the solid then has bytes but no body, so isNull is
    // false while getArea and getExtents fail.
    m_body.readFrom(filer);
    return filer->filerStatus();
}
