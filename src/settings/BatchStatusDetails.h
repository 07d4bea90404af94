// BatchStatusDetails: catalogue record of a batch status. The module only files and copies it; the colour
// and visibility used in drawing come from the per-drawing BatchStatusDisplay records.
#pragma once

#include "frame/DwgFilingHelpers.h"

class BatchStatusDetails
{
public:
    static const Adesk::UInt16 m_ui16Version;

    BatchStatusDetails() = default;
    BatchStatusDetails(const BatchStatusDetails&) = default;
    BatchStatusDetails& operator=(const BatchStatusDetails&) = default;
    virtual ~BatchStatusDetails() = default;

    virtual Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer);

    CString m_strId;
    CString m_strName;
    bool m_bFlag1 = true;
    Adesk::UInt16 m_ui16Number = 0;
    bool m_bFlag2 = false;
};
