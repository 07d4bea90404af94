// The working drawing's last annotation transform as the three annotation entities share it: the first
// transform applied to a database-resident annotation while the record is the identity is kept, and an
// annotation's UndoLastTransform applies its inverse.
#pragma once

#include "db/AcDbObjectId.h"
#include "ge/AcGeMatrix3d.h"

// Records xform as the working drawing's last annotation transform when the annotation (its id) is in a
// database and the record is still the identity.
void RecordFirstAnnotationTransform(const AcDbObjectId& annotationId, const AcGeMatrix3d& xform);
// The inverse of the working drawing's last annotation transform.
AcGeMatrix3d InverseOfLastAnnotationTransform();
