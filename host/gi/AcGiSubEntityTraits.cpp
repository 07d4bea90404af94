// AcGiSubEntityTraits and AcGiDrawableTraits: run-time classes and the platform's default answers of the
// optional traits (ignored settings, null ids, no flags, opaque by layer).
#include "gi/AcGiSubEntityTraits.h"

#include "db/AcDbEntity.h"
#include "rx/AcRxClass.h"

// Gives the optional traits a neutral behaviour, so that a draw context overrides just those it
// supports. The setters here drop their argument and the getters answer fixed values, so a trait
// reads back only when a derived class overrides both sides. setupForEntity runs the other way: it
// reads an entity's properties and passes them to setters that the derived class must implement.
ACRX_NO_CONS_DEFINE_MEMBERS(AcGiSubEntityTraits, AcRxObject)
ACRX_NO_CONS_DEFINE_MEMBERS(AcGiDrawableTraits, AcGiSubEntityTraits)

void AcGiSubEntityTraits::setVisualStyle(const AcDbObjectId) {}
void AcGiSubEntityTraits::setMaterial(const AcDbObjectId) {}
void AcGiSubEntityTraits::setMapper(const AcGiMapper*) {}
void AcGiSubEntityTraits::setSectionable(bool) {}
// eOk does not mean the flags were kept: drawFlags in this class still answers kNoDrawFlags.
Acad::ErrorStatus AcGiSubEntityTraits::setDrawFlags(Adesk::UInt32)
{
    return Acad::eOk;
}
Acad::ErrorStatus AcGiSubEntityTraits::setShadowFlags(ShadowFlags)
{
    return Acad::eOk;
}
void AcGiSubEntityTraits::setSelectionGeom(bool) {}
void AcGiSubEntityTraits::setTransparency(const AcCmTransparency&) {}
void AcGiSubEntityTraits::setFill(const AcGiFill*) {}

AcDbObjectId AcGiSubEntityTraits::visualStyle() const
{
    return AcDbObjectId::kNull;
}
AcDbObjectId AcGiSubEntityTraits::materialId() const
{
    return AcDbObjectId::kNull;
}
const AcGiMapper* AcGiSubEntityTraits::mapper() const
{
    return nullptr;
}
bool AcGiSubEntityTraits::sectionable() const
{
    return false;
}
Adesk::UInt32 AcGiSubEntityTraits::drawFlags() const
{
    return kNoDrawFlags;
}
AcGiSubEntityTraits::ShadowFlags AcGiSubEntityTraits::shadowFlags() const
{
    // The zero value, with neither of the two restricting bits set.
    return kShadowsCastAndReceive;
}
bool AcGiSubEntityTraits::selectionGeom() const
{
    return false;
}
AcCmTransparency AcGiSubEntityTraits::transparency() const
{
    return AcCmTransparency();
}
const AcGiFill* AcGiSubEntityTraits::fill() const
{
    return nullptr;
}

// No override is stored at this level, so pop and clear have nothing to undo.
void AcGiSubEntityTraits::pushMarkerOverride(bool, const Adesk::LongPtr) {}
void AcGiSubEntityTraits::popMarkerOverride() {}
void AcGiSubEntityTraits::clearMarkerOverride() {}

// The entity's own colour (a true colour when it has one), layer, line weight and linetype scale.
void AcGiDrawableTraits::setupForEntity(AcDbEntity* entity)
{
    // With no entity the traits stay as they were; nothing is reset.
    if (entity == nullptr)
        return;
    // Only a colour given by its components goes out as a true colour. Any other kind is passed as
    // the entity's colour index.
    const AcCmColor color = entity->color();
    if (color.isByColor())
        setTrueColor(AcCmEntityColor(color.red(), color.green(), color.blue()));
    else
        setColor(entity->colorIndex());
    setLayer(entity->layerId());
    setLineWeight(entity->lineWeight());
    setLineTypeScale(entity->linetypeScale());
}
void AcGiDrawableTraits::addLight(const AcDbObjectId&) {}
