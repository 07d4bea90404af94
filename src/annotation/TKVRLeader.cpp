// Registration of TKVRLeader with the host.
#include "annotation/TKVRLeader.h"

const Adesk::UInt16 TKVRLeader::m_ui16Version = 3;

TKVR_DEFINE_MEMBERS(TKVRLeader, L"AcDbLeader", L"TKVRLEADER", kAllProxyEdits, CompactApplicationName())
