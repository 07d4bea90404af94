// SetEntityXformOverride: sets a part's transform override for the length of one scope and puts the identity
// back when the scope ends.
#pragma once

#include "ge/AcGeMatrix3d.h"

class TKVREntity;

class SetEntityXformOverride
{
public:
    // A null part is allowed: nothing is set.
    SetEntityXformOverride(TKVREntity* entity, const AcGeMatrix3d& xform);
    virtual ~SetEntityXformOverride();
    SetEntityXformOverride(const SetEntityXformOverride&) = delete;
    SetEntityXformOverride& operator=(const SetEntityXformOverride&) = delete;

private:
    TKVREntity* m_pEntity;
};
