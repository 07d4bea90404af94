// BatchStatusDisplay: how parts of one batch status are shown in the batch-status display, kept by the
// per-drawing data. Not filed.
#pragma once

#include "mfc/Afx.h"
#include "rx/adesk.h"

class BatchStatusDisplay
{
public:
    CString m_strName;
    bool m_bVisible = true;
    // 0 leaves the part's colour unchanged.
    Adesk::UInt16 m_ui16ColorIndex = 0;
};
