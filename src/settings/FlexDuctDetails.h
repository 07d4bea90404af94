// FlexDuctDetails: catalogue record of a flexible-duct kind, kept in the drawing settings and found there by
// its identifier.
#pragma once

#include "frame/DwgFilingHelpers.h"

class FlexDuctDetails
{
public:
    static const Adesk::UInt16 m_ui16Version;

    FlexDuctDetails() = default;
    FlexDuctDetails(const FlexDuctDetails&) = default;
    FlexDuctDetails& operator=(const FlexDuctDetails&) = default;
    virtual ~FlexDuctDetails() = default;

    virtual Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer);

    CString m_strId;
    CString m_strName;
    CString m_strText2; // version 1 did not file it: it takes the name
    double m_dNumber1 = 1.0;
    Adesk::UInt32 m_uiKind = 0;
    bool m_bFlag = false;
    double m_dNumber2 = 0.0;
};
