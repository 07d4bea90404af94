// Registration of TKVRMLeader with the host.
#include "annotation/TKVRMLeader.h"

const Adesk::UInt16 TKVRMLeader::m_ui16Version = 7;

TKVR_DEFINE_MEMBERS(TKVRMLeader, L"AcDbMLeader", L"TKVRMLEADER", kAllProxyEdits, CompactApplicationName())
