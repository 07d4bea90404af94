// Registration of TKVREntity with the host.
#include "part/TKVREntity.h"

const Adesk::UInt16 TKVREntity::m_ui16Version = 13;

TKVR_DEFINE_MEMBERS(TKVREntity, L"AcDbEntity", L"TKVRENTITY", kAllProxyEdits, SpacedApplicationName())

const SymbolMap& TKVREntity::GetParameterValueMap(bool) const
{
    return m_parameterValueMap;
}

bool TKVREntity::m_bInHLRRun = false;
bool TKVREntity::m_bInPreviewDraw = false;

AcGeMatrix3d TKVREntity::WcsXform() const
{
    return m_xformOverride * m_rawXform;
}
