// PipingStandardDetails: a piping standard: the gap between pipe parts for each pipe size.
#pragma once

#include "frame/DwgFilingHelpers.h"

class PipingStandardDetails
{
public:
    static const Adesk::UInt16 m_ui16Version;

    PipingStandardDetails() = default;
    PipingStandardDetails(const PipingStandardDetails&) = default;
    PipingStandardDetails& operator=(const PipingStandardDetails&) = default;
    virtual ~PipingStandardDetails() = default;

    virtual Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer);

    CString m_strId;
    CString m_strName;
    // Parallel lists of texts holding numbers: the gap of the i-th size is the i-th gap.
    CStringArray m_saSizes;
    CStringArray m_saGaps;
    // 0 inches, 1 millimetres: the unit of the gaps.
    Adesk::UInt32 m_uiUnitSystem = 0;
    bool m_bFlag = false;
};
