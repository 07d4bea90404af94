// TurningVaneDetails: catalogue record of a turning-vane kind of square-throat elbows. A name that
// contains "Double" makes a double vane.
#pragma once

#include "frame/DwgFilingHelpers.h"

class TurningVaneDetails
{
public:
    static const Adesk::UInt16 m_ui16Version;

    TurningVaneDetails() = default;
    TurningVaneDetails(const TurningVaneDetails&) = default;
    TurningVaneDetails& operator=(const TurningVaneDetails&) = default;
    virtual ~TurningVaneDetails() = default;

    virtual Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer);

    CString m_strId;
    CString m_strName;
    CString m_strText2; // before version 3 it takes the name
    // The elbows place floor((length + first offset) / spacing) vanes.
    double m_dVaneSpacing = 2.125;
    double m_dOffset1 = -1.5;
    bool m_bFlag = false;
    double m_dNumber2 = -0.125;
};
