// GiExplode: how the host breaks down an object that does not explode itself: the object is regenerated for
// explosion (the explode regeneration type, seen along +Z as the default viewport sees it) and each primitive
// it draws becomes a plain entity in world coordinates, with the object's own layer, colour and linetype:
// a line for a two-point polyline, an open 3D polyline for a longer one, a closed 3D polyline for a polygon,
// circles and arcs, a 3D face for each face or mesh cell of three or four corners and a region for a larger
// face (hole loops are left out). Texts and every other primitive give nothing.
#pragma once

#include "db/AcDbArrays.h"
#include "rx/AcadErrorStatus.h"

class AcDbEntity;

// Appends the new entities (the caller owns them) to entitySet; eNotApplicable when the object draws
// nothing that becomes an entity.
Acad::ErrorStatus GiExplodeThroughGraphics(const AcDbEntity* entity, AcDbVoidPtrArray& entitySet);
