// What the three annotation entities share: the working drawing's last annotation transform (the first
// transform applied to a database-resident annotation while the record is the identity is kept, and an
// annotation's UndoLastTransform applies its inverse) and how they react to their part's notifications.
#pragma once

#include "db/AcDbObjectId.h"
#include "ge/AcGeMatrix3d.h"

// Records xform as the working drawing's last annotation transform when the annotation (its id) is in a
// database and the record is still the identity. Called once the host entity has taken the transform: one
// it refuses changes nothing and is not recorded.
void RecordFirstAnnotationTransform(const AcDbObjectId& annotationId, const AcGeMatrix3d& xform);
// The inverse of the working drawing's last annotation transform.
AcGeMatrix3d InverseOfLastAnnotationTransform();

class AcDbObject;

// True when the notifying object exists, is not being undone and its class is named exactly so.
bool IsNotifierOfClass(const AcDbObject* object, const wchar_t* className);
// An annotation that a notification tells to go erases itself: upgraded from notify, erased, downgraded
// again; nothing happens when it cannot be upgraded.
void EraseFromNotification(AcDbObject& annotation);
