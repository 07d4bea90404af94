// SetEntityXformOverride: the scoped transform override of a part.
#include "geometry/SetEntityXformOverride.h"

#include "part/TKVREntity.h"

// Applies a transform override on construction and resets it on destruction.
SetEntityXformOverride::SetEntityXformOverride(TKVREntity* entity, const AcGeMatrix3d& xform)
    : m_pEntity(entity)
{
    if (m_pEntity != nullptr)
        m_pEntity->SetXformOverride(xform);
}

SetEntityXformOverride::~SetEntityXformOverride()
{
    // An override set before this scope is not brought back; the part must outlive this object.
    if (m_pEntity != nullptr)
        m_pEntity->SetXformOverride(AcGeMatrix3d::kIdentity);
}
