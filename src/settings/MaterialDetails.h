// MaterialDetails: catalogue record of a material with its gauges and the thickness of each.
#pragma once

#include "frame/DwgFilingHelpers.h"

class MaterialDetails
{
public:
    static const Adesk::UInt16 m_ui16Version;

    MaterialDetails() = default;
    MaterialDetails(const MaterialDetails&) = default;
    MaterialDetails& operator=(const MaterialDetails&) = default;
    virtual ~MaterialDetails() = default;

    virtual Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer);

    // The thickness of the first gauge equal to gauge; "0" for an empty gauge, an unknown one or lists of
    // different lengths.
    CString GetThicknessFromGauge(const CString& gauge) const;

    CString m_strId;
    CString m_strName;
    CString m_strText2; // version 1 did not file it: it takes the name
    // Parallel lists.
    CStringArray m_saGauges;
    CStringArray m_saThicknesses;
    bool m_bFlag = false;
    // Balloon shape of item-number annotations.
    Adesk::Int32 m_iType = 0;
};
