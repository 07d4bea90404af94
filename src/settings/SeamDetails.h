// SeamDetails: catalogue record of a duct seam kind.
#pragma once

#include "frame/DwgFilingHelpers.h"

class SeamDetails
{
public:
    static const Adesk::UInt16 m_ui16Version;

    SeamDetails() = default;
    SeamDetails(const SeamDetails&) = default;
    SeamDetails& operator=(const SeamDetails&) = default;
    virtual ~SeamDetails() = default;

    virtual Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer);

    CString m_strId;
    CString m_strName;
    CString m_strText2; // version 1 did not file it: it takes the name
    CString m_strText3;
    double m_dNumber1 = 0.0;
    double m_dNumber2 = 0.0;
    bool m_bFlag = false;
};
