// TieRodDetails: catalogue record of a duct tie-rod kind.
#pragma once

#include "frame/DwgFilingHelpers.h"

class TieRodDetails
{
public:
    static const Adesk::UInt16 m_ui16Version;

    TieRodDetails() = default;
    TieRodDetails(const TieRodDetails&) = default;
    TieRodDetails& operator=(const TieRodDetails&) = default;
    virtual ~TieRodDetails() = default;

    virtual Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer);

    CString m_strId;
    CString m_strName;
    CString m_strText2; // version 1 did not file it: it takes the name
    bool m_bFlag = false;
};
