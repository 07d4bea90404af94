// JointDetails: catalogue record of a joint: the joint symbol's shape (offset, three angled legs),
// the gap it leaves between two parts and the joints it may meet.
#pragma once

#include "frame/DwgFilingHelpers.h"

class JointDetails
{
public:
    static const Adesk::UInt16 m_ui16Version;

    JointDetails() = default;
    JointDetails(const JointDetails&) = default;
    JointDetails& operator=(const JointDetails&) = default;
    virtual ~JointDetails() = default;

    virtual Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer);

    // True when the other joint's identifier is one of this joint's compatible identifiers.
    bool IsCompatibleWith(const JointDetails* other) const;

    CString m_strId;
    CString m_strName;
    CString m_strText2; // version 1 did not file it: it takes the name
    CString m_strText3;
    // 0 inches, 1 millimetres: the unit of the lengths below.
    Adesk::UInt32 m_uiUnitSystem = 0;
    double m_dOffset = 0.0;
    double m_dAngle1 = 90.0;
    double m_dLeg1 = 0.0;
    double m_dAngle2 = 90.0;
    double m_dLeg2 = 0.0;
    double m_dAngle3 = 90.0;
    double m_dLeg3 = 0.0;
    double m_dGap = 0.0;
    bool m_bTransverseLine = false;
    bool m_bAllAround = false;
    double m_dNumber = 0.0;
    CStringArray m_saCompatibleJointIds;
    bool m_bFlag = false;
};
