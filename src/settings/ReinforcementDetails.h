// ReinforcementDetails: catalogue record of a duct reinforcement kind.
#pragma once

#include "frame/DwgFilingHelpers.h"

class ReinforcementDetails
{
public:
    static const Adesk::UInt16 m_ui16Version;

    ReinforcementDetails() = default;
    ReinforcementDetails(const ReinforcementDetails&) = default;
    ReinforcementDetails& operator=(const ReinforcementDetails&) = default;
    virtual ~ReinforcementDetails() = default;

    virtual Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer);

    CString m_strId;
    CString m_strName;
    CString m_strText2; // version 1 did not file it: it takes the name
    bool m_bFlag = false;
    CString m_strLongText;
};
