// Whether a placement, an offset or a point holds finite numbers only. Every transform of the module's
// objects refuses a matrix with an infinite or NaN entry (eInvalidInput, nothing changed), so that no caller
// can store one: a stored infinity spreads into every drawing, capture and saved file of the object.
#pragma once

class AcGeMatrix3d;
class AcGePoint3d;
class AcGeVector3d;

bool IsFinite(const AcGeMatrix3d& matrix);
bool IsFinite(const AcGeVector3d& vector);
bool IsFinite(const AcGePoint3d& point);
