// Registration of TKVRMText with the host.
#include "annotation/TKVRMText.h"

const Adesk::UInt16 TKVRMText::m_ui16Version = 5;

TKVR_DEFINE_MEMBERS(TKVRMText, L"AcDbMText", L"TKVRMTEXT", kAllProxyEdits, CompactApplicationName())
