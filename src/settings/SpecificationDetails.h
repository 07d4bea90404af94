// SpecificationDetails: catalogue record of a fabrication standard: the materials, gauges and connectors a
// service is built to.
#pragma once

#include "frame/DwgFilingHelpers.h"

class SpecificationDetails
{
public:
    static const Adesk::UInt16 m_ui16Version;

    SpecificationDetails() = default;
    SpecificationDetails(const SpecificationDetails&) = default;
    SpecificationDetails& operator=(const SpecificationDetails&) = default;
    virtual ~SpecificationDetails() = default;

    virtual Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer);

    CString m_strId;
    CString m_strText2;
    CString m_strText3;
    CString m_strText4;
    CString m_strText5;
    CString m_strText6; // before version 4 it takes text 5
    bool m_bFlag1 = true;
    bool m_bFlag2 = false;
    bool m_bFlag3 = false;
};
