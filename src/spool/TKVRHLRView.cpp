// Registration of TKVRHLRView with the host.
#include "spool/TKVRHLRView.h"

const Adesk::UInt16 TKVRHLRView::m_ui16Version = 4;

TKVR_DEFINE_MEMBERS(TKVRHLRView, L"AcDbEntity", L"TKVRHLRVIEW", kAllProxyEdits, CompactApplicationName())
