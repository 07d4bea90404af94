// InsulationDetails: catalogue record of an insulation kind; its thickness counts in a part's insulated
// size only when the counted flag is set.
#pragma once

#include "frame/DwgFilingHelpers.h"

class InsulationDetails
{
public:
    static const Adesk::UInt16 m_ui16Version;

    InsulationDetails() = default;
    InsulationDetails(const InsulationDetails&) = default;
    InsulationDetails& operator=(const InsulationDetails&) = default;
    virtual ~InsulationDetails() = default;

    virtual Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer);

    CString m_strId;
    CString m_strName;
    CString m_strText2; // version 1 did not file it: it takes the name
    Adesk::Int32 m_iKind1 = 2;
    Adesk::UInt32 m_uiKind2 = 0;
    double m_dThickness = 0.0;
    double m_dNumber2 = 0.0;
    bool m_bFlag = false;
    bool m_bThicknessCounted = false;
    double m_dNumber3 = 0.0;
};
